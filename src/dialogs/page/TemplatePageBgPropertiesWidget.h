#pragma once

#include <QWidget>

class PageProperties;
class PageSnapshotsPreview;
class ResourcesPagesTreeView;

// Chooses the master page a page is built on: the site's master pages in a
// tree with their snapshots. Choosing one writes its id into the record's
// "template_name" at once; a folder writes an empty name.
class TemplatePageBgPropertiesWidget : public QWidget
{
    Q_OBJECT

public:
    TemplatePageBgPropertiesWidget(QWidget *parent, PageProperties *properties);

    ResourcesPagesTreeView *tree() const { return m_pageView; }
    PageSnapshotsPreview *preview() const { return m_pagePreview; }
    // The key the tree wrote last (the chosen master page's id).
    QString chosenKey() const;

private:
    PageProperties *m_properties = nullptr;
    ResourcesPagesTreeView *m_pageView = nullptr;
    PageSnapshotsPreview *m_pagePreview = nullptr;
    QString m_key;
};
