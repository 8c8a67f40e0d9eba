/*
 * Builds the layouts that tie the fields of text, kerning, button, condition and event records to
 * their SWF bits and XML names. Each layout is a function-local static, built on the first call
 * and shared afterwards, so whatever differs between records is decided by lambdas that look at
 * the record and the SwfContext. The builder calls follow the order of the fields in the file, so
 * a flag has to come before the fields whose condition tests it. Four text record classes share
 * the two templates olderRecord and newerRecord. Condition and Event work out their offset or
 * length from the actions when they are written.
 */
#include "swf/records/TextStructures.h"

#include "swf/core/ItemFactories.h"
#include "swf/core/SwfReader.h"

#include "swf/core/SwfMessages.h"
#include "swf/core/SwfRegistry.h"
#include "swf/core/SwfWriter.h"

namespace swfml {

namespace {

// A glyph run longer than its count field can say is cut, so that the count
// and the entries written agree.
template <class R>
void limitRun(R &r, int limit)
{
    // With a limit of 127, a run of 130 glyphs gets nGlyphs 127, while a run of exactly 127 is
    // left alone. Only the count is lowered; r.glyphs itself is not touched here.
    if (r.nGlyphs > limit) {
        SwfMessages::outf("WARNING: %s has %i glyphs, only %i kept\n", r.elementName().constData(), r.nGlyphs, limit);
        r.nGlyphs = limit;
    }
}

// Measures a list of actions in bytes. getSize works in bits and is given the running position, so
// each size can depend on where the action starts. Two actions of 8 and 40 bits move at from 0 to
// 8 to 48, and the result is 6. An empty list gives 0.
int actionBytes(RecordList &actions, SwfContext &ctx)
{
    // Counting starts at 0 and not at the real position, so the sum holds for a list that begins
    // on a byte boundary.
    int at = 0;
    for (int i = 0; i < actions.size(); ++i) {
        // A null entry is passed over and adds nothing to the size.
        if (SwfItem *a = actions.at(i))
            at += a->getSize(ctx, at);
    }
    return at / 8;
}

// The first list names XML attributes, the second child elements.
const auto styleItems = SwfXml::anyOf({"objectID", "x", "y", "fontHeight"}, {"color"});
const auto styleItems2 = SwfXml::anyOf({"fontRef", "x", "y", "fontHeight"}, {"color"});

// Layout for a record that is a style change when isSetup is set and a glyph run when it is not.
// XML has no such flag, so it is derived: a node with a style item and no glyphs child is a style
// change, and a node with both x and glyphs is a run, for which the style fields are left out. The
// glyph count has seven bits, hence the limit of 127 after parsing XML.
template <class R, class Entry>
SwfLayout olderRecord(const char *name, std::function<bool(xmlNodePtr)> style)
{
    // These conditions take the record as an argument and capture nothing, because the finished
    // layout is shared by all records of the class.
    auto setup = [](const R &r, const SwfContext &) { return r.isSetup; };
    auto run = [](const R &r, const SwfContext &) { return !r.isSetup; };
    return SwfLayoutBuilder<R>(name)
        .flag("isSetup", &R::isSetup)
            .presence([style](xmlNodePtr n) { return style(n) && !SwfXml::firstChildElement(n, "glyphs"); })
        .ubits("reserved", &R::reserved, 3).notRead().when(setup)
        .flag("hasFont", &R::hasFont).presence(SwfXml::anyOf({"objectID", "fontHeight"})).when(setup)
        .flag("hasColor", &R::hasColor).presence(SwfXml::anyOf({}, {"color"})).when(setup)
        .flag("hasMoveY", &R::hasMoveY).presence(SwfXml::anyOf({"y"})).when(setup)
        .flag("hasMoveX", &R::hasMoveX).presence(SwfXml::anyOf({"x"})).when(setup)
        .word("objectID", &R::objectID).when([](const R &r, const SwfContext &) { return r.isSetup && r.hasFont; })
        .record("color", &R::color).when([](const R &r, const SwfContext &) { return r.isSetup && r.hasColor; })
        .word("x", &R::x).when([](const R &r, const SwfContext &) { return r.isSetup && r.hasMoveX; })
        .word("y", &R::y).when([](const R &r, const SwfContext &) { return r.isSetup && r.hasMoveY; })
        .word("fontHeight", &R::fontHeight).when([](const R &r, const SwfContext &) { return r.isSetup && r.hasFont; })
        .ubits("nGlyphs", &R::nGlyphs, 7).computed().when(run)
        .countedList("glyphs", &R::glyphs, "nGlyphs", only<Entry>()).when(run)
        .align().when(run)
        .onLeave(OpParseXml, [](R &r, SwfContext &) { limitRun(r, 127); })
        .build();
}

// Here the style flags are present in every record, and isSetup says that a glyph run follows,
// which is the reverse of its meaning in olderRecord. fontField is used both as the XML name of
// objectID and in the presence test for hasFont, so the two cannot drift apart. The count is a
// full byte, so runs are cut at 255.
template <class R, class Entry>
SwfLayout newerRecord(const char *name, const char *fontField, bool alpha)
{
    auto builder = SwfLayoutBuilder<R>(name);
    // The hook runs on entry, ahead of the color field, and is registered for OpAll so that each
    // operation meets the color under the same alpha setting.
    if (alpha)
        builder.onEnter(OpAll, [](R &, SwfContext &c) { c.alpha = true; });
    return builder
        .flag("isSetup", &R::isSetup).presence(SwfXml::anyOf({}, {"glyphs"}))
        .ubits("reserved", &R::reserved, 3).notRead()
        .flag("hasFont", &R::hasFont).presence(SwfXml::anyOf({fontField, "fontHeight"}))
        .flag("hasColor", &R::hasColor).presence(SwfXml::anyOf({}, {"color"}))
        .flag("hasMoveY", &R::hasMoveY).presence(SwfXml::anyOf({"y"}))
        .flag("hasMoveX", &R::hasMoveX).presence(SwfXml::anyOf({"x"}))
        .word(fontField, &R::objectID).when([](const R &r, const SwfContext &) { return r.hasFont; })
        .record("color", &R::color).when([](const R &r, const SwfContext &) { return r.hasColor; })
        .word("x", &R::x).when([](const R &r, const SwfContext &) { return r.hasMoveX; })
        .word("y", &R::y).when([](const R &r, const SwfContext &) { return r.hasMoveY; })
        .word("fontHeight", &R::fontHeight).when([](const R &r, const SwfContext &) { return r.hasFont; })
        .byte("nGlyphs", &R::nGlyphs).computed().when([](const R &r, const SwfContext &) { return r.isSetup; })
        .countedList("glyphs", &R::glyphs, "nGlyphs", only<Entry>())
            .when([](const R &r, const SwfContext &) { return r.isSetup; })
        .align()
        .onLeave(OpParseXml, [](R &r, SwfContext &) { limitRun(r, 255); })
        .build();
}

} // namespace

SWF_RECORD_LAYOUT(TextEntry)
{
    // The bit widths are not fixed: they come from glyphBits and advanceBits in the context, which
    // must hold the right values before an entry is read, sized or written.
    static const SwfLayout layout = SwfLayoutBuilder<TextEntry>("TextEntry")
        .ubitsCtx("glyph", &TextEntry::glyph, &SwfContext::glyphBits).warn()
        .sbitsCtx("advance", &TextEntry::advance, &SwfContext::advanceBits).warn()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(TextEntry2)
{
    // Takes its widths from glyphBits2 and advanceBits2, a separate pair from the one TextEntry
    // uses.
    static const SwfLayout layout = SwfLayoutBuilder<TextEntry2>("TextEntry2")
        .ubitsCtx("glyph", &TextEntry2::glyph, &SwfContext::glyphBits2).warn()
        .sbitsCtx("advance", &TextEntry2::advance, &SwfContext::advanceBits2).warn()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(TextRecord6)
{
    static const SwfLayout layout = olderRecord<TextRecord6, TextEntry>("TextRecord6", styleItems);
    return layout;
}

SWF_RECORD_LAYOUT(TextRecord62)
{
    static const SwfLayout layout = olderRecord<TextRecord62, TextEntry2>("TextRecord62", styleItems);
    return layout;
}

SWF_RECORD_LAYOUT(TextRecord7)
{
    // Passing false adds no hook, so the context's alpha setting stays as the caller left it.
    static const SwfLayout layout = newerRecord<TextRecord7, TextEntry>("TextRecord7", "objectID", false);
    return layout;
}

SWF_RECORD_LAYOUT(TextRecord72)
{
    // The XML attribute is called fontRef here, but its value is still kept in the inherited
    // objectID.
    static const SwfLayout layout = newerRecord<TextRecord72, TextEntry2>("TextRecord72", "fontRef", true);
    return layout;
}

SWF_RECORD_LAYOUT(TextRecord)
{
    // The two conditions exclude each other, so exactly one member is in use: tagVersion 1 takes
    // the list of older records, 2 and above the single newer one.
    static const SwfLayout layout = SwfLayoutBuilder<TextRecord>("TextRecord")
        .list("records", &TextRecord::records, only<TextRecord6>())
            .when([](const TextRecord &, const SwfContext &c) { return c.tagVersion < 2; }).traced("ctx->tagVersion < 2")
        .record("string", &TextRecord::string).when([](const TextRecord &, const SwfContext &c) { return c.tagVersion >= 2; })
            .traced("ctx->tagVersion >= 2")
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(TextRecord2)
{
    // The choice depends on the movie's swfVersion, not on the tag's version as in TextRecord: 6
    // takes the list, 7 takes textString.
    static const SwfLayout layout = SwfLayoutBuilder<TextRecord2>("TextRecord2")
        .list("records", &TextRecord2::records, only<TextRecord62>())
            .when([](const TextRecord2 &, const SwfContext &c) { return c.swfVersion < 7; }).traced("ctx->swfVersion < 7")
        .record("textString", &TextRecord2::textString)
            .when([](const TextRecord2 &, const SwfContext &c) { return c.swfVersion >= 7; }).traced("ctx->swfVersion >= 7")
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Kerning)
{
    static const SwfLayout layout = SwfLayoutBuilder<Kerning>("Kerning")
        .byte("a", &Kerning::a)
        .byte("b", &Kerning::b)
        .word("adjustment", &Kerning::adjustment).warn().unsignedXml()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(WideKerning)
{
    static const SwfLayout layout = SwfLayoutBuilder<WideKerning>("WideKerning")
        .word("a", &WideKerning::a).unsignedXml()
        .word("b", &WideKerning::b).unsignedXml()
        .word("adjustment", &WideKerning::adjustment).unsignedXml()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Button)
{
    // A button with none of its four states set is one byte long, four reserved bits and four
    // flags, and everything from objectID on is left out.
    auto shown = [](const Button &b, const SwfContext &) { return b.anyState(); };
    static const SwfLayout layout = SwfLayoutBuilder<Button>("Button")
        .ubits("reserved", &Button::reserved, 4).notRead()
        .flag("hitTest", &Button::hitTest)
        .flag("down", &Button::down)
        .flag("over", &Button::over)
        .flag("up", &Button::up)
        .word("objectID", &Button::objectID).when(shown).traced("hitTest || down || over || up")
        .word("depth", &Button::depth).when(shown)
        .record("transform", &Button::transform).when(shown)
        .record("colorTransform", &Button::colorTransform)
            .when([](const Button &b, const SwfContext &c) { return b.anyState() && c.tagVersion > 1; })
            .traced("ctx->tagVersion >= 2", shown)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Condition)
{
    // next counts bytes from the start of its own field to the next condition: two for the field,
    // two for the flags and key, then the actions. With 10 bytes of actions it is 14. The last
    // condition of a list has 0 instead.
    static const SwfLayout layout = SwfLayoutBuilder<Condition>("Condition")
        .word("next", &Condition::next)
        .binary([](Condition &, SwfContext &, int pos) { return alignPadding(pos) + 16; },
                [](Condition &c, SwfWriter &w, SwfContext &ctx) {
                    // Copied before the actions are sized, because actionBytes is handed the same
                    // context and a change made there must not alter this choice.
                    const bool last = ctx.lastInList;
                    const int bytes = actionBytes(c.actions, ctx);
                    w.putLength16(last ? 0 : bytes + 4, "Condition offset");
                    c.next = last ? 0 : uint16_t(bytes + 4);
                })
        .reads([](Condition &c, SwfReader &r, SwfContext &ctx, int &end) {
            // The offset counts from this field to the next condition.
            const int at = r.position();
            c.next = uint16_t(r.readWord());
            // A next of 0 means that no condition follows, and an offset reaching end or beyond is
            // ignored, so end can only shrink. With at 100 and end 150, a next of 14 moves end to
            // 114, while 60 leaves it at 150.
            if (c.next != 0 && at + c.next < end) {
                // end is a reference, so lowering it keeps the actions list below from running
                // into the next condition.
                end = at + c.next;
                if (ctx.trace)
                    SwfMessages::errf("- has next offset, setting end to current+%i\n", int(c.next));
            }
        })
        .flag("menuEnter", &Condition::menuEnter)
        .flag("pointerReleaseOutside", &Condition::pointerReleaseOutside)
        .flag("pointerDragEnter", &Condition::pointerDragEnter)
        .flag("pointerDragLeave", &Condition::pointerDragLeave)
        .flag("pointerReleaseInside", &Condition::pointerReleaseInside)
        .flag("pointerPush", &Condition::pointerPush)
        .flag("pointerLeave", &Condition::pointerLeave)
        .flag("pointerEnter", &Condition::pointerEnter)
        .ubits("key", &Condition::key, 7).warn()
        .flag("menuLeave", &Condition::menuLeave)
        .list("actions", &Condition::actions, actionByName)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Event)
{
    // An event without any flag set stops after its flags: neither the length nor the actions are
    // present.
    auto handles = [](const Event &e, const SwfContext &c) { return e.handles(c); };
    static const SwfLayout layout = SwfLayoutBuilder<Event>("Event")
        .align()
        .word("flags1", &Event::flags1)
        .word("flags2", &Event::flags2).when([](const Event &, const SwfContext &c) { return c.swfVersion > 5; })
            .traced("ctx->swfVersion>=6")
        .dword("actionLength", &Event::actionLength).when(handles).traced("(flags1 | flags2)")
        .binary([](Event &, SwfContext &, int pos) { return alignPadding(pos) + 32; },
                [](Event &e, SwfWriter &w, SwfContext &ctx) {
                    // Computed from the actions at write time and stored back, so a length left
                    // from reading or XML cannot disagree with the actions written.
                    e.actionLength = uint32_t(actionBytes(e.actions, ctx));
                    w.putDWord(e.actionLength);
                })
        .list("actions", &Event::actions, actionByName).lengthFrom("actionLength").when(handles)
        .build();
    return layout;
}

} // namespace swfml
