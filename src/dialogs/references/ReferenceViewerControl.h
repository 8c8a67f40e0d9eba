#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class PreviewImagesWidget;
class QDialogButtonBox;
class QLabel;
class SynchronizedElement;
class WebProject;

// Shown when the user removes a page or master page that other pages still
// reference: lists the referencing pages with their snapshots and, on Yes,
// removes every reference from the site's pages and master pages, saves what
// changed and accepts. A save that fails is reported and the dialog stays
// open, so the removal does not go on over a half-edited site.
class ReferenceViewerControl : public QDialog
{
    Q_OBJECT

public:
    // The references in site; kind: 1 master page, 2 page. The element (its
    // reference text is the page id) is not owned.
    ReferenceViewerControl(QWidget *parent, WebProject *site, int kind, SynchronizedElement *element);

    const QStringList &referencingIds() const { return m_referencingIds; }
    PreviewImagesWidget *preview() const { return m_pagePreview; }
    QLabel *mainLabel() const { return m_mainLabel; }

public slots:
    void onDeleteReferences();

private:
    // Removes the references and saves the changed pages; the pages whose
    // save failed are returned.
    QStringList removeReferences();

    QPointer<WebProject> m_project;
    SynchronizedElement *m_element = nullptr;
    QStringList m_referencingIds;
    int m_kind = 0;
    QLabel *m_mainLabel = nullptr;
    PreviewImagesWidget *m_pagePreview = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
