/*
 * Keeps one element in two forms: the text, which writing puts out unchanged, and a DOM copy, from
 * which the type and the shared fields are read. Changes to the geometry or unid after reading
 * therefore do not reach the written element.
 */
#include "model/component/ForeignComponentData.h"

#include "core/xml/XmlElementSource.h"

ForeignComponentData::ForeignComponentData(const QDomElement &element, const QString &sourceText)
    : m_text(sourceText.isEmpty() ? XmlElementSource::serialized(element) : sourceText)
{
    // A DOM node belongs to its document, so a deep copy is imported before it is appended.
    m_document.appendChild(m_document.importNode(element, true));
    XmlMappingContext reading(m_document.documentElement());
    TmsrlDataGeneric::map(reading);
}

QString ForeignComponentData::className() const
{
    return QStringLiteral("ForeignComponentData");
}

QString ForeignComponentData::foreignClassName() const
{
    return element().attribute(QStringLiteral("type"));
}

QDomElement ForeignComponentData::element() const
{
    return m_document.documentElement();
}

void ForeignComponentData::writeXml(XmlMappingContext &ctx, const QString &, bool)
{
    if (ctx.isReading())
        map(ctx);
    else
        ctx.writeIndentedLine(m_text);
}

void ForeignComponentData::map(XmlMappingContext &ctx)
{
    if (ctx.isReading())
        TmsrlDataGeneric::map(ctx);
}

void ForeignComponentData::visit(ProjectVisitor *)
{
}
