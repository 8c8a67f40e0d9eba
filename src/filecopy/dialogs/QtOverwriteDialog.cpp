/*
 * Asks the user what to do when the destination of a copy already exists. exec shows both paths
 * with their file sizes and runs the dialog through ModalSeam; the slot of the clicked button ends
 * it with done(), and that number is the answer the caller gets.
 */
#include "filecopy/dialogs/QtOverwriteDialog.h"

#include "core/modal/ModalSeam.h"
#include "filecopy/dialogs/CopyQuestionForms.h"
#include "core/files/FileSystemUtil.h"

#include <QFileInfo>
#include <QStyle>

QtOverwriteDialog::QtOverwriteDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_QtOverwriteDialog>())
{
    // Creates the buttons that the connects below use, so it has to stay first.
    ui->setupUi(this);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QtOverwriteDialog::cancel);
    connect(ui->skipButton, &QPushButton::clicked, this, &QtOverwriteDialog::skip);
    connect(ui->skipAllButton, &QPushButton::clicked, this, &QtOverwriteDialog::skipAll);
    connect(ui->overwriteButton, &QPushButton::clicked, this, &QtOverwriteDialog::overwrite);
    connect(ui->overwriteAllButton, &QPushButton::clicked, this, &QtOverwriteDialog::overwriteAll);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui->iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
}

// The form type is only declared in the header, so the destructor has to be defined where the type
// is complete.
QtOverwriteDialog::~QtOverwriteDialog() = default;

int QtOverwriteDialog::exec(const QString &sourcePath, const QString &destinationPath)
{
    ui->sourceLineEdit->setText(sourcePath);
    ui->destLineEdit->setText(destinationPath);
    const QFileInfo source(sourcePath);
    const QFileInfo destination(destinationPath);
    // Only a regular file has its own size shown: a folder or a path that does not exist counts as
    // 0 bytes. The sizes are read anew at each call, so they match the paths just set.
    ui->sourceFileLabel->setText(FileSystemUtil::sizeToString(source.isFile() ? source.size() : 0));
    ui->destinationFileLabel->setText(FileSystemUtil::sizeToString(destination.isFile() ? destination.size() : 0));
    return ModalSeam::exec(this, QStringLiteral("QtOverwriteDialog"));
}

// Callers depend on these numbers. 1 is also QDialog::Accepted, so Skip emits accepted(), while 2
// to 4 emit only finished().
void QtOverwriteDialog::cancel() { done(0); }
void QtOverwriteDialog::skip() { done(1); }
void QtOverwriteDialog::skipAll() { done(2); }
void QtOverwriteDialog::overwrite() { done(3); }
void QtOverwriteDialog::overwriteAll() { done(4); }

#include "moc_QtOverwriteDialog.cpp"
