#!/usr/bin/env python3
"""Runs the artwork generator into a scratch folder and compares its output with the
committed resources: the drawings byte for byte, the pictures by their decoded pixels
(the same bytes are expected on the machine that drew them; another zlib may pack the
same pixels differently)."""
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
    from PIL import Image
except ImportError as error:
    sys.exit(f"Pillow and numpy are needed (Debian: python3-pil python3-numpy): {error}")

NAMES = [
    "back_filmstrip91frms620x356each.png", "bigknob_filmstrip91frms287x287each.png",
    "smallknob_filmstrip91frms81x81each.png", "boring_area.png", "help_overlay.png",
    "help_btn_off.png", "help_btn_on.png", "teef.png", "behindknobcage.png",
    "behindknobaether.png", "subtitle_cage.png", "subtitle_aspect.png", "subtitle_focus.png",
    "cage_back.svg", "aether_back.svg", "offset_focus_knob.svg", "offset_aspect_knob.svg",
]


def same_pixels(a, b):
    with Image.open(a) as x, Image.open(b) as y:
        return x.mode == y.mode and x.size == y.size and np.array_equal(np.asarray(x), np.asarray(y))


def main():
    generator, committed = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, "-B", generator, scratch], check=True)
        drawn = set(os.listdir(scratch))
        if drawn != set(NAMES):
            failures.append(f"generator wrote {sorted(drawn ^ set(NAMES))} unexpectedly or not at all")
        for name in NAMES:
            ours, theirs = os.path.join(committed, name), os.path.join(scratch, name)
            if not os.path.exists(ours) or not os.path.exists(theirs):
                failures.append(f"{name}: missing")
                continue
            with open(ours, "rb") as f:
                a = f.read()
            with open(theirs, "rb") as f:
                b = f.read()
            if a == b:
                continue
            if name.endswith(".png") and same_pixels(ours, theirs):
                print(f"{name}: same pixels, different encoding")
                continue
            failures.append(f"{name}: differs from the generator's output")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
