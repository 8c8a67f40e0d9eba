/*
 * Turns a site address into a short, repeatable id by checksumming its UTF-8 bytes.
 */
#include "model/generation/BuildId.h"

#include <QByteArray>
#include <QByteArrayView>

QString siteBuildId(const QString &internetAddress)
{
    const QByteArray bytes = internetAddress.toUtf8();
    return QString::number(qChecksum(QByteArrayView(bytes), Qt::ChecksumIso3309), 16);
}
