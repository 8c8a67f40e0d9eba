/*
 * Holds another element's name on top of the base class's publication name and modified flag, and
 * checks that name on reading.
 */
#include "model/index/ElementReference.h"

#include <QDebug>

#include "model/paths/ProjectRelativePath.h"

ElementReference::ElementReference()
    : SynchronizedElement(ElementReferenceType)
{
}

ElementReference::ElementReference(const QString &ref)
    : SynchronizedElement(ElementReferenceType)
    , m_ref(ref)
{
}

void ElementReference::setRef(const QString &ref)
{
    if (ref != m_ref)
        setModified(true);
    m_ref = ref;
    if (m_ref.isEmpty())
        setSynchroPublication(QString());
}

bool ElementReference::operator==(const ElementReference &other) const
{
    // Publication name and modified flag take no part in equality.
    return type() == other.type() && m_ref == other.m_ref;
}

void ElementReference::map(XmlMappingContext &ctx)
{
    SynchronizedElement::map(ctx);
    if (ctx.isWriting()) {
        // An empty ref is left out of the file.
        if (!m_ref.isEmpty())
            mapString(ctx, QStringLiteral("ref"), m_ref);
        return;
    }
    mapString(ctx, QStringLiteral("ref"), m_ref);
    if (!ProjectRelativePath::isSafe(m_ref)) {
        qWarning().noquote() << "element reference leaving the project folder dropped:" << m_ref;
        // Clearing the field directly, not through setRef, avoids raising the modified flag during
        // a read.
        m_ref.clear();
        setSynchroPublication(QString());
    }
}
