/*
 * Asks for a new user name and accepts it only if a profile folder can be named after it and that
 * folder does not exist yet. OK runs accept, which checks the name and either reports the problem
 * through refuse, leaving the dialog open, or closes it. No folder is created here; userName gives
 * the cleaned name.
 */
#include "dialogs/profiles/NewUserDlg.h"

#include "project/general/SafeFileName.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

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
}

// Trims the ends and reduces inner runs of whitespace to one space, so "  web   team " becomes
// "web team". The checks in accept use this same form.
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
    const QString name = userName();
    // Tabs and line breaks are already spaces after simplified(); this catches other control
    // characters, such as a bell.
    const bool control = std::any_of(name.cbegin(), name.cend(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    const QString folder = profileFolderName(name);
    if (name.isEmpty() || control || !isSafeFileName(folder)) {
        refuse(tr("name is not valid"));
        return;
    }
    const QString path = UserSettings::userFolder(folder);
    // The test is on the folder, not the typed name, so two names that give the same folder name
    // count as one.
    if (QDir(path).exists()) {
        // A folder that holds no profile is the program's own: the user sees
        // no web space of that name, and is told why the name is taken.
        refuse(ApplicationSettings::isProfileFolder(path) ? tr("Connexion name already exists !")
                                                          : tr("Pavoline keeps a folder of its own named %1: type another name.").arg(name));
        return;
    }
    QDialog::accept();
}

#include "moc_NewUserDlg.cpp"
