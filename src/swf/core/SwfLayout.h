#pragma once

#include "swf/core/RecordList.h"
#include "swf/core/SwfContext.h"
#include "swf/core/SwfItem.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <initializer_list>
#include <libxml/tree.h>

namespace swfml {

class SwfReader;
class SwfWriter;

// The field kinds of the swfml dialect (binary form, size and XML form follow
// from the kind, see SwfLayout.cpp).
enum class SwfFieldKind {
    Flag,    // 1 bit
    Bits,    // uN / sN / u[f] / s[f+k]: bit field, fixed or variable width
    Byte,    // 8 bits, byte-aligned
    Word,    // 16 bits little-endian
    DWord,   // 32 bits little-endian
    Float,   // IEEE single
    Double,  // IEEE double, high half first
    Fixed,   // fixed[f].E: signed bit field of trunc(x * 2^E)
    Fixed2,  // fixed2 N.E: N/8 bytes of trunc(x * 2^E)
    String,  // bytes + 0
    PString, // length byte + bytes
    Data,    // raw bytes, base64 text of the record element itself
    Rest,    // nested raw-bytes record, base64 in a child element
    Record,  // nested record in a child element
    List,    // list of records in a child element, counted or to the end
    Align,   // pad to the next byte
    Custom,  // binary form given by the record (sizer and writer functions)
};

// Where parseXML takes a field from.
enum class SwfXmlSource {
    Attr,     // attribute, no message when missing
    AttrWarn, // attribute, "WARNING: no ... property" when missing
    Computed, // set by the record's operations, never read
    NotRead,  // keeps its default (reserved bits)
    Presence, // flag set when any member of its group is present
    Child,    // child element named like the field
    OwnText,  // the record element's own text
};

// Operations a hook runs in.
enum SwfOp : unsigned {
    OpParseXml = 1,
    OpSize = 2,
    OpWrite = 4,
    OpWriteXml = 8,
    OpParse = 16, // reading SWF bytes (which also runs the OpWrite hooks: reading mirrors writing)
    OpBinary = OpSize | OpWrite,
    OpAll = OpParseXml | OpSize | OpWrite | OpWriteXml,
};

using SwfCondition = std::function<bool(const SwfItem &, const SwfContext &)>;
using SwfHook = std::function<void(SwfItem &, SwfContext &)>;

struct SwfHookAt
{
    unsigned ops = 0;
    SwfHook hook;
};

struct SwfField
{
    QByteArray name;
    SwfFieldKind kind = SwfFieldKind::Flag;
    SwfXmlSource xml = SwfXmlSource::Attr;
    bool isSigned = false;
    int bits = 0;              // fixed width; N of fixed2
    int exponent = 0;          // fixed and fixed2
    int widthField = -1;       // index of the width field, or -1
    int SwfContext::*widthContext = nullptr; // width held by the context
    int widthAdjust = 0;       // written width = width value + adjust
    bool raisesWidth = true;   // parseXML raises the width to what the value needs
    int countField = -1;       // counted list: index of the count field
    bool writtenUnsigned = false;  // XML form of a word or byte: unsigned

    std::function<int64_t(const SwfItem &)> getInt;
    std::function<void(SwfItem &, int64_t)> setInt;
    std::function<double(const SwfItem &)> getReal;
    std::function<void(SwfItem &, double)> setReal;
    std::function<QByteArray &(SwfItem &)> text;
    std::function<SwfItem &(SwfItem &)> record;
    std::function<RecordList &(SwfItem &)> list;
    std::function<SwfItemPtr(const QByteArray &)> itemByName;

    SwfCondition condition;
    std::function<bool(xmlNodePtr)> presence;
    QList<SwfHookAt> before;
    QList<SwfHookAt> after;

    std::function<int(SwfItem &, SwfContext &, int)> customSize;
    std::function<void(SwfItem &, SwfWriter &, SwfContext &)> customWrite;
    std::function<void(SwfItem &, xmlNodePtr, SwfContext &)> customParse;

    // Reading SWF bytes.
    SwfFieldKind binaryKind = SwfFieldKind::Custom; // a Custom field's kind before binary()
    std::function<void(SwfItem &, SwfReader &, SwfContext &, int &end)> customRead;
    int lengthField = -1;  // list: its own end is its start + this field's value
    int maxItems = -1;     // list: at most this many items
    std::function<int(const SwfItem &)> maxItemsOf; // list: at most as many as the record says
    std::function<bool(const SwfItem &)> endsList; // list: an item passing it is the last
    // Traced condition: under ctx.trace, reading says "PARSE IF <text> - TRUE/FALSE"
    // before the field (the first of its group), when traceGuard (the enclosing
    // group's condition, if any) holds.
    QByteArray traceIf;
    SwfCondition traceGuard;
};

// The one description of a record class: its element name, fields in binary
// order, context hooks and end alignment. Built once per class (see SwfLayoutBuilder).
class SwfLayout
{
public:
    QByteArray name;
    int objectSize = 0;       // sizeof the record class, for the memory count
    QList<SwfField> fields;
    QList<SwfHookAt> enter;   // start of parseXML/calcSize/writeXML; write: after the header
    QList<SwfHookAt> leave;   // end of an operation
    bool alignedEnd = false;

    int indexOf(const QByteArray &fieldName) const;

    // Generic operations over the description.
    void parseXml(SwfItem &item, xmlNodePtr node, SwfContext &ctx) const;
    // Only the attribute fields the element holds, each as parseXml reads it.
    void parseAttributes(SwfItem &item, xmlNodePtr node, SwfContext &ctx) const;
    int calcSize(SwfItem &item, SwfContext &ctx, int bitPosition) const;
    void write(SwfItem &item, SwfWriter &writer, SwfContext &ctx) const;
    void writeXml(SwfItem &item, xmlNodePtr element, SwfContext &ctx) const;
    void dump(SwfItem &item, int indent, SwfContext &ctx) const;
    void parse(SwfItem &item, SwfReader &reader, int end, SwfContext &ctx) const;

    // Field-level pieces, for records that describe some fields themselves.
    int fieldSize(const SwfField &field, SwfItem &item, SwfContext &ctx, int bitPosition) const;
    void writeField(const SwfField &field, SwfItem &item, SwfWriter &writer, SwfContext &ctx) const;
    void parseField(const SwfField &field, SwfItem &item, xmlNodePtr node, SwfContext &ctx) const;
    int fieldWidth(const SwfField &field, const SwfItem &item, const SwfContext &ctx) const;
    void readField(const SwfField &field, SwfItem &item, SwfReader &reader, int &end, SwfContext &ctx) const;
    void readList(const SwfField &field, SwfItem &item, SwfReader &reader, int end, SwfContext &ctx) const;
};

// Helpers for reading swfml nodes.
namespace SwfXml {
xmlNodePtr firstChildElement(xmlNodePtr node, const char *name);
// First child node that is not a text node (comments count, as the dialect says).
xmlNodePtr firstNonTextChild(xmlNodePtr node);
bool hasAttribute(xmlNodePtr node, const char *name);
QByteArray attribute(xmlNodePtr node, const char *name);
// "%i" reading: decimal, 0x hexadecimal, leading 0 octal, optional sign.
bool toInt(const QByteArray &text, int64_t *value);
bool toReal(const QByteArray &text, double *value);
QByteArray nodeName(xmlNodePtr node);
// Whole text of the node, trailing then leading white space cut.
QByteArray trimmedContent(xmlNodePtr node);
void warnMissing(const QByteArray &field, xmlNodePtr node);
// Text fit for an XML attribute: UTF-8 as it is, anything else read as Latin-1.
QByteArray xmlText(const QByteArray &bytes);
// Nodes of a swfml document being written, each counted against the context's
// memory budget: nothing is made once it is spent (newElement then gives null).
xmlNodePtr newElement(xmlNodePtr parent, const char *name, SwfContext &ctx);
void setAttribute(xmlNodePtr element, const char *name, const QByteArray &value, SwfContext &ctx);
void newTextChild(xmlNodePtr parent, const char *name, const QByteArray &text, SwfContext &ctx);
void addContent(xmlNodePtr element, const QByteArray &text, SwfContext &ctx);
std::function<bool(xmlNodePtr)> anyOf(std::initializer_list<const char *> attributes,
                                      std::initializer_list<const char *> children = {});
} // namespace SwfXml

int alignPadding(int bitPosition);

// Dump lines of raw bytes: eight " %02X" to a line at the given level.
void dumpBytes(const QByteArray &bytes, int indent);
// The record type a list holds, as the dump names it ("Tag", "ShapeItem", "Kerning"...).
QByteArray listItemType(const SwfField &field);

} // namespace swfml
