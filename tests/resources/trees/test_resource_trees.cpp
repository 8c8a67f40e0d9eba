// The resource trees over a fixture site: order, keys, new folders, renaming,
// moves, adding, removal and cleaning with pages that use the keys, the file
// refresh and the styled header.

#include "model/files/FileInfoItem.h"
#include "model/reference/ImageReference.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/AsyncImageInsertion.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/tree/ResourcesFilesTreeView.h"
#include "resources/tree/ResourcesImagesTreeView.h"
#include "resources/tree/StylizedHeaderView.h"
#include "core/general/LongWorkPool.h"
#include "FileFixture.h"
#include "ScriptedAnswerer.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMutex>
#include <QThreadPool>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <QTreeWidgetItemIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Encodes a picture of one solid colour, always 6 pixels high, as PNG bytes. A test that needs
// pictures differing in content passes another colour or another width, as the fixture does for
// c.png with a width of 12.
QByteArray pngBytes(QRgb colour, int width = 8)
{
    QImage image(width, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Column-0 texts of the tree in view order, depth first; folders end in "/".
QStringList shown(QTreeWidget *tree)
{
    QStringList texts;
    // The lambda calls itself for the children, so it has a named std::function type and captures
    // that variable by reference. An auto variable could not be used inside its own initializer.
    std::function<void(QTreeWidgetItem *, const QString &)> walk = [&](QTreeWidgetItem *item, const QString &prefix) {
        // The cast holds because the trees passed here fill themselves with items from
        // createItem(), which are VirtualTreeViewItem objects or derived from them.
        auto *node = static_cast<VirtualTreeViewItem *>(item);
        // The parent's path comes before the text, so a file inner in folder zeta gives two
        // entries, "zeta/" and then "zeta/inner". The trailing slash lets a caller tell folders
        // from files.
        texts.append(prefix + item->text(0) + (node->isFolder() ? "/" : ""));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), prefix + item->text(0) + "/");
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), QString());
    return texts;
}

// Finds an item by its column-0 text at any depth. The match is on the shown name, not on the key,
// and the first hit is taken, so a test that relies on it needs names that are unique in the tree.
// Gives null when nothing matches.
VirtualTreeViewItem *itemNamed(QTreeWidget *tree, const QString &name)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : static_cast<VirtualTreeViewItem *>(found.first());
}

// A site in a temporary folder, given to the trees made on it: images a.png, b.png, c.png (a.png used by
// page p1.wpml, c.png by p1 and p2), files doc.pdf and notes.txt.
struct FixtureSite
{
    // Declared before the project, so it is destroyed after it: the folder on disk is still there
    // while the project is taken down.
    QTemporaryDir dir;
    WebProject project;

    FixtureSite()
    {
        // The folder comes first because the image and file folders asked for below are derived
        // from it. The trailing slash is added by hand, as the temporary directory's path has
        // none.
        project.context().setFolder(dir.path() + "/");
        const QString images = project.context().imagesFolder();
        FileFixture::writeFile(images + "a.png", pngBytes(0xffff0000));
        FileFixture::writeFile(images + "b.png", pngBytes(0xff00ff00));
        FileFixture::writeFile(images + "c.png", pngBytes(0xff0000ff, 12));
        const QString files = project.context().filesFolder();
        FileFixture::writeFile(files + "doc.pdf", "%PDF-1.4 fixture");
        FileFixture::writeFile(files + "notes.txt", "notes");
        // Page p1.wpml takes a.png as its page image and p2.wpml takes c.png. No page takes b.png,
        // which makes it the one image that cleaning() finds obsolete and that can be removed
        // without touching a page.
        addPage("p1.wpml", "a.png");
        addPage("p2.wpml", "c.png");
        // The references are worked out once the pages exist and are saved. The removal and
        // cleaning tests depend on them to tell used images from unused ones.
        project.updateReferences(false);
    }

    // Ownership of the page passes to the project, so the pointer that addPage() of the project
    // returns is the one used afterwards; the local unique_ptr is empty by then. The image is set
    // before save() so that the saved page carries it.
    void addPage(const QString &id, const QString &image)
    {
        auto page = std::make_unique<WebPageData>(&project, id);
        page->pageProperties().setImage(ImageReference(image));
        WebPageData *raw = project.addPage(std::move(page));
        raw->save();
    }
    QString images() const { return project.context().imagesFolder(); }
    QString files() const { return project.context().filesFolder(); }
};

// A plain tree over any virtual folder.
class PlainTree : public VirtualTreeView
{
public:
    using VirtualTreeView::VirtualTreeView;
    // Makes a bare item for any node, with none of the extras of the files or images tree, so
    // tests on it show what the base view does by itself.
    VirtualTreeViewItem *createItem(VirtualDir *node) override { return new VirtualTreeViewItem(this, node); }
};

// A tree whose items take a while to make, so that filling in slices
// certainly leaves work to the event loop.
class SlowTree : public PlainTree
{
public:
    using PlainTree::PlainTree;
    // Each item costs at least 200 microseconds. The 370 files and one folder of addManyFiles()
    // therefore take over 74 milliseconds together, which is what lets the tests see a tree that
    // is still filling.
    VirtualTreeViewItem *createItem(VirtualDir *node) override
    {
        QThread::usleep(200);
        return PlainTree::createItem(node);
    }
};

// Where the items of a WatchedTree were destroyed: the thread of each.
struct ItemDeaths
{
    // Guards the list, because the item destructors append to it from a worker thread while the
    // test thread reads it.
    QMutex mutex;
    // Holds one entry for each destroyed item, so its size is the number of deaths and its content
    // tells which threads did the work.
    QList<QThread *> threads;
};

// An item that tells its destruction's thread.
class WatchedItem : public VirtualTreeViewItem
{
public:
    // Keeps a reference to the record of deaths, so that record has to outlive the item, including
    // items a worker has yet to destroy.
    WatchedItem(VirtualTreeView *tree, VirtualDir *node, ItemDeaths &deaths)
        : VirtualTreeViewItem(tree, node)
        , m_deaths(deaths)
    {
        // The item must be editable for the test to open a name editor on it.
        setFlags(flags() | Qt::ItemIsEditable);
    }
    ~WatchedItem() override
    {
        // The lock is taken in the destructor itself, as items may go on a thread other than the
        // one that made them.
        const QMutexLocker lock(&m_deaths.mutex);
        m_deaths.threads.append(QThread::currentThread());
    }

private:
    ItemDeaths &m_deaths;
};

// Makes items that report their deaths and lets a test see whether a name editor is open.
class WatchedTree : public VirtualTreeView
{
public:
    explicit WatchedTree(ItemDeaths &deaths)
        : m_deaths(deaths)
    {
    }
    VirtualTreeViewItem *createItem(VirtualDir *node) override { return new WatchedItem(this, node, m_deaths); }
    // state() is protected in the toolkit's view class, so it can only be read through a derived
    // class such as this one.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

private:
    ItemDeaths &m_deaths;
};

// 250 pictures at the top level and 120 in a folder, under names whose
// order differs from the order they were added in.
void addManyFiles(VirtualDir &root)
{
    // 7919 and 250 share no factor, so the products modulo 250 hit each number from 0 to 249 once,
    // in a scattered order: key t1 gets "top 169" and key t2 gets "top 088". The padding to three
    // digits makes text order equal to number order.
    for (int i = 0; i < 250; ++i)
        root.addFile(QStringLiteral("top %1").arg((i * 7919) % 250, 3, 10, QLatin1Char('0')),
                     QStringLiteral("t%1").arg(i), false, 0);
    // The same scheme with 37 and 120: key i1 becomes "in 037" and key i4 becomes "in 028", since
    // 148 modulo 120 is 28. The part of the path before the slash creates the folder "inner" in
    // the root.
    for (int i = 0; i < 120; ++i)
        root.addFile(QStringLiteral("inner/in %1").arg((i * 37) % 120, 3, 10, QLatin1Char('0')),
                     QStringLiteral("i%1").arg(i), false, 0);
}

// Counts the items at all levels, folders included, whether or not their parents are expanded. A
// tree filled from addManyFiles() gives 250 + 1 + 120 = 371.
int itemCount(QTreeWidget *tree)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

} // namespace

// The class has no fields, so each test builds its own folders, site and trees. The order of
// declaration is only the order in which they run.
class TestResourceTrees : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in declaration order. A slot whose name ends in _data is not
    // a test of its own: it fills the table of rows for the slot named without that ending, which
    // then runs once for each row.
    void constructionIsReadOnly();
    void initialSortIndicatorIsDescending();
    void ordering_data();
    void ordering();
    void newFolderNames();
    void siblingFoldersThroughSaveAndReopen();
    void rename_data();
    void rename();
    void moves_data();
    void moves();
    void droppedFolderGivesOneLevel();
    void copyWritesFileAndRegistry();
    void copyNeverOverwritesAnotherResource();
    void importIntoTreeFolders();
    void addThroughTheFileDialog();
    void removeUsedImageAsks();
    void removeReportCountsUsedAndDiskErrors();
    void readOnlyTreeRemovesNothing();
    void cleaning();
    void refreshFileMessagesAndReplacement();
    void headerButtons();
    void columnsAndKeys();
    void fillingInSlices_data();
    void fillingInSlices();
    void oneItemPlacedOrRemoved_data();
    void oneItemPlacedOrRemoved();
    void keysFindTheirItems_data();
    void keysFindTheirItems();
    void releasedItemsGoToAWorker_data();
    void releasedItemsGoToAWorker();
    void itemIconsOutliveEveryTree();
};

// A new tree refuses changes until told otherwise. The test checks the actions first with no item,
// then with a current item, and at last with the tree made writable.
void TestResourceTrees::constructionIsReadOnly()
{
    PlainTree tree;
    QVERIFY(tree.isReadOnly());
    QVERIFY(!tree.removeAction()->isEnabled());
    QVERIFY(!tree.renameAction()->isEnabled());
    QVERIFY(!tree.newFolderAction()->isEnabled());
    VirtualDir root;
    root.addFile("x.png", "x.png", false, 0);
    tree.showVirtualFolder(&root);
    // Having a current item is not enough: the rename action has to stay disabled as long as the
    // tree is read-only.
    tree.setCurrentItem(tree.topLevelItem(0));
    QVERIFY(!tree.renameAction()->isEnabled());
    QMenu menu;
    tree.addStandardActions(&menu);
    // A read-only tree must offer nothing in a context menu, not even disabled entries that would
    // show.
    QVERIFY(menu.isEmpty());
    tree.setReadOnly(false);
    // Evaluates the actions again for the item that is already current, since no change of the
    // current item follows to do it.
    tree.updateActions();
    QVERIFY(tree.renameAction()->isEnabled());
    tree.setDeletionAllowed(false);
    // Deletion can be forbidden by itself in a writable tree. No updateActions() call comes
    // between, so setDeletionAllowed() has to bring the remove action up to date on its own.
    QVERIFY(!tree.removeAction()->isEnabled());
}

void TestResourceTrees::initialSortIndicatorIsDescending()
{
    // The item ordering relies on the toolkit's initial indicator.
    PlainTree tree;
    // Descending on column 0 is the state for which ordering() expects names from a to z. If the
    // toolkit started with another order, a tree whose header nobody touched would be listed
    // backwards.
    QCOMPARE(tree.header()->sortIndicatorSection(), 0);
    QCOMPARE(tree.header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// The expected lists are in view order as shown() gives them. In the name column the indicator
// reads the other way round from what one may expect: descending gives alpha, Beta, gamma,
// ignoring case.
void TestResourceTrees::ordering_data()
{
    QTest::addColumn<bool>("folderOrdering");
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("folders first, names ascending")
        << true << 0 << Qt::DescendingOrder << QStringList{ "zeta/", "zeta/inner", "alpha", "Beta", "gamma" };
    // Flipping the name column turns the whole top level round, so the folder goes to the end
    // together with the reversed files.
    QTest::newRow("header flipped") << true << 0 << Qt::AscendingOrder
                                    << QStringList{ "gamma", "Beta", "alpha", "zeta/", "zeta/inner" };
    // With folder ordering off the files come before the folder, though the direction of the names
    // is the same as in the first row.
    QTest::newRow("files first without folder ordering")
        << false << 0 << Qt::DescendingOrder << QStringList{ "alpha", "Beta", "gamma", "zeta/", "zeta/inner" };
    // Sizes: alpha 30, Beta 10, gamma 20 bytes.
    QTest::newRow("size ascending: largest first")
        << true << 1 << Qt::AscendingOrder << QStringList{ "zeta/", "zeta/inner", "alpha", "gamma", "Beta" };
    // Unlike in the name column, the direction does not move the folder here; only the files swap
    // ends, from 30, 20, 10 bytes to 10, 20, 30.
    QTest::newRow("size descending: folders stay first")
        << true << 1 << Qt::DescendingOrder << QStringList{ "zeta/", "zeta/inner", "Beta", "gamma", "alpha" };
}

void TestResourceTrees::ordering()
{
    QFETCH(bool, folderOrdering);
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    // The files on disk are named by key while the nodes carry the shown names: key a is alpha, b
    // is Beta and g is gamma. The sizes differ so that an order by size cannot be mistaken for an
    // order by name.
    FileFixture::writeFile(dir.path() + "/a", QByteArray(30, 'a'));
    FileFixture::writeFile(dir.path() + "/b", QByteArray(10, 'b'));
    FileFixture::writeFile(dir.path() + "/g", QByteArray(20, 'g'));
    VirtualDir root;
    root.addFile("gamma", "g", false, 0);
    // The key i has no file on disk. It does not disturb the size rows, since inner is the only
    // child of its folder and is compared with nothing.
    root.addFile("zeta/inner", "i", false, 0);
    root.addFile("alpha", "a", false, 0);
    root.addFile("Beta", "b", false, 0);
    PlainTree tree;
    // A tree widget starts with a single column, and the size rows sort by column 1.
    tree.setColumnCount(4);
    tree.setRootFolder(dir.path() + "/");
    tree.setFolderOrdering(folderOrdering);
    tree.showVirtualFolder(&root);
    // The sort is asked for after filling, so the test covers putting existing items in a new
    // order, not only inserting them in order.
    tree.sortByColumn(column, order);
    QCOMPARE(shown(&tree), expected);
}

// A new folder takes a free number among its siblings. At the top level (0) is taken, "New Folder
// ()" has no number to take, and the (0) inside Box does not count, so the result is (1).
void TestResourceTrees::newFolderNames()
{
    VirtualDir root;
    root.addFile("New Folder ()/x", "x", false, 0);
    root.addFile("New Folder (0)/y", "y", false, 0);
    root.addFile("Box/New Folder (0)/z", "z", false, 0);
    root.addFile("Other/w", "w", false, 0);
    PlainTree tree;
    tree.setReadOnly(false);
    tree.showVirtualFolder(&root);
    // Nothing is current at this point, so the folder goes to the top level.
    tree.createNewFolder();
    // The new folder has become the current item. Other tests must allow for this when they create
    // two folders in a row.
    QCOMPARE(tree.currentItem()->text(0), QStringLiteral("New Folder (1)"));
    QVERIFY(!tree.currentItem()->parent());
    // Creating a folder at the top level must give the name to a new child and leave the root
    // itself unnamed.
    QVERIFY(root.toEntry().name().isEmpty());

    // Inside a folder, the names taken are those of the folders beside it,
    // in any case: folders are read back ignoring case.
    VirtualDir second;
    second.addFile("Box/New Folder (0)/z", "z", false, 0);
    // The lower-case "new folder (1)" blocks the number 1 as well, which leaves (2) as the next
    // free name.
    second.addFile("Box/new folder (1)/y", "y", false, 0);
    tree.showVirtualFolder(&second);
    tree.setCurrentItem(itemNamed(&tree, "Box"));
    tree.createNewFolder();
    QCOMPARE(tree.currentItem()->text(0), QStringLiteral("New Folder (2)"));
    QCOMPARE(tree.currentItem()->parent()->text(0), QStringLiteral("Box"));
    // Looks at the nodes and not the items: the new folder has to exist in the virtual folder too,
    // as its third child after the two that were there.
    QCOMPARE(second.child(0)->childCount(), 3);
    QCOMPARE(second.child(0)->child(2)->name(), QStringLiteral("New Folder (2)"));
    QVERIFY(second.child(0)->child(2)->isFolder());
}

// New folders pressed twice in a folder, and a folder renamed to the name of
// the one beside it: after a save and a reopening, each is still its own
// folder with its own files. A renamed folder takes new files under its new
// name, not in a folder re-created under the old one.
void TestResourceTrees::siblingFoldersThroughSaveAndReopen()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    VirtualDir root;
    // The name, the folder and the filter are given again in the same form on reopening below, so
    // that the second root reads what this one saves.
    root.openRoot("fixture", folder, { "*.png" });
    FileFixture::writeFile(folder + "a.png", pngBytes(0xffff0000));
    root.addFile("Box/Old/a.png", "a.png", false, 0);
    PlainTree tree;
    tree.setReadOnly(false);
    tree.showVirtualFolder(&root);

    tree.setCurrentItem(itemNamed(&tree, "Box"));
    tree.createNewFolder();
    // Box is made current again because the first new folder took its place. Without this the
    // second folder would land inside the first one instead of beside it.
    tree.setCurrentItem(itemNamed(&tree, "Box"));
    tree.createNewFolder();
    VirtualTreeViewItem *old = itemNamed(&tree, "Old");
    old->setText(0, "New Folder (0)"); // as typed over the name
    // The typed name belongs to a sibling already, so a number is added to the whole name instead
    // of letting two folders share it. Two folders of one name would fall together when the paths
    // are read back.
    QCOMPARE(old->text(0), QStringLiteral("New Folder (0) (0)"));
    old->setText(0, "Photos");
    // The key of a folder is its virtual path with a slash at the end, and it must follow the
    // rename at once: the insertion below builds its path from it.
    QCOMPARE(old->folderKey(), QStringLiteral("Box/Photos/"));

    // A file put where the renamed folder's key says lands in it.
    FileFixture::writeFile(folder + "b.png", pngBytes(0xff00ff00));
    InfoInsertion record;
    record.virtualFolder = old->folderKey();
    record.sourceName = "b.png";
    record.destinationPath = folder + "b.png";
    // The virtual path passed is "Box/Photos/b.png", made by joining the key and the name. It
    // works without a separator only because the key ends in a slash.
    QVERIFY(AsyncImageInsertion::insertImageFile(&root, record, record.virtualFolder + record.sourceName, true));
    QVERIFY(root.save());

    // A second root that shares nothing with the first in memory, so the checks below see only
    // what went through save().
    VirtualDir reopened;
    reopened.openRoot("fixture", folder, { "*.png" });
    // This local variable hides the helper function shown() for the rest of the test.
    PlainTree shown;
    shown.showVirtualFolder(&reopened);
    QTreeWidgetItem *box = itemNamed(&shown, "Box");
    QVERIFY(box);
    QStringList names;
    for (int i = 0; i < box->childCount(); ++i)
        names << box->child(i)->text(0);
    // Sorted because the test is about which folders exist, not about their order in the view.
    names.sort();
    QCOMPARE(names, QStringList({ "New Folder (0)", "New Folder (1)", "Photos" }));
    QTreeWidgetItem *photos = itemNamed(&shown, "Photos");
    // The two are a.png, which moved along with the renamed folder, and b.png, which was inserted
    // after the rename.
    QCOMPARE(photos->childCount(), 2);
    // Three folders in Box plus Box itself at the top level make 4. A folder Old brought back in
    // either place would make it 5.
    QCOMPARE(box->childCount() + shown.topLevelItemCount(), 4); // nothing re-created under "Old"
}

// With the extension kept, the suffix of the real file name decides and not the one typed. With it
// not kept, a typed suffix is cut off.
void TestResourceTrees::rename_data()
{
    QTest::addColumn<bool>("keepExtension");
    QTest::addColumn<QString>("realName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("suffix added") << true << "img_12.jpg" << "holiday" << "holiday.jpg";
    QTest::newRow("suffix replaced") << true << "img_12.jpg" << "holiday.png" << "holiday.jpg";
    // A slash separates folders in a virtual path, so one left in a name would turn the rename
    // into a move to a folder "a". It becomes an underscore.
    QTest::newRow("separator") << true << "img_12.jpg" << "a/b" << "a_b.jpg";
    // An empty name is refused by going back to the previous one, "Shown". The suffix of the real
    // file is still added to it, hence "Shown.jpg".
    QTest::newRow("empty brings the name back") << true << "img_12.jpg" << "" << "Shown.jpg";
    // The real name has no suffix, so nothing is added, and the space in the typed text is kept.
    QTest::newRow("no suffix") << true << "README" << "read me" << "read me";
    QTest::newRow("pages drop the suffix") << false << "page3.wpml" << "About.wpml" << "About";
}

void TestResourceTrees::rename()
{
    QFETCH(bool, keepExtension);
    QFETCH(QString, realName);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    VirtualDir root;
    VirtualDir *node = root.addFile("Shown", realName, false, 0);
    PlainTree tree;
    // The rule for the extension is set before the item is renamed, as it is applied when the text
    // is set.
    tree.setKeepExtension(keepExtension);
    tree.setReadOnly(false);
    tree.showVirtualFolder(&root);
    QTreeWidgetItem *item = tree.topLevelItem(0);
    // Setting the text of column 0 goes through the same rules as a name typed by the user, so no
    // editor is needed here.
    item->setText(0, typed);
    QCOMPARE(item->text(0), expected);
    QCOMPARE(node->name(), expected);
    // Renaming changes only the shown name. The file name is the key by which pages refer to the
    // resource, so it must come out untouched.
    QCOMPARE(node->fileName(), realName);
}

// The paths expected are sorted by character code, which puts capitals before small letters:
// "A/A1/x" comes before "A/a1". A refused move expects the paths it started from.
void TestResourceTrees::moves_data()
{
    // Tree: A/ (a1, a2, A1/ (x)), B/ (b1), t1, t2.
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<QString>("target"); // empty: the top level
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("after"); // paths of the files
    const QStringList before{ "A/A1/x", "A/a1", "A/a2", "B/b1", "t1", "t2" };
    QTest::newRow("file into folder") << QStringList{ "t1" } << "B" << true
                                      << QStringList{ "A/A1/x", "A/a1", "A/a2", "B/b1", "B/t1", "t2" };
    // A file cannot hold others, so a drop on b1 means the folder it lies in, here B. Both dragged
    // files go there together.
    QTest::newRow("onto a file: its folder") << QStringList{ "t1", "t2" } << "b1" << true
                                             << QStringList{ "A/A1/x", "A/a1", "A/a2", "B/b1", "B/t1", "B/t2" };
    // Items dragged together must share a parent. Here a1 lies in A and b1 in B, so the whole move
    // is refused and neither file goes.
    QTest::newRow("different parents") << QStringList{ "a1", "b1" } << "" << false << before;
    // Dropping a1 on A, where it already lies, would otherwise do nothing. It is read as a wish to
    // take the file out, so it goes to the top level.
    QTest::newRow("on their own folder: one level up")
        << QStringList{ "a1" } << "A" << true << QStringList{ "A/A1/x", "A/a2", "B/b1", "a1", "t1", "t2" };
    // The file is at the top level already and there is no level above, so the move reports that
    // nothing was done.
    QTest::newRow("top level on empty space") << QStringList{ "t1" } << "" << false << before;
    QTest::newRow("folder into another") << QStringList{ "B" } << "A" << true
                                         << QStringList{ "A/A1/x", "A/B/b1", "A/a1", "A/a2", "t1", "t2" };
    // A folder moved below itself would be cut off from the root along with all it holds, so the
    // tree has to refuse it. The next row reaches the same case by way of a file in the inner
    // folder.
    QTest::newRow("folder onto its own descendant") << QStringList{ "A" } << "A1" << false << before;
    QTest::newRow("folder onto a file inside it") << QStringList{ "A" } << "x" << false << before;
}

void TestResourceTrees::moves()
{
    QFETCH(QStringList, dragged);
    QFETCH(QString, target);
    QFETCH(bool, done);
    QFETCH(QStringList, after);
    VirtualDir root;
    // The key is the last part of the path, so "A/A1/x" has the key x. The shown names are the
    // same and unique, which itemNamed() relies on.
    for (const QString &path : QStringList{ "A/a1", "A/a2", "A/A1/x", "B/b1", "t1", "t2" })
        root.addFile(path, QString(path).section('/', -1), false, 0);
    PlainTree tree;
    tree.setReadOnly(false);
    tree.showVirtualFolder(&root);
    QList<QTreeWidgetItem *> items;
    for (const QString &name : dragged)
        items.append(itemNamed(&tree, name));
    // A null target stands for the empty space of the view, that is, the top level. The return
    // value has to agree with whether anything moved.
    QCOMPARE(tree.moveItems(items, target.isEmpty() ? nullptr : itemNamed(&tree, target)), done);
    // These paths come from the nodes, so they show that the virtual folder itself changed.
    QStringList paths;
    for (const VirtualFileEntry &entry : root.entries())
        paths.append(entry.virtualPath() + entry.virtualName());
    paths.sort();
    QCOMPARE(paths, after);
    // The view shows the same tree.
    tree.showVirtualFolder(&root);
    QStringList viewed;
    // Folders are left out, recognised by the slash that shown() adds, because the expected list
    // holds files only.
    for (const QString &text : shown(&tree))
        if (!text.endsWith('/'))
            viewed.append(text);
    viewed.sort();
    QCOMPARE(viewed, after);
}

// A dropped folder is replaced by what lies directly in it. Its subfolder stays in the list as a
// folder, so deep.txt does not appear by itself. The web address is not a local file and is left
// out.
void TestResourceTrees::droppedFolderGivesOneLevel()
{
    QTemporaryDir dir;
    FileFixture::writeFile(dir.path() + "/drop/one.txt", "1");
    FileFixture::writeFile(dir.path() + "/drop/two.txt", "2");
    FileFixture::writeFile(dir.path() + "/drop/sub/deep.txt", "3");
    FileFixture::writeFile(dir.path() + "/single.txt", "4");
    QStringList paths = VirtualTreeView::droppedPaths(
        { QUrl::fromLocalFile(dir.path() + "/drop"), QUrl::fromLocalFile(dir.path() + "/single.txt"),
          QUrl("https://example.org/x.txt") });
    // The temporary folder has another name on each run, so the paths are made relative to it
    // before they are compared.
    for (QString &path : paths)
        path = QDir(dir.path()).relativeFilePath(path);
    paths.sort();
    QCOMPARE(paths, (QStringList{ "drop/one.txt", "drop/sub", "drop/two.txt", "single.txt" }));
}

// Follows one copied file to each place where it has to appear: the bytes on disk, the item in the
// tree, the entry in memory and the registry file.
void TestResourceTrees::copyWritesFileAndRegistry()
{
    FixtureSite site;
    QTemporaryDir source;
    FileFixture::writeFile(source.path() + "/Rapport annuel.pdf", "report bytes");
    ResourcesFilesTreeView tree;
    tree.setProject(&site.project);
    tree.setReadOnly(false);
    tree.loadProjectFiles();
    QVERIFY(tree.copyFiles({ source.path() + "/Rapport annuel.pdf" }));
    // The space of the file name is written as _20 in the key, while the item goes on showing the
    // name with its space.
    const QString key = "Rapport_20annuel.pdf";
    QCOMPARE(FileFixture::readFile(site.files() + key), QByteArray("report bytes"));
    QVERIFY(tree.findItem(key));
    QCOMPARE(tree.currentItem()->key(), key);
    QCOMPARE(tree.currentItem()->text(0), QStringLiteral("Rapport annuel.pdf"));
    FileInfoItem entry;
    // The entry is an output argument: find() fills it in and tells by its result whether the key
    // is known. The source recorded is the full path the file was copied from.
    QVERIFY(site.project.filesInfo().find(key, entry));
    QCOMPARE(entry.fileSource(), source.path() + "/Rapport annuel.pdf");

    const QString registry = site.files() + "$files_info.xml";
    QProcess xmllint;
    // The expression accepts the key as an element or as an attribute. string() gives a text even
    // where nothing matches, so the exit code says that the registry could be read and queried;
    // the byte search at the end settles whether the key is there.
    xmllint.start("xmllint", { "--xpath", "string(//*[key='" + key + "' or @key='" + key + "']/file_source | //*[@key='"
                                                + key + "']/@file_source)",
                               registry });
    // This needs the xmllint program to be installed: if it cannot be started, waiting for it
    // fails and so does the test.
    QVERIFY(xmllint.waitForFinished());
    QCOMPARE(xmllint.exitCode(), 0);
    QProcess wellFormed;
    // With --noout the program only parses, so an exit code of 0 means that the registry is
    // well-formed XML.
    wellFormed.start("xmllint", { "--noout", registry });
    QVERIFY(wellFormed.waitForFinished());
    QCOMPARE(wellFormed.exitCode(), 0);
    QVERIFY(FileFixture::readFile(registry).contains(key.toUtf8()));
}

// Two files with the name of an existing resource: one with other content, which must get a key of
// its own, and one with the same content, which must add nothing.
void TestResourceTrees::copyNeverOverwritesAnotherResource()
{
    FixtureSite site;
    QTemporaryDir source;
    FileFixture::writeFile(source.path() + "/notes.txt", "other notes");
    FileFixture::writeFile(source.path() + "/same/notes.txt", "notes");
    ResourcesFilesTreeView tree;
    tree.setProject(&site.project);
    tree.setReadOnly(false);
    tree.loadProjectFiles();
    const int before = site.project.filesVirtualDir()->fileNames().size();
    // Same name, other bytes: a key of its own; the resource stays.
    QVERIFY(tree.copyFiles({ source.path() + "/notes.txt" }));
    QCOMPARE(FileFixture::readFile(site.files() + "notes.txt"), QByteArray("notes"));
    // The number goes before the suffix, so notes.txt becomes notes0.txt and keeps its type.
    QCOMPARE(FileFixture::readFile(site.files() + "notes0.txt"), QByteArray("other notes"));
    // Same name and bytes: nothing added.
    QVERIFY(tree.copyFiles({ source.path() + "/same/notes.txt" }));
    // Two copies were asked for and both calls reported success, yet only the one with new content
    // added a key.
    QCOMPARE(site.project.filesVirtualDir()->fileNames().size(), before + 1);

}

void TestResourceTrees::importIntoTreeFolders()
{
    FixtureSite site;
    QTemporaryDir source;
    QStringList three;
    // The low byte of the colour gives the file name: 0x11, 0x22 and 0x33 make img17.png,
    // img34.png and img51.png. Different colours also mean different bytes, so the three count as
    // three pictures.
    for (QRgb colour : { 0xff111111u, 0xff222222u, 0xff333333u }) {
        const QString path = source.path() + QStringLiteral("/img%1.png").arg(colour & 0xff);
        FileFixture::writeFile(path, pngBytes(colour));
        three.append(path);
    }
    ResourcesImagesTreeView tree;
    tree.setProject(&site.project);
    tree.loadProjectImages();
    QVERIFY(tree.importImages(three));
    // Several images imported at once go into a new folder named after the one they came from.
    const QString batch = QStringLiteral("Image import (%1)").arg(QFileInfo(source.path()).fileName());
    QVERIFY(itemNamed(&tree, batch));
    QCOMPARE(itemNamed(&tree, batch)->childCount(), 3);
    // The imported images are left selected, so the user can go on working with them as a group.
    QCOMPARE(tree.selectedKeys().size(), 3);

    // One image with a folder current goes into that folder.
    const QString single = source.path() + "/single.png";
    FileFixture::writeFile(single, pngBytes(0xff444444));
    tree.setCurrentItem(itemNamed(&tree, batch));
    QVERIFY(tree.importImages({ single }));
    // The fourth child shows that the single image joined the current folder and that no second
    // import folder was made for it.
    QCOMPARE(itemNamed(&tree, batch)->childCount(), 4);
    // A text file is no image.
    FileFixture::writeFile(source.path() + "/x.txt", "x");
    QVERIFY(!tree.importImages({ source.path() + "/x.txt" }));
}

void TestResourceTrees::addThroughTheFileDialog()
{
    FixtureSite site;
    QTemporaryDir source;
    FileFixture::writeFile(source.path() + "/guide.pdf", "guide");
    FileFixture::writeFile(source.path() + "/logo.png", pngBytes(0xff123456));
    // Takes the place of the user: answers are queued before the call that will ask for them, and
    // asked() keeps each question for checking afterwards.
    ScriptedAnswerer answers;

    ResourcesFilesTreeView files;
    files.setProject(&site.project);
    files.setReadOnly(false);
    files.loadProjectFiles();
    files.fileFilters = QStringList{ "PDF (*.pdf)", "Any files (*)" };
    files.setImportFolder(source.path());
    // Only existing files are kept.
    answers.pushFiles({ source.path() + "/guide.pdf", source.path() + "/missing.pdf" });
    files.addNewResources();
    QCOMPARE(answers.asked().last().kind, ModalQuestion::OpenFiles);
    // The filters go to the dialog as one text with a line break between them, in the order they
    // were given.
    QCOMPARE(answers.asked().last().filter, QStringLiteral("PDF (*.pdf)\nAny files (*)"));
    // The folder was set without a slash at the end and reaches the dialog with one.
    QCOMPARE(answers.asked().last().directory, source.path() + "/");
    QCOMPARE(FileFixture::readFile(site.files() + "guide.pdf"), QByteArray("guide"));

    ResourcesImagesTreeView images;
    images.setProject(&site.project);
    images.loadProjectImages();
    answers.pushFiles({ source.path() + "/logo.png" });
    images.addNewResources();
    QVERIFY(answers.asked().last().filter.startsWith("Images (*."));
    // With no folder used yet, the pictures folder or, where it is missing,
    // one that exists: never the program's own.
    const QString opened = answers.asked().last().directory;
    QVERIFY(QFileInfo(opened).isDir());
    QVERIFY(QFileInfo(opened).isAbsolute());
    QVERIFY(QDir(opened) != QDir(QCoreApplication::applicationDirPath()));
    // The key of the added image has tmsrl_ before the file name, so the tree must be searched for
    // that and not for logo.png.
    QVERIFY(images.findItem("tmsrl_logo.png"));

    // A drop of files from outside adds them the same way.
    QMimeData drop;
    drop.setUrls({ QUrl::fromLocalFile(source.path() + "/guide.pdf") });
    // The drop holds only the address of the file, so the content written here, after the drop was
    // made, is what gets copied. It differs from the guide.pdf already added, and so the file goes
    // under guide0.pdf.
    FileFixture::writeFile(source.path() + "/guide.pdf", "guide, second edition");
    // A null target item means a drop on the empty part of the tree.
    QVERIFY(files.dropOnItem(&drop, nullptr));
    QCOMPARE(FileFixture::readFile(site.files() + "guide0.pdf"), QByteArray("guide, second edition"));
}

// Removing an image that a page uses takes two rounds here: a refusal that must leave everything
// as it was, then a consent that must also clear the reference in the page.
void TestResourceTrees::removeUsedImageAsks()
{
    FixtureSite site;
    // A page name is shown as text, never as mark-up.
    site.project.pagesVirtualDir()->findFile("p1.wpml")->setName("<i>Home & co</i>");
    ResourcesImagesTreeView tree;
    tree.setProject(&site.project);
    tree.loadProjectImages();
    // Tells the tree that the current page is saved. cleaning() shows what the tree answers when
    // it is not.
    tree.setPageSaved(true);
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Cancel);
    tree.setCurrentItem(tree.findItem("a.png"));
    tree.removeElements();
    QCOMPARE(answers.asked().size(), 1);
    // The page name has its angle brackets and ampersand escaped, while the line breaks around it
    // remain real mark-up. Unescaped, the name would be shown as "Home & co" in italics.
    QCOMPARE(answers.asked().at(0).text,
             QStringLiteral("Warning this element is used in 1 page(s)<br>&lt;i&gt;Home &amp; co&lt;/i&gt;<br>"));
    QVERIFY(QFile::exists(site.images() + "a.png"));
    QVERIFY(tree.findItem("a.png"));

    // The two answers are used up in the order they are queued: the first consents to removing a
    // used element, the second closes the report.
    answers.pushCode(QDialogButtonBox::Ok); // used-element question
    answers.pushCode(QDialogButtonBox::Ok); // report
    tree.setCurrentItem(tree.findItem("a.png"));
    tree.removeElements();
    // The removal has to reach the file, the item and the node. One left behind would show a
    // resource that is gone or bring it back on the next listing.
    QVERIFY(!QFile::exists(site.images() + "a.png"));
    QVERIFY(!tree.findItem("a.png"));
    QVERIFY(!site.project.imagesVirtualDir()->findFile("a.png"));
    QCOMPARE(answers.asked().last().text, QStringLiteral("1/1 element was removed"));
    // The page no longer refers to it.
    QVERIFY(site.project.page("p1.wpml", true)->pageProperties().image().ref().isEmpty());
}

// Removes four images that each end differently and checks that the report puts each one in the
// right group.
void TestResourceTrees::removeReportCountsUsedAndDiskErrors()
{
    FixtureSite site;
    // A key whose "file" cannot be deleted: a folder holding something.
    FileFixture::writeFile(site.images() + "stuck.png/inside", "x");
    // The node is added before the tree loads, so the tree shows it like any other image. Its name
    // on disk belongs to a folder with content, which deleting a file cannot remove.
    site.project.imagesVirtualDir()->addFile("stuck.png", "stuck.png", false, 0);
    // A key whose file is already gone.
    site.project.imagesVirtualDir()->addFile("gone.png", "gone.png", false, 0);
    ResourcesImagesTreeView tree;
    tree.setProject(&site.project);
    tree.loadProjectImages();
    tree.setPageSaved(true);
    for (const QString &key : QStringList{ "b.png", "c.png", "stuck.png", "gone.png" })
        tree.findItem(key)->setSelected(true);
    // Without NoUpdate, making an item current would replace the selection of four by that one
    // item.
    tree.setCurrentItem(tree.findItem("b.png"), 0, QItemSelectionModel::NoUpdate);
    ScriptedAnswerer answers;
    // One answer for the question about removing the four and one for the report.
    answers.pushCode(QDialogButtonBox::Ok);
    answers.pushCode(QDialogButtonBox::Ok);
    tree.removeElements();
    QCOMPARE(answers.asked().size(), 2);
    QVERIFY(answers.asked().at(0).text.contains("<b>4 image(s)</b>"));
    // The counts add up to the four selected: b.png and gone.png are removed, c.png stays because
    // p2.wpml uses it, and stuck.png stays because of the disk. A file already missing counts as
    // removed, since the aim is reached.
    QCOMPARE(answers.asked().at(1).text,
             QStringLiteral("2/4 elements was removed<br />1 element no removed because used in site"
                            "<br />1 element(s) could not be deleted from the disk"));
    QVERIFY(!QFile::exists(site.images() + "b.png"));
    QVERIFY(QFile::exists(site.images() + "c.png"));
    QVERIFY(tree.findItem("c.png"));
    // What could not be deleted keeps its item, so the tree goes on agreeing with the disk.
    QVERIFY(tree.findItem("stuck.png"));
    QVERIFY(!tree.findItem("gone.png"));
}

// Read-only has to hold at both ways in: the Delete key and a direct call of removeElements().
void TestResourceTrees::readOnlyTreeRemovesNothing()
{
    FixtureSite site;
    ResourcesImagesTreeView tree;
    tree.setProject(&site.project);
    tree.loadProjectImages();
    tree.setPageSaved(true);
    tree.setReadOnly(true);
    tree.setCurrentItem(tree.findItem("b.png"));
    ScriptedAnswerer answers;
    // Consent is queued on purpose: if the tree did ask, it would be told to go ahead, and the
    // checks on the questions and on the file would both notice.
    answers.pushCode(QDialogButtonBox::Ok);
    answers.pushCode(QDialogButtonBox::Ok);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The event is sent straight to the tree and handled before the call returns, so neither a
    // visible window nor keyboard focus is needed.
    QApplication::sendEvent(&tree, &del);
    tree.removeElements();
    QVERIFY(answers.asked().isEmpty());
    QVERIFY(QFile::exists(site.images() + "b.png"));
}

// Goes through the answers cleaning can give: refused, carried out, nothing to do, and not allowed
// because the page is not saved.
void TestResourceTrees::cleaning()
{
    FixtureSite site;
    ResourcesImagesTreeView tree;
    tree.setProject(&site.project);
    tree.loadProjectImages();
    tree.setPageSaved(true);
    ScriptedAnswerer answers;
    // No: nothing changes.
    answers.pushCode(QDialogButtonBox::No);
    tree.cleanObsoleteElements();
    // The one element found is b.png, the only image of the fixture that no page refers to.
    QCOMPARE(answers.asked().at(0).text, QStringLiteral("found 1 obsolete elements, confirm delete this ?"));
    QVERIFY(QFile::exists(site.images() + "b.png"));

    // An empty folder at the top level goes with the obsolete files.
    tree.createNewFolder();
    answers.pushCode(QDialogButtonBox::Yes);
    answers.pushCode(QDialogButtonBox::Ok);
    tree.cleanObsoleteElements();
    // The count is still 1: the empty folder is taken away as well but is not counted as an
    // element.
    QCOMPARE(answers.asked().last().text, QStringLiteral("1 obsolete elements was removed"));
    QVERIFY(!QFile::exists(site.images() + "b.png"));
    QCOMPARE(shown(&tree), (QStringList{ "a.png", "c.png" }));

    // Only one answer is queued, because with nothing obsolete there is a message and no question
    // to confirm.
    answers.pushCode(QDialogButtonBox::Ok);
    tree.cleanObsoleteElements();
    QCOMPARE(answers.asked().last().text, QStringLiteral("no obsolete elements"));

    // Without a saved page nothing is done.
    tree.setPageSaved(false);
    answers.pushCode(QDialogButtonBox::Ok);
    tree.cleanObsoleteElements();
    QCOMPARE(answers.asked().last().text, QStringLiteral("page have to be saved to perform this operation"));
}

// Refreshing replaces the content of one file under its old key. The test tries it with nothing
// selected, with two files, with one file, and with a source that does not exist.
void TestResourceTrees::refreshFileMessagesAndReplacement()
{
    FixtureSite site;
    ResourcesFilesTreeView tree;
    tree.setProject(&site.project);
    tree.setReadOnly(false);
    // Several files must be selectable at once for the second message to come up.
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree.setPageSaved(true);
    tree.loadProjectFiles();
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    tree.refreshFile();
    QCOMPARE(answers.asked().last().text, QStringLiteral("you have to select 1 file to refresh!"));

    tree.findItem("doc.pdf")->setSelected(true);
    tree.findItem("notes.txt")->setSelected(true);
    // NoUpdate keeps notes.txt selected while doc.pdf becomes current, so that two files are
    // selected when the refresh is asked for.
    tree.setCurrentItem(tree.findItem("doc.pdf"), 0, QItemSelectionModel::NoUpdate);
    answers.pushCode(QDialogButtonBox::Ok);
    tree.refreshFile();
    QCOMPARE(answers.asked().last().text, QStringLiteral("can't refresh more than 1 file!"));

    tree.clearSelection();
    tree.setCurrentItem(tree.findItem("doc.pdf"));
    QTemporaryDir source;
    FileFixture::writeFile(source.path() + "/new.pdf", "fresh content");
    answers.pushFiles({ source.path() + "/new.pdf" });
    tree.refreshFile();
    QCOMPARE(answers.asked().last().kind, ModalQuestion::OpenFile);
    // The first filter is built from the suffix of the file being refreshed, so the dialog offers
    // files of the same kind first.
    QCOMPARE(answers.asked().last().filter, QStringLiteral("Files (*.pdf)\nAny files (*)"));
    // The new content goes under the old key although the source has another name, so pages that
    // refer to doc.pdf need no change.
    QCOMPARE(FileFixture::readFile(site.files() + "doc.pdf"), QByteArray("fresh content"));
    FileInfoItem entry;
    QVERIFY(site.project.filesInfo().find("doc.pdf", entry));
    QCOMPARE(entry.fileSource(), source.path() + "/new.pdf");
    QVERIFY(!entry.idModif().isEmpty());
    // "fresh content" has 13 characters where the fixture's file had 16, so the size column has
    // been brought up to date as well.
    QCOMPARE(tree.findItem("doc.pdf")->text(1), QStringLiteral("13 B"));

    // A copy that fails leaves the old file in place.
    tree.setCurrentItem(tree.findItem("doc.pdf"));
    answers.pushFiles({ source.path() + "/missing.pdf" });
    // The source is missing, so the copy fails and a message follows, which needs an answer of its
    // own.
    answers.pushCode(QDialogButtonBox::Ok);
    tree.refreshFile();
    QCOMPARE(FileFixture::readFile(site.files() + "doc.pdf"), QByteArray("fresh content"));
    // No file named with the $refresh_ prefix may stay behind, neither from the refresh that
    // worked nor from the one that failed.
    QVERIFY(QDir(site.files()).entryList({ "$refresh_*" }, QDir::Files).isEmpty());
}

void TestResourceTrees::headerButtons()
{
    QTreeWidget owner;
    auto *header = new StylizedHeaderView("Pages", &owner);
    owner.setHeader(header);
    QAction first("first");
    QAction last("last");
    last.setToolTip("Add");
    header->addAction(&first, QString());
    header->addAction(&last, QString());
    // The size is set by hand because the places of the buttons follow from it: each is a square
    // as high as the header, lined up from the right edge.
    header->resize(200, 20);
    QCOMPARE(header->actionRect(0), QRect(180, 0, 20, 20));
    // The first square starts at 200 - 20 = 180. The next starts at 161 and not 160, so neighbours
    // share one column of pixels.
    QCOMPARE(header->actionRect(1), QRect(161, 0, 20, 20));
    int triggered = 0;
    connect(&first, &QAction::triggered, this, [&] { ++triggered; });
    const Qt::SortOrder order = header->sortIndicatorOrder();
    // The point at x = 165 lies in the rectangle with index 1 only, and it is the action added
    // first that must fire. The rectangles are thus numbered from the right, with the action added
    // last at the right edge.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(165, 10));
    // This point is on the bare header, outside both buttons, so it must not trigger the action.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(triggered, 1);
    // Neither click may turn the sort order round, as a click on an ordinary header could.
    QCOMPARE(header->sortIndicatorOrder(), order);
}

void TestResourceTrees::columnsAndKeys()
{
    FixtureSite site;
    ResourcesImagesTreeView tree;
    tree.setProject(&site.project);
    tree.loadProjectImages();
    QCOMPARE(tree.headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(tree.headerItem()->text(3), QStringLiteral("Original file"));
    VirtualTreeViewItem *c = tree.findItem("c.png");
    QVERIFY(c);
    QCOMPARE(c->text(3), QStringLiteral("c.png"));
    // The size is read from the file on disk rather than written as a number, since the length of
    // the PNG depends on the encoder.
    QCOMPARE(c->text(1), QStringLiteral("%1 B").arg(QFileInfo(site.images() + "c.png").size()));
    QCOMPARE(c->text(2), QLocale::system().toString(QFileInfo(site.images() + "c.png").lastModified(),
                                                    QLocale::ShortFormat));
    tree.selectKeys({ "a.png", "c.png" });
    // Of several keys selected, the last one becomes the current item.
    QCOMPARE(tree.currentItem()->key(), QStringLiteral("c.png"));
    tree.selectKeys({});
    QVERIFY(tree.selectedKeys().isEmpty());
    QString target;
    // The tree keeps the address of this string and writes the current key to it.
    tree.setCurrentKeyTarget(&target);
    QSignalSpy current(&tree, &VirtualTreeView::sig_current_changed);
    // With false, the key is set quietly: no signal is sent and the string is not written. With
    // true, both happen, as the next step shows.
    tree.setCurrentKey("a.png", false);
    QCOMPARE(current.count(), 0);
    QVERIFY(target.isEmpty());
    tree.setCurrentKey("b.png", true);
    QCOMPARE(current.count(), 1);
    QCOMPARE(target, QStringLiteral("b.png"));
    tree.setCurrentKey("absent.png", true);
    // A key the tree does not have leaves no item current, so the previous choice of b.png does
    // not stand in for it.
    QVERIFY(!tree.currentItem());
}

// A large folder is shown a slice at a time from the event loop: it ends
// exactly as a filling in one go shows it, in every order the header can
// ask (items of the same size stay in the folder's order), told once.
// Whatever else fills or clears the tree meanwhile wins, and the rest of the
// slices add nothing to it.
void TestResourceTrees::fillingInSlices_data()
{
    // Names what is done to the tree while the slices are still coming; an empty text lets the
    // filling run to its end.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("folderOrdering");
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("nothing") << QString() << true << 0 << Qt::DescendingOrder;
    QTest::newRow("header flipped") << QString() << true << 0 << Qt::AscendingOrder;
    QTest::newRow("files first") << QString() << false << 0 << Qt::DescendingOrder;
    QTest::newRow("by size") << QString() << true << 1 << Qt::AscendingOrder;
    QTest::newRow("tree cleared") << QStringLiteral("clear") << true << 0 << Qt::DescendingOrder;
    QTest::newRow("another folder shown") << QStringLiteral("other") << true << 0 << Qt::DescendingOrder;
    QTest::newRow("filled again in slices") << QStringLiteral("again") << true << 0 << Qt::DescendingOrder;
}

void TestResourceTrees::fillingInSlices()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, folderOrdering);
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    VirtualDir root;
    addManyFiles(root);
    VirtualDir other;
    other.addFile(QStringLiteral("only"), QStringLiteral("o"), false, 0);
    PlainTree reference;
    reference.setColumnCount(4);
    reference.setFolderOrdering(folderOrdering);
    // The indicator is set before filling, so both ways of filling have to follow it by
    // themselves.
    reference.header()->setSortIndicator(column, order);
    reference.showVirtualFolder(&root);
    const QStringList whole = shown(&reference);
    QCOMPARE(whole.size(), 250 + 1 + 120);
    reference.showVirtualFolder(&other);
    // The reference tree is used a second time to get the listing of the other folder. It no
    // longer shows the large one from here on.
    const QStringList otherShown = shown(&reference);

    SlowTree tree;
    tree.setColumnCount(4);
    tree.setFolderOrdering(folderOrdering);
    tree.header()->setSortIndicator(column, order);
    // The spy is set up before the filling starts, so a signal sent too early would be counted.
    QSignalSpy filled(&tree, &VirtualTreeView::sig_filled);
    tree.showVirtualFolderInSlices(&root);
    QVERIFY(tree.isFilling());
    // On return only part of the items are there, and the rest wait for the event loop. Without
    // the slow items a fast machine might finish within the first slice.
    QVERIFY(itemCount(&tree) < whole.size());
    QCOMPARE(filled.count(), 0);

    QStringList expected = whole;
    int fills = 1;
    if (meanwhile == QLatin1String("clear")) {
        tree.clear();
        expected.clear();
        // A filling that was cut short never reports that it is done, hence 0 signals.
        fills = 0;
    } else if (meanwhile == QLatin1String("other")) {
        tree.showVirtualFolder(&other);
        expected = otherShown;
        // Showing a folder in one go sends no signal either, and the filling it replaces stays
        // silent.
        fills = 0;
    } else if (meanwhile == QLatin1String("again")) {
        // The second filling takes the place of the first. Slices left from the first would show
        // up as doubled items or as a second signal, and both are checked below.
        tree.showVirtualFolderInSlices(&root);
    }
    // The waiting macro runs the event loop between its attempts, which is what lets the remaining
    // slices come in.
    QTRY_VERIFY(!tree.isFilling());
    // Sorting and repainting have to be on again in all cases, also after a filling that was
    // broken off.
    QTRY_VERIFY(tree.isSortingEnabled() && tree.updatesEnabled());
    QCOMPARE(shown(&tree), expected);
    QCOMPARE(filled.count(), fills);
    // Sorting is on as the header says: a header click sorts again.
    QCOMPARE(tree.sortColumn(), column);
    QCOMPARE(tree.header()->sortIndicatorOrder(), order);
    if (meanwhile.isEmpty()) {
        const Qt::SortOrder flipped = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        tree.header()->setSortIndicator(column, flipped);
        // The reference was showing the other folder, so it gets the large one again before its
        // header is flipped the same way.
        reference.showVirtualFolder(&root);
        reference.header()->setSortIndicator(column, flipped);
        QCOMPARE(shown(&tree), shown(&reference));
    }
}

// A node added to the shown folder gets its item where a listing from
// scratch would show it, in every order the header can ask; a file's item
// and node are removed together. The other items stay the very items they
// were. A tree still filling, or a node whose folder has no item yet, is
// left to the caller to show again.
void TestResourceTrees::oneItemPlacedOrRemoved_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("folderOrdering");
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<bool>("filling");
    QTest::addColumn<bool>("placed");
    // "top 100x" belongs between "top 100" and "top 101", in the middle of the list, so an item
    // put merely at the start or the end would be noticed.
    QTest::newRow("top level") << "top 100x" << "t7" << true << 0 << Qt::DescendingOrder << false << true;
    QTest::newRow("first of all") << "A first" << "t8" << true << 0 << Qt::DescendingOrder << false << true;
    QTest::newRow("inside a folder") << "inner/in 050x" << "i3" << true << 0 << Qt::DescendingOrder << false << true;
    QTest::newRow("header flipped") << "top 100x" << "i4" << true << 0 << Qt::AscendingOrder << false << true;
    QTest::newRow("files first") << "top 100x" << "t9" << false << 0 << Qt::DescendingOrder << false << true;
    QTest::newRow("by size") << "inner/in 050x" << "t10" << true << 1 << Qt::AscendingOrder << false << true;
    // The added path creates the folder "fresh" among the nodes, but the tree has no item for it
    // to put the file under, so nothing is placed.
    QTest::newRow("in a new folder") << "fresh/x" << "t11" << true << 0 << Qt::DescendingOrder << false << false;
    QTest::newRow("tree filling") << "top 100x" << "t12" << true << 0 << Qt::DescendingOrder << true << false;
}

void TestResourceTrees::oneItemPlacedOrRemoved()
{
    QFETCH(QString, path);
    QFETCH(QString, removed);
    QFETCH(bool, folderOrdering);
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(bool, filling);
    QFETCH(bool, placed);
    VirtualDir root;
    addManyFiles(root);
    // Both trees get their columns and order from here, so a difference between them can only come
    // from how they were filled.
    const auto setUp = [&](VirtualTreeView &tree) {
        tree.setColumnCount(4);
        tree.setFolderOrdering(folderOrdering);
        tree.header()->setSortIndicator(column, order);
    };
    SlowTree tree;
    setUp(tree);
    if (filling)
        tree.showVirtualFolderInSlices(&root);
    else
        tree.showVirtualFolder(&root);
    // Maps each key, or the name in the case of a folder, to the serial number of its item. An
    // item that was deleted and made again would look the same but have another number.
    const auto serials = [&] {
        QHash<QString, quint64> bySerial;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            auto *item = static_cast<VirtualTreeViewItem *>(*it);
            bySerial.insert(item->isFolder() ? item->text(0) : item->key(), item->serial());
        }
        return bySerial;
    };
    const QHash<QString, quint64> before = serials();
    // This adds only the node. The tree knows nothing of it until placeAddedNode() is called.
    VirtualDir *node = root.addFile(path, QStringLiteral("added"), false, 0);
    VirtualTreeViewItem *item = tree.placeAddedNode(node);
    if (!placed) {
        QVERIFY(!item);
        // A refusal must leave the tree exactly as it was, with no half-placed item.
        QCOMPARE(serials(), before);
        if (filling) {
            // A tree that is filling refuses to remove as well, and then the node must stay too,
            // or the two would no longer match.
            QVERIFY(!tree.removeFileItem(removed));
            QVERIFY(root.findFile(removed));
        }
        return;
    }
    QVERIFY(item);
    QCOMPARE(item->key(), QStringLiteral("added"));
    // Placing a node that has its item already gives null instead of a second item for the same
    // file.
    QVERIFY(!tree.placeAddedNode(node));
    // Sorting is on again, and nothing sorts the tree afterwards.
    QVERIFY(tree.isSortingEnabled() && tree.updatesEnabled());
    // Lets waiting events run first, so a sort put off until later would show up in the
    // comparison.
    QCoreApplication::processEvents();
    PlainTree reference;
    setUp(reference);
    reference.showVirtualFolder(&root);
    QCOMPARE(shown(&tree), shown(&reference));
    // Exactly one new item is expected, and the serial numbers from before must all still be
    // there.
    QHash<QString, quint64> expected = before;
    expected.insert(QStringLiteral("added"), item->serial());
    QCOMPARE(serials(), expected);

    // An unknown key is reported as not removed and changes nothing.
    QVERIFY(!tree.removeFileItem(QStringLiteral("absent")));
    QVERIFY(tree.removeFileItem(removed));
    QVERIFY(!root.findFile(removed));
    QCoreApplication::processEvents();
    reference.showVirtualFolder(&root);
    QCOMPARE(shown(&tree), shown(&reference));
    expected.remove(removed);
    QCOMPARE(serials(), expected);
}

// Whatever changes the items (the tree's operations, the toolkit's own
// calls on it, a refill, a clear), every key the tree shows finds its item,
// the first in the view's order, and a key no item shows finds nothing: a
// lookup that kept a key that went would hand out a deleted item.
void TestResourceTrees::keysFindTheirItems_data()
{
    // Tree: A/ (a1, a2, A1/ (x)), B/ (b1), t1, t2; another folder: o1,
    // t1, and 370 files (addManyFiles).
    QTest::addColumn<QString>("operation");
    // Keys that must find nothing once the operation is over. Keys still shown are checked
    // separately for each row, so only the lost ones are named.
    QTest::addColumn<QStringList>("gone");
    QTest::newRow("placed at the top") << "place n1" << QStringList{};
    QTest::newRow("placed in a folder") << "place A/n1" << QStringList{};
    QTest::newRow("removed by key") << "remove a1" << QStringList{"a1"};
    QTest::newRow("deleted with its file") << "delete file t1" << QStringList{"t1"};
    QTest::newRow("item deleted") << "delete item b1" << QStringList{"b1"};
    QTest::newRow("folder deleted with its files") << "delete item A" << QStringList{"a1", "a2", "x"};
    QTest::newRow("taken out") << "take t2" << QStringList{"t2"};
    QTest::newRow("taken out of a folder") << "take a2" << QStringList{"a2"};
    QTest::newRow("folder taken out") << "take A" << QStringList{"a1", "a2", "x"};
    QTest::newRow("taken out and put back") << "take back t2" << QStringList{};
    QTest::newRow("file moved into a folder") << "move t1 B" << QStringList{};
    QTest::newRow("folder moved into another") << "move B A" << QStringList{};
    QTest::newRow("renamed") << "rename t1" << QStringList{};
    QTest::newRow("header flipped") << "flip" << QStringList{};
    // The file at the path t1 is replaced by another with the same shown name but the key t1b, so
    // a lookup going by name would be caught out.
    QTest::newRow("same name, another key") << "rekey t1" << QStringList{"t1"};
    QTest::newRow("one file shown twice") << "place A/t1" << QStringList{};
    // The keys t1 and t2 are not listed as gone, because addManyFiles() creates files with those
    // keys in the other folder too.
    QTest::newRow("refilled with another folder") << "refill" << QStringList{"a1", "a2", "x", "b1"};
    QTest::newRow("refilled in slices") << "refill in slices" << QStringList{"a1", "a2", "x", "b1"};
    // Besides a1 from the first folder, this names o1 and t0 from the second, which may have been
    // shown already when the tree is cleared.
    QTest::newRow("refill in slices cleared") << "refill in slices, clear" << QStringList{"a1", "o1", "t0"};
    QTest::newRow("cleared") << "clear" << QStringList{"a1", "a2", "x", "b1", "t1", "t2"};
    QTest::newRow("released") << "release" << QStringList{"a1", "a2", "x", "b1", "t1", "t2"};
    QTest::newRow("another site given") << "site" << QStringList{"a1", "a2", "x", "b1", "t1", "t2"};
}

void TestResourceTrees::keysFindTheirItems()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, gone);
    QTemporaryDir folder;
    VirtualDir root;
    for (const QString &path : QStringList{"A/a1", "A/a2", "A/A1/x", "B/b1", "t1", "t2"})
        root.addFile(path, QString(path).section('/', -1), false, 0);
    VirtualDir other;
    other.addFile(QStringLiteral("o1"), QStringLiteral("o1"), false, 0);
    other.addFile(QStringLiteral("t1"), QStringLiteral("t1"), false, 0);
    addManyFiles(other);
    SlowTree tree;
    tree.setColumnCount(4);
    tree.setReadOnly(false);
    tree.setRootFolder(folder.path() + "/");
    tree.showVirtualFolder(&root);
    // Collects the keys of both folders, so that a key left over from either one can be asked for
    // after any operation.
    QSet<QString> known;
    for (const VirtualDir *shownFolder : {&root, &other})
        for (const QString &key : shownFolder->fileNames())
            known.insert(key);

    // Every key shown finds the first item of it in the view's order; every
    // other key ever known finds nothing.
    const auto keysFound = [&](const char *when) {
        // Built by walking the tree itself and not through the lookup being tested. The walk
        // follows the view's order, so the first item met for a key is the one that must be found.
        QHash<QString, VirtualTreeViewItem *> first;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            auto *item = static_cast<VirtualTreeViewItem *>(*it);
            if (!item->isFolder() && !first.contains(item->key()))
                first.insert(item->key(), item);
        }
        for (auto it = first.cbegin(); it != first.cend(); ++it)
            if (tree.findItem(it.key()) != it.value())
                return QStringLiteral("%1: %2 does not find its item").arg(when, it.key());
        for (const QString &key : std::as_const(known))
            if (!first.contains(key) && tree.findItem(key))
                return QStringLiteral("%1: %2 finds an item no longer shown").arg(when, key);
        // An empty text means that all is well. The function hands back a message because the
        // checking macros leave with a plain return, which does not fit a function that returns a
        // value.
        return QString();
    };
    const QString before = keysFound("before");
    QVERIFY2(before.isEmpty(), qPrintable(before));

    // The operation is a small command: "delete file t1" gives the verb "delete", the word "file"
    // and the key t1. value() gives an empty text where a word is missing, so "clear" and "flip"
    // need no special care.
    const QStringList words = operation.split(' ');
    const QString verb = words.first();
    const QString what = words.value(1);
    // Holds an item taken out of the tree, since taking it hands its ownership to the caller. It
    // stays alive until the end of the test, so the lookup is checked while the item still exists
    // outside the tree.
    std::unique_ptr<QTreeWidgetItem> taken;
    if (verb == "place") {
        const QString key = what.section('/', -1);
        known.insert(key);
        QVERIFY(tree.placeAddedNode(root.addFile(what, key, false, 0)));
    } else if (verb == "remove") {
        QVERIFY(tree.removeFileItem(what));
    } else if (verb == "delete" && what == "file") {
        QCOMPARE(tree.deleteFiles({words.value(2)}), 1);
    } else if (verb == "delete") {
        // Deletes the item directly, without asking the tree. The lookup has to notice this too,
        // for a folder along with everything below it.
        delete itemNamed(&tree, words.value(2));
    } else if (verb == "take") {
        // The last word is the name in both forms, "take t2" and "take back t2".
        QTreeWidgetItem *item = itemNamed(&tree, words.last());
        QTreeWidgetItem *parent = item->parent();
        taken.reset(parent ? parent->takeChild(parent->indexOfChild(item))
                           : tree.takeTopLevelItem(tree.indexOfTopLevelItem(item)));
        // Putting the item back gives its ownership back to the tree, so the holder must let go of
        // it or it would be deleted twice.
        if (what == "back")
            tree.addTopLevelItem(taken.release());
    } else if (verb == "move") {
        QVERIFY(tree.moveItems({itemNamed(&tree, what)}, itemNamed(&tree, words.value(2))));
    } else if (verb == "rename") {
        itemNamed(&tree, what)->setText(0, QStringLiteral("renamed"));
        QVERIFY(itemNamed(&tree, QStringLiteral("renamed")));
    } else if (verb == "flip") {
        tree.header()->setSortIndicator(0, Qt::AscendingOrder);
    } else if (verb == "rekey") {
        // The old file goes first, so its path is free for a new node under the other key.
        QVERIFY(tree.removeFileItem(what));
        known.insert(QStringLiteral("t1b"));
        QVERIFY(tree.placeAddedNode(root.addFile(what, QStringLiteral("t1b"), false, 0)));
        QVERIFY(tree.findItem(QStringLiteral("t1b")));
    } else if (operation == "refill") {
        tree.showVirtualFolder(&other);
    } else if (verb == "refill") {
        // The plain "refill" is matched before this by its full text, so only the two forms in
        // slices get here.
        tree.showVirtualFolderInSlices(&other);
        QVERIFY(tree.isFilling());
        // The lookup has to be right in the middle of the filling as well: it finds the items
        // already made and nothing of the folder shown before.
        const QString meanwhile = keysFound("while filling");
        QVERIFY2(meanwhile.isEmpty(), qPrintable(meanwhile));
        if (operation.endsWith("clear"))
            tree.clear();
        QTRY_VERIFY(!tree.isFilling());
    } else if (verb == "clear") {
        tree.clear();
    } else if (verb == "release") {
        tree.releaseItems();
    } else if (verb == "site") {
        // Giving the tree no project empties it, as the keys listed as gone for this row show.
        tree.setProject(nullptr);
    } else {
        // A misspelt row fails here instead of passing without having done anything.
        QFAIL(qPrintable("unknown operation " + operation));
    }
    QCoreApplication::processEvents();
    const QString after = keysFound("after");
    QVERIFY2(after.isEmpty(), qPrintable(after));
    for (const QString &key : std::as_const(gone))
        QVERIFY2(!tree.findItem(key), qPrintable(key));
    // The file is now at the top level and in A. Folders come first in the view, so the item
    // inside A is the one to be found.
    if (operation == "place A/t1")
        QCOMPARE(tree.findItem(QStringLiteral("t1"))->parent()->text(0), QStringLiteral("A"));
}

// A tree of thousands of pages let go of as its site closes (or as the
// window goes) hands its items to a worker: none is destroyed on the
// interface thread, all of them are destroyed, and the tree is left as
// clear() leaves it (empty, nothing current or selected, an editor open on
// a name closed), ready to show another folder.
void TestResourceTrees::releasedItemsGoToAWorker_data()
{
    QTest::addColumn<bool>("treeDestroyed");
    QTest::newRow("released") << false;
    QTest::newRow("tree destroyed") << true;
}

void TestResourceTrees::releasedItemsGoToAWorker()
{
    QFETCH(bool, treeDestroyed);
    VirtualDir root;
    addManyFiles(root);
    const int made = 250 + 120 + 1; // and the folder
    // Declared before the tree and the guard below, and so destroyed after both: items still
    // waiting for a worker can report to it until the end.
    ItemDeaths deaths;
    // The items tell deaths as they go, however the test ends.
    const auto waitForWorkers = qScopeGuard([] {
        // Runs when the test is left in any way, also by a failed check. The tree is declared
        // later and so goes first; its items are then with the worker, and this waits for them
        // before the record of deaths is destroyed.
        if (QThreadPool *pool = longWorkPool())
            pool->waitForDone();
    });
    auto tree = std::make_unique<WatchedTree>(deaths);
    tree->setColumnCount(4);
    tree->setReadOnly(false);
    tree->showVirtualFolder(&root);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    QCOMPARE(itemCount(tree.get()), made);
    // A name being typed in, as the site closes.
    VirtualTreeViewItem *renamed = tree->findItem(QStringLiteral("t5"));
    QVERIFY(renamed);
    // Kept to show at the end that the half-finished edit did not change the name. Key t5 has "top
    // 095", as 5 * 7919 modulo 250 is 95.
    const QString name = renamed->displayName();
    tree->setCurrentItem(renamed);
    tree->renameCurrent();
    QVERIFY(tree->isEditing());
    // Must stay at zero: closing the editor because the tree lets go of its items is no rename.
    // The count can still be read after the tree itself is gone.
    QSignalSpy renames(tree.get(), &VirtualTreeView::sig_item_renamed);

    if (treeDestroyed) {
        tree.reset();
    } else {
        tree->releaseItems();
        QCOMPARE(tree->topLevelItemCount(), 0);
        QVERIFY(!tree->currentItem());
        QVERIFY(tree->selectedItems().isEmpty());
        QVERIFY(!tree->findItem(QStringLiteral("t5")));
        QVERIFY(!tree->isEditing());
    }
    QVERIFY(longWorkPool());
    // The items are destroyed in the background, so the deaths can be counted only once the pool
    // is done.
    longWorkPool()->waitForDone();
    {
        const QMutexLocker lock(&deaths.mutex);
        // All 371 items must be there: fewer would mean a leak, more would mean that an item was
        // destroyed twice.
        QCOMPARE(deaths.threads.size(), made);
        QVERIFY(!deaths.threads.contains(QThread::currentThread()));
    }
    QCOMPARE(renames.count(), 0);
    // The root belongs to the test and outlives the tree, so the node can be looked at in both
    // rows.
    QCOMPARE(root.findFile(QStringLiteral("t5"))->name(), name);
    if (treeDestroyed)
        return;
    // The same tree shows a folder again, and finds its keys.
    tree->showVirtualFolder(&root);
    // Letting go of the items must leave nothing behind that hinders a new filling, and all 371
    // items are made again.
    QCOMPARE(itemCount(tree.get()), made);
    QVERIFY(tree->findItem(QStringLiteral("t5")));
}

// Items are destroyed by a worker, which must never drop the last hold on
// a picture: the icons they share are loaded once and never replaced, not
// even by another tree of the same kind made later.
void TestResourceTrees::itemIconsOutliveEveryTree()
{
    FixtureSite site;
    // Each call builds a tree, notes the cache keys of its icons and destroys the tree on return,
    // so two calls compare two trees that never exist at the same time.
    const auto iconKeys = [&] {
        ResourcesImagesTreeView tree;
        tree.setProject(&site.project);
        tree.loadProjectImages();
        QSet<qint64> keys;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            keys.insert((*it)->icon(0).cacheKey());
        return keys;
    };
    const QSet<qint64> first = iconKeys();
    QVERIFY(!first.isEmpty());
    // An item without an icon would give the key of an empty icon. Ruling that out makes sure the
    // comparison below is about real pictures.
    QVERIFY(!first.contains(QIcon().cacheKey()));
    // Icons loaded afresh for the second tree would carry new cache keys even if they looked the
    // same, so equal sets mean that the same icons are shared.
    QCOMPARE(iconKeys(), first);
}

// Supplies main() and creates the application object before any test runs, which the widgets here
// cannot do without.
QTEST_MAIN(TestResourceTrees)
#include "test_resource_trees.moc"
