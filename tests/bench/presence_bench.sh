#!/usr/bin/env bash
# Replies per second of the presence responder on loopback, measured with wrk.
# Not run by CTest. Usage: tests/bench/presence_bench.sh [BUILD_DIR] [SECONDS] [CONNECTIONS]
# Every reply ends its connection, so this measures a connection per reply.
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
connections=${3:-16}
server="$build/tests/native/presence_probe_server"
[ -x "$server" ] || { echo "no $server: build the target presence_probe_server first" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is not installed (tools/install-deps.sh installs it)" >&2; exit 1; }

exec {out}< <("$server")
server_pid=$!
trap 'kill "$server_pid"' EXIT
read -r -u "$out" port

wrk --latency -t 1 -c "$connections" -d "${seconds}s" "http://127.0.0.1:$port/ping"
