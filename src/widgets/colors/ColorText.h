#pragma once

#include <QColor>
#include <QString>

// The colour text form of stored records: "rrggbb" or "rrggbbaa", lower case,
// without "#"; reading accepts a leading "#" and upper-case digits.
namespace ColorText {
QString toString(const QColor &color, bool withAlpha);
QColor fromString(const QString &text);
} // namespace ColorText
