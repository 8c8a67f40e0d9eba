#pragma once

#include "resources/preview/PreviewImagesWidget.h"

// Thumbnails of pages: each entry shows the page's snapshot image.
class PageSnapshotsPreview : public PreviewImagesWidget
{
    Q_OBJECT

public:
    explicit PageSnapshotsPreview(QWidget *parent = nullptr);

    void entryFromTreeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry) override;
};
