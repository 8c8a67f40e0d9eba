#!/usr/bin/env python3
"""Draws the translation editor's placeholder icons (plain shapes, RGBA PNG).

Run from this folder; the PNG files it writes are committed."""
import math
import struct
import zlib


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


def square(color, size=32, inner=None):
    def pixel(x, y):
        if 3 <= x < size - 3 and 3 <= y < size - 3:
            if inner and inner(x, y):
                return (255, 255, 255, 255)
            return color + (255,)
        return (0, 0, 0, 0)
    return pixel


write_png("s_check_on.png", 16, disc((40, 160, 60)))
write_png("s_check_off.png", 16, disc((230, 140, 30)))
write_png("s_check_obsolete.png", 16, disc((150, 150, 150)))
write_png("s_check_danger.png", 16, disc((210, 40, 40)))
write_png("s_check_warning.png", 16, disc((230, 200, 30)))
write_png("s_check_empty.png", 16, disc((120, 120, 120), ring=True))
write_png("refresh.png", 32, disc((40, 110, 200), 32, ring=True))
write_png("save.png", 32, square((40, 90, 170), inner=lambda x, y: 8 <= x < 24 and 5 <= y < 13))
write_png("traductor.png", 32, square((60, 140, 90), inner=lambda x, y: 8 <= x < 24 and (y in (10, 11, 16, 17, 22, 23))))
write_png("settings.png", 32, disc((110, 110, 120), 32))
write_png("export.png", 32, square((190, 110, 40), inner=lambda x, y: abs(x - 16) < 3 and 7 <= y < 25))
write_png("clear.png", 16, disc((160, 60, 60), 16, ring=True))
