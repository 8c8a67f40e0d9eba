/*
 * Settles which language the interface speaks and loads the catalogues for it. choose() works from
 * its arguments and the one-shot file, while initialize() and alreadyRunningMessage() feed it the
 * catalogues found, the stored language and the system's. Both hand over the supported languages
 * before calling loadCatalogues(), which loads for those languages. initialize() also stores the
 * choice, so a later start begins from it.
 */
#include "app/start/InterfaceLanguage.h"

#include "app/start/MakerSite.h"
#include "core/installation/InstallationData.h"
#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"
#include "project/settings/ApplicationSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>

namespace InterfaceLanguage {

Choice choose(const QStringList &available, const QString &stored, const QString &system,
              const QString &initialLanguageFile)
{
    Choice choice;
    choice.language = stored.isEmpty() ? system : stored;

    QFile oneShot(initialLanguageFile);
    // A file that is missing or cannot be read leaves the choice as it stands.
    if (!initialLanguageFile.isEmpty() && oneShot.open(QIODevice::ReadOnly)) {
        QByteArray line = oneShot.readLine(11);
        const qsizetype zero = line.indexOf('\0');
        if (zero >= 0)
            line.truncate(zero);
        // An installer that writes the code with a line end still means that code.
        const QString requested = QString::fromLatin1(line).trimmed();
        if (!requested.isEmpty())
            choice.language = requested;
        oneShot.close();
        // Removed so that the request counts for one start; initialize() stores the result, which
        // carries it on to later ones.
        oneShot.remove();
    }

    // Checked after the override, so a bad request does not fall back to the stored language:
    // stored "fr" with a requested "xx" that has no catalogue ends as "en".
    if (!available.contains(choice.language))
        choice.language = QStringLiteral("en");

    choice.supported = available;
    // With "de", "en", "fr" available and "fr" chosen, the list becomes "fr", "de", "en". When
    // "en" was forced without having a catalogue, the list stays as found.
    if (choice.supported.contains(choice.language)) {
        choice.supported.removeAll(choice.language);
        choice.supported.prepend(choice.language);
    }
    return choice;
}

QString languagesFolder()
{
    return InstallationData::path(ApplicationSettings::languagesFolder());
}

QStringList interfaceLanguages()
{
    return availableLanguages(ApplicationSettings::catalogueFolders(), QStringLiteral("app_"));
}

void loadCatalogues(const QString &language, const QStringList &prefixes)
{
    const QStringList folders = ApplicationSettings::catalogueFolders();
    setFallbackLanguage(QStringLiteral("en"));
    // The released catalogues are loaded after the installation's, so they
    // are asked first. Qt's own catalogues (its dialogs, a text field's
    // menu, the help window's search) go in before any of ours: what a
    // translator wrote in the program's "qt_" ones completes and corrects them.
    QStringList prefixPaths;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/');
    for (const QString &prefix : prefixes)
        if (prefix == QLatin1String("qt_") || prefix == QLatin1String("qt_help_"))
            prefixPaths << qtFolder + prefix;
    // Prefix first, then folder: "app_" and "qt_" over folders A/ and B/ give A/app_, B/app_,
    // A/qt_, B/qt_. The folders must end with "/", as the prefix is appended directly.
    for (const QString &prefix : prefixes)
        for (const QString &folder : folders)
            prefixPaths << folder + prefix;
    reloadTranslations(prefixPaths);
    // The sites' languages come from their own catalogues, so they may differ from the
    // interface's.
    const QStringList siteLanguages = availableLanguages(folders, QStringLiteral("web_"));
    for (const QString &folder : folders)
        loadTranslations(folder + QStringLiteral("web_"), siteLanguages);
    setCurrentLanguage(language);
}

QString initialize()
{
    ApplicationSettings &settings = ApplicationSettings::instance();
    const QStringList available = interfaceLanguages();
    const Choice choice = choose(available, settings.applicationLanguage(), systemLanguage(),
                                 InstallationData::path(QStringLiteral("initial_language")));
    settings.setApplicationLanguage(choice.language);
    setSupportedLanguages(choice.supported);
    MakerSite::fillNamedLinks(MakerSite::address(), choice.language);
    loadCatalogues(choice.language, {QStringLiteral("app_"), QStringLiteral("qt_"),
                                     QStringLiteral("qt_help_"), QStringLiteral("quorvel_")});
    return choice.language;
}

QString alreadyRunningMessage()
{
    // The empty path keeps choose() from opening, and so removing, the one-shot file.
    const Choice choice = choose(interfaceLanguages(), ApplicationSettings::instance().applicationLanguage(),
                                 systemLanguage(), QString());
    setSupportedLanguages(choice.supported);
    loadCatalogues(choice.language, {QStringLiteral("app_")});
    return QCoreApplication::translate("MainWindow", "application already started");
}

} // namespace InterfaceLanguage
