/*
 * Holds the one process-wide renderer pointer, which setInstance replaces without deleting the old
 * renderer.
 */
#include "wysiwyg/webpreview/WebPreviewRenderer.h"

namespace {

WebPreviewRenderer *installedRenderer = nullptr;

} // namespace

WebPreviewRenderer::~WebPreviewRenderer()
{
    // A renderer already replaced leaves its successor installed when destroyed.
    if (installedRenderer == this)
        installedRenderer = nullptr;
}

void WebPreviewRenderer::renderPage(const QUrl &, const QSize &, QObject *, Done done)
{
    done(QImage());
}

WebPreviewRenderer *WebPreviewRenderer::instance()
{
    return installedRenderer;
}

void WebPreviewRenderer::setInstance(WebPreviewRenderer *renderer)
{
    installedRenderer = renderer;
}
