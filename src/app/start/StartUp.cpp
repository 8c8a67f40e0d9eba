#include "app/start/StartUp.h"

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/platform/PlatformFunctions.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStyle>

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
    const QStringList extensions{QStringLiteral(".xml")};
    CheckedSave::removeStaleTemporaries(ApplicationSettings::dataFolder(), extensions);
    for (const QString &login : ApplicationSettings::userLogins())
        CheckedSave::removeStaleTemporaries(UserSettings::userFolder(login), extensions);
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
