#pragma once

#include <QDialog>
#include <QMap>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class WebPageData;

// Lets the user pick the language whose texts are copied into the language
// being edited on the page shown, with a preview of the words the page holds
// in each candidate language. It only chooses; the page view copies. OK is
// enabled only while an entry is current, so an accepted dialog always names
// a language (the empty code for the texts kept without language).
class MultiLanguagesTransfertDlg : public QDialog
{
    Q_OBJECT

public:
    MultiLanguagesTransfertDlg(QWidget *parent, const QString &targetLanguage, const QStringList &languages,
                               WebPageData *page);

    // "-1" until accepted with an entry current.
    QString selectedLanguage() const { return m_selectedLanguage; }

    // The words to preview from the collected word counts: the part before an
    // at sign dropped suffix, numbers left out, each word once, sorted.
    static QStringList previewWords(const QMap<QString, int> &collected);
    // "%1 words:<br>%2" with the words HTML-escaped.
    static QString previewText(const QStringList &words);

    QListWidget *languageList() const { return m_listLang; }
    QLabel *previewLabel() const { return m_labelTextInformation; }

public slots:
    void accept() override;

private slots:
    void onItemActivated(QListWidgetItem *current, QListWidgetItem *previous);
    void onDoubleClicked(QListWidgetItem *item);

private:
    void updateOkButton();

    QString m_selectedLanguage;
    WebPageData *m_page = nullptr;
    QLabel *m_mainDescription = nullptr;
    QListWidget *m_listLang = nullptr;
    QGroupBox *m_groupBox = nullptr;
    QLabel *m_labelTextInformation = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
