# Draws the pictures of the publishing dialogs with the program's icon set:
# /usr/bin/python3 make_images.py (run in this folder).
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "widgets", "images"))
from icons import icon

icon("app.png", 32, (230, 120, 40), "screen")
# The publishing account's pages: its general settings, .Mac, the sites of
# the account, its database; the host chooser; the server's folders.
icon("general.png", 48, (60, 130, 60), "screen")
icon("dotmac.png", 48, (120, 120, 120), "globe")
icon("multisite.png", 48, (200, 120, 40), "bars")
icon("database.png", 48, (90, 60, 160), "disk")
icon("host.png", 48, (30, 120, 180), "globe")
icon("remote_folder.png", 48, (180, 150, 40), "bars")
icon("site_files.png", 48, (180, 150, 40), "bars")
