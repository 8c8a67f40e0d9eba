/*
 * Carries both strings unchanged from the operation to the receiver.
 */
#include "core/async/OperationMessageEvent.h"

OperationMessageEvent::OperationMessageEvent(const QString &text, const QString &value)
    : QEvent(EventType)
    , m_value(value)
    , m_text(text)
{
}
