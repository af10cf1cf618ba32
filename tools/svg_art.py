"""Shared by the art tools: each picture is drawn as SVG text and rendered to PNG by rsvg-convert
(Debian's librsvg2-bin), then squeezed: to at most 256 colours by pngquant where that keeps the
look (its quality 90 of 100 or better; the flat shapes and soft glows here reach it, and the
pictures come to half their bytes, which a phone on mobile data waits for), then losslessly by
optipng. The PNGs are committed; the tools only need running when art changes.

A picture whose SVG does not parse, that renders to a size other than the one it declares, or
that does not come out as a PNG stops the tool with its name, and the committed file stays as
it was: each PNG is written beside its target and moved over it only once it is whole."""
import argparse
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "assets", "Art")
FONTS = os.path.join(ROOT, "assets", "Fonts")

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def svg(width, height, body, defs="", scale=1.0):
    """Drawn in a `width` x `height` space; the PNG is `scale` times that size."""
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


class ArtError(Exception):
    pass


def declared_size(text, name):
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError as e:
        raise ArtError(f"{name}: the drawing is not well-formed SVG ({e})")
    try:
        return int(float(root.attrib["width"])), int(float(root.attrib["height"]))
    except (KeyError, ValueError):
        raise ArtError(f"{name}: the drawing gives no whole width and height")


def png_size(path, name):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        raise ArtError(f"{name}: rsvg-convert did not write a PNG")
    return struct.unpack(">II", head[16:24])


def render_one(target, text, folder, env):
    name = os.path.relpath(target, ROOT)
    size = declared_size(text, name)
    if size[0] <= 0 or size[1] <= 0:
        raise ArtError(f"{name}: the drawing is {size[0]} x {size[1]} pixels")
    source = os.path.join(folder, os.path.splitext(os.path.basename(target))[0] + ".svg")
    with open(source, "w") as f:
        f.write(text)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    partial = target + ".partial"
    try:
        run(["rsvg-convert", "-o", partial, source], name, env)
        if png_size(partial, name) != size:
            raise ArtError(f"{name}: rendered {png_size(partial, name)}, the drawing says {size}")
        squeeze(partial, name)
        os.replace(partial, target)
    finally:
        if os.path.exists(partial):
            os.remove(partial)
    print(f"wrote {name} ({os.path.getsize(target)} bytes)")


# pngquant's exit code when the picture cannot keep its quality in 256 colours, or would not
# get smaller: the picture stays in full colour.
PNGQUANT_KEPT_AS_IS = (98, 99)


def squeeze(png, name):
    if not shutil.which("pngquant"):
        raise ArtError(f"{name}: needs pngquant (scripts/install-deps.sh installs it)")
    done = subprocess.run(["pngquant", "--quality=90-100", "--speed", "1", "--strip", "--skip-if-larger", "--force",
                           "--output", png, png], capture_output=True, text=True)
    if done.returncode not in (0, *PNGQUANT_KEPT_AS_IS):
        raise ArtError(f"{name}: pngquant failed: {done.stderr.strip()}")
    run(["optipng", "-quiet", "-o2", "-strip", "all", png], name, None)


def run(command, name, env):
    if not shutil.which(command[0]):
        raise ArtError(f"{name}: needs {command[0]} (scripts/install-deps.sh installs it)")
    done = subprocess.run(command, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        raise ArtError(f"{name}: {command[0]} failed: {done.stderr.strip()}")


SHEET_WIDTH = 1024  # pixels; rows of a sheet wrap here
SHEET_GAP = 2       # pixels between packed pictures, so linear sampling never bleeds


def nested(text, name, prefix, x, y):
    """The picture's SVG as an element placed at (x, y) inside a sheet, its ids made its own."""
    root = ElementTree.fromstring(text)
    width, height = declared_size(text, name)
    view = root.attrib.get("viewBox", f"0 0 {width} {height}")
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    inner = re.sub(r'id="([^"]+)"', rf'id="{prefix}_\1"', inner)
    inner = re.sub(r'url\(#([^)]+)\)', rf'url(#{prefix}_\1)', inner)
    return f'<svg x="{x}" y="{y}" width="{width}" height="{height}" viewBox="{view}">{inner}</svg>'


def render_sheet(target, members, folder, env):
    """Packs `members` ((PNG path, SVG text) in order) into one picture at `target` in rows, and
    lists their regions in sheets.json beside it; their own PNGs, if any are left, are removed."""
    place = os.path.dirname(target)
    sheet = os.path.splitext(os.path.basename(target))[0]
    body, regions = "", {}
    x = y = row = width = 0
    for i, (path, text) in enumerate(members):
        name = os.path.relpath(path, ROOT)
        if os.path.dirname(path) != place:
            raise ArtError(f"{name}: a sheet packs pictures of its own folder only ({os.path.relpath(place, ROOT)})")
        w, h = declared_size(text, name)
        if w > SHEET_WIDTH:
            raise ArtError(f"{name}: {w} pixels is wider than a sheet")
        if x + w > SHEET_WIDTH:
            x, y, row = 0, y + row + SHEET_GAP, 0
        body += nested(text, name, f"p{i}", x, y)
        regions[os.path.splitext(os.path.basename(path))[0]] = [sheet, x, y, w, h]
        x, row, width = x + w + SHEET_GAP, max(row, h), max(width, x + w)
    render_one(target, svg(width, y + row, body), folder, env)
    write_sheet_list(place, sheet, regions)
    for path, _ in members:
        if os.path.exists(path):
            os.remove(path)


def write_sheet_list(place, sheet, regions):
    """One entry a line, sorted, so that two tools' sheets merge without conflicts."""
    listing = os.path.join(place, "sheets.json")
    entries = {}
    if os.path.exists(listing):
        with open(listing) as f:
            entries = {k: v for k, v in json.load(f).items() if v[0] != sheet}
    entries.update(regions)
    lines = [f'  {json.dumps(k)}: {json.dumps(v)}' for k, v in sorted(entries.items())]
    with open(listing, "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")
    print(f"wrote {os.path.relpath(listing, ROOT)} ({len(regions)} pictures in {sheet})")


def render_all(pictures, description, fonts=None, sheets=None):
    """`pictures` maps each PNG path to a function that returns its SVG text. With `fonts`,
    rsvg-convert sees only the fonts in that folder, so text renders the same on every machine.
    `sheets` maps a sheet's PNG path to the paths of the pictures packed into it; those are
    drawn only there."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--svg-dir", help="also keep the SVG sources here")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        env = None
        if fonts:
            config = os.path.join(scratch, "fonts.conf")
            with open(config, "w") as f:
                f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd">'
                        f'<fontconfig><dir>{fonts}</dir><cachedir>{os.path.join(scratch, "cache")}</cachedir></fontconfig>')
            env = dict(os.environ, FONTCONFIG_FILE=config)
        folder = args.svg_dir or scratch
        os.makedirs(folder, exist_ok=True)
        sheets = sheets or {}
        packed = {path for members in sheets.values() for path in members}
        try:
            for target, draw in pictures.items():
                if target not in packed:
                    render_one(target, draw(), folder, env)
            for target, members in sheets.items():
                render_sheet(target, [(path, pictures[path]()) for path in members], folder, env)
        except ArtError as e:
            print(f"{os.path.basename(sys.argv[0])}: {e}", file=sys.stderr)
            return 1
    return 0
