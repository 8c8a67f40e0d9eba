/*
 * Shows a thumbnail of one image file on a button. setImage empties the button and hands a request
 * of at most 200 by 200 pixels to m_image, which calls onImageLoaded when it is done; that records
 * the source size and asks for a repaint. paintEvent then draws whatever pixmap m_image holds, so
 * the button stays bare until there is one.
 */
#include "resources/preview/ImagePreview.h"

#include "core/general/GeometryFunctions.h"
#include "core/image/AsynchronousImage.h"
#include "model/reference/ImageTransformation.h"

#include <QPainter>

ImagePreview::ImagePreview(QWidget *parent, const char *name, std::function<void()> onClick)
    : QToolButton(parent)
    , m_image(std::make_unique<AsynchronousImage>())
{
    setObjectName(name ? QString::fromLatin1(name) : QString());
    if (onClick)
        connect(this, &QToolButton::clicked, this, [onClick] { onClick(); });
}

ImagePreview::~ImagePreview() = default;

void ImagePreview::clear()
{
    m_image->clear();
    m_sourceSize = QSize(-1, -1);
    update();
}

void ImagePreview::setImage(const QString &path, const ImageTransformation &transformation)
{
    // An empty path stops here, with the button empty and the source size back at -1 by -1.
    clear();
    if (!path.isEmpty()) {
        ImageLoadRequest request(path);
        request.setSize(QSize(200, 200));
        request.setKeepAspectRatio(true);
        request.processing().rotation = transformation.rotation();
        m_image->load(request, this, [this](int status) { onImageLoaded(status); }, true);
    }
    update();
}

void ImagePreview::onImageLoaded(int status)
{
    Q_UNUSED(status)
    m_sourceSize = m_image->request().sourceSize();
    update();
}

QSize ImagePreview::sizeHint() const
{
    // A preferredSize of 0 by 0 asks for the widget's own hint; the default of -1 by -1 is
    // returned as it is, an invalid size, which layouts take as no recommendation.
    if (preferredSize == QSize(0, 0))
        return QWidget::sizeHint();
    return preferredSize;
}

QRect ImagePreview::thumbnailRect(const QSize &pixmapSize, const QSize &buttonSize)
{
    // Leaves 4 pixels free on each side. On a button of 108 by 58 the box is 100 by 50, and a
    // thumbnail drawn 60 by 50 lands at x = 4 + 20 = 24, y = 4.
    const QSize box(buttonSize.width() - 8, buttonSize.height() - 8);
    QSize drawn = pixmapSize;
    fitSizeInto(drawn, box);
    drawn = drawn.expandedTo(QSize(5, 5));
    return QRect(4 + (box.width() - drawn.width()) / 2, 4 + (box.height() - drawn.height()) / 2, drawn.width(),
                 drawn.height());
}

void ImagePreview::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    const QPixmap pixmap = m_image->pixmap();
    if (pixmap.isNull())
        return;
    const QRect target = thumbnailRect(pixmap.size(), size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target);
}

void ImagePreview::mouseReleaseEvent(QMouseEvent *event)
{
    QToolButton::mouseReleaseEvent(event);
}

void ImagePreview::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
}

#include "moc_ImagePreview.cpp"
