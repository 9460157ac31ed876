#!/usr/bin/env bash
# Ardour's VST2 scanner loads the module as Ardour does before offering it; it must find the plug-in
# under its identity and report no error. Its cache goes to a throw-away home.
set -euo pipefail
scanner=/usr/lib/ardour7/ardour-vst-scanner
module="$1"
[ -x "$scanner" ] || { echo "ardour-vst-scanner not installed"; exit 77; }

# A module built with ASan loads only into a process that has the ASan runtime first; preloaded into
# Ardour's scanner, that runtime makes the scanner hang in its exit handlers (in libp11-kit), even
# when it was given no module at all. The module is checked under ASan in our own test hosts.
if [ -n "${TARNQUILL_SANITIZE:-}" ]; then
  echo "skipped: module built with sanitizers ($TARNQUILL_SANITIZE)"
  exit 77
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp "$module" "$home/"

output=$(HOME="$home" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" \
         LD_LIBRARY_PATH=/usr/lib/ardour7${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} \
         timeout 60 "$scanner" -v -f "$home/$(basename "$module")" 2>&1)
echo "$output"

echo "$output" | grep -q "Found Plugin: 'QNRT' Tarnquill"
echo "$output" | grep -q 'name="Tarnquill" creator="Mirthwood" category="Effect"'
echo "$output" | grep -q 'n_inputs="2" n_outputs="2"'
if echo "$output" | grep -qi "\[error\]\|crash\|exception"; then exit 1; fi
