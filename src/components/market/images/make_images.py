# Draws the shop's pictures: /usr/bin/python3 make_images.py
import os
import sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'widgets', 'images'))
from png import write_png


def picture(x, y):
    # a framed landscape: sky, sun and a hill
    if x < 2 or y < 2 or x > 45 or y > 45:
        return (90, 90, 90, 255)
    if (x - 33) ** 2 + (y - 14) ** 2 <= 25:
        return (250, 200, 40, 255)
    if y > 30 - (x - 20) ** 2 / 40.0:
        return (80, 150, 70, 255)
    return (150, 200, 240, 255)


def description(x, y):
    # lines of text on a white sheet
    if x < 2 or y < 2 or x > 45 or y > 45:
        return (90, 90, 90, 255)
    if y % 8 in (5, 6) and 7 <= x <= (40 if y < 36 else 26):
        return (60, 60, 60, 255)
    return (255, 255, 255, 255)


def tab_general(x, y):
    # a shopping basket
    if 6 <= y <= 8 and 4 <= x <= 25:
        return (60, 80, 140, 255)
    if 9 <= y <= 20 and 6 + (y - 9) // 4 <= x <= 23 - (y - 9) // 4:
        return (90, 120, 190, 255) if (x + y) % 4 else (200, 210, 240, 255)
    if 22 <= y <= 25 and (8 <= x <= 11 or 18 <= x <= 21):
        return (40, 40, 40, 255)
    return (0, 0, 0, 0)


def tab_design(x, y):
    # a grid of four cells
    if 3 <= x <= 26 and 3 <= y <= 26:
        if x in (3, 14, 15, 26) or y in (3, 14, 15, 26):
            return (60, 80, 140, 255)
        return (230, 240, 250, 255) if (x < 14) == (y < 14) else (180, 200, 235, 255)
    return (0, 0, 0, 0)


write_png(os.path.join(HERE, 'layout_image.png'), 48, 48, picture)
write_png(os.path.join(HERE, 'layout_description.png'), 48, 48, description)
write_png(os.path.join(HERE, 'market_general.png'), 30, 30, tab_general)
write_png(os.path.join(HERE, 'market_design.png'), 30, 30, tab_design)
