/*
 * Presents a search box on the editing canvas: it gives new boxes their starting values, sets the
 * item's minimum size and paints field and button. The data object supplies the derived sizes and
 * the texts, so the canvas follows the same rules as the writers. Painting draws the field
 * directly but takes the button from a picture cache, whose key describes the look, size, label
 * and shadow.
 */
#include "components/searchbox/TmsrlModuleSearchEngine.h"

#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "core/painting/RoundedPaths.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/NewItemTexts.h"
#include "model/color/ColorPalette.h"

#include <QFontDatabase>
#include <QPainter>

// Null when there is no component data or it belongs to another kind; the methods below test for
// that.
TmsrlDataSearchEngine *TmsrlModuleSearchEngine::searchData() const
{
    return dynamic_cast<TmsrlDataSearchEngine *>(componentData());
}

void TmsrlModuleSearchEngine::reload(bool newComponent)
{
    TmsrlModuleGeneric::reload(newComponent);
    TmsrlDataSearchEngine *data = searchData();
    // An existing box keeps its stored values; the starting values below are for new ones only.
    if (!newComponent || !data)
        return;
    data->buttonWidth = 70;
    data->fieldCorner = 0;
    data->buttonGraphics().textStyle().setBold(true);
    data->buttonGraphics().textStyle().setSize(11);
    data->buttonGraphics().setCorner(80);
    data->setSize(QSize(260, 20));
    // Each language gets an entry with its own text, so a new box does not depend on the fallback
    // in shownLanguageData().
    for (const QString &language : languageCodes())
        if (TmsrlLanguageDataSearchEngine *texts = data->languageData(language))
            texts->setLabel(NewItemTexts::text("Search", language, site()));
}

void TmsrlModuleSearchEngine::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    TmsrlDataSearchEngine *data = searchData();
    if (item() && data) {
        // The border lies on both sides, so a border of 3 raises the minimum from 70 x 20 to 76 x
        // 26.
        const int border = borderWidth(data);
        item()->setMinimumSize(QSize(70 + 2 * border, 20 + 2 * border));
    }
}

bool TmsrlModuleSearchEngine::applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *)
{
    return false;
}

void TmsrlModuleSearchEngine::paint(QPainter *painter)
{
    TmsrlDataSearchEngine *data = searchData();
    if (!painter || !data)
        return;
    const TmsrlLanguageDataSearchEngine *texts = data->shownLanguageData(getCurrentLangCode());
    paintBackground(painter);
    const QSize size = data->geometry().size;
    const int height = data->fieldHeight();
    // A box of 260 x 40 with a button of 70 gives a height of 30, a top of 5 and a field of 185,
    // which puts the button at x 190.
    const int top = (size.height() - height) / 2;
    const int field = data->drawnFieldWidth();
    const int button = data->drawnButtonWidth();

    const ColorPalette palette = sitePalette();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::white);
    painter->setPen(data->fieldBorderColor.toQColor(palette));
    drawRoundedRect(*painter, QRect(0, top, field, height), data->fieldCorner);
    QFont font(QStringLiteral("Arial"));
    // A stored size of 0 is within range, but Qt requires a pixel size above 0.
    font.setPixelSize(std::max(1, data->fieldFontSize));
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(QRect(4, top, field, height), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontDatabase::writingSystemSample(QFontDatabase::Any));
    // Ends the field's pen, brush, font and disabled antialiasing before the button is drawn.
    painter->restore();

    if (button <= 0 || height <= 0)
        return;
    // Whatever changes the button's picture has to be part of this key, or a picture made for
    // other settings could be shown.
    ButtonPictureCache::Key key;
    key.look = ButtonPictureCache::lookOf(data->buttonGraphics(), palette);
    key.state = ButtonProperties::NormalState;
    key.size = QSize(button, height);
    key.label = texts ? texts->label() : QString();
    key.rotation = data->geometry().rot;
    // The shadow is left out while the item is being resized, when each new size needs a new
    // picture.
    key.withShadow = data->buttonGraphics().hasShadow() && !(item() && item()->isResizing());
    const ButtonPictureCache::Picture &picture = m_buttonPicture.picture(key, [&] {
        ButtonPictureCache::Picture made;
        made.image = data->buttonGraphics().stateImage(key.state, key.size, key.label, QImage(), QImage(),
                                                       palette);
        if (key.withShadow)
            made.shadowPlace = makeShadow(QRect(QPoint(0, 0), made.image.size()), made.image, made.shadow);
        return made;
    });
    // The shadow's place is relative to the button's corner, hence the translation, and it is
    // drawn first so that the button covers it.
    const QPoint at(field + 5, top);
    if (!picture.shadow.isNull())
        painter->drawImage(picture.shadowPlace.translated(at), picture.shadow);
    painter->drawImage(at, picture.image);
}

QStringList TmsrlModuleSearchEngine::sheetNames() const
{
    // The first name is the class registered by this component's own sheet; the button sheets edit
    // the style and texts.
    return {QStringLiteral("InspectorSearchEngine_general"), QStringLiteral("InspectorButton_general"),
            QStringLiteral("InspectorButton_text"), QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleSearchEngine::title() const
{
    return tr("SearchEngine properties");
}

#include "moc_TmsrlModuleSearchEngine.cpp"
