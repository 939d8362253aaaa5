# Shared build settings and helpers for every target of the project.

# skein_build_flags: what every target compiles and links with (warnings, the include
# root, on Windows the static runtime and the API level; natively the sanitizers).
# The size-first optimisation of the Windows program is the MinSizeRel configuration's
# (the `windows` preset).
add_library(skein_build_flags INTERFACE)
target_compile_options(skein_build_flags INTERFACE -Wall -Wextra)
if(SKEINLIGHT_WERROR)
    target_compile_options(skein_build_flags INTERFACE -Werror)
endif()
target_include_directories(skein_build_flags INTERFACE ${PROJECT_SOURCE_DIR})
# A failed call's place in an error text (std::source_location) names its file from the
# tree's root, "forms/form_win.cpp": no builder's folder in the program, and the same bytes
# from any clone.
target_compile_options(skein_build_flags INTERFACE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(WIN32)
    # One self-contained .exe: no libstdc++/libgcc/winpthread DLLs beside it.
    target_link_options(skein_build_flags INTERFACE -static -static-libgcc -static-libstdc++)
    # The same sources give the same bytes: no link time in the PE header.
    target_link_options(skein_build_flags INTERFACE -Wl,--no-insert-timestamp)
    # UNICODE: a call named without its A or W (LoadCursor, IDC_ARROW) is the wide one.
    target_compile_definitions(skein_build_flags INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX UNICODE
                                                           _UNICODE _WIN32_WINNT=0x0601
                                                           WINVER=0x0601)
    # The MinSizeRel objects carry both GIMPLE and machine code (-ffat-lto-objects): the
    # shipped program (SKEIN_LINK_TIME_OPTIMISED) is optimised across files at link time,
    # every test program links the machine code instead. An LTO link in one partition of
    # each of some thirty test programs was most of the Windows build's time.
    target_link_options(skein_build_flags INTERFACE
        "$<$<AND:$<CONFIG:MinSizeRel>,$<NOT:$<BOOL:$<TARGET_PROPERTY:SKEIN_LINK_TIME_OPTIMISED>>>>:-fno-lto>")
elseif(SKEINLIGHT_SANITIZE)
    target_compile_options(skein_build_flags INTERFACE -fsanitize=address,undefined
                                                       -fno-omit-frame-pointer
                                                       -fno-sanitize-recover=all)
    target_link_options(skein_build_flags INTERFACE -fsanitize=address,undefined)
endif()

include(GoogleTest)

# skein_test(<name> SOURCES ... [LIBS ...] [GUI] [ALONE])
# A GoogleTest executable. Natively ctest lists each of its tests as <name>.<Suite>.<Test>
# and runs each in a process of its own; the list is read from the executable when ctest
# starts (PRE_TEST). GUI tests open windows or drive input, so they run one at a time (under
# Wine, with every other test of the shared prefix). Under Wine an ALONE executable runs in
# a prefix and on a display of its own instead (scripts/wine-run-alone.sh), beside the
# others, on a processor ctest gives it (RESOURCE_GROUPS cores:1): one whose tests spend
# minutes waiting for the program's timers, which would hold the shared prefix that long.
# The Windows build runs each executable once instead, through Wine
# (CMAKE_CROSSCOMPILING_EMULATOR) in the prefix the test script prepared, and reports its
# tests one by one in <build>/test-results/<name>.xml. Measured here: a test per Wine
# process took the Windows tests from 7 to 19 minutes (a process that opens windows costs
# 1 to 3 s to start and end), and a thousand Wine processes met Wine's own loader failing
# at exit (an ld.so assertion in _dl_fini) once. SKEINLIGHT_TEST_PER_PROCESS=ON splits the
# Windows tests too; the discovery works through Wine as well.
if(CMAKE_CROSSCOMPILING)
    set(per_process_default OFF)
else()
    set(per_process_default ON)
endif()
option(SKEINLIGHT_TEST_PER_PROCESS "Run each GoogleTest test in a process of its own"
       ${per_process_default})
set(SKEINLIGHT_WINE_PREFIX_LOCK wine_prefix)
function(skein_test name)
    cmake_parse_arguments(ARG "GUI;ALONE" "" "SOURCES;LIBS" ${ARGN})
    set(alone FALSE)
    if(CMAKE_CROSSCOMPILING AND ARG_ALONE AND NOT SKEINLIGHT_TEST_PER_PROCESS)
        set(alone TRUE)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE skein_build_flags ${ARG_LIBS} GTest::gtest_main)
    # No link-time optimisation is made of a test's own sources: no GIMPLE for them.
    target_compile_options(${name} PRIVATE $<$<CONFIG:MinSizeRel>:-fno-lto>)
    set(properties TIMEOUT 600)
    if(ARG_GUI)
        list(APPEND properties LABELS gui)
    endif()
    if(alone)
        list(APPEND properties RESOURCE_GROUPS cores:1)
    elseif(CMAKE_CROSSCOMPILING)
        # Every other test run through Wine shares the test script's one prefix and display
        # (the registry, the screen, the pointer, the focus), so they run one at a time;
        # tests with a prefix and display of their own (ALONE, the runs at other DPIs, the
        # signed install) and the release builds run beside them.
        list(APPEND properties RESOURCE_LOCK ${SKEINLIGHT_WINE_PREFIX_LOCK})
    elseif(ARG_GUI)
        list(APPEND properties RUN_SERIAL TRUE)
    endif()
    if(SKEINLIGHT_TEST_PER_PROCESS)
        gtest_discover_tests(${name}
            TEST_PREFIX "${name}."
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 120
            PROPERTIES ${properties})
    else()
        # GoogleTest on Windows takes a path without a drive for one relative to the test's
        # folder: under Wine the build tree is drive Z:.
        set(results ${CMAKE_BINARY_DIR}/test-results/${name}.xml)
        if(CMAKE_CROSSCOMPILING)
            set(results Z:${results})
        endif()
        if(alone)
            add_test(NAME ${name}
                COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run-alone.sh
                        ${CMAKE_BINARY_DIR}/wine-${name} 96 $<TARGET_FILE:${name}>
                        --gtest_output=xml:${results})
        else()
            add_test(NAME ${name} COMMAND ${name} --gtest_output=xml:${results})
        endif()
        set_tests_properties(${name} PROPERTIES ${properties})
    endif()
endfunction()
