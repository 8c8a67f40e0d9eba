#pragma once

#include <QImage>
#include <QLocale>

// An image standing for the locale's language: the flag resource
// ":/country_flags/<cc>.png" of the first country of that language that has
// one, else a drawn 32 x 32 stand-in (a translucent white disc with the last
// country's lower-case code). Null for a language without countries.
QImage languageFlagImage(const QLocale &locale);

// The countries the locale library lists for a language, in its order.
QList<QLocale::Territory> countriesOfLanguage(QLocale::Language language);
