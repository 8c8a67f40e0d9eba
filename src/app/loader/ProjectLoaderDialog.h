#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "app/loader/ProjectLoaderThread.h"
#include "project/core/SiteWorkerTurn.h"

class QLabel;
class QMovie;
class QProgressBar;
class WebProject;

// The modal progress box of a site being opened: it runs the loader thread,
// shows its steps and the time it has still to take, and closes itself when
// the thread ends. Esc stops the opening of a large site at the next page
// the loader walks, until the site is shown (the site is left as it is on
// the disk); a refresh, which rewrites the
// pages, is carried to its end. While it runs the project belongs to the thread: the
// interface leaves it alone. Once closed, the project
// is the interface's again: the dialog saves it when loading brought it up to
// date, and loadResult() tells what was read.
//
// The thread tells every page it reads; the box shows the latest of them a
// few times a second. Painting the bar and the text for each page would
// hold up the window when pages are read faster than the box is drawn.
class ProjectLoaderDialog : public QDialog
{
    Q_OBJECT
public:
    ProjectLoaderDialog(QWidget *parent, WebProject *project, bool refresh, const QString &messageLanguage);
    ~ProjectLoaderDialog() override;

    void reject() override;
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *messageLabel() const { return m_label; }
    bool isLoading() const;
    // The running loader; null once it has finished.
    ProjectLoaderThread *thread() const { return m_thread; }
    // Asks the loader to stop at its next page; the dialog closes when it has.
    void requestStop();
    // Whether the user stopped the opening (Esc).
    bool stoppedByUser() const { return m_stoppedByUser; }
    // What the loader found, once it has finished (result() is the dialog's).
    const ProjectLoaderThread::Result &loadResult() const { return m_result; }

protected slots:
    void onThreadFinished();
    void onLoadingProgress(int n, int total);
    void onMessageProgress(const QString &text);

private:
    // Shows the latest progress and message told.
    void internal_showProgress();
    // Grows the box to show its texts whole.
    void fitTexts();

    static constexpr int boxWidth = 442;

    QPointer<ProjectLoaderThread> m_thread;
    QPointer<QMovie> m_movie;
    QPointer<WebProject> m_project;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_label = nullptr;
    // "Loading", then what is left to wait and how to stop it.
    QLabel *m_title = nullptr;
    bool m_refresh = false;
    bool m_stoppedByUser = false;
    // A stop was asked (by the user or for another opening).
    bool m_stopAsked = false;
    // From the loader's start, and the steps told in the last few seconds
    // (time, step): the time left is told from their pace.
    QElapsedTimer m_clock;
    static constexpr qint64 paceStartMs = 1000;
    static constexpr qint64 paceWindowMs = 3000;
    QList<QPair<qint64, int>> m_paceSamples;
    ProjectLoaderThread::Result m_result;
    // The loader's turn with the site: from the construction until the
    // thread's end is handled.
    QPointer<SiteWorkerTurn> m_turn;
    // What was told and is not shown yet.
    QTimer m_showTimer;
    int m_toldStep = -1;
    int m_toldTotal = 0;
    QString m_toldText;
    bool m_textTold = false;
};
