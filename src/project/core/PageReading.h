// The reading of one page file away from the interface thread: the file is
// read and parsed by a worker of its own, and the parsed document is handed
// back whole on the thread that asked, where the page is made from it. A page
// of a million characters costs its parse (the most of its opening) there,
// not in the window.
//
// Only the latest reading counts: a new one, or a cancel, makes the one
// before it tell nothing (a reading not begun yet is not even done). The
// worker holds nothing but the file's path; what it gives back is told
// through a watcher that goes with this object, so nothing is told to an
// owner that is gone. A reading that ends while a worker has the site (see
// SiteWorkerTurn) is told when the worker's turn ends, and stays the
// pending one until then.
#pragma once

#include "core/xml/StrictXmlFile.h"

#include <QFutureWatcher>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class PageReading
{
public:
    using Done = std::function<void(const QString &id, const StrictXmlFile::Parsed &parsed)>;

    // The site whose pages are read: its worker turns hold the telling back.
    explicit PageReading(QObject &site);
    ~PageReading();
    PageReading(const PageReading &) = delete;
    PageReading &operator=(const PageReading &) = delete;

    // Reads the file at path (of root element rootName) for the page id;
    // done is called on this thread once it is parsed or failed, unless
    // another start() or cancel() came first.
    void start(const QString &id, const QString &path, const QString &rootName, Done done);
    void cancel();
    // The page whose reading is asked and not told yet; empty when none.
    QString pendingId() const { return m_pendingId; }

private:
    using Watcher = QFutureWatcher<StrictXmlFile::Parsed>;
    // Tells the reading the watcher did, when it is still the one that
    // counts and no worker has the site.
    void internal_tell(Watcher *watcher, const QString &id, const Done &done);

    QObject &m_site;
    QThreadPool m_pool;
    // The number of the reading that counts, shared with the workers so that
    // a reading replaced before it began is skipped.
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
    std::unique_ptr<Watcher> m_watcher;
    QString m_pendingId;
};
