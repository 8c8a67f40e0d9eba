// Reading records from SWF bytes through their field descriptions: the reverse
// of SwfLayout::write, field for field.
#include "swf/core/SwfLayout.h"

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfMemory.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfRegistry.h"
#include "swf/records/RecordCatalog.h"
#include "swf/core/SwfReader.h"

#include <QMutex>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace swfml {

namespace {

using ItemReader = std::function<SwfItemPtr(SwfReader &, int, SwfContext &)>;

// The condition sees the item as filled so far, so while parsing it can rely only on fields read
// earlier, on what hooks have set and on the context.
bool fieldPresent(const SwfField &field, const SwfItem &item, const SwfContext &ctx)
{
    return !field.condition || field.condition(item, ctx);
}

// Hooks marked for writing run here too, not only those marked for parsing; hooks with neither bit
// are skipped.
void runParseHooks(const QList<SwfHookAt> &hooks, SwfItem &item, SwfContext &ctx)
{
    for (const SwfHookAt &h : hooks) {
        if (h.ops & (OpWrite | OpParse))
            h.hook(item, ctx);
    }
}

// Which records a list holds, and how one is read, follow from the element
// names it accepts: a family read through its header, or one concrete class.
struct ListItems
{
    QByteArray type = "Item";
    ItemReader get;
};

// Tries names on itemByName and stops at the first one it accepts: ShapeSetup, then the families
// in the order below, then the record catalog. That order decides when a field accepts names from
// several groups.
ListItems findListItems(const SwfField &field)
{
    const auto &byName = field.itemByName;
    if (byName("ShapeSetup"))
        return {"ShapeItem", ShapeItem::get};
    struct Family
    {
        SwfRegistry::Family family;
        const char *type;
        ItemReader get;
    };
    const Family families[] = {
        {SwfRegistry::Family::Tag, "Tag", Tag::get},
        {SwfRegistry::Family::Action, "Action", Action::get},
        {SwfRegistry::Family::Style, "Style", Style::get},
        {SwfRegistry::Family::Filter, "Filter", Filter::get},
        {SwfRegistry::Family::StackItem, "StackItem", StackItem::get},
    };
    for (const Family &f : families) {
        for (const SwfRegistry::Row &row : SwfRegistry::rows(f.family)) {
            if (row.create && byName(row.name))
                return {f.type, f.get};
        }
    }
    for (const QByteArray &name : RecordCatalog::names()) {
        if (byName(name)) {
            auto create = byName;
            // No header is read here, since the name already fixes the class. The lambda holds
            // copies of the factory and the name because it stays in the cache after this call.
            return {name, [create, name](SwfReader &r, int end, SwfContext &ctx) -> SwfItemPtr {
                        SwfItemPtr item = create(name);
                        if (item)
                            item->parse(r, end, ctx);
                        return item;
                    }};
        }
    }
    return {};
}

const ListItems &listItems(const SwfField &field)
{
    // Layouts are static: a field's address identifies it for the process's life.
    // The map's nodes stay where they are when it grows, so the reference held
    // while a nested list adds its own entry remains valid.
    static QMutex mutex;
    static std::unordered_map<const SwfField *, ListItems> cache;
    // The lock is held while findListItems runs, and QMutex is not recursive, so a factory behind
    // itemByName must not call back into listItems.
    QMutexLocker lock(&mutex);
    auto it = cache.find(&field);
    if (it == cache.end())
        it = cache.emplace(&field, findListItems(field)).first;
    return it->second;
}

// The arguments are evaluated even when tracing is off, so they must be free of side effects.
template <class... Args>
void trace(const SwfContext &ctx, const char *format, Args... args)
{
    if (ctx.trace)
        SwfMessages::errf(format, args...);
}

} // namespace

QByteArray listItemType(const SwfField &field)
{
    return listItems(field).type;
}

// end is a local copy handed to readField by reference, so a change made there holds for the later
// fields of this record but not for the caller. The error flag is not tested between fields: after
// a failure the rest are still read and their hooks still run, so check the flag once parse
// returns.
void SwfLayout::parse(SwfItem &item, SwfReader &reader, int end, SwfContext &ctx) const
{
    runParseHooks(enter, item, ctx);
    for (const SwfField &field : fields) {
        // These run before the presence test, so they can prepare what the condition looks at; the
        // after hooks run even when the field was skipped.
        runParseHooks(field.before, item, ctx);
        const bool read = fieldPresent(field, item, ctx);
        if (ctx.trace && !field.traceIf.isEmpty() && (!field.traceGuard || field.traceGuard(item, ctx)))
            trace(ctx, "PARSE IF %s - %s\n", field.traceIf.constData(), read ? "TRUE" : "FALSE");
        if (read)
            readField(field, item, reader, end, ctx);
        runParseHooks(field.after, item, ctx);
    }
    if (alignedEnd)
        reader.byteAlign();
    runParseHooks(leave, item, ctx);
}

void SwfLayout::readField(const SwfField &field, SwfItem &item, SwfReader &r, int &end, SwfContext &ctx) const
{
    const char *name = field.name.constData();
    switch (field.kind) {
    case SwfFieldKind::Flag:
        field.setInt(item, r.readBits(1, false));
        trace(ctx, "PARSE %s: %i\n", name, int(field.getInt(item)));
        return;
    case SwfFieldKind::Bits: {
        const int width = qMax(0, fieldWidth(field, item, ctx));
        const int32_t v = r.readBits(width, field.isSigned);
        // readBits returns an int32_t, so an unsigned field goes through uint32_t first: 32 one
        // bits arrive as -1 and are stored as 4294967295.
        field.setInt(item, field.isSigned ? int64_t(v) : int64_t(uint32_t(v)));
        trace(ctx, "PARSE %s: %i\n", name, int(v));
        return;
    }
    case SwfFieldKind::Fixed: {
        const int width = qMax(0, fieldWidth(field, item, ctx));
        field.setReal(item, r.readBitsFixed(width, field.exponent, true));
        trace(ctx, "PARSE %s: %G\n", name, field.getReal(item));
        return;
    }
    case SwfFieldKind::Byte:
        field.setInt(item, r.readByte());
        break;
    case SwfFieldKind::Word:
        field.setInt(item, r.readWord());
        break;
    case SwfFieldKind::DWord:
        field.setInt(item, r.readDWord());
        break;
    case SwfFieldKind::Float:
        field.setReal(item, double(r.readFloat()));
        trace(ctx, "PARSE %s: %g\n", name, field.getReal(item));
        return;
    case SwfFieldKind::Double:
        field.setReal(item, r.readDouble());
        trace(ctx, "PARSE %s: %g\n", name, field.getReal(item));
        return;
    case SwfFieldKind::Fixed2:
        field.setReal(item, r.fixedpoint2(field.bits, field.exponent));
        trace(ctx, "PARSE %s: %G\n", name, field.getReal(item));
        return;
    case SwfFieldKind::String:
        field.text(item) = r.readString();
        // The size is known only once the text has been read, so the budget is charged afterwards;
        // a refused text stays in the item but the input is marked as failed.
        if (!ctx.spend(SwfMemory::bytesCost(field.text(item).size())))
            r.fail();
        trace(ctx, "PARSE %s: %s\n", name, field.text(item).constData());
        return;
    case SwfFieldKind::PString:
        field.text(item) = r.readPString();
        if (!ctx.spend(SwfMemory::bytesCost(field.text(item).size())))
            r.fail();
        trace(ctx, "PARSE %s: %s\n", name, field.text(item).constData());
        return;
    case SwfFieldKind::Data: {
        r.byteAlign();
        // Counted by another field, or the rest of the record.
        const int64_t wanted = field.lengthField >= 0 ? fields[field.lengthField].getInt(item)
                                                      : int64_t(end) - r.position();
        if (wanted > r.remaining()) {
            // Declared beyond the data: keep nothing, report the failure.
            r.fail();
            // The same position as after a failed read, so later fields fail too instead of taking
            // bytes from the wrong place.
            r.setPosition(r.size() + 1);
            field.text(item).clear();
        } else if (!ctx.spend(SwfMemory::bytesCost(wanted))) {
            r.fail();
        } else {
            // wanted is negative when the position is already past end; that gives an empty block.
            field.text(item) = r.readBlock(int32_t(qMax<int64_t>(0, wanted)));
        }
        return;
    }
    case SwfFieldKind::Rest:
    case SwfFieldKind::Record:
        field.record(item).parse(r, end, ctx);
        return;
    case SwfFieldKind::List:
        readList(field, item, r, end, ctx);
        return;
    case SwfFieldKind::Align:
        r.byteAlign();
        return;
    case SwfFieldKind::Custom:
        if (field.customRead) {
            field.customRead(item, r, ctx, end);
        } else if (field.binaryKind != SwfFieldKind::Custom) {
            // The field is const, so a copy carries the plain kind back through readField.
            // binaryKind cannot be Custom here, which keeps this from recursing without end.
            SwfField plain = field;
            plain.kind = field.binaryKind;
            readField(plain, item, r, end, ctx);
        } else {
            SwfMessages::errf("ERROR: no reader for field %s\n", name);
            r.fail();
        }
        return;
    }
    trace(ctx, "PARSE %s: %i\n", name, int(field.getInt(item)));
}

// Reads a counted list when there is a count field, otherwise reads until the list's end, its item
// limit or an item that closes it. Both loops stop once the reader has failed.
void SwfLayout::readList(const SwfField &field, SwfItem &item, SwfReader &r, int end, SwfContext &ctx) const
{
    const ItemReader &get = listItems(field).get;
    RecordList &list = field.list(item);
    // -1 means there is no count field. A negative count from the data becomes 0, so it cannot be
    // mistaken for an open-ended list.
    const int count = field.countField >= 0 ? int(qMax<int64_t>(0, fields[field.countField].getInt(item))) : -1;
    if (ctx.trace) {
        const QByteArray type = listItemType(field);
        if (count >= 0)
            trace(ctx, "PARSE list<%s> %s: %i items, @%i-%i :%i\n", type.constData(), field.name.constData(), count,
                  r.position(), r.bitCount(), end);
        else
            trace(ctx, "PARSE list<%s> %s @%i-%i :%i\n", type.constData(), field.name.constData(), r.position(),
                  r.bitCount(), end);
    }
    if (!get) {
        SwfMessages::errf("ERROR: cannot read the items of list %s\n", field.name.constData());
        r.fail();
        return;
    }
    // Nested lists share this depth through ctx; each way out after the increment has to undo it,
    // or later lists would meet the limit too early.
    if (++ctx.parseDepth > kMaxListDepth) {
        SwfMessages::errf("ERROR: records nested deeper than %i levels\n", kMaxListDepth);
        r.fail();
        --ctx.parseDepth;
        return;
    }
    int listEnd = end;
    if (field.lengthField >= 0) {
        // Added in 64 bits so that a large 32-bit length does not wrap: position 100 and length 20
        // give a list end of 120.
        const int64_t e = int64_t(r.position()) + fields[field.lengthField].getInt(item);
        if (e < r.position() || e > r.size()) {
            r.fail();
            r.setPosition(r.size() + 1);
        }
        listEnd = int(qBound<int64_t>(int64_t(0), e, int64_t(r.size())));
    }
    if (count >= 0) {
        for (int i = 0; i < count && !r.error(); ++i) {
            SwfItemPtr entry = get(r, listEnd, ctx);
            // A count that runs past its record is damage: stop there.
            if (!entry || r.position() > listEnd || !ctx.spend(SwfMemory::recordCost(*entry))) {
                r.fail();
                break;
            }
            list.append(std::move(entry));
        }
    } else {
        // A negative maxItems means no limit. maxItemsOf takes its place when set, and its result
        // is raised to at least 0, so it does impose a limit.
        const int maxItems = field.maxItemsOf ? qMax(0, field.maxItemsOf(item)) : field.maxItems;
        // At listEnd itself, bits may remain from the last byte fetched: with listEnd 40, position
        // 40 and 5 pending bits, another item can still start inside byte 39.
        while (!r.error() && (r.position() < listEnd || (r.position() == listEnd && r.bitCount() > 0))) {
            if (maxItems >= 0 && list.size() >= maxItems)
                break;
            SwfItemPtr entry = get(r, listEnd, ctx);
            if (!entry)
                break;
            if (!ctx.spend(SwfMemory::recordCost(*entry))) {
                r.fail();
                break;
            }
            // Tested before the position check, so a closing item is kept even when reading it
            // went past listEnd.
            if (entry->endsList()) {
                list.append(std::move(entry));
                break;
            }
            // An open-ended list drops an item that overran its end and stops without failing,
            // unlike the counted loop above.
            if (r.position() > listEnd)
                break;
            list.append(std::move(entry));
        }
    }
    --ctx.parseDepth;
}

} // namespace swfml
