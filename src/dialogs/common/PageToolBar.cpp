#include "dialogs/common/PageToolBar.h"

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
