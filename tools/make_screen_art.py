#!/usr/bin/env python3
"""Draws the screens' own pictures as SVG and renders them to PNG under assets/Art: the failure
popup's title (its words on a night plate with the resting crow, one picture, so the whole title
grows and fades together), the plate the first lighting's lesson stands on
and the soft ring that pulses around a story marker.

    tools/make_screen_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). The title's words are set in the game's own font
(assets/Fonts), found through a private fontconfig file, so the picture does not depend on the
fonts a machine happens to have. The PNGs are committed, so a build needs no tool; rerun this
after changing a shape or the words.
"""
import os
import sys

import make_crow_art as crow_art
import svg_art

ART = svg_art.ART
FAMILY = "Dusk Crow Kai"

PLATE_TOP, PLATE, PLATE_RIM = "#2c2248", "#1d1630", "#c99a5a"  # the night plate of the game's panels
EMBER = "#ff9a4a"
INK = "#ffe9b0"
HALO = "#ffd98a"  # the story marker's gold


def stops(colour, opacities):
    step = 1 / (len(opacities) - 1)
    return "".join(f'<stop offset="{i * step:.2f}" stop-color="{colour}" stop-opacity="{a}"/>' for i, a in enumerate(opacities))


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def fail_title(words, size, spacing):
    """440 x 120: the failure title on the game's own night plate with its gold rim, the crow
    resting beside a beacon's last ember at its left: the flight ended, nothing is lost. The
    words in Chinese and in English (listed in tools/font_chars.txt, so the subset has them)."""
    w, h = 440, 120
    defs = (f'<radialGradient id="ember">{stops(EMBER, [0.75, 0.3, 0])}</radialGradient>'
            f'<linearGradient id="plate" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{PLATE_TOP}"/>'
            f'<stop offset="1" stop-color="{PLATE}"/></linearGradient>')
    r = h / 2 - 8
    plate = (f'<rect x="4" y="8" width="{w - 8}" height="{h - 16}" rx="{r}" fill="url(#plate)" fill-opacity="0.96" '
             f'stroke="{PLATE_RIM}" stroke-width="4"/>'
             f'<rect x="14" y="18" width="{w - 28}" height="{h - 36}" rx="{r - 10}" fill="none" stroke="{PLATE_RIM}" '
             'stroke-opacity="0.35" stroke-width="2"/>')
    ember = (f'<circle cx="132" cy="86" r="34" fill="url(#ember)"/>'
             '<rect x="120" y="88" width="24" height="6" rx="2" fill="#4a3d5e"/>'
             '<ellipse cx="132" cy="87" rx="7" ry="3.5" fill="#ff7a2a"/>')
    # The game's own resting crow, its feet on the plate's floor beside the ember.
    k = 100 / crow_art.W
    rest = crow_art.rest()
    crow = (f'<g transform="translate({86 - 22 * k:.1f} {94 - 26 * k:.1f}) scale({k:.4f}) translate({-crow_art.CX} {-crow_art.CY})">'
            f'{rest[rest.index("</defs>") + 7:rest.rindex("</svg>")]}</g>')
    text = (f'<text x="{(w + 160) / 2}" y="{h / 2 + size * 0.36:.1f}" font-family="{FAMILY}" font-size="{size}" '
            f'text-anchor="middle" fill="{INK}" letter-spacing="{spacing}">{words}</text>')
    return svg(w, h, plate + ember + crow + text, defs)


def lesson_plate(w, h):
    """The night plate a lesson stands on, no words of its own (the words are texts of the screen),
    with a small lit beacon at each end: what the lesson is about."""
    defs = (f'<radialGradient id="fire">{stops(EMBER, [0.8, 0.35, 0])}</radialGradient>'
            f'<linearGradient id="plate" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{PLATE_TOP}"/>'
            f'<stop offset="1" stop-color="{PLATE}"/></linearGradient>')
    r = 26
    plate = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{r}" fill="url(#plate)" fill-opacity="0.92" '
             f'stroke="{PLATE_RIM}" stroke-width="3"/>')
    flames = ""
    for x in (34, w - 34):
        y = h / 2 + 8
        flames += (f'<circle cx="{x}" cy="{y - 8}" r="20" fill="url(#fire)"/>'
                   f'<path d="M {x - 7},{y} L {x - 3},{y - 12} L {x},{y - 7} L {x + 3},{y - 17} L {x + 6},{y - 7} L {x + 8},{y} Z" '
                   'fill="#ffb347"/>'
                   f'<rect x="{x - 9}" y="{y}" width="18" height="4" rx="1.5" fill="#4a3d5e"/>')
    return svg(w, h, plate + flames, defs)


def story_halo():
    """128 x 128: a soft ring, brightest a little inside its edge and clear at the centre, so the
    marker's own picture stays readable under it. White-gold: the sprite's alpha is what pulses."""
    defs = ('<radialGradient id="ring">'
            f'<stop offset="0.45" stop-color="{HALO}" stop-opacity="0"/>'
            f'<stop offset="0.78" stop-color="{HALO}" stop-opacity="1"/>'
            f'<stop offset="1" stop-color="{HALO}" stop-opacity="0"/></radialGradient>')
    return svg(128, 128, '<circle cx="64" cy="64" r="63" fill="url(#ring)"/>', defs)


PICTURES = {
    "fail_title": lambda: fail_title("歇一歇", 52, 14),
    "fail_title_en": lambda: fail_title("Rest a while", 36, 0),
    "ui_lesson": lambda: lesson_plate(720, 128),
    "story_halo": story_halo,
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__,
                              fonts=svg_art.FONTS)


if __name__ == "__main__":
    sys.exit(main())
