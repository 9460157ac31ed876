"""The bottom strip, the help overlay and the two help-button pictures."""
import math

import numpy as np
from PIL import Image, ImageDraw

import fonts
import ink

RED = (254, 95, 85)


def _text_mask(width, height, items):
    """Coverage of text items (x, y, text, face, tracking, anchor) drawn at output resolution."""
    m = Image.new("L", (width, height), 0)
    d = ImageDraw.Draw(m)
    for x, y, text, face, tracking, align in items:
        w = fonts.tracked_width(text, face, tracking)
        if align == "right":
            x -= w
        elif align == "centre":
            x -= w / 2
        fonts.tracked_mask(d, x, y, text, face, tracking, fill=255)
    return np.asarray(m, dtype=np.float64) / 255.0


def bottom_strip():
    width, height = 620, 95
    white = ink.Mask(width, height)
    # the wordmark's tail: a tentacle that curls out of the last letter
    tail = ink.tentacle(213, 62, 0.25, 92, curl=-7.0, wiggle=0.0, phase=0.0, steps=70)
    white.stroke(tail, ink.taper(len(tail), 3.6, 0.6, 0.7))
    # the Mirthwood mark: a grinning tree-ring stump in a ring
    cx, cy, r = 548.0, 50.0, 27.0
    white.ring(cx, cy, r, 2.6)
    for k, rr in enumerate((6.0, 11.0, 16.0)):
        white.ring(cx - 1.5 + k, cy - 7 + k * 0.8, rr * 0.55, 1.1)
    grin = ink.Mask(width, height)
    th = np.linspace(0.15 * math.pi, 0.85 * math.pi, 30)
    lower = [(cx + math.cos(t) * 17, cy + 3 + math.sin(t) * 14) for t in th]
    upper = [(cx + math.cos(t) * 15, cy + 3 + math.sin(t) * 6) for t in th[::-1]]
    white.polygon(lower + upper)
    for k in range(6):
        tx = cx - 11 + k * 4.4
        grin.polygon([(tx - 1.6, cy + 6 + 3 * math.sin(math.pi * (k + 0.5) / 6)),
                      (tx + 1.6, cy + 6 + 3 * math.sin(math.pi * (k + 0.5) / 6)),
                      (tx, cy + 11.5)])
    text = _text_mask(width, height, [
        (16, 8, "Tarnquill", fonts.font("LiberationSerif-BoldItalic", 50), 1.0, "left"),
        (514, 35, "MIRTHWOOD", fonts.font("LiberationSans-Bold", 15), 3.0, "right"),
    ])
    dots = ink.Mask(width, height)
    for k in range(9):
        dots.circle(514 - 4.5 - k * 13.2, 56, 0.9)
    value = np.maximum(np.maximum(white.reduce() * (1 - grin.reduce()), text), dots.reduce())
    return Image.fromarray(ink.to_bytes(value), "L")


# knob windows of the overlay: centre x, centre y, radius
WINDOWS = [
    (309.5, 96.5, 80.0),   # Tooth
    (154.5, 176.5, 43.0),  # Cage
    (465.5, 176.5, 43.0),  # Aether
    (568.0, 52.0, 34.0),   # Aether: Focus
    (568.0, 126.0, 34.0),  # Aether: Aspect
]


def help_overlay():
    width, height = 620, 356
    holes = ink.Mask(width, height)
    rings = ink.Mask(width, height)
    for cx, cy, r in WINDOWS:
        holes.circle(cx, cy, r)
        rings.ring(cx, cy, r + 1.0, 2.0)
    face = fonts.font("LiberationSans-Bold", 14)
    names = _text_mask(width, height, [
        (309.5, 180, "Tooth", face, 1.0, "centre"),
        (102, 181, "Cage", face, 1.0, "right"),
        (519, 181, "Aether", face, 1.0, "left"),
        (528, 27, "Aether: Focus", face, 0.5, "right"),
        (528, 100, "Aether: Aspect", face, 0.5, "right"),
    ])
    veil = (217.0 / 255.0) * (1.0 - holes.reduce())
    image = ink.rgba_image([((0, 0, 0), veil), ((255, 255, 255), rings.reduce()), (RED, names)],
                           width, height)
    arr = np.asarray(image).copy()
    # the veil's own pixels hold exactly alpha 217
    plain = (holes.reduce() == 0) & (rings.reduce() == 0) & (names == 0)
    arr[plain] = (0, 0, 0, 217)
    return Image.fromarray(arr, "RGBA")


def help_button(on):
    size, c = 28, 14.0
    disc, white = ink.Mask(size, size), ink.Mask(size, size)
    disc.circle(c, c, 13.6)
    white.ring(c, c, 11.6, 1.6)
    # an almond-shaped eye with a round pupil and a glint
    th = np.linspace(0, math.pi, 24)
    top = [(c - 7.5 * math.cos(t), c - 4.6 * math.sin(t)) for t in th]
    bottom = [(c + 7.5 * math.cos(t), c + 4.6 * math.sin(t)) for t in th]
    white.polygon(top + bottom)
    cut = ink.Mask(size, size)
    th2 = np.linspace(0, math.pi, 24)
    cut.polygon([(c - 6.0 * math.cos(t), c - 3.3 * math.sin(t)) for t in th2]
                + [(c + 6.0 * math.cos(t), c + 3.3 * math.sin(t)) for t in th2])
    pupil = ink.Mask(size, size)
    pupil.circle(c, c, 2.6)
    d = disc.reduce()
    w = np.clip(white.reduce() - cut.reduce() + pupil.reduce(), 0, 1)
    colour = RED if on else (0, 0, 0)
    return ink.rgba_image([(colour, d), ((255, 255, 255), w * d)], size, size)
