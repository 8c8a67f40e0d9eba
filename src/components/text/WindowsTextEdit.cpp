#include "components/text/WindowsTextEdit.h"

#include "widgets/misc/PavolineHtmlMime.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

WindowsTextEdit::WindowsTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

QMimeData *WindowsTextEdit::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    PavolineHtmlMime::addTo(data);
    return data;
}

void WindowsTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || PavolineHtmlMime::paste(this, source))
        return;
    textCursor().insertText(source->text());
    ensureCursorVisible();
}

void WindowsTextEdit::clearSelectionKeepingItsLook()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || isReadOnly())
        return;
    // A cursor's look is that of the character before it: the first
    // character's is read just after it. Qt would give the typed text the
    // look of the selection's end (a whole text's last line).
    QTextCursor first(document());
    first.setPosition(cursor.selectionStart());
    first.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat look = first.charFormat();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.setCharFormat(look);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void WindowsTextEdit::keyPressEvent(QKeyEvent *event)
{
    // A character typed, not a shortcut nor a key that moves or deletes.
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed)
        clearSelectionKeepingItsLook();
    QTextEdit::keyPressEvent(event);
}

void WindowsTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() || !event->preeditString().isEmpty())
        clearSelectionKeepingItsLook();
    QTextEdit::inputMethodEvent(event);
}

#include "moc_WindowsTextEdit.cpp"
