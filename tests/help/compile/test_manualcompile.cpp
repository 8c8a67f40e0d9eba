// The compile command end to end with Debian's qhelpgenerator on the
// two-language fixture manual, read back through Qt's help engine; and the
// failures that must leave the help window on its old collection.
#include "ManualFixture.h"
#include "core/locale/Translators.h"
#include "help/HelpWindow.h"
#include "help/ManualCollection.h"

#include <QAction>
#include <QHelpEngine>
#include <QHelpContentModel>
#include <QHelpEngineCore>
#include <QSignalSpy>
#include <QPointer>
#include <QHelpLink>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The checks return from this helper only, so after a failed write the calling test runs on,
// already marked as failed. The target folder must exist, because QFile does not create one.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

// Identifies a file by its inode, so a file replaced by a new one of the same name shows up even
// when the contents are equal. A failed stat gives 0, which callers must rule out before comparing
// two results.
ino_t inode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// Each test works in its own temporary folder, so compiled files never pass from one to the next.
// The list of supported languages is shared by the whole process, and a test that changes it has
// to put it back.
class TestManualCompile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
        // "de" is listed too, yet the expected results name only English and French: a supported
        // language need not end up in the collection.
        setSupportedLanguages({QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("en")});
    }

    void realToolEndToEnd()
    {
        // Blanks in both folders: the tools get their paths as whole arguments.
        QTemporaryDir dir;
        const QString sources = dir.path() + "/dochelp x/";
        const QString installed = dir.path() + "/inst all/doc/";
        QVERIFY(ManualFixture::copyTo(sources));
        QVERIFY(ManualCollection::compileManual(sources, installed, supportedLanguages()));

        for (const char *name : {"en.qch", "fr.qch", "manual.qhc"}) {
            // QFileInfo gives size 0 for a missing file, so this one check covers both absent and
            // empty files.
            QVERIFY2(QFileInfo(installed + name).size() > 0, name);
            QVERIFY(QFileInfo::exists(sources + "generated/" + name));
        }
        // Nothing is left half-written beside the installed files.
        QCOMPARE(QDir(installed).entryList(QDir::Files | QDir::Hidden).size(), 3);

        QHelpEngineCore engine(installed + "manual.qhc");
        QVERIFY(engine.setupData());
        QCOMPARE(engine.registeredDocumentations().size(), 2);
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QStringList filters = engine.customFilters();
        filters.sort();
        QCOMPARE(filters, (QStringList{"pavoline en", "pavoline fr"}));
        // The filter narrows the keyword lookups below to English pages. It does not restrict
        // fileData(), which still reads French pages further down.
        engine.setCurrentFilter("pavoline en");
        QT_WARNING_POP

        const QList<QHelpLink> setup = engine.documentsForKeyword("setup");
        QStringList pages;
        for (const QHelpLink &link : setup)
            pages << link.url.toString();
        pages.sort();
        QCOMPARE(pages, (QStringList{"qthelp://com.quorvel.pavoline.en/en/faq.html",
                                     "qthelp://com.quorvel.pavoline.en/en/install.html"}));

        const QByteArray install = engine.fileData(QUrl("qthelp://com.quorvel.pavoline.en/en/install.html"));
        QVERIFY(install.contains("<title>Installing</title>"));
        QVERIFY(install.contains("<img src=\"images/shot.png\" />"));
        // The image address in the page is relative: "images/shot.png" seen from en/install.html
        // is en/images/shot.png, so the picture must be packed under exactly that path.
        QVERIFY(!engine.fileData(QUrl("qthelp://com.quorvel.pavoline.en/en/images/shot.png")).isEmpty());
        QVERIFY(!engine.fileData(QUrl("qthelp://com.quorvel.pavoline.fr/fr/install.html")).isEmpty());
        QVERIFY(engine.fileData(QUrl("qthelp://com.quorvel.pavoline.fr/fr/basics.html")).contains("Voir aussi"));
        // Only English has the page of the "en"-only toc line.
        QVERIFY(engine.fileData(QUrl("qthelp://com.quorvel.pavoline.fr/fr/tricky.html")).isEmpty());

        // The keyword holding "&" and "<" compiled and is found as written.
        QCOMPARE(engine.documentsForKeyword("R&D <beta").size(), 1);
        const QByteArray tricky = engine.fileData(QUrl("qthelp://com.quorvel.pavoline.en/en/tricky.html"));
        // The title is escaped exactly once in the page. The contents test below expects the same
        // title in plain form, Say "hi" & R<D.
        QVERIFY(tricky.contains("<title>Say &quot;hi&quot; &amp; R&lt;D</title>"));
    }

    // Qt's help engine stops reading a collection's contents at the first
    // section without a title: a heading without a keys entry and a page
    // whose title ends with ">" once made one, and every entry after them
    // vanished from the window.
    void contentsKeepEveryEntry()
    {
        QTemporaryDir dir;
        const QString sources = dir.path() + "/dochelpx/";
        const QString installed = dir.path() + "/doc/";
        QVERIFY(ManualFixture::copyTo(sources));
        // Must follow copyTo(), which provides the en folder. The page's title is "Next >", and
        // its file is later read as en/next.html, without the number prefix.
        writeText(sources + "en/50_next.html",
                  "<html><body><p>&lt;rubrique alias=\"next\"&gt;Next &gt;&lt;/rubrique&gt;</p>"
                  "<p>The page after.</p></body></html>");
        // Tabs set the depth, "#" refers to a page by its alias and "-" starts a heading. The two
        // risky entries, "chapter" and "next", stand ahead of Basics, FAQ and the last page, so a
        // list cut short at either would lose titles the test expects.
        writeText(sources + "manual.toc", "#home\n\t#install\n\t-chapter\n\t\t#next\n\t-basics\n\t\t#faq\n\t#tricky | en\n");
        QVERIFY(ManualCollection::compileManual(sources, installed, {"en"}));

        QHelpEngine engine(installed + "manual.qhc");
        QVERIFY(engine.setupData());
        // The contents are built in the background, so the spy has to exist before the filter is
        // set. wait() only notices a new signal, hence the test for one that has already arrived.
        QSignalSpy created(engine.contentModel(), &QHelpContentModel::contentsCreated);
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        engine.setCurrentFilter("pavoline en");
        QT_WARNING_POP
        if (created.isEmpty())
            QVERIFY(created.wait(10000));
        QStringList titles;
        // A lambda cannot call itself by name through auto, hence std::function. Each title is
        // added before its children are visited, so the list comes out in reading order.
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int row = 0; row < engine.contentModel()->rowCount(parent); ++row) {
                const QModelIndex index = engine.contentModel()->index(row, 0, parent);
                titles << engine.contentModel()->contentItemAt(index)->title();
                walk(index);
            }
        };
        walk(QModelIndex());
        QCOMPARE(titles, (QStringList{"Welcome", "Installing", "chapter", "Next >", "Basics", "FAQ",
                                      "Say \"hi\" & R<D"}));
        QVERIFY(engine.fileData(QUrl("qthelp://com.quorvel.pavoline.en/en/next.html")).contains("<title>Next &gt;</title>"));
    }

    void failuresKeepTheWindowsCollection_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("no generated folder") << "no generated";
        QTest::newRow("tool exits with 1") << "tool exits 1";
        QTest::newRow("collection project not writable") << "project not writable";
    }
    void failuresKeepTheWindowsCollection()
    {
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString sources = dir.path() + "/dochelpx/";
        const QString installed = dir.path() + "/doc/";
        QVERIFY(ManualFixture::copyTo(sources));
        // A first good compile gives the window its collection.
        QVERIFY(ManualCollection::compileManual(sources, installed, {"en"}));
        const ino_t installedFile = inode(installed + "manual.qhc");
        QVERIFY(installedFile != 0);

        HelpWindow window(installed + "manual.qhc");
        window.setDocumentationSourceFolder(sources);
        window.setInstallationFolder(installed);
        window.setCurrentFilter("pavoline en");
        // The QPointer turns null if the window deletes its engine. Checking it first keeps a new
        // engine that happens to get the old address from passing as the old one.
        const QPointer<QHelpEngine> before = window.helpEngine();

        if (failure == "no generated") {
            QVERIFY(QDir(sources + "generated").removeRecursively());
            setSupportedLanguages({}); // no language: only the collection step runs
        } else if (failure == "tool exits 1") {
            QVERIFY(QDir().mkpath(sources + "bin"));
            QFile tool(sources + "bin/qhelpgenerator");
            QVERIFY(tool.open(QIODevice::WriteOnly));
            tool.write("#!/bin/sh\nexit 1\n");
            // Closing flushes the script and lets it run: Linux refuses to execute a file that is
            // still open for writing.
            tool.close();
            tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        } else {
            // The file has to go first, since mkpath() fails where a plain file has the name. A
            // folder cannot be opened for writing even by root, whom permission bits would not
            // stop.
            QVERIFY(QFile::remove(sources + "generated/manual.qhcp"));
            QVERIFY(QDir().mkpath(sources + "generated/manual.qhcp")); // a folder in its place
            setSupportedLanguages({});
        }
        // Has to be set before the trigger. The pattern accepts any text, but the test fails if no
        // warning comes at all, so the failed compile must report itself.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        QAction *compile = window.findChild<QAction *>("aCompile");
        QVERIFY(compile && compile->isVisible());
        // The checks follow without a wait, so the compile has to finish inside trigger().
        compile->trigger();
        // Restored ahead of the checks, because a failing check leaves the function at once and
        // later rows would start with an empty list.
        setSupportedLanguages({"fr", "de", "en"});

        QVERIFY(before);
        QCOMPARE(window.helpEngine(), before.data());
        QCOMPARE(window.currentFilter(), QString("pavoline en"));
        // The installed collection was not replaced: same file, one documentation.
        QCOMPARE(inode(installed + "manual.qhc"), installedFile);
        // One, because the first compile was given "en" alone.
        QCOMPARE(window.helpEngine()->registeredDocumentations().size(), 1);
    }

    void compileReloadsTheWindow()
    {
        QTemporaryDir dir;
        const QString sources = dir.path() + "/dochelpx/";
        const QString installed = dir.path() + "/doc/";
        QVERIFY(ManualFixture::copyTo(sources));
        // The window opens before any collection exists, so the filters found after the trigger
        // can only come from a reload.
        HelpWindow window(installed + "manual.qhc"); // nothing installed yet: empty
        window.setDocumentationSourceFolder(sources);
        window.setInstallationFolder(installed);
        QVERIFY(window.customFilters().isEmpty());
        window.findChild<QAction *>("aCompile")->trigger();
        QStringList filters = window.customFilters();
        filters.sort();
        QCOMPARE(filters, (QStringList{"pavoline en", "pavoline fr"}));
    }
};

// The window tests need the application object that this macro creates. The moc file is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestManualCompile)
#include "test_manualcompile.moc"
