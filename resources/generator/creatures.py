"""The grotesque creatures of the background panorama, drawn in ink strokes."""
import math

import numpy as np

import ink


def walker(layer, x, ground, size, rng):
    """A lumpy body on bent, spindly legs, eyes crowding its front, fangs below."""
    body_y = ground - size * rng.uniform(1.0, 1.35)
    legs = int(rng.integers(3, 6))
    for i in range(legs):
        fx = x - size * 0.8 + size * 1.6 * (i + 0.5) / legs + rng.uniform(-4, 4)
        hip = (x + (fx - x) * 0.5, body_y + size * 0.45)
        knee = ((hip[0] + fx) / 2 + rng.uniform(-0.5, 0.5) * size * 0.5,
                (hip[1] + ground) / 2 - size * rng.uniform(0.2, 0.45))
        pts = _bezier(hip, knee, (fx, ground), 24)
        layer.stroke(pts, ink.taper(len(pts), size * 0.16, size * 0.05))
        # a clawed foot
        for c in (-1, 0, 1):
            layer.stroke([(fx, ground), (fx + 5 + c * 3, ground + 1.5 + abs(c))], [1.6, 0.6])
    outline, _ = ink.blob(x, body_y, size, rng, lumps=5, roughness=0.22,
                          sx=rng.uniform(1.0, 1.3), sy=rng.uniform(0.75, 0.95))
    _spikes(layer, x, body_y, size, rng, count=int(rng.integers(5, 11)))
    layer.body(outline, edge=max(1.6, size * 0.07))
    eyes = int(rng.integers(2, 6))
    for i in range(eyes):
        a = rng.uniform(-1.2, 0.3)
        d = size * rng.uniform(0.35, 0.65)
        layer.eye(x + math.cos(a) * d, body_y + math.sin(a) * d * 0.8,
                  size * rng.uniform(0.13, 0.26), look=(0.9, rng.uniform(-0.3, 0.3)))
    layer.maw(x + size * 0.45, body_y + size * 0.38, size * 0.8, size * 0.35, rng,
              angle=-0.25, teeth=int(rng.integers(5, 9)))


def floater(layer, x, y, size, rng, phase=0.0):
    """A jellyfish-like dome with one great eye and a fringe of curling tentacles."""
    count = int(rng.integers(5, 9))
    for i in range(count):
        t = (i + 0.5) / count
        sx = x - size * 0.9 + size * 1.8 * t
        pts = ink.tentacle(sx, y + size * 0.2, math.pi / 2 + rng.uniform(-0.4, 0.2),
                           size * rng.uniform(1.6, 2.8), curl=rng.uniform(-2.5, 2.5),
                           wiggle=rng.uniform(0.3, 0.8), phase=phase + rng.uniform(0, math.tau))
        widths = ink.taper(len(pts), size * 0.24, 0.6, 0.8)
        layer.stroke(pts, widths)
        for k in range(5, len(pts), 5):  # suckers, where the tentacle is thick enough to hold them
            if widths[k] > 3.0:
                px, py = pts[k]
                layer.circle(px, py, widths[k] * 0.2, 255)
    th = np.linspace(math.pi, math.tau, 60)
    wobble = 1.0 + 0.08 * np.sin(th * 5 + rng.uniform(0, math.tau))
    dome = [(x + math.cos(a) * size * w, y + math.sin(a) * size * 0.9 * w) for a, w in zip(th, wobble)]
    skirt = []
    n = 14
    for i in range(n + 1):
        sx = x + size - 2 * size * i / n
        skirt.append((sx, y + size * (0.22 if i % 2 else 0.05)))
    layer.body(dome + skirt, edge=max(1.5, size * 0.06), shade=(0.55, 0.8))
    layer.eye(x + size * 0.15, y - size * 0.35, size * 0.32, look=(0.8, 0.3))
    for i in range(3):
        layer.eye(x - size * (0.5 - 0.2 * i), y - size * (0.15 + 0.25 * (i % 2)), size * 0.1,
                  look=(1.0, 0.0))


def crawler(layer, x, ground, size, rng):
    """A many-segmented grub dragging itself along, a toothy maw and eye stalks at its head."""
    segs = int(rng.integers(6, 10))
    pts = []
    for i in range(segs):
        t = i / (segs - 1)
        sx = x - size * 2.6 * (1 - t)
        r = size * (0.35 + 0.35 * math.sin(t * math.pi * 0.85 + 0.3))
        sy = ground - r * 0.95 - size * 0.15 * math.sin(t * 5 + rng.uniform(0, 1))
        pts.append((sx, sy, r))
    for sx, sy, r in pts:
        for leg in (-0.6, 0.4):
            layer.stroke([(sx + leg * r, sy + r * 0.5), (sx + leg * r * 1.6, ground + 1)],
                         [r * 0.18, r * 0.06])
        outline, _ = ink.blob(sx, sy, r, rng, lumps=3, roughness=0.12, count=60)
        layer.body(outline, edge=max(1.4, r * 0.09), hatch_spacing=2.8)
    hx, hy, hr = pts[-1]
    for i in range(3):
        stalk = ink.tentacle(hx - hr * 0.2 + i * hr * 0.3, hy - hr * 0.7, -math.pi / 2 + 0.35 * (i - 0.5),
                             hr * rng.uniform(1.0, 1.7), curl=rng.uniform(-0.8, 0.8), wiggle=0.2,
                             phase=rng.uniform(0, math.tau), steps=20)
        layer.stroke(stalk, ink.taper(len(stalk), hr * 0.16, hr * 0.08))
        ex, ey = stalk[-1]
        layer.eye(ex, ey, hr * 0.24, look=(0.9, 0.2))
    layer.maw(hx + hr * 0.55, hy + hr * 0.15, hr * 1.0, hr * 0.7, rng, angle=-1.1, teeth=6)


def eyestalks(layer, x, ground, size, rng):
    """A clump of stems rising from the ground, each ending in a staring eyeball."""
    for i in range(int(rng.integers(2, 5))):
        a = -math.pi / 2 + rng.uniform(-0.5, 0.5)
        pts = ink.tentacle(x + rng.uniform(-6, 6), ground, a, size * rng.uniform(0.8, 1.6),
                           curl=rng.uniform(-1.0, 1.0), wiggle=0.25, phase=rng.uniform(0, math.tau),
                           steps=30)
        layer.stroke(pts, ink.taper(len(pts), size * 0.12, size * 0.05))
        ex, ey = pts[-1]
        layer.eye(ex, ey, size * rng.uniform(0.12, 0.2), look=(rng.uniform(0.2, 1), rng.uniform(-0.5, 0.5)))
    # roots
    for c in (-1, 1):
        layer.stroke([(x, ground), (x + c * size * 0.3, ground + 4)], [size * 0.1, 0.6])


def critter(layer, x, ground, size, rng):
    """A small one-eyed thing scuttling on many legs."""
    y = ground - size * 0.9
    for i in range(6):
        fx = x - size + 2 * size * i / 5
        layer.stroke(_bezier((x + (fx - x) * 0.4, y), (fx, y - size * 0.4), (fx + 2, ground), 12),
                     ink.taper(12, size * 0.14, 0.6))
    outline, _ = ink.blob(x, y, size * 0.6, rng, lumps=3, roughness=0.2, count=50)
    layer.body(outline, edge=1.4, shade=(0.6, 0.9))
    layer.eye(x + size * 0.1, y - size * 0.05, size * 0.32, look=(1.0, 0.1))


def dead_tree(layer, x, ground, size, rng):
    """A leafless tree whose branches end in curling tendrils."""
    trunk = ink.tentacle(x, ground, -math.pi / 2, size, curl=rng.uniform(-0.4, 0.4), wiggle=0.08,
                         phase=0, steps=30)
    layer.stroke(trunk, ink.taper(len(trunk), size * 0.1, size * 0.03))
    for k in range(10, len(trunk), 5):
        bx, by = trunk[k]
        side = 1 if (k // 5) % 2 else -1
        br = ink.tentacle(bx, by, -math.pi / 2 + side * rng.uniform(0.5, 1.1), size * rng.uniform(0.25, 0.5),
                          curl=side * rng.uniform(1.0, 3.0), wiggle=0.1, phase=0, steps=18)
        layer.stroke(br, ink.taper(len(br), size * 0.04, 0.4))


def _spikes(layer, x, y, size, rng, count):
    for i in range(count):
        a = -math.pi * 0.95 + math.pi * 0.8 * (i + rng.uniform(0.2, 0.8)) / count
        base = (x + math.cos(a) * size * 0.9, y + math.sin(a) * size * 0.75)
        tip = (x + math.cos(a) * size * rng.uniform(1.25, 1.6), y + math.sin(a) * size * rng.uniform(1.1, 1.4))
        layer.stroke(_bezier(base, ((base[0] + tip[0]) / 2 - 4, (base[1] + tip[1]) / 2), tip, 10),
                     ink.taper(10, size * 0.12, 0.5))


def _bezier(p0, p1, p2, n):
    t = np.linspace(0, 1, n)[:, None]
    p0, p1, p2 = (np.asarray(p, dtype=np.float64) for p in (p0, p1, p2))
    return [tuple(p) for p in (1 - t) ** 2 * p0 + 2 * (1 - t) * t * p1 + t * t * p2]
