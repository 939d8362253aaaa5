# SKEINLIGHT_VERSION and its parts: the project version, or, for a test build that has to
# look newer or older than this one (the installer's upgrade test), the version given in
# SKEINLIGHT_VERSION_OVERRIDE. The maker's name shown by the exe's version resource and
# by the uninstall entry is kept here too.

set(SKEINLIGHT_VERSION_OVERRIDE "" CACHE STRING
    "Test builds only: a MAJOR.MINOR.PATCH version in place of the project's")

if(SKEINLIGHT_VERSION_OVERRIDE)
    if(NOT SKEINLIGHT_VERSION_OVERRIDE MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
        message(FATAL_ERROR "SKEINLIGHT_VERSION_OVERRIDE must be MAJOR.MINOR.PATCH, "
                            "not '${SKEINLIGHT_VERSION_OVERRIDE}'")
    endif()
    set(SKEINLIGHT_VERSION_MAJOR ${CMAKE_MATCH_1})
    set(SKEINLIGHT_VERSION_MINOR ${CMAKE_MATCH_2})
    set(SKEINLIGHT_VERSION_PATCH ${CMAKE_MATCH_3})
else()
    set(SKEINLIGHT_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
    set(SKEINLIGHT_VERSION_MINOR ${PROJECT_VERSION_MINOR})
    set(SKEINLIGHT_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()
set(SKEINLIGHT_VERSION
    "${SKEINLIGHT_VERSION_MAJOR}.${SKEINLIGHT_VERSION_MINOR}.${SKEINLIGHT_VERSION_PATCH}")

set(SKEINLIGHT_PUBLISHER "Quellbyte")
