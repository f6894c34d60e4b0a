#!/usr/bin/env python3
"""Makes the scalable program icon from its pixel drawing.

The XPM file is the drawing; the SVG holds the same pixels as squares, so a
desktop that asks for a large icon gets the very same picture. With --check
nothing is written and the exit status tells whether the SVG is up to date.

    scripts/xpm-to-svg.py [--check] [XPM [SVG]]
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_XPM = ROOT / "resources" / "zeruzodevororaz.xpm"
DEFAULT_SVG = ROOT / "resources" / "zeruzodevororaz.svg"


def read_xpm(path):
    """Returns (width, height, {char: colour}, rows) of a one-char-per-pixel XPM."""
    text = re.sub(r"/\*.*?\*/", "", path.read_text(), flags=re.S)
    strings = re.findall(r'"([^"]*)"', text)
    width, height, ncolours, cpp = (int(v) for v in strings[0].split()[:4])
    if cpp != 1:
        raise SystemExit(f"{path}: only one character per pixel is supported")
    colours = {}
    for entry in strings[1:1 + ncolours]:
        char, rest = entry[0], entry[1:].split()
        colours[char] = rest[rest.index("c") + 1]
    rows = strings[1 + ncolours:1 + ncolours + height]
    if len(rows) != height or any(len(r) != width for r in rows):
        raise SystemExit(f"{path}: pixel rows do not match {width}x{height}")
    return width, height, colours, rows


def make_svg(width, height, colours, rows):
    """One rectangle per run of equal pixels in a row, crisp at any size."""
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Made by scripts/xpm-to-svg.py from zeruzodevororaz.xpm; do not edit. -->",
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">',
    ]
    for y, row in enumerate(rows):
        x = 0
        while x < width:
            end = x
            while end < width and row[end] == row[x]:
                end += 1
            colour = colours[row[x]]
            if colour.lower() != "none":
                lines.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="{colour}"/>')
            x = end
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    xpm = Path(paths[0]) if paths else DEFAULT_XPM
    svg = Path(paths[1]) if len(paths) > 1 else DEFAULT_SVG
    wanted = make_svg(*read_xpm(xpm))
    if check:
        if not svg.exists() or svg.read_text() != wanted:
            print(f"{svg} does not match {xpm}: run scripts/xpm-to-svg.py", file=sys.stderr)
            return 1
        print(f"{svg} matches {xpm}")
        return 0
    svg.write_text(wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
