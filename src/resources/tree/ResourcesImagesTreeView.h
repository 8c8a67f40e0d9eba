#pragma once

#include "resources/tree/VirtualTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"

// The user's images as a tree, editable and accepting dropped image files.
class ResourcesImagesTreeView : public VirtualTreeView
{
    Q_OBJECT
public:
    explicit ResourcesImagesTreeView(QWidget *parent = nullptr);

    // Shows the pictures of the tree's site (asked once the tree sits in its
    // window or dialog, or was given its site).
    void loadProjectImages();

    // Reloads the shared image-file icon from the skin.
    virtual void loadIcons();
    static QIcon imageFileIcon();

protected:
    VirtualTreeViewItem *createItem(VirtualDir *node) override;
};

class ResourcesImagesTreeViewItem : public VirtualTreeViewItem
{
public:
    ResourcesImagesTreeViewItem(VirtualTreeView *tree, VirtualDir *node);
};
