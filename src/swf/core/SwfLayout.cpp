/*
 * Works on a record by walking its list of field descriptions, to read it from XML, size it, write
 * it as SWF, turn it into XML or print it. The walks share one frame: enter hooks, then for each
 * field the before hooks, the condition, the work and the after hooks, and last the leave hooks.
 * Reading XML also fills in counts and bit widths, so it has to be finished before sizing. Sizing
 * and writing must treat the fields alike, because headers are written from the computed size. New
 * XML nodes are charged to a budget in the context and may be refused.
 */
#include "swf/core/SwfLayout.h"

#include "swf/core/Base64.h"
#include "swf/core/BitCount.h"
#include "swf/core/PrebuiltRecords.h"
#include "swf/core/SwfMemory.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfWriter.h"

#include <QStringDecoder>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace swfml {

// Bits missing up to the next byte boundary: position 13 gives 3, position 16 gives 0.
int alignPadding(int bitPosition)
{
    const int rest = bitPosition % 8;
    return rest == 0 ? 0 : 8 - rest;
}

namespace SwfXml {

QByteArray nodeName(xmlNodePtr node)
{
    return node && node->name ? QByteArray(reinterpret_cast<const char *>(node->name)) : QByteArray();
}

xmlNodePtr firstChildElement(xmlNodePtr node, const char *name)
{
    if (!node)
        return nullptr;
    // Only direct children are looked at, and the first match wins.
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, BAD_CAST name) == 0)
            return child;
    }
    return nullptr;
}

xmlNodePtr firstNonTextChild(xmlNodePtr node)
{
    if (!node)
        return nullptr;
    // Whitespace between elements comes as text nodes, which are stepped over here. Any other node
    // ends the search, a comment included.
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_TEXT_NODE)
            return child;
    }
    return nullptr;
}

bool hasAttribute(xmlNodePtr node, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlHasProp(node, BAD_CAST name) != nullptr;
}

QByteArray attribute(xmlNodePtr node, const char *name)
{
    // A missing attribute gives a null array, an empty attribute one that is empty but not null;
    // writeXmlField keeps the same difference for texts.
    if (!hasAttribute(node, name))
        return QByteArray();
    // xmlGetProp returns a copy that the caller owns, so it is freed once its bytes are in text.
    xmlChar *value = xmlGetProp(node, BAD_CAST name);
    QByteArray text(value ? reinterpret_cast<const char *>(value) : "");
    xmlFree(value);
    return text;
}

bool toInt(const QByteArray &text, int64_t *value)
{
    const char *start = text.constData();
    char *end = nullptr;
    // Base 0 takes the base from the prefix: 0x1F is 31 and 010 is 8. Whatever follows the number
    // is ignored, so 12px gives 12. When no number is found, end stays at start and the caller's
    // value is left untouched.
    const long long v = std::strtoll(start, &end, 0);
    if (end == start)
        return false;
    *value = v;
    return true;
}

bool toReal(const QByteArray &text, double *value)
{
    const char *start = text.constData();
    char *end = nullptr;
    // strtod expects the decimal point of the current locale, so this object has to live until
    // after the call; under a locale with a decimal comma 1.5 would be read as 1.
    SwfMessages::CNumericLocale numeric;
    const double v = std::strtod(start, &end);
    if (end == start)
        return false;
    *value = v;
    return true;
}

QByteArray trimmedContent(xmlNodePtr node)
{
    if (!node)
        return QByteArray();
    // Collects the text of the node and of everything below it, again in a copy that has to be
    // freed.
    xmlChar *content = xmlNodeGetContent(node);
    QByteArray text(content ? reinterpret_cast<const char *>(content) : "");
    xmlFree(content);
    return text.trimmed();
}

void warnMissing(const QByteArray &field, xmlNodePtr node)
{
    SwfMessages::errf("WARNING: no %s property in %s element\n", field.constData(), nodeName(node).constData());
}

std::function<bool(xmlNodePtr)> anyOf(std::initializer_list<const char *> attributes,
                                      std::initializer_list<const char *> children)
{
    QList<QByteArray> attrs;
    for (const char *a : attributes)
        attrs << a;
    QList<QByteArray> kids;
    for (const char *c : children)
        kids << c;
    // The names were copied into lists and are captured by value, because the test can run after
    // the initializer lists are gone. One match is enough; with no names at all the test gives
    // false.
    return [attrs, kids](xmlNodePtr node) {
        for (const QByteArray &a : attrs) {
            if (hasAttribute(node, a.constData()))
                return true;
        }
        for (const QByteArray &c : kids) {
            if (firstChildElement(node, c.constData()))
                return true;
        }
        return false;
    };
}

QByteArray xmlText(const QByteArray &bytes)
{
    bool plain = true;
    // ASCII without control characters other than tab and line ends is the same in UTF-8 and
    // Latin-1, so such a text is returned as it is. An empty text takes this way too.
    for (char c : bytes) {
        const auto u = uchar(c);
        if (u >= 0x80 || (u < 0x20 && u != '\t' && u != '\n' && u != '\r')) {
            plain = false;
            break;
        }
    }
    if (plain)
        return bytes;
    // Texts of old movies are often Latin-1: a text that is not UTF-8 is taken as
    // Latin-1. Characters XML cannot carry become U+FFFD.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The error state is known only after decode has run. A lone byte E9 is not UTF-8, so it is
    // read as Latin-1 and leaves as C3 A9, while C3 A9 coming in passes unchanged.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // Works on UTF-16 units. The halves of a surrogate pair match none of the tests, so characters
    // above U+FFFF survive.
    for (QChar &ch : text) {
        const char16_t u = ch.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            ch = QChar(QChar::ReplacementCharacter);
    }
    return text.toUtf8();
}

xmlNodePtr newElement(xmlNodePtr parent, const char *name, SwfContext &ctx)
{
    // The cost is charged before the node is made. Null means no parent or a refused cost, and
    // callers then have to leave out what would go inside.
    if (!parent || !ctx.spend(SwfMemory::elementCost(qstrlen(name))))
        return nullptr;
    return xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
}

void setAttribute(xmlNodePtr element, const char *name, const QByteArray &value, SwfContext &ctx)
{
    // Accepts the null element that newElement gives when the budget refuses it.
    if (element && ctx.spend(SwfMemory::attributeCost(qstrlen(name), value.size())))
        xmlSetProp(element, BAD_CAST name, BAD_CAST value.constData());
}

void newTextChild(xmlNodePtr parent, const char *name, const QByteArray &text, SwfContext &ctx)
{
    // xmlNewTextChild escapes special characters such as ampersands itself; xmlNewChild would
    // expect content that is escaped already.
    if (parent && ctx.spend(SwfMemory::elementCost(qstrlen(name)) + SwfMemory::textCost(text.size())))
        xmlNewTextChild(parent, nullptr, BAD_CAST name, BAD_CAST text.constData());
}

void addContent(xmlNodePtr element, const QByteArray &text, SwfContext &ctx)
{
    if (element && ctx.spend(SwfMemory::textCost(text.size())))
        xmlNodeAddContent(element, BAD_CAST text.constData());
}

} // namespace SwfXml

namespace {

// The record built already that the element names, if any.
SwfItemPtr takePrebuilt(xmlNodePtr node, const SwfItem &kind, SwfContext &ctx)
{
    if (!ctx.prebuilt || !SwfXml::hasAttribute(node, PrebuiltRecords::attribute))
        return nullptr;
    // Null sends the caller back to parsing the element. The upper limit is tested before the
    // cast, which could otherwise turn too large a number into that of another record.
    int64_t number = -1;
    if (!SwfXml::toInt(SwfXml::attribute(node, PrebuiltRecords::attribute), &number) || number > INT32_MAX)
        return nullptr;
    return ctx.prebuilt->take(int(number), kind.elementName());
}

bool holds(const SwfField &field, const SwfItem &item, const SwfContext &ctx)
{
    // A field without a condition is always present. A condition sees the item as it is at this
    // moment, so fields it depends on must have been read before.
    return !field.condition || field.condition(item, ctx);
}

void runHooks(const QList<SwfHookAt> &hooks, unsigned op, SwfItem &item, SwfContext &ctx)
{
    // ops is a mask, so one hook can serve several operations. Hooks run in list order.
    for (const SwfHookAt &h : hooks) {
        if (h.ops & op)
            h.hook(item, ctx);
    }
}

bool byteAligning(SwfFieldKind kind)
{
    // These kinds start on a byte boundary, and fieldSize adds the padding for them. Data is not
    // among them because it is padded only when it holds bytes.
    switch (kind) {
    case SwfFieldKind::Byte:
    case SwfFieldKind::Word:
    case SwfFieldKind::DWord:
    case SwfFieldKind::Float:
    case SwfFieldKind::Double:
    case SwfFieldKind::String:
    case SwfFieldKind::PString:
        return true;
    default:
        return false;
    }
}

int countOf(const SwfLayout &layout, const SwfField &field, const SwfItem &item)
{
    // -1 says that the list has no count field. A negative count is turned into 0 below so that it
    // is not taken for that.
    if (field.countField < 0)
        return -1;
    const int64_t c = layout.fields[field.countField].getInt(item);
    return c < 0 ? 0 : int(c);
}

// Largest number the binary form of a field holds, or -1 when its width is
// not fixed (a width field, the context) or it is no number.
int64_t capacityOf(const SwfField &field)
{
    const SwfFieldKind kind = field.kind == SwfFieldKind::Custom ? field.binaryKind : field.kind;
    switch (kind) {
    case SwfFieldKind::Byte:
        return 0xFF;
    case SwfFieldKind::Word:
        return 0xFFFF;
    case SwfFieldKind::DWord:
        return 0xFFFFFFFFll;
    case SwfFieldKind::Bits:
        // A fixed width of 5 bits gives 31. A width held in another field or in the context can
        // still change, so it sets no limit.
        if (field.widthField < 0 && !field.widthContext && field.bits > 0 && field.bits < 32)
            return (int64_t(1) << field.bits) - 1;
        return -1;
    default:
        return -1;
    }
}

int64_t neededFor(const SwfField &field, SwfItem &item)
{
    if (field.kind == SwfFieldKind::Fixed) {
        // Rounded to float just as writeField does, so that the width is counted for the value
        // that really goes out. With an exponent of 16, 1.5 becomes the integer 98304.
        const float held = float(field.getReal(item));
        return BitCount::signedBitsNeeded64(int64_t(std::trunc(double(held) * std::ldexp(1.0, field.exponent))));
    }
    return BitCount::bitsNeeded(int32_t(field.getInt(item)), field.isSigned);
}

} // namespace

int SwfLayout::indexOf(const QByteArray &fieldName) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name == fieldName)
            return i;
    }
    return -1;
}

int SwfLayout::fieldWidth(const SwfField &field, const SwfItem &item, const SwfContext &ctx) const
{
    // A width field comes before a context width, and either before the fixed bits. The adjustment
    // applies to the first two: a stored 3 with an adjustment of 2 means 5 bits.
    if (field.widthField >= 0)
        return int(fields[field.widthField].getInt(item)) + field.widthAdjust;
    if (field.widthContext)
        return ctx.*field.widthContext + field.widthAdjust;
    return field.bits;
}

int SwfLayout::fieldSize(const SwfField &field, SwfItem &item, SwfContext &ctx, int pos) const
{
    // pos is the bit position in the whole output, since the padding depends on it, and the result
    // includes that padding: a Byte at position 13 takes 3 + 8 = 11 bits.
    int pad = byteAligning(field.kind) ? alignPadding(pos) : 0;
    switch (field.kind) {
    case SwfFieldKind::Flag:
        return 1;
    case SwfFieldKind::Bits:
    case SwfFieldKind::Fixed:
        return fieldWidth(field, item, ctx);
    case SwfFieldKind::Byte:
        return pad + 8;
    case SwfFieldKind::Word:
        return pad + 16;
    case SwfFieldKind::DWord:
    case SwfFieldKind::Float:
        return pad + 32;
    case SwfFieldKind::Double:
        return pad + 64;
    case SwfFieldKind::Fixed2:
        return field.bits % 8 == 0 ? field.bits : 0;
    case SwfFieldKind::String:
        // The extra 8 bits are the closing zero byte, so abc takes 32 bits. A PString has a length
        // byte in front instead and comes to the same size.
        return pad + 8 * int(field.text(item).size()) + 8;
    case SwfFieldKind::PString:
        return pad + 8 + 8 * int(field.text(item).size());
    case SwfFieldKind::Data: {
        // Empty data takes no room, not even padding; writeField likewise writes nothing for it.
        const int n = int(field.text(item).size());
        return n > 0 ? alignPadding(pos) + 8 * n : 0;
    }
    case SwfFieldKind::Rest:
    case SwfFieldKind::Record:
        return field.record(item).getSize(ctx, pos);
    case SwfFieldKind::List: {
        RecordList &list = field.list(item);
        const int count = countOf(*this, field, item);
        // Limited by both the count and the list, as in writeField, which writes no bits for items
        // that are missing.
        const int n = count < 0 ? list.size() : qMin(count, list.size());
        // Each item is sized at the position where the one before it ends, because its padding,
        // and so the size it caches, depends on that.
        int at = pos;
        for (int i = 0; i < n; ++i) {
            if (SwfItem *it = list.at(i))
                at += it->getSize(ctx, at);
        }
        return at - pos;
    }
    case SwfFieldKind::Align:
        return alignPadding(pos);
    case SwfFieldKind::Custom:
        return field.customSize(item, ctx, pos);
    }
    return 0;
}

void SwfLayout::writeField(const SwfField &field, SwfItem &item, SwfWriter &w, SwfContext &ctx) const
{
    switch (field.kind) {
    case SwfFieldKind::Flag:
        w.putNBitInt(field.getInt(item) ? 1 : 0, 1, false);
        break;
    case SwfFieldKind::Bits:
        w.putNBitInt(field.getInt(item), fieldWidth(field, item, ctx), field.isSigned);
        break;
    case SwfFieldKind::Fixed:
        w.putNBitFixed(double(float(field.getReal(item))), fieldWidth(field, item, ctx), field.exponent, true);
        break;
    case SwfFieldKind::Byte:
        w.putByte(uint32_t(field.getInt(item)));
        break;
    case SwfFieldKind::Word:
        w.putWord(uint32_t(field.getInt(item)));
        break;
    case SwfFieldKind::DWord:
        w.putDWord(uint32_t(field.getInt(item)));
        break;
    case SwfFieldKind::Float:
        w.putFloat(float(field.getReal(item)));
        break;
    case SwfFieldKind::Double:
        w.putDouble(field.getReal(item));
        break;
    case SwfFieldKind::Fixed2:
        w.putFixed2(double(float(field.getReal(item))), field.bits, field.exponent);
        break;
    case SwfFieldKind::String:
        w.putString(field.text(item));
        break;
    case SwfFieldKind::PString:
        w.putPString(field.text(item));
        break;
    case SwfFieldKind::Data: {
        const QByteArray &bytes = field.text(item);
        if (!bytes.isEmpty())
            w.putData(reinterpret_cast<const uint8_t *>(bytes.constData()), int32_t(bytes.size()));
        break;
    }
    case SwfFieldKind::Rest:
    case SwfFieldKind::Record:
        field.record(item).write(w, ctx);
        break;
    case SwfFieldKind::List: {
        RecordList &list = field.list(item);
        const int count = countOf(*this, field, item);
        if (count < 0) {
            for (int i = 0; i < list.size(); ++i) {
                SwfItem *it = list.at(i);
                if (!it) {
                    SwfMessages::outf("WARNING: list %s has an invalid item\n", field.name.constData());
                    continue;
                }
                // Set anew for each item, because a list nested in the item before may have
                // changed it. The branch for counted lists does not set it.
                ctx.lastInList = i == list.size() - 1;
                it->write(w, ctx);
            }
        } else {
            // The count decides, not the list: with a count of 3 and 2 items, both are written and
            // the third only gives a warning, while items beyond the count are left out.
            for (int i = 0; i < count; ++i) {
                SwfItem *it = i < list.size() ? list.at(i) : nullptr;
                if (!it) {
                    SwfMessages::outf("WARNING: list %s has %i items (%i expected)\n", field.name.constData(), i, count);
                    continue;
                }
                it->write(w, ctx);
            }
        }
        break;
    }
    case SwfFieldKind::Align:
        w.byteAlign();
        break;
    case SwfFieldKind::Custom:
        field.customWrite(item, w, ctx);
        break;
    }
}

void SwfLayout::parseField(const SwfField &field, SwfItem &item, xmlNodePtr node, SwfContext &ctx) const
{
    // A custom parser takes over completely, whatever the field's XML source, so the width raising
    // further down does not happen for it.
    if (field.customParse) {
        field.customParse(item, node, ctx);
        return;
    }
    switch (field.xml) {
    case SwfXmlSource::Computed:
    case SwfXmlSource::NotRead:
        // The field keeps the value it has. A count or width of this sort is filled in by the list
        // or the values that depend on it.
        return;
    case SwfXmlSource::Presence:
        // A field without a presence test is set to 0.
        field.setInt(item, field.presence && field.presence(node) ? 1 : 0);
        return;
    case SwfXmlSource::OwnText: {
        QByteArray bytes;
        // Text that does not decode leaves the field empty; clearing drops whatever the failed
        // decode may have put into bytes.
        if (!Base64::decode(SwfXml::trimmedContent(node), &bytes))
            bytes.clear();
        field.text(item) = bytes;
        return;
    }
    case SwfXmlSource::Child:
        break;
    case SwfXmlSource::Attr:
    case SwfXmlSource::AttrWarn: {
        const char *name = field.name.constData();
        if (!SwfXml::hasAttribute(node, name)) {
            // A missing attribute leaves numbers as they are and raises no width. Only a text
            // marked AttrWarn is given a visible placeholder.
            if (field.xml == SwfXmlSource::AttrWarn) {
                SwfXml::warnMissing(field.name, node);
                if (field.kind == SwfFieldKind::String || field.kind == SwfFieldKind::PString)
                    field.text(item) = "[undefined]";
            }
            return;
        }
        const QByteArray value = SwfXml::attribute(node, name);
        switch (field.kind) {
        case SwfFieldKind::String:
            field.text(item) = value;
            return;
        case SwfFieldKind::PString:
            // Its length byte cannot count more: the text is cut rather than
            // written with a length that misreads everything after it.
            field.text(item) = value;
            if (value.size() > 255) {
                SwfMessages::outf("WARNING: %s of %s longer than 255 bytes, cut\n", name,
                                  SwfXml::nodeName(node).constData());
                field.text(item).truncate(255);
            }
            return;
        case SwfFieldKind::Float:
        case SwfFieldKind::Double:
        case SwfFieldKind::Fixed:
        case SwfFieldKind::Fixed2: {
            double v = 0;
            // Unreadable text keeps the old value. Kinds other than Double are rounded to float
            // here, the precision in which they are written later.
            if (SwfXml::toReal(value, &v))
                field.setReal(item, field.kind == SwfFieldKind::Double ? v : double(float(v)));
            break;
        }
        default: {
            int64_t v = 0;
            if (SwfXml::toInt(value, &v))
                field.setInt(item, field.kind == SwfFieldKind::Flag ? (v != 0) : v);
            break;
        }
        }
        // A value read raises its width field to what it needs.
        if ((field.kind == SwfFieldKind::Bits || field.kind == SwfFieldKind::Fixed) && field.raisesWidth) {
            // The adjustment is taken off because fieldWidth adds it back: a value that needs 5
            // bits, with an adjustment of 2, asks for a stored width of 3.
            int64_t need = neededFor(field, item) - field.widthAdjust;
            if (field.widthField >= 0) {
                // A width field of 4 bits can announce 15 at most, so a need of 17 is cut to 15.
                // Where the width field is not of kind Bits, limit equals need and nothing is cut.
                const SwfField &width = fields[field.widthField];
                // A width its own field cannot announce would desynchronise every
                // reader: keep the largest one it can hold (the value is then cut,
                // with the writer's range warning).
                const int64_t limit = width.kind == SwfFieldKind::Bits && width.bits > 0 && width.bits < 32
                                          ? (int64_t(1) << width.bits) - 1 : need;
                if (need > limit) {
                    SwfMessages::errf("WARNING: %s needs %i bits, more than %s can hold\n", field.name.constData(),
                                      int(need + field.widthAdjust), width.name.constData());
                    need = limit;
                }
                // Widths are only raised here. Fields can share one, so the widest value decides,
                // and a larger width read before stays. The width field has to stand before the
                // fields that use it, or its own attribute would overwrite the result.
                if (need > width.getInt(item))
                    width.setInt(item, need);
            } else if (field.widthContext) {
                if (need > ctx.*field.widthContext)
                    ctx.*field.widthContext = int(need);
            }
        }
        return;
    }
    }

    // Child elements.
    xmlNodePtr child = SwfXml::firstChildElement(node, field.name.constData());
    switch (field.kind) {
    case SwfFieldKind::Record:
        // The named child of a Record is a wrapper and the record is the first node in it that is
        // not text, whereas a Rest is read from the named child itself. Without the child the
        // record keeps its state.
        if (xmlNodePtr inner = SwfXml::firstNonTextChild(child))
            field.record(item).parseXML(inner, ctx);
        break;
    case SwfFieldKind::Rest:
        if (child)
            field.record(item).parseXML(child, ctx);
        break;
    case SwfFieldKind::List: {
        // The reader refuses lists nested deeper than this (even empty ones,
        // whose list is still read): such a movie is not written.
        if (ctx.parseDepth + 1 > kMaxListDepth) {
            // The message comes at the first refusal; later lists that go too deep find refused
            // already set and stay silent.
            if (!ctx.refused)
                SwfMessages::errf("ERROR: %s nests records deeper than %i levels, which no reader accepts\n",
                                  SwfXml::nodeName(node).constData(), kMaxListDepth);
            ctx.refused = true;
            return;
        }
        // Without the element both the list and its count stay as they are; the reset to 0 below
        // is not reached.
        if (!child)
            return;
        RecordList &list = field.list(item);
        const SwfField *count = field.countField >= 0 ? &fields[field.countField] : nullptr;
        // A count written in a fixed width never wraps: the items it cannot
        // count are left out, with a warning.
        const int64_t capacity = count ? capacityOf(*count) : -1;
        // Counts the entries met, kept or not, but only where there is a capacity to compare with.
        int64_t given = 0;
        // The count is rebuilt from the items really kept, so a number read for it earlier does
        // not survive.
        if (count)
            count->setInt(item, 0);
        ++ctx.parseDepth;
        for (xmlNodePtr n = child->children; n; n = n->next) {
            if (n->type == XML_TEXT_NODE)
                continue;
            SwfItemPtr entry = field.itemByName(SwfXml::nodeName(n));
            // An element whose name gives no record is passed over and does not count towards the
            // capacity.
            if (!entry)
                continue;
            // With a Byte as count and 257 entries, the first 255 are kept, the other two are only
            // counted, and the warning below names 257 and 255. The test stands before the
            // parsing, so entries left out cannot raise a context width.
            if (capacity >= 0 && ++given > capacity)
                continue;
            // entry, made from the element's name, tells takePrebuilt which kind of record is
            // wanted. It gives way to the prebuilt record, or is read from the XML when there is
            // none.
            if (SwfItemPtr built = takePrebuilt(n, *entry, ctx)) {
                // The element gives what the stylesheet set on it (the id).
                built->layout().parseAttributes(*built, n, ctx);
                entry = std::move(built);
            } else {
                entry->parseXML(n, ctx);
            }
            list.append(std::move(entry));
            if (count)
                count->setInt(item, count->getInt(item) + 1);
        }
        // The loop has no early return, so the depth raised before it is lowered again on the way
        // out.
        --ctx.parseDepth;
        if (capacity >= 0 && given > capacity)
            SwfMessages::outf("WARNING: %s has %lld %s, only %lld kept\n", SwfXml::nodeName(node).constData(),
                              static_cast<long long>(given), field.name.constData(), static_cast<long long>(capacity));
        return;
    }
    default:
        return;
    }
}

void SwfLayout::parseAttributes(SwfItem &item, xmlNodePtr node, SwfContext &ctx) const
{
    for (const SwfField &field : fields) {
        const bool attribute = field.xml == SwfXmlSource::Attr || field.xml == SwfXmlSource::AttrWarn;
        // Only attributes that are present are taken, so a prebuilt record keeps its other values,
        // and AttrWarn neither warns nor puts in its placeholder. Conditions and hooks play no
        // part here.
        if (attribute && !field.customParse && SwfXml::hasAttribute(node, field.name.constData()))
            parseField(field, item, node, ctx);
    }
}

void SwfLayout::parseXml(SwfItem &item, xmlNodePtr node, SwfContext &ctx) const
{
    runHooks(enter, OpParseXml, item, ctx);
    for (const SwfField &field : fields) {
        runHooks(field.before, OpParseXml, item, ctx);
        // Tested when the field is reached, so the condition can depend on fields parsed before
        // it. The hooks around a field run even when the field itself is absent.
        if (holds(field, item, ctx))
            parseField(field, item, node, ctx);
        runHooks(field.after, OpParseXml, item, ctx);
    }
    runHooks(leave, OpParseXml, item, ctx);
}

int SwfLayout::calcSize(SwfItem &item, SwfContext &ctx, int pos) const
{
    // Byte headers (tags, actions, type bytes) start on a byte boundary.
    const int lead = item.headerAligns() ? alignPadding(pos) : 0;
    // A first guess at the header, made for an empty body. The fields can be measured after it
    // because the two tag headers, 16 and 48 bits, differ by whole bytes, so padding inside the
    // body comes out the same.
    const int header = item.headerBits(0);
    runHooks(enter, OpSize, item, ctx);
    int at = pos + lead + header;
    for (const SwfField &field : fields) {
        runHooks(field.before, OpSize, item, ctx);
        if (holds(field, item, ctx))
            at += fieldSize(field, item, ctx, at);
        runHooks(field.after, OpSize, item, ctx);
    }
    if (alignedEnd)
        at += alignPadding(at);
    runHooks(leave, OpSize, item, ctx);
    const int body = at - pos - lead - header;
    // With the body known, the real header replaces the guess. A tag at position 0 with 80 bits of
    // fields is measured behind 16 bits, then gets a header of 48, and 128 bits or 16 bytes are
    // returned; Tag::writeHeader takes off 6 and finds the 10 bytes again.
    return lead + item.headerBits(body) + body;
}

void SwfLayout::write(SwfItem &item, SwfWriter &w, SwfContext &ctx) const
{
    // The family header is already out, since SwfItem::write puts it before this call. The steps
    // mirror calcSize; a field or hook that leads to another width here shows up as a warning from
    // checkWrittenSize.
    runHooks(enter, OpWrite, item, ctx);
    for (const SwfField &field : fields) {
        runHooks(field.before, OpWrite, item, ctx);
        if (holds(field, item, ctx))
            writeField(field, item, w, ctx);
        runHooks(field.after, OpWrite, item, ctx);
    }
    if (alignedEnd)
        w.byteAlign();
    runHooks(leave, OpWrite, item, ctx);
}

namespace {

// Fields that only describe the binary form: written in the debug group only.
bool hiddenFromXml(const SwfField &field)
{
    return field.xml == SwfXmlSource::Computed || field.xml == SwfXmlSource::NotRead
           || field.xml == SwfXmlSource::Presence;
}

// 16 significant digits, trailing zeros kept (1.500000000000000); 17 where 16
// would not read back to the same value (a value held as a float needs only
// to come back as the same float).
QByteArray realText(double v, bool heldAsDouble)
{
    QByteArray text = SwfMessages::format("%#.16g", v);
    SwfMessages::CNumericLocale numeric;
    const double back = std::strtod(text.constData(), nullptr);
    const bool heldAsFloat = !heldAsDouble && double(float(v)) == v;
    // 0.1 held as a float prints as 0.1000000014901161, which reads back as another double but the
    // same float, so 16 digits are enough. NaN is unequal even to itself and is let out, as more
    // digits would change nothing.
    if (back != v && !(heldAsFloat && float(back) == float(v)) && !std::isnan(v))
        text = SwfMessages::format("%#.17g", v);
    return text;
}

// A custom field with an integer view is shown as that integer (a word when
// its binary form is custom too).
SwfFieldKind presentedKind(const SwfField &field)
{
    // Such a field then takes the integer cases of writeXmlField and dump. Without getInt it stays
    // Custom, which both pass over.
    if (field.kind == SwfFieldKind::Custom && field.getInt)
        return field.binaryKind == SwfFieldKind::Custom ? SwfFieldKind::Word : field.binaryKind;
    return field.kind;
}

void writeXmlField(const SwfField &field, SwfItem &item, xmlNodePtr element, SwfContext &ctx)
{
    const char *name = field.name.constData();
    const SwfFieldKind kind = presentedKind(field);
    switch (kind) {
    case SwfFieldKind::Flag:
    case SwfFieldKind::Bits:
    case SwfFieldKind::Byte:
    case SwfFieldKind::Word:
    case SwfFieldKind::DWord: {
        int64_t v = field.getInt(item);
        // A value of -1 in such a Word is shown as 65535; other words keep their sign.
        if (kind == SwfFieldKind::Word && field.writtenUnsigned)
            v &= 0xFFFF;
        else if (kind == SwfFieldKind::DWord)
            v = int32_t(uint32_t(v)); // "%i" of the 32 bits: 2^31 and above are negative
        SwfXml::setAttribute(element, name, QByteArray::number(qlonglong(v)), ctx);
        break;
    }
    case SwfFieldKind::Float:
    case SwfFieldKind::Double:
    case SwfFieldKind::Fixed:
    case SwfFieldKind::Fixed2:
        SwfXml::setAttribute(element, name, realText(field.getReal(item), kind == SwfFieldKind::Double), ctx);
        break;
    case SwfFieldKind::String:
    case SwfFieldKind::PString:
        // A missing text has no attribute; an empty one an empty attribute.
        if (!field.text(item).isNull())
            SwfXml::setAttribute(element, name, SwfXml::xmlText(field.text(item)), ctx);
        break;
    case SwfFieldKind::Data:
        // Becomes the element's own text, which is where parseField looks for an OwnText field.
        if (!field.text(item).isEmpty())
            SwfXml::addContent(element, Base64::encode(field.text(item)), ctx);
        break;
    case SwfFieldKind::Rest:
    case SwfFieldKind::Record: {
        // When the budget refuses the holder, the nested record is left out altogether.
        if (xmlNodePtr holder = SwfXml::newElement(element, name, ctx))
            field.record(item).writeXML(holder, ctx);
        break;
    }
    case SwfFieldKind::List: {
        xmlNodePtr holder = SwfXml::newElement(element, name, ctx);
        RecordList &list = field.list(item);
        // The budget is asked before each item, so a long list ends once it is overrun instead of
        // being walked to its end. Null entries are passed over.
        for (int i = 0; holder && i < list.size() && !ctx.overBudget(); ++i) {
            if (SwfItem *it = list.at(i))
                it->writeXML(holder, ctx);
        }
        break;
    }
    case SwfFieldKind::Align:
    case SwfFieldKind::Custom:
        break;
    }
}

bool isScalar(const SwfField &field)
{
    // Keeps the debug group to single values; nested records, lists and raw bytes stay out, and a
    // custom field needs a number to show.
    switch (field.kind) {
    case SwfFieldKind::Rest:
    case SwfFieldKind::Record:
    case SwfFieldKind::List:
    case SwfFieldKind::Data:
    case SwfFieldKind::Align:
        return false;
    case SwfFieldKind::Custom:
        return bool(field.getInt) || bool(field.getReal);
    default:
        return true;
    }
}

} // namespace

void SwfLayout::writeXml(SwfItem &item, xmlNodePtr element, SwfContext &ctx) const
{
    runHooks(enter, OpWriteXml, item, ctx);
    for (const SwfField &field : fields) {
        runHooks(field.before, OpWriteXml, item, ctx);
        // A hidden or absent field is skipped, but its hooks still run, so a state they keep for
        // later fields stays right.
        if (!hiddenFromXml(field) && holds(field, item, ctx))
            writeXmlField(field, item, element, ctx);
        runHooks(field.after, OpWriteXml, item, ctx);
    }
    runHooks(leave, OpWriteXml, item, ctx);
    // Debug group: where the record began in the file, then the binary-only
    // values that stand under no condition. Nested records are not written a
    // second time, so the document still describes the same movie.
    if (ctx.writeComputed) {
        // A record whose offset was never set, because it did not come from SWF bytes, shows -1.
        SwfXml::setAttribute(element, "file_offset", QByteArray::number(item.fileOffset()), ctx);
        for (const SwfField &field : fields) {
            if (hiddenFromXml(field) && !field.condition && isScalar(field))
                writeXmlField(field, item, element, ctx);
        }
    }
}

void dumpBytes(const QByteArray &bytes, int indent)
{
    const QByteArray pad(2 * qMax(0, indent), ' ');
    // Eight bytes go on a line: 20 bytes give lines of 8, 8 and 4.
    for (qsizetype at = 0; at < bytes.size(); at += 8) {
        const QByteArray line = pad + ' ' + bytes.mid(at, 8).toHex(' ').toUpper();
        SwfMessages::out(line + '\n');
    }
}

void SwfLayout::dump(SwfItem &item, int indent, SwfContext &ctx) const
{
    const QByteArray pad(2 * qMax(0, indent), ' ');
    // Runs the hooks of the write operation, so that conditions see the same state as when
    // writing. With tracing on, traceWrite dumps each record before it is written, so these hooks
    // run more than once on a record and have to bear repetition.
    runHooks(enter, OpWrite, item, ctx);
    for (const SwfField &field : fields) {
        runHooks(field.before, OpWrite, item, ctx);
        if (!holds(field, item, ctx)) {
            // The before hooks have run already, so the after hooks must follow, or a state set up
            // by the former could stay in force for the next fields.
            runHooks(field.after, OpWrite, item, ctx);
            continue;
        }
        const SwfFieldKind kind = presentedKind(field);
        switch (kind) {
        case SwfFieldKind::Flag:
        case SwfFieldKind::Bits:
        case SwfFieldKind::Byte:
        case SwfFieldKind::Word:
        case SwfFieldKind::DWord:
            // Narrowed to int to match the format; a DWord of 2^31 or more shows as negative, as
            // it does in the XML.
            SwfMessages::outf("%s%s: %i\n", pad.constData(), field.name.constData(), int(field.getInt(item)));
            break;
        case SwfFieldKind::Float:
        case SwfFieldKind::Double:
        case SwfFieldKind::Fixed:
        case SwfFieldKind::Fixed2:
            SwfMessages::outf("%s%s: %G\n", pad.constData(), field.name.constData(), field.getReal(item));
            break;
        case SwfFieldKind::String:
        case SwfFieldKind::PString:
            SwfMessages::outf("%s%s: %s\n", pad.constData(), field.name.constData(),
                              field.text(item).isNull() ? "(nil)" : field.text(item).constData());
            break;
        case SwfFieldKind::Rest:
        case SwfFieldKind::Record: {
            SwfItem &nested = field.record(item);
            SwfMessages::outf("%s%s: [%s]\n", pad.constData(), field.name.constData(),
                              kind == SwfFieldKind::Rest ? "Rest" : nested.elementName().constData());
            nested.dump(indent + 1, ctx);
            break;
        }
        case SwfFieldKind::List: {
            SwfMessages::outf("%s%s: [list of %ss]\n", pad.constData(), field.name.constData(),
                              listItemType(field).constData());
            RecordList &list = field.list(item);
            // Goes through the whole list, even where the count field says fewer and writeField
            // would stop sooner.
            for (int i = 0; i < list.size(); ++i) {
                if (SwfItem *it = list.at(i))
                    it->dump(indent + 1, ctx);
            }
            break;
        }
        case SwfFieldKind::Data:
            SwfMessages::outf("%s%s: (length %i)\n", pad.constData(), field.name.constData(), int(field.text(item).size()));
            dumpBytes(field.text(item), indent + 1);
            break;
        case SwfFieldKind::Align:
        case SwfFieldKind::Custom:
            break;
        }
        runHooks(field.after, OpWrite, item, ctx);
    }
    runHooks(leave, OpWrite, item, ctx);
}

} // namespace swfml
