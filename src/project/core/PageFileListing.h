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
// Asked from the interface and from a build's thread: locked.

#include <QMutex>
#include <QString>
#include <QStringList>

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

private:
    bool listAndWatch(const QString &folder);
    bool applyEvents();
    bool isWatchedFolder() const;
    void forget();

    QMutex m_mutex;
    int m_watch = -1;      // the inotify descriptor, -1 without
    QString m_folder;      // the folder listed and watched
    // The folder watched, told from another put at its path since (a
    // site's folder swapped for a restored one moves no name in it).
    quint64 m_device = 0;
    quint64 m_inode = 0;
    QStringList m_names;   // its page and master page files, in name order
    bool m_kept = false;   // m_names follows the folder
};
