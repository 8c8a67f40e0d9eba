/*
 * Calls methods by name when registered events reach watched objects, and consumes those events.
 * registerEvent records an entry and installs the one shared filter; eventFilter looks the entries
 * up by event type, invokes the matching methods and turns to invokeFallback for those that cannot
 * be invoked by name. registerStandardEditCommands fills the registry for the text fields of a
 * window. Entries hold raw pointers, so objectDestroyed must remove them when either object dies.
 */
#include "widgets/events/QvEventFilter.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QvEventFilter::QvEventFilter(QObject *parent) : QObject(parent) {}

QvEventFilter *QvEventFilter::instance()
{
    // The filter is a child of the application object and is deleted with it; the guarded pointer
    // then reads null instead of dangling.
    static QPointer<QvEventFilter> filter;
    if (!filter)
        filter = new QvEventFilter(QCoreApplication::instance());
    return filter;
}

void QvEventFilter::registerEvent(int eventType, QObject *watched, const QString &method,
                                  const QVariant &argument, QObject *receiver)
{
    if (!watched)
        return;
    Entry entry { eventType, watched, receiver, method, argument };
    QList<Entry> &list = m_registry[eventType];
    // A second identical entry would run the method twice for one event.
    if (list.contains(entry))
        return;
    list.append(entry);
    // Installing the same filter again does not double it in Qt, so an object with several entries
    // still gets one eventFilter call per event.
    watched->installEventFilter(this);
    // Made once per entry, so objectDestroyed may run several times for one object; the later runs
    // find nothing left to remove.
    connect(watched, &QObject::destroyed, this, &QvEventFilter::objectDestroyed);
    if (receiver)
        connect(receiver, &QObject::destroyed, this, &QvEventFilter::objectDestroyed);
}

bool QvEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    const int type = int(event->type());

    // A new ShortcutOverride starts a new key stroke. A mark left from an earlier one, whose
    // KeyPress never came because a shortcut took it, must not withhold this stroke's KeyPress.
    if (type == QEvent::ShortcutOverride && m_handledObject == watched)
        m_handledObject = nullptr;
    if (type == QEvent::KeyPress && m_handledObject == watched) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->keyCombination() == m_handledKey) {
            m_handledObject = nullptr;
            return true;
        }
    }

    // The methods called below may register entries or destroy objects and so change m_registry;
    // the loop runs on its own copy.
    const QList<Entry> entries = m_registry.value(type);   // snapshot
    if (entries.isEmpty())
        return QObject::eventFilter(watched, event);

    QPointer<QObject> guard(watched);
    bool consumed = false;
    for (const Entry &entry : entries) {
        // The guard turns null if a called method deletes the watched object, and the remaining
        // entries are then skipped.
        if (!guard || entry.watched != watched)
            continue;
        // Set before the argument is looked at, so a ShortcutOverride for a key that matches no
        // entry is consumed too.
        consumed = true;
        QObject *receiver = entry.receiver ? entry.receiver : entry.watched;
        // An entry without a method only swallows the event.
        if (entry.method.isEmpty())
            continue;

        bool call = false;
        // No argument means a call on each event of the type. A key sequence means a call only on
        // a ShortcutOverride with that key. With an argument of another type the event is consumed
        // without a call. The exact type test is needed because a string also converts to
        // QKeySequence.
        if (!entry.argument.isValid()) {
            call = true;
        } else if (entry.argument.canConvert<QKeySequence>()
                   && entry.argument.metaType() == QMetaType::fromType<QKeySequence>()) {
            if (type == QEvent::ShortcutOverride) {
                const auto *key = static_cast<QKeyEvent *>(event);
                const QKeySequence pressed(key->keyCombination());
                const QKeySequence wanted = entry.argument.value<QKeySequence>();
                // A partial match counts as well: pressing Ctrl+K matches a wanted "Ctrl+K,
                // Ctrl+C". An empty wanted sequence matches nothing.
                call = pressed.matches(wanted) != QKeySequence::NoMatch;
                if (call) {
                    m_handledObject = watched;
                    m_handledKey = key->keyCombination();
                }
            }
        }
        if (!call)
            continue;
        const QByteArray name = entry.method.toLatin1();
        // Checked first so that a missing method goes quietly to the fallback.
        const bool invokable = receiver->metaObject()->indexOfMethod(name + "()") >= 0;
        // For a QLineEdit "copy" is a slot and is invoked by name, while "del" is an ordinary
        // method unknown to the meta-object and ends in invokeFallback.
        if (!invokable || !QMetaObject::invokeMethod(receiver, name.constData(), Qt::AutoConnection))
            invokeFallback(receiver, entry.method);
    }
    return consumed ? true : QObject::eventFilter(watched, event);
}

// Knows only "del", and only for the three text field classes; otherwise it returns false and does
// nothing.
bool QvEventFilter::invokeFallback(QObject *receiver, const QString &method)
{
    if (auto *line = qobject_cast<QLineEdit *>(receiver)) {
        if (method != QLatin1String("del"))
            return false;
        line->del();
        return true;
    }
    auto deleteAtCursor = [&](auto *edit) {
        if (method != QLatin1String("del"))
            return false;
        // textCursor() returns a copy. Its edits reach the document, but the visible cursor
        // follows only through setTextCursor.
        QTextCursor cursor = edit->textCursor();
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        else
            cursor.deleteChar();
        edit->setTextCursor(cursor);
        return true;
    };
    if (auto *text = qobject_cast<QTextEdit *>(receiver))
        return deleteAtCursor(text);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(receiver))
        return deleteAtCursor(plain);
    return false;
}

// When destroyed() is emitted the derived parts of the object are already gone, so the pointer may
// only be compared, not used.
void QvEventFilter::objectDestroyed(QObject *object)
{
    const QList<int> types = m_registry.keys();
    for (int type : types) {
        const QList<Entry> entries = m_registry.value(type);
        for (const Entry &entry : entries) {
            if (entry.watched == object || entry.receiver == object)
                m_registry[type].removeAll(entry);
        }
    }
    if (m_handledObject == object)
        m_handledObject = nullptr;
}

bool QvEventFilter::isRegistered(int eventType, QObject *widget, const QVariant &argument) const
{
    if (!widget)
        return false;
    const QList<Entry> entries = m_registry.value(eventType);
    for (const Entry &entry : entries) {
        // Either side counts, so an entry for a spin box is found both by the box and by its inner
        // line edit.
        const bool names = entry.watched == widget || (entry.receiver && entry.receiver == widget);
        if (names && entry.argument == argument)
            return true;
    }
    return false;
}

bool QvEventFilter::isRegisteredForFocusWidget(int eventType, const QVariant &argument) const
{
    // With no focus widget the pointer is null and the answer is false.
    return isRegistered(eventType, QApplication::focusWidget(), argument);
}

void QvEventFilter::registerStandardEditCommands(QObject *window)
{
    if (!window)
        return;
    static const char *const textClasses[] = { "QLineEdit", "QTextEdit", "QPlainTextEdit" };
    struct Pass { QKeySequence::StandardKey key; const char *method; bool itemViews; };
    static const Pass passes[] = {
        { QKeySequence::Undo, "undo", false },
        { QKeySequence::Redo, "redo", false },
        { QKeySequence::Copy, "copy", false },
        { QKeySequence::Cut, "cut", false },
        { QKeySequence::Paste, "paste", false },
        { QKeySequence::SelectAll, "selectAll", true },
        { QKeySequence::Delete, "del", false },
    };

    for (const Pass &pass : passes) {
        // Covers only the children that exist now; fields added later need another call, which
        // adds no duplicates for the old ones.
        const QList<QWidget *> widgets = window->findChildren<QWidget *>();
        // Takes the platform's primary binding for the command only; where the platform has none,
        // the sequence is empty and the entry never calls its method.
        const QKeySequence sequence(pass.key);
        for (QWidget *w : widgets) {
            bool considered = false;
            for (const char *cls : textClasses)
                considered = considered || w->inherits(cls);
            if (pass.itemViews)
                considered = considered || w->inherits("QAbstractItemView");
            if (!considered)
                continue;
            QObject *parent = w->parent();
            QObject *watched = w;
            QObject *receiver = nullptr;
            // The inner line edit passes its focus to the spin box, so key events arrive at the
            // box while the edit has to run the command. An editable combo box works the same way.
            if (parent && parent->inherits("QAbstractSpinBox")) {
                watched = parent;
                receiver = w;
            } else if (parent && parent->inherits("QComboBox")) {
                if (!static_cast<QComboBox *>(parent)->isEditable())
                    continue;
                watched = parent;
                receiver = w;
            }
            registerEvent(QEvent::ShortcutOverride, watched, QString::fromLatin1(pass.method),
                          QVariant::fromValue(sequence), receiver);
        }
    }
}

#include "moc_QvEventFilter.cpp"
