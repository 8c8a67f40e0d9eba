#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The inside of a double-quoted PHP string literal that reads back as the
// text: backslash, dollar sign and double quote are escaped, so that no text
// from a page file or an editor field can end the literal, expand a variable
// ("$x", "{$x}", "${x}") or form an escape sequence. Everything else is kept
// as it is; line ends stay part of the text (callers that write header values
// remove them first).
QString phpDoubleQuotedText(const QString &text);

// The inside of a single-quoted PHP string literal that reads back as the
// text: backslash and quote are escaped, nothing else is special there.
QString phpSingleQuotedText(const QString &text);

// A PHP file that returns its values as an array of texts by name, the form
// of the files the build keeps in the site's private folder for the server
// scripts ("<script>.values.php", read by pv_script_values).
QString phpValuesFileText(const QList<QPair<QString, QString>> &values);

// The text without control characters (C0, DEL, C1): what a value from the
// project may hold before it goes into a mail header or a one-line PHP value.
QString withoutControlCharacters(QString text);
