# A throwaway Wine prefix and an Xvfb display of our own, and the clean-up of both.
# Sourced by test.sh, run.sh and every script that starts Wine; the caller sets
# `set -euo pipefail` first.

# skein_utf8_locale: Wine turns Windows file names into Unix ones through the locale's
# character set, so without a UTF-8 locale it cannot make a folder such as C:\Дмитрий 日本
# (a fresh machine or a plain container sets no LANG at all). The caller's locale stays when
# it is a UTF-8 one that exists; otherwise C.UTF-8, which every Debian has.
skein_utf8_locale() {
    if [[ $(locale charmap 2>/dev/null) != UTF-8 ]]; then
        export LC_ALL=C.UTF-8
    fi
}
skein_utf8_locale

# skein_wine_environment <prefix> <home>: the environment every Wine process of ours runs in: a
# 64-bit prefix of our own (never ~/.wine) and a home of its own, no debug output, no
# Mono/Gecko installers, and no menu entries or desktop links outside the build tree.
skein_wine_environment() {
    export WINEARCH=win64 WINEDEBUG=-all WINEPREFIX="$1" HOME="$2"
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# skein_wine_template <dir>: the prefix every skein_wine_prefix of this run copies, made once
# at <dir>/prefix (wineboot takes ~10 s) and exported as SKEIN_WINE_TEMPLATE; without it,
# each <dir> of skein_wine_prefix has a template of its own.
skein_wine_template() {
    local dir=$1
    mkdir -p "$dir"
    # Runs beside each other may both find it missing: one makes it, the other waits.
    (
        flock 9
        if [[ ! -f "$dir/prefix/.ready" ]]; then
            rm -rf "$dir/prefix"
            mkdir -p "$dir/home"
            (
                skein_wine_environment "$dir/prefix" "$dir/home"
                wineboot -i >/dev/null 2>&1
                # Without a window manager every hide of a window stalls 2 s unless Wine is
                # told it manages the windows itself; undecorated windows keep GetWindowRect
                # geometry.
                wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
                    >/dev/null 2>&1
                wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
                    >/dev/null 2>&1
                wineserver -w
            )
            touch "$dir/prefix/.ready"
        fi
    ) 9>"$dir/.lock"
    export SKEIN_WINE_TEMPLATE=$dir
}

# skein_shared_copy <template> <prefix> <home>: a prefix at <prefix> that shares the
# template's system files (hard links to the same files: the DLLs, programs and tables
# under drive_c/windows, which Wine only reads) and owns a copy of everything else (the
# registry, the ini files, the users' folders), so that a prefix costs a few MB, not 700.
# A test that must change one of the shared files replaces it (removes it, then writes a
# new one) instead of writing into it. The links Wine made from the users' folders to the
# template's home lead to <home> instead.
skein_shared_copy() {
    local template=$1 prefix=$2 home=$3 link
    rm -rf "$prefix"
    cp -al "$template" "$prefix"
    find "$prefix" -type f ! \( -path "$prefix/drive_c/windows/*" \( -iname '*.dll' \
        -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' -o -iname '*.ocx' \
        -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.ds' -o -iname '*.tlb' \
        -o -iname '*.nls' -o -iname '*.msstyles' \) \) -print0 |
        while IFS= read -r -d '' file; do
            cp -p "$file" "$file.own"
            mv -f "$file.own" "$file"
        done
    find "$prefix/drive_c/users" -type l -print0 |
        while IFS= read -r -d '' link; do
            if [[ $(readlink "$link") == "$(dirname "$template")/home" ]]; then
                ln -sfn "$home" "$link"
            fi
        done
    rm -f "$prefix/.ready"
}

# skein_wine_prefix <dir> [dpi]: a fresh prefix at <dir>/prefix, a shared copy of the
# template (skein_wine_template; a copy takes well under a second). Exports the Wine
# environment. The DPI (96 unless given) is the screen's LogPixels, set before any program
# of the prefix starts: Wine reads it once, at start-up.
skein_wine_prefix() {
    local root=$1 dpi=${2:-96}
    mkdir -p "$root/home"
    local template_dir=${SKEIN_WINE_TEMPLATE:-$root/template}
    (skein_wine_template "$template_dir")
    skein_shared_copy "$template_dir/prefix" "$root/prefix" "$root/home"
    skein_wine_environment "$root/prefix" "$root/home"
    if [[ $dpi != 96 ]]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1
        wineserver -w
    fi
}

# skein_remove_prefix: removes the prefix skein_wine_prefix made (after skein_cleanup), as a
# run that passed leaves nothing to look at; a failed run's prefix stays for that.
skein_remove_prefix() {
    if [[ -n "${WINEPREFIX:-}" && -f "$WINEPREFIX/system.reg" ]]; then
        rm -rf "$WINEPREFIX"
    fi
}

# skein_allowed_cpus: the processors this process may run on, one a line, as the scheduler
# allows them (`taskset -c 0,1 ./test.sh` gives 0 and 1; nproc counts the same set).
skein_allowed_cpus() {
    local range
    for range in $(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status | tr ',' ' '); do
        if [[ $range == *-* ]]; then
            seq "${range%-*}" "${range#*-}"
        else
            echo "$range"
        fi
    done
}

# skein_ctest_core: the processor ctest gave the running test (a test with RESOURCE_GROUPS
# cores:1, run against the processors' list test.sh writes), or nothing when it gave none.
skein_ctest_core() {
    if [[ ${CTEST_RESOURCE_GROUP_0_CORES:-} =~ ^id:([0-9]+), ]]; then
        echo "${BASH_REMATCH[1]}"
    fi
}

# skein_wine_cpu [cpu]: holds every Wine process of this prefix to that one processor
# (exported as SKEIN_WINE_CPU, which scripts/wine-exec.sh and wine-start.sh read); with
# none, they run wherever the scheduler puts them. Each call of a program into wineserver
# is a round trip: on one processor it is a hand-over, across processors a wake-up of
# another one, and a prefix's tests run about twice as fast held to one.
skein_wine_cpu() {
    if [[ -n ${1:-} ]]; then
        export SKEIN_WINE_CPU=$1
    else
        unset SKEIN_WINE_CPU
    fi
}

# skein_wine_cpus: the processors the prefix's processes may run on: SKEIN_WINE_CPU, or all
# this process may use. `taskset -c "$(skein_wine_cpus)" <command>` starts one there.
skein_wine_cpus() {
    if [[ -n ${SKEIN_WINE_CPU:-} ]]; then
        echo "$SKEIN_WINE_CPU"
    else
        sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status
    fi
}

# skein_xvfb <logfile>: starts Xvfb on a free display and exports DISPLAY and SKEIN_XVFB_PID.
# It runs wherever the scheduler puts it: held to the prefix's processor, a prefix's tests
# took as long as without.
skein_xvfb() {
    local log=$1 fifo display
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$log" 2>&1 &
    SKEIN_XVFB_PID=$!
    read -r display <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$display" SKEIN_XVFB_PID
}

# Ends everything this script started: the prefix's wineserver (and with it every Wine
# process of that prefix) and our Xvfb.
skein_cleanup() {
    if [[ -n "${WINEPREFIX:-}" && -d "${WINEPREFIX}" ]]; then
        wineserver -k 2>/dev/null || true
    fi
    if [[ -n "${SKEIN_XVFB_PID:-}" ]]; then
        kill "$SKEIN_XVFB_PID" 2>/dev/null || true
        wait "$SKEIN_XVFB_PID" 2>/dev/null || true
    fi
}
