/*
 * Keeps the colours and switches of a player's bar, maps them to stored fields, passes them to the
 * player as one option string and paints a preview. map and optionString name the same fields
 * differently, so a new setting the player needs has to be added to both. paintPreview derives the
 * whole geometry from the bar's height and calls the icon painters; each builds a path at its own
 * origin and passes it to fillNavbarIcon, which takes the brush from setIconBrush. Only
 * paintPreview saves and restores the painter, so the icon painters leave its pen, brush and
 * render hint changed.
 */
#include "components/playernavbar/PlayerNavbarSettings.h"

#include "core/painting/RoundedPaths.h"
#include "model/generation/GenerationStream.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>

namespace {

// sin 30°: the triangles of the icons are equilateral.
const double navbarSin30 = std::sin(0.5235987755982988);

QString navbarFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Fills one icon path at its place in the box: centred across, the bar's
// height down, with the icon brush running over the icon's own height.
void fillNavbarIcon(const PlayerNavbarSettings &bar, QPainter *painter, const QPainterPath &path, int x, int y,
                    int boxWidth, int h, double iconWidth, double iconHeight)
{
    // The gradient starts at 0 rather than at y because the path is drawn after the translation,
    // in the icon's own coordinates.
    bar.setIconBrush(painter, 0, int(iconHeight));
    // In a box 35 wide and 50 high, an icon of 30 by 30 moves right by int(2.5) = 2 and down by
    // 10.
    const double dx = x + int((boxWidth - iconWidth) / 2);
    const double dy = y + (h - iconHeight) / 2;
    painter->translate(dx, dy);
    painter->setPen(Qt::NoPen);
    painter->drawPath(path);
    // Undone by hand, since the next icon is again placed from the bar's origin.
    painter->translate(-dx, -dy);
}

} // namespace

PlayerNavbarSettings::PlayerNavbarSettings()
    : color_progressbar(QColor(0xff, 0xff, 0xff))
    , color_progress_cursor(QColor(0xff, 0xff, 0xff))
    , nav_col_separator(QColor(0x33, 0x33, 0x33))
    , nav_bg_col_1(QColor(0x00, 0x00, 0x00))
    , nav_bg_col_2(QColor(0xcc, 0xcc, 0xcc))
    , nav_border_col(QColor(0x33, 0x33, 0x33))
    , main_col_icon(QColor(0xff, 0xff, 0xff))
    , main_col_icon_over(QColor(0x88, 0x8e, 0xa1))
{
    // The colour is built from three components and is opaque until this line makes the separator
    // half transparent.
    nav_col_separator.setAlphaF(0.5);
}

void PlayerNavbarSettings::map(XmlMappingContext &ctx)
{
    // These names are the stored format; renaming one would cut the field off from values already
    // saved.
    mapObject(ctx, QStringLiteral("color_progressbar"), color_progressbar);
    mapObject(ctx, QStringLiteral("color_progress_cursor"), color_progress_cursor);
    mapBool(ctx, QStringLiteral("is_visible"), is_visible);
    mapBool(ctx, QStringLiteral("show_navbar_automatically"), show_navbar_automatically);
    mapObject(ctx, QStringLiteral("main_col_icon"), main_col_icon);
    mapObject(ctx, QStringLiteral("main_col_icon_over"), main_col_icon_over);
    mapObject(ctx, QStringLiteral("nav_bg_col_1"), nav_bg_col_1);
    mapObject(ctx, QStringLiteral("nav_bg_col_2"), nav_bg_col_2);
    mapObject(ctx, QStringLiteral("nav_border_col"), nav_border_col);
    mapObject(ctx, QStringLiteral("nav_col_separator"), nav_col_separator);
    mapBool(ctx, QStringLiteral("nav_display_button_gradient"), nav_display_button_gradient);
    mapBool(ctx, QStringLiteral("nav_display_vol_control"), nav_display_vol_control);
}

// Joins the settings as "key=value,", with a comma after the last one too, and switches written as
// 1 or 0. The height sent is the smaller of the component's height and maximumHeight(), so the bar
// never gets taller than the component.
QString PlayerNavbarSettings::optionString(const QRect &rect) const
{
    // The player reads these keys, not the stored ones.
    const std::pair<const char *, QString> items[] = {
        {"col_progress_bar", color_progressbar.toString()},
        {"col_progress_bar_cursor", color_progress_cursor.toString()},
        {"auto_show_navbar", navbarFlag(show_navbar_automatically)},
        {"is_visible", navbarFlag(is_visible)},
        {"col_icon1", main_col_icon.toString()},
        {"col_icon1_over", main_col_icon_over.toString()},
        {"nav_bg_col_1", nav_bg_col_1.toString()},
        {"nav_bg_col_2", nav_bg_col_2.toString()},
        {"nav_border_col", nav_border_col.toString()},
        {"nav_col_separator", nav_col_separator.toString()},
        {"nav_display_button_gradient", navbarFlag(nav_display_button_gradient)},
        {"nav_display_vol_control", navbarFlag(nav_display_vol_control)},
        {"navbar_height", QString::number(std::min(rect.height(), maximumHeight()))},
    };
    QString text;
    text.reserve(512);
    for (const auto &[key, value] : items)
        text += QLatin1String(key) % QLatin1Char('=') % value % QLatin1Char(',');
    return text;
}

void PlayerNavbarSettings::writeDataXml(const QRect &rect, GenerationStream *stream) const
{
    if (stream)
        stream->writeString(QStringLiteral("tmsrl_graphic_options"), optionString(rect));
}

void PlayerNavbarSettings::paintPreview(QPainter *painter, const QRect &band) const
{
    if (!painter)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const int h = std::min(band.height(), maximumHeight());
    // Centres the bar in the band: a bar 50 high in a band of 100 that starts at 0 gets top 25.
    const int top = band.top() + (band.height() - h) / 2;
    // Only the band's width and vertical place are used. Across, everything counts from the
    // painter's origin, so the band is expected to start at x 0.
    const QRect bar(0, top, band.width(), h);

    // The last stop is at the middle, and QLinearGradient carries it on to the end: the upper half
    // blends from nav_bg_col_2 to nav_bg_col_1, the lower half is plain nav_bg_col_1.
    QLinearGradient background(0, top, 0, top + h - 1);
    background.setColorAt(0, nav_bg_col_2.toQColor());
    background.setColorAt(0.5, nav_bg_col_1.toQColor());
    painter->setBrush(background);
    painter->setPen(nav_border_col.toQColor());
    painter->setRenderHint(QPainter::Antialiasing, false);
    drawRoundedRect(*painter, bar, 0);

    const double realHeight = h;
    // The layout scales with the height, cut to whole pixels. A height of 50 gives firstX 10,
    // buttonWidth 35 and gap 2 (from 2.5), so the play button starts at 47 and the separator
    // stands at 84.
    const int firstX = int(0.2 * realHeight);
    const int buttonWidth = int(0.7 * realHeight);
    const int gap = int(0.05 * realHeight);
    painter->setPen(Qt::NoPen);
    paintRewindButton(painter, firstX, top, buttonWidth, h);
    paintPlayButton(painter, firstX + buttonWidth + gap, top, buttonWidth, h);

    const int separatorX = firstX + 2 * (buttonWidth + gap);
    // Switched off again because painting the icons turned it on, and the separator should stay a
    // sharp line.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(nav_col_separator.toQColor());
    painter->drawLine(separatorX, top, separatorX, top + h);
    painter->setPen(Qt::NoPen);

    // At height 50, the volume part needs 75 pixels with the speaker and 50 without. A bar 300
    // wide leaves 216 after the separator, so the speaker starts at 84 + 141 = 225 and the level
    // at 260. A bar 150 wide leaves 66, too little for 75, and the part is left out as a whole.
    const double needed = nav_display_vol_control ? 1.5 * realHeight : realHeight;
    const double left = bar.width() - separatorX;
    if (needed <= left) {
        int x = separatorX + int(left - needed);
        if (nav_display_vol_control) {
            paintSpeaker(painter, x, top, buttonWidth, h);
            x += buttonWidth;
        }
        paintVolumeLevel(painter, x, top, buttonWidth, h);
    }
    painter->restore();
}

void PlayerNavbarSettings::setIconBrush(QPainter *painter, int top, int height) const
{
    // The gradient goes from white through the icon colour at the middle to the same colour at a
    // fifth of full opacity, letting the bar show through at the bottom. The top and height are in
    // the coordinates the path is drawn in.
    if (nav_display_button_gradient) {
        QLinearGradient gradient(0, top, 0, top + height);
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(0.5, main_col_icon.toQColor());
        QColor faded = main_col_icon.toQColor();
        faded.setAlphaF(0.2f);
        gradient.setColorAt(1, faded);
        painter->setBrush(gradient);
    } else {
        painter->setBrush(main_col_icon.toQColor());
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
}

void PlayerNavbarSettings::paintRewindButton(QPainter *painter, int x, int y, int w, int h) const
{
    // At height 50, s is 20. Dividing half of it by sin 30°, which is a half, gives t = 20 again,
    // and b is 2: an upright strip from 0 to 2, then a triangle with its tip at 2 and its base at
    // 22.
    const double s = 0.4 * h;
    const double t = (s / 2) / navbarSin30;
    const double b = 0.1 * t;
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(0, 0), QPointF(b, 0), QPointF(b, s), QPointF(0, s)}));
    path.closeSubpath();
    path.addPolygon(QPolygonF({QPointF(b + t, 0), QPointF(b, s / 2), QPointF(b + t, s)}));
    path.closeSubpath();
    fillNavbarIcon(*this, painter, path, x, y, w, h, t, s);
}

void PlayerNavbarSettings::paintPlayButton(QPainter *painter, int x, int y, int w, int h) const
{
    // At height 50 the triangle is 30 high and 30 wide, with its tip at the right, half way down.
    const double s = 0.6 * h;
    const double t = (s / 2) / navbarSin30;
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(0, 0), QPointF(t, s / 2), QPointF(0, s)}));
    path.closeSubpath();
    fillNavbarIcon(*this, painter, path, x, y, w, h, t, s);
}

void PlayerNavbarSettings::paintSpeaker(QPainter *painter, int x, int y, int w, int h) const
{
    // At height 50, s and t are 25, c is 7.5, d is 10, l is 7.5, m is 17.5 and o is 10. The
    // speaker's body covers x 0 to 7.5 and y 7.5 to 17.5; after a space of 2.5 the horn widens
    // from that height at x 10 to the full 25 at the right.
    const double s = 0.5 * h;
    const double t = (s / 2) / navbarSin30;
    const double c = 0.3 * t;
    const double d = 0.4 * s;
    const double l = (s - d) / 2;
    const double m = l + d;
    const double o = 0.1 * t + c;
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(0, l), QPointF(c, l), QPointF(c, m), QPointF(0, m)}));
    path.closeSubpath();
    path.addPolygon(QPolygonF({QPointF(o, l), QPointF(t, 0), QPointF(t, s), QPointF(o, m)}));
    path.closeSubpath();
    fillNavbarIcon(*this, painter, path, x, y, w, h, t, s);
}

void PlayerNavbarSettings::paintVolumeLevel(QPainter *painter, int x, int y, int w, int h) const
{
    // A right triangle rising from left to right over the full box width, so fillNavbarIcon shifts
    // it only downwards: at height 50 it is 15 high and sits 17.5 below the bar's top.
    const double s = 0.3 * h;
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(0, s), QPointF(w, 0), QPointF(w, s)}));
    path.closeSubpath();
    fillNavbarIcon(*this, painter, path, x, y, w, h, w, s);
}
