#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"

namespace swfml {

// The fill styles of the Style registry; each is written after its type byte.

class Solid : public Style
{
    SWF_RECORD(Solid)
    Solid() : Style(0x00) {}
    Color color;
};

// The four bitmap fills share their fields and differ by code and name.
template <int Code>
class BitmapFill : public Style
{
public:
    BitmapFill() : Style(Code) {}
    uint16_t objectID = 0;
    Transform matrix;

protected:
    static SwfLayout makeLayout(const char *name)
    {
        return SwfLayoutBuilder<BitmapFill>(name)
            .word("objectID", &BitmapFill::objectID)
            .record("matrix", &BitmapFill::matrix)
            .build();
    }
};

class TiledBitmap : public BitmapFill<0x40>
{
    SWF_RECORD(TiledBitmap)
};
class ClippedBitmap : public BitmapFill<0x41>
{
    SWF_RECORD(ClippedBitmap)
};
class TiledBitmap2 : public BitmapFill<0x42>
{
    SWF_RECORD(TiledBitmap2)
};
class ClippedBitmap2 : public BitmapFill<0x43>
{
    SWF_RECORD(ClippedBitmap2)
};

template <int Code>
class GradientFill : public Style
{
public:
    GradientFill() : Style(Code) {}
    Transform matrix;
    uint8_t count = 0;
    RecordList gradientColors;

protected:
    static SwfLayout makeLayout(const char *name);
};

class LinearGradient : public GradientFill<0x10>
{
    SWF_RECORD(LinearGradient)
};
class RadialGradient : public GradientFill<0x12>
{
    SWF_RECORD(RadialGradient)
};

} // namespace swfml
