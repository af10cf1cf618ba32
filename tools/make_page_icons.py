#!/usr/bin/env python3
"""Renders the phone page's icons from src/backends/web/shell/icon.svg, beside it:

    icon-192.png          the browser's and the install prompt's icon
    icon-512.png          the splash screen's (and the maskable one: the art fills the square)
    apple-touch-icon.png  180 x 180, what an iPhone shows on its home screen (it rounds the
                          corners itself and shows transparency as black, so the art is opaque)

    tools/make_page_icons.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). The PNGs are committed so that a build needs no tool.
"""
import os
import re
import sys

import svg_art

SHELL = os.path.join(svg_art.ROOT, "src", "backends", "web", "shell")
SIZES = {"icon-192.png": 192, "icon-512.png": 512, "apple-touch-icon.png": 180}


def sized(size):
    with open(os.path.join(SHELL, "icon.svg")) as f:
        text = f.read()
    return re.sub(r"<svg ", f'<svg width="{size}" height="{size}" ', text, count=1)


def main():
    return svg_art.render_all({os.path.join(SHELL, name): (lambda size=size: sized(size)) for name, size in SIZES.items()},
                              __doc__)


if __name__ == "__main__":
    sys.exit(main())
