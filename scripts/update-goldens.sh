#!/bin/sh
# Regenerates the golden images under tests/golden/ on purpose: builds the test binaries
# that compare images and runs their golden tests with ZX_UPDATE_GOLDENS=1. Review the
# changed PNGs before committing them.
#
# usage: scripts/update-goldens.sh [build folder] [test target ...]
#        (defaults: build, canvas_tests canvas_font_tests)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift
targets=${*:-canvas_tests canvas_font_tests}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
for target in $targets; do
    cmake --build "$build" --target "$target" -j3
    binary=$(find "$build/tests" -type f -name "$target" -perm -u+x | head -n 1)
    if [ -z "$binary" ]; then
        echo "update-goldens: $target not found under $build/tests" >&2
        exit 1
    fi
    ZX_UPDATE_GOLDENS=1 ZX_SOURCE_DIR="$root" ZX_TEST_TMP="$build/test-tmp" \
        "$binary" --gtest_filter='*Golden*'
done
echo "update-goldens: golden images written under $root/tests/golden/"
if command -v git >/dev/null 2>&1 && git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$root" status --short -- tests/golden
fi
