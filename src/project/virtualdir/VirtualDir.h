#pragma once

#include "project/virtualdir/VirtualDirStore.h"
#include "project/virtualdir/VirtualFileEntry.h"

#include <QDir>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class VirtualDirJournal;

// A node of a virtual folder tree: the files of one flat real folder arranged
// in folders of the user's choosing. A node owns its children; trees of any
// size and depth are walked and destroyed without recursion.
class VirtualDir
{
public:
    VirtualDir() = default;
    // A node appended as the last child of parent (when given), which owns it.
    VirtualDir(VirtualDir *parent, const QString &name, const QString &fileName, bool folder, quint32 crc);
    ~VirtualDir();
    VirtualDir(const VirtualDir &) = delete;
    VirtualDir &operator=(const VirtualDir &) = delete;

    static QString storeFileName(const QString &key) { return QStringLiteral("$virtual_dir_") + key + QStringLiteral(".xml"); }

    // Roots only: reads the key's store in folder and merges it with the
    // folder's files. Disk names are compared exactly, as the file system does.
    void openRoot(const QString &key, const QString &folder, const QStringList &nameFilters,
                  QDir::Filters filters = QDir::Files);
    // Roots with a store: writes the arrangement into the store file when it
    // changed since the store was last written (or the file is gone): the
    // editor's Save writes the four trees each time, and a tree of every
    // page of a large site is a synced write of its own.
    bool save();
    // What save() would write, for a write elsewhere: false when the store
    // file is up to date; else its path, its entries (storeText() makes the
    // file's text of them, in any thread), and the revision to give
    // markSaved() once the text is on the disk. The entries are taken here,
    // the text is made by the writer: written out here, a tree of every page
    // of a large site held the window at each new page.
    bool unsavedEntries(QString *path, QList<VirtualFileEntry> *entries, quint64 *revision);
    // The same for a writer on another thread, whatever the tree's size:
    // listing() gives, in that thread, the entries of the tree as it is now
    // (or later).
    // A root opened with openRoot() keeps a copy of its tree that follows
    // each change: the listing is made of that copy by the writer, so that
    // a page added to a site of thousands costs the window its own change,
    // not a walk of every page.
    // Empty when the copy lost its place (then nothing must be written).
    bool unsavedListing(QString *path, std::function<std::optional<QList<VirtualFileEntry>>()> *listing,
                        quint64 *revision);
    static QByteArray storeText(const QList<VirtualFileEntry> &entries);
    // The text of that revision reached the disk (a later change still
    // counts as unsaved).
    void markSaved(quint64 revision);
    // A write failed: the next save writes the store again.
    void markUnsaved() { m_savedRevision = unsaved; }
    // The store file of a root with a store (else empty).
    QString storePath() const { return m_store ? m_store->path() : QString(); }

    bool isRoot() const { return !m_parent; }
    VirtualDir *root();
    VirtualDir *parent() const { return m_parent; }
    int childCount() const { return int(m_children.size()); }
    VirtualDir *child(int index) const { return m_children.at(size_t(index)).get(); }
    bool isFolder() const { return m_folder; }
    QString name() const { return m_name; }
    QString fileName() const { return m_fileName; }
    quint16 crc() const { return m_crc; }

    // The first file node of the subtree with exactly that disk name, depth first.
    VirtualDir *findFile(const QString &fileName) const;
    VirtualFileEntry toEntry() const;
    VirtualFileEntry entryForFile(const QString &fileName) const;
    void filesWithCrc(QList<VirtualDir *> &list, quint32 crc) const;
    QStringList fileNames() const;
    // The stored form of the subtree: files, and folders without children.
    QList<VirtualFileEntry> entries() const;

    void appendChild(std::unique_ptr<VirtualDir> node);
    // The child leaves this node and is handed to the caller; null when it is
    // not a child.
    std::unique_ptr<VirtualDir> detachChild(VirtualDir *child);
    bool deleteChild(VirtualDir *child);
    bool removeFile(const QString &fileName);
    void setName(const QString &name);
    // Adds a node under a virtual path ("a/b/name"), creating missing folders;
    // existing folders are matched ignoring case.
    VirtualDir *addFile(const QString &virtualPath, const QString &fileName, bool folder, quint32 crc);
    // Adds a stored entry under its path.
    void addEntry(const VirtualFileEntry &entry);
    void clearChildren();
    void clear();

private:
    // The folder node at a "/"-separated path below this one, created where
    // missing; existing folders are matched ignoring case.
    VirtualDir *folderAt(const QString &folderPath);
    // Counts a change of the tree on its root.
    void markChanged();
    // The two lists store the same tree, entry by entry.
    static bool sameEntries(const QList<VirtualFileEntry> &a, const QList<VirtualFileEntry> &b);
    // The store file holds the tree as it is.
    bool storeIsCurrent() const;
    // The child indices that lead from the root to this node.
    QList<int> pathFromRoot() const;
    // The journal of the tree this node is in, when its root keeps one.
    VirtualDirJournal *journal();
    // Tells the root's journal that child was appended here, with its subtree.
    void journalAppended(const VirtualDir *child);
    // A copy of the subtree's nodes (the root's store and journal aside).
    std::unique_ptr<VirtualDir> copyTree() const;

    std::unique_ptr<VirtualDirStore> m_store;
    bool m_folder = false;
    QString m_name;
    QString m_fileName;
    quint16 m_crc = 0;
    VirtualDir *m_parent = nullptr;
    std::vector<std::unique_ptr<VirtualDir>> m_children;
    // Roots only: changes counted, and the count the store file was last
    // written at (none since the tree was read).
    quint64 m_revision = 0;
    quint64 m_savedRevision = unsaved;
    static constexpr quint64 unsaved = ~quint64(0);
    // Roots opened with openRoot(): the copy that follows the tree.
    std::shared_ptr<VirtualDirJournal> m_journal;
};
