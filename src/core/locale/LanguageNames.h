#pragma once

#include <QString>

// Name of a language written in displayLanguage (the current language when
// empty): the catalogues' "<code>_language" entry, else the locale library's
// English name, else the code. An empty code gives a null text.
QString languageDisplayName(const QString &code, const QString &displayLanguage = QString());

// Name of a language written in that language ("Français", "Deutsch"), as
// a switch between a site's languages offers it to a visitor who may read
// no other; its English name where the locale library has none, else the
// code.
QString languageOwnName(const QString &code);

// Name of a country written in displayLanguage (the installed translators when
// empty): the catalogues' "<code>_country" entry, else the English catalogues',
// else the code. An empty code gives a null text.
QString countryDisplayName(const QString &code, const QString &displayLanguage = QString());

// A country's name in the shop's lists, written in language: the catalogues'
// "<code>_country" entry for that language itself, else the built-in table's
// name (countryName), so that a language with a table but no catalogue of
// its own keeps its names rather than the English catalogue's.
QString shopCountryName(const QString &code, const QString &language);

// The translation of key that language's own catalogues give: empty when no
// catalogue translates it, or only the English ones every language falls back
// to. Lets a name a table or a list holds in that language stand where the
// language has no catalogue of its own.
QString ownTranslation(const char *context, const char *key, const QString &language);

// The language of the system locale ("de" for de_AT), "en" when its name has
// no territory part (such as "C").
QString systemLanguage();

// The same rule applied to a locale name.
QString languageOfLocaleName(const QString &localeName);
