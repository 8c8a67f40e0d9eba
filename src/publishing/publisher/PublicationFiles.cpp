/*
 * Works out where a publication's files lie and what they are called, in the work folder, in the
 * user's files folder and on the target, and fills in the private PHP configuration. Paths are
 * built by plain joining of strings, so the folders passed in must already end with "/". The
 * configuration is returned as text through a pointer: the template on disk is only read, and is
 * not written back with the account's values.
 */
#include "publishing/publisher/PublicationFiles.h"

#include "core/web/PhpMailFunction.h"
#include "core/web/PhpText.h"
#include "project/account/PublicationSettings.h"
#include "project/hosting/SqlDatabaseSettings.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/PublicationTarget.h"
#include "project/publication/WebSiteEntry.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace PublicationFiles {

QString outputStateFileName()
{
    return QStringLiteral("quorvel_synchronization.xml");
}

QString userFilesPrefix()
{
    return QStringLiteral("tamsorel_files/");
}

QString privateConfigurationName()
{
    return QStringLiteral("tamsorel_private/connexion.inc.php");
}

bool isPrivateConfigurationName(const QString &name)
{
    // Accepts the plain folder, or that folder followed by "_" and exactly 32 lower case
    // hexadecimal digits. The match is anchored, so a longer path that merely contains such a name
    // fails.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("tamsorel_private(_[0-9a-f]{32})?/connexion\\.inc\\.php")));
    return pattern.match(name).hasMatch();
}

QString remoteFileName(const QString &name, bool preview, int accessKind)
{
    // The name changes only for access kinds 1 and 2 outside a preview: "blog/_.htaccess" then
    // becomes "blog/.htaccess". Otherwise it is returned untouched.
    if (preview || (accessKind != 1 && accessKind != 2))
        return name;
    // Only a whole component: "my_.htaccess.txt" is a file of the user's.
    QStringList parts = name.split(QLatin1Char('/'));
    for (QString &part : parts) {
        if (part == QLatin1String("_.htaccess"))
            part = QStringLiteral(".htaccess");
    }
    return parts.join(QLatin1Char('/'));
}

QString localFilePath(const QString &name, const QString &workPath, const QString &filesFolder)
{
    // The prefix is replaced, not kept: "tamsorel_files/img/a.png" with the folder "/p/files/"
    // gives "/p/files/img/a.png". Other names lie under the work path in full.
    if (name.startsWith(userFilesPrefix()))
        return filesFolder + name.mid(userFilesPrefix().size());
    return workPath + name;
}

QString targetStatePath(const QString &synchroFolder, const PublicationProfile &profile,
                        const WebSiteEntry &site, int backEndType)
{
    return targetStatePath(synchroFolder, PublicationTarget::of(profile, site, backEndType));
}

QString targetStatePath(const QString &synchroFolder, const PublicationTarget &target)
{
    // The current name wins whenever its file exists; next comes the first earlier name that
    // exists. If none does, the current path is returned although there is no file there yet.
    const QString path = synchroFolder + target.recordName();
    if (QFileInfo::exists(path))
        return path;
    // A record of the earlier naming that shows it is this target's is read
    // and written on where it is.
    for (const QString &earlier : target.earlierRecordNames()) {
        if (QFileInfo::exists(synchroFolder + earlier))
            return synchroFolder + earlier;
    }
    return path;
}

QString remoteRoot(const PublicationProfile &profile, const WebSiteEntry &site, int backEndType)
{
    // Any type other than 0, 1 and 2 leaves the root empty, and the result is then the site's
    // remote folder alone. An empty root gets no "/", which would turn a relative path into one
    // from the top; "www" and "blog/" give "www/blog/".
    QString root;
    if (backEndType == 0)
        root = profile.localPath();
    else if (backEndType == 1 || backEndType == 2)
        root = profile.remotePath();
    // Names are appended to the root as they are: it must end with "/".
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + site.remoteFolder();
}

QString phpSingleQuoted(const QString &value)
{
    return phpSingleQuotedText(value);
}

bool privateConfiguration(const QString &workPath, const SqlDatabaseSettings &sql,
                          const PublicationSettings &account, QString *text, QString *error)
{
    return privateConfiguration(workPath, privateConfigurationName(), sql, account, text, error);
}

bool privateConfiguration(const QString &workPath, const QString &name, const SqlDatabaseSettings &sql,
                          const PublicationSettings &account, QString *text, QString *error)
{
    // Checked before the name is joined to the work path, so that only the configuration itself
    // can be opened here. On this and the other failures text is left unwritten; error may be
    // null, text may not.
    if (!isPrivateConfigurationName(name)) {
        if (error)
            *error = QStringLiteral("not the private configuration: %1").arg(name);
        return false;
    }
    QFile file(workPath + name);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("Publisher", "can't open file %1 on $distant folder: %2")
                         .arg(name, file.errorString());
        return false;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading breaks off, so the error state is tested
    // before a shortened template can be filled in.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The template ends with one line end that the server's PHP must not
    // echo after "?>"; nothing else is cut.
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    else if (bytes.endsWith('\n'))
        bytes.chop(1);
    QString result = QString::fromUtf8(bytes);

    const bool used = sql.isSqlEnabled();
    // Replaces each occurrence of the placeholder with the value in its PHP quoted form; a
    // placeholder absent from the template changes nothing.
    auto fill = [&result](const char *placeholder, const QString &value) {
        result.replace(QLatin1String(placeholder), phpSingleQuoted(value));
    };
    // With SQL off the placeholders are still replaced, the host by "@not_set" and the others by
    // an empty value, so that none stays in the PHP text.
    fill("$TAMSOREL-SQL-HOST", used ? sql.sqlHost() : QStringLiteral("@not_set"));
    fill("$TAMSOREL-SQL-DATABASE", used ? sql.sqlDatabase() : QString());
    fill("$TAMSOREL-SQL-LOGIN", used ? sql.sqlLogin() : QString());
    fill("$TAMSOREL-SQL-PWD", used ? sql.sqlPassword() : QString());
    // Three outcomes: "1" or "0" when SQL is on, empty when it is off.
    fill("$TAMSOREL-SQL-CAN_CREATE_DATABASE",
         used ? (sql.canCreateDatabase() ? QStringLiteral("1") : QStringLiteral("0")) : QString());
    // Put in as it comes, without the quoting the SQL values get. The flag is true only when the
    // mail encoding is exactly "latin".
    result.replace(QLatin1String("$PV-PHP-MAIL-FUNCTION"),
                   phpMailFunctionText(account.customMailFunction(),
                                       account.mailEncoding() == QLatin1String("latin")));
    *text = result;
    return true;
}

} // namespace PublicationFiles
