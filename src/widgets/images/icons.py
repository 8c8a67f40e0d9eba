# The program's icon set: white shapes on rounded tiles of one colour, drawn
# by the picture scripts of every folder (each adds its folder's pictures).
import math
import os

from png import write_png


def shape(kind, x, y, s):
    c = (s - 1) / 2
    u, v = (x - c) / s, (y - c) / s
    if kind == 'left':
        return u > -0.25 and abs(v) < (u + 0.25) * 0.9 and u < 0.25
    if kind == 'right':
        return u < 0.25 and abs(v) < (0.25 - u) * 0.9 and u > -0.25
    if kind == 'disk':
        return abs(u) < 0.25 and abs(v) < 0.25 and not (abs(u) < 0.12 and v < -0.05)
    if kind == 'plus':
        return (abs(u) < 0.07 and abs(v) < 0.27) or (abs(v) < 0.07 and abs(u) < 0.27)
    if kind == 'ring':
        return 0.14 < math.hypot(u, v) < 0.26
    if kind == 'dot':
        return math.hypot(u, v) < 0.2
    if kind == 'bars':
        return abs(u) < 0.26 and abs(v) < 0.26 and int((v + 0.26) * 12) % 3 == 0
    if kind == 'globe':
        d = math.hypot(u, v)
        return d < 0.28 and (d > 0.22 or abs(u) < 0.03 or abs(v) < 0.03)
    if kind == 'arrows':
        return 0.15 < math.hypot(u, v) < 0.26 and not (u > 0 and abs(v) < 0.08)
    if kind == 'refresh':
        # A ring open at its upper right, its upper end an arrow head turning
        # clockwise.
        a = math.atan2(v, u)
        ring = 0.13 < math.hypot(u, v) < 0.25 and not (-math.pi / 2 < a < -math.pi / 10)
        head = 0 <= u <= 0.15 and abs(v + 0.19) <= 0.13 * (1 - u / 0.15)
        return ring or head
    if kind == 'cross':
        return abs(u) < 0.26 and abs(v) < 0.26 and (abs(u - v) < 0.1 or abs(u + v) < 0.1)
    if kind == 'eye':
        return abs(v) < 0.16 * math.cos(min(abs(u) / 0.3, 1.0) * math.pi / 2) and abs(u) < 0.3
    if kind == 'question':
        return (0.12 < math.hypot(u, v + 0.08) < 0.22 and not (u < 0 and v > -0.08)) or (abs(u) < 0.05 and 0.18 < v < 0.26)
    if kind == 'screen':
        return abs(u) < 0.3 and -0.22 < v < 0.12 and not (abs(u) < 0.24 and -0.16 < v < 0.06) or (abs(u) < 0.05 and 0.12 <= v < 0.24)
    if kind == 'gear':
        d = math.hypot(u, v)
        tooth = math.cos(8 * math.atan2(v, u)) > 0.2
        return 0.09 < d < (0.29 if tooth else 0.22)
    if kind == 'letter':
        return False
    return False


def icon(path, size, color, kind, radius=0.22, over=1):
    # With over > 1 each pixel is the mean of over x over samples, so the
    # tile's corners and the shape's edges are smooth rather than stepped.
    r = radius * size
    samples = [(i + 0.5) / over - 0.5 for i in range(over)]

    def inside_tile(x, y):
        cx = min(max(x, r), size - 1 - r)
        cy = min(max(y, r), size - 1 - r)
        return math.hypot(x - cx, y - cy) <= r

    def px(x, y):
        shade = 1.0 - 0.25 * y / size
        tile = (color[0] * shade, color[1] * shade, color[2] * shade)
        covered = white = 0
        for dy in samples:
            for dx in samples:
                if inside_tile(x + dx, y + dy):
                    covered += 1
                    if shape(kind, x + dx, y + dy, size):
                        white += 1
        if covered == 0:
            return (0, 0, 0, 0)
        # Colour of what is covered, alpha of how much is.
        rgb = tuple(int((c * (covered - white) + 255 * white) / covered) for c in tile)
        return rgb + (int(round(255 * covered / (over * over))),)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    write_png(path, size, size, px)


def scaled_icons(path, size, color, kind, radius=0.22):
    # The picture at `size` and, beside it, drawn again at 1.5 and 2 times that
    # size ("save.png", "save_48.png", "save_64.png" for 32): the program gives
    # its icons every size it finds, so each scale shows a picture drawn for it.
    stem, ext = os.path.splitext(path)
    icon(path, size, color, kind, radius, over=4)
    for side in (size * 3 // 2, size * 2):
        icon(f'{stem}_{side}{ext}', side, color, kind, radius, over=4)


def glyph(path, size, paint, over=4):
    # A dark sign on a transparent ground, as the styled buttons show: `paint`
    # gives the colour at a point (u, v) of the square from -0.5 to 0.5, or
    # None outside the sign. Each pixel is the mean of over x over samples.
    samples = [(i + 0.5) / over - 0.5 for i in range(over)]
    c = (size - 1) / 2

    def px(x, y):
        hits = []
        for dy in samples:
            for dx in samples:
                colour = paint((x + dx - c) / size, (y + dy - c) / size)
                if colour:
                    hits.append(colour)
        if not hits:
            return (0, 0, 0, 0)
        rgb = tuple(int(sum(h[i] for h in hits) / len(hits)) for i in range(3))
        return rgb + (int(round(255 * len(hits) / (over * over))),)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    write_png(path, size, size, px)


def scaled_glyphs(path, size, paint):
    # The sign at `size` and at 1.5 and 2 times it, named as scaled_icons
    # names its drawings.
    stem, ext = os.path.splitext(path)
    glyph(path, size, paint)
    for side in (size * 3 // 2, size * 2):
        glyph(f'{stem}_{side}{ext}', side, paint)


GREY = (60, 60, 60)


def sign(kind):
    # The styled buttons' signs: add, remove, move up or down, edit.
    def paint(u, v):
        if kind == 'plus':
            inside = (abs(u) < 0.08 and abs(v) < 0.36) or (abs(v) < 0.08 and abs(u) < 0.36)
        elif kind == 'minus':
            inside = abs(v) < 0.08 and abs(u) < 0.36
        elif kind == 'up':
            inside = -0.26 < v < 0.22 and abs(u) < (v + 0.26) * 0.85
        elif kind == 'down':
            inside = -0.22 < v < 0.26 and abs(u) < (0.26 - v) * 0.85
        elif kind in ('left', 'right'):
            # A blue arrow: a shaft and a head.
            x = u if kind == 'right' else -u
            shaft = -0.36 <= x <= 0.02 and abs(v) < 0.09
            head = 0 <= x <= 0.36 and abs(v) < (0.36 - x) * 0.9
            return (40, 100, 200) if shaft or head else None
        elif kind == 'pencil':
            # A pencil from the lower left to the upper right: a dark point,
            # an ochre body.
            along, across = (u - v) / math.sqrt(2), (u + v) / math.sqrt(2)
            if not -0.42 < along < 0.42:
                return None
            if along < -0.24:
                return GREY if abs(across) < (along + 0.42) * 0.6 else None
            return (200, 140, 40) if abs(across) < 0.11 else None
        elif kind == 'new folder':
            # A folder with a green plus on it.
            if (abs(u) < 0.06 and -0.08 < v < 0.28) or (abs(v - 0.1) < 0.06 and abs(u) < 0.18):
                return (50, 130, 40)
            body = abs(u) < 0.42 and -0.2 < v < 0.34
            tab = -0.42 < u < -0.05 and -0.3 < v <= -0.2
            return (170, 120, 30) if (body or tab) and not (abs(u) < 0.36 and -0.14 < v < 0.28) else (
                (235, 200, 100) if body else None)
        elif kind in ('cross', 'refresh'):
            # The tiles' shapes, drawn larger without a tile.
            size = 1000
            x, y = (u / 1.35) * size + (size - 1) / 2, (v / 1.35) * size + (size - 1) / 2
            colour = (200, 40, 40) if kind == 'cross' else (40, 100, 200)
            return colour if shape(kind, x, y, size) else None
        else:
            inside = False
        return GREY if inside else None
    return paint
