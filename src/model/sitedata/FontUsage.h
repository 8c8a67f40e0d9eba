#pragma once

#include "core/xml/XmlMapping.h"

// One font in one style with the characters the generated site must carry for it.
class FontUsage : public XmlMapping
{
public:
    FontUsage() = default;
    // Mind the order: bold before italic here, italic before bold in the file.
    FontUsage(const QString &family, const QString &glyphs, bool bold, bool italic);
    FontUsage(const FontUsage &) = default;
    FontUsage &operator=(const FontUsage &) = default;

    QString family() const { return m_family; }
    QString glyphs() const { return m_glyphs; }
    bool italic() const { return m_italic; }
    bool bold() const { return m_bold; }

    // family + "_" + bold (0/1) + "_" + italic (0/1): "arial_1_0".
    QString key() const;
    // No family or no glyph: nothing to embed.
    bool isEmpty() const { return m_family.isEmpty() || m_glyphs.isEmpty(); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QString m_family;
    QString m_glyphs;
    bool m_italic = false;
    bool m_bold = false;
};
