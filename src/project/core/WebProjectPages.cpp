#include "project/core/WebProject.h"

#include "project/core/WebPageData.h"

#include <QDir>

WebPageData *WebProject::page(const QString &id, bool fromCache, QString *error)
{
    Q_UNUSED(fromCache) // every page of this project is held in the cache
    const auto it = m_pages.find(id);
    if (it != m_pages.end())
        return it->second.get();
    if (error)
        *error = QStringLiteral("no page %1").arg(id);
    return nullptr;
}

WebPageData *WebProject::addPage(std::unique_ptr<WebPageData> page)
{
    if (!page)
        return nullptr;
    page->setProject(this);
    WebPageData *raw = page.get();
    m_pages[raw->id()] = std::move(page);
    return raw;
}

QStringList WebProject::pageIds(int mask) const
{
    QStringList filters;
    if (mask & Pages)
        filters << QStringLiteral("*.wpml");
    if (mask & Templates)
        filters << QStringLiteral("*.wtml");
    if (filters.isEmpty() || m_context.folder().isEmpty())
        return QStringList();
    const QDir folder(m_context.folder() + QStringLiteral("web_pages"));
    return folder.entryList(filters, QDir::Files, QDir::Name);
}

QString WebProject::fileLanguageSuffix(const QString &code) const
{
    const QStringList codes = m_languages.languageCodes();
    if (code.isEmpty() || codes.isEmpty() || codes.first() == code)
        return QString();
    return code;
}

QString WebProject::pageHtmlFileName(const WebPageData &page, const QString &language) const
{
    QString base = page.id();
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        base.truncate(dot);
    const QString suffix = fileLanguageSuffix(language);
    if (!suffix.isEmpty())
        base += QLatin1Char('_') + suffix;
    return base + QStringLiteral(".html");
}
