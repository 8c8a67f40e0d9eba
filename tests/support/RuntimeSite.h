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
// The installed private connection file, filled as above; empty when it is
// missing.
QByteArray privateSettingsFile(const PrivateSettings &settings);

// Copies every runtime file into 'folder' under its published name, with the
// private connection file filled in. False when a file is missing.
bool publishRuntime(const QString &folder, const PrivateSettings &settings, QString *error);

// Declares the site's blogs as the build declares them, in the private
// folder that publishRuntime made: the blog script takes comments for these
// only. False when a file cannot be written.
bool declareBlogs(const QString &folder, const QStringList &ids);

// Forgets what the site's scripts counted of earlier requests (their limits
// per client and per address, kept in the private folder): each test starts
// as a new visitor would. Removes only the count files, one by one.
void clearRequestLimits(const QString &folder);

// A web server serving a folder on a free port of 127.0.0.1, stopped when
// destroyed.
class LocalServer
{
public:
    virtual ~LocalServer();
    bool isRunning() const;
    QString url(const QString &path) const;
    QByteArray log() const;

protected:
    LocalServer();
    // Starts the program with its arguments, where "%port" stands for the
    // port; returns once the server accepts a connection.
    void start(const QString &program, const QStringList &arguments);

private:
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

// PHP's built-in server: it runs the site's scripts.
class PhpServer : public LocalServer
{
public:
    PhpServer(const QString &root, const QStringList &phpOptions = {});
};

// The PHP options that make mail() append every mail to mailFile, through a
// stand-in sendmail written into folder; empty when it could not be written.
QStringList mailToFileOptions(const QString &folder, const QString &mailFile);

// python3's web server: a static host, which sends every file as it is,
// scripts included.
class StaticServer : public LocalServer
{
public:
    explicit StaticServer(const QString &root);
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
