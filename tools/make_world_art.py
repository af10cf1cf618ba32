#!/usr/bin/env python3
"""Draws the sky's inhabitants as SVG and renders them to PNG under assets/Art: the monster
(an upright shade, the wake that trails behind its heading and the cold glow round it), the
story marker and the cloud.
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

SHADE = "#1b1630"       # the shade's body, a little darker than the dusk sky behind it
SHADE_CORE = "#2c2650"
COLD = "#8cc8dc"        # its own cold light: the one thing in the sky that is neither warm nor violet
EYE = "#e4f7ff"
MARKER_GOLD = "#ffd98a"
CLOUD = "#f3e6f0"


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def points(pts):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def shade_path(cx, cy, tails=5):
    """A hooded veil as a path: a crown a little taller than wide that hangs down into `tails`
    soft wisps, the middle ones longest, each curling the same way as if it drifted."""
    d = f"M{cx - 40},{cy + 8} C{cx - 46},{cy - 30} {cx - 24},{cy - 52} {cx},{cy - 52} "
    d += f"C{cx + 24},{cy - 52} {cx + 46},{cy - 30} {cx + 40},{cy + 8} "
    for i in range(tails):
        right = cx + 40 - 80 * i / tails
        left = cx + 40 - 80 * (i + 1) / tails
        middle = (right + left) / 2
        length = 50 - 22 * abs(i - (tails - 1) / 2) / ((tails - 1) / 2)
        tip = (middle - 7, cy + 8 + length)
        notch = (left, cy + 16 + 4 * (i % 2)) if i < tails - 1 else (cx - 40, cy + 8)
        d += (f"C{right - 2},{cy + 20 + length * 0.4} {tip[0] + 8},{tip[1] - 8} {tip[0]:.1f},{tip[1]:.1f} "
              f"C{tip[0] + 2},{tip[1] - 14} {notch[0] + 4},{notch[1] + 10} {notch[0]:.1f},{notch[1]:.1f} ")
    return d + "Z"


def monster():
    """A shade seen upright, 160 x 160, its centre in the middle: a dark veil edged with cold
    light that thins out into wisps, two pale eyes, and a soft cold glow round it, so it shows on
    the night sky before it is near. It keeps this pose while the wake turns with its heading."""
    w = h = 160
    cx, cy = 80, 80
    veil = shade_path(cx, cy)
    defs = (f'<radialGradient id="core" cx="0.5" cy="0.3" r="0.7"><stop offset="0" stop-color="{SHADE_CORE}"/>'
            f'<stop offset="1" stop-color="{SHADE}"/></radialGradient>'
            '<linearGradient id="thin" x1="0" y1="0" x2="0" y2="1"><stop offset="0.45" stop-color="#fff"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0.15"/></linearGradient>'
            f'<mask id="fade"><rect width="{w}" height="{h}" fill="url(#thin)"/></mask>'
            '<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="5"/></filter>'
            '<filter id="blur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2.2"/></filter>')
    folds = "".join(
        f'<path d="M{cx + dx},{cy - 24} Q{cx + dx * 1.3},{cy + 8} {cx + dx * 1.1 - 6},{cy + 36}" fill="none" '
        f'stroke="{COLD}" stroke-opacity="0.18" stroke-width="2.5" stroke-linecap="round"/>' for dx in (-20, -5, 10, 24))
    eyes = ""
    for side in (-1, 1):
        ex, ey = cx + side * 14, cy - 16
        # Narrow eyes, lower at the outside: watchful, without a face to go with them.
        eyes += (f'<ellipse cx="{ex}" cy="{ey}" rx="12" ry="7" fill="{EYE}" opacity="0.35" filter="url(#blur)"/>'
                 f'<ellipse cx="{ex}" cy="{ey}" rx="7" ry="3" fill="{EYE}" transform="rotate({side * 14} {ex} {ey})"/>')
    body = (
        f'<path d="{veil}" fill="{COLD}" opacity="0.5" filter="url(#soft)"/>'
        f'<g mask="url(#fade)"><path d="{veil}" fill="url(#core)" stroke="{COLD}" stroke-opacity="0.8" '
        f'stroke-width="2.2" stroke-linejoin="round"/>{folds}</g>'
        f'{eyes}'
    )
    return svg(w, h, body, defs)


def monster_wake():
    """A cold smoky streak trailing to the left of its right end, 256 x 96: with the pivot at the
    middle and the monster facing +x, it streams out behind."""
    w, h = 256, 96
    defs = ('<linearGradient id="fade" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{COLD}" stop-opacity="0"/>'
            f'<stop offset="0.7" stop-color="{COLD}" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="{SHADE_CORE}" stop-opacity="0.9"/></linearGradient>'
            '<filter id="soft" x="-10%" y="-30%" width="120%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>')
    top = [(w - 40 - i * 36, h / 2 - 30 + 22 * i / 6 + (6 if i % 2 else -4)) for i in range(7)]
    bottom = [(x, h - y + (4 if i % 2 else -6)) for i, (x, y) in enumerate(top)]
    outline = [(w - 20, h / 2)] + top + [(0, h / 2)] + bottom[::-1]
    return svg(w, h, f'<polygon points="{points(outline)}" fill="url(#fade)" filter="url(#soft)"/>', defs)


def monster_aura():
    """128 x 128 of cold light fading out, drawn wide behind a shade: seen across the dark sky well
    before the shade itself is near, it says where not to fly."""
    defs = ('<radialGradient id="g">'
            f'<stop offset="0" stop-color="{COLD}" stop-opacity="0.30"/>'
            f'<stop offset="0.45" stop-color="{COLD}" stop-opacity="0.16"/>'
            f'<stop offset="0.8" stop-color="{COLD}" stop-opacity="0.05"/>'
            f'<stop offset="1" stop-color="{COLD}" stop-opacity="0"/></radialGradient>')
    return svg(128, 128, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>', defs)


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
    (ART, "monster_aura"): monster_aura,
    (ART, "story_marker"): story_marker,
    (ART, "cloud"): cloud,
    # The ids the shipped markers show.
}


def main():
    return svg_art.render_all({os.path.join(place, name + ".png"): draw for (place, name), draw in PICTURES.items()},
                              __doc__)


if __name__ == "__main__":
    sys.exit(main())
