#include "widgets/misc/PavolineHtmlMime.h"

#include <QMimeData>

namespace PavolineHtmlMime {

bool addTo(QMimeData *data)
{
    if (!data || !data->hasHtml())
        return false;
    data->setData(QLatin1String(mimeType), data->html().toUtf8());
    return true;
}

bool isIn(const QMimeData *data)
{
    return data && data->formats().contains(QLatin1String(mimeType), Qt::CaseSensitive);
}

QString htmlOf(const QMimeData *data)
{
    return isIn(data) ? QString::fromUtf8(data->data(QLatin1String(mimeType))) : QString();
}

} // namespace PavolineHtmlMime
