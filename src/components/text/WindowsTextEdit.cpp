#include "components/text/WindowsTextEdit.h"

#include "widgets/misc/PavolineHtmlMime.h"

#include <QMimeData>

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

#include "moc_WindowsTextEdit.cpp"
