#pragma once

// The file system of an FTP account. Each operation becomes one command of
// its FTP queue, run to its end in the calling thread; the outcome becomes the
// interface's result and error state. Paths are remote paths; with a start
// folder in the parameters' path they count from the server's root, else from
// the login folder. Folders end with "/".

#include "publishing/vfs/VirtualFileSystem.h"

#include <QSet>

#include <atomic>

class FtpCommander;
class FtpCommanderItem;

class VFSFTP : public VirtualFileSystem
{
    Q_OBJECT

public:
    explicit VFSFTP(QObject *parent = nullptr);
    ~VFSFTP() override;

    bool connect(const VFSConnectionParameters &parameters) override;
    void disconnect() override;
    bool reconnect() override;
    bool checkAccess() override;
    VFSInformations getInformations() override;
    VirtualFileList list(const QString &path) override;
    VirtualFileList listRemote(const QString &path) override;
    bool resourceExists(const QString &path) override;
    bool putData(const QByteArray &data, const QString &path, bool overwrite) override;
    bool putFile(const QString &source, const QString &path, bool overwrite) override;
    QByteArray getData(const QString &path) override;
    bool removeResource(const QString &path) override;
    bool removeEmptyFolder(const QString &path) override;
    bool renameFolder(const QString &from, const QString &to) override;
    RemoteSize remoteFileSize(const QString &path) override;
    Presence presence(const QString &path) override;
    Presence presenceInNames(const QString &path) override;
    Presence confirmedPresence(const QString &path) override;
    FolderPresence entriesPresent(const QString &folder, const QStringList &names) override;
    bool connectionFailed() const override;
    void abort() override;
    bool createDirectory(const QString &path);

    // How deep a folder removal goes below the folder removed.
    static constexpr int MaxRemovalDepth = 32;
    // How many entries a folder removal lists in all.
    static constexpr int MaxRemovalEntries = 200000;

    // How long the server may stay silent before an operation fails
    // (25 s unless set).
    void setTimeout(int milliseconds);
    // The queue, for its limits; owned by this back-end.
    FtpCommander *commander() const { return m_queue; }

private:
    // Queues the command, runs it and waits; true when it succeeded.
    bool runCommand(const FtpCommanderItem &item);
    // Lists the whole tree first, then removes its files and folders, deepest
    // first. A tree deeper than MaxRemovalDepth or a listing that names a path
    // twice removes nothing; reason then says why.
    bool removeFolder(const QString &path, QString *reason);
    void takeResults(const FtpCommanderItem *item);
    // The server's names in folder by NLST, which lists names only (no
    // line to misread), folded; false where it does not answer.
    bool nameList(const QString &folder, QSet<QString> *names);
    // confirmedPresence() for a path that many folders below the root, at most.
    Presence confirmedPresence(const QString &path, int depth);

    FtpCommander *m_queue = nullptr; // child object
    VirtualFileList m_lastListing;
    QString m_listingPath;
    QByteArray m_receivedData;
    bool m_listingWhole = false;
    bool m_folderMissing = false;
    VirtualFileList m_names;
    RemoteSize m_sizeAnswer;
    bool m_sizeOfFolder = false;
    bool m_namePresent = false;
    std::atomic<bool> m_runFinished{false};
    std::atomic<bool> m_runSuccess{false};
};
