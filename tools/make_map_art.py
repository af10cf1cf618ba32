#!/usr/bin/env python3
"""Draws the map popup's icons as SVG and renders them to PNG under assets/Art:

    map_mountain_dark.png  a mountain not yet lit
    map_mountain_lit.png   a lit mountain
    map_sun.png            the sun mark beside a lit mountain
    map_crow.png           the crow seen from above, pointing up (the map turns it to its heading)
    map_light.png          a soft round glow, white (the map tints it): where light gathers, lit mountains
    map_next_mark.png      the mark over the next mountain to light

    tools/make_map_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). The PNGs are committed so that a build needs no tool.
"""
import os
import sys

import svg_art

ART = svg_art.ART


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


# The world's own look at map size: the mountains are the ranges' soft purple silhouettes; a lit
# one wears the warm rim of its light, with its beacon burning on the summit and its glow behind.
PEAK = ("M2,46 C8,40 12,34 16,28 C19,23 21,15 24,8 C25.5,5.5 27,5.5 28.5,8 C31,13 33,18 36,21 "
        "C38,19 40,17 42,17 C45,17 47,22 50,27 C54,34 58,40 62,46 Z")


def mountain(fill, rim, lit):
    # 64 x 48, drawn in a 64 x 48 box.
    glow = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#ffd98a" stop-opacity="0.75"/>'
            '<stop offset="1" stop-color="#ff9f45" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="26.5" cy="10" r="16" fill="url(#g)"/>') if lit else ""
    body = f'<path d="{PEAK}" fill="{fill}" stroke="{rim}" stroke-width="2" stroke-linejoin="round"/>'
    ridge = f'<path d="M10,40 C18,36 26,38 34,34 C42,31 50,35 58,40" fill="none" stroke="{rim}" stroke-opacity="0.35" stroke-width="1.5"/>'
    extra = ""
    if lit:
        extra = ('<path d="M26.5,1.5 C29,5 30.5,7.5 28.5,10 C27.5,11 25.5,11 24.5,10 C23,8 24.5,5 26.5,1.5 Z" fill="#ffcf6a"/>'
                 '<path d="M26.5,5 C27.5,7 28,8.5 27,9.5 C26.5,10 26,10 25.8,9.5 C25.3,8.5 25.8,7 26.5,5 Z" fill="#fff2c0"/>'
                 + "".join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#ffe2a0"/>' for x, y in ((20, 30), (33, 27), (44, 33))))
    return svg(64, 48, glow + body + ridge + extra)


def sun():
    # 32 x 32: a warm four-pointed star, the mark of a lit mountain.
    star = ("M16,2 C17,11 21,15 30,16 C21,17 17,21 16,30 C15,21 11,17 2,16 C11,15 15,11 16,2 Z")
    return svg(32, 32, '<defs><radialGradient id="g"><stop offset="0" stop-color="#ffe2a8" stop-opacity="0.7"/>'
                       '<stop offset="1" stop-color="#ff9f45" stop-opacity="0"/></radialGradient></defs>'
                       f'<circle cx="16" cy="16" r="15" fill="url(#g)"/><path d="{star}" fill="#ffe28a" stroke="#f7c979" stroke-width="1"/>')


def crow():
    # 32 x 32, beak at the top: wings spread left and right, tail at the bottom; the crow's dark
    # body with the warm rim of its own light, as in flight.
    rim = "#f7c979"
    body = f'<ellipse cx="16" cy="17" rx="4.5" ry="9" fill="#2b2140" stroke="{rim}" stroke-width="1.5"/>'
    wings = (f'<path d="M16,13 C11,13 6,15 2,19 C5,19.5 8,20 11,21 C13,20 15,19 16,18 C17,19 19,20 21,21 '
             f'C24,20 27,19.5 30,19 C26,15 21,13 16,13 Z" fill="#2b2140" stroke="{rim}" stroke-width="1.2"/>')
    tail = f'<polygon points="13,25 16,31 19,25" fill="#2b2140" stroke="{rim}" stroke-width="1.2"/>'
    beak = '<polygon points="14.5,8.5 16,3 17.5,8.5" fill="#f2b33d"/>'
    return svg(32, 32, tail + wings + body + beak)


def light():
    # 64 x 64: a glow that fades to nothing at its edge, so spots that overlap melt together.
    return svg(64, 64, '<defs><radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
                       '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0.45"/>'
                       '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
                       '<circle cx="32" cy="32" r="32" fill="url(#g)"/>')


def next_mark():
    # 48 x 48: a warm chevron pointing down with a glow about it, set over the icon it marks.
    return svg(48, 48, '<defs><radialGradient id="g"><stop offset="0" stop-color="#ffd98a" stop-opacity="0.6"/>'
                       '<stop offset="1" stop-color="#ffd98a" stop-opacity="0"/></radialGradient></defs>'
                       '<circle cx="24" cy="22" r="22" fill="url(#g)"/>'
                       '<path d="M10,12 L24,34 L38,12 L24,19 Z" fill="#ffe9b0" stroke="#b8732e" stroke-width="2.5" '
                       'stroke-linejoin="round"/>')


PICTURES = {
    "map_mountain_dark": mountain("#2e2547", "#7d70a8", lit=False),
    "map_mountain_lit": mountain("#6b3f5c", "#f7c979", lit=True),
    "map_sun": sun(),
    "map_crow": crow(),
    "map_light": light(),
    "map_next_mark": next_mark(),
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): (lambda text=text: text) for name, text in PICTURES.items()},
                              __doc__)


if __name__ == "__main__":
    sys.exit(main())
