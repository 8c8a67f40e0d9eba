# Draws the shop dialogs' icons: /usr/bin/python3 make_images.py <folder>
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'widgets', 'images'))
from icons import scaled_glyphs, sign
from png import write_png

out = sys.argv[1] if len(sys.argv) > 1 else HERE
BLUE = (40, 100, 200, 255)
NONE = (0, 0, 0, 0)


def arrow(name, pointing_right):
    def px(x, y):
        cx = x if pointing_right else 23 - x
        # shaft
        if 4 <= cx <= 12 and 9 <= y <= 14:
            return BLUE
        # head
        if 12 <= cx <= 20 and abs(y - 11.5) <= (20 - cx) * 0.9:
            return BLUE
        return NONE
    write_png(os.path.join(out, name), 24, 24, px)


arrow('right.png', True)
arrow('left.png', False)
# The styled buttons' pencil, at 16 pixels and at 24 and 32 beside it.
scaled_glyphs(os.path.join(out, 'edit.png'), 16, sign('pencil'))
