/*
 * Builds the two panes inside a new splitter and hands all three widgets back through the
 * reference parameters. Qt's parent chain owns them: the panes belong to the splitter, the
 * splitter to the dialog.
 */
#include "market_settings/MarketScriptPanes.h"

#include "widgets/code/HTMLSyntaxHighlighter.h"
#include "widgets/code/PlainTextHighlighter.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QSplitter>

void MarketScriptPanes::build(QWidget *dialog, QSplitter *&splitter, QPlainTextEdit *&help,
                              PlainTextHighlighter *&script)
{
    splitter = new QSplitter(Qt::Vertical, dialog);
    splitter->setObjectName(QStringLiteral("splitter"));
    // A widget created with a splitter as parent joins it in order of creation, so the help must
    // come first to be pane 0 below.
    help = new QPlainTextEdit(splitter);
    help->setObjectName(QStringLiteral("edit_script_help"));
    QPalette palette = help->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    help->setPalette(palette);
    help->setReadOnly(true);
    script = new PlainTextHighlighter(splitter);
    script->setObjectName(QStringLiteral("pteScript"));
    HTMLSyntaxHighlighter::attach(QStringLiteral("html"), script);
    splitter->setCollapsible(0, true);
    // The sizes act as weights, about 1 to 20, not as fixed pixel heights.
    splitter->setSizes({50, 1000});
}
