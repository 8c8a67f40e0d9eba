#pragma once

#include <QString>

// The process-wide table of the program's named web addresses, filled at
// start-up. Names are compared exactly; an unknown name gives an empty text.
void setNamedUrl(const QString &name, const QString &address);
QString namedUrl(const QString &name);
// Whether the table holds the name (an address may be empty).
bool hasNamedUrl(const QString &name);
