#include "project/core/WebPageData.h"

#include "project/core/WebProject.h"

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
