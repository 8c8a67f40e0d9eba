#pragma once

#include <QList>
#include <QString>

// Writes tiny translation catalogues for tests: a .ts file compiled to .qm
// with lrelease. The .qm is built beside and renamed over the target, since a
// loaded translator maps its catalogue and must never see it rewritten in place.
struct CatalogueEntry
{
    QString context;
    QString source;
    QString translation;
};

bool makeCatalogue(const QString &qmPath, const QString &language, const QList<CatalogueEntry> &entries);
