#!/usr/bin/env bash
# Runs a program on a private virtual X display with a window manager (JUCE's windows need one),
# then stops both. The display number is a free one well above 0: programs that find no DISPLAY
# (JUCE among them) try ":0", and must not meet this short-lived server there.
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

display=""
for _ in $(seq 20); do
    n=$(( 100 + RANDOM % 800 ))
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue

    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -wr 2>"$scratch/xvfb.log" &
    xvfb=$!

    # Another wrapper may have picked the same number a moment earlier: the display is ours only
    # when our server holds its lock (the lock file names the server's process) and listens.
    ours() { [ "$( { tr -d ' \n' < "/tmp/.X$n-lock"; } 2>/dev/null)" = "$xvfb" ] && [ -S "/tmp/.X11-unix/X$n" ]; }

    for _ in $(seq 100); do
        ours && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done

    if ours && kill -0 "$xvfb" 2>/dev/null; then
        display=$n
        break
    fi

    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=""
done

if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi

export DISPLAY=":$display"
# twm opens its fonts as a font set, which fails in a UTF-8 locale without matching X fonts and
# makes it exit, after it may already have taken a window's map request: run it in the C locale.
LC_ALL=C twm -f "$here/twmrc" 2>"$scratch/twm.log" &
twm=$!
sleep 0.5
if ! kill -0 "$twm" 2>/dev/null; then
    echo "twm did not start:" >&2
    cat "$scratch/twm.log" >&2
    exit 1
fi

"$@"
