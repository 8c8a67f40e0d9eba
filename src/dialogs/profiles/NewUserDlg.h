#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks the name of a new profile (web space). The name is kept as typed; its
// folder in the data folder is named after it (profileFolderName). The dialog
// refuses an empty name and one whose folder already exists; the chooser
// then creates the profile.
class NewUserDlg : public QDialog
{
    Q_OBJECT

public:
    explicit NewUserDlg(QWidget *parent = nullptr);

    // The typed name with white space simplified.
    QString userName() const;

    QLineEdit *nameEdit() const { return m_editName; }

public slots:
    void accept() override;

private:
    void refuse(const QString &heading);

    QLabel *m_label = nullptr;
    QLineEdit *m_editName = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
