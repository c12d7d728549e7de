# Build rules shared by every component.

# --- warnings -------------------------------------------------------------
function(luma_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# --- Windows API level and the Wine test runner ---------------------------
if(LUMA_WIN32)
  add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0500)
  set(LUMA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_SOURCE_DIR}/scripts/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

# --- GoogleTest, built from Debian's sources with this tree's compiler ----
set(LUMA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${LUMA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

# Every test program's main: a program with skipped cases exits with 77,
# which ctest reports as skipped (a whole program is one test under Wine).
add_library(luma_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp)
target_link_libraries(luma_test_main PUBLIC GTest::gtest)
set(LUMA_SKIP_RETURN_CODE 77)

# luma_add_tests(NAME name SOURCES ... [LIBS ...] [GUI] [WIN32_ONLY] [NATIVE_ONLY]
#                [TIMEOUT seconds] [ARGS ...])
#
# One test program per component, with many cases in it: each Wine start
# costs time. Natively every case is its own ctest test; under Wine the whole
# program is one test. GUI programs need the X display and take the display
# lock, so two of them never fight over focus and activation.
function(luma_add_tests)
  cmake_parse_arguments(T "GUI;WIN32_ONLY;NATIVE_ONLY" "NAME;TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
  if(T_WIN32_ONLY AND NOT LUMA_WIN32)
    return()
  endif()
  if(T_NATIVE_ONLY AND NOT LUMA_NATIVE)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 180)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock luma_test_main)
  luma_warnings(${T_NAME})
  if(LUMA_WIN32)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS}
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
                         SKIP_RETURN_CODE ${LUMA_SKIP_RETURN_CODE}
                         ENVIRONMENT "LUMA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(T_GUI)
      set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK display LABELS gui)
    endif()
  else()
    gtest_discover_tests(${T_NAME}
      EXTRA_ARGS ${T_ARGS}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
      PROPERTIES TIMEOUT ${T_TIMEOUT} SKIP_RETURN_CODE ${LUMA_SKIP_RETURN_CODE}
                 ENVIRONMENT "LUMA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# luma_import_library(target dll_name def_file)
#
# An import library made with dlltool from a .def file, for outside
# libraries whose entries a component imports by ordinal only.
function(luma_import_library target dll_name def_file)
  if(NOT LUMA_WIN32)
    return()
  endif()
  set(out ${CMAKE_BINARY_DIR}/lib/lib${target}.a)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_DLLTOOL} -k -d ${def_file} -D ${dll_name} -l ${out}
    DEPENDS ${def_file} VERBATIM)
  add_custom_target(${target}_implib DEPENDS ${out})
  add_library(${target} INTERFACE)
  add_dependencies(${target} ${target}_implib)
  target_link_libraries(${target} INTERFACE ${out})
endfunction()
