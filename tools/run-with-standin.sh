#!/usr/bin/env bash
# Starts the local stand-in service with its demonstration environment, serving the page built
# for it at the public origin that build names (where its share links point), then the program
# built against it; stops the service after.
# Usage: tools/run-with-standin.sh <program> <the page built with --mode standin>
set -euo pipefail
app=$1
page=$2
cd "$(dirname "$0")/.."
origin=$(sed -n 's/^VITE_PUBLIC_ORIGIN=//p' web/.env.standin)
if [[ ! $origin =~ ^http://127\.0\.0\.1:([0-9]+)$ ]]; then
  echo "web/.env.standin: VITE_PUBLIC_ORIGIN must be http://127.0.0.1:<port>, not '$origin'" >&2
  exit 1
fi
node tests/service/server.mjs --port 8787 --demo --static "$page" --static-port "${BASH_REMATCH[1]}" &
service=$!
trap 'kill $service 2>/dev/null || true' EXIT
echo "The page in a browser: $origin" >&2
if [ -n "${DISPLAY:-}" ]; then
  "$app"
else
  echo "No display: starting the program under Xvfb." >&2
  xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$app"
fi
