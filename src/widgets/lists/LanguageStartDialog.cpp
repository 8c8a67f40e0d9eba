/*
 * Asks which existing language a new one should copy its texts from. The combo box carries the
 * answer: each entry shows a display name and holds the language code as its data, which source()
 * reads back after the dialog closes.
 */
#include "widgets/lists/LanguageStartDialog.h"

#include "core/locale/LanguageNames.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LanguageStartDialog::LanguageStartDialog(QWidget *parent, const QString &language, const QStringList &sources)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LanguageStartDialog"));
    setWindowTitle(tr("New language"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(tr("Start the texts in %1 (menus, buttons, form labels, page titles) as a copy of:")
                             .arg(languageDisplayName(language)),
                         this);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    m_sources = new QComboBox(this);
    m_sources->setObjectName(QStringLiteral("sources"));
    for (const QString &code : sources)
        m_sources->addItem(languageDisplayName(code), code);
    // The empty code is what makes source() return an empty string for this choice. It is added
    // last, so it becomes the preselected entry only when sources is empty.
    m_sources->addItem(tr("Nothing: I will type every text"), QString());
    m_sources->setCurrentIndex(0);
    m_label->setBuddy(m_sources);
    layout->addWidget(m_sources);
    auto *hint = new QLabel(tr("Texts not translated are published in the site's main language until you type "
                               "them; the build log lists them."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // Enter copies the first language offered.
    m_buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(360);
}

// Reads the current entry whether the dialog was accepted or cancelled, so the caller has to check
// the result of exec() first.
QString LanguageStartDialog::source() const
{
    return m_sources->currentData().toString();
}

#include "moc_LanguageStartDialog.cpp"
