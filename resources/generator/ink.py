"""Ink-drawing primitives shared by every picture.

Shapes are drawn as coverage masks on a supersampled canvas and reduced with a box
filter, which gives clean anti-aliased edges and the same bytes on every run.
"""
import math

import numpy as np
from PIL import Image, ImageDraw

SUPERSAMPLE = 4


class Mask:
    """A supersampled coverage mask (0 = empty, 255 = covered) in output-pixel coordinates."""

    def __init__(self, width, height, scale=SUPERSAMPLE):
        self.width, self.height, self.scale = width, height, scale
        self.image = Image.new("L", (width * scale, height * scale), 0)
        self.draw = ImageDraw.Draw(self.image)

    def _pts(self, points):
        s = self.scale
        return [(float(x) * s, float(y) * s) for x, y in points]

    def polygon(self, points, value=255):
        if len(points) >= 3:
            self.draw.polygon(self._pts(points), fill=value)

    def circle(self, cx, cy, r, value=255):
        s = self.scale
        if r > 0:
            self.draw.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], fill=value)

    def ring(self, cx, cy, r, width, value=255):
        """A ring centred on radius r; what lies inside it stays as it was."""
        s = self.scale
        outer = r + width / 2
        box = [(cx - outer) * s, (cy - outer) * s, (cx + outer) * s, (cy + outer) * s]
        self.draw.ellipse(box, outline=value, width=max(1, int(round(width * s))))

    def stroke(self, points, widths, value=255, caps=True):
        """A brush stroke along points whose width follows widths (one per point)."""
        draw_stroke(self, points, widths, value, caps)

    def reduce(self):
        """The mask at output resolution as floats in 0..1."""
        small = self.image.resize((self.width, self.height), Image.BOX)
        return np.asarray(small, dtype=np.float64) / 255.0


def draw_stroke(mask, points, widths, value=255, caps=True):
    pts = np.asarray(points, dtype=np.float64)
    if len(pts) < 2:
        return
    w = np.broadcast_to(np.asarray(widths, dtype=np.float64), (len(pts),))
    d = np.gradient(pts, axis=0)
    n = np.hypot(d[:, 0], d[:, 1])
    n[n == 0] = 1.0
    normal = np.stack([-d[:, 1] / n, d[:, 0] / n], axis=1)
    left = pts + normal * (w[:, None] / 2)
    right = pts - normal * (w[:, None] / 2)
    outline = np.concatenate([left, right[::-1]])
    mask.polygon([tuple(p) for p in outline], value)
    if caps:
        mask.circle(pts[0, 0], pts[0, 1], w[0] / 2, value)
        mask.circle(pts[-1, 0], pts[-1, 1], w[-1] / 2, value)


def tentacle(x, y, angle, length, curl, wiggle, phase, steps=60, freq=2.5):
    """Points of a curling tentacle that starts at (x, y) heading along angle (radians)."""
    pts = [(x, y)]
    step = length / steps
    for i in range(1, steps + 1):
        t = i / steps
        a = angle + curl * t * t + wiggle * math.sin(freq * math.tau * t + phase) * t
        x += math.cos(a) * step
        y += math.sin(a) * step
        pts.append((x, y))
    return pts


def taper(count, start, end, power=1.0):
    t = np.linspace(0.0, 1.0, count)
    return start + (end - start) * t ** power


def blob(cx, cy, radius, rng, lumps=4, roughness=0.18, sx=1.0, sy=1.0, count=120):
    """Outline of a lumpy, star-shaped body and its radius function."""
    amps = rng.uniform(0.3, 1.0, lumps) * roughness / np.arange(1, lumps + 1)
    phases = rng.uniform(0, math.tau, lumps)

    def r_of(theta):
        theta = np.asarray(theta, dtype=np.float64)
        r = np.ones_like(theta)
        for k in range(lumps):
            r = r + amps[k] * np.sin((k + 2) * theta + phases[k])
        return radius * r

    th = np.linspace(0, math.tau, count, endpoint=False)
    r = r_of(th)
    pts = np.stack([cx + np.cos(th) * r * sx, cy + np.sin(th) * r * sy], axis=1)
    return [tuple(p) for p in pts], r_of


def over(layers, height, width):
    """Composites (rgb, coverage) layers bottom to top into straight-alpha RGBA floats."""
    rgb = np.zeros((height, width, 3))
    alpha = np.zeros((height, width))
    for colour, cov in layers:
        c = np.asarray(colour, dtype=np.float64).reshape(1, 1, 3) / 255.0
        cov = np.clip(cov, 0.0, 1.0)
        # premultiplied "over"
        rgb = c * cov[..., None] + rgb * (1.0 - cov[..., None])
        alpha = cov + alpha * (1.0 - cov)
    safe = np.where(alpha > 0, alpha, 1.0)
    straight = rgb / safe[..., None]
    return np.concatenate([straight, alpha[..., None]], axis=2)


def to_bytes(values):
    return np.clip(np.round(np.asarray(values) * 255.0), 0, 255).astype(np.uint8)


def rgba_image(layers, width, height):
    arr = to_bytes(over(layers, height, width))
    arr[arr[..., 3] == 0] = 0  # fully transparent pixels carry no colour
    return Image.fromarray(arr, "RGBA")


def la_image(layers, width, height):
    arr = over(layers, height, width)
    grey = arr[..., 0]
    out = np.stack([to_bytes(grey), to_bytes(arr[..., 3])], axis=2)
    out[out[..., 1] == 0] = 0
    return Image.fromarray(out, "LA")
