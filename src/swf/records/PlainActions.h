#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"

namespace swfml {

// Actions below code 0x80: the code byte alone. One class per action, named
// exactly like its swfml element (misspellings included).
#define SWF_PLAIN_ACTIONS(X)                                                                                   \
    X(EndAction, 0x00) X(NextFrame, 0x04) X(PreviousFrame, 0x05) X(Play, 0x06) X(Stop, 0x07)                 \
    X(ToggleQuality, 0x08) X(StopSound, 0x09) X(AddCast, 0x0A) X(Substract, 0x0B) X(Mulitply, 0x0C)          \
    X(Divide, 0x0D) X(EqualCast, 0x0E) X(LessThanCast, 0x0F) X(LogicalAND, 0x10) X(LogicalOR, 0x11)          \
    X(LogicalNOT, 0x12) X(StringEqual, 0x13) X(StringLength, 0x14) X(SubString, 0x15) X(Pop, 0x17)           \
    X(IntegralPart, 0x18) X(GetVariable, 0x1C) X(SetVariable, 0x1D) X(SetTargetDynamic, 0x20)                \
    X(ConcatenateString, 0x21) X(GetProperty, 0x22) X(SetProperty, 0x23) X(DuplicateSprite, 0x24)            \
    X(RemoveSprite, 0x25) X(Trace, 0x26) X(StartDrag, 0x27) X(StopDrag, 0x28) X(StringLessThan, 0x29)        \
    X(Throw, 0x2A) X(CastObject, 0x2B) X(Implements, 0x2C) X(Random, 0x30) X(MultibyteStringLength, 0x31)    \
    X(ORD, 0x32) X(CHR, 0x33) X(GetTimer, 0x34) X(MultibyteSubString, 0x35) X(MultibyteORD, 0x36)            \
    X(MultibyteCHR, 0x37) X(Delete, 0x3A) X(DeleteAll, 0x3B) X(SetLocalVariable, 0x3C) X(CallFunction, 0x3D) \
    X(Return, 0x3E) X(Modulo, 0x3F) X(New, 0x40) X(DeclareLocalVariable, 0x41) X(DeclareArray, 0x42)         \
    X(DeclareObject, 0x43) X(TypeOf, 0x44) X(GetTarget, 0x45) X(Enumerate, 0x46) X(AddTyped, 0x47)           \
    X(LessThanTyped, 0x48) X(EqualTyped, 0x49) X(DefineNumber, 0x4A) X(DefineString, 0x4B)                   \
    X(Duplicate, 0x4C) X(Swap, 0x4D) X(GetMember, 0x4E) X(SetMember, 0x4F) X(Increment, 0x50)                \
    X(Decrement, 0x51) X(CallMethod, 0x52) X(NewMethod, 0x53) X(InstanceOf, 0x54) X(EnumerateObject, 0x55)   \
    X(AND, 0x60) X(OR, 0x61) X(XOR, 0x62) X(ShiftLeft, 0x63) X(ShiftRight, 0x64)                             \
    X(ShiftRightUnsigned, 0x65) X(StrictEqual, 0x66) X(GreaterThanTyped, 0x67) X(StringGreaterThan, 0x68)    \
    X(Extends, 0x69)

#define SWF_DECLARE_PLAIN_ACTION(Name, Code) \
    class Name : public Action               \
    {                                        \
        SWF_RECORD(Name)                     \
        Name() : Action(Code) {}             \
    };
SWF_PLAIN_ACTIONS(SWF_DECLARE_PLAIN_ACTION)
#undef SWF_DECLARE_PLAIN_ACTION

// An action of any code with its payload as raw bytes (the element's base64
// text); the code comes from the hexadecimal "id" attribute.
class UnknownAction : public Action
{
    SWF_RECORD(UnknownAction)
    UnknownAction() : Action(-1) {}
    void parseXML(xmlNodePtr node, SwfContext &ctx) override;
    // The element carries the action code as "id".
    void writeXML(xmlNodePtr parent, SwfContext &ctx) override;
    int headerBits(int bodyBits) const override;
    void writeHeader(SwfWriter &writer, int totalBytes, SwfContext &ctx) override;
    QByteArray data;

private:
    // The code byte as written: a code read as -1 is the byte 0xFF.
    bool hasLength() const { return (m_code & 0xFF) > 0x7F; }
};

} // namespace swfml
