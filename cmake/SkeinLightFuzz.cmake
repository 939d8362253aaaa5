# libFuzzer targets (clang, native, with ASan and UBSan): preset "fuzz". Every target's code
# is built with coverage for the fuzzer; each fuzz target is a ctest test, labelled fuzz,
# that runs a bounded number of inputs from its corpus in the tree.

option(SKEINLIGHT_FUZZ "Build the libFuzzer targets (clang, native only)" OFF)

if(SKEINLIGHT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR WIN32)
        message(FATAL_ERROR "SKEINLIGHT_FUZZ needs a native clang build (preset fuzz)")
    endif()
    target_compile_options(skein_build_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()

# skein_fuzz_target(<name> SOURCES ... LIBS ... CORPUS <folder> RUNS <n> MAX_LEN <bytes>)
function(skein_fuzz_target name)
    if(NOT SKEINLIGHT_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "CORPUS;RUNS;MAX_LEN" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE skein_build_flags ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/fuzz-run.sh $<TARGET_FILE:${name}>
                     ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS}
                     ${CMAKE_CURRENT_BINARY_DIR}/${name}-run ${ARG_RUNS} ${ARG_MAX_LEN})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
