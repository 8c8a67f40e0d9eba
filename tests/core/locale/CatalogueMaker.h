#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Writes tiny translation catalogues for tests: a .ts file compiled to .qm
// with lrelease. The .qm is built beside and renamed over the target, since a
// loaded translator maps its catalogue and must never see it rewritten in place.
struct CatalogueEntry
{
    QString context;
    QString source;
    QString translation;
    // A plural message's forms, in the order of the catalogue's language
    // (its translation is then unused).
    QStringList forms = {};
};

bool makeCatalogue(const QString &qmPath, const QString &language, const QList<CatalogueEntry> &entries);

// Every English text of the program's catalogue ("app_en.ts" and the parts
// in "app_en.d" of `languagesFolder`) wrapped as "⟦English⟧": a text shown
// without the marks was never asked of a catalogue. A plural message gives
// each of its forms wrapped, for a language of two forms (as English).
QList<CatalogueEntry> wrappedCatalogue(const QString &languagesFolder);

// Whether a shown text holds a letter outside the marks of a wrapped catalogue.
bool holdsUnwrappedWords(const QString &text);
