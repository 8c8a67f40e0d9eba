#include "app/loader/PageRewriteDialog.h"

#include "project/core/PageRewrite.h"
#include "project/core/WebProject.h"
#include "widgets/styled/WidgetUtils.h"

#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <utility>

namespace {

// A few steps a second are enough to see the work go on.
constexpr int progressShownEveryMs = 250;

} // namespace

PageRewriteDialog::PageRewriteDialog(QWidget *parent, WebProject *project, const QStringList &ids,
                                     PageRewrite::Mode mode)
    : PageRewriteDialog(parent, project, [ids](WebProject &) { return ids; }, mode)
{
    on_progress(0, int(ids.size()));
    internal_showProgress();
}

PageRewriteDialog::PageRewriteDialog(QWidget *parent, WebProject *project, const PageRewrite::Listing &pages,
                                     PageRewrite::Mode mode, const PageRewrite::LanguageStarts &starts)
    : QDialog(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("PageRewriteDialog"));
    setWindowTitle(tr("Saving in progress..."));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // The count comes once the worker has listed the pages.
    m_label->setText(tr("Update page %1 of %2").arg(0).arg(0));
    layout->addWidget(m_label);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 0);
    m_progressBar->setValue(0);
    layout->addWidget(m_progressBar);
    // The size of the opening's progress box.
    resize(442, 112);
    fixDialogSize(this);

    if (m_project)
        m_turn = SiteWorkerTurn::begin(*m_project);
    // The worker holds the project through a guarded pointer and the listing
    // by value; the dialog outlives it (its destructor waits).
    QPointer<WebProject> guarded = m_project;
    // The worker tells a step when the bar's hundredth changes, not each
    // page: every report wakes the interface thread, and a site of
    // thousands of pages would wake it thousands of times for a bar of a
    // hundred steps.
    m_thread = QThread::create([this, guarded, pages, mode, starts] {
        WebProject *site = guarded.data();
        if (!site)
            return;
        int toldHundredth = -1;
        PageRewrite::listAndRewrite(*site, pages, mode, starts, [this, &toldHundredth](int done, int total) {
            const int hundredth = total > 0 ? int(qint64(done) * 100 / total) : 100;
            if (hundredth == toldHundredth && done != total)
                return;
            toldHundredth = hundredth;
            emit sig_progress(done, total);
        });
    });
    connect(this, &PageRewriteDialog::sig_progress, this, &PageRewriteDialog::on_progress, Qt::QueuedConnection);
    // Shown a few times a second, not per page: each step shown repaints the
    // bar at once, and the bar's moving stripes are a fill Qt shares out
    // over its global pool and waits for.
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(progressShownEveryMs);
    connect(&m_showTimer, &QTimer::timeout, this, &PageRewriteDialog::internal_showProgress);
    connect(m_thread, &QThread::finished, this, &PageRewriteDialog::on_finished);
    // Started from the event loop (the dialog's exec()), so that the box is
    // up before the first page is written.
    QMetaObject::invokeMethod(
        this, [this] {
            if (m_thread)
                m_thread->start(QThread::InheritPriority);
        },
        Qt::QueuedConnection);
}

PageRewriteDialog::~PageRewriteDialog()
{
    if (m_thread) {
        // Never destroy a running thread; a dialog whose worker never ran
        // gives the project its signals back.
        m_thread->wait();
        delete m_thread;
    }
    SiteWorkerTurn::end(m_turn);
}

void PageRewriteDialog::rewrite(QWidget *parent, WebProject &project, const PageRewrite::Listing &pages,
                                PageRewrite::Mode mode, const PageRewrite::LanguageStarts &starts)
{
    PageRewriteDialog dialog(parent, &project, pages, mode, starts);
    dialog.exec();
}

void PageRewriteDialog::reject()
{
    // Every page is rewritten: none stays built on the previous master page.
    if (isRewriting())
        return;
    QDialog::reject();
}

void PageRewriteDialog::on_progress(int done, int total)
{
    m_toldDone = done;
    m_toldTotal = total;
    if (!m_showTimer.isActive())
        m_showTimer.start();
}

void PageRewriteDialog::internal_showProgress()
{
    m_showTimer.stop();
    if (m_toldDone < 0)
        return;
    const int done = std::exchange(m_toldDone, -1);
    m_progressBar->setRange(0, m_toldTotal);
    m_progressBar->setValue(done);
    m_label->setText(tr("Update page %1 of %2").arg(done).arg(m_toldTotal));
}

void PageRewriteDialog::on_finished()
{
    // The box ends on the last step told.
    internal_showProgress();
    if (m_thread) {
        m_thread->deleteLater();
        m_thread = nullptr;
    }
    SiteWorkerTurn::end(m_turn);
    accept();
}

#include "moc_PageRewriteDialog.cpp"
