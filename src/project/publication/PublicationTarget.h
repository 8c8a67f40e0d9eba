#pragma once

// What a publication target is: the protocol, the host as the protocol
// compares it (lower-cased: "LocalHost" is "localhost"), the port, the login
// and the folder the site goes into. Two accounts on one server are two
// targets, one server typed in two cases is one. Made once from the resolved
// profile where a publication starts, and compared (and named on disk) by
// this value alone, so that what the program knows of one target is never
// taken for another's.

#include <QString>
#include <QStringList>

class PublicationProfile;
class WebSiteEntry;

class PublicationTarget
{
public:
    enum class Protocol { None, Folder, MemberDisk, Ftp };

    PublicationTarget() = default;
    // The target of the site on the profile's back-end of that type (0 a
    // folder, 1 the member disk, 2 FTP; another gives an empty target).
    static PublicationTarget of(const PublicationProfile &profile, const WebSiteEntry &site, int backEndType);

    Protocol protocol() const { return m_protocol; }
    const QString &host() const { return m_host; }
    int port() const { return m_port; }
    const QString &login() const { return m_login; }
    // The site's folder: a folder target's cleaned path; on a server,
    // "/a/b" from the server's root or "~/a/b" from the login folder.
    const QString &folder() const { return m_folder; }
    bool isEmpty() const { return m_protocol == Protocol::None; }

    bool operator==(const PublicationTarget &other) const
    {
        return m_protocol == other.m_protocol && m_host == other.m_host && m_port == other.m_port
               && m_login == other.m_login && m_folder == other.m_folder;
    }

    // The name of the file that keeps the record of this target: the host
    // to read by, and a digest of the whole identity.
    QString recordName() const;
    // A digest of the whole identity (32 hexadecimal digits): equal for one
    // target, whatever profile or site publishes to it.
    QString digest() const;
    // The names a record of this target had before, in the order they were
    // looked for: only a folder target's, whose name carried a digest of
    // the folder (the whole of such a target). A server's named neither the
    // login nor the host as compared, so nothing shows which target it
    // was: none is given.
    const QStringList &earlierRecordNames() const { return m_earlierRecordNames; }

private:
    Protocol m_protocol = Protocol::None;
    QString m_host;
    int m_port = 0;
    QString m_login;
    QString m_folder;
    QStringList m_earlierRecordNames;
};
