#pragma once

#include "swf/core/SwfLayout.h"

#include <type_traits>

namespace swfml {

// Builds the field description of record class R, field by field in binary order:
//
//   return SwfLayoutBuilder<Rectangle>("Rectangle")
//       .bits("bits", &Rectangle::m_bits, 5).computed()
//       .sbits("left", &Rectangle::m_left, "bits").warn()
//       ...
//       .alignedEnd().build();
//
// Modifiers (warn, computed, when, ...) act on the field added last.
//
// Adding a record class: declare it with SWF_RECORD(Class) and its fields as
// members whose types are the storage widths (uint8_t for a byte that keeps the
// low 8 bits of what it reads, int16_t for a signed word, ...); define its layout
// with SWF_RECORD_LAYOUT(Class) and this builder, in binary order; give a
// registry row its factory (SwfRegistry.cpp) when the record lives in mixed
// lists. Sizing, writing, reading swfml, writing swfml and dumping then follow
// from the layout; the reverse direction reads the same fields. Only records
// whose binary form no field kind describes (GlyphList, LineTo, Rest) override
// the operations themselves; a single odd field uses binary() or parsedBy().
template <class R>
class SwfLayoutBuilder
{
public:
    explicit SwfLayoutBuilder(const char *name)
    {
        m_layout.name = name;
        m_layout.objectSize = int(sizeof(R));
    }

    // Numeric fields; the member's type is the field's storage width.
    template <class T, class C>
    SwfLayoutBuilder &flag(const char *name, T C::*member)
    {
        return addInt(name, SwfFieldKind::Flag, member);
    }
    template <class T, class C>
    SwfLayoutBuilder &ubits(const char *name, T C::*member, int bits)
    {
        addInt(name, SwfFieldKind::Bits, member);
        last().bits = bits;
        return *this;
    }
    template <class T, class C>
    SwfLayoutBuilder &sbits(const char *name, T C::*member, int bits)
    {
        ubits(name, member, bits);
        last().isSigned = true;
        return *this;
    }
    // Bit field whose width is another field of the record (plus adjust).
    template <class T, class C>
    SwfLayoutBuilder &ubitsOf(const char *name, T C::*member, const char *widthField, int adjust = 0)
    {
        addInt(name, SwfFieldKind::Bits, member);
        last().widthField = m_layout.indexOf(widthField);
        last().widthAdjust = adjust;
        Q_ASSERT(last().widthField >= 0);
        return *this;
    }
    template <class T, class C>
    SwfLayoutBuilder &sbitsOf(const char *name, T C::*member, const char *widthField, int adjust = 0)
    {
        ubitsOf(name, member, widthField, adjust);
        last().isSigned = true;
        return *this;
    }
    // Bit field whose width is a member of the context.
    template <class T, class C>
    SwfLayoutBuilder &ubitsCtx(const char *name, T C::*member, int SwfContext::*width)
    {
        addInt(name, SwfFieldKind::Bits, member);
        last().widthContext = width;
        return *this;
    }
    template <class T, class C>
    SwfLayoutBuilder &sbitsCtx(const char *name, T C::*member, int SwfContext::*width)
    {
        ubitsCtx(name, member, width);
        last().isSigned = true;
        return *this;
    }
    template <class T, class C>
    SwfLayoutBuilder &byte(const char *name, T C::*member) { return addInt(name, SwfFieldKind::Byte, member); }
    template <class T, class C>
    SwfLayoutBuilder &word(const char *name, T C::*member) { return addInt(name, SwfFieldKind::Word, member); }
    template <class T, class C>
    SwfLayoutBuilder &dword(const char *name, T C::*member) { return addInt(name, SwfFieldKind::DWord, member); }

    template <class T, class C>
    SwfLayoutBuilder &floating(const char *name, T C::*member) { return addReal(name, SwfFieldKind::Float, member); }
    template <class T, class C>
    SwfLayoutBuilder &doubleField(const char *name, T C::*member) { return addReal(name, SwfFieldKind::Double, member); }
    template <class T, class C>
    SwfLayoutBuilder &fixedOf(const char *name, T C::*member, const char *widthField, int exponent)
    {
        addReal(name, SwfFieldKind::Fixed, member);
        last().widthField = m_layout.indexOf(widthField);
        last().exponent = exponent;
        last().isSigned = true;
        Q_ASSERT(last().widthField >= 0);
        return *this;
    }
    template <class T, class C>
    SwfLayoutBuilder &fixed2(const char *name, T C::*member, int bits, int exponent)
    {
        addReal(name, SwfFieldKind::Fixed2, member);
        last().bits = bits;
        last().exponent = exponent;
        return *this;
    }

    template <class C>
    SwfLayoutBuilder &string(const char *name, QByteArray C::*member) { return addText(name, SwfFieldKind::String, member); }
    template <class C>
    SwfLayoutBuilder &pstring(const char *name, QByteArray C::*member) { return addText(name, SwfFieldKind::PString, member); }
    // Raw bytes carried as the element's own base64 text.
    template <class C>
    SwfLayoutBuilder &data(const char *name, QByteArray C::*member)
    {
        addText(name, SwfFieldKind::Data, member);
        last().xml = SwfXmlSource::OwnText;
        return *this;
    }

    // Nested record held by value.
    template <class T, class C>
    SwfLayoutBuilder &record(const char *name, T C::*member)
    {
        static_assert(std::is_base_of_v<SwfItem, T>);
        SwfField &f = add(name, SwfFieldKind::Record);
        f.xml = SwfXmlSource::Child;
        f.record = [member](SwfItem &i) -> SwfItem & { return static_cast<R &>(i).*member; };
        return *this;
    }
    template <class T, class C>
    SwfLayoutBuilder &rest(const char *name, T C::*member)
    {
        record(name, member);
        last().kind = SwfFieldKind::Rest;
        return *this;
    }

    // List written to its end; items created by name.
    template <class C>
    SwfLayoutBuilder &list(const char *name, RecordList C::*member, std::function<SwfItemPtr(const QByteArray &)> byName)
    {
        SwfField &f = add(name, SwfFieldKind::List);
        f.xml = SwfXmlSource::Child;
        f.list = [member](SwfItem &i) -> RecordList & { return static_cast<R &>(i).*member; };
        f.itemByName = std::move(byName);
        return *this;
    }
    // List of exactly count items, count being another field of the record.
    template <class C>
    SwfLayoutBuilder &countedList(const char *name, RecordList C::*member, const char *countField,
                                  std::function<SwfItemPtr(const QByteArray &)> byName)
    {
        list(name, member, std::move(byName));
        last().countField = m_layout.indexOf(countField);
        Q_ASSERT(last().countField >= 0);
        return *this;
    }

    SwfLayoutBuilder &align()
    {
        SwfField &f = add("(align)", SwfFieldKind::Align);
        f.xml = SwfXmlSource::NotRead;
        return *this;
    }

    // A field whose binary form the record gives itself.
    SwfLayoutBuilder &custom(const char *name, std::function<int(R &, SwfContext &, int)> size,
                             std::function<void(R &, SwfWriter &, SwfContext &)> writer)
    {
        SwfField &f = add(name, SwfFieldKind::Custom);
        f.xml = SwfXmlSource::Computed;
        f.customSize = [size](SwfItem &i, SwfContext &c, int p) { return size(static_cast<R &>(i), c, p); };
        f.customWrite = [writer](SwfItem &i, SwfWriter &w, SwfContext &c) { writer(static_cast<R &>(i), w, c); };
        return *this;
    }

    // Gives the field added last a binary form of the record's own (it keeps its
    // value accessors, so it can still count a list).
    SwfLayoutBuilder &binary(std::function<int(R &, SwfContext &, int)> size,
                             std::function<void(R &, SwfWriter &, SwfContext &)> writer)
    {
        SwfField &f = last();
        f.binaryKind = f.kind;
        f.kind = SwfFieldKind::Custom;
        f.xml = SwfXmlSource::Computed;
        f.customSize = [size](SwfItem &i, SwfContext &c, int p) { return size(static_cast<R &>(i), c, p); };
        f.customWrite = [writer](SwfItem &i, SwfWriter &w, SwfContext &c) { writer(static_cast<R &>(i), w, c); };
        return *this;
    }

    // Reading of a Custom field (without it, a field given binary() is read as
    // its kind before binary()). The reader may narrow the record's end.
    SwfLayoutBuilder &reads(std::function<void(R &, SwfReader &, SwfContext &, int &)> reader)
    {
        last().customRead = [reader](SwfItem &i, SwfReader &r, SwfContext &c, int &end) {
            reader(static_cast<R &>(i), r, c, end);
        };
        return *this;
    }
    // List ends: an item that passes the test is the list's last one; at most n
    // items; the list's bytes counted by another field.
    SwfLayoutBuilder &until(std::function<bool(const SwfItem &)> test) { last().endsList = std::move(test); return *this; }
    SwfLayoutBuilder &atMost(int n) { last().maxItems = n; return *this; }
    SwfLayoutBuilder &atMost(std::function<int(const R &)> n)
    {
        last().maxItemsOf = [n](const SwfItem &i) { return n(static_cast<const R &>(i)); };
        return *this;
    }
    SwfLayoutBuilder &lengthFrom(const char *field)
    {
        last().lengthField = m_layout.indexOf(field);
        Q_ASSERT(last().lengthField >= 0);
        return *this;
    }

    // The condition of the field added last (and of the fields after it that
    // share it) is named in the reading trace; guard: the condition of the group
    // that encloses it.
    SwfLayoutBuilder &traced(const char *text, std::function<bool(const R &, const SwfContext &)> guard = {})
    {
        last().traceIf = text;
        if (guard)
            last().traceGuard = [guard](const SwfItem &i, const SwfContext &c) { return guard(static_cast<const R &>(i), c); };
        return *this;
    }

    // Modifiers of the field added last.
    SwfLayoutBuilder &warn() { last().xml = SwfXmlSource::AttrWarn; return *this; }
    SwfLayoutBuilder &computed() { last().xml = SwfXmlSource::Computed; return *this; }
    SwfLayoutBuilder &notRead() { last().xml = SwfXmlSource::NotRead; return *this; }
    SwfLayoutBuilder &noRaise() { last().raisesWidth = false; return *this; }
    SwfLayoutBuilder &unsignedXml() { last().writtenUnsigned = true; return *this; }
    SwfLayoutBuilder &presence(std::function<bool(xmlNodePtr)> test)
    {
        last().xml = SwfXmlSource::Presence;
        last().presence = std::move(test);
        return *this;
    }
    SwfLayoutBuilder &when(std::function<bool(const R &, const SwfContext &)> test)
    {
        last().condition = [test](const SwfItem &i, const SwfContext &c) { return test(static_cast<const R &>(i), c); };
        return *this;
    }
    SwfLayoutBuilder &before(unsigned ops, std::function<void(R &, SwfContext &)> hook)
    {
        last().before.append({ops, wrap(std::move(hook))});
        return *this;
    }
    SwfLayoutBuilder &after(unsigned ops, std::function<void(R &, SwfContext &)> hook)
    {
        last().after.append({ops, wrap(std::move(hook))});
        return *this;
    }
    SwfLayoutBuilder &parsedBy(std::function<void(R &, xmlNodePtr, SwfContext &)> parse)
    {
        last().customParse = [parse](SwfItem &i, xmlNodePtr n, SwfContext &c) { parse(static_cast<R &>(i), n, c); };
        return *this;
    }

    // Record-level context hooks and end alignment.
    SwfLayoutBuilder &onEnter(unsigned ops, std::function<void(R &, SwfContext &)> hook)
    {
        m_layout.enter.append({ops, wrap(std::move(hook))});
        return *this;
    }
    SwfLayoutBuilder &onLeave(unsigned ops, std::function<void(R &, SwfContext &)> hook)
    {
        m_layout.leave.append({ops, wrap(std::move(hook))});
        return *this;
    }
    SwfLayoutBuilder &alignedEnd()
    {
        m_layout.alignedEnd = true;
        return *this;
    }

    SwfLayout build() { return std::move(m_layout); }

private:
    SwfField &add(const char *name, SwfFieldKind kind)
    {
        SwfField f;
        f.name = name;
        f.kind = kind;
        m_layout.fields.append(std::move(f));
        return m_layout.fields.last();
    }
    SwfField &last() { return m_layout.fields.last(); }

    template <class T, class C>
    SwfLayoutBuilder &addInt(const char *name, SwfFieldKind kind, T C::*member)
    {
        SwfField &f = add(name, kind);
        f.getInt = [member](const SwfItem &i) { return int64_t(static_cast<const R &>(i).*member); };
        f.setInt = [member](SwfItem &i, int64_t v) { static_cast<R &>(i).*member = T(v); };
        return *this;
    }
    template <class T, class C>
    SwfLayoutBuilder &addReal(const char *name, SwfFieldKind kind, T C::*member)
    {
        SwfField &f = add(name, kind);
        f.getReal = [member](const SwfItem &i) { return double(static_cast<const R &>(i).*member); };
        f.setReal = [member](SwfItem &i, double v) { static_cast<R &>(i).*member = T(v); };
        return *this;
    }
    template <class C>
    SwfLayoutBuilder &addText(const char *name, SwfFieldKind kind, QByteArray C::*member)
    {
        SwfField &f = add(name, kind);
        f.text = [member](SwfItem &i) -> QByteArray & { return static_cast<R &>(i).*member; };
        return *this;
    }
    static SwfHook wrap(std::function<void(R &, SwfContext &)> hook)
    {
        return [hook](SwfItem &i, SwfContext &c) { hook(static_cast<R &>(i), c); };
    }

    SwfLayout m_layout;
};

// Declares the layout of a record class and its element-name factory.
#define SWF_RECORD(Class)                                          \
public:                                                            \
    const SwfLayout &layout() const override;                      \
    static const SwfLayout &staticLayout();                        \
    static std::unique_ptr<Class> getByName(const QByteArray &name);

// Defines them, given the builder expression of the layout.
#define SWF_RECORD_LAYOUT(Class)                                               \
    const SwfLayout &Class::layout() const { return staticLayout(); }         \
    std::unique_ptr<Class> Class::getByName(const QByteArray &name)           \
    {                                                                          \
        return name == staticLayout().name ? std::make_unique<Class>() : nullptr; \
    }                                                                          \
    const SwfLayout &Class::staticLayout()

} // namespace swfml
