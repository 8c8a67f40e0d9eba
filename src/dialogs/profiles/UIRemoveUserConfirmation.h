#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPushButton;

// Asks the user to confirm the removal of a profile and tells where its folder
// goes. Only "I want to delete" accepts; the chooser does the renaming.
class UIRemoveUserConfirmation : public QDialog
{
    Q_OBJECT

public:
    explicit UIRemoveUserConfirmation(QWidget *parent = nullptr);

    // The message with its placeholders (%1 login, %2 new name, %3 data folder).
    QString message() const;
    void setMessage(const QString &text);

    QPushButton *deleteButton() const { return m_pbDelete; }

private:
    QLabel *m_lLogo = nullptr;
    QLabel *m_lInformations = nullptr;
    QLabel *m_lMessage = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QPushButton *m_pbDelete = nullptr;
};
