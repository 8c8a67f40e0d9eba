/*
 * Declares the two question forms, structs of widget pointers that setupUi() fills, and the
 * helpers both use for path fields and buttons.
 */
#pragma once

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The forms of the two copy question dialogs.
namespace CopyQuestionForms {

QLineEdit *pathField(QWidget *parent, const char *name);
// Appends the button to the row, so call order is screen order.
QPushButton *button(QWidget *parent, QHBoxLayout *row, const char *name, const QString &text);

} // namespace CopyQuestionForms

struct Ui_QtOverwriteDialog
{
    // The pointers are null until setupUi() has run. The widgets belong to the dialog; this struct
    // deletes nothing.
    QLabel *iconLabel = nullptr;
    QLineEdit *sourceLineEdit = nullptr;
    QLabel *sourceFileLabel = nullptr;
    QLineEdit *destLineEdit = nullptr;
    QLabel *destinationFileLabel = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *skipButton = nullptr;
    QPushButton *skipAllButton = nullptr;
    QPushButton *overwriteButton = nullptr;
    QPushButton *overwriteAllButton = nullptr;
    QPushButton *cancelButton = nullptr;

    void setupUi(QDialog *dialog);
};

struct Ui_QtOtherDialog
{
    QLabel *iconLabel = nullptr;
    QLineEdit *sourceLineEdit = nullptr;
    QLineEdit *destLineEdit = nullptr;
    QLabel *messageLabel = nullptr;
    QPushButton *retryButton = nullptr;
    QPushButton *skipButton = nullptr;
    QPushButton *skipAllButton = nullptr;
    QPushButton *cancelButton = nullptr;

    // Call once per dialog, since it installs the dialog's layout.
    void setupUi(QDialog *dialog);
};
