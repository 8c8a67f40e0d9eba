/*
 * Checks a tree that arranges the real files of a folder under virtual folders and names. Opening
 * a root merges the files found on disk with the arrangement kept in an XML store in the same
 * folder, and saving writes that store back. Trees are compared as flat lists of lines, one for
 * each entry. Further cases change trees in memory, take listings meant for a writer on another
 * thread, and build very wide and very deep trees to show that neither needs deep recursion.
 */
#include "TestTools.h"
#include "project/virtualdir/VirtualDir.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns void because a failing QVERIFY leaves the function with a plain return.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The name holds the identifier given to openRoot, "vdir_my_files"; with another one the store
// would not be found. Its leading $ keeps the store out of the tree, as the tests open their roots
// with the filter "[^$]*".
void writeStore(const QString &folder, const QByteArray &entries)
{
    QFile file(folder + "/$virtual_dir_vdir_my_files.xml");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VIRTUAL_DIR><virtual_files>" + entries
               + "</virtual_files></VIRTUAL_DIR>\n");
}

// One line per entry, as virtual path, virtual name, "=" and real name: "docs/Alpha=a.txt". An
// empty folder has neither name, which gives "empty/inner/=".
QStringList describe(const QList<VirtualFileEntry> &entries)
{
    QStringList lines;
    for (const VirtualFileEntry &entry : entries)
        lines << entry.virtualPath() + entry.virtualName() + "=" + entry.name();
    return lines;
}

QStringList describe(const VirtualDir &root)
{
    return describe(root.entries());
}

} // namespace

class TestVirtualDir : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the files on disk, the stored entries and the merged tree. The disk decides
    // which files exist, the store only where they are shown.
    void merge_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("no store: files at the root, name order ignoring case")
            << QStringList{"b.txt", "A.txt", "c.txt"} << QByteArray()
            << QStringList{"A.txt=A.txt", "b.txt=b.txt", "c.txt=c.txt"};
        QTest::newRow("arranged file keeps its place")
            << QStringList{"a.txt"}
            << QByteArray("<OBJECT><name val=\"a.txt\"/><v_name val=\"Alpha\"/><v_path val=\"docs/\"/></OBJECT>")
            << QStringList{"docs/Alpha=a.txt"};
        // The stored entry has no file any more and goes; the file without an entry appears at the
        // root under its own name.
        QTest::newRow("gone file dropped, new file added")
            << QStringList{"new.txt"}
            << QByteArray("<OBJECT><name val=\"old.txt\"/><v_name val=\"Old\"/></OBJECT>")
            << QStringList{"new.txt=new.txt"};
        // Case matters on this file system: the stored name names no file.
        QTest::newRow("case-only difference")
            << QStringList{"photo.png"}
            << QByteArray("<OBJECT><name val=\"Photo.png\"/><v_name val=\"Kept\"/><v_path val=\"x/\"/></OBJECT>")
            << QStringList{"photo.png=photo.png"};
        // An entry with only a path stands for a folder. The outer "empty" gets no line of its
        // own, since it holds "inner".
        QTest::newRow("empty folder survives")
            << QStringList{"a.txt"} << QByteArray("<OBJECT><v_path val=\"empty/inner/\"/></OBJECT>")
            << QStringList{"a.txt=a.txt", "empty/inner/="};
    }
    void merge()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, store);
        QFETCH(QStringList, tree);
        QTemporaryDir dir;
        for (const QString &file : files)
            touch(dir.filePath(file));
        // A row without entries gets no store file at all, as in a folder opened for the first
        // time.
        if (!store.isEmpty())
            writeStore(dir.path(), store);
        VirtualDir root;
        root.openRoot("vdir_my_files", dir.path(), {"[^$]*"});
        QCOMPARE(describe(root), tree);

        // Saved and opened again: the same tree.
        QVERIFY(root.save());
        VirtualDir again;
        again.openRoot("vdir_my_files", dir.path(), {"[^$]*"});
        QCOMPARE(describe(again), tree);
    }

    // Looks at the written XML itself, since a round trip alone would not show which elements are
    // left out.
    void storedForm()
    {
        QTemporaryDir dir;
        touch(dir.filePath("a.txt"));
        VirtualDir root;
        root.openRoot("vdir_my_files", dir.path(), {"[^$]*"});
        root.addFile("f/b", "b.txt", false, 0x10000); // low 16 bits 0: not written
        // Only the low 16 bits are stored: 0x12345 becomes 0x2345, which is 9029.
        root.addFile("f/c", "c.txt", false, 0x12345);
        QVERIFY(root.save());
        const QString path = dir.filePath("$virtual_dir_vdir_my_files.xml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Of the three files only c.txt has a checksum to write.
        QCOMPARE(text.count("<crc "), 1);
        QVERIFY(text.contains("<crc val=\"9029\"/>"));
        REQUIRE_TOOL("xmllint");
        const auto names = TestTools::run("xmllint", {"--xpath", "count(/VIRTUAL_DIR/virtual_files/OBJECT)", path});
        // One element for each file; the folder f gets none, because the paths of its files
        // already name it.
        QCOMPARE(names.out.trimmed(), QByteArray("3"));
        const auto first = TestTools::run("xmllint", {"--xpath", "count(/VIRTUAL_DIR/virtual_files/OBJECT[1]/*)", path});
        QCOMPARE(first.out.trimmed(), QByteArray("2")); // name and v_name only
    }

    // Works on a tree in memory, with no folder behind it.
    void addFindAndRemove()
    {
        VirtualDir root;
        // The last part of the path is the virtual name; the parts before it are folders, created
        // when missing.
        VirtualDir *docs = root.addFile("Docs/Inner/x", "x.txt", false, 7);
        // Folders are matched ignoring case, so this file joins the existing Docs/Inner, which
        // keeps its first spelling.
        VirtualDir *other = root.addFile("docs/INNER/y", "y.txt", false, 7);
        QCOMPARE(root.childCount(), 1);
        QCOMPARE(docs->parent(), other->parent());
        QCOMPARE(docs->toEntry().virtualPath(), QString("Docs/Inner/"));
        // Files are found by real name, not by virtual name, and here case counts.
        QCOMPARE(root.findFile("x.txt"), docs);
        QVERIFY(!root.findFile("X.txt"));
        QVERIFY(!root.findFile("Inner")); // folders are not files
        QList<VirtualDir *> same;
        // The search compares the low 16 bits too: 0x10007 gives 7, the value of both files.
        root.filesWithCrc(same, 0x10007);
        QCOMPARE(same.size(), 2);
        QVERIFY(root.removeFile("x.txt"));
        QVERIFY(!root.removeFile("x.txt"));
        QCOMPARE(root.fileNames(), QStringList{"y.txt"});

        // Detaching hands ownership to the caller: the folder leaves the tree alive, with no
        // parent, and can be appended elsewhere.
        std::unique_ptr<VirtualDir> moved = root.child(0)->detachChild(root.child(0)->child(0));
        QVERIFY(moved);
        QVERIFY(moved->isRoot());
        root.appendChild(std::move(moved));
        // Docs stays although it is now empty, beside the folder just moved up.
        QCOMPARE(root.childCount(), 2);
        // A node that is not a child of this folder gives null.
        QVERIFY(!root.child(0)->detachChild(&root));
    }

    // What a writer on another thread lists is the tree as it was when the
    // save was asked, after any change: made from the copy that follows the
    // tree, never from the tree itself.
    void listingForAWriterFollowsEveryChange_data()
    {
        // Each row makes a single change, except the last, which makes all of them in sequence on
        // one tree.
        QTest::addColumn<QString>("change");
        for (const char *change : {"add", "add in a new folder", "rename", "remove", "move a folder",
                                   "move a file out", "empty a folder", "every change"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void listingForAWriterFollowsEveryChange()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        for (const char *file : {"a.txt", "b.txt", "c.txt", "d.txt"})
            touch(dir.filePath(file));
        writeStore(dir.path(), "<OBJECT><name val=\"b.txt\"/><v_name val=\"Bee\"/><v_path val=\"docs/inner/\"/></OBJECT>"
                               "<OBJECT><name val=\"c.txt\"/><v_name val=\"Sea\"/><v_path val=\"docs/\"/></OBJECT>"
                               "<OBJECT><v_path val=\"empty/\"/></OBJECT>");
        VirtualDir root;
        root.openRoot("vdir_my_files", dir.path(), {"[^$]*"});
        const QStringList opened = describe(root);
        // Kept as a plain pointer: moving the folder passes on the same object, so it stays valid
        // for the steps below.
        VirtualDir *docs = root.findFile("c.txt")->parent();
        QCOMPARE(docs->name(), QString("docs"));
        const bool every = change == "every change";
        if (change == "add" || every)
            root.addFile("e", "e.txt", false, 5);
        if (change == "add in a new folder" || every)
            root.addFile("new/deeper/f", "f.txt", false, 6);
        if (change == "rename" || every)
            root.findFile("c.txt")->setName("Ocean");
        if (change == "remove" || every)
            QVERIFY(root.removeFile("b.txt"));
        // The target is looked up before docs is detached, as C++17 evaluates the object of a call
        // before its arguments. The count therefore still includes docs, which must not be the
        // last child itself.
        if (change == "move a folder" || every)
            root.child(root.childCount() - 1)->appendChild(root.detachChild(docs));
        if (change == "move a file out" || every) {
            // Looked up again by real name, which neither the rename nor the move has altered.
            VirtualDir *sea = root.findFile("c.txt");
            root.appendChild(sea->parent()->detachChild(sea));
        }
        if (change == "empty a folder" || every)
            docs->clearChildren();

        QString path;
        std::function<std::optional<QList<VirtualFileEntry>>()> listing;
        quint64 revision = 0;
        QVERIFY(root.unsavedListing(&path, &listing, &revision));
        QCOMPARE(path, dir.filePath("$virtual_dir_vdir_my_files.xml"));
        const QStringList changed = describe(root);
        // Makes sure the change had an effect; otherwise the comparison below would prove nothing.
        QVERIFY(changed != opened);
        // A change after the save was asked is not in its listing.
        root.addFile("later", "later.txt", false, 0);
        // Called only now, after the later file was added, yet it has to give the tree as it stood
        // when unsavedListing was called.
        const std::optional<QList<VirtualFileEntry>> listed = listing();
        QVERIFY(listed);
        QCOMPARE(describe(*listed), changed);
        QString laterPath;
        // Nothing was saved in between, so there is still something to write, and the new listing
        // includes the later file.
        QVERIFY(root.unsavedListing(&laterPath, &listing, &revision));
        QCOMPARE(describe(*listing()), describe(root));
    }

    void largeTreesNeedNoRecursion()
    {
        // A flat folder of ten thousand entries and a chain a hundred thousand
        // folders deep are built, searched and destroyed without deep recursion.
        auto flat = std::make_unique<VirtualDir>();
        for (int i = 0; i < 10000; ++i)
            flat->addFile(QString("f%1").arg(i), QString("f%1.png").arg(i), false, 0);
        QVERIFY(flat->findFile("f9999.png"));
        // Destroyed here, not at the end of the scope, so that both trees never exist at once.
        flat.reset();

        // The chain is made from the leaf up, each folder taking in the part
        // below it before it has a parent itself: every addition marks a
        // change on its own root, a walk of one step (made from the top down,
        // each walk would climb the whole chain).
        auto chain = std::make_unique<VirtualDir>(nullptr, "leaf", "leaf.png", false, 0);
        for (int i = 0; i < 100000; ++i) {
            auto folder = std::make_unique<VirtualDir>(nullptr, "d", QString(), true, 0);
            // The new folder takes ownership of the chain so far and then becomes the chain, so
            // one pointer owns everything at each step.
            folder->appendChild(std::move(chain));
            chain = std::move(folder);
        }
        auto deep = std::make_unique<VirtualDir>();
        deep->appendChild(std::move(chain));
        QVERIFY(deep->findFile("leaf.png"));
        // Only the leaf is counted: the hundred thousand folders above it are not files.
        QCOMPARE(deep->fileNames().size(), 1);
        // Removing the top folder destroys the whole chain in one call; a destructor calling
        // itself once per level could exhaust the stack here.
        QVERIFY(deep->deleteChild(deep->child(0)));
        QCOMPARE(deep->childCount(), 0);
    }
};

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestVirtualDir)
#include "test_virtualdir.moc"
