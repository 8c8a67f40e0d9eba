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
    return dynamic_cast<TmsrlDataHtml *>(componentData());
}

void TmsrlModuleHtml::refreshPreview()
{
    const TmsrlDataHtml *html = htmlData();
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
    if (previous.isEmpty() || !now)
        return;
    TmsrlDataHtml old;
    if (!old.fromXml(previous, QStringLiteral("dump")))
        return;
    if (old.previewEnabled != now->previewEnabled || old.record().code() != now->record().code()
        || old.record().isActive() != now->record().isActive())
        refreshPreview();
    else if (old.geometry().size != now->geometry().size)
        m_preview->resize();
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
