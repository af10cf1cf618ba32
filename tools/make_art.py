#!/usr/bin/env python3
"""Draws the game's own pictures (the crow has its own tool, make_crow_art.py) as SVG and renders them to PNG under assets/Art.

    tools/make_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). Every picture is made from the shapes below, so the
PNGs can be remade at any time; they are committed so that a build needs no tool.
"""
import math
import os
import sys

import svg_art

ART = svg_art.ART

def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def points(pts):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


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
    "sky_dusk": sky,
    "moon": moon,
    "mountain_far": lambda: ridge(7, 1024, 360, 4, "#4a3a6e", snow="#7d6d9e"),
    "mountain_near": lambda: ridge(21, 1024, 300, 3, "#211a33"),
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__)


if __name__ == "__main__":
    sys.exit(main())
