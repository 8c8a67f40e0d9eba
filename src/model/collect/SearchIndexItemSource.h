#pragma once

#include <QSize>
#include <QString>

class OpenSite;
class ProjectGeneration;

// One entry of a component that shows several things of its own in the site
// search (a shop's products, an album's pictures): the search words of such an entry carry the
// component's unid, "-" and the entry's position, and the search index asks
// the component what to show for it.
struct SearchIndexItem
{
    // Replaces the page title when not empty (a shop's article).
    QString title;
    // Put directly after the title (an album picture's name).
    QString titleSuffix;
    int type = -1;
    // The published name of the entry's picture; empty for none.
    QString image;
    // The picture's pixel size; -1 x -1 when unknown.
    QSize imageSize{-1, -1};
};

class SearchIndexItemSource
{
public:
    virtual ~SearchIndexItemSource() = default;
    // False when the component holds nothing for that language; an index out
    // of range gives the entry of an empty item. build: the build the index
    // is written for, whose store answers picture sizes (none: read them).
    virtual bool searchIndexItem(const QString &language, int index, OpenSite *project, ProjectGeneration *build,
                                 SearchIndexItem *item) const = 0;
};
