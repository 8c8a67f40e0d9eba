/*
 * Keeps the pointers through which the progress dialog reaches its widgets; they are null until
 * setupUi has run, and must not be used once the dialog that owns the widgets is destroyed.
 */
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

// The form of the copy progress dialog.
struct Ui_QtCopyDialog
{
    QLabel *sourceLabel = nullptr;
    QLineEdit *sourceLineEdit = nullptr;
    QLabel *destLabel = nullptr;
    QLineEdit *destLineEdit = nullptr;
    QProgressBar *currentProgressBar = nullptr;
    QProgressBar *totalProgressBar = nullptr;
    QLabel *completedLabel = nullptr;
    QLabel *filesLabel = nullptr;
    QLabel *remainingLabel = nullptr;
    QLabel *dirsLabel = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *closeButton = nullptr;

    void setupUi(QDialog *dialog);
};
