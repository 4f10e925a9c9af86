#!/usr/bin/env bash
# Builds the dispatch fuzzer where the usual build has not already, then runs it for a
# bounded time on the seeds and the dictionary.
# Usage: run_fuzzer.sh SOURCE_DIR BUILD_DIR DIST_DIR SECONDS
set -euo pipefail
source_dir=$1 build_dir=$2 dist_dir=$3 seconds=$4
here=$(cd "$(dirname "$0")" && pwd)

"$here/build_fuzzer.sh" "$source_dir" "$build_dir" "$dist_dir"

# New inputs go to a scratch corpus; a crashing input is kept in the build directory.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
# The fuzzer's home lives in memory where it can: its saves flush to disk otherwise.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer
"$build_dir/tests/fuzz/dispatch_fuzzer" -max_total_time="$seconds" -max_len=2048 -timeout=20 \
  -dict="$here/dispatch.dict" -artifact_prefix="$build_dir/" -print_final_stats=1 "$corpus" "$here/seeds"
