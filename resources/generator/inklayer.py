"""A sheet of paper that creatures are inked onto, with hatching and occlusion."""
import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw

import ink


class InkLayer:
    """White paper (canvas) plus the coverage of everything drawn on it (cover).

    Later shapes hide earlier ones: a body's white fill covers the ink behind it.
    """

    def __init__(self, width, height, ink_value=0, scale=ink.SUPERSAMPLE):
        self.width, self.height, self.scale = width, height, scale
        self.ink = ink_value
        self.canvas = Image.new("L", (width * scale, height * scale), 255)
        self.cover = Image.new("L", (width * scale, height * scale), 0)
        self._dc = ImageDraw.Draw(self.canvas)
        self._dv = ImageDraw.Draw(self.cover)

    def _pts(self, points):
        s = self.scale
        return [(float(x) * s, float(y) * s) for x, y in points]

    # -- plain shapes -------------------------------------------------------------
    def polygon(self, points, value):
        p = self._pts(points)
        if len(p) >= 3:
            self._dc.polygon(p, fill=value)
            self._dv.polygon(p, fill=255)

    def circle(self, cx, cy, r, value):
        s = self.scale
        if r > 0:
            box = [(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s]
            self._dc.ellipse(box, fill=value)
            self._dv.ellipse(box, fill=255)

    def stroke(self, points, widths, value=None, caps=True):
        ink.draw_stroke(self, points, widths, self.ink if value is None else value, caps)

    def line(self, points, width, value=None):
        self.stroke(points, [width] * len(points), value)

    # -- composite shapes ---------------------------------------------------------
    def body(self, outline, edge=2.2, shade=(0.65, 0.75), hatch_spacing=3.2, cross=True):
        """A white body with an ink outline, hatched on the side away from the light."""
        pts = np.asarray(outline)
        cx, cy = pts.mean(axis=0)
        self.polygon(outline, self.ink)
        inner = cx + (pts - (cx, cy)) * 1.0
        # shrink by the outline width along each point's radius
        d = pts - (cx, cy)
        r = np.hypot(d[:, 0], d[:, 1])
        r[r == 0] = 1
        widths = edge * (1.0 + 0.45 * np.sin(np.arctan2(d[:, 1], d[:, 0]) - 0.8))
        inner = pts - d / r[:, None] * widths[:, None]
        self.polygon([tuple(p) for p in inner], 255)
        if shade:
            self.hatch_region([tuple(p) for p in inner], shade, hatch_spacing, cross)

    def hatch_region(self, outline, shade, spacing, cross):
        """Diagonal hatching in the part of a region that lies away from the upper-left light."""
        s = self.scale
        pts = np.asarray(outline) * s
        x0, y0 = np.floor(pts.min(axis=0)).astype(int) - 2
        x1, y1 = np.ceil(pts.max(axis=0)).astype(int) + 2
        w, h = x1 - x0, y1 - y0
        if w <= 2 or h <= 2:
            return
        local = [tuple(p) for p in (pts - (x0, y0))]
        size = np.ptp(pts, axis=0)

        def region(shift):
            m = Image.new("L", (w, h), 0)
            ImageDraw.Draw(m).polygon(local, fill=255)
            if shift is None:
                return m
            lit = Image.new("L", (w, h), 0)
            off = [(x - size[0] * shift, y - size[1] * shift) for x, y in local]
            ImageDraw.Draw(lit).polygon(off, fill=255)
            return ImageChops.subtract(m, lit)

        def lines(direction):
            m = Image.new("L", (w, h), 0)
            d = ImageDraw.Draw(m)
            step = spacing * s
            lw = max(1, int(round(0.55 * s)))
            n = int((w + h) / step) + 2
            for i in range(n):
                o = i * step
                if direction > 0:
                    d.line([(o, 0), (o - h, h)], fill=255, width=lw)
                else:
                    d.line([(o - h, 0), (o, h)], fill=255, width=lw)
            return m

        light, deep = shade
        hatch = ImageChops.multiply(lines(1), region(1.0 - light))
        if cross:
            hatch = ImageChops.lighter(hatch, ImageChops.multiply(lines(-1), region(1.0 - deep)))
        box = (int(x0), int(y0))
        self.canvas.paste(self.ink, box + (int(x1), int(y1)), hatch)

    def eye(self, cx, cy, r, look=(1.0, 0.0), lid=0.0):
        """An eyeball: white with an ink rim, a dark iris and a glint; lid closes it from above."""
        self.circle(cx, cy, r, self.ink)
        self.circle(cx, cy, r - max(0.9, r * 0.16), 255)
        ix, iy = cx + look[0] * r * 0.38, cy + look[1] * r * 0.38
        self.circle(ix, iy, r * 0.5, self.ink)
        self.circle(ix - r * 0.16, iy - r * 0.16, max(0.6, r * 0.14), 255)
        if lid > 0:
            top = cy - r - 1
            cut = cy - r + 2 * r * lid
            th = np.linspace(math.pi, math.tau, 24)
            arc = [(cx + math.cos(t) * (r + 0.6), min(cut, cy + math.sin(t) * (r + 0.6))) for t in th]
            self.polygon([(cx - r - 0.6, cut)] + arc + [(cx + r + 0.6, cut)], 255)
            self.line([(cx - r, cut), (cx + r, cut)], max(1.0, r * 0.18))
            del top

    def maw(self, x, y, width, height, rng, angle=0.0, teeth=7):
        """A jagged open mouth with white fangs along both jaws."""
        ca, sa = math.cos(angle), math.sin(angle)

        def rot(px, py):
            return (x + px * ca - py * sa, y + px * sa + py * ca)

        th = np.linspace(0, math.pi, 20)
        upper = [rot(-width / 2 + width * t / math.pi, -height * 0.25 * math.sin(t)) for t in th]
        lower = [rot(width / 2 - width * t / math.pi, height * 0.75 * math.sin(t)) for t in th]
        self.polygon(upper + lower, self.ink)
        for i in range(teeth):
            t = (i + 0.5) / teeth
            px = -width / 2 + width * t
            tw = width / teeth * 0.42
            top = -height * 0.25 * math.sin(t * math.pi)
            bot = height * 0.75 * math.sin(t * math.pi)
            long_ = rng.uniform(0.35, 0.6) * (bot - top)
            self.polygon([rot(px - tw, top), rot(px + tw, top), rot(px, top + long_)], 255)
            if i % 2 == 0:
                long_ = rng.uniform(0.25, 0.45) * (bot - top)
                self.polygon([rot(px - tw, bot), rot(px + tw, bot), rot(px + tw * 0.2, bot - long_)], 255)

    def reduce(self):
        size = (self.width, self.height)
        value = np.asarray(self.canvas.resize(size, Image.BOX), dtype=np.float64) / 255.0
        cover = np.asarray(self.cover.resize(size, Image.BOX), dtype=np.float64) / 255.0
        return value, cover
