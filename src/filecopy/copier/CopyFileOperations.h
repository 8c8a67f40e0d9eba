#pragma once

#include <QFileDevice>
#include <QString>

#include <memory>

// The file-system calls of the copy worker, behind one interface so that tests
// can make any of them fail (running as root, permissions cannot).
// Every call is made from the worker thread.
class CopyFileOperations
{
public:
    virtual ~CopyFileOperations() = default;

    // Opens a regular file for reading; null for anything else (a FIFO, a
    // socket or a device would block or never end, so they are never opened).
    virtual std::unique_ptr<QFileDevice> openSource(const QString &path);
    // Creates and opens a new, unique file in the folder of 'destination',
    // which becomes the destination once complete. Null on failure.
    virtual std::unique_ptr<QFileDevice> createTemporary(const QString &destination);
    virtual qint64 read(QFileDevice &file, char *data, qint64 maxSize);
    virtual qint64 write(QFileDevice &file, const char *data, qint64 size);
    // Pushes the open file's bytes onto the disk: a copy counts only once
    // they are there, not when they sit in the system's cache.
    virtual bool syncFile(QFileDevice &file);
    // Pushes a folder's entries onto the disk: a renamed-in copy not synced
    // may be gone after a power cut.
    virtual bool syncFolder(const QString &folder);
    // Atomically puts 'from' in place of 'to' (replacing a file or a link, never
    // writing through a link).
    virtual bool replace(const QString &from, const QString &to);
    // Renames without replacing anything.
    virtual bool rename(const QString &from, const QString &to);
    virtual bool removeFile(const QString &path);
    virtual bool removeFolder(const QString &path); // an empty folder only
    virtual bool makeFolder(const QString &path);
    virtual bool makeLink(const QString &target, const QString &linkPath);
    virtual bool setPermissions(const QString &path, QFileDevice::Permissions permissions);
};
