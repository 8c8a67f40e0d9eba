#pragma once

#include "swf/core/SwfItem.h"

#include <QByteArray>
#include <QList>

namespace swfml {

// The five registries: code and element name of every record of a family that
// appears in mixed lists, with the factory of its class. Rows whose class is not
// built yet have no factory and create nothing (their elements are skipped).
namespace SwfRegistry {

enum class Family { Tag, Action, StackItem, Style, Filter };

struct Row
{
    int code;
    const char *name;
    SwfItemPtr (*create)();
};

const QList<Row> &rows(Family family);

// Exact, case-sensitive name lookup; the new record carries the row's code.
SwfItemPtr createByName(Family family, const QByteArray &name);

} // namespace SwfRegistry

} // namespace swfml
