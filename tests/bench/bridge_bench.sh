#!/usr/bin/env bash
# Usage: tests/bench/bridge_bench.sh [path/to/app]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export OXEL_APP=${1:-$here/../../build/app}
exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- node "$here/bridge_bench.mjs"
