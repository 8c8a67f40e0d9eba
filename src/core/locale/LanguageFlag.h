#pragma once

#include <QImage>
#include <QLocale>

// An image standing for the locale's language: the flag resource
// ":/country_flags/<cc>.png" of the language's main territory when there is
// one, else a drawn 32 x 32 stand-in (a translucent white disc with the
// language's code). Never the flag of another country where the language is
// spoken. Null for a language without countries.
QImage languageFlagImage(const QLocale &locale);

// The lower-case code of the language's main (likely) territory, "fr" for
// French, "us" for English; empty when the locale library has none.
QString languageMainTerritoryCode(QLocale::Language language);
// The text of the stand-in: the language's lower-case code.
QString languageFlagLabel(const QLocale &locale);

// The countries the locale library lists for a language, in its order.
QList<QLocale::Territory> countriesOfLanguage(QLocale::Language language);
