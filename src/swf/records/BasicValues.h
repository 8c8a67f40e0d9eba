#pragma once

#include "swf/core/SwfLayoutBuilder.h"

#include <cstdint>

namespace swfml {

// The small value records that other records nest or list. Members are the
// record's fields (public: the field description is their one access path for
// the generic operations, and builders such as the glyph import fill them).

class Rectangle : public SwfItem
{
    SWF_RECORD(Rectangle)
    uint8_t bits = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    // Sets the coordinates and the width they need.
    void setBounds(int32_t l, int32_t r, int32_t t, int32_t b);
    void clampToWidthField();
};

class Color : public SwfItem
{
    SWF_RECORD(Color)
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
};

class String : public SwfItem
{
    SWF_RECORD(String)
    QByteArray value;
};

class Transform : public SwfItem
{
    SWF_RECORD(Transform)
    bool scaled = false;
    uint8_t bitsScale = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool skewed = false;
    uint8_t bitsSkew = 0;
    float skewX = 1.0f;
    float skewY = 1.0f;
    uint8_t bitsTranslate = 0;
    int32_t transX = 0;
    int32_t transY = 0;
};

class ColorTransform2 : public SwfItem
{
    SWF_RECORD(ColorTransform2)
    bool hasOffset = false;
    bool hasFactor = false;
    uint8_t bits = 0;
    int32_t factorRed = 1;
    int32_t factorGreen = 1;
    int32_t factorBlue = 1;
    int32_t factorAlpha = 1;
    int32_t offsetRed = 1;
    int32_t offsetGreen = 1;
    int32_t offsetBlue = 1;
    int32_t offsetAlpha = 1;
};

class Symbol : public SwfItem
{
    SWF_RECORD(Symbol)
    uint16_t objectID = 0;
    QByteArray name;
};

class Parameter : public SwfItem
{
    SWF_RECORD(Parameter)
    uint8_t reg = 0;
    QByteArray name;
};

class UChar : public SwfItem
{
    SWF_RECORD(UChar)
    uint8_t value = 0;
};

class UShort : public SwfItem
{
    SWF_RECORD(UShort)
    uint16_t value = 0;
};

class ULong : public SwfItem
{
    SWF_RECORD(ULong)
    uint32_t value = 0;
};

class Short : public SwfItem
{
    SWF_RECORD(Short)
    int16_t value = 0;
};

class Float : public SwfItem
{
    SWF_RECORD(Float)
    float value = 0;
};

} // namespace swfml
