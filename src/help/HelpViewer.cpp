/*
 * Answers the text browser's requests for pages, images and style sheets out of the help engine,
 * and sends a clicked link either to the desktop or through setSource and doSetSource back to
 * loadResource.
 */
#include "help/HelpViewer.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHelpEngineCore>

HelpViewer::HelpViewer(QWidget *parent)
    : QTextBrowser(parent)
{
    connect(this, &QTextBrowser::anchorClicked, this, &HelpViewer::anchorClicked);
}

void HelpViewer::setHelpEngine(QHelpEngineCore *engine)
{
    m_engine = engine;
}

QVariant HelpViewer::loadResource(int type, const QUrl &name)
{
    if (!m_engine)
        return QVariant();
    if (type > QTextDocument::StyleSheetResource)
        return QByteArray();
    // An image named "img/a.png" inside a page is looked up relative to the address of that page.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const QByteArray data = m_engine->fileData(url);
    if (type == QTextDocument::HtmlResource)
        return QString::fromUtf8(data);
    return data;
}

void HelpViewer::doSetSource(const QUrl &url, QTextDocument::ResourceType type)
{
    if (!url.isValid()) {
        qDebug("Url is invalid: %s", qPrintable(url.toString()));
        return;
    }
    QTextBrowser::doSetSource(url, type);
}

void HelpViewer::anchorClicked(const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QDesktopServices::openUrl(link);
        return;
    }
    setSource(link);
}

void HelpViewer::resetZoom()
{
    if (m_zoomLevel == 0)
        return;
    // The level may be negative: after zoomOut(2) it is -2, and zooming out by -2 enlarges the
    // text by 2 again.
    QTextBrowser::zoomOut(m_zoomLevel);
    m_zoomLevel = 0;
}

void HelpViewer::zoomIn(int range)
{
    QTextBrowser::zoomIn(range);
    m_zoomLevel += range;
}

void HelpViewer::zoomOut(int range)
{
    QTextBrowser::zoomOut(range);
    m_zoomLevel -= range;
}

#include "moc_HelpViewer.cpp"
