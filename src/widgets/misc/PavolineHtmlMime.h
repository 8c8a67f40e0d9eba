#pragma once

#include <QString>

class QMimeData;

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

} // namespace PavolineHtmlMime
