"""The two knob filmstrips: 91 frames each, turning clockwise from -135 to +135 degrees."""
import math

import numpy as np
from PIL import Image, ImageFilter

import ink

FRAMES = 91


def pointer_angle(frame):
    """Clockwise from straight up, in radians: -135 degrees at frame 0, +135 at frame 90."""
    return math.radians(-135.0 + 270.0 * frame / (FRAMES - 1))


def _polar(cx, cy, angle, r):
    return cx + math.sin(angle) * r, cy - math.cos(angle) * r


def big_knob_frame(frame):
    size, c, radius = 287, 143.5, 72.0
    theta = pointer_angle(frame)
    black = ink.Mask(size, size, scale=3)
    white = ink.Mask(size, size, scale=3)
    edge = ink.Mask(size, size, scale=3)
    grain = ink.Mask(size, size, scale=3)
    rng = np.random.default_rng(287)
    tentacles = []
    for k in range(7):
        base = theta + math.tau * (k + 0.5) / 7 + rng.uniform(-0.15, 0.15)
        bx, by = _polar(c, c, base, radius - 6)
        # heading out from the rim, then curling back against the turn (they trail)
        heading = base - math.pi / 2 + 0.15
        pts = ink.tentacle(bx, by, heading, rng.uniform(62, 78), curl=-rng.uniform(1.4, 2.6),
                           wiggle=0.35, phase=frame * 0.31 + k * 1.7, steps=50, freq=1.3)
        pts = [(x, y) for x, y in pts]
        tentacles.append((pts, ink.taper(len(pts), rng.uniform(13, 17), 1.2, 0.9)))
    for pts, widths in tentacles:
        edge.stroke(pts, widths + 2.6)
    for pts, widths in tentacles:
        black.stroke(pts, widths)
        for j in range(8, len(pts) - 8, 6):  # suckers along the underside
            x, y = pts[j]
            white.circle(x, y, widths[j] * 0.16)
    edge.circle(c, c, radius + 1.5)
    black.circle(c, c, radius)
    white.ring(c, c, radius - 3.0, 1.4)
    # grain on the disc: fine engraved circles
    for r in np.arange(20.0, radius - 6, 9.0):
        grain.ring(c, c, r, 0.8)
    # the pointer: a small ring with a dot inside
    px, py = _polar(c, c, theta, radius - 17)
    white.ring(px, py, 7.5, 2.4)
    white.circle(px, py, 3.0)

    shadow = Image.fromarray(ink.to_bytes(edge.reduce()), "L")
    shadow = shadow.transform(shadow.size, Image.AFFINE, (1, 0, -3, 0, 1, -4))
    shadow = np.asarray(shadow.filter(ImageFilter.GaussianBlur(4)), dtype=np.float64) / 255.0
    b, w, e = black.reduce(), white.reduce(), edge.reduce()
    layers = [((0, 0, 0), shadow * 0.4), ((255, 255, 255), e), ((0, 0, 0), b),
              ((48, 48, 48), grain.reduce() * b), ((255, 255, 255), w * b)]
    return ink.rgba_image(layers, size, size)


def big_knob_filmstrip():
    strip = Image.new("RGBA", (287, 287 * FRAMES))
    for i in range(FRAMES):
        strip.paste(big_knob_frame(i), (0, 287 * i))
    return strip


def small_knob_frame(frame):
    size, c = 81, 40.5
    theta = pointer_angle(frame)
    disc = ink.Mask(size, size)
    white = ink.Mask(size, size)
    disc.circle(c, c, 38.0)
    white.ring(c, c, 34.5, 2.2)
    white.ring(c, c, 30.0, 0.5)
    px, py = _polar(c, c, theta, 25.0)
    white.circle(px, py, 3.8)
    d = disc.reduce()
    return ink.la_image([((0, 0, 0), d), ((255, 255, 255), white.reduce() * d)], size, size)


def small_knob_filmstrip():
    strip = Image.new("LA", (81, 81 * FRAMES))
    for i in range(FRAMES):
        strip.paste(small_knob_frame(i), (0, 81 * i))
    return strip
