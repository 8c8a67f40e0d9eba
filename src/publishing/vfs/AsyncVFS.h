#pragma once

// A worker thread that lets a dialog browse and change a web space without
// blocking the user interface. It owns one file-system back-end, connects it,
// then runs the commands the dialog queues, one at a time, and answers each
// by signals (the outcome and the error text travel in them).
//
// Commands are (word, argument) pairs, so a path may hold any character. A
// worker that has stopped (after stop(), an abort or a failed connection)
// comes back with a fresh back-end when a new command is queued, so that no
// request is left unanswered; only shutdown() ends it for good.

#include "publishing/vfs/VFSConnectionParameters.h"
#include "publishing/vfs/VFSInformations.h"
#include "publishing/vfs/VirtualFile.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <utility>

class VirtualFileSystem;

class AsyncVFS : public QThread
{
    Q_OBJECT

public:
    AsyncVFS(const VFSConnectionParameters &parameters, int accessKind, QObject *parent = nullptr);
    ~AsyncVFS() override;

    // Each queues one command and returns at once.
    void getInformations();
    void list(const QString &path);
    void listRemote(const QString &path);
    void removeResource(const QString &path);

    // Called in the worker before each removal, with its path: a removal it
    // refuses (false, with the reason) is not made, and fails with that
    // reason. Set before the first command is queued.
    using RemovalGate = std::function<bool(const QString &path, QString *reason)>;
    void setRemovalGate(RemovalGate gate) { m_removalGate = std::move(gate); }

    // Drops the queued commands and aborts the running one; the thread ends.
    void stop();
    // stop(), for good: nothing is revived afterwards.
    void shutdown();

    bool hasBackEnd() const;
    VFSConnectionParameters connectionParameters() const;
    VFSConnectionParameters backendConnectionParameters() const;
    bool isAborted() const;
    bool isLocked() const;
    QString errorString() const;
    int queuedCount() const;

signals:
    void commandBegin(QString cmd);
    // error is the back-end's error text when the command ended, empty on success.
    void commandFinished(QString cmd, bool success, QString error);
    void infosReceived(VFSInformations infos);
    void listReceived(VirtualFileList file_list);
    void resourceRemoved(QString resource);

protected:
    void run() override;

private:
    struct Command
    {
        QString word;
        QString argument;
        quint64 id = 0;
    };

    void enqueue(const QString &word, const QString &argument);
    // A new back-end and a new run for a worker that has ended.
    void revive();

    mutable QMutex m_mutex; // the queue, the flags, the back-end pointer and its swaps
    QWaitCondition m_wake;
    QList<Command> m_queue;
    VirtualFileSystem *m_backEnd = nullptr; // child object
    const VFSConnectionParameters m_parameters;
    const int m_accessKind;
    RemovalGate m_removalGate; // read by the worker only, once set
    quint64 m_nextId = 1;
    bool m_stop = false;
    bool m_shutdown = false;
    bool m_everStarted = false;
    bool m_runActive = false; // between the start of run() and its end
};
