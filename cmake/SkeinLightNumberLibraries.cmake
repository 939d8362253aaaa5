# fast_float (decimal text to float) and dragonbox (the shortest digits of a float): both
# header-only, from Debian's libfast-float-dev and libdragonbox-dev (scripts/deps.sh).
# Defines skein_number_libraries, to link where the conversions are written.

add_library(skein_number_libraries INTERFACE)
if(NOT CMAKE_CROSSCOMPILING)
    find_package(FastFloat CONFIG REQUIRED)
    find_package(dragonbox CONFIG REQUIRED)
    target_link_libraries(skein_number_libraries INTERFACE FastFloat::fast_float
                                                           dragonbox::dragonbox)
else()
    # The packages are the build machine's, outside the cross toolchain's root. Their
    # headers are found through their own config files, but fast_float's folder is
    # /usr/include, which must not reach the cross compiler (the host's C library headers
    # would shadow mingw-w64's): only the two libraries' folders are linked into the build
    # tree and put on the include path.
    set(host_config_dirs /usr /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
    find_package(FastFloat CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH PATHS ${host_config_dirs})
    find_package(dragonbox CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH PATHS ${host_config_dirs})
    set(headers ${CMAKE_BINARY_DIR}/number-libraries)
    file(MAKE_DIRECTORY ${headers})
    function(skein_link_header_folder target folder)
        get_target_property(include_dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
        find_path(${folder}_HEADERS ${folder} PATHS ${include_dirs} NO_DEFAULT_PATH
                  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        file(CREATE_LINK ${${folder}_HEADERS}/${folder} ${headers}/${folder} SYMBOLIC)
    endfunction()
    skein_link_header_folder(FastFloat::fast_float fast_float)
    skein_link_header_folder(dragonbox::dragonbox dragonbox)
    target_include_directories(skein_number_libraries SYSTEM INTERFACE ${headers})
endif()
