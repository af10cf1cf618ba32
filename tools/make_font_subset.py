#!/usr/bin/python3
"""Cuts the game's font down to the characters it shows and writes it under assets/Fonts.

    tools/make_font_subset.py [--font FILE]

Needs Debian's python3-fonttools (hence /usr/bin/python3, not whatever python3 comes first on
the PATH) and the font package fonts-lxgw-wenkai. The characters are the printable ASCII ones,
those listed in tools/font_chars.txt, and every non-ASCII character in src/**/*.cpp, src/**/*.h
and assets/**/*.json. What was found in those files is written back into font_chars.txt below
its marker line, so the list stays the full record of what the subset holds.

The SIL Open Font License reserves the names "LXGW" and "霞鹜" for the unmodified fonts: a subset
is a modified version, so it is renamed, and the licence with the original copyright goes
beside it. Both files are committed, so a build needs neither this tool nor the font package.
"""
import argparse
import glob
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHARS = os.path.join(ROOT, "tools", "font_chars.txt")
FONTS = os.path.join(ROOT, "assets", "Fonts")
SOURCE_FONT = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf"
SOURCE_COPYRIGHT = "/usr/share/doc/fonts-lxgw-wenkai/copyright"
SOURCE_PACKAGE = "fonts-lxgw-wenkai"

FAMILY = "Dusk Crow Kai"
POSTSCRIPT = "DuskCrowKai-Regular"
OUTPUT = os.path.join(FONTS, "DuskCrowKai-subset.ttf")
LICENSE = os.path.join(FONTS, "DuskCrowKai-subset-OFL.txt")

MARKER = "# --- found in the game's files (written by tools/make_font_subset.py) ---"
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
PER_LINE = 40


def listed_chars(lines):
    chars = set()
    for line in lines:
        if not line.startswith("#"):
            chars.update(c for c in line.rstrip("\n") if c >= " ")
    return chars


def read_list():
    with open(CHARS, encoding="utf-8") as f:
        lines = f.readlines()
    for i, line in enumerate(lines):
        if line.rstrip("\n") == MARKER:
            return lines[:i], lines[i + 1:]
    sys.exit(f"{CHARS}: no marker line '{MARKER}'")


def game_files():
    patterns = ["src/**/*.cpp", "src/**/*.h", "assets/**/*.json"]
    for pattern in patterns:
        yield from sorted(glob.glob(os.path.join(ROOT, pattern), recursive=True))


def found_chars():
    chars = set()
    for path in game_files():
        with open(path, encoding="utf-8") as f:
            chars.update(c for c in f.read() if ord(c) > 0x7F)
    return chars


def write_list(kept, found):
    ordered = "".join(sorted(found))
    lines = [ordered[i:i + PER_LINE] + "\n" for i in range(0, len(ordered), PER_LINE)]
    with open(CHARS, "w", encoding="utf-8") as f:
        f.writelines(kept + [MARKER + "\n"] + lines)


def rename(font):
    name = font["name"]
    version = str(name.getDebugName(5) or "").split(";")[0].replace("Version ", "")
    # Every naming record goes, in every language, so no reserved name is left behind.
    name.names = [r for r in name.names if r.nameID not in (1, 2, 3, 4, 6, 16, 17, 18, 21, 22)]
    for name_id, text in ((1, FAMILY), (2, "Regular"), (3, f"{POSTSCRIPT};{version};subset"),
                          (4, FAMILY), (6, POSTSCRIPT)):
        name.setName(text, name_id, 3, 1, 0x409)
    for r in name.names:
        if any(reserved in str(r) for reserved in ("LXGW WenKai", "LXGWWenKai", "霞鹜")) and r.nameID != 0:
            sys.exit(f"name record {r.nameID} still carries a reserved name: {r}")


def write_license(source_font):
    with open(SOURCE_COPYRIGHT, encoding="utf-8") as f:
        copyright_text = f.read()
    notice = str(TTFont(source_font, lazy=True)["name"].getDebugName(0) or "").replace("\r\n", "\n")
    with open(LICENSE, "w", encoding="utf-8") as f:
        f.write(f"{os.path.basename(OUTPUT)} (font family \"{FAMILY}\")\n\n"
                f"A subset of {os.path.basename(source_font)} from the Debian package {SOURCE_PACKAGE},\n"
                "cut down to the characters this game shows by tools/make_font_subset.py and renamed,\n"
                "as the licence's Reserved Font Names require of a modified version. It is licensed\n"
                "under the SIL Open Font License 1.1, as the original is.\n\n"
                f"Copyright notice of the original font:\n\n{notice}\n\n"
                f"The package's copyright file ({SOURCE_COPYRIGHT}), with the licence's full text:\n\n"
                f"{copyright_text}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--font", default=SOURCE_FONT, help="the TrueType font to cut down")
    args = parser.parse_args()
    if not os.path.exists(args.font):
        sys.exit(f"{args.font} is missing: apt-get install {SOURCE_PACKAGE}")

    kept, _ = read_list()
    found = found_chars()
    write_list(kept, found)
    wanted = set(ASCII) | listed_chars(kept) | found

    font = TTFont(args.font)
    cmap = font.getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in cmap)
    if missing:
        sys.exit(f"{args.font} has no glyph for: {''.join(missing)} "
                 f"({', '.join(f'U+{ord(c):04X}' for c in missing)})")

    options = subset.Options()
    options.hinting = False        # scaled by the renderer's own rasteriser; hints only add bytes
    options.name_IDs = ["*"]       # keep the copyright and licence records; rename() does the rest
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["BASE", "vhea", "vmtx"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    rename(font)

    os.makedirs(FONTS, exist_ok=True)
    font.recalcTimestamp = False  # the same characters give the same bytes
    font.save(OUTPUT)
    write_license(args.font)
    print(f"{OUTPUT}: {len(wanted)} characters, {len(font.getGlyphOrder())} glyphs, "
          f"{os.path.getsize(OUTPUT)} bytes; {len(found)} non-ASCII characters found in the game's files")


if __name__ == "__main__":
    main()
