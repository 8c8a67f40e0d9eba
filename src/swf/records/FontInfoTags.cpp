/*
 * Describes the stored fields of the font information, text settings and edit text tags. The two
 * font information tags share one template layout, in which the tag code decides whether the
 * language byte exists. DefineEditText begins with a block of flags, and later fields are present
 * only if their flag is set, so the flags have to be handled first. When XML is read, several of
 * these flags are derived from the attributes or child elements that were given.
 */
#include "swf/records/FontInfoTags.h"

namespace swfml {

template <int Code>
SwfLayout FontInfo<Code>::makeLayout(const char *name)
{
    using F = FontInfo<Code>;
    // The 2 reserved bits and the six flags fill one byte. The condition on language tests the
    // template argument and not the data: it is false for every DefineFontInfo (0x0D) and true for
    // every DefineFontInfo2 (0x3E). The map comes last because it takes whatever remains of the
    // tag.
    return SwfLayoutBuilder<F>(name)
        .word("objectID", &F::objectID)
        .byte("nameLength", &F::nameLength).notRead()
        .data("nameData", &F::nameData).notRead().lengthFrom("nameLength")
        .align()
        .ubits("reserved", &F::reserved, 2).notRead()
        .flag("smallTextOrUnicode", &F::smallTextOrUnicode)
        .flag("isShiftJIS", &F::isShiftJIS)
        .flag("isANSII", &F::isANSII)
        .flag("isItalic", &F::isItalic)
        .flag("isBold", &F::isBold)
        .flag("isWide", &F::isWide)
        // Only the second form carries a language code; a reader that follows the
        // format would take it for the first entry of the first form's code table.
        .byte("language", &F::language).when([](const F &, const SwfContext &) { return Code == 0x3E; })
            .traced("tag==DefineFontInfo2")
        .rest("map", &F::map)
        .build();
}

SWF_RECORD_LAYOUT(DefineFontInfo)
{
    static const SwfLayout layout = makeLayout("DefineFontInfo");
    return layout;
}

SWF_RECORD_LAYOUT(DefineFontInfo2)
{
    static const SwfLayout layout = makeLayout("DefineFontInfo2");
    return layout;
}

SWF_RECORD_LAYOUT(CSMTextSettings)
{
    // The bit fields of 2, 3 and 3 bits share one byte, so useFlashType ranges from 0 to 3 and
    // gridFit from 0 to 7.
    static const SwfLayout layout = SwfLayoutBuilder<CSMTextSettings>("CSMTextSettings")
        .word("objectID", &CSMTextSettings::objectID)
        .ubits("useFlashType", &CSMTextSettings::useFlashType, 2).warn()
        .ubits("gridFit", &CSMTextSettings::gridFit, 3).warn()
        .ubits("reserved1", &CSMTextSettings::reserved1, 3).notRead()
        .floating("thickness", &CSMTextSettings::thickness)
        .floating("sharpness", &CSMTextSettings::sharpness)
        .byte("reserved2", &CSMTextSettings::reserved2).notRead()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineEditText)
{
    using E = DefineEditText;
    using SwfXml::anyOf;
    // Static, so that the parsedBy callback below can use it without capturing it. These names
    // must match the fields that depend on hasLayout.
    static const auto layoutAttributes = anyOf({"align", "leftMargin", "rightMargin", "indent", "leading"});
    // Shared condition of the five layout fields: they are either all present or all absent.
    auto hasLayout = [](const E &e, const SwfContext &) { return e.hasLayout; };
    // The sixteen one-bit entries from hasText to useOutlines fill exactly two bytes, so the
    // reserved bits must keep their places. hasFont covers both fontRef and fontHeight. hasText is
    // the first flag, but the text it announces is the last field.
    static const SwfLayout layout = SwfLayoutBuilder<E>("DefineEditText")
        .onEnter(OpAll, [](E &, SwfContext &c) { c.alpha = true; })
        .word("objectID", &E::objectID)
        .record("size", &E::size)
        .flag("hasText", &E::hasText).presence(anyOf({"initialText"}))
        .flag("wordWrap", &E::wordWrap)
        .flag("multiLine", &E::multiLine)
        .flag("password", &E::password)
        .flag("readOnly", &E::readOnly)
        .flag("hasColor", &E::hasColor).presence(anyOf({}, {"color"}))
        .flag("hasMaxLength", &E::hasMaxLength).presence(anyOf({"maxLength"}))
        .flag("hasFont", &E::hasFont).presence(anyOf({"fontRef", "fontHeight"}))
        .flag("reserved", &E::reserved).notRead()
        .flag("autoSize", &E::autoSize)
        // Given as an attribute, and implied by any layout attribute.
        .flag("hasLayout", &E::hasLayout).parsedBy([](E &e, xmlNodePtr node, SwfContext &) {
            int64_t v = 0;
            // A missing attribute, or one that is not a number, leaves the flag as it was.
            if (SwfXml::hasAttribute(node, "hasLayout") && SwfXml::toInt(SwfXml::attribute(node, "hasLayout"), &v))
                e.hasLayout = v != 0;
            // Comes second so that it overrides an explicit zero: hasLayout="0" together with
            // leftMargin="20" gives true. Otherwise the margin would be dropped on writing, since
            // its field depends on the flag.
            if (layoutAttributes(node))
                e.hasLayout = true;
        })
        .flag("notSelectable", &E::notSelectable)
        .flag("hasBorder", &E::hasBorder)
        .flag("reserved2", &E::reserved2).notRead()
        .flag("isHTML", &E::isHTML)
        .flag("useOutlines", &E::useOutlines)
        .word("fontRef", &E::fontRef).when([](const E &e, const SwfContext &) { return e.hasFont; })
        .word("fontHeight", &E::fontHeight).when([](const E &e, const SwfContext &) { return e.hasFont; })
        .record("color", &E::color).when([](const E &e, const SwfContext &) { return e.hasColor; })
        .word("maxLength", &E::maxLength).when([](const E &e, const SwfContext &) { return e.hasMaxLength; })
        .byte("align", &E::align).when(hasLayout)
        .word("leftMargin", &E::leftMargin).when(hasLayout)
        .word("rightMargin", &E::rightMargin).when(hasLayout)
        .word("indent", &E::indent).when(hasLayout)
        .word("leading", &E::leading).when(hasLayout)
        .string("variableName", &E::variableName).warn()
        .string("initialText", &E::initialText).when([](const E &e, const SwfContext &) { return e.hasText; })
        .build();
    return layout;
}

} // namespace swfml
