/*
 * Maps an image reference to and from XML, and renews its stamp once per pending change.
 */
#include "model/images/ImageReference.h"

#include <QAtomicInteger>
#include <QDateTime>

void ImageReference::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("type"), m_type);
    // Empty optional fields are left out when writing, but reading asks for each of them.
    if (ctx.isReading() || !m_synchroModification.isEmpty())
        mapString(ctx, QStringLiteral("synchro_modification"), m_synchroModification);
    if (ctx.isReading() || !m_synchroPublication.isEmpty())
        mapString(ctx, QStringLiteral("synchro_publication"), m_synchroPublication);
    mapString(ctx, QStringLiteral("ref"), m_ref);
    mapObject(ctx, QStringLiteral("transformation"), m_transformation);
    if (ctx.isReading() || !m_preferedPubFormat.isEmpty())
        mapString(ctx, QStringLiteral("prefered_pub_format"), m_preferedPubFormat);
}

void ImageReference::applyModification()
{
    if (!m_modified)
        return;
    m_synchroModification = newStamp(this);
    m_synchroPublication.clear();
    m_modified = false;
}

QString ImageReference::newStamp(const void *owner)
{
    static QAtomicInteger<quint64> counter;
    // The counter keeps stamps taken for one owner within the same millisecond apart; the owner's
    // address only shifts it by 0 to 1295.
    const quint64 number = counter.fetchAndAddRelaxed(1) + quintptr(owner) % 1296;
    return QString::number(number, 36)
        + QString::number(QDateTime::currentMSecsSinceEpoch(), 36);
}
