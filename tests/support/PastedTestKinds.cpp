/*
 * Plugs two makers into the paste code that turn pasted text or pictures into test boxes, and
 * takes them out again. The makers are shared by the whole process, so an install is paired with a
 * removal.
 */
#include "PastedTestKinds.h"

#include "TestComponentKind.h"

#include "project/virtualdir/InfoInsertion.h"
#include "wysiwyg/pageview/PastedComponents.h"

void installPastedTestKinds()
{
    PastedComponents::setTextMaker([](const QString &language, const QString &html) {
        auto data = std::make_unique<TmsrlDataTestBox>();
        data->captionData(language, true)->caption = html;
        return std::unique_ptr<TmsrlDataGeneric>(std::move(data));
    });
    PastedComponents::setImageMaker([](const InfoInsertion &image, const QSize &shown) {
        auto data = std::make_unique<TmsrlDataTestBox>();
        // The shown size is written after the name: photo.png shown at 120 by 80 gives "photo.png
        // 120x80".
        data->captionData(QString(), true)->caption =
            image.fileName + QStringLiteral(" %1x%2").arg(shown.width()).arg(shown.height());
        return std::unique_ptr<TmsrlDataGeneric>(std::move(data));
    });
}

void removePastedTestKinds()
{
    PastedComponents::setTextMaker({});
    PastedComponents::setImageMaker({});
}
