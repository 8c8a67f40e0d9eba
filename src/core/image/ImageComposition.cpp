#include "core/image/ImageComposition.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>

bool composeImages(const QString &folder, const QString &backgroundName, const QString &foregroundName,
                   const QColor &color, const QString &resultName)
{
    Q_UNUSED(color)
    const QImage foreground(folder + foregroundName);
    if (foreground.isNull())
        return false;
    QImage result(folder + backgroundName);
    if (result.isNull())
        return true;
    result = result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&result);
        painter.drawImage(0, 0, foreground);
    }
    QSaveFile file(folder + resultName);
    if (file.open(QIODevice::WriteOnly) && result.save(&file, "PNG"))
        file.commit();
    return true;
}
