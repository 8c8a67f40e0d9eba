#pragma once

#include <QString>

class QWidget;

// The message boxes of the backup dialogs, asked through the modal seam with
// the id "StylizedMessageBox". Stands in for the widget toolkit's styled boxes
// until the backup dialogs call them: same arguments, same results.
namespace BackupMessageBox {

// Information box (a question): returns the chosen button code, or the
// default button when the box cannot be shown.
int showInfo(QWidget *parent, const QString &title, const QString &text, const QString &secondText,
             const QString &thirdText, int buttons, int defaultButton);
// Error or warning box.
int showMessage(QWidget *parent, const QString &title, const QString &text, const QString &secondText,
                const QString &thirdText, int buttons, int defaultButton);

} // namespace BackupMessageBox
