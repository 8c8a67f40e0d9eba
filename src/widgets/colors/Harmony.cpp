/*
 * Bends the hue scale so that angles on the colour wheel and HSV hues can be turned into each
 * other, and builds harmony palettes on that wheel. The base colour's hue is mapped to a wheel
 * angle, the rule adds its offsets there, and wheelColor maps the results back to hues. Last, the
 * black share of the base is added to the other colours.
 */
#include "widgets/colors/Harmony.h"

#include <QList>
#include <QPointF>
#include <cmath>

namespace {

struct Anchor { double from, to; };

// Both columns rise strictly, so the swapped table stays sorted and no segment has zero width to
// divide by.
const QList<Anchor> &wheelToHue()
{
    static const QList<Anchor> table = { {0, 0}, {45, 21}, {90, 47}, {135, 70}, {180, 137},
                                         {225, 184}, {270, 235}, {315, 277}, {360, 360} };
    return table;
}

const QList<Anchor> &hueToWheel()
{
    static const QList<Anchor> table = [] {
        QList<Anchor> inverse;
        for (const Anchor &a : wheelToHue())
            inverse.append({ a.to, a.from });
        return inverse;
    }();
    return table;
}

// The clamp also turns -1, which Qt reports as the hue of a grey, into 0.
QColor hsv(double h, double s, double v)
{
    QColor c;
    c.setHsvF(float(qBound(0.0, h, 1.0)), float(qBound(0.0, s, 1.0)), float(qBound(0.0, v, 1.0)), 1.0f);
    return c;
}

// Cuts to whole degrees. The remainder of a negative number is negative in C++, so callers add 720
// first: 30 - 120 + 720 = 630 gives 270.
int mod360(double value)
{
    return int(value) % 360;
}

} // namespace

// Finds the segment by the rounded degree but interpolates with the exact one. For x = 0.2 the
// angle 72 lies between 45 and 90, so the hue is 21 + 27 * 26 / 45 = 36.6 degrees, returned as
// about 0.102. A full turn gives 0, and so does the hue -1 of a grey.
double mapWheelAngle(double x, bool inverse)
{
    if (x > 1)
        x = 1;
    const double b = 360 * x;
    const double d = std::floor(b + 0.5);
    const QList<Anchor> &table = inverse ? hueToWheel() : wheelToHue();
    double result = 0;
    bool found = false;
    for (int i = 0; i + 1 < table.size() && !found; ++i) {
        const Anchor &a0 = table.at(i);
        const Anchor &a1 = table.at(i + 1);
        if (d == a0.from) {
            result = a0.to;
            found = true;
        } else if (a0.from < d && d < a1.from) {
            result = a0.to + (b - a0.from) * (a1.to - a0.to) / (a1.from - a0.from);
            found = true;
        } else if (d == a1.from) {
            result = a1.to;
            found = true;
        }
    }
    if (!found || result == 360)
        return 0;
    return result / 360;
}

QColor wheelColor(double angle, double saturation)
{
    return hsv(mapWheelAngle(angle, false), saturation, 1.0);
}

bool wheelPosition(const QColor &color, double &angle, double &saturation)
{
    saturation = color.saturationF();
    // Mirrored because wheelColor counts its angle counter-clockwise, while screen coordinates,
    // with y pointing down, count clockwise.
    angle = 1 - mapWheelAngle(color.hueF(), true);
    return true;
}

ColorPalette computeHarmony(int rule, const QColor &base, double coefficient)
{
    const double H = base.hueF();
    const double S = base.saturationF();
    const double V = base.valueF();
    const double K = base.blackF();
    const double t = mapWheelAngle(H, true) * 360;
    auto W = [S](double a) { return wheelColor(a / 360, S); };
    QList<QColor> list;
    switch (rule) {
    case 0:
        list << base;
        break;
    case 1: {
        // A coefficient of 0.5 gives steps of 36 degrees. The wrap corrects by one turn only,
        // which is enough for coefficients from 0 to 2.5.
        const double s = coefficient * 0.2 * 360;
        auto wrap = [](double a) { return a < 0 ? a + 360 : (a >= 360 ? a - 360 : a); };
        list << W(wrap(t - 2 * s)) << W(wrap(t - s)) << base << W(wrap(t + s)) << W(wrap(t + 2 * s));
        break;
    }
    case 2:
        list << hsv(H, 0.7 * S, 1.0) << hsv(H, S, 0.5) << base << hsv(H, 0.7 * S, 0.5) << hsv(H, S, 0.8);
        break;
    case 3: {
        const QColor A = W(mod360(t - 120 + 720));
        const QColor B = W(mod360(t + 120 + 720));
        list << hsv(A.hueF(), 0.95 * S, 0.7 * V) << hsv(A.hueF(), 0.9 * S, 0.8 * V) << base
             << hsv(H, 0.9 * S, 0.7 * V) << hsv(B.hueF(), 0.9 * S, V);
        break;
    }
    case 5: {
        const QColor C = W(mod360(t + 180));
        list << hsv(H, 0.9 * S, V) << hsv(H, S, 0.7 * V) << base << hsv(C.hueF(), S, 0.7 * V) << C;
        break;
    }
    case 6: {
        const QColor P = W(mod360(t + 170 + 720));
        const QColor Q = W(mod360(t + 150 + 720));
        const QColor R = W(mod360(t + 30 + 720));
        // The four saturations move away from S and jump back when they get too low: S = 0.3 gives
        // s1 = 0.05, which becomes 0.55. s2 goes down instead of up from 0.9 on, where adding 0.1
        // could pass 1.
        double s1 = S - 0.25;
        if (s1 < 0.1)
            s1 += 0.5;
        const double s2 = (S >= 0.9 && S <= 1) ? S - 0.1 : S + 0.1;
        double s3 = S - 0.1;
        if (s3 < 0.8)
            s3 += 0.2;
        double s4 = S - 0.4;
        if (s4 < 0.1)
            s4 += 0.8;
        list << hsv(P.hueF(), s1, 0.8 * V) << hsv(Q.hueF(), s2, V) << base << hsv(R.hueF(), s3, 0.8 * V)
             << hsv(R.hueF(), s4, 0.6 * V);
        break;
    }
    case 7:
        list << hsv(H, S, 0.5) << hsv(H, S, 0.75) << base << hsv(H, S, 0.25) << hsv(H, S, 0.9);
        break;
    default:
        break;
    }
    for (int i = 0; i < list.size(); ++i) {
        QColor &c = list[i];
        if (K != 0 && i == 2)
            continue;
        // A base of value 0.8 has a black share of 0.2, so a colour of value 0.5 goes from 0.5 to
        // 0.7.
        const double black = c.blackF() + K;
        if (black > 1)
            continue;   // the toolkit refuses the values: the colour stays
        QColor cmyk;
        cmyk.setCmykF(c.cyanF(), c.magentaF(), c.yellowF(), float(black), 1.0f);
        c = cmyk;
    }
    ColorPalette palette;
    palette.setColors(list);
    return palette;
}
