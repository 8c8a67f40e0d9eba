/*
 * Gives the front stylesheet its counters, name maps and font import as XPath functions and two
 * extension elements. registerModule makes the module known to libxslt, which calls start for a
 * transformation that uses the namespace and shutdown when it ends. The ModuleData made by start
 * is the state shared by the callbacks here, so numbering begins afresh with each transformation.
 * Functions take their arguments from the XPath stack, last one first, and push their result back
 * on it.
 */
#include "swf/compiler/SwftModule.h"

#include "swf/compiler/GlyphImport.h"
#include "swf/compiler/ShapeMaker.h"
#include "swf/compiler/SvgFunctions.h"
#include "swf/core/PrebuiltRecords.h"
#include "swf/core/SwfContext.h"
#include "swf/records/FontTextTags.h"

#include <QGuiApplication>
#include <QList>
#include <QString>
#include <cmath>
#include <libxml/encoding.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <map>
#include <mutex>
#include <string>

using namespace swfml;

namespace SwftModule {

const char *const kNamespace = "http://pavoline.invalid/swft";

namespace {

// State of one transformation. Both counters hold the next free number. The list of maps is a
// stack that is never empty, and only its last map is read or written, so names from outer maps
// are not seen inside a push-map. A stored 0 means that a name has no id yet.
struct ModuleData
{
    int nextId = 1;
    int nextDepth = 1;
    QList<std::map<std::string, int>> maps{std::map<std::string, int>()};
};

// Null when the expression is evaluated outside a transformation or the module has no data there;
// callers then return without pushing a result.
ModuleData *dataOf(xmlXPathParserContextPtr ctxt)
{
    xsltTransformContextPtr tctxt = xsltXPathGetTransformContext(ctxt);
    if (!tctxt)
        return nullptr;
    return static_cast<ModuleData *>(xsltGetExtData(tctxt, BAD_CAST kNamespace));
}

// The stack owns the new object, which holds its own copy of the text, so a temporary may be
// passed.
void pushText(xmlXPathParserContextPtr ctxt, const QByteArray &text)
{
    valuePush(ctxt, xmlXPathNewString(BAD_CAST text.constData()));
}

void nextId(xmlXPathParserContextPtr ctxt, int)
{
    ModuleData *d = dataOf(ctxt);
    if (!d)
        return;
    pushText(ctxt, QByteArray::number(d->nextId++));
}

void nextDepth(xmlXPathParserContextPtr ctxt, int)
{
    ModuleData *d = dataOf(ctxt);
    if (!d)
        return;
    pushText(ctxt, QByteArray::number(d->nextDepth++));
}

// Moves a counter past a number already in use and never lowers it: with the counter at 5, a bump
// of 9 makes it 10, and a following bump of 3 leaves it at 10. The result is an empty string, so
// the call adds no text where it is placed.
void bump(xmlXPathParserContextPtr ctxt, int nargs, bool ids)
{
    if (nargs != 1) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    const double n = xmlXPathPopNumber(ctxt);
    if (ctxt->error != XPATH_EXPRESSION_OK)
        return;
    ModuleData *d = dataOf(ctxt);
    if (!d)
        return;
    const int value = int(std::trunc(n));
    int &counter = ids ? d->nextId : d->nextDepth;
    if (counter <= value)
        counter = value + 1;
    pushText(ctxt, QByteArray());
}

void bumpId(xmlXPathParserContextPtr ctxt, int nargs) { bump(ctxt, nargs, true); }
void bumpDepth(xmlXPathParserContextPtr ctxt, int nargs) { bump(ctxt, nargs, false); }

// Gives a symbolic name its number, allocating one at first use. With nextId at 4, "ball" gets 4
// and nextId becomes 5; asking for "ball" again under the same map returns 4.
void mapId(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs != 1) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    // Converts the argument on the stack to a string, so a node or number works as a key too.
    xmlXPathStringFunction(ctxt, 1);
    if (ctxt->error != XPATH_EXPRESSION_OK)
        return;
    xmlXPathObjectPtr arg = valuePop(ctxt);
    if (!arg || arg->type != XPATH_STRING) {
        xsltTransformError(xsltXPathGetTransformContext(ctxt), nullptr, nullptr,
                           "swft:mapid() : invalid arg expecting a string (the old id)\n");
        xmlXPathFreeObject(arg);
        xmlXPathSetTypeError(ctxt);
        return;
    }
    if (!arg->stringval) {
        xmlXPathFreeObject(arg);
        valuePush(ctxt, xmlXPathNewNodeSet(nullptr));
        return;
    }
    const QByteArray key(reinterpret_cast<const char *>(arg->stringval));
    xmlXPathFreeObject(arg);
    ModuleData *d = dataOf(ctxt);
    if (!d)
        return;
    // The id 65535 passes through unmapped.
    if (atoi(key.constData()) == 65535) {
        pushText(ctxt, "65535");
        return;
    }
    // Looking up an unknown name inserts 0, which ids never use because the counter starts at 1.
    // The reference writes the new id straight into the map.
    int &value = d->maps.last()[key.toStdString()];
    if (value == 0)
        value = d->nextId++;
    pushText(ctxt, QByteArray::number(value));
}

// Binds a name to a chosen number in the current map, replacing an earlier binding. nextId does
// not move, so a stylesheet that wants the number kept from later allocation must also call
// bump-id.
void setMap(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs != 2) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    const double id = xmlXPathPopNumber(ctxt);
    xmlChar *name = xmlXPathPopString(ctxt);
    if (ctxt->error != XPATH_EXPRESSION_OK) {
        // The name may have been popped before the error was noticed and belongs to this function,
        // so it is freed here too.
        xmlFree(name);
        return;
    }
    ModuleData *d = dataOf(ctxt);
    if (d)
        d->maps.last()[std::string(name ? reinterpret_cast<const char *>(name) : "")] = int(std::trunc(id));
    xmlFree(name);
    pushText(ctxt, QByteArray());
}

// Takes style, glyphs, name and offset, of which only the style is required. Since the last
// argument is on top of the stack, each is popped only if it was given: with two arguments, glyphs
// comes off first, then style, and the other fields keep their defaults. The result is a node set
// holding a document whose "ttf" root contains the font or an element naming it.
void importTtf(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs < 1 || nargs > 4) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    GlyphImport::Request request;
    if (nargs >= 4)
        request.offset = int(std::trunc(xmlXPathPopNumber(ctxt)));
    auto popText = [ctxt]() {
        xmlChar *s = xmlXPathPopString(ctxt);
        QByteArray text(s ? reinterpret_cast<const char *>(s) : "");
        xmlFree(s);
        return text;
    };
    if (nargs >= 3)
        request.name = popText();
    if (nargs >= 2)
        request.glyphs = QString::fromUtf8(popText());
    request.style = toLatin1(popText());
    if (ctxt->error != XPATH_EXPRESSION_OK)
        return;
    xsltTransformContextPtr tctxt = xsltXPathGetTransformContext(ctxt);
    ModuleData *d = dataOf(ctxt);
    if (!tctxt || !d)
        return;
    // The font engine exists only with a GUI application object.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        xsltTransformError(tctxt, nullptr, nullptr, "swft:import-ttf() : no font engine in this process\n");
        xmlXPathSetError(ctxt, XPATH_EXPR_ERROR);
        return;
    }

    int ascent = 0;
    std::unique_ptr<DefineFont2> font = GlyphImport::importFont(request, &ascent);

    xmlDocPtr doc = xsltCreateRVT(tctxt);
    if (!doc)
        return;
    // Hands the document to the transformation, which frees it at its end; the node set pushed
    // below only points into it.
    xsltRegisterPersistRVT(tctxt, doc);
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST "ttf", nullptr);
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), root);
    if (auto *prebuilt = static_cast<PrebuiltRecords *>(tctxt->_private)) {
        // The conversion that reads the result takes the record itself: the
        // stylesheet only places an element naming it.
        for (int k = 0; k < font->glyphs.count(); ++k)
            ShapeMaker::fitWidthsAsRead(font->glyphs.glyph(k)->edges);
        // Read before the move, which leaves font null. PrebuiltRecords::take compares this name
        // with the record's own, so the element must carry exactly it.
        const QByteArray elementName = font->elementName();
        const QByteArray number = QByteArray::number(prebuilt->keep(std::move(font)));
        xmlNodePtr element = xmlNewDocNode(doc, nullptr, BAD_CAST elementName.constData(), nullptr);
        xmlAddChild(root, element);
        xmlSetProp(element, BAD_CAST PrebuiltRecords::attribute, BAD_CAST number.constData());
    } else {
        SwfContext swfCtx;
        font->writeXML(root, swfCtx);
    }

    // The ascent shares the map with the ids, so map-id can read it: a font named "Sans" stores it
    // under "Sans_ascent".
    d->maps.last()[(request.name + "_ascent").toStdString()] = ascent;
    valuePush(ctxt, xmlXPathNewNodeSet(reinterpret_cast<xmlNodePtr>(doc)));
}

// Opens an empty scope for names while the id counter runs on. If "a" is 1 outside, it may become
// 2 inside, and after pop-map it is 1 again.
void pushMap(xsltTransformContextPtr tctxt, xmlNodePtr, xmlNodePtr, xsltElemPreCompPtr)
{
    auto *d = static_cast<ModuleData *>(xsltGetExtData(tctxt, BAD_CAST kNamespace));
    if (d)
        d->maps.append(std::map<std::string, int>());
}

void popMap(xsltTransformContextPtr tctxt, xmlNodePtr, xmlNodePtr, xsltElemPreCompPtr)
{
    auto *d = static_cast<ModuleData *>(xsltGetExtData(tctxt, BAD_CAST kNamespace));
    // The first map stays: a pop without its push is ignored.
    if (d && d->maps.size() > 1)
        d->maps.removeLast();
}

// Binds the functions to this transformation only. libxslt keeps the returned pointer, gives it
// out through xsltGetExtData and passes it to shutdown.
void *start(xsltTransformContextPtr tctxt, const xmlChar *uri)
{
    auto fn = [&](const char *name, xmlXPathFunction f) { xsltRegisterExtFunction(tctxt, BAD_CAST name, uri, f); };
    fn("next-id", nextId);
    fn("next-depth", nextDepth);
    fn("map-id", mapId);
    fn("set-map", setMap);
    fn("bump-id", bumpId);
    fn("bump-depth", bumpDepth);
    fn("css", SvgFunctions::css);
    fn("unit", SvgFunctions::unit);
    fn("transform", SvgFunctions::transform);
    fn("import-ttf", importTtf);
    return new ModuleData;
}

void shutdown(xsltTransformContextPtr, const xmlChar *, void *data)
{
    delete static_cast<ModuleData *>(data);
}

} // namespace

// Must run before a stylesheet using the namespace is applied. The registration is global to the
// process, and call_once lets several threads call this.
void registerModule()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xsltRegisterExtModule(BAD_CAST kNamespace, start, shutdown);
        xsltRegisterExtModuleElement(BAD_CAST "push-map", BAD_CAST kNamespace, nullptr, pushMap);
        xsltRegisterExtModuleElement(BAD_CAST "pop-map", BAD_CAST kNamespace, nullptr, popMap);
    });
}

// The output never outgrows the input, as a Latin-1 character takes one or two bytes in UTF-8. The
// converter sets outLen to the bytes written, also on failure: "aé€b" stops at "€" and gives the
// two bytes 61 E9.
QByteArray toLatin1(const QByteArray &utf8)
{
    QByteArray out(utf8.size() + 1, '\0');
    int outLen = int(utf8.size());
    int inLen = int(utf8.size());
    if (UTF8Toisolat1(reinterpret_cast<unsigned char *>(out.data()), &outLen,
                      reinterpret_cast<const unsigned char *>(utf8.constData()), &inLen) < 0) {
        // Keep what was converted up to the first failure.
        outLen = qMax(0, outLen);
    }
    out.truncate(qMax(0, outLen));
    return out;
}

} // namespace SwftModule
