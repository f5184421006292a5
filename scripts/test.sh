#!/usr/bin/env bash
# Builds (release, or --sanitize) and runs every test; GUI tests get a virtual X server.
# --tsan builds the thread tests with ThreadSanitizer and runs only those (label "threads").
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$("$here/build.sh" "$@" | tail -n 1)
jobs=$(nproc)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [[ " $* " == *" --tsan "* ]]; then
  TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} ctest --test-dir "$dir" --output-on-failure -j "$jobs" \
    --timeout 600 -L threads
  exit 0
fi
runner=()
command -v xvfb-run >/dev/null && runner=(xvfb-run -a -s "-screen 0 1280x1024x24")
"${runner[@]}" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
# The fuzzers run after the release tests, where clang is installed.
if [[ " $* " != *" --sanitize "* ]] && command -v clang++ >/dev/null; then
  "$here/fuzz.sh"
fi
