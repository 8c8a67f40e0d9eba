#pragma once

#include <QString>

// The lock files this process made and still holds (a site's, a profile's),
// each known by what only the file it made has: its device, node and change
// time. The pid a lock file names is no proof that it is this process's: a
// pid is given anew after a crash, and editors in other process namespaces
// (sandboxes) share numbers. A file let go and made again by someone else is
// another file, and its entry is dropped when it is met. Any thread.
namespace HeldLockFiles {

// Records a lock file this process has just taken.
void remember(const QString &lockFile);

// Whether the lock file is one this process made and still has.
bool madeHere(const QString &lockFile);

} // namespace HeldLockFiles
