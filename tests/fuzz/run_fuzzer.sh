#!/usr/bin/env bash
# Builds the dispatch fuzzer with clang in a build directory of its own, then runs it for a
# bounded time on the seeds and the dictionary.
# Usage: run_fuzzer.sh SOURCE_DIR BUILD_DIR DIST_DIR SECONDS
set -euo pipefail
source_dir=$1 build_dir=$2 dist_dir=$3 seconds=$4
here=$(cd "$(dirname "$0")" && pwd)

# The build runs tools of its own, instrumented too: their leaks at exit do not matter.
ASAN_OPTIONS=detect_leaks=0 cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOXEL_FUZZ=ON -DOXEL_DIST_DIR="$dist_dir" >/dev/null
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build_dir" -j4 --target dispatch_fuzzer

# New inputs go to a scratch corpus; a crashing input is kept in the build directory.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
# The fuzzer's home lives in memory where it can: its saves flush to disk otherwise.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer
"$build_dir/tests/fuzz/dispatch_fuzzer" -max_total_time="$seconds" -max_len=2048 -timeout=20 \
  -dict="$here/dispatch.dict" -artifact_prefix="$build_dir/" -print_final_stats=1 "$corpus" "$here/seeds"
