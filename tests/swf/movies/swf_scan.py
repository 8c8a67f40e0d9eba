#!/usr/bin/python3
"""Reads a SWF movie from the public file format (not from the compiler's
records): every tag of the movie and of its sprites, with the fields the
end-to-end tests check, as JSON. Exits 1 when a structure does not add up."""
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
            v = (v << 1) | ((self.data[self.pos] >> (7 - self.bit)) & 1)
            self.bit += 1
            if self.bit == 8:
                self.bit, self.pos = 0, self.pos + 1
        return v

    def sb(self, n):
        v = self.ub(n)
        if n and v & (1 << (n - 1)):
            v -= 1 << n
        return v

    def fb(self, n):
        return self.sb(n) / 65536.0

    def align(self):
        if self.bit:
            self.bit, self.pos = 0, self.pos + 1


class Bad(Exception):
    pass


def rect(data, pos):
    b = Bits(data, pos)
    n = b.ub(5)
    values = [b.sb(n) for _ in range(4)]
    b.align()
    return values, b.pos


def matrix(data, pos):
    b = Bits(data, pos)
    m = {'scale': [1.0, 1.0], 'skew': [0.0, 0.0]}
    if b.ub(1):
        n = b.ub(5)
        m['scale'] = [b.fb(n), b.fb(n)]
    if b.ub(1):
        n = b.ub(5)
        m['skew'] = [b.fb(n), b.fb(n)]
    n = b.ub(5)
    m['translate'] = [b.sb(n), b.sb(n)]
    b.align()
    return m, b.pos


def cxform_alpha(data, pos):
    b = Bits(data, pos)
    has_add, has_mult = b.ub(1), b.ub(1)
    n = b.ub(4)
    for _ in range(4 * (has_add + has_mult)):
        b.sb(n)
    b.align()
    return b.pos


def cstring(data, pos, end):
    zero = data.index(b'\0', pos, end)
    return data[pos:zero].decode('utf-8', 'replace'), zero + 1


def actions(data, pos, end):
    """SWF action records up to end: codes in order, PushData values checked."""
    codes = []
    while pos < end:
        code = data[pos]
        pos += 1
        codes.append(code)
        if code < 0x80:
            continue
        length, = struct.unpack_from('<H', data, pos)
        pos += 2
        if pos + length > end:
            raise Bad('action 0x%02X runs past its tag' % code)
        if code == 0x96:
            q = pos
            while q < pos + length:
                kind = data[q]
                q += 1
                if kind == 0:
                    _, q = cstring(data, q, pos + length)
                elif kind in (1, 7):
                    q += 4
                elif kind == 6:
                    q += 8
                elif kind in (4, 5, 8):
                    q += 1
                elif kind == 9:
                    q += 2
                elif kind not in (2, 3):
                    raise Bad('stack item type %d' % kind)
            if q != pos + length:
                raise Bad('PushData values do not fill its length')
        pos += length
    if pos != end:
        raise Bad('action stream ends inside an action')
    return codes


def shape_records(data, pos, fill_bits, line_bits, version):
    b = Bits(data, pos)
    x = y = 0
    start = None
    closed = True
    edges = 0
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
            if flags & 2:
                b.ub(fill_bits)
            if flags & 4:
                b.ub(fill_bits)
            if flags & 8:
                b.ub(line_bits)
            if flags & 16:
                raise Bad('new styles not expected here')
        elif b.ub(1) == 1:
            n = b.ub(4) + 2
            if b.ub(1):
                x += b.sb(n)
                y += b.sb(n)
            elif b.ub(1):
                y += b.sb(n)
            else:
                x += b.sb(n)
            edges += 1
        else:
            n = b.ub(4) + 2
            for _ in range(4):
                b.sb(n)
            edges += 1
    if start is not None and (x, y) != start:
        closed = False
    b.align()
    return {'edges': edges, 'closed': closed}, b.pos


def define_shape3(body):
    out = {}
    out['id'], = struct.unpack_from('<H', body, 0)
    out['bounds'], pos = rect(body, 2)
    count = body[pos]
    pos += 1
    fills = []
    for _ in range(count):
        kind = body[pos]
        if kind != 0:
            raise Bad('fill style 0x%02X' % kind)
        fills.append(list(body[pos + 1:pos + 5]))
        pos += 5
    count = body[pos]
    pos += 1
    lines = []
    for _ in range(count):
        width, = struct.unpack_from('<H', body, pos)
        lines.append([width] + list(body[pos + 2:pos + 6]))
        pos += 6
    fill_bits, line_bits = body[pos] >> 4, body[pos] & 15
    pos += 1
    out['fills'], out['lines'] = fills, lines
    shape, pos = shape_records(body, pos, fill_bits, line_bits, 3)
    out.update(shape)
    out['consumed'] = pos
    return out


def place2(body, version):
    out = {}
    flags = body[0]
    out['depth'], = struct.unpack_from('<H', body, 1)
    pos = 3
    if flags & 0x02:
        out['id'], = struct.unpack_from('<H', body, pos)
        pos += 2
    if flags & 0x04:
        out['matrix'], pos = matrix(body, pos)
    if flags & 0x08:
        pos = cxform_alpha(body, pos)
    if flags & 0x10:
        out['ratio'], = struct.unpack_from('<H', body, pos)
        pos += 2
    if flags & 0x20:
        out['name'], pos = cstring(body, pos, len(body))
    if flags & 0x40:
        pos += 2
    out['move'] = bool(flags & 0x01)
    if flags & 0x80:
        pos += 2
        wide = version >= 6
        fmt, size = ('<I', 4) if wide else ('<H', 2)
        out['allEvents'], = struct.unpack_from(fmt, body, pos)
        pos += size
        events = []
        while True:
            event, = struct.unpack_from(fmt, body, pos)
            pos += size
            if event == 0:
                break
            length, = struct.unpack_from('<I', body, pos)
            pos += 4
            events.append({'flags': event, 'actions': actions(body, pos, pos + length)})
            pos += length
        out['events'] = events
    out['consumed'] = pos
    return out


def edit_text(body):
    out = {}
    out['id'], = struct.unpack_from('<H', body, 0)
    out['bounds'], pos = rect(body, 2)
    f1, f2 = body[pos], body[pos + 1]
    pos += 2
    out['flags'] = [f1, f2]
    if f1 & 0x01:
        out['font'], out['height'] = struct.unpack_from('<HH', body, pos)
        pos += 4
    if f1 & 0x04:
        out['color'] = list(body[pos:pos + 4])
        pos += 4
    if f1 & 0x02:
        pos += 2
    if f2 & 0x20:
        out['layout'] = list(struct.unpack_from('<BHHHH', body, pos))
        pos += 9
    out['variable'], pos = cstring(body, pos, len(body))
    if f1 & 0x80:
        out['text'], pos = cstring(body, pos, len(body))
    out['consumed'] = pos
    return out


def symbols(body, pos):
    count, = struct.unpack_from('<H', body, pos)
    pos += 2
    out = []
    for _ in range(count):
        ident, = struct.unpack_from('<H', body, pos)
        name, pos = cstring(body, pos + 2, len(body))
        out.append([ident, name])
    return out, pos


def tags(data, pos, end, version):
    out = []
    while pos < end:
        word, = struct.unpack_from('<H', data, pos)
        pos += 2
        code, length = word >> 6, word & 0x3F
        if length == 0x3F:
            length, = struct.unpack_from('<I', data, pos)
            pos += 4
        body = data[pos:pos + length]
        if len(body) != length:
            raise Bad('tag %d runs past the file' % code)
        pos += length
        tag = {'code': code, 'length': length}
        consumed = None
        if code == 39:
            tag['id'], tag['frames'] = struct.unpack_from('<HH', body, 0)
            tag['tags'] = tags(body, 4, length, version)
            consumed = length
        elif code == 26:
            tag.update(place2(body, version))
        elif code == 37:
            tag.update(edit_text(body))
        elif code == 32:
            tag.update(define_shape3(body))
        elif code == 74:
            tag['id'], = struct.unpack_from('<H', body, 0)
            tag['settings'] = body[2]
            tag['thickness'], tag['sharpness'] = struct.unpack_from('<ff', body, 3)
            consumed = 12 if length == 12 else -1
        elif code == 12:
            tag['actions'] = actions(body, 0, length)
        elif code == 59:
            tag['sprite'], = struct.unpack_from('<H', body, 0)
            tag['actions'] = actions(body, 2, length)
        elif code == 56:
            tag['symbols'], consumed = symbols(body, 0)
        elif code in (57, 71):
            tag['url'], p = cstring(body, 0, length)
            if code == 71:
                p += 2
            tag['symbols'], consumed = symbols(body, p)
        elif code == 48:
            tag['id'], = struct.unpack_from('<H', body, 0)
        elif code == 28:
            tag['depth'], = struct.unpack_from('<H', body, 0)
        if consumed is None:
            consumed = tag.pop('consumed', None)
        if consumed is not None and consumed != length:
            raise Bad('tag %d: %d bytes read of %d' % (code, consumed, length))
        out.append(tag)
        if code == 0:
            break
    if pos != end:
        raise Bad('%d bytes after the end tag' % (end - pos))
    return out


def main():
    raw = open(sys.argv[1], 'rb').read()
    sig, version, length = raw[:3].decode('latin-1'), raw[3], struct.unpack_from('<I', raw, 4)[0]
    body = raw[8:]
    if sig == 'CWS':
        body = zlib.decompress(body)
    data = raw[:8] + body
    if len(data) != length:
        raise Bad('file length %d, header says %d' % (len(data), length))
    frame, pos = rect(data, 8)
    rate, count = struct.unpack_from('<HH', data, pos)
    result = {'signature': sig, 'version': version, 'frame': frame, 'frameCount': count,
              'tags': tags(data, pos + 4, len(data), version)}
    print(json.dumps(result))


if __name__ == '__main__':
    try:
        main()
    except (Bad, struct.error, IndexError, ValueError) as e:
        print('unreadable: %s' % e, file=sys.stderr)
        sys.exit(1)
