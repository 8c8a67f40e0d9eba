/*
 * Shows a tree of master pages beside their snapshots and records the choice in the page
 * properties it was given. The tree and the preview are linked in both directions, and the tree
 * reports a choice by writing the key into a member text, which a handler then copies into the
 * properties. The properties are not owned and must outlive the widget.
 */
#include "dialogs/page/TemplatePageBgPropertiesWidget.h"
#include "widgets/styled/WidgetUtils.h"

#include "dialogs/page/PageSnapshotsPreview.h"
#include "model/background/PageProperties.h"
#include "resources/pages/ResourcesPagesTreeView.h"

#include <QHBoxLayout>

TemplatePageBgPropertiesWidget::TemplatePageBgPropertiesWidget(QWidget *parent, PageProperties *properties)
    : QWidget(parent), m_properties(properties)
{
    setObjectName(QStringLiteral("TemplatePageBgPropertiesWidgetClass"));
    setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}")));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_pageView = new ResourcesPagesTreeView(this, true);
    m_pageView->setObjectName(QStringLiteral("page_view"));
    m_pagePreview = new PageSnapshotsPreview(this);
    m_pagePreview->setObjectName(QStringLiteral("page_preview"));
    layout->addWidget(m_pageView, 1);
    layout->addWidget(m_pagePreview, 2);

    m_pageView->setTemplateMode(true);
    m_pageView->synchronizeWith(m_pagePreview);
    m_pagePreview->synchronizeWith(m_pageView);
    m_pagePreview->invalidate();
    m_pageView->setReadOnly(true);
    // The tree writes into a text of ours, which is copied into the record:
    // the record is not a QString the tree may point at.
    m_key = m_properties->templateName();
    m_pageView->setCurrentKeyTarget(&m_key);
    // The handler reads m_key and not the item, so it depends on the tree having written the key
    // before it signals. A change to no item leaves the recorded name as it is.
    connect(m_pageView, &VirtualTreeView::sig_current_changed, this, [this](VirtualTreeViewItem *item) {
        if (item)
            m_properties->setTemplateName(m_key);
    });
    // The tree is filled before the recorded name is selected in it, and the preview is brought in
    // line with that selection last.
    m_pageView->refreshAllItems();
    m_pageView->setCurrentKey(m_properties->templateName(), true);
    m_pagePreview->onSynchronizedTreeViewSelectionChanged(true);
}

QString TemplatePageBgPropertiesWidget::chosenKey() const
{
    return m_key;
}

#include "moc_TemplatePageBgPropertiesWidget.cpp"
