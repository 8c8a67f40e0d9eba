#pragma once

#include "core/xml/XmlRecordList.h"
#include "model/files/FileInfoItem.h"

#include <QMap>

class OpenSite;

// The registry of the project's files folder, kept in the folder itself as
// "$files_info.xml": a modification stamp and an import source per file.
class FileInfoList : public XmlMapping
{
public:
    FileInfoList();

    // Reads the registry of the project's files folder and brings it in step
    // with the folder. False when the registry cannot be read: every file of
    // the folder then gets an entry with a new stamp.
    bool load(const OpenSite *project);
    // Writes the entries in key order to the path given by load, when they
    // changed since the file was read or written (or the file is gone);
    // false with the system's reason and the file's name in error when the
    // file could not be written.
    bool save(QString *error = nullptr);

    // Fills item with the entry of key; false, item unchanged, when there is none.
    bool find(const QString &key, FileInfoItem &item) const;
    // Adds or replaces the entry of the item's key; an empty stamp gets a new one.
    void update(const FileInfoItem &item);
    // Gives the entry of key a new stamp.
    void touch(const QString &key);

    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path)
    {
        m_filePath = path;
        m_changed = true;
    }
    QStringList keys() const { return m_entries.keys(); }
    int count() const { return int(m_entries.size()); }

    // A key names one file directly inside the files folder.
    static bool isValidKey(const QString &key);

    void map(XmlMappingContext &ctx) override;

private:
    QString newStamp() const;

    XmlRecordList<FileInfoItem> m_items;
    QMap<QString, FileInfoItem> m_entries;
    QString m_filePath;
    quint32 m_ownerId;
    // The entries differ from what the file holds.
    bool m_changed = true;
};
