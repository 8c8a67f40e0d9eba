#pragma once

// Reaching a path below a root folder without leaving it. The root is opened
// (it may be a link: it is the place the user chose), then each folder below
// it in turn through the handle of the one above, never following a link. The
// caller then opens, creates, renames or removes the last name through the
// handle of the folder that holds it, so what was checked is what is used: a
// folder swapped for a link after the walk is never entered, and a link met
// on the way is refused.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ConfinedPath {

enum class Verdict { Inside, Outside, LinkOnTheWay, NotAFolder, Missing, SystemError };

// An open file descriptor, closed with the object.
class Handle
{
public:
    Handle() = default;
    explicit Handle(int fd) : m_fd(fd) {}
    ~Handle();
    Handle(Handle &&other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Handle &operator=(Handle &&other) noexcept;
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    int fd() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

struct Walk
{
    Verdict verdict = Verdict::SystemError;
    // The folder that holds 'name', or the folder named by the whole path
    // when the walk went to the last component (then 'name' is empty).
    Handle folder;
    QString name;
    // The link met, the folder missing or not a folder, or the path outside.
    QString offending;
    int error = 0; // errno of a system failure
};

// The names of path below root, after "." and ".." are resolved; false when
// the path is not the root or below it.
bool components(const QString &root, const QString &path, QStringList *parts);

// Walks from root to path. withLast: the last name is a folder to open too.
// create: missing folders on the way are made. followLinks: links are
// followed (only for a space without a root of its own, a whole disk).
Walk open(const QString &root, const QString &path, bool withLast, bool create, bool followLinks = false);

// A root folder opened once for a whole run of operations. Re-opening it by
// name for each operation would let another process swap it for a link
// between two of them; through one handle, every operation stays in the
// folder that was opened, and isStill() tells when its name no longer
// leads there, so that the run can stop.
class Root
{
public:
    // Opens path without following a link at its last name (folders above
    // it are the user's choice and may be links). create: a missing root is
    // made first, with its missing parents. Inside on success; otherwise
    // 'offending' names the root and 'error' holds errno.
    Verdict open(const QString &path, bool create, int *error = nullptr);
    void close();
    bool isOpen() const { return m_handle.isValid(); }
    const QString &path() const { return m_path; }
    // Whether the root's name still leads, without a link, to the folder
    // opened.
    bool isStill() const;
    // The walk of open() above, from this root's handle.
    Walk walk(const QString &path, bool withLast, bool create) const;

private:
    Handle m_handle;
    QString m_path;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

} // namespace ConfinedPath
