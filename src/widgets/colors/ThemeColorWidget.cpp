/*
 * Lays a palette out as a list of coloured cells, paints them and turns mouse presses into a
 * colour index and role. Only resizeEvent fills m_cells, so painting and hit testing work on the
 * palette as it was at the last resize. The frame that follows the mouse comes from m_current; the
 * selected index and role are a separate mark set from outside.
 */
#include "widgets/colors/ThemeColorWidget.h"

#include "model/color/ColorPalette.h"
#include "widgets/colors/WidgetPalette.h"

#include <QMouseEvent>
#include <QPainter>

ThemeColorWidget::ThemeColorWidget(QWidget *parent) : QWidget(parent)
{
    // Without tracking, move events come only while a button is held, and the frame would not
    // follow a hovering mouse.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void ThemeColorWidget::setSelectedColor(int index, QPalette::ColorRole role)
{
    m_selectedIndex = index;
    m_selectedRole = role;
}

void ThemeColorWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_cells.clear();
    const ColorPalette palette = WidgetPalette::of(this);
    const int n = int(palette.colors().size());
    // An empty palette leaves no cells, and leaving here keeps W / n from dividing by zero.
    if (n == 0)
        return;
    const QRect contents = contentsRect();
    const int W = contents.width();
    const int H = contents.height();
    const int w = W / n;
    const int h = int(H * 0.6);
    for (int i = 0; i < n; ++i) {
        Cell cell;
        // The left edge comes from the full fraction, not from i * w, so rounding does not add up:
        // with W = 386 and n = 6, w is 64 and the last cell starts at 321 instead of 320.
        cell.rect = QRect(int(double(i) / n * W), 0, w, h);
        cell.color = palette.color(i);
        cell.index = i;
        cell.role = QPalette::NoRole;
        m_cells.append(cell);
    }
    static const QPalette::ColorRole roles[] = { QPalette::Light, QPalette::Midlight,
                                                 QPalette::Dark, QPalette::Mid };
    // With w = 64 each shade is 16 wide; with H = 111 the upper band is 66 high and the shades get
    // the other 45.
    const int q = int(w * 0.25);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 4; ++j) {
            Cell cell;
            cell.rect = QRect(int(j * 0.25 * w + double(i) / n * W), h, q, H - h);
            cell.index = i;
            cell.role = roles[j];
            cell.color = palette.dynamicColor(i, roles[j]);
            m_cells.append(cell);
        }
    }
}

void ThemeColorWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const Cell &cell : std::as_const(m_cells)) {
        // Full colours get a black outline, while shades are outlined in their own colour.
        painter.setPen(cell.role == QPalette::NoRole ? QColor(Qt::black) : cell.color);
        painter.setBrush(cell.color);
        painter.drawRect(cell.rect);
        if (cell.index == m_selectedIndex && cell.role == m_selectedRole) {
            QColor inverse;
            inverse.setRgbF(1 - cell.color.redF(), 1 - cell.color.greenF(), 1 - cell.color.blueF());
            painter.setPen(inverse);
            painter.drawLine(cell.rect.topLeft(), cell.rect.bottomRight());
        }
    }
    if (!m_current.rect.isNull()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::white);
        painter.drawRect(m_current.rect.adjusted(1, 1, -1, -1));
        painter.setPen(Qt::blue);
        painter.drawRect(m_current.rect.adjusted(2, 2, -2, -2));
    }
}

const ThemeColorWidget::Cell *ThemeColorWidget::cellAt(const QPoint &p) const
{
    // The returned pointer points into m_cells, so it holds only until the next resize rebuilds
    // the list.
    for (const Cell &cell : m_cells)
        if (cell.rect.contains(p))
            return &cell;
    return nullptr;
}

void ThemeColorWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_current.rect = QRect();
    if (const Cell *cell = cellAt(event->position().toPoint()))
        m_current.rect = cell->rect;
    update();
}

void ThemeColorWidget::mousePressEvent(QMouseEvent *event)
{
    m_current.rect = QRect();
    if (const Cell *cell = cellAt(event->position().toPoint())) {
        m_current = *cell;
        emit colorChanged(m_current.index, m_current.role);
    }
}

void ThemeColorWidget::mouseReleaseEvent(QMouseEvent *)
{
    m_current.rect = QRect();
    update();
}

#include "moc_ThemeColorWidget.cpp"
