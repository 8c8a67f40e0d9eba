/*
 * Keeps file records by name in step with a folder and stores them as XML there. load() reads the
 * stored records into m_items, matches them with the folder's listing and fills m_entries, which
 * lookups and changes then use. save() copies m_entries back into m_items just for the write, and
 * skips it when m_changed is false and the file exists. The path must be set by load() or
 * setFilePath() before saving.
 */
#include "model/files/FileInfoList.h"

#include "core/xml/DamagedFiles.h"

#include <QDebug>
#include <QFileInfo>

#include "model/paths/ProjectRelativePath.h"
#include "model/sync/StampText.h"
#include "model/site/OpenSite.h"

#include <QDir>

namespace {
const QString registryFileName = QStringLiteral("$files_info.xml");
const QString registryRoot = QStringLiteral("list_items");
}

FileInfoList::FileInfoList()
    : m_ownerId(StampText::nextOwnerId())
{
}

QString FileInfoList::newStamp() const
{
    return StampText::newStamp(m_ownerId);
}

bool FileInfoList::isValidKey(const QString &key)
{
    // Separators are refused so that a key cannot lead into a subfolder, and "." because it names
    // the folder itself.
    return !key.isEmpty() && ProjectRelativePath::isSafe(key) && !key.contains(QLatin1Char('/'))
           && !key.contains(QLatin1Char('\\')) && key != QLatin1String(".");
}

bool FileInfoList::load(const OpenSite *project)
{
    if (!project)
        return false;
    const QString folder = project->filesFolder();
    m_filePath = folder + registryFileName;
    m_entries.clear();
    m_items.clear();
    m_changed = true;
    QString error;
    const bool read = loadFile(m_filePath, registryRoot, &error);
    if (!read) {
        m_items.clear();
        // A damaged registry is kept aside and told, not saved over unseen.
        if (QFileInfo::exists(m_filePath))
            DamagedFiles::keepAside(m_filePath, error);
        // The folder is still listed: a file the registry does not know is
        // taken for one the site no longer has, and the publication would
        // remove it from the published site.
    }
    QMap<QString, FileInfoItem> stored;
    // Whether the file holds exactly what is read from it and the folder.
    bool same = true;
    for (const FileInfoItem &item : std::as_const(m_items.records)) {
        if (!isValidKey(item.key())) {
            qWarning().noquote() << "files registry entry outside the files folder dropped:"
                                 << item.key();
            same = false;
            continue;
        }
        // For a repeated key the later record replaces the earlier one, and the file counts as
        // changed so that the next save writes the key once.
        if (stored.contains(item.key()))
            same = false;
        stored.insert(item.key(), item);
    }
    m_items.clear();

    // Names beginning with "$" are the program's own files (the registry itself).
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (name.startsWith(QLatin1Char('$')))
            continue;
        FileInfoItem item;
        const auto it = stored.constFind(name);
        // A known file keeps its stored stamp and source; a new one starts with an empty record
        // and gets its stamp below.
        if (it != stored.constEnd())
            item = it.value();
        else
            same = false;
        item.setKey(name);
        if (item.idModif().isEmpty()) {
            item.setIdModif(newStamp());
            same = false;
        }
        m_items.append(item);
    }
    for (const FileInfoItem &item : std::as_const(m_items.records))
        update(item);
    m_items.clear();
    // Set after the update() calls, since each of them turns the flag on. The size comparison
    // finds files gone from the folder: with a.png and b.png stored and only b.png left, same
    // stays true, but 1 differs from 2. If c.png has also appeared, the sizes match, but same is
    // already false.
    m_changed = !read || !same || m_entries.size() != stored.size();
    return read;
}

bool FileInfoList::save(QString *error)
{
    if (!m_changed && QFileInfo::exists(m_filePath))
        return true;
    m_items.clear();
    // The map iterates in key order, which gives the file its order.
    for (const FileInfoItem &item : std::as_const(m_entries))
        m_items.append(item);
    const bool saved = saveFile(m_filePath, registryRoot, error);
    m_items.clear();
    // After a failed write the flag stays set, so a later save tries again.
    if (saved)
        m_changed = false;
    return saved;
}

bool FileInfoList::find(const QString &key, FileInfoItem &item) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd())
        return false;
    item.setKey(it->key());
    item.setIdModif(it->idModif());
    item.setFileSource(it->fileSource());
    return true;
}

void FileInfoList::update(const FileInfoItem &item)
{
    FileInfoItem copy = item;
    if (copy.idModif().isEmpty())
        copy.setIdModif(newStamp());
    m_entries.insert(copy.key(), copy);
    m_changed = true;
}

void FileInfoList::touch(const QString &key)
{
    auto it = m_entries.find(key);
    // An unknown key is ignored and does not mark the registry as changed.
    if (it != m_entries.end()) {
        it->setIdModif(newStamp());
        m_changed = true;
    }
}

void FileInfoList::map(XmlMappingContext &ctx)
{
    // Only m_items is mapped, so entries reach the file only through the copy made in save().
    mapObject(ctx, QStringLiteral("items"), m_items);
}
