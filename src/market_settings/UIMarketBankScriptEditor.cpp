/*
 * Shows a help pane and a script editor in one splitter, above OK and Cancel. The script goes in
 * through the constructor and comes out through script(), while the help text is built once from
 * the attachments passed in. The script is handed back as plain text without any check.
 */
#include "market_settings/UIMarketBankScriptEditor.h"

#include "market_settings/MarketScriptHelp.h"
#include "market_settings/MarketScriptPanes.h"
#include "widgets/code/PlainTextHighlighter.h"

#include <QDialogButtonBox>
#include <QSplitter>
#include <QVBoxLayout>

UIMarketBankScriptEditor::UIMarketBankScriptEditor(const QString &script, const QList<HyperLink> &attachments,
                                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UIMarketBankScriptEditor"));
    auto *column = new QVBoxLayout(this);
    // Sets the three member pointers, which are null until then, so it has to come before the
    // splitter is placed and the texts are filled in.
    MarketScriptPanes::build(this, m_splitter, m_help, m_script);
    column->addWidget(m_splitter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("dbbButtons"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_script->setPlainText(script);
    m_help->setPlainText(MarketScriptHelp::bankScriptHelp(attachments));
    resize(640, 520);
}

QString UIMarketBankScriptEditor::script() const
{
    return m_script->toPlainText();
}

#include "moc_UIMarketBankScriptEditor.cpp"
