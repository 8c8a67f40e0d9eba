/*
 * Blocks each request of a preview that isAllowed refuses for the page last given to setPage.
 */
#include "wysiwyg/webengine/PreviewRequestPolicy.h"

bool PreviewRequestPolicy::isAllowed(const QUrl &request, const QUrl &page)
{
    const QString scheme = request.scheme().toLower();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob") || scheme == QLatin1String("about"))
        return true;
    // An empty page is no local file, so HTML given as text can load no file.
    if (scheme != QLatin1String("file") || !page.isLocalFile())
        return false;
    // The page itself, whatever its fragment or query; nothing beside it.
    const QUrl::FormattingOptions bare = QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::NormalizePathSegments;
    // Page a.html matches a.html?x=1#top but not b.html.
    return request.adjusted(bare) == page.adjusted(bare);
}

void PreviewRequestPolicy::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!isAllowed(info.requestUrl(), m_page))
        info.block(true);
}
