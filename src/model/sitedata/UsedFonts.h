#pragma once

#include "core/xml/XmlRecordList.h"
#include "model/sitedata/FontUsage.h"
#include "model/sitedata/SiteDataFile.h"

#include <QMap>
#include <QSet>

#include <array>

class GlyphCollector;

// The fonts and glyphs a page or the site renders as vector text. A page keeps
// its own list; the site keeps the union, whose stamp tells the build that the
// font library must be made again. It never writes a file of its own.
class UsedFonts : public SiteDataFile
{
public:
    UsedFonts();
    explicit UsedFonts(const QList<FontUsage> &fonts);
    UsedFonts(const UsedFonts &other);
    ~UsedFonts() override;

    // Copies the list only: the target keeps its version, stamp and name, so
    // replacing a page's list marks nothing for publication by itself.
    UsedFonts &operator=(const UsedFonts &other);

    int count() const { return m_items.count(); }
    QList<FontUsage> fonts() const { return m_items.records; }
    // Empties the list and renews the stamp (the font library is rebuilt).
    void clear();

    // Same fonts with the same glyphs, in any order; lists of different length
    // always differ.
    bool operator==(const UsedFonts &other) const;
    bool operator!=(const UsedFonts &other) const { return !(*this == other); }
    bool differs(const UsedFonts &other) const { return *this != other; }

    // The collected glyphs as a list: regular fonts first, then bold, italic and
    // bold italic, each group by lower-cased family; glyphs sorted, each once,
    // without line feeds; families without glyphs left out.
    static UsedFonts fromGlyphs(const GlyphCollector &collector);
    // The same from the characters of each lower-cased family, one map per
    // style (regular, bold, italic, bold italic).
    using FamilyUnits = QMap<QString, QSet<char16_t>>;
    static UsedFonts fromUnits(const std::array<FamilyUnits, 4> &styles);

    bool build(const PublicationRequest &request, const QString &path) override;
    void map(XmlMappingContext &ctx) override;

private:
    XmlRecordList<FontUsage> m_items;
};
