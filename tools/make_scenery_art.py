#!/usr/bin/env python3
"""Draws the world's scenery as SVG and renders it to PNG under assets/Art: the sky (a dusk
gradient, a field of stars, the moon), the distant ranges that tile behind the world (far ones
in haze, middle ones darker), and the mountains the crow lights: a body for each of the seven,
each its own silhouette, the lanterns and fires that show once it is lit, the warm halo seen
from afar and the mist at its foot.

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


def periodic_ridge(seed, width, samples, crest, depth, waves):
    """Heights along a ridge that joins itself at both ends, so copies tile side by side: a sum
    of triangle waves, each a whole number of times across the width, for sharp peaks and crags."""
    dice = svg_art.Dice(seed)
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
    return svg_art.svg(4, 256, '<rect width="4" height="256" fill="url(#g)"/>',
               f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">{svg_art.stops(SKY)}</linearGradient>')


def stars():
    """512 x 512 of scattered stars, denser and brighter towards the top; a few with glints."""
    w = h = 512
    dice = svg_art.Dice(5)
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
    defs = f'<radialGradient id="glint">{svg_art.stops([(0, "#fff8e8"), (1, "#fff8e8")], [0.55, 0])}</radialGradient>'
    return svg_art.svg(w, h, body, defs)


def moon():
    """128 x 128: a pale full moon with a soft halo that fades out before the edge."""
    c = 64
    defs = (f'<radialGradient id="halo">{svg_art.stops([(0.3, "#fff2d2"), (0.55, "#ffe2b0"), (1, "#ffe2b0")], [0.45, 0.12, 0])}'
            '</radialGradient>'
            f'<radialGradient id="face" cx="0.42" cy="0.4">{svg_art.stops([(0, "#fffaf0"), (0.8, "#fbe9c6"), (1, "#efd3a4")])}'
            '</radialGradient>')
    body = (f'<circle cx="{c}" cy="{c}" r="63" fill="url(#halo)"/>'
            f'<circle cx="{c}" cy="{c}" r="21" fill="url(#face)"/>'
            f'<circle cx="{c - 6}" cy="{c - 5}" r="4" fill="#e9d2a6" fill-opacity="0.7"/>'
            f'<circle cx="{c + 7}" cy="{c + 6}" r="3" fill="#e9d2a6" fill-opacity="0.6"/>'
            f'<circle cx="{c + 4}" cy="{c - 9}" r="2" fill="#e9d2a6" fill-opacity="0.5"/>')
    return svg_art.svg(128, 128, body, defs)


# ---- the ranges ------------------------------------------------------------------------------


def ranges(seed, crest_colour, base_colour, haze, waves, crest, depth, snow=None):
    """1024 x 256, a range whose ends meet: the layer lays copies side by side. The body
    reaches the bottom edge, so the view below the crest is always covered; `haze` lightens it
    towards the bottom as mist does."""
    w, h = 1024, 256
    line = periodic_ridge(seed, w, 256, crest, depth, waves)
    outline = [(0, h)] + line + [(w, h)]
    defs = (f'<linearGradient id="body" x1="0" y1="0" x2="0" y2="1">{svg_art.stops([(0, crest_colour), (0.6, base_colour)])}'
            '</linearGradient>'
            f'<linearGradient id="haze" x1="0" y1="0" x2="0" y2="1">'
            f'{svg_art.stops([(0.25, haze), (0.7, haze), (1, haze)], [0, 0.35, 0.6])}</linearGradient>')
    body = f'<polygon points="{svg_art.points(outline)}" fill="url(#body)"/>'
    if snow:
        # A faint rim along the crest where the last light catches it.
        body += (f'<polyline points="{svg_art.points(line)}" fill="none" stroke="{snow}" stroke-width="1.5" '
                 'stroke-opacity="0.3"/>')
    body += f'<polygon points="{svg_art.points(outline)}" fill="url(#haze)"/>'
    return svg_art.svg(w, h, body, defs)


# ---- the mountains ---------------------------------------------------------------------------
# Every mountain picture is 640 wide with its resting ledge at (320, 110) of a 640 x 480 frame: the
# scene lines that point up under the mountain's dock. A mountain that rises higher (`rise`) has
# that much more picture above the frame, its coordinates going negative, so its foot stays where
# the others' is. The body widens below and melts into mist at the bottom, so no edge shows under it.

W, H = 640, 480
LEDGE = (320, 110)
ROCK_TOP = "#6e6590"     # lit sprites: the dusk multiplies these down to a dark violet
ROCK_MID = "#3d3458"
ROCK_LOW = "#241d36"
ROCK_RIM = "#b7a6cf"
SNOW = "#e8e4f4"
PINE = "#1b1428"
LANTERN = "#ffcf7a"
FIRE = "#ffb347"
EMBER = "#ff7a2a"

# Each mountain's crest from its left shoulder to the ledge (`left`) and on from the ledge to its
# right shoulder (`right`), how broken its edges are (`rough`), its flanks' width (`spread`) and
# what marks it out: pines standing on the crest, a wind-cut window through the rock, snow.
SHAPES = {
    # Two horns over a warm saddle, the left one higher: the first mountain, the home view's.
    "sunset": dict(seed=11, left=[(150, 150), (205, 70), (248, 28), (278, 70), (300, 104)],
                   right=[(342, 104), (368, 72), (398, 52), (430, 96), (486, 160)], spread=1.0, rough=0.09),
    # A long, level back crowned with a forest of pines.
    "pine": dict(seed=23, left=[(80, 170), (130, 118), (190, 100), (250, 96), (296, 108)],
                 right=[(344, 108), (400, 94), (460, 92), (520, 110), (560, 160)], spread=1.2, rough=0.05,
                 crest_pines=38),
    # A needle on the left and, right of the ledge, an overhang and a sheer wall where stars fall.
    "starfall": dict(seed=37, left=[(180, 130), (222, 56), (240, 8), (262, 50), (292, 102)],
                     right=[(346, 106), (380, 84), (420, 62), (452, 70), (430, 104), (436, 230), (520, 250)],
                     spread=0.9, rough=0.05),
    # Two round domes with the ledge sunk deep in the hollow between them.
    "hollow": dict(seed=41, left=[(110, 190), (130, 120), (170, 64), (220, 40), (266, 58), (296, 100)],
                 right=[(344, 100), (376, 56), (424, 34), (476, 50), (516, 110), (540, 190)], spread=1.05,
                 rough=0.025),
    # Fins leaning away from the wind, and a window the wind wore through the left shoulder.
    "wind": dict(seed=53, left=[(130, 170), (150, 110), (196, 30), (206, 84), (236, 40), (250, 96), (298, 106)],
                 right=[(342, 106), (380, 64), (412, 24), (420, 76), (456, 52), (470, 112), (520, 170)],
                 spread=1.0, rough=0.04, window=(176, 150, 26, 18)),
    # A horn that curls over the ledge like a crescent moon, where a crow would roost.
    "moon": dict(seed=61, left=[(140, 170), (176, 110), (210, 50), (250, 10), (300, 0), (352, 16), (376, 40),
                                (346, 34), (310, 34), (278, 58), (282, 104), (300, 110)],
                 right=[(344, 108), (392, 96), (450, 118), (520, 168)], spread=1.0, rough=0.02),
    # The last and highest: a snow-capped spire twice the others' height beside the ledge.
    "ever": dict(seed=71, rise=260, left=[(120, 180), (170, 120), (220, 60), (250, 20), (276, 70), (298, 108)],
                 right=[(342, 108), (364, 40), (382, -70), (398, -190), (412, -232), (424, -176), (438, -90),
                        (456, 10), (490, 90), (540, 160)], spread=1.15, rough=0.035, snow=-80),
}


def frame(shape):
    """The picture's height and how far its coordinates are shifted down into it."""
    rise = shape.get("rise", 0)
    return H + rise, rise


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


def outline(name):
    """The mountain's outline in the 640 x 480 frame: jagged flanks from the crest down to the
    full width at the bottom, a flat ledge in the saddle."""
    shape = SHAPES[name]
    dice = svg_art.Dice(shape["seed"])
    spread = shape["spread"]
    top = -frame(shape)[1]
    for x, y in shape["left"] + shape["right"]:
        if not (0 <= x <= W and top <= y <= H):
            raise svg_art.ArtError(f"mountain_{name}: the crest point ({x}, {y}) lies outside the picture "
                                   f"(0..{W} across, {top}..{H} down)")
    flank_l = [(max(0, 150 - 150 * spread), 300), (90 - 40 * spread, 250), (120 - 30 * spread, 200)]
    flank_r = [(520 + 30 * spread, 210), (560 + 40 * spread, 262), (min(W, 490 + 150 * spread), 300)]
    ledge = [(LEDGE[0] - 22, LEDGE[1]), (LEDGE[0] + 22, LEDGE[1])]
    # The foot stays clear of the picture's sides, so no straight edge shows where it melts.
    corners = [(40, H), (14, 400)] + flank_l + shape["left"] + ledge + shape["right"] + flank_r + [(W - 14, 400), (W - 40, H)]
    pts = [corners[0]]
    for a, b in zip(corners, corners[1:]):
        keep_straight = a in ledge and b in ledge or a[1] == H or b[1] == H
        pts += [b] if keep_straight else jagged(a, b, dice, 3, shape["rough"])
    return [(min(W, max(0, x)), min(H, max(top, y))) for x, y in pts]


def crest_pines(dice, pts, count):
    """Pines standing up along the crest, so the forest shows in the silhouette itself."""
    crest = [p for p in pts if 60 < p[0] < W - 60 and p[1] < 200 and abs(p[0] - LEDGE[0]) > 30]
    out = ""
    for i in range(count):
        x, y = crest[int(dice() * len(crest))]
        s = dice.between(8, 14)
        tree = [(x, y - 2.6 * s), (x + 0.55 * s, y - 1.4 * s), (x + 0.3 * s, y - 1.4 * s), (x + 0.85 * s, y + 6),
                (x - 0.85 * s, y + 6), (x - 0.3 * s, y - 1.4 * s), (x - 0.55 * s, y - 1.4 * s)]
        out += f'<polygon points="{svg_art.points(tree)}"/>'
    return out


def pines(dice, count, region):
    """Little pine silhouettes scattered on a slope region (x0, x1, y0, y1)."""
    out = ""
    x0, x1, y0, y1 = region
    for _ in range(count):
        x, y = dice.between(x0, x1), dice.between(y0, y1)
        s = dice.between(7, 13)
        tree = [(x, y - 2.4 * s), (x + 0.5 * s, y - 1.3 * s), (x + 0.3 * s, y - 1.3 * s), (x + 0.8 * s, y),
                (x - 0.8 * s, y), (x - 0.3 * s, y - 1.3 * s), (x - 0.5 * s, y - 1.3 * s)]
        out += f'<polygon points="{svg_art.points(tree)}" fill="{PINE}"/>'
    return out


def framed(shape, body, defs, scale):
    """The SVG of a mountain picture: the 640 x 480 frame and, above it, the shape's rise."""
    height, rise = frame(shape)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{round(W * scale)}" height="{round(height * scale)}" '
            f'viewBox="0 {-rise} {W} {height}"><defs>{defs}</defs>{body}</svg>')


def melt(start, end):
    """A mask that fades the picture out from `start` to `end` of the frame's height."""
    return (f'<linearGradient id="fade" x1="0" y1="{start * H:.0f}" x2="0" y2="{end * H:.0f}" gradientUnits="userSpaceOnUse">'
            f'{svg_art.stops([(0, "#fff"), (1, "#fff")], [1, 0])}</linearGradient>'
            f'<mask id="melt"><rect y="{-H}" width="{W}" height="{2 * H}" fill="url(#fade)"/></mask>')


def rock_path(shape, pts):
    """The outline as a path, with the wind's window cut through it where the shape has one."""
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"
    if "window" in shape:
        cx, cy, rx, ry = shape["window"]
        d += f" M{cx - rx},{cy} a{rx},{ry} 0 1,0 {2 * rx},0 a{rx},{ry} 0 1,0 {-2 * rx},0 Z"
    return d


def mountain(name):
    """The mountain as it stands unlit: rock shaded from a pale rim down to the dark, strata,
    pines on its shoulders, its foot melting away (the mist sprite covers it), and what marks
    this one out. Drawn as a lit sprite: the dusk darkens it, and its own light, once on, warms
    the slopes."""
    shape = SHAPES[name]
    dice = svg_art.Dice(shape["seed"] + 100)
    pts = outline(name)
    path = rock_path(shape, pts)
    top = min(y for _, y in pts)
    defs = (f'<clipPath id="rock"><path d="{path}" clip-rule="evenodd"/></clipPath>'
            f'<linearGradient id="body" x1="0" y1="{top:.0f}" x2="0" y2="{H}" gradientUnits="userSpaceOnUse">'
            f'{svg_art.stops([(0, ROCK_TOP), (0.35, ROCK_MID), (0.7, ROCK_LOW), (1, ROCK_LOW)])}</linearGradient>'
            f'{melt(0.62, 0.97)}'
            # The side away from the sunset is in shadow.
            f'<linearGradient id="shade" x1="0" y1="0" x2="1" y2="0">'
            f'{svg_art.stops([(0.45, "#120c1c"), (0.75, "#120c1c")], [0, 0.35])}</linearGradient>')
    strata = ""
    for i in range(6):
        y = 150 + i * 45 + dice.between(-8, 8)
        wave = [(x, y + 10 * math.sin(x / 53 + i) + dice.between(-3, 3)) for x in range(0, W + 1, 40)]
        strata += (f'<polyline points="{svg_art.points(wave)}" fill="none" stroke="#16101f" stroke-width="{dice.between(2, 4):.1f}" '
                   f'stroke-opacity="0.22"/>')
    snow = ""
    if "snow" in shape:
        # A cap down to the snow line, its lower edge ragged as drifts are.
        line = [(x, shape["snow"] + 18 * math.sin(x / 17) + dice.between(-10, 10)) for x in range(0, W + 1, 16)]
        cap = [(0, top - 10)] + line + [(W, top - 10)]
        snow = f'<polygon points="{svg_art.points(cap)}" fill="{SNOW}" fill-opacity="0.9"/>'
    rim = [p for p in pts if p[1] < 300 and 0 < p[0] < LEDGE[0]]
    forest = f'<g fill="{PINE}">{crest_pines(dice, pts, shape["crest_pines"])}</g>' if "crest_pines" in shape else ""
    rock = (f'<path d="{path}" fill="url(#body)" fill-rule="evenodd"/>'
            f'<g clip-path="url(#rock)">{snow}{strata}<rect y="{top:.0f}" width="{W}" height="{H - top:.0f}" fill="url(#shade)"/>'
            f'{pines(dice, 12, (120, 250, 180, 300))}{pines(dice, 12, (390, 540, 190, 310))}'
            f'{pines(dice, 10, (40, 600, 300, 380))}</g>'
            f'<polyline points="{svg_art.points(rim)}" fill="none" stroke="{ROCK_RIM}" stroke-width="3" stroke-opacity="0.6" '
            f'stroke-linejoin="round"/>{forest}')
    return framed(shape, f'<g mask="url(#melt)">{rock}</g>', defs, 0.7)


def mountain_mist():
    """192 x 64 of soft mist, stretched wide across a mountain's foot; it fades out before
    every edge."""
    dice = svg_art.Dice(77)
    puffs = "".join(
        f'<ellipse cx="{40 + i * 22 + dice.between(-5, 5):.0f}" cy="{32 + dice.between(-4, 4):.0f}" '
        f'rx="{dice.between(18, 26):.0f}" ry="{dice.between(7, 10):.0f}" fill="#e6d6ef" fill-opacity="0.55"/>'
        for i in range(6))
    defs = '<filter id="soft" x="-30%" y="-80%" width="160%" height="260%"><feGaussianBlur stdDeviation="6"/></filter>'
    return svg_art.svg(192, 64, f'<g filter="url(#soft)">{puffs}</g>', defs)


def mountain_lights(name):
    """What a lit mountain adds, drawn unlit over its body: warm light spilling down the slopes
    from the ledge, a fire on the ledge, and lanterns along the path that winds down; on a
    mountain with snow, lanterns climb to a beacon on its summit too."""
    shape = SHAPES[name]
    dice = svg_art.Dice(shape["seed"] + 200)
    pts = outline(name)
    lx, ly = LEDGE
    defs = (f'<clipPath id="rock"><path d="{rock_path(shape, pts)}" clip-rule="evenodd"/></clipPath>'
            f'<radialGradient id="spill" cx="{lx}" cy="{ly}" r="300" gradientUnits="userSpaceOnUse">'
            f'{svg_art.stops([(0, "#ffb060"), (0.45, "#ff9050"), (1, "#ff9050")], [0.55, 0.2, 0])}</radialGradient>'
            f'<radialGradient id="lamp">{svg_art.stops([(0, LANTERN), (0.35, LANTERN), (1, FIRE)], [1, 0.45, 0])}</radialGradient>'
            f'<radialGradient id="blaze">{svg_art.stops([(0, "#fff0c0"), (0.3, FIRE), (1, EMBER)], [1, 0.6, 0])}</radialGradient>'
            f'{melt(0.6, 0.95)}')
    # The path zigzags down from the ledge; a lantern hangs at each bend.
    path = [(lx, ly + 4)]
    x, y = lx, ly + 4
    for i in range(7):
        x += (1 if i % 2 == 0 else -1) * dice.between(40, 75)
        y += dice.between(30, 42)
        path.append((x, y))
    if "snow" in shape:
        # Up the spire as well: each lantern a step nearer the summit's beacon.
        summit = min(pts, key=lambda p: p[1])
        path += [(lx + (summit[0] - lx) * k / 6 + (8 if k % 2 else -8), ly + (summit[1] + 30 - ly) * k / 6)
                 for k in range(1, 7)]
    lanterns = ""
    for px, py in path[1:]:
        lanterns += (f'<circle cx="{px:.0f}" cy="{py:.0f}" r="15" fill="url(#lamp)"/>'
                     f'<rect x="{px - 2.5:.1f}" y="{py - 4:.1f}" width="5" height="7" rx="1.5" fill="#fff1c8"/>')
    windows = ""
    for _ in range(5):
        wx, wy = dice.between(160, 480), dice.between(200, 320)
        windows += (f'<circle cx="{wx:.0f}" cy="{wy:.0f}" r="10" fill="url(#lamp)" fill-opacity="0.8"/>'
                    f'<rect x="{wx - 3:.1f}" y="{wy - 3:.1f}" width="6" height="5" fill="#ffd98e"/>')

    def blaze(fx, fy, size):
        flame = [(fx - 12, fy), (fx - 6, fy - 22), (fx - 1, fy - 12), (fx + 4, fy - 30), (fx + 8, fy - 12), (fx + 13, fy)]
        core = [(fx - 6, fy), (fx - 1, fy - 14), (fx + 2, fy - 6), (fx + 5, fy - 16), (fx + 8, fy)]
        return (f'<circle cx="{fx:.0f}" cy="{fy - 10:.0f}" r="{size}" fill="url(#blaze)"/>'
                f'<polygon points="{svg_art.points(flame)}" fill="{FIRE}"/><polygon points="{svg_art.points(core)}" fill="#fff0b8"/>')

    fire = blaze(lx, ly, 46)
    if "snow" in shape:
        summit = min(pts, key=lambda p: p[1])
        fire += blaze(summit[0], summit[1] + 14, 52)
    body = (f'<g mask="url(#melt)"><g clip-path="url(#rock)"><rect y="{-H}" width="640" height="{2 * H}" fill="url(#spill)"/>'
            f'</g>{windows}{lanterns}</g>{fire}')
    return framed(shape, body, defs, 0.4)


def mountain_halo():
    """128 x 128 warm glow, stretched large behind a lit mountain so it reads from afar."""
    defs = (f'<radialGradient id="g">{svg_art.stops([(0, "#ffc878"), (0.3, "#ff9e5a"), (0.65, "#e0705a"), (1, "#e0705a")], [0.8, 0.42, 0.12, 0])}'
            '</radialGradient>')
    return svg_art.svg(128, 128, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>', defs)


# ---- the list of pictures --------------------------------------------------------------------

PICTURES = {
    "sky_night": sky,
    "sky_stars": stars,
    "sky_moon": moon,
    "range_far": lambda: ranges(3, "#6e5478", "#8c6479", "#d8968a", (1, 2, 3, 5, 8, 13, 21, 34), 40, 110, snow="#f6c9a8"),
    "range_middle": lambda: ranges(9, "#3c2648", "#2a1a36", "#7a4c6c", (1, 2, 3, 4, 7, 11, 19, 29), 60, 130),
    **{f"mountain_{name}": (lambda name=name: mountain(name)) for name in SHAPES},
    **{f"mountain_{name}_lights": (lambda name=name: mountain_lights(name)) for name in SHAPES},
    "mountain_halo": mountain_halo,
    "mountain_mist": mountain_mist,
}


def main():
    return svg_art.render_all({os.path.join(ART, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__)


if __name__ == "__main__":
    sys.exit(main())
