#pragma once

// The rules by which a publication names and prepares what it sends: where an
// element of the built site is read from, its name on the target, the file that
// keeps the state of the last publication to a target, the site's private PHP
// configuration filled in just before it is sent, and the remote root.
//
// An element's name is its path below the built site's root, "/" separated.
// Everything here is a pure function of its arguments, so the publisher and
// its tests share one definition.

#include <QString>

class PublicationProfile;
class PublicationTarget;
class PublicationSettings;
class SqlDatabaseSettings;
class WebSiteEntry;

namespace PublicationFiles {

QString outputStateFileName();        // "quorvel_synchronization.xml"
QString userFilesPrefix();            // "tamsorel_files/"
QString privateConfigurationName();   // "tamsorel_private/connexion.inc.php"
// Whether a published name is the private configuration: "connexion.inc.php"
// in "tamsorel_private" or in a site's own "tamsorel_private_<digest>".
bool isPrivateConfigurationName(const QString &name);

// The name on the target: a path component "_.htaccess" becomes ".htaccess"
// for a real publication to a server (access kind 1 or 2); the output folder
// and the states keep the stored name.
QString remoteFileName(const QString &name, bool preview, int accessKind);

// The file an element is read from: the user's download files straight from
// the project's files folder, everything else from the output folder.
QString localFilePath(const QString &name, const QString &workPath, const QString &filesFolder);

// The state file of a target in the project's "$synchro/" folder, named by
// the target's identity (PublicationTarget): another login, port, protocol or
// folder is another record, a host typed in another case the same. A folder
// target's record of the earlier naming (which carried a digest of the
// folder) is still its record; a server's is not taken for any target's:
// its publication goes as one without a record.
QString targetStatePath(const QString &synchroFolder, const PublicationProfile &profile,
                        const WebSiteEntry &site, int backEndType);
QString targetStatePath(const QString &synchroFolder, const PublicationTarget &target);

// Where the site goes on the back-end: the local folder (type 0) or the
// server path (types 1, 2), followed by the site's sub-folder.
QString remoteRoot(const PublicationProfile &profile, const WebSiteEntry &site, int backEndType);

// The private configuration as it is sent: the output folder's copy with its
// database and mail placeholders filled. Values go into single-quoted PHP
// literals and are escaped for them. False (with the reason) when the copy
// cannot be read: nothing must then replace the server's working file.
bool privateConfiguration(const QString &workPath, const SqlDatabaseSettings &sql,
                          const PublicationSettings &account, QString *text, QString *error);
// The same for the configuration published under that name.
bool privateConfiguration(const QString &workPath, const QString &name, const SqlDatabaseSettings &sql,
                          const PublicationSettings &account, QString *text, QString *error);

// A value written between single quotes in PHP source.
QString phpSingleQuoted(const QString &value);

} // namespace PublicationFiles
