#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;

class QLocalServer;

// Makes sure one instance of the program runs per user. Which start is the
// first is decided by a lock file held for the life of the process (taken
// atomically; one left by a process that ended is taken over), so that two
// starts at the same moment never both go on. The first instance then
// listens on a local socket named after the program's identifier and the
// user id (readable and writable by that user only); a later start sends it
// a message and ends. The messages received are read and dropped: a second
// start leaves the running instance as it is.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &identifier, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket name: the identifier, made safe as a name, and the user id.
    static QString serverName(const QString &identifier);
    QString serverName() const { return m_serverName; }

    // True when a running instance received the message within the time-out.
    bool sendMessage(const QString &message, int timeoutMs) const;
    // True when this process is the user's instance: it holds the lock and
    // listens. Otherwise the running instance (which may still be starting)
    // is sent the message, tried until the time-out, and false is returned.
    bool startOrTell(const QString &message, int timeoutMs);
    // Takes the lock that makes this process the user's instance; false
    // when another running process holds it.
    bool claim();
    // Where the lock lives: the user's runtime folder, else the temporary one.
    QString lockFilePath() const;
    // Starts answering later starts. A socket left by an instance that no
    // longer runs is removed first. False when listening failed.
    bool listen();
    bool isListening() const;

signals:
    void messageReceived(const QString &message);

private:
    void readConnection();

    QString m_serverName;
    QLocalServer *m_server = nullptr;
    std::unique_ptr<QLockFile> m_lock;
};
