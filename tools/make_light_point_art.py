#!/usr/bin/env python3
"""Draws the light point, a small glowing mote of dusk light, as SVG and renders it to
assets/Art/light_point.png.

    tools/make_light_point_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). The PNG is committed so that a build needs no tool.
At the game's 100 pixels per unit the 64-pixel picture is 0.64 units wide: the bright core
matches the light point's trigger circle (radius 0.3), the halo fades out beyond it.
"""
import os
import sys

import svg_art

ART = svg_art.ART

CORE = "#fffbe8"
GLOW = "#ffd98a"
EMBER = "#ff9f45"


def light_point():
    size = 64
    c = size / 2
    stops = [(0.0, CORE, 1.0), (0.22, CORE, 1.0), (0.42, GLOW, 0.85), (0.7, EMBER, 0.3), (1.0, EMBER, 0.0)]
    gradient = "".join(f'<stop offset="{o}" stop-color="{col}" stop-opacity="{a}"/>' for o, col, a in stops)
    # A faint four-point twinkle over the halo keeps it from reading as a plain disc.
    twinkle = (f'<path d="M{c},{c - 26} L{c + 3},{c - 3} L{c + 26},{c} L{c + 3},{c + 3} L{c},{c + 26} '
               f'L{c - 3},{c + 3} L{c - 26},{c} L{c - 3},{c - 3} Z" fill="{CORE}" fill-opacity="0.35"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
            f'<defs><radialGradient id="g">{gradient}</radialGradient></defs>'
            f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>{twinkle}</svg>')


def main():
    return svg_art.render_all({os.path.join(ART, "light_point.png"): light_point}, __doc__)


if __name__ == "__main__":
    sys.exit(main())
