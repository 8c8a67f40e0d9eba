/*
 * Holds the values of these tags, while their layouts say how the values are stored. The two font
 * information tags differ only in the code passed to their common template, and that code also
 * decides whether language is stored. In DefineEditText the members starting with "has" state
 * which of the later members are present. Code that fills a tag by hand must therefore set the
 * flag as well as the value.
 */
#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"
#include "swf/records/Rest.h"

namespace swfml {

// Font information for fonts defined elsewhere, text rendering settings and
// dynamic or input text fields.

template <int Code>
class FontInfo : public Tag
{
public:
    FontInfo() : Tag(Code) {}
    uint16_t objectID = 0;
    uint8_t nameLength = 0;
    QByteArray nameData;
    uint8_t reserved = 0;
    bool smallTextOrUnicode = false;
    bool isShiftJIS = false;
    bool isANSII = false;
    bool isItalic = false;
    bool isBold = false;
    bool isWide = false;
    // Stored only for code 0x3E; in the other form it keeps its initial 0.
    uint8_t language = 0;
    Rest map;

protected:
    // Its definition is in the .cpp file, so the layout functions that instantiate it belong there
    // as well.
    static SwfLayout makeLayout(const char *name);
};

class DefineFontInfo : public FontInfo<0x0D>
{
    SWF_RECORD(DefineFontInfo)
};

class DefineFontInfo2 : public FontInfo<0x3E>
{
    SWF_RECORD(DefineFontInfo2)
};

class CSMTextSettings : public Tag
{
    SWF_RECORD(CSMTextSettings)
    CSMTextSettings() : Tag(0x4A) {}
    uint16_t objectID = 0;
    uint8_t useFlashType = 0;
    uint8_t gridFit = 0;
    // Fills the byte that useFlashType and gridFit begin.
    uint8_t reserved1 = 0;
    float thickness = 0;
    float sharpness = 0;
    uint8_t reserved2 = 0;
};

class DefineEditText : public Tag
{
    SWF_RECORD(DefineEditText)
    DefineEditText() : Tag(0x25) {}
    uint16_t objectID = 0;
    Rectangle size;
    // Decides whether initialText is stored; variableName is stored in either case.
    bool hasText = false;
    bool wordWrap = false;
    bool multiLine = false;
    bool password = false;
    bool readOnly = false;
    bool hasColor = false;
    bool hasMaxLength = false;
    // Covers fontRef and fontHeight together, so one cannot be stored without the other.
    bool hasFont = false;
    bool reserved = false;
    bool autoSize = false;
    // Covers align, leftMargin, rightMargin, indent and leading. In XML, giving any one of them
    // sets it.
    bool hasLayout = false;
    bool notSelectable = false;
    bool hasBorder = false;
    bool reserved2 = false;
    bool isHTML = false;
    bool useOutlines = false;
    uint16_t fontRef = 0;
    uint16_t fontHeight = 0;
    Color color;
    uint16_t maxLength = 0;
    uint8_t align = 0;
    uint16_t leftMargin = 0;
    uint16_t rightMargin = 0;
    uint16_t indent = 0;
    uint16_t leading = 0;
    QByteArray variableName;
    QByteArray initialText;
};

} // namespace swfml
