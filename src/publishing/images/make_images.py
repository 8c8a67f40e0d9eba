# Draws the stand-in images of the publishing dialogs: /usr/bin/python3 make_images.py
# (run in this folder). Each is a rounded tile of one colour with a letter.
from PIL import Image, ImageDraw

def tile(name, size, colour, letter):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((1, 1, size - 2, size - 2), radius=size // 6, fill=colour)
    draw.text((size * 0.36, size * 0.3), letter, fill=(255, 255, 255, 255))
    image.save(name)

tile("app.png", 32, (40, 100, 200, 255), "P")
tile("general.png", 48, (60, 130, 60, 255), "G")
tile("dotmac.png", 48, (120, 120, 120, 255), "D")
tile("multisite.png", 48, (200, 120, 40, 255), "M")
tile("database.png", 48, (90, 60, 160, 255), "S")
tile("host.png", 48, (40, 140, 160, 255), "H")
tile("remote_folder.png", 48, (200, 160, 40, 255), "F")
tile("site_files.png", 48, (40, 100, 200, 255), "W")
tile("html_mail.png", 48, (160, 60, 60, 255), "@")
