/*
 * Converts the text once, on construction; the value is stored unchanged.
 */
#include "core/async/TaskMessageEvent.h"

TaskMessageEvent::TaskMessageEvent(const QString &text, const QString &value)
    : QEvent(EventType)
    , m_value(value)
{
    QByteArray bytes = text.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // "é" is two UTF-8 bytes, so it becomes two characters.
    m_text = QString::fromLatin1(bytes);
}
