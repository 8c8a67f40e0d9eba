#pragma once

// The page files of one open site's pages folder, listed once and then kept
// in step with the folder: every build and every listing of the site's
// pages asks for them, and reading a folder of thousands of names (and
// sorting them) at each ask cost a one-page rebuild more than the page.
//
// The folder is watched through the system (inotify): each name created,
// removed or renamed there, by the editor or by hand, is queued by the
// kernel as it happens and applied at the next ask, so what is given is
// what a listing would give at that moment. Without a watch (none left to
// the user, another system), after a lost event, when the folder itself
// moved or went or another stands at its path, or while it holds links (whose targets may change without
// a word in the folder), the folder is listed at each ask as before.
//
// Beside the names, it keeps which of them were found to read as pages,
// so that a build asks the page cache only about the names that came, went
// or were written since the last ask, not about every page each time. A
// name whose file could not be read is asked about again at every ask, as
// it may have been mended.
//
// Asked from the interface and from a build's thread: locked.

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class ProjectContext;

class PageFileListing
{
public:
    PageFileListing();
    ~PageFileListing();
    PageFileListing(const PageFileListing &) = delete;
    PageFileListing &operator=(const PageFileListing &) = delete;

    // What pageFileIds gives for the context and mask, in name order.
    QStringList ids(const ProjectContext &context, int mask);

    // The ids of the mask's files that read, as last kept (keepReadable),
    // with the names that came, went or were written since, which alone
    // must be asked about again; nothing when none were kept for the
    // folder as it stands (every name is then asked about).
    struct Readable
    {
        QStringList names; // what ids gives now
        std::optional<QStringList> kept;
        QStringList changed; // in no particular order
        quint64 version = 0; // to give back to keepReadable
    };
    Readable readable(const ProjectContext &context, int mask);
    // Keeps the ids of the mask's files that read, made from what
    // readable gave; ignored when names came, went or were written since,
    // or when some name did not read (allRead false).
    void keepReadable(int mask, quint64 version, const QStringList &ids, bool allRead);

private:
    bool listAndWatch(const QString &folder);
    bool applyEvents();
    bool isWatchedFolder() const;
    void forget();
    // The names for the mask, with the lock held and the events applied.
    QStringList namesLocked(const ProjectContext &context, int mask, bool *kept);
    // A name came, went or was written: each kept list must ask again.
    void touch(const QString &name);

    QMutex m_mutex;
    int m_watch = -1;      // the inotify descriptor, -1 without
    QString m_folder;      // the folder listed and watched
    // The folder watched, told from another put at its path since (a
    // site's folder swapped for a restored one moves no name in it).
    quint64 m_device = 0;
    quint64 m_inode = 0;
    QStringList m_names;   // its page and master page files, in name order
    bool m_kept = false;   // m_names follows the folder
    // Grows with every change of the names or their files.
    quint64 m_version = 0;
    // By mask: the ids found to read, and the names to ask about again.
    struct KeptReadable
    {
        bool kept = false;
        QStringList ids;
        QSet<QString> changed;
    };
    KeptReadable m_readable[4];
};
