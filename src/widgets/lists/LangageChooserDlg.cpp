#include "widgets/lists/LangageChooserDlg.h"

#include "core/locale/LanguageNames.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

LangageChooserDlg::LangageChooserDlg(QWidget *parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LangageChooserDlgClass"));
    resize(236, 262);
    // Without a title of its own the window would carry the program's name.
    setWindowTitle(tr("Choose a language"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("vboxLayout"));
    m_layout->setSpacing(12);
    m_layout->setContentsMargins(11, 11, 11, 11);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list_langages"));
    m_layout->addWidget(m_list);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &LangageChooserDlg::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (const QString &code : languageCodes()) {
        auto *item = new QListWidgetItem(languageDisplayName(code) + QStringLiteral(" (") + code
                                         + QLatin1Char(')'), m_list);
        item->setData(Qt::UserRole, code);
    }
    m_list->sortItems(Qt::AscendingOrder);
    // Accepted on a double click, or Enter (the dialog's default button);
    // never when the mouse merely rests over an item while the user types.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &LangageChooserDlg::validItem);
}

// Every language Qt knows past "C", by its ISO code (two letters where it
// has them), each once. The code is the language's own, not the name of its
// locale: Qt has no locale data for some languages (Samoan, Aymara...), whose
// locale is "C".
QStringList LangageChooserDlg::languageCodes()
{
    QStringList codes;
    for (int value = QLocale::Abkhazian; value <= QLocale::LastLanguage; ++value) {
        const QString code = QLocale::languageToCode(QLocale::Language(value)).toLower();
        if (code.isEmpty() || code == QLatin1String("c") || codes.contains(code))
            continue;
        codes << code;
    }
    return codes;
}

void LangageChooserDlg::validItem(QListWidgetItem *)
{
    accept();
}

void LangageChooserDlg::accept()
{
    if (QListWidgetItem *item = m_list->currentItem())
        m_selected = item->data(Qt::UserRole).toString();
    QDialog::accept();
}

#include "moc_LangageChooserDlg.cpp"
