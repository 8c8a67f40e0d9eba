/*
 * Turns collected glyphs into a list of fonts and compares such lists regardless of order.
 * fromGlyphs() gathers characters into one set per style and lower-cased family, and fromUnits()
 * turns those sets into sorted texts, one record for each font that has glyphs. A list made this
 * way has no file name, so its stamp is not stored until setFileName() is called.
 */
#include "model/sitedata/UsedFonts.h"

#include "model/collect/GlyphCollector.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

QMap<QString, QString> glyphsByKey(const QList<FontUsage> &fonts)
{
    QMap<QString, QString> result;
    // Of two records with the same key, the later one's glyphs win.
    for (const FontUsage &font : fonts)
        result.insert(font.key(), font.glyphs());
    return result;
}

} // namespace

UsedFonts::UsedFonts() = default;

UsedFonts::UsedFonts(const QList<FontUsage> &fonts)
{
    m_items.records = fonts;
}

UsedFonts::UsedFonts(const UsedFonts &other) = default;

UsedFonts::~UsedFonts() = default;

UsedFonts &UsedFonts::operator=(const UsedFonts &other)
{
    m_items = other.m_items;
    return *this;
}

void UsedFonts::clear()
{
    m_items.clear();
    touch();
}

bool UsedFonts::operator==(const UsedFonts &other) const
{
    // The maps fold equal keys into one entry, so the lengths are compared first: two identical
    // records would otherwise equal a single one.
    if (count() != other.count())
        return false;
    return glyphsByKey(m_items.records) == glyphsByKey(other.m_items.records);
}

UsedFonts UsedFonts::fromGlyphs(const GlyphCollector &collector)
{
    std::array<FamilyUnits, 4> styles;
    for (int style = GlyphCollector::Regular; style <= GlyphCollector::BoldItalic; ++style) {
        // Families that differ only in case share one set.
        FamilyUnits &sets = styles[size_t(style)];
        const QMap<QString, QString> &glyphs = collector.glyphs(GlyphCollector::Style(style));
        for (auto it = glyphs.cbegin(); it != glyphs.cend(); ++it) {
            QSet<char16_t> &set = sets[it.key().toLower()];
            for (const QChar c : it.value())
                if (c != QLatin1Char('\n'))
                    set.insert(c.unicode());
        }
    }
    return fromUnits(styles);
}

UsedFonts UsedFonts::fromUnits(const std::array<FamilyUnits, 4> &styles)
{
    QList<FontUsage> fonts;
    for (int style = GlyphCollector::Regular; style <= GlyphCollector::BoldItalic; ++style) {
        const FamilyUnits &sets = styles[size_t(style)];
        for (auto it = sets.cbegin(); it != sets.cend(); ++it) {
            // A QSet has no fixed order; sorting gives equal sets equal texts, which operator==()
            // relies on. The units of "abba" come out as "ab".
            QList<char16_t> units(it.value().cbegin(), it.value().cend());
            std::sort(units.begin(), units.end());
            QString text;
            text.reserve(units.size());
            for (const char16_t unit : units)
                text += QChar(unit);
            // The style number is the array index and also a set of bits, tested here for bold and
            // italic.
            const FontUsage font(it.key(), text, style & GlyphCollector::Bold,
                                 style & GlyphCollector::Italic);
            if (!font.isEmpty())
                fonts.append(font);
        }
    }
    return UsedFonts(fonts);
}

bool UsedFonts::build(const PublicationRequest &, const QString &)
{
    // The font library is made from the list by the build; this file writes nothing.
    return false;
}

void UsedFonts::map(XmlMappingContext &ctx)
{
    SiteDataFile::map(ctx);
    mapObject(ctx, QStringLiteral("items"), m_items);
}
