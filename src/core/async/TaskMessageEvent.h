#pragma once

#include <QEvent>
#include <QString>

// A text message posted by an AsynchronousTask to its receiver. The text keeps
// the task's historical form: its UTF-8 bytes read back one character per byte,
// up to the first zero byte. Receivers that want the original text call
// QString::fromUtf8(text().toLatin1()).
class TaskMessageEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 100);

    TaskMessageEvent(const QString &text, const QString &value);

    const QString &text() const { return m_text; }
    const QString &value() const { return m_value; }

private:
    QString m_value;
    QString m_text;
};
