/*
 * Keeps a resource path and its per-language mark in step with their XML form, and raises the
 * modified flag when the path changes.
 */
#include "model/reference/ResourceReference.h"

#include "model/paths/ProjectRelativePath.h"

#include <QDebug>

ResourceReference::ResourceReference()
    : SynchronizedElement(ResourceReferenceType)
{
}

ResourceReference::ResourceReference(const QString &ref)
    : SynchronizedElement(ResourceReferenceType)
    , m_ref(ref)
{
}

void ResourceReference::setRef(const QString &ref)
{
    // Compared before the assignment below, which would make the two equal. An unchanged name
    // leaves the flag as it was.
    if (ref != m_ref)
        setModified(true);
    m_ref = ref;
}

void ResourceReference::map(XmlMappingContext &ctx)
{
    SynchronizedElement::map(ctx);
    mapString(ctx, QStringLiteral("ref"), m_ref);
    mapBool(ctx, QStringLiteral("multilang"), m_multilang);
    if (ctx.isReading() && !ProjectRelativePath::isSafe(m_ref)) {
        qWarning() << "resource reference outside the project dropped:" << m_ref;
        m_ref.clear();
    }
}
