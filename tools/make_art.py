#!/usr/bin/env python3
"""Draws the small moon the HUD's light counter and the flying light point show, as SVG, and
renders it to PNG under assets/Art (the crow, the scenery and the screens have tools of their own).

    tools/make_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). Every picture is made from the shapes below, so the
PNGs can be remade at any time; they are committed so that a build needs no tool.
"""
import os
import sys

import svg_art

ART = svg_art.ART


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def moon():
    return svg(160, 160, '<defs><radialGradient id="halo"><stop offset="0.45" stop-color="#fff4d6" stop-opacity="0.5"/>'
                         '<stop offset="1" stop-color="#fff4d6" stop-opacity="0"/></radialGradient></defs>'
                         '<circle cx="80" cy="80" r="78" fill="url(#halo)"/>'
                         '<circle cx="80" cy="80" r="34" fill="#fff1cf"/>'
                         '<circle cx="68" cy="72" r="6" fill="#efdcb4"/><circle cx="92" cy="92" r="4" fill="#efdcb4"/>')


PICTURES = {
    "moon": moon,
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__)


if __name__ == "__main__":
    sys.exit(main())
