#pragma once

#include <QDialog>

class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

// Picks one language among every language that Qt knows.
class LangageChooserDlg : public QDialog
{
    Q_OBJECT

public:
    explicit LangageChooserDlg(QWidget *parent = nullptr);

    QString selectedLanguage() const { return m_selected; }
    QListWidget *list() const { return m_list; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

    // The codes offered, in the order found.
    static QStringList languageCodes();

public slots:
    void accept() override;
    void validItem(QListWidgetItem *item);

private:
    QVBoxLayout *m_layout = nullptr;
    QListWidget *m_list = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QString m_selected;
};
