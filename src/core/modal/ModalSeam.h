#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Every modal question the program asks (message boxes, file and folder
// choosers, colour choosers, dialogs that return a choice) goes through this
// one seam. The program installs the answerer that shows the real windows
// (WindowAnswerer, in the widgets library) at start-up; a test installs a
// ModalAnswerer of its own and answers without ever blocking in exec(). Without
// either, a question is logged and answered with its default.
//
// Only the user-interface thread may ask. A question asked from another thread
// is never shown: it is logged and answered with its default (or cancel).

struct ModalQuestion
{
    enum Kind { Message, OpenFile, OpenFiles, SaveFile, ExistingDirectory, Color, Dialog };
    enum Icon { NoIcon, Information, Warning, Critical, Question };
    // The buttons of a message, with the values of QMessageBox::StandardButton
    // (and QDialogButtonBox's), for code that shows no widget itself.
    enum Button { Ok = 0x00000400, Yes = 0x00004000, No = 0x00010000, Cancel = 0x00400000 };

    Kind kind = Message;
    QString id;            // who asks: a class or context name, to tell questions apart
    QString title;
    QString text;          // message text, or the caption of a chooser
    QString informativeText;
    Icon icon = NoIcon;
    int buttons = 0;       // QMessageBox::StandardButtons of a message
    int defaultButton = 0; // the button answered when nobody can be asked
    QString directory;     // start folder or file of a chooser
    QString filter;        // name filter of a file chooser
    QColor color;          // initial colour of a colour chooser
    bool alpha = false;    // colour chooser offers transparency
    QDialog *dialog = nullptr; // the dialog of a Dialog question (already set up)
    QWidget *parent = nullptr; // the window to show it over; null: the dialog's parent or the active window
};

struct ModalAnswer
{
    int code = 0;          // button of a message, result code of a dialog
    QStringList files;     // chosen files or folder; empty when cancelled
    QColor color;          // chosen colour; invalid when cancelled
};

class ModalAnswerer
{
public:
    virtual ~ModalAnswerer() = default;
    virtual ModalAnswer answer(const ModalQuestion &question) = 0;
};

namespace ModalSeam {

// Installs the answerer that replaces the real windows (a test's); null
// restores them. The seam does not own it.
void setAnswerer(ModalAnswerer *answerer);
ModalAnswerer *answerer();

// Installs the answerer that shows the real windows (the program does, at
// start-up); null removes it. The seam does not own it.
void setWindowAnswerer(ModalAnswerer *answerer);
ModalAnswerer *windowAnswerer();

// The general entry: shows (or hands to the answerer) the question.
ModalAnswer ask(const ModalQuestion &question);

// Shorthands. Each returns the chosen button / path / colour, or the
// default / empty / invalid value when cancelled or not askable.
int message(QWidget *parent, ModalQuestion::Icon icon, const QString &title, const QString &text,
            int buttons, int defaultButton, const QString &id = QString());
QString openFileName(QWidget *parent, const QString &caption, const QString &directory,
                     const QString &filter, const QString &id = QString());
QStringList openFileNames(QWidget *parent, const QString &caption, const QString &directory,
                          const QString &filter, const QString &id = QString());
QString saveFileName(QWidget *parent, const QString &caption, const QString &directory,
                     const QString &filter, const QString &id = QString());
QString existingDirectory(QWidget *parent, const QString &caption, const QString &directory,
                          const QString &id = QString());
QColor color(QWidget *parent, const QColor &initial, const QString &title, bool alpha,
             const QString &id = QString());

// Runs a dialog modally: dialog->exec() in the program, the answerer's code in
// tests (the answerer may fill the dialog's widgets before answering).
int exec(QDialog *dialog, const QString &id = QString());

// True when the calling thread may show windows.
bool onUserInterfaceThread();

} // namespace ModalSeam
