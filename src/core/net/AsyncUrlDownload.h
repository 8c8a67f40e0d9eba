#pragma once

#include "core/async/AsyncOperation.h"

#include <QByteArray>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class HttpCredentialsStore;
class QNetworkAccessManager;
class QNetworkReply;

// Fetches one URL without blocking the user interface and reports it once
// through downloadFinished(). "http" and "https" URLs are fetched with a GET on
// the URL's own port, with Basic credentials taken from the URL (none when the
// password is empty), no redirect followed and an inactivity time-out (8 s
// unless set), restarted whenever data arrives. Any other URL is read as a local
// file in the operation's thread.
//
// Any HTTP status is a successful download of the body (an error page too),
// except 401, which fails and sets authenticationFailed() so that the owner can
// ask for credentials and start again with an HttpCredentialsStore.
//
// A new start() or stop() cancels the current download without a report;
// abort() cancels it with a failure report.
class AsyncUrlDownload : public AsyncOperation
{
    Q_OBJECT
public:
    enum ErrorCode { NoError = 0, Cancelled = 1, TimedOut = 2, Failed = 3 };

    using FinishedNotice = std::function<void(bool success, const QByteArray &data)>;

    // With a parent and a notice, downloadFinished() runs the notice in the
    // parent's context.
    explicit AsyncUrlDownload(QObject *parent = nullptr, FinishedNotice onFinished = {},
                              bool deleteWhenDone = false);
    ~AsyncUrlDownload() override;

    // Inactivity time-out, in seconds.
    void setTimeOut(float seconds);
    // The form (URL-encoded) that the next http or https starts post instead
    // of asking with a GET: a request that changes something on the server
    // is a POST, which no link or crawler sends. A null form asks with GET.
    void setPostForm(const QByteArray &form) { m_postForm = form; }

    void start(const QUrl &url);
    // Credentials stored for the URL's folder replace those written in the URL.
    void start(const QUrl &url, const HttpCredentialsStore &store);
    void abort();

    bool isDownloading() const { return m_downloading; }
    bool authenticationFailed() const { return m_authenticationFailed; }
    QString urlText() const;
    int errorCode() const { return m_errorCode; }
    QString errorString() const { return m_errorString; }

signals:
    void dataReadProgress(int done, int total);
    void downloadFinished(bool success, const QByteArray &data);

public slots:
    void stop();

private slots:
    void onThreadFinished();
    void onReplyMetaData();
    void onReplyFinished();
    void onTimeOut();
    void doFinish(bool success, const QByteArray &data);
    void onDataReadProgress(qint64 done, qint64 total);

protected:
    void run() override;

private:
    void releaseReply();
    void report(bool success, const QByteArray &data);
    QString localPath() const;

    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    QByteArray m_postForm;
    bool m_downloading = false;
    bool m_deleteWhenDone = false;
    QTimer m_timeOutTimer;
    int m_errorCode = NoError;
    QString m_errorString;
    QString m_userName;
    QString m_password;
    bool m_authenticationFailed = false;
    bool m_aborted = false;
    bool m_isLocal = false;

    // Written by the thread while it runs, read after it has ended.
    QString m_readPath;
    QByteArray m_data;
    bool m_localReadOk = false;
};
