/*
 * Chooses, for a component or a single text, between the stream's data language and the site's
 * main language, and warns in the build log when the main one is used. fallbackLanguage() decides
 * whether there is a main language to fall back on; an empty result turns off both the fallback
 * and its warning. ofComponent() asks hasOwnTexts() about the two languages, while text() looks at
 * the strings themselves. The blank tests sit in one process-wide table, reached only under its
 * mutex.
 */
#include "model/generation/PublishedLanguage.h"

#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"
#include "model/component/WysiwygComponentData.h"
#include "model/generation/GenerationStream.h"
#include "model/language/ProjectLanguages.h"
#include "model/site/OpenSite.h"

#include <QHash>
#include <QMutex>

namespace {

// The main language of the stream's multilingual site, when it differs from
// the stream's data language; empty otherwise (nothing to fall back on).
QString fallbackLanguage(const GenerationStream *stream)
{
    if (!stream || stream->dataLanguage().isEmpty())
        return QString();
    const OpenSite *site = stream->project();
    if (!site || !site->languages().isMultilanguage())
        return QString();
    const QString main = site->languages().mainLanguage();
    // With main language "en", a stream in "fr" gets "en" and a stream in "en" gets an empty
    // string.
    return main == stream->dataLanguage() ? QString() : main;
}

void tellPublishedInMain(const GenerationStream &stream, const QString &what, const QString &main)
{
    const QString language = stream.dataLanguage();
    // Both values go into one arg() call, so a "%2" inside what is left as it stands.
    const QString text = translateText("ProjectGeneration", "%1: not translated into %2, published in %3")
                             .arg(what, languageDisplayName(language), languageDisplayName(main));
    // The key holds the language too: the same text missing in two languages is told for each.
    stream.warnOnce(QStringLiteral("untranslated:") + language + QLatin1Char('\n') + what, text);
}

// The kinds' blank tests, registered as their libraries load and read by
// builds on workers.
QMutex &blankTestsLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, PublishedLanguage::BlankTest> &blankTests()
{
    // Built on the first call, so a kind may register while static objects are still being
    // initialised.
    static QHash<QString, PublishedLanguage::BlankTest> tests;
    return tests;
}

PublishedLanguage::BlankTest blankTestOf(const QString &className)
{
    const QMutexLocker lock(&blankTestsLock());
    // Returns a copy, so the test itself runs after the lock is released; an unregistered class
    // gives an empty function, which hasOwnTexts() reads as false.
    return blankTests().value(className);
}

} // namespace

QString PublishedLanguage::mainLanguage(const GenerationStream *stream)
{
    return fallbackLanguage(stream);
}

void PublishedLanguage::tellUntranslated(const GenerationStream &stream, const QString &what)
{
    const QString main = fallbackLanguage(&stream);
    if (!main.isEmpty())
        tellPublishedInMain(stream, what, main);
}

bool PublishedLanguage::registerBlankTest(const QString &className, BlankTest test)
{
    const QMutexLocker lock(&blankTestsLock());
    blankTests().insert(className, std::move(test));
    return true;
}

bool PublishedLanguage::hasOwnTexts(const WysiwygComponentData &component, const QString &code)
{
    for (const WysiwygLanguageData *entry : component.languageDataList().list()) {
        // The first entry matching the code decides alone: every path below returns.
        if (!entry->matches(code))
            continue;
        if (const BlankTest blankTest = blankTestOf(entry->className()))
            return !blankTest(*entry);
        // An entry equal to a new one of its class holds nothing written,
        // as made or as read back from its file (reading may put an empty
        // text in its stored form).
        std::unique_ptr<WysiwygLanguageData> blank = XmlMapping::createInstanceOf<WysiwygLanguageData>(entry->className());
        // With no blank to compare against, the entry counts as written, which keeps its own
        // language published.
        if (!blank)
            return true;
        // Given the entry's language, so that only what was written can tell the two apart.
        blank->setLang(entry->lang());
        if (blank->isEqual(*entry))
            return false;
        const QString tag = QStringLiteral("dump");
        std::unique_ptr<WysiwygLanguageData> read = XmlMapping::createInstanceOf<WysiwygLanguageData>(entry->className());
        // The blank goes through XML and back under one tag, then is compared again; a failed read
        // counts as texts of its own.
        return !read || !read->fromXml(blank->toXml(tag), tag) || !read->isEqual(*entry);
    }
    return false;
}

QString PublishedLanguage::ofComponent(const WysiwygComponentData &component, const GenerationStream *stream)
{
    const QString language = stream ? stream->dataLanguage() : QString();
    const QString main = fallbackLanguage(stream);
    // When both languages are blank, the data language stays and nothing is logged.
    if (main.isEmpty() || hasOwnTexts(component, language) || !hasOwnTexts(component, main))
        return language;
    // The stream is not null here: a null one gives an empty main language and has returned above.
    tellPublishedInMain(*stream, stream->logLabel(), main);
    return main;
}

QString PublishedLanguage::text(const GenerationStream &stream, const QString &what,
                                const std::function<QString(const QString &code)> &ofLanguage)
{
    const QString own = ofLanguage(stream.dataLanguage());
    const QString main = fallbackLanguage(&stream);
    // A text of spaces alone counts as empty, yet comes back untrimmed when there is no fallback.
    if (!own.trimmed().isEmpty() || main.isEmpty())
        return own;
    const QString fallback = ofLanguage(main);
    if (fallback.trimmed().isEmpty())
        return own;
    tellPublishedInMain(stream, what, main);
    return fallback;
}

void PublishedLanguage::tellModelTexts(const GenerationStream &stream, const QStringList &languages, const QString &what)
{
    const QString language = stream.dataLanguage();
    if (language.isEmpty() || !languages.contains(language))
        return;
    const QString text = translateText("ProjectGeneration", "%1: the %2 text is still the model's, though another "
                                                            "language's was replaced")
                             .arg(what, languageDisplayName(language));
    stream.warnOnce(QStringLiteral("model-text:") + language + QLatin1Char('\n') + what, text);
}

void PublishedLanguage::tellModelTexts(const GenerationStream &stream, const QStringList &languages,
                                       const QList<ModelTexts::Left> &texts, const QString &what)
{
    const QString language = stream.dataLanguage();
    if (language.isEmpty())
        return;
    bool told = false;
    for (const ModelTexts::Left &left : texts) {
        if (left.language != language)
            continue;
        told = true;
        const QString text =
            translateText("ProjectGeneration",
                          "%1: the %2 text \"%3\" is still the model's, though another language's was replaced")
                .arg(what, languageDisplayName(language), left.text);
        // The text is part of the key, so two model texts left in one component are each told.
        stream.warnOnce(QStringLiteral("model-text:") + language + QLatin1Char('\n') + what + QLatin1Char('\n')
                            + left.text,
                        text);
    }
    // With texts left only in "fr" and a stream in "de", nothing was named above, and the general
    // message follows if languages holds "de".
    if (!told)
        tellModelTexts(stream, languages, what);
}
