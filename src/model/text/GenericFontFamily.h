#pragma once

#include <QString>

// The CSS generic family a published font list ends with, so that a visitor
// without the chosen font sees one of its kind (a sans-serif page does not
// turn serif where Verdana is missing). Decided from the family's name alone:
// the published page is the same whatever fonts the building machine has.
// Empty when the name already is a generic family.
QString genericFontFamily(const QString &family);
