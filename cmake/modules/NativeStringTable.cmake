# luma_native_string_table(target rcfile [INCLUDE_DIRS dir ...])
#
# CString::LoadString reads the program's string table on Windows. The
# native tree has no resources, so there the STRINGTABLE blocks of the same
# resource script are compiled into the target as a registered table. In the
# win32 tree this does nothing: add the .rc to the sources of the program or
# DLL itself (a static library's compiled resources are dropped by the
# linker). Natively, for a static library the table is linked into every
# program that uses it.
find_package(Python3 COMPONENTS Interpreter QUIET)

function(luma_native_string_table target rcfile)
  if(NOT LUMA_NATIVE)
    return()
  endif()
  cmake_parse_arguments(S "" "" "INCLUDE_DIRS" ${ARGN})
  if(NOT Python3_Interpreter_FOUND)
    message(FATAL_ERROR "luma_native_string_table needs python3")
  endif()
  get_filename_component(rc_path ${rcfile} ABSOLUTE)
  get_filename_component(rc_dir ${rc_path} DIRECTORY)
  get_filename_component(rc_name ${rc_path} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}_strings.cpp)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/native_string_table.py)
  file(GLOB rc_headers ${rc_dir}/*.h)
  add_custom_command(OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${script} ${rc_path} ${out} ${S_INCLUDE_DIRS}
    DEPENDS ${rc_path} ${script} ${rc_headers}
    COMMENT "String table of ${rc_name}.rc for the native tree"
    VERBATIM)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    target_sources(${target} PRIVATE ${out})
  else()
    # A static library would drop the unreferenced table: its objects go to
    # the programs that link the library instead.
    set(obj ${target}_${rc_name}_strings)
    add_library(${obj} OBJECT ${out})
    target_link_libraries(${obj} PRIVATE framework_core)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${obj}>)
    add_dependencies(${target} ${obj})
  endif()
endfunction()

# The win32 tree compiles resource scripts with windres.
if(LUMA_WIN32)
  enable_language(RC)
endif()
