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

} // namespace

PageSearchIndex::PageSearchIndex() = default;

PageSearchIndex::PageSearchIndex(const PageSearchIndex &other) = default;

PageSearchIndex &PageSearchIndex::operator=(const PageSearchIndex &other) = default;

PageSearchIndex::~PageSearchIndex() = default;

QStringList PageSearchIndex::words(const QString &language) const
{
    return m_words.value(keyOf(language));
}

void PageSearchIndex::setWords(const QString &language, const QStringList &words)
{
    m_words.insert(keyOf(language), words);
}

PageSearchIndex PageSearchIndex::fromWords(const SearchWords &words)
{
    PageSearchIndex result;
    const auto &all = words.words();
    for (auto language = all.cbegin(); language != all.cend(); ++language) {
        QStringList entries;
        entries.reserve(language.value().size());
        for (auto word = language.value().cbegin(); word != language.value().cend(); ++word)
            entries.append(word.key() + QLatin1Char(':') + QString::number(word.value()));
        result.setWords(language.key() == emptyKey ? QString() : language.key(), entries);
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
            items.append(SearchWordList(it.key() == emptyKey ? QString() : it.key(), it.value()));
    }
    mapObject(ctx, QStringLiteral("items"), items);
    if (ctx.isReading()) {
        m_words.clear();
        for (const SearchWordList &list : std::as_const(items.records))
            m_words.insert(keyOf(list.language()), list.words()); // a later one wins
    }
    mapBool(ctx, QStringLiteral("search_eng"), m_searchEngine);
}
