/*
 * Control enters at startOrTell: claim tries the lock once, and its result alone decides between
 * listening and sending the message. The lock file and the socket both take their name from
 * m_serverName, so the two stand for the same identifier and user. The lock has to be held before
 * listen runs, because listen may remove a socket file of that name, and only the lock shows that
 * no living instance owns it.
 */
#include "app/start/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

// A message longer than this is not ours; it is dropped unread.
constexpr qint64 maximumMessageSize = 4096;

} // namespace

SingleInstance::SingleInstance(const QString &identifier, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName(identifier))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &identifier)
{
    // With user id 1000, "/application.My App" becomes "_application.My_App-1000". The slash has
    // to go because the name is also used as a file name in lockFilePath.
    QString name = identifier;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return name + QLatin1Char('-') + QString::number(::getuid());
}

bool SingleInstance::sendMessage(const QString &message, int timeoutMs) const
{
    // The time-out applies to connecting and to writing separately, so the call can block for
    // about twice timeoutMs.
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message.toUtf8());
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

QString SingleInstance::lockFilePath() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + m_serverName + QStringLiteral(".lock");
}

bool SingleInstance::claim()
{
    // A repeated call must not reach the assignment below: replacing m_lock destroys the held lock
    // and so releases it.
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a lock whose process ended is stale, however old it is.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}

bool SingleInstance::startOrTell(const QString &message, int timeoutMs)
{
    if (claim()) {
        if (!listen())
            qWarning("single instance: this instance will not hear later starts");
        return true;
    }
    // The first instance may not listen yet: it is asked again until it does.
    QDeadlineTimer deadline(timeoutMs);
    // With 3000 ms left an attempt gets 1000 ms, and with 20 ms left it still gets 50. The
    // deadline is checked after an attempt, so one is made even with a time-out of 0.
    while (!sendMessage(message, int(qBound(qint64(50), deadline.remainingTime(), qint64(1000))))) {
        if (deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    return false;
}

bool SingleInstance::listen()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readConnection);
    if (m_server->listen(m_serverName))
        return true;
    // Nobody answered our message, so the socket file is a leftover of a
    // program that ended without removing it.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_serverName);
        if (m_server->listen(m_serverName))
            return true;
    }
    qWarning("single instance: cannot listen on %s: %s", qPrintable(m_serverName),
             qPrintable(m_server->errorString()));
    return false;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::readConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Exactly 4096 waiting bytes are still read; 4097 end the connection.
            if (socket->bytesAvailable() > maximumMessageSize) {
                socket->abort();
                return;
            }
            emit messageReceived(QString::fromUtf8(socket->readAll()));
        });
    }
}

#include "moc_SingleInstance.cpp"
