/*
 * Builds and configures the single translation editor window, or brings the one already open to
 * the front. The steps in open() depend on their order: the catalogue sets come first, then the
 * session that selects one of them, then the folders and the source language, and last initGui(),
 * which loads from all of these.
 */
#include "traductor/shell/TraductorLauncher.h"

#include "traductor/window/UITraductor.h"

#include "core/installation/InstallationData.h"
#include "core/locale/Translators.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/styled/WidgetUtils.h"

#include <QPointer>

namespace {

QPointer<UITraductor> &openTraductor()
{
    // The pointer turns null by itself when the window is destroyed, so the next open() builds a
    // new one.
    static QPointer<UITraductor> window;
    return window;
}

} // namespace

namespace TraductorLauncher {

UITraductor *current()
{
    return openTraductor().data();
}

UITraductor *open(QWidget *mainWindow, const QString &language)
{
    QPointer<UITraductor> &guard = openTraductor();
    // An open editor keeps its languages; the language argument is ignored here.
    if (guard) {
        guard->raise();
        guard->activateWindow();
        return guard;
    }
    ApplicationSettings &settings = ApplicationSettings::instance();
    auto *editor = new UITraductor(mainWindow ? mainWindow->window() : nullptr);
    guard = editor;
    const QString dataFolder = ApplicationSettings::dataFolder();
    const QString languages = InstallationData::path(ApplicationSettings::languagesFolder());
    editor->setPredefinedLanguages({QStringLiteral("pt"), QStringLiteral("es"), QStringLiteral("de"),
                                    QStringLiteral("it")});
    editor->setFilesMask({QStringLiteral("1/4|app_*.ts"), QStringLiteral("2/4|quorvel_*.ts"),
                          QStringLiteral("3/4|qt_help_*.ts"), QStringLiteral("4/4|web_*.ts")});
    // Needs the sets given above, since it looks up the remembered mask among them.
    editor->setSettingsFilePath(dataFolder + QStringLiteral("~internal/translations/traductor.xml"));
    editor->setSourcePath(languages + QStringLiteral("references/"));
    editor->setTargetPath(dataFolder + QStringLiteral("~internal/translations/target/"));
    editor->setQmPath(ApplicationSettings::releasedLanguagesFolder());
    // Set after the session was loaded, so this value replaces the remembered one.
    editor->setDeveloperInterface(true);
    editor->setAdvancedInterface(false);
    // A source language remembered by the session wins over the caller's.
    if (editor->sourceLocale().isEmpty()) {
        QString wanted = language.isEmpty() ? settings.applicationLanguage() : language;
        if (wanted.isEmpty())
            wanted = currentLanguage();
        // Without a reference catalogue in that language initGui() takes the
        // first one there is, rather than reporting a file that cannot exist.
        if (editor->hasSourceCatalogue(wanted))
            editor->setSourceLocale(wanted);
    }
    editor->initGui();
    keepOnScreen(editor);
    editor->show();
    return editor;
}

} // namespace TraductorLauncher
