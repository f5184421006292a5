#!/usr/bin/env bash
# Installs the packages, builds, and runs the fast unit tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
dir=$("$here/build.sh" | tail -n 1)
ctest --test-dir "$dir" -LE slow --output-on-failure -j "$(nproc)"
