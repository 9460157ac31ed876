#!/usr/bin/env python3
"""Draws all of the editor's artwork into the given folder (default: the resources folder).

Every picture is drawn from fixed seeds and written with fixed encoder settings, so the
same machine writes the same bytes on every run.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import background  # noqa: E402
import drawings  # noqa: E402
import knobs  # noqa: E402
import panels  # noqa: E402
import pictures  # noqa: E402

PICTURES = {
    "back_filmstrip91frms620x356each.png": background.frames,
    "bigknob_filmstrip91frms287x287each.png": knobs.big_knob_filmstrip,
    "smallknob_filmstrip91frms81x81each.png": knobs.small_knob_filmstrip,
    "boring_area.png": panels.bottom_strip,
    "help_overlay.png": panels.help_overlay,
    "help_btn_off.png": lambda: panels.help_button(on=False),
    "help_btn_on.png": lambda: panels.help_button(on=True),
    "teef.png": pictures.teeth,
    "behindknobcage.png": pictures.cage_texture,
    "behindknobaether.png": pictures.aether_texture,
    "subtitle_cage.png": lambda: pictures.caption("[Phantom sounds continue]", 402),
    "subtitle_aspect.png": lambda: pictures.caption("[Inaudible pointlessness]", 374),
    "subtitle_focus.png": lambda: pictures.caption("[Futility intensifies]", 294),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", nargs="?", default=os.path.dirname(here))
    args = parser.parse_args()
    os.makedirs(args.output, exist_ok=True)
    for name, draw in PICTURES.items():
        draw().save(os.path.join(args.output, name), format="PNG", optimize=False, compress_level=9)
    for name, draw in drawings.ALL.items():
        text = draw()
        text.encode("ascii")  # the drawings are plain ASCII
        with open(os.path.join(args.output, name), "w", encoding="ascii", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
