/*
 * Keeps one maker for pasted text and one for pasted pictures, and passes each paste on to the
 * fitting one. Installing again replaces the former maker, and an empty function removes it.
 */
#include "wysiwyg/pageview/PastedComponents.h"

#include "model/component/TmsrlDataGeneric.h"
#include "project/virtualdir/InfoInsertion.h"

#include <QDebug>

namespace {

// A function-local static is built at the first call, so a registrar that runs while another
// library loads finds it ready, whatever the order of initialisation.
PastedComponents::TextMaker &textMaker()
{
    static PastedComponents::TextMaker maker;
    return maker;
}

PastedComponents::ImageMaker &imageMaker()
{
    static PastedComponents::ImageMaker maker;
    return maker;
}

} // namespace

void PastedComponents::setTextMaker(TextMaker maker)
{
    textMaker() = std::move(maker);
}

void PastedComponents::setImageMaker(ImageMaker maker)
{
    imageMaker() = std::move(maker);
}

bool PastedComponents::hasTextMaker()
{
    return bool(textMaker());
}

bool PastedComponents::hasImageMaker()
{
    return bool(imageMaker());
}

std::unique_ptr<TmsrlDataGeneric> PastedComponents::makeText(const QString &languageCode, const QString &html)
{
    if (!textMaker()) {
        qDebug("paste: no text component kind installed");
        return nullptr;
    }
    return textMaker()(languageCode, html);
}

std::unique_ptr<TmsrlDataGeneric> PastedComponents::makeImage(const InfoInsertion &image, const QSize &shownSize)
{
    if (!imageMaker()) {
        qDebug("paste: no image component kind installed");
        return nullptr;
    }
    return imageMaker()(image, shownSize);
}
