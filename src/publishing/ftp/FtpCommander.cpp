/*
 * Runs a queue of FTP commands one after another over libcurl and reports progress and outcome by
 * signals. start() takes the item at the head of the queue, execute() turns it into a URL, options
 * or raw commands, and runTransfer() drives it through performOnce() while the callbacks fill a
 * Transfer. The login folder is asked once and kept until closeConnection(). A failed item carries
 * an error text, which ends the run. m_mutex guards the queue, the running flag and the texts read
 * from outside; m_socketMutex guards the set of open sockets that abort() shuts down.
 */
#include "publishing/ftp/FtpCommander.h"

#include "publishing/ftp/FtpListingParser.h"
#include "publishing/ftp/FtpNames.h"

#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

namespace {

CURL *easyHandle(void *handle) { return static_cast<CURL *>(handle); }
CURLM *multiHandle(void *handle) { return static_cast<CURLM *>(handle); }

// libcurl's global set-up must come before its other calls; call_once lets several commanders be
// built, even on different threads, with a single initialisation.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Removes every leading slash, so that absolutePath() can put its own in front: "//www/a" gives
// "www/a", and "/" gives an empty text.
QString withoutLeadingSlashes(QString path)
{
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

// True for a final reply line such as "226 Done": three digits and a space. "250-" opens a longer
// reply and does not count, nor does a bare "226", which is too short.
bool isThreeDigitReply(const QByteArray &line)
{
    return line.size() >= 4 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1]))
           && std::isdigit(uchar(line[2])) && line[3] == ' ';
}

// 4xx is a temporary refusal and 5xx a permanent one. An empty reply counts as not negative.
bool isNegativeReply(const QString &reply)
{
    return reply.startsWith(QLatin1Char('4')) || reply.startsWith(QLatin1Char('5'));
}

// 500, 502 and 504: the command is unknown or not offered, whatever its argument.
bool isRefusedCommand(const QString &reply)
{
    return reply.startsWith(QLatin1String("500")) || reply.startsWith(QLatin1String("502"))
           || reply.startsWith(QLatin1String("504"));
}

} // namespace

// The state of one libcurl transfer, shared with its callbacks.
struct FtpCommander::Transfer
{
    FtpCommander *owner = nullptr;
    FtpCommanderItem *item = nullptr;
    // Restarted by the callbacks when bytes or replies move; performOnce() gives up once it has
    // run for m_timeoutMs.
    QElapsedTimer activity;
    // The last final reply line, made printable. The error handling reads the cause from its first
    // digits, so continuation lines must not land here.
    QString lastReply;
    // A greeting (220) without a login (230) is how refusedLogin() recognises a server that hangs
    // up on a bad password.
    bool sawGreeting = false;
    bool sawLoggedIn = false;
    bool aborted = false;
    bool timedOut = false;
    // libcurl's code for the transfer (a CURLcode).
    int result = 0;
    // Upload source: a file, or bytes.
    QFile *file = nullptr;
    QByteArray data;
    // Position in data for the next read; an upload from a file uses the file's own position
    // instead.
    qint64 offset = 0;
    qint64 total = 0;
    bool readFailed = false;
    // What the server sends, with its cap (-1: none).
    QByteArray received;
    qint64 receiveLimit = -1;
    bool overLimit = false;
    bool reportProgress = false;
    bool upload = false;
    // This and the next start at -1, which no count can equal: an empty upload still gets its
    // closing signal, and the first progress call counts as activity.
    qint64 lastReported = -1;
    curl_off_t lastSeenCounts = -1;
    // Owned here: libcurl does not copy the list given to CURLOPT_QUOTE, so it must outlive the
    // transfer.
    curl_slist *quote = nullptr;
    // Every reply line of the transfer, for the commands that read theirs
    // (capped: a hostile server cannot make it grow without end).
    QList<QByteArray> replies;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Back to the state before the transfer began, for a second attempt.
    void rewind()
    {
        // The quote list and the upload source stay, as the second attempt sends them again.
        // aborted, timedOut and readFailed need no reset, since runTransfer() does not retry when
        // one of them is set.
        lastReply.clear();
        replies.clear();
        sawGreeting = sawLoggedIn = false;
        received.clear();
        overLimit = false;
        // offset serves an upload from memory, seek() one from a file; without them the new
        // attempt would go on from the middle of the content.
        offset = 0;
        if (file)
            file->seek(0);
        lastReported = -1;
        lastSeenCounts = -1;
        errorBuffer[0] = 0;
    }

    ~Transfer()
    {
        if (quote)
            curl_slist_free_all(quote);
    }
};

// Static functions, as libcurl calls them through C pointers. Those about the transfer get the
// Transfer as userData; the two socket functions get the commander, because a kept connection, and
// so its socket, outlives the Transfer that opened it.
struct FtpTransferCallbacks
{
    static curl_socket_t openSocket(void *userData, curlsocktype purpose, curl_sockaddr *address)
    {
        Q_UNUSED(purpose);
        auto *owner = static_cast<FtpCommander *>(userData);
        const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (fd < 0)
            return CURL_SOCKET_BAD;
        std::lock_guard<std::mutex> lock(owner->m_socketMutex);
        owner->m_sockets.insert(fd);
        // abort() sets the flag before it takes this lock. So a socket opened at that moment is
        // either in the set when abort() walks it, or sees the flag here and is shut down at once.
        if (owner->m_abortRequested)
            ::shutdown(fd, SHUT_RDWR);
        return fd;
    }

    static int closeSocket(void *userData, curl_socket_t fd)
    {
        auto *owner = static_cast<FtpCommander *>(userData);
        std::lock_guard<std::mutex> lock(owner->m_socketMutex);
        // Erased before close() and under the lock: once closed, the number may be given to
        // another file, which abort() would then shut down.
        owner->m_sockets.erase(fd);
        return ::close(fd);
    }

    static size_t header(char *buffer, size_t size, size_t count, void *userData)
    {
        auto *t = static_cast<FtpCommander::Transfer *>(userData);
        const size_t bytes = size * count;
        t->activity.restart();
        const QByteArray line = QByteArray(buffer, qsizetype(bytes)).trimmed();
        if (t->replies.size() < 64)
            t->replies.append(line.left(1024));
        // Continuation lines such as "220-Welcome" are passed over, so sawGreeting waits for the
        // final "220 ".
        if (isThreeDigitReply(line)) {
            t->lastReply = FtpNames::printable(QString::fromUtf8(line.left(1024)));
            if (line.startsWith("220"))
                t->sawGreeting = true;
            else if (line.startsWith("230"))
                t->sawLoggedIn = true;
        }
        return bytes;
    }

    static size_t write(char *buffer, size_t size, size_t count, void *userData)
    {
        auto *t = static_cast<FtpCommander::Transfer *>(userData);
        const size_t bytes = size * count;
        t->activity.restart();
        // A cap of 100 with 90 bytes held refuses a block of 20 (110 > 100) but takes one of 10,
        // which fills it exactly. Nothing of a refused block is kept.
        if (t->receiveLimit >= 0 && t->received.size() + qint64(bytes) > t->receiveLimit) {
            t->overLimit = true;
            return 0; // ends the transfer with a write error
        }
        t->received.append(buffer, qsizetype(bytes));
        return bytes;
    }

    static size_t read(char *buffer, size_t size, size_t count, void *userData)
    {
        auto *t = static_cast<FtpCommander::Transfer *>(userData);
        const qint64 room = qint64(size * count);
        t->activity.restart();
        if (t->file) {
            // 0 at the end of the file tells libcurl that the upload is complete. A negative count
            // is a read error and must be caught, as size_t would turn it into a huge number.
            const qint64 got = t->file->read(buffer, room);
            if (got < 0) {
                t->readFailed = true;
                return CURL_READFUNC_ABORT;
            }
            return size_t(got);
        }
        const qint64 left = t->data.size() - t->offset;
        // With 10 bytes left and room for 4, the calls hand out 4, 4 and 2, then 0, which ends the
        // upload.
        const qint64 chunk = qMin(room, left);
        memcpy(buffer, t->data.constData() + t->offset, size_t(chunk));
        t->offset += chunk;
        return size_t(chunk);
    }

    static int progress(void *userData, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                        curl_off_t ulNow)
    {
        Q_UNUSED(ulTotal);
        auto *t = static_cast<FtpCommander::Transfer *>(userData);
        if (t->owner->m_abortRequested)
            return 1; // ends the transfer at once
        // libcurl calls this even while nothing moves, so only a changed sum restarts the clock;
        // restarting it on every call would keep the time-out from ever being reached.
        if (dlNow + ulNow != t->lastSeenCounts) {
            t->lastSeenCounts = dlNow + ulNow;
            t->activity.restart();
        }
        if (t->reportProgress) {
            const qint64 now = t->upload ? qint64(ulNow) : qint64(dlNow);
            const qint64 total = t->upload ? t->total : qint64(dlTotal);
            // Repeated calls with the same count give one signal, and a count of 0 gives none;
            // execute() sends the closing one of an upload when it is still due.
            if (now != t->lastReported && now > 0) {
                t->lastReported = now;
                emit t->owner->ftp_command_progress(t->item);
                emit t->owner->progressUpload(t->item->path(), now, total);
            }
        }
        return 0;
    }
};

FtpCommander::FtpCommander(QObject *parent)
    : QObject(parent)
{
    initCurlOnce();
    createHandles();
}

FtpCommander::~FtpCommander()
{
    destroyHandles();
}

void FtpCommander::createHandles()
{
    m_multi = curl_multi_init();
    m_easy = curl_easy_init();
}

// Destroying the multi handle closes the connections it keeps. The pointers are cleared so that
// abort() finds null rather than a freed handle.
void FtpCommander::destroyHandles()
{
    if (m_multi)
        curl_multi_cleanup(multiHandle(m_multi));
    if (m_easy)
        curl_easy_cleanup(easyHandle(m_easy));
    m_multi = nullptr;
    m_easy = nullptr;
}

// Makes the next command connect and log in afresh: new handles hold no connection, and the home
// folder is asked again. Does nothing during a run, whose transfer uses the handles. The mutex is
// held throughout, so that abort() cannot wake a multi handle that is being destroyed.
void FtpCommander::closeConnection()
{
    QMutexLocker locker(&m_mutex);
    if (m_running)
        return;
    destroyHandles();
    createHandles();
    m_homeKnown = false;
    m_homeFolder.clear();
}

void FtpCommander::setServer(const QString &host, int port, bool passive, const QString &startFolder)
{
    QString server = host.trimmed();
    if (server.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        server.remove(0, 6);
    m_host = server;
    m_port = port;
    m_passive = passive;
    QString folder = startFolder;
    if (folder.startsWith(QLatin1Char('/')))
        folder.remove(0, 1);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_startFolder = folder;
}

void FtpCommander::setCredentials(const QString &login, const QString &password)
{
    m_login = login;
    m_password = password;
}

void FtpCommander::setTimeout(int milliseconds)
{
    // At least 1 ms: libcurl reads a connect time-out of 0 as its own default, and a negative
    // limit would keep hasExpired() from ever being true.
    m_timeoutMs = qMax(1, milliseconds);
}

// The byte limit stops a listing while it arrives; the entry limit applies afterwards, when the
// text is split into entries. A negative byte limit means no cap.
void FtpCommander::setListingLimits(qint64 maxBytes, int maxEntries)
{
    m_listingByteLimit = maxBytes;
    m_listingEntryLimit = maxEntries;
}

// May be called during a run: start() looks at the queue again after each item, so the new one
// gets its turn unless an earlier one fails.
void FtpCommander::enqueue(const FtpCommanderItem &item)
{
    QMutexLocker locker(&m_mutex);
    m_queue.append(item);
}

// Counts the running item too, since start() removes it only after it has finished.
int FtpCommander::queuedCount() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_queue.size());
}

QString FtpCommander::errorString() const
{
    QMutexLocker locker(&m_mutex);
    return m_errorText;
}

void FtpCommander::setError(const QString &text)
{
    QMutexLocker locker(&m_mutex);
    m_errorText = text;
}

// Can be called from another thread while start() is busy. The flag goes first, so that sockets
// opened later are shut down too; then the open ones are shut, which ends pending reads and
// writes, and the multi handle is woken from its poll. Closing the sockets stays with libcurl,
// through closeSocket().
void FtpCommander::abort()
{
    m_abortRequested = true;
    {
        std::lock_guard<std::mutex> lock(m_socketMutex);
        for (const int fd : m_sockets)
            ::shutdown(fd, SHUT_RDWR);
    }
    QMutexLocker locker(&m_mutex);
    if (m_multi)
        curl_multi_wakeup(multiHandle(m_multi));
}

// Runs the queue in the calling thread until it is empty or an item fails; the items after a
// failed one stay queued. true means only that a run took place: its outcome is in finished(). A
// call during a run returns false without a signal, while an empty queue returns false and sends
// both closing signals.
bool FtpCommander::start()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_running)
            return false;
        if (m_queue.isEmpty()) {
            // finishRun() locks the same mutex, and slots may call back into this object, so the
            // lock is released first.
            locker.unlock();
            finishRun(false);
            return false;
        }
        m_running = true;
    }
    emit commandBegin(QStringLiteral("???"));
    bool success = true;
    for (;;) {
        FtpCommanderItem item;
        {
            QMutexLocker locker(&m_mutex);
            if (m_queue.isEmpty())
                break;
            // A copy, so the queue can grow during the transfer without the lock being held all
            // that time.
            item = m_queue.first();
        }
        item.setState(FtpCommanderItem::Running);
        execute(item);
        item.setState(FtpCommanderItem::Finished);
        // The error text decides, not what execute() returns: a failure must set it, and a
        // recovered failure must clear it.
        if (!item.errorText().isEmpty()) {
            setError(item.errorText());
            success = false;
        }
        emit ftp_command_progress(&item);
        {
            QMutexLocker locker(&m_mutex);
            m_queue.removeFirst();
        }
        if (!success)
            break;
    }
    finishRun(success);
    return true;
}

// The running flag is cleared between the two signals: a directly connected slot cannot start a
// new run on commandFinished(), but can on finished().
void FtpCommander::finishRun(bool success)
{
    emit commandFinished(QStringLiteral("????"), success);
    {
        QMutexLocker locker(&m_mutex);
        m_running = false;
    }
    emit finished(success);
}

// The home folder counts only while no start folder is set. With home "/home/u/", "/www/a.txt"
// gives "/home/u/www/a.txt"; with a start folder set it stays "/www/a.txt". Either way the result
// begins with "/", which execute() relies on to split off the name.
QString FtpCommander::absolutePath(const QString &path) const
{
    const QString relative = withoutLeadingSlashes(path);
    if (m_startFolder.isEmpty() && !m_homeFolder.isEmpty())
        return m_homeFolder + relative;
    return QLatin1Char('/') + relative;
}

QByteArray FtpCommander::baseUrl() const
{
    QByteArray host = QUrl::toPercentEncoding(m_host, ":[]");
    if (m_host.contains(QLatin1Char(':')) && !m_host.startsWith(QLatin1Char('[')))
        host = '[' + host + ']';
    return "ftp://" + host + ':' + QByteArray::number(m_port) + '/';
}

QByteArray FtpCommander::folderUrl(const QString &absoluteFolder) const
{
    // "%2F" makes the first folder change go to the server's root, so the
    // path counts from there whatever folder the connection stands in.
    QByteArray url = baseUrl() + "%2F";
    // Doubled and final slashes drop out: "/www/my docs/" adds "www/my%20docs/". Each part is
    // encoded alone, so that the slashes between them remain separators.
    const QStringList parts = absoluteFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The root has no part to bring the closing slash, by which libcurl takes the URL for a
    // folder.
    if (parts.isEmpty())
        url += '/';
    for (const QString &part : parts)
        url += QUrl::toPercentEncoding(part) + '/';
    return url;
}

// Drives one attempt to its end and returns its CURLcode. After an abort or a time-out noticed
// here the result can still be CURLE_OK, so the caller has to look at t.aborted and t.timedOut as
// well.
int FtpCommander::performOnce(Transfer &t)
{
    CURL *easy = easyHandle(m_easy);
    CURLM *multi = multiHandle(m_multi);
    CURLcode result = CURLE_OK;
    t.activity.start();
    curl_multi_add_handle(multi, easy);
    for (;;) {
        int running = 0;
        const CURLMcode multiResult = curl_multi_perform(multi, &running);
        bool done = false;
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (multiResult != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (done || running == 0)
            break;
        if (m_abortRequested) {
            t.aborted = true;
            break;
        }
        if (t.activity.hasExpired(m_timeoutMs)) {
            t.timedOut = true;
            break;
        }
        // Short looks: between the passive-mode reply and the data
        // connection libcurl has neither a socket to wait on nor a timer, and
        // a long wait there cost a whole step per file sent.
        long due = -1;
        curl_multi_timeout(multi, &due);
        // -1 means that libcurl has no timer set. That, or a time beyond IdleLookMs, gives
        // IdleLookMs; a shorter time is used as it is, and 0 means work is due now, so the poll is
        // skipped.
        const int wait = due < 0 || due > IdleLookMs ? IdleLookMs : int(due);
        if (wait > 0)
            curl_multi_poll(multi, nullptr, 0, wait, nullptr);
    }
    // Leaving in the middle of a transfer closes its connection.
    curl_multi_remove_handle(multi, easy);
    // The abort may have come through the progress callback or after the last check above; it
    // counts even if the transfer got to its end.
    if (m_abortRequested)
        t.aborted = true;
    return result;
}

// Adds the options common to all transfers, runs the transfer and turns a failure into the item's
// error text. The caller must already have reset the easy handle and set the URL and its own
// options; a reset in here would lose them.
bool FtpCommander::runTransfer(Transfer &t, FtpCommanderItem &item)
{
    CURL *easy = easyHandle(m_easy);
    t.owner = this;
    t.item = &item;

    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    const QByteArray login = m_login.toUtf8();
    const QByteArray password = m_password.toUtf8();
    curl_easy_setopt(easy, CURLOPT_USERNAME, login.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    // Active mode: "-" lets libcurl choose the local address the server connects back to.
    if (!m_passive)
        curl_easy_setopt(easy, CURLOPT_FTPPORT, "-");
    // Rounded up, as the options that use it count whole seconds: 1500 ms gives 2, and 1 ms gives
    // 1 rather than 0, which would switch the low-speed check off.
    const long timeoutSeconds = (m_timeoutMs + 999) / 1000;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_timeoutMs));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, long(m_timeoutMs));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &FtpTransferCallbacks::header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FtpTransferCallbacks::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpTransferCallbacks::progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    // Progress calls are off by default, and the progress function also carries the abort check.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &FtpTransferCallbacks::openSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &FtpTransferCallbacks::closeSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    if (t.quote)
        curl_easy_setopt(easy, CURLOPT_QUOTE, t.quote);

    CURLcode result = CURLcode(performOnce(t));
    // A connection kept from an earlier command may have been closed by the
    // server meanwhile (an idle time-out: "421"); libcurl reuses it and fails.
    // One more attempt on a new connection, which logs in again.
    long newConnections = 0;
    curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &newConnections);
    const bool connectionLost = t.lastReply.startsWith(QLatin1String("421")) || result == CURLE_SEND_ERROR
                                || result == CURLE_RECV_ERROR || result == CURLE_GOT_NOTHING;
    // No new connection means that the loss hit a kept one. On a new connection the same error is
    // a real failure, and an abort, a time-out, a full limit or an unreadable file would not be
    // cured by trying again.
    if (result != CURLE_OK && newConnections == 0 && connectionLost && !t.aborted && !t.timedOut
        && !t.overLimit && !t.readFailed) {
        t.rewind();
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        result = CURLcode(performOnce(t));
    }

    // The buffer lives with this transfer only.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, static_cast<char *>(nullptr));
    t.result = result;
    m_connectionFailed = t.timedOut || result == CURLE_OPERATION_TIMEDOUT || result == CURLE_SEND_ERROR
                         || result == CURLE_RECV_ERROR || result == CURLE_GOT_NOTHING
                         || result == CURLE_COULDNT_CONNECT || result == CURLE_FTP_ACCEPT_TIMEOUT
                         || t.lastReply.startsWith(QLatin1String("421"));
    m_loginRefused = result != CURLE_OK && !t.aborted && !t.timedOut && refusedLogin(result, t);
    {
        QMutexLocker locker(&m_mutex);
        // Kept only when libcurl reports a denied login. When the connection closed during login,
        // the last reply belongs to an earlier step and would mislead.
        m_refusalReply = m_loginRefused && result == CURLE_LOGIN_DENIED ? t.lastReply : QString();
    }
    if (result == CURLE_OK && !t.aborted && !t.timedOut && !t.overLimit)
        return true;
    item.setErrorText(failureText(result, t));
    return false;
}

// On a reused connection no 220 arrives, so sawGreeting stays false and a lost link is not
// mistaken for a refused password.
bool FtpCommander::refusedLogin(int code, const Transfer &t)
{
    // Some servers close the connection after a refused password instead of
    // answering 530.
    const bool closedDuringLogin =
        t.sawGreeting && !t.sawLoggedIn
        && (code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR
            || code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_PARTIAL_FILE);
    return code == CURLE_LOGIN_DENIED || closedDuringLogin;
}

QString FtpCommander::refusalReply() const
{
    QMutexLocker locker(&m_mutex);
    return m_refusalReply;
}

// The order of the tests matters. abort() breaks the sockets and so leaves send or receive errors,
// hence the abort comes first. A failed read of the local file also ends as
// CURLE_ABORTED_BY_CALLBACK, which readFailed tells apart.
QString FtpCommander::failureText(int code, const Transfer &t) const
{
    if (t.aborted || (code == CURLE_ABORTED_BY_CALLBACK && !t.readFailed))
        return tr("Operation aborted by user");
    // libcurl reports every 421 as a time-out: the server's own words say
    // why it ended the session (too many connections, an idle limit...).
    if (!t.timedOut && t.lastReply.startsWith(QLatin1String("421")))
        return t.lastReply + QLatin1Char('\n')
               + tr("The server ended the session. Try again in a few minutes; if it happens again, ask your host "
                    "how many connections and how long a session the server allows.");
    if (t.timedOut || code == CURLE_OPERATION_TIMEDOUT)
        return tr("Operation timeout");
    if (t.overLimit)
        return tr("The server's listing is larger than %1 bytes.").arg(m_listingByteLimit);
    if (t.readFailed)
        return tr("Can't read: %1").arg(t.item->localFile());
    if (refusedLogin(code, t)) {
        QString text = tr("Login or Password incorrect.");
        if (!t.lastReply.isEmpty() && code == CURLE_LOGIN_DENIED)
            text += QLatin1Char('\n') + t.lastReply;
        return text;
    }
    // The buffer stays empty when libcurl gave no detail; its general text for the code is used
    // then.
    const QString reason = t.errorBuffer[0] ? FtpNames::printable(QString::fromUtf8(t.errorBuffer))
                                            : QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
    switch (code) {
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        // A reset or a close without a reply: the system's words ("response
        // reading failed (errno: 115)") tell the user nothing.
        if (!isNegativeReply(t.lastReply))
            return tr("The server closed the connection.") + QLatin1Char('\n')
                   + tr("Check the connection to the Internet, then try again. If it happens again, ask your "
                        "host whether the server limits connections.");
        return t.lastReply;
    case CURLE_COULDNT_RESOLVE_HOST:
        return tr("The server %1 is unknown.\n%2").arg(FtpNames::printable(m_host), reason);
    case CURLE_COULDNT_CONNECT:
        return tr("Can't connect to %1:%2.\n%3").arg(FtpNames::printable(m_host)).arg(m_port).arg(reason);
    case CURLE_URL_MALFORMAT:
        return tr("Invalid server address: %1").arg(FtpNames::printable(m_host));
    default:
        // The server's last reply is the reason only when it refused
        // something; a positive one ("150 File status okay", "229 Entering
        // extended passive mode") only tells what came before the failure.
        return isNegativeReply(t.lastReply) ? t.lastReply : reason;
    }
}

// Tries the commands in turn until one tells of the name. Returns true with SizeUnknown when none
// does, and false with an error text when the transfer itself failed or was aborted.
bool FtpCommander::askByName(const QString &absolute, FtpCommanderItem &item)
{
    // Each command asks for the name alone: a listing may hide it (names
    // beginning with a dot) or show it in lines no reader knows. SIZE goes
    // in binary mode (some servers refuse it in text mode); MLST answers
    // "250-", a line of facts, "250"; MDTM tells only that the file is
    // there. 550 means no such entry. 500, 502 and 504 (and 501 for MLST,
    // whose argument some servers refuse) say the command is not offered:
    // it is not asked again. Any other answer tells nothing of this name.
    static const QRegularExpression sizeFact(QStringLiteral("(?:^|;)size=(\\d{1,18});"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression typeFact(QStringLiteral("(?:^|;)type=(file|dir|cdir);"),
                                             QRegularExpression::CaseInsensitiveOption);
    enum Command { Size, Mlst, Mdtm };
    const QByteArray target = absolute.toUtf8();
    item.setSize(FtpCommanderItem::SizeUnknown, -1);
    for (const Command command : {Size, Mlst, Mdtm}) {
        // A reference to the member, so that a refusal noted below also holds for later names.
        bool &refused = command == Size ? m_sizeRefused : command == Mlst ? m_mlstRefused : m_mdtmRefused;
        if (refused)
            continue;
        if (m_abortRequested) {
            item.setErrorText(tr("Operation aborted by user"));
            return false;
        }
        CURL *easy = easyHandle(m_easy);
        curl_easy_reset(easy);
        Transfer t;
        if (command == Size) {
            t.quote = curl_slist_append(t.quote, "TYPE I");
            // The "*" tells libcurl to go on when the command is refused; without it a 550 would
            // end the transfer as an error instead of being read below.
            t.quote = curl_slist_append(t.quote, QByteArray("*SIZE " + target).constData());
        } else {
            t.quote = curl_slist_append(t.quote, QByteArray((command == Mlst ? "*MLST " : "*MDTM ") + target).constData());
        }
        const QByteArray url = baseUrl();
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        if (!runTransfer(t, item))
            return false;
        // The command's reply is the last final one of the transfer.
        QByteArray reply;
        for (const QByteArray &line : std::as_const(t.replies)) {
            if (isThreeDigitReply(line))
                reply = line;
        }
        if (reply.startsWith("550")) {
            item.setSize(FtpCommanderItem::SizeMissing, -1);
            return true;
        }
        if (reply.startsWith("500") || reply.startsWith("502") || reply.startsWith("504")
            || (command == Mlst && reply.startsWith("501"))) {
            refused = true;
            continue;
        }
        if (command == Size && reply.startsWith("213 ")) {
            bool ok = false;
            // From "213 1234" mid(4) leaves "1234". A text that is no number leaves the question
            // to the next command.
            const qint64 size = reply.mid(4).trimmed().toLongLong(&ok);
            if (ok && size >= 0) {
                item.setSize(FtpCommanderItem::SizeKnown, size);
                return true;
            }
        } else if (command == Mlst && reply.startsWith("250")) {
            for (const QByteArray &line : std::as_const(t.replies)) {
                // header() has trimmed the leading space, so in "type=file;size=12; a.txt" the
                // facts end at the first space, and nothing in the file name can pass for a fact.
                const QString facts = QString::fromUtf8(line).section(QLatin1Char(' '), 0, 0);
                const QRegularExpressionMatch type = typeFact.match(facts);
                if (!type.hasMatch())
                    continue;
                const QRegularExpressionMatch size = sizeFact.match(facts);
                const bool folder = type.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0;
                item.setFolder(folder);
                // A size given for a folder is ignored, and a file without one is only known to be
                // there. sizeFact takes at most 18 digits, so toLongLong() cannot overflow.
                if (size.hasMatch() && !folder)
                    item.setSize(FtpCommanderItem::SizeKnown, size.captured(1).toLongLong());
                else
                    item.setSize(FtpCommanderItem::SizePresent, -1);
                return true;
            }
        } else if (command == Mdtm && reply.startsWith("213 ")) {
            item.setSize(FtpCommanderItem::SizePresent, -1);
            return true;
        }
    }
    return true;
}

// Connects and logs in with a transfer that carries no command, then works out the home folder for
// absolutePath(). Once that is known, it returns true without any traffic.
bool FtpCommander::ensureLoggedIn(FtpCommanderItem &item)
{
    if (m_homeKnown)
        return true;
    Transfer t;
    curl_easy_reset(easyHandle(m_easy));
    const QByteArray url = baseUrl();
    curl_easy_setopt(easyHandle(m_easy), CURLOPT_URL, url.constData());
    curl_easy_setopt(easyHandle(m_easy), CURLOPT_NOBODY, 1L);
    if (!runTransfer(t, item))
        return false;

    // The login folder from the answer to "PWD": "/" or "\" is none; another
    // loses one leading "/" and gets a final "/".
    const char *entry = nullptr;
    curl_easy_getinfo(easyHandle(m_easy), CURLINFO_FTP_ENTRY_PATH, &entry);
    // The text belongs to libcurl, so it is copied at once. "/home/u" becomes "home/u/" here and
    // "/home/u/" in m_homeFolder; "/" leaves it empty.
    QString folder = entry ? QString::fromUtf8(entry) : QString();
    if (folder == QLatin1String("/") || folder == QLatin1String("\\"))
        folder.clear();
    if (folder.startsWith(QLatin1Char('/')))
        folder.remove(0, 1);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The folder goes into later commands, so it must pass the same check as a queued path. One
    // slash is already off: a path still starting with "/" had two, as in "//x", and is refused.
    if (!FtpNames::isSafeCommandPath(folder) || folder.startsWith(QLatin1Char('/'))) {
        item.setErrorText(tr("The server's login folder is unusable: \"%1\"").arg(FtpNames::printable(folder)));
        return false;
    }
    m_homeFolder = folder.isEmpty() ? QString() : QLatin1Char('/') + folder;
    m_homeKnown = true;
    return true;
}

// Carries out one item. The checks of path and host come before the login, so an item that fails
// them causes no traffic.
bool FtpCommander::execute(FtpCommanderItem &item)
{
    const int kind = item.kind();
    if (kind == FtpCommanderItem::None)
        return true;
    if (m_abortRequested) {
        item.setErrorText(tr("Operation aborted by user"));
        return false;
    }
    if (!FtpNames::isSafeCommandPath(item.path())) {
        item.setErrorText(tr("Unsafe remote path refused: \"%1\"").arg(FtpNames::printable(item.path())));
        return false;
    }
    // Colons and brackets are not in the set, since IPv6 addresses need them.
    if (m_host.isEmpty() || m_host.contains(QRegularExpression(QStringLiteral("[\\s/@?#\\\\]")))
        || !FtpNames::isSafeCommandPath(m_host)) {
        item.setErrorText(tr("Invalid server address: %1").arg(FtpNames::printable(m_host)));
        return false;
    }
    if (!ensureLoggedIn(item))
        return false;
    if (kind == FtpCommanderItem::Login)
        return true;

    CURL *easy = easyHandle(m_easy);
    // ensureLoggedIn() may have left its URL and NOBODY on the handle. The reset drops the options
    // but keeps live connections.
    curl_easy_reset(easy);
    Transfer t;
    const QString absolute = absolutePath(item.path());
    // "/www/a.txt" splits into "/www" and "a.txt"; "/www/" into "/www" and an empty name, which
    // the commands on files refuse below.
    const qsizetype lastSlash = absolute.lastIndexOf(QLatin1Char('/'));
    const QString absoluteFolder = absolute.left(lastSlash);
    const QString name = absolute.mid(lastSlash + 1);
    QByteArray url;
    QFile localFile;

    switch (kind) {
    case FtpCommanderItem::Put: {
        if (name.isEmpty()) {
            item.setErrorText(tr("Not a file name: \"%1\"").arg(item.path()));
            return false;
        }
        if (!item.localFile().isEmpty()) {
            localFile.setFileName(item.localFile());
            if (!localFile.open(QIODevice::ReadOnly)) {
                item.setErrorText(tr("Can't open: ") + item.localFile());
                return false;
            }
            t.file = &localFile;
            t.total = localFile.size();
        } else {
            t.data = item.data();
            t.total = t.data.size();
        }
        url = folderUrl(absoluteFolder) + QUrl::toPercentEncoding(name);
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &FtpTransferCallbacks::read);
        curl_easy_setopt(easy, CURLOPT_READDATA, &t);
        // read() must deliver just this many bytes: libcurl reports an upload that ends short as
        // an error.
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(t.total));
        // Missing folders are created on the way. The RETRY form enters the folder again even if
        // its creation failed, as when another connection has just made it.
        curl_easy_setopt(easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        t.reportProgress = true;
        t.upload = true;
        break;
    }
    case FtpCommanderItem::Get:
        if (name.isEmpty()) {
            item.setErrorText(tr("Not a file name: \"%1\"").arg(item.path()));
            return false;
        }
        url = folderUrl(absoluteFolder) + QUrl::toPercentEncoding(name);
        t.reportProgress = true;
        break;
    case FtpCommanderItem::Remove:
    case FtpCommanderItem::RemoveFolder: {
        // Sent before any folder change of the transfer, hence the absolute
        // path. It holds no line break (checked above).
        QString target = absolute;
        // "/www/old/" becomes "/www/old", while "/" is left whole for the next test, which refuses
        // to remove the root.
        if (target.size() > 1 && target.endsWith(QLatin1Char('/')))
            target.chop(1);
        if (target == QLatin1String("/") || (name.isEmpty() && kind == FtpCommanderItem::Remove)) {
            item.setErrorText(tr("Not a file name: \"%1\"").arg(item.path()));
            return false;
        }
        const QByteArray command =
            (kind == FtpCommanderItem::Remove ? QByteArray("DELE ") : QByteArray("RMD ")) + target.toUtf8();
        // No "*" here: a refusal must fail the transfer and reach the item as an error.
        t.quote = curl_slist_append(nullptr, command.constData());
        url = baseUrl();
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    }
    case FtpCommanderItem::Rename: {
        // Both names absolute, sent before any folder change; neither holds
        // a line break (checked here and above).
        const QString to = absolutePath(item.renamedTo());
        const QString toName = to.mid(to.lastIndexOf(QLatin1Char('/')) + 1);
        if (!FtpNames::isSafeCommandPath(item.renamedTo()) || name.isEmpty() || toName.isEmpty()) {
            item.setErrorText(tr("Unsafe remote path refused: \"%1\"").arg(FtpNames::printable(item.renamedTo())));
            return false;
        }
        // RNTO has to follow RNFR at once, and the list keeps their order. With no "*", a refused
        // RNFR ends the transfer before RNTO is sent.
        t.quote = curl_slist_append(nullptr, QByteArray("RNFR " + absolute.toUtf8()).constData());
        t.quote = curl_slist_append(t.quote, QByteArray("RNTO " + to.toUtf8()).constData());
        url = baseUrl();
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    }
    case FtpCommanderItem::Size:
        // A refusal of SIZE, MLST or MDTM is an answer, not a failure.
        if (name.isEmpty() || (m_sizeRefused && m_mlstRefused && m_mdtmRefused)) {
            item.setSize(FtpCommanderItem::SizeUnknown, -1);
            return true;
        }
        return askByName(absolute, item);
    case FtpCommanderItem::List:
        // The whole path is the folder here, so "/www" and "/www/" list the same.
        url = folderUrl(absolute);
        t.receiveLimit = m_listingByteLimit;
        if (m_listByMlsd)
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "MLSD");
        break;
    case FtpCommanderItem::NameList:
        if (m_nlstRefused) {
            item.setErrorText(tr("The server does not list names."));
            return false;
        }
        url = folderUrl(absolute);
        t.receiveLimit = m_listingByteLimit;
        curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 1L);
        break;
    default:
        return true;
    }

    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    if (kind == FtpCommanderItem::Put || kind == FtpCommanderItem::Remove
        || kind == FtpCommanderItem::RemoveFolder) {
        // Sent while the item is still Running; it becomes Started just before the transfer
        // begins.
        emit ftp_command_progress(&item);
        item.setState(FtpCommanderItem::Started);
    }
    if (!runTransfer(t, item)) {
        // libcurl enters the folder before it lists: a folder change refused
        // is a folder that is not there.
        if (kind == FtpCommanderItem::List || kind == FtpCommanderItem::NameList)
            item.setFolderMissing(t.result == CURLE_REMOTE_ACCESS_DENIED);
        // A server that refuses one listing command as unknown may offer the
        // other (LIST, MLSD): tried once, and kept for the later listings.
        if (kind == FtpCommanderItem::List && !m_listCommandSwitched && !m_abortRequested
            && isRefusedCommand(t.lastReply)) {
            // Set before execute() calls itself, so a second refusal ends there instead of
            // switching back and forth.
            m_listCommandSwitched = true;
            m_listByMlsd = !m_listByMlsd;
            // start() would take a text left over from the first attempt for a failure, even if
            // the second listing succeeds.
            item.setErrorText(QString());
            return execute(item);
        }
        // Remembered, so that later name lists fail at once without asking the server.
        if (kind == FtpCommanderItem::NameList && isRefusedCommand(t.lastReply))
            m_nlstRefused = true;
        return false;
    }

    switch (kind) {
    case FtpCommanderItem::Put:
        // The last progress call can come before the full count, and an empty upload has had no
        // signal: its lastReported is -1 and its total 0, so "0 of 0" goes out here.
        if (t.lastReported != t.total)
            emit progressUpload(item.path(), t.total, t.total);
        break;
    case FtpCommanderItem::Get:
        item.setReceived(t.received);
        break;
    case FtpCommanderItem::List: {
        VirtualFileList entries;
        QString error;
        int unread = 0;
        if (!FtpListingParser::parse(t.received, m_listingEntryLimit, &entries, &error, QDateTime::currentDateTime(),
                                     &unread)) {
            item.setErrorText(error);
            return false;
        }
        // The group carries the entry's location relative to the base.
        QString location = withoutLeadingSlashes(item.path());
        if (!location.isEmpty() && !location.endsWith(QLatin1Char('/')))
            location += QLatin1Char('/');
        // For "/www/sub" the location is "www/sub/": a file there gets that as its group, and a
        // folder "img" gets "www/sub/img/". With an empty location the folder gets "img/". Entries
        // of another kind keep the group they have.
        for (VirtualFile &entry : entries) {
            if (entry.isDir())
                entry.setGroup(location + entry.name() + QLatin1Char('/'));
            else if (entry.isFile())
                entry.setGroup(location);
        }
        item.setEntries(entries);
        // Unread lines do not fail the item; a single one is enough to mark the listing as not
        // whole.
        item.setListingWhole(unread == 0);
        break;
    }
    case FtpCommanderItem::NameList: {
        // One name a line; some servers put the folder before each name.
        VirtualFileList entries;
        const QList<QByteArray> lines = t.received.split('\n');
        for (QByteArray line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
            // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole line: "a.txt"
            // stays, and "www/a.txt" gives "a.txt".
            const QString name = QString::fromUtf8(line.mid(line.lastIndexOf('/') + 1));
            if (name.isEmpty() || !FtpNames::isSafeListedName(name) || name == QLatin1String(".")
                || name == QLatin1String(".."))
                continue;
            // Tested after the filter, so skipped lines do not count. With a limit of 2 the third
            // usable name fails the item, and no partial list is set.
            if (entries.size() >= m_listingEntryLimit) {
                item.setErrorText(tr("The server's listing holds more than %1 entries.").arg(m_listingEntryLimit));
                return false;
            }
            // A name list tells nothing but the name, so neither a size nor a kind is set.
            VirtualFile entry;
            entry.setName(name);
            entries.append(entry);
        }
        item.setEntries(entries);
        break;
    }
    default:
        break;
    }
    return true;
}

#include "moc_FtpCommander.cpp"
