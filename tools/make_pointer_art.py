#!/usr/bin/env python3
"""Draws the in-flight pointer to the next mountain as SVG and renders it to PNG under assets/Art:

    next_mountain_arrow.png  a soft chevron pointing right (the game turns it to its heading)

    tools/make_pointer_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). The PNG is committed so that a build needs no tool.
"""
import os
import sys

import svg_art

ART = svg_art.ART


def arrow():
    # 64 x 64: a warm chevron with a faint halo, so it reads on the dark sky and the dusk glow alike.
    halo = ('<defs><radialGradient id="h"><stop offset="0" stop-color="#ffe6a8" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffe6a8" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="32" cy="32" r="30" fill="url(#h)"/>')
    chevron = ('<path d="M20,14 L48,32 L20,50 L27,32 Z" fill="#fff2c8" stroke="#b8732e" '
               'stroke-width="2.5" stroke-linejoin="round"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            + halo + chevron + '</svg>')


def main():
    return svg_art.render_all({os.path.join(ART, "next_mountain_arrow.png"): arrow}, __doc__)


if __name__ == "__main__":
    sys.exit(main())
