/*
 * Runs the main window's commands for preferences, the user account, the open site and its tools.
 * Most of the larger dialogs and tools are reached through an installed() accessor, and when it
 * returns null the command logs a line and goes no further. Commands that change the site first
 * check that the project has one open, then change it, save it and bring the page view up to date.
 * Editing the site properties is the longest path: settings and languages from before and after
 * the dialog are compared to decide which data files are touched and whether pages are rebuilt or
 * rewritten.
 */
#include "app/mainwindow/MainWindow.h"

#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ShellDialogs.h"
#include "app/services/ShellPublishing.h"
#include "app/services/ShellSiteTools.h"
#include "app/start/InterfaceLanguage.h"
#include "app/update/AppVersionManager.h"
#include "app/view/PageViewArea.h"
#include "core/browser/QvBrowserLauncher.h"
#include "help/TamsorelHelp.h"
#include "core/modal/ModalSeam.h"
#include "model/language/LanguageDependantDataProject.h"
#include "model/language/ProjectLanguages.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SiteDataFile.h"
#include "model/sitedata/SiteGlobalSettingsFile.h"
#include "model/sitedata/SitemapFile.h"
#include "project/core/PageFiles.h"
#include "project/core/PageRewrite.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "dialogs/profiles/ProfileAccountEditing.h"
#include "project/settings/FrameworkComponentSettings.h"
#include "project/settings/UserSettings.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "widgets/links/NamedUrls.h"
#include "widgets/lists/LanguageStartDialog.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

// The dialog reports a language change through its out parameter, while a moved data folder is
// found by comparing paths. A dialog that returns false ends the method before anything in the
// window is touched.
void MainWindow::editAppPreferences()
{
    ShellDialogs *dialogs = ShellDialogs::installed();
    if (!dialogs) {
        qInfo("preferences dialog not installed");
        return;
    }
    ApplicationSettings &settings = ApplicationSettings::instance();
    // Copied before the dialog opens: read afterwards, it would already be the new folder and the
    // comparison below could never differ.
    const QString dataFolderBefore = ApplicationSettings::dataFolder();
    bool languageChanged = false;
    if (!dialogs->editPreferences(this, languageChanged))
        return;
    m_ui.graphicsView->unselectAllComponents();
    m_ui.graphicsView->hideInspector();
    if (languageChanged)
        refreshTexts(true);
    if (ApplicationSettings::dataFolder() != dataFolderBefore)
        refreshUserSites();
    // Read after the dialog so that the view gets the values just chosen. They are applied on each
    // accepted dialog, changed or not.
    const FrameworkComponentSettings grid = settings.frameworkComponentSettings();
    m_ui.graphicsView->enableGridAttraction(grid.isMagneticGridEnabled(), grid.gridStep(), grid.gridSensibility());
    m_ui.graphicsView->enableAttractionInterComponents(grid.isComponentAttractionEnabled());
}

// True only when the edit was accepted, a profile could be built from the account and the
// selection took it. False therefore does not by itself mean that the user cancelled: the two
// later steps can fail after the account was edited.
bool MainWindow::editCurrentUser()
{
    std::shared_ptr<UserSettings> user = currentUserSettings();
    if (!user || !ProfileAccountEditing::edit(this, *user))
        return false;
    // Built from the settings as they stand after the edit, so the selection does not go on with
    // the host data it held before.
    PublicationProfile profile;
    if (!profile.build(user->publicationSettings()))
        return false;
    if (!selection().assign(user->login(), profile))
        return false;
    // Reached only once the selection has taken the profile, so a failed assignment leaves the
    // recent user and the site list alone.
    ApplicationSettings::instance().setRecentUser(user->login());
    refreshUserSites();
    return true;
}

namespace {

// The languages the site properties added to a multilingual site, each with
// the language its texts start as a copy of, as the user chose (Enter: the
// main language), or none when they start empty. A site that only now
// became multilingual has no language to copy from yet: its texts move to
// its main language as it is shown.
PageRewrite::LanguageStarts askLanguageStarts(QWidget *parent, const ProjectLanguages &before,
                                              const ProjectLanguages &after)
{
    // An empty result has a meaning for editWebSiteProperties: no new language has to be filled,
    // so an ordinary rebuild is enough.
    PageRewrite::LanguageStarts starts;
    if (!before.isMultilanguage() || !after.isMultilanguage())
        return starts;
    // Only languages present both before and after can be copied from. With fr and en before, and
    // en, de and es after, en is the sole source offered, and de and es each get their own dialog.
    // The removed fr is not offered.
    QStringList sources;
    for (const QString &code : after.languageCodes())
        if (before.languageCodes().contains(code))
            sources << code;
    if (sources.isEmpty())
        return starts;
    for (const QString &code : after.languageCodes()) {
        if (sources.contains(code))
            continue;
        // Added whatever the answer: the site's language switches lead to it.
        LanguageStartDialog dialog(parent, code, sources);
        const bool answered = ModalSeam::exec(&dialog, QStringLiteral("LanguageStartDialog")) == QDialog::Accepted;
        // A dialog that was not accepted gives an empty source, which stands for texts that start
        // empty.
        starts.append({code, answered ? dialog.source() : QString()});
    }
    return starts;
}

// The site's own title, description and keywords of each new language start
// as those of its source, where the user typed none.
void startSiteTexts(ProjectGeneralSettings &settings, const PageRewrite::LanguageStarts &starts)
{
    for (const PageRewrite::LanguageStart &start : starts) {
        // The casts give null when there is no data for the code or it is of another type, and the
        // test below then skips that language.
        const auto *source = dynamic_cast<const LanguageDependantDataProject *>(settings.findLanguageData(start.source));
        auto *target = dynamic_cast<LanguageDependantDataProject *>(settings.languageData(start.target, true));
        // The three texts are taken together or not at all: if the user typed only a title, the
        // empty description and keywords stay empty instead of being mixed with those of the
        // source.
        if (!source || !target || !target->title().isEmpty() || !target->description().isEmpty()
            || !target->webKeywords().isEmpty())
            continue;
        target->setTitle(source->title());
        target->setDescription(source->description());
        target->setWebKeywords(source->webKeywords());
    }
}

} // namespace

// The dialog edits copies, so leaving it without accepting changes nothing in the project. After
// acceptance the order matters: take the old state, ask about new languages, store the new state,
// then act on the differences.
void MainWindow::editWebSiteProperties(const QString &tab)
{
    // The open page is saved first because the end of this method reloads it, after its file may
    // have been rebuilt or rewritten.
    save();
    WebProject *project = m_project.get();
    ShellDialogs *dialogs = ShellDialogs::installed();
    if (!project || !project->hasOpenSite())
        return;
    if (!dialogs) {
        qInfo("site properties dialog not installed");
        return;
    }
    ProjectGeneralSettings settings = project->generalSettings();
    ProjectLanguages languages = project->languages();
    if (!dialogs->editSiteProperties(this, tab, settings, languages, m_ui.graphicsView->currentLanguage()))
        return;
    // The old settings and languages have to be copied before the setters below run, or every
    // comparison would find the new state equal to itself.
    ProjectGeneralSettings before = project->generalSettings();
    ProjectLanguages languagesBefore = project->languages();
    const PageRewrite::LanguageStarts starts = askLanguageStarts(this, languagesBefore, languages);
    // Fills the edited copy before it is handed to the project, so the copied texts are stored
    // along with what the user typed.
    startSiteTexts(settings, starts);
    project->setGeneralSettings(settings);
    project->setLanguages(languages);
    if (WebLibraries *libraries = project->webLibraries())
        libraries->updateFileList();

    // Two separate causes: rebuild regenerates the pages, password has the protected pages saved
    // again. Either one also touches the search index and refreshes the view's component data.
    bool rebuild = false;
    bool password = before.accessPassword() != settings.accessPassword();
    // Accepts null, so the callers below need not check each data file they get from the project.
    auto touch = [](SiteDataFile *file) {
        if (file)
            file->touch();
    };
    if (!languagesBefore.isEqual(languages)) {
        rebuild = true;
        project->updateElement(QStringLiteral("common_message_container"));
        touch(project->sitemap());
    }
    if (before.compressXmlDatas != settings.compressXmlDatas) {
        rebuild = true;
        project->updateElement(QStringLiteral("common_message_container"));
        touch(project->siteGlobalSettings());
        touch(project->searchIndex());
    }
    if (before.usePatchFfToOpenLink != settings.usePatchFfToOpenLink)
        touch(project->siteGlobalSettings());
    // Catches the differences that have no branch of their own above: whatever isEqual reports
    // leads to a rebuild.
    if (!before.isEqual(settings))
        rebuild = true;
    if (before.defaultMessageLanguage() != settings.defaultMessageLanguage())
        project->updateElement(QStringLiteral("common_message_container"));
    if (rebuild || password) {
        touch(project->searchIndex());
        m_ui.graphicsView->setModified(true);
        m_ui.graphicsView->refreshComponentData();
        // Only the rewrite takes the language starts. Adding de to a site in fr and en gives one
        // start and goes through the rewrite, even if its source is empty. Removing a language, or
        // going from one language to several, gives none and goes through rebuildPages.
        if (rebuild && starts.isEmpty()) {
            project->rebuildPages(true);
        } else if (rebuild) {
            // Master pages hold texts too (the menu, the header): the new
            // languages start in them as well.
            project->context().markHomePageModified();
            PageRewrite::rewrite(
                *project,
                [](WebProject &site) { return pageFileIds(site.context(), WebProject::Pages | WebProject::Templates); },
                PageRewrite::Mode::Refresh, starts);
        }
        // Independent of the branch above: when the password is the only change found, this is the
        // one step that writes pages.
        if (password)
            project->resaveProtectedPages();
    }
    project->save();
    // Needs the new languages already set in the project, as it reads them from there to correct
    // the current language and the menus.
    updateProjectLangInfos();
    m_ui.graphicsView->refreshLanguage();
    m_ui.graphicsView->reloadCurrentPage();
}

void MainWindow::on_actionThemeEditor_triggered()
{
    WebProject *project = m_project.get();
    if (!project || !project->hasOpenSite())
        return;
    ShellThemeEditor *editor = ShellThemeEditor::installed();
    if (!editor) {
        qInfo("theme editor not installed");
        return;
    }
    if (!editor->editTheme(this, project))
        return;
    // Touched before the save at the end of the method, and only after the editor reported a
    // change by returning true.
    if (SiteGlobalSettingsFile *global = project->siteGlobalSettings())
        global->touch();
    m_ui.graphicsView->refreshPageLook();
    m_ui.graphicsView->refreshAllItems();
    m_ui.graphicsView->refreshSheets();
    project->save();
}

// One translation window at a time: while m_translator is set, the command does nothing.
void MainWindow::on_aTraductor_triggered()
{
    if (m_translator)
        return;
    ShellTranslator *translator = ShellTranslator::installed();
    if (!translator) {
        qInfo("translation editor not installed");
        return;
    }
    const QString work = ApplicationSettings::dataFolder() + QStringLiteral("~internal/translations/");
    m_translator = translator->createWindow(this, work, InterfaceLanguage::languagesFolder(),
                                            ApplicationSettings::instance().applicationLanguage());
    if (m_translator) {
        // Closing the window deletes it instead of hiding it. The test at the top relies on
        // m_translator being null again after that, or the command could not open a second window
        // later.
        m_translator->setAttribute(Qt::WA_DeleteOnClose);
        m_translator->show();
    }
}

void MainWindow::managementCommentsOfBlogsComponents()
{
    if (ShellBlogComments *comments = ShellBlogComments::installed())
        comments->manage(this, selection().login(), selection().site(), QString());
    else
        qInfo("blog comments manager not installed");
}

// Needs a host but no open project: without one, the synchronisation folder is passed as an empty
// string.
void MainWindow::onManageWebSite()
{
    if (!checkHost())
        return;
    if (ShellPublishing *publishing = ShellPublishing::installed())
        publishing->manageWebSpace(this, selection().profile(), selection().site(),
                                   m_project ? m_project->context().synchroFolder() : QString());
    else
        qInfo("web space manager not installed");
}

// Asks for confirmation and leaves the work to refreshSite. The page has to be saved first, and
// Cancel is the default button, so pressing Enter by reflex regenerates nothing.
void MainWindow::refreshWebSite()
{
    if (!requireSavedPage())
        return;
    WebProject *project = m_project.get();
    if (!project || !project->hasOpenSite())
        return;
    const int answer = StylizedMessageBox::showInfo(this, tr("Need confirmation..."),
                                                    tr("Are you sure you want to refresh your Web site ?"),
                                                    tr("It will be totally regenerated."), QString(),
                                                    QDialogButtonBox::Yes | QDialogButtonBox::Cancel,
                                                    QDialogButtonBox::Cancel);
    // Every file is built and sent again: only a deliberate Yes does it.
    if (answer == QDialogButtonBox::Yes)
        refreshSite();
}

// Asks nothing, so a caller that wants a confirmation has to get it beforehand.
void MainWindow::refreshSite()
{
    WebProject *project = m_project.get();
    if (!project || !project->hasOpenSite())
        return;
    // Override cursors are stacked, so each one set needs its restore. A return added between here
    // and the end would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    project->refresh();
    project->save();
    m_ui.graphicsView->reloadCurrentPage();
    QApplication::restoreOverrideCursor();
}

// Makes the selected site the one the web space leads to, which has a sense only where the account
// holds several sites: without the multisite option the user gets a message and nothing is sent.
void MainWindow::putCurrentSiteAsGlobalHomePage()
{
    if (!checkHost())
        return;
    std::shared_ptr<UserSettings> user = currentUserSettings(true);
    if (!user)
        return;
    if (!user->publicationSettings().isMultisiteEnabled()) {
        StylizedMessageBox::showMessage(this, windowTitle(), tr("This operation needs a multisite web space."),
                                        QString(), QString(), QDialogButtonBox::Ok);
        return;
    }
    if (ShellPublishing *publishing = ShellPublishing::installed())
        publishing->redirectToSite(selection().site(), selection().profile(), this);
    else
        qInfo("site redirector not installed");
}

void MainWindow::updateProjectLangInfos()
{
    WebProject *project = m_project.get();
    if (!project)
        return;
    const ProjectLanguages &languages = project->languages();
    // Keeps the current language within the project's list. It is empty for a site in one
    // language, stays as it is while still listed, and otherwise becomes the first code: with fr
    // and en listed, a current de becomes fr. For an empty list, value(0) gives an empty string
    // instead of failing.
    if (!languages.isMultilanguage())
        m_currentLanguage.clear();
    else if (!languages.languageCodes().contains(m_currentLanguage))
        m_currentLanguage = languages.languageCodes().value(0);
    m_ui.page_panel->updateLanguages(languages);
    // The site has a part in the edit menus only through its languages (the
    // language transfer): a site alike leaves them as they are, and opening
    // one does not make every menu and icon again.
    if (m_ui.menuEdition->isEmpty() || m_editMenusTransferLanguages != languages.isMultilanguage())
        rebuildEditMenus();
}

void MainWindow::onResourcesManager()
{
    ResourcesManagerDialog::showManager(this, QString());
}

void MainWindow::launchImageExplorer()
{
    ResourcesManagerDialog::showManager(this, QStringLiteral("images"));
}

void MainWindow::launchFileExplorer()
{
    ResourcesManagerDialog::showManager(this, QStringLiteral("files"));
    m_ui.graphicsView->refreshSheets();
}

void MainWindow::on_aHelpSystem_triggered()
{
    // Set again on each call, so the help follows a language changed in the preferences since it
    // was last shown.
    TamsorelHelp::setLanguage(ApplicationSettings::instance().applicationLanguage());
    TamsorelHelp::showHelpWindow();
}

void MainWindow::about()
{
    m_ui.graphicsView->hideInspector();
    if (ShellDialogs *dialogs = ShellDialogs::installed())
        dialogs->showAbout(this);
    else
        qInfo("about box not installed");
}

// Opens the page in the browser chosen in the application settings. Without user settings or a
// launcher it does nothing and shows no message.
void MainWindow::visitCorporatePortal()
{
    if (!currentUserSettings() || !m_browser)
        return;
    m_browser->openUrl(namedUrl(QStringLiteral("corporate_site")), ApplicationSettings::instance().internetBrowser(),
                       false);
}

// Answers the update manager's request to close. Nothing is opened or closed unless the page is
// written; otherwise the user is told to save and try again.
void MainWindow::onHaveToCloseApp()
{
    if (isPageWritten()) {
        // The download page is opened before the windows close, since closing the last one can end
        // the application.
        QDesktopServices::openUrl(QUrl(namedUrl(QStringLiteral("download_url"))));
        QApplication::closeAllWindows();
        return;
    }
    StylizedMessageBox::showMessage(this, windowTitle(), tr("can't close app to download setup because page is not saved"),
                                    tr("Save the current page and retry."), QString(), QDialogButtonBox::Ok);
}

void MainWindow::launchCheckingApplicationUpdate(bool showDialog)
{
    // Each call makes its own manager. The window is its parent, so it is destroyed with the
    // window at the latest.
    auto *manager = new AppVersionManager(this);
    // Connected before start, so a signal sent while start is still running is not missed.
    connect(manager, &AppVersionManager::sig_have_to_close_app, this, &MainWindow::onHaveToCloseApp);
    manager->start(showDialog);
}
