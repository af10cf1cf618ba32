#!/usr/bin/env python3
"""Draws the screens' own pictures as SVG and renders them to PNG under assets/Art: the failure
popup's title (a ribbon with its words, one picture, so the whole title grows and fades together)
and the soft ring that pulses around a story marker.

    tools/make_screen_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). The title's words are set in the game's own font
(assets/Fonts), found through a private fontconfig file, so the picture does not depend on the
fonts a machine happens to have. The PNGs are committed, so a build needs no tool; rerun this
after changing a shape or the words.
"""
import os
import sys

import svg_art

ART = svg_art.ART
FAMILY = "Dusk Crow Kai"

RIBBON = "#8a3040"
RIBBON_RIM = "#c2566a"
INK = "#ffe9b0"
HALO = "#ffd98a"  # the story marker's gold


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def fail_title(words, size, spacing):
    """420 x 110: a ribbon with notched ends and the words across it, in Chinese and in English
    (listed in tools/font_chars.txt, so the subset has them)."""
    w, h = 420, 110
    ribbon = f"M 6,10 L {w - 6},10 L {w - 30},{h / 2} L {w - 6},{h - 10} L 6,{h - 10} L 30,{h / 2} Z"
    body = (
        f'<path d="{ribbon}" fill="{RIBBON}" stroke="{RIBBON_RIM}" stroke-width="4" stroke-linejoin="round"/>'
        f'<text x="{w / 2}" y="{h / 2 + 19}" font-family="{FAMILY}" font-size="{size}" text-anchor="middle" '
        f'fill="{INK}" letter-spacing="{spacing}">{words}</text>'
    )
    return svg(w, h, body)


def story_halo():
    """128 x 128: a soft ring, brightest a little inside its edge and clear at the centre, so the
    marker's own picture stays readable under it. White-gold: the sprite's alpha is what pulses."""
    defs = ('<radialGradient id="ring">'
            f'<stop offset="0.45" stop-color="{HALO}" stop-opacity="0"/>'
            f'<stop offset="0.78" stop-color="{HALO}" stop-opacity="1"/>'
            f'<stop offset="1" stop-color="{HALO}" stop-opacity="0"/></radialGradient>')
    return svg(128, 128, '<circle cx="64" cy="64" r="63" fill="url(#ring)"/>', defs)


PICTURES = {
    "fail_title": lambda: fail_title("游戏结束", 54, 12),
    "fail_title_en": lambda: fail_title("Flight over", 46, 3),
    "story_halo": story_halo,
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__,
                              fonts=svg_art.FONTS)


if __name__ == "__main__":
    sys.exit(main())
