/*
 * Keeps the program's preferences in settings.xml, with map() serving both reading and writing,
 * and works out the data folder that holds the file. A custom data folder is kept in a separate
 * per-user store, because it has to be known before settings.xml can be found. Profiles are
 * sub-folders of the same data folder. Their settings are read on demand into a bounded cache,
 * keyed by the profile's folder and not by its login alone.
 */
#include "project/settings/ApplicationSettings.h"
#include "core/xml/XmlRangedFields.h"

#include "core/xml/DamagedFiles.h"

#include "core/installation/InstallationData.h"
#include "core/platform/PlatformFunctions.h"
#include "project/general/SafeFileName.h"
#include "project/settings/UserSettings.h"
#include "core/modal/ModalSeam.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSettings>

#include <atomic>

namespace {

// Atomic, so that it can be read on one thread while another sets it, without a lock.
std::atomic_bool debugStacking{false};

QString withSlash(const QString &folder)
{
    // Empty stays empty: a lone "/" would turn "no folder" into the root of the file system.
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString applicationName()
{
    return QCoreApplication::applicationName();
}

ApplicationSettings::ApplicationSettings() = default;
ApplicationSettings::~ApplicationSettings() = default;

ApplicationSettings &ApplicationSettings::instance()
{
    static ApplicationSettings settings;
    return settings;
}

void ApplicationSettings::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("recent_user"), m_recentUser);
    mapByteArray(ctx, QStringLiteral("app_window_geo"), m_windowGeometry);
    mapByteArray(ctx, QStringLiteral("app_window_state"), m_windowState);
    mapBool(ctx, QStringLiteral("enable_spellchecker"), m_spellchecker);
    mapString(ctx, QStringLiteral("application_language"), m_language);
    mapString(ctx, QStringLiteral("application_style"), m_style);
    mapDateTime(ctx, QStringLiteral("last_successfull_checking_update"), m_lastUpdateCheck);
    mapInt(ctx, QStringLiteral("global_ftp_timeout"), m_ftpTimeout, 0, 3600);
    // An unset browser leaves no entry in the file; reading asks for it whatever the member holds.
    if (ctx.isReading() || !m_browser.isEmpty())
        mapString(ctx, QStringLiteral("internet_browser"), m_browser);
    mapObject(ctx, QStringLiteral("image_settings"), m_imageSettings);
    mapObject(ctx, QStringLiteral("flash_vectorisation_settings"), m_fontRendering);
    mapObject(ctx, QStringLiteral("framework_component_settings"), m_framework);
    // Only reading passes the value on to the shared flag; a save leaves what the canvas shows
    // alone.
    if (mapBool(ctx, QStringLiteral("debug_z_index"), m_debugZIndex) && ctx.isReading())
        setDebugStackingShown(m_debugZIndex);
    mapBool(ctx, QStringLiteral("enabled_LocalFlashPlayerTrust"), m_flashTrust);
    if (ctx.isReading()) {
        // Older versions kept the data folder in the file itself.
        QString legacyFolder;
        // Mapped on reading only, so the next save leaves it out of the file. From here on
        // dataFolder() follows the stored value, and that save goes to the settings.xml of the new
        // folder.
        if (mapString(ctx, QStringLiteral("custom_application_data_folder"), legacyFolder)
            && !legacyFolder.isEmpty())
            setCustomDataFolder(legacyFolder);
    }
    XmlRanged::mapPoint(ctx, QStringLiteral("inspector_position"), inspectorPosition, -100000, 100000);
}

QString ApplicationSettings::customDataFolder()
{
    const QString stored = userSettingsStore()->value(QStringLiteral("custom_data_folder")).toString();
    if (stored.isEmpty())
        return QString();
    // cleanPath() drops a final slash, so it is put back: "/data//web/" becomes "/data/web", then
    // "/data/web/".
    return withSlash(QDir::cleanPath(stored));
}

// The path is stored as given and cleaned when read; an empty one brings back the default folder.
// No file is moved, and cached profiles stay under the keys of their former folder.
void ApplicationSettings::setCustomDataFolder(const QString &path)
{
    userSettingsStore()->setValue(QStringLiteral("custom_data_folder"), path);
}

QString ApplicationSettings::defaultDataFolder()
{
    const QString documents = withSlash(standardFolder(0));
    const QString legacy = documents + QStringLiteral("Tamsorel3/");
    // Asked of the disk at each call: while this folder exists it wins, so the data in it stays in
    // use.
    if (QFileInfo(legacy).isDir())
        return legacy;
    return documents + applicationName() + QLatin1Char('/');
}

QString ApplicationSettings::dataFolder()
{
    const QString custom = customDataFolder();
    return custom.isEmpty() ? defaultDataFolder() : withSlash(custom);
}

QStringList ApplicationSettings::catalogueFolders()
{
    return {InstallationData::path(languagesFolder()), releasedLanguagesFolder()};
}

QString ApplicationSettings::settingsFilePath()
{
    return dataFolder() + QStringLiteral("settings.xml");
}

bool ApplicationSettings::load()
{
    QString error;
    // Taken before the reading, since map() may set another data folder on the way. Asked again
    // afterwards, settingsFilePath() could name a different file from the one that failed, and the
    // wrong one would be kept aside.
    const QString path = settingsFilePath();
    if (!loadFile(path, rootTag(), &error)) {
        qDebug() << "settings not read:" << error;
        // A file that is there but cannot be read is kept, not written over.
        if (QFileInfo::exists(path))
            DamagedFiles::keepAside(path, error);
    }
    // True in every case: without a readable file the program goes on with the values it has.
    return true;
}

bool ApplicationSettings::save()
{
    QString error;
    if (!saveFile(settingsFilePath(), rootTag(), &error)) {
        qWarning() << "settings not saved:" << error;
        return false;
    }
    return true;
}

bool ApplicationSettings::ensureSaved()
{
    if (!QFileInfo::exists(settingsFilePath()))
        save();
    // The disk is asked again instead of relying on what save() returned. A file that was already
    // there is not rewritten.
    return QFileInfo::exists(settingsFilePath());
}

QString ApplicationSettings::flashPlayerFolder()
{
    return withSlash(QDir::fromNativeSeparators(QDir::homePath()))
           + QStringLiteral("Application Data/Macromedia/Flash Player/");
}

QString ApplicationSettings::generatedFilesPattern()
{
    QString pattern = QStringLiteral(
        "tamsorel_*.html|tamsorel_*.gif|tamsorel_*.jpg|tamsorel_*.png|quorvel*.js|quorvel*.xml|"
        "quorvel*.css|quorvel.png|tamblog.php|tamsorel_private/*|tamsorel_files/*|tmsrl_generated/*|"
        "tmsrl_*|tmsrl_*.php|tmsrl_*.swf|tmsrl_*.html|tmsrl_*.xml|tmsrl_*.gif|tmsrl_*.jpg|tmsrl_*.png|"
        "tmsrl_*.xml|th_tmsrl_*.gif|th_tmsrl_*.jpg|th_tmsrl_*.png|"
        "pv_*.js|pv_*.php|pv_loading.gif");
    pattern.replace(QLatin1String("."), QLatin1String("\\."));
    pattern.replace(QLatin1String("*"), QLatin1String(".*"));
    return pattern;
}

QStringList ApplicationSettings::writableImageFormats()
{
    const QList<QByteArray> supported = QImageWriter::supportedImageFormats();
    QStringList formats;
    for (const char *format : {"JPEG", "PNG"}) {
        // Qt lists its formats in lower case, so "JPEG" is looked for as "jpeg" but returned in
        // capitals. The list keeps the order given here, not Qt's.
        if (supported.contains(QByteArray(format).toLower()))
            formats.append(QString::fromLatin1(format));
    }
    return formats;
}

QStringList ApplicationSettings::readableImageFormats()
{
    QStringList formats;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        formats.append(QString::fromLatin1(format).toLower());
    // One format, several file extensions: the others are added only where Qt does not list them,
    // so the file filter gets no pattern twice.
    if (formats.contains(QLatin1String("jpeg"))) {
        for (const QString &extra : {QStringLiteral("jpe"), QStringLiteral("jpg")}) {
            if (!formats.contains(extra))
                formats.append(extra);
        }
    }
    return formats;
}

QString ApplicationSettings::imageFileFilter()
{
    // join() writes only between the names, so the first "*." stands in front: bmp and png give
    // "*.bmp;*.png".
    return QStringLiteral("*.") + readableImageFormats().join(QStringLiteral(";*."));
}

QStringList ApplicationSettings::userLogins()
{
    QDir folder(dataFolder());
    QStringList logins;
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (name.startsWith(QLatin1Char('~')))
            continue;
        if (isProfileFolder(folder.filePath(name)))
            logins.append(name);
    }
    return logins;
}

bool ApplicationSettings::isProfileFolder(const QString &path)
{
    // A profile is a folder that holds one: its settings (kept aside when
    // they were found damaged) or its sites. Other folders of the data
    // folder (the released catalogues in "languages") are not profiles.
    static const QStringList marks{QStringLiteral("user.xml"), QStringLiteral("user.xml.damaged-*"),
                                   QStringLiteral("web_sites")};
    // One match of either kind is enough, hidden entries included. A folder that does not exist
    // lists nothing and so is no profile.
    return !QDir(path).entryList(marks, QDir::Files | QDir::Dirs | QDir::Hidden).isEmpty();
}

namespace {

// A profile's record is true of its folder: the same name in another data
// folder is another profile.
QString profileKey(const QString &login)
{
    return UserSettings::userFolder(login);
}

} // namespace

// Looks in the cache first, then on disk, and with create set falls back to a new record. Callers
// asking for the same cached profile share one object, so a change made by one is seen by the
// others.
std::shared_ptr<UserSettings> ApplicationSettings::userSettings(const QString &login, bool create)
{
    if (std::shared_ptr<UserSettings> *cached = m_profiles.object(profileKey(login)))
        return *cached;
    // The login becomes part of a path, so an unfit name is refused before load() can use it, even
    // with create set.
    if (!isSafeFileName(login))
        return nullptr;
    auto settings = std::make_shared<UserSettings>();
    if (!settings->load(login)) {
        if (!create)
            return nullptr;
        // A new object, so that nothing a failed load may have filled in is carried over.
        settings = std::make_shared<UserSettings>(login);
    }
    // Each record costs 1 against the cache's limit of 100, so the 101st pushes out the least
    // recently used. The cache owns the allocated pointer, not the settings alone: deleting it
    // gives up only the cache's share.
    m_profiles.insert(profileKey(login), new std::shared_ptr<UserSettings>(settings), 1);
    return settings;
}

bool ApplicationSettings::changeNameInCache(const QString &oldLogin, const QString &newLogin)
{
    // Checked before anything moves, because inserting under a key in use would delete the record
    // already there.
    if (m_profiles.contains(profileKey(newLogin))) {
        ModalSeam::message(nullptr, ModalQuestion::Information, QString(),
                           QStringLiteral("error ApplicationSettings::changeNameInCache"),
                           ModalQuestion::Ok, 0, QStringLiteral("ApplicationSettings"));
        return false;
    }
    // take() hands the record over without deleting it, as remove() would. Only the key changes:
    // the settings object is not told its new login. When the old login is not cached there is
    // nothing to move, and that counts as success.
    if (std::shared_ptr<UserSettings> *record = m_profiles.take(profileKey(oldLogin)))
        m_profiles.insert(profileKey(newLogin), record, 1);
    return true;
}

bool ApplicationSettings::isCached(const QString &login) const
{
    return m_profiles.contains(profileKey(login));
}

void ApplicationSettings::forgetProfile(const QString &login)
{
    // Only the cache's share goes; code still holding the record keeps a valid object, while the
    // next userSettings() call reads the disk.
    m_profiles.remove(profileKey(login));
}

bool ApplicationSettings::isDebugStackingShown()
{
    return debugStacking.load();
}

void ApplicationSettings::setDebugStackingShown(bool shown)
{
    debugStacking.store(shown);
}
