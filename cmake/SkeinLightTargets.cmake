# Shared compile settings and helpers for every target of the project.

add_library(skein_options INTERFACE)
target_compile_options(skein_options INTERFACE -Wall -Wextra)
if(SKEINLIGHT_WERROR)
    target_compile_options(skein_options INTERFACE -Werror)
endif()
target_include_directories(skein_options INTERFACE ${PROJECT_SOURCE_DIR})

if(WIN32)
    # One self-contained .exe: no libstdc++/libgcc/winpthread DLLs beside it.
    target_link_options(skein_options INTERFACE -static -static-libgcc -static-libstdc++)
    # The same sources give the same bytes: no link time in the PE header.
    target_link_options(skein_options INTERFACE -Wl,--no-insert-timestamp)
    target_compile_definitions(skein_options INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX
                                                       _WIN32_WINNT=0x0601 WINVER=0x0601)
    # Size first: dead sections dropped, symbols stripped, and optimised across files at
    # link time (-Os again there, after CMake's -O3). The linker keeps every function that
    # has an unwind entry, used or not, so --gc-sections alone drops little; the link-time
    # pass leaves out what nothing calls. One partition: GCC 12 for mingw-w64 fails
    # internally when it splits the program.
    target_compile_options(skein_options INTERFACE $<$<CONFIG:Release,MinSizeRel>:-Os
                                                   -ffunction-sections -fdata-sections -flto>)
    target_link_options(skein_options INTERFACE $<$<CONFIG:Release,MinSizeRel>:-Wl,--gc-sections
                                                -s -flto -flto-partition=one -Os>)
elseif(SKEINLIGHT_SANITIZE)
    target_compile_options(skein_options INTERFACE -fsanitize=address,undefined
                                                   -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(skein_options INTERFACE -fsanitize=address,undefined)
endif()

# skein_test(<name> SOURCES ... [LIBS ...] [GUI])
# A GoogleTest executable registered with ctest. On the Windows build ctest runs it
# through Wine (CMAKE_CROSSCOMPILING_EMULATOR). GUI tests open windows or drive input,
# so they run one at a time.
function(skein_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE skein_options ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    if(ARG_GUI)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE LABELS gui)
    endif()
endfunction()
