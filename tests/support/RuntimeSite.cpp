/*
 * Lays the installed runtime files out as a published site and serves that folder over local HTTP,
 * so that tests can talk to the real scripts. publishRuntime fills the folder, declareBlogs and
 * clearRequestLimits adjust its private part, and PhpServer or StaticServer then serves it on a
 * port found free. httpGet and httpPost block until an answer or a timeout. Servers live as long
 * as their objects, whose destructor stops the process.
 */
#include "RuntimeSite.h"

#include "generation/sitefiles/ServerScriptValues.h"
#include "publishing/publisher/PublicationFiles.h"

#include "TestTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace RuntimeSite {

QString installationFolder()
{
    const QByteArray root = qgetenv("PAVOLINE_DATA_ROOT");
    // CTest names the installation data; run by hand, a test finds it beside
    // the executables (build/tests/bin -> build/bin/datas).
    const QString data = root.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin/datas")
        : QString::fromLocal8Bit(root);
    return data + QStringLiteral("/resources_project/file_resources/");
}

QStringList runtimeFiles()
{
    // Paths are relative to installationFolder. Publishing drops most folders, so the last parts
    // of these names have to stay distinct.
    return {"flash/swf/tmsrl_tamsorel.swf",
            "flash/video/tmsrl_resources.swf",
            "common/css/quorvel.css",
            "common/png/quorvel.png",
            "common/js/quorvel.js",
            "bloglike/php/tamblog.php",
            "lite/swfobject/pv_swfobject.js",
            "lite/pageseal/pv_page_seal.js",
            "lite/pageseal/pv_page_cipher.js",
            "lite/core/quorvel_m.js",
            "lite/excanvas/excanvas.js",
            "lite/photo_album/pv_photo_album.js",
            "lite/blog/pv_blog.js",
            "lite/search/pv_search.js",
            "images/loading/pv_loading.gif",
            "lite/md5/pv_md5.js",
            "lite/dynmenu/pv_dynmenu.js",
            "lite/blog/php/pv_dyn_blog.php",
            "lite/emarket/pv_emarket.js",
            "lite/emarket/dialog/pv_dlg_emarket.js",
            "tamsorel_private/php/_.htaccess",
            "tamsorel_private/php/connexion.inc.php"};
}

QString publishedName(const QString &runtimeFile)
{
    // For example "lite/blog/pv_blog.js" becomes "pv_blog.js", while
    // "tamsorel_private/php/connexion.inc.php" keeps its first folder and becomes
    // "tamsorel_private/connexion.inc.php".
    const QString last = runtimeFile.section(QLatin1Char('/'), -1);
    return runtimeFile.startsWith(QLatin1String("tamsorel_private/")) ? QStringLiteral("tamsorel_private/") + last : last;
}

QByteArray fillPrivateSettings(const QByteArray &installed, const PrivateSettings &s)
{
    // The build writes the identifier in place of its marker; the publication
    // drops the final line end and fills each database value into its
    // single-quoted literal, escaped as the publisher escapes it.
    QString text = QString::fromUtf8(installed);
    text.replace(QStringLiteral("$TAMSOREL-SPECIAL_IDENTIFIER"), s.identifier);
    // One line end at most is dropped, and the two-character form is tested first: testing for
    // "\n" alone would leave the "\r" of a "\r\n" behind.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    text.replace(QStringLiteral("$TAMSOREL-SQL-HOST"), PublicationFiles::phpSingleQuoted(s.sqlHost));
    text.replace(QStringLiteral("$TAMSOREL-SQL-DATABASE"), PublicationFiles::phpSingleQuoted(s.sqlDatabase));
    text.replace(QStringLiteral("$TAMSOREL-SQL-LOGIN"), PublicationFiles::phpSingleQuoted(s.sqlLogin));
    text.replace(QStringLiteral("$TAMSOREL-SQL-PWD"), PublicationFiles::phpSingleQuoted(s.sqlPassword));
    text.replace(QStringLiteral("$TAMSOREL-SQL-CAN_CREATE_DATABASE"),
                 PublicationFiles::phpSingleQuoted(s.sqlCanCreate));
    // With no mail function given, the marker stays in the text as installed.
    if (!s.mailFunction.isEmpty())
        text.replace(QStringLiteral("$PV-PHP-MAIL-FUNCTION"), s.mailFunction);
    return text.toUtf8();
}

// Gives the settings file as publishRuntime would write it, without a site folder; empty when the
// installed file cannot be read.
QByteArray privateSettingsFile(const PrivateSettings &settings)
{
    QFile in(installationFolder() + QStringLiteral("tamsorel_private/php/connexion.inc.php"));
    return in.open(QIODevice::ReadOnly) ? fillPrivateSettings(in.readAll(), settings) : QByteArray();
}

bool declareBlogs(const QString &folder, const QStringList &ids)
{
    for (const QString &id : ids) {
        // Opening a file does not create its folder, so the private folder must exist already, as
        // it does after publishRuntime.
        QFile marker(folder + QStringLiteral("/tamsorel_private/") + ServerScriptValues::blogMarkerName(id));
        if (!marker.open(QIODevice::WriteOnly) || marker.write(id.toUtf8() + '\n') <= 0)
            return false;
    }
    return true;
}

void clearRequestLimits(const QString &folder)
{
    const QDir site(folder);
    // The wildcard also takes private folders whose name carries a suffix. A folder without
    // pv_limits lists no files and is passed over.
    for (const QString &privateFolder : site.entryList({QStringLiteral("tamsorel_private*")}, QDir::Dirs)) {
        const QDir limits(site.filePath(privateFolder + QStringLiteral("/pv_limits")));
        // Hidden is needed for names that start with a dot, which a plain listing leaves out.
        for (const QString &name : limits.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(limits.filePath(name));
    }
}

// Copies in list order and stops at the first failure, leaving the files written so far. The error
// pointer is written to on failure and must not be null.
bool publishRuntime(const QString &folder, const PrivateSettings &settings, QString *error)
{
    const QString base = installationFolder();
    for (const QString &file : runtimeFiles()) {
        QFile in(base + file);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("missing runtime file ") + file;
            return false;
        }
        QByteArray bytes = in.readAll();
        const QString target = folder + QLatin1Char('/') + publishedName(file);
        QDir().mkpath(QFileInfo(target).path());
        // The settings file is the one whose content changes on the way; the others are copied
        // byte for byte.
        if (file.endsWith(QLatin1String("connexion.inc.php")))
            bytes = fillPrivateSettings(bytes, settings);
        QFile out(target);
        // Comparing the written count with the size turns a partial write into a failure.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            *error = QStringLiteral("cannot write ") + target;
            return false;
        }
    }
    return true;
}

namespace {
int freePort()
{
    // Listening on port 0 lets the system pick a free number. The probe closes on return, which
    // releases the port for the server. A result of 0 means that none was found, and isRunning
    // then reports false.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}
} // namespace

LocalServer::LocalServer()
    : m_process(std::make_unique<QProcess>())
{
}

void LocalServer::start(const QString &program, const QStringList &arguments)
{
    m_port = freePort();
    QStringList args = arguments;
    args.replaceInStrings(QStringLiteral("%port"), QString::number(m_port));
    // Merging puts the error output into the same stream, so log returns both.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(program, args);
    if (!m_process->waitForStarted(5000))
        return;
    // Ready once it accepts a connection.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (socket.waitForConnected(100))
            return;
        QThread::msleep(50);
    }
}

LocalServer::~LocalServer()
{
    // The process is asked to end first and killed if it is still there after 3 seconds. A program
    // that never started is skipped.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
}

bool LocalServer::isRunning() const
{
    return m_port != 0 && m_process->state() == QProcess::Running;
}

QString LocalServer::url(const QString &path) const
{
    // The pattern already holds the slash after the port, so path is given without a leading one.
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path);
}

QByteArray LocalServer::log() const
{
    // Reading empties the buffer, so a second call returns just what was printed since the first.
    return m_process->readAll();
}

PhpServer::PhpServer(const QString &root, const QStringList &phpOptions)
{
    // The caller's options come before the server's own, which is where the pair from
    // mailToFileOptions belongs.
    start(QStringLiteral("php"), phpOptions + QStringList{QStringLiteral("-S"), QStringLiteral("127.0.0.1:%port"),
                                                          QStringLiteral("-t"), root});
}

QStringList mailToFileOptions(const QString &folder, const QString &mailFile)
{
    const QString sendmail = QDir(folder).filePath(QStringLiteral("sendmail"));
    QFile stub(sendmail);
    if (!stub.open(QIODevice::WriteOnly))
        return {};
    // The script appends whatever it reads on standard input, so several mails collect in one file
    // in the order sent.
    stub.write("#!/bin/sh\ncat >> '" + mailFile.toUtf8() + "'\n");
    stub.close();
    // PHP runs the script as a program, so it needs the execute permission. On failure the list is
    // empty and adds no option to the server.
    if (!stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return {QStringLiteral("-d"), QStringLiteral("sendmail_path=") + sendmail};
}

StaticServer::StaticServer(const QString &root)
{
    start(TestTools::python3(), {QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("%port"),
                                 QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                                 root});
}

namespace {
Reply finish(QNetworkReply *reply)
{
    // A local event loop makes the asynchronous reply a blocking call. It ends when the reply
    // finishes or after 15 seconds, whichever comes first.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply r;
    // Without an HTTP answer the attribute is invalid and converts to 0, so a status of 0 tells a
    // refused or late connection from a server's error code.
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    reply->deleteLater();
    return r;
}
} // namespace

Reply httpGet(const QString &url)
{
    // The manager owns the reply and must outlive it; finish copies status and body out before the
    // manager is destroyed.
    QNetworkAccessManager manager;
    return finish(manager.get(QNetworkRequest(QUrl(url))));
}

Reply httpPost(const QString &url, const QByteArray &formBody)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    // PHP fills its form variables from a body declared with this type, so formBody must already
    // be URL-encoded.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return finish(manager.post(request, formBody));
}

} // namespace RuntimeSite
