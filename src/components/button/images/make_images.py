# Draws the button sheets' pictures: /usr/bin/python3 make_images.py <folder> <tab icon folder>
import math
import os
import sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'widgets', 'images'))
from png import write_png

out = sys.argv[1]
tabs = sys.argv[2]

# Letter shapes on a 7 x 9 grid, drawn at 2 pixels per cell.
LETTERS = {
    'B': ["######.", "##...##", "##...##", "######.", "##...##", "##...##", "##...##", "######.", "......."],
    'G': [".#####.", "##...##", "##.....", "##.....", "##..###", "##...##", "##...##", ".######", "......."],
    'I': ["..####.", "...##..", "...##..", "..##...", "..##...", "..##...", ".##....", "####...", "......."],
    'T': ["#######", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "......."],
}


def letter_icon(name, letter, size=16):
    grid = LETTERS[letter]
    ox, oy = (size - 14) // 2, (size - 18) // 2 + 1

    def px(x, y):
        gx, gy = (x - ox) // 2, (y - oy) // 2
        if 0 <= gx < 7 and 0 <= gy < 9 and x >= ox and y >= oy and grid[gy][gx] == '#':
            return (30, 30, 30, 255)
        return (0, 0, 0, 0)
    write_png(f'{out}/{name}', size, size, px)


letter_icon('bold_en.png', 'B')
letter_icon('bold_fr.png', 'G')
letter_icon('italic_en.png', 'I')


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
