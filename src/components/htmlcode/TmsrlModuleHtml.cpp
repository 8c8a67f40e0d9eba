/*
 * Shows an HTML component on the canvas, either as rendered code or as an icon with a caption.
 * Both reload and onDataChanged lead to refreshPreview, which hands the code to the preview and
 * notes in the m_shown fields what it was given. Later changes are measured against those fields,
 * and paint draws only while the preview is not shown.
 */
#include "components/htmlcode/TmsrlModuleHtml.h"

#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/webembed/EmbedPreview.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

TmsrlModuleHtml::TmsrlModuleHtml()
    : m_preview(new EmbedPreview(this))
{
}

TmsrlDataHtml *TmsrlModuleHtml::htmlData() const
{
    // Null when there is no data or it is of another kind, so callers check the result.
    return dynamic_cast<TmsrlDataHtml *>(componentData());
}

void TmsrlModuleHtml::refreshPreview()
{
    const TmsrlDataHtml *html = htmlData();
    // Noted even when the preview ends up hidden; otherwise the next change would be compared with
    // an older state.
    if (html) {
        m_shownPreviewFlag = html->previewEnabled;
        m_shownActive = html->record().isActive();
        m_shownCode = html->record().code();
        m_shownSize = html->geometry().size;
    }
    if (html && html->previewEnabled && html->record().isActive() && !html->record().code().isEmpty())
        m_preview->show(html->record().code());
    else
        m_preview->hide();
}

void TmsrlModuleHtml::reload(bool newComponent)
{
    TmsrlModuleGeneric::reload(newComponent);
    refreshPreview();
}

void TmsrlModuleHtml::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    if (item())
        item()->setMinimumSize(QSize(10, 10));
    const TmsrlDataHtml *now = htmlData();
    if (!now)
        return;
    // Compared with what the preview was last given rather than with the
    // previous dump: reading a dump of a large code again at each keystroke
    // would cost more than the keystroke itself.
    if (m_shownPreviewFlag != now->previewEnabled || m_shownActive != now->record().isActive()
        || m_shownCode != now->record().code()) {
        refreshPreview();
    } else if (m_shownSize != now->geometry().size) {
        // With the code unchanged, going from 300 x 200 to 400 x 200 only resizes the preview and
        // does not load the code again.
        m_shownSize = now->geometry().size;
        m_preview->resize();
    }
}

void TmsrlModuleHtml::paint(QPainter *painter)
{
    const TmsrlDataHtml *html = htmlData();
    if (!painter || !html || m_preview->isShown())
        return;
    const QSize size = html->geometry().size;
    paintComponentIcon(painter, QRect(0, 0, size.width(), size.height()),
                       html->description.isEmpty() ? QStringLiteral("HTML") : html->description);
}

QStringList TmsrlModuleHtml::sheetNames() const
{
    return {QStringLiteral("InspectorHtml_general"), QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleHtml::title() const
{
    return tr("Html properties");
}

#include "moc_TmsrlModuleHtml.cpp"
