# The product's identity, the one place for it: its name, maker, version, window class,
# registry places and where its releases are published. C++ (base/product_identity.h), the
# version resource, the manifest, the installer and the package managers' manifests are
# generated from these values, as none of those formats can read the others.
#
# SKEINLIGHT_VERSION and its parts: the project version, or, for a test build that has to
# look newer or older than this one (the installer's upgrade test), the version given in
# SKEINLIGHT_VERSION_OVERRIDE.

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

# The application title: the message boxes' title, the settings key, the installer's name.
set(SKEINLIGHT_NAME "SkeinLight")
# The program's file, as the zip and the installer hold it.
set(SKEINLIGHT_EXE_NAME "${SKEINLIGHT_NAME}.exe")
# The maker: the version resource, the uninstall entry, the About box and the web links.
set(SKEINLIGHT_PUBLISHER "Quellbyte")
set(SKEINLIGHT_MAKER_SITE "https://quellbyte.example")
set(SKEINLIGHT_MAKER_EMAIL "support@quellbyte.example")
# The name the maker's site files the program under: the "program" of the web links' query.
# A name of its own: spelled as the Run value today, but renaming one must not rename the other.
set(SKEINLIGHT_MAKER_PROGRAM_NAME "Skeinlight")
# The main window's class: an outside program (the installer) finds the meter by it.
set(SKEINLIGHT_WINDOW_CLASS "SkeinLightMeter")
# The registered window message a second start sends the running meter to bring it forward.
set(SKEINLIGHT_COME_FORWARD_MESSAGE "${SKEINLIGHT_WINDOW_CLASS}.ComeForward")
# Registry places under HKEY_CURRENT_USER, with backslashes as Windows writes them.
set(SKEINLIGHT_PRODUCT_KEY "Software\\${SKEINLIGHT_NAME}") # the settings: its section "settings"
set(SKEINLIGHT_RUN_KEY "Software\\Microsoft\\Windows\\CurrentVersion\\Run")
set(SKEINLIGHT_RUN_VALUE "Skeinlight")
# Where Task Manager's Startup tab marks a Run entry disabled: a value named as ours.
set(SKEINLIGHT_STARTUP_APPROVED_KEY
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run")

# C and C++ string literals need their backslashes doubled.
string(REPLACE "\\" "\\\\" SKEINLIGHT_PRODUCT_KEY_LITERAL "${SKEINLIGHT_PRODUCT_KEY}")
string(REPLACE "\\" "\\\\" SKEINLIGHT_RUN_KEY_LITERAL "${SKEINLIGHT_RUN_KEY}")
string(REPLACE "\\" "\\\\" SKEINLIGHT_STARTUP_APPROVED_KEY_LITERAL
       "${SKEINLIGHT_STARTUP_APPROVED_KEY}")

# The copyright of the version resources (the program's and the installer's) and of winget's
# manifest.
set(SKEINLIGHT_COPYRIGHT "Copyright (C) 2026 ${SKEINLIGHT_PUBLISHER}")

# The uninstall entry's key, the installer's (packaging/installer.nsi); winget finds an
# installed copy by its name (the manifest's ProductCode).
set(SKEINLIGHT_UNINSTALL_KEY
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${SKEINLIGHT_NAME}")

# What the package managers' manifests of a release say (packaging/make_manifests.py).
# Free to use and pass on, with no licence text of its own: the term winget and Scoop both know.
set(SKEINLIGHT_LICENSE "Freeware")
# What the package pages say of it.
set(SKEINLIGHT_SHORT_DESCRIPTION "Shows the network throughput, download and upload, as a \
small scrolling graph in a borderless, see-through window")
# winget's identifier and its folder in the package repository, Scoop's name for the app.
set(SKEINLIGHT_PACKAGE_IDENTIFIER "${SKEINLIGHT_PUBLISHER}.${SKEINLIGHT_NAME}")
string(TOLOWER "${SKEINLIGHT_NAME}" SKEINLIGHT_SCOOP_NAME)
# Where a release's files are published, {version} standing for its version; a real
# publication may give its own (cmake -DSKEINLIGHT_RELEASE_URL=https://...). The newest
# release's SHA256SUMS is published under SKEINLIGHT_LATEST_RELEASE_URL as well, where
# Scoop's checkver finds the next version.
set(SKEINLIGHT_RELEASE_URL "${SKEINLIGHT_MAKER_SITE}/releases/v{version}/" CACHE STRING
    "The https address of a release's files, {version} standing for its version")
set(SKEINLIGHT_LATEST_RELEASE_URL "${SKEINLIGHT_MAKER_SITE}/releases/latest/" CACHE STRING
    "The https address that always holds the newest release's SHA256SUMS")
