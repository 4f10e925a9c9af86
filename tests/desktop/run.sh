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
  local index=$1 file=$2 log="$results/$(basename "$2").log"
  # A display number of its own: concurrent `xvfb-run -a` may pick the same one.
  if xvfb-run -n $((120 + index)) -s "-screen 0 1280x800x24" \
      dbus-run-session --config-file="$here/harness/session_bus.conf" -- \
      node --test --test-concurrency=1 "$file" >"$log" 2>&1; then
    echo "ok $(basename "$file")"
  else
    echo "FAILED $(basename "$file")"
    cat "$log"
    return 1
  fi
}
export -f run_one
export results here

status=0
printf '%s\n' "${files[@]}" | awk '{print NR, $0}' |
  xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1"' || status=1
exit $status
