// The rewrite of the pages built on a master page when it is saved. Their
// number grows with the site, so the window sets a rewriter that hands the
// work to a worker behind a modal progress; without one (a site opened
// without a window) the pages are rewritten where the save was asked.
//
// The rewriter is the window's way of running work, like the modal seam: it
// holds nothing of a site, and each call is given the site it works on.
#pragma once

#include <QStringList>

#include <functional>

class WebProject;

namespace PageRewrite {

using Rewriter = std::function<void(WebProject &project, const QStringList &ids)>;
// Set by the window (empty: rewrite in place).
void setRewriter(Rewriter rewriter);

// The pages a template's save rewrites: those built on it and on the
// templates built on it (one level deep), in that order.
QStringList pagesBuiltOn(WebProject &project, const QString &templateId);

// Rewrites the pages through the rewriter, or in place without one.
void rewrite(WebProject &project, const QStringList &ids);

// Marks each page modified and saves it (each file written whole), then
// reads their parts of the site files; progress is told after each page.
// Runs on one thread while the interface leaves the project alone (its
// signals blocked); the save then brings the site files up to date on the
// interface thread, from parts already read.
void rewritePages(WebProject &project, const QStringList &ids, const std::function<void(int done, int total)> &progress);

} // namespace PageRewrite
