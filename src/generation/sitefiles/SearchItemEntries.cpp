/*
 * Keeps a process-wide list of describer functions and asks them in order of registration until
 * one fills the entry.
 */
#include "generation/sitefiles/SearchItemEntries.h"

#include <QList>

namespace {
QList<SearchItemEntries::Describer> &searchItemDescribers()
{
    // Built on first use, so a describer registered while libraries load finds the list ready
    // whatever the load order.
    static QList<SearchItemEntries::Describer> describers;
    return describers;
}
} // namespace

namespace SearchItemEntries {

void add(Describer describer)
{
    if (describer && !searchItemDescribers().contains(describer))
        searchItemDescribers().append(describer);
}

bool describe(const TmsrlDataGeneric &component, const WebProject &project, const QString &language, int index,
              SearchItemEntry &entry)
{
    for (const Describer describer : std::as_const(searchItemDescribers())) {
        if (describer(component, project, language, index, entry))
            return true;
    }
    return false;
}

} // namespace SearchItemEntries
