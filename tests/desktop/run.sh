#!/usr/bin/env bash
# Runs the program-level tests: the real executable under Xvfb and a private session bus.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export OXEL_APP=${OXEL_APP:-$here/../../build/app}
exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
  node --test --test-concurrency=1 "$@" "$here"/*.test.mjs
