#pragma once

#include "swf/core/SwfItem.h"

#include <QByteArrayList>

namespace swfml {

// Every record class by element name: the registries' rows, the shape records
// and the structures that only appear nested. For tools that meet records out
// of their usual place (tests, the reverse converter).
namespace RecordCatalog {

SwfItemPtr create(const QByteArray &elementName);
QByteArrayList names();

} // namespace RecordCatalog

} // namespace swfml
