/*
 * Holds the values of the filters; how they are stored is described separately by the layout of
 * each class. The constructors pass the filter's code to the Filter base, and the two gradient
 * filters get theirs through a template argument. A new member takes part in reading and writing
 * only once it is added to the layout, at the position it has in the stored record. The initial
 * values are what a filter holds until an operation fills it in.
 */
#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"

namespace swfml {

// The graphic filters of a placed object (PlaceObject3's filter list) and the
// catch-all filter that carries any other body as raw bytes.

class DropShadow : public Filter
{
    SWF_RECORD(DropShadow)
    DropShadow() : Filter(0x00) {}
    Color color;
    float blurX = 0;
    float blurY = 0;
    float angle = 0;
    float distance = 0;
    float strength = 0;
    bool innerShadow = false;
    bool knockout = false;
    // Starts out true, unlike the other flags of this filter.
    bool compositeSource = true;
    // Stored in 5 bits, so values above 31 do not fit.
    uint8_t passes = 0;
};

class Blur : public Filter
{
    SWF_RECORD(Blur)
    Blur() : Filter(0x01) {}
    float blurX = 0;
    float blurY = 0;
    uint8_t passes = 0;
    uint8_t reserved1 = 0;
};

// A DropShadow without angle and distance, with innerGlow in place of innerShadow.
class Glow : public Filter
{
    SWF_RECORD(Glow)
    Glow() : Filter(0x02) {}
    Color color;
    float blurX = 0;
    float blurY = 0;
    float strength = 0;
    bool innerGlow = false;
    bool knockout = false;
    bool compositeSource = true;
    uint8_t passes = 0;
};

class Bevel : public Filter
{
    SWF_RECORD(Bevel)
    Bevel() : Filter(0x03) {}
    Color shadowColor;
    Color highlightColor;
    float blurX = 0;
    float blurY = 0;
    float angle = 0;
    float distance = 0;
    float strength = 0;
    bool innerShadow = false;
    bool knockout = false;
    bool compositeSource = true;
    bool onTop = false;
    // Only 4 bits are stored here, against 5 in DropShadow, Blur and Glow, because onTop uses one
    // bit of the same byte.
    uint8_t passes = 0;
};

// GradientGlow and GradientBevel share their fields.
template <int Code>
class GradientFilter : public Filter
{
public:
    GradientFilter() : Filter(Code) {}
    // Length of both colors and ratio. After XML parsing it is set to the shorter of the two
    // lists, at most 255.
    uint8_t numColors = 0;
    RecordList colors;
    // Entry i belongs to entry i of colors.
    RecordList ratio;
    float blurX = 0;
    float blurY = 0;
    float angle = 0;
    float distance = 0;
    float strength = 0;
    bool innerGlow = false;
    bool knockout = false;
    bool compositeSource = true;
    bool onTop = false;
    uint8_t passes = 0;

protected:
    // Defined in the .cpp file, so a class derived from this template needs its layout function
    // there too, or the linker will not find the instantiation.
    static SwfLayout makeLayout(const char *name);
};

class GradientGlow : public GradientFilter<0x04>
{
    SWF_RECORD(GradientGlow)
};

class GradientBevel : public GradientFilter<0x07>
{
    SWF_RECORD(GradientBevel)
};

class Convolution : public Filter
{
    SWF_RECORD(Convolution)
    Convolution() : Filter(0x05) {}
    // Together with matrixY this limits the number of floats in matrix, so set both before filling
    // it from a stored record.
    uint8_t matrixX = 0;
    uint8_t matrixY = 0;
    float divizor = 0;
    float bias = 0;
    RecordList matrix;
    Color defaultColor;
    uint8_t reserved = 0;
    bool clamp = false;
    bool preserveAlpha = false;
};

class ColorMatrix : public Filter
{
    SWF_RECORD(ColorMatrix)
    ColorMatrix() : Filter(0x06) {}
    RecordList matrix;
};

// Uses the code -1, outside the range 0x00 to 0x07 of the other filters, and keeps its body as
// bytes without interpreting them.
class UnknownFilter : public Filter
{
    SWF_RECORD(UnknownFilter)
    UnknownFilter() : Filter(-1) {}
    QByteArray data;
};

} // namespace swfml
