"""The four SVG drawings that turn and scale behind or as the small knobs.

No width, height or preserveAspectRatio: JUCE draws them at one pixel per view-box unit
and sizes the Cage and Aether knobs from their drawn bounds, so the shapes nearly fill
their view boxes (reaching just far enough that those bounds come out odd-sized).
"""
import math

SVG_OPEN = '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" viewBox="{0} {0} {1} {1}">'


def _n(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _points(pts):
    return " ".join(f"{_n(x)},{_n(y)}" for x, y in pts)


def _rotated(pts, angle, cx, cy):
    ca, sa = math.cos(angle), math.sin(angle)
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]


def _circle_path(cx, cy, r, clockwise=True):
    sweep = 1 if clockwise else 0
    return (f"M{_n(cx - r)},{_n(cy)}A{_n(r)},{_n(r)} 0 1,{sweep} {_n(cx + r)},{_n(cy)}"
            f"A{_n(r)},{_n(r)} 0 1,{sweep} {_n(cx - r)},{_n(cy)}Z")


def cage_back():
    """An eight-pointed star of arrows pointing out from a studded ring."""
    size = 181.24
    c = size / 2
    tip = 88.9  # plus half the 2-unit edge: bounds from 0.72 to 180.52, drawn 181 x 181
    arrow = [(38, -5), (60, -5), (58, -14), (tip, 0), (58, 14), (60, 5), (38, 5)]
    parts = [SVG_OPEN.format(0, _n(size)),
             '<g fill="#000000" stroke="#ffffff" stroke-width="2" stroke-linejoin="round">']
    for k in range(8):
        a = k * math.pi / 4 - math.pi / 2
        parts.append(f'<polygon points="{_points(_rotated(arrow, a, c, c))}"/>')
    parts.append(f'<path fill-rule="evenodd" d="{_circle_path(c, c, 44)}{_circle_path(c, c, 29)}"/>')
    for k in range(16):
        a = k * math.pi / 8
        stud = _rotated([(33, -2), (40, 0), (33, 2)], a, c, c)
        parts.append(f'<polygon stroke-width="1" points="{_points(stud)}"/>')
    parts.append("</g></svg>")
    return "".join(parts)


def aether_back():
    """A hexagonal figure crossed by three bars, with four hidden white shapes."""
    size = 154.52
    c = size / 2
    reach = 74.3  # bar ends
    hex_reach = 74.2  # hexagon corners (JUCE then reports 153 x 151)
    hexagon = [(c + hex_reach * math.cos(a), c + hex_reach * math.sin(a))
               for a in (math.pi / 2 + k * math.pi / 3 for k in range(6))]
    inner = [(c + 44 * math.cos(a), c + 44 * math.sin(a))
             for a in (math.pi / 2 + k * math.pi / 3 for k in range(6))]
    parts = [SVG_OPEN.format(0, _n(size)),
             '<g fill="#000000" stroke="#ffffff" stroke-width="2" stroke-linejoin="round">',
             f'<polygon points="{_points(hexagon)}"/>',
             f'<polygon fill="none" stroke-width="1.5" points="{_points(inner)}"/>']
    for angle, half in ((0.0, reach), (math.pi / 3, 66.0), (-math.pi / 3, 66.0)):
        bar = [(-half, -5), (half, -5), (half, 5), (-half, 5)]
        parts.append(f'<polygon points="{_points(_rotated(bar, angle, c, c))}"/>')
    for angle in (0.0, math.pi / 3, -math.pi / 3):
        for end in (-1, 1):
            notch = [(end * 58, -9), (end * 64, 0), (end * 58, 9), (end * 52, 0)]
            parts.append(f'<polygon points="{_points(_rotated(notch, angle, c, c))}"/>')
    parts.append(f'<path d="{_circle_path(c, c, 17)}"/>')
    parts.append('<g opacity="0" fill="#ffffff" stroke="none">')
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        x, y = c + 32 * math.cos(a), c + 32 * math.sin(a)
        diamond = [(x, y - 6), (x + 6, y), (x, y + 6), (x - 6, y)]
        parts.append(f'<polygon points="{_points(diamond)}"/>')
    parts.append("</g></g></svg>")
    return "".join(parts)


def _offset_knob(figure):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" viewBox="0 0 63 63">',
             '  <circle cx="31.5" cy="31.5" r="30.5" fill="#000000" stroke="#ffffff" stroke-width="1"/>',
             '  <circle cx="31.5" cy="31.5" r="27" fill="none" stroke="#ffffff" stroke-width="0.6"/>',
             '  <path d="M29.5,5.5L31.5,3.5L33.5,5.5L33.5,16.5L31.5,18.5L29.5,16.5Z" fill="#ffffff"/>']
    lines += ["  " + f for f in figure]
    lines.append("</svg>")
    return "\r\n".join(lines) + "\r\n"


def offset_focus_knob():
    """White bars in the lower half, narrowing towards the rim."""
    bars = []
    for i, (y, w) in enumerate(((34, 34), (40.5, 30), (47, 24), (53.5, 14))):
        bars.append(f'<rect x="{_n(31.5 - w / 2)}" y="{_n(y)}" width="{_n(w)}" height="3.2" rx="1.6" '
                    f'fill="#ffffff"/>')
    return _offset_knob(bars)


def offset_aspect_knob():
    """A tent-like figure under the pointer."""
    return _offset_knob([
        '<path d="M14.5,52L31.5,27L48.5,52" fill="none" stroke="#ffffff" stroke-width="3" '
        'stroke-linecap="round" stroke-linejoin="round"/>',
        '<path d="M31.5,27L31.5,52M11.5,52.5L51.5,52.5" fill="none" stroke="#ffffff" '
        'stroke-width="1.6" stroke-linecap="round"/>',
        '<path d="M31.5,38L25,52L38,52Z" fill="#ffffff"/>',
    ])


ALL = {
    "cage_back.svg": cage_back,
    "aether_back.svg": aether_back,
    "offset_focus_knob.svg": offset_focus_knob,
    "offset_aspect_knob.svg": offset_aspect_knob,
}
