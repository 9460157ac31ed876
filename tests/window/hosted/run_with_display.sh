#!/usr/bin/env bash
# Runs a program on a private virtual X display with a window manager (JUCE's windows need one),
# then stops both. Xvfb picks a free display number itself.
set -u

here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
xvfb=""
twm=""

cleanup()
{
    [ -n "$twm" ] && kill "$twm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -wr 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!

for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.05
done

if [ ! -s "$scratch/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi

export DISPLAY=":$(head -n1 "$scratch/display")"
twm -f "$here/twmrc" 2>"$scratch/twm.log" &
twm=$!
sleep 0.5

"$@"
