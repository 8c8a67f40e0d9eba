#!/usr/bin/python3
# Draws the library's buttons (new folder, delete, reload) at 16 pixels and at
# 24 and 32 beside them, so that at 150 and 200 % the buttons show a picture
# drawn for their size. Run from this folder; the PNGs are committed.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'widgets', 'images'))
from icons import scaled_glyphs, sign

for name, kind in (("add", "new folder"), ("delete", "cross"), ("reload", "refresh")):
    scaled_glyphs(name + ".png", 16, sign(kind))
