#include "project/core/WebProjectSignals.h"

#include "project/core/WebProject.h"

#include <QByteArray>

bool connectWebProjectSignals(WebProject *project, QObject *mainWindow, QObject *pageView)
{
    if (!project || !mainWindow || !pageView)
        return false;
    struct Wire
    {
        QObject *receiver;
        const char *signal;
        const char *slot;
    };
    const Wire wires[] = {
        {mainWindow, SIGNAL(sig_page_saved(QString)), SLOT(onPageSaved(QString))},
        {pageView, SIGNAL(sig_project_closed()), SLOT(onWebProject_closed())},
        {pageView, SIGNAL(sig_reading_page(WebPageData*)), SLOT(onWebProject_reading_page(WebPageData*))},
        {pageView, SIGNAL(sig_error_reading_page(QString)),
         SLOT(onWebProject_error_reading_page(QString))},
        {pageView, SIGNAL(sig_error_occured(QString)), SLOT(onWebProject_error_occured(QString))},
        {pageView, SIGNAL(sig_saving_page(WebPageData*,bool)),
         SLOT(onWebProject_saving_page(WebPageData*,bool))},
        {pageView, SIGNAL(sig_create_new_page(WebPageData*,bool,bool&)),
         SLOT(onWebProject_create_new_page(WebPageData*,bool,bool&))},
        {pageView, SIGNAL(sig_ConfirmationClosingCurrentPage(bool&,bool&)),
         SLOT(onConfirmationClosingCurrentPage(bool&,bool&))},
        {pageView, SIGNAL(sig_ConfirmationDeletePage(QString,bool&)),
         SLOT(onConfirmationDeleteCurrentPage(QString,bool&))},
        {mainWindow, SIGNAL(sig_sendWarning(QString,QString)), SLOT(displayWarning(QString,QString))},
    };
    bool all = true;
    for (const Wire &wire : wires) {
        // Questions must be answered before the emitter reads the answer back.
        const bool question = QByteArray(wire.signal).contains('&');
        if (!QObject::connect(project, wire.signal, wire.receiver, wire.slot,
                              question ? Qt::DirectConnection : Qt::AutoConnection))
            all = false;
    }
    return all;
}
