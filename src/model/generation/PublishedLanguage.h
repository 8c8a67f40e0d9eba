// Which language's texts a published page shows where the page's own
// language has none. A language added to a site starts without texts; until
// the user writes or copies them, a visitor reading that language still gets
// a whole page: the menu, the labels and the titles in the site's main
// language, never blank ones. The build log names each text published so,
// once per build, so that the user knows what is left to translate.
#pragma once

#include "model/language/ModelTexts.h"

#include <QString>
#include <QStringList>

#include <functional>

class GenerationStream;
class WysiwygComponentData;
class WysiwygLanguageData;

namespace PublishedLanguage {

// The language whose entry the component publishes in the stream's data
// language: that language when the component has texts of its own in it,
// else the site's main language when the component has texts there (told
// in the build log). Outside a multilingual build, the data language.
QString ofComponent(const WysiwygComponentData &component, const GenerationStream *stream);

// The language the stream's data language falls back on: the site's main
// language in a multilingual build of another language, empty otherwise.
QString mainLanguage(const GenerationStream *stream);

// Tells the build log, once, that "what" (a menu entry, a caption...) is
// published in the main language, the data language having no text for it.
void tellUntranslated(const GenerationStream &stream, const QString &what);

// A text of the stream's data language (ofLanguage(code)); where it is
// empty, that of the site's main language, and the build log names it as
// "what" (a page's title...) left untranslated.
QString text(const GenerationStream &stream, const QString &what,
             const std::function<QString(const QString &code)> &ofLanguage);

// Tells the build log, once, that what the stream writes in its data
// language (the component or texts named "what") still holds the model's
// words there: languages, as ModelTexts::leftInModel gives them.
// Each text of the model left in the data language among texts
// (ModelTexts::textsLeft) is named; where none is, what the languages say.
void tellModelTexts(const GenerationStream &stream, const QStringList &languages, const QString &what);
void tellModelTexts(const GenerationStream &stream, const QStringList &languages,
                    const QList<ModelTexts::Left> &texts, const QString &what);

// How a kind tells an entry with nothing written in it, where such an entry
// is not simply equal to a new one (a text keeps an empty paragraph in its
// stored markup). Registered by the kind when its library loads; true.
using BlankTest = std::function<bool(const WysiwygLanguageData &entry)>;
bool registerBlankTest(const QString &className, BlankTest test);

// True when the entry of the code holds something the user (or a model)
// wrote: an entry made empty (shown once on the canvas) counts as none.
bool hasOwnTexts(const WysiwygComponentData &component, const QString &code);

} // namespace PublishedLanguage
