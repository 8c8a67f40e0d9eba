#include "wysiwyg/webengine/WebEngineRenderer.h"

#include "wysiwyg/webengine/FirstPaint.h"
#include "wysiwyg/webengine/PreviewPage.h"
#include "wysiwyg/webengine/PreviewRequestPolicy.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Text given to setHtml travels as a data: address, which WebEngine limits to
// 2 MB; larger HTML is answered with the placeholder rather than cut.
constexpr qsizetype previewHtmlLimit = 2 * 1024 * 1024 - 1024;
// No preview is larger than this on either side (memory of the picture).
constexpr int previewSideLimit = 4096;
// After loading, a page draws its first frames a little later: it is asked
// this often whether it has, and its picture taken again while it shows a
// blank or the previous page.
constexpr int probeDelay = 50;
// A page that never reports painting (its frames held back) is taken as
// painted after this; a picture that still looks blank or stale after the
// second is taken as it is (a page may draw white on white, or draw what it
// drew before). On a busy machine the compositor's frame can come seconds
// after the page's own: taking the blank one then would keep a white
// preview of a coloured component, so the second is most of the request's
// whole time limit.
constexpr int paintWait = 300;
constexpr int stillBlankWait = 10000;

} // namespace

void WebEngineRenderer::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium refuses to start its sandbox as root (containers, CI): it then
    // runs without, as every root process does anyway.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

WebEngineRenderer::WebEngineRenderer(QObject *parent)
    : QObject(parent)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(15000);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(QImage()); });
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &WebEngineRenderer::probePage);
    setInstance(this);
}

WebEngineRenderer::~WebEngineRenderer()
{
    if (instance() == this)
        setInstance(nullptr);
    // Answers the page gives while it goes are for no request.
    ++m_serial;
    m_current.reset();
    // The page before its profile (WebEngine warns of a profile released
    // while a page uses it).
    m_view.reset();
}

int WebEngineRenderer::pendingCount() const
{
    return int(m_queue.size()) + (m_current ? 1 : 0);
}

void WebEngineRenderer::render(const QString &html, const QSize &size, QObject *context, Done done)
{
    enqueue(Request{ context, html, QUrl(), size, { std::move(done) } });
}

void WebEngineRenderer::renderPage(const QUrl &page, const QSize &size, QObject *context, Done done)
{
    enqueue(Request{ context, QString(), page, size, { std::move(done) } });
}

void WebEngineRenderer::enqueue(Request request)
{
    const bool drawable = request.size.width() > 0 && request.size.height() > 0
                          && request.size.width() <= previewSideLimit
                          && request.size.height() <= previewSideLimit
                          && (request.page.isEmpty() ? request.html.size() <= previewHtmlLimit
                                                     : request.page.isLocalFile());
    if (!drawable) {
        for (const Done &done : request.answers)
            done(QImage());
        return;
    }
    // A component that asked before and is still waiting gets only its newest
    // page drawn; every earlier asker is answered with that picture.
    for (Request &waiting : m_queue) {
        if (waiting.context && waiting.context == request.context) {
            waiting.html = request.html;
            waiting.page = request.page;
            waiting.size = request.size;
            waiting.answers.append(request.answers);
            return;
        }
    }
    m_queue.push_back(std::move(request));
    if (!m_current)
        QTimer::singleShot(0, this, &WebEngineRenderer::startNext);
}

void WebEngineRenderer::ensureBrowser()
{
    if (m_view)
        return;
    // A profile without a storage name is kept in memory only.
    m_profile = std::make_unique<QWebEngineProfile>();
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_policy = std::make_unique<PreviewRequestPolicy>();
    m_profile->setUrlRequestInterceptor(m_policy.get());

    m_view = std::make_unique<QWebEngineView>();
    makePage();

    // Drawn, never mapped: the picture is taken from the widget itself. It
    // does not count as an open window when the user closes the last one.
    m_view->setAttribute(Qt::WA_DontShowOnScreen);
    m_view->setAttribute(Qt::WA_QuitOnClose, false);
    m_view->show();
}

void WebEngineRenderer::makePage()
{
    PreviewPage *previous = m_page;
    m_page = new PreviewPage(m_profile.get(), m_view.get());
    m_view->setPage(m_page);
    if (previous) {
        // It may be the sender of the signal being handled: it goes later,
        // and says nothing more.
        disconnect(previous, nullptr, this, nullptr);
        previous->deleteLater();
    }
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_page->setAudioMuted(true);
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebEngineRenderer::onLoadFinished);
}

void WebEngineRenderer::startNext()
{
    if (m_current)
        return;
    while (!m_queue.empty() && !m_queue.front().context)
        m_queue.pop_front();
    if (m_queue.empty())
        return;
    m_current = std::move(m_queue.front());
    m_queue.pop_front();

    ensureBrowser();
    ++m_serial;
    m_loaded = false;
    m_view->resize(m_current->size);
    m_policy->setPage(m_current->page);
    m_timeout.start();
    if (m_current->page.isEmpty())
        m_page->setHtml(m_current->html, QUrl());
    else
        m_page->load(m_current->page);
}

void WebEngineRenderer::onLoadFinished(bool ok)
{
    if (!m_current || m_loaded)
        return;
    if (!ok) {
        finish(QImage());
        return;
    }
    m_loaded = true;
    m_sinceLoad.start();
    m_settle.start(probeDelay);
}

void WebEngineRenderer::probePage()
{
    if (!m_current || !m_page)
        return;
    const quint64 serial = m_serial;
    // Our own script world: the page's code can neither see nor fake the answer.
    m_page->runJavaScript(FirstPaint::probeScript(), QWebEngineScript::ApplicationWorld,
                          [this, serial](const QVariant &answer) {
                              if (serial != m_serial || !m_current)
                                  return;
                              const FirstPaint::PageFacts facts = FirstPaint::readProbe(answer);
                              grabPicture(facts.painted, facts.draws);
                          });
}

void WebEngineRenderer::grabPicture(bool painted, bool draws)
{
    const qint64 waited = m_sinceLoad.elapsed();
    if (!painted && waited < paintWait) {
        m_settle.start(probeDelay);
        return;
    }
    const QImage grabbed = m_view->grab().toImage();
    const bool sameContent = m_current->html == m_lastHtml && m_current->page == m_lastPage;
    const FirstPaint::PageFacts facts{ true, draws };
    if (!FirstPaint::showsPage(grabbed, facts, m_page->backgroundColor(), m_lastGrab, sameContent)
        && waited < stillBlankWait) {
        m_settle.start(probeDelay);
        return;
    }
    m_lastGrab = grabbed;
    m_lastHtml = m_current->html;
    m_lastPage = m_current->page;
    QImage picture = grabbed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.size() != m_current->size)
        picture = picture.scaled(m_current->size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    finish(picture);
}

void WebEngineRenderer::finish(const QImage &image)
{
    m_timeout.stop();
    m_settle.stop();
    if (!m_current)
        return;
    Request done = std::move(*m_current);
    m_current.reset();
    if (image.isNull() && m_page) {
        // Whatever was still loading goes with its page, so that it cannot
        // finish into the next request's turn.
        makePage();
        m_lastGrab = QImage();
        m_lastHtml.clear();
        m_lastPage.clear();
    }
    if (done.context) {
        for (const Done &answer : done.answers)
            answer(image);
    }
    if (!m_queue.empty())
        QTimer::singleShot(0, this, &WebEngineRenderer::startNext);
}

#include "moc_WebEngineRenderer.cpp"
