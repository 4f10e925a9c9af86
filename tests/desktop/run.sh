#!/usr/bin/env bash
# Runs the program-level tests: the real executable under Xvfb and a private session bus.
# Each test file gets a display and a bus of its own, and the files run side by side. The bus
# starts none of the machine's D-Bus services (harness/session_bus.conf).
# Usage: tests/desktop/run.sh [test files...]   (all of tests/desktop/*.test.mjs by default)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export OXEL_APP=${OXEL_APP:-$here/../../build/app}
jobs=${OXEL_DESKTOP_JOBS:-4}
files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$here"/*.test.mjs)

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

run_one() {
  local file=$1 name
  name=$(basename "$1")
  local log="$results/$name.log" screen xvfb display
  # Xvfb takes a free display itself and prints its number: a fixed or guessed number collides
  # with other runs on the machine.
  exec {screen}< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>"$results/$name.xvfb")
  xvfb=$!
  if ! read -r -u "$screen" display; then
    echo "FAILED $name: Xvfb did not start"
    cat "$results/$name.xvfb"
    return 1
  fi
  DISPLAY=:$display dbus-run-session --config-file="$here/harness/session_bus.conf" -- \
    node --test --test-concurrency=1 "$file" >"$log" 2>&1
  local status=$?
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
  exec {screen}<&-
  if [ $status -eq 0 ]; then
    echo "ok $name"
  else
    echo "FAILED $name"
    cat "$log"
    return 1
  fi
}
export -f run_one
export results here

status=0
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 1 bash -c 'run_one "$0"' || status=1
exit $status
