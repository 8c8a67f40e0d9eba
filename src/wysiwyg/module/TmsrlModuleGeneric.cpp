/*
 * Keeps a component's pictures in step with its data and canvas item. A reload first tries to take
 * over the background of lookSource(), and otherwise renders it or loads its picture again, then
 * refreshes the web preview for kinds that have one. The preview is drawn by a shared renderer
 * that answers through a callback, so a request counter ties each answer to the request it belongs
 * to. The data and the item are looked up again on each call and may be null.
 */
#include "wysiwyg/module/TmsrlModuleGeneric.h"

#include "core/image/AsyncImage.h"
#include "model/component/TmsrlDataGeneric.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/webpreview/WebPreviewProxy.h"
#include "wysiwyg/webpreview/WebPreviewRenderer.h"

#include <QComboBox>

TmsrlModuleGeneric::TmsrlModuleGeneric()
    : m_loader(new AsyncImage(this))
{
}

TmsrlModuleGeneric::~TmsrlModuleGeneric()
{
    // The proxy may already be gone, destroyed elsewhere; the QPointer then reads null and the
    // delete does nothing.
    delete m_preview.data();
}

TmsrlDataGeneric *TmsrlModuleGeneric::data() const
{
    // Gives null both without data and with data of another type, so callers test the result
    // before using it.
    return dynamic_cast<TmsrlDataGeneric *>(componentData());
}

bool TmsrlModuleGeneric::isItemResizing() const
{
    return item() && item()->isResizing();
}

bool TmsrlModuleGeneric::isItemEditable() const
{
    // Without an item the component counts as editable, so the painters use their normal colours.
    return !item() || item()->isEditable();
}

int TmsrlModuleGeneric::displayZValue() const
{
    const TmsrlDataGeneric *d = data();
    // Live content is lifted by 10000, far less than the 1000000 steps of the base class. An
    // unselected editable item with stacking value 5 gets 10005, still below a selected one at
    // 1000005.
    return WysiwygModuleGeneric::displayZValue() + (d && d->hasLiveContent() ? 10000 : 0);
}

int TmsrlModuleGeneric::borderWidth(const WysiwygComponentData *data) const
{
    const auto *generic = dynamic_cast<const TmsrlDataGeneric *>(data);
    return generic ? generic->background().borderSize() : 0;
}

bool TmsrlModuleGeneric::applyPropertyChange(QObject *sender, WysiwygComponentData *data,
                                             WysiwygComponentData *workingCopy)
{
    const auto *combo = qobject_cast<QComboBox *>(sender);
    // Changes from other senders are left to the caller: false means the geometry was not touched.
    if (!combo || combo->objectName() != QLatin1String("cb_border_size") || !data || !workingCopy)
        return false;
    const int oldWidth = borderWidth(data);
    const int newWidth = borderWidth(workingCopy);
    WysiwygGeometry &g = workingCopy->geometry();
    // The border takes room on both sides, hence the factor 2. Going from 2 to 5 turns a size of
    // 100 x 50 into 106 x 56 and moves the position by (-3, -3); a thinner border does the
    // reverse.
    const int grow = 2 * (newWidth - oldWidth);
    g.size = QSize(g.size.width() + grow, g.size.height() + grow);
    g.pos += QPoint(oldWidth - newWidth, oldWidth - newWidth);
    return true;
}

void TmsrlModuleGeneric::reload(bool fromCache)
{
    const TmsrlDataGeneric *d = data();
    // The takeover is tried before any rendering, and when it succeeds neither branch below runs.
    if (d && d->hasBackground() && !takeBackgroundOf(lookSource())) {
        if (fromCache)
            renderBackground(d);
        else
            loadBackgroundImage(d);
    }
    if (hasWebPreview())
        updateWebPreview();
}

void TmsrlModuleGeneric::updateWebPreview()
{
    WebPreviewRenderer *renderer = WebPreviewRenderer::instance();
    WysiwygComponent *canvasItem = item();
    const TmsrlDataGeneric *d = data();
    if (!renderer || !canvasItem || !d)
        return;
    // Built on first use and kept for later updates. If the proxy has been destroyed since, the
    // QPointer is null and a new one is made.
    if (!m_preview)
        m_preview = new WebPreviewProxy(canvasItem);
    const QSize size = d->geometry().size;
    m_preview->setGeometry(QRectF(0, 0, std::max(0, size.width()), std::max(0, size.height())));
    m_preview->setTransform(canvasItem->matrix());
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // Only the answer to the latest request is shown: an older, slower
    // rendering never replaces a newer one.
    const int request = ++m_previewRequest;
    // The answer may arrive after the proxy is gone, so m_preview is tested again when the
    // callback runs.
    auto show = [this, request](const QImage &image) {
        if (request == m_previewRequest && m_preview)
            m_preview->setImage(image);
    };
    const QUrl page = previewPage();
    const QString html = previewHtml();
    if (!page.isEmpty())
        renderer->renderPage(page, size, this, show);
    else if (!html.isEmpty())
        renderer->render(html, size, this, show);
    else
        m_preview->setImage(QImage());
}

void TmsrlModuleGeneric::releaseCaches()
{
    if (m_loader)
        m_loader->reset();
    // The cached and displayed images go first, then the background is built anew from a fresh
    // load.
    clearImages();
    m_displayed = QImage();
    m_displayedShadow = QImage();
    if (const TmsrlDataGeneric *d = data())
        loadBackgroundImage(d);
}

void TmsrlModuleGeneric::updateBackground()
{
    const TmsrlDataGeneric *d = data();
    if (d && d->hasBackground())
        renderBackground(d);
}

void TmsrlModuleGeneric::imageBgUpdated()
{
    if (const TmsrlDataGeneric *d = data())
        renderBackground(d);
    repaintComponent();
}

#include "moc_TmsrlModuleGeneric.cpp"
