#include "dialogs/profiles/NewUserDlg.h"

#include "project/general/SafeFileName.h"
#include "project/settings/UserSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

NewUserDlg::NewUserDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewUserDlgClass"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(QCoreApplication::translate("NewUserDlgClass", "Type user name below"), this);
    m_label->setObjectName(QStringLiteral("label_main"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QStringLiteral("editName"));
    m_editName->setMaximumWidth(200);
    layout->addWidget(m_editName, 0, Qt::AlignHCenter);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &NewUserDlg::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &NewUserDlg::reject);
    setWindowTitle(QCoreApplication::translate("NewUserDlgClass", "title : New user creation"));
    resize(280, 120);
    fixDialogSize(this);

    // The name is also its folder's name, so "|" (which the Windows file systems
    // refuse) is not let in; spaces between words are, and are kept.
    m_validator = new QRegularExpressionValidator(
        QRegularExpression(profileNamePattern(), QRegularExpression::UseUnicodePropertiesOption), this);
    m_editName->setValidator(m_validator);
}

QString NewUserDlg::userName() const
{
    return m_editName->text().simplified();
}

void NewUserDlg::refuse(const QString &heading)
{
    m_editName->setFocus();
    StylizedMessageBox::showMessage(this, windowTitle(), heading, QString(), QString(),
                                    QDialogButtonBox::Ok);
}

void NewUserDlg::accept()
{
    QString name = userName();
    int position = 0;
    if (m_validator->validate(name, position) != QValidator::Acceptable) {
        refuse(tr("name is not valid"));
        return;
    }
    // "." and ".." always exist, so they are refused here.
    if (QDir(UserSettings::userFolder(name)).exists()) {
        refuse(tr("Connexion name already exists !"));
        return;
    }
    if (!isSafeFileName(name)) {
        refuse(tr("name is not valid"));
        return;
    }
    QDialog::accept();
}
