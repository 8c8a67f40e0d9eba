/*
 * Shows a frame on the editing canvas, as a live preview or as an icon with a caption. reload and
 * onDataChanged lead to refreshPreview, which asks previewAddress what can be shown and then fills
 * or hides the preview; paint draws the icon only while no preview is shown. The component is
 * looked up through frameData at each use, and a null result must be expected there.
 */
#include "components/frame/TmsrlModuleFrame.h"

#include "components/frame/TmsrlDataFrame.h"
#include "components/htmlcode/HtmlCodeRecord.h"
#include "components/webembed/EmbedPreview.h"
#include "core/web/HtmlText.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

#include <QUrl>

TmsrlModuleFrame::TmsrlModuleFrame()
    : m_preview(new EmbedPreview(this))
{
}

TmsrlDataFrame *TmsrlModuleFrame::frameData() const
{
    return dynamic_cast<TmsrlDataFrame *>(componentData());
}

QString TmsrlModuleFrame::previewAddress() const
{
    const TmsrlDataFrame *frame = frameData();
    if (!frame || !frame->previewEnabled || !frame->link().isDefined())
        return QString();
    // Only web addresses and files go further; any other defined link falls back to the icon.
    if (!frame->link().isWebLink() && !frame->link().isFileLink())
        return QString();
    OpenSite *site = this->site();
    if (!site)
        return QString();
    // The language variable is replaced in a copy, so the stored link keeps it. With the code
    // "en", "index_$tmsrl.LANG.html" is previewed as "index_en.html".
    HyperLink link = frame->link();
    link.setUrl(link.rawUrl().replace(QStringLiteral("$tmsrl.LANG"), getEffectiveLangCode()));
    if (link.isFileLink()) {
        // Tested after the replacement, on the name that is really opened. It is appended directly
        // to the folder, so the folder path has to end with a separator.
        if (!HtmlCodeRecord::isSafeFileName(link.url()))
            return QString();
        return QUrl::fromLocalFile(site->filesFolder() + link.url()).toString(QUrl::FullyEncoded);
    }
    return link.buildFlashUrl(true, getCurrentLangCode(), QString(), site, nullptr);
}

void TmsrlModuleFrame::refreshPreview()
{
    const QString address = previewAddress();
    if (address.isEmpty()) {
        m_preview->hide();
        return;
    }
    // A file of the site is drawn as the page it is; a web address inside a
    // frame of an empty page, as the site shows it.
    const QUrl url(address);
    if (url.isLocalFile()) {
        m_preview->showPage(url);
        return;
    }
    // The address goes into a quoted attribute and is escaped for it.
    m_preview->show(QStringLiteral("<html><body style=\"margin:0;overflow:hidden\"><iframe src=\"")
                    + htmlEntities(address)
                    + QStringLiteral("\" style=\"border:0;width:100%;height:100%\"></iframe></body></html>"));
}

void TmsrlModuleFrame::reload(bool newComponent)
{
    TmsrlModuleGeneric::reload(newComponent);
    refreshPreview();
}

void TmsrlModuleFrame::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    const TmsrlDataFrame *now = frameData();
    if (!now)
        return;
    if (item()) {
        item()->setToolTip(now->link().displayText(site(), true));
        item()->setMinimumSize(QSize(10, 10));
    }
    // Without an earlier state there is nothing to compare, so only the tool tip and minimum size
    // were updated.
    if (previous.isEmpty())
        return;
    // The earlier state is rebuilt from its XML to compare field by field; if it cannot be read,
    // the preview stays as it is.
    TmsrlDataFrame old;
    if (!old.fromXml(previous, QStringLiteral("dump")))
        return;
    // The page is loaded again only when the switch or the address changed. Widening the frame
    // from 100 to 200 just resizes the preview.
    if (old.previewEnabled != now->previewEnabled || old.link().url() != now->link().url())
        refreshPreview();
    else if (old.geometry().size != now->geometry().size)
        m_preview->resize();
}

QString TmsrlModuleFrame::caption() const
{
    const TmsrlDataFrame *frame = frameData();
    if (!frame)
        return QString();
    if (!frame->description.isEmpty())
        return frame->description;
    // Without a description the link's text is used, and "FRAME" when that is empty too.
    const QString text = frame->link().displayText(site(), true);
    return text.isEmpty() ? QStringLiteral("FRAME") : text;
}

void TmsrlModuleFrame::paint(QPainter *painter)
{
    const TmsrlDataFrame *frame = frameData();
    if (!painter || !frame || m_preview->isShown())
        return;
    const QSize size = frame->geometry().size;
    paintComponentIcon(painter, QRect(0, 0, size.width(), size.height()), caption());
}

QStringList TmsrlModuleFrame::sheetNames() const
{
    return {QStringLiteral("InspectorFrame_general"), QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleFrame::title() const
{
    return tr("Frame properties");
}

#include "moc_TmsrlModuleFrame.cpp"
