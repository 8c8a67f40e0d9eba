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
    if kind == 'eye':
        return abs(v) < 0.16 * math.cos(min(abs(u) / 0.3, 1.0) * math.pi / 2) and abs(u) < 0.3
    if kind == 'question':
        return (0.12 < math.hypot(u, v + 0.08) < 0.22 and not (u < 0 and v > -0.08)) or (abs(u) < 0.05 and 0.18 < v < 0.26)
    if kind == 'screen':
        return abs(u) < 0.3 and -0.22 < v < 0.12 and not (abs(u) < 0.24 and -0.16 < v < 0.06) or (abs(u) < 0.05 and 0.12 <= v < 0.24)
    if kind == 'letter':
        return False
    return False


def icon(path, size, color, kind, radius=0.22):
    def px(x, y):
        r = radius * size
        cx = min(max(x, r), size - 1 - r)
        cy = min(max(y, r), size - 1 - r)
        if math.hypot(x - cx, y - cy) > r:
            return (0, 0, 0, 0)
        if shape(kind, x, y, size):
            return (255, 255, 255, 255)
        shade = 1.0 - 0.25 * y / size
        return (int(color[0] * shade), int(color[1] * shade), int(color[2] * shade), 255)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    write_png(path, size, size, px)
