/*
 * Defines construction and destruction of the page search data file, adding no setup of its own.
 */
#include "generation/sitefiles/PageSearchIndex.h"

#include <QString>

PageSearchIndex::PageSearchIndex() = default;

PageSearchIndex::~PageSearchIndex() = default;

bool PageSearchIndex::build(const PublicationRequest &, const QString &)
{
    // TODO(owner): write the file's content
    return false;
}
