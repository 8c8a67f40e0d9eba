#pragma once

#include "wysiwyg/webpreview/WebPreviewRenderer.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QElapsedTimer>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

class PreviewPage;
class PreviewRequestPolicy;
class QWebEngineProfile;
class QWebEngineView;

// Draws previews with Qt WebEngine: one web view that is never shown on
// screen loads each request in turn, and its picture, once the page has
// loaded and painted what it draws (FirstPaint), is the answer. The editor never waits for it: requests
// queue, and a component that asks again before its turn has only its latest
// request drawn. A page that does not finish in time is answered with a null
// image, so the component keeps its placeholder.
//
// The browser runs without plugins, in a profile kept in memory (no cookies,
// cache or storage on disk), muted, and loads nothing but the page itself
// (PreviewRequestPolicy). WebEngine starts with the first request, not before.
class WebEngineRenderer : public QObject, public WebPreviewRenderer
{
    Q_OBJECT
public:
    // What WebEngine needs before the application object exists.
    static void prepareApplication();

    explicit WebEngineRenderer(QObject *parent = nullptr);
    ~WebEngineRenderer() override;

    void render(const QString &html, const QSize &size, QObject *context, Done done) override;
    void renderPage(const QUrl &page, const QSize &size, QObject *context, Done done) override;

    // How long a page may take to load before its request is given up.
    void setTimeout(int milliseconds) { m_timeout.setInterval(milliseconds); }
    // Requests waiting, the one being drawn included.
    int pendingCount() const;

private:
    struct Request
    {
        QPointer<QObject> context;
        QString html;
        QUrl page;
        QSize size;
        QList<Done> answers;
    };

    void enqueue(Request request);
    void ensureBrowser();
    void makePage();
    void startNext();
    void onLoadFinished(bool ok);
    void probePage();
    void grabPicture(bool painted, bool draws);
    void finish(const QImage &image);

    // Declared first so that they outlive the page and view using them.
    std::unique_ptr<PreviewRequestPolicy> m_policy;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebEngineView> m_view;
    PreviewPage *m_page = nullptr; // owned by m_view
    std::deque<Request> m_queue;
    std::optional<Request> m_current;
    QImage m_lastGrab; // as the view gave it, to see whether it changed
    // What the last answered picture showed, to know whether a picture equal
    // to it may be the new page's own.
    QString m_lastHtml;
    QUrl m_lastPage;
    quint64 m_serial = 0; // of the request being drawn; late answers of the page check it
    bool m_loaded = false;
    QElapsedTimer m_sinceLoad;
    QTimer m_timeout;
    QTimer m_settle;
};
