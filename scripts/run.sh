#!/usr/bin/env bash
# Sets the machine up, builds the three modules and runs the VST3 module on a generated test signal:
# once at the defaults, where the dry signal passes, and once for each of a few settings that show
# what the plug-in does. Extra arguments (e.g. --in song.wav) go to every render.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DTARNQUILL_BUILD_TESTS=OFF
host=build/tools/tarnquill-host
bundle=build/plugin/Tarnquill_artefacts/Release/VST3/Tarnquill.vst3
[ -x "$host" ] || exit 0

"$host" --plugin "$bundle" --out build/tarnquill-demo.wav "$@"
echo "wrote build/tarnquill-demo.wav"

# name | what it sounds like | settings
demos=(
  "tooth+45_cage1|the whole chord an octave up (Tooth 45: pitch factor 2, in one band)|Tooth=45|Cage=1"
  "tooth-90_cage1|the whole chord an octave down (Tooth -90: pitch factor 0.5, in one band)|Tooth=-90|Cage=1"
  "tooth+45|each partial doubled, then wrapped back into its own one of the 16 bands: an inharmonic chord|Tooth=45"
  "aether6000|the dry chord with the two Aether voices, 186 and 372 ms late, about 3 semitones above and below|Aether=6000"
)

mkdir -p build/demo
echo
echo "The test signal through Tarnquill (in $PWD):"
echo "  build/tarnquill-demo.wav: the defaults, which let the dry signal through"
for demo in "${demos[@]}"; do
  IFS='|' read -r -a fields <<< "$demo"
  settings=()
  for setting in "${fields[@]:2}"; do
    settings+=(--set "$setting")
  done
  "$host" --plugin "$bundle" --out "build/demo/${fields[0]}.wav" "$@" "${settings[@]}" > /dev/null
  echo "  build/demo/${fields[0]}.wav: ${fields[1]}"
done
