#pragma once

#include <QColor>
#include <QString>

// Draws the foreground image over the background image at the origin and
// saves the result as PNG (written atomically). Files are named relative to
// folder. False when the foreground cannot be read; true once it was read,
// whether or not the background could be read and the result written.
// The colour is accepted for callers that pass one; it is not used.
bool composeImages(const QString &folder, const QString &backgroundName, const QString &foregroundName,
                   const QColor &color, const QString &resultName);
