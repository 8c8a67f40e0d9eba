/*
 * Builds a confirmation box whose message is a template the caller completes. The caller reads
 * message(), fills the three placeholders and gives the text back through setMessage() before
 * running the dialog. The delete button ends it as accepted, the Cancel button as rejected, and no
 * folder is touched here.
 */
#include "dialogs/profiles/UIRemoveUserConfirmation.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

UIRemoveUserConfirmation::UIRemoveUserConfirmation(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UIRemoveUserConfirmation"));
    auto *grid = new QGridLayout(this);
    m_lLogo = new QLabel(this);
    m_lLogo->setObjectName(QStringLiteral("lLogo"));
    m_lLogo->setPixmap(QPixmap(QStringLiteral(":/mod_users_management/Resources/mod_users_management/infos.png")));
    m_lLogo->setAlignment(Qt::AlignTop);
    grid->addWidget(m_lLogo, 0, 0, 2, 1);
    m_lInformations = new QLabel(QCoreApplication::translate(
        "UIRemoveUserConfirmation", "Are you sure you want no longer use this Web space ?"), this);
    m_lInformations->setObjectName(QStringLiteral("lInformations"));
    QFont bold = m_lInformations->font();
    bold.setBold(true);
    m_lInformations->setFont(bold);
    grid->addWidget(m_lInformations, 0, 1);
    // Set as rich text, so names put into the placeholders have to be HTML-escaped by the caller.
    m_lMessage = new QLabel(QCoreApplication::translate(
        "UIRemoveUserConfirmation",
        "The folder \"<b>%1</b>\" will be rename \"<b>%2</b>\" at this location :<br /><br /><b>%3</b>"
        "<br />(You can then delete it manually)"), this);
    m_lMessage->setObjectName(QStringLiteral("lMessage"));
    m_lMessage->setWordWrap(true);
    m_lMessage->setTextFormat(Qt::RichText);
    grid->addWidget(m_lMessage, 1, 1);
    auto *row = new QHBoxLayout;
    m_pbDelete = new QPushButton(QCoreApplication::translate("UIRemoveUserConfirmation", "I want to delete"), this);
    m_pbDelete->setObjectName(QStringLiteral("pbDelete"));
    // Without auto-default, focus on this button does not make it the one that Return presses, so
    // a stray Return does not confirm the removal.
    m_pbDelete->setAutoDefault(false);
    row->addWidget(m_pbDelete);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(m_buttonBox);
    grid->addLayout(row, 2, 0, 1, 2);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The button stands outside the button box, so it needs its own connection to accept().
    connect(m_pbDelete, &QPushButton::clicked, this, &QDialog::accept);
    setWindowTitle(QCoreApplication::translate("UIRemoveUserConfirmation", "Tamsorel Web spaces management"));
    setMinimumWidth(460);
}

QString UIRemoveUserConfirmation::message() const
{
    return m_lMessage->text();
}

// Replaces the whole text; once the placeholders are filled, message() no longer returns the
// template.
void UIRemoveUserConfirmation::setMessage(const QString &text)
{
    m_lMessage->setText(text);
}

#include "moc_UIRemoveUserConfirmation.cpp"
