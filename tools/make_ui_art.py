#!/usr/bin/env python3
"""Draws the interface's own pictures as SVG and renders them to PNG under assets/Art: the two
kinds of button, the settings' switch (track and knob), the popups' panel, the tips' banner and the lighting ribbon, the first flight's thumb ring, the mountain label plates (lit and still dark) and the
home screen's title (in Chinese and in English) with the crow resting beside a lit peak.

    tools/make_ui_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin) and optipng. An image is stretched over its
element, so each picture is drawn at the size the screens give it; the button's raised lip is
what its pressed tint darkens. The title's words are set in the game's own font (assets/Fonts).
"""
import os
import sys

import svg_art

ART = svg_art.ART
FAMILY = "Dusk Crow Kai"

GOLD_TOP, GOLD, GOLD_LIP = "#ffd58e", "#eaa453", "#a8622c"
PLUM_TOP, PLUM, PLUM_LIP = "#6e5e9a", "#4c3f76", "#2c2148"
PANEL, PANEL_RIM = "#1d1630", "#c99a5a"
INK = "#ffe9b0"


def button(w, h, top, face, lip):
    """A rounded face raised on a darker lip, lit from above."""
    r = h * 0.3
    defs = (f'<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{face}"/></linearGradient>')
    body = (f'<rect x="2" y="8" width="{w - 4}" height="{h - 10}" rx="{r}" fill="{lip}"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 12}" rx="{r}" fill="url(#face)"/>'
            f'<rect x="{r * 0.6}" y="6" width="{w - r * 1.2}" height="{h * 0.18}" rx="{h * 0.09}" fill="#ffffff" fill-opacity="0.22"/>')
    return svg_art.svg(w, h, body, defs)


def switch_track(w, h):
    """A pill, white so that the switch tints it: gold when on, dusk when off."""
    r = h / 2
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r - 2}" fill="#ffffff"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r - 2}" fill="none" stroke="#000000" '
            f'stroke-opacity="0.28" stroke-width="3"/>')
    return svg_art.svg(w, h, body)


def switch_knob(d):
    """The round knob that slides along the track, with a soft shadow under it."""
    c = d / 2
    body = (f'<circle cx="{c}" cy="{c + 2}" r="{c - 3}" fill="#000000" fill-opacity="0.3"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="{INK}"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2"/>')
    return svg_art.svg(d, d, body)


def thumb_ring(d):
    """The first flight's hint: the joystick's ring with a thumb resting in it and a faint
    arrow each way it can push."""
    c = d / 2
    arrows = "".join(
        f'<path transform="rotate({a} {c} {c})" d="M{c - 7} {9} L{c} {2} L{c + 7} {9}" fill="none" '
        f'stroke="{INK}" stroke-opacity="0.7" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>'
        for a in (0, 90, 180, 270))
    body = (f'<circle cx="{c}" cy="{c}" r="{c - 16}" fill="{INK}" fill-opacity="0.08" stroke="{INK}" '
            f'stroke-opacity="0.6" stroke-width="4"/>'
            f'<circle cx="{c}" cy="{c}" r="{d * 0.17}" fill="{INK}" fill-opacity="0.45"/>' + arrows)
    return svg_art.svg(d, d, body)


def panel(w, h):
    body = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="28" fill="{PANEL}" fill-opacity="0.94" '
            f'stroke="{PANEL_RIM}" stroke-width="4"/>'
            f'<rect x="14" y="14" width="{w - 28}" height="{h - 28}" rx="20" fill="none" stroke="{PANEL_RIM}" '
            f'stroke-opacity="0.35" stroke-width="2"/>')
    return svg_art.svg(w, h, body)


def plate(lit):
    """256 x 72: the board a mountain's name stands on; warm when the mountain is lit."""
    w, h = 256, 72
    face, rim = ("#8a5a2e", "#ffd58e") if lit else ("#2e2640", "#6c5f88")
    glow = (f'<rect x="0" y="0" width="{w}" height="{h}" rx="30" fill="#ffc878" fill-opacity="0.25"/>' if lit else "")
    body = (glow + f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="22" fill="{face}" fill-opacity="0.92" '
            f'stroke="{rim}" stroke-width="4"/>')
    return svg_art.svg(w, h, body)


def banner(w, h):
    """A dark strip with a gold rim and a diamond at each end, for the tips that come and go."""
    d = h * 0.22
    ends = "".join(f'<polygon points="{x - d},{h / 2} {x},{h / 2 - d} {x + d},{h / 2} {x},{h / 2 + d}" fill="{GOLD}"/>'
                   for x in (h * 0.45, w - h * 0.45))
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{h / 2 - 2}" fill="{PANEL}" fill-opacity="0.9" '
            f'stroke="{PANEL_RIM}" stroke-width="3"/>' + ends)
    return svg_art.svg(w, h, body)


def ribbon(w, h):
    """A gold ribbon with notched ends, for the moment a mountain is lit."""
    path = f"M 6,8 L {w - 6},8 L {w - 26},{h / 2} L {w - 6},{h - 8} L 6,{h - 8} L 26,{h / 2} Z"
    defs = (f'<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{GOLD_TOP}"/>'
            f'<stop offset="1" stop-color="{GOLD}"/></linearGradient>')
    body = f'<path d="{path}" fill="url(#face)" stroke="{GOLD_LIP}" stroke-width="4" stroke-linejoin="round"/>'
    return svg_art.svg(w, h, body, defs)


def logo(name, line, name_size, name_spacing, line_spacing):
    """560 x 240: the name and a line beside a lit peak with the crow resting on its shoulder. A
    beacon, not a moon: the sky above the home screen already has its moon."""
    w, h = 560, 240
    defs = ('<radialGradient id="beacon"><stop offset="0" stop-color="#ffc36b" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffc36b" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="slope" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5a3f78"/>'
            '<stop offset="1" stop-color="#2b2140"/></linearGradient>')
    glow = '<circle cx="120" cy="92" r="88" fill="url(#beacon)"/>'
    peak = ('<polygon points="10,218 64,132 84,148 120,70 150,120 170,108 232,218" fill="url(#slope)" '
            'stroke="#f7c979" stroke-width="4" stroke-linejoin="round"/>'
            '<polyline points="98,112 120,96 138,116" fill="none" stroke="#f7c979" stroke-opacity="0.5" stroke-width="3"/>')
    flame = ('<path d="M 120,22 C 136,42 140,58 120,70 C 100,58 104,42 120,22 Z" fill="#f2a640"/>'
             '<path d="M 120,40 C 129,52 130,60 120,67 C 110,60 111,52 120,40 Z" fill="#fff1cf"/>')
    crow = ('<g transform="translate(172,100) scale(1.1)">'
            '<polygon points="-26,-6 -6,-20 12,-22 22,-30 32,-26 28,-16 16,-6 -4,0 -34,8" fill="#2b2140" '
            'stroke="#f7c979" stroke-width="3" stroke-linejoin="round"/>'
            '<polygon points="31,-29 41,-25 31,-23" fill="#f2b33d"/><circle cx="25" cy="-26" r="2" fill="#ffe9a8"/>'
            '<line x1="2" y1="-2" x2="0" y2="8" stroke="#f2b33d" stroke-width="3"/></g>')
    title = (f'<text x="390" y="150" font-family="{FAMILY}" font-size="{name_size}" text-anchor="middle" fill="{INK}" '
             f'stroke="#3a2455" stroke-width="6" paint-order="stroke" letter-spacing="{name_spacing}">{name}</text>'
             f'<text x="390" y="200" font-family="{FAMILY}" font-size="28" text-anchor="middle" fill="{INK}" '
             f'fill-opacity="0.75" letter-spacing="{line_spacing}">{line}</text>')
    return svg_art.svg(w, h, glow + peak + flame + crow + title, defs)


PICTURES = {
    "ui_button_gold": lambda: button(240, 88, GOLD_TOP, GOLD, GOLD_LIP),
    "ui_button_plum": lambda: button(200, 88, PLUM_TOP, PLUM, PLUM_LIP),
    "ui_panel": lambda: panel(620, 600),
    "ui_switch_track": lambda: switch_track(150, 64),
    "ui_switch_knob": lambda: switch_knob(60),
    "ui_thumb_ring": lambda: thumb_ring(160),
    "ui_banner": lambda: banner(620, 64),
    "ui_ribbon": lambda: ribbon(360, 90),
    "name_mountain_bg": lambda: plate(True),
    "name_mountain_bg_lock": lambda: plate(False),
    "logo": lambda: logo("暮鸦", "点亮群山", 120, 10, 14),
    "logo_en": lambda: logo("Dusk Crow", "light the mountains", 56, 2, 2),
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__,
                              fonts=svg_art.FONTS)


if __name__ == "__main__":
    sys.exit(main())
