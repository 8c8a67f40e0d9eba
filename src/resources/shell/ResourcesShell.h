#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the resource library asks of the application around it: whether the
// page being edited is saved and which language is being edited (the main
// window), the page commands of the pages panel, and the dialog listing the
// pages that use a page or template. The application installs its answers at
// start-up; until then the library answers for itself (see each function).
namespace ResourcesShell {

// The main window as the resource library sees it.
class MainWindowAccess
{
public:
    virtual ~MainWindowAccess() = default;
    // The page being edited has no unsaved change.
    virtual bool isPageSaved() const = 0;
    // Code of the language being edited; "" when the site is not multilingual.
    virtual QString currentLanguage() const = 0;
};

// The object that carries out page commands for a pages tree (the pages
// panel); the tree's parent widget implements it.
class PageCommands
{
public:
    virtual ~PageCommands() = default;
    virtual void newPage() = 0;
    virtual void newTemplate() = 0;
    virtual void duplicatePage() = 0;
    virtual void setHomePage() = 0;
    // The links the program made to a page when it made it (the entries of
    // its master page's menus) go with the page: true when they are all that
    // leads to it. removeLinksMadeFor takes them away, once the user agreed
    // to delete the page.
    virtual bool onlyMadeLinksLeadTo(const QString &pageId) = 0;
    virtual void removeLinksMadeFor(const QString &pageId) = 0;
};

// Installs the main window (null: none). Not owned.
void setMainWindow(MainWindowAccess *window);
// The installed main window; null when there is none.
MainWindowAccess *mainWindow();

// (parent, kind 1 template or 2 page, id) -> true when the user accepted
// removing every reference to the element (done by the dialog itself).
using ReferenceViewer = std::function<bool(QWidget *, int, const QString &)>;
// Installs the dialog that lists the pages using an element (empty: the
// library's own question).
void setReferenceViewer(ReferenceViewer viewer);
// Runs the installed dialog; without one, asks the question of that dialog
// through the modal seam and, on Yes, removes the references from every page
// of the current project.
bool viewReferences(QWidget *parent, int kind, const QString &id);

} // namespace ResourcesShell
