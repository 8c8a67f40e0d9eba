/*
 * Holds the data of shapes: style tables, the edge lists that refer to them, and the records that
 * make up an edge list. Shape and GlyphShape keep their edges as ShapeItems, of which ShapeSetup
 * changes position or styles and CurveTo draws. A ShapeSetup can carry a whole StyleList, so style
 * tables can change in the middle of an outline.
 */
#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"

namespace swfml {

// Fill and line style tables, gradient stops, shape edge lists, glyph outlines and
// the style-change and curve shape records.

class StyleList : public SwfItem
{
    SWF_RECORD(StyleList)
    uint16_t n_fillStyles = 0;
    RecordList fillStyles;
    uint16_t n_lineStyles = 0;
    RecordList lineStyles;
    // Widths in bits of the style indexes, derived from the counts above when writing or loading
    // XML.
    uint8_t fillBits = 0;
    uint8_t lineBits = 0;
};

class LineStyle : public SwfItem
{
    SWF_RECORD(LineStyle)
    uint16_t width = 0;
    Color color;
    uint8_t startCapStyle = 0;
    uint8_t jointStyle = 0;
    bool hasFill = false;
    bool noHScale = false;
    bool noVScale = false;
    bool pixelHinting = false;
    uint8_t reserved = 0;
    bool noClose = false;
    uint8_t endCapStyle = 0;
    // Takes part only from shape version 4 on and with jointStyle 2.
    uint16_t miterLimitFactor = 0;
    RecordList fillStyles;
    Color fillColor;
};

class GradientItem : public SwfItem
{
    SWF_RECORD(GradientItem)
    uint8_t position = 0;
    Color color;
};

class Shape : public SwfItem
{
    SWF_RECORD(Shape)
    RecordList edges;
};

class GlyphShape : public SwfItem
{
    SWF_RECORD(GlyphShape)
    uint8_t fillBits = 1;
    uint8_t lineBits = 0;
    RecordList edges;
};

class ShapeSetup : public ShapeItem
{
    SWF_RECORD(ShapeSetup)
    ShapeSetup() : ShapeItem(SetupType) {}
    // True when no flag is set, whatever the values below hold.
    bool isEnd() const override;

    bool hasNewStyles = false;
    bool hasLineStyle = false;
    bool hasFillStyle1 = false;
    bool hasFillStyle0 = false;
    bool hasMoveTo = false;
    uint8_t xybits = 0;
    int32_t x = 0;
    int32_t y = 0;
    // In SWF the indexes count from 1 within the current style table, and 0 means no style.
    uint32_t fillStyle0 = 0;
    uint32_t fillStyle1 = 0;
    uint32_t lineStyle = 0;
    StyleList styles;
};

class CurveTo : public ShapeItem
{
    SWF_RECORD(CurveTo)
    CurveTo() : ShapeItem(CurveType) {}
    uint8_t bits = 0;
    // In SWF x1 and y1 lead from the current point to the control point, and x2 and y2 from there
    // to the end point.
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

} // namespace swfml
