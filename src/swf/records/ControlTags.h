/*
 * Declares tag records as plain field holders: a constructor passes the tag code to the base, and
 * the layouts in the matching source file bind the members by pointer, so renaming or retyping a
 * member means changing its layout entry too. Numeric fields and flags start at zero or false.
 * Tags with an id and raw bytes share one template, whose parameter is the code.
 */
#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"
#include "swf/records/Rest.h"

namespace swfml {

// Timeline and movie tags, the sprite, the catch-all tag and the definition tags
// whose body is an id and raw bytes or one rectangle.

class End : public Tag
{
    SWF_RECORD(End)
    End() : Tag(0x00) {}
};

class ShowFrame : public Tag
{
    SWF_RECORD(ShowFrame)
    ShowFrame() : Tag(0x01) {}
};

class SetBackgroundColor : public Tag
{
    SWF_RECORD(SetBackgroundColor)
    SetBackgroundColor() : Tag(0x09) {}
    Color color;
};

class RemoveObject : public Tag
{
    SWF_RECORD(RemoveObject)
    RemoveObject() : Tag(0x05) {}
    uint16_t objectID = 0;
    uint16_t depth = 0;
};

class RemoveObject2 : public Tag
{
    SWF_RECORD(RemoveObject2)
    RemoveObject2() : Tag(0x1C) {}
    uint16_t depth = 0;
};

class FrameLabel : public Tag
{
    SWF_RECORD(FrameLabel)
    FrameLabel() : Tag(0x2B) {}
    QByteArray label;
    Rest flags;
};

class ScriptLimits : public Tag
{
    SWF_RECORD(ScriptLimits)
    ScriptLimits() : Tag(0x41) {}
    uint16_t maxRecursionDepth = 0;
    uint16_t timeout = 0;
};

class SetTabIndex : public Tag
{
    SWF_RECORD(SetTabIndex)
    SetTabIndex() : Tag(0x42) {}
    uint16_t depth = 0;
    uint16_t tabIndex = 0;
};

class FileAttributes : public Tag
{
    SWF_RECORD(FileAttributes)
    FileAttributes() : Tag(0x45) {}
    uint8_t reserved1 = 0;
    bool hasMetaData = false;
    uint8_t reserved2 = 0;
    bool useNetwork = false;
    // Holds a 24-bit field, so the upper 8 bits of the member are not stored.
    uint32_t reserved3 = 0;
};

class Metadata : public Tag
{
    SWF_RECORD(Metadata)
    Metadata() : Tag(0x4D) {}
    // A complete serialised XML document, or empty when the element parsed had no RDF child.
    QByteArray RDF;
};

class DefineSprite : public Tag
{
    SWF_RECORD(DefineSprite)
    DefineSprite() : Tag(0x27) {}
    uint16_t objectID = 0;
    uint16_t frames = 0;
    RecordList tags;
};

class UnknownTag : public Tag
{
    SWF_RECORD(UnknownTag)
    UnknownTag() : Tag(-1) {}
    void parseXML(xmlNodePtr node, SwfContext &ctx) override;
    QByteArray data;
};

// An object id followed by the rest of the body as raw bytes.
template <int Code>
class PlainDefinition : public Tag
{
public:
    PlainDefinition() : Tag(Code) {}
    uint16_t objectID = 0;
    Rest data;

protected:
    // Returned by value and not yet built, so a derived class can add to it before calling build,
    // as DefineFont does with its entry hook. The entries point to members of this base; a field
    // declared in a derived class cannot be bound through this builder.
    static SwfLayoutBuilder<PlainDefinition> builder(const char *name)
    {
        SwfLayoutBuilder<PlainDefinition> b(name);
        b.word("objectID", &PlainDefinition::objectID).rest("data", &PlainDefinition::data);
        return b;
    }
};

class DefineShape4 : public PlainDefinition<0x43>
{
    SWF_RECORD(DefineShape4)
};
class DefineMorphShape : public PlainDefinition<0x2E>
{
    SWF_RECORD(DefineMorphShape)
};
class DefineFont : public PlainDefinition<0x0A>
{
    SWF_RECORD(DefineFont)
};
class DefineFontInfo3 : public PlainDefinition<0x49>
{
    SWF_RECORD(DefineFontInfo3)
};
class DefineFont3 : public PlainDefinition<0x4B>
{
    SWF_RECORD(DefineFont3)
};

class DefineScalingGrid : public Tag
{
    SWF_RECORD(DefineScalingGrid)
    DefineScalingGrid() : Tag(0x4E) {}
    uint16_t objectID = 0;
    Rectangle splitter;
};

} // namespace swfml
