# luma_stand_in(NAME DLLNAME LINK linkname SOURCES ... [LIBS ...] [TESTS ...])
#
# A stand-in for an outside library (win32 tree only): the DLL DLLNAME built
# from SOURCES and DLLNAME.def beside them, an import library `linkname` made
# from DLLNAME.imports.def (decorated or ordinal-only entries) that carries
# the folder as its include directory, and the tests in TESTS. LIBS are the
# platform libraries the DLL itself needs.
function(luma_stand_in)
  cmake_parse_arguments(S "" "NAME;LINK" "SOURCES;LIBS;TESTS" ${ARGN})
  if(NOT LUMA_WIN32)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${S_NAME} SHARED ${S_SOURCES} ${dir}/${S_NAME}.def)
  set_target_properties(${S_NAME} PROPERTIES PREFIX "" OUTPUT_NAME ${S_NAME})
  target_link_libraries(${S_NAME} PRIVATE ${S_LIBS})
  luma_warnings(${S_NAME})

  luma_import_library(${S_LINK} ${S_NAME}.dll ${dir}/${S_NAME}.imports.def)
  target_include_directories(${S_LINK} INTERFACE ${dir})
  add_dependencies(${S_LINK} ${S_NAME})

  if(S_TESTS)
    luma_add_tests(NAME ${S_LINK}_tests WIN32_ONLY SOURCES ${S_TESTS} LIBS ${S_LINK} ${S_LIBS})
  endif()
endfunction()
