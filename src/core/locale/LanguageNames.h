#pragma once

#include <QString>

// Name of a language written in displayLanguage (the current language when
// empty): the catalogues' "<code>_language" entry, else the locale library's
// English name, else the code. An empty code gives a null text.
QString languageDisplayName(const QString &code, const QString &displayLanguage = QString());

// Name of a country written in displayLanguage (the installed translators when
// empty): the catalogues' "<code>_country" entry, else the English catalogues',
// else the code. An empty code gives a null text.
QString countryDisplayName(const QString &code, const QString &displayLanguage = QString());

// The language of the system locale ("de" for de_AT), "en" when its name has
// no territory part (such as "C").
QString systemLanguage();

// The same rule applied to a locale name.
QString languageOfLocaleName(const QString &localeName);
