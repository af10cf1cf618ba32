"""Shared by the art tools: each picture is drawn as SVG text and rendered to PNG by rsvg-convert
(Debian's librsvg2-bin), then squeezed losslessly by optipng. The PNGs are committed; the tools
only need running when art changes.

A picture whose SVG does not parse, that renders to a size other than the one it declares, or
that does not come out as a PNG stops the tool with its name, and the committed file stays as
it was: each PNG is written beside its target and moved over it only once it is whole."""
import argparse
import os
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
        run(["optipng", "-quiet", "-o2", "-strip", "all", partial], name, None)
        os.replace(partial, target)
    finally:
        if os.path.exists(partial):
            os.remove(partial)
    print(f"wrote {name} ({os.path.getsize(target)} bytes)")


def run(command, name, env):
    if not shutil.which(command[0]):
        raise ArtError(f"{name}: needs {command[0]} (scripts/install-deps.sh installs it)")
    done = subprocess.run(command, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        raise ArtError(f"{name}: {command[0]} failed: {done.stderr.strip()}")


def render_all(pictures, description, fonts=None):
    """`pictures` maps each PNG path to a function that returns its SVG text. With `fonts`,
    rsvg-convert sees only the fonts in that folder, so text renders the same on every machine."""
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
        try:
            for target, draw in pictures.items():
                render_one(target, draw(), folder, env)
        except ArtError as e:
            print(f"{os.path.basename(sys.argv[0])}: {e}", file=sys.stderr)
            return 1
    return 0
