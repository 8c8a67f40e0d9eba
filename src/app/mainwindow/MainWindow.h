#pragma once

#include "app/actions/NamedActionRegistry.h"
#include "app/mainwindow/MainWindowForm.h"
#include "filecopy/backup/BackupSiteHost.h"
#include "project/core/ProjectPageView.h"
#include "resources/shell/ResourcesShell.h"

#include <QComboBox>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class AsyncUrlDownload;
class GlobalPageController;
class ProjectLoaderDialog;
class PublicationSettings;
class QvBrowserLauncher;
class UserSettings;
class UserWebSite;
class WebProject;
class ApplicationSettings;
class QLockFile;
namespace SiteOpening {
struct LockTaking;
}

// The program's single top-level window and the owner of what is edited: the
// one WebProject, the pages panel with the site selector on the left, the
// page view on the right, the menus and the tool bar. Its commands are
// spread over several files, one per concern:
//   MainWindow.cpp             construction, window state, title, closing
//   MainWindowMenus.cpp        the component menus and tool bar entries
//   MainWindowSites.cpp        profile choice, site switching and opening
//   MainWindowPublication.cpp  publish, preview, site visit
//   MainWindowBackup.cpp       backup, restore and import of sites
//   MainWindowCommands.cpp     preferences, settings dialogs, help, update…
class MainWindow : public QMainWindow,
                   public ProjectMainWindow,
                   public BackupSiteHost,
                   public ResourcesShell::MainWindowAccess
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The component kinds offered for insertion, in their four groups.
    static QList<QStringList> componentGroups();

    bool isPageSaved() const override;
    bool requireSavedPage();
    QString currentLanguage() const override { return m_currentLanguage; }
    void updateWindowTitle();
    void refreshTexts(bool retranslateForm);
    NamedActionRegistry &namedActions() { return m_namedActions; }
    const MainWindowForm &form() const { return m_ui; }
    // The project of the open site (a fresh one before the first opening):
    // every opening makes a project of its own, and the closed site's project
    // goes with it, so nothing of one site reaches the next.
    WebProject *project() const { return m_project.get(); }
    // The lock that keeps a second editor off the open profile, as the
    // site's own (WebProject::holdSiteLock); released when the profile closes.
    void holdProfileLock(std::unique_ptr<QLockFile> lock);
    QComboBox *siteSelector() const { return m_siteSelector; }
    // The profile and site the window works on (chosen, then switched in
    // its site selector): the window's own, nothing of the process.
    UserWebSite &selection() { return *m_selection; }
    const UserWebSite &selection() const { return *m_selection; }
    int selectedSiteIndex() const { return m_selectedSiteIndex; }
    bool isPreviewMode() const { return m_previewMode; }

    // Menus (MainWindowMenus.cpp).
    QAction *componentAction(QObject *owner, QMenu *menu, NamedActionRegistry &registry,
                             const QString &className);
    void fillComponentMenu(QObject *owner, QMenu *menu, NamedActionRegistry &registry);
    void rebuildEditMenus();
    void connectToolBarComponents();

    // Sites (MainWindowSites.cpp).
    bool chooseProfile(bool show);
    // Asks for a profile and fills its selection, leaving the signed-in one as it is.
    // The profile chosen is locked against other editors (profileLock, null
    // when it is the one this window has open); false when it is not to be
    // opened.
    bool chooseProfile(bool show, UserWebSite &chosenProfile, std::unique_ptr<QLockFile> &profileLock);
    bool saveCurrentUserSettings();
    void refreshUserSites();
    // Told on the window's thread when an opening has ended: whether the
    // site was opened.
    using OpeningDone = std::function<void(bool opened)>;
    // Opens the site and shows its home page, then tells done. The opening
    // goes on while the window's event loop turns, never in a loop of its
    // own: workers take the site's lock and read its project file, the
    // loader reads the pages behind its progress box; the window's commands
    // wait meanwhile. Asked while another opening is under way, it stops
    // that opening's reading and opens this site after it (the latest
    // request wins; the requests it replaces are told false).
    void openSite(const QString &path, bool refresh, bool applicationLanguage, OpeningDone done = {});
    // A site is being opened (its done is not told yet).
    bool isOpeningSite() const { return m_opening; }
    bool createSiteFromModel(bool mandatory, QString &modelPath);
    // The model every new site starts from.
    static QString emptyModelFolder();

    // Publication (MainWindowPublication.cpp).
    // Publishes or previews the open site a moment later; refused (the user
    // told why) when no site is open, or when the site is left meanwhile.
    void launchSynchronization(bool preview);
    bool checkHost();
    void openBrowser(const QString &address);
    // The published-site check's verdict on a downloaded page.
    static bool isGeneratedPage(const QByteArray &data);
    // Writes or removes the Flash Player trust file of the local preview.
    static void updateFlashPlayerTrust(bool enabled, const QString &flashPlayerFolder,
                                       const QString &dataFolder);

    // Backups (MainWindowBackup.cpp).
    static QString defaultBackupFileName(const QString &login, int siteIndex, const QDateTime &when);
    static QStringList forbiddenBackupFolders(const QString &documents, const QString &applications);
    void restoreConnexionSettings(QWidget *parent, const QString &path, UserSettings &user,
                                  ApplicationSettings &settings);
    // What a restore and an import do once the user has confirmed that the
    // open site is to be replaced: the site is replaced by the archive's
    // (checked as it is unpacked) or by the chosen folder, which the import
    // command found to be a site, and opened again. A failure keeps the
    // site that was open and says so.
    void restoreSiteFrom(const QString &archive);
    void importSiteFrom(const QString &folder);
    // What the refresh command does once the user has confirmed it: every
    // page and site file is marked for rebuilding and the site saved.
    void refreshSite();

    // ProjectMainWindow.
    void onPageSaved(const QString &id) override;
    void displayWarning(const QString &title, const QString &text) override;

    // BackupSiteHost.
    QString siteFolder() const override;
    bool isSiteFolder(const QString &folder) override;
    bool closeSite() override;
    void reopenSite(const QString &folder, std::function<void(bool opened)> done) override;
    bool hasMainWindow() const override { return true; }
    QString dataFolder() const override;
    QString applicationName() const override;

public slots:
    void retranslateApplication(const QString &lang);
    void switchStateMagneticGrid(bool on);
    void switchStateInterComponentAttraction(bool on);
    void onPageSettingsChanged();
    void showNormal();
    void showMaximized();
    void showZoomInitial();
    void showZoomIn();
    void showZoomOut();
    void save();
    void goPrev();
    void goNext();
    void on_menuEdition_aboutToShow();

    void raiseMenuInsertAllComponents();
    void addNewComponent();

    void startApplication();
    void changeIdentity();
    void changeWebSite(int index);
    void onTimerChangeWebSite();
    void newProject();

    void webSynchronization();
    void previewSite();
    void launchWebSite();
    void visitCurrentSite();
    void retrievePublishedSite(bool ok, const QByteArray &data);
    void slot_temporizedOpeningBrowser();

    void on_aBackupWebSite_triggered();
    void on_aRestoreWebSite_triggered();
    void on_aImportWebSite_triggered();

    void on_aTraductor_triggered();
    void on_aHelpSystem_triggered();
    void on_actionThemeEditor_triggered();
    void editAppPreferences();
    void onResourcesManager();
    void launchImageExplorer();
    void launchFileExplorer();
    bool editCurrentUser();
    void onManageWebSite();
    void putCurrentSiteAsGlobalHomePage();
    void managementCommentsOfBlogsComponents();
    void refreshWebSite();
    void editWebSiteProperties(const QString &tab);
    void editWebSiteProperties() { editWebSiteProperties(QString()); }
    void updateProjectLangInfos();
    void about();
    void visitCorporatePortal();
    void onHaveToCloseApp();
    void launchCheckingApplicationUpdate(bool showDialog);
    void launchCheckingApplicationUpdate() { launchCheckingApplicationUpdate(true); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // While one lasts, a command works on the open site over the event loop
    // (a publication, a backup): a site picked meanwhile is opened once the
    // last one ends, never under it.
    class SiteInUse
    {
    public:
        explicit SiteInUse(MainWindow &window);
        ~SiteInUse();
        SiteInUse(const SiteInUse &) = delete;
        SiteInUse &operator=(const SiteInUse &) = delete;

    private:
        QPointer<MainWindow> m_window;
    };
    // While one lasts, the open site is being replaced (a restore, an
    // import), from the command to the end of the replaced site's opening:
    // a site picked meanwhile is neither selected nor opened, as the site
    // being replaced would be left, or another site replaced in its place;
    // the latest pick is carried out once the last one ends.
    class SiteReplacement
    {
    public:
        explicit SiteReplacement(MainWindow &window);
        ~SiteReplacement() { end(); }
        SiteReplacement(const SiteReplacement &) = delete;
        SiteReplacement &operator=(const SiteReplacement &) = delete;
        // Ends it before it goes (once).
        void end();

    private:
        QPointer<MainWindow> m_window;
    };
    // True (the user told why) when no site is open to publish or preview.
    bool refuseWithoutSite(bool preview);
    // The delayed start of a publication asked on a site.
    void startSynchronization(const QPointer<WebProject> &asked, const QString &folder, bool preview);
    void updateWindowStateActions();
    void connectActions();
    void applyMagnetismSettings();
    void releaseBeforeExit();
    // The close mode of WebProject::close for the current page as it stands
    // once every save handed to the background is over: a write that failed
    // meanwhile left the page unsaved, and closing then asks about it.
    int closingModeOfPage();
    // Whether the page is saved once its pending write has ended.
    bool isPageWritten();
    // The current login's settings, without creating them; null when none.
    std::shared_ptr<UserSettings> currentUserSettings(bool create = false) const;
    // A site's pages or project file exist but cannot be read: they are moved
    // aside before anything replaces them. False when moving failed.
    bool setAsideUnreadableSite(const QString &siteFolder);
    // Puts back the site selection of before a refused opening.
    void restoreSelection(int previousIndex);
    // Replaces the window's project by next (a new empty one when null),
    // connected to the window, the page view and the pages panel; gives back
    // the previous one (closed), cut off from the window.
    std::unique_ptr<WebProject> takeNewProject(std::unique_ptr<WebProject> next = nullptr);
    // Closes the open site, if any, with the close mode of WebProject::close,
    // and puts next (a new empty project when null) in its place; the closed
    // site is destroyed by a worker, whole. False, the site still open, when
    // the close is refused.
    bool letGoOfSite(int closeMode, std::unique_ptr<WebProject> next = nullptr);
    // One opening, from closing the open site to showing the new one's
    // page, in steps that each end by handing over to the next: the lock
    // taken elsewhere, the project file read elsewhere, the pages loaded,
    // a site made from the model when there was none, the page shown.
    struct Opening;
    struct PendingOpening;
    void startOpening(PendingOpening request);
    void onSiteLockTaken(const std::shared_ptr<Opening> &opening, SiteOpening::LockTaking taking);
    void onProjectRead(const std::shared_ptr<Opening> &opening, std::unique_ptr<WebProject> read, bool opened);
    void makeSiteFromModel(const std::shared_ptr<Opening> &opening);
    void finishOpening(const std::shared_ptr<Opening> &opening);
    void endOpening(const std::shared_ptr<Opening> &opening, bool opened);
    QString openingMessageLanguage(const Opening &opening) const;
    void setOpeningCommandsEnabled(bool enabled);
    // Another opening, or the window's close, was asked meanwhile.
    bool openingSuperseded() const { return m_pendingOpening.has_value() || m_closeAfterOpening; }
    // Runs the loader over the project's pages behind its progress box;
    // then(false) when another opening stopped it (the half-read site is
    // then let go without saving), else then(true, the pages read).
    using PagesLoaded = std::function<void(bool loaded, const QStringList &pages)>;
    void loadPages(WebProject *project, bool refresh, const QString &language, PagesLoaded then);

    MainWindowForm m_ui;
    QPointer<QWidget> m_translator;
    QPointer<GlobalPageController> m_pageController;
    QPointer<QvBrowserLauncher> m_browser;
    std::unique_ptr<WebProject> m_project;
    std::unique_ptr<UserWebSite> m_selection;
    // The lock of the profile open in this window, held until it is closed.
    std::unique_ptr<QLockFile> m_profileLock;
    QPointer<QComboBox> m_siteSelector;
    QPointer<AsyncUrlDownload> m_siteCheck;
    bool m_previewMode = false;
    int m_selectedSiteIndex = -1;
    // The index of the site the latest switch opened (named again when a
    // later switch is refused).
    int m_openSiteIndex = -1;
    // Picks in the site selector so far: only the latest one's opening
    // decides what the selection names.
    quint64 m_sitePicks = 0;
    bool m_nextSiteIsNew = false; // the next openSite() opens a site just made from a model
    bool m_nextSiteIsCopy = false; // the next openSite() opens a copy of another site (imported)
    // An opening under way, its loader while it runs, an opening asked
    // meanwhile, and a close asked meanwhile (done once the opening ends).
    bool m_opening = false;
    QPointer<ProjectLoaderDialog> m_loader;
    struct PendingOpening
    {
        QString path;
        bool refresh = false;
        bool applicationLanguage = false;
        bool newSite = false;
        // A copy of another site (imported): it makes its own secret.
        bool copied = false;
        OpeningDone done;
    };
    std::optional<PendingOpening> m_pendingOpening;
    bool m_closeAfterOpening = false;
    // The commands working on the open site (SiteInUse) now.
    int m_siteInUse = 0;
    // The replacements of the open site (SiteReplacement) under way, and
    // whether a site was picked meanwhile (m_selectedSiteIndex names it).
    int m_siteReplacements = 0;
    bool m_pickedDuringReplacement = false;
    NamedActionRegistry m_namedActions;
    QString m_browserAddress;
    QString m_currentLanguage;
    // The edit menu holds the language transfer (rebuildEditMenus).
    bool m_editMenusTransferLanguages = false;
};
