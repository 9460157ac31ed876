"""Debian's Liberation fonts (fonts-liberation)."""
import os

from PIL import ImageFont

FOLDER = "/usr/share/fonts/truetype/liberation"


def font(name, size):
    return ImageFont.truetype(os.path.join(FOLDER, name + ".ttf"), size)


def tracked_mask(mask_draw, x, y, text, face, tracking, **kwargs):
    """Draws text one letter at a time with extra space between letters; returns the end x."""
    for ch in text:
        mask_draw.text((x, y), ch, font=face, **kwargs)
        x += face.getlength(ch) + tracking
    return x - tracking


def tracked_width(text, face, tracking):
    return sum(face.getlength(ch) for ch in text) + tracking * (len(text) - 1)
