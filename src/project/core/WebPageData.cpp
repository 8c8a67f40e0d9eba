#include "project/core/WebPageData.h"

#include "project/core/WebProject.h"

#include "model/index/ReferenceIndex.h"
#include "model/visitor/ProjectVisitor.h"

WebPageData::WebPageData(const QString &id, WebProject *project)
    : m_id(id)
    , m_project(project)
{
}

WebPageData::~WebPageData() = default;

bool WebPageData::isTemplate() const
{
    return m_id.endsWith(QStringLiteral(".wtml"));
}

bool WebPageData::isMultilanguage() const
{
    return m_multilanguage && m_project && m_project->languages().isMultilanguage();
}

QString WebPageData::htmlFileName(const QString &language) const
{
    return m_project ? m_project->pageHtmlFileName(*this, language) : QString();
}

QString WebPageData::mobileFileName(const QString &language) const
{
    QString name = htmlFileName(language);
    name.replace(QStringLiteral(".html"), QStringLiteral("_m.html"));
    return name;
}

QString WebPageData::publishedHtmlFileName(const QString &language) const
{
    if (!m_project)
        return QString();
    if (m_project->mainRendering() == WebProject::HtmlRendering)
        return htmlFileName(language);
    if (m_project->secondaryRendering() == WebProject::HtmlRendering)
        return mobileFileName(language);
    return QString();
}

QString WebPageData::publishedFlashFileName(const QString &language) const
{
    if (!m_project)
        return QString();
    if (m_project->mainRendering() == WebProject::FlashRendering)
        return htmlFileName(language);
    if (m_project->secondaryRendering() == WebProject::FlashRendering)
        return mobileFileName(language);
    return QString();
}

void WebPageData::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    if (!visitor->project())
        visitor->setProject(m_project);
    bool recorded = false;
    if (visitor->cachedPageResult(m_id, &recorded)) {
        visitor->setFound(recorded);
        return;
    }
    if (visitor->isStopped())
        return;
    visitor->setFound(false);
    visitor->setPageId(m_id);
    visitContent(visitor);
    bool found = visitor->found();
    visitor->setPageResult(m_id, found);
    if (visitor->isStopped())
        return;
    const QString related[] = {builtOnPageId(), footerPageId()};
    for (const QString &id : related) {
        if (id.isEmpty() || id == m_id || !m_project)
            continue;
        if (WebPageData *page = m_project->page(id, true)) {
            page->visit(visitor);
            found = found || visitor->found();
        }
    }
    visitor->setPageId(m_id);
    visitor->setFound(found);
    if (found || visitor->kind() == ProjectVisitor::ForceRepublish)
        save();
}

void WebPageData::visitContent(ProjectVisitor *)
{
}

bool WebPageData::save()
{
    if (m_project)
        m_project->referenceIndex().updatePage(this);
    return false;
}
