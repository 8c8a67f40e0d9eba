/*
 * Turns a raised modified flag into a fresh stamp built from the owner number taken at
 * construction. Reading an object whose stamp comes out empty stamps it at once.
 */
#include "model/sync/ModificationStamp.h"

#include "model/sync/StampText.h"

ModificationStamp::ModificationStamp()
    : m_ownerId(StampText::nextOwnerId())
{
}

ModificationStamp::ModificationStamp(const QString &name)
    : m_name(name)
    , m_ownerId(StampText::nextOwnerId())
{
}

void ModificationStamp::applyModification()
{
    if (!m_modified)
        return;
    m_stamp = newStamp(this);
    m_modified = false;
}

void ModificationStamp::touch()
{
    // Without the raised flag applyModification() would return and leave the old stamp.
    m_modified = true;
    applyModification();
}

QString ModificationStamp::newStamp(const ModificationStamp *owner)
{
    return StampText::newStamp(owner ? owner->m_ownerId : 0);
}

void ModificationStamp::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("synchro_modification"), m_stamp);
    if (ctx.isReading() && m_stamp.isEmpty())
        touch();
}
