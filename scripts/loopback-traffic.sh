#!/usr/bin/env bash
# Sends about 200 KB/s (with a slow swing) over a loopback TCP connection for <seconds>,
# so that a meter on a quiet machine has something to draw.
set -euo pipefail
seconds=${1:-60}
exec python3 - "$seconds" <<'PY'
import math, socket, sys, threading, time
seconds = float(sys.argv[1])
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(1)
def sink():
    conn, _ = server.accept()
    while conn.recv(65536):
        pass
threading.Thread(target=sink, daemon=True).start()
client = socket.create_connection(server.getsockname())
chunk = b"\0" * 4096
start = time.monotonic()
while time.monotonic() - start < seconds:
    t = time.monotonic() - start
    rate = 200_000 * (1.0 + 0.6 * math.sin(t / 4.0))
    for _ in range(int(rate / 10 / len(chunk)) + 1):
        client.sendall(chunk)
    time.sleep(0.1)
PY
