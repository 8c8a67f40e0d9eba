/*
 * Holds a page's search texts for one language, maps them after the language code and, on a
 * CollectSearchIndex visit, adds those the site's settings ask for to the visitor's words under
 * that language. Visits of other kinds do nothing here.
 */
#include "model/language/LanguageDependantDataPage.h"

#include "model/collect/SearchWords.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/site/OpenSite.h"
#include "model/site/SearchIndexationSettings.h"

#include <QRegularExpression>

XML_MAPPING_REGISTER(LanguageDependantDataPage);

QString LanguageDependantDataPage::normalizedKeywords(const QString &keywords)
{
    static const QRegularExpression separators(QStringLiteral("(;|,)"));
    // Empty parts are dropped before trimming, so "red ;blue,, green" becomes "red, blue, green",
    // while in "a; ;b" the middle part is a blank, survives the split and gives "a, , b".
    QStringList parts = keywords.simplified().split(separators, Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    return parts.join(QStringLiteral(", "));
}

void LanguageDependantDataPage::setWebKeywords(const QString &keywords)
{
    m_webKeywords = normalizedKeywords(keywords);
}

void LanguageDependantDataPage::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    mapString(ctx, QStringLiteral("web_title"), m_webTitle);
    mapString(ctx, QStringLiteral("web_description"), m_webDescription);
    mapString(ctx, QStringLiteral("web_keywords"), m_webKeywords);
}

// The other entry is not looked at: any non-zero value counts as different to
// LanguageDependantDataList::differsFrom.
int LanguageDependantDataPage::differsFrom(const LanguageDependantData *) const
{
    return -1;
}

void LanguageDependantDataPage::visit(ProjectVisitor *visitor)
{
    if (!visitor || visitor->kind() != ProjectVisitor::CollectSearchIndex)
        return;
    OpenSite *project = visitor->project();
    if (!project)
        return;
    SearchWords *words = visitor->searchWords();
    const SearchIndexationSettings &settings = project->searchIndexation();
    if (settings.indexTitle())
        SearchWords::addText(words, language(), m_webTitle, QString(), 3);
    if (settings.indexKeywords())
        SearchWords::addText(words, language(), m_webKeywords, QString(), 2);
    if (settings.indexDescription())
        SearchWords::addText(words, language(), m_webDescription, QString(), 3);
}
