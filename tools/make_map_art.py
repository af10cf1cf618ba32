#!/usr/bin/env python3
"""Draws the map popup's icons as SVG and renders them to PNG under assets/Art:

    map_mountain_dark.png  a mountain not yet lit
    map_mountain_lit.png   a lit mountain
    map_sun.png            the sun mark beside a lit mountain
    map_crow.png           the crow seen from above, pointing up (the map turns it to its heading)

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


def mountain(fill, snow, outline):
    # 64 x 48: two peaks, the higher one in front.
    back = '<polygon points="30,46 44,14 62,46" fill="{0}" stroke="{1}" stroke-width="2"/>'.format(fill, outline)
    front = '<polygon points="2,46 24,6 46,46" fill="{0}" stroke="{1}" stroke-width="2"/>'.format(fill, outline)
    cap = f'<polygon points="17,19 24,6 31,19 26,16 22,20" fill="{snow}"/>'
    return svg(64, 48, back + front + cap)


def sun():
    rays = "".join(
        f'<rect x="14" y="1" width="4" height="7" rx="2" fill="#ffc46a" transform="rotate({a} 16 16)"/>'
        for a in range(0, 360, 45))
    return svg(32, 32, rays + '<circle cx="16" cy="16" r="8" fill="#ffe28a" stroke="#ff9f45" stroke-width="2"/>')


def crow():
    # 32 x 32, beak at the top: wings spread left and right, tail at the bottom.
    body = '<ellipse cx="16" cy="17" rx="4.5" ry="9" fill="#2b2140" stroke="#e8dcff" stroke-width="1.5"/>'
    wings = '<path d="M16,14 L2,19 L5,21 L16,18 L27,21 L30,19 Z" fill="#2b2140" stroke="#e8dcff" stroke-width="1.2"/>'
    tail = '<polygon points="13,25 16,31 19,25" fill="#2b2140" stroke="#e8dcff" stroke-width="1.2"/>'
    beak = '<polygon points="14.5,8.5 16,3 17.5,8.5" fill="#f2b33d"/>'
    return svg(32, 32, tail + wings + body + beak)


PICTURES = {
    "map_mountain_dark": mountain("#3a3158", "#6a5f8c", "#8d80b8"),
    "map_mountain_lit": mountain("#e8a050", "#fff2c0", "#ffd98a"),
    "map_sun": sun(),
    "map_crow": crow(),
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): (lambda text=text: text) for name, text in PICTURES.items()},
                              __doc__)


if __name__ == "__main__":
    sys.exit(main())
