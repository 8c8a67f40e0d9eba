#pragma once

#include <QString>
#include <QStringList>

// Appends text unless list already holds it (case-sensitive); true when appended.
bool appendUnique(QStringList &list, const QString &text);
