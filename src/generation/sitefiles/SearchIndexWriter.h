#pragma once

// Writes the site's search index from the words every page gathered: an
// inverted index (word -> pages with counts) and one information record per
// indexed page or sub-object, as "tmsrl_search_index.xml" (Flash rendering)
// and one "pv_search_index_<L>.js" per language (HTML rendering). Every
// attribute and script string is escaped, so page names and texts cannot
// break either form.

#include <QString>
#include <QStringList>

class ProjectGeneration;
class WebProject;

namespace SearchIndexWriter {

// Words of the text longer than limit (all with -1), blank-separated,
// lower-case and without accents.
QString normalizeSearchText(const QString &text, int limit);

// The XML form (every site language) and the script form of one language.
QString xmlText(WebProject &project);
QString scriptText(WebProject &project, const QString &language);
bool update(ProjectGeneration &generation, WebProject &project);

} // namespace SearchIndexWriter
