// The rewrite of many pages: those built on a master page when it is saved,
// and every page when the site's engine or a page's file name changes. Their
// number grows with the site, so the window sets a rewriter that hands the
// work to a worker behind a modal progress; without one (a site opened
// without a window) the pages are rewritten where the save was asked.
//
// The rewriter is the window's way of running work, like the modal seam: it
// holds nothing of a site, and each call is given the site it works on.
#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class WebProject;

namespace PageRewrite {

// What is done to each page before it is written again.
enum class Mode {
    // Written as it is (a master page it is built on changed).
    Save,
    // Its components first bring their derived data up to date.
    Refresh,
};

// A language added to the site that starts as a copy of another: in each
// page, what the language has no text of its own for (the page's title, a
// component's texts) becomes a copy of the source language's. Without a
// source the language starts with no texts of its own. Either way, every
// language switch of the page gains an entry leading to it.
struct LanguageStart
{
    QString target;
    QString source;
};
using LanguageStarts = QList<LanguageStart>;

// The pages a rewrite writes, worked out where it runs: finding them may
// visit every page of the site.
using Listing = std::function<QStringList(WebProject &project)>;
using Rewriter =
    std::function<void(WebProject &project, const Listing &pages, Mode mode, const LanguageStarts &starts)>;
// Set by the window (empty: rewrite in place).
void setRewriter(Rewriter rewriter);

// The pages a template's save rewrites: those built on it and on the
// templates built on it (one level deep), in that order. With candidates,
// only those are looked at for the first level (the pages naming it).
QStringList pagesBuiltOn(WebProject &project, const QString &templateId, const QStringList *candidates = nullptr);

// Rewrites the pages through the rewriter, or in place without one or away
// from the interface thread. False when a page could not be written: the
// site tells which (WebProject::tellUnwrittenPages).
bool rewrite(WebProject &project, const Listing &pages, Mode mode, const LanguageStarts &starts = {});
// The pages built on a template rewritten; nothing at all (no progress shown)
// when the site files' table knows no page naming the template, or while a
// KeepPagesBuiltOn for it lives on this thread.
void rewriteBuiltOn(WebProject &project, const QString &templateId);

// While one lives, a save of the template on this thread leaves the pages
// built on it as they were written: for a change of the template that those
// pages hold nothing of, whose rewrite would cost a site-wide pass for
// nothing.
class KeepPagesBuiltOn
{
public:
    explicit KeepPagesBuiltOn(const QString &templateId);
    ~KeepPagesBuiltOn();
    KeepPagesBuiltOn(const KeepPagesBuiltOn &) = delete;
    KeepPagesBuiltOn &operator=(const KeepPagesBuiltOn &) = delete;

private:
    QString m_templateId;
};

// The listing run, then the pages rewritten: what a rewriter's worker runs.
void listAndRewrite(WebProject &project, const Listing &pages, Mode mode, const LanguageStarts &starts,
                    const std::function<void(int done, int total)> &progress);

// Marks each page modified (starts the languages in it, with Refresh
// refreshes its components) and
// saves it (each file written whole); pages that cannot be read are left
// as they are, and a page that cannot be written is noted with the site
// (WebProject::notePageRewrite). Then
// reads their parts of the site files; progress is told after each page.
// Runs on one thread while the interface leaves the project alone (its
// signals blocked); the save then brings the site files up to date on the
// interface thread, from parts already read.
void rewritePages(WebProject &project, const QStringList &ids, Mode mode, const LanguageStarts &starts,
                  const std::function<void(int done, int total)> &progress);

} // namespace PageRewrite
