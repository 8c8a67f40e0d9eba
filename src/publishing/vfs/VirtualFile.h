#pragma once

// One entry of a folder listing on a web space, local or remote: the full path
// of the entry (a folder's ends with "/"), so that it can be handed back to the
// file system unchanged, with what the listing told about it. A plain value
// that travels in queued signals and in item data.

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

class VirtualFile
{
public:
    // Unix permission bits, as listings give them.
    enum Permission {
        ReadOwner = 0400,
        WriteOwner = 0200,
        ExeOwner = 0100,
        ReadGroup = 040,
        WriteGroup = 020,
        ExeGroup = 010,
        ReadOther = 04,
        WriteOther = 02,
        ExeOther = 01
    };

    VirtualFile() = default;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int permissions() const { return m_permissions; }
    void setPermissions(int permissions) { m_permissions = permissions; }
    QString owner() const { return m_owner; }
    void setOwner(const QString &owner) { m_owner = owner; }
    QString group() const { return m_group; }
    void setGroup(const QString &group) { m_group = group; }
    qint64 size() const { return m_size; }
    void setSize(qint64 size) { m_size = size; }
    QDateTime lastModified() const { return m_lastModified; }
    void setLastModified(const QDateTime &time) { m_lastModified = time; }
    QDateTime lastRead() const { return m_lastRead; }
    void setLastRead(const QDateTime &time) { m_lastRead = time; }
    bool isDir() const { return m_isDir; }
    void setDir(bool on) { m_isDir = on; }
    bool isFile() const { return m_isFile; }
    void setFile(bool on) { m_isFile = on; }
    bool isSymLink() const { return m_isSymLink; }
    void setSymLink(bool on) { m_isSymLink = on; }
    bool isWritable() const { return m_writable; }
    void setWritable(bool on) { m_writable = on; }
    bool isReadable() const { return m_readable; }
    void setReadable(bool on) { m_readable = on; }
    bool isExecutable() const { return m_executable; }
    void setExecutable(bool on) { m_executable = on; }

    bool operator==(const VirtualFile &other) const = default;

    // Registers "VirtualFile" and "VirtualFileList" for queued signals.
    static void registerMetaTypes();

private:
    QString m_name;
    int m_permissions = 0;
    QString m_owner;
    QString m_group;
    qint64 m_size = 0;
    QDateTime m_lastModified;
    QDateTime m_lastRead;
    bool m_isDir = false;
    bool m_isFile = false;
    bool m_isSymLink = false;
    bool m_writable = false;
    bool m_readable = false;
    bool m_executable = false;
};

using VirtualFileList = QList<VirtualFile>;

Q_DECLARE_METATYPE(VirtualFile)
