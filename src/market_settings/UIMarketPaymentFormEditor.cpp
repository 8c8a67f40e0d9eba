/*
 * Lets the user edit a payment form script and the files attached to it, in a dialog that holds
 * its working state in m_options. The file buttons only pass their clicks on to m_files, which
 * owns the list of links until accept() copies it into m_options. The script takes another path: a
 * nested editor returns it, and it enters m_options as soon as that editor is accepted. accept()
 * refuses a blank script and leaves the dialog open. The caller's map is never written, so the
 * result has to be fetched with paymentFormOptions() after the dialog was accepted.
 */
#include "market_settings/UIMarketPaymentFormEditor.h"

#include "core/modal/ModalSeam.h"
#include "market_settings/MarketAttachedFilesList.h"
#include "market_settings/UIMarketPaymentFormScriptEditor.h"
#include "model/link/HyperLink.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

UIMarketPaymentFormEditor::UIMarketPaymentFormEditor(const QString &title, const MarketOptionsMap *options,
                                                     const MarketSettings *settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    // The map is copied and the pointer is not kept. A null pointer is allowed and starts the
    // dialog with no script and no files.
    if (options)
        m_options = *options;
    setObjectName(QStringLiteral("UIMarketPaymentFormEditor"));
    auto *grid = new QGridLayout(this);
    auto *lScript = new QLabel(tr("You can define a custom payment form"), this);
    lScript->setObjectName(QStringLiteral("lPaymentFormScript"));
    m_pbEdit = new QPushButton(tr("Edit payment form"), this);
    m_pbEdit->setObjectName(QStringLiteral("pbEditPaymentFormScript"));
    auto *lFiles = new QLabel(tr("You can add resource files to include in your payment form (images ...)"), this);
    lFiles->setObjectName(QStringLiteral("label_3"));
    lScript->setWordWrap(true);
    lFiles->setWordWrap(true);
    m_group = new StylizedGroupButton(this, Qt::Horizontal);
    m_group->setObjectName(QStringLiteral("sgbPaymentFormScript"));
    m_sbAdd = new StylizedButton(this);
    m_sbAdd->setObjectName(QStringLiteral("sbAddPaymentFormScriptLink"));
    m_sbAdd->setPicture(QStringLiteral(":/normal_mac_icones/add.png"));
    m_sbRemove = new StylizedButton(this);
    m_sbRemove->setObjectName(QStringLiteral("sbRemovePaymentFormScriptLink"));
    m_sbRemove->setPicture(QStringLiteral(":/normal_mac_icones/minus.png"));
    m_sbEdit = new StylizedButton(this);
    m_sbEdit->setObjectName(QStringLiteral("sbEditPaymentFormScriptLink"));
    m_sbEdit->setPicture(QStringLiteral(":/normal_mac_icones/edit.png"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lwPaymentFormScriptLinks"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("dbbButtons"));
    // The script is in the left column and the files in the right one; the button box spans both.
    grid->addWidget(lScript, 0, 0);
    grid->addWidget(m_pbEdit, 1, 0, Qt::AlignTop);
    grid->addWidget(lFiles, 0, 1);
    grid->addWidget(m_group, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_list, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
    // OK goes to this class's accept(), which can refuse; Cancel goes straight to QDialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &UIMarketPaymentFormEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(title);

    m_group->addButton(m_sbAdd);
    m_group->addButton(m_sbRemove);
    m_group->addButton(m_sbEdit);
    resize(560, 300);
    fixDialogSize(this);

    // Created after the list widget and the three buttons, because it is handed all four.
    m_files = new MarketAttachedFilesList(m_list, m_sbAdd, m_sbRemove, m_sbEdit, this);
    // Without a stored entry the variant converts to an empty list, so a new form starts without
    // files.
    m_files->setLinks(m_options.value(MarketPaymentFormKeys::Files).value<QList<HyperLink>>());
    connect(m_pbEdit, &QPushButton::clicked, this, &UIMarketPaymentFormEditor::on_pbEditPaymentFormScript_clicked);
    connect(m_sbAdd, &StylizedButton::clicked, this, &UIMarketPaymentFormEditor::on_sbAddPaymentFormScriptLink_clicked);
    connect(m_sbRemove, &StylizedButton::clicked, this,
            &UIMarketPaymentFormEditor::on_sbRemovePaymentFormScriptLink_clicked);
    connect(m_sbEdit, &StylizedButton::clicked, this,
            &UIMarketPaymentFormEditor::on_sbEditPaymentFormScriptLink_clicked);
}

void UIMarketPaymentFormEditor::on_lwPaymentFormScriptLinks_itemSelectionChanged()
{
    m_files->selectionChanged();
}

void UIMarketPaymentFormEditor::on_sbAddPaymentFormScriptLink_clicked()
{
    m_files->add();
}

void UIMarketPaymentFormEditor::on_sbRemovePaymentFormScriptLink_clicked()
{
    m_files->remove();
}

void UIMarketPaymentFormEditor::on_sbEditPaymentFormScriptLink_clicked()
{
    m_files->edit();
}

void UIMarketPaymentFormEditor::on_pbEditPaymentFormScript_clicked()
{
    // The nested editor receives the links as they are in the list now, not those last stored in
    // m_options, so its help matches what the user sees.
    UIMarketPaymentFormScriptEditor editor(m_options.value(MarketPaymentFormKeys::Script).toString(),
                                           m_files->links(), this);
    // Cancelling the editor leaves the former script in place. Trimming makes a script of blanks
    // only arrive as empty.
    if (ModalSeam::exec(&editor, QStringLiteral("UIMarketPaymentFormScriptEditor")) == QDialog::Accepted)
        m_options[MarketPaymentFormKeys::Script] = editor.script().trimmed();
}

void UIMarketPaymentFormEditor::accept()
{
    // The links are stored before the script is checked, so a refused OK has already changed
    // m_options. That does no harm while the dialog is open, as the next OK stores them again.
    m_options[MarketPaymentFormKeys::Files] = QVariant::fromValue(m_files->links());
    // Trimmed once more for the test, because a script that came with the caller's options never
    // went through the nested editor.
    if (!m_options.value(MarketPaymentFormKeys::Script).toString().trimmed().isEmpty()) {
        QDialog::accept();
        return;
    }
    // QDialog::accept() is not called on this path, so the dialog stays open and the user can fill
    // in the script or cancel.
    StylizedMessageBox::showMessage(QApplication::activeWindow(), QString(), tr("The script can't be empty."),
                                    QString(), QString(), QDialogButtonBox::Ok);
}

#include "moc_UIMarketPaymentFormEditor.cpp"
