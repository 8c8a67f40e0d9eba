#pragma once

// What changed in the open site since a given moment: each page saved,
// created or removed, and changes of the site as a whole (its settings, its
// page list). A build notes the moment it starts (mark()); the next build
// into the same folder asks which pages changed since, and generates only
// those when nothing site-wide changed meanwhile.
//
// Kept by the site for the time it is open; a site opened again starts with
// every page unknown (no moment before its opening has a record), so its
// first build compares every page. Pages are saved on the interface thread
// and the loader's; builds ask from the publication's thread: it is locked.

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>

#include <optional>

class BuildChanges
{
public:
    // The moment now: changes from here on come after it.
    quint64 mark() const;
    void pageChanged(const QString &pageId);
    void siteChanged();
    // The pages changed after that moment; nothing when the site changed as
    // a whole since, or the moment is not one of this record's.
    std::optional<QSet<QString>> pagesChangedSince(quint64 moment) const;

private:
    mutable QMutex m_mutex;
    // Moments start past 0, which no build ever noted.
    quint64 m_sequence = 1;
    quint64 m_siteChangedAt = 1;
    QHash<QString, quint64> m_pageChangedAt;
    QMap<quint64, QString> m_pagesByMoment;
};
