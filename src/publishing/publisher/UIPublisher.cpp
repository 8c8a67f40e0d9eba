/*
 * Follows one publication from its start to its outcome: builds the widgets, starts a
 * PublisherThread and turns the signals it relays into console lines, label texts and bar values.
 * Between batchStarted and batchEnded these changes wait in members, and endLogChunk puts them on
 * the widgets in one go; outside a batch they show at once. At the end internal_publisherFinished
 * writes the outcome and enables the Close button. That button's enabled state also tells
 * closeEvent whether the work is over.
 */
#include "publishing/publisher/UIPublisher.h"

#include "publishing/publisher/PublisherSiteBuild.h"

#include "core/browser/QvBrowserLauncher.h"
#include "core/files/FileSystemUtil.h"
#include "generation/build/PublicationRequest.h"
#include "project/core/WebProject.h"
#include "publishing/console/ConsoleLog.h"
#include "publishing/publisher/PublisherThread.h"
#include "widgets/links/NamedUrls.h"
#include "widgets/misc/DetailledView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Gives what follows the last slash: "site/img/a.png" gives "a.png". Without a slash lastIndexOf
// returns -1, so the cut starts at 0 and the whole path comes back.
QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// The request is kept as a bare pointer and read again at the end and on closing, so it must
// outlive those uses.
UIPublisher::UIPublisher(QWidget *parent, PublicationRequest *request)
    : QDialog(parent)
    , m_request(request)
{
    m_thread = new PublisherThread(this, request);
    m_loading = new QMovie(QStringLiteral(":/images/loading.gif"), QByteArray(), this);
    // Each frame decoded once: played afresh, the animation costs the window
    // a decoding per frame for as long as the build lasts.
    m_loading->setCacheMode(QMovie::CacheAll);
    m_loading->start();
    buildForm();
    if (request->preview)
        m_lInformations->setText(tr("<b>Your Website is being prepared, please wait...</b>"));
    m_dvDetails->setDetailWidget(m_teConsole);
    m_dvDetails->setResizeWindow(false);
    m_close->setEnabled(false);
    m_lLoading->clear();
    m_lLoading->setMovie(m_loading);
    m_lCurrentFile->clear();
    m_lCurrentFileState->clear();

    connect(m_lInformations, &QLabel::linkActivated, this, &UIPublisher::lInformations_linkActivated);
    PublisherThread *t = m_thread;
    connect(t, &PublisherThread::publisherStarted, this, &UIPublisher::internal_publisherStarted);
    connect(t, &PublisherThread::publisherFinished, this, &UIPublisher::internal_publisherFinished);
    connect(t, &PublisherThread::busyChanged, this, &UIPublisher::internal_busyChanged);
    connect(t, &PublisherThread::stateChanged, this, &UIPublisher::internal_stateChanged);
    connect(t, &PublisherThread::statusChanged, this, &UIPublisher::internal_statusChanged);
    connect(t, &PublisherThread::transfersQueued, this, &UIPublisher::internal_transfersQueued);
    connect(t, &PublisherThread::transfertStarted, this, &UIPublisher::internal_transfertStarted);
    connect(t, &PublisherThread::bytesUploaded, this, &UIPublisher::internal_bytesUploaded);
    connect(t, &PublisherThread::transfertFinished, this, &UIPublisher::internal_transfertFinished);
    connect(t, &PublisherThread::resourceRemoved, this, &UIPublisher::internal_resourceRemoved);
    connect(t, &PublisherThread::message, this, &UIPublisher::internal_message);
    connect(t, &PublisherThread::generalInformations, this, &UIPublisher::internal_generalInformations);
    connect(t, &PublisherThread::informations, this, &UIPublisher::internal_informations);
    connect(t, &PublisherThread::consoleInformations, this, &UIPublisher::internal_consoleInformations);
    connect(t, &PublisherThread::generationProgress, this, &UIPublisher::internal_generationProgress);
    connect(t->reports(), &BatchedReports::batchStarted, this, &UIPublisher::beginLogChunk);
    connect(t->reports(), &BatchedReports::batchEnded, this, &UIPublisher::endLogChunk);
    connect(m_dvDetails, &DetailledView::updateGeometryRequested, this, &UIPublisher::updateGeometryRequested);
    // Started last, once the slots are connected, so that the first reports find them.
    m_thread->startPublication();
}

// The thread is a child, deleted by the base class destructors after this class's own members are
// gone. Its signals are blocked first, so that one emitted while it ends does not run a slot on a
// half-destroyed dialog.
UIPublisher::~UIPublisher()
{
    if (m_thread)
        m_thread->blockSignals(true);
}

void UIPublisher::buildForm()
{
    setObjectName(QStringLiteral("UIPublisher"));
    setWindowTitle(tr("Publisher"));
    resize(647, 429);
    auto *layout = new QVBoxLayout(this);
    m_lInformations = new QLabel(QStringLiteral("<b>%1</b>").arg(tr("Your Website is being published, please wait...")), this);
    m_lInformations->setObjectName(QStringLiteral("lInformations"));
    m_lInformations->setWordWrap(true);
    m_lInformations->setAlignment(Qt::AlignCenter);
    m_lInformations->setMinimumWidth(623);
    m_lInformations->setMaximumHeight(200);
    layout->addWidget(m_lInformations);
    m_pbProgress = new QProgressBar(this);
    m_pbProgress->setObjectName(QStringLiteral("pbProgress"));
    layout->addWidget(m_pbProgress);
    auto *row = new QHBoxLayout;
    row->setSpacing(3);
    m_lLoading = new QLabel(this);
    m_lLoading->setObjectName(QStringLiteral("lLoading"));
    m_lLoading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_lLoading);
    m_lCurrentFile = new QLabel(this);
    m_lCurrentFile->setObjectName(QStringLiteral("lCurrentFile"));
    // Plain text, so that a file name holding < or & is shown as it is and not read as markup.
    m_lCurrentFile->setTextFormat(Qt::PlainText);
    m_lCurrentFile->setWordWrap(true);
    m_lCurrentFile->setIndent(5);
    row->addWidget(m_lCurrentFile, 1);
    m_lCurrentFileState = new QLabel(QStringLiteral("100/100"), this);
    m_lCurrentFileState->setObjectName(QStringLiteral("lCurrentFileState"));
    m_lCurrentFileState->setTextFormat(Qt::PlainText);
    row->addWidget(m_lCurrentFileState);
    layout->addLayout(row);
    m_dvDetails = new DetailledView(this);
    m_dvDetails->setObjectName(QStringLiteral("dvDetails"));
    layout->addWidget(m_dvDetails);
    m_teConsole = new QPlainTextEdit(this);
    m_teConsole->setObjectName(QStringLiteral("teConsole"));
    m_teConsole->setReadOnly(true);
    m_teConsole->setMinimumHeight(250);
    m_teConsole->setFrameShape(QFrame::Box);
    m_teConsole->setFrameShadow(QFrame::Plain);
    m_teConsole->setTabStopDistance(40);
    m_teConsole->setMaximumBlockCount(consoleLineLimit);
    m_teConsole->setStyleSheet(QStringLiteral("QPlainTextEdit{color:white;background-color:black}"
                                              "QPlainTextEdit:disabled{color:grey;background-color:lightgrey}"));
    layout->addWidget(m_teConsole, 1);
    m_dbbButtons = new QDialogButtonBox(QDialogButtonBox::Abort | QDialogButtonBox::Close, this);
    m_dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    m_abort = m_dbbButtons->button(QDialogButtonBox::Abort);
    m_close = m_dbbButtons->button(QDialogButtonBox::Close);
    layout->addWidget(m_dbbButtons);
    connect(m_dbbButtons, &QDialogButtonBox::clicked, this, &UIPublisher::on_dbbButtons_clicked);
}

// Inside a batch the first message also records whether the chunk opens a new line, which
// endLogChunk passes on. For example "a.html..." on a new line, "OK" on the same one and
// "b.html..." on a new one gather as "a.html...OK", a line break, then "b.html...".
void UIPublisher::appendLog(const QString &msg, bool newline)
{
    if (!m_gatheringLog) {
        ConsoleLog::append(m_teConsole, msg, newline);
        return;
    }
    if (!m_logChunkWaiting) {
        m_logChunkWaiting = true;
        m_logChunkStartsLine = newline;
        m_logChunk = msg;
        return;
    }
    // As added one by one: a new line is begun only after some text.
    if (newline && !(m_logChunk.isEmpty() && m_teConsole->document()->isEmpty()))
        m_logChunk += QLatin1Char('\n');
    m_logChunk += msg;
}

// Until endLogChunk runs, log text, bar values and label texts are held back; a begin without its
// end would leave them unseen.
void UIPublisher::beginLogChunk()
{
    m_gatheringLog = true;
}

// The first change since the last showing starts from the widget's values, later ones from those
// still waiting, so that successive changes in a batch add up. Outside a batch the result is shown
// before returning.
void UIPublisher::changeBar(const std::function<void(int &, int &, int &)> &change)
{
    if (!m_barWaiting) {
        m_barMinimum = m_pbProgress->minimum();
        m_barMaximum = m_pbProgress->maximum();
        m_barValue = m_pbProgress->value();
    }
    change(m_barMinimum, m_barMaximum, m_barValue);
    m_barWaiting = true;
    if (!m_gatheringLog)
        showWaiting();
}

// Waiting texts are keyed by label: a later text of the same batch replaces the earlier one.
void UIPublisher::showText(QLabel *label, const QString &text)
{
    if (m_gatheringLog)
        m_textsWaiting[label] = text;
    else
        label->setText(text);
}

void UIPublisher::showWaiting()
{
    if (m_barWaiting) {
        m_barWaiting = false;
        // The range goes first, since QProgressBar ignores a value outside its current range:
        // going from 0-100 to 0-5000 with the value 3000, setting the value first would leave the
        // bar where it was.
        m_pbProgress->setRange(m_barMinimum, m_barMaximum);
        m_pbProgress->setValue(m_barValue);
    }
    for (auto it = m_textsWaiting.cbegin(); it != m_textsWaiting.cend(); ++it)
        it.key()->setText(it.value());
    m_textsWaiting.clear();
}

void UIPublisher::endLogChunk()
{
    m_gatheringLog = false;
    showWaiting();
    // A batch that moved the bar or changed a label without logging adds nothing to the console,
    // not even an empty line.
    if (!m_logChunkWaiting)
        return;
    m_logChunkWaiting = false;
    ConsoleLog::append(m_teConsole, m_logChunk, m_logChunkStartsLine);
    m_logChunk.clear();
}

void UIPublisher::appendLog(const QString &msg)
{
    appendLog(msg, true);
}

void UIPublisher::internal_publisherStarted()
{
    appendLog(QStringLiteral("*** ") + tr("Synchronization started"));
}

void UIPublisher::internal_busyChanged(bool busy)
{
    setCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
}

void UIPublisher::internal_stateChanged(const Publisher::State &state)
{
    appendLog(QStringLiteral("*** ") + Publisher::stateText(state));
}

// Makes the bar count bytes. QProgressBar holds ints, so a total of 3,000,000,000 is cut to
// 2,147,483,647, and internal_bytesUploaded caps the value the same way. A total of 0 gives the
// range 0 to 0, which Qt shows as a busy bar.
void UIPublisher::internal_transfersQueued(qint64 totalBytes)
{
    changeBar([totalBytes](int &minimum, int &maximum, int &) {
        minimum = 0;
        maximum = int(qMin<qint64>(totalBytes, INT_MAX));
    });
}

void UIPublisher::internal_statusChanged(const Publisher::Status &status)
{
    // Relies on the order of the enumerators: a status placed between these two in
    // Publisher::Status is logged as well.
    if (status >= Publisher::MacConnectionError && status <= Publisher::TimeOut)
        appendLog(QStringLiteral("*** ") + Publisher::statusText(status));
    // The error text is asked of the thread whatever the status, so it can be logged for one that
    // the test above left out.
    const QString error = m_thread->errorMessage();
    if (!error.isEmpty())
        appendLog(error);
}

void UIPublisher::internal_transfertStarted(const PublishedElementInfo &element)
{
    const QString name = fileNameOf(element.remotePath);
    showText(m_lCurrentFile, tr("Sending File '%1'...").arg(name));
    showText(m_lCurrentFileState, QStringLiteral(".. / .."));
    // The line is left open: internal_transfertFinished adds OK or Failed to its end.
    appendLog(name + QStringLiteral("..."));
}

// Keeps one running total over the files, though transferred counts from the start of a single
// file. The previous count of the same file is taken off before the new one is added: with the bar
// at 1000 and a file last reported at 300, a report of 500 gives 1000 - 300 + 500 = 1200, and 200
// from the next file then gives 1400. This needs the reports of one file not to be interleaved
// with another's.
void UIPublisher::internal_bytesUploaded(const QString &url, qint64 transferred, qint64 total)
{
    changeBar([&](int &, int &, int &shown) {
        // A bar that was given no value yet reads below zero, which would falsify the sum.
        qint64 value = shown < 0 ? 0 : shown;
        if (!(url == m_lastFile && transferred == m_lastSent && total == m_lastTotal)) {
            if (url == m_lastFile)
                value -= m_lastSent;
            value += transferred;
            m_lastFile = url;
            m_lastSent = transferred;
            m_lastTotal = total;
        }
        shown = int(qBound<qint64>(qint64(0), value, qint64(INT_MAX)));
    });
    showText(m_lCurrentFileState, QStringLiteral("%1 / %2").arg(FileSystemUtil::sizeToString(transferred),
                                                               FileSystemUtil::sizeToString(total)));
}

void UIPublisher::internal_transfertFinished(const PublishedElementInfo &element)
{
    // Once the outcome is out, a late result would be glued onto the last console line, as it is
    // added without a new line.
    if (m_finished)
        return;
    appendLog(element.succeeded ? tr("OK") : tr("Failed"), false);
}

void UIPublisher::internal_resourceRemoved(const PublishedElementInfo &element)
{
    QString outcome = tr("Failed: delete the file on the server by hand if the site no longer needs it");
    if (element.succeeded)
        outcome = QCoreApplication::translate("QDialogButtonBox", "OK");
    appendLog(tr("Deleting %1...%2").arg(fileNameOf(element.localPath), outcome));
}

void UIPublisher::internal_message(const QString &message)
{
    appendLog(tr("Message: %1").arg(message));
}

void UIPublisher::internal_consoleInformations(const QString &msg)
{
    appendLog(msg);
}

void UIPublisher::internal_generalInformations(const QString &msg)
{
    Q_UNUSED(msg);
}

void UIPublisher::internal_informations(const QString &msg)
{
    Q_UNUSED(msg);
}

void UIPublisher::internal_generationProgress(const QString &msg, int current, int total)
{
    showText(m_lCurrentFile, msg);
    // The bar counts generation steps here, not bytes. The minimum is lowered to the total when it
    // exceeds it, as setRange would otherwise raise the maximum to the minimum.
    changeBar([&](int &minimum, int &maximum, int &value) {
        maximum = total;
        minimum = qMin(minimum, total);
        value = current;
    });
}

// Starts from the smallest size the layout accepts now, so that hidden widgets give their room
// back, and adds 50 pixels each way.
void UIPublisher::updateGeometryRequested()
{
    resize(minimumSizeHint() + QSize(50, 50));
}

// The text shown comes from the thread's status, not from the success flag. A status without a
// case leaves the label as it was.
void UIPublisher::internal_publisherFinished(bool success)
{
    Q_UNUSED(success);
    m_finished = true;
    m_abort->setEnabled(false);

    QString text;
    bool known = true;
    switch (m_thread->status()) {
    case Publisher::NoStatus:
        text = QStringLiteral("NONE CASE");
        break;
    case Publisher::MacConnectionError:
        text = tr("There is a problem connecting to your .Mac account. Please check in your system settings that you define your .Mac account.");
        break;
    case Publisher::AbortByUser:
        text = tr("end_synchro_aborted_by_user");
        break;
    case Publisher::Success:
    case Publisher::NothingToUpdate:
        appendLog(QStringLiteral("*** ") + tr("synchro_finished size=%1").arg(FileSystemUtil::sizeToString(m_thread->generatedSize())));
        text = (m_thread->status() == Publisher::NothingToUpdate
                    ? tr("your web site is already published and available at %1")
                    : tr("you_can_view_your_site at adress %1"))
                   .arg(m_request->webSiteUrl.toHtmlEscaped());
        if (!m_request->site.remoteFolder().isEmpty())
            text += QStringLiteral("<br>") + tr("you can access your web site by %1 by clicking put as principal")
                                                 .arg(m_request->urlWebSpaceRoot.toHtmlEscaped());
        text += QStringLiteral("<br><br>") + tr("warning save your site, you can can't retrieve it from internet");
        // What the site could not have, and why (read once the worker is done).
        if (const Publisher *publisher = m_thread->publisher(); publisher && publisher->siteBuild()) {
            for (const QString &notice : publisher->siteBuild()->notices())
                text += QStringLiteral("<br><br>") + notice.toHtmlEscaped();
        }
        break;
    case Publisher::Error:
        // Escaped before the line breaks become tags: in the other order the tags would be escaped
        // too and shown as text.
        text = m_thread->errorMessage().toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
        break;
    case Publisher::TimeOut:
        text = tr("end_synchro_aborted_by_timeout");
        break;
    default:
        known = false;
    }
    if (known)
        m_lInformations->setText(QStringLiteral("<center>") + text + QStringLiteral("</center>"));
    m_pbProgress->hide();
    m_lLoading->hide();
    m_lCurrentFile->hide();
    m_lCurrentFileState->hide();
    resize(minimumSizeHint() + QSize(50, 50));
    QTextCursor cursor = m_teConsole->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_teConsole->setTextCursor(cursor);
    // Must come before the reject below: closeEvent takes a disabled Close button for a running
    // publication and would ask for an abort in place of closing.
    m_close->setEnabled(true);
    if (opensSiteOnClose())
        reject();
}

// NoStatus counts as a good end for a preview, so the answer means something only after the work
// is over; both callers ask once the Close button is enabled.
bool UIPublisher::opensSiteOnClose() const
{
    const Publisher::Status status = m_thread->status();
    return m_request->preview
           && (status == Publisher::NoStatus || status == Publisher::Success || status == Publisher::NothingToUpdate);
}

// The name web_site is left to whoever listens to openWebSite, and closes the dialog; other names
// are resolved by namedUrl and go to the browser.
void UIPublisher::lInformations_linkActivated(const QString &url)
{
    if (url == QLatin1String("web_site")) {
        emit openWebSite();
        accept();
        return;
    }
    QvBrowserLauncher::open(namedUrl(url), true);
}

void UIPublisher::on_dbbButtons_clicked(QAbstractButton *button)
{
    if (button == m_abort) {
        // A press while the thread is locked is dropped, and the button stays enabled for another
        // try.
        if (m_thread->isLocked())
            return;
        m_abort->setEnabled(false);
        m_thread->abort();
    } else if (button == m_close) {
        reject();
    }
}

// Goes through close(), so that Escape and the Close button obey the conditions of closeEvent like
// the window's own close button.
void UIPublisher::reject()
{
    close();
}

// Three cases, in this order. While the thread is locked the close is refused and no abort is
// asked. While the Close button is disabled an abort is asked and the window stays until
// internal_publisherFinished enables it. Otherwise the window closes, after emitting openWebSite
// for a preview that went well.
void UIPublisher::closeEvent(QCloseEvent *event)
{
    if (m_thread->isLocked()) {
        event->ignore();
        return;
    }
    if (!m_close->isEnabled()) {
        m_thread->abort();
        event->ignore();
        return;
    }
    if (opensSiteOnClose())
        emit openWebSite();
    event->accept();
    // The base version is named on purpose: this class's reject() calls close(), which leads back
    // here.
    QDialog::reject();
}

#include "moc_UIPublisher.cpp"
