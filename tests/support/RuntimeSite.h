#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// A generated site's runtime files laid out as a build lays them out, served
// on 127.0.0.1 by PHP's own web server, for tests of the site runtime.
namespace RuntimeSite {

// The installation's runtime-file folder (datas/resources_project/file_resources/).
QString installationFolder();

// The runtime files of the site list, relative to that folder, in list order.
QStringList runtimeFiles();

// The name a runtime file is published under: its last segment, in
// "tamsorel_private/" for the private files.
QString publishedName(const QString &runtimeFile);

// What a build and a publication do to the private connection file: the
// copy loses its last two bytes and gets the identifier; publishing drops two
// more bytes and fills the database settings and the mail function.
struct PrivateSettings
{
    QString identifier = QStringLiteral("k3x9z2026121214503");
    QString sqlHost = QStringLiteral("@not_set"); // "@not_set": no database
    QString sqlDatabase, sqlLogin, sqlPassword, sqlCanCreate;
    QString mailFunction; // PHP source; empty keeps the marker
};
QByteArray fillPrivateSettings(const QByteArray &installed, const PrivateSettings &settings);

// Copies every runtime file into 'folder' under its published name, with the
// private connection file filled in. False when a file is missing.
bool publishRuntime(const QString &folder, const PrivateSettings &settings, QString *error);

// Forgets what the site's scripts counted of earlier requests (their limits
// per client and per address, kept in the private folder): each test starts
// as a new visitor would. Removes only the count files, one by one.
void clearRequestLimits(const QString &folder);

// PHP's built-in server on a free port of 127.0.0.1, stopped when destroyed.
class PhpServer
{
public:
    PhpServer(const QString &root, const QStringList &phpOptions = {});
    ~PhpServer();
    bool isRunning() const;
    QString url(const QString &path) const;
    QByteArray log() const;

private:
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

// An HTTP GET or POST answered by the server: status and body.
struct Reply
{
    int status = 0;
    QByteArray body;
};
Reply httpGet(const QString &url);
Reply httpPost(const QString &url, const QByteArray &formBody);

} // namespace RuntimeSite
