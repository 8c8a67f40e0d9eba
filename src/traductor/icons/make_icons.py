#!/usr/bin/env python3
"""Draws the translation editor's icons (plain shapes, RGBA PNG); its tool
bar's pictures come from the program's icon set, drawn at their size and at
1.5 and 2 times it.

Run from this folder; the PNG files it writes are committed."""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "widgets", "images"))
from icons import scaled_icons


def write_png(path, size, pixel):
    rows = b""
    for y in range(size):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def disc(color, size=16, ring=False):
    c = (size - 1) / 2.0
    r = size / 2.0 - 1
    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        if d > r:
            return (0, 0, 0, 0)
        if ring and d < r - 2:
            return (0, 0, 0, 0)
        return color + (255,)
    return pixel


write_png("s_check_on.png", 16, disc((40, 160, 60)))
write_png("s_check_off.png", 16, disc((230, 140, 30)))
write_png("s_check_obsolete.png", 16, disc((150, 150, 150)))
write_png("s_check_danger.png", 16, disc((210, 40, 40)))
write_png("s_check_warning.png", 16, disc((230, 200, 30)))
write_png("s_check_empty.png", 16, disc((120, 120, 120), ring=True))
scaled_icons("save.png", 32, (40, 90, 170), "disk")
scaled_icons("traductor.png", 32, (60, 140, 90), "bars")
scaled_icons("settings.png", 32, (110, 110, 120), "gear")
scaled_icons("export.png", 32, (190, 110, 40), "right")
# The apply group's segments show 16-pixel pictures.
scaled_icons("refresh.png", 16, (40, 110, 200), "refresh")
scaled_icons("clear.png", 16, (160, 60, 60), "cross")
