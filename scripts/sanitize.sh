#!/usr/bin/env bash
# Builds the tests with sanitizers and runs them; fails on any sanitizer report.
#
#   bash scripts/sanitize.sh [address-undefined]   ASan, LeakSanitizer and UBSan (clang): every test,
#                                                  built in ./build-asan with the fuzz targets, which
#                                                  replay their seeds and every block that once broke
#                                                  a reader (scripts/fuzz.sh runs them longer there)
#   bash scripts/sanitize.sh thread                TSan (gcc): the tests that move parameters, state or
#                                                  the editor from another thread while audio runs,
#                                                  built in ./build-tsan
#
# Further arguments go to ctest (e.g. -R Robustness). Needs scripts/setup.sh's packages (clang and its
# runtime libraries among them).
#
# JUCE's assertions are logged in these builds and counted at the end; they do not fail the run. The
# ones a run shows are JUCE's own or come from a test playing a careless or hostile host:
#   juce_AudioProcessor.cpp:585      bypassed blocks: JUCE's default bypass (the input, without the
#                                    latency) is kept on purpose; JUCE asks plug-ins with latency for
#                                    their own.
#   juce_VST3PluginFormat.cpp:3635   JUCE's VST3 wrapper sends the latency change (restartComponent)
#                                    from the module's own message thread, which it runs on Linux while
#                                    the host has given it no run loop; JUCE's VST3 host asserts on it.
#   juce_Timer.cpp:327 (gcc: 325)    JUCE's image cache timer, deleted at JUCE's shutdown inside the
#                                    module when the host releases the last instance on its thread.
#   juce_NormalisableRange.h:253     a test sets a NaN as a host's normalised value: JUCE's
#                                    AudioParameterFloat::setValue (private to JUCE) converts it before
#                                    our parameter's range maps it to the current value.
#   juce_VST_Wrapper.cpp:362         a test host processes before switching the effect on.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

kind=${1:-address-undefined}
[ $# -gt 0 ] && shift

case "$kind" in
  address-undefined) dir=build-asan; cc=clang; cxx=clang++; extra=(-DTARNQUILL_BUILD_FUZZERS=ON) ;;
  thread)            dir=build-tsan; cc=gcc;   cxx=g++;     extra=() ;;
  *) echo "usage: $0 [address-undefined|thread] [ctest arguments]" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Options for the runtimes, also while the build lists the tests of each program.
# Leaks are checked at every program's exit. UBSan stops at its first report, with the stack.
# libFuzzer's targets (TARNQUILL_BUILD_FUZZERS in the same build) list the C++ library before the
# shared ASan runtime, which defines nothing the C++ library does, so the order is not checked.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="print_suppressions=0"
# TSan reports every race it finds in a program, then fails it (exitcode); the second stack of a
# lock-order report helps reading it.
export TSAN_OPTIONS="halt_on_error=0:exitcode=66:second_deadlock_stack=1"

CC=$cc CXX=$cxx cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNQUILL_BUILD_TESTS=ON \
  -DTARNQUILL_SANITIZE="$kind" "${extra[@]}" "${launcher[@]}"

if [ "$kind" = thread ]; then
  # The programs of the threaded tests (and the modules they load).
  cmake --build "$dir" -j"$jobs" --target tarnquill_dsp_tests tarnquill_engine_tests tarnquill_hosted_tests \
    tarnquill_vst2_editor_tests tarnquill_aax_view_tests tarnquill_window_hosted_tests
  selection=(-R 'RealFFT\.InitialisesAndRunsOnSeveralThreadsAtOnce|Robustness\.ParametersChangedFromAnotherThreadWhileProcessing|HostedProcessing\.StaysCleanWhileTheHostChangesEverythingAroundIt|Vst2Editor\.|AAXView\.|HostedWindow\.')
else
  cmake --build "$dir" -j"$jobs"
  selection=()
fi

status=0
ctest --test-dir "$dir" --output-on-failure -j"$jobs" "${selection[@]}" "$@" || status=$?

# Every program's output, passing or not, for reports that did not fail their test (a host that
# ignores its plug-in's crash, a report during a test's clean-up).
log="$dir/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
  reports=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|WARNING: ThreadSanitizer' "$log" || true)
  if [ "$reports" -gt 0 ]; then
    echo "sanitize: $reports sanitizer report(s) in $root/$log:" >&2
    grep -nE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|WARNING: ThreadSanitizer|SUMMARY: ' "$log" | head -50 >&2
    status=1
  fi

  echo "sanitize: JUCE assertions logged, per place (the header of scripts/sanitize.sh says whose they are):"
  grep -oE 'JUCE Assertion failure in [^ ]+' "$log" | sort | uniq -c | sort -rn || echo "  none"
fi

exit "$status"
