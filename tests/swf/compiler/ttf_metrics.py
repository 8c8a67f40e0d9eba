#!/usr/bin/python3
"""Advance widths and ascent of characters read straight from a TrueType file
(head, hhea, hmtx and a format-4 cmap), scaled to a 1024-unit em, as JSON."""
import json
import struct
import sys


def tables(data):
    count, = struct.unpack_from('>H', data, 4)
    out = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from('>4sIII', data, 12 + 16 * i)
        out[tag.decode('latin-1')] = (offset, length)
    return out


def cmap4(data, offset):
    _, count = struct.unpack_from('>HH', data, offset)
    for i in range(count):
        platform, encoding, sub = struct.unpack_from('>HHI', data, offset + 4 + 8 * i)
        if platform == 3 and encoding == 1:
            start = offset + sub
            fmt, = struct.unpack_from('>H', data, start)
            if fmt != 4:
                continue
            segs = struct.unpack_from('>H', data, start + 6)[0] // 2
            ends = struct.unpack_from('>%dH' % segs, data, start + 14)
            starts = struct.unpack_from('>%dH' % segs, data, start + 16 + 2 * segs)
            deltas = struct.unpack_from('>%dh' % segs, data, start + 16 + 4 * segs)
            ro_at = start + 16 + 6 * segs
            offsets = struct.unpack_from('>%dH' % segs, data, ro_at)

            def glyph(c):
                for k in range(segs):
                    if starts[k] <= c <= ends[k]:
                        if offsets[k] == 0:
                            return (c + deltas[k]) & 0xFFFF
                        at = ro_at + 2 * k + offsets[k] + 2 * (c - starts[k])
                        g, = struct.unpack_from('>H', data, at)
                        return (g + deltas[k]) & 0xFFFF if g else 0
                return 0
            return glyph
    raise ValueError('no format 4 cmap')


def main(path, text):
    data = open(path, 'rb').read()
    t = tables(data)
    upem, = struct.unpack_from('>H', data, t['head'][0] + 18)
    ascender, descender = struct.unpack_from('>hh', data, t['hhea'][0] + 4)
    metrics_count, = struct.unpack_from('>H', data, t['hhea'][0] + 34)
    glyph = cmap4(data, t['cmap'][0])

    def advance(g):
        g = min(g, metrics_count - 1)
        return struct.unpack_from('>H', data, t['hmtx'][0] + 4 * g)[0]
    scale = 1024.0 / upem
    print(json.dumps({'ascent': ascender * scale, 'descent': -descender * scale,
                      'advances': {str(ord(c)): advance(glyph(ord(c))) * scale for c in text}}))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
