#pragma once

#include <QKeyCombination>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>

// Process-wide registry of event handlers called by method name. For a watched
// object and an event type it calls a named method of a receiver (the watched
// object when none), optionally only for one key sequence; events of a
// registered type never reach the watched object.
//
// Text fields get their standard edit commands through it during the
// ShortcutOverride phase, so that the main window's edit actions, which carry
// the same keys, can leave the focused field alone.
class QvEventFilter : public QObject
{
    Q_OBJECT

public:
    static QvEventFilter *instance();

    void registerEvent(int eventType, QObject *watched, const QString &method,
                       const QVariant &argument, QObject *receiver);
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool isRegistered(int eventType, QObject *widget, const QVariant &argument) const;
    bool isRegisteredForFocusWidget(int eventType, const QVariant &argument) const;
    void registerStandardEditCommands(QObject *window);
    bool invokeFallback(QObject *receiver, const QString &method);

public slots:
    void objectDestroyed(QObject *object);

private:
    explicit QvEventFilter(QObject *parent);

    struct Entry
    {
        int eventType = 0;
        QObject *watched = nullptr;
        QObject *receiver = nullptr;
        QString method;
        QVariant argument;
        bool operator==(const Entry &other) const
        {
            return eventType == other.eventType && watched == other.watched
                && receiver == other.receiver && method == other.method
                && argument == other.argument;
        }
    };

    QMap<int, QList<Entry>> m_registry;

    // A command run on ShortcutOverride that no shortcut claims is followed by
    // the KeyPress of the same key; that one is withheld so the command acts once.
    QPointer<QObject> m_handledObject;
    QKeyCombination m_handledKey;
};
