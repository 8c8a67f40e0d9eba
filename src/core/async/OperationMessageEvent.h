#pragma once

#include <QEvent>
#include <QString>

// A text message posted by an AsyncOperation; the text is kept as given.
class OperationMessageEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 200);

    OperationMessageEvent(const QString &text, const QString &value);

    const QString &text() const { return m_text; }
    const QString &value() const { return m_value; }

private:
    QString m_value;
    QString m_text;
};
