#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test: the format check, the suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, each fuzz
# target for a short while, then the suite as shipped. TARNQUILL_SKIP_SANITIZERS=1 leaves the
# sanitizer and fuzz runs out. On 2 processors the whole run takes about 40 minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
# Warnings on our own files are errors here (as in CI); TARNQUILL_WARNINGS_AS_ERRORS=OFF turns that off.
bash scripts/build.sh -DTARNQUILL_BUILD_TESTS=ON -DTARNQUILL_WARNINGS_AS_ERRORS="${TARNQUILL_WARNINGS_AS_ERRORS:-ON}"

if [ "${TARNQUILL_SKIP_SANITIZERS:-0}" != 1 ]; then
  bash scripts/sanitize.sh address-undefined
  bash scripts/sanitize.sh thread
  for target in tarnquill_fuzz_state_reader tarnquill_fuzz_processor_state; do
    TARNQUILL_FUZZ_BUILD_DIR=build-asan bash scripts/fuzz.sh "$target" 30
  done
fi

jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"
