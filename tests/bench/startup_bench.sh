#!/usr/bin/env bash
# Start-up time and memory of the program against the stand-in service, side by side with the
# same page in a Chromium application window (the peer) and a bare WebKitGTK window (the floor).
# For each, on the sign-in page and signed in: window up and first content (firstpaint), and the
# PSS of the whole process tree after PSS_SECONDS (pss_tree.sh); medians of RUNS runs.
# Not run by CTest. Usage: tests/bench/startup_bench.sh [RUNS] [PSS_SECONDS]
# OXEL_BENCH_PROBES: the probes' directory (firstpaint.c, hello_webkit.c, pss_tree.sh).
# OXEL_APP: a program already built against the stand-in (else it is built as `make run` does).
set -euo pipefail
runs=${1:-5}
pss_seconds=${2:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
probes=${OXEL_BENCH_PROBES:-$root/../shared/bench}
out=$root/build/bench-startup
api_port=8787   # the stand-in build's addresses (web/.env.standin)
page_port=8788
page_url=http://127.0.0.1:$page_port
chromium=${OXEL_BENCH_CHROMIUM:-/usr/bin/chromium}

for probe in firstpaint.c hello_webkit.c pss_tree.sh; do
  [ -f "$probes/$probe" ] || { echo "no $probes/$probe: set OXEL_BENCH_PROBES" >&2; exit 1; }
done
mkdir -p "$out"
gcc -O2 -o "$out/firstpaint" "$probes/firstpaint.c" -lX11
gcc -O2 -o "$out/hello_webkit" "$probes/hello_webkit.c" $(pkg-config --cflags --libs webkit2gtk-4.1 gtk+-3.0)

if [ -z "${OXEL_APP:-}" ]; then
  (cd "$root/web" && npm run build -- --mode standin --outDir ../build/web-standin --emptyOutDir >/dev/null)
  cmake -S "$root" -B "$root/build/run" -G Ninja -DOXEL_DIST_DIR="$root/build/web-standin" >/dev/null
  cmake --build "$root/build/run" -j 4 --target app >/dev/null
  OXEL_APP=$root/build/run/app
fi

for port in $api_port $page_port; do
  if (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; then
    echo "port $port is taken: the stand-in build needs it" >&2; exit 1
  fi
done
node "$root/tests/service/server.mjs" --port $api_port --static "$root/build/web-standin" \
  --static-port $page_port >"$out/service.log" 2>&1 &
service=$!
work=$(mktemp -d /tmp/oxel-startup-bench.XXXXXX)
trap 'kill $service 2>/dev/null || true; rm -rf "$work" ${program_seed:-}' EXIT
until grep -q listening "$out/service.log"; do sleep 0.1; done

# Signed-in profiles, made once and copied for every run.
in_session() { xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$@"; }
program_seed=$(OXEL_APP=$OXEL_APP in_session node "$root/tests/bench/startup_seed.mjs" program 2>/dev/null | tail -1)
chromium_seed=$work/chromium-seed
in_session node "$root/tests/bench/startup_seed.mjs" chromium "$chromium_seed" "$page_url" 2>/dev/null

# `subject STATE HOME`: the command line of a subject, with its profile under HOME.
program() {
  local state=$1 home=$2
  [ "$state" = signed-in ] && cp -a "$program_seed/." "$home/"
  echo env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" OXEL_INSTANCE_DIR="$home" \
    NO_AT_BRIDGE=1 "$OXEL_APP"
}
peer() {
  local state=$1 home=$2
  mkdir -p "$home/profile"
  [ "$state" = signed-in ] && cp -a "$chromium_seed/." "$home/profile/"
  echo env HOME="$home" "$chromium" --no-sandbox --no-first-run --no-default-browser-check \
    --user-data-dir="$home/profile" --app="$page_url/"
}
floor() { echo env HOME="$2" "$out/hello_webkit"; }

fresh_home() { mktemp -d "$work/home.XXXXXX"; }
results=$out/results.txt
: >"$results"

# One run at a time, the subjects taking turns so that load on the machine falls on all; the
# floor has no session, and is measured once a run.
for ((run = 1; run <= runs; run++)); do
  for state in sign-in signed-in; do
    for subject in program peer floor; do
      [ $subject = floor ] && [ $state = signed-in ] && continue
      line=$(in_session "$out/firstpaint" -y 40 -c 8 -t 30 -- $($subject $state "$(fresh_home)") 2>/dev/null |
        grep -o 'mapped_ms=.*' || true)
      echo "$subject $state $line" | tee -a "$results"
    done
  done
done

# Memory one run at a time as well: processes running the same libraries share their pages,
# which lowers each one's PSS.
for ((run = 1; run <= runs; run++)); do
  for state in sign-in signed-in; do
    for subject in program peer floor; do
      [ $subject = floor ] && [ $state = signed-in ] && continue
      line=$("$probes/pss_tree.sh" "$pss_seconds" $($subject $state "$(fresh_home)") 2>/dev/null |
        grep -o 'pss_mb=.*' || true)
      echo "$subject $state $line" | tee -a "$results"
    done
  done
done

node "$root/tests/bench/startup_report.mjs" "$results"
