#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Built-in country names in English ("en") and French ("fr"), by two-letter
// upper-case code. Filled on first use; never changes afterwards.

// The map of a language, or the English one for any other language.
QMap<QString, QString> countryNameTable(const QString &language);

// The name in the language's table, else in English, else the code itself.
QString countryName(const QString &code, const QString &language);

// Every code of the English table, in ascending order.
QStringList countryCodes();
