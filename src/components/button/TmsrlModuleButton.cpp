/*
 * Keeps a button's canvas picture up to date, as a face and a shadow image that paint draws.
 * Loaded pictures, data changes and refreshes lead to renderButtonImage, which copies what it
 * needs and hands it to a job that may run in a worker. When a button without pictures is loaded,
 * the work is put off by setting m_renderOwed, and paint or an image getter does it on first use.
 * The two images must therefore be read through the getters or after renderOwedImage.
 */
#include "components/button/TmsrlModuleButton.h"

#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "core/image/AsyncImage.h"
#include "core/painting/LargeImageWork.h"
#include "core/painting/Shadows.h"
#include "model/color/ColorPalette.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/NewItemTexts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

TmsrlModuleButton::TmsrlModuleButton()
    : m_backgroundLoader(new AsyncImage(this))
    , m_pictogramLoader(new AsyncImage(this))
{
}

TmsrlModuleButton::~TmsrlModuleButton() = default;

TmsrlDataButton *TmsrlModuleButton::buttonData() const
{
    return dynamic_cast<TmsrlDataButton *>(componentData());
}

namespace {

struct ButtonImages
{
    QImage face;
    QImage shadow;   // when the style casts one
};

// The normal state's face and its shadow; works on values only, in any thread.
ButtonImages renderedButton(const ButtonProperties &style, const QSize &size, const QString &label,
                            const QImage &background, const QImage &pictogram, const ColorPalette &palette)
{
    ButtonImages images;
    images.face = style.stateImage(ButtonProperties::NormalState, size, label, background, pictogram, palette);
    // The 6 must match paint, which gives the shadow 6 pixels more than the face on each side.
    if (style.hasShadow() && !images.face.isNull())
        images.shadow = makeShadowImage(images.face, 6);
    return images;
}

} // namespace

void TmsrlModuleButton::renderButtonImage(TmsrlDataButton *data)
{
    if (!data)
        return;
    m_renderOwed = false;
    QString label;
    if (TmsrlLanguageDataButton *texts = data->languageData(getCurrentLangCode(), true))
        label = texts->label();
    // A cart button's "%" is the number of articles in the visitor's cart:
    // shown as a first visit shows it, with an empty cart.
    if (data->style().link().isMarketCartLink())
        label.replace(QLatin1Char('%'), QLatin1String("0"));
    const QSize size = data->geometry().size;
    const ButtonProperties &style = data->style();
    const QImage background = m_backgroundLoader ? m_backgroundLoader->image() : QImage();
    const QImage pictogram = m_pictogramLoader ? m_pictogramLoader->image() : QImage();
    // The first face and a large one are drawn in a worker; the canvas
    // shows the pending veil until they are.
    const bool later = !m_faceImages.madeAtOnce(size);
    // The job captures copies, the style included, because the data may be edited or deleted while
    // a worker draws.
    m_faceImages.run(
        this, siteImageWorkers(), size,
        [style, size, label, background, pictogram, palette = sitePalette()] {
            return renderedButton(style, size, label, background, pictogram, palette);
        },
        [this, later](const ButtonImages &images) {
            // A face made at once is ready when renderButtonImage returns, in time for a paint
            // that asked for it; one made later has to ask for a repaint itself.
            m_buttonImage = images.face;
            m_shadowImage = images.shadow;
            if (later)
                repaintComponent();
        });
}

void TmsrlModuleButton::loadImage(AsyncImage *loader, const QString &reference)
{
    WebProject *project = site();
    TmsrlDataButton *data = buttonData();
    if (!project || !loader || !data)
        return;
    if (reference.isEmpty()) {
        // Without the reset, the loader would go on supplying the removed picture to the
        // rendering.
        loader->reset();
        renderButtonImage(data);
        repaintComponent();
        return;
    }
    const QSize size = data->geometry().size;
    // The request is a square of the larger side, so a button of 130 by 30 asks for 130 by 130.
    const int side = std::max(size.width(), size.height());
    ImageLoadRequest request(project->context().imagesFolder() + reference);
    request.setSize(QSize(side, side));
    loader->load(request, this, [this] { imageButtonUpdated(); }, false);
}

void TmsrlModuleButton::loadNormalStateImages(TmsrlDataButton *data)
{
    if (!data)
        return;
    const ButtonStateStyle &normal = data->style().state(ButtonProperties::NormalState);
    const QString background = normal.background().image().ref();
    const QString pictogram = normal.pictogram().ref();
    if (!background.isEmpty())
        loadImage(m_backgroundLoader, background);
    if (!pictogram.isEmpty())
        loadImage(m_pictogramLoader, pictogram);
    if (background.isEmpty() && pictogram.isEmpty()) {
        // Just marking the rendering lets several loads before the first paint cost one rendering.
        // With no canvas item the mark stays until an image is asked for.
        m_renderOwed = true;
        if (item())
            item()->update();
    }
}

void TmsrlModuleButton::renderOwedImage()
{
    if (!m_renderOwed)
        return;
    m_renderOwed = false;
    renderButtonImage(buttonData());
}

const QImage &TmsrlModuleButton::buttonImage()
{
    renderOwedImage();
    return m_buttonImage;
}

const QImage &TmsrlModuleButton::shadowImage()
{
    renderOwedImage();
    return m_shadowImage;
}

void TmsrlModuleButton::imageButtonUpdated()
{
    renderButtonImage(buttonData());
    repaintComponent();
}

void TmsrlModuleButton::reload(bool newComponent)
{
    TmsrlDataButton *data = buttonData();
    if (!data)
        return;
    if (newComponent) {
        // Size and label are set before the load below, because both go into the rendered face.
        data->setSize(QSize(130, 30));
        for (const QString &language : languageCodes())
            if (TmsrlLanguageDataButton *texts = data->languageData(language, true))
                texts->setLabel(NewItemTexts::text("Sample text", language, site()).trimmed());
    }
    loadNormalStateImages(data);
}

void TmsrlModuleButton::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    if (item())
        item()->setMinimumSize(QSize(5, 5));
    TmsrlDataButton *data = buttonData();
    if (!data)
        return;
    // The style's images follow the size even during a drag, while rendering waits; paint
    // stretches the last face meanwhile.
    data->style().resizeImages(data->geometry().size);
    if (previous.isEmpty() || (item() && item()->isResizing()))
        return;
    TmsrlDataButton old;
    if (!old.fromXml(previous, QStringLiteral("dump")))
        return;
    const ButtonStateStyle &now = data->style().state(ButtonProperties::NormalState);
    const ButtonStateStyle &was = old.style().state(ButtonProperties::NormalState);
    // loadImage sees to the rendering itself, so the direct call below is for changes that touch
    // neither picture, such as a new label. If just the background changed, one load runs and the
    // pictogram stays as loaded.
    const bool backgroundChanged = now.background().image().ref() != was.background().image().ref();
    if (backgroundChanged)
        loadImage(m_backgroundLoader, now.background().image().ref());
    if (now.pictogram().ref() != was.pictogram().ref())
        loadImage(m_pictogramLoader, now.pictogram().ref());
    else if (!backgroundChanged)
        renderButtonImage(data);
}

bool TmsrlModuleButton::applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *)
{
    return false;
}

void TmsrlModuleButton::paint(QPainter *painter)
{
    TmsrlDataButton *data = buttonData();
    if (!painter || !data)
        return;
    renderOwedImage();
    const QSize size = data->geometry().size;
    const bool resizing = item() && item()->isResizing();
    if (!resizing && data->style().hasShadow() && !m_shadowImage.isNull()) {
        // Subtracting the rotation makes the shadow fall the same way on the page however the
        // button is turned. At 0 degrees the shift is about 2.1 both ways, so the target starts at
        // -3.9, -3.9; at 45 degrees it is 3 and 0, giving -3, -6.
        const double angle = (45 - data->geometry().rot) * M_PI / 180.0;
        const QRectF target(3 * std::cos(angle) - 6, 3 * std::sin(angle) - 6, size.width() + 12,
                            size.height() + 12);
        painter->drawImage(target, m_shadowImage);
    }
    // The face is scaled to the current size, and an earlier one stays visible while its
    // replacement is drawn; the veil is for a button with no face yet.
    if (!m_buttonImage.isNull())
        painter->drawImage(QRectF(0, 0, size.width(), size.height()), m_buttonImage);
    else if (m_faceImages.pending())
        paintPendingImage(*painter, QRect(QPoint(0, 0), size));
}

void TmsrlModuleButton::prepareRefresh()
{
    renderButtonImage(buttonData());
}

void TmsrlModuleButton::updateBackground()
{
    loadNormalStateImages(buttonData());
}

QStringList TmsrlModuleButton::sheetNames() const
{
    return {QStringLiteral("InspectorButton_general"), QStringLiteral("InspectorButton_text"),
            QStringLiteral("InspectorHyperlink"), QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleButton::title() const
{
    return tr("Button properties");
}

HyperLink *TmsrlModuleButton::linkField(WysiwygComponentData *workingCopy)
{
    // The pointer leads into the working copy, so it is valid no longer than that copy, and it is
    // null for another kind of component.
    auto *button = dynamic_cast<TmsrlDataButton *>(workingCopy);
    return button ? &button->style().link() : nullptr;
}

#include "moc_TmsrlModuleButton.cpp"
