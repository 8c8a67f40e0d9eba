/*
 * Recognises a selected button or search box from its module and its data, and gives the button
 * sheets one way to reach the style and the texts of either. The target holds plain pointers into
 * the data it was made from, so it is meant to be built, used and dropped. The text methods cast
 * that data again rather than look at the kind.
 */
#include "components/button/ButtonSheetTarget.h"

#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/button/TmsrlModuleButton.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "components/searchbox/TmsrlModuleSearchEngine.h"

ButtonSheetTarget ButtonSheetTarget::of(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    ButtonSheetTarget target;
    // Module and data must agree. If either cast fails, the target keeps its null style, which the
    // sheets test before they use anything else.
    if (dynamic_cast<TmsrlModuleButton *>(module)) {
        if (auto *button = dynamic_cast<TmsrlDataButton *>(workingCopy)) {
            target.kind = Button;
            target.style = &button->style();
            target.data = button;
        }
    } else if (dynamic_cast<TmsrlModuleSearchEngine *>(module)) {
        if (auto *box = dynamic_cast<TmsrlDataSearchEngine *>(workingCopy)) {
            target.kind = SearchBox;
            target.style = &box->buttonGraphics();
            target.data = box;
        }
    }
    return target;
}

namespace {

// Both kinds' texts have a label and a tooltip; this reaches them alike.
template <typename Action>
void withButtonTexts(WysiwygComponentData *data, const QString &language, Action action)
{
    // A cast of null data gives null, so a target of no kind falls through both branches and the
    // action is not run.
    if (auto *button = dynamic_cast<TmsrlDataButton *>(data)) {
        if (TmsrlLanguageDataButton *texts = button->languageData(language, true))
            action(*texts);
    } else if (auto *box = dynamic_cast<TmsrlDataSearchEngine *>(data)) {
        if (TmsrlLanguageDataSearchEngine *texts = box->languageData(language))
            action(*texts);
    }
}

} // namespace

QString ButtonSheetTarget::label(const QString &language) const
{
    // Stays an empty string when no texts are reached.
    QString text;
    withButtonTexts(data, language, [&](auto &texts) { text = texts.label(); });
    return text;
}

QString ButtonSheetTarget::tooltip(const QString &language) const
{
    QString text;
    withButtonTexts(data, language, [&](auto &texts) { text = texts.tooltip(); });
    return text;
}

void ButtonSheetTarget::setLabel(const QString &language, const QString &text) const
{
    withButtonTexts(data, language, [&](auto &texts) { texts.setLabel(text); });
}

void ButtonSheetTarget::setTooltip(const QString &language, const QString &text) const
{
    withButtonTexts(data, language, [&](auto &texts) { texts.setTooltip(text); });
}
