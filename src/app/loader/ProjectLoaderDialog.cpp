#include "app/loader/ProjectLoaderDialog.h"

#include "app/loader/ProjectLoaderThread.h"
#include "project/core/WebProject.h"
#include "widgets/styled/WidgetUtils.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>

#include <utility>

ProjectLoaderDialog::ProjectLoaderDialog(QWidget *parent, WebProject *project, bool refresh,
                                         const QString &messageLanguage)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_project(project)
    , m_refresh(refresh)
{
    setObjectName(QStringLiteral("ProjectLoaderDialog"));
    setWindowTitle(QString());
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_progressBar = new QProgressBar(frame);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setFixedHeight(20);
    m_progressBar->setValue(0);
    // The title grows from "Loading" to the time left and how to stop, longer
    // than a line in some languages: it wraps, and the box grows to show it.
    m_title = new QLabel(frame);
    m_title->setObjectName(QStringLiteral("label_2"));
    m_title->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold;}")));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setText(tr("Loading in progress..."));
    m_label = new QLabel(frame);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}")));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setMinimumHeight(40);
    auto *movieLabel = new QLabel(frame);
    movieLabel->setObjectName(QStringLiteral("label_movie"));
    movieLabel->setFixedSize(31, 31);

    // The turning wheel beside the title, never over it; the title stays
    // centred in the box (as much room on its right as the wheel takes).
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(movieLabel, 0, Qt::AlignTop);
    titleRow->addWidget(m_title, 1);
    titleRow->addSpacing(movieLabel->width());
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 10, 12, 11);
    column->setSpacing(4);
    column->addLayout(titleRow);
    column->addWidget(m_label);
    column->addWidget(m_progressBar);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(frame);
    // As tall as its texts need at that width.
    resize(boxWidth, 1);
    fixDialogSize(this);

    // A few steps a second are enough to see the loading go on. Each step
    // shown repaints the bar at once, and the bar's fill is one Qt shares
    // out over its global pool and waits for: shown per page, a busy
    // machine made the window wait on that pool again and again.
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(250);
    connect(&m_showTimer, &QTimer::timeout, this, &ProjectLoaderDialog::internal_showProgress);

    if (m_project)
        m_turn = SiteWorkerTurn::begin(*m_project);
    m_thread = new ProjectLoaderThread(this, project, refresh, messageLanguage);
    connect(m_thread, &QThread::finished, this, &ProjectLoaderDialog::onThreadFinished);
    connect(m_thread, &ProjectLoaderThread::loadingProgress, this, &ProjectLoaderDialog::onLoadingProgress);
    connect(m_thread, &ProjectLoaderThread::messageProgress, this, &ProjectLoaderDialog::onMessageProgress);
    m_movie = new QMovie(this);
    m_movie->setFileName(QStringLiteral(":/images/loading.gif"));
    // Each frame decoded once: played afresh, the animation costs the window
    // a decoding per frame for as long as the opening lasts.
    m_movie->setCacheMode(QMovie::CacheAll);
    m_movie->start();
    movieLabel->clear();
    movieLabel->setMovie(m_movie);
    // Started from the event loop, after whoever made the dialog has
    // connected to the thread: none of its messages is missed.
    QMetaObject::invokeMethod(
        this, [this] {
            if (m_thread) {
                m_clock.start();
                m_thread->start(QThread::InheritPriority);
                // A stop asked before the start (the start clears it) holds.
                if (m_stopAsked)
                    m_thread->requestInterruption();
            }
        },
        Qt::QueuedConnection);
}

ProjectLoaderDialog::~ProjectLoaderDialog()
{
    if (m_thread) {
        // Never destroy a running thread: the dialog is only destroyed after
        // it closed, that is after the thread ended, but be sure. A dialog
        // that never ran its loader gives the project its signals back.
        m_thread->wait();
        delete m_thread;
    }
    SiteWorkerTurn::end(m_turn);
}

bool ProjectLoaderDialog::isLoading() const
{
    // From its construction until the end of its thread is handled.
    return !m_thread.isNull();
}

void ProjectLoaderDialog::reject()
{
    if (!isLoading()) {
        QDialog::reject();
        return;
    }
    // Esc: an opening stops at its next page and the box closes when the
    // loader has; a refresh rewrites pages and is never left half done.
    if (m_refresh || m_stoppedByUser)
        return;
    m_stoppedByUser = true;
    m_title->setText(tr("Stopping the opening..."));
    fitTexts();
    requestStop();
}

void ProjectLoaderDialog::onMessageProgress(const QString &text)
{
    m_toldText = text;
    m_textTold = true;
    if (!m_showTimer.isActive())
        m_showTimer.start();
}

void ProjectLoaderDialog::onLoadingProgress(int n, int total)
{
    m_toldStep = n;
    m_toldTotal = total;
    if (!m_showTimer.isActive())
        m_showTimer.start();
}

void ProjectLoaderDialog::internal_showProgress()
{
    m_showTimer.stop();
    if (m_toldStep >= 0) {
        const int done = std::exchange(m_toldStep, -1);
        m_progressBar->setRange(0, m_toldTotal - 1);
        m_progressBar->setValue(done);
        // What the opening costs: the time left at the pace of the last
        // few seconds, once there is a pace to go by. The pace since the
        // start told several times the real cost: the first second reads
        // pages while the previous site is still being let go of and every
        // kind of component is met for the first time, so it is left out.
        const qint64 elapsedMs = m_clock.isValid() ? m_clock.elapsed() : 0;
        if (elapsedMs >= paceStartMs)
            m_paceSamples.append({elapsedMs, done});
        while (m_paceSamples.size() > 2 && elapsedMs - m_paceSamples.at(1).first >= paceWindowMs)
            m_paceSamples.removeFirst();
        const auto [sinceMs, doneThen] = m_paceSamples.value(0, {elapsedMs, done});
        const qint64 spanMs = elapsedMs - sinceMs;
        const int spanDone = done - doneThen;
        if (!m_stoppedByUser && spanDone > 0 && spanMs >= paceStartMs && m_toldTotal > done) {
            const qint64 leftS = (spanMs * (m_toldTotal - done) / spanDone + 999) / 1000;
            m_title->setText(m_refresh ? tr("Loading in progress... about %n second(s) left.", nullptr, int(leftS))
                                       : tr("Loading in progress... about %n second(s) left. Esc stops the opening.",
                                            nullptr, int(leftS)));
        }
    }
    if (m_textTold) {
        m_textTold = false;
        m_label->setText(m_toldText);
    }
    fitTexts();
}

void ProjectLoaderDialog::fitTexts()
{
    // As wide as ever; as tall as the texts now shown need, never shorter
    // than it was (a box that shrinks and grows again at each step jumps).
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        setFixedHeight(needed);
}

void ProjectLoaderDialog::requestStop()
{
    m_stopAsked = true;
    if (m_thread)
        m_thread->requestInterruption();
}

void ProjectLoaderDialog::onThreadFinished()
{
    // The box ends on the thread's last step.
    internal_showProgress();
    if (m_thread) {
        m_result = m_thread->result();
        m_thread->deleteLater();
        m_thread = nullptr;
    }
    SiteWorkerTurn::end(m_turn);
    if (m_project) {
        if (m_result.needsSave && !m_result.stopped)
            m_project->save();
    }
    close();
}

#include "moc_ProjectLoaderDialog.cpp"
