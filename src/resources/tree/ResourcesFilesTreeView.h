#pragma once

#include "resources/tree/VirtualTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"

// The user's files (documents the site's links offer for download) as a
// tree; adds the replacement of a file by a fresh copy of its source.
class ResourcesFilesTreeView : public VirtualTreeView
{
    Q_OBJECT
public:
    explicit ResourcesFilesTreeView(QWidget *parent = nullptr);

    void loadProjectFiles();

public slots:
    void refreshFile();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    VirtualTreeViewItem *createItem(VirtualDir *node) override;
};

class ResourcesFilesTreeViewItem : public VirtualTreeViewItem
{
public:
    ResourcesFilesTreeViewItem(VirtualTreeView *tree, VirtualDir *node);
};
