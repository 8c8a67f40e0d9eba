#include "project/virtualdir/VirtualDir.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

VirtualDir::VirtualDir(VirtualDir *parent, const QString &name, const QString &fileName, bool folder, quint32 crc)
    : m_folder(folder), m_name(name), m_fileName(fileName), m_crc(quint16(crc & 0xffff))
{
    if (parent) {
        m_parent = parent;
        parent->m_children.emplace_back(this);
        parent->markChanged();
    }
}

VirtualDir::~VirtualDir()
{
    clearChildren();
}

void VirtualDir::clearChildren()
{
    // A node dying inside the loop below has no children left and never
    // reaches up: its parent may be gone already.
    if (!m_children.empty())
        markChanged();
    std::vector<std::unique_ptr<VirtualDir>> pending = std::move(m_children);
    m_children.clear();
    while (!pending.empty()) {
        std::unique_ptr<VirtualDir> node = std::move(pending.back());
        pending.pop_back();
        for (auto &child : node->m_children)
            pending.push_back(std::move(child));
        node->m_children.clear(); // node now dies without descending
    }
}

void VirtualDir::clear()
{
    clearChildren();
    m_store.reset();
    m_folder = false;
    m_name.clear();
    m_fileName.clear();
    m_crc = 0;
    m_savedRevision = unsaved;
}

void VirtualDir::markChanged()
{
    ++root()->m_revision;
}

void VirtualDir::setName(const QString &name)
{
    m_name = name;
    markChanged();
}

VirtualDir *VirtualDir::root()
{
    VirtualDir *node = this;
    while (node->m_parent)
        node = node->m_parent;
    return node;
}

void VirtualDir::openRoot(const QString &key, const QString &folder, const QStringList &nameFilters,
                          QDir::Filters filters)
{
    if (m_parent)
        return;
    clear();
    m_name = key;
    m_fileName = key;
    m_folder = true;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    m_store = std::make_unique<VirtualDirStore>();
    const bool storeRead = m_store->load(base + storeFileName(key));

    if (!QFileInfo(base).isDir())
        return;
    const QStringList disk = QDir(base).entryList(nameFilters, filters | QDir::NoDotAndDotDot,
                                                  QDir::Name | QDir::IgnoreCase);
    const QSet<QString> onDisk(disk.cbegin(), disk.cend());
    QList<VirtualFileEntry> files;
    QList<VirtualFileEntry> folders;
    QSet<QString> known;
    for (const VirtualFileEntry &entry : m_store->entries) {
        if (entry.isFolderEntry())
            folders.append(entry);
        else if (onDisk.contains(entry.name()) && !known.contains(entry.name())) {
            files.append(entry);
            known.insert(entry.name());
        }
    }
    for (const QString &name : disk) {
        if (known.contains(name))
            continue;
        VirtualFileEntry entry;
        entry.setName(name);
        entry.setVirtualName(name);
        files.append(entry);
    }
    std::stable_sort(files.begin(), files.end(), [](const VirtualFileEntry &a, const VirtualFileEntry &b) {
        return a.name().toLower() < b.name().toLower();
    });
    for (const VirtualFileEntry &entry : std::as_const(files))
        addEntry(entry);
    for (const VirtualFileEntry &entry : std::as_const(folders))
        addEntry(entry);
    // A tree that stores just what its file holds needs no write: closing a
    // large site that nothing changed would otherwise rewrite (and sync)
    // a file that lists every page.
    if (storeRead && sameEntries(entries(), m_store->entries.records))
        m_savedRevision = m_revision;
}

bool VirtualDir::sameEntries(const QList<VirtualFileEntry> &a, const QList<VirtualFileEntry> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const VirtualFileEntry &x, const VirtualFileEntry &y) {
                          return x.name() == y.name() && x.virtualName() == y.virtualName()
                                 && x.virtualPath() == y.virtualPath() && x.crc() == y.crc();
                      });
}

void VirtualDir::addEntry(const VirtualFileEntry &entry)
{
    if (entry.isFolderEntry()) {
        folderAt(entry.virtualPath());
        return;
    }
    addFile(entry.virtualPath() + entry.virtualName(), entry.name(), false, entry.crc());
}

VirtualDir *VirtualDir::addFile(const QString &virtualPath, const QString &fileName, bool folder, quint32 crc)
{
    const qsizetype cut = virtualPath.lastIndexOf(QLatin1Char('/'));
    const QString folderPath = cut < 0 ? QString() : virtualPath.left(cut + 1);
    const QString name = virtualPath.mid(cut + 1);
    return new VirtualDir(folderAt(folderPath), name, fileName, folder, crc);
}

VirtualDir *VirtualDir::folderAt(const QString &folderPath)
{
    VirtualDir *node = this;
    for (const QString &segment : folderPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        VirtualDir *next = nullptr;
        for (const auto &child : node->m_children) {
            if (child->m_folder && child->m_name.compare(segment, Qt::CaseInsensitive) == 0) {
                next = child.get();
                break;
            }
        }
        node = next ? next : new VirtualDir(node, segment, QString(), true, 0);
    }
    return node;
}

VirtualDir *VirtualDir::findFile(const QString &fileName) const
{
    // Depth first in child order, with an explicit stack.
    std::vector<const VirtualDir *> stack;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const VirtualDir *node = stack.back();
        stack.pop_back();
        if (!node->m_folder && node->m_fileName == fileName)
            return const_cast<VirtualDir *>(node);
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

VirtualFileEntry VirtualDir::toEntry() const
{
    QStringList folders;
    for (const VirtualDir *up = m_parent; up && up->m_parent; up = up->m_parent)
        folders.append(up->m_name);
    std::reverse(folders.begin(), folders.end());
    const QString path = folders.isEmpty() ? QString() : folders.join(QLatin1Char('/')) + QLatin1Char('/');
    VirtualFileEntry entry;
    if (m_folder) {
        entry.setVirtualPath(path + m_name + QLatin1Char('/'));
        return entry;
    }
    entry.setName(m_fileName);
    entry.setVirtualName(m_name);
    entry.setVirtualPath(path);
    entry.setCrc(m_crc);
    return entry;
}

VirtualFileEntry VirtualDir::entryForFile(const QString &fileName) const
{
    const VirtualDir *node = findFile(fileName);
    return node ? node->toEntry() : VirtualFileEntry();
}

QList<VirtualFileEntry> VirtualDir::entries() const
{
    QList<VirtualFileEntry> list;
    std::vector<const VirtualDir *> stack;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const VirtualDir *node = stack.back();
        stack.pop_back();
        if (node->m_folder && !node->m_children.empty()) {
            for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
                stack.push_back(it->get());
        } else {
            list.append(node->toEntry());
        }
    }
    return list;
}

void VirtualDir::filesWithCrc(QList<VirtualDir *> &list, quint32 crc) const
{
    std::vector<const VirtualDir *> stack;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const VirtualDir *node = stack.back();
        stack.pop_back();
        if (!node->m_folder && node->m_crc == quint16(crc & 0xffff))
            list.append(const_cast<VirtualDir *>(node));
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
}

QStringList VirtualDir::fileNames() const
{
    QStringList names;
    for (const VirtualFileEntry &entry : entries()) {
        if (!entry.name().isEmpty())
            names.append(entry.name());
    }
    return names;
}

bool VirtualDir::save()
{
    if (m_parent || !m_store)
        return false;
    if (m_savedRevision == m_revision && QFileInfo::exists(m_store->path()))
        return true;
    m_store->entries.records = entries();
    if (!m_store->save())
        return false;
    m_savedRevision = m_revision;
    return true;
}

bool VirtualDir::unsavedEntries(QString *path, QList<VirtualFileEntry> *list, quint64 *revision)
{
    if (m_parent || !m_store)
        return false;
    if (m_savedRevision == m_revision && QFileInfo::exists(m_store->path()))
        return false;
    *list = entries();
    *path = m_store->path();
    *revision = m_revision;
    return true;
}

QByteArray VirtualDir::storeText(const QList<VirtualFileEntry> &entries)
{
    VirtualDirStore store;
    store.entries.records = entries;
    return store.toXml(store.rootTag(), true).toUtf8();
}

void VirtualDir::markSaved(quint64 revision)
{
    if (!m_parent)
        m_savedRevision = revision;
}

void VirtualDir::appendChild(std::unique_ptr<VirtualDir> node)
{
    if (!node)
        return;
    node->m_parent = this;
    m_children.push_back(std::move(node));
    markChanged();
}

std::unique_ptr<VirtualDir> VirtualDir::detachChild(VirtualDir *child)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<VirtualDir> taken = std::move(*it);
            m_children.erase(it);
            taken->m_parent = nullptr;
            markChanged();
            return taken;
        }
    }
    return nullptr;
}

bool VirtualDir::deleteChild(VirtualDir *child)
{
    return detachChild(child) != nullptr; // destroyed here, iteratively
}

bool VirtualDir::removeFile(const QString &fileName)
{
    VirtualDir *node = findFile(fileName);
    if (!node || node == this || !node->m_parent)
        return false;
    return node->m_parent->deleteChild(node);
}
