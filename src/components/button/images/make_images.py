# Draws the button sheets' tab pictures: /usr/bin/python3 make_images.py <tab icon folder>
import math
import os
import sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'widgets', 'images'))
from png import write_png

tabs = sys.argv[1]

# Letter shapes on a 7 x 9 grid.
LETTERS = {
    'T': ["#######", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "......."],
}


def button_tab(x, y):
    # a blue rounded button with a light band and a white label line
    if 3 <= x <= 26 and 9 <= y <= 21:
        cx = min(max(x, 8), 21)
        cy = min(max(y, 14), 16)
        if math.hypot(x - cx, y - cy) <= 5.5:
            if 11 <= y <= 13 and 8 <= x <= 21:
                return (190, 205, 235, 255)
            if 16 <= y <= 17 and 9 <= x <= 20:
                return (255, 255, 255, 255)
            return (70, 95, 160, 255)
    return (0, 0, 0, 0)


write_png(f'{tabs}/general_button.png', 30, 30, button_tab)


def text_tab(x, y):
    grid = LETTERS['T']
    gx, gy = (x - 5) // 3, (y - 2) // 3
    if x >= 5 and y >= 2 and 0 <= gx < 7 and 0 <= gy < 9 and grid[gy][gx] == '#':
        return (40, 40, 40, 255)
    if 22 <= y <= 23 and 3 <= x <= 26:
        return (70, 95, 160, 255)
    return (0, 0, 0, 0)


write_png(f'{tabs}/text.png', 30, 30, text_tab)
