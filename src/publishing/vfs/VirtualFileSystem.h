#pragma once

// One synchronous file-system interface over a web space: a folder on a disk
// or an FTP account. Every operation blocks its caller until the work is done
// or has failed; a failure leaves an error code and a translated text on the
// object (an operation has failed exactly when the text is not empty after it).
// One thread drives the operations; another may abort a running one and read
// the error state, the flags and the parameters meanwhile, which is why that
// state sits behind a lock here.

#include "publishing/vfs/VFSConnectionParameters.h"
#include "publishing/vfs/VFSInformations.h"
#include "publishing/vfs/VirtualFile.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class VirtualFileSystem : public QObject
{
    Q_OBJECT

public:
    enum ErrorCode {
        NoError = -1,
        AbortError = 0,
        GeneralError = 1,
        InvalidAccountError = 2,
        BadCredentialsError = 3
    };

    // Back-end types, the access kinds of the account settings.
    enum Type { NoType = -1, LocalType = 0, MemberDiskType = 1, FtpType = 2 };

    explicit VirtualFileSystem(QObject *parent = nullptr);
    ~VirtualFileSystem() override;

    // A new back-end of that access kind owned by parent (the caller's when
    // parent is null), or null for a kind without a back-end.
    static VirtualFileSystem *create(int type, QObject *parent);

    virtual int type() const;
    virtual QString localRootPath() const;
    virtual QString statusText() const;
    virtual VFSConnectionParameters connectionParameters() const;
    virtual bool isLocked() const;
    virtual bool connect(const VFSConnectionParameters &parameters) = 0;
    virtual void disconnect() = 0;
    virtual bool isConnected() const;
    virtual bool isAborted() const;
    virtual bool reconnect() = 0;
    // Whether the space lets this account in, asked of a server before any
    // work is done for it (a whole build would otherwise come before a
    // refused password); false with the error set. A space that needs no
    // login lets everyone in.
    virtual bool checkAccess();
    virtual QString errorString() const;
    virtual int errorCode() const;
    virtual VFSInformations getInformations();
    virtual VirtualFileList list(const QString &path) = 0;
    virtual VirtualFileList listRemote(const QString &path) = 0;
    virtual bool resourceExists(const QString &path) = 0;
    virtual bool putData(const QByteArray &data, const QString &path, bool overwrite) = 0;
    virtual bool putFile(const QString &source, const QString &path, bool overwrite) = 0;
    virtual QByteArray getData(const QString &path) = 0;
    virtual bool removeResource(const QString &path) = 0;
    // Removes a file the site published; a folder found in its place stays.
    virtual bool removeFile(const QString &path) { return removeResource(path); }
    // Removes a folder only when it is empty (never its content); false, with
    // the error set, otherwise. Used to clean folders a publication emptied.
    virtual bool removeEmptyFolder(const QString &path);
    // Gives a folder a new name (a full path in the same space), with what
    // it holds; false, with the error set, where the space refuses, cannot
    // rename, or already holds something under the new name.
    virtual bool renameFolder(const QString &from, const QString &to);
    // What the space holds under path, as the server itself tells it (an FTP
    // server's SIZE or MLST): Unknown for a back-end or a server that cannot
    // tell, which is no failure.
    struct RemoteSize
    {
        enum Answer { Unknown, Known, Missing };
        Answer answer = Unknown;
        qint64 size = -1;
    };
    virtual RemoteSize remoteFileSize(const QString &path);
    // What the space holds under one name, as far as it can tell.
    enum class Presence { Absent, File, Folder, Unknown };
    // Asked of the space for path alone, never read from a listing (which
    // may hide the name); Unknown, with no error, where the space cannot
    // tell, and with the error set when asking failed.
    virtual Presence presence(const QString &path);
    // Whether path's folder's list of bare names (an FTP server's NLST) holds
    // its name, for a space that tells nothing of the name itself: Unknown
    // where there is no such list, or for a name such a list may hide (a dot
    // first); the error set when asking failed.
    virtual Presence presenceInNames(const QString &path);
    // What the space holds under path, by answers that can only mean it:
    // Absent only where the name is surely gone, File or Folder where the
    // space shows it, Unknown otherwise (with the error set when asking
    // failed). A removal is confirmed by it alone: on a server, "550" to
    // SIZE or MLST also means "not accessible", so only a listing of the
    // folder read whole (or its list of names) that leaves the name out
    // counts, and never for a name a server may hide from its listings (a
    // dot first). A folder that is not there holds nothing, once the folder
    // above shows that too. A local disk tells for the name itself.
    virtual Presence confirmedPresence(const QString &path) { return presence(path); }
    // What a folder holds under each of the bare names given: from its
    // listing where that is read whole, else asked name by name. A folder
    // that is not there holds nothing (folderMissing). The error is set,
    // and the names Unknown, when the space could not be asked at all.
    struct FolderPresence
    {
        bool folderMissing = false;
        QHash<QString, Presence> names;
        // The name a listing shows where it differs from the one asked
        // (another case or Unicode form, which some servers do not tell
        // apart).
        QHash<QString, QString> listedAs;
        // The size a listing shows for a file, where it shows one.
        QHash<QString, qint64> sizes;
    };
    virtual FolderPresence entriesPresent(const QString &folder, const QStringList &names);
    // Makes what this connection wrote, renamed and removed so far durable
    // on the space's disk; false, with the error set, when the disk says it
    // could not keep it. A server keeps what it confirmed: nothing to do.
    virtual bool keepWritten() { return true; }
    // Whether the last operation failed with the connection itself (a
    // time-out, a reset): nothing more is worth asking on it.
    virtual bool connectionFailed() const { return false; }
    virtual void abort();
    virtual void reset();
    virtual void setError(int code, const QString &text);
    virtual void clearError();

signals:
    void progressUpload(QString uri, qint64 transferred, qint64 contentlength);

protected:
    // The entries of a listing by their folded names (case and Unicode
    // form): a server on a disk that does not tell "Index.html" from
    // "index.html", or "café" composed from decomposed, replaces one with
    // the other.
    struct ListedEntry
    {
        Presence presence = Presence::Absent;
        QString name;
        qint64 size = -1;
    };
    static QHash<QString, ListedEntry> listedEntries(const VirtualFileList &listing);
    static QString foldedName(const QString &name);
    // Sets what the listing tells of name in result; false when it does not show it.
    static bool takeListed(const QHash<QString, ListedEntry> &listed, const QString &name, FolderPresence *result);
    void setType(int type) { m_type = type; }
    void setConnectionParameters(const VFSConnectionParameters &parameters);
    void setConnected(bool connected) { m_connected = connected; }
    // The stored record with Valid, HaveDisk and HaveWebHosting set: what both
    // back-ends of this program know of an account.
    VFSInformations markInformationsValid();

private:
    std::atomic<int> m_type{-1};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_locked{false};
    std::atomic<bool> m_aborted{false};
    mutable QMutex m_stateMutex;
    VFSConnectionParameters m_parameters;
    QString m_errorText;
    int m_errorCode = NoError;
    VFSInformations m_informations;
};
