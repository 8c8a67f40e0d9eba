/*
 * Builds the undo history window, whose constructor gives the list both the scene, for clearing
 * the selection on focus, and its undo stack, for the rows; without a scene the list stays empty.
 */
#include "wysiwyg/canvas/WysiwygUndoHistoryDialog.h"

#include "wysiwyg/canvas/WysiwygScene.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QVBoxLayout>

WysiwygUndoView::WysiwygUndoView(QWidget *parent)
    : QUndoView(parent)
{
    // Tab and click give the list the focus but the wheel does not, so scrolling over it keeps the
    // canvas selection.
    setFocusPolicy(Qt::StrongFocus);
}

void WysiwygUndoView::focusInEvent(QFocusEvent *event)
{
    // The pointer is a QPointer and turns null if the scene is deleted first.
    if (m_scene)
        m_scene->action_unselectAllComponents();
    QUndoView::focusInEvent(event);
}

WysiwygUndoHistoryDialog::WysiwygUndoHistoryDialog(QWidget *parent, WysiwygScene *scene)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("WysiwygUndoHistoryDialogClass"));
    resize(330, 415);
    setWindowTitle(QCoreApplication::translate("WysiwygUndoHistoryDialogClass", "Undo Redo history"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    m_undoView = new WysiwygUndoView(this);
    m_undoView->setObjectName(QStringLiteral("undoView"));
    layout->addWidget(m_undoView);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Close has the reject role, so the button arrives here.
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setAttribute(Qt::WA_DeleteOnClose);
    if (scene) {
        m_undoView->setScene(scene);
        m_undoView->setStack(scene->undoStack());
    }
    setVisible(true);
}

#include "moc_WysiwygUndoHistoryDialog.cpp"
