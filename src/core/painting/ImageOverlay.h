#pragma once

#include <QString>

// Paints the overlay file over the background file (both in folder, whose
// name ends with a separator) and saves the result as PNG under the output
// name. False when the overlay cannot be read or the result cannot be
// written; an unreadable background writes nothing and still returns true.
// Works on QImage only, so it may run in worker threads.
bool overlayImageFiles(const QString &folder, const QString &backgroundName,
                       const QString &overlayName, const QString &outputName);
