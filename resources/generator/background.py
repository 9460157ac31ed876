"""The background filmstrip: an ink panorama of creatures that moves on, left to right,
frame by frame. Two sheets scroll at different speeds, the far one in grey wash."""
import math

import numpy as np
from PIL import Image

import creatures
import ink
from inklayer import InkLayer

FRAMES = 91
WIDTH, HEIGHT = 620, 356
NEAR_STEP, FAR_STEP = 6, 3      # pixels the near and far sheets move per frame
GROUND = 334.0


def _ground_y(x):
    return GROUND + 3.0 * math.sin(x * 0.013) + 1.5 * math.sin(x * 0.051 + 1.0)


def near_sheet(rng):
    width = WIDTH + NEAR_STEP * (FRAMES - 1)
    layer = InkLayer(width, HEIGHT)
    # earth below the ground line: white paper that hides the far sheet, sparsely stippled
    xs = np.arange(0, width + 4, 4.0)
    line = [(x, _ground_y(x)) for x in xs]
    layer.polygon(line + [(width, HEIGHT), (0, HEIGHT)], 255)
    for _ in range(width // 3):
        x = rng.uniform(0, width)
        y = rng.uniform(_ground_y(x) + 4, HEIGHT)
        layer.circle(x, y, rng.uniform(0.4, 1.0), 0)
    for _ in range(width // 25):
        x = rng.uniform(0, width)
        y = rng.uniform(_ground_y(x) + 6, HEIGHT - 2)
        layer.line([(x, y), (x + rng.uniform(4, 12), y + rng.uniform(-1, 1))], 0.8)
    layer.stroke(line, [2.6 + 0.8 * math.sin(x * 0.03) for x, _ in line])
    # tufts of bristly grass
    for _ in range(width // 14):
        x = rng.uniform(0, width)
        g = _ground_y(x)
        for k in range(int(rng.integers(3, 7))):
            a = -math.pi / 2 + rng.uniform(-0.6, 0.6)
            h = rng.uniform(4, 11)
            layer.stroke([(x + k * 1.5, g), (x + k * 1.5 + math.cos(a) * h, g + math.sin(a) * h)], [1.4, 0.3])

    # the procession, spaced along the sheet; sizes keep their heads below the knob row
    plan = [
        ("walker", 60, 34), ("eyestalks", 150, 48), ("crawler", 300, 26), ("critter", 345, 12),
        ("walker", 440, 42), ("eyestalks", 530, 40), ("critter", 575, 10), ("walker", 660, 30),
        ("crawler", 820, 30), ("eyestalks", 880, 52), ("walker", 985, 38), ("critter", 1050, 13),
        ("walker", 1120, 33),
    ]
    for kind, x, size in plan:
        fn = getattr(creatures, kind)
        fn(layer, x, _ground_y(x), size, rng)
    # things drifting overhead between the knobs
    for x, y, size in [(40, 70, 26), (250, 270, 0), (520, 40, 22), (760, 90, 30), (1010, 55, 24)]:
        if size:
            creatures.floater(layer, x, y, size, rng, phase=x * 0.1)
    return layer.reduce()


def far_sheet(rng):
    width = WIDTH + FAR_STEP * (FRAMES - 1)
    layer = InkLayer(width, HEIGHT, ink_value=120)
    # rolling hills with grey hatching
    xs = np.arange(0, width + 4, 4.0)
    hill = [(x, 262 + 18 * math.sin(x * 0.011 + 0.5) + 9 * math.sin(x * 0.029)) for x in xs]
    layer.polygon(hill + [(width, HEIGHT), (0, HEIGHT)], 120)
    inner = [(x, y + 2.0) for x, y in hill]
    layer.polygon(inner + [(width, HEIGHT), (0, HEIGHT)], 255)
    layer.hatch_region([(x, y + 2.0) for x, y in hill] + [(width, 300), (0, 300)], (0.7, 0.95), 4.0, False)
    for x in (70, 330, 610, 820):
        creatures.dead_tree(layer, x, 266 + 18 * math.sin(x * 0.011 + 0.5) + 9 * math.sin(x * 0.029),
                            rng.uniform(45, 70), rng)
    for x, y, size in [(120, 40, 16), (420, 25, 12), (700, 60, 18), (880, 30, 12)]:
        creatures.floater(layer, x, y, size, rng, phase=y)
    for x in (210, 500, 760):
        creatures.walker(layer, x, 262 + 18 * math.sin(x * 0.011 + 0.5) + 9 * math.sin(x * 0.029) + 4,
                         14, rng)
    # a swirl of spiral clouds
    for cx, cy, r in [(260, 30, 16), (560, 20, 12), (860, 45, 18)]:
        th = np.linspace(0, 3.2 * math.pi, 80)
        pts = [(cx + math.cos(t) * r * t / 10, cy + math.sin(t) * r * t / 14) for t in th]
        layer.stroke(pts, ink.taper(len(pts), 0.6, 2.0))
    return layer.reduce()


def frames(seed=6):
    rng = np.random.default_rng(seed)
    near_value, near_cover = near_sheet(rng)
    far_value, _ = far_sheet(rng)
    out = np.empty((HEIGHT * FRAMES, WIDTH), dtype=np.uint8)
    near_width = near_value.shape[1]
    far_width = far_value.shape[1]
    for i in range(FRAMES):
        # the sheets move right as the frames advance: the window slides left over them
        n0 = near_width - WIDTH - NEAR_STEP * i
        f0 = far_width - WIDTH - FAR_STEP * i
        nv, nc = near_value[:, n0:n0 + WIDTH], near_cover[:, n0:n0 + WIDTH]
        fv = far_value[:, f0:f0 + WIDTH]
        out[i * HEIGHT:(i + 1) * HEIGHT] = ink.to_bytes(fv * (1.0 - nc) + nv * nc)
    return Image.fromarray(out, "L")
