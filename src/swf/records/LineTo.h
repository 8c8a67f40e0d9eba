#pragma once

#include "swf/core/SwfFamilies.h"

#include <cstdint>

namespace swfml {

// Straight edge: a general, vertical or horizontal line, each coordinate in
// bits + 2 signed bits.
class LineTo : public ShapeItem
{
public:
    LineTo() : ShapeItem(LineType) {}
    const SwfLayout &layout() const override;
    static std::unique_ptr<LineTo> getByName(const QByteArray &name);

    void dump(int indent, SwfContext &ctx) override;
    int calcSize(SwfContext &ctx, int bitPosition) override;
    void write(SwfWriter &writer, SwfContext &ctx) override;
    void writeXML(xmlNodePtr parent, SwfContext &ctx) override;
    void parseXML(xmlNodePtr node, SwfContext &ctx) override;

    // Store the delta and widen bits to signedBitsNeeded64(v) when that is larger.
    void setX(int32_t v);
    void setY(int32_t v);

    int32_t bits = 0;
    int32_t x = 0;
    int32_t y = 0;
};

} // namespace swfml
