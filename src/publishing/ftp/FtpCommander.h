#pragma once

// Drives one FTP connection through a queue of high-level commands, each named
// by a full remote path (FtpCommanderItem). A run executes the queue from its
// head, synchronously in the calling thread, until it is empty or a command
// fails, and reports through signals emitted in that thread.
//
// The connection is libcurl's: one easy handle reused under a multi handle, so
// that the connection, its login and its working folder last from command to
// command, so that an abort from another thread ends the wait at once, and a
// silent server ends it after the time-out. The first command of a connection
// logs in and learns the login folder (the server's answer to "PWD"). With a start
// folder, command paths count from the server's root; without one, from the
// login folder. Missing folders are made for uploads only. Credentials go to
// libcurl as such, never inside an address, and nothing here logs them.

#include "publishing/ftp/FtpCommanderItem.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>
#include <set>

class FtpCommander : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 25000;
    static constexpr int WaitStepMs = 125;
    // The longest single wait of a transfer for libcurl's sockets or timers.
    static constexpr int IdleLookMs = 5;
    static constexpr qint64 DefaultListingByteLimit = 16 * 1024 * 1024;
    static constexpr int DefaultListingEntryLimit = 100000;

    explicit FtpCommander(QObject *parent = nullptr);
    ~FtpCommander() override;

    // Host without a leading "ftp://" (in any case). No network activity.
    void setServer(const QString &host, int port, bool passive, const QString &startFolder);
    void setCredentials(const QString &login, const QString &password);
    // How long the connection may stay silent before a run ends.
    void setTimeout(int milliseconds);
    void setListingLimits(qint64 maxBytes, int maxEntries);

    void enqueue(const FtpCommanderItem &item);
    int queuedCount() const;
    // Runs the queue; false when a run is under way or the queue is empty.
    bool start();
    // From any thread: ends the running command at once, and every later run.
    void abort();
    bool isAborted() const { return m_abortRequested; }

    QString errorString() const;
    // Whether the last command failed with the connection itself (time-out,
    // reset, closed): nothing more is worth asking on it.
    bool connectionFailed() const { return m_connectionFailed; }
    // Whether the last command failed because the server refused the login
    // (the user name or the password), and the server's words for it.
    bool loginRefused() const { return m_loginRefused; }
    QString refusalReply() const;
    QString homeFolder() const { return m_homeFolder; }
    bool isHomeFolderKnown() const { return m_homeKnown; }
    // Closes the connection; the next command logs in again.
    void closeConnection();

signals:
    void finished(bool success);
    void commandBegin(QString cmd);
    void commandFinished(QString cmd, bool b_success);
    // The command is valid during the signal only.
    void ftp_command_progress(const FtpCommanderItem *comm);
    void progressUpload(QString uri, qint64 transferred, qint64 contentlength);

private:
    struct Transfer;
    friend struct FtpTransferCallbacks;

    void finishRun(bool success);
    // Executes the head command; false when it failed.
    bool execute(FtpCommanderItem &item);
    bool ensureLoggedIn(FtpCommanderItem &item);
    bool runTransfer(Transfer &transfer, FtpCommanderItem &item);
    // One libcurl perform under the multi handle; its CURLcode.
    int performOnce(Transfer &transfer);
    QString absolutePath(const QString &path) const;
    QByteArray baseUrl() const;
    QByteArray folderUrl(const QString &absoluteFolder) const;
    QString failureText(int code, const Transfer &transfer) const;
    // Whether the transfer ended because the server refused the login.
    static bool refusedLogin(int code, const Transfer &transfer);
    // Asks the server about one name, by SIZE, else MLST, else MDTM, and
    // sets the item's size answer; false when the connection failed.
    bool askByName(const QString &absolute, FtpCommanderItem &item);
    void setError(const QString &text);
    void createHandles();
    void destroyHandles();

    mutable QMutex m_mutex; // the queue, the handles against abort, the error text
    QList<FtpCommanderItem> m_queue;
    QString m_errorText;
    bool m_running = false;

    // The sockets libcurl has open: an abort shuts them down, which wakes
    // libcurl at once wherever it waits on them (also in its blocking wait
    // for the server's final reply after a transfer, which polls for a whole
    // second between looks at the abort). Closed under the same lock, so a
    // number is never shut down once the system gives it to another file.
    std::mutex m_socketMutex;
    std::set<int> m_sockets;

    void *m_multi = nullptr; // CURLM
    void *m_easy = nullptr;  // CURL
    std::atomic<bool> m_abortRequested{false};

    QString m_host;
    int m_port = 21;
    bool m_passive = false;
    QString m_startFolder;
    QString m_login;
    QString m_password;
    int m_timeoutMs = DefaultTimeoutMs;
    qint64 m_listingByteLimit = DefaultListingByteLimit;
    int m_listingEntryLimit = DefaultListingEntryLimit;

    QString m_homeFolder;
    bool m_homeKnown = false;
    std::atomic<bool> m_connectionFailed{false};
    std::atomic<bool> m_loginRefused{false};
    QString m_refusalReply; // under m_mutex
    // Learnt once per connection: the server refuses SIZE, MLST, MDTM or NLST.
    bool m_sizeRefused = false;
    bool m_mlstRefused = false;
    bool m_mdtmRefused = false;
    bool m_nlstRefused = false;
    // The listing command: LIST, or MLSD (RFC 3659) once the server refused
    // LIST as unknown; switched once for the commander's life.
    bool m_listByMlsd = false;
    bool m_listCommandSwitched = false;
};
