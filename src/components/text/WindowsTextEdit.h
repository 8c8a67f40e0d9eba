#pragma once

#include <QTextEdit>

// The in-place editor of a text component. Rich text copied from it carries
// the program's own clipboard type, so that a paste into another text keeps
// bold, colours and links; text from other programs is pasted plain. Text
// typed over a selection takes the look of the selection's first character,
// as in a word processor: typing over a whole text keeps its heading's look.
class WindowsTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit WindowsTextEdit(QWidget *parent = nullptr);

    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Takes the selection away, the cursor left with the look of its first
    // character; nothing without a selection.
    void clearSelectionKeepingItsLook();
};
