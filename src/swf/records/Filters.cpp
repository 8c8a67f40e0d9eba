/*
 * Describes, field by field and in stored order, how each filter is read, written and converted to
 * and from XML. Each layout is built once in a function-local static and shared by later calls.
 * Hooks on a layout do what a field list cannot: withAlpha sets up the shared context on entry,
 * and the leave hooks settle values that are known only after the XML children have been read.
 * Flags and small bit fields are grouped so that they fill whole bytes, so adding or resizing one
 * means adjusting its neighbours.
 */
#include "swf/records/Filters.h"

#include "swf/core/ItemFactories.h"
#include "swf/core/SwfMessages.h"

namespace swfml {

namespace {

// Entry hook shared by the filters that hold a Color. It has to run before the fields, because the
// color records get the same context. Blur, ColorMatrix and UnknownFilter hold no color and do
// without it.
void withAlpha(SwfItem &, SwfContext &c)
{
    c.alpha = true;
}

} // namespace

SWF_RECORD_LAYOUT(DropShadow)
{
    // The last two arguments of fixed2 are the total bits and the fraction bits. A blurX of 1.5 is
    // stored in 32 bits as 1.5 * 65536 = 98304, while a strength of 1.5 takes 16 bits as 1.5 * 256
    // = 384. The three flags and the 5 bits of passes share one byte, so passes goes up to 31.
    static const SwfLayout layout = SwfLayoutBuilder<DropShadow>("DropShadow")
        .onEnter(OpAll, withAlpha)
        .record("color", &DropShadow::color)
        .fixed2("blurX", &DropShadow::blurX, 32, 16).warn()
        .fixed2("blurY", &DropShadow::blurY, 32, 16).warn()
        .fixed2("angle", &DropShadow::angle, 32, 16).warn()
        .fixed2("distance", &DropShadow::distance, 32, 16).warn()
        .fixed2("strength", &DropShadow::strength, 16, 8).warn()
        .flag("innerShadow", &DropShadow::innerShadow)
        .flag("knockout", &DropShadow::knockout)
        .flag("compositeSource", &DropShadow::compositeSource).notRead()
        .ubits("passes", &DropShadow::passes, 5).warn()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Blur)
{
    // The 5 bits of passes and the 3 reserved bits make up the final byte.
    static const SwfLayout layout = SwfLayoutBuilder<Blur>("Blur")
        .fixed2("blurX", &Blur::blurX, 32, 16).warn()
        .fixed2("blurY", &Blur::blurY, 32, 16).warn()
        .ubits("passes", &Blur::passes, 5).warn()
        .ubits("reserved1", &Blur::reserved1, 3).notRead()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Glow)
{
    // Has the fields of DropShadow without angle and distance, and the same final byte of three
    // flags and 5 bits.
    static const SwfLayout layout = SwfLayoutBuilder<Glow>("Glow")
        .onEnter(OpAll, withAlpha)
        .record("color", &Glow::color)
        .fixed2("blurX", &Glow::blurX, 32, 16).warn()
        .fixed2("blurY", &Glow::blurY, 32, 16).warn()
        .fixed2("strength", &Glow::strength, 16, 8).warn()
        .flag("innerGlow", &Glow::innerGlow)
        .flag("knockout", &Glow::knockout)
        .flag("compositeSource", &Glow::compositeSource).notRead()
        .ubits("passes", &Glow::passes, 5).warn()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Bevel)
{
    // The shadow color is stored before the highlight color. The extra flag onTop takes one bit
    // from passes, which has 4 bits here and goes up to 15, so that flags and passes still fill
    // one byte.
    static const SwfLayout layout = SwfLayoutBuilder<Bevel>("Bevel")
        .onEnter(OpAll, withAlpha)
        .record("shadowColor", &Bevel::shadowColor)
        .record("highlightColor", &Bevel::highlightColor)
        .fixed2("blurX", &Bevel::blurX, 32, 16).warn()
        .fixed2("blurY", &Bevel::blurY, 32, 16).warn()
        .fixed2("angle", &Bevel::angle, 32, 16).warn()
        .fixed2("distance", &Bevel::distance, 32, 16).warn()
        .fixed2("strength", &Bevel::strength, 16, 8).warn()
        .flag("innerShadow", &Bevel::innerShadow)
        .flag("knockout", &Bevel::knockout)
        .flag("compositeSource", &Bevel::compositeSource).notRead()
        .flag("onTop", &Bevel::onTop)
        .ubits("passes", &Bevel::passes, 4).warn()
        .build();
    return layout;
}

template <int Code>
SwfLayout GradientFilter<Code>::makeLayout(const char *name)
{
    using G = GradientFilter<Code>;
    // The lists are stored one after the other, not as pairs: with numColors 3 there are three
    // colors and then three ratios. Both take their length from the same byte, which must
    // therefore come first.
    return SwfLayoutBuilder<G>(name)
        .onEnter(OpAll, withAlpha)
        .byte("numColors", &G::numColors).computed()
        .countedList("colors", &G::colors, "numColors", only<Color>())
        .countedList("ratio", &G::ratio, "numColors", only<UChar>())
        .fixed2("blurX", &G::blurX, 32, 16).warn()
        .fixed2("blurY", &G::blurY, 32, 16).warn()
        .fixed2("angle", &G::angle, 32, 16).warn()
        .fixed2("distance", &G::distance, 32, 16).warn()
        .fixed2("strength", &G::strength, 16, 8).warn()
        .flag("innerGlow", &G::innerGlow)
        .flag("knockout", &G::knockout)
        .flag("compositeSource", &G::compositeSource).notRead()
        .flag("onTop", &G::onTop)
        .ubits("passes", &G::passes, 4).warn()
        // One count serves both lists: keep it to the pairs actually given, so
        // that the count byte and the colours and ratios written agree.
        .onLeave(OpParseXml, [](G &g, SwfContext &) {
            // The smallest of the three values wins: 4 colors and 3 ratios give 3 pairs, and 300
            // of each give 255, the most the count byte can hold.
            const int pairs = qMin(qMin(g.colors.size(), g.ratio.size()), 255);
            // The second test also reports lists of equal length whose count byte does not match
            // the pairs.
            if (g.colors.size() != g.ratio.size() || pairs != g.numColors) {
                SwfMessages::outf("WARNING: %s has %i colors and %i ratios, %i pairs kept\n",
                                  g.elementName().constData(), int(g.colors.size()), int(g.ratio.size()), pairs);
            }
            // The cast loses nothing, since pairs is at most 255.
            g.numColors = uint8_t(pairs);
        })
        .build();
}

SWF_RECORD_LAYOUT(GradientGlow)
{
    static const SwfLayout layout = makeLayout("GradientGlow");
    return layout;
}

SWF_RECORD_LAYOUT(GradientBevel)
{
    static const SwfLayout layout = makeLayout("GradientBevel");
    return layout;
}

SWF_RECORD_LAYOUT(Convolution)
{
    // The matrix has no count of its own. Its limit is the product of matrixX and matrixY, so both
    // must be handled before it: 3 by 3 allows 9 floats, and a zero in either allows none. The
    // largest product, 255 * 255 = 65025, fits easily in an int. The 6 reserved bits and the two
    // flags fill the last byte.
    static const SwfLayout layout = SwfLayoutBuilder<Convolution>("Convolution")
        .onEnter(OpAll, withAlpha)
        .byte("matrixX", &Convolution::matrixX)
        .byte("matrixY", &Convolution::matrixY)
        .floating("divizor", &Convolution::divizor)
        .floating("bias", &Convolution::bias)
        .list("matrix", &Convolution::matrix, only<Float>())
            .atMost([](const Convolution &c) { return int(c.matrixX) * int(c.matrixY); })
        .record("defaultColor", &Convolution::defaultColor)
        .ubits("reserved", &Convolution::reserved, 6).notRead()
        .flag("clamp", &Convolution::clamp)
        .flag("preserveAlpha", &Convolution::preserveAlpha)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(ColorMatrix)
{
    // Nothing in the record gives a length, so the limit of 20 floats is fixed here.
    static const SwfLayout layout = SwfLayoutBuilder<ColorMatrix>("ColorMatrix")
        .list("matrix", &ColorMatrix::matrix, only<Float>()).atMost(20)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(UnknownFilter)
{
    // The length is taken from the data when the XML element has been read, because the number of
    // bytes is not known earlier. Empty data gives a length of 0.
    static const SwfLayout layout = SwfLayoutBuilder<UnknownFilter>("UnknownFilter")
        .data("data", &UnknownFilter::data)
        .onLeave(OpParseXml, [](UnknownFilter &f, SwfContext &) { f.m_length = int(f.data.size()); })
        .build();
    return layout;
}

} // namespace swfml
