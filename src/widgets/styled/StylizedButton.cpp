#include "widgets/styled/StylizedButton.h"

#include "widgets/styled/ScaledIcon.h"

#include <QBitmap>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// The strips' few pictures, decoded once for every button: a group lays
// out all its buttons again whenever one comes or goes. Widgets live on
// the interface thread only, and so does this.
QImage stripPicture(const char *stem, int k)
{
    static QHash<QString, QImage> decoded;
    const QString path = QStringLiteral(":/styled_button/%1%2.png").arg(QLatin1String(stem)).arg(k);
    auto found = decoded.constFind(path);
    if (found == decoded.constEnd())
        found = decoded.insert(path, QImage(path));
    return *found;
}

} // namespace

StylizedButton::StylizedButton(QWidget *parent) : QToolButton(parent)
{
    updateSize();
    setGeometry(0, 0, m_width, m_height);
    reloadImages();
}

void StylizedButton::updateSize()
{
    int length = -1;
    if (firstSegment() && lastSegment())
        length = 28;
    else if (firstSegment())
        length = 27;
    else if (lastSegment())
        length = 26;
    if (m_orientation == Qt::Horizontal) {
        m_height = Thickness;
        if (length > 0)
            m_width = length;
    } else if (m_orientation == Qt::Vertical) {
        m_width = Thickness;
        if (length > 0)
            m_height = length;
    }
    // The segment is as large as its place in the strip, which its group
    // counts from buttonSize(): a larger minimum would push it past the strip.
    setMinimumSize(m_width, m_height);
}

void StylizedButton::loadImages(int look)
{
    const int n = look + 1;
    m_start[look] = QImage();
    if (firstSegment())
        m_start[look] = stripPicture("left_border", n);
    else if (look == 1)
        m_start[look] = stripPicture("right_border", 2).mirrored(true, false);
    m_middle[look] = stripPicture("center", n);
    if (lastSegment())
        m_end[look] = stripPicture("left_border", n).mirrored(true, false);
    else
        m_end[look] = stripPicture("right_border", n);
    if (m_orientation == Qt::Vertical) {
        const QTransform rotation = QTransform().rotate(90);
        for (QImage *image : { &m_start[look], &m_middle[look], &m_end[look] })
            if (!image->isNull())
                *image = image->transformed(rotation);
    }
}

void StylizedButton::reloadImages()
{
    loadImages(0);
    loadImages(1);
}

void StylizedButton::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    updateGeometry();
}

namespace {

// The picture on a transparent canvas with a white shadow below it. `unit` is
// the drawing's scale: the margin and the shadow's offset grow with it, so
// that every drawing of one picture shows the same.
QPixmap withShadow(const QPixmap &pixmap, QSize canvasSize, qreal unit)
{
    QPixmap canvas(canvasSize);
    canvas.fill(QColor(0, 0, 0, 0));
    QPixmap white = pixmap;
    white.fill(Qt::white);
    white.setMask(pixmap.createHeuristicMask(true));
    const qreal margin = std::round(unit);
    QPainter painter(&canvas);
    painter.drawPixmap(QPointF(margin, margin + 1.5 * unit), white);
    painter.drawPixmap(QPointF(margin, margin), pixmap);
    painter.end();
    return canvas;
}

} // namespace

void StylizedButton::setPixmap(const QPixmap &pixmap)
{
    m_pictureSize = QSize(16, 16);
    setIcon(QIcon(withShadow(pixmap, pixmap.size() + QSize(1, 1), 1.0)));
}

void StylizedButton::setPicture(const QString &path, PictureSide side)
{
    const QIcon drawings = iconAtEveryScale(path);
    // The picture takes its bitmap's size and one pixel for the shadow; it is
    // drawn at each scale the drawings serve: a vector drawing serves every
    // one, a bitmap those it has a larger drawing for.
    const QSize base = QImageReader(path).size();
    if (drawings.isNull() || !base.isValid()) {
        setPixmap(QPixmap(path));
        return;
    }
    m_pictureSize = base + QSize(1, 1);
    const QTransform mirror = QTransform().scale(-1, 1);
    QIcon shown;
    for (const qreal unit : { 1.0, 1.5, 2.0 }) {
        const QSize size = (QSizeF(base) * unit).toSize();
        QPixmap drawn = drawings.pixmap(size, 1.0);
        if (drawn.width() < size.width() || drawn.height() < size.height())
            continue;
        if (side == Mirrored)
            drawn = drawn.transformed(mirror);
        const int canvasSide = int(std::ceil(m_pictureSize.width() * unit));
        shown.addPixmap(withShadow(drawn, QSize(canvasSide, canvasSide), unit));
    }
    setIcon(shown);
}

void StylizedButton::mouseMoveEvent(QMouseEvent *event)
{
    QToolButton::mouseMoveEvent(event);
    m_hovered = hitButton(event->position().toPoint());
    update();
}

void StylizedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool pressed = isDown() || isChecked();
    const int look = pressed ? 1 : 0;
    const int W = m_width;
    const int H = m_height;
    const bool horizontal = m_orientation == Qt::Horizontal;
    int x0 = 0;
    int y0 = 0;

    const QImage *start = nullptr;
    if (firstSegment())
        start = &m_start[look];
    else if (pressed)
        start = &m_start[1];
    if (start && !start->isNull()) {
        painter.drawImage(0, 0, *start);
        if (horizontal)
            x0 = start->width();
        else
            y0 = start->height();
    }

    const QImage &end = m_end[look];
    if (horizontal)
        painter.drawImage(W - end.width(), 0, end);
    else
        painter.drawImage(0, H - end.height(), end);

    const QRect middle = horizontal
        ? QRect(x0, y0, W - end.width() - x0, Thickness - 1)
        : QRect(x0, y0, Thickness - 1, H - end.height() - y0);
    if (!m_middle[look].isNull())
        painter.drawTiledPixmap(middle, QPixmap::fromImage(m_middle[look]), QPoint(0, 0));

    if (!icon().isNull()) {
        QIcon::Mode mode = QIcon::Normal;
        QIcon::State state = QIcon::On;
        if (!isEnabled()) {
            mode = QIcon::Disabled;
            state = QIcon::Off;
        } else if (pressed) {
            state = QIcon::Off;
        } else if (m_hovered) {
            mode = QIcon::Active;
        }
        const QPixmap pixmap = icon().pixmap(m_pictureSize, devicePixelRatioF(), mode, state);
        const QSize size = pixmap.deviceIndependentSize().toSize();
        painter.drawPixmap(x0 + (middle.width() - size.width()) / 2,
                           y0 + (middle.height() - size.height()) / 2, pixmap);
    }

    painter.setPen(QColor(255, 255, 255, 150));
    painter.drawLine(2, H, W - 2, H);
}

#include "moc_StylizedButton.cpp"
