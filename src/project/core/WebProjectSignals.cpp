/*
 * Hands the project to the page view, then ties its signals to calls on two interfaces: saved
 * pages and warnings go to the main window, the rest to the page view. All checks come before the
 * first connection, so a refusal leaves everything as it was. Call it once for a given set of
 * objects: a second call would add a second set of connections and run each handler twice.
 */
#include "project/core/WebProjectSignals.h"

#include "project/core/ProjectPageView.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QDebug>

bool connectWebProjectSignals(WebProject *project, QObject *mainWindow, QObject *pageView)
{
    if (!project || !mainWindow || !pageView)
        return false;
    // Both forms of each object are needed: the QObject pointer anchors the connections, the
    // interface pointer is what the lambdas call.
    auto *window = dynamic_cast<ProjectMainWindow *>(mainWindow);
    auto *view = dynamic_cast<ProjectPageView *>(pageView);
    if (!window || !view) {
        qWarning() << "connectWebProjectSignals: the main window or the page view does not implement"
                      " its interface";
        return false;
    }

    // The view learns of the project before any signal connected here can reach it.
    view->onWebProject_wired(project);
    // The main window is the context object as well: Qt drops the connection when it is destroyed,
    // so the captured raw pointer is not used afterwards.
    QObject::connect(project, &WebProject::sig_page_saved, mainWindow,
                     [window](const QString &id) { window->onPageSaved(id); });
    QObject::connect(project, &WebProject::sig_sendWarning, mainWindow,
                     [window](const QString &title, const QString &text) { window->displayWarning(title, text); });

    QObject::connect(project, &WebProject::sig_project_closed, pageView,
                     [view] { view->onWebProject_closed(); });
    QObject::connect(project, &WebProject::sig_reading_page, pageView,
                     [view](WebPageData *page) { view->onWebProject_reading_page(page); });
    QObject::connect(project, &WebProject::sig_error_reading_page, pageView,
                     [view](const QString &id) { view->onWebProject_error_reading_page(id); });
    QObject::connect(project, &WebProject::sig_error_occured, pageView,
                     [view](const QString &text) { view->onWebProject_error_occured(text); });
    QObject::connect(project, &WebProject::sig_saving_page, pageView,
                     [view](WebPageData *page, bool reset) { view->onWebProject_saving_page(page, reset); });
    QObject::connect(project, &WebProject::sig_page_not_saved, pageView,
                     [view](const QString &id) { view->onWebProject_page_not_saved(id); });

    // Questions must be answered before the emitter reads the answer back.
    QObject::connect(
        project, &WebProject::sig_create_new_page, pageView,
        [view](WebPageData *page, bool showWizard, bool &accept) {
            // accept is the emitter's own variable, so what the view writes is there when the emit
            // returns.
            view->onWebProject_create_new_page(page, showWizard, accept);
        },
        Qt::DirectConnection);
    QObject::connect(
        project, &WebProject::sig_ConfirmationClosingCurrentPage, pageView,
        [view](bool &accept, bool &save) { view->onConfirmationClosingCurrentPage(accept, save); },
        Qt::DirectConnection);
    QObject::connect(
        project, &WebProject::sig_ConfirmationDeletePage, pageView,
        [view](const QString &id, bool &accept) { view->onConfirmationDeleteCurrentPage(id, accept); },
        Qt::DirectConnection);
    return true;
}
