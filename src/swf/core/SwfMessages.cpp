/*
 * Formats printf-style messages and sends them to the installed capture or, without one, to stdout
 * or stderr. outf and errf build their text in vformat and pass it to deliver, while out and err
 * hand over finished bytes. The capture slot is shared by the whole process and has no lock, so
 * change it while no other thread is sending messages.
 */
#include "swf/core/SwfMessages.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace swfml {

namespace SwfMessages {

namespace {
Capture &captureSlot()
{
    static Capture slot;
    return slot;
}

void deliver(Stream stream, const QByteArray &text)
{
    if (captureSlot()) {
        captureSlot()(stream, text);
        return;
    }
    FILE *f = stream == Stream::Out ? stdout : stderr;
    fwrite(text.constData(), 1, size_t(text.size()), f);
}

QByteArray vformat(const char *format, va_list args)
{
    CNumericLocale numeric;
    va_list copy;
    // Measuring uses up an argument list, so the first pass runs on a copy and args stays fresh
    // for the second.
    va_copy(copy, args);
    const int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return QByteArray();
    QByteArray text(n, '\0');
    // The extra byte is the terminating zero, for which QByteArray keeps room beyond its size.
    vsnprintf(text.data(), size_t(n) + 1, format, args);
    return text;
}
} // namespace

CNumericLocale::CNumericLocale()
{
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    if (c)
        m_previous = uselocale(c);
}

CNumericLocale::~CNumericLocale()
{
    if (m_previous)
        uselocale(m_previous);
}

QByteArray format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const QByteArray text = vformat(format, args);
    va_end(args);
    return text;
}

void out(const QByteArray &text) { deliver(Stream::Out, text); }
void err(const QByteArray &text) { deliver(Stream::Err, text); }

void outf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const QByteArray text = vformat(format, args);
    va_end(args);
    deliver(Stream::Out, text);
}

void errf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const QByteArray text = vformat(format, args);
    va_end(args);
    deliver(Stream::Err, text);
}

Capture setCapture(Capture capture)
{
    Capture previous = captureSlot();
    captureSlot() = std::move(capture);
    return previous;
}

} // namespace SwfMessages

} // namespace swfml
