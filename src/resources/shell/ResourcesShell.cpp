/*
 * Holds two installed hooks, the main window and the reference dialog, in storage private to the
 * file, and hands them to callers. viewReferences() goes to the dialog when one is installed;
 * otherwise it asks a Yes/No question and strips the references itself.
 */
#include "resources/shell/ResourcesShell.h"

#include "core/modal/ModalSeam.h"
#include "model/index/ElementReference.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebProject.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

ResourcesShell::MainWindowAccess *installedMainWindow = nullptr;

// A local static is built on the first call, so the dialog can be installed even during another
// file's static initialisation. It starts empty, which viewReferences() tests.
ResourcesShell::ReferenceViewer &installedReferenceViewer()
{
    static ResourcesShell::ReferenceViewer viewer;
    return viewer;
}

} // namespace

namespace ResourcesShell {

void setMainWindow(MainWindowAccess *window)
{
    installedMainWindow = window;
}

MainWindowAccess *mainWindow()
{
    return installedMainWindow;
}

void setReferenceViewer(ReferenceViewer viewer)
{
    installedReferenceViewer() = std::move(viewer);
}

bool viewReferences(QWidget *parent, int kind, const QString &id)
{
    if (installedReferenceViewer())
        return installedReferenceViewer()(parent, kind, id);
    const QString question =
        kind == 1 ? QCoreApplication::translate("ReferenceViewerControl",
                                                "This master is used in your site are you sure you want "
                                                "remove all references to this master ?")
                  : QCoreApplication::translate("ReferenceViewerControl",
                                                "This page is used in your site are you sure you want "
                                                "remove all references to this page ?");
    const int answer = ModalSeam::message(parent, ModalQuestion::Question, QCoreApplication::applicationName(),
                                          question, ModalQuestion::Yes | ModalQuestion::No, ModalQuestion::No,
                                          QStringLiteral("ReferenceViewerControl"));
    // No is the default button; whatever the answer other than Yes, the pages stay untouched.
    if (answer != ModalQuestion::Yes)
        return false;
    // The project is looked up from parent, so a parent that leads to none gives false and nothing
    // is removed.
    WebProject *project = WidgetSite::of(parent);
    if (!project)
        return false;
    // The visitor needs its id and project before the query runs; the query is limited to the
    // pages that reference id.
    ProjectVisitor visitor;
    visitor.setupDeleteReferences(id);
    visitor.setProject(project);
    project->runItemQuery(&visitor, project->pagesReferencing(ElementReference(id)));
    return true;
}

} // namespace ResourcesShell
