#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test: the format check, the suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (on 4 processors or more) with each fuzz target run
# for a short while, then the suite as shipped. TARNQUILL_SKIP_SANITIZERS=1 leaves the sanitizer and
# fuzz runs out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
# Warnings on our own files are errors here (as in CI); TARNQUILL_WARNINGS_AS_ERRORS=OFF turns that off.
bash scripts/build.sh -DTARNQUILL_BUILD_TESTS=ON -DTARNQUILL_WARNINGS_AS_ERRORS="${TARNQUILL_WARNINGS_AS_ERRORS:-ON}"

# The sanitizer suite builds everything once more with clang: about 35 CPU-minutes. On a machine with
# fewer than 4 processors that would take most of CI's time, so there only the fuzz targets are built
# (in their own folder) and run; `bash scripts/sanitize.sh` runs the suite by hand.
fuzz_dir=build-asan
if [ "${TARNQUILL_SKIP_SANITIZERS:-0}" != 1 ]; then
  if [ "$(nproc 2>/dev/null || echo 2)" -ge 4 ]; then
    bash scripts/sanitize.sh address-undefined
  else
    echo "test: fewer than 4 processors, so the sanitizer suite is left to scripts/sanitize.sh"
    fuzz_dir=build-fuzz
  fi
  for target in tarnquill_fuzz_state_reader tarnquill_fuzz_processor_state; do
    TARNQUILL_FUZZ_BUILD_DIR=$fuzz_dir bash scripts/fuzz.sh "$target" 30
  done
fi

jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"
