#pragma once

#include <QByteArray>
#include <QLocale>
#include <QStringList>

class CatalogEntry;

// How many plural ("numerus") forms a language has, and the rule bytes with
// which the running program's translation loader picks a form for a count.
// The table holds rule sets keyed by ISO codes: for every language they pick
// the forms Qt 6's own release tool picks, so that a catalogue released here
// answers as one released by lrelease from the same file.

// language = the locale language of code; country = its territory when the
// code names one ("pt_BR"), else AnyTerritory. An unknown code gives C.
void languageAndCountry(const QString &code, QLocale::Language *language, QLocale::Territory *country);

// Rule bytes and form names of the language (and country); false and outputs
// untouched when the language has no numerus information.
bool numerusInfo(QLocale::Language language, QLocale::Territory country, QByteArray *rules,
                 QStringList *forms);
int numerusFormCount(QLocale::Language language, QLocale::Territory country);

// The entry's translations cut or padded (with null strings) to the number of
// forms: 1 for a non-plural entry or the language C; empty for a plural entry
// of a language without numerus information.
QStringList normalizedTranslations(const CatalogEntry &entry, QLocale::Language language,
                                   QLocale::Territory country);
