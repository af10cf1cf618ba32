#!/usr/bin/env python3
"""Draws the story's pictures as SVG and renders them to PNG under assets/Story:

    intro_1, intro_2       the two pages a new player sees before the first flight: the seven
                           lamps gone dark, and the crow waking among scattered light and shades
    ending_1, ending_2     the two pages after the last mountain is lit: the road of seven lamps
                           up to the stars, and the seven lit peaks with the crow home again
    narrative_01..06       what each story marker shows, one per route, with a dark strip at
                           the bottom for its line

    tools/make_story_art.py [--svg-dir DIR]

Needs rsvg-convert (Debian's librsvg2-bin), pngquant and optipng. The crow in every picture is
the game's own crow, drawn by make_crow_art.py, and the shades are the game's own monster, drawn by
make_world_art.py, so the story and the game never drift apart. The seven peaks
stand in the same row on the intro and on both ending pages: the player sees the same hills
dark, then lit. The markers' lines, like the pages' words, are texts of the screens
(assets/lang, "story.N"), not pictures, so each language has its own.
"""
import math
import os
import sys

import make_crow_art as crow_art
import make_world_art as world_art
import svg_art

ROOT = svg_art.ROOT
STORY = os.path.join(ROOT, "assets", "Story")

# The game's dusk: its sky's stops, its rock, its fire.
SKY = [(0.0, "#0a0a1e"), (0.3, "#17143a"), (0.55, "#33234f"), (0.74, "#6a3862"), (0.88, "#b35f62"), (1.0, "#eea064")]
NIGHT_SKY = [(0.0, "#07071a"), (0.45, "#141233"), (0.8, "#2a1f48"), (1.0, "#4a2d55")]
MEMORY_SKY = [(0.0, "#1d1530"), (0.45, "#4a3050"), (0.8, "#9a5e5a"), (1.0, "#d89a68")]
ROCK_FAR = "#3d3458"
ROCK_NEAR = "#241d36"
ROCK_RIM = "#b7a6cf"
PINE = "#1b1428"
LANTERN = "#ffcf7a"
FIRE = "#ffb347"
EMBER = "#ff7a2a"
GOLD = "#ffd98a"
STAR = "#fff6e0"
MIST = "#cfc4e6"


# Soft lights: every glow is a radial fade from its colour to nothing, as in the game.
GLOWS = "".join(
    f'<radialGradient id="{name}">{svg_art.stops([(0, colour), (0.4, colour), (1, colour)], [0.6, 0.22, 0])}</radialGradient>'
    for name, colour in (("gold", "#ffd98a"), ("fire", "#ffb347"), ("ember", "#ff7a2a"), ("pale", "#fff2d2"),
                         ("sun", "#ffb56b")))
SOFT = '<filter id="soft" x="-20%" y="-100%" width="140%" height="300%"><feGaussianBlur stdDeviation="5"/></filter>'


def glow(x, y, r, kind="gold", opacity=1.0, ry=None):
    return (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r:.1f}" ry="{(ry or r):.1f}" fill="url(#{kind})" '
            f'fill-opacity="{opacity:.2f}"/>')


def sky(w, h, colours=SKY, name="sky"):
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1">{svg_art.stops(colours)}</linearGradient>',
            f'<rect width="{w}" height="{h}" fill="url(#{name})"/>')


def stars(w, h, count, seed, bottom=0.6, bright=1.0):
    """Denser and brighter towards the top, as the game's sky is."""
    dice = svg_art.Dice(seed)
    out = ""
    for _ in range(count):
        x, y = dice() * w, (dice() ** 1.4) * h * bottom
        fade = 1 - y / (h * bottom)
        r = dice.between(0.7, 1.7) * (0.6 + 0.5 * fade)
        a = min(1.0, dice.between(0.35, 0.9) * (0.5 + 0.6 * fade) * bright)
        out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.2f}" fill="{STAR}" fill-opacity="{a:.2f}"/>'
    return out


def glint(x, y, s, opacity=1.0):
    """A star with four short rays, for the stars that matter."""
    return (glow(x, y, s * 3, "pale", 0.7 * opacity) +
            f'<path d="M{x - s * 2:.1f},{y:.1f}H{x + s * 2:.1f}M{x:.1f},{y - s * 2:.1f}V{y + s * 2:.1f}" '
            f'stroke="{STAR}" stroke-width="{max(0.8, s * 0.22):.1f}" stroke-opacity="{0.8 * opacity:.2f}"/>'
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{s * 0.45:.1f}" fill="#ffffff" fill-opacity="{opacity:.2f}"/>')


def moon(x, y, r):
    return (glow(x, y, r * 3, "pale", 0.6) +
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fbe9c6"/>'
            f'<circle cx="{x - r * 0.3:.1f}" cy="{y - r * 0.25:.1f}" r="{r * 0.2:.1f}" fill="#e9d2a6" fill-opacity="0.7"/>'
            f'<circle cx="{x + r * 0.35:.1f}" cy="{y + r * 0.3:.1f}" r="{r * 0.14:.1f}" fill="#e9d2a6" fill-opacity="0.6"/>')


def mote(x, y, s=1.0):
    """A light point as the game draws it: a white-gold core in a warm glow."""
    return (glow(x, y, 14 * s, "gold", 0.9) +
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{2.2 * s:.1f}" fill="#fffbe8"/>')


def motes(dice, count, region, s=1.0):
    x0, x1, y0, y1 = region
    return "".join(mote(dice.between(x0, x1), dice.between(y0, y1), s * dice.between(0.7, 1.2)) for _ in range(count))


# ---- Ground ----------------------------------------------------------------------------------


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


def rough_outline(corners, seed, rough=0.07, depth=3):
    dice = svg_art.Dice(seed)
    pts = [corners[0]]
    for a, b in zip(corners, corners[1:]):
        pts += jagged(a, b, dice, depth, rough)
    return pts


def hills(w, h, base, height, seed, colour, waves=5, opacity=1.0):
    """A low range closed down to the bottom edge."""
    dice = svg_art.Dice(seed)
    terms = [(k, dice.between(0.4, 1.0) / k, dice()) for k in range(1, waves + 1)]
    line = []
    for i in range(65):
        u = i / 64
        v = sum(a * math.sin(2 * math.pi * (k * u + p)) for k, a, p in terms)
        line.append((w * u, base - height * (0.5 + 0.4 * v)))
    return f'<polygon points="{svg_art.points([(0, h)] + line + [(w, h)])}" fill="{colour}" fill-opacity="{opacity}"/>'


def pine(x, y, s, colour=PINE):
    tree = [(x, y - 2.6 * s), (x + 0.55 * s, y - 1.4 * s), (x + 0.3 * s, y - 1.4 * s), (x + 0.9 * s, y - 0.2 * s),
            (x + 0.15 * s, y - 0.2 * s), (x + 0.15 * s, y + 0.4 * s), (x - 0.15 * s, y + 0.4 * s), (x - 0.15 * s, y - 0.2 * s),
            (x - 0.9 * s, y - 0.2 * s), (x - 0.3 * s, y - 1.4 * s), (x - 0.55 * s, y - 1.4 * s)]
    return f'<polygon points="{svg_art.points(tree)}" fill="{colour}"/>'


def old_pine(x, y, s):
    """A wind-bent pine with flat layered crowns, leaning out over the drop."""
    trunk = (f'<path d="M {x},{y} C {x + 6 * s},{y - 40 * s} {x - 20 * s},{y - 70 * s} {x + 18 * s},{y - 110 * s}" '
             f'stroke="{PINE}" stroke-width="{9 * s:.1f}" fill="none" stroke-linecap="round"/>'
             f'<path d="M {x + 4 * s},{y - 60 * s} C {x + 30 * s},{y - 70 * s} {x + 50 * s},{y - 64 * s} {x + 70 * s},{y - 76 * s}" '
             f'stroke="{PINE}" stroke-width="{5 * s:.1f}" fill="none" stroke-linecap="round"/>')
    crowns = ""
    for cx, cy, rx in ((x + 18, y - 112, 46), (x + 62, y - 80, 34), (x - 6, y - 88, 30)):
        crowns += (f'<ellipse cx="{x + (cx - x) * s:.1f}" cy="{y + (cy - y) * s:.1f}" rx="{rx * s:.1f}" ry="{10 * s:.1f}" '
                   f'fill="{PINE}"/>')
    return trunk + crowns


# ---- The seven mountains and their lamps -----------------------------------------------------

PAGE_W, PAGE_H = 960, 540
# The pages are drawn at 960 x 540 and written at 800 x 450: sharp enough behind the words, and
# a third fewer bytes in the first download.
PAGE_SCALE = 800 / 960

# Left to right, from the home peak to the last and highest: (beacon x, beacon y, half width at
# the foot, shape). Each keeps the silhouette it has in the game: two horns round a saddle, a long
# back of pines, a needle by a sheer wall, two domes round a hollow, wind-cut fins with a window,
# a crescent horn, and a snow-capped spire far above the rest.
PEAKS = [
    (112, 392, 120, "horns"),     # 残阳峰, home
    (232, 380, 110, "pines"),     # 孤松岭
    (350, 352, 100, "needle"),    # 星落崖
    (466, 344, 110, "domes"),     # 雾隐山
    (586, 320, 110, "fins"),      # 听风岭
    (704, 296, 110, "crescent"),  # 月栖峰
    (842, 168, 150, "spire"),     # 长明顶, the last, far above the rest
]
GROUND = 470


def peak_outline(i, cx, top, half, shape):
    """Corners of one mountain from its left foot over its beacon's ledge to its right foot."""
    foot = GROUND + 20
    rise = foot - top
    left, right = (cx - half, foot), (cx + half, foot)
    ledge = [(cx - 10, top), (cx + 10, top)]
    if shape == "horns":
        middle = [(cx - half * 0.55, top + rise * 0.4), (cx - 34, top - 26), (cx - 20, top - 6)] + ledge + \
                 [(cx + 22, top - 8), (cx + 36, top - 22), (cx + half * 0.55, top + rise * 0.42)]
    elif shape == "pines":
        middle = [(cx - half * 0.75, top + rise * 0.3), (cx - half * 0.55, top + 6), (cx - 30, top + 2)] + ledge + \
                 [(cx + 30, top + 2), (cx + half * 0.55, top + 8), (cx + half * 0.8, top + rise * 0.35)]
    elif shape == "needle":
        middle = [(cx - half * 0.5, top + rise * 0.45), (cx - 26, top - 12), (cx - 34, top - 44), (cx - 16, top - 6)] + ledge + \
                 [(cx + 26, top - 12), (cx + 30, top + rise * 0.7), (cx + half * 0.6, top + rise * 0.8)]
    elif shape == "domes":
        middle = [(cx - half * 0.75, top + rise * 0.2), (cx - half * 0.55, top - 18), (cx - half * 0.3, top - 26),
                  (cx - 16, top - 6)] + ledge + [(cx + 16, top - 8), (cx + half * 0.3, top - 24), (cx + half * 0.55, top - 14),
                                                 (cx + half * 0.75, top + rise * 0.25)]
    elif shape == "fins":
        middle = [(cx - half * 0.55, top + rise * 0.3), (cx - 46, top - 18), (cx - 38, top - 4), (cx - 30, top - 30),
                  (cx - 18, top - 2)] + ledge + [(cx + 20, top - 4), (cx + 30, top - 34), (cx + 36, top - 10), (cx + 46, top - 24),
                                                 (cx + half * 0.55, top + rise * 0.3)]
    elif shape == "crescent":
        middle = [(cx - half * 0.5, top + rise * 0.35), (cx - 36, top - 20), (cx - 22, top - 48), (cx + 4, top - 60),
                  (cx + 22, top - 52), (cx + 4, top - 46), (cx - 12, top - 30), (cx - 14, top - 4)] + ledge + \
                 [(cx + 24, top + 6), (cx + half * 0.55, top + rise * 0.4)]
    else:  # "spire"
        middle = [(cx - half * 0.55, top + rise * 0.62), (cx - half * 0.3, top + rise * 0.45), (cx - 22, top + rise * 0.2),
                  (cx - 8, top + 6)] + ledge + [(cx + 10, top + 8), (cx + 30, top + rise * 0.3), (cx + half * 0.45, top + rise * 0.5),
                                                (cx + half * 0.7, top + rise * 0.75)]
    corners = [left] + middle + [right]
    pts = [corners[0]]
    dice = svg_art.Dice(50 + i)
    for a, b in zip(corners, corners[1:]):
        # The ledge stays flat, for the beacon; the rest breaks into crags.
        pts += [b] if (a in ledge and b in ledge) else jagged(a, b, dice, 2, 0.05)
    return pts


def peak_details(cx, top, shape, colour):
    """What marks a mountain besides its outline: the pines on its back, the window through its
    fins, the snow on the last summit."""
    if shape == "pines":
        return "".join(pine(cx + dx, top + 2 + abs(dx) * 0.05, 6, mix(colour, "#000000", 0.35)) for dx in (-48, -34, -22, 24, 38, 52))
    if shape == "fins":
        return f'<ellipse cx="{cx - 30}" cy="{top + 22}" rx="7" ry="5" fill="#2a2145"/>'
    if shape == "spire":
        cap = [(cx - 8, top + 6), (cx - 16, top + 40), (cx - 6, top + 34), (cx + 4, top + 46), (cx + 14, top + 30), (cx + 10, top + 8)]
        return f'<polygon points="{svg_art.points(cap)}" fill="#e8e2f4" fill-opacity="0.8"/>'
    return ""


def fire(x, y, s=1.0, reach=1.0):
    """A beacon burning on its summit, the same fire the lit mountains of the game carry."""
    flame = [(-12, 0), (-6, -22), (-1, -12), (4, -30), (8, -12), (13, 0)]
    core = [(-6, 0), (-1, -14), (2, -6), (5, -16), (8, 0)]
    def at(pts):
        return svg_art.points([(x + px * s, y + py * s) for px, py in pts])
    return (glow(x, y - 10 * s, 70 * s * reach, "fire", 0.8) + glow(x, y - 10 * s, 26 * s * reach, "gold", 0.8) +
            f'<polygon points="{at(flame)}" fill="{FIRE}"/><polygon points="{at(core)}" fill="#fff0b8"/>'
            f'<rect x="{x - 14 * s:.1f}" y="{y - 1 * s:.1f}" width="{28 * s:.1f}" height="{6 * s:.1f}" rx="{2 * s:.1f}" fill="#3a2a3a"/>')


def dark_lamp(x, y, s=1.0, smoke=False, ember=False):
    """A beacon gone out: the cold brazier, perhaps a thread of smoke or one last ember."""
    out = f'<rect x="{x - 14 * s:.1f}" y="{y - 1 * s:.1f}" width="{28 * s:.1f}" height="{6 * s:.1f}" rx="{2 * s:.1f}" fill="#4a3d5e"/>'
    if ember:
        out = (glow(x, y - 4 * s, 80 * s, "ember", 0.8) + glow(x, y - 4 * s, 22 * s, "fire", 0.9) +
               f'<ellipse cx="{x:.1f}" cy="{y - 2 * s:.1f}" rx="{8 * s:.1f}" ry="{4 * s:.1f}" fill="{EMBER}"/>') + out
    if smoke:
        out += (f'<path d="M {x},{y - 4 * s} c {-8 * s},{-16 * s} {10 * s},{-26 * s} {2 * s},{-44 * s} '
                f's {-12 * s},{-30 * s} {6 * s},{-56 * s}" stroke="{MIST}" stroke-opacity="0.35" stroke-width="{3 * s:.1f}" '
                'fill="none" stroke-linecap="round"/>')
    return out


def seven_peaks(lit, smoke=(), ember=(), tone="dusk", mist=True):
    """The row of seven mountains with their beacons; `lit` holds the indices (0 = home) that
    burn. Drawn back to front: the higher, the farther and paler."""
    colours = {"dusk": ("#3a3154", "#1c1530"), "night": ("#2f2748", "#161125"), "lit": ("#5a4470", "#2a1f3a")}[tone]
    order = sorted(range(len(PEAKS)), key=lambda i: PEAKS[i][1])
    out = ""
    for rank, i in enumerate(order):
        cx, top, half, shape = PEAKS[i]
        t = rank / (len(PEAKS) - 1)
        colour = mix(colours[0], colours[1], t)
        pts = peak_outline(i, cx, top, half, shape)
        out += f'<polygon points="{svg_art.points(pts)}" fill="{colour}"/>'
        if tone == "lit":
            # The beacon's light spills down its own slopes.
            out += (f'<clipPath id="peak{i}"><polygon points="{svg_art.points(pts)}"/></clipPath>'
                    f'<g clip-path="url(#peak{i})">{glow(cx, top + 30, half * 1.2, "fire", 0.55, ry=(GROUND - top) * 0.9)}</g>')
        # A pale rim on the sunset side of each summit.
        rim = [p for p in pts if p[0] <= cx and p[1] < top + (GROUND - top) * 0.5]
        out += (f'<polyline points="{svg_art.points(rim)}" fill="none" stroke="{ROCK_RIM}" stroke-width="2" stroke-opacity="0.35" '
                'stroke-linejoin="round"/>')
        out += peak_details(cx, top, shape, colour)
        if shape == "domes" and mist:
            out += ('<g filter="url(#soft)">' + "".join(f'<ellipse cx="{cx + dx}" cy="{top + dy}" rx="{rx}" ry="8" fill="{MIST}" '
                                                        'fill-opacity="0.3"/>' for dx, dy, rx in ((-30, 40, 70), (20, 58, 80), (-10, 78, 90)))
                    + '</g>')
    for i, (cx, top, half, shape) in enumerate(PEAKS):
        s = 1.5 if i == len(PEAKS) - 1 else 1.0
        out += fire(cx, top, s) if i in lit else dark_lamp(cx, top, s, smoke=i in smoke, ember=i in ember)
    return out


def lamp_road(points_, width=3, opacity=0.5, dash="2 12"):
    return (f'<polyline points="{svg_art.points(points_)}" fill="none" stroke="{GOLD}" stroke-opacity="{opacity}" stroke-width="{width}" '
            f'stroke-dasharray="{dash}" stroke-linecap="round" stroke-linejoin="round"/>')


def lamp_tops():
    return [(cx, top - 12) for cx, top, _, _ in PEAKS]


def mix(a, b, t):
    ca = [int(a[k:k + 2], 16) for k in (1, 3, 5)]
    cb = [int(b[k:k + 2], 16) for k in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


# ---- The game's crow, and the shades ---------------------------------------------------------


def svg_inside(text):
    return text[text.index("</defs>") + len("</defs>"):text.rindex("</svg>")]


def game_crow(x, y, width, pose="glide", turn=0.0, flip=False, lit=True, tired=False):
    """The crow of the game, its body's centre at (x, y), `width` pixels from tail to beak,
    turned `turn` degrees (negative climbs) and facing left when `flip`. Poses: "glide", "up"
    and "down" (the wing beat's top and bottom), "rest" (sitting, wings tucked)."""
    if pose == "rest":
        drawing = crow_art.rest()
    else:
        angle, fold = {"glide": (30, 0.0), "up": crow_art.FLAP[0], "down": crow_art.FLAP[4]}[pose]
        drawing = crow_art.crow(angle, fold, tired=tired)
    k = width / crow_art.W
    sx = -k if flip else k
    halo = glow(x, y, width * 0.8, "gold", 0.5) if lit else ""
    return (halo + f'<g transform="translate({x:.1f} {y:.1f}) rotate({turn:.1f}) scale({sx:.4f} {k:.4f}) '
            f'translate({-crow_art.CX} {-crow_art.CY})">{svg_inside(drawing)}</g>')


def perched(feet_x, feet_y, width):
    """The resting crow standing with its feet at (feet_x, feet_y)."""
    k = width / crow_art.W
    # Where the rest pose's feet fall, from the body's centre, at full size.
    return game_crow(feet_x - 22 * k, feet_y - 26 * k, width, pose="rest")


_shades = iter(range(10 ** 6))


def shade(x, y, s=1.0, eyes="open", lean=0.0):
    """One of the shades, the game's own (make_world_art.py draws it), its middle at (x, y), `s` 1
    about 56 pixels across its veil, leaning `lean` degrees; eyes "shut" when it rests under its
    lamp again."""
    size = 110 * s  # the monster picture's 160 pixels hold a veil of about 80
    drawing = svg_art.nested(world_art.monster(), "monster", f"shade{next(_shades)}", 0, 0)
    sleep = ""
    if eyes == "shut":
        # Lids of the veil's own colour over the eyes, and a calm line for each.
        for side in (-1, 1):
            ex, ey = 80 + side * 14, 64
            sleep += (f'<ellipse cx="{ex}" cy="{ey}" rx="14" ry="9" fill="{world_art.SHADE_CORE}"/>'
                      f'<path d="M {ex - 7},{ey - 1} q 7,5 14,0" stroke="{world_art.EYE}" stroke-opacity="0.6" stroke-width="2.2" '
                      'fill="none" stroke-linecap="round"/>')
    return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({lean:.1f}) scale({size / 160:.4f}) translate(-80 -80)">'
            f'{drawing}{sleep}</g>')


# ---- The pages -------------------------------------------------------------------------------


def page(body, defs=""):
    return svg_art.svg(PAGE_W, PAGE_H, body, GLOWS + SOFT + defs, PAGE_SCALE)


def intro_1():
    """Why the hills went dark: the seven beacons cold, the road to the stars broken, smoke
    still rising from the highest; only the home peak keeps an ember of the sunset."""
    w, h = PAGE_W, PAGE_H
    defs, back = sky(w, h)
    dice = svg_art.Dice(11)
    tops = lamp_tops()
    # What is left of the road: faint pieces from the summit up into the stars.
    road = [(842, 150), (800, 100), (740, 64), (660, 40), (560, 30)]
    broken = "".join(lamp_road([a, b], 2, 0.22, "2 14") for j, (a, b) in enumerate(zip(road, road[1:])) if j % 2 == 0)
    drift = "".join(mote(842 + dice.between(-120, 60), dice.between(40, 140), dice.between(0.5, 0.8)) for _ in range(7))
    body = (back + stars(w, h, 70, 1) + glow(w * 0.12, h * 0.8, w * 0.5, "sun", 0.45, ry=h * 0.4)
            + hills(w, h, 430, 70, 3, "#5a4670", waves=6) + broken + drift
            + seven_peaks(lit=(), smoke=(6,), ember=(0,)) + lamp_road(tops[:6], 2, 0.12)
            + hills(w, h, 508, 36, 8, "#120d1f"))
    return page(body, defs)


def intro_2():
    """What the shades are, and who wakes: the crow on the home peak's ember, the scattered
    light over the night, and the lampless shadows drifting among it."""
    w, h = PAGE_W, PAGE_H
    defs, back = sky(w, h, [(0.0, "#0a0a1e"), (0.4, "#1a163d"), (0.7, "#3f2a55"), (0.9, "#8a4a62"), (1.0, "#c8785e")])
    dice = svg_art.Dice(4)
    home = (250, 396)
    ridge = rough_outline([(0, h), (0, 440), (110, 420), (200, 402), home, (300, 400), (380, 432), (520, 474), (w, 492), (w, h)],
                          7, 0.03)
    body = (back + stars(w, h, 80, 2) + moon(820, 96, 30)
            + hills(w, h, 400, 80, 5, "#3a2d57", waves=6) + hills(w, h, 450, 50, 12, "#2a2042", waves=4)
            + motes(dice, 16, (380, 930, 60, 330)) + motes(dice, 5, (40, 360, 60, 250))
            + shade(560, 200, 1.3, lean=6) + shade(700, 270, 1.0, lean=-4) + shade(860, 190, 0.9, lean=8)
            + f'<polygon points="{svg_art.points(ridge)}" fill="#140f22"/>'
            + f'<polyline points="{svg_art.points([p for p in ridge if 60 < p[0] < 330])}" fill="none" stroke="{ROCK_RIM}" '
              'stroke-width="2" stroke-opacity="0.3"/>'
            + dark_lamp(home[0] + 60, 400, 1.4, ember=True)
            + perched(home[0], home[1], 150))
    return page(body, defs)


def ending_1():
    """The path to the stars: all seven beacons burning, joined into one road from the home peak
    over the highest summit and on up into the sky, and the crow climbing it."""
    w, h = PAGE_W, PAGE_H
    defs, back = sky(w, h, [(0.0, "#0a0a24"), (0.35, "#1e1a48"), (0.65, "#45305e"), (0.88, "#a25a66"), (1.0, "#eea064")])
    defs += (f'<linearGradient id="beam" x1="0" y1="1" x2="0" y2="0">{svg_art.stops([(0, GOLD), (1, GOLD)], [0.45, 0])}</linearGradient>')
    tops = lamp_tops()
    # The road leaves the last summit and climbs in a curve to where the stars are thickest.
    climb = [(842, 150), (812, 110), (770, 76), (716, 50), (650, 32), (580, 22)]
    beam = (f'<path d="M 828,156 C 800,110 730,60 560,14 L 600,6 C 750,44 820,96 856,156 Z" fill="url(#beam)"/>')
    sparks = "".join(mote(x, y, 0.6 + 0.1 * k) for k, (x, y) in enumerate(climb[1:]))
    star_crowd = "".join(glint(x, y, s, 0.9) for x, y, s in ((560, 20, 5), (500, 46, 3.5), (620, 70, 3), (450, 30, 4),
                                                             (380, 60, 3), (680, 24, 3.5)))
    body = (back + stars(w, h, 110, 3, bottom=0.7, bright=1.2) + star_crowd + beam
            + hills(w, h, 440, 60, 21, "#6a4a78", waves=6)
            + seven_peaks(lit=range(7), tone="lit") + lamp_road(tops, 3, 0.55) + lamp_road(climb, 3, 0.6) + sparks
            + hills(w, h, 508, 36, 9, "#150f22")
            + game_crow(688, 112, 110, pose="up", turn=-28, flip=True))
    return page(body, defs)


def crow_in_stars(x, y, width):
    """The old keeper, become stars: the crow's own shape, faint in the sky, a star at its eye,
    its wing tip and its tail."""
    k = width / crow_art.W
    ghost = f'<g opacity="0.3">{game_crow(x, y, width, pose="up", lit=False)}</g>'
    # Head, wing tip and tail of the up pose, from the body's centre, at full size.
    points_ = [(49, -16), (-40, -80), (-76, -4), (0, 0)]
    return ghost + "".join(glint(x + px * k, y + py * k, 3.4 if j < 3 else 2.4) for j, (px, py) in enumerate(points_))


def ending_2():
    """The finale, home: seven peaks and seven beacons burning, the shades asleep under them,
    the old keeper traced in the stars, and the crow back on the home peak beside its fire."""
    w, h = PAGE_W, PAGE_H
    defs, back = sky(w, h, [(0.0, "#0c0b26"), (0.4, "#241d4e"), (0.7, "#4d3462"), (0.9, "#b0656a"), (1.0, "#f0a868")])
    tops = lamp_tops()
    body = (back + stars(w, h, 100, 6, bottom=0.7, bright=1.1) + crow_in_stars(480, 110, 190) + moon(150, 80, 24)
            + hills(w, h, 440, 60, 17, "#6a4a78", waves=6)
            + seven_peaks(lit=range(7), tone="lit") + lamp_road(tops, 3, 0.45)
            + "".join(shade(cx + 30, top + 36, 0.45, eyes="shut") for cx, top, _, _ in PEAKS[1:])
            + hills(w, h, 508, 30, 4, "#150f22")
            + perched(PEAKS[0][0] - 44, PEAKS[0][1] + 17, 92))
    return page(body, defs)


# ---- The markers' pictures -------------------------------------------------------------------

CARD_W, CARD_H = 480, 320

STORIES = range(1, 7)  # the story markers of the world, by their story id, one per leg


def card_sky(n):
    """The markers that remember the past are drawn in a warmer, older light."""
    return sky(CARD_W, CARD_H, MEMORY_SKY if n in (1, 4) else SKY, f"sky{n}")


def motif(n):
    """Each marker's picture, in the order the story is told along the legs."""
    w, h = CARD_W, CARD_H
    dice = svg_art.Dice(30 + n)
    if n == 1:
        # The old pine remembers the crows who carried starlight to the lamps each dusk.
        ridge = rough_outline([(w * 0.45, h), (300, 190), (380, 176), (w + 10, 200), (w + 10, h)], 61, 0.04)
        flock = "".join(game_crow(x, y, 44, pose="up" if k % 2 else "down", lit=False) + mote(x + 26, y + 4, 0.7)
                        for k, (x, y) in enumerate(((70, 150), (130, 118), (195, 96))))
        return (hills(w, h, 230, 40, 41, "#5a3e5e") + f'<polygon points="{svg_art.points(ridge)}" fill="{ROCK_NEAR}"/>'
                + old_pine(356, 184, 0.9) + fire(420, 182, 0.8) + flock)
    if n == 2:
        # The lamps burned fallen starlight: stars come down on the cliff, and scatter as motes.
        falls = "".join(f'<line x1="{x}" y1="{y}" x2="{x + 60}" y2="{y + 70}" stroke="{STAR}" stroke-opacity="0.55" '
                        f'stroke-width="2" stroke-linecap="round"/>' + glint(x + 62, y + 72, 2.6)
                        for x, y in ((150, 20), (230, 6), (300, 40)))
        cliff = rough_outline([(250, h), (262, 200), (300, 184), (350, 190), (356, 250), (372, 300), (w + 10, h)], 62, 0.05)
        return (hills(w, h, 240, 40, 42, "#3f2f5a") + falls
                + f'<polygon points="{svg_art.points(cliff)}" fill="{ROCK_NEAR}"/>' + dark_lamp(318, 186, 1.2)
                + motes(dice, 7, (60, 250, 100, 220), 0.9) + game_crow(110, 200, 64, pose="glide"))
    if n == 3:
        # The shades in the mist were the lamps' own shadows; now they guard the stray light.
        mist = ('<g filter="url(#soft)">' + "".join(f'<ellipse cx="{120 + 90 * (i % 3)}" cy="{110 + 34 * i}" rx="{220 - 10 * i}" ry="11" '
                                                   f'fill="{MIST}" fill-opacity="{0.16 + 0.05 * i:.2f}"/>' for i in range(4)) + '</g>')
        return (hills(w, h, 240, 50, 43, "#3a2d57") + mote(300, 140, 1.2) + mote(350, 170, 0.9)
                + shade(260, 150, 1.1, lean=6) + shade(390, 130, 0.9, lean=-6) + shade(330, 208, 0.8)
                + mist + game_crow(90, 100, 66, pose="glide", flip=False))
    if n == 4:
        # The old keeper flew the lamp road up to the stars and never came back; the highest
        # beacon went out that night.
        swirls = "".join(f'<path d="M {40 + 130 * i},{210 - 12 * i} q 40,-26 80,0 t 60,-8" stroke="#f2e0ff" '
                         f'stroke-opacity="0.35" stroke-width="3" fill="none" stroke-linecap="round"/>' for i in range(3))
        summit = rough_outline([(250, h), (330, 180), (356, 150), (380, 176), (w + 10, 240), (w + 10, h)], 64, 0.05)
        road = lamp_road([(356, 140), (300, 100), (230, 66), (150, 40)], 3, 0.45)
        return (hills(w, h, 250, 40, 44, "#5a3e5e") + swirls + road
                + f'<polygon points="{svg_art.points(summit)}" fill="{ROCK_NEAR}"/>' + dark_lamp(356, 150, 0.9, smoke=True)
                + game_crow(170, 56, 70, pose="up", turn=-20, flip=True, tired=True))
    if n == 5:
        # The moon knows the road: when all seven lamps burn, it will reach the stars again.
        road = [(150, 226), (200, 204), (240, 176), (270, 142), (290, 104), (300, 66)]
        dots = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="{GOLD}" fill-opacity="0.5"/>' for x, y in road)
        ledge = rough_outline([(-10, h), (-10, 236), (60, 226), (130, 232), (200, h)], 65, 0.04)
        return (moon(410, 96, 30) + hills(w, h, 250, 40, 45, "#3f2f5a") + lamp_road(road + [(304, 34)], 2, 0.35)
                + dots + glint(304, 30, 4.5) + f'<polygon points="{svg_art.points(ledge)}" fill="{ROCK_NEAR}"/>'
                + perched(76, 229, 70))
    # The last summit, its lamp the first to go out, with the six lit ones far below.
    spire = rough_outline([(200, h), (270, 180), (310, 90), (326, 64), (344, 96), (380, 190), (450, h)], 66, 0.04)
    lows = "".join(fire(x, y, 0.35) for x, y in ((30, 256), (70, 244), (110, 252), (150, 236), (190, 246), (230, 238)))
    return (hills(w, h, 262, 24, 46, "#3a2d57") + lows + f'<polygon points="{svg_art.points(spire)}" fill="{ROCK_NEAR}"/>'
            + dark_lamp(326, 64, 1.0) + shade(380, 120, 0.8, lean=-6) + shade(262, 150, 0.7, lean=6)
            + game_crow(150, 130, 66, pose="up", turn=-18))


def narrative(n):
    w, h = CARD_W, CARD_H
    defs, back = card_sky(n)
    caption = f'<rect x="0" y="{h - 62}" width="{w}" height="62" fill="#0c0916" fill-opacity="0.72"/>'
    frame = f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="14" fill="none" stroke="{GOLD}" stroke-width="4" stroke-opacity="0.8"/>'
    clip = f'<clipPath id="card"><rect width="{w}" height="{h}" rx="16"/></clipPath>'
    body = f'<g clip-path="url(#card)">{back}{stars(w, h, 30, n)}{motif(n)}{caption}</g>{frame}'
    return svg_art.svg(w, h, body, GLOWS + SOFT + defs + clip)


PICTURES = {
    "intro_1": intro_1,
    "intro_2": intro_2,
    "ending_1": ending_1,
    "ending_2": ending_2,
}
PICTURES.update({f"narrative_{n:02d}": (lambda n=n: narrative(n)) for n in STORIES})


def main():
    return svg_art.render_all({os.path.join(STORY, name + ".png"): draw for name, draw in PICTURES.items()}, __doc__)


if __name__ == "__main__":
    sys.exit(main())
