/*
 * Lists the operands of each action in the order they appear after the code and length. Function
 * declarations also bring their argument count into step with the names given. DeclareFunction2 is
 * the special case: its body is nested in the action, so writeHeader measures the body first,
 * stores the result in length and leaves those bytes out of the length in the header.
 */
#include "swf/records/OperandActions.h"

#include "swf/core/ItemFactories.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfRegistry.h"
#include "swf/core/SwfWriter.h"

namespace swfml {

namespace {

// An argument count without as many names would announce operands that are
// not there: the count follows the names given.
template <class R>
void matchArgc(R &r, SwfContext &)
{
    // Runs after the XML is read, when args is complete. argc="3" with two names becomes 2;
    // otherwise a reader would take the bytes after the list for a third name.
    if (r.argc != r.args.size()) {
        SwfMessages::outf("WARNING: %s has %i args but argc %i, argc set to %i\n", r.elementName().constData(),
                          int(r.args.size()), int(r.argc), int(r.args.size()));
        r.argc = uint16_t(r.args.size());
    }
}

} // namespace

SWF_RECORD_LAYOUT(GotoFrame)
{
    static const SwfLayout layout = SwfLayoutBuilder<GotoFrame>("GotoFrame").word("frame", &GotoFrame::frame).build();
    return layout;
}

SWF_RECORD_LAYOUT(GetURL)
{
    static const SwfLayout layout = SwfLayoutBuilder<GetURL>("GetURL")
        .string("url", &GetURL::url).warn()
        .string("target", &GetURL::target).warn()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(StoreRegister)
{
    static const SwfLayout layout = SwfLayoutBuilder<StoreRegister>("StoreRegister").byte("reg", &StoreRegister::reg).build();
    return layout;
}

SWF_RECORD_LAYOUT(WaitForFrame)
{
    static const SwfLayout layout = SwfLayoutBuilder<WaitForFrame>("WaitForFrame")
        .word("frame", &WaitForFrame::frame)
        .byte("skip", &WaitForFrame::skip)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(SetTarget)
{
    static const SwfLayout layout = SwfLayoutBuilder<SetTarget>("SetTarget").string("label", &SetTarget::label).warn().build();
    return layout;
}

SWF_RECORD_LAYOUT(GotoLabel)
{
    static const SwfLayout layout = SwfLayoutBuilder<GotoLabel>("GotoLabel").string("label", &GotoLabel::label).warn().build();
    return layout;
}

SWF_RECORD_LAYOUT(WaitForFrameDynamic)
{
    static const SwfLayout layout = SwfLayoutBuilder<WaitForFrameDynamic>("WaitForFrameDynamic")
        .byte("skip", &WaitForFrameDynamic::skip)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(With)
{
    static const SwfLayout layout = SwfLayoutBuilder<With>("With").word("size", &With::size).build();
    return layout;
}

SWF_RECORD_LAYOUT(BranchAlways)
{
    // byteOffset is a signed member stored as a 16-bit word: -5 goes out as 0xFFFB.
    static const SwfLayout layout = SwfLayoutBuilder<BranchAlways>("BranchAlways").word("byteOffset", &BranchAlways::byteOffset).build();
    return layout;
}

SWF_RECORD_LAYOUT(GetURL2)
{
    static const SwfLayout layout = SwfLayoutBuilder<GetURL2>("GetURL2").byte("method", &GetURL2::method).build();
    return layout;
}

SWF_RECORD_LAYOUT(BranchIfTrue)
{
    static const SwfLayout layout = SwfLayoutBuilder<BranchIfTrue>("BranchIfTrue").word("byteOffset", &BranchIfTrue::byteOffset).build();
    return layout;
}

SWF_RECORD_LAYOUT(CallFrame)
{
    static const SwfLayout layout = SwfLayoutBuilder<CallFrame>("CallFrame").build();
    return layout;
}

SWF_RECORD_LAYOUT(GotoExpression)
{
    static const SwfLayout layout = SwfLayoutBuilder<GotoExpression>("GotoExpression").byte("play", &GotoExpression::play).build();
    return layout;
}

SWF_RECORD_LAYOUT(Try)
{
    auto inRegister = [](const Try &t, const SwfContext &) { return t.catchInRegister; };
    // catchInRegister selects exactly one of the last two fields. A reg attribute raises it, so
    // when a document gives both reg and catchName, the register is used and the name is left out.
    static const SwfLayout layout = SwfLayoutBuilder<Try>("Try")
        .ubits("reserved", &Try::reserved, 5).notRead()
        .flag("catchInRegister", &Try::catchInRegister).presence(SwfXml::anyOf({"reg"}))
        .flag("doFinally", &Try::doFinally)
        .flag("doCatch", &Try::doCatch)
        .word("trySize", &Try::trySize)
        .word("catchSize", &Try::catchSize)
        .word("finallySize", &Try::finallySize)
        // SWF names the catch variable when it does not go to a register.
        .string("catchName", &Try::catchName).when([](const Try &t, const SwfContext &) { return !t.catchInRegister; })
        .byte("reg", &Try::reg).when(inRegister)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DeclareFunction)
{
    // argc has to come before args, since the list takes its count from it. length stays as given,
    // because the body is not held in this record.
    static const SwfLayout layout = SwfLayoutBuilder<DeclareFunction>("DeclareFunction")
        .string("name", &DeclareFunction::name).warn()
        .word("argc", &DeclareFunction::argc)
        .countedList("args", &DeclareFunction::args, "argc", only<String>())
        .word("length", &DeclareFunction::length)
        .onLeave(OpParseXml, matchArgc<DeclareFunction>)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DeclareFunction2)
{
    // The eight flags from preloadParent to preloadThis fill one byte, reserved and preloadGlobal
    // the next. On reading, length must be known before actions, as it tells where that list ends;
    // on writing it is filled in by writeHeader.
    static const SwfLayout layout = SwfLayoutBuilder<DeclareFunction2>("DeclareFunction2")
        .string("name", &DeclareFunction2::name).warn()
        .word("argc", &DeclareFunction2::argc)
        .byte("regc", &DeclareFunction2::regc)
        .flag("preloadParent", &DeclareFunction2::preloadParent)
        .flag("preloadRoot", &DeclareFunction2::preloadRoot)
        .flag("suppressSuper", &DeclareFunction2::suppressSuper)
        .flag("preloadSuper", &DeclareFunction2::preloadSuper)
        .flag("suppressArguments", &DeclareFunction2::suppressArguments)
        .flag("preloadArguments", &DeclareFunction2::preloadArguments)
        .flag("suppressThis", &DeclareFunction2::suppressThis)
        .flag("preloadThis", &DeclareFunction2::preloadThis)
        .ubits("reserved", &DeclareFunction2::reserved, 7).warn()
        .flag("preloadGlobal", &DeclareFunction2::preloadGlobal)
        .countedList("args", &DeclareFunction2::args, "argc", only<Parameter>())
        .word("length", &DeclareFunction2::length).computed()
        .list("actions", &DeclareFunction2::actions, actionByName).lengthFrom("length")
        .onLeave(OpParseXml, matchArgc<DeclareFunction2>)
        .build();
    return layout;
}

// Adds up the nested actions in bits and returns bytes: actions of 1, 5 and 3 bytes give 72 bits,
// hence 9. Null entries in the list add nothing.
int DeclareFunction2::bodyBytes(SwfContext &ctx)
{
    // Actions start on byte boundaries, so their sizes do not depend on where.
    int bits = 0;
    for (int i = 0; i < actions.size(); ++i) {
        if (SwfItem *a = actions.at(i))
            bits += a->getSize(ctx, bits);
    }
    return bits / 8;
}

// Writes a header that does not count the nested body. With 30 bytes in all and a body of 12, the
// length field gets 30 - 3 - 12 = 15, where 3 is the code byte plus the 16-bit length itself.
void DeclareFunction2::writeHeader(SwfWriter &writer, int totalBytes, SwfContext &ctx)
{
    const int body = bodyBytes(ctx);
    // Must be set before the operands are written, because length is one of them.
    length = uint16_t(body);
    writer.putByte(uint32_t(m_code) & 0xFF);
    // The header counts the operands up to the body's length, not the body.
    writer.fitsLength16(body, "DeclareFunction2 body");
    writer.putLength16(totalBytes - 3 - body, "DeclareFunction2");
}

SWF_RECORD_LAYOUT(Dictionary)
{
    // length counts strings, not bytes, and is computed from the list: three strings give 3
    // whatever their size.
    static const SwfLayout layout = SwfLayoutBuilder<Dictionary>("Dictionary")
        .word("length", &Dictionary::length).computed()
        .countedList("strings", &Dictionary::strings, "length", only<String>())
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(PushData)
{
    // No count is stored; the items run to the end of the action's length.
    static const SwfLayout layout = SwfLayoutBuilder<PushData>("PushData")
        .list("items", &PushData::items, stackItemByName)
        .build();
    return layout;
}

} // namespace swfml
