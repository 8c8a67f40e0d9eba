/*
 * Hands out owner numbers atomically from 1, leaving 0 for stamps made without an owner.
 */
#include "model/sync/StampText.h"

#include "core/general/UniqueTimeName.h"

#include <atomic>

quint32 StampText::nextOwnerId()
{
    static std::atomic<quint32> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

QString StampText::newStamp(quint32 ownerId)
{
    return QString::number(ownerId, 36) + uniqueTimeName();
}
