#include "project/libraries/WebLibraries.h"

#include "core/crypto/EncryptedString.h"

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/installation/InstallationData.h"
#include "core/locale/Translators.h"
#include "model/generation/ProjectGeneration.h"
#include "model/paths/ProjectRelativePath.h"
#include "project/core/WebProject.h"
#include "project/libraries/VersionedFileName.h"
#include "project/publication/PublicationProfile.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"

#include <QDebug>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

enum Need { Always, FlashSite, HtmlSite, Htaccess };

struct SupportFile
{
    const char *path;
    Need need;
    bool isPrivate;
};

// In the order the list adds them.
constexpr SupportFile supportFiles[] = {
    {"flash/swf/tmsrl_tamsorel.swf", Always, false},
    {"flash/video/tmsrl_resources.swf", Always, false},
    {"common/css/quorvel.css", Always, false},
    {"common/png/quorvel.png", Always, false},
    {"common/js/quorvel.js", FlashSite, false},
    {"bloglike/php/tamblog.php", FlashSite, false},
    {"lite/swfobject/pv_swfobject.js", Always, false},
    {"lite/pageseal/pv_page_seal.js", Always, false},
    {"lite/pageseal/pv_page_cipher.js", Always, false},
    {"lite/core/quorvel_m.js", HtmlSite, false},
    {"lite/excanvas/excanvas.js", HtmlSite, false},
    {"lite/photo_album/pv_photo_album.js", HtmlSite, false},
    {"lite/blog/pv_blog.js", HtmlSite, false},
    {"lite/search/pv_search.js", HtmlSite, false},
    {"images/loading/pv_loading.gif", HtmlSite, false},
    {"lite/md5/pv_md5.js", HtmlSite, false},
    {"lite/dynmenu/pv_dynmenu.js", HtmlSite, false},
    {"lite/blog/php/pv_dyn_blog.php", HtmlSite, false},
    {"lite/emarket/pv_emarket.js", HtmlSite, false},
    {"lite/emarket/dialog/pv_dlg_emarket.js", HtmlSite, false},
    {"tamsorel_private/php/_.htaccess", Htaccess, true},
    {"tamsorel_private/php/connexion.inc.php", Always, true},
};

const QLatin1String connectionFileName("connexion.inc.php");
const QByteArray identifierPlaceholder("$TAMSOREL-SPECIAL_IDENTIFIER");

} // namespace

WebLibraries::WebLibraries()
{
    m_privateIdentifier = newIdentifier();
}

bool WebLibraries::takeIdentifierCreated()
{
    const bool created = m_identifierCreated;
    m_identifierCreated = false;
    return created;
}

bool WebLibraries::claimIdentifier()
{
    if (m_storedWithoutIdentifier || m_identifierOwn)
        return false;
    // The identifier read was shared with other sites: their pages are not
    // this site's.
    replaceIdentifier(false);
    return true;
}

void WebLibraries::renewIdentifier()
{
    replaceIdentifier(m_identifierOwn);
}

void WebLibraries::replaceIdentifier(bool keepEarlier)
{
    // At most a few: a site renewed again and again keeps the latest ones.
    constexpr qsizetype earlierKept = 16;
    if (keepEarlier && !m_privateIdentifier.isEmpty() && !m_earlierIdentifiers.contains(m_privateIdentifier)) {
        m_earlierIdentifiers.append(m_privateIdentifier);
        if (m_earlierIdentifiers.size() > earlierKept)
            m_earlierIdentifiers.remove(0, m_earlierIdentifiers.size() - earlierKept);
    }
    m_privateIdentifier = newIdentifier();
    m_identifierOwn = true;
    m_identifierCreated = true;
    // The private files are listed under the new folder's name.
    updateFileList();
}

QString WebLibraries::privateFolderNameFor(const QString &identifier)
{
    const QByteArray digest =
        QCryptographicHash::hash("Pavoline private folder\n" + identifier.toUtf8(), QCryptographicHash::Sha256);
    return ApplicationSettings::privateFolderName() + QLatin1Char('_') + QString::fromLatin1(digest.toHex().left(32));
}

QString WebLibraries::privateFolderName() const
{
    return privateFolderNameFor(m_privateIdentifier);
}

QString WebLibraries::publishedName(const char *path, bool isPrivate) const
{
    return (isPrivate ? privateFolderName() + QLatin1Char('/') : QString())
           + VersionedFileName::lastSegment(QString::fromLatin1(path));
}

WebLibraries::~WebLibraries() = default;

QString WebLibraries::runtimeFolder()
{
    return ApplicationSettings::resourcesProjectFolder() + QStringLiteral("file_resources/");
}

bool WebLibraries::needsHtaccess(const UserSettings *user)
{
    if (!user)
        return false;
    PublicationProfile profile;
    profile.build(user->publicationSettings());
    const SqlDatabaseSettings &sql = profile.sqlDatabaseSettings();
    return sql.isEnabled() && sql.hasHtaccessProtection();
}

void WebLibraries::updateFileList()
{
    if (!m_project)
        return;
    // One entry per file: a repeated reference (a damaged project file) goes.
    QSet<QString> present;
    m_entries.records.removeIf([&present](const ResourceReference &entry) {
        if (present.contains(entry.ref()))
            return true;
        present.insert(entry.ref());
        return false;
    });

    const bool flash = m_project->hasFlashRendering();
    const bool html = m_project->hasHtmlRendering();
    const bool htaccess = m_htaccessNeeded;
    QSet<QString> needed;
    for (const SupportFile &file : supportFiles) {
        const bool isNeeded = file.need == Always || (file.need == FlashSite && flash)
                              || (file.need == HtmlSite && html) || (file.need == Htaccess && htaccess);
        if (!isNeeded)
            continue;
        const QString path = QString::fromLatin1(file.path);
        needed.insert(path);
        if (present.contains(path)) {
            // A private file listed under the folder of an earlier version
            // moves into the site's own private folder.
            for (ResourceReference &entry : m_entries) {
                if (entry.ref() == path && entry.synchroPublication() != publishedName(file.path, file.isPrivate))
                    entry.setSynchroPublication(publishedName(file.path, file.isPrivate));
            }
            continue;
        }
        ResourceReference entry;
        entry.setRef(path);
        entry.setSynchroPublication(publishedName(file.path, file.isPrivate));
        m_entries.append(entry);
        present.insert(path);
    }

    QStringList unneeded;
    for (const ResourceReference &entry : std::as_const(m_entries)) {
        if (!needed.contains(entry.ref()) && !unneeded.contains(entry.ref()))
            unneeded.append(entry.ref());
    }
    std::sort(unneeded.begin(), unneeded.end());
    for (const QString &ref : std::as_const(unneeded)) {
        m_entries.records.removeIf(
            [&ref](const ResourceReference &entry) { return entry.ref() == ref; });
    }
}

bool WebLibraries::resolveVersions(QStringList *changed)
{
    QStringList names;
    const QString base = InstallationData::path(runtimeFolder());
    for (ResourceReference &entry : m_entries) {
        const QString ref = entry.ref();
        if (ref.isEmpty() || ref.startsWith(siteRootPrefix()) || !ProjectRelativePath::isSafe(ref))
            continue;
        const QString folder = VersionedFileName::folderPart(ref);
        QString stem;
        QString extension;
        VersionedFileName::split(VersionedFileName::lastSegment(ref), &stem, &extension);

        const QDir dir(base + folder);
        if (!dir.exists())
            continue;
        const QStringList listing =
            dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
        QString best;
        qint64 bestNumber = 0;
        for (const QString &name : listing) {
            qint64 number = 0;
            if (!VersionedFileName::isCopyOf(name, stem, extension)
                || !VersionedFileName::versionNumber(name, &number))
                continue;
            // Among equal numbers the name met last wins.
            if (best.isEmpty() || number >= bestNumber) {
                best = name;
                bestNumber = number;
            }
        }
        if (best.isEmpty())
            continue;
        const QString candidate = folder + best;
        if (!entry.synchroPublication().isEmpty() && entry.synchroModification() == candidate)
            continue;
        entry.setSynchroModification(candidate);
        names.append(entry.synchroPublication());
    }
    if (changed)
        *changed = names;
    return !names.isEmpty();
}

void WebLibraries::markAllModified()
{
    for (ResourceReference &entry : m_entries) {
        const QString published = entry.synchroPublication();
        entry.setModified(true);
        entry.applyModification();
        entry.setSynchroPublication(published);
    }
}

void WebLibraries::copyFiles(ProjectGeneration *generation)
{
    if (!generation)
        return;
    const QString runtimeBase = InstallationData::path(runtimeFolder());
    for (const ResourceReference &entry : std::as_const(m_entries)) {
        const QString ref = entry.ref();
        const bool inSite = ref.startsWith(siteRootPrefix());
        QString base = runtimeBase;
        if (inSite) {
            if (!m_project || m_project->context().folder().isEmpty())
                continue;
            base = m_project->context().folder();
        }

        const QString published = entry.synchroPublication();
        QString relative = inSite ? ref.mid(siteRootPrefix().size()) : ref;
        const bool safe = !relative.isEmpty() && !published.isEmpty() && ProjectRelativePath::isSafe(relative)
                          && ProjectRelativePath::isSafe(published);
        // The stamp only selects the version: the path is always made from the
        // reference, so a stamp taken from a project file cannot name a file.
        const QString version =
            VersionedFileName::versionText(VersionedFileName::lastSegment(entry.synchroModification()),
                                           true);
        const bool versioned = !inSite && !version.isEmpty();
        if (versioned) {
            QString stem;
            QString extension;
            VersionedFileName::split(VersionedFileName::lastSegment(ref), &stem, &extension);
            relative = VersionedFileName::folderPart(ref) + stem + QLatin1Char('@') + version + extension;
        }

        // Without a versioned copy the stamp says nothing of the file itself
        // (it is empty, or renewed only by a forced republication): the
        // file's content then takes part in the comparison, so that an
        // unchanged file is not copied again at every build, and one that a
        // new installation (or the user, for a file of the site) changed is.
        ResourceReference compared = entry;
        if (!versioned && safe) {
            const QString fingerprint = contentFingerprint(base + relative);
            if (!fingerprint.isEmpty())
                compared.setSynchroModification(entry.synchroModification() + QLatin1Char('#') + fingerprint);
        }
        const bool unchanged = generation->isElementUnchanged(nullptr, compared);
        if (unchanged || !safe) {
            generation->reportResource(published, unchanged);
            continue;
        }

        // A file is announced and counted once it is in the output folder: a
        // file missing from the installation (or the site) is an error that
        // names it, not a line saying it was written.
        const QString source = base + relative;
        const QString destination = generation->outputPath(published);
        if (!QFileInfo(source).isFile()) {
            generation->addGeneratedFile(published);
            generation->reportFailed(published, true);
            emit generation->consoleInformations(
                translateText("ProjectGeneration", "Error: the file %1 is missing, %2 was not written.")
                    .arg(QDir::toNativeSeparators(source), published));
            continue;
        }
        QString folderError;
        if (destination.isEmpty() || !FileSystemUtil::createPathFolders(destination, &folderError)
            || !FileSystemUtil::copyFile(source, destination)) {
            if (!folderError.isEmpty())
                qWarning().noquote() << "library file not written:" << folderError;
            generation->addGeneratedFile(published);
            generation->reportFailed(published, true);
            emit generation->consoleInformations(
                translateText("ProjectGeneration", "error building %1").arg(published));
            continue;
        }
        generation->reportResource(published, false);
        if (VersionedFileName::lastSegment(ref) == connectionFileName)
            fillIdentifier(destination);

        // Readable by the web server, writable by the owner only.
        QFile::Permissions permissions = QFile::permissions(destination);
        permissions |= QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                       | QFile::ReadGroup | QFile::ReadOther;
        permissions &= ~(QFile::WriteGroup | QFile::WriteOther);
        QFile::setPermissions(destination, permissions);
    }
}

QString WebLibraries::contentFingerprint(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

QString WebLibraries::newIdentifier() const
{
    // Unguessable: the scripts hold it as the site's secret, and the private
    // folder's name follows from it.
    QRandomGenerator *random = QRandomGenerator::system();
    QString text;
    for (int part = 0; part < 2; ++part)
        text += QString::number(random->generate64(), 16).rightJustified(16, QLatin1Char('0'));
    return text;
}

bool WebLibraries::fillIdentifier(const QString &path) const
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray content = in.readAll();
    in.close();
    // Bytes are replaced as they are: the template's encoding and its last
    // bytes stay exactly as installed.
    content.replace(identifierPlaceholder, m_privateIdentifier.toLatin1());
    CheckedSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(content);
    return CheckedSave::commit(out);
}

QString WebLibraries::fileVersion(const QString &publishedName) const
{
    for (const ResourceReference &entry : m_entries) {
        if (entry.synchroPublication() != publishedName)
            continue;
        QString stamp = entry.synchroModification();
        const qsizetype at = stamp.lastIndexOf(QLatin1Char('@'));
        if (at < 0)
            return stamp;
        stamp = stamp.mid(at + 1);
        const qsizetype dot = stamp.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            stamp.truncate(dot);
        return stamp;
    }
    return QString();
}

QString WebLibraries::scriptTag(const QString &publishedName) const
{
    // The version comes from a project file: both parts are percent-encoded,
    // so nothing in them can close the attribute.
    const QString name = QString::fromLatin1(QUrl::toPercentEncoding(publishedName, "/"));
    const QString version = QString::fromLatin1(QUrl::toPercentEncoding(fileVersion(publishedName)));
    return QStringLiteral("<script type=\"text/javascript\"  src='") + name + QStringLiteral("?v=")
           + version + QStringLiteral("'></script>");
}

void WebLibraries::map(XmlMappingContext &ctx)
{
    if (ctx.isReading())
        m_privateIdentifier.clear();
    // The blog's delete secret is kept enciphered, as passwords are; an
    // older file's plain one still reads. A model keeps none.
    EncryptedString stored;
    if (!m_storedWithoutIdentifier)
        stored.setText(m_privateIdentifier);
    mapObject(ctx, QStringLiteral("private_identifier"), stored);
    // Whether the identifier was made for this site: an earlier version's
    // file does not say, and its site may share the model's.
    bool own = m_identifierOwn && !m_storedWithoutIdentifier;
    if (ctx.isReading())
        own = false;
    mapBool(ctx, QStringLiteral("private_identifier_own"), own);
    if (ctx.isReading()) {
        m_privateIdentifier = stored.text();
        m_identifierOwn = own;
    }
    // The earlier identifiers, enciphered as the identifier is, a space between two.
    EncryptedString earlier;
    if (!m_storedWithoutIdentifier)
        earlier.setText(m_earlierIdentifiers.join(QLatin1Char(' ')));
    mapObject(ctx, QStringLiteral("private_identifier_earlier"), earlier);
    // Only what the scripts can carry: letters and digits.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9]{16,64}")));
    if (ctx.isReading()) {
        m_earlierIdentifiers.clear();
        const QStringList lines = earlier.text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            if (plain.match(line).hasMatch() && !m_earlierIdentifiers.contains(line))
                m_earlierIdentifiers.append(line);
        }
    }
    if (ctx.isReading() && !plain.match(m_privateIdentifier).hasMatch()) {
        m_privateIdentifier = newIdentifier();
        m_identifierOwn = true;
        m_identifierCreated = true;
    }
    mapObject(ctx, QStringLiteral("web_libraries"), m_entries);
    if (ctx.isReading())
        updateFileList();
}
