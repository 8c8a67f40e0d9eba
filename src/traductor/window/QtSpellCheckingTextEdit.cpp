/*
 * Adapts the standard rich-text edit at the clipboard: copying adds one more format to what Qt
 * provides, and pasting tries that format before falling back to plain text.
 */
#include "traductor/window/QtSpellCheckingTextEdit.h"

#include "widgets/misc/PavolineHtmlMime.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>

#include <memory>

QtSpellCheckingTextEdit::QtSpellCheckingTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setSpellLanguage(QString());
}

QtSpellCheckingTextEdit::~QtSpellCheckingTextEdit() = default;

void QtSpellCheckingTextEdit::setSpellLanguage(const QString &code)
{
    document()->setProperty("spellLanguage", code);
}

void QtSpellCheckingTextEdit::suggestedWordSelected(QAction *)
{
}

void QtSpellCheckingTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The caller owns the standard menu; exec() returns only once it is closed, so it can be freed
    // on leaving.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->exec(event->globalPos());
}

QMimeData *QtSpellCheckingTextEdit::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    PavolineHtmlMime::addTo(data);
    return data;
}

void QtSpellCheckingTextEdit::insertFromMimeData(const QMimeData *source)
{
    // Plain text goes in only when paste() reports that it did not handle the data.
    if (source && !PavolineHtmlMime::paste(this, source))
        textCursor().insertText(source->text());
}

#include "moc_QtSpellCheckingTextEdit.cpp"
