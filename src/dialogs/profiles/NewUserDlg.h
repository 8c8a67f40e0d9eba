#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRegularExpressionValidator;

// Asks the name of a new profile (web space). The name becomes a folder of the
// data folder, so the dialog refuses names that are not one safe folder name
// and names whose folder already exists; the chooser then creates the profile.
class NewUserDlg : public QDialog
{
    Q_OBJECT

public:
    explicit NewUserDlg(QWidget *parent = nullptr);

    // The typed name with white space simplified.
    QString userName() const;

    QLineEdit *nameEdit() const { return m_editName; }
    const QRegularExpressionValidator *nameValidator() const { return m_validator; }

public slots:
    void accept() override;

private:
    void refuse(const QString &heading);

    QLabel *m_label = nullptr;
    QLineEdit *m_editName = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QRegularExpressionValidator *m_validator = nullptr;
};
