/*
 * Holds the data of text, kerning, button, condition and event records as plain fields with
 * defaults. The layouts reach these fields through member pointers, so a change of a field's name
 * or type has to be matched there. TextRecord62 and TextRecord72 inherit the fields of their base
 * and bring only a layout of their own. Flags such as hasFont tell which optional fields count.
 */
#pragma once

#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"

namespace swfml {

// Text records with their glyph entries, kerning pairs, button state and action
// records and clip event handlers.

class TextEntry : public SwfItem
{
    SWF_RECORD(TextEntry)
    uint32_t glyph = 0;
    int32_t advance = 0;
};

class TextEntry2 : public SwfItem
{
    SWF_RECORD(TextEntry2)
    uint32_t glyph = 0;
    int32_t advance = 0;
};

// Older encoding: either a style change or a glyph run.
class TextRecord6 : public SwfItem
{
    SWF_RECORD(TextRecord6)
    bool isSetup = false;
    uint8_t reserved = 0;
    bool hasFont = false;
    bool hasColor = false;
    bool hasMoveY = false;
    bool hasMoveX = false;
    // Counts only when hasFont is set, like fontHeight; color depends on hasColor, x on hasMoveX
    // and y on hasMoveY.
    uint16_t objectID = 0;
    Color color;
    int16_t x = 0;
    int16_t y = 0;
    uint16_t fontHeight = 0;
    // Wider than the seven bits it gets in the file, so that a longer run can be noticed and cut.
    int nGlyphs = 0;
    RecordList glyphs;
};

// layout() is virtual, so an object handled as a TextRecord6 still uses the layout with TextEntry2
// glyphs.
class TextRecord62 : public TextRecord6
{
public:
    const SwfLayout &layout() const override;
    static const SwfLayout &staticLayout();
    static std::unique_ptr<TextRecord62> getByName(const QByteArray &name);
};

// Newer encoding: the style change and the glyph run in one record.
class TextRecord7 : public SwfItem
{
    SWF_RECORD(TextRecord7)
    bool isSetup = false;
    uint8_t reserved = 0;
    bool hasFont = false;
    bool hasColor = false;
    bool hasMoveY = false;
    bool hasMoveX = false;
    uint16_t objectID = 0;
    Color color;
    int16_t x = 0;
    int16_t y = 0;
    uint16_t fontHeight = 0;
    // Present in the file only when isSetup is set, and then as one byte.
    int nGlyphs = 0;
    RecordList glyphs;
};

class TextRecord72 : public TextRecord7
{
public:
    const SwfLayout &layout() const override;
    static const SwfLayout &staticLayout();
    static std::unique_ptr<TextRecord72> getByName(const QByteArray &name);
};

class TextRecord : public SwfItem
{
    SWF_RECORD(TextRecord)
    RecordList records;
    TextRecord7 string;
};

class TextRecord2 : public SwfItem
{
    SWF_RECORD(TextRecord2)
    RecordList records;
    TextRecord72 textString;
};

class Kerning : public SwfItem
{
    SWF_RECORD(Kerning)
    uint8_t a = 0;
    uint8_t b = 0;
    int32_t adjustment = 0;
};

class WideKerning : public SwfItem
{
    SWF_RECORD(WideKerning)
    uint16_t a = 0;
    uint16_t b = 0;
    int16_t adjustment = 0;
};

class Button : public SwfItem
{
    SWF_RECORD(Button)
    uint8_t reserved = 0;
    bool hitTest = false;
    bool down = false;
    bool over = false;
    bool up = false;
    uint16_t objectID = 0;
    uint16_t depth = 0;
    Transform transform;
    ColorTransform2 colorTransform;
    bool anyState() const { return hitTest || down || over || up; }
};

class Condition : public SwfItem
{
    SWF_RECORD(Condition)
    uint16_t next = 0;
    bool menuEnter = false;
    bool pointerReleaseOutside = false;
    bool pointerDragEnter = false;
    bool pointerDragLeave = false;
    bool pointerReleaseInside = false;
    bool pointerPush = false;
    bool pointerLeave = false;
    bool pointerEnter = false;
    // Stored in seven bits, so 0 to 127 fits.
    uint8_t key = 0;
    bool menuLeave = false;
    RecordList actions;
};

class Event : public SwfItem
{
    SWF_RECORD(Event)
    uint16_t flags1 = 0;
    uint16_t flags2 = 0;
    // Length of the actions in bytes, not their number.
    uint32_t actionLength = 0;
    RecordList actions;
    // flags2 is in the file only from swfVersion 6 on, so for version 5 a record with flags1 0
    // gives false whatever flags2 holds.
    bool handles(const SwfContext &ctx) const { return flags1 != 0 || (ctx.swfVersion > 5 && flags2 != 0); }
};

} // namespace swfml
