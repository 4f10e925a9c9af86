#!/usr/bin/env bash
# Starts the local stand-in service with its demonstration environment, then the program
# built against it; stops the service after.
set -euo pipefail
app=$1
cd "$(dirname "$0")/.."
node tests/service/server.mjs --port 8787 --demo &
service=$!
trap 'kill $service 2>/dev/null || true' EXIT
if [ -n "${DISPLAY:-}" ]; then
  "$app"
else
  echo "No display: starting the program under Xvfb." >&2
  xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$app"
fi
