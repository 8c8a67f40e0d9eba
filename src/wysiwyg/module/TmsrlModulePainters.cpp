// The painters TmsrlModuleGeneric offers the component kinds: information
// box, link marker and the placeholder of a kind without visible content.
#include "wysiwyg/module/TmsrlModuleGeneric.h"

#include "core/general/GeometryFunctions.h"
#include "core/installation/InstallationData.h"
#include "core/painting/RoundedPaths.h"
#include "model/component/TmsrlDataGeneric.h"
#include "project/settings/ApplicationSettings.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

QColor withAlpha(const char *name, double alpha)
{
    QColor colour(QString::fromLatin1(name));
    colour.setAlphaF(float(alpha));
    return colour;
}

QColor greyOf(const QColor &colour)
{
    // Integer luminance with weights 11, 16 and 5, which add up to 32, so white stays 255. The
    // colour (80, 156, 35) gives 3551 / 32 = 110. The alpha is kept, so a greyed box is as
    // transparent as the coloured one.
    const int g = (11 * colour.red() + 16 * colour.green() + 5 * colour.blue()) / 32;
    return QColor(g, g, g, colour.alpha());
}

} // namespace

void TmsrlModuleGeneric::paintInfoText(QPainter *painter, const QRect &rect, const QString &text) const
{
    // The painter's font, pen and brush are changed and not restored; a caller that needs its own
    // must save the painter first.
    QFont font = painter->font();
    font.setFamily(QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(14);
    painter->setFont(font);
    // The text is laid out 10 pixels inside rect, and the box is later drawn 10 pixels around the
    // text, so the box stays within rect as long as the text fits the area.
    const QRect area = rect.adjusted(10, 10, -10, -10);
    QRect textRect = painter->fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
    // Centres the measured text by hand. In a rect of 200 x 100 at the origin, a text of 100 x 16
    // lands at (50, 42), and its box at (40, 32) with a size of 120 x 36.
    textRect.moveTo(area.left() + (area.width() - textRect.width()) / 2,
                    area.top() + (area.height() - textRect.height()) / 2);
    painter->setPen(withAlpha("#000000", 0.5));
    painter->setBrush(withAlpha("#333333", 0.7));
    drawRoundedRect(*painter, textRect.adjusted(-10, -10, 10, 10), 6);
    painter->setPen(withAlpha("#ffffff", 0.7));
    painter->setBrush(Qt::NoBrush);
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void TmsrlModuleGeneric::paintLinkIcons(QPainter *painter, const QRect &rect, const QStringList &markers) const
{
    const TmsrlDataGeneric *d = data();
    // An item that is not editable and has no content gets no marker; paintComponentIcon() leaves
    // out its placeholder in the same case.
    if (markers.isEmpty() || (!isItemEditable() && d && !d->hasContent())
        || !markers.contains(QStringLiteral("link")))
        return;
    // The marker may take 40 percent of the shorter side, up to 20 pixels: a rect of 100 x 30
    // allows 12, and from 50 pixels on the limit of 20 applies.
    const int d40 = 40 * std::min(rect.width(), rect.height()) / 100;
    const int side = std::min(d40, 20);
    QSize size(20, 20);
    fitSizeInto(size, QSize(side, side));
    // Below 6 pixels the marker is dropped altogether.
    if (size.width() < 6)
        return;
    // QRect::right() is the last pixel inside the rect, hence the + 1; three pixels stay free to
    // the right of the box.
    const QRect box(QPoint(rect.right() - 3 - size.width() + 1, 2), size);

    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    QColor top = QColor(QStringLiteral("#c1fcfe")).lighter(130);
    top.setAlphaF(0.6f);
    fill.setColorAt(0, top);
    fill.setColorAt(1, withAlpha("#055fc0", 0.6));
    painter->setBrush(fill);
    painter->setPen(QColor(40, 40, 40, 150));
    drawRoundedRect(*painter, box, 2);

    const QPixmap icon = cachedPixmap(QStringLiteral("TmsrlModuleGeneric::link_icon"),
                                      InstallationData::path(ApplicationSettings::skinImagesFolder()
                                                             + QStringLiteral("wysiwyg/link.png")));
    // A margin of 15 percent, rounded down: a box of 20 pixels gets 3 on each side and an icon of
    // 14. If the icon cannot be loaded, the box is still drawn.
    const int inset = box.width() * 15 / 100;
    if (!icon.isNull())
        painter->drawPixmap(box.adjusted(inset, inset, -inset, -inset), icon);
}

void TmsrlModuleGeneric::paintIconBox(QPainter *painter, const QRect &rect) const
{
    const TmsrlDataGeneric *d = data();
    QColor top = withAlpha("#c1fcfe", 0.3);
    // The lower colour tells the states apart: green once the component has content, blue while it
    // has none or there is no data.
    QColor bottom = d && d->hasContent() ? QColor(80, 156, 35, 128) : withAlpha("#055fc0", 0.3);
    // Both ends of the gradient turn grey together, with their transparency unchanged.
    if (!isItemEditable()) {
        top = greyOf(top);
        bottom = greyOf(bottom);
    }
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    drawRoundedRect(*painter, rect, 4);
}

void TmsrlModuleGeneric::paintComponentIcon(QPainter *painter, const QRect &rect, const QString &caption) const
{
    const TmsrlDataGeneric *d = data();
    if (!isItemEditable() && d && !d->hasContent())
        return;
    paintIconBox(painter, rect);

    const QString className = d ? d->className() : QString();
    // The icon is found by the class name of the data, so a new kind needs a resource of exactly
    // that name; the same name keeps the cache keys of the kinds apart.
    const QPixmap icon = cachedPixmap(className + QStringLiteral("::img_icon"),
                                      QStringLiteral(":/icones_components/") + className + QStringLiteral(".png"));
    QFont font = painter->font();
    font.setPixelSize(11);
    painter->setFont(font);
    painter->setPen(QColor(40, 40, 40));

    QRect iconArea = rect;
    QRect captionBox;
    if (!caption.isEmpty()) {
        // The caption is wrapped inside a margin of 6 pixels and the measured box is then widened
        // by 2 on each side as padding.
        captionBox = painter->fontMetrics()
                         .boundingRect(rect.adjusted(6, 6, -6, -6),
                                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption)
                         .adjusted(-2, -2, 2, 2);
        if (captionBox.isEmpty() || captionBox.width() >= rect.width() || captionBox.height() >= rect.height())
            captionBox = QRect(); // no room left for the icon: the caption goes
        else
            iconArea = rect.adjusted(0, 0, -captionBox.width(), -captionBox.height());
    }

    QSize iconSize = icon.size();
    if (!iconSize.isEmpty()) {
        QSize fitted = iconSize;
        // The caption can leave an area of negative size, which is raised to zero before scaling.
        fitted.scale(iconArea.size().expandedTo(QSize(0, 0)), Qt::KeepAspectRatio);
        // The icon shrinks to fit but is not enlarged: an icon of 32 x 32 becomes 20 x 20 in an
        // area of 20 x 50, and stays 32 x 32 in one of 100 x 60.
        iconSize = fitted.boundedTo(icon.size());
    }
    QRect iconRect(QPoint(0, 0), iconSize);
    if (captionBox.isNull()) {
        // Adding 0.5 before floor() rounds halves upward, for negative values too: a rect 101 wide
        // with an icon of 32 gives 34.5, so an offset of 35.
        iconRect.moveTo(rect.left() + int(std::floor((rect.width() - iconSize.width()) / 2.0 + 0.5)),
                        rect.top() + int(std::floor((rect.height() - iconSize.height()) / 2.0 + 0.5)));
    } else {
        // Icon and caption are centred as a pair. In a rect 100 wide from 0, with a caption of 40
        // and an icon of 32, the icon starts at 14 and ends at 45, and the caption starts at 48,
        // two pixels after it.
        iconRect.moveTo(rect.left()
                            + int(std::floor((rect.width() - captionBox.width() - iconSize.width()) / 2.0 + 0.5)),
                        rect.top() + (rect.height() - iconSize.height()) / 2);
        captionBox.moveTo(iconRect.right() + 1 + 2, rect.top() + (rect.height() - captionBox.height()) / 2);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha("#ffffff", 0.7));
        drawRoundedRect(*painter, captionBox, 3);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        painter->setPen(QColor(40, 40, 40));
        painter->drawText(captionBox.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          caption);
        // Antialiasing is left off for whatever is painted next, and this happens just on the path
        // with a caption.
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    // A missing icon has an empty size; the box and the caption are then all that shows.
    if (!iconRect.isEmpty())
        painter->drawPixmap(iconRect, icon);
}
