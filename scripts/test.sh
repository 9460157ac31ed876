#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Warnings on our own files are errors here (as in CI); TARNQUILL_WARNINGS_AS_ERRORS=OFF turns that off.
bash scripts/build.sh -DTARNQUILL_BUILD_TESTS=ON -DTARNQUILL_WARNINGS_AS_ERRORS="${TARNQUILL_WARNINGS_AS_ERRORS:-ON}"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"
