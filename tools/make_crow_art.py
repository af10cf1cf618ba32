#!/usr/bin/env python3
"""Draws the crow as SVG and renders its frames to PNG under assets/Art:

    crow_flap_0..7    one wing beat, from the top of the upstroke down and back up
    crow_glide        wings held open, for the moments the player lets go
    crow_tired_0..5   a slower, shallower beat with a drooping head and a half-shut eye
    crow_tired_glide  the tired glide
    crow_climb_0..3   seen from below, wings spread, beating: for flying straight up or down
    crow_dive         seen from above, wings swept back: for a glide straight up or down
    crow_glow         the soft light the crow carries, drawn behind it
    crow_rest         sitting up on its mountain's summit, wings tucked, for the home view

all packed into one sheet, crow_sheet.png, with their regions in sheets.json.

    tools/make_crow_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin) and optipng. The crow is a dark body with a warm
rim of its own light, so it reads on the night sky as on the sunset; the body and beak keep
flat colours that the window test looks for.
"""
import math
import os
import sys

import svg_art

ART = svg_art.ART

BODY = "#2b2140"
RIM = "#f7c979"       # the crow's own light on its edges
RIM_TIRED = "#b99a78"
FEATHER = "#3b2f58"   # the lines between feathers
BEAK = "#f2b33d"
EYE = "#ffe9a8"
PUPIL = "#1a1326"

W, H = 208, 176
CX, CY = 104, 92  # the body's centre: the sprite's pivot lands on it


def fmt(pts):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s)


def unit(v):
    n = math.hypot(*v)
    if n < 1e-6:
        raise ValueError(f"a wing segment of zero length at {v}")
    return (v[0] / n, v[1] / n)


def wing(angle, fold):
    """The near wing as (outline, feather lines): `angle` degrees above the body line (negative
    below), `fold` 0 (open) to 1 (tucked). One blade with four primaries at the tip."""
    a = math.radians(angle)
    shoulder = (CX + 6, CY - 8)
    arm = 48 * (1 - 0.35 * fold)
    hand = 58 * (1 - 0.5 * fold)
    wrist = add(shoulder, unit((-0.45 * math.cos(a) - 0.15, -math.sin(a))), arm)
    # The hand sweeps a little further back than the arm.
    sweep = a - math.radians(10 + 30 * fold) * (1 if angle >= 0 else -1)
    tip = add(wrist, unit((-0.55 * math.cos(sweep) - 0.25, -math.sin(sweep))), hand)
    u = unit((tip[0] - shoulder[0], tip[1] - shoulder[1]))
    n = (-u[1], u[0]) if -u[1] < 0 else (u[1], -u[0])  # the trailing side faces back
    chord = 40 * (1 - 0.35 * fold)
    to_wrist = (wrist[0] - tip[0], wrist[1] - tip[1])
    outline = [shoulder, add(wrist, n, -3), tip]
    # Primaries: long fingers fanning from the tip towards the wrist, notched between.
    for i in range(4):
        finger = add(add(tip, to_wrist, 0.16 * i), n, 3 + chord * 0.22 * i)
        notch = add(add(tip, to_wrist, 0.16 * i + 0.1), n, chord * 0.16 * i + 5)
        outline += [finger, notch] if i < 3 else [finger]
    # Secondaries: a gently scalloped trailing edge back to the body.
    inner = add(wrist, n, chord)
    back = add(shoulder, n, chord * 0.85)
    for i in range(3):
        t = (i + 0.5) / 3
        p = (inner[0] + (back[0] - inner[0]) * t, inner[1] + (back[1] - inner[1]) * t)
        outline += [add(p, n, 3), add(p, n, -1)]
    outline += [back, (CX - 16, CY + 2)]
    lines = []
    for i in range(1, 4):
        start = add(wrist, (tip[0] - wrist[0], tip[1] - wrist[1]), 0.12 * i)
        lines.append((start, add(start, n, chord * 0.5)))
    return outline, lines


def crow_svg(wing_shape, tired=False):
    """The silhouette is drawn twice: once wide in the rim colour, then in the body colour on top,
    so the rim shows only round the outside and the crow stays one clear shape."""
    rim = RIM_TIRED if tired else RIM
    droop = 7 if tired else 0
    head = (CX + 44, CY - 12 + droop)
    tail = [(CX - 30, CY - 6), (CX - 72, CY - 16 + droop), (CX - 80, CY - 4 + droop), (CX - 76, CY + 6 + droop),
            (CX - 68, CY + 14 + droop), (CX - 30, CY + 10)]
    wing_outline, feathers = wing_shape
    shapes = [
        f'<polygon points="{fmt(tail)}"/>',
        f'<ellipse cx="{CX}" cy="{CY}" rx="42" ry="20"/>',
        f'<ellipse cx="{CX + 30}" cy="{CY - 4 + droop * 0.5}" rx="17" ry="15"/>',
        f'<circle cx="{head[0]:.1f}" cy="{head[1]:.1f}" r="16"/>',
    ]
    wing_shape_svg = f'<polygon points="{fmt(wing_outline)}" stroke-linejoin="round"/>'
    beak_open = 5 if tired else 0
    beak_top = [(head[0] + 8, head[1] - 6), (head[0] + 38, head[1] + 3 + beak_open * 0.3), (head[0] + 10, head[1] + 4)]
    beak_low = [(head[0] + 9, head[1] + 3), (head[0] + 31, head[1] + 7 + beak_open), (head[0] + 8, head[1] + 9)]
    eye = add(head, (5, -4))
    out = (f'<g fill="{rim}" stroke="{rim}" stroke-width="6" stroke-linejoin="round">{"".join(shapes)}{wing_shape_svg}</g>'
           f'<polygon points="{fmt(beak_low)}" fill="{BEAK}"/>'
           f'<g fill="{BODY}">{"".join(shapes)}</g>'
           f'<g fill="{BODY}" stroke="{FEATHER}" stroke-width="2">{wing_shape_svg}</g>'
           f'<polygon points="{fmt(beak_top)}" fill="{BEAK}"/>'
           f'<circle cx="{eye[0]:.1f}" cy="{eye[1]:.1f}" r="5" fill="{EYE}"/>'
           f'<circle cx="{eye[0] + 1.5:.1f}" cy="{eye[1]:.1f}" r="2.4" fill="{PUPIL}"/>')
    for a, b in feathers:
        out += (f'<line x1="{a[0]:.1f}" y1="{a[1]:.1f}" x2="{b[0]:.1f}" y2="{b[1]:.1f}" stroke="{FEATHER}" '
                f'stroke-width="2" stroke-linecap="round"/>')
    if tired:
        # A heavy lid over the upper half of the eye.
        out += (f'<path d="M {eye[0] - 6:.1f},{eye[1] + 0.5:.1f} A 6 6 0 0 1 {eye[0] + 6:.1f},{eye[1] + 0.5:.1f} Z" '
                f'fill="{BODY}"/>')
    return svg_art.svg(W, H, out)


def crow(angle, fold, tired=False):
    return crow_svg(wing(angle, fold), tired=tired)


def rest():
    """Wings tucked and the body tipped up, standing on two short legs."""
    body = crow_svg(wing(-12, 1.0))
    inner = body[body.index("</defs>") + len("</defs>"):body.rindex("</svg>")]
    legs = "".join(f'<line x1="{CX + dx}" y1="{CY + 16}" x2="{CX + dx - 4}" y2="{CY + 40}" stroke="{RIM}" '
                   f'stroke-width="5" stroke-linecap="round"/>' for dx in (-4, 12))
    return svg_art.svg(W, H, f'<g transform="translate(0 -8) rotate(-24 {CX} {CY})">{legs}{inner}</g>')


def spread_wing(side, span, sweep):
    """One wing of the crow seen from below as it climbs (or above as it dives), heading +x:
    from the shoulder out to `side` (-1 up the picture, 1 down) by `span` pixels, the tip swept
    back by `sweep`, four primaries fanned at the end."""
    shoulder = (CX + 4, CY + side * 8)
    wrist = (CX - 2 - sweep * 0.35, CY + side * (8 + span * 0.55))
    tip = (CX - 10 - sweep, CY + side * (8 + span))
    front = [shoulder, (CX + 10 - sweep * 0.1, CY + side * (8 + span * 0.3)), (wrist[0] + 8, wrist[1])]
    fingers = []
    for i in range(4):
        along = i / 3
        base = (tip[0] - 6 * along - 10 * i, tip[1] - side * (14 * along))
        fingers += [base, (base[0] - 4, base[1] - side * 8)]
    trailing = [(CX - 24 - sweep * 0.4, CY + side * (8 + span * 0.5)), (CX - 20, CY + side * 10)]
    return front + [tip] + fingers + trailing


def climb_svg(span, sweep, tail_fan=18):
    """The crow seen from below with its wings spread: heading straight up or down, a side view
    would show only its edge, so this is what the player sees then. The rim is drawn as for the
    side views."""
    tail = [(CX - 24, CY - 6), (CX - 60, CY - tail_fan), (CX - 66, CY), (CX - 60, CY + tail_fan), (CX - 24, CY + 6)]
    head = (CX + 34, CY)
    shapes = [
        f'<polygon points="{fmt(tail)}"/>',
        f'<ellipse cx="{CX}" cy="{CY}" rx="34" ry="14"/>',
        f'<circle cx="{head[0]}" cy="{head[1]}" r="13"/>',
        f'<polygon points="{fmt(spread_wing(-1, span, sweep))}" stroke-linejoin="round"/>',
        f'<polygon points="{fmt(spread_wing(1, span, sweep))}" stroke-linejoin="round"/>',
    ]
    beak = [(head[0] + 9, head[1] - 5), (head[0] + 30, head[1]), (head[0] + 9, head[1] + 5)]
    eyes = "".join(f'<circle cx="{head[0] + 5}" cy="{head[1] + side * 7}" r="3" fill="{EYE}"/>' for side in (-1, 1))
    out = (f'<g fill="{RIM}" stroke="{RIM}" stroke-width="6" stroke-linejoin="round">{"".join(shapes)}</g>'
           f'<g fill="{BODY}">{"".join(shapes)}</g>'
           f'<polygon points="{fmt(beak)}" fill="{BEAK}"/>{eyes}')
    for side in (-1, 1):
        for i in range(1, 4):
            y = CY + side * (8 + span * (0.25 + 0.2 * i))
            out += (f'<line x1="{CX - 6 - sweep * 0.2 * i:.1f}" y1="{y:.1f}" x2="{CX - 20 - sweep * 0.3 * i:.1f}" '
                    f'y2="{y:.1f}" stroke="{FEATHER}" stroke-width="2" stroke-linecap="round"/>')
    return svg_art.svg(W, H, out)


def glow():
    """128 x 128: warm light fading to nothing, bright enough to see on the open sky."""
    defs = ('<radialGradient id="g">'
            '<stop offset="0" stop-color="#ffe2a8" stop-opacity="0.55"/>'
            '<stop offset="0.35" stop-color="#ffc878" stop-opacity="0.28"/>'
            '<stop offset="1" stop-color="#ff9f45" stop-opacity="0"/></radialGradient>')
    return svg_art.svg(128, 128, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>', defs)


# One beat: (wing angle, fold). The upstroke folds the wing so it does not read as a mirror.
FLAP = [(62, 0.1), (38, 0.0), (8, 0.0), (-26, 0.05), (-44, 0.15), (-20, 0.45), (14, 0.55), (44, 0.35)]
TIRED = [(34, 0.2), (10, 0.1), (-18, 0.15), (-30, 0.3), (-8, 0.5), (18, 0.45)]
# Climbing: (span, sweep) through a beat, wide on the downstroke and drawn in on the way up.
CLIMB = [(76, 6), (70, 12), (52, 22), (66, 14)]

PICTURES = {f"crow_flap_{i}": (lambda a=a, f=f: crow(a, f)) for i, (a, f) in enumerate(FLAP)}
PICTURES.update({f"crow_tired_{i}": (lambda a=a, f=f: crow(a, f, tired=True)) for i, (a, f) in enumerate(TIRED)})
PICTURES.update({
    "crow_glide": lambda: crow(30, 0.0),
    "crow_tired_glide": lambda: crow(12, 0.1, tired=True),
    **{f"crow_climb_{i}": (lambda sp=sp, sw=sw: climb_svg(sp, sw)) for i, (sp, sw) in enumerate(CLIMB)},
    # Diving: the wings swept far back and the tail closed, an arrow.
    "crow_dive": lambda: climb_svg(40, 44, tail_fan=8),
    "crow_glow": glow,
    "crow_rest": rest,
})


def main():
    # Body and glow are drawn one after the other every frame: from one texture, in one batch.
    pictures = {os.path.join(ART, name + ".png"): draw for name, draw in PICTURES.items()}
    return svg_art.render_all(pictures, __doc__, sheets={os.path.join(ART, "crow_sheet.png"): list(pictures)})


if __name__ == "__main__":
    sys.exit(main())
