#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QWidget;

// The lock of a profile while an editor has it open. Two editors on one
// profile would each write its settings at closing, the last one over the
// other's; the single-instance guard does not see every second start (two
// sessions on one home folder, another machine sharing it), so the profile
// is locked where it lives: a hidden file in its own folder. A lock left by
// an editor that ended is taken over.
namespace ProfileLock {

// The lock file's path for a profile.
QString lockFilePath(const QString &login);

// Takes the profile's lock. When another editor holds it, the user is told
// and null is returned: the profile is not to be opened.
std::unique_ptr<QLockFile> take(const QString &login, QWidget *parent);

// Takes the profile's lock without a word; null when another editor holds it.
std::unique_ptr<QLockFile> takeQuietly(const QString &login);

} // namespace ProfileLock
