#include "project/core/WebProject.h"

#include "project/core/WebPageData.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/libraries/WebLibraries.h"

void WebProject::runItemQuery(ProjectVisitor *visitor, const QStringList &pageIds)
{
    if (!visitor)
        return;
    visitor->setProject(this);
    for (const QString &id : pageIds) {
        if (visitor->isStopped())
            return;
        if (WebPageData *page = this->page(id, true))
            page->visit(visitor);
    }
}

void WebProject::collectPages(ProjectVisitor *visitor)
{
    runItemQuery(visitor, pageIds(Pages | Templates));
}

void WebProject::updateReferences(bool emitLoaded)
{
    Q_UNUSED(emitLoaded) // TODO(references)
}

void WebProject::refresh()
{
    // TODO(references)
}

void WebProject::updateSiteFiles()
{
    // TODO(references)
}
