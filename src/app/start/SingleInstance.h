#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Makes sure one instance of the program runs per user: the first instance
// listens on a local socket named after the program's identifier and the user
// id (readable and writable by that user only); a later start sends it a
// message and ends. The messages received are read and dropped: a second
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
};
