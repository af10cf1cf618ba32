#!/usr/bin/env python3
"""Draws the world's scenery as SVG and renders it to PNG under assets/Art: the sky (a dusk
gradient, a field of stars, the moon), the distant ranges that tile behind the world (far ones
in haze, middle ones darker), and the mountains the crow lights: a body for each of three
shapes, the lanterns and fires that show once it is lit, the warm halo seen from afar and the
mist at its foot.

    tools/make_scenery_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin). The PNGs are committed, so a build needs no tool;
rerun this after changing a shape. Textures stay small and are stretched or tiled by the scene:
the sky is 4 pixels wide, the ranges tile side by side, one halo serves every mountain.

Sections: shared helpers; the sky; the ranges; the mountains; the list of pictures.
"""
import math
import os
import sys

import svg_art

ART = svg_art.ART

# ---- shared helpers --------------------------------------------------------------------------


def svg(width, height, body, defs="", scale=1.0):
    """`scale` renders the drawing at a fraction of the size its coordinates are written in."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{round(width * scale)}" height="{round(height * scale)}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def points(pts):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def stops(pairs, opacity=None):
    out = ""
    for i, (offset, colour) in enumerate(pairs):
        alpha = "" if opacity is None else f' stop-opacity="{opacity[i]}"'
        out += f'<stop offset="{offset}" stop-color="{colour}"{alpha}/>'
    return out


class Dice:
    """A seeded generator of our own, so every run draws the same pictures on every machine."""

    def __init__(self, seed):
        self.state = seed

    def __call__(self):
        self.state = (self.state * 1103515245 + 12345) % (2 ** 31)
        return self.state / 2 ** 31

    def between(self, low, high):
        return low + (high - low) * self()


def periodic_ridge(seed, width, samples, crest, depth, waves):
    """Heights along a ridge that joins itself at both ends, so copies tile side by side: a sum
    of triangle waves, each a whole number of times across the width, for sharp peaks and crags."""
    dice = Dice(seed)
    terms = [(k, dice.between(0.5, 1.0) / k ** 0.7, dice()) for k in waves]
    raw = []
    for i in range(samples + 1):
        u = i / samples
        raw.append(sum(a * (1 - 2 * abs((k * u + p) % 1.0 - 0.5)) for k, a, p in terms))
    low, high = min(raw), max(raw)
    # Raised to a power, the peaks stand out of broad valleys.
    return [(width * i / samples, crest + depth * (1 - ((v - low) / (high - low)) ** 1.7)) for i, v in enumerate(raw)]


# ---- the sky ---------------------------------------------------------------------------------

SKY = [(0.0, "#0a0a1e"), (0.3, "#17143a"), (0.55, "#33234f"), (0.74, "#6a3862"), (0.88, "#b35f62"),
       (1.0, "#eea064")]


def sky():
    """4 x 256: stretched over the whole view, night above and the last of the sunset below."""
    return svg(4, 256, '<rect width="4" height="256" fill="url(#g)"/>',
               f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">{stops(SKY)}</linearGradient>')


def stars():
    """512 x 512 of scattered stars, denser and brighter towards the top; a few with glints."""
    w = h = 512
    dice = Dice(5)
    body = ""
    for _ in range(150):
        x, y = dice.between(4, w - 4), (dice() ** 1.5) * (h - 8) + 4
        fade = 1 - y / h
        r = dice.between(0.6, 1.6) * (0.6 + 0.6 * fade)
        a = min(1.0, dice.between(0.35, 0.95) * (0.45 + 0.7 * fade))
        tint = "#fff6e0" if dice() < 0.7 else "#d8e0ff"
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.2f}" fill="{tint}" fill-opacity="{a:.2f}"/>'
    for _ in range(7):
        x, y = dice.between(30, w - 30), dice.between(20, h * 0.55)
        s = dice.between(5, 9)
        body += (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{s * 0.9:.1f}" fill="url(#glint)"/>'
                 f'<path d="M{x - s:.1f},{y:.1f}H{x + s:.1f}M{x:.1f},{y - s:.1f}V{y + s:.1f}" stroke="#fff8e8" '
                 'stroke-width="0.8" stroke-opacity="0.8"/>'
                 f'<circle cx="{x:.1f}" cy="{y:.1f}" r="1.7" fill="#ffffff"/>')
    defs = f'<radialGradient id="glint">{stops([(0, "#fff8e8"), (1, "#fff8e8")], [0.55, 0])}</radialGradient>'
    return svg(w, h, body, defs)


def moon():
    """128 x 128: a pale full moon with a soft halo that fades out before the edge."""
    c = 64
    defs = (f'<radialGradient id="halo">{stops([(0.3, "#fff2d2"), (0.55, "#ffe2b0"), (1, "#ffe2b0")], [0.45, 0.12, 0])}'
            '</radialGradient>'
            f'<radialGradient id="face" cx="0.42" cy="0.4">{stops([(0, "#fffaf0"), (0.8, "#fbe9c6"), (1, "#efd3a4")])}'
            '</radialGradient>')
    body = (f'<circle cx="{c}" cy="{c}" r="63" fill="url(#halo)"/>'
            f'<circle cx="{c}" cy="{c}" r="21" fill="url(#face)"/>'
            f'<circle cx="{c - 6}" cy="{c - 5}" r="4" fill="#e9d2a6" fill-opacity="0.7"/>'
            f'<circle cx="{c + 7}" cy="{c + 6}" r="3" fill="#e9d2a6" fill-opacity="0.6"/>'
            f'<circle cx="{c + 4}" cy="{c - 9}" r="2" fill="#e9d2a6" fill-opacity="0.5"/>')
    return svg(128, 128, body, defs)


# ---- the ranges ------------------------------------------------------------------------------


def ranges(seed, crest_colour, base_colour, haze, waves, crest, depth, snow=None):
    """1024 x 256, a range whose ends meet: the layer lays copies side by side. The body
    reaches the bottom edge, so the view below the crest is always covered; `haze` lightens it
    towards the bottom as mist does."""
    w, h = 1024, 256
    line = periodic_ridge(seed, w, 256, crest, depth, waves)
    outline = [(0, h)] + line + [(w, h)]
    defs = (f'<linearGradient id="body" x1="0" y1="0" x2="0" y2="1">{stops([(0, crest_colour), (0.6, base_colour)])}'
            '</linearGradient>'
            f'<linearGradient id="haze" x1="0" y1="0" x2="0" y2="1">'
            f'{stops([(0.25, haze), (0.7, haze), (1, haze)], [0, 0.35, 0.6])}</linearGradient>')
    body = f'<polygon points="{points(outline)}" fill="url(#body)"/>'
    if snow:
        # A faint rim along the crest where the last light catches it.
        body += (f'<polyline points="{points(line)}" fill="none" stroke="{snow}" stroke-width="1.5" '
                 'stroke-opacity="0.3"/>')
    body += f'<polygon points="{points(outline)}" fill="url(#haze)"/>'
    return svg(w, h, body, defs)


# ---- the mountains ---------------------------------------------------------------------------
# Every mountain picture is 640 x 480 with its resting ledge at (320, 110): the scene lines that
# point up under the mountain's dock. The body widens below and melts into mist at the bottom, so
# no edge shows under it.

W, H = 640, 480
LEDGE = (320, 110)
ROCK_TOP = "#6e6590"     # lit sprites: the dusk multiplies these down to a dark violet
ROCK_MID = "#3d3458"
ROCK_LOW = "#241d36"
ROCK_RIM = "#b7a6cf"
PINE = "#1b1428"
LANTERN = "#ffcf7a"
FIRE = "#ffb347"
EMBER = "#ff7a2a"

SHAPES = {
    # (left horn, right horn, shoulders, slope steps): points of the outline around the ledge.
    "peak": dict(seed=11, left=[(150, 150), (205, 70), (248, 28), (278, 70), (300, 104)],
                 right=[(342, 104), (368, 72), (398, 52), (430, 96), (486, 160)], spread=1.0),
    "ridge": dict(seed=23, left=[(120, 170), (170, 120), (220, 100), (260, 96), (296, 108)],
                  right=[(344, 108), (380, 90), (420, 66), (452, 92), (520, 150)], spread=1.12),
    "crag": dict(seed=37, left=[(180, 130), (222, 56), (240, 18), (262, 50), (292, 102)],
                 right=[(346, 106), (372, 88), (392, 110), (440, 130), (470, 188)], spread=0.9),
}


def jagged(a, b, dice, depth, rough):
    """The edge from a to b broken into crags by midpoint displacement, a excluded."""
    if depth == 0:
        return [b]
    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    nx, ny = -(b[1] - a[1]) / (length or 1), (b[0] - a[0]) / (length or 1)
    d = dice.between(-rough, rough) * length
    m = (mx + nx * d, my + ny * d)
    return jagged(a, m, dice, depth - 1, rough) + jagged(m, b, dice, depth - 1, rough)


def outline(shape):
    """The mountain's outline: jagged flanks from the horns down to the full width at the
    bottom, a flat ledge in the saddle."""
    dice = Dice(shape["seed"])
    spread = shape["spread"]
    flank_l = [(max(0, 150 - 150 * spread), 300), (90 - 40 * spread, 250), (120 - 30 * spread, 200)]
    flank_r = [(520 + 30 * spread, 210), (560 + 40 * spread, 262), (min(W, 490 + 150 * spread), 300)]
    ledge = [(LEDGE[0] - 22, LEDGE[1]), (LEDGE[0] + 22, LEDGE[1])]
    # The foot stays clear of the picture's sides, so no straight edge shows where it melts.
    corners = [(40, H), (14, 400)] + flank_l + shape["left"] + ledge + shape["right"] + flank_r + [(W - 14, 400), (W - 40, H)]
    pts = [corners[0]]
    for a, b in zip(corners, corners[1:]):
        keep_straight = a in ledge and b in ledge or a[1] == H or b[1] == H
        pts += [b] if keep_straight else jagged(a, b, dice, 3, 0.09)
    return [(min(W, max(0, x)), min(H, max(0, y))) for x, y in pts]


def pines(dice, count, region):
    """Little pine silhouettes scattered on a slope region (x0, x1, y0, y1)."""
    out = ""
    x0, x1, y0, y1 = region
    for _ in range(count):
        x, y = dice.between(x0, x1), dice.between(y0, y1)
        s = dice.between(7, 13)
        tree = [(x, y - 2.4 * s), (x + 0.5 * s, y - 1.3 * s), (x + 0.3 * s, y - 1.3 * s), (x + 0.8 * s, y),
                (x - 0.8 * s, y), (x - 0.3 * s, y - 1.3 * s), (x - 0.5 * s, y - 1.3 * s)]
        out += f'<polygon points="{points(tree)}" fill="{PINE}"/>'
    return out


def mountain(name):
    """The mountain as it stands unlit: rock shaded from a pale rim down to the dark, strata,
    pines on its shoulders, its foot melting away (the mist sprite covers it). Drawn as a lit
    sprite: the dusk darkens it, and its own light, once on, warms the slopes."""
    shape = SHAPES[name]
    dice = Dice(shape["seed"] + 100)
    pts = outline(shape)
    defs = (f'<clipPath id="rock"><polygon points="{points(pts)}"/></clipPath>'
            f'<linearGradient id="body" x1="0" y1="0" x2="0" y2="1">'
            f'{stops([(0, ROCK_TOP), (0.35, ROCK_MID), (0.7, ROCK_LOW), (1, ROCK_LOW)])}</linearGradient>'
            f'<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1">'
            f'{stops([(0.62, "#fff"), (0.97, "#fff")], [1, 0])}</linearGradient>'
            f'<mask id="melt"><rect width="{W}" height="{H}" fill="url(#fade)"/></mask>'
            # The side away from the sunset is in shadow.
            f'<linearGradient id="shade" x1="0" y1="0" x2="1" y2="0">'
            f'{stops([(0.45, "#120c1c"), (0.75, "#120c1c")], [0, 0.35])}</linearGradient>')
    strata = ""
    for i in range(6):
        y = 150 + i * 45 + dice.between(-8, 8)
        wave = [(x, y + 10 * math.sin(x / 53 + i) + dice.between(-3, 3)) for x in range(0, W + 1, 40)]
        strata += (f'<polyline points="{points(wave)}" fill="none" stroke="#16101f" stroke-width="{dice.between(2, 4):.1f}" '
                   f'stroke-opacity="0.22"/>')
    rim = [p for p in pts if p[1] < 300 and 0 < p[0] < LEDGE[0]]
    rock = (f'<polygon points="{points(pts)}" fill="url(#body)"/>'
            f'<g clip-path="url(#rock)">{strata}<rect width="{W}" height="{H}" fill="url(#shade)"/>'
            f'{pines(dice, 12, (120, 250, 180, 300))}{pines(dice, 12, (390, 540, 190, 310))}'
            f'{pines(dice, 10, (40, 600, 300, 380))}</g>'
            f'<polyline points="{points(rim)}" fill="none" stroke="{ROCK_RIM}" stroke-width="3" stroke-opacity="0.6" '
            'stroke-linejoin="round"/>')
    return svg(W, H, f'<g mask="url(#melt)">{rock}</g>', defs, scale=0.7)


def mountain_mist():
    """192 x 64 of soft mist, stretched wide across a mountain's foot; it fades out before
    every edge."""
    dice = Dice(77)
    puffs = "".join(
        f'<ellipse cx="{40 + i * 22 + dice.between(-5, 5):.0f}" cy="{32 + dice.between(-4, 4):.0f}" '
        f'rx="{dice.between(18, 26):.0f}" ry="{dice.between(7, 10):.0f}" fill="#e6d6ef" fill-opacity="0.55"/>'
        for i in range(6))
    defs = '<filter id="soft" x="-30%" y="-80%" width="160%" height="260%"><feGaussianBlur stdDeviation="6"/></filter>'
    return svg(192, 64, f'<g filter="url(#soft)">{puffs}</g>', defs)


def mountain_lights(name):
    """What a lit mountain adds, drawn unlit over its body: warm light spilling down the slopes
    from the ledge, a fire on the ledge, and lanterns along the path that winds down."""
    shape = SHAPES[name]
    dice = Dice(shape["seed"] + 200)
    pts = outline(shape)
    lx, ly = LEDGE
    defs = (f'<clipPath id="rock"><polygon points="{points(pts)}"/></clipPath>'
            f'<radialGradient id="spill" cx="{lx}" cy="{ly}" r="300" gradientUnits="userSpaceOnUse">'
            f'{stops([(0, "#ffb060"), (0.45, "#ff9050"), (1, "#ff9050")], [0.55, 0.2, 0])}</radialGradient>'
            f'<radialGradient id="lamp">{stops([(0, LANTERN), (0.35, LANTERN), (1, FIRE)], [1, 0.45, 0])}</radialGradient>'
            f'<radialGradient id="blaze">{stops([(0, "#fff0c0"), (0.3, FIRE), (1, EMBER)], [1, 0.6, 0])}</radialGradient>'
            f'<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1">{stops([(0.6, "#fff"), (0.95, "#fff")], [1, 0])}'
            '</linearGradient><mask id="melt"><rect width="640" height="480" fill="url(#fade)"/></mask>')
    # The path zigzags down from the ledge; a lantern hangs at each bend.
    path = [(lx, ly + 4)]
    x, y = lx, ly + 4
    for i in range(7):
        x += (1 if i % 2 == 0 else -1) * dice.between(40, 75)
        y += dice.between(30, 42)
        path.append((x, y))
    lanterns = ""
    for px, py in path[1:]:
        lanterns += (f'<circle cx="{px:.0f}" cy="{py:.0f}" r="15" fill="url(#lamp)"/>'
                     f'<rect x="{px - 2.5:.1f}" y="{py - 4:.1f}" width="5" height="7" rx="1.5" fill="#fff1c8"/>')
    windows = ""
    for _ in range(5):
        wx, wy = dice.between(160, 480), dice.between(200, 320)
        windows += (f'<circle cx="{wx:.0f}" cy="{wy:.0f}" r="10" fill="url(#lamp)" fill-opacity="0.8"/>'
                    f'<rect x="{wx - 3:.1f}" y="{wy - 3:.1f}" width="6" height="5" fill="#ffd98e"/>')
    flame = [(lx - 12, ly), (lx - 6, ly - 22), (lx - 1, ly - 12), (lx + 4, ly - 30), (lx + 8, ly - 12), (lx + 13, ly)]
    fire = (f'<circle cx="{lx}" cy="{ly - 10}" r="46" fill="url(#blaze)"/>'
            f'<polygon points="{points(flame)}" fill="{FIRE}"/>'
            f'<polygon points="{points([(lx - 6, ly), (lx - 1, ly - 14), (lx + 2, ly - 6), (lx + 5, ly - 16), (lx + 8, ly)])}" '
            'fill="#fff0b8"/>')
    body = (f'<g mask="url(#melt)"><g clip-path="url(#rock)"><rect width="640" height="480" fill="url(#spill)"/>'
            f'</g>{windows}{lanterns}</g>{fire}')
    return svg(W, H, body, defs, scale=0.4)


def mountain_halo():
    """128 x 128 warm glow, stretched large behind a lit mountain so it reads from afar."""
    defs = (f'<radialGradient id="g">{stops([(0, "#ffc878"), (0.3, "#ff9e5a"), (0.65, "#e0705a"), (1, "#e0705a")], [0.8, 0.42, 0.12, 0])}'
            '</radialGradient>')
    return svg(128, 128, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>', defs)


# ---- the list of pictures --------------------------------------------------------------------

PICTURES = {
    "sky_night": sky,
    "sky_stars": stars,
    "sky_moon": moon,
    "range_far": lambda: ranges(3, "#6e5478", "#8c6479", "#d8968a", (1, 2, 3, 5, 8, 13, 21, 34), 40, 110, snow="#f6c9a8"),
    "range_middle": lambda: ranges(9, "#3c2648", "#2a1a36", "#7a4c6c", (1, 2, 3, 4, 7, 11, 19, 29), 60, 130),
    "mountain_peak": lambda: mountain("peak"),
    "mountain_ridge": lambda: mountain("ridge"),
    "mountain_crag": lambda: mountain("crag"),
    "mountain_peak_lights": lambda: mountain_lights("peak"),
    "mountain_ridge_lights": lambda: mountain_lights("ridge"),
    "mountain_crag_lights": lambda: mountain_lights("crag"),
    "mountain_halo": mountain_halo,
    "mountain_mist": mountain_mist,
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__)


if __name__ == "__main__":
    sys.exit(main())
