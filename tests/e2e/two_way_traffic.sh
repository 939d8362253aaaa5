#!/usr/bin/env bash
# two_way_traffic.sh <dir> <download bytes/s> <upload bytes/s> <seconds> [<every> <times>]
#
# Traffic that differs by direction, for a meter running on this machine: a network
# namespace of our own joined to this one by a veth pair, a UDP sender inside it whose
# datagrams this side receives (the download) and a sender on this side whose datagrams
# the namespace receives (the upload). Over loopback every byte counts as received and as
# sent; here each direction has its own rate. With <every> and <times>, both rates are
# <times> as high for the first two seconds of every <every> seconds (a burst), as the
# demo of run.sh shows the graph's maximum following.
#
# Talks to its caller through files in <dir>: it writes "state" once ("ready <this side's
# address> <the namespace's address>" or "unavailable: <why>"), stops when "stop" appears
# or after <seconds>, and writes "done" when the namespace and the pair are gone. Needs
# root and iproute2. The traffic goes only between the namespace and its own veth end,
# bounded in time and in bytes, and everything is removed whatever the outcome.
set -euo pipefail
# Started from a Wine program, the environment may carry the Windows PATH.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

dir=$1 down=$2 up=$3 seconds=$4 every=${5:-0} times=${6:-1}
exec >"$dir/log" 2>&1 </dev/null

state() {
    echo "$*" >"$dir/state.new"
    mv "$dir/state.new" "$dir/state"
}

# Names of our own: the process id keeps them apart from a concurrent run's.
ns=skein-tw-$$
here_if=skh$$
there_if=skn$$
made_ns=0
made_link=0
pids=()

cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    # Deleting one end of the pair deletes the other.
    if ((made_link)); then ip link del "$here_if" 2>/dev/null || true; fi
    if ((made_ns)); then ip netns del "$ns" 2>/dev/null || true; fi
    [[ -f "$dir/state" ]] || state "unavailable: the set-up failed (see $dir/log)"
    touch "$dir/done"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

if [[ $(id -u) -ne 0 ]]; then
    state "unavailable: not running as root"
    exit 0
fi
if ! command -v ip >/dev/null; then
    state "unavailable: iproute2 (ip) is not installed"
    exit 0
fi

# A link-local /30 that no interface here uses yet, chosen from the process id.
subnet=
for try in 0 1 2 3 4 5 6 7; do
    n=$((($$ + try * 7919) % 16256))
    candidate="169.254.$((n / 64 + 1)).$((n % 64 * 4))"
    if ! ip -4 addr show | grep -q "inet ${candidate%.*}\.$((n % 64 * 4 + 1))/"; then
        subnet=$candidate
        break
    fi
done
prefix=${subnet%.*}
last=${subnet##*.}
here_ip="$prefix.$((last + 1))"
there_ip="$prefix.$((last + 2))"

if ! ip netns add "$ns"; then
    state "unavailable: cannot create a network namespace"
    exit 0
fi
made_ns=1
ip link add "$here_if" type veth peer name "$there_if" netns "$ns"
made_link=1
# IPv6 would add router solicitations and the like to the counters.
sysctl -qw "net.ipv6.conf.$here_if.disable_ipv6=1" || true
ip netns exec "$ns" sysctl -qw "net.ipv6.conf.$there_if.disable_ipv6=1" || true
ip addr add "$here_ip/30" dev "$here_if"
ip link set "$here_if" up
ip netns exec "$ns" ip addr add "$there_ip/30" dev "$there_if"
ip netns exec "$ns" ip link set "$there_if" up
ip netns exec "$ns" ip link set lo up

# Each side receives on its own address and sends to the other's at its own rate, in 50
# equal parts a second, until the stop file appears, the time is up or its byte budget
# (the rate for the time allowed, with its bursts, and a tenth more) is spent.
traffic=$(
    cat <<'PY'
import os, socket, sys, threading, time
bind_ip, peer_ip, rate, seconds, stop_file = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), sys.argv[5]
every, times = float(sys.argv[6]), int(sys.argv[7])
BURST_SECONDS = 2.0
PORT = 47811
bursts = seconds / every + 1 if every > 0 else 0
budget = (rate * seconds + rate * (times - 1) * BURST_SECONDS * bursts) * 1.1
deadline = time.monotonic() + seconds
receiver = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
receiver.bind((bind_ip, PORT))
receiver.settimeout(0.2)
def drain():
    while time.monotonic() < deadline:
        try:
            receiver.recv(65536)
        except (socket.timeout, OSError):
            pass
threading.Thread(target=drain, daemon=True).start()
sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
start = time.monotonic()
sent = 0
n = 0
while time.monotonic() < deadline and sent < budget and not os.path.exists(stop_file):
    due = start + n / 50.0
    now = time.monotonic()
    if due > now:
        time.sleep(due - now)
    in_burst = every > 0 and (n / 50.0) % every < BURST_SECONDS
    left = rate * (times if in_burst else 1) // 50
    while left > 0:
        size = min(left, 1200)
        try:
            sender.sendto(b"\0" * size, (peer_ip, PORT))
        except OSError:
            pass
        left -= size
        sent += size
    n += 1
PY
)

ip netns exec "$ns" python3 -c "$traffic" "$there_ip" "$here_ip" "$down" "$seconds" "$dir/stop" \
    "$every" "$times" &
pids+=($!)
python3 -c "$traffic" "$here_ip" "$there_ip" "$up" "$seconds" "$dir/stop" "$every" "$times" &
pids+=($!)
state "ready $here_ip $there_ip"
echo "two-way traffic: $ns, $here_if $here_ip <-> $there_if $there_ip, $down B/s down, $up B/s up"

for pid in "${pids[@]}"; do
    wait "$pid" || true
done
pids=()
