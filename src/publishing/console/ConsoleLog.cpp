/*
 * Appends plain text to a log through one template, since QTextEdit and QPlainTextEdit share
 * method names but no text-editing base class.
 */
#include "publishing/console/ConsoleLog.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

template<typename Log>
void appendTo(Log *log, const QString &text, bool newLine)
{
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    // An empty log gets no new block first, or its first text would stand under a blank line.
    if (newLine && !log->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
    log->setTextCursor(cursor);
    log->ensureCursorVisible();
}

} // namespace

namespace ConsoleLog {

void append(QTextEdit *log, const QString &text, bool newLine)
{
    appendTo(log, text, newLine);
}

void append(QPlainTextEdit *log, const QString &text, bool newLine)
{
    appendTo(log, text, newLine);
}

} // namespace ConsoleLog
