#!/usr/bin/python3
# Draws the page buttons' pictures of the settings dialogs: a white pictogram on
# a rounded tile of one colour, at 32, 48 and 64 pixels, so that the buttons
# show a picture drawn for their size at 100, 150 and 200 %. Each picture is
# drawn eight times larger and reduced, which smooths its edges.
import math
import sys

from PIL import Image, ImageDraw, ImageFont

OVER = 8
WHITE = (255, 255, 255, 255)


def serif(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"):
        try:
            return ImageFont.truetype(path, size)
        except OSError:
            pass
    return ImageFont.load_default()


class Pen:
    # Draws in a unit square (0..1 both ways) onto the large picture.
    def __init__(self, draw, side):
        self.d, self.s = draw, side

    def p(self, x, y):
        return (x * self.s, y * self.s)

    def w(self, width):
        return max(1, int(round(width * self.s)))

    def line(self, points, width):
        pts = [self.p(*q) for q in points]
        self.d.line(pts, fill=WHITE, width=self.w(width), joint="curve")
        r = width * self.s / 2
        for x, y in (pts[0], pts[-1]):
            self.d.ellipse((x - r, y - r, x + r, y + r), fill=WHITE)

    def disk(self, cx, cy, r, fill=WHITE):
        self.d.ellipse((*self.p(cx - r, cy - r), *self.p(cx + r, cy + r)), fill=fill)

    def ring(self, cx, cy, r, width):
        self.d.ellipse((*self.p(cx - r, cy - r), *self.p(cx + r, cy + r)), outline=WHITE, width=self.w(width))

    def box(self, x0, y0, x1, y1, radius=0.0, fill=WHITE, outline=None, width=0.0):
        self.d.rounded_rectangle((*self.p(x0, y0), *self.p(x1, y1)), radius=radius * self.s, fill=fill,
                                 outline=outline, width=self.w(width) if outline else 0)

    def polygon(self, points, fill=WHITE):
        self.d.polygon([self.p(*q) for q in points], fill=fill)


def gear(pen, tile):
    for i in range(8):
        a = i * math.pi / 4
        c, s = math.cos(a), math.sin(a)
        t = 0.075
        pts = [(0.5 + c * r - s * k, 0.5 + s * r + c * k) for r, k in ((0.18, -t), (0.33, -t), (0.33, t), (0.18, t))]
        pen.polygon(pts)
    pen.disk(0.5, 0.5, 0.25)
    pen.disk(0.5, 0.5, 0.1, fill=tile)


def picture(pen, tile):
    pen.box(0.18, 0.24, 0.82, 0.76, radius=0.04, fill=None, outline=WHITE, width=0.06)
    pen.polygon([(0.24, 0.70), (0.44, 0.42), (0.58, 0.60), (0.66, 0.50), (0.76, 0.70)])
    pen.disk(0.66, 0.36, 0.06)


def globe(pen, tile):
    pen.ring(0.5, 0.5, 0.31, 0.055)
    pen.d.ellipse((*pen.p(0.36, 0.19), *pen.p(0.64, 0.81)), outline=WHITE, width=pen.w(0.05))
    pen.line([(0.5, 0.2), (0.5, 0.8)], 0.045)
    pen.line([(0.2, 0.5), (0.8, 0.5)], 0.045)
    pen.line([(0.26, 0.35), (0.74, 0.35)], 0.04)
    pen.line([(0.26, 0.65), (0.74, 0.65)], 0.04)


def bubbles(pen, tile):
    pen.box(0.14, 0.2, 0.6, 0.52, radius=0.08)
    pen.polygon([(0.24, 0.5), (0.22, 0.64), (0.36, 0.5)])
    pen.box(0.4, 0.42, 0.86, 0.74, radius=0.08, fill=tile, outline=WHITE, width=0.05)
    pen.polygon([(0.66, 0.72), (0.78, 0.86), (0.76, 0.72)])
    for x in (0.53, 0.63, 0.73):
        pen.disk(x, 0.58, 0.03)


def grid(pen, tile):
    for k in (0.2, 0.4, 0.6, 0.8):
        pen.line([(k, 0.18), (k, 0.82)], 0.03)
        pen.line([(0.18, k), (0.82, k)], 0.03)
    # A square snapped to the grid's lines.
    pen.box(0.4, 0.4, 0.6, 0.6)
    pen.disk(0.4, 0.4, 0.07)


def glyphs(pen, tile):
    f = serif(int(0.62 * pen.s))
    text = "Aa"
    box = pen.d.textbbox((0, 0), text, font=f)
    w, h = box[2] - box[0], box[3] - box[1]
    pen.d.text(((pen.s - w) / 2 - box[0], (pen.s - h) / 2 - box[1] - 0.02 * pen.s), text, font=f, fill=WHITE)
    pen.line([(0.2, 0.8), (0.8, 0.8)], 0.04)


def layers(pen, tile):
    pen.box(0.16, 0.18, 0.7, 0.62, radius=0.04, fill=None, outline=WHITE, width=0.05)
    pen.box(0.32, 0.36, 0.84, 0.8, radius=0.04)
    for k in range(4):
        x = 0.36 + k * 0.12
        pen.d.line((*pen.p(x, 0.76), *pen.p(x + 0.1, 0.4)), fill=tile, width=pen.w(0.03))


def magnifier(pen, tile):
    pen.ring(0.43, 0.43, 0.19, 0.07)
    pen.line([(0.57, 0.57), (0.78, 0.78)], 0.1)


def padlock(pen, tile):
    pen.d.arc((*pen.p(0.32, 0.16), *pen.p(0.68, 0.58)), 180, 360, fill=WHITE, width=pen.w(0.07))
    pen.line([(0.355, 0.37), (0.355, 0.47)], 0.07)
    pen.line([(0.645, 0.37), (0.645, 0.47)], 0.07)
    pen.box(0.24, 0.44, 0.76, 0.82, radius=0.05)
    pen.disk(0.5, 0.58, 0.06, fill=tile)
    pen.box(0.475, 0.6, 0.525, 0.72, fill=tile)


def sliders(pen, tile):
    for y, knob in ((0.28, 0.62), (0.5, 0.34), (0.72, 0.54)):
        pen.line([(0.2, y), (0.8, y)], 0.05)
        pen.disk(knob, y, 0.08)
        pen.disk(knob, y, 0.035, fill=tile)


def markup(pen, tile):
    pen.line([(0.34, 0.3), (0.16, 0.5), (0.34, 0.7)], 0.07)
    pen.line([(0.66, 0.3), (0.84, 0.5), (0.66, 0.7)], 0.07)
    pen.line([(0.56, 0.24), (0.44, 0.76)], 0.065)


def tile(name, colour, pictogram, size):
    side = size * OVER
    big = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    m = side / 32
    d.rounded_rectangle((m, m, side - 1 - m, side - 1 - m), radius=side * 0.2, fill=colour)
    pictogram(Pen(d, side), colour)
    big.resize((size, size), Image.LANCZOS).save(name)


blue, green, red, grey, orange, violet = (52, 101, 164), (78, 154, 6), (204, 0, 0), (85, 87, 83), (206, 92, 0), (117, 80, 123)
TILES = (("general", blue, gear), ("language", green, bubbles), ("protection", red, padlock),
         ("advanced", grey, sliders), ("html", orange, markup), ("background", violet, layers),
         ("referencement", blue, magnifier), ("images", green, picture), ("web", orange, globe),
         ("grid", grey, grid), ("vectorization", violet, glyphs))

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, colour, pictogram in TILES:
        for size in (32, 48, 64):
            suffix = "" if size == 32 else "_%d" % size
            tile("%s/%s%s.png" % (out, name, suffix), colour, pictogram, size)
