#include "project/publication/PublicationTarget.h"

#include "project/publication/PublicationProfile.h"
#include "project/publication/WebSiteEntry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>

namespace {

// A server path without its slashes at either end, "." and ".." resolved
// and repeated slashes made one.
QString cleanedServerPath(const QString &path)
{
    QString cleaned = QDir::cleanPath(QLatin1Char('/') + path);
    while (cleaned.startsWith(QLatin1Char('/')))
        cleaned.remove(0, 1);
    return cleaned;
}

// The host as a server compares it: no scheme, no space around it, no final
// dot of a fully qualified name, and in lower case (host names are
// case-insensitive).
QString comparedHost(const QString &typed)
{
    QString host = typed.trimmed();
    if (host.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        host.remove(0, 6);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    return host.toLower();
}

} // namespace

PublicationTarget PublicationTarget::of(const PublicationProfile &profile, const WebSiteEntry &site, int backEndType)
{
    PublicationTarget target;
    switch (backEndType) {
    case 0: {
        target.m_protocol = Protocol::Folder;
        QString root = profile.localPath();
        if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        target.m_folder = QDir::cleanPath(root + site.remoteFolder());
        const QByteArray digest =
            QCryptographicHash::hash(target.m_folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
        const QString folderPart = QStringLiteral("_local_") + QString::fromLatin1(digest);
        target.m_earlierRecordNames = {profile.shortTargetKey(site.remoteFolder()) + folderPart,
                                       profile.targetKey(site.remoteFolder()) + folderPart};
        break;
    }
    case 1:
        target.m_protocol = Protocol::MemberDisk;
        target.m_login = profile.login();
        target.m_folder = QLatin1Char('/') + cleanedServerPath(profile.remotePath() + QLatin1Char('/') + site.remoteFolder());
        break;
    case 2: {
        target.m_protocol = Protocol::Ftp;
        target.m_host = comparedHost(profile.ftpHost());
        target.m_port = profile.ftpConfig().port();
        target.m_login = profile.login();
        // An empty path, or "/", is the login folder; any other counts from
        // the server's root (as the connection reads it).
        const QString path = cleanedServerPath(profile.remotePath());
        const QString below = cleanedServerPath(path + QLatin1Char('/') + site.remoteFolder());
        target.m_folder = (path.isEmpty() ? QStringLiteral("~/") : QStringLiteral("/")) + below;
        break;
    }
    default:
        break;
    }
    return target;
}

namespace {

const char *const protocolNames[] = {"none", "folder", "disk", "ftp"};

} // namespace

QString PublicationTarget::digest() const
{
    const QString protocol = QString::fromLatin1(protocolNames[int(m_protocol)]);
    QByteArray identity;
    for (const QString &part : {protocol, m_host, QString::number(m_port), m_login, m_folder})
        identity += part.toUtf8() + '\0';
    return QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32));
}

QString PublicationTarget::recordName() const
{
    const QString protocol = QString::fromLatin1(protocolNames[int(m_protocol)]);
    // The host only helps a reader find a server's records; what can stand
    // in a file name of it.
    QString readable = m_host;
    readable.replace(QRegularExpression(QStringLiteral("[^a-z0-9.-]")), QStringLiteral("_"));
    return protocol + (readable.isEmpty() ? QString() : QLatin1Char('_') + readable.left(64)) + QLatin1Char('_')
           + digest();
}
