// Comparing two stored forms of a component (its XML dump) line by line, so
// that a failure names the first line where they part rather than printing
// two pages of XML.
#pragma once

#include <QString>
#include <QStringList>
#include <QtTest>

#include <algorithm>

// The first line where two stored forms part, for the failure message.
inline QString firstDifference(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('\n'));
    const QStringList right = b.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (left.value(i) != right.value(i))
            return QStringLiteral("line %1: \"%2\" / \"%3\"").arg(i + 1).arg(left.value(i).trimmed(), right.value(i).trimmed());
    }
    return QString();
}

#define COMPARE_STORED(actual, expected)                                                                    \
    do {                                                                                                   \
        const QString a_ = (actual);                                                                       \
        const QString e_ = (expected);                                                                     \
        QVERIFY2(a_ == e_, qPrintable(firstDifference(a_, e_)));                                         \
    } while (false)
