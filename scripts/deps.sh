# Installs, with apt-get, whatever the build and the tests need and the machine lacks: the
# distribution's own packages at the versions its archive offers, nothing from elsewhere.
# Sourced by test.sh and run.sh.

skein_need_packages() {
    local missing=()
    command -v cmake >/dev/null || missing+=(cmake)
    command -v make >/dev/null || missing+=(make)
    command -v g++ >/dev/null || missing+=(g++)
    # GoogleTest: the installed libraries for the native build, the sources for the Windows one.
    [[ -f /usr/lib/x86_64-linux-gnu/cmake/GTest/GTestConfig.cmake ]] || missing+=(libgtest-dev)
    [[ -f /usr/src/googletest/CMakeLists.txt ]] || missing+=(googletest)
    [[ -f /usr/lib/x86_64-linux-gnu/cmake/benchmark/benchmarkConfig.cmake ]] || missing+=(libbenchmark-dev)
    command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
    command -v x86_64-w64-mingw32-windres >/dev/null || missing+=(binutils-mingw-w64-x86-64)
    [[ -x /usr/lib/wine/wine64 ]] || missing+=(wine64)
    command -v wineboot >/dev/null || missing+=(wine)
    command -v Xvfb >/dev/null || missing+=(xvfb)
    command -v import >/dev/null || missing+=(imagemagick)
    command -v x86_64-w64-mingw32-objdump >/dev/null || missing+=(binutils-mingw-w64-x86-64)
    command -v xdpyinfo >/dev/null || missing+=(x11-utils)
    command -v xdotool >/dev/null || missing+=(xdotool)
    command -v python3 >/dev/null || missing+=(python3)
    # The release manifests' check (tests/package/manifest_check.py), for Debian's own python3.
    [[ -f /usr/lib/python3/dist-packages/yaml/__init__.py ]] || missing+=(python3-yaml)
    [[ -f /usr/lib/python3/dist-packages/jsonschema/__init__.py ]] || missing+=(python3-jsonschema)
    # Network namespaces for the two-way traffic of the end-to-end tests (as root).
    command -v ip >/dev/null || missing+=(iproute2)
    command -v clang-format >/dev/null || missing+=(clang-format)
    command -v makensis >/dev/null || missing+=(nsis)
    # Signing the release files (packaging/sign.sh) and the throwaway certificate of its test.
    command -v osslsigncode >/dev/null || missing+=(osslsigncode)
    command -v openssl >/dev/null || missing+=(openssl)
    command -v clang++ >/dev/null || missing+=(clang)
    compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null ||
        missing+=(libclang-rt-dev)
    [[ -f /usr/lib/cmake/FastFloat/FastFloatConfig.cmake ]] || missing+=(libfast-float-dev)
    compgen -G '/usr/lib/*/cmake/dragonbox-*/dragonboxConfig.cmake' >/dev/null ||
        missing+=(libdragonbox-dev)
    printf '%s\n' "${missing[@]}" | sort -u | tr '\n' ' '
}

# A tool that is there but older than a feature the scripts use needs: said plainly here,
# not left to a puzzling failure later.
skein_check_versions() {
    local version
    version=$(cmake --version | sed -n '1s/^cmake version \([0-9.]*\).*/\1/p')
    if ! printf '%s\n' 3.25 "$version" | sort -V -C; then
        echo "cmake $version is too old: CMakePresets.json (version 6) needs CMake 3.25 or" \
            "later (Debian 12 has 3.25.1)" >&2
        return 1
    fi
}

skein_install_deps() {
    local missing
    missing=$(skein_need_packages)
    if [[ -z "${missing// /}" ]]; then
        skein_check_versions
        return
    fi
    echo "== installing: ${missing}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing}" >&2; return 1; }
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q
    # shellcheck disable=SC2086
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends ${missing}
    skein_check_versions
}
