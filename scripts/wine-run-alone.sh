#!/usr/bin/env bash
# wine-run-alone.sh <dir> <dpi> <program.exe> [args...]
# Runs one Windows program under Wine in a fresh prefix of its own at <dir> whose screen has
# <dpi> dots per inch, on an Xvfb display of its own, and ends both afterwards whatever the
# outcome; the prefix is removed when the program succeeded. Such a run shares nothing with the test script's prefix and display (windows,
# mouse pointer, screen pixels, settings), so it can run beside other tests.
#
# As root with iproute2 the program also runs in a network namespace of its own with only
# its loopback up: Wine's interface table then lists that namespace's interfaces alone, so
# the traffic a test makes is the only traffic the program sees, whatever else the machine
# (another test run beside it, say) sends meanwhile. The namespace is removed afterwards.
# Xvfb stays outside it: a server started inside would see no other display's abstract
# socket, take a display number in use out here and remove that display's socket file when
# it ends. Wine inside reaches it through the socket file.
set -euo pipefail
if [[ $# -lt 3 ]]; then
    echo "usage: $0 <dir> <dpi> <program.exe> [args...]" >&2
    exit 2
fi
root=$(realpath -m "$1") dpi=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

netns=
status=1
cleanup() {
    skein_cleanup
    if [[ -n $netns ]]; then ip netns del "$netns" 2>/dev/null || true; fi
    # A prefix is kept only when its run failed, to be looked at.
    if ((status == 0)); then skein_remove_prefix; fi
}
# Not the caller's: every Wine and X variable is set anew below.
unset WINEPREFIX DISPLAY SKEIN_XVFB_PID SKEIN_WINE_CPU
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# The processor ctest gave this run, if it gave one: the prefix's Wine processes run there.
skein_wine_cpu "$(skein_ctest_core)"
skein_wine_prefix "$root" "$dpi"
skein_xvfb "$root/xvfb.log"
echo "wine-run-alone: ${dpi} DPI, WINEPREFIX=$WINEPREFIX DISPLAY=$DISPLAY" \
    "processor ${SKEIN_WINE_CPU:-any}"

in_netns=()
if [[ $(id -u) -eq 0 ]] && command -v ip >/dev/null; then
    # A run killed outright (SIGKILL) leaves its namespace behind: the name ends in the id of
    # the process that made it, so one whose process is gone is removed here.
    for stale in $(ip netns list 2>/dev/null | grep -oE '^skein-(run|tw)-[0-9]+' || true); do
        kill -0 "${stale##*-}" 2>/dev/null || ip netns del "$stale" 2>/dev/null || true
    done
    # The process id keeps the name apart from a concurrent run's.
    if ip netns add "skein-run-$$" 2>/dev/null; then
        netns=skein-run-$$
        ip netns exec "$netns" ip link set lo up
        echo "wine-run-alone: network namespace $netns of its own"
        in_netns=(ip netns exec "$netns")
    else
        echo "wine-run-alone: no network namespace could be made; sharing the machine's network"
    fi
else
    echo "wine-run-alone: not root or no iproute2; sharing the machine's network"
fi
# The prefix's server and system processes start in the namespace too: the program reads its
# interface table through them.
"${in_netns[@]}" "$here/wine-start.sh" "$root/wine.log"
status=0
"${in_netns[@]}" "$here/wine-exec.sh" "$@" || status=$?
exit "$status"
