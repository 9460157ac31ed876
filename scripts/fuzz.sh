#!/usr/bin/env bash
# Builds one fuzz target with Clang, libFuzzer and the sanitizers, then runs it for a while on a
# temporary copy of the seeds and of every block that once broke a reader, with the format's
# dictionary. Exits non-zero when the target finds a failing input and tells where that input is.
#
#   scripts/fuzz.sh TARGET SECONDS
#     TARGET: tarnquill_fuzz_state_reader or tarnquill_fuzz_processor_state
#   TARNQUILL_FUZZ_BUILD_DIR  build folder (default build-fuzz; build-asan after scripts/sanitize.sh
#                             reuses the sanitizer build, where the targets are built already)
#   TARNQUILL_FUZZ_JOBS       parallel compile jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ]; then
  echo "usage: $0 TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
build=${TARNQUILL_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${TARNQUILL_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTARNQUILL_BUILD_FUZZERS=ON -DTARNQUILL_BUILD_TESTS=ON "${launcher[@]}"
fi
cmake --build "$build" --target "$target" -j"$jobs"

work=$(mktemp -d "${TMPDIR:-/tmp}/$target.XXXXXX")
mkdir "$work/corpus" "$work/artifacts"
cp tests/fuzz/corpus/* tests/engine/fixtures/hostile-state-blocks/* "$work/corpus/"

# In a sanitizer build (scripts/sanitize.sh) the targets use the shared ASan runtime, which libFuzzer's
# link order puts after the C++ library; that order is fine, so the runtime's check of it is off.
export ASAN_OPTIONS="${ASAN_OPTIONS:-verify_asan_link_order=0}"

status=0
"$build/tests/fuzz/$target" -dict=tests/fuzz/state.dict -max_total_time="$seconds" -timeout=10 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" || status=$?

if [ "$status" -ne 0 ]; then
  echo "fuzz: $target failed (exit $status); the failing input:" >&2
  ls -1 "$work/artifacts"/* >&2 2>/dev/null || echo "  (none written; see the log above)" >&2
  echo "replay it with: $build/tests/fuzz/$target FILE" >&2
  exit "$status"
fi

rm -rf "$work"
echo "fuzz: $target ran $seconds s without a failure"
