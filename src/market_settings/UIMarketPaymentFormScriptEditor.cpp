/*
 * Edits script text in a dialog with a read-up help pane beside it and a button that replaces the
 * text with a template file. The text lives only in the m_script widget: the constructor puts it
 * there, a reset overwrites it, and the caller takes it with script() once the dialog is accepted.
 * The help is computed once, from the attachments passed in, and does not follow later changes.
 */
#include "market_settings/UIMarketPaymentFormScriptEditor.h"

#include "core/installation/InstallationData.h"
#include "core/modal/ModalSeam.h"
#include "market_settings/MarketScriptHelp.h"
#include "market_settings/MarketScriptPanes.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/code/PlainTextHighlighter.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStringDecoder>
#include <QVBoxLayout>

UIMarketPaymentFormScriptEditor::UIMarketPaymentFormScriptEditor(const QString &code,
                                                                 const QList<HyperLink> &attachments,
                                                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UIMarketPaymentFormScriptEditor"));
    auto *column = new QVBoxLayout(this);
    // Sets the three pointers passed to it, so it has to run before the splitter is laid out and
    // before m_script and m_help are filled.
    MarketScriptPanes::build(this, m_splitter, m_help, m_script);
    column->addWidget(m_splitter);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addStretch();
    m_reset = new QPushButton(tr("Reset form code"), this);
    m_reset->setObjectName(QStringLiteral("bt_reset_code"));
    row->addWidget(m_reset);
    column->addLayout(row);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("dbbButtons"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_script->setPlainText(code);
    connect(m_reset, &QPushButton::clicked, this, &UIMarketPaymentFormScriptEditor::onResetFormCode);

    m_help->setPlainText(
        MarketScriptHelp::paymentFormHelp(attachments, ApplicationSettings::readableImageFormats()));
    m_script->setLineWrapMode(QPlainTextEdit::NoWrap);
    resize(640, 540);
}

QString UIMarketPaymentFormScriptEditor::script() const
{
    // Returned as typed; trimming is up to the caller.
    return m_script->toPlainText();
}

QString UIMarketPaymentFormScriptEditor::templatePath()
{
    return InstallationData::path(ApplicationSettings::resourcesProjectFolder()
                                  + QStringLiteral("market_print_form/templates/market_global_form.html"));
}

QString UIMarketPaymentFormScriptEditor::readTemplate(const QString &path, bool *ok)
{
    QFile file(path);
    // A file that can't be opened is told apart from an empty one by ok alone, as both return an
    // empty string. A null ok is accepted.
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return QString();
    }
    QByteArray bytes = file.readAll();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    if (ok)
        *ok = true;
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call. A file that ends in the lone byte 0xE9 is therefore read as Latin-1 and
    // keeps its "é".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // Asked only after the result was converted to a QString, since that conversion is what runs
    // the decoder.
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

void UIMarketPaymentFormScriptEditor::onResetFormCode()
{
    // The question is asked only when there is text to lose; an empty or blank editor is reset at
    // once.
    if (!m_script->toPlainText().trimmed().isEmpty()) {
        const int answer = ModalSeam::message(this, ModalQuestion::Question, QString(),
                                              tr("Do you confirm reset form code ?"),
                                              ModalQuestion::Ok | ModalQuestion::Cancel, ModalQuestion::Cancel,
                                              QStringLiteral("UIMarketPaymentFormScriptEditor"));
        if (answer != ModalQuestion::Ok)
            return;
    }
    bool ok = false;
    const QString text = readTemplate(templatePath(), &ok);
    // If the template can't be read, the present text stays, even though the user agreed to the
    // reset.
    if (ok)
        m_script->setPlainText(text);
}

#include "moc_UIMarketPaymentFormScriptEditor.cpp"
