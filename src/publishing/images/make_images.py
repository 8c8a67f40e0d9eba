# Draws the pictures of the publishing dialogs with the program's icon set:
# /usr/bin/python3 make_images.py (run in this folder).
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "widgets", "images"))
from icons import icon, scaled_icons

icon("app.png", 32, (230, 120, 40), "screen")
# The publishing account's pages: its general settings, .Mac, the sites of
# the account, its database; the host chooser; the server's folders. Each is
# drawn at 48, 72 and 96 pixels for 100, 150 and 200 %.
scaled_icons("general.png", 48, (60, 130, 60), "screen")
scaled_icons("dotmac.png", 48, (120, 120, 120), "globe")
scaled_icons("multisite.png", 48, (200, 120, 40), "bars")
scaled_icons("database.png", 48, (90, 60, 160), "disk")
scaled_icons("host.png", 48, (30, 120, 180), "globe")
scaled_icons("remote_folder.png", 48, (180, 150, 40), "bars")
scaled_icons("site_files.png", 48, (180, 150, 40), "bars")
