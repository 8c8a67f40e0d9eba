/*
 * Runs the dialog that applies a site redirection: the constructor builds the widgets and starts a
 * WebSiteRedirectorThread, whose signals fill the log and ask the user to confirm. The thread's
 * finished signal clicks the Abort button, so a press by hand and the normal end share one branch
 * of on_dbbButtons_clicked, which shows the outcome and enables Close. That branch disables Abort,
 * and a click on a disabled button does nothing, so the end of an aborted thread does not run it
 * again.
 */
#include "publishing/redirect/UIWebSiteRedirector.h"

#include "core/browser/QvBrowserLauncher.h"
#include "publishing/console/ConsoleLog.h"
#include "publishing/redirect/WebSiteRedirectorThread.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/misc/DetailledView.h"
#include "widgets/styled/WidgetUtils.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

UIWebSiteRedirector::UIWebSiteRedirector(const WebSiteEntry &site, const PublicationProfile &profile,
                                         QWidget *parent)
    : QDialog(parent)
    , m_site(site)
    , m_profile(profile)
{
    buildForm();
    m_dvDetails->setDetailWidget(m_tbLog);

    m_loading = new QMovie(QStringLiteral(":/images/loading.gif"), QByteArray(), this);
    m_lLoading->setMovie(m_loading);
    m_loading->start();

    m_thread = new WebSiteRedirectorThread(m_site, m_profile, this);
    connect(m_thread, &WebSiteRedirectorThread::requestUserConfirmation, this,
            &UIWebSiteRedirector::internal_requestUserConfirmation);
    connect(m_thread, &WebSiteRedirectorThread::appendLog, this,
            qOverload<const QString &, bool>(&UIWebSiteRedirector::appendLog));
    // The end of the work runs the Abort branch: it shows the outcome.
    connect(m_thread, &QThread::finished, m_abort, &QPushButton::click);
    m_thread->start();
    // The worker emits finished from its own thread, so the click is queued until the interface
    // thread is back in its event loop. However short the work, these two lines come first and do
    // not undo what the click sets.
    m_close->setEnabled(false);
    m_abort->setEnabled(true);
}

// Signals emitted from here on, finished among them, no longer reach the log or the buttons while
// the dialog goes away.
UIWebSiteRedirector::~UIWebSiteRedirector()
{
    m_thread->blockSignals(true);
}

void UIWebSiteRedirector::buildForm()
{
    setObjectName(QStringLiteral("UIWebSiteRedirector"));
    setWindowTitle(tr("Web Site Redirector"));
    resize(390, 280);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QGridLayout;
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("lLogo"));
    logo->setPixmap(QPixmap(QStringLiteral(":/images/Resources/actions/about.png")));
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    header->addWidget(logo, 0, 0, 2, 1);
    auto *informations = new QLabel(tr("Web site redirector wizard."), this);
    informations->setObjectName(QStringLiteral("lInformations"));
    informations->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight:bold}")));
    informations->setWordWrap(true);
    header->addWidget(informations, 0, 1);
    auto *small = new QLabel(tr("This wizard let you set a principal Web site on your web hoster in case you have more than one Web site."), this);
    small->setObjectName(QStringLiteral("lSmallInformations"));
    small->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    small->setWordWrap(true);
    header->addWidget(small, 1, 1);
    layout->addLayout(header);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_lLoading = new QLabel(this);
    m_lLoading->setObjectName(QStringLiteral("lLoading"));
    // The limit of 30 by 30 with scaled contents makes the animation and the outcome picture fit
    // the same place, whatever their own sizes.
    m_lLoading->setMaximumSize(30, 30);
    m_lLoading->setScaledContents(true);
    row->addWidget(m_lLoading);
    m_lState = new QLabel(tr("Applying redirection..."), this);
    m_lState->setObjectName(QStringLiteral("lState"));
    m_lState->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    m_lState->setWordWrap(true);
    row->addWidget(m_lState, 1);
    layout->addLayout(row);

    m_dvDetails = new DetailledView(this);
    m_dvDetails->setObjectName(QStringLiteral("dvDetails"));
    layout->addWidget(m_dvDetails);
    m_tbLog = new QTextBrowser(this);
    m_tbLog->setObjectName(QStringLiteral("tbLog"));
    m_tbLog->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    layout->addWidget(m_tbLog);

    m_dbbButtons = new QDialogButtonBox(QDialogButtonBox::Abort | QDialogButtonBox::Close, this);
    m_dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    m_abort = m_dbbButtons->button(QDialogButtonBox::Abort);
    m_close = m_dbbButtons->button(QDialogButtonBox::Close);
    layout->addWidget(m_dbbButtons);
    connect(m_dbbButtons, &QDialogButtonBox::clicked, this, &UIWebSiteRedirector::on_dbbButtons_clicked);
    connect(m_lState, &QLabel::linkActivated, this, &UIWebSiteRedirector::on_lState_linkActivated);
}

void UIWebSiteRedirector::on_lState_linkActivated(const QString &link)
{
    QvBrowserLauncher::open(link, true);
}

// The message box holds this slot until the user answers, then the reply goes to the thread
// through setUserConfirmation. An answer other than Yes counts as a refusal, and No is the default
// button.
void UIWebSiteRedirector::internal_requestUserConfirmation(const QString &msg)
{
    const int answer = StylizedMessageBox::showInfo(window(), tr("Confirmation requested..."), msg, QString(),
                                                    QString(), QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                    QDialogButtonBox::No);
    m_thread->setUserConfirmation(answer == QDialogButtonBox::Yes);
}

void UIWebSiteRedirector::appendLog(const QString &msg, bool newline)
{
    ConsoleLog::append(m_tbLog, msg, newline);
}

void UIWebSiteRedirector::appendLog(const QString &msg)
{
    appendLog(msg, true);
}

void UIWebSiteRedirector::on_dbbButtons_clicked(QAbstractButton *button)
{
    // Neither button acts while the thread is locked, and the click made by finished has to pass
    // the same test.
    if (m_thread->isLocked())
        return;
    if (button == m_close) {
        // The thread can still be running here: the Abort branch enables Close without checking
        // that it has ended.
        if (m_thread->isRunning())
            m_thread->abort();
        reject();
        return;
    }
    if (button != m_abort)
        return;
    // On a normal end the thread no longer runs, so the click from finished skips abort() and goes
    // straight to the outcome.
    if (m_thread->isRunning())
        m_thread->abort();
    m_close->setEnabled(true);
    m_abort->setEnabled(false);
    // Takes the animation off before a picture is set. The failure picture then goes up for a run
    // that did not succeed, an aborted one included.
    m_lLoading->clear();
    if (!m_thread->isSuccessful())
        m_lLoading->setPixmap(QPixmap(QStringLiteral(":/mod_backup/failed.png")));
    // Abort is tested before success, so a run that reports both reads as aborted, with no picture
    // beside it.
    if (m_thread->isAborted()) {
        m_lState->setText(tr("Abort by user."));
    } else if (m_thread->isSuccessful()) {
        m_lLoading->setPixmap(QPixmap(QStringLiteral(":/mod_backup/ok.png")));
        // Without an index address there is nothing to link to. Otherwise the address is escaped,
        // quotes included, so that it cannot end the href early; a click on the link goes to
        // on_lState_linkActivated.
        if (m_thread->indexUrl().isEmpty())
            m_lState->setText(tr("Redirection succesfully applied."));
        else
            m_lState->setText(tr("Redirection succesfully applied,<br /> click <a href=\"%1\">here</a> to access your Web site.")
                                  .arg(m_thread->indexUrl().toHtmlEscaped()));
    } else {
        m_lState->setText(tr("An error occur, see details for more informations."));
    }
}

#include "moc_UIWebSiteRedirector.cpp"
