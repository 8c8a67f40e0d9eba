/*
 * Draws a tree header as a titled bar with small action buttons at its right end. addAction()
 * prepares each icon once and stores it at the same index as its action; painting and mouse
 * handling then work from those two lists. Section 0 carries the title and buttons, while other
 * sections keep Qt's drawing. Moving over a button shows its tooltip, and releasing the mouse
 * there triggers its action.
 */
#include "resources/tree/StylizedHeaderView.h"

#include <QAction>
#include <QBitmap>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

StylizedHeaderView::StylizedHeaderView(const QString &title, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_title(title)
{
    setStretchLastSection(true);
    setDefaultAlignment(Qt::AlignLeft);
    // Its font is the tree's, which follows the system font.
}

void StylizedHeaderView::addAction(QAction *action, const QString &iconPath)
{
    QPixmap prepared;
    if (!iconPath.isEmpty()) {
        const QPixmap icon = QPixmap(iconPath).scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The canvas leaves a margin of 2 pixels on each side: a 24x12 picture is scaled to 12x6
        // and gets a 16x10 canvas.
        QImage canvas(icon.width() + 4, icon.height() + 4, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        if (!icon.isNull()) {
            QPainter painter(&canvas);
            // A white silhouette of the icon, drawn a tenth of a pixel lower, gives it a faint
            // light lower edge.
            QPixmap white(icon.size());
            white.fill(Qt::white);
            white.setMask(icon.createHeuristicMask());
            painter.drawPixmap(QPointF(2, 2.1), white);
            painter.drawPixmap(QPointF(2, 2), icon);
        }
        prepared = QPixmap::fromImage(canvas);
    }
    // Both lists are prepended together, as one index serves both. The newest action takes index
    // 0, the rightmost place, and moves the earlier ones left.
    m_actions.prepend(action);
    m_pixmaps.prepend(prepared);
}

// Squares overlap by one pixel so that neighbours share a border. With width 200 and height 20,
// index 0 starts at x 180 and index 1 at 161, ending on 180; actionAt() gives that shared column
// to the lower index.
QRect StylizedHeaderView::actionRect(int index) const
{
    const int h = height();
    return QRect(width() - h - index * (h - 1), 0, h, h);
}

int StylizedHeaderView::actionAt(const QPoint &position) const
{
    for (int i = 0; i < m_actions.size(); ++i)
        if (actionRect(i).contains(position))
            return i;
    return -1;
}

void StylizedHeaderView::paintBackground(QPainter *painter, const QRect &rect) const
{
    // A "qtdotnet" style is a Windows plug-in that never runs here.
    QLinearGradient gradient(QPointF(0, 0.2 * rect.height()), QPointF(0, rect.height()));
    gradient.setColorAt(0, palette().color(QPalette::Light));
    gradient.setColorAt(1, palette().color(QPalette::Window));
    painter->fillRect(rect, gradient);
    painter->setPen(Qt::gray);
    // drawRect() with a one-pixel pen reaches one pixel past the width and height, hence the
    // reduced rectangle.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

void StylizedHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (logicalIndex != 0) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    paintBackground(painter, rect);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    // The white text one pixel lower makes the title look engraved. The pen is set after
    // paintBackground(), which leaves it gray.
    painter->setPen(Qt::white);
    painter->drawText(rect.translated(6, 1), flags, m_title);
    painter->setPen(palette().color(QPalette::WindowText));
    painter->drawText(rect.translated(6, 0), flags, m_title);
    const int h = rect.height();
    const int w = rect.width();
    for (int i = 0; i < m_actions.size(); ++i) {
        // The same formula as actionRect(), but from the width of the section: drawn and clickable
        // squares agree while section 0 spans the header, so change both together.
        const QRect square(w - h - i * (h - 1), 0, h, h);
        paintBackground(painter, square);
        const QPixmap &pixmap = m_pixmaps.at(i);
        // An action added without an icon path has a null pixmap and shows as an empty button.
        if (!pixmap.isNull()) {
            const int offset = (h - pixmap.height()) / 2;
            painter->drawPixmap(square.left() + offset, offset, pixmap);
        }
    }
    painter->restore();
}

void StylizedHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    const int index = actionAt(event->position().toPoint());
    if (index >= 0) {
        setToolTip(m_actions.at(index) ? m_actions.at(index)->toolTip() : QString());
        // Over a button the base class does not see the move, so its own hover and resize handling
        // stays out of the way.
        return;
    }
    setToolTip(m_title);
    QHeaderView::mouseMoveEvent(event);
}

void StylizedHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = actionAt(event->position().toPoint());
    if (index >= 0 && m_actions.at(index))
        m_actions.at(index)->trigger();
}
