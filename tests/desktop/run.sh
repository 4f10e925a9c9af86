#!/usr/bin/env bash
# Runs the program-level tests: the real executable under Xvfb and a private session bus.
# Each test file gets a display and a bus of its own, and the files run side by side, half as
# many as the machine has cores (at least two; OXEL_DESKTOP_JOBS sets another number). The bus
# starts none of the machine's D-Bus services (harness/session_bus.conf).
# A file that fails runs once more; when it passes then, the first run's output is printed, and
# with $OXEL_RETRY_RECORD set, the file's name goes to that file and the output to the same path
# with .log added (CTest shows a passing test's output to nobody), so that the flake is seen.
# Usage: tests/desktop/run.sh [test files...]   (all of tests/desktop/*.test.mjs by default)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export OXEL_APP=${OXEL_APP:-$here/../../build/app}
cores=$(nproc)
jobs=${OXEL_DESKTOP_JOBS:-$((cores / 2 > 2 ? cores / 2 : 2))}
files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$here"/*.test.mjs)

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# Runs one file on a display and a bus of its own; its output goes to $2.
run_file() {
  local file=$1 log=$2 screen xvfb display
  # Xvfb takes a free display itself and prints its number: a fixed or guessed number collides
  # with other runs on the machine. -noreset: by default the server resets when its last client
  # leaves, and drops a program connecting meanwhile ("cannot open display").
  exec {screen}< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset 2>"$log.xvfb")
  xvfb=$!
  if ! read -r -u "$screen" display; then
    echo "Xvfb did not start" >"$log"
    cat "$log.xvfb" >>"$log"
    return 1
  fi
  DISPLAY=:$display dbus-run-session --config-file="$here/harness/session_bus.conf" -- \
    node --test --test-concurrency=1 "$file" >"$log" 2>&1
  local status=$?
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
  exec {screen}<&-
  return $status
}

run_one() {
  local file=$1 name
  name=$(basename "$1")
  local log="$results/$name.log"
  if run_file "$file" "$log"; then
    echo "ok $name"
    return 0
  fi
  if run_file "$file" "$log.retry"; then
    echo "ok $name, on its retry; the first run:"
    cat "$log"
    if [ -n "${OXEL_RETRY_RECORD:-}" ]; then
      echo "desktop/$name" >>"$OXEL_RETRY_RECORD"
      { echo "== desktop/$name, its first run:"; cat "$log"; } >>"$OXEL_RETRY_RECORD.log"
    fi
    return 0
  fi
  echo "FAILED $name, twice; the first run:"
  cat "$log"
  echo "the retry:"
  cat "$log.retry"
  return 1
}
export -f run_file run_one
export results here

status=0
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 1 bash -c 'run_one "$0"' || status=1
exit $status
