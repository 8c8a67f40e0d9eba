#pragma once

// What a search-index information entry shows for one item of a component
// (a picture of an album, a product of a shop): text put after the page
// title, the entry type and a published picture. The kinds live on a higher
// floor; each registers a describer when its library loads.

#include <QString>

class TmsrlDataGeneric;
class WebProject;

struct SearchItemEntry
{
    QString titleSuffix;
    int type = -1;
    QString image;
};

namespace SearchItemEntries {

// False when the component is not of the describer's kind (or has nothing
// for that language).
using Describer = bool (*)(const TmsrlDataGeneric &component, const WebProject &project,
                           const QString &language, int index, SearchItemEntry &entry);

void add(Describer describer);
// The first describer that knows the component fills entry.
bool describe(const TmsrlDataGeneric &component, const WebProject &project, const QString &language,
              int index, SearchItemEntry &entry);

} // namespace SearchItemEntries
