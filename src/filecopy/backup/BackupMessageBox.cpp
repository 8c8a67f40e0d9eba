/*
 * Turns the arguments of a backup message box into one ModalQuestion, hands it to the modal seam
 * and returns the resulting code unchanged. Both public functions go through the same helper and
 * differ only in the icon they pass: Question for showInfo, Warning for showMessage.
 */
#include "filecopy/backup/BackupMessageBox.h"

#include "core/modal/ModalSeam.h"

namespace {

int ask(QWidget *parent, ModalQuestion::Icon icon, const QString &title, const QString &text,
        const QString &secondText, const QString &thirdText, int buttons, int defaultButton)
{
    ModalQuestion question;
    question.kind = ModalQuestion::Message;
    question.id = QStringLiteral("StylizedMessageBox");
    question.icon = icon;
    question.title = title;
    question.text = text;
    // Both extra texts share one field: "A" and "B" become two lines, while an empty third text
    // adds no trailing line break.
    question.informativeText = thirdText.isEmpty() ? secondText : secondText + QLatin1Char('\n') + thirdText;
    question.buttons = buttons;
    question.defaultButton = defaultButton;
    Q_UNUSED(parent);
    return ModalSeam::ask(question).code;
}

} // namespace

int BackupMessageBox::showInfo(QWidget *parent, const QString &title, const QString &text,
                               const QString &secondText, const QString &thirdText, int buttons, int defaultButton)
{
    return ask(parent, ModalQuestion::Question, title, text, secondText, thirdText, buttons, defaultButton);
}

int BackupMessageBox::showMessage(QWidget *parent, const QString &title, const QString &text,
                                  const QString &secondText, const QString &thirdText, int buttons,
                                  int defaultButton)
{
    return ask(parent, ModalQuestion::Warning, title, text, secondText, thirdText, buttons, defaultButton);
}
