#pragma once

// The page files of a site's "web_pages/" folder, from their names alone:
// nothing is read. WebProject::pageIds keeps those that read; the loader of
// a site being opened lists them this way and reads them itself, one step of
// its progress each, so that the interface never reads every page.

#include <QStringList>

class ProjectContext;

// The ids of the page files, in name order: "*.wpml" for the pages bit of
// the mask (WebProject::Pages), "*.wtml" for the templates bit.
QStringList pageFileIds(const ProjectContext &context, int mask);
// Whether there is at least one such file: the listing stops at the first,
// so that asking costs the same for a site of any size.
bool hasPageFiles(const ProjectContext &context, int mask);
