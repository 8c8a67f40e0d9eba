#pragma once

// The file system of a web space that is a folder on a local or network disk:
// a site published into a folder. Paths are local file paths, confined to the
// root of the connection parameters: every open, creation, rename and removal
// goes through the handle of the folder that holds the name, reached from the
// root one folder at a time without following links (ConfinedPath), so that
// nothing outside the root is read, written or removed even when a folder is
// swapped for a link meanwhile; a link met on the way is refused. A file is
// written beside its place under a temporary name and renamed over it once
// whole; a folder standing where a file goes is never removed. Large files are
// copied piece by piece, reporting their progress and stopping at an abort.
//
// connect() opens the root once, without following a link at its name, and
// every operation until disconnect() starts from that handle; an operation
// that finds the root's name no longer leading to that folder (moved, or
// swapped for a link) fails with a clear error, so that the run stops.
//
// The temporary names of files being written (".<name>.<random>.pavoline-part")
// are the program's own: isOwnTemporaryName() tells them, so that a run cut
// while writing leaves nothing that the next run takes for the user's.

#include "publishing/vfs/VirtualFileSystem.h"

#include <atomic>

#include <memory>

namespace ConfinedPath {
struct Walk;
class Handle;
class Root;
}

class VFSLocal : public VirtualFileSystem
{
    Q_OBJECT

public:
    // Files are copied by pieces of this size; progress is reported and an
    // abort looked at between them.
    static constexpr qint64 CopyPieceSize = 1024 * 1024;

    explicit VFSLocal(QObject *parent = nullptr);
    ~VFSLocal() override;

    bool connect(const VFSConnectionParameters &parameters) override;
    void disconnect() override;
    bool reconnect() override;
    VFSInformations getInformations() override;
    VirtualFileList list(const QString &path) override;
    VirtualFileList listRemote(const QString &path) override;
    bool resourceExists(const QString &path) override;
    bool putData(const QByteArray &data, const QString &path, bool overwrite) override;
    bool putFile(const QString &source, const QString &path, bool overwrite) override;
    QByteArray getData(const QString &path) override;
    bool removeResource(const QString &path) override;
    bool removeFile(const QString &path) override;
    bool removeEmptyFolder(const QString &path) override;
    // Never replaces what stands at the new name; the new name is on the
    // disk before it returns.
    bool renameFolder(const QString &from, const QString &to) override;
    // One write-back of the root's whole disk: files are renamed into place
    // without waiting for it, and a disk that failed to write any of them
    // since connect() says so here (the handle taken then hears of every
    // error met after it was opened).
    bool keepWritten() override;
    // The folder the run opened no longer stands at its name (moved, or
    // swapped for another): nothing more is done in it.
    bool connectionFailed() const override;
    void abort() override;
    bool createDirectory(const QString &path);

    // Whether a file name (without folder) is one this back-end writes while
    // a file is on its way.
    static bool isOwnTemporaryName(const QString &name);

private:
    // The walk from the space's root to path; false, with the error set,
    // unless it ended inside (a missing folder is an error only when
    // missingIsError).
    // The refusal to write a file where a folder stands.
    static QString folderInTheWay(const QString &path);
    // Removes a file or a link; a folder too (with what it holds) when folders.
    bool remove(const QString &path, bool folders);
    bool walkTo(const QString &path, bool withLast, bool create, ConfinedPath::Walk *walk,
                bool missingIsError = true);
    // Writes what 'read' gives (up to total bytes) under a temporary name in
    // the target's folder and renames it over the target.
    template<typename Reader>
    bool writeTarget(const QString &path, bool overwrite, qint64 total, int mode, Reader &&read);

    std::atomic<int> m_abortCount{0};
    // The root opened by connect(); closed (operations then open the root
    // afresh each time) when there is none to confine to, or it was missing.
    std::unique_ptr<ConfinedPath::Root> m_root;
    // The root folder as opened by connect(), for keepWritten().
    std::unique_ptr<ConfinedPath::Handle> m_keeping;
    // The root was found moved or replaced during this run. It stays lost:
    // the folder put back a moment later does not make the operation that
    // failed meanwhile a file's own failure.
    bool m_rootLost = false;
};
