/*
 * Defines the layouts of the values that can be pushed on the action stack. The numeric ones
 * replace the usual attribute parsing with integer() or real(), which turn unreadable text into 0
 * with a warning instead of leaving the old value in place. A missing attribute is a separate
 * case: it leaves the member unchanged and gives no message.
 */
#include "swf/records/StackItems.h"

#include "swf/core/SwfMessages.h"

namespace swfml {

namespace {

// A value that does not read as a number is 0, and said so (the field would
// otherwise hold whatever it held before).
void notANumber(const char *field, xmlNodePtr node, const QByteArray &text)
{
    // The element name and the offending text are both printed, so the place can be found in the
    // XML.
    SwfMessages::errf("WARNING: %s property of %s element is not a number: '%s', 0 taken\n", field,
                      SwfXml::nodeName(node).constData(), text.constData());
}

template <class R, class T>
std::function<void(R &, xmlNodePtr, SwfContext &)> integer(const char *field, T R::*member)
{
    // The field pointer is kept inside the returned function, which lives as long as the layout,
    // so it has to be a string literal or equally long-lived. The member pointer lets one function
    // serve every class and integer type.
    return [field, member](R &r, xmlNodePtr node, SwfContext &) {
        if (!SwfXml::hasAttribute(node, field))
            return;
        const QByteArray text = SwfXml::attribute(node, field);
        int64_t v = 0;
        if (!SwfXml::toInt(text, &v)) {
            notANumber(field, node, text);
            // Set again because the failed conversion was given v to write to.
            v = 0;
        }
        // Reading in 64 bits accepts both -1 and 4294967295, which end up as the same bits in a
        // 32-bit member. The conversion to T keeps just the low bits for an unsigned type, so 256
        // in an 8-bit one becomes 0.
        r.*member = T(v);
    };
}

template <class R, class T>
std::function<void(R &, xmlNodePtr, SwfContext &)> real(const char *field, T R::*member)
{
    // Follows the same steps as integer(), with the text read as a double.
    return [field, member](R &r, xmlNodePtr node, SwfContext &) {
        if (!SwfXml::hasAttribute(node, field))
            return;
        const QByteArray text = SwfXml::attribute(node, field);
        double v = 0;
        if (!SwfXml::toReal(text, &v)) {
            notANumber(field, node, text);
            v = 0;
        }
        // A member of type float takes the double rounded to its own precision.
        r.*member = T(v);
    };
}

} // namespace

SWF_RECORD_LAYOUT(StackString)
{
    // Text has no unreadable form in the sense of the numbers, so the layout's own parsing is
    // kept.
    static const SwfLayout layout = SwfLayoutBuilder<StackString>("StackString")
        .string("value", &StackString::value).warn()
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(StackFloat)
{
    static const SwfLayout layout = SwfLayoutBuilder<StackFloat>("StackFloat")
        .floating("value", &StackFloat::value).parsedBy(real("value", &StackFloat::value))
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(StackNull)
{
    // There are no fields, because the kind of item is already the whole value.
    static const SwfLayout layout = SwfLayoutBuilder<StackNull>("StackNull").build();
    return layout;
}

SWF_RECORD_LAYOUT(StackUndefined)
{
    static const SwfLayout layout = SwfLayoutBuilder<StackUndefined>("StackUndefined").build();
    return layout;
}

SWF_RECORD_LAYOUT(StackRegister)
{
    static const SwfLayout layout = SwfLayoutBuilder<StackRegister>("StackRegister")
        .byte("reg", &StackRegister::reg).parsedBy(integer("reg", &StackRegister::reg))
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(StackBoolean)
{
    // Held as a byte and parsed as an integer, so the XML value is a number such as 0 or 1.
    static const SwfLayout layout = SwfLayoutBuilder<StackBoolean>("StackBoolean")
        .byte("value", &StackBoolean::value).parsedBy(integer("value", &StackBoolean::value))
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(StackDouble)
{
    // Shares real() with StackFloat, but the layout field is a double, so the value keeps the
    // precision it was read with.
    static const SwfLayout layout = SwfLayoutBuilder<StackDouble>("StackDouble")
        .doubleField("value", &StackDouble::value).parsedBy(real("value", &StackDouble::value))
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(StackInteger)
{
    static const SwfLayout layout = SwfLayoutBuilder<StackInteger>("StackInteger")
        .dword("value", &StackInteger::value).parsedBy(integer("value", &StackInteger::value))
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(StackDictionaryLookup)
{
    // One byte reaches the dictionary entries 0 to 255; entries above that need
    // StackLargeDictionaryLookup.
    static const SwfLayout layout = SwfLayoutBuilder<StackDictionaryLookup>("StackDictionaryLookup")
        .byte("index", &StackDictionaryLookup::index).parsedBy(integer("index", &StackDictionaryLookup::index))
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(StackLargeDictionaryLookup)
{
    // The same lookup with a 16-bit index, for entries up to 65535.
    static const SwfLayout layout = SwfLayoutBuilder<StackLargeDictionaryLookup>("StackLargeDictionaryLookup")
        .word("index", &StackLargeDictionaryLookup::index).parsedBy(integer("index", &StackLargeDictionaryLookup::index))
        .build();
    return layout;
}

} // namespace swfml
