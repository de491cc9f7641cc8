#!/usr/bin/env python3
"""Draws the module's object icons (16 x 16 PNG files named by their resource number) into a
directory: tables, views, queries, forms, reports, their folders and the database, each in a
normal and a high-contrast look. Standard library only."""

import struct
import sys
import zlib
from pathlib import Path

SIZE = 16

# Shapes as rows of 16 characters: '#' outline, '+' fill, '.' nothing.
SHAPES = {
    "table": ["................",
              ".##############.",
              ".#++++++++++++#.",
              ".##############.",
              ".#....#....#..#.",
              ".##############.",
              ".#....#....#..#.",
              ".##############.",
              ".#....#....#..#.",
              ".##############.",
              ".#....#....#..#.",
              ".##############.",
              "................",
              "................",
              "................",
              "................"],
    "view": ["................",
             ".##############.",
             ".#++++++++++++#.",
             ".##############.",
             ".#............#.",
             ".#...######...#.",
             ".#..#......#..#.",
             ".#.#..####..#.#.",
             ".#..#......#..#.",
             ".#...######...#.",
             ".#............#.",
             ".##############.",
             "................",
             "................",
             "................",
             "................"],
    "query": ["................",
              "...#######......",
              "..#.......#.....",
              "..#.......#.....",
              "..#.......#.....",
              "..#.......#.....",
              "...#######......",
              "........###.....",
              ".........###....",
              "..........###...",
              "...........###..",
              "............##..",
              "................",
              "................",
              "................",
              "................"],
    "form": ["................",
             ".##############.",
             ".#............#.",
             ".#.###.######.#.",
             ".#............#.",
             ".#.###.######.#.",
             ".#............#.",
             ".#.###.######.#.",
             ".#............#.",
             ".#.....####...#.",
             ".#............#.",
             ".##############.",
             "................",
             "................",
             "................",
             "................"],
    "report": ["................",
               "..###########...",
               "..#.........#...",
               "..#.#######.#...",
               "..#.........#...",
               "..#.##.####.#...",
               "..#.##.####.#...",
               "..#.##.####.#...",
               "..#.........#...",
               "..#.#######.#...",
               "..#.........#...",
               "..###########...",
               "................",
               "................",
               "................",
               "................"],
    "folder": ["................",
               "................",
               ".#####..........",
               ".#+++#######....",
               ".#+++++++++#....",
               ".###########....",
               ".#+++++++++#....",
               ".#+++++++++#....",
               ".#+++++++++#....",
               ".#+++++++++#....",
               ".###########....",
               "................",
               "................",
               "................",
               "................",
               "................"],
    "database": ["................",
                 "....########....",
                 "..##++++++++##..",
                 "..#++++++++++#..",
                 "..##++++++++##..",
                 "..#.########.#..",
                 "..#..........#..",
                 "..##........##..",
                 "..#.########.#..",
                 "..#..........#..",
                 "..##........##..",
                 "....########....",
                 "................",
                 "................",
                 "................",
                 "................"],
}

# Resource numbers: (normal, high contrast), the shape, and what tells folders apart.
ICONS = [
    (19200, 19221, "table", None),
    (19201, 19222, "view", None),
    (19207, 19223, "query", None),
    (19251, 19253, "form", None),
    (19252, 19254, "report", None),
    (19202, 19217, "folder", (0x40, 0x80, 0xC0)),   # tables
    (19206, 19216, "folder", (0x40, 0xA0, 0x40)),   # queries
    (19255, 19214, "folder", (0xC0, 0x80, 0x20)),   # forms
    (19224, 19213, "folder", (0xA0, 0x40, 0xA0)),   # reports
    (19208, 19219, "database", None),
]

NORMAL = {"#": (0x30, 0x30, 0x30, 0xFF), "+": (0x90, 0xB0, 0xE0, 0xFF)}
HIGH_CONTRAST = {"#": (0xFF, 0xFF, 0xFF, 0xFF), "+": (0x00, 0x00, 0x00, 0xFF)}


def png(rows):
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(shape, colours, mark):
    rows = []
    for line in SHAPES[shape]:
        rows.append([colours.get(c, (0, 0, 0, 0)) if c != "+" or not mark
                     else mark + (0xFF,) for c in line])
    return rows


def main(out_dir):
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    for normal, contrast, shape, mark in ICONS:
        (out / f"{normal}.png").write_bytes(png(draw(shape, NORMAL, mark)))
        # High contrast: light on dark, folder marks kept only as a lighter fill.
        hc_mark = tuple(min(255, c + 0x60) for c in mark) if mark else None
        (out / f"{contrast}.png").write_bytes(png(draw(shape, HIGH_CONTRAST, hc_mark)))


if __name__ == "__main__":
    main(sys.argv[1])
