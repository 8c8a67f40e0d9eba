#include "components/text/WindowsTextEdit.h"

#include <QMimeData>

WindowsTextEdit::WindowsTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

QMimeData *WindowsTextEdit::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    if (data && data->hasHtml())
        data->setData(programMimeType(), data->html().toUtf8());
    return data;
}

void WindowsTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source)
        return;
    if (source->formats().contains(programMimeType())) {
        textCursor().insertHtml(QString::fromUtf8(source->data(programMimeType())));
        ensureCursorVisible();
        return;
    }
    textCursor().insertText(source->text());
    ensureCursorVisible();
}
