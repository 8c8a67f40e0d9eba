#pragma once

#include <QDate>
#include <QString>

// The folder work behind the profile chooser: names of removed profiles,
// moving a folder aside instead of deleting it, and whether another editor
// has a profile open. Nothing here asks the user.
namespace ProfileFolders {

// Today's date, or the date a test fixed.
QDate today();
// Fixes today's date (tests); an invalid date restores the clock.
void setToday(const QDate &date);

// "~removed_" + login + "_yyyy-MM-dd".
QString removedName(const QString &login, const QDate &date);

// The first name of base, base + "0", base + "1", ... that no entry of the
// folder has.
QString freeName(const QString &folder, const QString &base);

// The name a folder is kept under beside itself once replaced: "~" + its
// name + "_" + the date, numbered when taken in its parent folder.
QString asideName(const QString &folder, const QDate &date);

// The file that locks a profile while an editor has it open.
QString lockFilePath(const QString &login);

// Whether another running editor has the profile open, with its process
// number and machine. Never this process, known by the lock file it holds
// rather than by a pid; a lock left by an editor that ended does not count.
bool openElsewhere(const QString &login, qint64 *pid = nullptr, QString *host = nullptr);

} // namespace ProfileFolders
