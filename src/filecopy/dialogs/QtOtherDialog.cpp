/*
 * Asks the user how to go on after a copy error. exec puts the paths, message and title into the
 * form and runs the dialog through ModalSeam; each button's slot then closes it with done(), whose
 * number tells the caller the choice.
 */
#include "filecopy/dialogs/QtOtherDialog.h"

#include "core/modal/ModalSeam.h"
#include "filecopy/dialogs/CopyQuestionForms.h"

#include <QStyle>

QtOtherDialog::QtOtherDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_QtOtherDialog>())
{
    // Must come before the connects, which read the button pointers it fills in.
    ui->setupUi(this);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QtOtherDialog::cancel);
    connect(ui->skipButton, &QPushButton::clicked, this, &QtOtherDialog::skip);
    connect(ui->skipAllButton, &QPushButton::clicked, this, &QtOtherDialog::skipAll);
    connect(ui->retryButton, &QPushButton::clicked, this, &QtOtherDialog::retry);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui->iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
}

// Defined here because unique_ptr needs the complete form type to delete it, and the header only
// declares that type.
QtOtherDialog::~QtOtherDialog() = default;

int QtOtherDialog::exec(const QString &sourcePath, const QString &destinationPath, const QString &title,
                        const QString &message)
{
    ui->sourceLineEdit->setText(sourcePath);
    ui->destLineEdit->setText(destinationPath);
    ui->messageLabel->setText(message);
    setWindowTitle(title);
    return ModalSeam::exec(this, QStringLiteral("QtOtherDialog"));
}

// The numbers are the contract with callers of exec. 0 equals QDialog::Rejected, which is why
// Escape gives the same result as Cancel.
void QtOtherDialog::cancel() { done(0); }
void QtOtherDialog::skip() { done(1); }
void QtOtherDialog::skipAll() { done(2); }
void QtOtherDialog::retry() { done(3); }

#include "moc_QtOtherDialog.cpp"
