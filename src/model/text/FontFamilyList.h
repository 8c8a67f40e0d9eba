#pragma once

#include <QList>
#include <QStringList>

// The font names offered by font pickers: every family of the platform font
// database, then one "Family Style" entry per style of each family. Worked out
// on first use and kept for the life of the process.
namespace FontFamilyList {
const QStringList &families();
QList<int> standardSizes();
}
