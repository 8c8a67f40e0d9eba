/*
 * Turns the catalogue into a release file by filling a Translator and saving it to the device. The
 * target language is resolved first, because it gives the plural rules and the number of forms a
 * plural entry may keep. The entries are then visited in key order; obsolete ones and, depending
 * on their texts and ignoreUnfinished, unfinished ones are skipped. A comment is dropped where
 * context and source text are enough to identify the message, and the key order decides which of
 * several commented entries loses its own.
 */
#include "traductor/catalog/MessageCatalog.h"
#include "traductor/catalog/Numerus.h"
#include "traductor/catalog/Translator.h"

#include <QIODevice>

// The platform's loader looks keys up as UTF-8: entries kept in another codec
// are re-encoded, and their hash follows the new bytes. A plural entry ships
// no more forms than the language has: the loader would pick a form the
// language does not have.
static CatalogMessage releaseMessage(const MessageCatalog &catalog, const CatalogEntry &entry,
                                     const QByteArray &comment, const QString &fileName, int line,
                                     int formCount)
{
    QStringList translations = entry.translations();
    if (entry.isPlural() && formCount > 0 && translations.size() > formCount)
        translations.resize(formCount);
    if (entry.utf8())
        return CatalogMessage(entry.context(), entry.sourceText(), comment, fileName, line, translations);
    return CatalogMessage(catalog.toUnicode(entry.context(), false).toUtf8(),
                          catalog.toUnicode(entry.sourceText(), false).toUtf8(),
                          catalog.toUnicode(comment, false).toUtf8(), fileName, line, translations);
}

// One filled plural form is enough: an entry with an empty first form and a filled second one
// gives true.
static bool hasSomeTranslation(const CatalogEntry &entry)
{
    for (const QString &translation : entry.translations())
        if (!translation.isEmpty())
            return true;
    return false;
}

bool MessageCatalog::release(QIODevice *device, bool verbose, bool ignoreUnfinished,
                             ReleaseMode mode) const
{
    Translator translator;
    QLocale::Language language;
    QLocale::Territory country;
    languageAndCountry(m_languageCode, &language, &country);
    QByteArray rules;
    QStringList forms;
    if (numerusInfo(language, country, &rules, &forms))
        translator.setNumerusRules(rules);
    // Without numerus information forms stays empty and the count is 0, which tells
    // releaseMessage() to keep all the forms.
    const int formCount = int(forms.size());

    int finished = 0, unfinished = 0, untranslated = 0;
    for (const auto &[key, slot] : m_entries) {
        const CatalogEntry &entry = slot.entry;
        if (entry.type() == CatalogEntry::Obsolete)
            continue;
        if (entry.type() == CatalogEntry::Finished)
            ++finished;
        else if (entry.translation().isEmpty())
            ++untranslated;
        else
            ++unfinished;
        if (entry.type() == CatalogEntry::Unfinished
            && (ignoreUnfinished || !hasSomeTranslation(entry)))
            continue; // untranslated: the program shows the source text, not a blank
        const CatalogMessage full = releaseMessage(*this, entry, entry.comment(), entry.fileName(),
                                                   entry.lineNumber(), formCount);
        // The comment must stay when the same context and source text also exist without one, as
        // both would otherwise get the same key. The lookup covers the whole catalogue, skipped
        // entries included.
        bool keepComment = entry.comment().isEmpty() || entry.context().isEmpty()
                           || contains(entry.context(), entry.sourceText(), QByteArray(""));
        if (!keepComment) {
            // Take two entries "Open" in one context, commented "button" and "menu". "button"
            // comes first and finds nothing, so it is stored without its comment; "menu" then
            // finds that message and keeps its own. The search uses the bytes of full, since those
            // are what the translator was given.
            const CatalogMessage taken = translator.findMessage(full.context(), full.sourceText());
            keepComment = !taken.translation().isNull();
        }
        if (keepComment)
            translator.insert(full);
        else
            translator.insert(releaseMessage(*this, entry, QByteArray(""), QString(), -1, formCount));
    }

    const bool ok = translator.save(device, mode);
    if (verbose && ok) {
        const int generated = finished + unfinished;
        fprintf(stderr, "    Generated %d translation%s (%d finished and %d unfinished)\n", generated,
                generated == 1 ? "" : "s", finished, unfinished);
        if (untranslated)
            fprintf(stderr, "    Ignored %d untranslated source text%s\n", untranslated,
                    untranslated == 1 ? "" : "s");
    }
    return ok;
}
