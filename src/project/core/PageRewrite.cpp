#include "project/core/PageRewrite.h"

#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include "model/component/TmsrlDataGeneric.h"
#include "model/generation/PublishedLanguage.h"
#include "model/index/ElementReference.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/visitor/ProjectVisitor.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>

#include <utility>

namespace {

PageRewrite::Rewriter &installedRewriter()
{
    static PageRewrite::Rewriter rewriter;
    return rewriter;
}

// The templates whose saves on this thread leave their pages as they are.
QStringList &keptTemplates()
{
    thread_local QStringList kept;
    return kept;
}

// The pages among the candidates that use the page, without its own.
QStringList usersAmong(WebProject &project, const QString &id, const QStringList &candidates)
{
    ElementReference target(id);
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    visitor.setElement(&target);
    project.runItemQuery(&visitor, candidates);
    QStringList ids = visitor.results();
    ids.removeAll(id);
    return ids;
}

// Copies into the page what the target language lacks of the source's;
// what the user already wrote in the target stays. The page's language
// switches lead to the new language, copied or not.
void startLanguage(WebPageData &page, const PageRewrite::LanguageStart &start)
{
    ProjectVisitor visitor(ProjectVisitor::TransferLanguageData);
    visitor.setupTransferLanguageData(start.source, start.target);
    const bool copy = !start.source.isEmpty();
    const auto *own = dynamic_cast<const LanguageDependantDataPage *>(page.findLanguageData(start.target));
    if (copy && page.findLanguageData(start.source)
        && (!own || (own->webTitle().isEmpty() && own->webDescription().isEmpty() && own->webKeywords().isEmpty())))
        page.languageDataList().visit(&visitor);
    for (TmsrlDataGeneric *component : page.components()) {
        if (copy && !PublishedLanguage::hasOwnTexts(*component, start.target)
            && PublishedLanguage::hasOwnTexts(*component, start.source))
            component->visit(&visitor);
        component->joinLanguage(start.target);
    }
}

} // namespace

void PageRewrite::setRewriter(Rewriter rewriter)
{
    installedRewriter() = std::move(rewriter);
}

QStringList PageRewrite::pagesBuiltOn(WebProject &project, const QString &templateId, const QStringList *candidates)
{
    QStringList ids = candidates ? usersAmong(project, templateId, *candidates) : project.pagesUsing(templateId);
    QSet<QString> listed(ids.cbegin(), ids.cend());
    // Templates built on the template pass the change on, one level deep.
    const QStringList direct = ids;
    for (const QString &id : direct) {
        if (!WebPageData::isTemplateId(id))
            continue;
        for (const QString &user : project.pagesUsing(id)) {
            if (user != templateId && !listed.contains(user)) {
                listed.insert(user);
                ids << user;
            }
        }
    }
    return ids;
}

bool PageRewrite::rewrite(WebProject &project, const Listing &pages, Mode mode, const LanguageStarts &starts)
{
    // The rewriter is the interface's; a worker (the loader upgrading an
    // older site) is where the work belongs already.
    // Every page's save waits for the pages still written in the
    // background: waited here, on the caller's thread, where their outcomes
    // are told before the rewrite's worker reads the pages.
    project.waitForPageWrites();
    const Rewriter &rewriter = installedRewriter();
    if (rewriter && QThread::currentThread() == QCoreApplication::instance()->thread())
        rewriter(project, pages, mode, starts);
    else
        listAndRewrite(project, pages, mode, starts, {});
    return project.tellUnwrittenPages();
}

PageRewrite::KeepPagesBuiltOn::KeepPagesBuiltOn(const QString &templateId)
    : m_templateId(templateId)
{
    keptTemplates().append(m_templateId);
}

PageRewrite::KeepPagesBuiltOn::~KeepPagesBuiltOn()
{
    keptTemplates().removeOne(m_templateId);
}

void PageRewrite::rewriteBuiltOn(WebProject &project, const QString &templateId)
{
    if (keptTemplates().contains(templateId))
        return;
    // The table of the site files' parts tells cheaply which pages name the
    // template (with the page open in the editor, whose changes may not be
    // saved yet); the visits that tell which of them use it are the
    // rewrite's. A site without a table is looked through by the rewrite.
    QStringList naming;
    const bool known =
        project.refreshSiteFileParts() && project.siteFileContributions().pagesNaming(templateId, &naming);
    if (known) {
        const QString current = project.currentPageId();
        if (!current.isEmpty() && !naming.contains(current))
            naming << current;
        naming.removeAll(templateId);
        if (naming.isEmpty())
            return;
    }
    rewrite(
        project,
        [templateId, known, naming](WebProject &site) {
            return pagesBuiltOn(site, templateId, known ? &naming : nullptr);
        },
        Mode::Save);
}

void PageRewrite::listAndRewrite(WebProject &project, const Listing &pages, Mode mode, const LanguageStarts &starts,
                                 const std::function<void(int done, int total)> &progress)
{
    const QStringList ids = pages ? pages(project) : QStringList();
    if (ids.isEmpty())
        return;
    if (progress)
        progress(0, int(ids.size()));
    rewritePages(project, ids, mode, starts, progress);
}

void PageRewrite::rewritePages(WebProject &project, const QStringList &ids, Mode mode, const LanguageStarts &starts,
                               const std::function<void(int done, int total)> &progress)
{
    const int total = int(ids.size());
    for (int i = 0; i < total; ++i) {
        // Held while it is saved: saving reads other pages through the cache.
        if (const std::shared_ptr<WebPageData> page = project.sharedPage(ids.at(i))) {
            page->setModified();
            for (const LanguageStart &start : starts)
                startLanguage(*page, start);
            if (mode == Mode::Refresh)
                page->refreshComponents();
            QString error;
            const bool written = page->save(&error);
            project.notePageRewrite(ids.at(i), written, error);
        }
        if (progress)
            progress(i + 1, total);
    }
    // The rewritten pages' parts of the site files, read here rather than
    // on the interface thread afterwards.
    project.refreshSiteFileParts();
}
