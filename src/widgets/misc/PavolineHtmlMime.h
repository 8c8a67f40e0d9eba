#pragma once

#include <QString>

class QMimeData;
class QTextEdit;

// The program's own clipboard format for formatted text: the HTML of the
// copied selection, UTF-8, no header. Every rich-text edit of the program
// writes and reads it the same way, so formatted text moves between them
// while text from other programs pastes as plain text.
namespace PavolineHtmlMime {

inline constexpr char mimeType[] = "pavoline/html";

// Adds the format when the data has HTML; returns whether it did.
bool addTo(QMimeData *data);
// True when the data offers the format under exactly this name.
bool isIn(const QMimeData *data);
// The HTML of the format (empty when absent).
QString htmlOf(const QMimeData *data);
// Pastes the format's HTML at the edit's cursor; false, nothing done, when the
// data does not offer it. The clipboard may hold what another program put
// there: HTML nested deeper than any text of ours is not pasted (Qt's reader
// would take minutes over it) and a message says why.
bool paste(QTextEdit *edit, const QMimeData *data);

} // namespace PavolineHtmlMime
