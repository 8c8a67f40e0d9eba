#pragma once

// Puts a new folder in the place of another (a restored site, a site made
// from a model or imported) so that a crash or a power cut at any moment
// leaves one whole folder under the name, or a swap that the next start
// finishes. The new tree is first synced and brought beside the target (in
// its parent, as ".<name>.new-XXXX"); a journal ".<name>.swap" names both
// folders before anything moves; the target is renamed aside, the new folder
// renamed in, each rename synced, and only then are the old folder and the
// journal removed. recoverInterrupted() reads a journal left by a swap that
// never ended and finishes it (the new folder is complete, since it was
// synced before the journal was written) or undoes it.

#include <QString>

#include <functional>

namespace FolderSwap {

enum Result { Done, CannotPrepare, CannotSetAside, CannotMoveIn };

// The file-system steps of a swap, replaceable in tests. Renames never
// replace an existing name; copies and removals never follow links.
class Steps
{
public:
    virtual ~Steps() = default;
    virtual bool renameFolder(const QString &from, const QString &to);
    virtual bool copyFolder(const QString &from, const QString &to);
    virtual bool removeFolder(const QString &folder);
};

// Replaces target by incoming. incoming is moved (renamed, else copied and
// then removed). On failure target is as it was. Null steps: the real ones.
Result replace(const QString &incoming, const QString &target, Steps *steps = nullptr);

enum Recovery { NothingToDo, Finished, Undone };
// Looks for a journal of an interrupted swap of target and finishes or
// undoes it. Called before target is opened.
Recovery recoverInterrupted(const QString &target);

// Test hook: runs between the two renames of a swap (a test kills the
// process there). Null: nothing.
void setBetweenRenamesHook(std::function<void()> hook);

} // namespace FolderSwap
