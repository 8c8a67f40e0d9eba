#include "model/index/PublishedImage.h"

void PublishedImage::addPage(const QString &pageId)
{
    if (!m_pages.contains(pageId))
        m_pages.append(pageId);
}

bool PublishedImage::removePage(const QString &pageId)
{
    return m_pages.removeAll(pageId) > 0;
}

QString PublishedImage::report() const
{
    return QStringLiteral("&nbsp;&nbsp;%1 [%2] : %3<br>")
        .arg(synchroPublication().toHtmlEscaped(), synchroModification().toHtmlEscaped(),
             m_pages.join(QStringLiteral(", ")).toHtmlEscaped());
}
