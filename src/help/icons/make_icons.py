# Draws the tool bar icons of the help window: /usr/bin/python3 make_icons.py <folder>
import sys, os, math
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'widgets', 'images'))
from png import write_png
out = sys.argv[1] if len(sys.argv) > 1 else HERE
INK = (40, 100, 200, 255)
DARK = (60, 60, 60, 255)
NONE = (0, 0, 0, 0)

def icon(name, shape):
    write_png(f'{out}/{name}', 32, 32, lambda x, y: shape(x + 0.5, y + 0.5))

def arrow(direction):
    def shape(x, y):
        if direction < 0:
            x = 32 - x
        if 16 <= x <= 27 and abs(y - 16) <= 10 - (x - 16) * 10 / 11:
            return INK
        if 5 <= x <= 17 and 12 <= y <= 20:
            return INK
        return NONE
    return shape

def home(x, y):
    if 6 <= y <= 16 and abs(x - 16) <= y - 4 and abs(x - 16) >= y - 8:
        return INK
    if 9 <= x <= 23 and 15 <= y <= 27 and not (14 <= x <= 18 and y >= 20):
        return INK
    return NONE

def printer(x, y):
    if 9 <= x <= 23 and 4 <= y <= 12:
        return (255, 255, 255, 255) if 10 <= x <= 22 and 5 <= y else DARK
    if 4 <= x <= 28 and 12 <= y <= 22:
        return DARK
    if 9 <= x <= 23 and 22 <= y <= 28:
        return (255, 255, 255, 255) if 10 <= x <= 22 and y <= 27 else DARK
    return NONE

def view(x, y):
    if 4 <= x <= 28 and 6 <= y <= 26:
        if x <= 5 or x >= 27 or y <= 7 or y >= 25 or 11 <= x <= 12:
            return DARK
        return (220, 230, 250, 255) if x < 11 else (255, 255, 255, 255)
    return NONE

def compile_(x, y):
    r = math.hypot(x - 16, y - 16)
    a = math.atan2(y - 16, x - 16)
    teeth = 11 + 2.5 * (1 if math.cos(8 * a) > 0 else 0)
    if r <= teeth and r >= 5:
        return DARK
    return NONE

def magnifier(mark):
    def shape(x, y):
        r = math.hypot(x - 13, y - 13)
        if 8 <= r <= 10:
            return DARK
        d = (x - y)
        if x >= 19 and y >= 19 and abs(d) <= 2.5 and x <= 28:
            return DARK
        if r < 8:
            if mark == '+' and ((abs(x - 13) <= 1.2 and abs(y - 13) <= 5) or (abs(y - 13) <= 1.2 and abs(x - 13) <= 5)):
                return INK
            if mark == '-' and abs(y - 13) <= 1.2 and abs(x - 13) <= 5:
                return INK
            if mark == '=' and (abs(y - 11) <= 1 or abs(y - 15) <= 1) and abs(x - 13) <= 5:
                return INK
            return (230, 240, 255, 255)
        return NONE
    return shape

def copy(x, y):
    def sheet(x0, y0):
        if x0 <= x <= x0 + 14 and y0 <= y <= y0 + 18:
            edge = x <= x0 + 1 or x >= x0 + 13 or y <= y0 + 1 or y >= y0 + 17
            return DARK if edge else (255, 255, 255, 255)
        return None
    return sheet(13, 10) or sheet(5, 4) or NONE

def close(x, y):
    if 6 <= x <= 26 and 6 <= y <= 26 and (abs(x - y) <= 2 or abs(x + y - 32) <= 2):
        return (200, 40, 40, 255)
    return NONE

icon('previous.png', arrow(-1))
icon('next.png', arrow(1))
icon('home.png', home)
icon('print.png', printer)
icon('view.png', view)
icon('compile.png', compile_)
icon('zoomin.png', magnifier('+'))
icon('zoomout.png', magnifier('-'))
icon('resetzoom.png', magnifier('='))
icon('find.png', magnifier(''))
icon('copy.png', copy)
icon('close.png', close)
