/*
 * Puts a redirection page at the root of an account's web space from a worker thread, while
 * another thread may stop it, answer its question and read the outcome. run() goes straight
 * through connecting, checking the root file, asking if need be and sending, and looks for a stop
 * between these steps. The flags, the index address and the back-end pointer are what the two
 * threads share, guarded by m_mutex. That mutex is not recursive, so run() emits its signals and
 * calls its helpers only while it does not hold it.
 */
#include "publishing/redirect/WebSiteRedirectorThread.h"

#include "publishing/redirect/RedirectPage.h"
#include "publishing/vfs/VirtualFileSystem.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {
constexpr int answerPollMs = 125;
}

WebSiteRedirectorThread::WebSiteRedirectorThread(const WebSiteEntry &site, const PublicationProfile &profile,
                                                 QObject *parent)
    : QThread(parent)
    , m_site(site)
    , m_profile(profile)
{
}

// run() uses the members until it returns, so they may not go before wait() has seen the thread
// end. For a thread never started, or already finished, wait() returns at once.
WebSiteRedirectorThread::~WebSiteRedirectorThread()
{
    if (isRunning())
        abort();
    wait();
}

// The answer and the end of the waiting change under one lock, so the polling loop in run() cannot
// leave with an answer that is not yet stored.
void WebSiteRedirectorThread::setUserConfirmation(bool overwrite)
{
    QMutexLocker locker(&m_mutex);
    m_overwriteConfirmed = overwrite;
    m_waitingForAnswer = false;
}

// Before run() has made the back-end, the flag alone does the work: the run ends at its first
// endIfStopped(). Later the back-end is told as well, since run() looks at the flag only between
// its operations.
void WebSiteRedirectorThread::abort()
{
    QMutexLocker locker(&m_mutex);
    m_stopRequested = true;
    m_waitingForAnswer = false;
    if (m_backEnd)
        m_backEnd->abort();
}

bool WebSiteRedirectorThread::isLocked() const
{
    QMutexLocker locker(&m_mutex);
    return m_backEnd && m_backEnd->isLocked();
}

bool WebSiteRedirectorThread::isSuccessful() const
{
    QMutexLocker locker(&m_mutex);
    return m_succeeded;
}

// If Stop is pressed during an upload that still succeeds, both flags end up true and this returns
// false: the outcome counts as a success, not as an abort.
bool WebSiteRedirectorThread::isAborted() const
{
    // A stop that came once the page was in place changed nothing.
    QMutexLocker locker(&m_mutex);
    return m_stopRequested && !m_succeeded;
}

QString WebSiteRedirectorThread::indexUrl() const
{
    QMutexLocker locker(&m_mutex);
    return m_indexUrl;
}

bool WebSiteRedirectorThread::stopRequested() const
{
    QMutexLocker locker(&m_mutex);
    return m_stopRequested;
}

// A true result means the back-end is already disconnected, so the caller has only to return. It
// needs a back-end, which is why run() first calls it after its null check.
bool WebSiteRedirectorThread::endIfStopped()
{
    if (!stopRequested())
        return false;
    emit appendLog(tr("Task stopped"), true);
    finish();
    return true;
}

// Reads the pointer without the mutex: only run() sets it, in this same thread. The back-end
// object itself stays until the destructor, so abort() and isLocked() can still reach it after the
// run.
void WebSiteRedirectorThread::finish()
{
    m_backEnd->disconnect();
}

void WebSiteRedirectorThread::run()
{
    {
        // The stop flag is left as it is: a Stop pressed between start() and
        // this point (or before start()) must still stop the run.
        QMutexLocker locker(&m_mutex);
        m_waitingForAnswer = true;
        m_overwriteConfirmed = false;
        m_succeeded = false;
        // Created here, the back-end belongs to the worker thread that drives it. It gets no
        // parent because this object lives in the thread that constructed it, and Qt does not
        // allow a parent from another thread.
        m_backEnd.reset(VirtualFileSystem::create(m_profile.accessKind(), nullptr));
    }
    if (!m_backEnd) {
        emit appendLog(tr("No valid VFS to use"), true);
        return;
    }
    VirtualFileSystem *vfs = m_backEnd.get();
    if (endIfStopped())
        return;

    emit appendLog(tr("Connecting..."), true);
    const bool connected = vfs->connect(VFSConnectionParameters::fromProfile(m_profile));
    emit appendLog(connected ? tr("OK") : tr("Failed"), false);
    const QString user = vfs->getInformations().UserName;
    if (!connected) {
        emit appendLog(vfs->errorString(), true);
        finish();
        return;
    }
    if (endIfStopped())
        return;

    const QString rootFile = RedirectPage::rootFilePath(vfs->connectionParameters().path, m_profile.rootFileName());
    emit appendLog(tr("Checking file exists %1...").arg(m_profile.rootFileName()), true);
    // A server whose listing says nothing of the name is asked for it; one
    // that tells nothing at all leaves it to the user, since the page there
    // may be theirs.
    const qsizetype slash = rootFile.lastIndexOf(QLatin1Char('/'));
    // For "/www/index.html" the last slash is at 4, which gives the name "index.html" and the
    // folder "/www/". Without a slash the position is -1: the whole text is the name and the
    // folder is "/".
    const QString rootName = rootFile.mid(slash + 1);
    const VirtualFileSystem::Presence presence =
        vfs->entriesPresent(slash < 0 ? QStringLiteral("/") : rootFile.left(slash + 1), {rootName})
            .names.value(rootName, VirtualFileSystem::Presence::Unknown);
    const bool exists = presence == VirtualFileSystem::Presence::File || presence == VirtualFileSystem::Presence::Folder;
    const bool untold = presence == VirtualFileSystem::Presence::Unknown;
    // An Unknown presence is not a failure in itself. Only an error text ends the run here;
    // without one, Unknown leads to the question below.
    const QString checkError = vfs->errorString();
    emit appendLog(checkError.isEmpty() ? tr("OK") : tr("Failed"), false);
    if (!checkError.isEmpty()) {
        emit appendLog(checkError, true);
        finish();
        return;
    }
    emit appendLog(QLatin1Char(' ')
                       + (exists ? tr("(exists)") : untold ? tr("(the server does not tell)") : tr("(not exists)")),
                   false);
    if (endIfStopped())
        return;
    {
        QMutexLocker locker(&m_mutex);
        // Consent is the default, for a file that is absent or carries the program's marker. It is
        // withdrawn below as soon as there is a question to ask.
        m_overwriteConfirmed = true;
    }

    QString question;
    if (untold)
        question = tr("The server does not tell whether %1 exists. If it does, it may be a page of yours.\n"
                      "Do you want to overwrite it?")
                       .arg(m_profile.rootFileName());
    if (exists) {
        emit appendLog(tr("Requesting %1...").arg(m_profile.rootFileName()), true);
        const QByteArray current = vfs->getData(rootFile);
        // Empty data could be an empty file or a failed read, so the error text decides.
        const QString readError = vfs->errorString();
        emit appendLog(readError.isEmpty() ? tr("OK") : tr("Failed"), false);
        if (!readError.isEmpty()) {
            emit appendLog(readError, true);
            finish();
            return;
        }
        if (endIfStopped())
            return;
        if (!current.contains(RedirectPage::marker()))
            question = tr("File exists and has not been generated by Tamsorel,\ndo you want to overwrite it ?");
    }
    if (!question.isEmpty()) {
        {
            QMutexLocker locker(&m_mutex);
            // Both flags are reset before the signal goes out. A directly connected slot may
            // answer during the emit itself, and a later reset would wipe out that answer.
            m_overwriteConfirmed = false;
            m_waitingForAnswer = true;
        }
        emit requestUserConfirmation(question);
        for (;;) {
            {
                QMutexLocker locker(&m_mutex);
                if (!m_waitingForAnswer)
                    break;
            }
            // Sleeps with the mutex free, so that setUserConfirmation() can take it. An answer is
            // noticed after about 125 ms at the latest.
            QThread::msleep(answerPollMs);
        }
        if (endIfStopped())
            return;
    }

    bool confirmed = false;
    {
        QMutexLocker locker(&m_mutex);
        confirmed = m_overwriteConfirmed;
    }
    if (!confirmed) {
        emit appendLog(tr("User cancel overwrite"), true);
        finish();
        return;
    }
    if (endIfStopped())
        return;

    const QString target = RedirectPage::withLogin(
        RedirectPage::target(m_profile.internetRoot(), m_site.address(), m_site.remoteFolder()), user,
        m_profile.login());
    if (target.isEmpty()) {
        emit appendLog(tr("The site lies at the root of the web space: there is nothing to redirect to."), true);
        finish();
        return;
    }
    // The target and the page are both worked out before anything is sent, so a refusal here
    // leaves the root file on the server as it was.
    const QByteArray page = RedirectPage::page(target);
    if (page.isEmpty()) {
        emit appendLog(tr("The site's address %1 is not a web address: no redirection page is written.").arg(target),
                       true);
        finish();
        return;
    }
    emit appendLog(tr("Sending %1...").arg(m_profile.rootFileName()), true);
    const bool sent = vfs->putData(page, rootFile, true);
    const QString failed = tr("Failed");
    emit appendLog(sent ? QCoreApplication::translate("QDialogButtonBox", "OK") : failed, false);
    if (!sent) {
        emit appendLog(vfs->errorString(), true);
        finish();
        return;
    }
    // A stop that comes now changes nothing: the page is in place.
    finish();
    emit appendLog(tr("Redirection apply succesfully"), true);
    // Without a public address there is no page to show the user.
    const QString index = RedirectPage::namesAPlace(m_profile.internetRoot())
                              ? RedirectPage::withLogin(m_profile.internetRoot(), user, m_profile.login())
                              : QString();
    if (!index.isEmpty())
        emit appendLog(tr("Index url : %1").arg(index), true);
    // The address and the success flag are set under one lock: whoever sees isSuccessful() return
    // true then finds the final indexUrl(), which is empty when there is no public address.
    QMutexLocker locker(&m_mutex);
    m_indexUrl = index;
    m_succeeded = true;
}

#include "moc_WebSiteRedirectorThread.cpp"
