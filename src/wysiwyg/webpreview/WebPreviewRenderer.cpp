#include "wysiwyg/webpreview/WebPreviewRenderer.h"

namespace {

WebPreviewRenderer *installedRenderer = nullptr;

} // namespace

WebPreviewRenderer::~WebPreviewRenderer()
{
    if (installedRenderer == this)
        installedRenderer = nullptr;
}

WebPreviewRenderer *WebPreviewRenderer::instance()
{
    return installedRenderer;
}

void WebPreviewRenderer::setInstance(WebPreviewRenderer *renderer)
{
    installedRenderer = renderer;
}
