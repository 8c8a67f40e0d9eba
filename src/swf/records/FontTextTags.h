/*
 * Holds the values of the shape, font and static text tags. Three shape tags share one template,
 * whose arguments supply the tag code and the version and alpha setting placed in the context for
 * the nested records. DefineShape5 and the font and text tags have fields of their own and
 * separate layouts. Counts and bit widths are members because they are stored, but XML parsing
 * derives them from the contents, so they must agree with the lists they describe.
 */
#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"
#include "swf/records/GlyphList.h"
#include "swf/records/ShapeRecords.h"

namespace swfml {

// Shape, embedded font and static text tags.

template <int Code, int Version, bool Alpha>
class ShapeDefinition : public Tag
{
public:
    ShapeDefinition() : Tag(Code) {}
    uint16_t objectID = 0;
    Rectangle bounds;
    StyleList styles;
    Shape shapes;

protected:
    static SwfLayout makeLayout(const char *name)
    {
        // The entry hook runs for every operation and sets both values before the first field, so
        // that nothing is left over from the tag handled before. Changing Version or Alpha
        // therefore affects all the nested styles and shapes.
        return SwfLayoutBuilder<ShapeDefinition>(name)
            .onEnter(OpAll, [](ShapeDefinition &, SwfContext &c) {
                c.tagVersion = Version;
                c.alpha = Alpha;
            })
            .word("objectID", &ShapeDefinition::objectID)
            .record("bounds", &ShapeDefinition::bounds)
            .record("styles", &ShapeDefinition::styles)
            .record("shapes", &ShapeDefinition::shapes)
            .alignedEnd()
            .build();
    }
};

class DefineShape : public ShapeDefinition<0x02, 1, false>
{
    SWF_RECORD(DefineShape)
};
class DefineShape2 : public ShapeDefinition<0x16, 2, false>
{
    SWF_RECORD(DefineShape2)
};
// The only one of the three with alpha on.
class DefineShape3 : public ShapeDefinition<0x20, 3, true>
{
    SWF_RECORD(DefineShape3)
};

// Not based on ShapeDefinition, because strokeBounds and the flags lie between the bounds and the
// styles.
class DefineShape5 : public Tag
{
    SWF_RECORD(DefineShape5)
    DefineShape5() : Tag(0x53) {}
    uint16_t objectID = 0;
    Rectangle bounds;
    Rectangle strokeBounds;
    uint8_t reserved = 0;
    bool nonScalingStrokes = false;
    bool scalingStrokes = false;
    StyleList styles;
    Shape shapes;
};

class DefineFont2 : public Tag
{
    SWF_RECORD(DefineFont2)
    DefineFont2() : Tag(0x30) {}
    uint16_t objectID = 0;
    // Decides whether the members from ascent onward are stored; name and glyphs do not depend on
    // it.
    bool hasLayout = false;
    bool isShiftJIS = false;
    bool isUnicode = false;
    bool isANSII = false;
    // Glyph offsets take 4 bytes if set, 2 if not. Narrow offsets cannot reach beyond 65535 bytes.
    bool wideGlyphOffsets = false;
    // Character codes take 2 bytes if set, 1 if not. It also selects which kerning list is stored.
    bool wideMap = false;
    bool italic = false;
    bool bold = false;
    uint8_t language = 0;
    QByteArray name;
    // Length of glyphs, and also of advance and bounds when hasLayout is set.
    uint16_t glyphCount = 0;
    GlyphList glyphs;
    uint16_t ascent = 0;
    uint16_t descent = 0;
    uint16_t leading = 0;
    RecordList advance;
    RecordList bounds;
    // One count for both kerning lists, of which at most one is stored.
    uint16_t kerningCount = 0;
    RecordList wideKerning;
    RecordList kerning;
};

class DefineText : public Tag
{
    SWF_RECORD(DefineText)
    DefineText() : Tag(0x0B) {}
    uint16_t objectID = 0;
    Rectangle bounds;
    Transform transform;
    // The records get this width through the context, so it is stored ahead of them.
    uint8_t glyphBits = 0;
    uint8_t advanceBits = 0;
    RecordList records;
};

class DefineText2 : public Tag
{
    SWF_RECORD(DefineText2)
    DefineText2() : Tag(0x21) {}
    uint16_t objectID = 0;
    Rectangle bounds;
    Transform transform;
    // Kept in a separate context field from the glyphBits of DefineText.
    uint8_t glyphBits2 = 0;
    uint8_t advanceBits2 = 0;
    RecordList records;
};

} // namespace swfml
