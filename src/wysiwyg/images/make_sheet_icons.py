#!/usr/bin/python3
# Draws the icons of the shared inspector tabs and the quarter-turn arrow
# (run once from this folder; the PNGs are committed).
import math
from PIL import Image, ImageDraw

SKIN = "../../../data/skins/default/images/wysiwyg/"

def canvas(size):
    return Image.new("RGBA", (size, size), (0, 0, 0, 0))

def geometry(path):
    img = canvas(120)
    d = ImageDraw.Draw(img)
    # a dashed frame with corner handles and a diagonal size arrow
    d.rectangle((18, 18, 102, 102), outline=(70, 90, 130, 255), width=5)
    for x, y in ((18, 18), (102, 18), (18, 102), (102, 102)):
        d.rectangle((x - 10, y - 10, x + 10, y + 10), fill=(240, 150, 40, 255), outline=(120, 70, 10, 255), width=3)
    d.line((38, 82, 82, 38), fill=(70, 90, 130, 255), width=7)
    d.polygon(((82, 38), (60, 42), (78, 60)), fill=(70, 90, 130, 255))
    img.resize((30, 30), Image.LANCZOS).save(path)

def background(path):
    img = canvas(120)
    d = ImageDraw.Draw(img)
    # a rounded card filled with a vertical gradient, under a thin border
    for y in range(12, 108):
        t = (y - 12) / 96
        c = (int(90 + 140 * t), int(160 + 60 * t), int(230 - 60 * t), 255)
        d.line((12, y, 108, y), fill=c)
    mask = Image.new("L", (120, 120), 0)
    ImageDraw.Draw(mask).rounded_rectangle((12, 12, 108, 108), radius=22, fill=255)
    img.putalpha(mask)
    ImageDraw.Draw(img).rounded_rectangle((12, 12, 108, 108), radius=22, outline=(60, 80, 120, 255), width=5)
    img.resize((30, 30), Image.LANCZOS).save(path)

def rotation(path):
    img = canvas(64)
    d = ImageDraw.Draw(img)
    # a clockwise three-quarter arc ending in an arrow head
    d.arc((10, 10, 54, 54), start=200, end=110, fill=(50, 60, 80, 255), width=7)
    a = math.radians(110)
    x, y = 32 + 22 * math.cos(a), 32 + 22 * math.sin(a)
    d.polygon(((x - 13, y - 4), (x + 7, y - 14), (x + 4, y + 10)), fill=(50, 60, 80, 255))
    img.resize((16, 16), Image.LANCZOS).save(path)

geometry(SKIN + "geometry.png")
background(SKIN + "background.png")
# The sheet base's default icon name differs only by case; both ship.
background(SKIN + "Background.png")
rotation("mini_rotation.png")
