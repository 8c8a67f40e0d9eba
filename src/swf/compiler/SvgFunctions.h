#pragma once

#include <QByteArray>
#include <cstdint>
#include <libxml/xpath.h>

// The swft functions that translate SVG attribute values into swfml: an SVG
// transform into a Transform element, an SVG style into a fill and a line
// style, a length with a unit into pixels.
namespace SvgFunctions {

struct Style
{
    bool fillNone = false;
    bool strokeNone = false;
    uint8_t fillRed = 0, fillGreen = 0, fillBlue = 0, fillAlpha = 0;
    uint8_t lineRed = 0, lineGreen = 0, lineBlue = 0, lineAlpha = 0;
    double lineWidth = 0; // twips
};

// Reads "name:value; ..." declarations up to the first one it cannot read.
Style parseStyle(const QByteArray &text);

// XPath extension functions (registered by the swft module).
void transform(xmlXPathParserContextPtr ctxt, int nargs);
void css(xmlXPathParserContextPtr ctxt, int nargs);
void unit(xmlXPathParserContextPtr ctxt, int nargs);

} // namespace SvgFunctions
