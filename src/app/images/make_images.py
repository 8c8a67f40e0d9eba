# Draws the pictures of the application shell: /usr/bin/python3 make_images.py <folder>
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The toolkit's small PNG writer serves every picture script.
sys.path.insert(0, os.path.join(HERE, "..", "..", "widgets", "images"))
from png import write_png

out = sys.argv[1]


def shape(kind, x, y, s):
    c = (s - 1) / 2
    u, v = (x - c) / s, (y - c) / s
    if kind == 'left':
        return u > -0.25 and abs(v) < (u + 0.25) * 0.9 and u < 0.25
    if kind == 'right':
        return u < 0.25 and abs(v) < (0.25 - u) * 0.9 and u > -0.25
    if kind == 'disk':
        return abs(u) < 0.25 and abs(v) < 0.25 and not (abs(u) < 0.12 and v < -0.05)
    if kind == 'plus':
        return (abs(u) < 0.07 and abs(v) < 0.27) or (abs(v) < 0.07 and abs(u) < 0.27)
    if kind == 'ring':
        return 0.14 < math.hypot(u, v) < 0.26
    if kind == 'dot':
        return math.hypot(u, v) < 0.2
    if kind == 'bars':
        return abs(u) < 0.26 and abs(v) < 0.26 and int((v + 0.26) * 12) % 3 == 0
    if kind == 'globe':
        d = math.hypot(u, v)
        return d < 0.28 and (d > 0.22 or abs(u) < 0.03 or abs(v) < 0.03)
    if kind == 'arrows':
        return 0.15 < math.hypot(u, v) < 0.26 and not (u > 0 and abs(v) < 0.08)
    if kind == 'eye':
        return abs(v) < 0.16 * math.cos(min(abs(u) / 0.3, 1.0) * math.pi / 2) and abs(u) < 0.3
    if kind == 'question':
        return (0.12 < math.hypot(u, v + 0.08) < 0.22 and not (u < 0 and v > -0.08)) or (abs(u) < 0.05 and 0.18 < v < 0.26)
    if kind == 'screen':
        return abs(u) < 0.3 and -0.22 < v < 0.12 and not (abs(u) < 0.24 and -0.16 < v < 0.06) or (abs(u) < 0.05 and 0.12 <= v < 0.24)
    if kind == 'letter':
        return False
    return False


def icon(path, size, color, kind, radius=0.22):
    def px(x, y):
        r = radius * size
        cx = min(max(x, r), size - 1 - r)
        cy = min(max(y, r), size - 1 - r)
        if math.hypot(x - cx, y - cy) > r:
            return (0, 0, 0, 0)
        if shape(kind, x, y, size):
            return (255, 255, 255, 255)
        shade = 1.0 - 0.25 * y / size
        return (int(color[0] * shade), int(color[1] * shade), int(color[2] * shade), 255)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, size, size, px)


actions = {
    'prev': ((70, 110, 170), 'left'), 'next': ((70, 110, 170), 'right'),
    'filesave': ((40, 120, 200), 'disk'), 'project_properties': ((120, 90, 160), 'bars'),
    'refresh_website': ((40, 150, 110), 'arrows'), 'update_application': ((200, 120, 30), 'arrows'),
    'image_explorer': ((200, 90, 60), 'dot'), 'files_explorer': ((180, 150, 40), 'bars'),
    'preview_win': ((60, 140, 190), 'eye'), 'synchronize': ((40, 160, 80), 'arrows'),
    'visit_website': ((30, 120, 180), 'globe'), 'app_help': ((50, 100, 200), 'question'),
}
for name, (color, kind) in actions.items():
    icon(f'{out}/actions/{name}.png', 32, color, kind)

icon(f'{out}/pavoli_app.png', 64, (230, 120, 40), 'screen')
icon(f'{out}/update.png', 48, (200, 120, 30), 'arrows')
icon(f'{out}/warn.png', 30, (210, 60, 40), 'dot', 0.5)
icon(f'{out}/add_mini.png', 12, (60, 150, 60), 'plus', 0.3)
icon(f'{out}/edit_properties_mini.png', 12, (90, 90, 90), 'bars', 0.3)
icon(f'{out}/icone_harmony.png', 32, (170, 60, 150), 'ring', 0.5)

groups = [
    (['TmsrlDataImage', 'TmsrlDataText', 'TmsrlDataColorZone', 'TmsrlDataButton', 'TmsrlDataPhotoAlbum',
      'TmsrlDataDynMenu'], (40, 120, 200)),
    (['TmsrlDataSearchEngine', 'TmsrlDataMarketPlace', 'TmsrlDataForm'], (40, 150, 90)),
    (['TmsrlDataSound', 'TmsrlDataVideo', 'TmsrlDataFlash'], (200, 110, 40)),
    (['TmsrlDataAnchor', 'TmsrlDataFrame', 'TmsrlDataHtml', 'TmsrlDataCounter'], (130, 80, 170)),
]
kinds = ['dot', 'bars', 'disk', 'ring', 'screen', 'left', 'eye', 'globe', 'plus']
for names, color in groups:
    for i, name in enumerate(names):
        icon(f'{out}/components/{name}.png', 32, color, kinds[i % len(kinds)])
icon(f'{out}/components/menu_insert_component.png', 32, (90, 90, 90), 'plus')

# The language tool bar's switch pictures live in the skin (data/skins/default/images/main_toolbar/):
# /usr/bin/python3 make_images.py <folder> --skin
if len(sys.argv) > 2 and sys.argv[2] == '--skin':
    icon(f'{out}/multilang_switch_on.png', 20, (40, 150, 80), 'dot', 0.3)
    icon(f'{out}/multilang_switch_off.png', 20, (150, 150, 150), 'ring', 0.3)
