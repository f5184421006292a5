#!/usr/bin/env bash
# Installs the packages, builds, runs the unit tests (all but the end-to-end ones and those that
# need an X display), then the plug-in's main job:
# the runner loads zentraXL.so, prints what it announces and renders the demo signal
# through it with a factory preset (build/demo/demo-output.wav).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
dir=$("$here/build.sh" | tail -n 1)
ctest --test-dir "$dir" -LE "e2e|x11" --output-on-failure -j "$(nproc)"
host="$dir/tools/zentra-host/zentra-host"
plugin="$dir/hosts/zentraXL.so"
"$host" info "$plugin"
"$host" render "$plugin" "$dir/demo/demo-input.wav" "$dir/demo/demo-output.wav" \
  --fxp "$dir/presets/Envelope Filters/Envelope Wah.fxp"
echo "Rendered $dir/demo/demo-output.wav"
