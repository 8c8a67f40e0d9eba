#pragma once

#include <QString>

class WebPageData;
class WebProject;

// The page view as the project sees it: what it is told about the open site's
// pages, and the questions the project asks it, answered through the reference
// arguments before the project reads them. The page view (editor floor)
// implements it; connectWebProjectSignals wires a project to it.
class ProjectPageView
{
public:
    virtual ~ProjectPageView() = default;

    // The site the view works on from now on (wired to it); the view asks it
    // alone, never "the current site".
    virtual void onWebProject_wired(WebProject *project) { (void)project; }
    virtual void onWebProject_closed() = 0;
    virtual void onWebProject_reading_page(WebPageData *page) = 0;
    virtual void onWebProject_error_reading_page(const QString &id) = 0;
    virtual void onWebProject_error_occured(const QString &text) = 0;
    virtual void onWebProject_saving_page(WebPageData *page, bool resetModifiedFlag) = 0;
    // The page's save failed (the reason was told through the error): the
    // work it holds is unsaved again.
    virtual void onWebProject_page_not_saved(const QString &id) { (void)id; }

    // A new page is about to be added; accept false refuses it.
    virtual void onWebProject_create_new_page(WebPageData *page, bool showWizard, bool &accept) = 0;
    // The current page is about to be closed: accept false keeps it open,
    // save true saves it first.
    virtual void onConfirmationClosingCurrentPage(bool &accept, bool &save) = 0;
    // A page is about to be deleted; accept false keeps it.
    virtual void onConfirmationDeleteCurrentPage(const QString &id, bool &accept) = 0;
};

// The main window as the project sees it.
class ProjectMainWindow
{
public:
    virtual ~ProjectMainWindow() = default;

    virtual void onPageSaved(const QString &id) = 0;
    virtual void displayWarning(const QString &title, const QString &text) = 0;
};
