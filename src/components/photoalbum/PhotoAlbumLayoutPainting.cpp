// The canvas previews of an album layout (PhotoAlbumLayoutSettings).

#include "components/buttonstyle/NavigationGlyphs.h"
#include "components/photoalbum/PhotoAlbumDesign.h"
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"
#include "core/painting/RoundedPaths.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Paints back to front: the navigation strip, the selector's background, then the cells clipped to
// it. count receives the number of cells the layout holds, not the number of names, and is left
// alone without a selector zone. Pen, brush and render hints stay changed on return; only the clip
// is put back.
void PhotoAlbumLayoutSettings::paintSelector(QPainter &painter, const PhotoAlbumDesign &design,
                                             const QRect &rect, int *count, const QStringList *names,
                                             const QMap<QString, QImage> *thumbnails) const
{
    if (!has_zone_selector)
        return;
    painter.setPen(QPen());
    painter.setBrush(QBrush());
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect area = thumbnailArea(rect);
    const double side = thumbnailPixelSize(rect);
    // The spacing is a percentage of the cell side: 10 on a side of 90 gives a gap of 9 and a
    // pitch of 99.
    const double gap = selector_images_spacing * side / 100.0;

    QList<int> glyphs;
    if (nav_has_horizontal_flow != 0)
        glyphs << 2 << 1;
    else
        glyphs << 3 << 4;
    if (design.b_has_fullpage_config)
        glyphs << 7;
    if (design.enabled_diaporama)
        glyphs << 8;

    bool horizontal = true;
    // The strip is 25 pixels long per glyph, so the list must be complete before it is measured;
    // four glyphs take 100 pixels.
    const QRect strip = navButtonsRect(rect, int(glyphs.size()), &horizontal);
    QLinearGradient gradient(strip.topLeft(), horizontal ? strip.bottomLeft() : strip.topRight());
    gradient.setColorAt(0, design.selector_navbar_col_bg1.toQColor());
    gradient.setColorAt(0.5, design.selector_navbar_col_bg2.toQColor());
    painter.setBrush(gradient);
    painter.setPen(design.selector_navbar_col_border.toQColor());
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawRoundedRect(painter, strip, 4);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(design.selector_navbar_col_button_normal.toQColor());
    const int g = navButtonSize();
    for (int i = 0; i < glyphs.size(); ++i) {
        const int x = strip.left() + (horizontal ? i * g : 0);
        const int y = strip.top() + (horizontal ? 0 : i * g);
        drawNavigationGlyph(painter, x, y, g, glyphs.at(i));
    }

    painter.setPen(design.selector_border_color.toQColor());
    painter.setBrush(design.selector_bg_color.toQColor());
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawRoundedRect(painter, area, 5);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // A side of 0 holds one cell and draws none: no division, no endless row.
    const double pitch = side + gap;
    if (!(side > 0) || !(pitch > 0)) {
        if (count)
            *count = 1;
        return;
    }
    double columns = 1;
    double rows = 1;
    cellGrid(area, pitch, &columns, &rows);
    if (count)
        *count = cellCount(columns, rows);
    // Centres the block of cells: 4 columns of 90 with gaps of 9 take 387 of 400 pixels, and half
    // of the remaining 13 is cut to an offset of 6. A single cell wider than the area would start
    // left of it, so the area's edge is the lower limit.
    const int x0 = int(std::max(double(area.left()),
                                std::trunc(area.left() + (area.width() - (columns * side + (columns - 1) * gap)) * 0.5)));
    const int y0 = int(std::max(double(area.top()),
                                std::trunc(area.top() + (area.height() - (rows * side + (rows - 1) * gap)) * 0.5)));
    // setClipRect() replaces the caller's clip, so both the region and whether clipping was on are
    // kept for the end.
    const bool hadClip = painter.hasClipping();
    const QRegion previousClip = painter.clipRegion();
    painter.setClipRect(area);

    const int n = names ? int(names->size()) : 0;
    const int cell = int(std::trunc(side));
    // Only the cells that can be seen are painted: those that start inside
    // the area, at most one per pixel. Cells closer than a pixel, or more
    // than can be told apart, make one surface of the cells' colour: the
    // painting never depends on how many cells a stored layout asks for.
    const auto shown = [](double cells, int origin, int end, double step) {
        // end is the inclusive last pixel: from 6 to 399 at a step of 99 gives floor(3.97) + 1 = 4
        // starts. An empty area, whose end lies before its origin, gives 0. Below one pixel the
        // number is passed through, as the surface branch is taken then anyway.
        return step >= 1 ? std::min(cells, std::floor((end - origin) / step) + 1) : cells;
    };
    const double shownColumns = shown(columns, x0, area.right(), pitch);
    const double shownRows = shown(rows, y0, area.bottom(), pitch);
    constexpr double mostCellsPainted = 40000;
    if (pitch < 1 || shownColumns * shownRows > mostCellsPainted) {
        // Compared as reals first, since the full block width can pass the range of int; the limit
        // to the area makes the later cast fit.
        const double w = std::min(double(area.right() - x0 + 1), (columns - 1) * pitch + cell);
        const double h = std::min(double(area.bottom() - y0 + 1), (rows - 1) * pitch + cell);
        painter.fillRect(QRect(x0, y0, std::max(1, int(w)), std::max(1, int(h))),
                         design.selector_images_border_color.toQColor());
        painter.fillRect(QRect(QPoint(x0 - 1, y0 - 1), QPoint(x0 + cell + 1, y0 + cell + 1)),
                         design.selector_selection_color.toQColor());
    } else {
        const int visibleColumns = int(shownColumns);
        const int visibleRows = int(shownRows);
        int y = y0;
        for (int row = 0; row < visibleRows; ++row) {
            int x = x0;
            // Cell numbers run along the whole stored row, seen or not.
            qint64 i = qint64(row * columns);
            for (int column = 0; column < visibleColumns; ++column, ++i) {
                const QRect box(x, y, cell, cell);
                // With names given, the cells past the last name are bare boxes in the background
                // colour; without names every cell is a grey placeholder.
                if (n > 0 && i >= n) {
                    painter.drawRect(box);
                } else {
                    painter.fillRect(box, design.selector_images_border_color.toQColor());
                    // The corners are inclusive, so the mark reaches one pixel beyond the box at
                    // the left and top and two at the right and bottom: for a box from 10 to 99 it
                    // covers 9 to 101. The inner part painted next leaves only its rim visible.
                    if (i == 0)
                        painter.fillRect(QRect(QPoint(x - 1, y - 1), QPoint(x + cell + 1, y + cell + 1)),
                                         design.selector_selection_color.toQColor());
                    const QRect inner(QPoint(x + 2, y + 2), QPoint(x + cell - 3, y + cell - 3));
                    const QImage *thumbnail = nullptr;
                    if (names && thumbnails && i < n) {
                        const auto found = thumbnails->constFind(names->at(int(i)));
                        if (found != thumbnails->constEnd())
                            thumbnail = &found.value();
                    }
                    // The picture is stretched to the whole inner square without keeping its
                    // proportions, so the black shows only through transparent pixels. A picture
                    // not in the map gets light grey.
                    if (thumbnail) {
                        painter.fillRect(inner, Qt::black);
                        painter.drawImage(inner, *thumbnail);
                    } else {
                        painter.fillRect(inner, Qt::lightGray);
                    }
                }
                // The fraction is dropped at each step, not once at the end: a pitch of 10.5 from
                // 0 gives 10, 20, 30.
                x = int(std::trunc(x + pitch));
            }
            y = int(std::trunc(y + pitch));
        }
    }
    if (hadClip)
        painter.setClipRegion(previousClip);
    else
        painter.setClipping(false);
}

void PhotoAlbumLayoutSettings::paintPreviewZone(QPainter &painter, const PhotoAlbumDesign &design,
                                                const QRect &rect, const QMap<QString, QImage> *thumbnails,
                                                EmptyPreviewLabel label) const
{
    if (!has_zone_preview)
        return;
    painter.setPen(QPen());
    painter.setBrush(QBrush());
    if (!(design.display_comment_zone && has_zone_comment && comment_is_included)) {
        paintMainImage(painter, design, rect, thumbnails, label);
        return;
    }
    // The comment gets 15 % of the height or width, with two free pixels between it and the
    // picture. At the top of a zone 100 high starting at 0, the text covers rows 0 to 12 and the
    // picture starts at 15.
    const int bw = int(rect.width() * 0.15);
    const int bh = int(rect.height() * 0.15);
    QRect preview = rect;
    QRect text = rect;
    switch (comment_included_align) {
    case 1:
        preview.setTop(rect.top() + bh);
        text.setBottom(rect.top() + bh - 3);
        break;
    case 5:
        preview.setRight(rect.right() - bw - 3);
        text.setLeft(rect.right() - bw);
        break;
    case 7:
        preview.setBottom(rect.bottom() - bh - 3);
        text.setTop(rect.bottom() - bh);
        break;
    default:
        preview.setLeft(rect.left() + bw);
        text.setRight(rect.left() + bw - 3);
        break;
    }
    paintMainImage(painter, design, preview, thumbnails, label);
    paintCommentZone(painter, design, text);
}

void PhotoAlbumLayoutSettings::paintMainImage(QPainter &painter, const PhotoAlbumDesign &design,
                                              const QRect &rect, const QMap<QString, QImage> *thumbnails,
                                              EmptyPreviewLabel label) const
{
    const int border = design.preview_border_size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(design.preview_bg_color.toQColor());
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (thumbnails) {
        const auto found = thumbnails->constFind(firstImageKey());
        if (found != thumbnails->constEnd() && !found->isNull()) {
            // The border is taken out of the fitted size, not added outside it. A 200 x 100
            // picture in a 300 x 300 zone fits as 300 x 150; with a border of 4 it is drawn 292 x
            // 142 inside a frame of 300 x 150.
            const QSize fitted = found->size().scaled(rect.size(), Qt::KeepAspectRatio);
            const int w = fitted.width() - 2 * border;
            const int h = fitted.height() - 2 * border;
            // A border thicker than half the fitted picture leaves a negative size; the
            // placeholder below is drawn instead.
            if (w >= 0 && h >= 0) {
                const int left = rect.left() + (rect.width() - w) / 2;
                const int top = rect.top() + (rect.height() - h) / 2;
                if (border > 0)
                    drawRoundedRect(painter, QRect(left - border, top - border, w + 2 * border, h + 2 * border),
                                    border);
                painter.drawImage(QRect(left, top, w, h), *found);
                return;
            }
        }
    }
    // The grey is inset by the border, so the background colour stays visible around it as a
    // frame.
    drawRoundedRect(painter, rect, 4);
    painter.fillRect(rect.adjusted(border, border, -border, -border), Qt::gray);
    if (label == EmptyPreviewLabel::Shown)
        paintZoneLabel(painter, design, rect, QStringLiteral("IMG"));
}

void PhotoAlbumLayoutSettings::paintCommentZone(QPainter &painter, const PhotoAlbumDesign &design,
                                                const QRect &rect) const
{
    painter.setPen(QPen());
    painter.setBrush(QBrush());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(design.comment_border_color.toQColor());
    painter.setBrush(design.comment_bg_color.toQColor());
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawRoundedRect(painter, rect, int(std::min(rect.width(), rect.height()) * 0.08));
    painter.setRenderHint(QPainter::Antialiasing, true);

    QFont font = painter.font();
    // The design's size is limited to 70 % of the height, yet that limit never drops below 10: a
    // size of 48 in a box 50 high becomes 35. The outer 1 is there because setPixelSize() needs a
    // value above zero.
    font.setPixelSize(std::max(1, std::min(design.comment_font_size, std::max(10, int(rect.height() * 0.7)))));
    font.setFamily(design.comment_font_family);
    painter.setFont(font);
    painter.setPen(design.comment_font_color.toQColor());
    Qt::Alignment horizontal;
    // The bits are tested in the order 1, 4, 2, so a value holding both 1 and 2 aligns left. With
    // none of them set the box stays without text.
    if (design.comment_text_align & 1)
        horizontal = Qt::AlignLeft;
    else if (design.comment_text_align & 4)
        horizontal = Qt::AlignHCenter;
    else if (design.comment_text_align & 2)
        horizontal = Qt::AlignRight;
    else
        return;
    painter.drawText(rect.adjusted(5, 0, -5, 0), int(horizontal | Qt::AlignVCenter), QStringLiteral("Abc"));
}

// Draws the text in black, then in white one pixel lower and to the right, so that it reads on
// light and dark grounds. Font and pen stay set on the painter.
void PhotoAlbumLayoutSettings::paintZoneLabel(QPainter &painter, const PhotoAlbumDesign &design,
                                              const QRect &rect, const QString &text) const
{
    painter.setPen(QPen());
    painter.setBrush(QBrush());
    QFont font = painter.font();
    font.setPixelSize(std::max(1, design.comment_font_size));
    font.setFamily(design.comment_font_family);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.setPen(Qt::white);
    painter.drawText(rect.translated(1, 1), Qt::AlignCenter, text);
}
