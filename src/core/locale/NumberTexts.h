#pragma once

#include <QString>

class QLocale;

// Texts that hold a count or a measure, in a given language: the catalogue's
// plural form for the count, and the number written as that language writes
// numbers. Kept apart from Translators.h, which most of the program includes.

// A plural message in language, found as translateForLanguage finds a text
// (the language's catalogues, the fallback language's, English, the source):
// the form for n (for a negative n, the form of its size), with "%n" and
// "%Ln" replaced by n as that language writes numbers.
QString translateForLanguage(const char *context, const char *sourceText, const QString &language, int n);

// The locale whose number format a text in language follows: the fallback
// language's for an empty code; the C locale's for a language Qt has no data
// for, so that its digits stay plain rather than take another language's marks.
QLocale numberLocale(const QString &language);
