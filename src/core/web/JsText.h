#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// Text safe inside a double-quoted JavaScript string, also inside an HTML
// script element: line feed and carriage return as \n and \r, backslash
// doubled, and the double quote, "<" and every character from 128 up as \uXXXX.
QString escapeJsString(const QString &text);

// Object members of generated JavaScript: name:value, the name as it is.
// String values are htmlText of the text in single quotes, with backslashes
// and carriage returns escaped so that no value can end its string early.
QString jsStringMember(const QString &name, const QString &value);
QString jsBoolMember(const QString &name, bool value);
QString jsIntMember(const QString &name, int value);
QString jsColorMember(const QString &name, const QColor &color);
// name:['a','b']; an empty list and a list of one empty text both give name:[].
QString jsStringArrayMember(const QString &name, const QStringList &values);
