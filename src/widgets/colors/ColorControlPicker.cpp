/*
 * A tool button that shows a colour and lets the user change it by a click or by dropping a colour
 * on it. A click opens a ColorCtrlFrame beside the button; its colorChanged signal and a drop both
 * end in onColorChanged, which stores the colour and then emits the picker's own signal. The
 * colour is either fixed, in m_color, or a theme colour given by palette index, role and alpha
 * percentage. hasDynamicColor decides which of the two is shown, and setting a fixed colour drops
 * the theme one.
 */
#include "widgets/colors/ColorControlPicker.h"

#include "widgets/colors/ColorCtrlFrame.h"
#include "widgets/colors/WidgetPalette.h"
#include "model/color/ColorPalette.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// Rounds to the nearest percent: alpha 127 of 255 is 49.8 and gives 50.
int percentOfAlpha(const QColor &color)
{
    return int(std::floor(color.alphaF() * 100.0 + 0.5));
}
} // namespace

ColorControlPicker::ColorControlPicker(QWidget *parent, const QColor &initial, bool transparent,
                                       const char *name)
    : QToolButton(parent)
{
    setObjectName(name ? QString::fromLatin1(name) : QString());
    m_transparentChoice = transparent;
    connect(this, &QToolButton::clicked, this, &ColorControlPicker::onChooseColor);
    m_motif = QPixmap(QStringLiteral(":/images/img_transparent_motif.png"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QCoreApplication::translate("QColorDialog", "Select color"));
    setHasAlphaChoice(true);
    setAcceptDrops(true);
    setColor(initial);
}

QWidget *ColorControlPicker::parentWindow() const
{
    return m_parentWindow ? m_parentWindow : window();
}

// An index alone is not enough: while dynamic management is off, a stored theme colour is ignored
// and m_color is shown.
bool ColorControlPicker::hasDynamicColor() const
{
    return m_dynamicManagement && m_paletteIndex >= 0;
}

QColor ColorControlPicker::displayedColor() const
{
    if (!hasDynamicColor())
        return m_color;
    QColor c = WidgetPalette::of(this).dynamicColor(m_paletteIndex, m_paletteRole);
    // The stored percentage replaces the palette colour's own alpha.
    c.setAlphaF(m_alphaPercent / 100.0);
    return c;
}

void ColorControlPicker::setHasAlphaChoice(bool b)
{
    m_alphaChoice = b;
    m_alphaPercent = m_color.isValid() ? percentOfAlpha(m_color) : 0;
    m_transparentChoice = b;
}

void ColorControlPicker::enableDynamicColorManagement(bool b)
{
    m_dynamicManagement = b;
}

// An invalid colour is kept as fully transparent black plus m_noColor, so m_color itself stays
// valid. No signal is emitted, so callers can set the colour without being notified back.
void ColorControlPicker::setColor(const QColor &color)
{
    m_paletteIndex = -1;
    if (color.isValid()) {
        m_color = color;
        m_noColor = false;
    } else {
        m_color = QColor(0, 0, 0, 0);
        m_noColor = true;
    }
    update();
}

void ColorControlPicker::setDynamicColor(int n, QPalette::ColorRole role, int alpha)
{
    m_noColor = false;
    m_paletteIndex = n;
    m_paletteRole = role;
    m_alphaPercent = alpha;
}

void ColorControlPicker::setDynamicColor(int n, QPalette::ColorRole role)
{
    setDynamicColor(n, role, 100);
}

void ColorControlPicker::setDynamicColor(int n)
{
    setDynamicColor(n, QPalette::Light, 100);
}

void ColorControlPicker::chooseThemeColor(int n, QPalette::ColorRole role, int alpha)
{
    if (!m_dynamicManagement)
        return;
    setDynamicColor(n, role, alpha);
    emit colorChanged(n, role, m_alphaPercent);
}

void ColorControlPicker::onColorChanged(const QColor &color)
{
    m_paletteIndex = -1;
    QColor c = color;
    // Integer arithmetic rounds down: 50 percent gives 127, which percentOfAlpha turns back into
    // 50.
    if (m_alphaChoice)
        c.setAlpha(m_alphaPercent * 255 / 100);
    // Stored before the signal, so a slot that reads the picker finds the new colour.
    setColor(c);
    emit colorChanged(c);
}

void ColorControlPicker::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!isEnabled())
        return;
    const QColor c = displayedColor();
    // The outline reaches one pixel past the rectangle, which leaves an even margin of 3: a width
    // of 24 gives 17, drawn over columns 3 to 20.
    const QRect r(3, 3, width() - 7, height() - 7);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black));
    // Has to be painted before the colour, so that the pattern shows through a translucent one.
    painter.drawTiledPixmap(r, m_motif);
    painter.fillRect(r, c);
    if (m_noColor) {
        painter.drawLine(r.topLeft(), r.bottomRight());
    } else if (hasDynamicColor()) {
        painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("D"));
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}

void ColorControlPicker::dragEnterEvent(QDragEnterEvent *event)
{
    // Without this acceptance Qt would not deliver the drop.
    if (event->mimeData()->hasColor())
        event->acceptProposedAction();
}

void ColorControlPicker::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasColor())
        return;
    QColor c = qvariant_cast<QColor>(event->mimeData()->colorData());
    if (!m_alphaChoice)
        c.setAlpha(255);
    onColorChanged(c);
}

void ColorControlPicker::onChooseColor()
{
    // A theme colour keeps its own percentage; for a fixed one it is taken afresh from m_color.
    if (!hasDynamicColor())
        m_alphaPercent = m_color.isValid() ? percentOfAlpha(m_color) : 0;

    QPoint anchor = parentWidget() ? parentWidget()->mapToGlobal(pos()) : mapToGlobal(QPoint(0, 0));
    const int top = anchor.y();
    // The frame's top starts on the button's last pixel row: top 100 and height 24 give 123.
    anchor.setY(top + height() - 1);

    auto *frame = new ColorCtrlFrame(this, m_color, m_transparentChoice, m_alphaChoice);
    frame->setParentWindow(parentWindow());
    connect(frame, &ColorCtrlFrame::colorChanged, this, &ColorControlPicker::onColorChanged);
    m_frame = frame;

    // Kept whole on the screen the picker is on (its usable part, without the
    // panels), whichever screen that is and wherever it lies.
    QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = this->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // QRect::right() is the last column inside, hence the + 1. With columns 0 to 1919, a frame
        // 300 wide at 1700 moves to 1620.
        if (anchor.x() + frame->width() > area.right() + 1)
            anchor.setX(area.right() + 1 - frame->width());
        anchor.setX(std::max(anchor.x(), area.left()));
        // A frame that does not fit below goes above the button, ending just over its top edge.
        // The clamp after it lets the top of the screen win if there is no room there either.
        if (anchor.y() + frame->height() > area.bottom() + 1)
            anchor.setY(top - frame->height());
        anchor.setY(std::max(anchor.y(), area.top()));
    }
    frame->move(anchor);
    frame->show();
}

#include "moc_ColorControlPicker.cpp"
