/*
 * Holds the operands of single actions, one class per action. The constructor fixes the action
 * code, and the layout defined in the source gives the order of the members after the header.
 * Functions, dictionaries and pushes hold lists of nested records; the other classes hold plain
 * numbers, flags and strings, or nothing at all.
 */
#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"

namespace swfml {

// Actions from code 0x80 on: the code byte, a 16-bit length and the operands.
// Jump distances and block sizes are written as the document gives them; only
// DeclareFunction2 measures its own body.

class GotoFrame : public Action
{
    SWF_RECORD(GotoFrame)
    GotoFrame() : Action(0x81) {}
    uint16_t frame = 0;
};

class GetURL : public Action
{
    SWF_RECORD(GetURL)
    GetURL() : Action(0x83) {}
    QByteArray url;
    QByteArray target;
};

class StoreRegister : public Action
{
    SWF_RECORD(StoreRegister)
    StoreRegister() : Action(0x87) {}
    uint8_t reg = 0;
};

class WaitForFrame : public Action
{
    SWF_RECORD(WaitForFrame)
    WaitForFrame() : Action(0x8A) {}
    uint16_t frame = 0;
    // Counts actions, not bytes.
    uint8_t skip = 0;
};

class SetTarget : public Action
{
    SWF_RECORD(SetTarget)
    SetTarget() : Action(0x8B) {}
    QByteArray label;
};

class GotoLabel : public Action
{
    SWF_RECORD(GotoLabel)
    GotoLabel() : Action(0x8C) {}
    QByteArray label;
};

class WaitForFrameDynamic : public Action
{
    SWF_RECORD(WaitForFrameDynamic)
    WaitForFrameDynamic() : Action(0x8D) {}
    uint8_t skip = 0;
};

class With : public Action
{
    SWF_RECORD(With)
    With() : Action(0x94) {}
    // Size in bytes of the block that follows; the block itself is not held here.
    uint16_t size = 0;
};

class BranchAlways : public Action
{
    SWF_RECORD(BranchAlways)
    BranchAlways() : Action(0x99) {}
    // Signed, so that a jump can also go backwards.
    int16_t byteOffset = 0;
};

class GetURL2 : public Action
{
    SWF_RECORD(GetURL2)
    GetURL2() : Action(0x9A) {}
    uint8_t method = 0;
};

class BranchIfTrue : public Action
{
    SWF_RECORD(BranchIfTrue)
    BranchIfTrue() : Action(0x9D) {}
    int16_t byteOffset = 0;
};

// Has no operands but still carries a length, as its code is not below 0x80.
class CallFrame : public Action
{
    SWF_RECORD(CallFrame)
    CallFrame() : Action(0x9E) {}
};

class GotoExpression : public Action
{
    SWF_RECORD(GotoExpression)
    GotoExpression() : Action(0x9F) {}
    uint8_t play = 0;
};

// The catch variable is a register ("reg") or a name ("catchName").
class Try : public Action
{
    SWF_RECORD(Try)
    Try() : Action(0x8F) {}
    uint8_t reserved = 0;
    // Chooses between reg and catchName: one of the two is written, never both.
    bool catchInRegister = false;
    bool doFinally = false;
    bool doCatch = false;
    uint16_t trySize = 0;
    uint16_t catchSize = 0;
    uint16_t finallySize = 0;
    QByteArray catchName;
    uint8_t reg = 0;
};

class DeclareFunction : public Action
{
    SWF_RECORD(DeclareFunction)
    DeclareFunction() : Action(0x9B) {}
    QByteArray name;
    // Matched to args after an XML read; code that fills args by hand has to set it.
    uint16_t argc = 0;
    RecordList args;
    // Size of the function body, which this class does not hold; it is not measured here.
    uint16_t length = 0;
};

class DeclareFunction2 : public Action
{
    SWF_RECORD(DeclareFunction2)
    DeclareFunction2() : Action(0x8E) {}
    void writeHeader(SwfWriter &writer, int totalBytes, SwfContext &ctx) override;
    QByteArray name;
    uint16_t argc = 0;
    uint8_t regc = 0;
    bool preloadParent = false;
    bool preloadRoot = false;
    bool suppressSuper = false;
    bool preloadSuper = false;
    bool suppressArguments = false;
    bool preloadArguments = false;
    bool suppressThis = false;
    bool preloadThis = false;
    uint8_t reserved = 0;
    bool preloadGlobal = false;
    RecordList args;
    // Overwritten by writeHeader with the size of actions, so a value set by hand does not last.
    uint16_t length = 0;
    RecordList actions;

private:
    int bodyBytes(SwfContext &ctx);
};

class Dictionary : public Action
{
    SWF_RECORD(Dictionary)
    Dictionary() : Action(0x88) {}
    // Number of strings, not a byte length.
    uint16_t length = 0;
    RecordList strings;
};

class PushData : public Action
{
    SWF_RECORD(PushData)
    PushData() : Action(0x96) {}
    RecordList items;
};

} // namespace swfml
