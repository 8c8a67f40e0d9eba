#pragma once

#include <QDialog>
#include <QPointer>
#include <QUndoView>

class QDialogButtonBox;
class WysiwygScene;

// The list of the canvas's undo history. Taking the focus clears the canvas
// selection first, so that jumping through the history never acts on
// components the user still had selected.
class WysiwygUndoView : public QUndoView
{
    Q_OBJECT
public:
    explicit WysiwygUndoView(QWidget *parent = nullptr);

    void setScene(WysiwygScene *scene) { m_scene = scene; }
    WysiwygScene *scene() const { return m_scene; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QPointer<WysiwygScene> m_scene;
};

// The undo history window: a tool window listing the commands of the page's
// undo stack; choosing a row undoes or redoes up to it. It deletes itself when
// closed; the view makes a new one on the next request.
class WysiwygUndoHistoryDialog : public QDialog
{
    Q_OBJECT
public:
    WysiwygUndoHistoryDialog(QWidget *parent, WysiwygScene *scene);

    WysiwygUndoView *undoView() const { return m_undoView; }

private:
    WysiwygUndoView *m_undoView;
    QDialogButtonBox *m_buttonBox;
};
