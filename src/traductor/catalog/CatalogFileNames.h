#pragma once

#include <QString>

// Catalogue sets name their files after a pattern with "*" in place of the
// language code ("app_*.ts"). One rule everywhere: the language code of a file
// is the text that "*" stands for, taken from the file's own name (never from
// its folder), so app_pt_BR.ts is pt_BR.

// The pattern with every "*" replaced by the code.
QString catalogFileName(const QString &pattern, const QString &code);
// The code of the file for the pattern (case ignored); empty when the name
// does not fit the pattern.
QString languageCodeOfFile(const QString &pattern, const QString &filePath);
// The code of a catalogue file whose pattern is unknown: its name after the
// first "_" up to the first "." ("app_fr.ts" gives fr, "qt_help_de.ts" gives
// de, "app_pt_BR.ts" gives pt_BR), using the locale library to tell a
// language from a prefix word.
QString guessLanguageCodeOfFile(const QString &filePath);
