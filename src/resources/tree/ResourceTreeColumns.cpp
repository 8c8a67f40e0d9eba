/*
 * Labels the columns of a resource tree, the first two with the translations of Qt's own file
 * model, the others from the VirtualTreeView context.
 */
#include "resources/tree/ResourceTreeColumns.h"

#include "core/locale/Translators.h"

#include <QCoreApplication>
#include <QTreeWidget>

void setResourceTreeHeaderLabels(QTreeWidget *tree)
{
    tree->setHeaderLabels({ translateText("QFileSystemModel", "Name"), translateText("QFileSystemModel", "Size"),
                            QCoreApplication::translate("VirtualTreeView", "Modified"),
                            QCoreApplication::translate("VirtualTreeView", "Original file") });
}
