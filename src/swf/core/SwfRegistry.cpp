/*
 * Ties the names and numeric codes of SWF records to the functions that build them. rows() holds
 * one constant table per family; createByName searches a table by name and stamps the row's code
 * on the new record, and the list reader walks the same tables to learn which family a field
 * accepts. A null factory means the name and code are listed but no record can be made from that
 * row. ShapeItem::getByName works apart from the tables, choosing among the shape records by name
 * alone.
 */
#include "swf/core/SwfRegistry.h"

#include "swf/records/ControlTags.h"
#include "swf/records/FillStyles.h"
#include "swf/records/FontTextTags.h"
#include "swf/records/LineTo.h"
#include "swf/records/ShapeRecords.h"

namespace swfml {

namespace SwfRegistry {

namespace {
// Gives each record class a plain function of the same signature, so that rows of different
// classes can share one table.
template <class T>
SwfItemPtr make()
{
    return std::make_unique<T>();
}
} // namespace

// The tables are function-local statics: the first call builds all five, whichever family it asks
// for, and C++ makes that happen once even when threads race. They are const and last until the
// process exits, so callers may hold on to the returned reference.
const QList<Row> &rows(Family family)
{
    // The rows are not in order of code (0x21 follows 0x0B, 0x0A follows 0x2D), so a search has to
    // scan them. Names must be unique within a table because the first match wins. The -1 of
    // UnknownTag stands outside the range of real codes. Giving a row a factory also lets
    // findListItems recognise the family by that name.
    static const QList<Row> tags = {
        {-1, "UnknownTag", make<UnknownTag>},
        {0x00, "End", make<End>},
        {0x01, "ShowFrame", make<ShowFrame>},
        {0x02, "DefineShape", make<DefineShape>},
        {0x05, "RemoveObject", make<RemoveObject>},
        {0x06, "DefineBits", nullptr},
        {0x09, "SetBackgroundColor", make<SetBackgroundColor>},
        {0x0B, "DefineText", make<DefineText>},
        {0x21, "DefineText2", make<DefineText2>},
        {0x0C, "DoAction", nullptr},
        {0x0D, "DefineFontInfo", nullptr},
        {0x0E, "DefineSound", nullptr},
        {0x0F, "StartSound", nullptr},
        {0x16, "DefineShape2", make<DefineShape2>},
        {0x20, "DefineShape3", make<DefineShape3>},
        {0x43, "DefineShape4", make<DefineShape4>},
        {0x53, "DefineShape5", make<DefineShape5>},
        {0x2E, "DefineMorphShape", make<DefineMorphShape>},
        {0x3E, "DefineFontInfo2", nullptr},
        {0x12, "SoundStreamHead", nullptr},
        {0x14, "DefineBitsLossless", nullptr},
        {0x15, "DefineBitsJPEG2", nullptr},
        {0x23, "DefineBitsJPEG3", nullptr},
        {0x24, "DefineBitsLossless2", nullptr},
        {0x1A, "PlaceObject2", nullptr},
        {0x1C, "RemoveObject2", make<RemoveObject2>},
        {0x25, "DefineEditText", nullptr},
        {0x27, "DefineSprite", make<DefineSprite>},
        {0x2B, "FrameLabel", make<FrameLabel>},
        {0x2D, "SoundStreamHead2", nullptr},
        {0x0A, "DefineFont", make<DefineFont>},
        {0x30, "DefineFont2", make<DefineFont2>},
        {0x07, "DefineButton", nullptr},
        {0x22, "DefineButton2", nullptr},
        {0x38, "Export", nullptr},
        {0x39, "Import", nullptr},
        {0x3B, "DoInitAction", nullptr},
        {0x13, "SoundStreamBlock", nullptr},
        {0x3C, "DefineVideoStream", nullptr},
        {0x3D, "VideoFrame", nullptr},
        {0x41, "ScriptLimits", make<ScriptLimits>},
        {0x42, "SetTabIndex", make<SetTabIndex>},
        {0x46, "PlaceObject3", nullptr},
        {0x47, "ImportAssets2", nullptr},
        {0x45, "FileAttributes", make<FileAttributes>},
        {0x49, "DefineFontInfo3", make<DefineFontInfo3>},
        {0x4A, "CSMTextSettings", nullptr},
        {0x4B, "DefineFont3", make<DefineFont3>},
        {0x4D, "Metadata", make<Metadata>},
        {0x4E, "DefineScalingGrid", make<DefineScalingGrid>},
    };
    // Names are compared byte for byte, so the spelling here is part of the lookup: Substract and
    // Mulitply are found only as written.
    static const QList<Row> actions = {
        {-1, "UnknownAction", nullptr}, {0x00, "EndAction", nullptr}, {0x04, "NextFrame", nullptr},
        {0x05, "PreviousFrame", nullptr}, {0x06, "Play", nullptr}, {0x07, "Stop", nullptr},
        {0x08, "ToggleQuality", nullptr}, {0x09, "StopSound", nullptr}, {0x0A, "AddCast", nullptr},
        {0x0B, "Substract", nullptr}, {0x0C, "Mulitply", nullptr}, {0x0D, "Divide", nullptr},
        {0x0E, "EqualCast", nullptr}, {0x0F, "LessThanCast", nullptr}, {0x10, "LogicalAND", nullptr},
        {0x11, "LogicalOR", nullptr}, {0x12, "LogicalNOT", nullptr}, {0x13, "StringEqual", nullptr},
        {0x14, "StringLength", nullptr}, {0x15, "SubString", nullptr}, {0x17, "Pop", nullptr},
        {0x18, "IntegralPart", nullptr}, {0x1C, "GetVariable", nullptr}, {0x1D, "SetVariable", nullptr},
        {0x20, "SetTargetDynamic", nullptr}, {0x21, "ConcatenateString", nullptr}, {0x22, "GetProperty", nullptr},
        {0x23, "SetProperty", nullptr}, {0x24, "DuplicateSprite", nullptr}, {0x25, "RemoveSprite", nullptr},
        {0x26, "Trace", nullptr}, {0x27, "StartDrag", nullptr}, {0x28, "StopDrag", nullptr},
        {0x29, "StringLessThan", nullptr}, {0x2A, "Throw", nullptr}, {0x2B, "CastObject", nullptr},
        {0x2C, "Implements", nullptr}, {0x30, "Random", nullptr}, {0x31, "MultibyteStringLength", nullptr},
        {0x32, "ORD", nullptr}, {0x33, "CHR", nullptr}, {0x34, "GetTimer", nullptr},
        {0x35, "MultibyteSubString", nullptr}, {0x36, "MultibyteORD", nullptr}, {0x37, "MultibyteCHR", nullptr},
        {0x3A, "Delete", nullptr}, {0x3B, "DeleteAll", nullptr}, {0x3C, "SetLocalVariable", nullptr},
        {0x3D, "CallFunction", nullptr}, {0x3E, "Return", nullptr}, {0x3F, "Modulo", nullptr},
        {0x40, "New", nullptr}, {0x41, "DeclareLocalVariable", nullptr}, {0x42, "DeclareArray", nullptr},
        {0x43, "DeclareObject", nullptr}, {0x44, "TypeOf", nullptr}, {0x45, "GetTarget", nullptr},
        {0x46, "Enumerate", nullptr}, {0x47, "AddTyped", nullptr}, {0x48, "LessThanTyped", nullptr},
        {0x49, "EqualTyped", nullptr}, {0x4A, "DefineNumber", nullptr}, {0x4B, "DefineString", nullptr},
        {0x4C, "Duplicate", nullptr}, {0x4D, "Swap", nullptr}, {0x4E, "GetMember", nullptr},
        {0x4F, "SetMember", nullptr}, {0x50, "Increment", nullptr}, {0x51, "Decrement", nullptr},
        {0x52, "CallMethod", nullptr}, {0x53, "NewMethod", nullptr}, {0x54, "InstanceOf", nullptr},
        {0x55, "EnumerateObject", nullptr}, {0x60, "AND", nullptr}, {0x61, "OR", nullptr},
        {0x62, "XOR", nullptr}, {0x63, "ShiftLeft", nullptr}, {0x64, "ShiftRight", nullptr},
        {0x65, "ShiftRightUnsigned", nullptr}, {0x66, "StrictEqual", nullptr}, {0x67, "GreaterThanTyped", nullptr},
        {0x68, "StringGreaterThan", nullptr}, {0x69, "Extends", nullptr}, {0x81, "GotoFrame", nullptr},
        {0x83, "GetURL", nullptr}, {0x87, "StoreRegister", nullptr}, {0x88, "Dictionary", nullptr},
        {0x8A, "WaitForFrame", nullptr}, {0x8B, "SetTarget", nullptr}, {0x8C, "GotoLabel", nullptr},
        {0x8D, "WaitForFrameDynamic", nullptr}, {0x8E, "DeclareFunction2", nullptr}, {0x8F, "Try", nullptr},
        {0x94, "With", nullptr}, {0x96, "PushData", nullptr}, {0x9A, "GetURL2", nullptr},
        {0x9B, "DeclareFunction", nullptr}, {0x99, "BranchAlways", nullptr}, {0x9D, "BranchIfTrue", nullptr},
        {0x9E, "CallFrame", nullptr}, {0x9F, "GotoExpression", nullptr},
    };
    // Codes are unique only within their family: 0x04 is StackRegister here, NextFrame among the
    // actions and GradientGlow among the filters. A code therefore means nothing without its
    // Family.
    static const QList<Row> stackItems = {
        {0x00, "StackString", nullptr}, {0x01, "StackFloat", nullptr}, {0x02, "StackNull", nullptr},
        {0x03, "StackUndefined", nullptr}, {0x04, "StackRegister", nullptr}, {0x05, "StackBoolean", nullptr},
        {0x06, "StackDouble", nullptr}, {0x07, "StackInteger", nullptr}, {0x08, "StackDictionaryLookup", nullptr},
        {0x09, "StackLargeDictionaryLookup", nullptr},
    };
    // There is no -1 row here, so this family has no entry for an unknown code, unlike tags,
    // actions and filters.
    static const QList<Row> styles = {
        {0x00, "Solid", make<Solid>},
        {0x10, "LinearGradient", make<LinearGradient>},
        {0x12, "RadialGradient", make<RadialGradient>},
        {0x40, "TiledBitmap", make<TiledBitmap>},
        {0x41, "ClippedBitmap", make<ClippedBitmap>},
        {0x42, "TiledBitmap2", make<TiledBitmap2>},
        {0x43, "ClippedBitmap2", make<ClippedBitmap2>},
    };
    static const QList<Row> filters = {
        {-1, "UnknownFilter", nullptr}, {0x00, "DropShadow", nullptr}, {0x01, "Blur", nullptr},
        {0x02, "Glow", nullptr}, {0x03, "Bevel", nullptr}, {0x04, "GradientGlow", nullptr},
        {0x05, "Convolution", nullptr}, {0x06, "ColorMatrix", nullptr}, {0x07, "GradientBevel", nullptr},
    };
    // Without a default case, compilers that check enum switches can warn when a new family has no
    // table.
    switch (family) {
    case Family::Tag:
        return tags;
    case Family::Action:
        return actions;
    case Family::StackItem:
        return stackItems;
    case Family::Style:
        return styles;
    case Family::Filter:
        return filters;
    }
    // Reached only by a value that no case names; the function must still return a valid
    // reference, so it gives the tags.
    return tags;
}

// Looks up a name in one family's table. For Family::Tag, DefineShape3 yields a new record with
// code 0x20, while DefineBits, whose factory is null, and a name not in the table both yield null,
// so the caller cannot tell those two apart.
SwfItemPtr createByName(Family family, const QByteArray &name)
{
    for (const Row &row : rows(family)) {
        if (name == row.name) {
            if (!row.create)
                return nullptr;
            SwfItemPtr item = row.create();
            // make() knows nothing of the code, so it is set here; a record built by calling
            // row.create directly does not get it. An UnknownTag made this way carries -1.
            item->setFamilyCode(row.code);
            return item;
        }
    }
    return nullptr;
}

} // namespace SwfRegistry

// Returns null for other names, and sets no family code, unlike createByName. A field whose
// itemByName accepts ShapeSetup is read through ShapeItem::get by the list reader, so that name
// also serves to recognise shape lists. A new kind of shape record needs its own branch here to be
// made by name.
SwfItemPtr ShapeItem::getByName(const QByteArray &name)
{
    if (name == "ShapeSetup")
        return std::make_unique<ShapeSetup>();
    if (name == "LineTo")
        return std::make_unique<LineTo>();
    if (name == "CurveTo")
        return std::make_unique<CurveTo>();
    return nullptr;
}

} // namespace swfml
