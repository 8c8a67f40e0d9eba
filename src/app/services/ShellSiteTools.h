#pragma once

#include <QString>

#include <memory>

class QWidget;
class WebProject;
class WebSiteEntry;

// The theme editor of the site generation: edits the open site's colour
// theme and interface colours and stores them into the site's global
// settings when accepted (true then).
class ShellThemeEditor
{
public:
    virtual ~ShellThemeEditor() = default;
    virtual bool editTheme(QWidget *parent, WebProject *project) = 0;

    static ShellThemeEditor *installed();
    static void install(std::unique_ptr<ShellThemeEditor> editor);
};

// The moderation of the blogs' comments of the selected site.
class ShellBlogComments
{
public:
    virtual ~ShellBlogComments() = default;
    virtual void manage(QWidget *parent, const QString &login, const WebSiteEntry &site,
                        const QString &text) = 0;

    static ShellBlogComments *installed();
    static void install(std::unique_ptr<ShellBlogComments> comments);
};

// The translation editor window: made (not modal) with the main window as
// parent and deleted when closed.
class ShellTranslator
{
public:
    virtual ~ShellTranslator() = default;
    // The window, set up with the work folder, sources and catalogues; null
    // when it cannot be made.
    virtual QWidget *createWindow(QWidget *parent, const QString &workFolder,
                                  const QString &languagesFolder, const QString &language) = 0;

    static ShellTranslator *installed();
    static void install(std::unique_ptr<ShellTranslator> translator);
};
