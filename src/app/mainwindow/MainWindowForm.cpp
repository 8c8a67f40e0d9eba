/*
 * Builds the main window's fixed skeleton in one pass and gives it its words in another. setupUi
 * makes the actions first, then the page panel and page view inside a splitter, then the menu bar
 * and tool bar, and only then places the actions, because a menu can only take what already
 * exists. It ends by calling retranslateUi, which writes texts, tool tips and translatable
 * shortcuts into the same objects and can run again for another language. The objects hang below
 * the window in Qt's parent tree, so the window deletes them.
 */
#include "app/mainwindow/MainWindowForm.h"

#include "app/pages/WebPageSelectorControl.h"
#include "app/view/PageViewArea.h"
#include "widgets/styled/ScaledIcon.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct MainWindowTexts
{
    // Gives the struct a static tr() that looks texts up under "MainWindowClass" without its being
    // a QObject. The context is part of the catalogue key: under another name the existing entries
    // would not be found and the source texts would show instead.
    Q_DECLARE_TR_FUNCTIONS(MainWindowClass)
};

// The window becomes the parent and so the owner. No text is set here, so an action has no words
// until retranslateUi runs. The object name matters beyond debugging:
// MainWindow::connectToolBarComponents derives a component's class name from it.
QAction *makeAction(QMainWindow *window, const char *name, const char *icon = nullptr)
{
    auto *action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    // Without a path the action keeps an empty icon. The actions that setupUi puts on the tool bar
    // all pass one.
    if (icon)
        action->setIcon(iconAtEveryScale(QString::fromLatin1(icon)));
    return action;
}

// The parent settles who deletes the menu, but does not make it appear. setupUi must also add its
// menuAction() to the bar or to another menu.
QMenu *makeMenu(QWidget *parent, const char *name)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// Run it once per window and before anything reads the form's pointers. A second call would create
// the actions again beside the first set and point the fields at the new ones, while earlier
// connections stay on the old.
void MainWindowForm::setupUi(QMainWindow *window)
{
    // A name the window already carries wins, so code or style sheets that refer to it by that
    // name still match.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindowClass"));
    // Only a starting size, not a limit; the window can still be resized afterwards.
    window->resize(800, 521);
    // The default for tool bars that follow the window's style. mainToolBar sets its own style
    // further down, and that takes precedence.
    window->setToolButtonStyle(Qt::ToolButtonIconOnly);

    action_newWebSite = makeAction(window, "action_newWebSite");
    // On macOS, Qt guesses from an action's text whether it belongs in the application menu.
    // NoRole switches the guess off, so a translated text holding a word such as "settings" cannot
    // move the entry out of its menu.
    action_newWebSite->setMenuRole(QAction::NoRole);
    actionEdit_current_user = makeAction(window, "actionEdit_current_user");
    actionEdit_current_user->setMenuRole(QAction::NoRole);
    actionUsers_management = makeAction(window, "actionUsers_management");
    actionUsers_management->setMenuRole(QAction::NoRole);
    actionQuit = makeAction(window, "actionQuit");
    // Whatever shortcut this action is given works while any window of the application is active,
    // not just this one. The form itself sets no key for it.
    actionQuit->setShortcutContext(Qt::ApplicationShortcut);
    // On macOS the quit, about and preferences roles move their entries to the application menu.
    // On other platforms they stay in the menus they are added to below.
    actionQuit->setMenuRole(QAction::QuitRole);
    actionPrevious_page = makeAction(window, "actionPrevious_page", ":/images/Resources/actions/prev.png");
    actionNext_page = makeAction(window, "actionNext_page", ":/images/Resources/actions/next.png");
    // Each direction answers to two keys: Alt with an arrow, and the dedicated back or forward key
    // found on some keyboards. They are set here and not in retranslateUi because they do not
    // depend on the language.
    actionPrevious_page->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)});
    actionNext_page->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_Forward)});
    actionSave_page = makeAction(window, "actionSave_page", ":/images/Resources/actions/filesave.png");
    actionSite_properties =
        makeAction(window, "actionSite_properties", ":/images/Resources/actions/project_properties.png");
    actionWeb_space_management = makeAction(window, "actionWeb_space_management");
    actionWeb_space_management->setMenuRole(QAction::NoRole);
    actionBlogs_comment_management = makeAction(window, "actionBlogs_comment_management");
    actionBlogs_comment_management->setIcon(QIcon());
    actionBlogs_comment_management->setMenuRole(QAction::NoRole);
    actionPut_web_site_as_principal_site = makeAction(window, "actionPut_web_site_as_principal_site");
    actionPut_web_site_as_principal_site->setMenuRole(QAction::NoRole);
    actionRefresh_all_website =
        makeAction(window, "actionRefresh_all_website", ":/images/Resources/actions/refresh_website.png");
    actionRefresh_all_website->setMenuRole(QAction::NoRole);
    actionPage_properties = makeAction(window, "actionPage_properties");
    actionActivate_magnetic_grid = makeAction(window, "actionActivate_magnetic_grid");
    // Checkable makes the entry an on/off switch that keeps its own state. It starts unchecked, so
    // code that restores a saved setting has to call setChecked.
    actionActivate_magnetic_grid->setCheckable(true);
    actionActivate_magnetism_between_elements = makeAction(window, "actionActivate_magnetism_between_elements");
    actionActivate_magnetism_between_elements->setCheckable(true);
    actionShow_normal = makeAction(window, "actionShow_normal");
    actionShow_maximized = makeAction(window, "actionShow_maximized");
    actionZoom_Initial = makeAction(window, "actionZoom_Initial");
    actionZoom_Initial->setCheckable(false);
    actionZoom_In = makeAction(window, "actionZoom_In");
    actionZoom_Out = makeAction(window, "actionZoom_Out");
    actionApplication_update =
        makeAction(window, "actionApplication_update", ":/images/Resources/actions/update_application.png");
    actionVisit_portal = makeAction(window, "actionVisit_portal");
    actionImages_explorer =
        makeAction(window, "actionImages_explorer", ":/images/Resources/actions/image_explorer.png");
    actionFiles_explorer =
        makeAction(window, "actionFiles_explorer", ":/images/Resources/actions/files_explorer.png");
    actionTest_website = makeAction(window, "actionTest_website", ":/images/Resources/actions/preview_win.png");
    actionPublish_Website =
        makeAction(window, "actionPublish_Website", ":/images/Resources/actions/synchronize.png");
    actionVisit_website =
        makeAction(window, "actionVisit_website", ":/images/Resources/actions/visit_website.png");
    action_About = makeAction(window, "action_About");
    action_About->setMenuRole(QAction::AboutRole);
    actionShow_Undo_History = makeAction(window, "actionShow_Undo_History");
    aBackupWebSite = makeAction(window, "aBackupWebSite");
    aRestoreWebSite = makeAction(window, "aRestoreWebSite");
    aImportWebSite = makeAction(window, "aImportWebSite");
    action_Preferences = makeAction(window, "action_Preferences");
    action_Preferences->setMenuRole(QAction::PreferencesRole);
    aTraductor = makeAction(window, "aTraductor");
    // The names of the four component actions must stay "action" followed by the exact class name.
    // connectToolBarComponents cuts off the first six characters, so "actionTmsrlDataText" becomes
    // "TmsrlDataText", the key it looks up in the action registry. A renamed action would no
    // longer find its entry and its button would stay unconnected.
    actionTmsrlDataText = makeAction(window, "actionTmsrlDataText", ":/icones_components/TmsrlDataText.png");
    actionTmsrlDataImage = makeAction(window, "actionTmsrlDataImage", ":/icones_components/TmsrlDataImage.png");
    actionTmsrlDataPhotoAlbum =
        makeAction(window, "actionTmsrlDataPhotoAlbum", ":/icones_components/TmsrlDataPhotoAlbum.png");
    actionTmsrlDataButton = makeAction(window, "actionTmsrlDataButton", ":/icones_components/TmsrlDataButton.png");
    // Stands for no single component kind. connectToolBarComponents skips it in its loop and
    // connects it to the popup menu that lists the kinds.
    actionAddComponent =
        makeAction(window, "actionAddComponent", ":/icones_components/menu_insert_component.png");
    aHelpSystem = makeAction(window, "aHelpSystem", ":/images/Resources/actions/app_help.png");
    actionThemeEditor = makeAction(window, "actionThemeEditor", ":/inspectors/icone_harmony.png");

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    // Lets the central area take the keyboard focus by click as well as by Tab.
    centralWidget->setFocusPolicy(Qt::StrongFocus);
    // Passing the widget to the constructor installs the layout on it, so no setLayout call
    // follows. With zero margins the splitter reaches the edges of the central area.
    verticalLayout_2 = new QVBoxLayout(centralWidget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(4);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(centralWidget);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setOrientation(Qt::Horizontal);
    page_panel = new WebPageSelectorControl(splitter);
    page_panel->setObjectName(QStringLiteral("page_panel"));
    // The order of the addWidget calls fixes the order of the panes: the page panel comes first
    // and the page view second. For a widget that is already a child of the splitter, addWidget
    // moves it to the end.
    splitter->addWidget(page_panel);
    // A splitter holds widgets, not layouts, so this plain widget carries the layout around the
    // page view.
    verticalLayoutWidget = new QWidget(splitter);
    verticalLayoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    layout_graphicsview = new QVBoxLayout(verticalLayoutWidget);
    layout_graphicsview->setObjectName(QStringLiteral("layout_graphicsview"));
    layout_graphicsview->setSpacing(6);
    layout_graphicsview->setContentsMargins(0, 0, 0, 0);
    graphicsView = PageViewArea::create(verticalLayoutWidget);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    layout_graphicsview->addWidget(graphicsView);
    splitter->addWidget(verticalLayoutWidget);
    verticalLayout_2->addWidget(splitter);
    // The window takes ownership of the central widget and, with it, of the splitter and both
    // panes.
    window->setCentralWidget(centralWidget);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menu_Files = makeMenu(menuBar, "menu_Files");
    menuEdition = makeMenu(menuBar, "menuEdition");
    menuInsertion = makeMenu(menuBar, "menuInsertion");
    menuDisposition = makeMenu(menuBar, "menuDisposition");
    menuWeb_site = makeMenu(menuBar, "menuWeb_site");
    menuPages_Masters = makeMenu(menuBar, "menuPages_Masters");
    menuView = makeMenu(menuBar, "menuView");
    menuTools = makeMenu(menuBar, "menuTools");
    // Its parent is the Tools menu and not the bar, because it is a sub-menu; it is therefore also
    // missing from the loop that fills the bar.
    menuHelp_Pavoline_community = makeMenu(menuTools, "menuHelp_Pavoline_community");
    menu_Help = makeMenu(menuBar, "menu_Help");
    window->setMenuBar(menuBar);

    mainToolBar = new QToolBar(window);
    // QMainWindow::saveState and restoreState recognise a tool bar by its object name, so changing
    // it would lose a stored position.
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    // Takes away the handle by which the user could drag the bar.
    mainToolBar->setMovable(false);
    mainToolBar->setFloatable(true);
    mainToolBar->setOrientation(Qt::Horizontal);
    mainToolBar->setIconSize(QSize(32, 32));
    // Buttons show the icon with the action's icon text below it, which is why retranslateUi gives
    // short icon texts to many of the actions placed here.
    mainToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    window->addToolBar(Qt::TopToolBarArea, mainToolBar);

    // The order of this list is the order of the titles in the bar. The Edition, Insertion,
    // Disposition and Pages / Masters menus go in empty and get no entries in this function.
    for (QMenu *menu : {menu_Files, menuEdition, menuInsertion, menuDisposition, menuWeb_site,
                        menuPages_Masters, menuView, menuTools, menu_Help})
        menuBar->addAction(menu->menuAction());

    // From here on the actions are only placed, not created. addAction does not change an action's
    // owner, so clearing a menu later would take these entries out of it without deleting them.
    menu_Files->addAction(actionUsers_management);
    menu_Files->addAction(actionEdit_current_user);
    menu_Files->addSeparator();
    menu_Files->addAction(action_newWebSite);
    menu_Files->addAction(aBackupWebSite);
    menu_Files->addAction(aRestoreWebSite);
    menu_Files->addSeparator();
    menu_Files->addAction(aImportWebSite);
    menu_Files->addSeparator();
    menu_Files->addAction(actionQuit);

    menuWeb_site->addAction(actionSite_properties);
    menuWeb_site->addAction(actionTest_website);
    menuWeb_site->addAction(actionPublish_Website);
    menuWeb_site->addAction(actionVisit_website);
    menuWeb_site->addSeparator();
    menuWeb_site->addAction(actionImages_explorer);
    menuWeb_site->addAction(actionFiles_explorer);
    menuWeb_site->addAction(actionThemeEditor);
    menuWeb_site->addSeparator();
    menuWeb_site->addAction(actionPut_web_site_as_principal_site);
    menuWeb_site->addSeparator();
    menuWeb_site->addAction(actionRefresh_all_website);

    menuView->addAction(actionActivate_magnetism_between_elements);
    menuView->addAction(actionActivate_magnetic_grid);
    menuView->addSeparator();
    menuView->addAction(actionShow_Undo_History);
    menuView->addSeparator();
    menuView->addAction(actionZoom_Initial);
    menuView->addAction(actionZoom_In);
    menuView->addAction(actionZoom_Out);
    menuView->addSeparator();
    menuView->addAction(actionShow_maximized);
    menuView->addAction(actionShow_normal);

    menuTools->addAction(action_Preferences);
    menuTools->addSeparator();
    menuTools->addAction(actionWeb_space_management);
    menuTools->addAction(actionBlogs_comment_management);
    menuTools->addSeparator();
    // A sub-menu enters its parent menu through its own action. Being a child of menuTools would
    // not show it.
    menuTools->addAction(menuHelp_Pavoline_community->menuAction());
    menuHelp_Pavoline_community->addAction(aTraductor);

    menu_Help->addAction(aHelpSystem);
    menu_Help->addAction(actionVisit_portal);
    menu_Help->addAction(actionApplication_update);
    menu_Help->addAction(action_About);

    // Several of these actions also sit in the Web site menu. Both places share one object, so
    // disabling it or changing its icon takes effect in the menu and on the bar together, and one
    // connection serves both.
    mainToolBar->addAction(actionSave_page);
    mainToolBar->addAction(actionImages_explorer);
    mainToolBar->addAction(actionFiles_explorer);
    mainToolBar->addSeparator();
    // These four buttons do nothing until MainWindow::connectToolBarComponents gives them their
    // class name, tool tip and slot.
    mainToolBar->addAction(actionTmsrlDataButton);
    mainToolBar->addAction(actionTmsrlDataImage);
    mainToolBar->addAction(actionTmsrlDataText);
    mainToolBar->addAction(actionTmsrlDataPhotoAlbum);
    mainToolBar->addAction(actionAddComponent);
    mainToolBar->addSeparator();
    mainToolBar->addAction(actionTest_website);
    mainToolBar->addAction(actionPublish_Website);
    mainToolBar->addAction(actionVisit_website);

    // Must stay last: it dereferences the actions and menus made above, and any pointer still null
    // would crash it.
    retranslateUi(window);
}

// Creates nothing and only overwrites, so it may be called again after the application's
// translators have changed. It needs a finished setupUi. The window argument is used for the title
// alone; everything else goes through the form's fields.
void MainWindowForm::retranslateUi(QMainWindow *window)
{
    // Empties the title on each call, so code that shows a title of its own has to set it again
    // after a change of language.
    window->setWindowTitle(QString());
    action_newWebSite->setText(MainWindowTexts::tr("New site"));
    action_newWebSite->setIconText(MainWindowTexts::tr("New site"));
    action_newWebSite->setStatusTip(QString());
    actionEdit_current_user->setText(MainWindowTexts::tr("Modify publishing information"));
    actionUsers_management->setText(MainWindowTexts::tr("Users management"));
    // Texts beginning with "menu_", "toolbar_" or "tooltip_" are catalogue keys, not wording. When
    // no loaded catalogue has an entry, tr() returns its argument and the user sees "menu_Quit"
    // itself.
    actionQuit->setText(MainWindowTexts::tr("menu_Quit"));
    actionPrevious_page->setText(MainWindowTexts::tr("Previous page"));
    actionPrevious_page->setIconText(MainWindowTexts::tr("Previous page"));
    actionNext_page->setText(MainWindowTexts::tr("Next page"));
    actionNext_page->setIconText(MainWindowTexts::tr("Next page"));
    // One action has up to three wordings: the text for menus, the icon text for the tool bar
    // button and the tool tip. Separate keys let a translator shorten one without touching the
    // others.
    actionSave_page->setText(MainWindowTexts::tr("menu_Save page"));
    actionSave_page->setIconText(MainWindowTexts::tr("toolbar_Save page"));
    actionSave_page->setToolTip(MainWindowTexts::tr("tooltip_Save page"));
    // The shortcut passes through tr() so that a catalogue can choose another key for its
    // language. A translation must remain a key description QKeySequence can parse. setShortcut
    // replaces the action's whole list of shortcuts.
    actionSave_page->setShortcut(QKeySequence(MainWindowTexts::tr("Ctrl+S")));
    actionSite_properties->setText(MainWindowTexts::tr("menu_Site properties"));
    actionSite_properties->setIconText(MainWindowTexts::tr("toolbar_Site properties"));
    actionSite_properties->setToolTip(MainWindowTexts::tr("tooltip_Site properties"));
    actionSite_properties->setShortcut(QKeySequence(MainWindowTexts::tr("Ctrl+Shift+P")));
    actionWeb_space_management->setText(MainWindowTexts::tr("menu_Web space management"));
    actionBlogs_comment_management->setText(MainWindowTexts::tr("menu_Blogs comment management"));
    actionPut_web_site_as_principal_site->setText(MainWindowTexts::tr("menu_Put web site as principal site"));
    actionRefresh_all_website->setText(MainWindowTexts::tr("menu_Refresh all website"));
    actionPage_properties->setText(MainWindowTexts::tr("menu_Page properties"));
    actionPage_properties->setIconText(MainWindowTexts::tr("toolbar_Page props"));
    actionPage_properties->setToolTip(MainWindowTexts::tr("tooltip_Page properties"));
    actionActivate_magnetic_grid->setText(MainWindowTexts::tr("menu_Activate magnetic grid"));
    actionActivate_magnetism_between_elements->setText(MainWindowTexts::tr("menu_Activate magnetism between elements"));
    actionShow_normal->setText(MainWindowTexts::tr("menu_Show normal"));
    actionShow_maximized->setText(MainWindowTexts::tr("menu_Show maximized"));
    actionZoom_Initial->setText(MainWindowTexts::tr("Zoom 100%"));
    actionZoom_In->setText(MainWindowTexts::tr("Zoom In"));
    // The first plus sign joins and the second is the key: Ctrl together with "+". In the same way
    // "Ctrl+-" below means Ctrl together with "-".
    actionZoom_In->setShortcut(QKeySequence(MainWindowTexts::tr("Ctrl++")));
    actionZoom_Out->setText(MainWindowTexts::tr("Zoom Out"));
    actionZoom_Out->setShortcut(QKeySequence(MainWindowTexts::tr("Ctrl+-")));
    actionApplication_update->setText(MainWindowTexts::tr("menu_Application update"));
    actionVisit_portal->setText(MainWindowTexts::tr("menu_Visit portal"));
    actionImages_explorer->setText(MainWindowTexts::tr("menu_Images explorer"));
    actionImages_explorer->setIconText(MainWindowTexts::tr("toolbar_Images explorer"));
    actionImages_explorer->setToolTip(MainWindowTexts::tr("tooltip_Images explorer"));
    actionImages_explorer->setShortcut(QKeySequence(MainWindowTexts::tr("Ctrl+I")));
    actionFiles_explorer->setText(MainWindowTexts::tr("menu_File explorer"));
    actionFiles_explorer->setIconText(MainWindowTexts::tr("toolbar_File explorer"));
    actionFiles_explorer->setToolTip(MainWindowTexts::tr("tooltip_File explorer"));
    actionFiles_explorer->setShortcut(QKeySequence(MainWindowTexts::tr("Ctrl+F")));
    actionTest_website->setText(MainWindowTexts::tr("menu_Test website"));
    actionTest_website->setIconText(MainWindowTexts::tr("toolbar_Test website"));
    actionTest_website->setToolTip(MainWindowTexts::tr("tooltip_Test website"));
    actionTest_website->setShortcut(QKeySequence(MainWindowTexts::tr("Ctrl+T")));
    actionPublish_Website->setText(MainWindowTexts::tr("menu_Publish Website"));
    actionPublish_Website->setIconText(MainWindowTexts::tr("toolbar_Publish Website"));
    actionPublish_Website->setToolTip(MainWindowTexts::tr("tooltip_Publish Website"));
    // No tool tip is set for this one, so Qt falls back on a tip derived from the action's text.
    actionVisit_website->setText(MainWindowTexts::tr("menu_Visit website"));
    actionVisit_website->setIconText(MainWindowTexts::tr("toolbar_Visit website"));
    action_About->setText(MainWindowTexts::tr("&About tamsorel"));
    actionShow_Undo_History->setText(MainWindowTexts::tr("Show Undo History"));
    aBackupWebSite->setText(MainWindowTexts::tr("Backup Web Site"));
    aRestoreWebSite->setText(MainWindowTexts::tr("Restore Web Site"));
    aImportWebSite->setText(MainWindowTexts::tr("Import Web Site"));
    action_Preferences->setText(MainWindowTexts::tr("&Preferences"));
    aTraductor->setText(MainWindowTexts::tr("Traductor"));
    // The class name serves as text, while the button shows the short icon text. Tool tips are not
    // set here for the four component actions; connectToolBarComponents copies them from the
    // registered actions.
    actionTmsrlDataText->setText(MainWindowTexts::tr("TmsrlDataText"));
    actionTmsrlDataText->setIconText(MainWindowTexts::tr("Text"));
    actionTmsrlDataImage->setText(MainWindowTexts::tr("TmsrlDataImage"));
    actionTmsrlDataImage->setIconText(MainWindowTexts::tr("Image"));
    actionTmsrlDataPhotoAlbum->setText(MainWindowTexts::tr("TmsrlDataPhotoAlbum"));
    actionTmsrlDataPhotoAlbum->setIconText(MainWindowTexts::tr("Album"));
    actionTmsrlDataButton->setText(MainWindowTexts::tr("TmsrlDataButton"));
    actionTmsrlDataButton->setIconText(MainWindowTexts::tr("Button"));
    // With neither text nor icon text the button shows its icon alone, even under a style that
    // puts text below icons. The tool tip is then the only wording, so it has to be set
    // explicitly.
    actionAddComponent->setText(QString());
    actionAddComponent->setToolTip(MainWindowTexts::tr("add a component"));
    aHelpSystem->setText(MainWindowTexts::tr("menu_Documentation"));
    actionThemeEditor->setText(MainWindowTexts::tr("Theme Editor"));

    // An ampersand marks the next letter as the mnemonic, so "&Files" opens with Alt+F where the
    // platform supports it. Setting a menu's title also updates its entry in the bar, which needs
    // no separate call.
    menu_Files->setTitle(MainWindowTexts::tr("&Files"));
    menuEdition->setTitle(MainWindowTexts::tr("&Edition"));
    menuInsertion->setTitle(MainWindowTexts::tr("&Insertion"));
    menuDisposition->setTitle(MainWindowTexts::tr("Disposition"));
    menuWeb_site->setTitle(MainWindowTexts::tr("Web site"));
    menuPages_Masters->setTitle(MainWindowTexts::tr("Pages / Masters"));
    menuView->setTitle(MainWindowTexts::tr("&View"));
    menuTools->setTitle(MainWindowTexts::tr("&Tools"));
    menuHelp_Pavoline_community->setTitle(MainWindowTexts::tr("Help Pavoline community"));
    menu_Help->setTitle(MainWindowTexts::tr("&Help"));
}
