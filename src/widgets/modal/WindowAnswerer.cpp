/*
 * Answers a modal question by opening the real window for its kind and waiting for the user. The
 * kind selects a message box, a file or colour dialog, or a dialog supplied by the caller; the
 * result goes into the matching field of the answer: code, files or color.
 */
#include "widgets/modal/WindowAnswerer.h"

#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/WidgetUtils.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

// The button values are cast straight between the enums below, so a mismatch has to stop the
// build.
static_assert(int(ModalQuestion::Ok) == int(QMessageBox::Ok) && int(ModalQuestion::Ok) == int(QDialogButtonBox::Ok)
              && int(ModalQuestion::Yes) == int(QMessageBox::Yes) && int(ModalQuestion::No) == int(QMessageBox::No)
              && int(ModalQuestion::Cancel) == int(QMessageBox::Cancel),
              "the seam's buttons are Qt's standard buttons");

ModalAnswer WindowAnswerer::answer(const ModalQuestion &q)
{
    ModalAnswer a;
    QWidget *parent = q.parent;
    switch (q.kind) {
    case ModalQuestion::Message: {
        // A question that names no buttons gets Ok, so the box can be answered.
        const auto buttons = QDialogButtonBox::StandardButtons(q.buttons ? q.buttons : int(QDialogButtonBox::Ok));
        const auto defaultButton = QDialogButtonBox::StandardButton(q.defaultButton);
        if (q.icon == ModalQuestion::Question)
            a.code = StylizedMessageBox::showInfo(parent, q.title, q.text, q.informativeText, QString(),
                                                  buttons, defaultButton);
        else
            a.code = StylizedMessageBox::showMessage(parent, q.title, q.text, q.informativeText, QString(),
                                                     buttons, defaultButton);
        break;
    }
    case ModalQuestion::OpenFile: {
        const QString f = QFileDialog::getOpenFileName(parent, q.text, q.directory, q.filter);
        // A cancelled dialog returns an empty string; it is not added, so the list never receives
        // an empty name.
        if (!f.isEmpty())
            a.files << f;
        break;
    }
    case ModalQuestion::OpenFiles:
        a.files = QFileDialog::getOpenFileNames(parent, q.text, q.directory, q.filter);
        break;
    case ModalQuestion::SaveFile: {
        const QString f = QFileDialog::getSaveFileName(parent, q.text, q.directory, q.filter);
        if (!f.isEmpty())
            a.files << f;
        break;
    }
    case ModalQuestion::ExistingDirectory: {
        const QString f = QFileDialog::getExistingDirectory(parent, q.text, q.directory);
        if (!f.isEmpty())
            a.files << f;
        break;
    }
    case ModalQuestion::Color: {
        QColorDialog::ColorDialogOptions options;
        if (q.alpha)
            options |= QColorDialog::ShowAlphaChannel;
        // A cancelled colour dialog returns an invalid colour, which is passed on as it is;
        // callers can test isValid().
        a.color = QColorDialog::getColor(q.color, parent, q.title, options);
        break;
    }
    case ModalQuestion::Dialog:
        // The position is corrected before exec(), which returns only after the dialog has closed.
        if (q.dialog)
            keepOnScreen(q.dialog);
        // A question without a dialog gives 0, the same code as a rejected one.
        a.code = q.dialog ? q.dialog->exec() : 0;
        break;
    }
    return a;
}
