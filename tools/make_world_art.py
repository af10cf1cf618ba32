#!/usr/bin/env python3
"""Draws the sky's inhabitants as SVG and renders them to PNG under assets/Art: the monster
(an upright body and the wake that trails behind its heading), the story marker and the cloud.
The story pictures have their own tool, make_story_art.py.

    tools/make_world_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). The PNGs are committed, so a build needs no tool;
rerun this after changing a shape.
"""
import math
import os
import sys

import svg_art

ROOT = svg_art.ROOT
ART = svg_art.ART

SHADE = "#1a1024"       # the monster's body, darker than the dusk sky behind it
SHADE_RIM = "#6b2f5c"
WAKE = "#9a4a88"        # the smoke it trails, lighter than the body so the heading shows
EYE = "#ff5a4a"         # red eyes read as danger even in the dim light
MARKER_GOLD = "#ffd98a"
CLOUD = "#f3e6f0"


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def points(pts):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def monster():
    """A spiny shade seen upright, 160 x 160, its centre in the middle: it keeps this pose while
    the wake turns with its heading."""
    w = h = 160
    cx, cy = 80, 84
    spikes = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        r = 62 if i % 2 == 0 else 44
        # Lower spikes are shorter so it seems to hang in the air.
        r *= 1.0 - 0.18 * max(0.0, math.sin(a))
        spikes.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    defs = ('<radialGradient id="core"><stop offset="0" stop-color="#3a1d40"/>'
            f'<stop offset="1" stop-color="{SHADE}"/></radialGradient>')
    body = (
        f'<polygon points="{points(spikes)}" fill="url(#core)" stroke="{SHADE_RIM}" stroke-width="3" '
        'stroke-linejoin="round"/>'
        # eyes with a soft glow
        f'<circle cx="{cx - 16}" cy="{cy - 8}" r="12" fill="{EYE}" opacity="0.35"/>'
        f'<circle cx="{cx + 16}" cy="{cy - 8}" r="12" fill="{EYE}" opacity="0.35"/>'
        f'<ellipse cx="{cx - 16}" cy="{cy - 8}" rx="7" ry="5" fill="{EYE}"/>'
        f'<ellipse cx="{cx + 16}" cy="{cy - 8}" rx="7" ry="5" fill="{EYE}"/>'
        # a jagged mouth
        f'<polyline points="{points([(cx - 18, cy + 16), (cx - 9, cy + 10), (cx, cy + 17), (cx + 9, cy + 10), (cx + 18, cy + 16)])}" '
        f'fill="none" stroke="{SHADE_RIM}" stroke-width="3" stroke-linejoin="round"/>'
    )
    return svg(w, h, body, defs)


def monster_wake():
    """A smoky streak trailing to the left of its right end, 256 x 96: with the pivot at the
    middle and the monster facing +x, it streams out behind."""
    w, h = 256, 96
    defs = ('<linearGradient id="fade" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{WAKE}" stop-opacity="0"/>'
            f'<stop offset="0.7" stop-color="{WAKE}" stop-opacity="0.8"/>'
            f'<stop offset="1" stop-color="{SHADE_RIM}" stop-opacity="1"/></linearGradient>')
    top = [(w - 40 - i * 36, h / 2 - 30 + 22 * i / 6 + (6 if i % 2 else -4)) for i in range(7)]
    bottom = [(x, h - y + (4 if i % 2 else -6)) for i, (x, y) in enumerate(top)]
    outline = [(w - 20, h / 2)] + top + [(0, h / 2)] + bottom[::-1]
    return svg(w, h, f'<polygon points="{points(outline)}" fill="url(#fade)"/>', defs)


def story_marker():
    """A ring of light with a feather in it, 192 x 192: a place the crow wants to fly through."""
    w = h = 192
    c = 96
    defs = ('<radialGradient id="halo"><stop offset="0.55" stop-color="#ffe6b0" stop-opacity="0"/>'
            '<stop offset="0.78" stop-color="#ffe6b0" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffe6b0" stop-opacity="0"/></radialGradient>')
    dots = "".join(
        f'<circle cx="{c + 70 * math.cos(2 * math.pi * i / 12):.1f}" cy="{c + 70 * math.sin(2 * math.pi * i / 12):.1f}" '
        f'r="{4 if i % 3 else 6}" fill="{MARKER_GOLD}"/>' for i in range(12))
    quill = [(c + 26, c - 40), (c + 8, c - 10), (c - 14, c + 24), (c - 30, c + 40), (c - 18, c + 14), (c + 2, c - 16)]
    body = (
        f'<circle cx="{c}" cy="{c}" r="94" fill="url(#halo)"/>'
        f'<circle cx="{c}" cy="{c}" r="70" fill="none" stroke="{MARKER_GOLD}" stroke-width="5" stroke-dasharray="18 10"/>'
        f'{dots}'
        f'<polygon points="{points(quill)}" fill="{MARKER_GOLD}" opacity="0.9"/>'
        f'<line x1="{c + 26}" y1="{c - 40}" x2="{c - 34}" y2="{c + 46}" stroke="#fff4d6" stroke-width="3"/>'
    )
    return svg(w, h, body, defs)


def cloud():
    """A soft puff, 256 x 256 with the puff across the middle: particles are drawn as squares, and
    the effect tints and fades it."""
    w = h = 256
    defs = ('<radialGradient id="puff"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.6" stop-color="#ffffff" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    puffs = [(70, 142, 46), (118, 124, 52), (170, 136, 44), (200, 150, 30), (40, 154, 28), (128, 152, 40)]
    body = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#puff)"/>' for x, y, r in puffs)
    return svg(w, h, f'<g fill="{CLOUD}">{body}</g>', defs)


PICTURES = {
    (ART, "monster"): monster,
    (ART, "monster_wake"): monster_wake,
    (ART, "story_marker"): story_marker,
    (ART, "cloud"): cloud,
    # The ids the shipped markers show.
}


def main():
    return svg_art.render_all({os.path.join(place, name + ".png"): draw for (place, name), draw in PICTURES.items()},
                              __doc__)


if __name__ == "__main__":
    sys.exit(main())
