#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// QString::compare of the two texts (case-sensitive, by UTF-16 code unit).
int compareTexts(const QString &a, const QString &b);

// Lower-cased text with the accented Latin-1 letters of the site's search keys
// folded to their base letter (the site's search script folds queries the same
// way, so the table must stay as it is).
QString removeAccents(const QString &text);

// The first of base+ext, base+"0"+ext, base+"1"+ext, … not in taken (exact
// comparison). A "." is put before an extension that has none; an empty base
// starts at "0".
QString uniqueFileName(const QStringList &taken, const QString &base, const QString &extension);

// The same with a suffix used as it is.
QString uniqueNameInList(const QStringList &taken, const QString &base, const QString &suffix);

// The same, asking isTaken of each candidate: an owner that keeps its names
// in a set answers without a list being built.
QString uniqueName(const std::function<bool(const QString &)> &isTaken, const QString &base,
                   const QString &suffix);
