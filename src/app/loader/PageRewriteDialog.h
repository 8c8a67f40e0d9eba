// The modal progress box of a rewrite of many pages (a master page's save,
// a rebuild of every page): the pages are rewritten by a worker thread while the window stays alive and shows "page i
// of n". The rewrite cannot be dismissed: it is carried to its end, each page
// written whole, so that no page is left as it was (built on the master page
// as it was, or made by the previous engine).
// While it runs the project belongs to the worker (a worker's turn with the
// site, the modal box keeping the user's edits away), as with the loader.
#pragma once

#include "project/core/PageRewrite.h"
#include "project/core/SiteWorkerTurn.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QLabel;
class QProgressBar;
class WebProject;

class PageRewriteDialog : public QDialog
{
    Q_OBJECT
public:
    // The worker first lists the pages, then rewrites them.
    PageRewriteDialog(QWidget *parent, WebProject *project, const PageRewrite::Listing &pages,
                      PageRewrite::Mode mode = PageRewrite::Mode::Save, const PageRewrite::LanguageStarts &starts = {});
    PageRewriteDialog(QWidget *parent, WebProject *project, const QStringList &ids,
                      PageRewrite::Mode mode = PageRewrite::Mode::Save);
    ~PageRewriteDialog() override;

    // Rewrites the pages behind the modal box and returns when every one is
    // written: what the window sets as the project's page rewriter.
    static void rewrite(QWidget *parent, WebProject &project, const PageRewrite::Listing &pages,
                        PageRewrite::Mode mode = PageRewrite::Mode::Save, const PageRewrite::LanguageStarts &starts = {});

    void reject() override;
    // From the construction until the worker's end is handled.
    bool isRewriting() const { return !m_thread.isNull(); }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *messageLabel() const { return m_label; }

signals:
    // From the worker, once per hundredth of the pages and at the last:
    // pages done of total.
    void sig_progress(int done, int total);

private:
    void on_progress(int done, int total);
    void on_finished();
    void internal_showProgress();

    QPointer<QThread> m_thread;
    QPointer<WebProject> m_project;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_label = nullptr;
    // From the construction until the worker's end is handled.
    QPointer<SiteWorkerTurn> m_turn;
    // The latest step told and not shown yet (-1: none).
    int m_toldDone = -1;
    int m_toldTotal = 0;
    QTimer m_showTimer;
};
