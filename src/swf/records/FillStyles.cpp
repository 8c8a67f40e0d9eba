/*
 * Builds the field layouts of the fill styles, each one once, on first use, in a function-local
 * static that later calls share. Solid describes its one color itself. The bitmap and gradient
 * fills get their fields from the makeLayout of their base template and pass in only the element
 * name.
 */
#include "swf/records/FillStyles.h"

#include "swf/records/ShapeRecords.h"

namespace swfml {

SWF_RECORD_LAYOUT(Solid)
{
    static const SwfLayout layout = SwfLayoutBuilder<Solid>("Solid").record("color", &Solid::color).build();
    return layout;
}

SWF_RECORD_LAYOUT(TiledBitmap)
{
    static const SwfLayout layout = makeLayout("TiledBitmap");
    return layout;
}

SWF_RECORD_LAYOUT(ClippedBitmap)
{
    static const SwfLayout layout = makeLayout("ClippedBitmap");
    return layout;
}

SWF_RECORD_LAYOUT(TiledBitmap2)
{
    static const SwfLayout layout = makeLayout("TiledBitmap2");
    return layout;
}

SWF_RECORD_LAYOUT(ClippedBitmap2)
{
    static const SwfLayout layout = makeLayout("ClippedBitmap2");
    return layout;
}

template <int Code>
SwfLayout GradientFill<Code>::makeLayout(const char *name)
{
    // The count byte comes before the list because the list takes its length from it by name, so
    // the two must keep this order.
    return SwfLayoutBuilder<GradientFill>(name)
        .record("matrix", &GradientFill::matrix)
        .byte("count", &GradientFill::count).computed()
        .countedList("gradientColors", &GradientFill::gradientColors, "count",
                     [](const QByteArray &n) -> SwfItemPtr { return GradientItem::getByName(n); })
        .build();
}

SWF_RECORD_LAYOUT(LinearGradient)
{
    static const SwfLayout layout = makeLayout("LinearGradient");
    return layout;
}

SWF_RECORD_LAYOUT(RadialGradient)
{
    static const SwfLayout layout = makeLayout("RadialGradient");
    return layout;
}

} // namespace swfml
