#include "swf/core/SwfRegistry.h"

#include "swf/records/ControlTags.h"
#include "swf/records/FillStyles.h"
#include "swf/records/Filters.h"
#include "swf/records/FontInfoTags.h"
#include "swf/records/FontTextTags.h"
#include "swf/records/LineTo.h"
#include "swf/records/MediaTags.h"
#include "swf/records/OperandActions.h"
#include "swf/records/PlacementTags.h"
#include "swf/records/PlainActions.h"
#include "swf/records/ShapeRecords.h"
#include "swf/records/StackItems.h"

namespace swfml {

namespace SwfRegistry {

namespace {
template <class T>
SwfItemPtr make()
{
    return std::make_unique<T>();
}
} // namespace

const QList<Row> &rows(Family family)
{
    static const QList<Row> tags = {
        {-1, "UnknownTag", make<UnknownTag>},
        {0x00, "End", make<End>},
        {0x01, "ShowFrame", make<ShowFrame>},
        {0x02, "DefineShape", make<DefineShape>},
        {0x05, "RemoveObject", make<RemoveObject>},
        {0x06, "DefineBits", make<DefineBits>},
        {0x09, "SetBackgroundColor", make<SetBackgroundColor>},
        {0x0B, "DefineText", make<DefineText>},
        {0x21, "DefineText2", make<DefineText2>},
        {0x0C, "DoAction", make<DoAction>},
        {0x0D, "DefineFontInfo", make<DefineFontInfo>},
        {0x0E, "DefineSound", make<DefineSound>},
        {0x0F, "StartSound", make<StartSound>},
        {0x16, "DefineShape2", make<DefineShape2>},
        {0x20, "DefineShape3", make<DefineShape3>},
        {0x43, "DefineShape4", make<DefineShape4>},
        {0x53, "DefineShape5", make<DefineShape5>},
        {0x2E, "DefineMorphShape", make<DefineMorphShape>},
        {0x3E, "DefineFontInfo2", make<DefineFontInfo2>},
        {0x12, "SoundStreamHead", make<SoundStreamHead>},
        {0x14, "DefineBitsLossless", make<DefineBitsLossless>},
        {0x15, "DefineBitsJPEG2", make<DefineBitsJPEG2>},
        {0x23, "DefineBitsJPEG3", make<DefineBitsJPEG3>},
        {0x24, "DefineBitsLossless2", make<DefineBitsLossless2>},
        {0x1A, "PlaceObject2", make<PlaceObject2>},
        {0x1C, "RemoveObject2", make<RemoveObject2>},
        {0x25, "DefineEditText", make<DefineEditText>},
        {0x27, "DefineSprite", make<DefineSprite>},
        {0x2B, "FrameLabel", make<FrameLabel>},
        {0x2D, "SoundStreamHead2", make<SoundStreamHead2>},
        {0x0A, "DefineFont", make<DefineFont>},
        {0x30, "DefineFont2", make<DefineFont2>},
        {0x07, "DefineButton", make<DefineButton>},
        {0x22, "DefineButton2", make<DefineButton2>},
        {0x38, "Export", make<Export>},
        {0x39, "Import", make<Import>},
        {0x3B, "DoInitAction", make<DoInitAction>},
        {0x13, "SoundStreamBlock", make<SoundStreamBlock>},
        {0x3C, "DefineVideoStream", make<DefineVideoStream>},
        {0x3D, "VideoFrame", make<VideoFrame>},
        {0x41, "ScriptLimits", make<ScriptLimits>},
        {0x42, "SetTabIndex", make<SetTabIndex>},
        {0x46, "PlaceObject3", make<PlaceObject3>},
        {0x47, "ImportAssets2", make<ImportAssets2>},
        {0x45, "FileAttributes", make<FileAttributes>},
        {0x49, "DefineFontInfo3", make<DefineFontInfo3>},
        {0x4A, "CSMTextSettings", make<CSMTextSettings>},
        {0x4B, "DefineFont3", make<DefineFont3>},
        {0x4D, "Metadata", make<Metadata>},
        {0x4E, "DefineScalingGrid", make<DefineScalingGrid>},
    };
    static const QList<Row> actions = {
        {-1, "UnknownAction", make<UnknownAction>}, {0x00, "EndAction", make<EndAction>}, {0x04, "NextFrame", make<NextFrame>},
        {0x05, "PreviousFrame", make<PreviousFrame>}, {0x06, "Play", make<Play>}, {0x07, "Stop", make<Stop>},
        {0x08, "ToggleQuality", make<ToggleQuality>}, {0x09, "StopSound", make<StopSound>}, {0x0A, "AddCast", make<AddCast>},
        {0x0B, "Substract", make<Substract>}, {0x0C, "Mulitply", make<Mulitply>}, {0x0D, "Divide", make<Divide>},
        {0x0E, "EqualCast", make<EqualCast>}, {0x0F, "LessThanCast", make<LessThanCast>}, {0x10, "LogicalAND", make<LogicalAND>},
        {0x11, "LogicalOR", make<LogicalOR>}, {0x12, "LogicalNOT", make<LogicalNOT>}, {0x13, "StringEqual", make<StringEqual>},
        {0x14, "StringLength", make<StringLength>}, {0x15, "SubString", make<SubString>}, {0x17, "Pop", make<Pop>},
        {0x18, "IntegralPart", make<IntegralPart>}, {0x1C, "GetVariable", make<GetVariable>}, {0x1D, "SetVariable", make<SetVariable>},
        {0x20, "SetTargetDynamic", make<SetTargetDynamic>}, {0x21, "ConcatenateString", make<ConcatenateString>}, {0x22, "GetProperty", make<GetProperty>},
        {0x23, "SetProperty", make<SetProperty>}, {0x24, "DuplicateSprite", make<DuplicateSprite>}, {0x25, "RemoveSprite", make<RemoveSprite>},
        {0x26, "Trace", make<Trace>}, {0x27, "StartDrag", make<StartDrag>}, {0x28, "StopDrag", make<StopDrag>},
        {0x29, "StringLessThan", make<StringLessThan>}, {0x2A, "Throw", make<Throw>}, {0x2B, "CastObject", make<CastObject>},
        {0x2C, "Implements", make<Implements>}, {0x30, "Random", make<Random>}, {0x31, "MultibyteStringLength", make<MultibyteStringLength>},
        {0x32, "ORD", make<ORD>}, {0x33, "CHR", make<CHR>}, {0x34, "GetTimer", make<GetTimer>},
        {0x35, "MultibyteSubString", make<MultibyteSubString>}, {0x36, "MultibyteORD", make<MultibyteORD>}, {0x37, "MultibyteCHR", make<MultibyteCHR>},
        {0x3A, "Delete", make<Delete>}, {0x3B, "DeleteAll", make<DeleteAll>}, {0x3C, "SetLocalVariable", make<SetLocalVariable>},
        {0x3D, "CallFunction", make<CallFunction>}, {0x3E, "Return", make<Return>}, {0x3F, "Modulo", make<Modulo>},
        {0x40, "New", make<New>}, {0x41, "DeclareLocalVariable", make<DeclareLocalVariable>}, {0x42, "DeclareArray", make<DeclareArray>},
        {0x43, "DeclareObject", make<DeclareObject>}, {0x44, "TypeOf", make<TypeOf>}, {0x45, "GetTarget", make<GetTarget>},
        {0x46, "Enumerate", make<Enumerate>}, {0x47, "AddTyped", make<AddTyped>}, {0x48, "LessThanTyped", make<LessThanTyped>},
        {0x49, "EqualTyped", make<EqualTyped>}, {0x4A, "DefineNumber", make<DefineNumber>}, {0x4B, "DefineString", make<DefineString>},
        {0x4C, "Duplicate", make<Duplicate>}, {0x4D, "Swap", make<Swap>}, {0x4E, "GetMember", make<GetMember>},
        {0x4F, "SetMember", make<SetMember>}, {0x50, "Increment", make<Increment>}, {0x51, "Decrement", make<Decrement>},
        {0x52, "CallMethod", make<CallMethod>}, {0x53, "NewMethod", make<NewMethod>}, {0x54, "InstanceOf", make<InstanceOf>},
        {0x55, "EnumerateObject", make<EnumerateObject>}, {0x60, "AND", make<AND>}, {0x61, "OR", make<OR>},
        {0x62, "XOR", make<XOR>}, {0x63, "ShiftLeft", make<ShiftLeft>}, {0x64, "ShiftRight", make<ShiftRight>},
        {0x65, "ShiftRightUnsigned", make<ShiftRightUnsigned>}, {0x66, "StrictEqual", make<StrictEqual>}, {0x67, "GreaterThanTyped", make<GreaterThanTyped>},
        {0x68, "StringGreaterThan", make<StringGreaterThan>}, {0x69, "Extends", make<Extends>}, {0x81, "GotoFrame", make<GotoFrame>},
        {0x83, "GetURL", make<GetURL>}, {0x87, "StoreRegister", make<StoreRegister>}, {0x88, "Dictionary", make<Dictionary>},
        {0x8A, "WaitForFrame", make<WaitForFrame>}, {0x8B, "SetTarget", make<SetTarget>}, {0x8C, "GotoLabel", make<GotoLabel>},
        {0x8D, "WaitForFrameDynamic", make<WaitForFrameDynamic>}, {0x8E, "DeclareFunction2", make<DeclareFunction2>}, {0x8F, "Try", make<Try>},
        {0x94, "With", make<With>}, {0x96, "PushData", make<PushData>}, {0x9A, "GetURL2", make<GetURL2>},
        {0x9B, "DeclareFunction", make<DeclareFunction>}, {0x99, "BranchAlways", make<BranchAlways>}, {0x9D, "BranchIfTrue", make<BranchIfTrue>},
        {0x9E, "CallFrame", make<CallFrame>}, {0x9F, "GotoExpression", make<GotoExpression>},
    };
    static const QList<Row> stackItems = {
        {0x00, "StackString", make<StackString>}, {0x01, "StackFloat", make<StackFloat>}, {0x02, "StackNull", make<StackNull>},
        {0x03, "StackUndefined", make<StackUndefined>}, {0x04, "StackRegister", make<StackRegister>}, {0x05, "StackBoolean", make<StackBoolean>},
        {0x06, "StackDouble", make<StackDouble>}, {0x07, "StackInteger", make<StackInteger>}, {0x08, "StackDictionaryLookup", make<StackDictionaryLookup>},
        {0x09, "StackLargeDictionaryLookup", make<StackLargeDictionaryLookup>},
    };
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
        {-1, "UnknownFilter", make<UnknownFilter>}, {0x00, "DropShadow", make<DropShadow>}, {0x01, "Blur", make<Blur>},
        {0x02, "Glow", make<Glow>}, {0x03, "Bevel", make<Bevel>}, {0x04, "GradientGlow", make<GradientGlow>},
        {0x05, "Convolution", make<Convolution>}, {0x06, "ColorMatrix", make<ColorMatrix>}, {0x07, "GradientBevel", make<GradientBevel>},
    };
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
    return tags;
}

SwfItemPtr createByName(Family family, const QByteArray &name)
{
    for (const Row &row : rows(family)) {
        if (name == row.name) {
            if (!row.create)
                return nullptr;
            SwfItemPtr item = row.create();
            item->setFamilyCode(row.code);
            return item;
        }
    }
    return nullptr;
}

const Row *rowByCode(Family family, int code)
{
    for (const Row &row : rows(family)) {
        if (row.code == code && code >= 0)
            return &row;
    }
    return nullptr;
}

SwfItemPtr createByCode(Family family, int code)
{
    const Row *row = rowByCode(family, code);
    if (!row || !row->create)
        return nullptr;
    SwfItemPtr item = row->create();
    item->setFamilyCode(code);
    return item;
}

} // namespace SwfRegistry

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
