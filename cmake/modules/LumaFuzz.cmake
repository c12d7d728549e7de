# luma_add_fuzzer(NAME name SOURCES ... [INCLUDES dir ...] [DEFINES ...]
#                 [RUNS n] [MAX_LEN bytes] [CORPUS dir] [ARGS ...]
#                 [TIMEOUT seconds] [UB_NOT_FATAL])
#
# A libFuzzer target of the native tree, bin/NAME, compiled from SOURCES with
# clang and AddressSanitizer and UBSan (the tree's own compiler may be
# another), and a ctest test of the same name that runs it for RUNS inputs
# (20000 by default) at a fixed seed. With CORPUS, the run starts from the
# files of that folder; what it finds goes to a folder of the build tree,
# never into the sources. UBSan's reports stop the run unless UB_NOT_FATAL.
# Nothing is added when no clang with the fuzzer and sanitizer runtimes is
# at hand.
function(luma_add_fuzzer)
  cmake_parse_arguments(F "UB_NOT_FATAL" "NAME;RUNS;MAX_LEN;CORPUS;TIMEOUT"
                        "SOURCES;INCLUDES;DEFINES;ARGS" ${ARGN})
  if(NOT LUMA_NATIVE)
    return()
  endif()
  luma_fuzzer_runtime(available)
  if(NOT available)
    return()
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  if(NOT F_TIMEOUT)
    set(F_TIMEOUT 120)
  endif()

  set(flags -std=c++17 -g -O1 -fsanitize=fuzzer-no-link,address,undefined)
  if(NOT F_UB_NOT_FATAL)
    list(APPEND flags -fno-sanitize-recover=undefined)
  endif()
  foreach(dir IN LISTS F_INCLUDES)
    list(APPEND flags -I${dir})
  endforeach()
  foreach(definition IN LISTS F_DEFINES)
    list(APPEND flags -D${definition})
  endforeach()

  # One object per source, so that the sources compile in parallel and a
  # header change rebuilds only what includes it.
  set(obj_dir ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}.dir)
  set(objects)
  foreach(source IN LISTS F_SOURCES)
    get_filename_component(source ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    string(MAKE_C_IDENTIFIER ${relative} stem)
    set(object ${obj_dir}/${stem}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${LUMA_CLANGXX} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "libFuzzer object ${relative}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()

  set(out ${CMAKE_BINARY_DIR}/bin/${F_NAME})
  add_custom_command(OUTPUT ${out}
    COMMAND ${LUMA_CLANGXX} -fsanitize=fuzzer,address,undefined ${objects} -o ${out}
    DEPENDS ${objects}
    COMMENT "libFuzzer target ${F_NAME}"
    VERBATIM)
  add_custom_target(${F_NAME} ALL DEPENDS ${out})

  set(run_args -runs=${F_RUNS})
  if(F_MAX_LEN)
    list(APPEND run_args -max_len=${F_MAX_LEN})
  endif()
  list(APPEND run_args -seed=1 ${F_ARGS})
  if(F_CORPUS)
    get_filename_component(corpus ${F_CORPUS} ABSOLUTE)
    set(found ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}_found)
    file(MAKE_DIRECTORY ${found})
    list(APPEND run_args ${found} ${corpus})
  endif()
  add_test(NAME ${F_NAME} COMMAND ${out} ${run_args})
  set_tests_properties(${F_NAME} PROPERTIES TIMEOUT ${F_TIMEOUT} LABELS fuzz)
endfunction()

# Sets `result` to true when a clang++ can build and link a libFuzzer target
# with the sanitizers. Probed once per configuration.
function(luma_fuzzer_runtime result)
  get_property(probed GLOBAL PROPERTY luma_fuzzer_probed)
  if(NOT probed)
    find_program(LUMA_CLANGXX NAMES clang++ clang++-14)
    set(found FALSE)
    if(LUMA_CLANGXX)
      set(probe ${CMAKE_BINARY_DIR}/fuzz_probe.cpp)
      file(WRITE ${probe} "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
      execute_process(COMMAND ${LUMA_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe}
                              -o ${CMAKE_BINARY_DIR}/fuzz_probe
                      RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
      if(probe_result EQUAL 0)
        set(found TRUE)
      endif()
    endif()
    if(NOT found)
      message(STATUS "No clang++ with the libFuzzer runtime: the fuzz targets are not built")
    endif()
    set_property(GLOBAL PROPERTY luma_fuzzer_probed TRUE)
    set_property(GLOBAL PROPERTY luma_fuzzer_found ${found})
  endif()
  get_property(found GLOBAL PROPERTY luma_fuzzer_found)
  set(${result} ${found} PARENT_SCOPE)
endfunction()
