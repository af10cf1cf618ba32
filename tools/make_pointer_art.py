#!/usr/bin/env python3
"""Draws the in-flight pointers as SVG and renders them to PNG under assets/Art (each points
right; the game turns it to its heading):

    next_mountain_arrow.png  a soft chevron: to the next mountain, whose light the player holds
    light_arrow.png          a light point with a small tip: to light worth taking first
    home_marker.png          an ember sun with a tip: the way home, while it is called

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


def light_arrow():
    # 64 x 64: the light point's own look, a bright round core with rays, and a slim tip at its
    # right that says where; cooler and rounder than the chevron, so the two never read alike.
    glow = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#fffbe8" stop-opacity="1"/>'
            '<stop offset="0.35" stop-color="#ffe39a" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffc86a" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="28" cy="32" r="22" fill="url(#g)"/>')
    rays = ''.join(f'<path d="M28,32 L{28 + 19 * c:.2f},{32 + 19 * s:.2f}" stroke="#fff4cc" stroke-opacity="0.55" '
                   f'stroke-width="2" stroke-linecap="round"/>'
                   for c, s in ((0.0, -1.0), (0.0, 1.0), (-1.0, 0.0), (-0.7071, -0.7071), (-0.7071, 0.7071)))
    core = '<circle cx="28" cy="32" r="9" fill="#fffdf2" stroke="#e0a850" stroke-width="2"/>'
    tip = ('<path d="M43,22 L61,32 L43,42 L48,32 Z" fill="#fff2c8" stroke="#b8732e" '
           'stroke-width="2.5" stroke-linejoin="round"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            + glow + rays + core + tip + '</svg>')


def home_marker():
    # 72 x 72: a low ember sun, the setting sun the crow flies home to, on a dark disc so it reads
    # over any sky, with a bold tip at its right; redder than anything else on the screen.
    halo = ('<defs><radialGradient id="h"><stop offset="0" stop-color="#ff8a4c" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#ff8a4c" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd27a"/>'
            '<stop offset="1" stop-color="#ff6a3a"/></linearGradient></defs>'
            '<circle cx="32" cy="36" r="31" fill="url(#h)"/>')
    disc = '<circle cx="32" cy="36" r="17" fill="#2a1a30" fill-opacity="0.85" stroke="#ffb070" stroke-width="2.5"/>'
    sun = '<circle cx="32" cy="36" r="11" fill="url(#s)"/>'
    tip = ('<path d="M52,25 L70,36 L52,47 L57,36 Z" fill="#ffb070" stroke="#7a2e1a" '
           'stroke-width="2" stroke-linejoin="round"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72" viewBox="0 0 72 72">'
            + halo + disc + sun + tip + '</svg>')


def main():
    return svg_art.render_all({os.path.join(ART, "next_mountain_arrow.png"): arrow,
                               os.path.join(ART, "light_arrow.png"): light_arrow,
                               os.path.join(ART, "home_marker.png"): home_marker}, __doc__)


if __name__ == "__main__":
    sys.exit(main())
