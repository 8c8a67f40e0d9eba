# Draws the stand-in images of the widget toolkit: /usr/bin/python3 make_images.py <folder>
import sys, math
import os
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from png import write_png
out = sys.argv[1]
def circle_icon(name, glyph):
    def px(x, y):
        cx, cy, r = 23.5, 23.5, 23
        d = math.hypot(x - cx, y - cy)
        if d > r: return (0, 0, 0, 0)
        if glyph(x, y): return (255, 255, 255, 255)
        return (40, 100, 200, 255)
    write_png(f'{out}/{name}', 48, 48, px)
circle_icon('about.png', lambda x, y: (21 <= x <= 26 and (10 <= y <= 15 or 19 <= y <= 37)))
def qmark(x, y):
    if 21 <= x <= 26 and 33 <= y <= 38: return True
    if 21 <= x <= 26 and 22 <= y <= 29: return True
    d = math.hypot(x - 23.5, y - 17)
    return 5 <= d <= 10 and not (x < 23 and y > 16)
circle_icon('infos.png', qmark)
write_png(f'{out}/img_transparent_motif.png', 96, 96,
          lambda x, y: (255, 255, 255, 255) if ((x // 8) + (y // 8)) % 2 == 0 else (204, 204, 204, 255))
rows = [l.split() for l in open(os.path.join(HERE, 'colour_matrix.txt'))]
def mpx(x, y):
    if x % 10 == 0 or y % 10 == 0: return (0, 0, 0, 255)
    c = rows[y // 10][x // 10]
    return (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16), 255)
write_png(f'{out}/img_matrice_colors.png', 391, 91, mpx)
def pipette(size, tipx, tipy):
    def px(x, y):
        # a slanted bar from the tip up to the top right
        t = ((x - tipx) * 1 + (y - tipy) * -1) / 2
        dx, dy = tipx + t - x, tipy - t - y
        if 0 <= t <= size * 0.6 and math.hypot(dx, dy) <= 2.2:
            return (0, 0, 0, 255)
        if t > size * 0.6 and t <= size * 0.75 and math.hypot(dx, dy) <= 4:
            return (60, 60, 60, 255)
        return (0, 0, 0, 0)
    return px
write_png(f'{out}/img_color_cursor.png', 32, 32, pipette(32, 8, 23))
write_png(f'{out}/img_icon_color_pipette.png', 16, 16, pipette(18, 2, 13))
def wheel(x, y):
    d = math.hypot(x - 7.5, y - 7.5)
    if d > 7.5: return (0, 0, 0, 0)
    import colorsys
    h = (math.atan2(y - 7.5, x - 7.5) / (2 * math.pi)) % 1.0
    r, g, b = colorsys.hsv_to_rgb(h, min(1, d / 7.5), 1)
    return (int(r * 255), int(g * 255), int(b * 255), 255)
write_png(f'{out}/img_icon_color_chooser.png', 16, 16, wheel)

# Segments of the styled buttons, 22 pixels high, dark grey outline top and bottom.
def segment(name, width, pressed, rounded=False, separator=False):
    def px(x, y):
        if rounded and ((x == 0 and (y < 2 or y > 19)) or (x == 1 and (y == 0 or y == 21))):
            return (0, 0, 0, 0)
        if y == 0 or y == 21 or (rounded and x == 0):
            return (90, 90, 90, 255)
        if separator and x == width - 1:
            return (120, 120, 120, 255)
        t = y / 21
        if pressed:
            v = int(150 + 60 * t)
            if y < 3 or (rounded and x < 3):
                v -= 30
        else:
            v = int(250 - (250 - 185) * t)
        return (v, v, v, 255)
    os.makedirs(f'{out}/styled_button', exist_ok=True)
    write_png(f'{out}/styled_button/{name}', width, 22, px)
segment('left_border1.png', 4, False, rounded=True)
segment('center1.png', 2, False)
segment('right_border1.png', 2, False, separator=True)
segment('left_border2.png', 9, True, rounded=True)
segment('center2.png', 1, True)
segment('right_border2.png', 9, True, separator=True)

# Text alignment icons: four lines of text aligned left, centred or right.
def align_icon(name, mode):
    lengths = [12, 8, 12, 6]
    def px(x, y):
        if y not in (3, 6, 9, 12):
            return (0, 0, 0, 0)
        n = lengths[(y - 3) // 3]
        start = 2 if mode == 'left' else (16 - n) // 2 if mode == 'center' else 14 - n
        return (40, 40, 40, 255) if start <= x < start + n else (0, 0, 0, 0)
    write_png(f'{out}/{name}', 16, 16, px)
align_icon('standard_icon_textleft.png', 'left')
align_icon('standard_icon_textcenter.png', 'center')
align_icon('standard_icon_textright.png', 'right')

# Stand-in of the skin's image explorer icon: a framed landscape.
def explorer(x, y):
    if x in (2, 29) and 4 <= y <= 27 or y in (4, 27) and 2 <= x <= 29:
        return (60, 60, 60, 255)
    if 2 < x < 29 and 4 < y < 27:
        if (x - 10) ** 2 + (y - 11) ** 2 <= 9:
            return (250, 200, 40, 255)
        if y > 18 + abs(x - 16) // 2:
            return (60, 150, 60, 255)
        return (170, 210, 250, 255)
    return (0, 0, 0, 0)
write_png(f'{out}/image_explorer.png', 32, 32, explorer)

# Gauge strips, wheel face and anchor, arrows.
write_png(f'{out}/jauge_back.png', 1, 16, lambda x, y: (200 + y, 200 + y, 200 + y, 255))
write_png(f'{out}/jauge_fore.png', 1, 16, lambda x, y: (40, 150 + 4 * y, 40, 255))
def disc(size, inner, outer, edge):
    def px(x, y):
        c = (size - 1) / 2
        d = math.hypot(x - c, y - c)
        if d > c + 0.5:
            return (0, 0, 0, 0)
        if d > c - 1.5:
            return edge + (255,)
        t = d / c
        return tuple(int(inner[i] + (outer[i] - inner[i]) * t) for i in range(3)) + (255,)
    return px
write_png(f'{out}/wheel_bg_blue.png', 80, 80, disc(80, (235, 245, 255), (140, 190, 240), (60, 110, 170)))
write_png(f'{out}/wheel_anchor_active.png', 13, 13, disc(13, (90, 90, 90), (30, 30, 30), (10, 10, 10)))
def arrow(down, size=12):
    # Drawn on a 12-pixel grid; a larger size samples each pixel four by four
    # so that the edges are smooth.
    k = size / 12
    def inside(x, y):
        if down:
            return 2 <= y <= 8 and abs(x - 5.5) <= (8 - y) * 0.7
        return 2 <= x <= 8 and abs(y - 5.5) <= (8 - x) * 0.7
    def px(x, y):
        if size == 12:
            return (50, 50, 50, 255) if inside(x, y) else (0, 0, 0, 0)
        hits = sum(inside((x + (i + 0.5) / 4) / k - 0.5, (y + (j + 0.5) / 4) / k - 0.5)
                   for i in range(4) for j in range(4))
        return (50, 50, 50, int(round(255 * hits / 16)))
    return px
# With their drawings at 1.5 and 2 times the size, for the larger scales.
for name, down in (('right_arrow', False), ('down_arrow', True)):
    write_png(f'{out}/{name}.png', 12, 12, arrow(down))
    for side in (18, 24):
        write_png(f'{out}/{name}_{side}.png', side, side, arrow(down, side))

# The waiting animation: a 30 x 30 GIF of eight frames, a dot going round.
def write_gif(path, size, frames):
    import struct
    palette = bytes([255, 255, 255, 200, 200, 200, 40, 100, 200, 0, 0, 0])
    data = b'GIF89a' + struct.pack('<HHBBB', size, size, 0xF1, 0, 0) + palette
    data += b'\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00'
    for pixels in frames:
        data += b'\x21\xf9\x04\x08\x0a\x00\x00\x00'   # 100 ms, transparent colour 0 off
        data += b',' + struct.pack('<HHHHB', 0, 0, size, size, 0)
        # LZW without compression: a clear code before every two pixels keeps
        # every code three bits wide.
        codes = []
        for i in range(0, len(pixels), 2):
            codes.append(4)
            codes.extend(pixels[i:i + 2])
        codes.append(5)
        bits, nbits, out_bytes = 0, 0, bytearray()
        for code in codes:
            bits |= code << nbits
            nbits += 3
            while nbits >= 8:
                out_bytes.append(bits & 0xff)
                bits >>= 8
                nbits -= 8
        if nbits:
            out_bytes.append(bits & 0xff)
        data += b'\x02'
        for i in range(0, len(out_bytes), 255):
            chunk = out_bytes[i:i + 255]
            data += bytes([len(chunk)]) + chunk
        data += b'\x00'
    data += b'\x3b'
    open(path, 'wb').write(data)
frames = []
for k in range(8):
    a = k * math.pi / 4
    cx, cy = 14.5 + 9 * math.cos(a), 14.5 + 9 * math.sin(a)
    px = []
    for y in range(30):
        for x in range(30):
            d = math.hypot(x - 14.5, y - 14.5)
            if math.hypot(x - cx, y - cy) <= 4:
                px.append(2)
            elif 8 <= d <= 10:
                px.append(1)
            else:
                px.append(0)
    frames.append(px)
write_gif(f'{out}/loading.gif', 30, frames)
