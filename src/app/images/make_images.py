# Draws the pictures of the application shell: /usr/bin/python3 make_images.py <folder>
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The toolkit's small PNG writer serves every picture script.
sys.path.insert(0, os.path.join(HERE, "..", "..", "widgets", "images"))
from icons import icon, scaled_icons

out = sys.argv[1]


actions = {
    'prev': ((70, 110, 170), 'left'), 'next': ((70, 110, 170), 'right'),
    'filesave': ((40, 120, 200), 'disk'), 'project_properties': ((120, 90, 160), 'bars'),
    'refresh_website': ((40, 150, 110), 'arrows'), 'update_application': ((200, 120, 30), 'arrows'),
    'image_explorer': ((200, 90, 60), 'dot'), 'files_explorer': ((180, 150, 40), 'bars'),
    'preview_win': ((60, 140, 190), 'eye'), 'synchronize': ((40, 160, 80), 'arrows'),
    'visit_website': ((30, 120, 180), 'globe'), 'app_help': ((50, 100, 200), 'question'),
}
# Tool bar and menu pictures: drawn at 32, 48 and 64 pixels for 100, 150 and
# 200 %.
for name, (color, kind) in actions.items():
    scaled_icons(f'{out}/actions/{name}.png', 32, color, kind)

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
        scaled_icons(f'{out}/components/{name}.png', 32, color, kinds[i % len(kinds)])
scaled_icons(f'{out}/components/menu_insert_component.png', 32, (90, 90, 90), 'plus')

# The language tool bar's switch pictures live in the skin (data/skins/default/images/main_toolbar/):
# /usr/bin/python3 make_images.py <folder> --skin
if len(sys.argv) > 2 and sys.argv[2] == '--skin':
    icon(f'{out}/multilang_switch_on.png', 20, (40, 150, 80), 'dot', 0.3)
    icon(f'{out}/multilang_switch_off.png', 20, (150, 150, 150), 'ring', 0.3)
