#!/usr/bin/python3
# Draws the signs of the styled buttons (add, remove, move up and down) at 16
# pixels and at 24 and 32 beside them, so that at 150 and 200 % the buttons
# show a sign drawn for their size. Run from this folder; the PNGs are committed.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'widgets', 'images'))
from icons import scaled_glyphs, sign

for name, kind in (("add", "plus"), ("minus", "minus"), ("remove", "minus"), ("up", "up"), ("down", "down")):
    scaled_glyphs(name + ".png", 16, sign(kind))
