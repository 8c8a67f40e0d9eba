// Plain text pasted or dropped on the canvas becomes a text component: the
// canvas hands over the text already turned into HTML, which the component's
// mapping converts into its markup, laid out in its box.
#include "components/text/TmsrlDataText.h"
#include "wysiwyg/pageview/PastedComponents.h"

#include <memory>

namespace {

const bool textPasteMakerInstalled = [] {
    PastedComponents::setTextMaker([](const QString &language, const QString &html) {
        auto data = std::make_unique<TmsrlDataText>();
        data->languageData(language, true)->setText(html);
        return std::unique_ptr<TmsrlDataGeneric>(std::move(data));
    });
    return true;
}();

} // namespace
