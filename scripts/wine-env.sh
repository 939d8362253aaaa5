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

# skein_wine_prefix <dir> [dpi]: a fresh prefix at <dir>/prefix, copied from a template made
# once per build tree and DPI (wineboot takes ~10 s, a copy ~1 s). Exports the Wine
# environment. The DPI (96 unless given) is the screen's LogPixels, set before any program
# of the prefix starts: Wine reads it once, at start-up.
skein_wine_prefix() {
    local root=$1 dpi=${2:-96}
    mkdir -p "$root/home"
    export WINEARCH=win64 WINEDEBUG=-all HOME="$root/home"
    # No Mono/Gecko installers, no menu entries or desktop links outside the build tree.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    local template="$root/template"
    [[ $dpi == 96 ]] || template="$root/template-$dpi"
    if [[ ! -f "$template/.ready" ]]; then
        rm -rf "$template"
        export WINEPREFIX="$template"
        wineboot -i >/dev/null 2>&1
        # Without a window manager every hide of a window stalls 2 s unless Wine is told
        # it manages the windows itself; undecorated windows keep GetWindowRect geometry.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
        if [[ $dpi != 96 ]]; then
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
                >/dev/null 2>&1
        fi
        wineserver -w
        touch "$template/.ready"
    fi
    rm -rf "$root/prefix"
    cp -a "$template" "$root/prefix"
    rm -f "$root/prefix/.ready"
    export WINEPREFIX="$root/prefix"
}

# skein_xvfb <logfile>: starts Xvfb on a free display and exports DISPLAY and SKEIN_XVFB_PID.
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
