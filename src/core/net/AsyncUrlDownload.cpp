/*
 * Downloads one URL at a time, either through a network reply or by reading a local file in run().
 * start() cancels what is under way, resets the state and picks the path by scheme. Both paths end
 * in doFinish(), which drops a result once m_downloading is false, and then in report(), which
 * emits downloadFinished(). abort() and onTimeOut() call stop() first, which clears m_downloading,
 * and so go to report() directly. m_data and m_localReadOk pass from the thread to its owner
 * without a lock, which holds because start() waits for the thread before touching them.
 */
#include "core/net/AsyncUrlDownload.h"

#include "core/encoding/Base64Text.h"
#include "core/net/HttpCredentialsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <limits>

namespace {
constexpr int DefaultTimeOutMs = 8000;
constexpr qint64 LocalReadChunk = 1 << 20;

bool isHttpScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// -1, which Qt gives for an unknown total, passes through; 3000000000 bytes become 2147483647.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, -1, std::numeric_limits<int>::max()));
}
} // namespace

AsyncUrlDownload::AsyncUrlDownload(QObject *parent, FinishedNotice onFinished, bool deleteWhenDone)
    : AsyncOperation(parent)
    , m_deleteWhenDone(deleteWhenDone)
{
    // With parent as context, the connection ends when the parent is destroyed; without a parent
    // the notice is not connected.
    if (parent && onFinished)
        connect(this, &AsyncUrlDownload::downloadFinished, parent, std::move(onFinished));
    m_timeOutTimer.setSingleShot(true);
    m_timeOutTimer.setInterval(DefaultTimeOutMs);
    connect(&m_timeOutTimer, &QTimer::timeout, this, &AsyncUrlDownload::onTimeOut);
    connect(this, &QThread::finished, this, &AsyncUrlDownload::onThreadFinished);
}

AsyncUrlDownload::~AsyncUrlDownload()
{
    stop();
    // The local read uses this object's members: wait for it here.
    wait();
}

void AsyncUrlDownload::setTimeOut(float seconds)
{
    m_timeOutTimer.setInterval(int(seconds * 1000.0f));
}

QString AsyncUrlDownload::urlText() const
{
    return m_url.toString(QUrl::RemoveUserInfo);
}

void AsyncUrlDownload::start(const QUrl &url, const HttpCredentialsStore &store)
{
    QUrl withCredentials = url;
    const HttpCredentials stored = store.credentialsFor(url);
    // Valid means a non-empty user name, so without a stored entry the URL's own credentials stay.
    if (stored.isValid()) {
        withCredentials.setUserName(stored.userName());
        withCredentials.setPassword(stored.password());
    }
    start(withCredentials);
}

void AsyncUrlDownload::start(const QUrl &url)
{
    m_url = url;
    m_authenticationFailed = false;
    m_userName = url.userName();
    m_password = url.password();

    stop();
    // A cancelled local read stops at its next chunk; the thread is free again.
    wait();

    // Set only now, because stop() above has just cleared m_downloading.
    m_downloading = true;
    m_aborted = false;
    m_errorCode = NoError;
    m_errorString.clear();
    m_localReadOk = false;
    m_data.clear();

    if (!isHttpScheme(url)) {
        const QString path = localPath();
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            m_isLocal = true;
            m_readPath = path;
            AsyncOperation::start();
            return;
        }
        // This failure is reported before start() returns, so the owner must be ready for
        // downloadFinished() during the call.
        m_errorString = tr("File not found: %1").arg(path.isEmpty() ? urlText() : path);
        doFinish(false, QByteArray());
        return;
    }

    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    // The credentials travel in our own header only, so that the manager
    // neither answers a refusal with them nor keeps them.
    QNetworkRequest request(url.adjusted(QUrl::RemoveUserInfo));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A user name without a password sends no header.
    if (!m_password.isEmpty()) {
        // Never wrapped: a header value holds no line break.
        request.setRawHeader("Authorization",
                             "Basic " + base64Utf8(m_userName + QLatin1Char(':') + m_password, false));
    }

    // A form that is empty but not null is still posted.
    if (m_postForm.isNull()) {
        m_reply = m_manager->get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        m_reply = m_manager->post(request, m_postForm);
    }
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &AsyncUrlDownload::onReplyMetaData);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &AsyncUrlDownload::onDataReadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &AsyncUrlDownload::onReplyFinished);
    m_timeOutTimer.start();
}

void AsyncUrlDownload::stop()
{
    m_timeOutTimer.stop();
    // With both flags cleared, a finished signal still queued from the thread is ignored by
    // onThreadFinished().
    m_downloading = false;
    m_isLocal = false;
    releaseReply();
    stopTask();
}

void AsyncUrlDownload::abort()
{
    // Read before stop() clears it: an idle downloader reports nothing.
    const bool active = m_downloading;
    m_aborted = true;
    m_errorCode = Cancelled;
    stop();
    if (active) {
        m_errorString = tr("Download cancelled");
        report(false, QByteArray());
    }
}

void AsyncUrlDownload::releaseReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // abort() can emit finished() at once, so the reply is disconnected first; deleteLater() is
    // used because this may run inside one of the reply's own signals.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void AsyncUrlDownload::onReplyMetaData()
{
    if (m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 401)
        m_authenticationFailed = true;
}

void AsyncUrlDownload::onReplyFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 401)
        m_authenticationFailed = true;
    // Without a status the server never answered (refused, lost, not found);
    // with one, the body is the result whatever the status, except a refusal
    // of the credentials.
    if (status <= 0 || m_authenticationFailed)
        doFinish(false, QByteArray());
    else
        doFinish(true, reply->readAll());
}

void AsyncUrlDownload::onTimeOut()
{
    if (!m_downloading)
        return;
    m_aborted = true;
    m_errorCode = TimedOut;
    stop();
    m_errorString = tr("No answer within %1 s").arg(m_timeOutTimer.interval() / 1000.0);
    report(false, QByteArray());
}

void AsyncUrlDownload::onDataReadProgress(qint64 done, qint64 total)
{
    // Restarting counts the time-out from the last data; a timer already stopped stays stopped.
    if (m_timeOutTimer.isActive())
        m_timeOutTimer.start();
    emit dataReadProgress(clampToInt(done), clampToInt(total));
}

void AsyncUrlDownload::doFinish(bool success, const QByteArray &data)
{
    m_timeOutTimer.stop();
    if (!m_downloading)
        return;
    // Taken before releaseReply() clears m_reply; a local read has no reply and keeps the text set
    // by the caller.
    if (!success && m_reply)
        m_errorString = m_reply->errorString();
    releaseReply();
    report(success, data);
}

void AsyncUrlDownload::report(bool success, const QByteArray &data)
{
    // Cancelled or TimedOut, set earlier by the caller, is kept.
    if (!success && m_errorCode == NoError)
        m_errorCode = Failed;
    // Cleared before the signal, so that a slot already sees the downloader idle.
    m_downloading = false;
    m_isLocal = false;
    // The owner's slot may delete the downloader itself.
    const QPointer<AsyncUrlDownload> self(this);
    emit downloadFinished(success, data);
    if (self && m_deleteWhenDone)
        deleteLater();
}

// Runs in the thread this object lives in, since the signal comes from the ending thread and is
// queued.
void AsyncUrlDownload::onThreadFinished()
{
    // A read cancelled by stop() or replaced by a newer one is not reported.
    if (isRunning() || !m_isLocal || !m_downloading)
        return;
    if (!m_localReadOk)
        m_errorString = tr("Cannot read %1").arg(m_readPath);
    doFinish(m_localReadOk, m_data);
}

void AsyncUrlDownload::run()
{
    m_data.clear();
    m_localReadOk = false;
    QFile file(m_readPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray content;
    while (!file.atEnd()) {
        // Checked once per chunk of 1048576 bytes, which bounds how much is read after a stop
        // request.
        if (isStopRequested())
            return;
        const QByteArray chunk = file.read(LocalReadChunk);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return;
        content += chunk;
    }
    // Published only after a full read; the early returns above leave m_localReadOk false.
    m_data = content;
    m_localReadOk = true;
}

QString AsyncUrlDownload::localPath() const
{
    if (m_url.isLocalFile())
        return m_url.toLocalFile();
    // A URL without a scheme is taken as a plain path; any other non-file scheme gives an empty
    // path, which start() reports as not found.
    if (m_url.scheme().isEmpty())
        return m_url.path();
    return QString();
}

#include "moc_AsyncUrlDownload.cpp"
