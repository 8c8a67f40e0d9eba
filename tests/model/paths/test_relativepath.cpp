// Names read from files, archives and the clipboard are joined to a folder of
// the site: whichever separator they use, none may lead out of that folder,
// and the ordinary names of a site stay accepted.

#include "model/paths/ProjectRelativePath.h"

#include <QtTest>

class TestRelativePath : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with names() through the _data suffix and runs names() once per row.
    // QFETCH looks columns up by name and type, so a renamed column has to change in both.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        // An empty name passes, so a caller that needs a real file has to test for emptiness
        // itself.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("plain") << QStringLiteral("index.html") << true;
        QTest::newRow("folders") << QStringLiteral("tamsorel_files/a/b.png") << true;
        QTest::newRow("windows folders") << QStringLiteral("a\\b\\c.png") << true;
        // Only a component that is exactly two dots is refused; a plain search for ".." in the
        // text would fail this row.
        QTest::newRow("dots in names") << QStringLiteral("a..b/...x/..y/z..") << true;
        QTest::newRow("current folder") << QStringLiteral("./a/./b") << true;
        QTest::newRow("doubled separator") << QStringLiteral("a//b") << true;
        QTest::newRow("colon further on") << QStringLiteral("ab:c") << true;
        QTest::newRow("parent alone") << QStringLiteral("..") << false;
        QTest::newRow("parent first") << QStringLiteral("../x") << false;
        QTest::newRow("parent inside") << QStringLiteral("a/../../x") << false;
        // This resolves to the starting folder, not above it, yet is refused: a parent component
        // is rejected wherever it stands, not resolved.
        QTest::newRow("parent last") << QStringLiteral("a/..") << false;
        QTest::newRow("windows parent") << QStringLiteral("a\\..\\..\\x") << false;
        QTest::newRow("mixed parent") << QStringLiteral("a/..\\x") << false;
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
        QTest::newRow("windows absolute") << QStringLiteral("\\x") << false;
        // A colon in second place marks a drive even without a separator; in "ab:c" it is third.
        QTest::newRow("drive") << QStringLiteral("C:x") << false;
        QTest::newRow("nul") << (QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(ProjectRelativePath::isSafe(name), safe);
    }
};

QTEST_MAIN(TestRelativePath)
#include "test_relativepath.moc"
