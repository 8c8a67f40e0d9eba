#pragma once

#include <QTextEdit>

// The in-place editor of a text component. Rich text copied from it carries
// the program's own clipboard type, so that a paste into another text keeps
// bold, colours and links; text from other programs is pasted plain.
class WindowsTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit WindowsTextEdit(QWidget *parent = nullptr);

    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
};
