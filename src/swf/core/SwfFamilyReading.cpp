// Reading records from SWF bytes: the common frame and the family headers.
#include "swf/core/SwfFamilies.h"

#include "swf/core/SwfLayout.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfRegistry.h"
#include "swf/core/SwfReader.h"

namespace swfml {

namespace {

// Upper bound for a declared tag length. It also keeps the later narrowing to int lossless, which
// a full 32-bit length would not be.
constexpr int kMaxTagLength = 100000000;

SwfItemPtr createFallback(SwfRegistry::Family family, const char *name, int code)
{
    // The code is stored in the record because writeHeader takes it from there; without it an
    // unknown record would lose the number it was read with.
    SwfItemPtr item = SwfRegistry::createByName(family, name);
    if (item)
        item->setFamilyCode(code);
    return item;
}

} // namespace

bool SwfItem::parse(SwfReader &reader, int end, SwfContext &ctx)
{
    if (ctx.trace)
        SwfMessages::errf("PARSE %s @%i-%i :%i\n", elementName().constData(), reader.position(), reader.bitCount(), end);
    setFileOffset(reader.position());
    layout().parse(*this, reader, end, ctx);
    return reader.error() == 0;
}

SwfItemPtr Tag::get(SwfReader &reader, int, SwfContext &ctx)
{
    reader.byteAlign();
    const int header = reader.readWord();
    // The low 6 bits are the length and the rest is the code: 0x0243 gives code 9 and length 3. A
    // length of 0x3F says that a 32-bit length follows.
    const int code = header >> 6;
    int64_t length = header & 0x3F;
    if (length == 0x3F)
        length = reader.readDWord();
    if (reader.error())
        return nullptr;
    if (length < 0 || length > kMaxTagLength) {
        SwfMessages::errf("ridiculous tag size: %i, ignoring.\n", int(length));
        reader.fail();
        return nullptr;
    }
    // Codes without a class of their own keep their bytes as an unknown tag.
    SwfItemPtr item = SwfRegistry::createByCode(SwfRegistry::Family::Tag, code);
    if (!item)
        item = createFallback(SwfRegistry::Family::Tag, "UnknownTag", code);
    if (!item) {
        reader.fail();
        return nullptr;
    }
    // setLength has to come before parse, which works out the tag's end from m_length. The result
    // of parse is not tested: a tag with a failed body is still returned, and the failure shows in
    // reader.error().
    auto *tag = static_cast<Tag *>(item.get());
    tag->setLength(int(length));
    tag->parse(reader, reader.position() + int(length), ctx);
    return item;
}

bool Tag::parse(SwfReader &reader, int end, SwfContext &ctx)
{
    // Summed in 64 bits so that a large position plus length cannot overflow. With the body at 90,
    // a length of 20 and 100 bytes of data, expected is 110, the layout may read up to 100, and
    // the position ends at 101.
    const int64_t expected = int64_t(reader.position()) + m_length;
    // The body is read no further than the data.
    const int bodyEnd = int(qMin<int64_t>(qMin<int64_t>(end, expected), reader.size()));
    SwfItem::parse(reader, bodyEnd, ctx);
    if (expected > reader.size()) {
        // Declared beyond the data: a truncated file.
        reader.fail();
        reader.setPosition(reader.size() + 1);
    } else if (reader.position() != expected) {
        SwfMessages::errf("WARNING: end of tag %s is @%i, should be @%i\n", elementName().constData(),
                          reader.position(), int(expected));
        // Moves forwards or back to the declared end, so that the next tag header is read from the
        // right place whatever the layout consumed.
        reader.setPosition(int(expected));
    }
    return reader.error() == 0;
}

SwfItemPtr Action::get(SwfReader &reader, int, SwfContext &ctx)
{
    reader.byteAlign();
    const int code = reader.readByte();
    // The same limit as in Action::headerBits: lower codes have no length word and count as having
    // an empty body.
    const int length = code >= 0x80 ? reader.readWord() : 0;
    if (reader.error())
        return nullptr;
    SwfItemPtr item = SwfRegistry::createByCode(SwfRegistry::Family::Action, code);
    if (!item)
        item = createFallback(SwfRegistry::Family::Action, "UnknownAction", code);
    if (!item) {
        SwfMessages::errf("ERROR: no record class for action 0x%02X\n", code);
        reader.fail();
        return nullptr;
    }
    auto *action = static_cast<Action *>(item.get());
    action->setLength(length);
    action->parse(reader, reader.position() + length, ctx);
    return item;
}

bool Action::parse(SwfReader &reader, int end, SwfContext &ctx)
{
    // Only an action that stopped short is moved to its declared end below; one that read past it
    // keeps its position, where Tag::parse would move back.
    const int64_t expected = int64_t(reader.position()) + m_length;
    SwfItem::parse(reader, int(qMin<int64_t>(end, reader.size())), ctx);
    if (expected > reader.size()) {
        reader.fail();
        reader.setPosition(reader.size() + 1);
    } else if (!reader.error() && reader.position() < expected) {
        // Bytes the layout does not know would be read as actions: skip them.
        SwfMessages::errf("WARNING: end of action %s is @%i, should be @%i\n", elementName().constData(),
                          reader.position(), int(expected));
        reader.byteAlign();
        reader.setPosition(int(expected));
    }
    return reader.error() == 0;
}

namespace {

// Shared by stack items and fill styles. No length follows the type byte, so an unknown type
// cannot be skipped and fails the reader. The text in unknown is a format that takes the type.
SwfItemPtr typedItem(SwfReader &reader, int end, SwfContext &ctx, SwfRegistry::Family family, const char *unknown)
{
    reader.byteAlign();
    const int type = reader.readByte();
    if (reader.error())
        return nullptr;
    SwfItemPtr item = SwfRegistry::createByCode(family, type);
    if (!item) {
        SwfMessages::errf(unknown, type);
        reader.fail();
        return nullptr;
    }
    item->parse(reader, end, ctx);
    return item;
}

} // namespace

SwfItemPtr StackItem::get(SwfReader &reader, int end, SwfContext &ctx)
{
    return typedItem(reader, end, ctx, SwfRegistry::Family::StackItem, "Warning: unknown stack item type 0x%02X\n");
}

SwfItemPtr Style::get(SwfReader &reader, int end, SwfContext &ctx)
{
    return typedItem(reader, end, ctx, SwfRegistry::Family::Style, "WARNING: unknown fill style type 0x%02X\n");
}

SwfItemPtr Filter::get(SwfReader &reader, int end, SwfContext &ctx)
{
    reader.byteAlign();
    const int type = reader.readByte();
    if (reader.error())
        return nullptr;
    SwfItemPtr item = SwfRegistry::createByCode(SwfRegistry::Family::Filter, type);
    if (!item)
        item = createFallback(SwfRegistry::Family::Filter, "UnknownFilter", type);
    if (!item) {
        SwfMessages::errf("ERROR: no record class for filter 0x%02X\n", type);
        reader.fail();
        return nullptr;
    }
    // The length is not read from the data but taken as all that is left up to end; qMax gives 0
    // when the position is already past it.
    static_cast<Filter *>(item.get())->setLength(qMax(0, end - reader.position()));
    item->parse(reader, end, ctx);
    return item;
}

// Null at the end of the data means that no record is left and does not mark the reader as failed.
SwfItemPtr ShapeItem::get(SwfReader &reader, int end, SwfContext &ctx)
{
    // The padding of the last byte is no record.
    if (reader.position() > end || (reader.position() == end && reader.bitCount() <= 5))
        return nullptr;
    const char *name = "ShapeSetup";
    if (reader.readBits(1, false))
        name = reader.readBits(1, false) ? "LineTo" : "CurveTo";
    // The second bit is read only after a 1, so a ShapeSetup has used one bit here and the others
    // two, as ShapeItem::headerBits counts them.
    SwfItemPtr item = getByName(name);
    item->parse(reader, end, ctx);
    return item;
}

} // namespace swfml
