#include "dialogs/common/PageToolBar.h"

#include <QLayout>
#include <QSize>
#include <QString>
#include <QToolBar>

QToolBar *makePageToolBar(QWidget *dialog, const QString &title)
{
    auto *toolBar = new QToolBar(title, dialog);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return toolBar;
}

void sizePageDialog(QWidget *dialog, QToolBar *toolBar)
{
    // The dialog's layout holds the tool bar as its menu bar, whose width it
    // does not count: the tool bar's own width is the dialog's least.
    if (QLayout *layout = dialog->layout())
        layout->activate();
    dialog->setMinimumWidth(qMax(dialog->minimumWidth(), toolBar->sizeHint().width()));
    QSize size = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : QSize();
    size = size.expandedTo(dialog->sizeHint()).expandedTo(dialog->minimumSize());
    dialog->resize(size);
}
