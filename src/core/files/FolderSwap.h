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

// Interrupted: the disk refused both to finish the swap and to undo it; the
// journal stays, and recoverInterrupted() settles the swap once the disk
// answers again (the new folder is complete, so it goes in).
// DoneUnconfirmed: the new folder stands, but the disk reported an error as
// the journal's removal was synced (a power cut may bring the journal back;
// the next start then settles it, changing nothing), or it refused to let
// the old folder go: then the journal stays, and the next recovery removes
// the old folder.
enum Result { Done, CannotPrepare, CannotSetAside, CannotMoveIn, Interrupted, DoneUnconfirmed };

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
// With keepOldAs (a free name in the target's parent) the old folder is
// kept under that name instead of removed; the journal names it, so that a
// swap the next start finishes keeps it too.
Result replace(const QString &incoming, const QString &target, Steps *steps = nullptr,
               const QString &keepOldAs = QString());

// Unsettled: a journal is there, but the disk refused to finish or undo
// the swap; it is kept, and tried again at the next call.
// OldCopyLeft: the new folder stands, but the old one set aside could not
// be removed; the journal naming it is kept, and the next call tries again.
enum Recovery { NothingToDo, Finished, Undone, Unsettled, OldCopyLeft };
// Looks for a journal of an interrupted swap of target and finishes or
// undoes it. Called before target is opened. Null steps: the real ones.
Recovery recoverInterrupted(const QString &target, Steps *steps = nullptr);

// Removes what a replacement of target killed before its journal was
// written leaves beside it: the journal's own temporary, and the new folder
// it was making (a restore's or an import's copy, hidden or not); and an old
// copy set aside by a replacement that ended without removing it. With a
// journal, the recovery settles those; a journal still there after it is
// left alone with everything it names. Only for a target nobody else is
// replacing (its lock held, or the one instance of the program).
void removeLeftovers(const QString &target);

// Test hook: runs between the two renames of a swap (a test kills the
// process there). Null: nothing.
void setBetweenRenamesHook(std::function<void()> hook);

} // namespace FolderSwap
