#pragma once

class PlainTextHighlighter;
class QPlainTextEdit;
class QSplitter;
class QWidget;

// The two panes of the shop's script editors: the read-only help (white on
// black) above the highlighted code editor, in a vertical splitter.
namespace MarketScriptPanes {

void build(QWidget *dialog, QSplitter *&splitter, QPlainTextEdit *&help, PlainTextHighlighter *&script);

} // namespace MarketScriptPanes
