#!/usr/bin/env python3
"""Draws the story's pictures as SVG and renders them to PNG under assets/Story:

    intro_1, intro_2       the two pages a new player sees before the first flight
    ending_1, ending_2     the two pages after the last mountain is lit
    narrative_01..06       what each story marker shows, one per route, with a dark strip at
                           the bottom for its line

    tools/make_story_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin) and optipng. The markers' lines, like the pages'
words, are texts of the screens (assets/lang, "story.N"), not pictures, so each language has its
own.
"""
import math
import os
import sys

import svg_art

ROOT = svg_art.ROOT
STORY = os.path.join(ROOT, "assets", "Story")
FAMILY = "Dusk Crow Kai"

NIGHT = "#15112b"
DUSK = "#3b2755"
EMBER = "#e0875a"
GOLD = "#ffd98a"
INK = "#ffe9b0"
RIDGE_FAR = "#3a2d57"
RIDGE_NEAR = "#1c1530"
CROW = "#2b2140"
RIM = "#f7c979"


def fmt(pts):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def seeded(seed):
    state = seed
    def rand():
        nonlocal state
        state = (state * 1103515245 + 12345) % (2 ** 31)
        return state / 2 ** 31
    return rand


def sky(w, h, glow_at=0.85):
    stops = [(0.0, NIGHT), (0.5, DUSK), (glow_at, "#8a4a6b"), (1.0, EMBER)]
    grad = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">{grad}</linearGradient>',
            f'<rect width="{w}" height="{h}" fill="url(#sky)"/>')


def stars(w, h, count, seed):
    rand = seeded(seed)
    return "".join(f'<circle cx="{rand() * w:.1f}" cy="{rand() * h * 0.55:.1f}" r="{0.8 + rand() * 1.4:.1f}" '
                   f'fill="#fff4d6" fill-opacity="{0.4 + rand() * 0.5:.2f}"/>' for _ in range(count))


def moon(x, y, r):
    return (f'<circle cx="{x}" cy="{y}" r="{r * 2.2}" fill="#fff4d6" fill-opacity="0.12"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff1cf"/>'
            f'<circle cx="{x - r * 0.3}" cy="{y - r * 0.2}" r="{r * 0.18}" fill="#efdcb4"/>')


def range_line(w, h, base, height, peaks, seed, color):
    """A ridge of `peaks` summits between y = base - height and base, closed down to the bottom."""
    rand = seeded(seed)
    pts = [(0, h), (0, base - height * 0.3)]
    step = w / (peaks * 2)
    tops = []
    for i in range(1, peaks * 2 + 1):
        x = i * step
        y = base - height * (0.75 + 0.25 * rand()) if i % 2 == 1 else base - height * (0.2 + 0.25 * rand())
        pts.append((x, y))
        if i % 2 == 1:
            tops.append((x, y))
    pts.append((w, h))
    return f'<polygon points="{fmt(pts)}" fill="{color}"/>', tops


def lantern(x, y, lit, size=1.0):
    if not lit:
        return (f'<rect x="{x - 4 * size:.1f}" y="{y - 10 * size:.1f}" width="{8 * size:.1f}" height="{10 * size:.1f}" '
                f'rx="2" fill="#4a3d5e"/>')
    return (f'<circle cx="{x}" cy="{y - 5 * size}" r="{26 * size}" fill="{GOLD}" fill-opacity="0.22"/>'
            f'<circle cx="{x}" cy="{y - 5 * size}" r="{12 * size}" fill="{GOLD}" fill-opacity="0.45"/>'
            f'<rect x="{x - 4 * size:.1f}" y="{y - 10 * size:.1f}" width="{8 * size:.1f}" height="{10 * size:.1f}" '
            f'rx="2" fill="#fff1c0"/>')


def crow(x, y, size, wings_up=True, flip=False):
    """A small flying crow silhouette with its warm rim, `size` 1 = about 60 pixels across."""
    s = size
    wing_y = -26 if wings_up else 14
    body = [(-24, 2), (-8, -6), (14, -6), (26, -10), (34, -4), (24, 2), (8, 6), (-12, 6)]
    wing = [(-2, -4), (-14, wing_y), (-4, wing_y * 0.7), (10, -4)]
    beak = [(33, -8), (42, -5), (33, -3)]
    sx = -1 if flip else 1
    def tr(pts):
        return fmt([(x + px * s * sx, y + py * s) for px, py in pts])
    return (f'<circle cx="{x}" cy="{y}" r="{40 * s}" fill="{GOLD}" fill-opacity="0.16"/>'
            f'<g stroke="{RIM}" stroke-width="{2.5 * s:.1f}" stroke-linejoin="round" fill="{CROW}">'
            f'<polygon points="{tr(body)}"/><polygon points="{tr(wing)}"/></g>'
            f'<polygon points="{tr(beak)}" fill="#f2b33d"/>')


def perched_crow(x, y, size):
    s = size
    body = [(-22, -8), (-6, -20), (12, -22), (22, -30), (32, -26), (28, -16), (16, -6), (-4, 0), (-30, 6)]
    beak = [(31, -29), (40, -25), (31, -23)]
    def tr(pts):
        return fmt([(x + px * s, y + py * s) for px, py in pts])
    return (f'<circle cx="{x}" cy="{y - 14 * s}" r="{44 * s}" fill="{GOLD}" fill-opacity="0.18"/>'
            f'<polygon points="{tr(body)}" fill="{CROW}" stroke="{RIM}" stroke-width="{2.5 * s:.1f}" stroke-linejoin="round"/>'
            f'<polygon points="{tr(beak)}" fill="#f2b33d"/>'
            f'<circle cx="{x + 25 * s}" cy="{y - 26 * s}" r="{1.8 * s}" fill="{INK}"/>')


def motes(w, h, count, seed, top=0.1, bottom=0.6):
    rand = seeded(seed)
    out = ""
    for _ in range(count):
        x, y = rand() * w, h * (top + rand() * (bottom - top))
        out += (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="7" fill="{GOLD}" fill-opacity="0.25"/>'
                f'<circle cx="{x:.1f}" cy="{y:.1f}" r="2.5" fill="#fffbe8"/>')
    return out


# ---- The pages ------------------------------------------------------------------------------

PAGE_W, PAGE_H = 960, 540
# The pages are drawn at 960 x 540 and written at 800 x 450: sharp enough behind the words, and
# a third fewer bytes in the first download.
PAGE_SCALE = 800 / 960


def intro_1():
    """The sun gone, the ranges going dark; one peak keeps the last of the glow."""
    w, h = PAGE_W, PAGE_H
    defs, back = sky(w, h, 0.78)
    defs += ('<radialGradient id="sun" cx="0.5" cy="1" r="0.6"><stop offset="0" stop-color="#ffb56b" stop-opacity="0.9"/>'
             '<stop offset="1" stop-color="#ffb56b" stop-opacity="0"/></radialGradient>')
    far, _ = range_line(w, h, 400, 150, 5, 3, RIDGE_FAR)
    near, tops = range_line(w, h, 500, 170, 3, 8, RIDGE_NEAR)
    home = tops[0]
    body = (back + stars(w, h, 40, 1) + f'<ellipse cx="{w * 0.62}" cy="{h}" rx="{w * 0.5}" ry="{h * 0.42}" fill="url(#sun)"/>'
            + far + near
            + f'<circle cx="{home[0]}" cy="{home[1]}" r="60" fill="{EMBER}" fill-opacity="0.35"/>'
            + f'<circle cx="{home[0]}" cy="{home[1]}" r="24" fill="{GOLD}" fill-opacity="0.5"/>')
    return svg_art.svg(w, h, body, defs, PAGE_SCALE)


def intro_2():
    """A crow wakes in the last glow; motes of light lie scattered over the night."""
    w, h = PAGE_W, PAGE_H
    defs, back = sky(w, h, 0.92)
    far, _ = range_line(w, h, 420, 150, 5, 5, RIDGE_FAR)
    near, tops = range_line(w, h, 520, 200, 2, 12, RIDGE_NEAR)
    home = tops[0]
    body = (back + stars(w, h, 60, 2) + moon(780, 110, 34) + motes(w, h, 14, 4) + far + near
            + f'<circle cx="{home[0]}" cy="{home[1]}" r="70" fill="{EMBER}" fill-opacity="0.3"/>'
            + perched_crow(home[0], home[1] + 2, 1.6))
    return svg_art.svg(w, h, body, defs, PAGE_SCALE)


def ending_1():
    """Every mountain lit, a chain of lanterns from the home peak up into the stars."""
    w, h = PAGE_W, PAGE_H
    defs, back = sky(w, h, 0.95)
    far, far_tops = range_line(w, h, 380, 140, 4, 21, RIDGE_FAR)
    near, near_tops = range_line(w, h, 520, 190, 3, 9, RIDGE_NEAR)
    tops = sorted(far_tops + near_tops)
    lights = "".join(lantern(x, y + 2, True, 1.3) for x, y in tops)
    path = " ".join(f"{x:.0f},{y - 8:.0f}" for x, y in tops)
    body = (back + stars(w, h, 70, 3) + far + near
            + f'<polyline points="{path}" fill="none" stroke="{GOLD}" stroke-opacity="0.35" stroke-width="3" stroke-dasharray="2 10" stroke-linecap="round"/>'
            + lights + crow(700, 120, 1.2))
    return svg_art.svg(w, h, body, defs, PAGE_SCALE)


def ending_2():
    """Back at the home peak under the moon, the crow looks over the lit ranges."""
    w, h = PAGE_W, PAGE_H
    defs, back = sky(w, h, 0.9)
    far, far_tops = range_line(w, h, 430, 150, 6, 17, RIDGE_FAR)
    lights = "".join(lantern(x, y + 2, True, 0.9) for x, y in far_tops)
    branch = (f'<path d="M 0,470 C 200,440 360,470 520,430" stroke="{RIDGE_NEAR}" stroke-width="22" fill="none" stroke-linecap="round"/>'
              f'<rect x="0" y="470" width="{w}" height="{h - 470}" fill="{RIDGE_NEAR}"/>'
              f'<polygon points="0,480 0,{h} {w},{h} {w},500 700,470 480,450" fill="{RIDGE_NEAR}"/>')
    body = back + stars(w, h, 60, 6) + moon(220, 120, 46) + far + lights + branch + perched_crow(430, 440, 1.8)
    return svg_art.svg(w, h, body, defs, PAGE_SCALE)


# ---- The markers' pictures -------------------------------------------------------------------

CARD_W, CARD_H = 480, 320

STORIES = range(1, 7)  # the story markers of the world, by their story id


def pine(x, y, s):
    tiers = "".join(f'<polygon points="{fmt([(x - (30 - 6 * i) * s, y - 20 * i * s), (x, y - (20 * i + 34) * s), (x + (30 - 6 * i) * s, y - 20 * i * s)])}" fill="#241c3a"/>'
                    for i in range(4))
    return f'<rect x="{x - 4 * s}" y="{y}" width="{8 * s}" height="{22 * s}" fill="#241c3a"/>' + tiers


def motif(n):
    w, h = CARD_W, CARD_H
    if n == 1:
        return pine(330, 170, 1.5) + crow(150, 90, 0.8)
    if n == 2:
        out = ""
        for i, (x, y) in enumerate([(120, 40), (250, 20), (380, 60)]):
            out += (f'<line x1="{x}" y1="{y}" x2="{x + 50}" y2="{y + 50}" stroke="{GOLD}" stroke-opacity="0.7" stroke-width="2"/>'
                    f'<circle cx="{x + 52}" cy="{y + 52}" r="4" fill="#fffbe8"/>')
        return out + crow(110, 140, 0.7)
    if n == 3:
        mist = "".join(f'<rect x="-20" y="{110 + 30 * i}" width="{w + 40}" height="18" rx="9" fill="#cfc4e6" fill-opacity="{0.16 + 0.05 * i}"/>'
                       for i in range(3))
        eyes = '<circle cx="300" cy="122" r="3" fill="#ff8a8a"/><circle cx="312" cy="122" r="3" fill="#ff8a8a"/>'
        return eyes + mist + motes(w, h, 3, 31, 0.3, 0.5) + crow(130, 80, 0.7)
    if n == 4:
        swirls = "".join(f'<path d="M {60 + 120 * i},{90 + 20 * (i % 2)} q 40,-30 80,0 t 60,-6" stroke="#e8dcff" stroke-opacity="0.45" stroke-width="3" fill="none" stroke-linecap="round"/>'
                         for i in range(3))
        return swirls + crow(300, 150, 0.8, wings_up=False)
    if n == 5:
        return moon(300, 110, 44) + crow(140, 120, 0.7)
    return lantern(330, 150, False, 3) + crow(150, 100, 0.7)


def narrative(n):
    w, h = CARD_W, CARD_H
    defs, back = sky(w, h, 0.9)
    far, _ = range_line(w, h, 220, 70, 3, 40 + n, RIDGE_FAR)
    near, _ = range_line(w, h, 262, 60, 2, 60 + n, RIDGE_NEAR)
    caption = f'<rect x="0" y="{h - 62}" width="{w}" height="62" fill="#0c0916" fill-opacity="0.72"/>'
    frame = f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="14" fill="none" stroke="{GOLD}" stroke-width="4" stroke-opacity="0.8"/>'
    clip = f'<clipPath id="card"><rect width="{w}" height="{h}" rx="16"/></clipPath>'
    body = f'<g clip-path="url(#card)">{back}{stars(w, h, 25, n)}{far}{motif(n)}{near}{caption}</g>{frame}'
    return svg_art.svg(w, h, body, defs + clip)


PICTURES = {
    "intro_1": intro_1,
    "intro_2": intro_2,
    "ending_1": ending_1,
    "ending_2": ending_2,
}
PICTURES.update({f"narrative_{n:02d}": (lambda n=n: narrative(n)) for n in STORIES})


def main():
    return svg_art.render_all({os.path.join(STORY, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__,
                              fonts=svg_art.FONTS)


if __name__ == "__main__":
    sys.exit(main())
