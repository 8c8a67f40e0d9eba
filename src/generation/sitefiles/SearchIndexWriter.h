#pragma once

// Writes the site's search index from the words every page gathered: an
// inverted index (word -> pages with counts) and one information record per
// indexed page or sub-object, as "tmsrl_search_index.xml" (Flash rendering)
// and one "pv_search_index_<L>.js" per language (HTML rendering). Every
// attribute and script string is escaped, so page names and texts cannot
// break either form. Each page's part is kept with the site's build records
// (PageFootprints) for the output folder, so a build after one page's edit
// reads that page only.

#include "generation/sitefiles/PagesToRead.h"

#include <QString>
#include <QStringList>

class ProjectGeneration;
class WebProject;

namespace SearchIndexWriter {

// Words of the text longer than limit (all with -1), blank-separated,
// lower-case and without accents.
QString normalizeSearchText(const QString &text, int limit);

// The XML form (every site language) and the script form of one language.
// With a build that keeps records, only the pages whose stamps changed since
// its last text are made again, and only the pages pages names are looked
// at when the record allows it.
QString xmlText(WebProject &project, ProjectGeneration *generation = nullptr, const PagesToRead &pages = {});
QString scriptText(WebProject &project, const QString &language, ProjectGeneration *generation = nullptr,
                   const PagesToRead &pages = {});
bool update(ProjectGeneration &generation, WebProject &project, const PagesToRead &pages = {});

} // namespace SearchIndexWriter
