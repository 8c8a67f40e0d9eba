#include "app/start/StartUp.h"

#include "app/sites/EditorWorkFolder.h"
#include "app/sites/ProfileLock.h"
#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/files/FolderSwap.h"
#include "core/platform/PlatformFunctions.h"
#include "filecopy/backup/PartPaths.h"
#include "project/account/PublicationSettings.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSet>
#include <QStyle>

#include <algorithm>

namespace StartUp {

QString instanceIdentifier()
{
    return QStringLiteral("/application.") + QCoreApplication::applicationName();
}

void setupWorkingFolder()
{
    const QString folder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(folder);
    QString current = QDir::currentPath();
    if (!current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    QCoreApplication::addLibraryPath(current + QStringLiteral("bin"));
}

void loadSettings()
{
    ApplicationSettings &settings = ApplicationSettings::instance();
    const QString target = ApplicationSettings::settingsFilePath();
    const QString documentsCopy = standardFolder(0) + QStringLiteral("settings.xml");
    if (!QFile::exists(target) && QFile::exists(documentsCopy)) {
        FileSystemUtil::copyFile(documentsCopy, target);
    }
    settings.load();
}

void removeStaleTemporaries()
{
    // A replacement of the whole data folder (a previous version's files
    // brought in) cut by a crash is finished or undone first; the settings
    // read before it are read again from the folder that stands.
    const QString data = QDir::cleanPath(ApplicationSettings::dataFolder());
    if (const FolderSwap::Recovery recovery = FolderSwap::recoverInterrupted(data);
        recovery == FolderSwap::Finished || recovery == FolderSwap::Undone
        || recovery == FolderSwap::OldCopyLeft) {
        qInfo("an interrupted replacement of the data folder %s was settled", qPrintable(data));
        ApplicationSettings::instance().load();
    }
    FolderSwap::removeLeftovers(data);
    const QStringList extensions{QStringLiteral(".xml")};
    CheckedSave::removeStaleTemporaries(ApplicationSettings::dataFolder(), extensions);
    // The translation editor's catalogues, its settings and its released files.
    const QString translations = ApplicationSettings::dataFolder() + QStringLiteral("~internal/translations/");
    const QStringList catalogues{QStringLiteral(".ts"), QStringLiteral(".qm"), QStringLiteral(".xlf"),
                                 QStringLiteral(".csv"), QStringLiteral(".xml")};
    CheckedSave::removeStaleTemporaries(translations, catalogues);
    CheckedSave::removeStaleTemporaries(translations + QStringLiteral("target/"), catalogues);
    CheckedSave::removeStaleTemporaries(ApplicationSettings::releasedLanguagesFolder(), catalogues);
    // A restore unpacks its archive in its editor's own work folder: those
    // of editors that ended go, whatever a killed restore left in them;
    // another running editor's stays.
    const QStringList leftWork = EditorWorkFolder::removeUnheld();
    // The one work folder all editors shared before they had their own: a
    // restore brought the archive's copy there as any folder replacement
    // does, and one killed on the way left its new folder or its journal.
    const QString restoreWork = ApplicationSettings::dataFolder() + QStringLiteral("~temp/tamsorel_tmp");
    FolderSwap::recoverInterrupted(restoreWork);
    FolderSwap::removeLeftovers(restoreWork);
    // A backup writes its archive, a restore its folder, beside where it goes
    // under a hidden ".part" name: what a killed one left is found there.
    QStringList leftParts = leftWork;
    leftParts +=
        PartPaths::removeStaleIn(ApplicationSettings::dataFolder() + QStringLiteral("~temp"), QString());
    QSet<QString> archiveFolders;
    for (const QString &login : ApplicationSettings::userLogins()) {
        // A profile open in another editor (another session on this home
        // folder) is that editor's: its temporaries are writes under way.
        const std::unique_ptr<QLockFile> profileLock = ProfileLock::takeQuietly(login);
        if (!profileLock)
            continue;
        CheckedSave::removeStaleTemporaries(UserSettings::userFolder(login), extensions);
        leftParts += PartPaths::removeStaleIn(UserSettings::userFolder(login) + QStringLiteral("web_sites"), QString());
        const std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(login, false);
        if (!user)
            continue;
        archiveFolders.insert(QDir::cleanPath(user->backupFolder()));
        for (int site = 0; site < std::max(user->publicationSettings().siteCount(), 1); ++site) {
            const QString folder = user->siteBackupFolder(QStringLiteral("site%1").arg(site));
            if (!folder.isEmpty())
                archiveFolders.insert(QDir::cleanPath(folder));
        }
    }
    for (const QString &folder : std::as_const(archiveFolders))
        leftParts += PartPaths::removeStaleIn(folder, QStringLiteral(".zip"));
    for (const QString &left : std::as_const(leftParts))
        qWarning("unfinished file of a killed backup or restore not removed: %s", qPrintable(left));
}

void applyStyle(const QString &storedStyle)
{
    QString name = storedStyle;
    if (name.isEmpty()) {
        const QString version = windowsVersionName();
        if (version == QLatin1String("WV_98") || version == QLatin1String("WV_Me"))
            name = QStringLiteral("plastique");
        else if (version == QLatin1String("WV_XP"))
            name = QStringLiteral("qtdotnet");
    }
    if (name.isEmpty() && QApplication::style())
        name = QApplication::style()->name();
    if (!name.isEmpty())
        QApplication::setStyle(name);
    ApplicationSettings::instance().setApplicationStyle(name);
}

} // namespace StartUp
