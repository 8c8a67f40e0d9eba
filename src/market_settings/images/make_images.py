# Draws the shop dialogs' icons: /usr/bin/python3 make_images.py <folder>
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'widgets', 'images'))
from icons import scaled_glyphs, sign

out = sys.argv[1] if len(sys.argv) > 1 else HERE

# The styled buttons' arrows and pencil, at 16 pixels and at 24 and 32 beside
# them.
scaled_glyphs(os.path.join(out, 'right.png'), 16, sign('right'))
scaled_glyphs(os.path.join(out, 'left.png'), 16, sign('left'))
scaled_glyphs(os.path.join(out, 'edit.png'), 16, sign('pencil'))
