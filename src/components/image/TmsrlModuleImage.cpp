/*
 * Shows the image component on the editing canvas and carries out its edits. A reload either takes
 * the finished pictures of an equal module or reads the file in a worker; the result is scaled to
 * the area inside the border, composed with border, corners and feathering, and then faded to the
 * set opacity for painting. A serial number drops the results of outdated loads. When the data
 * changes, the old and new states are compared and only the stages that depend on the difference
 * run again. Property edits and dropped pictures go into copies of the data, not into the shown
 * data.
 */
#include "components/image/TmsrlModuleImage.h"

#include "components/image/AsynchrounousImageLoader.h"
#include "components/image/TmsrlDataImage.h"
#include "core/painting/ImageTones.h"
#include "core/painting/LargeImageWork.h"
#include "core/painting/RoundedPaths.h"
#include "core/painting/Shadows.h"
#include "core/painting/StackBlur.h"
#include "model/color/ColorPalette.h"
#include "model/paths/ProjectRelativePath.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/AsyncImageInsertion.h"
#include "wysiwyg/module/BackgroundLook.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "core/general/ThreadHandOff.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QFileInfo>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

int moduleImageRoundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

// Width and height of the bounding box of a w x h rectangle turned by the angle.
QSizeF moduleImageTurnedBounds(const QSize &size, int rotation)
{
    // Absolute values keep the formula valid in all four quadrants: 100 x 50 gives 50 x 100 at 90
    // and at 270 degrees alike.
    const double radians = rotation * M_PI / 180.0;
    const double c = std::fabs(std::cos(radians));
    const double s = std::fabs(std::sin(radians));
    return QSizeF(size.width() * c + size.height() * s, size.width() * s + size.height() * c);
}

} // namespace

TmsrlModuleImage::TmsrlModuleImage() = default;

TmsrlModuleImage::~TmsrlModuleImage() = default;

// Null when there is no data or it is of another class, so callers test it before use.
TmsrlDataImage *TmsrlModuleImage::imageData() const
{
    return dynamic_cast<TmsrlDataImage *>(componentData());
}

// Can be zero or negative when the border fills the component: a width of 20 with a border of 10
// leaves 0. The code that loads, scales or draws the picture tests for this.
QSize TmsrlModuleImage::innerSize(const TmsrlDataImage *data)
{
    const QSize size = data->geometry().size;
    const int b = data->background().borderSize();
    return QSize(size.width() - 2 * b, size.height() - 2 * b);
}

// The item's size comes first; the stored size serves only without an item. With neither the
// result is an invalid QSize.
QSize TmsrlModuleImage::itemSize() const
{
    if (item())
        return item()->geometry().size;
    const TmsrlDataImage *data = imageData();
    return data ? data->geometry().size : QSize();
}

// Copying from an equal module spares both the file read and the composition; the normal load runs
// only when that is refused.
void TmsrlModuleImage::reload(bool)
{
    if (!takePictureOf(lookSource()))
        reloadImage(imageData());
}

// Returns false with nothing changed unless the other module has a finished composition and would
// render the same. All the pictures are taken together, so they always belong to one state. QImage
// shares its pixels until one side writes, which keeps the copies cheap.
bool TmsrlModuleImage::takePictureOf(const WysiwygModuleGeneric *source)
{
    const auto *other = dynamic_cast<const TmsrlModuleImage *>(source);
    const TmsrlDataImage *mine = imageData();
    const TmsrlDataImage *theirs = other && other != this ? other->imageData() : nullptr;
    if (!mine || !theirs || other->m_loading || other->m_composites.pending() || other->m_composite.isNull())
        return false;
    // Compares what shapes the stored pictures: size, reference, effect, opacity and background.
    // Rotation is left out because it only matters while painting.
    if (mine->geometry().size != theirs->geometry().size || mine->roll_over.img.ref() != theirs->roll_over.img.ref()
        || mine->type_effect != theirs->type_effect || mine->roll_over.opacity != theirs->roll_over.opacity
        || !rendersAlike(mine->background(), theirs->background()))
        return false;
    // Any load or composition of this module's own is outdated from here on.
    ++m_loadSerial;
    m_loading = false;
    m_composites.cancel();
    m_picture = other->m_picture;
    m_composite = other->m_composite;
    m_plainImage = other->m_plainImage;
    m_shownImage = other->m_shownImage;
    m_shadow = other->m_shadow;
    m_shownShadow = other->m_shownShadow;
    m_missingPicture = other->m_missingPicture;
    return true;
}

void TmsrlModuleImage::updateBackground()
{
    reloadImage(imageData());
}

// Starts a new load and makes earlier ones void. The composed picture is left alone, so the old
// one stays visible until the new one is ready, while the shadow goes at once.
void TmsrlModuleImage::reloadImage(TmsrlDataImage *data)
{
    m_shadow = QImage();
    m_shownShadow = QImage();
    // Any load still running is superseded from here on.
    ++m_loadSerial;
    m_loading = false;
    m_missingPicture.clear();
    if (!data)
        return;
    WebProject *project = site();
    if (!project)
        return;
    const QString ref = data->roll_over.img.ref();
    const QSize inner = innerSize(data);
    if (ref.isEmpty() || inner.width() <= 0 || inner.height() <= 0
        || !ProjectRelativePath::isSafe(ref)) {
        // Nothing to read: no picture (and nothing to allocate for an area
        // that the border fills).
        if (!ref.isEmpty())
            m_picture = QImage();
        // Such a reference is never opened; recording it makes paint show the notice that the
        // picture must be chosen again.
        if (!ref.isEmpty() && !ProjectRelativePath::isSafe(ref))
            m_missingPicture = ref;
        buildImage();
        repaintComponent();
        return;
    }
    // The callback keeps this value and compares it on arrival. If load 4 is still running when a
    // second call raises the counter to 5, the result of 4 is dropped.
    const int serial = m_loadSerial;
    ++m_loadsStarted;
    m_loading = true;
    auto *loader = new AsynchrounousImageLoader(project->context().imagesFolder() + ref, inner);
    // With this module as the context object, Qt runs the callback in the module's thread and
    // drops the connection when the module is destroyed. The connection has to be made before the
    // loader starts, or a quick result could be lost.
    connect(loader, &AsynchrounousImageLoader::completedFinal, this,
            [this, serial, ref](const QImage &image, const QSize &size) {
                if (serial != m_loadSerial)
                    return;
                // Cleared ahead of the repaint below, because paint holds back the missing-picture
                // notice while a load is running.
                m_loading = false;
                if (image.isNull())
                    m_missingPicture = ref;
                imageUpdated2(image, size);
            });
    // The site's own workers read it: Qt's global pool is left to the
    // window's painting, which splits large fills over it.
    ThreadHandOff::handOver();
    imageWorkers(project)->start(loader, 0);
}

// The inner size is worked out again because the component may have changed while the file was
// read; a picture of another size is stretched to it without regard to ratio. A null image still
// leads to a composition, which then holds only the border.
void TmsrlModuleImage::imageUpdated2(const QImage &image, const QSize &)
{
    const TmsrlDataImage *data = imageData();
    if (!data)
        return;
    ++m_loadsApplied;
    const QSize inner = innerSize(data);
    if (image.isNull() || inner.width() <= 0 || inner.height() <= 0)
        m_picture = QImage();
    else if (image.size() == inner)
        m_picture = image;
    else
        m_picture = image.scaled(inner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    buildImage();
    repaintComponent();
}

namespace {

struct ImageComposite
{
    QImage composite;
    QImage shadow;   // with the shadow effect
};

// The picture inside its border, with its feathered edge, and its shadow;
// works on values only, in any thread.
ImageComposite composedPicture(const BackgroundProperties &bg, const QSize &size, const QSize &inner,
                               const QImage &picture, bool withShadow, const ColorPalette &palette)
{
    // Picture first, border over it, then the feathering, and the shadow last, made from the
    // finished result so that it follows the rounded and blurred outline.
    const int b = bg.borderSize();
    const int r = bg.cornerSize();
    const int blur = bg.borderBlur();
    ImageComposite made;
    QImage &composite = made.composite;
    composite = QImage(size, QImage::Format_ARGB32_Premultiplied);
    composite.fill(Qt::transparent);
    {
        // The inner block ends this painter before another one opens on the same image; a QImage
        // takes only one active painter at a time.
        QPainter painter(&composite);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (!picture.isNull() && inner.width() > 0 && inner.height() > 0) {
            // Filling with the picture as a texture gives smooth rounded corners without a clip.
            // The brush origin has to match the border: left at (0, 0), a border of 10 would show
            // the picture shifted by 10 pixels and repeated at the far edges.
            painter.setBrush(QBrush(picture));
            painter.setBrushOrigin(b, b);
            drawRoundedRect(painter, QRect(QPoint(b, b), inner), r);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setBrushOrigin(0, 0);
        bg.paintBorder(painter, QRect(QPoint(0, 0), size), false, palette);
    }

    if (blur > 0) {
        // The feathered edge multiplies the picture's alpha by a blurred mask.
        QImage mask(size, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        // The mask is drawn smaller by the blur on each side, 80 wide for a width of 100 and a
        // blur of 10, so that blurring spreads it back outwards. If nothing remains it stays
        // empty, and the composition becomes fully transparent.
        const QSize masked(size.width() - 2 * blur, size.height() - 2 * blur);
        if (masked.width() > 0 && masked.height() > 0) {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 255));
            drawRoundedRect(painter, QRect(QPoint(blur, blur), masked), r);
        }
        blurImage(mask, blur);
        QPainter painter(&composite);
        // Keeps what is already drawn, multiplied by the mask's alpha. The border was painted
        // before, so it is feathered too.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, mask);
    }
    if (withShadow)
        made.shadow = makeShadowImage(composite, 6);
    return made;
}

} // namespace

// Composes from m_picture without reading the file again, so it suits changes of border or
// corners.
void TmsrlModuleImage::buildImage()
{
    const TmsrlDataImage *data = imageData();
    if (!data)
        return;
    ++m_compositesBuilt;
    const QSize size = data->geometry().size;
    // Without an area there is nothing to compose: a pending composition is cancelled, so it
    // cannot bring back a picture after the members are cleared.
    if (size.width() <= 0 || size.height() <= 0) {
        m_composites.cancel();
        m_composite = m_plainImage = m_shownImage = QImage();
        m_shadow = m_shownShadow = QImage();
        return;
    }
    // The first composition and a large one are made in a worker; the
    // canvas shows the pending veil until they are.
    const bool later = !m_composites.madeAtOnce(size);
    // The worker receives copies of all it needs and reads no member of the module, so the data
    // may change or go away meanwhile. The second function stores the result.
    m_composites.run(
        this, siteImageWorkers(), size,
        [bg = data->background(), size, inner = innerSize(data), picture = m_picture,
         withShadow = data->type_effect == TmsrlDataImage::ShadowEffect, palette = sitePalette()] {
            return composedPicture(bg, size, inner, picture, withShadow, palette);
        },
        [this, later](const ImageComposite &made) {
            // Fetched again because time may have passed since the start; this also makes the
            // opacity the one set now, not the one set when the work began.
            const TmsrlDataImage *current = imageData();
            if (!current)
                return;
            m_composite = made.composite;
            // A composition without a shadow leaves an earlier one in place, which does no harm
            // because paint tests the effect before drawing it.
            if (!made.shadow.isNull()) {
                m_shadow = made.shadow;
                m_shownShadow = m_shadow;
                setImageOpacity(m_shownShadow, current->roll_over.opacity);
            }
            // The unfaded image is kept beside the shown one, so that applyOpacity can start from
            // full strength.
            m_plainImage = m_composite;
            m_shownImage = m_composite;
            setImageOpacity(m_shownImage, current->roll_over.opacity);
            // Only a late result needs this; for one made at once, reloadImage and imageUpdated2
            // repaint after buildImage returns.
            if (later)
                repaintComponent();
        });
}

// The composition does not depend on the effect, so switching to the shadow needs only the shadow
// itself. Switching it off needs nothing, as paint then skips it.
void TmsrlModuleImage::updateShadowImages(const TmsrlDataImage *data)
{
    if (data->type_effect != TmsrlDataImage::ShadowEffect || m_composite.isNull())
        return;
    m_shadow = makeShadowImage(m_composite, 6);
    m_shownShadow = m_shadow;
    setImageOpacity(m_shownShadow, data->roll_over.opacity);
}

// Starts from the unfaded images each time, so changes do not add up: going from 50 to 80 fades
// the original to 80, not the already faded copy.
void TmsrlModuleImage::applyOpacity(const TmsrlDataImage *data)
{
    m_shownImage = m_plainImage;
    setImageOpacity(m_shownImage, data->roll_over.opacity);
    m_shownShadow = m_shadow;
    setImageOpacity(m_shownShadow, data->roll_over.opacity);
}

// Compares the data with its earlier XML and redoes as little as possible: a new reference means a
// load, a changed border look a composition, a changed effect a shadow, and a changed opacity only
// the fading.
void TmsrlModuleImage::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    TmsrlDataImage *data = imageData();
    if (!data)
        return;
    const int b = data->background().borderSize();
    if (WysiwygComponent *canvasItem = item()) {
        const bool empty = !data->roll_over.img.hasRef();
        canvasItem->setToolTip(empty && canvasItem->isEditable() ? tr("Double Click here to edit image")
                                                                 : QString());
        // Leaves at least one pixel of picture inside the border: a border of 10 gives 21 x 21.
        canvasItem->setMinimumSize(QSize(1 + 2 * b, 1 + 2 * b));
    }
    // Both pictures are published at the size they are shown at.
    data->roll_over.setSize(data->imageRect().size());

    // Without an earlier state there is nothing to compare. During a resize the existing pictures
    // are stretched by paint instead of being built anew at each step.
    if (previous.isEmpty() || (item() && item()->isResizing()))
        return;
    TmsrlDataImage before;
    if (!before.fromXml(previous, QStringLiteral("dump")))
        return;
    // Nothing else needs comparing after this, since the load ends in a full composition with the
    // current border, effect and opacity.
    if (before.roll_over.img.ref() != data->roll_over.img.ref()) {
        reloadImage(data);
        return;
    }
    const BackgroundProperties &was = before.background();
    const BackgroundProperties &now = data->background();
    if (was.borderSize() != now.borderSize() || was.borderBlur() != now.borderBlur()
        || was.cornerSize() != now.cornerSize() || was.borderColor() != now.borderColor()) {
        buildImage();
    } else if (before.type_effect != data->type_effect) {
        updateShadowImages(data);
    }
    if (before.roll_over.opacity != data->roll_over.opacity)
        applyOpacity(data);
}

// Tells how far the turned bounding box must move up and left for the centre to stay; callers
// subtract it from the position. Growing 100 x 50 to 200 x 50 at 90 degrees changes the bounds
// from 50 x 100 to 50 x 200, so the shift is (0, 50).
QPoint TmsrlModuleImage::centreShift(const QSize &before, const QSize &after, int rotation)
{
    const QSizeF b0 = moduleImageTurnedBounds(before, rotation);
    const QSizeF b1 = moduleImageTurnedBounds(after, rotation);
    return QPoint(moduleImageRoundHalfUp((b1.width() - b0.width()) / 2),
                  moduleImageRoundHalfUp((b1.height() - b0.height()) / 2));
}

// Fits the ratio into the current inner area and adds the border again. With a border of 5, a 100
// x 100 component has an inner area of 90 x 90, which is raised to 190 x 190; a ratio of 400 x 200
// then gives 190 x 95, and the result is 200 x 105.
QSize TmsrlModuleImage::fittedSize(const QSize &ratio, const QSize &currentSize, int border,
                                   const QSize &naturalSize)
{
    QSize box(currentSize.width() - 2 * border, currentSize.height() - 2 * border);
    // Applies only when both sides are small: 150 x 300 is kept as it is. The next step guards
    // against a border so wide that nothing is left.
    if (box.width() <= 199 && box.height() <= 199)
        box = QSize(200 - 2 * border, 200 - 2 * border);
    box = box.expandedTo(QSize(1, 1));
    QSize fitted = ratio.isEmpty() ? box : ratio.scaled(box, Qt::KeepAspectRatio);
    // A picture smaller than the fitted area in both directions is not enlarged: 50 x 25 stays 50
    // x 25. Negative sides mean that the natural size is unknown.
    if (naturalSize.width() >= 0 && naturalSize.height() >= 0 && naturalSize.width() < fitted.width()
        && naturalSize.height() < fitted.height())
        fitted = naturalSize;
    return QSize(fitted.width() + 2 * border, fitted.height() + 2 * border);
}

QRect TmsrlModuleImage::keepRatioFrame(const QSize &size, const QSize &ratio, int border,
                                       const QSize &minimum, int handle)
{
    const QSize inner(size.width() - 2 * border, size.height() - 2 * border);
    QSize fitted = inner;
    if (!ratio.isEmpty() && !inner.isEmpty())
        fitted = ratio.scaled(inner, Qt::KeepAspectRatio);
    fitted = QSize(fitted.width() + 2 * border, fitted.height() + 2 * border).expandedTo(minimum);
    // Free space left by the fitted frame. It turns negative when the minimum exceeds the dragged
    // size, so the frame then reaches past the dragged area while the chosen corner still stays
    // put.
    const int right = size.width() - fitted.width();
    const int bottom = size.height() - fitted.height();
    switch (handle) {
    case 0: // the bottom-right corner stays
        return QRect(QPoint(right, bottom), fitted);
    case 1:
    case 2: // bottom-left
        return QRect(QPoint(0, bottom), fitted);
    case 6:
    case 7: // top-right
        return QRect(QPoint(right, 0), fitted);
    default: // top-left
        return QRect(QPoint(0, 0), fitted);
    }
}

// Adjusts the geometry of the working copy to the edit and returns true only if it did so; the
// state before the edit is only read.
bool TmsrlModuleImage::applyPropertyChange(QObject *sender, WysiwygComponentData *dataBefore,
                                           WysiwygComponentData *workingCopy)
{
    auto *data = dynamic_cast<TmsrlDataImage *>(dataBefore);
    auto *copy = dynamic_cast<TmsrlDataImage *>(workingCopy);
    if (!data || !copy)
        return false;
    WysiwygGeometry &g = copy->geometry();

    // A new border: the picture keeps its size, the component grows around it.
    auto *combo = qobject_cast<QComboBox *>(sender);
    if (combo && combo->objectName() == QLatin1String("cb_border_size")) {
        // A 100 x 60 component going from a border of 2 to 5 becomes 106 x 66, and its picture
        // keeps 96 x 56. The position has to be shifted before the size is replaced, since the
        // shift is taken from the old size.
        const int b0 = data->background().borderSize();
        const int b1 = copy->background().borderSize();
        const QSize size(g.size.width() - 2 * b0 + 2 * b1, g.size.height() - 2 * b0 + 2 * b1);
        g.pos -= centreShift(g.size, size, g.rot);
        g.size = size;
        return true;
    }

    const bool pictureChanged = data->roll_over.img.ref() != copy->roll_over.img.ref();
    if (!pictureChanged && data->geometry().kp_ratio == g.kp_ratio)
        return false;
    QSize natural(-1, -1);
    if (pictureChanged) {
        // A new picture turns ratio keeping on. Its natural size is known only when the picker
        // itself sent the change; otherwise the stored ratio is used and the natural size sets no
        // limit.
        g.kp_ratio = true;
        auto *picker = qobject_cast<PickerImageWidget *>(sender);
        if (picker && picker->objectName() == QLatin1String("bt_image_0")) {
            natural = picker->sourceSize();
            if (natural.width() > 0 && natural.height() > 0)
                g.size_kp_ratio = natural;
        }
    }
    // Reached when ratio keeping was just switched off: the size stays as it is.
    if (!g.kp_ratio)
        return false;

    const int b = copy->background().borderSize();
    const QSize size = fittedSize(g.size_kp_ratio, data->geometry().size, b, natural);
    QPoint pos = g.pos - centreShift(g.size, size, g.rot);

    // Kept on the page.
    WysiwygScene *scene = item() ? item()->wysiwygScene() : nullptr;
    if (scene) {
        const QRectF area = scene->pageRect();
        // The right and bottom limits are applied last and so win for a component larger than the
        // page: 700 wide on a page of 600 ends at x -100.
        pos.setX(std::max(pos.x(), 0));
        if (pos.x() > area.width() - size.width())
            pos.setX(int(area.width() - size.width()));
        pos.setY(std::max(pos.y(), 0));
        if (pos.y() + size.height() > area.height())
            pos.setY(int(area.height() - size.height()));
    }
    g.size = size;
    g.pos = pos;
    return true;
}

// Draws the shadow below, then the picture, then notices and link icons on top. While resizing,
// stored pictures are stretched and the shadow is left out, because it still has the old size.
void TmsrlModuleImage::paint(QPainter *painter)
{
    const TmsrlDataImage *data = imageData();
    if (!data || !painter)
        return;
    const QSize size = itemSize();
    const QRect whole(QPoint(0, 0), size);
    // Live content gets the plain composition stretched over the component, without opacity,
    // shadow or icons.
    if (data->hasLiveContent()) {
        if (!m_composite.isNull())
            painter->drawImage(whole, m_composite);
        return;
    }
    const bool resizing = item() && item()->isResizing();
    const int b = data->background().borderSize();

    if (data->type_effect == TmsrlDataImage::ShadowEffect && !resizing && !m_shownShadow.isNull()) {
        // The shadow falls 3 pixels towards the page's lower right whatever
        // the rotation.
        const double theta = (45 - data->geometry().rot) * M_PI / 180.0;
        painter->drawImage(QPointF(3 * std::cos(theta) - 6, 3 * std::sin(theta) - 6), m_shownShadow);
    }
    if (data->roll_over.img.hasRef()) {
        if (resizing && data->geometry().kp_ratio) {
            // The frame shows the size at the fixed ratio while the mouse is still dragging, held
            // at the corner that belongs to the pressed handle. The border is painted anew so that
            // it has its real width there.
            const QRect frame = keepRatioFrame(size, data->geometry().size_kp_ratio, b,
                                               item()->minimumSize(), item()->pressedHandleIndex());
            if (!m_composite.isNull())
                painter->drawImage(frame.adjusted(b, b, -b, -b), m_composite);
            painter->save();
            painter->setPen(Qt::NoPen);
            data->background().paintBorder(*painter, frame, false, sitePalette());
            painter->restore();
        } else if (!m_shownImage.isNull()) {
            painter->drawImage(whole, m_shownImage);
        } else if (m_composites.pending()) {
            paintPendingImage(*painter, whole);
        }
        // Waits for the load to end, so the notice does not flash up while a good picture is still
        // being read.
        if (!m_loading && !m_missingPicture.isEmpty())
            paintComponentIcon(painter, QRect(b, b, size.width() - 2 * b, size.height() - 2 * b),
                               missingPictureNotice());
    } else {
        paintComponentIcon(painter, QRect(b, b, size.width() - 2 * b, size.height() - 2 * b), QString());
    }
    if (data->link.isDefined())
        paintLinkIcons(painter, whole, { QStringLiteral("link") });
}

QString TmsrlModuleImage::missingPictureNotice() const
{
    // Only the file name goes into the text, without its folders.
    if (m_missingPicture.isEmpty())
        return QString();
    return tr("The picture %1 is missing or cannot be read: choose it again.")
        .arg(QFileInfo(m_missingPicture).fileName());
}

// Live content cannot be turned; without data rotation is allowed.
bool TmsrlModuleImage::canRotate() const
{
    const TmsrlDataImage *data = imageData();
    return !data || !data->hasLiveContent();
}

QStringList TmsrlModuleImage::sheetNames() const
{
    return { QStringLiteral("InspectorImage_general"), QStringLiteral("InspectorHyperlink"),
             QStringLiteral("InspectorGeometry") };
}

QString TmsrlModuleImage::title() const
{
    return tr("Image properties");
}

int TmsrlModuleImage::borderWidth(const WysiwygComponentData *data) const
{
    const auto *image = dynamic_cast<const TmsrlDataImage *>(data);
    return image ? image->background().borderSize() : 0;
}

HyperLink *TmsrlModuleImage::linkField(WysiwygComponentData *workingCopy)
{
    // The pointer leads into the working copy and is valid only as long as that copy; data of
    // another class gives null.
    auto *image = dynamic_cast<TmsrlDataImage *>(workingCopy);
    return image ? &image->link : nullptr;
}

QString TmsrlModuleImage::originalSizePicture(const WysiwygComponentData *workingCopy) const
{
    const auto *image = dynamic_cast<const TmsrlDataImage *>(workingCopy);
    return image ? image->roll_over.image().ref() : QString();
}

bool TmsrlModuleImage::acceptsMimeData(const QMimeData *data) const
{
    return data && AsyncImageInsertion::acceptsMimeData(data);
}

// Imports the dropped pictures into the site and, if exactly one succeeded, puts it into this
// component through the scene's property change.
void TmsrlModuleImage::dropMimeData(QGraphicsSceneDragDropEvent *event)
{
    WebProject *project = site();
    TmsrlDataImage *data = imageData();
    if (!project || !event || !data || !AsyncImageInsertion::acceptsMimeData(event->mimeData()))
        return;
    const QString folderPattern
        = QCoreApplication::translate("AsyncImageInsertion", "Image import (%1)") + QLatin1Char('/');
    WysiwygScene *scene = item() ? item()->wysiwygScene() : nullptr;
    QWidget *window = scene ? scene->view() : nullptr;
    AsyncImageInsertion import(this, event->mimeData(), project->context().imagesFolder(), folderPattern,
                               project->imagesVirtualDir(), nullptr);
    if (!import.exec(window))
        return;
    QList<InfoInsertion> inserted;
    // Failures are reported before the count is tested, so the user hears of them even when the
    // component stays as it is.
    AsyncImageInsertion::tellFailures(window, import.results());
    for (const InfoInsertion &record : import.results()) {
        if (!record.failed)
            inserted.append(record);
    }
    // Several pictures stay in the library; the component takes only one.
    if (inserted.size() != 1 || inserted.first().fileName.isEmpty() || !scene || !item())
        return;
    // The copy is made by way of XML, with the same tag that onDataChanged uses to read the
    // earlier state. The shown data is not touched here.
    const QString tag = QStringLiteral("dump");
    TmsrlDataImage copy;
    if (!copy.fromXml(data->toXml(tag), tag))
        return;
    copy.roll_over.setImage(inserted.first().fileName);
    // Only the ratio is taken from the new picture; the component's own size is not changed at
    // this point.
    copy.geometry().size_kp_ratio = inserted.first().size;
    scene->pushPropertiesChanged({ item() }, { copy.toXml(tag) });
}

#include "moc_TmsrlModuleImage.cpp"
