/*
 * Builds the key that tells the styles of a font family apart and maps the record to XML. Glyphs
 * play no part in the key, so records that differ only in them share one.
 */
#include "model/sitedata/FontUsage.h"

FontUsage::FontUsage(const QString &family, const QString &glyphs, bool bold, bool italic)
    : m_family(family)
    , m_glyphs(glyphs)
    , m_italic(italic)
    , m_bold(bold)
{
}

QString FontUsage::key() const
{
    return m_family + (m_bold ? QStringLiteral("_1") : QStringLiteral("_0"))
           + (m_italic ? QStringLiteral("_1") : QStringLiteral("_0"));
}

void FontUsage::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("family"), m_family);
    mapString(ctx, QStringLiteral("glyphs"), m_glyphs);
    mapBool(ctx, QStringLiteral("italic"), m_italic);
    mapBool(ctx, QStringLiteral("bold"), m_bold);
}
