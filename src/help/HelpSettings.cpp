/*
 * Derives the help collection's paths and language from the application settings. Those must be
 * registered with setApplicationSettings before a HelpSettings is constructed; otherwise its
 * fields stay empty and isMissing returns true.
 */
#include "help/HelpSettings.h"

#include "core/installation/InstallationData.h"
#include "project/settings/ApplicationSettings.h"

#include <QDir>

namespace {
// Not owned: the registered object must outlive its use here, or be replaced by null.
const ApplicationSettings *helpApplicationSettings = nullptr;
}

HelpSettings::HelpSettings()
{
    if (!helpApplicationSettings)
        return;
    // The collection is installed beside the products: "datas/doc/".
    const QString products =
        QDir(InstallationData::path(ApplicationSettings::productsFolder())).absolutePath();
    // cleanPath resolves the ".." and leaves no trailing slash, so one is added for the file name
    // appended below.
    installationFolder = QDir::cleanPath(products + QStringLiteral("/../doc")) + QLatin1Char('/');
    documentationSourceFolder =
        QDir(InstallationData::programFolder()).absolutePath() + QStringLiteral("/dochelpx/");
    collectionFile = installationFolder + QStringLiteral("manual.qhc");
    language = helpApplicationSettings->applicationLanguage();
}

bool HelpSettings::isMissing() const
{
    return installationFolder.isEmpty() && documentationSourceFolder.isEmpty()
        && collectionFile.isEmpty() && language.isEmpty();
}

void HelpSettings::setApplicationSettings(const ApplicationSettings *settings)
{
    helpApplicationSettings = settings;
}

const ApplicationSettings *HelpSettings::applicationSettings()
{
    return helpApplicationSettings;
}
