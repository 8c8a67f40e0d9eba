/*
 * Keeps the installed implementation of each shell interface. Every install() moves its object
 * into the slot for that type, destroying the one held before, so a pointer obtained earlier from
 * installed() must not be used after a new install. Nothing here locks a slot against simultaneous
 * use.
 */
#include "app/services/ShellDialogs.h"
#include "app/services/ShellPublishing.h"
#include "app/services/ShellSiteTools.h"

namespace {

// One slot per neighbour; installed at start-up and kept for the whole run.
template<typename T>
std::unique_ptr<T> &slot()
{
    // Each T gets its own static, so ShellDialogs and ShellTranslator do not share a pointer. It
    // starts null, which installed() returns until something is installed.
    static std::unique_ptr<T> installed;
    return installed;
}

} // namespace

ShellDialogs *ShellDialogs::installed() { return slot<ShellDialogs>().get(); }
void ShellDialogs::install(std::unique_ptr<ShellDialogs> dialogs) { slot<ShellDialogs>() = std::move(dialogs); }

ShellPublishing *ShellPublishing::installed() { return slot<ShellPublishing>().get(); }
void ShellPublishing::install(std::unique_ptr<ShellPublishing> publishing)
{
    slot<ShellPublishing>() = std::move(publishing);
}

ShellThemeEditor *ShellThemeEditor::installed() { return slot<ShellThemeEditor>().get(); }
void ShellThemeEditor::install(std::unique_ptr<ShellThemeEditor> editor)
{
    slot<ShellThemeEditor>() = std::move(editor);
}

ShellBlogComments *ShellBlogComments::installed() { return slot<ShellBlogComments>().get(); }
void ShellBlogComments::install(std::unique_ptr<ShellBlogComments> comments)
{
    slot<ShellBlogComments>() = std::move(comments);
}

ShellTranslator *ShellTranslator::installed() { return slot<ShellTranslator>().get(); }
void ShellTranslator::install(std::unique_ptr<ShellTranslator> translator)
{
    slot<ShellTranslator>() = std::move(translator);
}
