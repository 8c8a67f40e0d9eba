/*
 * Keeps the one installed set of dialogs in a function-local static, created when install() or
 * installed() first asks.
 */
#include "wysiwyg/pageview/PageViewDialogs.h"

namespace {

std::unique_ptr<PageViewDialogs> &slot()
{
    static std::unique_ptr<PageViewDialogs> dialogs;
    return dialogs;
}

} // namespace

void PageViewDialogs::install(std::unique_ptr<PageViewDialogs> dialogs)
{
    slot() = std::move(dialogs);
}

PageViewDialogs *PageViewDialogs::installed()
{
    return slot().get();
}
