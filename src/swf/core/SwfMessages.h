#pragma once

#include <QByteArray>
#include <functional>
#include <locale.h>

namespace swfml {

// One sink for every message of the SWF compiler. The compiler keeps the classic
// split: trace lines, size and list warnings go to standard output, missing
// properties and file/writer/compression errors to standard error. Tests install
// a capture to read them.
namespace SwfMessages {

enum class Stream { Out, Err };

using Capture = std::function<void(Stream, const QByteArray &)>;

void out(const QByteArray &text);
void err(const QByteArray &text);

// printf-style helpers (the message texts are fixed formats).
void outf(const char *format, ...) __attribute__((format(printf, 1, 2)));
void errf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// printf-style text, numbers always with a decimal point.
QByteArray format(const char *format, ...) __attribute__((format(printf, 1, 2)));

// While one lives, numbers on this thread are read and written with a decimal
// point whatever the user's locale (the application takes its locale from the
// environment).
class CNumericLocale
{
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    locale_t m_previous = locale_t(nullptr);
};

// Installs a capture (or restores the real streams with an empty function);
// returns the previous capture.
Capture setCapture(Capture capture);

} // namespace SwfMessages

} // namespace swfml
