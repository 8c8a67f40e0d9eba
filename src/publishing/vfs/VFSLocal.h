#pragma once

// The file system of a web space that is a folder on a local or network disk:
// a site published into a folder. Paths are local file paths. Files of at most
// 100 KiB are copied in one call; larger ones go through the file copier, so
// their progress is reported while they are copied and an abort can stop them.
// Every path is confined to the root of the connection parameters: nothing
// outside it is read, written or removed, and a symbolic link met on the way
// is refused.

#include "publishing/vfs/VirtualFileSystem.h"

#include <QMutex>

#include <atomic>
#include <memory>

class QEventLoop;
class QFile;
class QtFileCopier;

class VFSLocal : public VirtualFileSystem
{
    Q_OBJECT

public:
    // Files up to this size are copied directly, without the copier.
    static constexpr qint64 DirectCopyLimit = 102400;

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
    bool removeEmptyFolder(const QString &path) override;
    void abort() override;
    bool createDirectory(const QString &path);

private:
    // False, with the error set, when path lies outside the space's root or a
    // symbolic link stands between the root and it (withLast: path itself
    // included).
    bool isConfined(const QString &path, bool withLast);
    static bool hasSize(const QString &path, qint64 size);
    // Writes the bytes into the open file and closes it; false, and the file
    // removed, unless all of them are there.
    static bool writeWhole(QFile &file, const QByteArray &data);
    static bool copySmallFile(const QString &source, const QString &path);
    // Steps shared by both uploads: the existing target and the target's folder.
    bool prepareTarget(const QString &path, bool overwrite);
    bool copyWithCopier(const QString &source, const QString &path, int abortsBefore);

    // The copier of the running large copy. It lives in the thread that runs
    // putFile (which processes its reports while it waits); abort reaches it
    // from another thread under the lock.
    QMutex m_copierMutex;
    std::unique_ptr<QtFileCopier> m_copier;
    qint64 m_total = 0;
    std::atomic<bool> m_copyDone{false};
    std::atomic<bool> m_copyFailed{false};
    std::atomic<int> m_abortCount{0};
    QEventLoop *m_waitLoop = nullptr; // the running large copy's wait, under the lock
};
