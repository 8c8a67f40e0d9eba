/*
 * Keeps one language's HTML with normalised point sizes: reading rewrites the member, while
 * writing rewrites a copy and leaves the member alone.
 */
#include "legacy/text/LanguageDependantDataText.h"

#include "legacy/text/LegacyFontSizes.h"

XML_MAPPING_REGISTER(LanguageDependantDataText);

QString LanguageDependantDataText::normalizePointSizes(const QString &text)
{
    // Factor 1.0 rounds without scaling: "font-size:12.5pt;" becomes "font-size:12pt;".
    return LegacyFontSizes::rewrite(text, u"pt", 1.0);
}

void LanguageDependantDataText::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    if (ctx.isWriting()) {
        QString stored = normalizePointSizes(m_text);
        mapString(ctx, QStringLiteral("text"), stored);
        return;
    }
    mapString(ctx, QStringLiteral("text"), m_text);
    m_text = normalizePointSizes(m_text);
}
