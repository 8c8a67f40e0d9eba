// The background pipeline of TmsrlModuleGeneric: rendering, picture loading,
// shadow, and the least work after a data change.
#include "wysiwyg/module/TmsrlModuleGeneric.h"

#include "core/image/AsyncImage.h"
#include "core/image/ImageLoadRequest.h"
#include "core/painting/ImageTones.h"
#include "core/painting/LargeImageWork.h"
#include "core/painting/RoundedPaths.h"
#include "core/painting/Shadows.h"
#include "core/painting/StackBlur.h"
#include "model/color/ColorPalette.h"
#include "model/component/TmsrlDataGeneric.h"
#include "project/core/WebProject.h"
#include "wysiwyg/module/BackgroundLook.h"

#include <QPainter>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <numbers>

namespace {

// The light comes from 45 degrees above the page, turned with the component.
double shadowLightAngle(int rotation)
{
    return (45 - rotation) * 2 * std::numbers::pi / 360;
}

// Reads only the background of a previous dump into old. Parsing the whole
// dump again (every product of a shop, a long HTML code) at each property
// edit cost more than the edit itself. A dump without a background gives the
// default one, as reading the whole dump would.
bool readPreviousBackground(const QString &previous, TmsrlDataGeneric &old)
{
    const QString root = QStringLiteral("dump");
    QXmlStreamReader reader(previous);
    if (!reader.readNextStartElement() || reader.name() != root)
        return false;
    QString part;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("background")) {
            reader.skipCurrentElement();
            continue;
        }
        QXmlStreamWriter writer(&part);
        int depth = 0;
        while (!reader.hasError()) {
            writer.writeCurrentToken(reader);
            if (reader.isStartElement())
                ++depth;
            else if (reader.isEndElement() && --depth == 0)
                break;
            reader.readNext();
        }
        break;
    }
    if (reader.hasError())
        return false;
    return old.fromXml(QLatin1Char('<') + root + QLatin1Char('>') + part + QStringLiteral("</") + root
                           + QLatin1Char('>'),
                       root);
}

} // namespace

void TmsrlModuleGeneric::clearImages()
{
    m_rendered = QImage();
    m_renderedCopy = QImage();
    m_shadow = QImage();
    m_displayedShadow = QImage();
}

namespace {

// How far a background's shadow spreads, in pixels.
constexpr int shadowBlur = 6;

struct BackgroundImages
{
    QImage rendered;   // at full opacity
    QImage shadow;     // when the background casts one
};

// The background of a component of that size: fill, picture, border, blurred
// edge, and its shadow, in its site's palette. Works on values only, in any
// thread.
BackgroundImages renderedImages(const BackgroundProperties &bg, int w, int h, const QImage &picture, bool withShadow,
                                const ColorPalette &palette)
{
    BackgroundImages images;
    const int b = std::max(0, bg.borderSize());
    const int r = bg.cornerSize();
    const int blur = bg.borderBlur();
    // A border wider than half the size leaves no inner area.
    const QSize inner(std::max(0, w - 2 * b), std::max(0, h - 2 * b));

    QImage &rendered = images.rendered;
    rendered = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    {
        QPainter painter(&rendered);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        if (!inner.isEmpty()) {
            const QRect innerRect(b, b, inner.width(), inner.height());
            QBrush fill;
            bg.gradient().toBrush(QSizeF(inner), 100, fill, palette);
            painter.setBrushOrigin(0, 0);
            painter.setBrush(fill);
            drawRoundedRect(painter, innerRect, r);
            if (!picture.isNull()) {
                painter.setBrushOrigin(b, b);
                painter.setBrush(QBrush(picture));
                drawRoundedRect(painter, innerRect, r);
                painter.setBrushOrigin(0, 0);
            }
        }
        bg.paintBorder(painter, QRect(0, 0, w, h), false, palette);
    }

    if (blur > 0) {
        QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            if (w - 2 * blur > 0 && h - 2 * blur > 0)
                drawRoundedRect(painter, QRect(blur, blur, w - 2 * blur, h - 2 * blur), r);
        }
        blurImage(mask, blur);
        // The mask's alpha multiplies the background's: Qt 6's setAlphaChannel
        // would read the black mask's intensity and clear everything.
        QPainter painter(&rendered);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, mask);
    }
    if (withShadow)
        images.shadow = makeShadowImage(rendered, shadowBlur);
    return images;
}

} // namespace

void TmsrlModuleGeneric::renderBackground(const TmsrlDataGeneric *data)
{
    if (!data)
        return;
    const BackgroundProperties &bg = data->background();
    const int w = data->geometry().size.width();
    const int h = data->geometry().size.height();
    if (w <= 0 || h <= 0) {
        // Nothing to draw on (a component without size yet).
        m_backgroundImages.cancel();
        clearImages();
        m_displayed = QImage();
        return;
    }
    const QImage picture = m_loader ? m_loader->pixmap().toImage() : QImage();
    const bool withShadow = bg.hasShadow();
    // The first background and a large one come from a worker; the canvas
    // draws the pending veil until they do. The worker knows no site: the job
    // carries the site's palette, taken now, with the rest of what it draws.
    m_backgroundImages.run(
        this, siteImageWorkers(), QSize(w, h),
        [bg, w, h, picture, withShadow, palette = sitePalette()] {
            return renderedImages(bg, w, h, picture, withShadow, palette);
        },
        [this](const BackgroundImages &images) {
            const TmsrlDataGeneric *current = this->data();
            if (!current)
                return;
            showBackground(images.rendered, images.shadow, current->background().opacity());
            repaintComponent();
        });
}

void TmsrlModuleGeneric::showBackground(const QImage &rendered, const QImage &shadow, int opacity)
{
    m_rendered = rendered;
    m_shadow = shadow;
    m_displayedShadow = m_shadow;
    if (!m_displayedShadow.isNull())
        setImageOpacity(m_displayedShadow, opacity);
    m_renderedCopy = m_rendered;
    m_displayed = m_rendered;
    setImageOpacity(m_displayed, opacity);
}

bool TmsrlModuleGeneric::takeBackgroundOf(const WysiwygModuleGeneric *source)
{
    const auto *other = dynamic_cast<const TmsrlModuleGeneric *>(source);
    const TmsrlDataGeneric *mine = data();
    const TmsrlDataGeneric *theirs = other && other != this ? other->data() : nullptr;
    if (!mine || !theirs || typeid(*mine) != typeid(*theirs))
        return false;
    if (other->m_backgroundImages.pending() || other->m_rendered.isNull())
        return false;
    if (!mine->background().image().ref().isEmpty() || !theirs->background().image().ref().isEmpty())
        return false;
    if (mine->geometry().size != theirs->geometry().size || !rendersAlike(mine->background(), theirs->background()))
        return false;
    m_backgroundImages.cancel();
    m_rendered = other->m_rendered;
    m_renderedCopy = other->m_renderedCopy;
    m_displayed = other->m_displayed;
    m_shadow = other->m_shadow;
    m_displayedShadow = other->m_displayedShadow;
    return true;
}

void TmsrlModuleGeneric::updateShadow(const TmsrlDataGeneric *data)
{
    if (!data || !data->background().hasShadow() || m_rendered.isNull())
        return;
    m_shadow = makeShadowImage(m_rendered, shadowBlur);
    m_displayedShadow = m_shadow;
    setImageOpacity(m_displayedShadow, data->background().opacity());
}

QThreadPool *TmsrlModuleGeneric::siteImageWorkers() const
{
    return imageWorkers(site());
}

void TmsrlModuleGeneric::loadBackgroundImage(const TmsrlDataGeneric *data)
{
    if (!data || !data->hasBackground())
        return;
    clearImages();
    WebProject *project = site();
    if (!project)
        return;
    const QString ref = data->background().image().ref();
    if (ref.isEmpty() || !m_loader) {
        if (m_loader)
            m_loader->reset();
        renderBackground(data);
        repaintComponent();
        return;
    }
    m_loader->load(ImageLoadRequest(project->context().imagesFolder() + ref), this,
                   [this] { imageBgUpdated(); }, false);
}

void TmsrlModuleGeneric::onDataChanged(const QString &previous)
{
    if (hasWebPreview() && webPreview())
        updateWebPreview();
    const TmsrlDataGeneric *current = data();
    if (!current || !current->hasBackground() || isItemResizing())
        return;
    // The state before, in memory when the undo step kept it so; else what
    // the previous dump says of the background.
    TmsrlDataGeneric read;
    const auto *old = dynamic_cast<const TmsrlDataGeneric *>(previousState());
    if (!old) {
        if (previous.isEmpty() || !readPreviousBackground(previous, read))
            return;
        old = &read;
    }
    const BackgroundProperties &was = old->background();
    const BackgroundProperties &now = current->background();
    if (was.image().ref() != now.image().ref()) {
        loadBackgroundImage(current);
        return;
    }
    const bool renderingChanged = borderWidth(old) != borderWidth(current)
                                  || was.gradient() != now.gradient()
                                  || was.borderBlur() != now.borderBlur()
                                  || was.cornerSize() != now.cornerSize()
                                  || was.borderColor() != now.borderColor();
    if (renderingChanged)
        renderBackground(current);
    else if (was.hasShadow() != now.hasShadow())
        updateShadow(current);
    if (was.opacity() != now.opacity()) {
        m_displayed = m_renderedCopy;
        setImageOpacity(m_displayed, now.opacity());
        if (now.hasShadow()) {
            m_displayedShadow = m_shadow;
            setImageOpacity(m_displayedShadow, now.opacity());
        }
    }
}

void TmsrlModuleGeneric::paintBackground(QPainter *painter)
{
    const TmsrlDataGeneric *d = data();
    if (!d)
        return;
    if (item() && !isItemResizing() && d->background().hasShadow() && !m_displayedShadow.isNull()) {
        const double a = shadowLightAngle(d->geometry().rot);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->drawImage(QPointF(std::cos(a) * 3 - 6, std::sin(a) * 3 - 6), m_displayedShadow);
        painter->setRenderHint(QPainter::Antialiasing, true);
    }
    if (!m_displayed.isNull())
        painter->drawImage(QRect(QPoint(0, 0), d->geometry().size), m_displayed);
    else if (m_backgroundImages.pending())
        paintPendingImage(*painter, QRect(QPoint(0, 0), d->geometry().size));
}

QRect TmsrlModuleGeneric::makeShadow(const QRect &rect, const QImage &image, QImage &output) const
{
    output = makeShadowImage(image, 6);
    const TmsrlDataGeneric *d = data();
    const double a = shadowLightAngle(d ? d->geometry().rot : 0);
    const int dx = int(std::cos(a) * 3);
    const int dy = int(std::sin(a) * 3);
    return QRect(QPoint(rect.left() + dx - 6, rect.top() + dy - 6),
                 QPoint(rect.right() + dx + 6, rect.bottom() + dy + 6));
}
