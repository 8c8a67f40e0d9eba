/*
 * Loads the picture for a key in the background and paints it, or paints a pulsing frame while
 * there is none. setImage() records the wanted path and starts a loader; updateImage() accepts the
 * result only if that path is still wanted, then tells the owner. The pulse timer depends on
 * visibility, enabled state and the presence of an image, so a change to any of these has to be
 * followed by updatePulse().
 */
#include "widgets/imagepicker/InternalImageButton.h"

#include "core/general/GeometryFunctions.h"
#include "core/image/AsyncImage.h"
#include "core/painting/ImageTones.h"
#include "widgets/imagepicker/ImagePickerServices.h"
#include "widgets/imagepicker/PickerImageWidget.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>

InternalImageButton::InternalImageButton(PickerImageWidget *owner)
    : QToolButton(owner), m_owner(owner)
{
    setCursor(Qt::PointingHandCursor);
    connect(&m_blinkTimer, &QTimer::timeout, this, &InternalImageButton::blinkElement);
    m_blinkTimer.setInterval(100);
    const QString skinIcon = ImagePickerServices::skinImagesFolder()
        + QStringLiteral("ctrl/common/image_explorer.png");
    m_explorerIcon = QPixmap(skinIcon);
    if (m_explorerIcon.isNull())
        m_explorerIcon = QPixmap(QStringLiteral(":/images/image_explorer.png"));
}

void InternalImageButton::setImage(const QString &key)
{
    // Clearing needs no load, so image_loaded() is emitted before this call returns. Emptying the
    // wanted path also makes a load still under way be dropped when it ends.
    if (key.isEmpty()) {
        m_wantedPath.clear();
        m_image = QPixmap();
        updatePulse();
        emit image_loaded();
        update();
        return;
    }
    const QString folder = ImagePickerServices::imagesFolder(this);
    // The picture shown before stays in place.
    if (folder.isEmpty()) {
        m_wantedPath.clear();   // no site open: nothing loads, nothing reports
        return;
    }
    m_wantedPath = folder + key;
    ImageLoadRequest request(m_wantedPath);
    const QSize minimum = m_owner ? m_owner->minimumSize() : QSize();
    // Before the first layout the button may be smaller than it will become, so the owner's
    // minimum size sets a lower bound for the requested size.
    request.setSize(QSize(qMax(width(), minimum.width()), qMax(height(), minimum.height())));
    auto *loader = new AsyncImage(this);
    loader->load(request, this, [this] { updateImage(); }, true);
}

// Relies on sender() to find which loader has finished, so a direct call does nothing.
void InternalImageButton::updateImage()
{
    auto *loader = qobject_cast<AsyncImage *>(sender());
    if (!loader)
        return;
    const ImageLoadRequest request = loader->request();
    // Deferred deletion, because the loader is still in the middle of notifying this slot.
    loader->deleteLater();
    if (m_wantedPath.isEmpty() || request.path() != m_wantedPath)
        return;
    // The source size and the pixmap are stored before the owner is notified, so that listeners to
    // its signals already read the new values.
    if (m_owner)
        m_owner->setSourceSize(request.sourceSize());
    m_image = loader->pixmap();
    updatePulse();
    if (m_owner)
        m_owner->slot_imageLoaded();
    update();
}

void InternalImageButton::blinkElement()
{
    // The level swings from 0 to 8 and back in 16 steps, 1.6 seconds at 100 ms each. It keeps
    // advancing while a modal box suppresses the repaint.
    m_level += m_rising ? 1 : -1;
    if (m_level > 7)
        m_rising = false;
    else if (m_level < 1)
        m_rising = true;
    if (m_image.isNull() && !isBlockedByModalBox())
        update();
}

bool InternalImageButton::isBlockedByModalBox() const
{
    const QWidget *modal = QApplication::activeModalWidget();
    // The button's own window may itself be the modal one, in which case the button can still be
    // clicked.
    return modal && modal != window() && !modal->isAncestorOf(this);
}

void InternalImageButton::updatePulse()
{
    const bool seen = isVisible() && isEnabled() && m_image.isNull();
    if (seen && !m_blinkTimer.isActive())
        m_blinkTimer.start();
    else if (!seen)
        m_blinkTimer.stop();
}

void InternalImageButton::showEvent(QShowEvent *event)
{
    QToolButton::showEvent(event);
    updatePulse();
}

void InternalImageButton::hideEvent(QHideEvent *event)
{
    QToolButton::hideEvent(event);
    // Stopped directly rather than through updatePulse(), since isVisible() can still be true when
    // the window is minimised.
    m_blinkTimer.stop();
}

void InternalImageButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updatePulse();
}

const QPixmap &InternalImageButton::explorerIconFor(const QSize &size)
{
    if (size != m_scaledExplorerIconSize) {
        m_scaledExplorerIconSize = size;
        m_scaledExplorerIcon = m_explorerIcon.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return m_scaledExplorerIcon;
}

void InternalImageButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // With no common value, only the bare tool button is drawn, neither image nor frame.
    if (m_owner && m_owner->hasNoCommonValue())
        return;
    const int w = width();
    const int h = height();
    if (m_image.isNull()) {
        if (!isEnabled())
            return;
        const QRect inner(6, 6, w - 12, h - 12);
        // The level sets the opacity of the blue: 0 gives 0, 4 gives 127 and 8 gives 255.
        QPen pen(QColor(0, 0, 200, int(m_level * 0.125 * 255)), 1, Qt::DotLine, Qt::RoundCap,
                 Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(inner, 25, 25, Qt::RelativeSize);
        if (!m_explorerIcon.isNull()) {
            // The icon gets half the frame, rounded to the nearest pixel: a button 101 wide has an
            // inner width of 89 and a half of 45. Its aspect ratio is kept, so it is centred by
            // its actual size.
            const QSize half(int(std::floor(inner.width() / 2.0 + 0.5)),
                             int(std::floor(inner.height() / 2.0 + 0.5)));
            const QPixmap &icon = explorerIconFor(half);
            painter.drawPixmap(inner.x() + (inner.width() - icon.width()) / 2,
                               inner.y() + (inner.height() - icon.height()) / 2, icon);
        }
        return;
    }
    QPixmap shown = m_image;
    if (!isEnabled()) {
        QImage grey = m_image.toImage();
        toGrayscale(grey);
        shown = QPixmap::fromImage(grey);
    }
    const QRect box(4, 4, w - 8, h - 8);
    QSize size = shown.size();
    fitSizeInto(size, box.size());
    // Keeps a very narrow or flat image at least 5 pixels in each direction.
    size = size.expandedTo(QSize(5, 5));
    painter.drawPixmap(QRect(box.x() + (box.width() - size.width()) / 2,
                             box.y() + (box.height() - size.height()) / 2, size.width(), size.height()),
                       shown);
}

#include "moc_InternalImageButton.cpp"
