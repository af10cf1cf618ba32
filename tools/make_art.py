#!/usr/bin/env python3
"""Draws the game's own pictures as SVG and renders them to PNG under assets/Art.

    tools/make_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). Every picture is made from the shapes below, so the
PNGs can be remade at any time; they are committed so that a build needs no tool.
"""
import math
import os
import sys

import svg_art

ART = svg_art.ART

# The crow's palette; the screenshot test looks for the body and the beak.
CROW_BODY = "#2b2140"
CROW_RIM = "#54477a"
CROW_BEAK = "#f2b33d"
CROW_EYE = "#ffe9a8"


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def points(pts):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def crow(wing_degrees):
    """The crow seen from the side, facing right (its forward axis), wings at `wing_degrees`
    above the body line (negative: below). 192 x 144 pixels, the body's centre at the middle."""
    w, h = 192, 144
    cx, cy = 96, 78
    shoulder = (cx + 4, cy - 6)
    a = math.radians(wing_degrees)
    # The wing: a long feathered blade from the shoulder, its tip swept back.
    span = 74
    tip = (shoulder[0] - span * 0.55 * math.cos(a) - 18, shoulder[1] - span * math.sin(a))
    mid = (shoulder[0] - span * 0.35 * math.cos(a) - 8, shoulder[1] - span * 0.62 * math.sin(a))
    back = (shoulder[0] - 30, shoulder[1] + 4)
    feathers = []
    for i in range(4):
        t = 0.55 + 0.15 * i
        fx = shoulder[0] + (tip[0] - shoulder[0]) * t
        fy = shoulder[1] + (tip[1] - shoulder[1]) * t
        feathers.append((fx - 10 - 3 * i, fy + 6 * math.copysign(1, math.sin(a) + 1e-6)))
    wing = [shoulder, (shoulder[0] + 6, shoulder[1] - 2), mid, tip] + feathers[::-1] + [back]
    body = (
        # tail
        f'<polygon points="{points([(cx - 34, cy - 4), (cx - 74, cy - 14), (cx - 78, cy + 2), (cx - 70, cy + 10), (cx - 34, cy + 8)])}" fill="{CROW_BODY}"/>'
        # body and head
        f'<ellipse cx="{cx}" cy="{cy}" rx="40" ry="19" fill="{CROW_BODY}" stroke="{CROW_RIM}" stroke-width="3"/>'
        f'<circle cx="{cx + 40}" cy="{cy - 10}" r="15" fill="{CROW_BODY}" stroke="{CROW_RIM}" stroke-width="3"/>'
        # beak
        f'<polygon points="{points([(cx + 50, cy - 16), (cx + 80, cy - 7), (cx + 50, cy - 2)])}" fill="{CROW_BEAK}"/>'
        # eye
        f'<circle cx="{cx + 45}" cy="{cy - 14}" r="4" fill="{CROW_EYE}"/>'
        # wing over the body
        f'<polygon points="{points(wing)}" fill="{CROW_BODY}" stroke="{CROW_RIM}" stroke-width="3" stroke-linejoin="round"/>'
    )
    return svg(w, h, body)


def sky():
    stops = [(0.0, "#15112b"), (0.45, "#3b2755"), (0.72, "#8a4a6b"), (0.88, "#e0875a"), (1.0, "#f6c27f")]
    gradient = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return svg(64, 512, f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">{gradient}</linearGradient></defs>'
                        f'<rect width="64" height="512" fill="url(#g)"/>')


def moon():
    return svg(160, 160, '<defs><radialGradient id="halo"><stop offset="0.45" stop-color="#fff4d6" stop-opacity="0.5"/>'
                         '<stop offset="1" stop-color="#fff4d6" stop-opacity="0"/></radialGradient></defs>'
                         '<circle cx="80" cy="80" r="78" fill="url(#halo)"/>'
                         '<circle cx="80" cy="80" r="34" fill="#fff1cf"/>'
                         '<circle cx="68" cy="72" r="6" fill="#efdcb4"/><circle cx="92" cy="92" r="4" fill="#efdcb4"/>')


def ridge(seed, width, height, peaks, color, snow=None):
    """A mountain range silhouette: a seeded jagged ridge line over a flat base."""
    state = seed
    def rand():
        nonlocal state
        state = (state * 1103515245 + 12345) % (2 ** 31)
        return state / 2 ** 31
    line = [(0, height)]
    tops = []
    step = width / (peaks * 2)
    for i in range(peaks * 2 + 1):
        x = i * step
        if i % 2 == 1:
            y = height * (0.08 + 0.3 * rand())
            tops.append((x, y))
        else:
            y = height * (0.45 + 0.35 * rand())
        line.append((x, y))
        # A few crags between the main points keep it from looking ruled.
        if i < peaks * 2:
            line.append((x + step * 0.5, y + (height * 0.06) * (rand() - 0.3)))
    line.append((width, height))
    body = f'<polygon points="{points(line)}" fill="{color}"/>'
    if snow:
        for x, y in tops:
            body += (f'<polygon points="{points([(x, y), (x + 26, y + 40), (x + 8, y + 32), (x - 6, y + 44), (x - 22, y + 36)])}"'
                     f' fill="{snow}"/>')
    return svg(width, height, body)


PICTURES = {
    "crow_0": lambda: crow(58),
    "crow_1": lambda: crow(20),
    "crow_2": lambda: crow(-30),
    "crow_3": lambda: crow(10),
    "sky_dusk": sky,
    "moon": moon,
    "mountain_far": lambda: ridge(7, 1024, 360, 4, "#4a3a6e", snow="#7d6d9e"),
    "mountain_near": lambda: ridge(21, 1024, 300, 3, "#211a33"),
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__)


if __name__ == "__main__":
    sys.exit(main())
