#pragma once

#include "core/xml/XmlMapping.h"

// One stored line of a virtual folder tree: a file (its real name, the name and
// folder path shown in the tree, its 16-bit content checksum) or an empty
// folder (no names, the path ending with the folder's own name and "/").
class VirtualFileEntry : public XmlMapping
{
public:
    VirtualFileEntry() = default;
    VirtualFileEntry(const VirtualFileEntry &) = default;
    VirtualFileEntry &operator=(const VirtualFileEntry &) = default;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString virtualName() const { return m_virtualName; }
    void setVirtualName(const QString &name) { m_virtualName = name; }
    QString virtualPath() const { return m_virtualPath; }
    void setVirtualPath(const QString &path) { m_virtualPath = path; }
    quint32 crc() const { return m_crc; }
    void setCrc(quint32 crc) { m_crc = crc; }

    bool isEmpty() const { return m_name.isEmpty(); }
    bool isFolderEntry() const { return m_name.isEmpty() && !m_virtualPath.isEmpty(); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QString m_name;
    QString m_virtualName;
    QString m_virtualPath;
    quint32 m_crc = 0;
};
