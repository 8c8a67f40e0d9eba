#pragma once

#include "swf/records/ShapeRecords.h"

#include <vector>

namespace swfml {

// Glyph table of DefineFont2: the offset table, the glyph outlines (each padded
// to a byte) and the code map. In swfml a run of "Glyph" elements, each holding
// one "GlyphShape".
class GlyphList : public SwfItem
{
public:
    const SwfLayout &layout() const override;

    void dump(int indent, SwfContext &ctx) override;
    int calcSize(SwfContext &ctx, int bitPosition) override;
    void write(SwfWriter &writer, SwfContext &ctx) override;
    void writeXML(xmlNodePtr parent, SwfContext &ctx) override;
    // Reads the given node and the nodes that follow it.
    void parseXML(xmlNodePtr node, SwfContext &ctx) override;

    void setGlyphCount(int n);
    int count() const { return int(m_glyphs.size()); }
    GlyphShape *glyph(int i) const { return m_glyphs[size_t(i)].get(); }
    int map(int i) const { return m_map[size_t(i)]; }
    void setMap(int i, int code) { m_map[size_t(i)] = code; }

private:
    std::vector<std::unique_ptr<GlyphShape>> m_glyphs;
    std::vector<int32_t> m_map;
};

} // namespace swfml
