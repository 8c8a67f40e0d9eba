#pragma once

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"
#include "project/virtualdir/VirtualFileEntry.h"

// The store file of a virtual folder tree ("$virtual_dir_<key>.xml" in the
// real folder it arranges).
class VirtualDirStore : public XmlMapping
{
public:
    QString rootTag() const override { return QStringLiteral("VIRTUAL_DIR"); }
    void map(XmlMappingContext &ctx) override;

    // Reads the file (nothing when missing or bad), then orders the entries:
    // files before folders, each by lower-cased disk name.
    bool load(const QString &path);
    bool save();

    QString path() const { return m_path; }
    XmlRecordList<VirtualFileEntry> entries;

private:
    QString m_path;
};
