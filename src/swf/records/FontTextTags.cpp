/*
 * Describes the stored fields of the shape, font and static text tags. Much of the work passes
 * through the shared SwfContext: a tag puts its version, alpha setting, field widths or counts
 * there, and the nested records and lists are then handled with that context. For this reason the
 * hooks are tied to certain moments, such as entering the tag or finishing one field, and moving a
 * field may mean moving its hook. When XML is parsed the flow is reversed: the context is reset on
 * entry, and what it holds at the end is copied into the tag.
 */
#include "swf/records/FontTextTags.h"

#include "swf/core/SwfMessages.h"
#include "swf/records/TextStructures.h"

namespace swfml {

SWF_RECORD_LAYOUT(DefineShape)
{
    static const SwfLayout layout = makeLayout("DefineShape");
    return layout;
}

SWF_RECORD_LAYOUT(DefineShape2)
{
    static const SwfLayout layout = makeLayout("DefineShape2");
    return layout;
}

SWF_RECORD_LAYOUT(DefineShape3)
{
    static const SwfLayout layout = makeLayout("DefineShape3");
    return layout;
}

SWF_RECORD_LAYOUT(DefineShape5)
{
    // Repeats the sequence of the ShapeDefinition layout, with strokeBounds and a byte of flags
    // added between the bounds and the styles. The 6 reserved bits and the two flags make up that
    // byte.
    static const SwfLayout layout = SwfLayoutBuilder<DefineShape5>("DefineShape5")
        .onEnter(OpAll, [](DefineShape5 &, SwfContext &c) {
            // Set on entry, so that the styles and shapes are handled with these values and not
            // with those of an earlier tag.
            c.tagVersion = 5;
            c.alpha = true;
        })
        .word("objectID", &DefineShape5::objectID)
        .record("bounds", &DefineShape5::bounds)
        .record("strokeBounds", &DefineShape5::strokeBounds)
        .ubits("reserved", &DefineShape5::reserved, 6).notRead()
        .flag("nonScalingStrokes", &DefineShape5::nonScalingStrokes)
        .flag("scalingStrokes", &DefineShape5::scalingStrokes)
        .record("styles", &DefineShape5::styles)
        .record("shapes", &DefineShape5::shapes)
        .alignedEnd()
        .build();
    return layout;
}

namespace {
template <class Item>
std::function<SwfItemPtr(const QByteArray &)> itemsNamed()
{
    // Gives a list the callback that makes its items from an element name. The explicit return
    // type converts the pointer from getByName to the type the list expects.
    return [](const QByteArray &n) -> SwfItemPtr { return Item::getByName(n); };
}
} // namespace

SWF_RECORD_LAYOUT(DefineFont2)
{
    // With hasLayout clear, everything from ascent to the kerning lists is left out.
    auto withLayout = [](const DefineFont2 &f, const SwfContext &) { return f.hasLayout; };
    // The eight flags fill one byte. glyphCount must come before glyphs, advance and bounds, which
    // all depend on it, and kerningCount before the two kerning lists. Only one of those lists is
    // ever active: wideKerning if wideMap is set, kerning if it is not.
    static const SwfLayout layout = SwfLayoutBuilder<DefineFont2>("DefineFont2")
        .onEnter(OpParseXml, [](DefineFont2 &, SwfContext &c) {
            c.tagVersion = 2;
            // Without this reset, a font with no glyph list would take over the count left in the
            // context by an earlier font.
            c.glyphCount = 0;
        })
        .onEnter(OpSize, [](DefineFont2 &f, SwfContext &c) {
            c.tagVersion = 2;
            // GlyphList::calcSize picks the entry sizes from the context, so both flags are copied
            // there before the size is computed. When writing, each is copied right after its own
            // field instead.
            c.wideGlyphOffsets = f.wideGlyphOffsets;
            c.wideMap = f.wideMap;
        })
        .onEnter(OpWrite | OpWriteXml, [](DefineFont2 &, SwfContext &c) { c.tagVersion = 2; })
        .word("objectID", &DefineFont2::objectID)
        .flag("hasLayout", &DefineFont2::hasLayout)
            .presence(SwfXml::anyOf({"ascent", "descent", "leading"}, {"advance", "bounds", "wideKerning", "kerning"}))
        .flag("isShiftJIS", &DefineFont2::isShiftJIS)
        .flag("isUnicode", &DefineFont2::isUnicode)
        .flag("isANSII", &DefineFont2::isANSII)
        .flag("wideGlyphOffsets", &DefineFont2::wideGlyphOffsets)
            .after(OpWrite | OpWriteXml, [](DefineFont2 &f, SwfContext &c) { c.wideGlyphOffsets = f.wideGlyphOffsets; })
        .flag("wideMap", &DefineFont2::wideMap)
            .presence([](xmlNodePtr n) {
                // True only for a wideKerning child without a kerning child; if both are given,
                // the test is false.
                return SwfXml::firstChildElement(n, "wideKerning") && !SwfXml::firstChildElement(n, "kerning");
            })
            .after(OpWrite | OpWriteXml, [](DefineFont2 &f, SwfContext &c) { c.wideMap = f.wideMap; })
        .flag("italic", &DefineFont2::italic)
        .flag("bold", &DefineFont2::bold)
        .byte("language", &DefineFont2::language)
        .pstring("name", &DefineFont2::name).warn()
        .word("glyphCount", &DefineFont2::glyphCount).computed()
        .record("glyphs", &DefineFont2::glyphs)
        .word("ascent", &DefineFont2::ascent).unsignedXml().when(withLayout)
        .word("descent", &DefineFont2::descent).unsignedXml().when(withLayout)
        .word("leading", &DefineFont2::leading).unsignedXml().when(withLayout)
        .countedList("advance", &DefineFont2::advance, "glyphCount", itemsNamed<Short>()).when(withLayout)
        .countedList("bounds", &DefineFont2::bounds, "glyphCount", itemsNamed<Rectangle>()).when(withLayout)
        .word("kerningCount", &DefineFont2::kerningCount).computed().when(withLayout)
        .countedList("wideKerning", &DefineFont2::wideKerning, "kerningCount", itemsNamed<WideKerning>())
            .when([](const DefineFont2 &f, const SwfContext &) { return f.hasLayout && f.wideMap; })
        .countedList("kerning", &DefineFont2::kerning, "kerningCount", itemsNamed<Kerning>())
            .when([](const DefineFont2 &f, const SwfContext &) { return f.hasLayout && !f.wideMap; })
        .onLeave(OpParseXml, [](DefineFont2 &f, SwfContext &c) {
            // GlyphList::parseXML leaves the number of glyphs it keeps in the context. It can be
            // collected only now, after the children have been parsed: three Glyph elements give 3
            // here.
            f.glyphCount = c.glyphCount;
            // The length byte cannot count more: keep the name readable by players.
            if (f.name.size() > 255) {
                SwfMessages::outf("WARNING: font name longer than 255 bytes, cut\n");
                // The limit is in bytes, not characters: a name of 300 bytes loses its last 45.
                f.name.truncate(255);
            }
        })
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineText)
{
    static const SwfLayout layout = SwfLayoutBuilder<DefineText>("DefineText")
        .onEnter(OpParseXml, [](DefineText &, SwfContext &c) {
            // The widths start from zero for each tag, so that those of an earlier text do not
            // carry over into this one.
            c.glyphBits = 0;
            c.advanceBits = 0;
        })
        .word("objectID", &DefineText::objectID)
        .record("bounds", &DefineText::bounds)
        .record("transform", &DefineText::transform)
        .byte("glyphBits", &DefineText::glyphBits).computed()
            .after(OpBinary, [](DefineText &t, SwfContext &c) { c.glyphBits = t.glyphBits; })
        .byte("advanceBits", &DefineText::advanceBits).computed()
            .after(OpBinary, [](DefineText &t, SwfContext &c) { c.advanceBits = t.advanceBits; })
        .list("records", &DefineText::records, itemsNamed<TextRecord>())
            .before(OpAll, [](DefineText &, SwfContext &c) {
                // Set just before the records, so that they are handled as version 1 and without
                // alpha.
                c.tagVersion = 1;
                c.alpha = false;
            })
        .onLeave(OpParseXml, [](DefineText &t, SwfContext &c) {
            // The widths belonging to the records are final only after all of them have been
            // parsed, so they are copied into the tag on leaving. In binary operations the flow is
            // the opposite: the hooks after the two bytes copy them to the context before the
            // records need them.
            t.glyphBits = uint8_t(c.glyphBits);
            t.advanceBits = uint8_t(c.advanceBits);
        })
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineText2)
{
    // Works like DefineText, but with alpha on and with its own pair of widths in the context. The
    // hooks here and the TextRecord2 items must use glyphBits2 and advanceBits2, not the pair of
    // DefineText.
    static const SwfLayout layout = SwfLayoutBuilder<DefineText2>("DefineText2")
        .onEnter(OpParseXml, [](DefineText2 &, SwfContext &c) {
            // Cleared for the same reason as in DefineText.
            c.glyphBits2 = 0;
            c.advanceBits2 = 0;
        })
        .onEnter(OpAll, [](DefineText2 &, SwfContext &c) { c.alpha = true; })
        .word("objectID", &DefineText2::objectID)
        .record("bounds", &DefineText2::bounds)
        .record("transform", &DefineText2::transform)
        .byte("glyphBits2", &DefineText2::glyphBits2).computed()
            .after(OpBinary, [](DefineText2 &t, SwfContext &c) { c.glyphBits2 = t.glyphBits2; })
        .byte("advanceBits2", &DefineText2::advanceBits2).computed()
            .after(OpBinary, [](DefineText2 &t, SwfContext &c) { c.advanceBits2 = t.advanceBits2; })
        .list("records", &DefineText2::records, itemsNamed<TextRecord2>())
            .before(OpAll, [](DefineText2 &, SwfContext &c) { c.alpha = true; })
        .onLeave(OpParseXml, [](DefineText2 &t, SwfContext &c) {
            // Taken over on leaving, once the records have been parsed.
            t.glyphBits2 = uint8_t(c.glyphBits2);
            t.advanceBits2 = uint8_t(c.advanceBits2);
        })
        .build();
    return layout;
}

} // namespace swfml
