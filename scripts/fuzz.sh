#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each one over its seed
# corpus in fuzz/corpus/<Name>/ for a bounded time (ZX_FUZZ_SECONDS, default 30).
# ZX_FUZZ_BUILD_DIR and ZX_JOBS override the build folder and the build jobs. Fails when
# a fuzzer finds a crash; the reproducer is left in the build folder's fuzz/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${ZX_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${ZX_FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZX_FUZZ=ON -DZX_BUILD_TESTS=OFF -DZX_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" --target zx_fuzzers -j "${ZX_JOBS:-$(nproc)}" >&2
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for fuzzer in "$dir"/fuzz/*Fuzz; do
  name=$(basename "$fuzzer" Fuzz)
  # New inputs go to a scratch folder, so the seeds in the tree stay as they are.
  work=$(mktemp -d)
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp -R "$root/fuzz/corpus/$name/." "$work/"
  fi
  echo "fuzz: $name for ${seconds}s" >&2
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$dir/fuzz/$name-" "$work" 2>"$dir/fuzz/$name.log"; then
    tail -n 40 "$dir/fuzz/$name.log" >&2
    status=1
  fi
  rm -rf "$work"
done
exit $status
