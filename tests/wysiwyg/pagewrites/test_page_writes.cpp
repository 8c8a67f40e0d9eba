// Every way a page's file gets written from the canvas ends with the file
// holding, byte for byte, what the page holds: Save, the question asked when
// another page is opened (answered "Yes", whether that page is read already
// or read by a worker first), the page properties, and the save of a master
// page (whose pages are then written again). These roads hand the file to a
// worker; what reads the files or ends the site waits for it, so a site
// closed right after a page switch loses nothing.
#include "PageViewFixture.h"
#include "ScriptedAnswerer.h"
#include "TestComponentKind.h"

#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/pageview/PageViewDialogs.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

enum class Road {
    Save,
    PageSwitch,
    PageSwitchToAPageNotRead,
    PageSwitchThenClose,
    PageProperties,
    MasterPage,
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page properties as a user who changes the page's colour fills them.
class ColourChangingDialogs : public PageViewDialogs
{
public:
    bool editPageProperties(QWidget *, const QString &, WebPageData *, const QString &,
                            PageSettings &settings) override
    {
        settings.properties.color() = TmsrlColor(QColor(0x12, 0x34, 0x56));
        return true;
    }
    bool chooseTransferSource(QWidget *, const QString &, const QStringList &, WebPageData *, QString &) override
    {
        return false;
    }
};

} // namespace

class TestPageWrites : public QObject
{
    Q_OBJECT
private slots:
    void fileHoldsWhatTheCanvasHeld_data();
    void fileHoldsWhatTheCanvasHeld();
    void failedSwitchSaveShowsThePageAgain_data();
    void failedSwitchSaveShowsThePageAgain();
};

void TestPageWrites::fileHoldsWhatTheCanvasHeld_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("edited");
    QTest::newRow("save") << Road::Save << "1.wpml";
    QTest::newRow("page switch, saved") << Road::PageSwitch << "1.wpml";
    QTest::newRow("page switch to a page read by a worker, saved") << Road::PageSwitchToAPageNotRead << "1.wpml";
    QTest::newRow("page switch, saved, then the site closed") << Road::PageSwitchThenClose << "1.wpml";
    QTest::newRow("page properties") << Road::PageProperties << "1.wpml";
    QTest::newRow("master page, its pages written again") << Road::MasterPage << "0.wtml";
}

void TestPageWrites::fileHoldsWhatTheCanvasHeld()
{
    QFETCH(Road, road);
    QFETCH(QString, edited);
    PageViewFixture site;
    WebProject &project = site.project();
    QVERIFY(site.writePage("0.wtml", {{0, 0, 800, 60, 5, "banner"}}));
    QVERIFY(site.writePage("1.wpml", {{10, 100, 50, 50, 1, "a"}, {80, 100, 50, 50, 2, "b"}}, "0.wtml"));
    QVERIFY(site.writePage("2.wpml", {{10, 10, 40, 40, 1, "other"}}));
    QVERIFY(site.writePage("3.wpml", {{30, 200, 60, 60, 1, "built on"}}, "0.wtml"));
    const QString folder = project.context().pagesFolder();
    const QByteArray builtOnBefore = readAll(folder + "3.wpml");

    QVERIFY(project.openPage(edited, false));
    const int components = int(project.sharedPage(edited)->componentCount());
    QVERIFY(site.view()->addNewComponent("TmsrlDataTestBox", "Add box"));
    QVERIFY(site.view()->isModified());

    ScriptedAnswerer answers;
    switch (road) {
    case Road::Save:
        QVERIFY(project.savePageInBackground(QString()));
        break;
    case Road::PageSwitch:
    case Road::PageSwitchThenClose:
        answers.pushCode(QDialogButtonBox::Yes);
        QVERIFY(project.openPage("2.wpml", true));
        break;
    case Road::PageSwitchToAPageNotRead:
        answers.pushCode(QDialogButtonBox::Yes);
        QVERIFY(!project.pageCache().contains("2.wpml"));
        QVERIFY(project.openPageInBackground("2.wpml", true));
        QTRY_COMPARE(project.currentPageId(), QStringLiteral("2.wpml"));
        break;
    case Road::PageProperties:
        PageViewDialogs::install(std::make_unique<ColourChangingDialogs>());
        site.view()->editPageProperties();
        PageViewDialogs::install(nullptr);
        break;
    case Road::MasterPage:
        QVERIFY(project.savePageInBackground(QString()));
        break;
    }
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.unanswered(), 0);

    if (road == Road::PageSwitchThenClose) {
        // Closed at once: the page's write is waited for, not dropped.
        bool accepted = false;
        QVERIFY(project.close(1, accepted));
        QVERIFY(accepted);
        QVERIFY(project.open(project.context().folder(), false));
    }
    project.waitForPageWrites();

    // The canvas's new box is in the file.
    const std::unique_ptr<WebPageData> reread = project.readPage(edited);
    QVERIFY(reread);
    QCOMPARE(int(reread->componentCount()), components + 1);
    if (road == Road::PageProperties)
        QCOMPARE(reread->pageProperties().color().toQColor(), QColor(0x12, 0x34, 0x56));

    // What the page holds, written at once, is what the road wrote.
    const QByteArray written = readAll(folder + edited);
    const std::shared_ptr<WebPageData> page = project.sharedPage(edited);
    QVERIFY(page);
    QVERIFY(page->save());
    QCOMPARE(QString::fromUtf8(readAll(folder + edited)), QString::fromUtf8(written));

    if (road == Road::MasterPage) {
        // The page built on it was written again once the master page was.
        const QByteArray builtOn = readAll(folder + "3.wpml");
        QVERIFY(builtOn != builtOnBefore);
        const std::shared_ptr<WebPageData> user = project.sharedPage("3.wpml");
        QVERIFY(user && user->save());
        QCOMPARE(QString::fromUtf8(readAll(folder + "3.wpml")), QString::fromUtf8(builtOn));
    }
}

// The page's write, handed over as another page opens, fails (its file's
// place is taken by a folder, which no rename replaces, whoever runs the
// test): the page comes back on the canvas, unsaved, its edit still there,
// and a close that follows at once leaves the site open on it.
void TestPageWrites::failedSwitchSaveShowsThePageAgain_data()
{
    QTest::addColumn<bool>("nextRead");
    QTest::addColumn<bool>("closeAtOnce");
    // A page read from its file waits for the writes first: the failure is
    // known before it opens, and it does not.
    QTest::newRow("the next page read already") << true << false;
    QTest::newRow("the next page read from its file") << false << false;
    QTest::newRow("the site closed at once") << true << true;
}

void TestPageWrites::failedSwitchSaveShowsThePageAgain()
{
    QFETCH(bool, nextRead);
    QFETCH(bool, closeAtOnce);
    PageViewFixture site;
    WebProject &project = site.project();
    QVERIFY(site.writePage("1.wpml", {{10, 100, 50, 50, 1, "a"}}));
    QVERIFY(site.writePage("2.wpml", {{10, 10, 40, 40, 1, "other"}}));
    if (nextRead)
        QVERIFY(project.sharedPage("2.wpml"));
    QVERIFY(project.openPage("1.wpml", false));
    QVERIFY(site.view()->addNewComponent("TmsrlDataTestBox", "Add box"));
    const QString path = project.context().pagesFolder() + "1.wpml";
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));

    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Yes);
    QSignalSpy errors(&project, &WebProject::sig_error_occured);
    QCOMPARE(project.openPage("2.wpml", true), nextRead);
    if (closeAtOnce) {
        bool accepted = true;
        QVERIFY(!project.close(1, accepted));
        QVERIFY(!accepted);
        QVERIFY(project.hasOpenSite());
    } else {
        project.waitForPageWrites();
    }
    QCOMPARE(project.currentPageId(), QStringLiteral("1.wpml"));
    QVERIFY(site.view()->isModified());
    QVERIFY(!errors.isEmpty());
    QVERIFY(errors.first().first().toString().contains(QLatin1String("1.wpml")));

    // Once the file can be written, Save writes the edit kept meanwhile.
    QVERIFY(QDir().rmdir(path));
    QVERIFY(project.savePageInBackground(QString()));
    project.waitForPageWrites();
    const std::unique_ptr<WebPageData> reread = project.readPage("1.wpml");
    QVERIFY(reread);
    QCOMPARE(int(reread->componentCount()), 2);
}

QTEST_MAIN(TestPageWrites)
#include "test_page_writes.moc"
