/*
 * Gives the window code one plain struct through which to reach the parts of its form. The
 * pointers start null and receive their objects in setupUi, so nothing may be read through them
 * earlier. The struct deletes nothing: the objects belong to the window through Qt's parent tree,
 * and the pointers dangle once the window is gone. Copying the struct copies pointers, not
 * widgets.
 */
#pragma once

#include <QString>

// Forward declarations are enough for pointer members. Code that calls into one of these classes
// has to include its header itself.
class PageViewArea;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QSplitter;
class QToolBar;
class QVBoxLayout;
class QWidget;
class WebPageSelectorControl;

// The main window's form ("MainWindowClass"): its widgets, every action with
// its texts, icon and shortcut, the menu bar and the tool bar. Texts are
// translated in the context "MainWindowClass"; the run-time menus
// ("&Edition", "&Insertion", "Disposition", "Pages / Masters") are filled by
// the main window.
struct MainWindowForm
{
    // Call it once, before any other use of the form; it runs retranslateUi itself.
    void setupUi(QMainWindow *window);
    // Call it again after a change of language; existing objects and connections are kept.
    void retranslateUi(QMainWindow *window);

    // The window is the parent of these actions, whichever menus or bars show them.
    QAction *action_newWebSite = nullptr;
    QAction *actionEdit_current_user = nullptr;
    QAction *actionUsers_management = nullptr;
    QAction *actionQuit = nullptr;
    QAction *actionPrevious_page = nullptr;
    QAction *actionNext_page = nullptr;
    QAction *actionSave_page = nullptr;
    QAction *actionSite_properties = nullptr;
    QAction *actionWeb_space_management = nullptr;
    QAction *actionBlogs_comment_management = nullptr;
    QAction *actionPut_web_site_as_principal_site = nullptr;
    QAction *actionRefresh_all_website = nullptr;
    QAction *actionPage_properties = nullptr;
    QAction *actionActivate_magnetic_grid = nullptr;
    QAction *actionActivate_magnetism_between_elements = nullptr;
    QAction *actionShow_normal = nullptr;
    QAction *actionShow_maximized = nullptr;
    QAction *actionZoom_Initial = nullptr;
    QAction *actionZoom_In = nullptr;
    QAction *actionZoom_Out = nullptr;
    QAction *actionApplication_update = nullptr;
    QAction *actionVisit_portal = nullptr;
    QAction *actionImages_explorer = nullptr;
    QAction *actionFiles_explorer = nullptr;
    QAction *actionTest_website = nullptr;
    QAction *actionPublish_Website = nullptr;
    QAction *actionVisit_website = nullptr;
    QAction *action_About = nullptr;
    QAction *actionShow_Undo_History = nullptr;
    QAction *aBackupWebSite = nullptr;
    QAction *aRestoreWebSite = nullptr;
    QAction *aImportWebSite = nullptr;
    QAction *action_Preferences = nullptr;
    QAction *aTraductor = nullptr;
    QAction *actionTmsrlDataText = nullptr;
    QAction *actionTmsrlDataImage = nullptr;
    QAction *actionTmsrlDataPhotoAlbum = nullptr;
    QAction *actionTmsrlDataButton = nullptr;
    QAction *actionAddComponent = nullptr;
    QAction *aHelpSystem = nullptr;
    QAction *actionThemeEditor = nullptr;

    // The nesting runs from the central widget through the splitter to two panes: page_panel, and
    // verticalLayoutWidget with graphicsView inside.
    QWidget *centralWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QSplitter *splitter = nullptr;
    WebPageSelectorControl *page_panel = nullptr;
    QWidget *verticalLayoutWidget = nullptr;
    QVBoxLayout *layout_graphicsview = nullptr;
    PageViewArea *graphicsView = nullptr;
    QMenuBar *menuBar = nullptr;
    QMenu *menu_Files = nullptr;
    QMenu *menuEdition = nullptr;
    QMenu *menuInsertion = nullptr;
    QMenu *menuDisposition = nullptr;
    QMenu *menuWeb_site = nullptr;
    QMenu *menuPages_Masters = nullptr;
    QMenu *menuView = nullptr;
    QMenu *menuTools = nullptr;
    // The one menu here that sits inside another, under menuTools.
    QMenu *menuHelp_Pavoline_community = nullptr;
    QMenu *menu_Help = nullptr;
    QToolBar *mainToolBar = nullptr;
};
