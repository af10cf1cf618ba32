"""Shared by the art tools: each picture is drawn as SVG text and rendered to PNG by rsvg-convert
(Debian's librsvg2-bin). The PNGs are committed; the tools only need running when art changes."""
import argparse
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "assets", "Art")
FONTS = os.path.join(ROOT, "assets", "Fonts")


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
        for target, draw in pictures.items():
            os.makedirs(os.path.dirname(target), exist_ok=True)
            source = os.path.join(folder, os.path.splitext(os.path.basename(target))[0] + ".svg")
            with open(source, "w") as f:
                f.write(draw())
            subprocess.run(["rsvg-convert", "-o", target, source], check=True, env=env)
            print("wrote", os.path.relpath(target, ROOT))
    return 0
