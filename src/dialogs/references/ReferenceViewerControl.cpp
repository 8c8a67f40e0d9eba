#include "dialogs/references/ReferenceViewerControl.h"

#include "dialogs/page/PageSnapshotsPreview.h"
#include "project/market/MarketSettings.h"
#include "model/index/ElementReference.h"
#include "model/sync/SynchronizedElement.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/ProjectContext.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"
#include "project/virtualdir/VirtualFileEntry.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ReferenceViewerControl::ReferenceViewerControl(QWidget *parent, WebProject *site, int kind,
                                               SynchronizedElement *element)
    : QDialog(parent), m_element(element), m_kind(kind)
{
    // The page previews inside show the same site's pages.
    WidgetSite::lend(this, site);
    setObjectName(QStringLiteral("ReferenceViewerControlClass"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_mainLabel = new QLabel(this);
    m_mainLabel->setObjectName(QStringLiteral("main_label"));
    m_mainLabel->setWordWrap(true);
    m_mainLabel->setMargin(10);
    m_mainLabel->setMinimumWidth(220);
    m_mainLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(m_mainLabel);
    m_pagePreview = new PageSnapshotsPreview(this);
    m_pagePreview->setObjectName(QStringLiteral("page_preview"));
    row->addWidget(m_pagePreview, 1);
    layout->addLayout(row);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    resize(600, 320);

    m_project = site;
    const QString id = m_element ? m_element->reference() : QString();
    if (m_project && m_element)
        m_referencingIds = m_project->pagesReferencing(ElementReference(id));

    auto shownName = [this, &id](VirtualDir *folder) {
        return folder ? folder->entryForFile(id).virtualName() : QString();
    };
    if (m_kind & 1) {
        setWindowTitle(tr("caption_for_template %1").arg(m_project ? shownName(m_project->templatesVirtualDir()) : QString()));
        m_mainLabel->setText(tr("This master is used in your site are you sure you want remove all references to "
                                "this master ?"));
    } else if (m_kind & 2) {
        setWindowTitle(tr("caption_for_page %1").arg(m_project ? shownName(m_project->pagesVirtualDir()) : QString()));
        m_mainLabel->setText(tr("This page is used in your site are you sure you want remove all references to "
                                "this page ?"));
    }

    QVector<PreviewEntry> entries;
    if (m_project) {
        for (const QString &pageId : std::as_const(m_referencingIds)) {
            WebPageData *page = m_project->page(pageId, true);
            if (!page)
                continue;
            entries.append(PreviewEntry{ page->virtualFile().virtualName(), pageId, page->snapshotFilePath() });
        }
    }
    m_pagePreview->setThumbnailSize(QSize(120, 120));
    m_pagePreview->setEntries(entries, 1);
    m_pagePreview->setCurrentItem(nullptr);

    // Removing every reference cannot be undone: Enter keeps them.
    m_buttonBox->button(QDialogButtonBox::Yes)->setAutoDefault(false);
    m_buttonBox->button(QDialogButtonBox::Cancel)->setDefault(true);
    connect(m_buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_buttonBox->button(QDialogButtonBox::Yes), &QPushButton::clicked, this,
            &ReferenceViewerControl::onDeleteReferences);
}

QStringList ReferenceViewerControl::removeReferences()
{
    QStringList failures;
    if (!m_project || !m_element)
        return failures;
    ProjectVisitor visitor;
    visitor.setupDeleteReferences(m_element->reference());

    // The site's own data first (the shop settings may link to the page).
    m_project->runItemQuery(&visitor, QStringList());
    if (visitor.found()) {
        if (MarketSettings *shop = MarketSettings::instance(m_project)) {
            const QString path = m_project->context().folder() + MarketSettings::fileName();
            if (!shop->saveFile(path, shop->rootTag()))
                failures.append(path);
        }
    }
    // Master pages too: a master page may use the removed one as its footer.
    // Only the pages that name it can hold it.
    const QStringList ids = m_project->pagesReferencing(ElementReference(m_element->reference()));
    for (const QString &id : ids) {
        WebPageData *page = m_project->page(id, true);
        if (!page)
            continue;
        // Emptying a master page or footer name does not raise the found
        // flag (only links do), so those two names are compared as well.
        const QString templateBefore = page->pageProperties().templateName();
        const QString footerBefore = page->pageProperties().pageFooter();
        visitor.setFound(false);
        page->visit(&visitor);
        const bool changed = visitor.found() || page->pageProperties().templateName() != templateBefore
                             || page->pageProperties().pageFooter() != footerBefore;
        if (!changed)
            continue;
        // Rewritten, so rebuilt and sent again with the next publication.
        page->setModified();
        QString error;
        if (!page->save(&error))
            failures.append(id);
    }
    return failures;
}

void ReferenceViewerControl::onDeleteReferences()
{
    // The page open in the editor takes the removal too. Its unsaved edits
    // are the user's to keep or drop (the usual "save the page?" question);
    // then it is read again from its file once the references are gone, so
    // that the editor never writes the removed link back.
    const QString openId = m_project ? m_project->currentPageId() : QString();
    if (!openId.isEmpty()) {
        bool accepted = true;
        m_project->closeCurrentPage(2, accepted);
        if (!accepted)
            return;
        m_project->pageCache().remove(openId);
    }
    const QStringList failures = removeReferences();
    const QString removedId = m_element ? m_element->reference() : QString();
    if (!openId.isEmpty() && openId != removedId && m_project)
        m_project->openPage(openId, false);
    if (!failures.isEmpty()) {
        StylizedMessageBox::showMessage(this, windowTitle(), tr("Some pages could not be saved."),
                                        failures.join(QStringLiteral(", ")), QString(), QDialogButtonBox::Ok);
        return;
    }
    accept();
}

#include "moc_ReferenceViewerControl.cpp"
