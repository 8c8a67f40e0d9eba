#pragma once

// What generating one language of one page leaves with the build besides the
// bytes of its files: the names it listed as files of the site, the state
// entries it asked about (with the ids it asked with), the build-log warnings
// it gave, the component kinds it holds and whether it wrote a search box.
//
// A later build into the same folder whose page files are unchanged, whose
// key (the page's stamps and all its files take from elsewhere) is the same
// and whose state still holds every entry with the same id gives the build
// this record instead of walking the page's components again: the result is
// the one the walk would give, at a cost that does not grow with the page's
// content. A page that wrote anything without a stamp, failed a file or
// named an entry that cannot be recorded is never replayed.
//
// PageFootprints keeps the records of one open site, one set per output
// folder; builds may run in a worker thread, so it is locked.

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct PageFootprint
{
    QString key;
    QStringList files;
    QList<std::pair<QString, QString>> elements;
    QList<std::pair<QString, QString>> warnings;
    QStringList kinds;
    bool searchBox = false;
    // False once the page did something a replay could not give again.
    bool replayable = true;
};

class PageFootprints
{
public:
    std::optional<PageFootprint> find(const QString &outputFolder, const QString &pageKey) const;
    void store(const QString &outputFolder, const QString &pageKey, PageFootprint footprint);
    void forget(const QString &outputFolder, const QString &pageKey);
    void clear();

private:
    mutable QMutex m_mutex;
    QHash<QString, QHash<QString, PageFootprint>> m_byFolder;
};
