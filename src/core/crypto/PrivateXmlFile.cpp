#include "core/crypto/PrivateXmlFile.h"

#include "core/files/CheckedSave.h"
#include "core/xml/XmlMapping.h"
#include "core/xml/XmlMappingContext.h"

#include <QFileInfo>

QByteArray privateXmlText(XmlMapping &object, const QString &tag)
{
    QString text;
    XmlMappingContext ctx;
    ctx.openString(&text, true);
    if (!object.writeTo(ctx, tag.isEmpty() ? object.rootTag() : tag))
        return QByteArray();
    return text.toUtf8();
}

bool writePrivateXmlText(const QString &path, const QByteArray &text, QString *error)
{
    if (path.isEmpty() || text.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!XmlMappingContext::mayReplace(info, error))
        return false;
    // Written whole beside the file, private from its first byte, and only
    // then renamed over it: a first save cut short leaves no empty file.
    return CheckedSave::writeFile(path, text, error, true);
}

bool savePrivateXmlFile(XmlMapping &object, const QString &path, const QString &tag, QString *error)
{
    return !path.isEmpty() && writePrivateXmlText(path, privateXmlText(object, tag), error);
}

bool writePrivateFile(const QString &path, const QByteArray &data, QString *error)
{
    return CheckedSave::writeFile(path, data, error, true);
}
