#pragma once

// Starts the tests' FTP server script (python3's pyftpdlib) on 127.0.0.1 at a
// free port, over a temporary root, and stops it when it goes out of scope.
// Started again, it keeps its port: the same server, as the publication's
// record of it knows it.
// Header-only: the publishing tests include it by path.

#include "TestTools.h"
#include "project/account/PublicationSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class FtpTestServer
{
public:
    // Beside this header, whichever test folder includes it.
    static QString script() { return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/ftp_test_server.py"; }

    // The root is made here unless given; extra switches go to the script.
    bool start(const QStringList &switches = {})
    {
        if (!m_root.isValid())
            return false;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments{script(), "--root", m_root.path(), "--user", user, "--password", password};
        if (port != 0)
            arguments << "--port" << QString::number(port);
        m_process->start(TestTools::python3(), arguments + switches);
        // The limits only end a server that will never answer: Python and
        // pyftpdlib took over 15 s to start on a machine with a load of 20.
        if (!m_process->waitForStarted(60000))
            return false;
        QByteArray line;
        QElapsedTimer clock;
        clock.start();
        while (!line.contains('\n') && clock.elapsed() < 120000) {
            if (!m_process->waitForReadyRead(500) && m_process->state() != QProcess::Running)
                break;
            line += m_process->readAllStandardOutput();
        }
        if (!line.startsWith("PORT ")) {
            qWarning() << "FTP test server did not start:" << line << m_process->readAllStandardError();
            return false;
        }
        port = quint16(line.mid(5).trimmed().toUInt());
        return port != 0;
    }

    void stop()
    {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
        m_process.reset();
    }

    ~FtpTestServer() { stop(); }

    // A hosting account set up by hand on this server, its files under
    // remotePath (the login folder when empty).
    PublicationSettings account(const QString &remotePath = QString()) const
    {
        PublicationSettings settings;
        settings.setHostCode(QStringLiteral("custom"));
        settings.ftpSettings().setHost(QStringLiteral("127.0.0.1"));
        settings.ftpSettings().setPort(port);
        settings.ftpSettings().setLogin(user);
        settings.ftpSettings().setPassword(password);
        settings.ftpSettings().setPath(remotePath);
        return settings;
    }

    QString root() const { return m_root.path(); }
    QString pathOnDisk(const QString &relative) const { return m_root.path() + QLatin1Char('/') + relative; }
    QByteArray serverErrors() const { return m_process ? m_process->readAllStandardError() : QByteArray(); }

    QString user = QStringLiteral("u");
    QString password = QStringLiteral("pässwörd-Secret-42");
    quint16 port = 0;

private:
    QTemporaryDir m_root;
    std::unique_ptr<QProcess> m_process;
};
