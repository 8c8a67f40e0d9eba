/*
 * Checks the registry of a project's files folder, an XML file in that folder which records a key,
 * a modification stamp and a source path for its files. load takes the folder as the truth and the
 * registry as extra knowledge about what is in it; update and touch change the list in memory, and
 * save writes it out. init gives every test an empty temporary folder and a new project, and the
 * loading tests put files and registry text there before they call load.
 */
#include "model/files/FileInfoList.h"
#include "project/core/WebProject.h"
#include "TestTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A failing QVERIFY returns from this helper alone: the test is marked as failed, but the caller
// goes on. The file is flushed and closed when the function returns.
void touchFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

void writeText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// The values go in without XML escaping, so a caller passes "beta &amp; co.zip" already escaped.
// One arg call with three values fills the markers in a single pass, so a percent sign in a key is
// not taken for a marker.
QString entry(const QString &key, const QString &stamp, const QString &source)
{
    return QStringLiteral("    <OBJECT>\n      <key val=\"%1\"/>\n      <id_modif val=\"%2\"/>\n"
                          "      <file_source val=\"%3\"/>\n    </OBJECT>\n")
        .arg(key, stamp, source);
}

// Matches the output of save down to the spaces, since savedInKeyOrder compares the saved file
// with this text.
QString registry(const QString &entries)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<list_items>\n  <items>\n")
           + entries + QStringLiteral("  </items>\n</list_items>\n");
}

} // namespace

class TestFilesInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loadFollowsTheFolder();
    void missingRegistry_data();
    void missingRegistry();
    void unsafeKeysDropped_data();
    void unsafeKeysDropped();
    void savedInKeyOrder();
    void failedSave();
    void updateAndTouch();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WebProject> m_project;
    QString m_files;
};

// Qt Test runs this before each test function and each data row, so no row sees the files of
// another. The folder is set before filesFolder is asked for, and file names are appended to the
// result directly, so it has to end with a slash.
void TestFilesInfo::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_project = std::make_unique<WebProject>();
    m_project->context().setFolder(m_dir->path());
    m_files = m_project->context().filesFolder();
}

void TestFilesInfo::loadFollowsTheFolder()
{
    touchFile(m_files + QStringLiteral("a.pdf"));
    touchFile(m_files + QStringLiteral("b.zip"));
    touchFile(m_files + QStringLiteral("$other.tmp"));
    QDir().mkpath(m_files + QStringLiteral("sub"));
    // The entry for "a.pdf" has a file and keeps its stamp and source. "c.doc" has no file and is
    // dropped. "b.zip" has a file but no entry, so it gets a new stamp and an empty source.
    // "$other.tmp", the registry itself and the sub folder are not listed.
    writeText(m_files + QStringLiteral("$files_info.xml"),
              registry(entry(QStringLiteral("a.pdf"), QStringLiteral("s1"), QStringLiteral("/src/a.pdf"))
                       + entry(QStringLiteral("c.doc"), QStringLiteral("s2"), QString())));

    FileInfoList &list = m_project->filesInfo();
    QVERIFY(list.load(m_project.get()));
    QCOMPARE(list.filePath(), m_files + QStringLiteral("$files_info.xml"));
    QCOMPARE(list.keys(), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.zip")}));
    FileInfoItem a;
    QVERIFY(list.find(QStringLiteral("a.pdf"), a));
    QCOMPARE(a.idModif(), QStringLiteral("s1"));
    QCOMPARE(a.fileSource(), QStringLiteral("/src/a.pdf"));
    FileInfoItem b;
    QVERIFY(list.find(QStringLiteral("b.zip"), b));
    QVERIFY(!b.idModif().isEmpty());
    QVERIFY(b.fileSource().isEmpty());

    FileInfoItem untouched;
    untouched.setKey(QStringLiteral("keep"));
    // On a miss, find returns false and leaves the caller's item as it was.
    QVERIFY(!list.find(QStringLiteral("c.doc"), untouched));
    QCOMPARE(untouched.key(), QStringLiteral("keep"));
}

void TestFilesInfo::missingRegistry_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("missing") << QString();
    QTest::newRow("damaged") << QStringLiteral("<list_items><items>");
}

void TestFilesInfo::missingRegistry()
{
    // The files are still the site's: each gets an entry and a stamp, so the
    // publication sends them rather than taking them for removed ones.
    QFETCH(QString, stored);
    touchFile(m_files + QStringLiteral("a.pdf"));
    touchFile(m_files + QStringLiteral("b.zip"));
    if (!stored.isEmpty())
        writeText(m_files + QStringLiteral("$files_info.xml"), stored);
    FileInfoList list;
    // The false result tells that no registry could be read, yet the list is filled from the
    // folder and knows its path, so save works right after.
    QVERIFY(!list.load(m_project.get()));
    QCOMPARE(list.keys(), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.zip")}));
    FileInfoItem a;
    QVERIFY(list.find(QStringLiteral("a.pdf"), a));
    QVERIFY(!a.idModif().isEmpty());
    QVERIFY(list.save());
    FileInfoList back;
    QVERIFY(back.load(m_project.get()));
    QCOMPARE(back.keys(), list.keys());
    FileInfoItem kept;
    QVERIFY(back.find(QStringLiteral("a.pdf"), kept));
    // The stamp made during the first load is stored and read back. Were it made anew at each
    // load, an unchanged file would look modified.
    QCOMPARE(kept.idModif(), a.idModif());
}

void TestFilesInfo::unsafeKeysDropped_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("parent") << "../../secret.txt";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("sub folder") << "sub/x.pdf";
    QTest::newRow("backslash") << "..\\x.pdf";
}

void TestFilesInfo::unsafeKeysDropped()
{
    // A registry from someone else's project names files outside the folder:
    // those entries never reach the publisher.
    QFETCH(QString, key);
    touchFile(m_files + QStringLiteral("a.pdf"));
    writeText(m_files + QStringLiteral("$files_info.xml"),
              registry(entry(key, QStringLiteral("s1"), QString())
                       + entry(QStringLiteral("a.pdf"), QStringLiteral("s2"), QString())));
    FileInfoList list;
    QVERIFY(list.load(m_project.get()));
    QCOMPARE(list.keys(), QStringList{QStringLiteral("a.pdf")});
    // load also drops entries that have no file in the folder, so the key rule is checked on its
    // own as well.
    QVERIFY(!FileInfoList::isValidKey(key));
}

void TestFilesInfo::savedInKeyOrder()
{
    touchFile(m_files + QStringLiteral("$files_info.xml"));
    // Replaces the "x" written above, which is no registry, with an empty one, so that load
    // returns true and the list starts without entries.
    writeText(m_files + QStringLiteral("$files_info.xml"), registry(QString()));
    FileInfoList list;
    QVERIFY(list.load(m_project.get()));
    // The keys are added out of order and have no files on disk, as update does not need them.
    // They sort as Alpha, beta, zeta with or without regard to case.
    for (const char *key : {"zeta.pdf", "Alpha.doc", "beta & co.zip"}) {
        FileInfoItem item;
        item.setKey(QString::fromLatin1(key));
        item.setIdModif(QStringLiteral("id-") + QString::fromLatin1(key).left(1));
        item.setFileSource(QStringLiteral("/home/me/") + QString::fromLatin1(key));
        list.update(item);
    }
    QVERIFY(list.save());
    const QString path = m_files + QStringLiteral("$files_info.xml");
    QCOMPARE(TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString expected = registry(
        entry(QStringLiteral("Alpha.doc"), QStringLiteral("id-A"), QStringLiteral("/home/me/Alpha.doc"))
        + entry(QStringLiteral("beta &amp; co.zip"), QStringLiteral("id-b"), QStringLiteral("/home/me/beta &amp; co.zip"))
        + entry(QStringLiteral("zeta.pdf"), QStringLiteral("id-z"), QStringLiteral("/home/me/zeta.pdf")));
    QCOMPARE(QString::fromUtf8(file.readAll()), expected);
}

void TestFilesInfo::failedSave()
{
    FileInfoList list;
    FileInfoItem item;
    item.setKey(QStringLiteral("a.pdf"));
    list.update(item);
    // A regular file stands where the save would need a folder, so the path cannot be opened
    // whatever the permissions are.
    touchFile(m_dir->filePath(QStringLiteral("blocker")));
    list.setFilePath(m_dir->filePath(QStringLiteral("blocker/$files_info.xml")));
    QVERIFY(!list.save());
    QCOMPARE(list.keys(), QStringList{QStringLiteral("a.pdf")});
}

void TestFilesInfo::updateAndTouch()
{
    FileInfoList list;
    FileInfoItem stamped;
    stamped.setKey(QStringLiteral("a.pdf"));
    stamped.setIdModif(QStringLiteral("given"));
    list.update(stamped);
    FileInfoItem unstamped;
    unstamped.setKey(QStringLiteral("b.pdf"));
    // An item without a stamp is given one, while the stamp of the item above is kept as passed.
    list.update(unstamped);

    FileInfoItem found;
    QVERIFY(list.find(QStringLiteral("a.pdf"), found));
    QCOMPARE(found.idModif(), QStringLiteral("given"));
    QVERIFY(list.find(QStringLiteral("b.pdf"), found));
    const QString first = found.idModif();
    QVERIFY(!first.isEmpty());

    // Registering the file again (refreshed from its source) stamps it anew.
    list.update(unstamped);
    QVERIFY(list.find(QStringLiteral("b.pdf"), found));
    // The two updates follow each other at once, so the stamps have to differ even within the same
    // instant of a coarse clock.
    QVERIFY(found.idModif() != first);

    list.touch(QStringLiteral("a.pdf"));
    QVERIFY(list.find(QStringLiteral("a.pdf"), found));
    QVERIFY(found.idModif() != QLatin1String("given"));
    list.touch(QStringLiteral("none.pdf"));
    // Touching an unknown key adds no entry, and the second update of "b.pdf" replaced the first,
    // so two remain.
    QCOMPARE(list.count(), 2);
}

QTEST_MAIN(TestFilesInfo)
#include "test_filesinfo.moc"
