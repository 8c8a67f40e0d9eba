/*
 * Gives the site's search index data file its fixed name, tmsrl_search_index.xml, as soon as it is
 * constructed.
 */
#include "generation/sitefiles/SearchIndex.h"

#include <QString>

SearchIndex::SearchIndex()
{
    setFileName(QStringLiteral("tmsrl_search_index.xml"));
}

SearchIndex::~SearchIndex() = default;

bool SearchIndex::build(const PublicationRequest &, const QString &)
{
    // TODO(owner): write the file's content
    return false;
}
