"""The small pictures: the teeth, the two knob textures and the three captions."""
import math

import numpy as np
from PIL import Image, ImageDraw

import fonts
import ink

INK = (0, 0, 0)
WHITE = (255, 255, 255)


def teeth():
    width, height = 46, 21
    outline, fill = ink.Mask(width, height), ink.Mask(width, height)
    rng = np.random.default_rng(46)

    def fang(x, base, tip, half):
        lean = rng.uniform(-1.2, 1.2)
        pts = [(x - half, base), (x - half * 0.6, (base + tip) / 2), (x + lean, tip),
               (x + half * 0.6, (base + tip) / 2), (x + half, base)]
        outline.polygon([(px + (0.0 if px == x + lean else 0), py) for px, py in _grow(pts, 1.0)])
        fill.polygon(pts)

    for i in range(6):  # upper row, pointing down
        x = 4.5 + i * 7.4
        fang(x, 0.4, 8.5 + (3.0 if i in (1, 4) else rng.uniform(0, 1.5)), 3.4)
    for i in range(5):  # lower row, pointing up
        x = 8.2 + i * 7.4
        fang(x, 20.6, 12.5 - (2.5 if i in (0, 4) else rng.uniform(0, 1.2)), 3.3)
    return ink.rgba_image([((30, 30, 30), outline.reduce()), (WHITE, fill.reduce())], width, height)


def _grow(pts, amount):
    p = np.asarray(pts, dtype=np.float64)
    c = p.mean(axis=0)
    d = p - c
    n = np.hypot(d[:, 0], d[:, 1])
    n[n == 0] = 1
    return [tuple(q) for q in p + d / n[:, None] * amount]


def _texture(cx, blob_x, fangs):
    width, height = 81, 68
    cy, r = 33.0, 29.5
    disc, white, blob = ink.Mask(width, height), ink.Mask(width, height), ink.Mask(width, height)
    disc.circle(cx, cy, r + 2.0)
    white.ring(cx, cy, r, 2.2)
    if fangs:
        for side in (-1, 1):
            fx = cx + side * 10
            base = cy + math.sqrt(r * r - 100) - 3
            white.polygon([(fx - 5.5, base - 6), (fx + 5.5, base - 6), (fx + side * 1.5, base + 11)])
    else:
        for dx in (-11, 0, 11):
            half = math.sqrt(r * r - dx * dx) - 3.5
            white.stroke([(cx + dx, cy - half), (cx + dx, cy + half)], [3.2, 3.2])
    rng = np.random.default_rng(81 if fangs else 68)
    outline, _ = ink.blob(blob_x, 12.0, 6.5, rng, lumps=3, roughness=0.25, count=40)
    blob.polygon(outline)
    return ink.rgba_image([(INK, disc.reduce()), (WHITE, white.reduce()), (WHITE, _halo(blob)),
                           (INK, blob.reduce())], width, height)


def _halo(mask):
    grown = Image.fromarray(ink.to_bytes(mask.reduce()), "L")
    from PIL import ImageFilter
    return np.asarray(grown.filter(ImageFilter.MaxFilter(3)), dtype=np.float64) / 255.0


def cage_texture():
    return _texture(cx=40.0, blob_x=71.0, fangs=False)


def aether_texture():
    return _texture(cx=46.0, blob_x=10.0, fangs=True)


CAPTION_YELLOW = (255, 222, 40)


def caption(text, width, height=28):
    """Subtitle letters: yellow italics edged in black, spread to fill the picture's width."""
    face = fonts.font("LiberationSans-BoldItalic", 23)
    margin = 4.0
    natural = fonts.tracked_width(text, face, 0.0)
    tracking = (width - 2 * margin - natural) / (len(text) - 1)
    edge, fill = Image.new("L", (width, height), 0), Image.new("L", (width, height), 0)
    fonts.tracked_mask(ImageDraw.Draw(edge), margin, -1, text, face, tracking, fill=255,
                       stroke_width=2, stroke_fill=255)
    fonts.tracked_mask(ImageDraw.Draw(fill), margin, -1, text, face, tracking, fill=255)
    e = np.asarray(edge, dtype=np.float64) / 255.0
    f = np.asarray(fill, dtype=np.float64) / 255.0
    return ink.rgba_image([(INK, e), (CAPTION_YELLOW, f)], width, height)
