/*
 * Describes small value records as field lists, one static layout per class, built on the first
 * call and shared by its objects. Entry order is field order, and bit-sized fields name their
 * width entry by string, so that entry must come first and keep its name. Conditions read either
 * the record's own flags or the context. The rectangle alone adds code of its own, to keep its
 * coordinates within what its width can state.
 */
#include "swf/records/BasicValues.h"

#include "swf/core/BitCount.h"
#include "swf/core/SwfMessages.h"

namespace swfml {

// One 5-bit width serves the four coordinates, so the widest sets the size of all. The clamp also
// runs after XML parsing, because coordinates read there do not pass through setBounds.
SWF_RECORD_LAYOUT(Rectangle)
{
    static const SwfLayout layout = SwfLayoutBuilder<Rectangle>("Rectangle")
        .ubits("bits", &Rectangle::bits, 5).computed()
        .sbitsOf("left", &Rectangle::left, "bits").warn()
        .sbitsOf("right", &Rectangle::right, "bits").warn()
        .sbitsOf("top", &Rectangle::top, "bits").warn()
        .sbitsOf("bottom", &Rectangle::bottom, "bits").warn()
        .alignedEnd()
        .onLeave(OpParseXml, [](Rectangle &r, SwfContext &) { r.clampToWidthField(); })
        .build();
    return layout;
}

void Rectangle::setBounds(int32_t l, int32_t r, int32_t t, int32_t b)
{
    left = l;
    right = r;
    top = t;
    bottom = b;
    // Taken from the raw coordinates, this may come out as 32, which the clamp replaces by 31; the
    // clamp therefore has to run last.
    bits = uint8_t(BitCount::maxBitsNeeded(true, {l, r, t, b}));
    clampToWidthField();
}

void Rectangle::clampToWidthField()
{
    // The 5-bit width cannot announce 32 bits: keep the coordinates within 31.
    if (BitCount::maxBitsNeeded(true, {left, right, top, bottom}) <= 31)
        return;
    SwfMessages::err("WARNING: Rectangle coordinate out of range, clamped to 31 bits\n");
    // The limit is 1073741823, the top of a signed 31-bit field, with -1073741824 as the bottom:
    // 2000000000 is cut to the limit, while coordinates already in range stay as they are.
    const int32_t limit = (int32_t(1) << 30) - 1;
    for (int32_t *v : {&left, &right, &top, &bottom})
        *v = qBound(-limit - 1, *v, limit);
    bits = 31;
}

// The alpha byte depends on the context, not on the record: the enclosing tag decides whether a
// colour takes 3 or 4 bytes, as SetBackgroundColor does by clearing the context's alpha on entry.
SWF_RECORD_LAYOUT(Color)
{
    static const SwfLayout layout = SwfLayoutBuilder<Color>("Color")
        .byte("red", &Color::red)
        .byte("green", &Color::green)
        .byte("blue", &Color::blue)
        .byte("alpha", &Color::alpha).when([](const Color &, const SwfContext &c) { return c.alpha; }).traced("ctx->alpha")
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(String)
{
    static const SwfLayout layout = SwfLayoutBuilder<String>("String")
        .string("value", &String::value).warn()
        .build();
    return layout;
}

// Scale and skew are optional groups, each with a flag and its own width, while translation is
// unconditional. One attribute of a pair is enough to set the flag, and both members then belong
// to the record. Scales have 16 fraction bits: 1.5 becomes 98304 and needs an 18-bit signed field.
SWF_RECORD_LAYOUT(Transform)
{
    static const SwfLayout layout = SwfLayoutBuilder<Transform>("Transform")
        .flag("scaled", &Transform::scaled).presence(SwfXml::anyOf({"scaleX", "scaleY"}))
        .ubits("bitsScale", &Transform::bitsScale, 5).computed().when([](const Transform &t, const SwfContext &) { return t.scaled; })
        .fixedOf("scaleX", &Transform::scaleX, "bitsScale", 16).warn().when([](const Transform &t, const SwfContext &) { return t.scaled; })
        .fixedOf("scaleY", &Transform::scaleY, "bitsScale", 16).warn().when([](const Transform &t, const SwfContext &) { return t.scaled; })
        .flag("skewed", &Transform::skewed).presence(SwfXml::anyOf({"skewX", "skewY"}))
        .ubits("bitsSkew", &Transform::bitsSkew, 5).computed().when([](const Transform &t, const SwfContext &) { return t.skewed; })
        .fixedOf("skewX", &Transform::skewX, "bitsSkew", 16).warn().when([](const Transform &t, const SwfContext &) { return t.skewed; })
        .fixedOf("skewY", &Transform::skewY, "bitsSkew", 16).warn().when([](const Transform &t, const SwfContext &) { return t.skewed; })
        .ubits("bitsTranslate", &Transform::bitsTranslate, 5).computed()
        .sbitsOf("transX", &Transform::transX, "bitsTranslate").warn()
        .sbitsOf("transY", &Transform::transY, "bitsTranslate").warn()
        .alignedEnd()
        .build();
    return layout;
}

// The offset flag stands before the factor flag, yet the factors precede the offsets; keep both
// orders. The 4-bit width is shared by both groups and ends at 15, so values must lie within
// -16384 to 16383.
SWF_RECORD_LAYOUT(ColorTransform2)
{
    auto factor = [](const ColorTransform2 &t, const SwfContext &) { return t.hasFactor; };
    auto offset = [](const ColorTransform2 &t, const SwfContext &) { return t.hasOffset; };
    static const SwfLayout layout = SwfLayoutBuilder<ColorTransform2>("ColorTransform2")
        .flag("hasOffset", &ColorTransform2::hasOffset).presence(SwfXml::anyOf({"offsetRed", "offsetGreen", "offsetBlue", "offsetAlpha"}))
        .flag("hasFactor", &ColorTransform2::hasFactor).presence(SwfXml::anyOf({"factorRed", "factorGreen", "factorBlue", "factorAlpha"}))
        .ubits("bits", &ColorTransform2::bits, 4).computed()
        .sbitsOf("factorRed", &ColorTransform2::factorRed, "bits").warn().when(factor)
        .sbitsOf("factorGreen", &ColorTransform2::factorGreen, "bits").warn().when(factor)
        .sbitsOf("factorBlue", &ColorTransform2::factorBlue, "bits").warn().when(factor)
        .sbitsOf("factorAlpha", &ColorTransform2::factorAlpha, "bits").warn().when(factor)
        .sbitsOf("offsetRed", &ColorTransform2::offsetRed, "bits").warn().when(offset)
        .sbitsOf("offsetGreen", &ColorTransform2::offsetGreen, "bits").warn().when(offset)
        .sbitsOf("offsetBlue", &ColorTransform2::offsetBlue, "bits").warn().when(offset)
        .sbitsOf("offsetAlpha", &ColorTransform2::offsetAlpha, "bits").warn().when(offset)
        .alignedEnd()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Symbol)
{
    static const SwfLayout layout = SwfLayoutBuilder<Symbol>("Symbol")
        .word("objectID", &Symbol::objectID)
        .string("name", &Symbol::name).warn()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Parameter)
{
    static const SwfLayout layout = SwfLayoutBuilder<Parameter>("Parameter")
        .byte("reg", &Parameter::reg)
        .string("name", &Parameter::name).warn()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(UChar)
{
    static const SwfLayout layout = SwfLayoutBuilder<UChar>("UChar").byte("value", &UChar::value).build();
    return layout;
}

SWF_RECORD_LAYOUT(UShort)
{
    static const SwfLayout layout = SwfLayoutBuilder<UShort>("UShort").word("value", &UShort::value).build();
    return layout;
}

// A 32-bit bit field, not a little-endian double word: putNBitInt stores 1 as 00 00 00 01, where
// putDWord gives 01 00 00 00, so the two are not interchangeable.
SWF_RECORD_LAYOUT(ULong)
{
    static const SwfLayout layout = SwfLayoutBuilder<ULong>("ULong").ubits("value", &ULong::value, 32).warn().build();
    return layout;
}

SWF_RECORD_LAYOUT(Short)
{
    static const SwfLayout layout = SwfLayoutBuilder<Short>("Short").word("value", &Short::value).unsignedXml().build();
    return layout;
}

SWF_RECORD_LAYOUT(Float)
{
    static const SwfLayout layout = SwfLayoutBuilder<Float>("Float").floating("value", &Float::value).build();
    return layout;
}

} // namespace swfml
