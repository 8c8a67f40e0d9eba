/*
 * Lists the languages a page's texts can be taken from and previews the words held in the one
 * picked. Each list entry carries its language code in Qt::UserRole, and both the preview and
 * accept() read the code from there, never from the label. A change of entry visits the page
 * afresh and rewrites the preview, while the answer itself is stored only on acceptance.
 */
#include "dialogs/transfer/MultiLanguagesTransfertDlg.h"

#include "core/locale/LanguageNames.h"
#include "model/collect/SearchWords.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

// The page is not owned and must outlive the use of the dialog, as it is read at each change of
// entry. It may be null: the preview then counts 0 words.
MultiLanguagesTransfertDlg::MultiLanguagesTransfertDlg(QWidget *parent, const QString &targetLanguage,
                                                       const QStringList &languages, WebPageData *page)
    : QDialog(parent), m_page(page)
{
    setObjectName(QStringLiteral("MultiLanguagesTransfertDlgClass"));
    setWindowTitle(QCoreApplication::translate("MultiLanguagesTransfertDlgClass", "MultiLanguagesTransfertDlg"));
    auto *layout = new QVBoxLayout(this);
    m_mainDescription = new QLabel(QCoreApplication::translate("MultiLanguagesTransfertDlgClass", "main_description"),
                                   this);
    m_mainDescription->setObjectName(QStringLiteral("main_description"));
    m_mainDescription->setAlignment(Qt::AlignCenter);
    m_mainDescription->setWordWrap(true);
    layout->addWidget(m_mainDescription);
    auto *row = new QHBoxLayout;
    m_listLang = new QListWidget(this);
    m_listLang->setObjectName(QStringLiteral("list_lang"));
    m_listLang->setMaximumWidth(150);
    row->addWidget(m_listLang);
    m_groupBox = new QGroupBox(QCoreApplication::translate("MultiLanguagesTransfertDlgClass", "Texte Information"),
                               this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(m_groupBox);
    m_labelTextInformation = new QLabel(m_groupBox);
    m_labelTextInformation->setObjectName(QStringLiteral("label_text_information"));
    // Rich text makes the "<br>" from previewText() a line break, and is also why the words are
    // escaped there.
    m_labelTextInformation->setTextFormat(Qt::RichText);
    m_labelTextInformation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelTextInformation->setWordWrap(true);
    groupLayout->addWidget(m_labelTextInformation);
    row->addWidget(m_groupBox, 1);
    layout->addLayout(row);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &MultiLanguagesTransfertDlg::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(460, 300);

    // The texts without language are a source only when the target has a code. With the target
    // "fr" and the languages fr, en and de, the list holds this entry, en and de; with an empty
    // target it holds fr, en and de.
    if (!targetLanguage.isEmpty()) {
        auto *item = new QListWidgetItem(tr("label_unlocalized_datas"), m_listLang);
        item->setData(Qt::UserRole, QString());
    }
    for (const QString &code : languages) {
        if (code == targetLanguage)
            continue;
        auto *item = new QListWidgetItem(languageDisplayName(code), m_listLang);
        item->setData(Qt::UserRole, code);
    }
    // Connected after the list is filled, so that filling it cannot start a visit of the page.
    connect(m_listLang, &QListWidget::currentItemChanged, this, &MultiLanguagesTransfertDlg::onItemActivated);
    connect(m_listLang, &QListWidget::itemDoubleClicked, this, &MultiLanguagesTransfertDlg::onDoubleClicked);
    // An empty string could not mean "nothing chosen", because it is the code of the texts without
    // language.
    m_selectedLanguage = QStringLiteral("-1");
    updateOkButton();
}

void MultiLanguagesTransfertDlg::updateOkButton()
{
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(m_listLang->currentItem() != nullptr);
}

// The counts are ignored and only the keys are used. A key "garden@title:3" is first cut at its
// first colon, then at its last at sign, which leaves "garden".
QStringList MultiLanguagesTransfertDlg::previewWords(const QMap<QString, int> &collected)
{
    QSet<QString> seen;
    QStringList words;
    for (auto it = collected.cbegin(); it != collected.cend(); ++it) {
        QString word = it.key().section(QLatin1Char(':'), 0, 0);
        const int at = word.lastIndexOf(QLatin1Char('@'));
        if (at >= 0)
            word.truncate(at);
        bool number = false;
        // Whatever reads as a number is dropped, so "1e3" goes as well as "12.5".
        word.toDouble(&number);
        if (number || word.isEmpty() || seen.contains(word))
            continue;
        // Different keys can shorten to the same word, as "home@a" and "home@b" do.
        seen.insert(word);
        words.append(word);
    }
    // The map's order does not survive the cutting: "car-pool" comes before "car@x", but "car"
    // belongs before "car-pool".
    std::sort(words.begin(), words.end());
    return words;
}

// The words go in last, so a "%1" among them is not taken for a place to fill.
QString MultiLanguagesTransfertDlg::previewText(const QStringList &words)
{
    return tr("%1 words:<br>%2").arg(words.size()).arg(words.join(QLatin1Char(' ')).toHtmlEscaped());
}

void MultiLanguagesTransfertDlg::onItemActivated(QListWidgetItem *current, QListWidgetItem *)
{
    updateOkButton();
    const QString code = current ? current->data(Qt::UserRole).toString() : QString();
    QMap<QString, int> collected;
    if (m_page) {
        ProjectVisitor visitor;
        visitor.setupCollectSearchIndex();
        m_page->visit(&visitor);
        // The index files the texts without language under "#", where the list uses an empty code.
        // A language the page has no words in yields an empty map.
        if (SearchWords *words = visitor.searchWords())
            collected = words->words().value(code.isEmpty() ? QStringLiteral("#") : code);
    }
    m_labelTextInformation->setText(previewText(previewWords(collected)));
}

// The short delay lets the double click finish before the dialog closes. With this object as
// context, the call is dropped if the dialog is destroyed first.
void MultiLanguagesTransfertDlg::onDoubleClicked(QListWidgetItem *)
{
    QTimer::singleShot(100, this, &MultiLanguagesTransfertDlg::accept);
}

// Without a current entry the dialog stays open. The code is stored before QDialog::accept(),
// which signals the result to whoever reads it.
void MultiLanguagesTransfertDlg::accept()
{
    QListWidgetItem *item = m_listLang->currentItem();
    if (!item)
        return;
    m_selectedLanguage = item->data(Qt::UserRole).toString();
    QDialog::accept();
}

#include "moc_MultiLanguagesTransfertDlg.cpp"
