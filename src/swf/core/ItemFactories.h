#pragma once

#include "swf/core/SwfRegistry.h"

#include <QByteArray>
#include <functional>

// Element-name factories that record layouts hand to their list fields: one
// record class only, or any member of a record family.
namespace swfml {

template <class Entry>
std::function<SwfItemPtr(const QByteArray &)> only()
{
    return [](const QByteArray &n) -> SwfItemPtr { return Entry::getByName(n); };
}

inline SwfItemPtr actionByName(const QByteArray &name)
{
    return SwfRegistry::createByName(SwfRegistry::Family::Action, name);
}

inline SwfItemPtr filterByName(const QByteArray &name)
{
    return SwfRegistry::createByName(SwfRegistry::Family::Filter, name);
}

inline SwfItemPtr stackItemByName(const QByteArray &name)
{
    return SwfRegistry::createByName(SwfRegistry::Family::StackItem, name);
}

inline SwfItemPtr styleByName(const QByteArray &name)
{
    return SwfRegistry::createByName(SwfRegistry::Family::Style, name);
}

} // namespace swfml
