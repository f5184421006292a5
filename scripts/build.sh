#!/usr/bin/env bash
# Configures and builds one tree: build/ (release), with --sanitize build-sanitize/, or with
# --tsan build-tsan/ (ThreadSanitizer, only the tests labelled "threads"); the benchmarks
# are built and timed in the release tree only.
# Prints the build folder on its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build"
flags=(-DCMAKE_BUILD_TYPE=Release)
targets=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir="$root/build-sanitize"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DZX_BUILD_BENCH=OFF) ;;
    --tsan)
      dir="$root/build-tsan"
      flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=thread
             -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread
             -DZX_BUILD_BENCH=OFF)
      targets=(--target effect_routing_tests --target editor_threads_tests --target effect_tests) ;;
    *) echo "build.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
jobs=$(nproc)
cmake -S "$root" -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" "${targets[@]}" >&2
echo "$dir"
