#include "model/generation/GenerationCss.h"

QString cssBoxGeometry(const QRect &rect)
{
    return QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.right() - rect.left() + 1)
        .arg(rect.bottom() - rect.top() + 1);
}

QString cssOpacity(int percent)
{
    if (percent > 99)
        return QString();
    const QString f = QString::number(percent / 100.0, 'f', 2);
    return QStringLiteral("filter:alpha(opacity=") + QString::number(percent)
           + QStringLiteral(");-moz-opacity:") + f + QStringLiteral(";opacity:") + f
           + QLatin1Char(';');
}
