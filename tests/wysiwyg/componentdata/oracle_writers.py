# Independent computation of the shared component writers' output: the
# page-data record head and the positioned HTML element with its load script.
# Reads a JSON list of cases from argv[1], prints one JSON list of
# {"data": ..., "html": ..., "script": ...} objects.
import json
import math
import sys


def g(value):
    return '%g' % value


def half_up(value):
    return math.floor(value + 0.5)


def turned_offset(w, h, a):
    c, s = math.cos(a), math.sin(a)
    corners = [(0, 0), (w, 0), (0, h), (w, h)]
    xs = [x * c - y * s for x, y in corners]
    ys = [x * s + y * c for x, y in corners]
    return -min(xs), -min(ys)


out = []
for case in json.loads(sys.argv[1]):
    x, y, w, h, r, z = case['x'], case['y'], case['w'], case['h'], case['rot'], case['z']
    ox, oy, shadow, unid = case['ox'], case['oy'], case['shadow'], case['unid']
    a = r * 2 * math.pi / 360
    dx, dy = turned_offset(w, h, a) if r else (0, 0)
    data = "<object class='WebCompTestBoxData'>\n"
    data += '<z v="%d"/>\n<unid v="%s"/>\n' % (z, unid)
    data += '<x v="%s"/>\n<y v="%s"/>\n' % (g(x + ox + dx), g(y + oy + dy))
    data += '<lx v="%d"/>\n<ly v="%d"/>\n<rot v="%d"/>\n<text_vect v="0"/>\n' % (w, h, r)

    left, top, bw, bh = x + ox, y + oy, w, h
    style = 'position:absolute;z-index:%d;' % z
    matrix = ''
    if r:
        c, s = math.cos(a), math.sin(a)
        style += ('-webkit-transform:rotate(%ddeg);-moz-transform:rotate(%ddeg);'
                  '-webkit-transform-origin:0 0;-moz-transform-origin:top left;') % (r, r)
        matrix = ("filter:progid:DXImageTransform.Microsoft.Matrix(SizingMethod='auto expand',"
                  "FilterType='bilinear',M11=%s,M12=%s,M21=%s,M22=%s);") % (g(c), g(-s), g(s), g(c))
        moved_left, moved_top = left + dx, top + dy
        left, top = int(moved_left), int(moved_top)
        if shadow:
            left = half_up(-6 * c + 6 * s + moved_left)
            top = half_up(-6 * s - 6 * c + moved_top)
            bw, bh = w + 12, h + 12
            dx, dy = turned_offset(w + 12, h + 12, a)
    elif shadow:
        left, top, bw, bh = left - 6, top - 6, w + 12, h + 12
    style += 'left:%dpx;top:%dpx;width:%dpx;height:%dpx;' % (left, top, bw, bh) + matrix
    html = '<div id="pv-id-%s" style="%s">' % (unid, style)
    script = 'PV_declare("pv-id-%s");\n' % unid
    if r:
        script += "PV_div_offset('pv-id-%s',%d,%d);\n" % (unid, half_up(left - dx), half_up(top - dy))
    out.append({'data': data, 'html': html, 'script': script})
print(json.dumps(out))
