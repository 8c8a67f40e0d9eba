#include "publishing/console/ConsoleLog.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace ConsoleLog {

void append(QTextEdit *log, const QString &text, bool newLine)
{
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    if (newLine && !log->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
    log->setTextCursor(cursor);
    log->ensureCursorVisible();
}

} // namespace ConsoleLog
