#include "core/installation/VersionInfo.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include "FileFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// A project or page file that is there but cannot be read (cut short by a
// crash or a full disk, emptied, overwritten with binary data, or a document
// of another kind) holds what the user made: opening, saving and closing the
// site the way the main window does must never write over it, nor refresh the
// site on the strength of a version that was never read.

namespace {

const QString homeId = QStringLiteral("home.wpml");
const QString aboutId = QStringLiteral("about.wpml");

using Snapshot = QMap<QString, QByteArray>;

// Every file below the folder with its bytes.
Snapshot snapshot(const QString &folder)
{
    Snapshot files;
    for (const QString &path : FileFixture::tree(folder)) {
        if (QFileInfo(folder + path).isFile())
            files.insert(path, FileFixture::readFile(folder + path));
    }
    return files;
}

// A site as the program saves it: two languages, an access password, a home
// page, another page and a template, the state of a publication and the
// published copy.
void makeSite(const QString &site)
{
    WebProject maker;
    QVERIFY(maker.open(site, true));
    maker.languages().setMultilanguage(true);
    maker.languages().setLanguages({QStringLiteral("fr"), QStringLiteral("de")});
    maker.generalSettings().setAccessPassword(QStringLiteral("open sesame"));
    for (const QString &id : {homeId, aboutId, QStringLiteral("frame.wtml")})
        QVERIFY(maker.addPage(std::make_unique<WebPageData>(&maker, id))->save());
    maker.context().setHomePage(homeId);
    QVERIFY(maker.save());
    QVERIFY(maker.closeProject(0));
    FileFixture::writeFile(site + "$synchro/publication_state.xml", "<state/>");
    FileFixture::writeFile(site + "$distant/index.html", "<html></html>");
}

// What the main window does with a site from opening to closing: the forced
// open; the page list (none: the site is closed unsaved); the loading (every
// page and template read, references, the version upgrade, saved when it
// changed something); the home page opened; the site saved; a change of site
// properties that rebuilds every page; the site closed with saving. After an
// open that failed, the commands that would save anyway are tried too.
bool openEditAndClose(WebProject &project, const QString &site, QString *error)
{
    if (!project.open(site, true, error)) {
        project.save();
        project.closeProject(1);
        return false;
    }
    const QStringList ids = project.pageIds(WebProject::Pages);
    if (ids.isEmpty()) {
        project.closeProject(0);
        return true;
    }
    project.pageIds(WebProject::Pages | WebProject::Templates);
    project.updateReferences(false);
    if (project.checkVersions())
        project.save();
    project.emitProjectLoaded();
    project.openPage(ids.contains(project.context().homePageId()) ? project.context().homePageId()
                                                                  : ids.first(),
                     true);
    project.save();
    project.rebuildPages(true);
    project.closeProject(1);
    return true;
}

QByteArray xmlOfAnotherKind(const QString &root)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root.toUtf8() + ">\n <version val=\"2\"/>\n</"
           + root.toUtf8() + ">\n";
}

// The damaged forms of a file, from its good bytes.
QByteArray damaged(const QString &damage, const QByteArray &good)
{
    if (damage == "cut in half")
        return good.left(good.size() / 2);
    if (damage == "cut before its last tag")
        return good.left(good.lastIndexOf('<'));
    if (damage == "empty")
        return QByteArray();
    if (damage == "zeros")
        return QByteArray(4096, '\0');
    if (damage == "nested too deep") {
        // A hundred thousand nested elements before the closing tag: well-formed,
        // and small, yet more than the DOM parser reads in reasonable time.
        const qsizetype closing = good.lastIndexOf('<');
        return good.left(closing) + QByteArray("<n>").repeated(100000) + QByteArray("</n>").repeated(100000)
               + good.mid(closing);
    }
    if (damage == "binary") {
        QByteArray bytes;
        for (int i = 0; i < 1024; ++i)
            bytes.append(char((i * 37 + 11) & 0xff));
        return bytes;
    }
    return QByteArray();
}

} // namespace

class TestDamagedSiteFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void damagedProjectFileIsNeverOverwritten_data();
    void damagedProjectFileIsNeverOverwritten();
    void missingProjectFileStillOpensWithDefaults();
    void damagedPageIsLeftOutReportedAndKept_data();
    void damagedPageIsLeftOutReportedAndKept();
};

void TestDamagedSiteFiles::initTestCase()
{
    // Without it every save would refresh the whole site.
    QVERIFY2(!VersionInfo::installedNumber().isEmpty(), "the installation's version record");
}

void TestDamagedSiteFiles::damagedProjectFileIsNeverOverwritten_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QByteArray>("content"); // used when damage is empty
    QTest::addColumn<bool>("parserPosition"); // the message gives a line and a column
    QTest::newRow("cut in half") << "cut in half" << QByteArray() << true;
    QTest::newRow("cut before its last tag") << "cut before its last tag" << QByteArray() << true;
    QTest::newRow("empty") << "empty" << QByteArray() << true;
    QTest::newRow("zeros") << "zeros" << QByteArray() << true;
    QTest::newRow("binary") << "binary" << QByteArray() << true;
    QTest::newRow("nested too deep") << "nested too deep" << QByteArray() << true;
    QTest::newRow("a page in its place") << "" << xmlOfAnotherKind("web_page") << false;
    QTest::newRow("another document") << "" << xmlOfAnotherKind("settings") << false;
}

void TestDamagedSiteFiles::damagedProjectFileIsNeverOverwritten()
{
    QFETCH(QString, damage);
    QFETCH(QByteArray, content);
    QFETCH(bool, parserPosition);
    QTemporaryDir dir;
    const QString site = dir.path() + "/mysite/";
    makeSite(site);
    const QString projectPath = site + "web_project.xml";
    const QByteArray bytes = damage.isEmpty() ? content : damaged(damage, FileFixture::readFile(projectPath));
    FileFixture::writeFile(projectPath, bytes);
    const Snapshot before = snapshot(site);

    WebProject project;
    QString error;
    QVERIFY(!openEditAndClose(project, site, &error));
    QVERIFY(!project.hasOpenSite());
    QVERIFY2(error.contains(QDir::toNativeSeparators(projectPath)), qPrintable(error));
    if (parserPosition)
        QVERIFY2(QRegularExpression("line \\d+, column \\d+").match(error).hasMatch(), qPrintable(error));
    if (damage == "nested too deep")
        QVERIFY2(error.contains("nested deeper than 1000 levels"), qPrintable(error));

    // Not a byte changed anywhere: the project file, the pages, the
    // publication state and the published copy.
    const Snapshot after = snapshot(site);
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
    QVERIFY(after.contains("$synchro/publication_state.xml"));
    QVERIFY(after.contains("$distant/index.html"));

    // Once the damaged file is out of the way, the same object opens the site.
    QVERIFY(QFile::rename(projectPath, projectPath + ".kept"));
    QVERIFY(project.open(site, true));
    QVERIFY(project.hasOpenSite());
}

void TestDamagedSiteFiles::missingProjectFileStillOpensWithDefaults()
{
    // Nothing to lose: a site without a project file opens with defaults and
    // gets a project file at its first save.
    QTemporaryDir dir;
    const QString site = dir.path() + "/newsite/";
    WebProject project;
    QString error;
    QVERIFY(project.open(site, true, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(project.languages().languageCodes().isEmpty());
    QVERIFY(project.save());
    QVERIFY(QFile::exists(site + "web_project.xml"));

    // Without force a missing file does not open, and says which file.
    WebProject other;
    QVERIFY(!other.open(dir.path() + "/nothing/", false, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(dir.path() + "/nothing/web_project.xml")),
             qPrintable(error));
}

void TestDamagedSiteFiles::damagedPageIsLeftOutReportedAndKept_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QByteArray>("content"); // used when damage is empty
    QTest::newRow("cut in half") << "cut in half" << QByteArray();
    QTest::newRow("cut before its last tag") << "cut before its last tag" << QByteArray();
    QTest::newRow("empty") << "empty" << QByteArray();
    QTest::newRow("zeros") << "zeros" << QByteArray();
    QTest::newRow("binary") << "binary" << QByteArray();
    QTest::newRow("nested too deep") << "nested too deep" << QByteArray();
    QTest::newRow("a project file in its place") << "" << xmlOfAnotherKind("web_project");
    QTest::newRow("another document") << "" << xmlOfAnotherKind("component");
}

void TestDamagedSiteFiles::damagedPageIsLeftOutReportedAndKept()
{
    QFETCH(QString, damage);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString site = dir.path() + "/mysite/";
    makeSite(site);
    const QString pagePath = site + "web_pages/" + aboutId;
    const QByteArray bytes = damage.isEmpty() ? content : damaged(damage, FileFixture::readFile(pagePath));
    FileFixture::writeFile(pagePath, bytes);
    const Snapshot before = snapshot(site);

    WebProject project;
    QSignalSpy errors(&project, &WebProject::sig_error_occured);
    // The reader's own words go to the log, not to the user.
    if (damage == "nested too deep")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("page left out: .*nested deeper than 1000 levels"));
    QString error;
    QVERIFY2(openEditAndClose(project, site, &error), qPrintable(error));

    QCOMPARE(FileFixture::readFile(pagePath), bytes);
    // The readable site was saved as usual, without a refresh: the
    // publication state and the published copy are still there.
    QCOMPARE(FileFixture::readFile(site + "$synchro/publication_state.xml"), QByteArray("<state/>"));
    QCOMPARE(FileFixture::readFile(site + "$distant/index.html"), QByteArray("<html></html>"));
    const Snapshot after = snapshot(site);
    for (const QString &path : before.keys())
        QVERIFY2(after.contains(path), qPrintable(path));

    // Reported once, naming the page, though every listing met it.
    QStringList reports;
    for (const QList<QVariant> &arguments : std::as_const(errors))
        if (arguments.at(0).toString().contains(aboutId))
            reports << arguments.at(0).toString();
    QCOMPARE(reports.size(), 1);
    QVERIFY2(!reports.first().contains("nested deeper"), qPrintable(reports.first()));

    // Left out of the site, and never taken for an empty page.
    QVERIFY(project.open(site, true));
    QCOMPARE(project.pageIds(WebProject::Pages), QStringList{homeId});
    QVERIFY(!project.page(aboutId, true));
    QVERIFY(!project.savePage(aboutId));
    project.rebuildPages(true);
    QVERIFY(project.closeProject(1));
    QCOMPARE(FileFixture::readFile(pagePath), bytes);
}

QTEST_MAIN(TestDamagedSiteFiles)
#include "test_damaged_site_files.moc"
