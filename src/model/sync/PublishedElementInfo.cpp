#include "model/sync/PublishedElementInfo.h"

#include "model/sync/SynchroElement.h"

PublishedElementInfo::PublishedElementInfo(const SynchroElement &element, Kind elementKind)
    : localPath(element.localPath())
    , remotePath(element.remotePath())
    , name(element.name())
    , id(element.id())
    , content(element.content())
    , kind(elementKind)
{
}

void PublishedElementInfo::registerMetaType()
{
    qRegisterMetaType<PublishedElementInfo>("PublishedElementInfo");
}

namespace {
// Queued signals look the type up by name: register it as soon as the library
// is loaded.
const int publishedElementInfoRegistered = (PublishedElementInfo::registerMetaType(), 0);
} // namespace
