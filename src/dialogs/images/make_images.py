#!/usr/bin/python3
# Draws the dialogs' own icons and banner (run once; the PNGs are committed).
from PIL import Image, ImageDraw, ImageFont

def font(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",):
        try:
            return ImageFont.truetype(path, size)
        except OSError:
            pass
    return ImageFont.load_default()

def icon(name, colour, glyph, size=32):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((1, 1, size - 2, size - 2), radius=size // 5, fill=colour)
    f = font(int(size * 0.55))
    box = d.textbbox((0, 0), glyph, font=f)
    w, h = box[2] - box[0], box[3] - box[1]
    d.text(((size - w) / 2 - box[0], (size - h) / 2 - box[1]), glyph, font=f, fill="white")
    img.save(name + ".png")

# The styled buttons' signs are drawn by make_signs.py.
# The page buttons' pictures are drawn by make_tiles.py.
blue, green = (52, 101, 164), (78, 154, 6)
icon("infos", blue, "i", 48)
icon("model_wizard", green, "\u2605", 64)

banner = Image.new("RGB", (480, 90), (255, 255, 255))
d = ImageDraw.Draw(banner)
for x in range(480):
    c = (int(40 + x * 0.2), int(90 + x * 0.15), 170)
    d.line((x, 0, x, 8), fill=c)
d.text((20, 24), "Pavoline", font=font(40), fill=(40, 70, 140))
d.text((250, 44), "web sites without mark-up", font=font(14), fill=(110, 110, 110))
banner.save("pavoline_banner.png")
