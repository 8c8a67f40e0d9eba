#!/usr/bin/python3
"""Reads a SWF file from the public file format (not from the compiler's records)
and prints what the end-to-end tests check, as JSON."""
import json
import struct
import sys
import zlib


class Bits:
    def __init__(self, data, pos):
        self.data, self.pos, self.bit = data, pos, 0

    def ub(self, n):
        v = 0
        for _ in range(n):
            byte = self.data[self.pos]
            v = (v << 1) | ((byte >> (7 - self.bit)) & 1)
            self.bit += 1
            if self.bit == 8:
                self.bit, self.pos = 0, self.pos + 1
        return v

    def sb(self, n):
        v = self.ub(n)
        if n and v & (1 << (n - 1)):
            v -= 1 << n
        return v

    def align(self):
        if self.bit:
            self.bit, self.pos = 0, self.pos + 1


def rect(data, pos):
    b = Bits(data, pos)
    n = b.ub(5)
    values = [b.sb(n) for _ in range(4)]
    b.align()
    return values, b.pos


def glyph_outline(data, pos):
    """Decodes one glyph's shape records (one fill bit, no line bits); returns the
    box of the pen's positions, whether every contour came back to its start, and
    the number of contours."""
    b = Bits(data, pos)
    fill_bits, line_bits = b.ub(4), b.ub(4)
    x = y = 0
    box = None
    closed = True
    contours = 0
    start = None

    def mark(px, py):
        nonlocal box
        box = [px, px, py, py] if box is None else [min(box[0], px), max(box[1], px), min(box[2], py), max(box[3], py)]

    while True:
        if b.ub(1) == 0:
            flags = b.ub(5)
            if flags == 0:
                break
            if flags & 1:
                n = b.ub(5)
                if start is not None and (x, y) != start:
                    closed = False
                x, y = b.sb(n), b.sb(n)
                start = (x, y)
                contours += 1
                mark(x, y)
            if flags & 2:
                b.ub(fill_bits)
            if flags & 4:
                b.ub(fill_bits)
            if flags & 8:
                b.ub(line_bits)
            if flags & 16:
                raise ValueError('new styles in a glyph')
        elif b.ub(1) == 1:
            n = b.ub(4) + 2
            if b.ub(1):
                x += b.sb(n)
                y += b.sb(n)
            elif b.ub(1):
                y += b.sb(n)
            else:
                x += b.sb(n)
            mark(x, y)
        else:
            n = b.ub(4) + 2
            x += b.sb(n)
            y += b.sb(n)
            x += b.sb(n)
            y += b.sb(n)
            mark(x, y)
    if start is not None and (x, y) != start:
        closed = False
    return box or [0, 0, 0, 0], closed, contours


def font2(body):
    out = {}
    font_id, flags, language, name_len = struct.unpack_from('<HBBB', body, 0)
    pos = 5
    out['id'] = font_id
    out['hasLayout'] = bool(flags & 0x80)
    out['wideOffsets'] = bool(flags & 0x08)
    out['wideCodes'] = bool(flags & 0x04)
    out['italic'] = bool(flags & 0x02)
    out['bold'] = bool(flags & 0x01)
    out['name'] = body[pos:pos + name_len].decode('latin-1')
    pos += name_len
    count, = struct.unpack_from('<H', body, pos)
    pos += 2
    table = pos
    fmt = '<I' if out['wideOffsets'] else '<H'
    size = 4 if out['wideOffsets'] else 2
    offsets = [struct.unpack_from(fmt, body, table + i * size)[0] for i in range(count + 1)]
    out['offsets'] = offsets
    # Every outline must end with the end record (six zero bits) before the next offset.
    shapes_ok = True
    for i in range(count):
        start, end = table + offsets[i], table + offsets[i + 1]
        if body[start] != 0x10 or end <= start:
            shapes_ok = False
    out['shapesFramed'] = shapes_ok
    outlines = [glyph_outline(body, table + offsets[i]) for i in range(count)]
    out['outlineBoxes'] = [o[0] for o in outlines]
    out['outlinesClosed'] = all(o[1] for o in outlines)
    out['contours'] = [o[2] for o in outlines]
    pos = table + offsets[count]
    cfmt, csize = ('<H', 2) if out['wideCodes'] else ('<B', 1)
    out['codes'] = [struct.unpack_from(cfmt, body, pos + i * csize)[0] for i in range(count)]
    pos += count * csize
    if out['hasLayout']:
        out['ascent'], out['descent'], out['leading'] = struct.unpack_from('<hhh', body, pos)
        pos += 6
        out['advances'] = list(struct.unpack_from('<%dh' % count, body, pos))
        pos += 2 * count
        bounds = []
        for _ in range(count):
            r, pos = rect(body, pos)
            bounds.append(r)
        out['bounds'] = bounds
        kcount, = struct.unpack_from('<H', body, pos)
        pos += 2
        kerning = []
        for _ in range(kcount):
            if out['wideCodes']:
                a, b, adj = struct.unpack_from('<HHh', body, pos)
                pos += 6
            else:
                a, b, adj = struct.unpack_from('<BBh', body, pos)
                pos += 4
            kerning.append([a, b, adj])
        out['kerning'] = kerning
    out['consumed'] = pos
    out['bodyLength'] = len(body)
    return out


def main(path):
    raw = open(path, 'rb').read()
    sig, version, length = raw[:3].decode('latin-1'), raw[3], struct.unpack_from('<I', raw, 4)[0]
    body = raw[8:]
    if sig == 'CWS':
        body = zlib.decompress(body)
    result = {'signature': sig, 'version': version, 'fileLength': length,
              'actualLength': len(body) + 8, 'tags': [], 'fonts': []}
    frame, pos = rect(body, 0)
    result['frame'] = frame
    result['frameRate'] = body[pos + 1] + body[pos] / 256.0
    result['frameCount'], = struct.unpack_from('<H', body, pos + 2)
    pos += 4
    while pos < len(body):
        word, = struct.unpack_from('<H', body, pos)
        code, tlen = word >> 6, word & 0x3F
        pos += 2
        if tlen == 0x3F:
            tlen, = struct.unpack_from('<I', body, pos)
            pos += 4
        tag_body = body[pos:pos + tlen]
        result['tags'].append(code)
        if code == 48:
            result['fonts'].append(font2(tag_body))
        elif code == 9:
            result['background'] = list(tag_body)
        elif code == 69:
            result['fileAttributes'] = list(tag_body)
        pos += tlen
        if code == 0:
            break
    result['trailing'] = len(body) - pos
    print(json.dumps(result))


if __name__ == '__main__':
    main(sys.argv[1])
