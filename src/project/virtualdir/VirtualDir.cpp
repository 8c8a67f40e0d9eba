/*
 * Holds a site folder's files as a tree of virtual folders, reads it from a store file and lets
 * another thread list it while the owner keeps changing it. openRoot() merges the stored entries
 * with the directory listing; entries() flattens the tree again for writing. Adding, removing and
 * renaming nodes raise a revision counter at the root, and a store counts as current when the
 * saved revision equals it. The same changes go to the root's journal, if it has one. save()
 * writes in place; a writer elsewhere takes path, listing and revision from unsavedListing(), and
 * the revision comes back through markSaved() once written.
 */
#include "project/virtualdir/VirtualDir.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <optional>

// A copy of a root's tree that follows its changes, for the writer of its
// store. The owner's thread records each change as values (where, by child
// indices from the root, and what); the writer's thread applies the
// changes up to a mark to its copy and lists it. Recording costs the owner
// the change alone; the copy is touched by the writers only.
class VirtualDirJournal
{
public:
    // Holds values and no node pointers, since the owner may have deleted the node by the time a
    // writer applies the change.
    struct Change
    {
        enum Kind { Add, Remove, Rename, ClearChildren };
        Kind kind = Add;
        // Add: the parent's path; the others: the node's.
        QList<int> path{};
        // Read for Add and Rename; the fields below it matter to Add alone.
        QString name{};
        QString fileName{};
        bool folder = false;
        quint16 crc = 0;
    };

    // The copy must have no journal of its own, or apply() would record its edits again.
    // copyTree() sets none.
    explicit VirtualDirJournal(std::unique_ptr<VirtualDir> copy)
        : m_copy(std::move(copy))
    {
    }

    // Whether a writer met a change that did not fit its copy.
    bool isBroken() const { return m_broken; }

    // The owner's thread.
    void record(Change change)
    {
        // Serials start at 1 and rise by one, so a mark of 0 means that nothing has been recorded
        // yet.
        QMutexLocker lock(&m_pendingLock);
        m_pending.append({++m_recorded, std::move(change)});
    }
    // The last change recorded (the owner's thread).
    quint64 mark() const { return m_recorded; }

    // Any thread: the entries of the tree as it was at the mark, or later.
    // Empty with a warning when a change does not fit the copy (the
    // listing would not be the tree's).
    std::optional<QList<VirtualFileEntry>> entriesAt(quint64 mark)
    {
        // Held until the listing is done: taking changes and applying them must be one step, or a
        // second writer could apply a later batch before an earlier one. The owner needs
        // m_pendingLock alone, so it waits for the short removal below and not for the replay or
        // the listing.
        QMutexLocker copyLock(&m_copyLock);
        QList<std::pair<quint64, Change>> taken;
        {
            QMutexLocker lock(&m_pendingLock);
            qsizetype count = 0;
            // The queue is in serial order, so the changes up to the mark are a prefix. With
            // serials 4, 5, 6 and mark 5, count ends at 2 and change 6 stays queued. If an earlier
            // call used a later mark, the prefix is empty and the listing is the later state.
            while (count < m_pending.size() && m_pending.at(count).first <= mark)
                ++count;
            taken = m_pending.mid(0, count);
            m_pending.remove(0, count);
        }
        // Each path is valid only in the state left by the changes before it, so after the first
        // misfit the rest are skipped.
        for (const auto &[serial, change] : std::as_const(taken))
            if (!m_broken && !apply(change)) {
                qWarning("virtual folder: a change does not fit the writer's copy of the tree");
                m_broken = true;
            }
        if (m_broken)
            return std::nullopt;
        return m_copy->entries();
    }

private:
    // An empty path gives the copy's root; an index outside the children gives null, which apply()
    // reports as a misfit.
    VirtualDir *nodeAt(const QList<int> &path) const
    {
        VirtualDir *node = m_copy.get();
        for (int index : path) {
            if (index < 0 || index >= node->childCount())
                return nullptr;
            node = node->child(index);
        }
        return node;
    }

    bool apply(const Change &change)
    {
        VirtualDir *node = nodeAt(change.path);
        if (!node)
            return false;
        switch (change.kind) {
        case Change::Add:
            // The constructor hands the node to its parent, which owns it from then on, and puts
            // it last, where the recorded indices expect it.
            new VirtualDir(node, change.name, change.fileName, change.folder, change.crc);
            return true;
        case Change::Remove:
            // The root has no parent, so a Remove with an empty path counts as a misfit.
            return node->parent() && node->parent()->deleteChild(node);
        case Change::Rename:
            node->setName(change.name);
            return true;
        case Change::ClearChildren:
            node->clearChildren();
            return true;
        }
        return false;
    }

    QMutex m_pendingLock;
    // Ascending by serial; guarded by m_pendingLock.
    QList<std::pair<quint64, Change>> m_pending;
    quint64 m_recorded = 0; // the owner's thread only
    // Guards m_copy, and is taken before m_pendingLock when both are needed.
    QMutex m_copyLock;
    std::unique_ptr<VirtualDir> m_copy;
    // Atomic because isBroken() reads it without a lock. It is not set back; unsavedListing()
    // replaces the whole journal instead.
    std::atomic_bool m_broken = false;
};

// With a parent, the node belongs to that parent at once, so it must come from new and must not be
// deleted by the caller. Linking comes before journalAppended(), which takes the node to be the
// last child. The checksum keeps its low 16 bits: 0x12345 becomes 0x2345.
VirtualDir::VirtualDir(VirtualDir *parent, const QString &name, const QString &fileName, bool folder, quint32 crc)
    : m_folder(folder), m_name(name), m_fileName(fileName), m_crc(quint16(crc & 0xffff))
{
    if (parent) {
        m_parent = parent;
        parent->m_children.emplace_back(this);
        parent->markChanged();
        parent->journalAppended(this);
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
    if (!m_children.empty()) {
        markChanged();
        if (VirtualDirJournal *changes = journal())
            changes->record({VirtualDirJournal::Change::ClearChildren, pathFromRoot()});
    }
    // Flattens the subtree into one list: each node gives up its children before it dies, so
    // destructors do not nest and a very deep tree cannot exhaust the call stack. For a chain
    // a/b/c, b joins the list before a dies, then c before b dies.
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
    // Dropped first, so the emptying is not recorded. Listing functions already handed out share
    // the journal and can still deliver the old tree.
    m_journal.reset();
    clearChildren();
    m_store.reset();
    m_folder = false;
    m_name.clear();
    m_fileName.clear();
    m_crc = 0;
    m_savedRevision = unsaved;
}

// The counter that matters is the root's; a detached subtree counts on its own top node.
void VirtualDir::markChanged()
{
    ++root()->m_revision;
}

void VirtualDir::setName(const QString &name)
{
    m_name = name;
    markChanged();
    if (VirtualDirJournal *changes = journal()) {
        VirtualDirJournal::Change change{VirtualDirJournal::Change::Rename, pathFromRoot()};
        change.name = name;
        changes->record(std::move(change));
    }
}

// Null when the root keeps no journal, as in a writer's copy or a detached subtree; callers then
// record nothing.
VirtualDirJournal *VirtualDir::journal()
{
    return root()->m_journal.get();
}

// Child indices from the root down, empty for the root itself: the second child of the first child
// gives 0, 1. The walk goes upwards, hence the prepend. The path holds only until an earlier
// sibling is removed, so it must be taken at the moment of the change.
QList<int> VirtualDir::pathFromRoot() const
{
    QList<int> path;
    for (const VirtualDir *node = this; node->m_parent; node = node->m_parent) {
        const auto &siblings = node->m_parent->m_children;
        const auto at = std::find_if(siblings.cbegin(), siblings.cend(),
                                     [node](const std::unique_ptr<VirtualDir> &sibling) { return sibling.get() == node; });
        path.prepend(int(at - siblings.cbegin()));
    }
    return path;
}

// The child must already be the last of m_children. An appended node may bring a whole subtree,
// and a writer sees values only, so one Add is recorded for each node in it.
void VirtualDir::journalAppended(const VirtualDir *child)
{
    VirtualDirJournal *changes = journal();
    if (!changes)
        return;
    // The child (this node's last), then its subtree depth first: each node
    // is added under its parent's path, and is its parent's last child then.
    struct Pending
    {
        const VirtualDir *node;
        QList<int> parentPath;
        int index;
    };
    std::vector<Pending> stack{{child, pathFromRoot(), int(m_children.size()) - 1}};
    while (!stack.empty()) {
        Pending pending = std::move(stack.back());
        stack.pop_back();
        const VirtualDir *node = pending.node;
        VirtualDirJournal::Change change{VirtualDirJournal::Change::Add, pending.parentPath};
        change.name = node->m_name;
        change.fileName = node->m_fileName;
        change.folder = node->m_folder;
        change.crc = node->m_crc;
        changes->record(std::move(change));
        // A child at index 0 under parent path 2 gets the path 2, 0, and its own children are
        // recorded under that.
        const QList<int> nodePath = pending.parentPath + QList<int>{pending.index};
        // Pushed last to first so that child 0 is popped first. Replay can only append, so
        // siblings must be recorded in order for their indices to match.
        for (int i = int(node->m_children.size()) - 1; i >= 0; --i)
            stack.push_back({node->m_children.at(size_t(i)).get(), nodePath, i});
    }
}

// Copies names, kinds and checksums, but not the store, the journal or the revisions. The result
// is a root of its own, whichever node it is taken from.
std::unique_ptr<VirtualDir> VirtualDir::copyTree() const
{
    auto copy = std::make_unique<VirtualDir>();
    copy->m_folder = m_folder;
    copy->m_name = m_name;
    copy->m_fileName = m_fileName;
    copy->m_crc = m_crc;
    std::vector<std::pair<const VirtualDir *, VirtualDir *>> stack{{this, copy.get()}};
    while (!stack.empty()) {
        const auto [from, to] = stack.back();
        stack.pop_back();
        // Linked here, not through the constructor: no walk up to the root
        // for each node, however deep the tree.
        for (const auto &child : from->m_children) {
            auto made = std::make_unique<VirtualDir>();
            made->m_folder = child->m_folder;
            made->m_name = child->m_name;
            made->m_fileName = child->m_fileName;
            made->m_crc = child->m_crc;
            made->m_parent = to;
            // The raw pointer is taken before the move below and stays valid, since only ownership
            // moves. Siblings are appended in one pass, so their order is kept although the last
            // subtree is visited first.
            stack.push_back({child.get(), made.get()});
            to->m_children.push_back(std::move(made));
        }
    }
    return copy;
}

VirtualDir *VirtualDir::root()
{
    VirtualDir *node = this;
    while (node->m_parent)
        node = node->m_parent;
    return node;
}

// The disk decides which files exist; the store supplies their virtual name, place and checksum.
// Does nothing on a node that has a parent.
void VirtualDir::openRoot(const QString &key, const QString &folder, const QStringList &nameFilters,
                          QDir::Filters filters)
{
    if (m_parent)
        return;
    // Removes the old journal too, so the nodes added below are not recorded singly; the copy made
    // on return already contains them.
    clear();
    // Whatever is read, the writer's copy starts from it.
    const auto startJournal = qScopeGuard([this] { m_journal = std::make_shared<VirtualDirJournal>(copyTree()); });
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
        // Stored folders are kept whatever the disk holds. A stored file needs its file on disk,
        // and of several entries for one name the first wins.
        if (entry.isFolderEntry())
            folders.append(entry);
        else if (onDisk.contains(entry.name()) && !known.contains(entry.name())) {
            files.append(entry);
            known.insert(entry.name());
        }
    }
    // Files the store does not list enter under their disk name, without a virtual folder.
    for (const QString &name : disk) {
        if (known.contains(name))
            continue;
        VirtualFileEntry entry;
        entry.setName(name);
        entry.setVirtualName(name);
        files.append(entry);
    }
    // Stable, so names that differ only in case keep the order they were collected in, stored ones
    // first.
    std::stable_sort(files.begin(), files.end(), [](const VirtualFileEntry &a, const VirtualFileEntry &b) {
        return a.name().toLower() < b.name().toLower();
    });
    // Files come first and create the folders on their way; the folder entries after them add just
    // those still absent.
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

// Order counts as well, and lists of different length are unequal.
bool VirtualDir::sameEntries(const QList<VirtualFileEntry> &a, const QList<VirtualFileEntry> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const VirtualFileEntry &x, const VirtualFileEntry &y) {
                          return x.name() == y.name() && x.virtualName() == y.virtualName()
                                 && x.virtualPath() == y.virtualPath() && x.crc() == y.crc();
                      });
}

// A file's virtual path must be empty or end with "/", because the name is joined straight to it.
void VirtualDir::addEntry(const VirtualFileEntry &entry)
{
    if (entry.isFolderEntry()) {
        folderAt(entry.virtualPath());
        return;
    }
    addFile(entry.virtualPath() + entry.virtualName(), entry.name(), false, entry.crc());
}

// Splits at the last slash: "docs/img/a.png" goes into "docs/img/" as "a.png", and a path without
// a slash goes directly under this node. Missing folders are created. Nothing checks for an
// existing file of that name, so a second call adds a second node.
VirtualDir *VirtualDir::addFile(const QString &virtualPath, const QString &fileName, bool folder, quint32 crc)
{
    const qsizetype cut = virtualPath.lastIndexOf(QLatin1Char('/'));
    const QString folderPath = cut < 0 ? QString() : virtualPath.left(cut + 1);
    const QString name = virtualPath.mid(cut + 1);
    return new VirtualDir(folderAt(folderPath), name, fileName, folder, crc);
}

// Finds or creates, so a mere lookup can change the tree and its revision. Empty segments are
// skipped, and case is ignored: "Docs/" finds an existing "docs", which keeps its spelling. A file
// of the same name is not taken for the folder.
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

// Matches the file name exactly, case included, and returns the first match; this node itself is
// not tested. Null when there is none.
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

// The loop stops below the root, whose name is not part of the path. For a file in docs/img it
// collects img, docs and reverses them to "docs/img/". A folder's entry carries its path alone,
// its own name included.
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

// A folder with children gets no entry, since its descendants' paths imply it; an empty one is
// listed itself. For docs holding a.html and an empty img, the list has a.html in "docs/" and the
// folder "docs/img/".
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

// Appends to the list without clearing it. Different files can share a 16-bit checksum, so a match
// is only a candidate until the bytes are compared.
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
        // Entries of empty folders have no file name.
        if (!entry.name().isEmpty())
            names.append(entry.name());
    }
    return names;
}

// True also when nothing needed writing; false on a node below the root, without a store, or when
// the write fails. The saved revision moves only after success, so a failed write is tried again
// by the next call.
bool VirtualDir::save()
{
    if (m_parent || !m_store)
        return false;
    if (storeIsCurrent())
        return true;
    m_store->entries.records = entries();
    if (!m_store->save())
        return false;
    m_savedRevision = m_revision;
    return true;
}

// The outputs are filled only when it returns true. The listing function shares ownership of the
// journal and does not refer to the tree, so it can run in another thread, even after the tree is
// cleared. It may return nothing, in which case there is no listing to write.
bool VirtualDir::unsavedListing(QString *path, std::function<std::optional<QList<VirtualFileEntry>>()> *listing,
                                quint64 *revision)
{
    // Without a journal the entries are listed now, in the calling thread, and the function
    // carries them by value.
    if (!m_journal) {
        QList<VirtualFileEntry> list;
        if (!unsavedEntries(path, &list, revision))
            return false;
        *listing = [list] { return std::optional(list); };
        return true;
    }
    if (m_parent || !m_store || storeIsCurrent())
        return false;
    // A copy that lost its place (never expected) is made again, once.
    if (m_journal->isBroken())
        m_journal = std::make_shared<VirtualDirJournal>(copyTree());
    *path = m_store->path();
    *revision = m_revision;
    *listing = [journal = m_journal, mark = m_journal->mark()] { return journal->entriesAt(mark); };
    return true;
}

// A store file that has vanished counts as out of date even when the tree is unchanged, so the
// next save creates it again.
bool VirtualDir::storeIsCurrent() const
{
    return m_store && m_savedRevision == m_revision && QFileInfo::exists(m_store->path());
}

bool VirtualDir::unsavedEntries(QString *path, QList<VirtualFileEntry> *list, quint64 *revision)
{
    if (m_parent || !m_store || storeIsCurrent())
        return false;
    *list = entries();
    *path = m_store->path();
    *revision = m_revision;
    return true;
}

// Works from the list alone and reads no tree, so it suits the entries a listing function
// returned.
QByteArray VirtualDir::storeText(const QList<VirtualFileEntry> &entries)
{
    VirtualDirStore store;
    store.entries.records = entries;
    return store.toXml(store.rootTag(), true).toUtf8();
}

// Takes the revision of the listing that was written, not the present one: if 7 was written while
// the tree moved on to 8, it stays unsaved.
void VirtualDir::markSaved(quint64 revision)
{
    if (!m_parent)
        m_savedRevision = revision;
}

// The node must no longer belong to another parent; it may carry a subtree. Linking precedes the
// journal call, which reads the child's index from the end of m_children.
void VirtualDir::appendChild(std::unique_ptr<VirtualDir> node)
{
    if (!node)
        return;
    node->m_parent = this;
    const VirtualDir *appended = node.get();
    m_children.push_back(std::move(node));
    markChanged();
    journalAppended(appended);
}

// Looks among direct children only, and returns null when the node is not one. The caller owns the
// result, which is now the root of its own tree.
std::unique_ptr<VirtualDir> VirtualDir::detachChild(VirtualDir *child)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == child) {
            // Recorded before the erase, because the path must name the child's position in the
            // tree as it was before the removal.
            if (VirtualDirJournal *changes = journal())
                changes->record({VirtualDirJournal::Change::Remove,
                                 pathFromRoot() + QList<int>{int(it - m_children.begin())}});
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

// Takes the first match out of the tree and leaves the disk alone. A folder emptied this way
// stays, and entries() then lists it on its own.
bool VirtualDir::removeFile(const QString &fileName)
{
    VirtualDir *node = findFile(fileName);
    if (!node || node == this || !node->m_parent)
        return false;
    return node->m_parent->deleteChild(node);
}
