/*
 * Each XPath function checks its argument count, pops its arguments from the evaluation stack,
 * parses the text and pushes one result. Transforms and styles come back as small trees that the
 * transformation owns, lengths as a string. parseStyle does the style reading without XPath, and
 * css turns its result into elements. Numbers are read under a C numeric locale held by the caller
 * of sscanf or toFloat, and pixel values are multiplied by 20 to give twips, except in unit.
 */
#include "swf/compiler/SvgFunctions.h"

#include "swf/core/SwfMessages.h"

#include <QByteArrayList>
#include <QList>
#include <QPair>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <libxml/tree.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltutils.h>

namespace SvgFunctions {

namespace {

// SVG numbers always use a decimal point.
using swfml::SwfMessages::CNumericLocale;

// QByteArray::number ignores the locale, so this needs no CNumericLocale: 1.5 gives "1.500000".
QByteArray fixed6(double v)
{
    return QByteArray::number(v, 'f', 6);
}

// A new document owned by the transformation, its node pushed as a node set.
xmlNodePtr newResult(xmlXPathParserContextPtr ctxt, const char *rootName)
{
    xsltTransformContextPtr tctxt = xsltXPathGetTransformContext(ctxt);
    if (!tctxt)
        return nullptr;
    xmlDocPtr doc = xsltCreateRVT(tctxt);
    if (!doc)
        return nullptr;
    // Keeps the tree alive until the transformation ends, when libxslt frees it. Without this the
    // node set could outlive its nodes; callers must not free the tree themselves.
    xsltRegisterPersistRVT(tctxt, doc);
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST rootName, nullptr);
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), root);
    // The set holds a pointer to the document, so what callers add under the returned root
    // afterwards is still part of the result.
    valuePush(ctxt, xmlXPathNewNodeSet(reinterpret_cast<xmlNodePtr>(doc)));
    return root;
}

void setAttr(xmlNodePtr node, const char *name, const QByteArray &value)
{
    xmlSetProp(node, BAD_CAST name, BAD_CAST value.constData());
}

// Reports the message and marks the evaluation as failed, so the caller must return without
// pushing a result. The "%s" keeps percent signs in quoted input from being read as formats.
void fail(xmlXPathParserContextPtr ctxt, const QByteArray &message)
{
    xsltTransformError(xsltXPathGetTransformContext(ctxt), nullptr, nullptr, "%s", message.constData());
    xmlXPathSetTypeError(ctxt);
}

// The argument as an XPath string; false after an error, text null for an
// absent string.
bool popString(xmlXPathParserContextPtr ctxt, const char *message, QByteArray *text, bool *present)
{
    // Converts the top of the stack to a string in place, so node sets and numbers are accepted as
    // well.
    xmlXPathStringFunction(ctxt, 1);
    if (ctxt->error != XPATH_EXPRESSION_OK)
        return false;
    xmlXPathObjectPtr arg = valuePop(ctxt);
    if (!arg || arg->type != XPATH_STRING) {
        xmlXPathFreeObject(arg);
        fail(ctxt, message);
        return false;
    }
    *present = arg->stringval != nullptr;
    if (*present)
        *text = QByteArray(reinterpret_cast<const char *>(arg->stringval));
    xmlXPathFreeObject(arg);
    return true;
}

bool tokenChar(char c)
{
    // A space counts as part of a token, which keeps values of several words whole; colons,
    // semicolons and brackets end it.
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '#' || c == '%' || c == '-' || c == '.';
}

bool blank(char c)
{
    return std::isspace(static_cast<unsigned char>(c));
}

// Three hexadecimal pairs after an optional "#"; the short form "#rgb" doubles
// each digit.
void readColor(QByteArray value, uint8_t *r, uint8_t *g, uint8_t *b)
{
    if (value.startsWith('#'))
        value = value.mid(1);
    const QByteArray trimmed = value.trimmed();
    // "#f80" becomes "ff8800". Other lengths go on unchanged, and a pair that is missing or does
    // not start with a hexadecimal digit gives 0.
    if (trimmed.size() == 3 && std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        value = QByteArray(2, trimmed[0]) + QByteArray(2, trimmed[1]) + QByteArray(2, trimmed[2]);
    uint8_t *out[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        const QByteArray pair = value.mid(2 * i, 2);
        unsigned v = 0;
        int n = 0;
        while (n < pair.size() && std::isxdigit(static_cast<unsigned char>(pair[n]))) {
            v = v * 16 + unsigned(std::isdigit(static_cast<unsigned char>(pair[n])) ? pair[n] - '0' : (std::tolower(pair[n]) - 'a' + 10));
            ++n;
        }
        *out[i] = uint8_t(v);
    }
}

// Gives 0 when no number leads the text and ignores what follows one, so "2px" is 2. The caller
// must hold a CNumericLocale.
float toFloat(const QByteArray &text)
{
    float v = 0;
    std::sscanf(text.constData(), "%f", &v);
    return v;
}

} // namespace

// A missing colon or semicolon makes the current declaration the last one, but it is still applied
// if it has a name and a value; thus the final semicolon is optional. Later declarations overwrite
// earlier ones, and unknown names are skipped.
Style parseStyle(const QByteArray &text)
{
    CNumericLocale numbers;
    Style s;
    const char *p = text.constData();
    auto skipBlanks = [&p] {
        while (*p && blank(*p))
            ++p;
    };
    auto token = [&p] {
        const char *start = p;
        while (*p && tokenChar(*p))
            ++p;
        return QByteArray(start, int(p - start));
    };
    bool end = false;
    while (!end) {
        skipBlanks();
        const QByteArray name = token();
        skipBlanks();
        if (*p == ':')
            ++p;
        else
            end = true;
        skipBlanks();
        const QByteArray value = token();
        skipBlanks();
        if (*p == ';')
            ++p;
        else
            end = true;
        if (name.isEmpty() || value.isEmpty())
            break;
        // The "none" cases must come before the plain colour cases, which would read the word as
        // hexadecimal digits.
        if (name == "fill" && value == "none") {
            s.fillNone = true;
        } else if (name == "stroke" && value == "none") {
            s.strokeNone = true;
        } else if (name == "fill-opacity") {
            // The fraction is cut off, not rounded: 0.5 gives 127.5 and so 127.
            s.fillAlpha = uint8_t(int64_t(std::trunc(double(toFloat(value) * 255.0f))));
        } else if (name == "stroke-opacity") {
            s.lineAlpha = uint8_t(int64_t(std::trunc(double(toFloat(value) * 255.0f))));
        } else if (name == "fill") {
            // Alpha starts at 0, so a colour makes the fill opaque unless an earlier fill-opacity
            // has already set a value.
            if (s.fillAlpha == 0)
                s.fillAlpha = 255;
            readColor(value, &s.fillRed, &s.fillGreen, &s.fillBlue);
        } else if (name == "stroke") {
            if (s.lineAlpha == 0)
                s.lineAlpha = 255;
            readColor(value, &s.lineRed, &s.lineGreen, &s.lineBlue);
        } else if (name == "stroke-width") {
            s.lineWidth = double(toFloat(value) * 20.0f);
        }
    }
    // Applied after the loop so that "none" wins wherever it stands among the opacity and colour
    // declarations.
    if (s.fillNone)
        s.fillAlpha = 0;
    if (s.strokeNone)
        s.lineAlpha = 0;
    return s;
}

void transform(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs != 1 && nargs != 3) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    double x = 0;
    double y = 0;
    if (nargs == 3) {
        // Arguments leave the stack in reverse order: y, then x, then the transform text.
        y = xmlXPathPopNumber(ctxt);
        x = xmlXPathPopNumber(ctxt);
        if (ctxt->error != XPATH_EXPRESSION_OK)
            return;
    }
    x *= 20;
    y *= 20;
    xmlChar *raw = xmlXPathPopString(ctxt);
    if (ctxt->error != XPATH_EXPRESSION_OK || !raw) {
        xmlFree(raw);
        return;
    }
    const QByteArray text(reinterpret_cast<const char *>(raw));
    xmlFree(raw);

    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    QList<QPair<const char *, double>> values;
    {
        CNumericLocale numbers;
        // The count of numbers read decides the match, so commas are required and "scale(2)"
        // matches nothing. With x = 2, "matrix(1,0,0,1,5,7)" gives transX = 20 * 5 + 40 = 140. The
        // offset is added unscaled in all three forms.
        if (std::sscanf(text.constData(), "matrix(%f,%f,%f,%f,%f,%f)", &a, &b, &c, &d, &e, &f) == 6) {
            values = {{"skewX", b}, {"skewY", c}, {"scaleX", a}, {"scaleY", d},
                      {"transX", 20.0 * e + x}, {"transY", 20.0 * f + y}};
        } else if (std::sscanf(text.constData(), "translate(%f,%f)", &e, &f) == 2) {
            values = {{"transX", 20.0 * e + x}, {"transY", 20.0 * f + y}};
        } else if (std::sscanf(text.constData(), "scale(%f,%f)", &a, &d) == 2) {
            values = {{"scaleX", a}, {"scaleY", d}, {"transX", x}, {"transY", y}};
        }
    }
    if (values.isEmpty()) {
        fail(ctxt, "swft:transform() : transformation is not a simple matrix, translate or scale, NYI\n");
        return;
    }
    xmlNodePtr root = newResult(ctxt, "Transform");
    if (!root)
        return;
    setAttr(root, "generated", "true");
    for (const auto &[name, v] : values)
        setAttr(root, name, fixed6(v));
}

// Both a fill and a line style are built for each string, even when the text sets neither; an
// unset or "none" one has alpha 0. The "tmp" root only holds the two together.
void css(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs != 1) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    QByteArray text;
    bool present = false;
    if (!popString(ctxt, "swft:css() : invalid arg expecting a transformation string\n", &text, &present))
        return;
    if (!present) {
        valuePush(ctxt, xmlXPathNewNodeSet(nullptr));
        return;
    }
    const Style s = parseStyle(text);
    xmlNodePtr root = newResult(ctxt, "tmp");
    if (!root)
        return;
    auto color = [](xmlNodePtr parent, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
        xmlNodePtr holder = xmlNewChild(parent, nullptr, BAD_CAST "color", nullptr);
        xmlNodePtr c = xmlNewChild(holder, nullptr, BAD_CAST "Color", nullptr);
        setAttr(c, "red", QByteArray::number(r));
        setAttr(c, "green", QByteArray::number(g));
        setAttr(c, "blue", QByteArray::number(b));
        setAttr(c, "alpha", QByteArray::number(alpha));
    };
    xmlNodePtr fills = xmlNewChild(root, nullptr, BAD_CAST "fillStyles", nullptr);
    xmlNodePtr solid = xmlNewChild(fills, nullptr, BAD_CAST "Solid", nullptr);
    color(solid, s.fillRed, s.fillGreen, s.fillBlue, s.fillAlpha);
    xmlNodePtr lines = xmlNewChild(root, nullptr, BAD_CAST "lineStyles", nullptr);
    xmlNodePtr line = xmlNewChild(lines, nullptr, BAD_CAST "LineStyle", nullptr);
    setAttr(line, "width", fixed6(s.lineWidth));
    color(line, s.lineRed, s.lineGreen, s.lineBlue, s.lineAlpha);
}

// Only the exact suffix "pt" changes the number: "12pt" gives "15.000000", while "12px" and a bare
// "12" give "12.000000".
void unit(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs != 1) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    QByteArray text;
    bool present = false;
    if (!popString(ctxt, "swft:unit() : invalid arg, expecting a string\n", &text, &present))
        return;
    if (!present) {
        valuePush(ctxt, xmlXPathNewNodeSet(nullptr));
        return;
    }
    float number = 0;
    int read = 0;
    {
        CNumericLocale numbers;
        read = std::sscanf(text.constData(), "%f", &number);
    }
    // An empty string makes sscanf return EOF rather than 0, so the test is for anything but 1.
    if (read != 1) {
        fail(ctxt, "swft:unit() : unknown unit: '" + text + "'\n");
        return;
    }
    // The unit follows the leading digits and points; a sign or an exponent
    // ends that run early, and then no unit is recognised.
    int i = 0;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
        ++i;
    const QByteArray suffix = text.mid(i);
    const double factor = suffix == "pt" ? 1.25 : 1.0;
    const QByteArray result = fixed6(double(number) * factor);
    valuePush(ctxt, xmlXPathNewString(BAD_CAST result.constData()));
}

} // namespace SvgFunctions
