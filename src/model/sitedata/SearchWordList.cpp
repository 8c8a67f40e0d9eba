/*
 * Maps one language's joined words and its code to and from XML without splitting the text.
 */
#include "model/sitedata/SearchWordList.h"

SearchWordList::SearchWordList(const QString &language, const QString &words)
    : m_words(words)
    , m_language(language)
{
}

void SearchWordList::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("words"), m_words);
    mapString(ctx, QStringLiteral("lang"), m_language);
}
