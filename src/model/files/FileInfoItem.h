#pragma once

#include "core/xml/XmlMapping.h"

// One file of the project's files folder: its name, modification stamp and
// the file it was imported from.
class FileInfoItem : public XmlMapping
{
public:
    FileInfoItem() = default;
    FileInfoItem(const FileInfoItem &) = default;
    FileInfoItem &operator=(const FileInfoItem &) = default;

    QString key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString idModif() const { return m_idModif; }
    void setIdModif(const QString &stamp) { m_idModif = stamp; }
    QString fileSource() const { return m_fileSource; }
    void setFileSource(const QString &path) { m_fileSource = path; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QString m_key;
    QString m_idModif;
    QString m_fileSource;
};
