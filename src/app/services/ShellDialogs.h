#pragma once

#include <QString>

#include <memory>

class ProjectGeneralSettings;
class ProjectLanguages;
class QUrl;
class QWidget;
class WebProject;

// The project, page and user dialogs the main window opens (profile chooser,
// model-site chooser, HTTP authentication, preferences, site properties,
// about box). Their library installs the real ones at start-up; tests
// install fakes. Without an installed set the main window falls back to the
// least it needs to go on (see MainWindow) and logs the rest.
class ShellDialogs
{
public:
    virtual ~ShellDialogs() = default;

    // The profile chooser. True with the chosen login when accepted; on
    // refusal, goOn is cleared when the program cannot go on without a
    // profile (none exists, or no site is open).
    virtual bool chooseProfile(QWidget *parent, bool &goOn, QString &login) = 0;
    // The chooser of a model site; the chosen model folder, empty when refused.
    virtual QString chooseModelSite(QWidget *parent, const QString &title, WebProject *project,
                                    int mode) = 0;
    // Asks the user name and password for an address and stores them in the
    // login's credentials; true when accepted.
    virtual bool authenticate(QWidget *parent, const QUrl &url, const QString &login) = 0;
    // The preferences; on acceptance they are stored and saved and
    // languageChanged tells whether the interface language changed.
    virtual bool editPreferences(QWidget *parent, bool &languageChanged) = 0;
    // The site properties on copies of the settings and languages, edited in
    // place when accepted.
    virtual bool editSiteProperties(QWidget *parent, const QString &tab, ProjectGeneralSettings &settings,
                                    ProjectLanguages &languages, const QString &currentLanguage) = 0;
    virtual void showAbout(QWidget *parent) = 0;

    // The installed set; null when none.
    static ShellDialogs *installed();
    static void install(std::unique_ptr<ShellDialogs> dialogs);
};
