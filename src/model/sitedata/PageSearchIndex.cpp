#include "model/sitedata/PageSearchIndex.h"

#include "core/xml/XmlRecordList.h"
#include "model/collect/SearchWords.h"
#include "model/sitedata/SearchWordList.h"

namespace {

const QString emptyKey = QStringLiteral("#");

QString keyOf(const QString &language)
{
    return language.isEmpty() ? emptyKey : language;
}

const QLatin1Char separator(';');

// The stored form of texts: what reading the file back gives, so that a
// page's words are the same before and after its file is read again (a text
// holding ";" reads as two, an empty text as none).
QByteArray storedForm(const QString &joined)
{
    const bool hasEmptyTexts =
        joined.startsWith(separator) || joined.endsWith(separator) || joined.contains(QLatin1String(";;"));
    QByteArray stored =
        (hasEmptyTexts ? joined.split(separator, Qt::SkipEmptyParts).join(separator) : joined).toUtf8();
    // The conversion reserves room for three bytes a character: kept for
    // as long as the site is open, the text is given only the room it takes.
    stored.squeeze();
    return stored;
}

} // namespace

PageSearchIndex::PageSearchIndex() = default;

PageSearchIndex::PageSearchIndex(const PageSearchIndex &other) = default;

PageSearchIndex &PageSearchIndex::operator=(const PageSearchIndex &other) = default;

PageSearchIndex::~PageSearchIndex() = default;

QStringList PageSearchIndex::words(const QString &language) const
{
    return QString::fromUtf8(m_words.value(keyOf(language))).split(separator, Qt::SkipEmptyParts);
}

void PageSearchIndex::setWords(const QString &language, const QStringList &words)
{
    m_words.insert(keyOf(language), storedForm(words.join(separator)));
}

PageSearchIndex PageSearchIndex::fromWords(const SearchWords &words)
{
    PageSearchIndex result;
    const auto &all = words.words();
    for (auto language = all.cbegin(); language != all.cend(); ++language) {
        QString joined;
        for (auto word = language.value().cbegin(); word != language.value().cend(); ++word) {
            if (!joined.isEmpty())
                joined += separator;
            joined += word.key() + QLatin1Char(':') + QString::number(word.value());
        }
        result.m_words.insert(keyOf(language.key()), storedForm(joined));
    }
    return result;
}

bool PageSearchIndex::build(const PublicationRequest &, const QString &)
{
    // The site's search index is built from the pages; a page writes no file.
    return false;
}

void PageSearchIndex::map(XmlMappingContext &ctx)
{
    SiteDataFile::map(ctx);
    XmlRecordList<SearchWordList> items;
    if (ctx.isWriting()) {
        for (auto it = m_words.cbegin(); it != m_words.cend(); ++it)
            items.append(SearchWordList(it.key() == emptyKey ? QString() : it.key(), QString::fromUtf8(it.value())));
    }
    mapObject(ctx, QStringLiteral("items"), items);
    if (ctx.isReading()) {
        m_words.clear();
        for (const SearchWordList &list : std::as_const(items.records))
            m_words.insert(keyOf(list.language()), storedForm(list.words())); // a later one wins
    }
    mapBool(ctx, QStringLiteral("search_eng"), m_searchEngine);
}
