#include "project/core/PageRewrite.h"

#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QSet>

#include <utility>

namespace {

PageRewrite::Rewriter &installedRewriter()
{
    static PageRewrite::Rewriter rewriter;
    return rewriter;
}

} // namespace

void PageRewrite::setRewriter(Rewriter rewriter)
{
    installedRewriter() = std::move(rewriter);
}

QStringList PageRewrite::pagesBuiltOn(WebProject &project, const QString &templateId)
{
    QStringList ids = project.pagesUsing(templateId);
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

void PageRewrite::rewrite(WebProject &project, const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    if (const Rewriter &rewriter = installedRewriter())
        rewriter(project, ids);
    else
        rewritePages(project, ids, {});
}

void PageRewrite::rewritePages(WebProject &project, const QStringList &ids,
                               const std::function<void(int done, int total)> &progress)
{
    const int total = int(ids.size());
    for (int i = 0; i < total; ++i) {
        // Held while it is saved: saving reads other pages through the cache.
        if (const std::shared_ptr<WebPageData> page = project.sharedPage(ids.at(i))) {
            page->setModified();
            page->save();
        }
        if (progress)
            progress(i + 1, total);
    }
    // The rewritten pages' parts of the site files, read here rather than
    // on the interface thread afterwards.
    project.refreshSiteFileParts();
}
