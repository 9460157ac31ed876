#!/usr/bin/env bash
# Sets the machine up, builds the three modules and runs the VST3 module on a generated test signal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DTARNQUILL_BUILD_TESTS=OFF
host=build/tools/tarnquill-host
if [ -x "$host" ]; then
  "$host" --plugin build/plugin/Tarnquill_artefacts/Release/VST3/Tarnquill.vst3 --out build/tarnquill-demo.wav "$@"
  echo "wrote build/tarnquill-demo.wav"
fi
