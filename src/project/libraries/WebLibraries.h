#pragma once

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"
#include "model/reference/ResourceReference.h"

#include <QStringList>

class ProjectGeneration;
class UserSettings;
class WebProject;

// The runtime files a generated site needs (player movies, scripts, style
// sheets, the blog script, the private connection files), copied from the
// installation into each build.
//
// Each entry is a resource reference: "ref" is the file's path under the
// installation's runtime folder, the publication name is where it goes in the
// site, and the modification stamp is the path of the newest versioned copy
// ("name@10.js") once resolved, so that a new installed version is sent again.
class WebLibraries : public XmlMapping
{
public:
    WebLibraries();
    ~WebLibraries() override;

    WebProject *project() const { return m_project; }
    void setProject(WebProject *project) { m_project = project; }

    const XmlRecordList<ResourceReference> &entries() const { return m_entries; }

    // Whether the profile's database access is protected, so that the site
    // needs the access file of its private folder; given by the site as a
    // value (the list is made on the loader's thread too).
    static bool needsHtaccess(const UserSettings *user);
    void setHtaccessNeeded(bool needed) { m_htaccessNeeded = needed; }

    // Adds the files the site needs now (in their fixed order) and removes
    // those it no longer needs; kept entries keep their stamps.
    void updateFileList();
    // Points every stamp to the newest versioned copy in the installation;
    // changed receives the published names whose stamp changed. True when
    // there is any.
    bool resolveVersions(QStringList *changed);
    // Fresh stamps everywhere: every file is copied at the next build.
    void markAllModified();
    // Copies every file changed since the last publication into the build.
    // A file without a versioned copy is compared by its stamp and its
    // content.
    void copyFiles(ProjectGeneration *generation);

    // The version of a listed file: the number of its versioned copy, else its
    // stamp; empty for an unlisted name.
    QString fileVersion(const QString &publishedName) const;
    // The script element that loads a listed script with its version.
    QString scriptTag(const QString &publishedName) const;

    // The site's private identifier: made once, from the system's random
    // source, and kept with the project. The site's scripts hold it as a
    // secret ("connexion.inc.php"); the comments manager sends it.
    QString privateIdentifier() const { return m_privateIdentifier; }
    // True once after a project without an identifier of its own was read,
    // or the identifier was renewed (it then has a new one, to be saved).
    bool takeIdentifierCreated();
    // A site stored by a version that made no identifier of its own for each
    // site (a site made from a model then shared the model's) gets a new one
    // as it is read; true when it did. The private files move with it.
    bool claimIdentifier();
    // A new identifier for a site that is a copy of another (made from a
    // model, imported), so that it shares no secret (and no private
    // folder's name) with the site it was copied from.
    // The identifier it had is kept among the earlier ones: the pages
    // published before carry it, and they are this site's.
    void renewIdentifier();
    // The identifiers this site had before its last renewals (newest last),
    // kept with the project: a page on a target marked with one of them is
    // the site's own. An identifier made for another site (one shared with a
    // model, replaced as the site is read) is not among them.
    QStringList earlierIdentifiers() const { return m_earlierIdentifiers; }
    // A model site is stored without an identifier: each site made from it
    // makes its own.
    void storeWithoutIdentifier() { m_storedWithoutIdentifier = true; }
    // The site's private folder: "tamsorel_private_" and a digest of the
    // private identifier, so that a server which ignores ".htaccess" (nginx,
    // lighttpd, PHP's own server) serves nothing from it to whoever cannot
    // guess it. Sites published before used "tamsorel_private".
    QString privateFolderName() const;
    static QString privateFolderNameFor(const QString &identifier);

    // The installation's runtime-file folder, as a program-relative path.
    static QString runtimeFolder();
    // The prefix of references to files of the site folder.
    static QString siteRootPrefix() { return QStringLiteral("$site_root$/"); }

    void map(XmlMappingContext &ctx) override;

private:
    // Hexadecimal digest of a file's bytes; empty when it cannot be read.
    static QString contentFingerprint(const QString &path);
    bool fillIdentifier(const QString &path) const;
    QString newIdentifier() const;
    void replaceIdentifier(bool keepEarlier);
    QString publishedName(const char *path, bool isPrivate) const;

    WebProject *m_project = nullptr;
    bool m_htaccessNeeded = false;
    XmlRecordList<ResourceReference> m_entries;
    QString m_privateIdentifier;
    QStringList m_earlierIdentifiers;
    // The identifier was made for this site (not copied with a model).
    bool m_identifierOwn = true;
    bool m_identifierCreated = false;
    bool m_storedWithoutIdentifier = false;
};
