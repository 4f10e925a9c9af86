#!/usr/bin/env bash
# Builds the dispatch fuzzer with clang in a build directory of its own.
# Usage: build_fuzzer.sh SOURCE_DIR BUILD_DIR DIST_DIR
set -euo pipefail
source_dir=$1 build_dir=$2 dist_dir=$3

# The build runs tools of its own, instrumented too: their leaks at exit do not matter.
export ASAN_OPTIONS=detect_leaks=0
# Once configured, the build reconfigures itself when a CMakeLists.txt changes.
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOXEL_FUZZ=ON -DOXEL_DIST_DIR="$dist_dir" >/dev/null
fi
cmake --build "$build_dir" -j "$(nproc)" --target dispatch_fuzzer
