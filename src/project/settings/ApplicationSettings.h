#pragma once

#include "core/xml/XmlMapping.h"
#include "model/site/OpenSite.h"
#include "project/settings/FontRenderingSettings.h"
#include "project/settings/FrameworkComponentSettings.h"
#include "project/settings/ImageImportSettings.h"

#include <QByteArray>
#include <QCache>
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class UserSettings;

// The application name set at start-up on the application object.
QString applicationName();

// The program's preferences ("settings.xml" in the data folder), the data
// folder rule, the installation folders, the fixed names of generated files,
// image format lists, and the cache of the profiles' settings.
class ApplicationSettings : public XmlMapping
{
public:
    ApplicationSettings();
    ~ApplicationSettings() override;

    static ApplicationSettings &instance();

    QString rootTag() const override { return QStringLiteral("application_settings"); }
    void map(XmlMappingContext &ctx) override;

    // --- Data folder -----------------------------------------------------------
    // The "custom_data_folder" key of the per-user settings store, cleaned, with
    // a final "/"; empty when absent.
    static QString customDataFolder();
    static void setCustomDataFolder(const QString &path);
    // Documents + "Tamsorel3/" when that folder exists, else Documents + the
    // application name + "/".
    static QString defaultDataFolder();
    static QString dataFolder();
    static QString settingsFilePath();

    // Reads the settings file; a missing or unreadable file keeps the values.
    bool load();
    // False when the file could not be written (the previous one is kept).
    bool save();
    // Saves when the file does not exist; whether it exists afterwards.
    bool ensureSaved();

    // --- Installation folders and fixed names ----------------------------------
    static QString resourcesProjectFolder() { return QStringLiteral("datas/resources_project/"); }
    static QString libraryProjectFolder() { return QStringLiteral("datas/library_project/"); }
    static QString sampleSitesFolder() { return libraryProjectFolder() + QStringLiteral("biblio_sites/projects/"); }
    static QString languagesFolder() { return QStringLiteral("datas/languages/"); }
    // The catalogues the translation editor releases: in the user's data
    // folder, since the installation may be read-only.
    static QString releasedLanguagesFolder() { return dataFolder() + QStringLiteral("languages/"); }
    // Where catalogues are read from: the installation's, then the released
    // ones, which are asked first.
    static QStringList catalogueFolders();
    static QString skinImagesFolder() { return QStringLiteral("datas/skins/default/images/"); }
    static QString productsFolder() { return QStringLiteral("datas/products/"); }
    static QString backupFolderName() { return QStringLiteral("projects_backup/"); }
    static QString flashPlayerFolder();
    static QString filePrefix() { return QStringLiteral("tmsrl_"); }
    static QString dataFilesFolderName() { return OpenSite::dataFilesFolderName(); }
    static QString privateFolderName() { return QStringLiteral("tamsorel_private"); }
    // The names of what the program puts on a server, as alternatives of one
    // regular expression (to be matched anchored).
    static QString generatedFilesPattern();

    // --- Image formats ---------------------------------------------------------
    static QStringList writableImageFormats();
    static QStringList readableImageFormats();
    static QString imageFileFilter();

    // --- Profiles --------------------------------------------------------------
    // Names of the data folder's visible sub-folders, except those starting
    // with "~", in name order ignoring case.
    static QStringList userLogins();
    // The folder holds a profile (its settings, or its sites); another
    // folder of the data folder is the program's own (the released
    // catalogues in "languages").
    static bool isProfileFolder(const QString &path);

    // The cached settings of a profile, read on first use; null when the profile
    // has no readable "user.xml" and create is false. The record stays valid for
    // its holder even after the cache evicts it. A record is kept for the
    // profile's folder (its name in the data folder of the time).
    std::shared_ptr<UserSettings> userSettings(const QString &login, bool create = false);
    // Moves a cached record to a new login; false (with a message) when the new
    // login is already cached.
    bool changeNameInCache(const QString &oldLogin, const QString &newLogin);
    bool isCached(const QString &login) const;
    // The profile's folder was removed: a profile made again under its name
    // starts from nothing, not from the removed one's settings.
    void forgetProfile(const QString &login);

    // --- Fields ----------------------------------------------------------------
    QString recentUser() const { return m_recentUser; }
    void setRecentUser(const QString &login) { m_recentUser = login; }
    bool isSpellcheckerEnabled() const { return m_spellchecker; }
    void setSpellcheckerEnabled(bool enabled) { m_spellchecker = enabled; }
    QByteArray windowState() const { return m_windowState; }
    void setWindowState(const QByteArray &state) { m_windowState = state; }
    QByteArray windowGeometry() const { return m_windowGeometry; }
    void setWindowGeometry(const QByteArray &geometry) { m_windowGeometry = geometry; }
    QDateTime lastUpdateCheck() const { return m_lastUpdateCheck; }
    void setLastUpdateCheck(const QDateTime &time) { m_lastUpdateCheck = time; }
    QString applicationLanguage() const { return m_language; }
    void setApplicationLanguage(const QString &language) { m_language = language; }
    QString applicationStyle() const { return m_style; }
    void setApplicationStyle(const QString &style) { m_style = style; }
    QString internetBrowser() const { return m_browser; }
    void setInternetBrowser(const QString &browser) { m_browser = browser; }
    int globalFtpTimeout() const { return m_ftpTimeout; }
    bool isLocalFlashPlayerTrustEnabled() const { return m_flashTrust; }
    void setLocalFlashPlayerTrustEnabled(bool on) { m_flashTrust = on; }
    // The canvas shows every component's stacking values while this is set.
    static bool isDebugStackingShown();
    static void setDebugStackingShown(bool shown);

    ImageImportSettings &imageSettings() { return m_imageSettings; }
    int maxImportSize() const { return m_imageSettings.maxImportSize(); }
    int defaultQuality() const { return m_imageSettings.defaultQuality(); }
    FrameworkComponentSettings &frameworkComponentSettings() { return m_framework; }
    void setFrameworkComponentSettings(const FrameworkComponentSettings &settings) { m_framework = settings; }
    FontRenderingSettings &fontRenderingSettings() { return m_fontRendering; }

    QPoint inspectorPosition;

private:
    QString m_recentUser;
    bool m_spellchecker = true;
    QByteArray m_windowState;
    QByteArray m_windowGeometry;
    QDateTime m_lastUpdateCheck;
    QCache<QString, std::shared_ptr<UserSettings>> m_profiles{100};
    QString m_language;
    QString m_style;
    int m_ftpTimeout = 12;
    ImageImportSettings m_imageSettings;
    QString m_browser;
    FrameworkComponentSettings m_framework;
    bool m_flashTrust = true;
    bool m_debugZIndex = false;
    FontRenderingSettings m_fontRendering;
};
