/*
 * Holds the pointers to the widgets of the backup dialog, which are null until setupUi() has built
 * them. The struct does not own them: they are freed with the dialog they were built in, so the
 * pointers must not be used after it.
 */
#pragma once

#include "filecopy/backup/BackupDetailsView.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// The form of the backup dialog.
struct Ui_UIBackupManager
{
    QVBoxLayout *vboxLayout = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *lLogo = nullptr;
    QLabel *lInformations = nullptr;
    QLabel *lSmallInformations = nullptr;
    QGroupBox *gbZip = nullptr;
    QLabel *lZipFolder = nullptr;
    QLineEdit *leZipFolder = nullptr;
    QToolButton *tbZipFolder = nullptr;
    QLabel *lZipFile = nullptr;
    QLineEdit *leZipFile = nullptr;
    QToolButton *tbZipFile = nullptr;
    QGroupBox *gbUnZip = nullptr;
    QLabel *lUnZipFile = nullptr;
    QLineEdit *leUnZipFile = nullptr;
    QToolButton *tbUnZipFile = nullptr;
    QLabel *lUnZipFolder = nullptr;
    QLineEdit *leUnZipFolder = nullptr;
    QToolButton *tbUnZipFolder = nullptr;
    QLabel *lStateLogo = nullptr;
    QLabel *lState = nullptr;
    BackupDetailsView *dvDetails = nullptr;
    QTextEdit *teLog = nullptr;
    QProgressBar *pbProgress = nullptr;
    QPushButton *pbAbort = nullptr;
    QPushButton *pbZip = nullptr;
    QPushButton *pbUnZip = nullptr;
    QPushButton *pbClose = nullptr;

    // Meant to run once per dialog, before a member is used; a second call would build a second
    // set of widgets.
    void setupUi(QDialog *dialog);
};
