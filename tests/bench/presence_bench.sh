#!/usr/bin/env bash
# Replies per second of the presence responder on loopback, measured with wrk, twice: alone,
# and with an idle client that always holds a connection open (it opens one, sends nothing,
# and swaps it for a new one every 100 ms), as a browser's unused connection would. The two
# alternate for ROUNDS rounds and the medians are compared, which evens out a busy machine.
# Not run by CTest. Usage: tests/bench/presence_bench.sh [BUILD_DIR] [SECONDS] [CONNECTIONS] [ROUNDS] [THREADS]
# Every reply ends its connection, so this measures a connection per reply. A connection costs the
# client more than the responder: one wrk thread tops out before the responder does (it gets no
# more from a loopback server of four threads), so wrk runs THREADS threads, 4 by default.
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
connections=${3:-16}
rounds=${4:-3}
threads=${5:-4}
server="$build/tests/native/presence_probe_server"
[ -x "$server" ] || { echo "no $server: build the target presence_probe_server first" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is not installed (tools/install-deps.sh installs it)" >&2; exit 1; }

exec {out}< <("$server")
server_pid=$!
idle_pid=
trap 'kill "$server_pid" ${idle_pid:+"$idle_pid"}' EXIT
read -r -u "$out" port

hold_idle_connection() {
  local held next
  exec {held}<>"/dev/tcp/127.0.0.1/$port"
  for (( ; ; )); do
    sleep 0.1
    exec {next}<>"/dev/tcp/127.0.0.1/$port"
    exec {held}<&-
    held=$next
  done
}

# wrk's report on stderr, the replies per second on stdout.
measure() {
  local report
  report=$(wrk --latency -t "$threads" -c "$connections" -d "${seconds}s" "http://127.0.0.1:$port/ping")
  echo "$report" >&2
  awk '/^Requests\/sec:/ { print $2 }' <<<"$report"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

alone=()
with_idle=()
for ((round = 1; round <= rounds; round++)); do
  echo "== round $round: alone" >&2
  alone+=("$(measure)")
  echo "== round $round: with an idle client holding a connection open" >&2
  hold_idle_connection &
  idle_pid=$!
  with_idle+=("$(measure)")
  kill "$idle_pid"
  idle_pid=
  echo "round $round: replies/s alone ${alone[-1]}, with an idle client ${with_idle[-1]}"
done

awk -v alone="$(median "${alone[@]}")" -v idle="$(median "${with_idle[@]}")" 'BEGIN {
  printf "median replies/s alone: %.0f  with an idle client: %.0f  change: %+.1f %%\n", alone, idle, (idle - alone) / alone * 100
}'
