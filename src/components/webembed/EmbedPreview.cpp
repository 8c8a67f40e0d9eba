/*
 * Turns requests for HTML or a page into an image on a proxy item over the component. Requests
 * record what is wanted and go through schedule() to start(), which hands the renderer a callback.
 * The flags tell whether a render is queued, running or due again, and m_request tells a current
 * answer from an outdated one.
 */
#include "components/webembed/EmbedPreview.h"

#include "model/component/TmsrlDataGeneric.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"
#include "wysiwyg/webpreview/WebPreviewProxy.h"
#include "wysiwyg/webpreview/WebPreviewRenderer.h"

#include <QTimer>

EmbedPreview::EmbedPreview(TmsrlModuleGeneric *module)
    : QObject(module)
    , m_module(module)
{
}

EmbedPreview::~EmbedPreview()
{
    // The proxy is created with the canvas item and may be gone before this object; the guarded
    // pointer is then null and the delete does nothing.
    delete m_proxy.data();
}

bool EmbedPreview::isShown() const
{
    return m_wanted && m_shown && m_proxy && m_proxy->isVisible();
}

void EmbedPreview::show(const QString &html)
{
    // The same HTML is not rendered again while it is queued, running or shown. After a render
    // that showed nothing, the same request tries again.
    if (m_wanted && m_page.isEmpty() && html == m_html && (m_running || m_scheduled || m_shown))
        return;
    m_html = html;
    m_page = QUrl();
    m_wanted = true;
    schedule();
}

void EmbedPreview::showPage(const QUrl &page)
{
    if (m_wanted && page == m_page && (m_running || m_scheduled || m_shown))
        return;
    m_html.clear();
    m_page = page;
    m_wanted = true;
    schedule();
}

void EmbedPreview::hide()
{
    const bool wasShown = isShown();
    m_wanted = false;
    m_again = false;
    m_shown = false;
    // A running render is not cancelled. Raising the number makes its answer stale, so it cannot
    // bring the hidden picture back.
    ++m_request;
    if (m_proxy)
        m_proxy->hide();
    if (wasShown)
        m_module->repaintComponent();
}

void EmbedPreview::resize()
{
    if (!m_wanted)
        return;
    // The existing picture is fitted at once, before the render at the new size answers.
    if (m_proxy && m_module->data())
        placeProxy(m_module->data()->geometry().size);
    schedule();
}

void EmbedPreview::schedule()
{
    if (m_running) {
        m_again = true;
        return;
    }
    if (m_scheduled)
        return;
    m_scheduled = true;
    // The zero delay lets the calls of one event-loop pass share a single render.
    QTimer::singleShot(0, this, [this] { start(); });
}

void EmbedPreview::placeProxy(const QSize &size)
{
    WysiwygComponent *item = m_module->item();
    if (!m_proxy || !item)
        return;
    m_proxy->setGeometry(QRectF(0, 0, std::max(0, size.width()), std::max(0, size.height())));
    m_proxy->setTransform(item->matrix());
}

void EmbedPreview::start()
{
    m_scheduled = false;
    WebPreviewRenderer *renderer = WebPreviewRenderer::instance();
    WysiwygComponent *item = m_module->item();
    const TmsrlDataGeneric *data = m_module->data();
    if (!m_wanted || !renderer || !item || !data)
        return;
    const QSize size = data->geometry().size;
    if (size.width() <= 0 || size.height() <= 0)
        return;
    if (!m_proxy) {
        m_proxy = new WebPreviewProxy(item);
        m_proxy->hide();
    }
    placeProxy(size);
    m_running = true;
    m_again = false;
    // If this is request 1 and hide() makes the counter 2, the answer for 1 is ignored, even if
    // show() has been called since; that call set m_again, so a new render follows.
    const int request = ++m_request;
    auto done = [this, request](const QImage &image) {
        m_running = false;
        if (request == m_request && m_wanted && m_proxy && !image.isNull()) {
            m_proxy->setImage(image);
            m_proxy->show();
            m_shown = true;
            m_module->repaintComponent();
        }
        if (m_again && m_wanted)
            schedule();
    };
    if (m_page.isEmpty())
        renderer->render(m_html, size, this, done);
    else
        renderer->renderPage(m_page, size, this, done);
}

#include "moc_EmbedPreview.cpp"
