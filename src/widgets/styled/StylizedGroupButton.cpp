/*
 * Lays out StylizedButton segments as one strip and packs it again when a segment comes or goes or
 * the group is turned or resized. These changes go through updateLayout(), which first gives each
 * segment its place and orientation, so that its size and pictures are computed anew, and then
 * places the segments by those sizes. The list holds plain pointers, and a segment's destroyed
 * signal takes it off.
 */
#include "widgets/styled/StylizedGroupButton.h"

#include "widgets/styled/StylizedButton.h"

StylizedGroupButton::StylizedGroupButton(QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent), m_orientation(orientation)
{
    // A plain public field: a value set later shows at the next updateLayout().
    m_alignment = orientation == Qt::Horizontal ? Qt::AlignLeft | Qt::AlignTop
                                                : Qt::AlignHCenter | Qt::AlignTop;
    updateLayout();
}

StylizedGroupButton::~StylizedGroupButton()
{
    // The segments die with the QWidget base, after this part is gone: they
    // must not call back into it.
    for (StylizedButton *b : std::as_const(m_buttons))
        disconnect(b, nullptr, this, nullptr);
}

void StylizedGroupButton::addButton(StylizedButton *button)
{
    // A segment listed twice would be counted and placed twice.
    if (!button || m_buttons.contains(button))
        return;
    // setParent() hides a widget, so show() has to follow.
    button->setParent(this);
    button->show();
    connect(button, &QObject::destroyed, this, &StylizedGroupButton::removeButton);
    m_buttons.append(button);
    updateLayout();
    updateGeometry();
}

void StylizedGroupButton::removeButton(QObject *object)
{
    // Called from QObject's destructor: the segment is no StylizedButton any
    // more, so it is compared as the QObject it still is, never cast down.
    m_buttons.removeIf([object](StylizedButton *b) { return static_cast<QObject *>(b) == object; });
    // The neighbours' flags change: what is now first or last gets its rounded cap.
    updateLayout();
    updateGeometry();
}

void StylizedGroupButton::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    updateLayout();
    updateGeometry();
}

void StylizedGroupButton::updateLayout()
{
    const int n = int(m_buttons.size());
    for (int i = 0; i < n; ++i) {
        StylizedButton *b = m_buttons.at(i);
        int flags = 0;
        if (i == 0)
            flags |= StylizedButton::First;
        if (i == n - 1)
            flags |= StylizedButton::Last;
        // updateSize() and reloadImages() read the flags and orientation, so those are set first.
        // An inner segment keeps the length it had: three horizontal buttons added one by one end
        // up 27, 26 and 26 long, 79 in all.
        b->setPositionFlags(flags);
        b->setOrientation(m_orientation);
        b->updateSize();
        b->reloadImages();
    }
    const int T = StylizedButton::Thickness;
    if (m_orientation == Qt::Horizontal) {
        int S = 0;
        for (StylizedButton *b : std::as_const(m_buttons))
            S += b->buttonSize().width();
        int x = 0;
        // Without a matching flag the strip stays at 0. In a group 100 wide, a strip of 79 starts
        // at 10 when centred and at 21 when right-aligned.
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - S) / 2;
        if (m_alignment & Qt::AlignRight)
            x = width() - S;
        int y = 0;
        if (m_alignment & Qt::AlignVCenter)
            y = (height() - T) / 2;
        if (m_alignment & Qt::AlignBottom)
            y = height() - T;
        for (StylizedButton *b : std::as_const(m_buttons)) {
            const QSize size = b->buttonSize();
            b->setGeometry(x, y, size.width(), size.height());
            x += size.width();
        }
    } else {
        int S = 0;
        for (StylizedButton *b : std::as_const(m_buttons))
            S += b->buttonSize().height();
        int x = 0;
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - T) / 2;
        if (m_alignment & Qt::AlignRight)
            x = width() - T;
        int y = 0;
        if (m_alignment & Qt::AlignVCenter)
            y = (height() - S) / 2;
        if (m_alignment & Qt::AlignBottom)
            y = height() - S;
        for (StylizedButton *b : std::as_const(m_buttons)) {
            const QSize size = b->buttonSize();
            b->setGeometry(x, y, size.width(), size.height());
            y += size.height();
        }
    }
}

QSize StylizedGroupButton::sizeHint() const
{
    // Along the strip the segments' lengths add up; across it the thickest counts.
    int S = 0;
    int across = StylizedButton::Thickness;
    for (StylizedButton *b : m_buttons) {
        const QSize size = b->buttonSize();
        S += m_orientation == Qt::Horizontal ? size.width() : size.height();
        across = qMax(across, m_orientation == Qt::Horizontal ? size.height() : size.width());
    }
    // At least 30 along the strip, so an empty group or a lone segment of 28 asks for 30 x 23.
    if (m_orientation == Qt::Horizontal)
        return QSize(qMax(S, 30), across);
    return QSize(across, qMax(S, 30));
}

void StylizedGroupButton::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

void StylizedGroupButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centred, right and bottom alignment depend on the group's size.
    updateLayout();
}

#include "moc_StylizedGroupButton.cpp"
