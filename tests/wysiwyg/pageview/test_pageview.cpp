/*
 * Drives the page view from outside: a test writes page files into a site of its own, opens one
 * through the project, acts on the view or its scene, then checks canvas items, the undo stack,
 * signals and the files saved. Some effects come later, from a timer or background work, so those
 * checks poll or wait. Questions to the user are answered by a ScriptedAnswerer and page dialogs
 * by FakePageDialogs, both set up before the action that asks. The installed dialogs are shared by
 * the whole process, so cleanup() takes them out after each test.
 */
#include "PageViewFixture.h"
#include "ScriptedAnswerer.h"
#include "TestComponentKind.h"
#include "TestTools.h"

#include "model/language/LanguageDependantData.h"
#include "project/core/ProjectPageView.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/core/WebProjectSignals.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/CanvasTextTag.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/PageViewDialogs.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>

namespace {

// The page dialogs as a test answers them.
class FakePageDialogs : public PageViewDialogs
{
public:
    // Result returned by both dialogs; false plays a user who cancels.
    bool accept = true;
    // Invalid until a test sets it, and then the page settings go back exactly as they were
    // received.
    QColor colour;
    QString transferSource;
    // Counts both kinds of dialog together.
    int asked = 0;
    QString tab;

    bool editPageProperties(QWidget *, const QString &tabName, WebPageData *, const QString &,
                            PageSettings &settings) override
    {
        ++asked;
        tab = tabName;
        // The colour is written before the answer is given, even for a refusal. A caller must
        // therefore go by the returned value: settings edited in a refused dialog may well have
        // changed.
        if (colour.isValid())
            settings.properties.color() = TmsrlColor(colour);
        return accept;
    }
    bool chooseTransferSource(QWidget *, const QString &, const QStringList &, WebPageData *,
                              QString &source) override
    {
        ++asked;
        source = transferSource;
        return accept;
    }
};

// Counts the events of one type an object receives.
class EventCounter : public QObject
{
public:
    // The count belongs to the caller and must outlive this object, since it is written through
    // the pointer at each matching event. Qt removes the filter by itself when the counter is
    // destroyed.
    EventCounter(QObject *watched, QEvent::Type type, int *count)
        : m_type(type)
        , m_count(count)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        // False lets the event go on to the watched object, so counting does not alter what is
        // being tested.
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

} // namespace

class TestPageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pageOnTemplate();
    void insertionLeavesTheKeyboardOnTheCanvas_data();
    void insertionLeavesTheKeyboardOnTheCanvas();
    void sceneGrowsWithComponents_data();
    void sceneGrowsWithComponents();
    void editSaveAndReadBack();
    void savingATemplateAnnouncesItsSnapshotOnce();
    void closingQuestion_data();
    void closingQuestion();
    void deletionQuestion_data();
    void deletionQuestion();
    void oneSnapshotAfterTheLastChange();
    void languagesDecideWhatShows();
    void languageTransferIsOneUndoStep();
    void pageProperties();
    void closedSiteLeavesNoPage();
    void lateBackgroundIsDropped();
    void underConstructionTag();
    void doubleClickOnEmptyCanvasOpensPageProperties();
    void newPageTakesTheLanguageOfTheView_data();
    void newPageTakesTheLanguageOfTheView();

private:
    // Lives as long as the test object and is removed from disk with it, so the custom data folder
    // stays valid for the whole run.
    QTemporaryDir m_data;
};

void TestPageView::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    // Queued connections and signal spies can carry an argument of this pointer type only if the
    // type is known to the meta-type system at run time.
    qRegisterMetaType<WebPageData *>();
}

// Qt Test calls this after every test function and every data row, also after a failed one, so a
// fake left by one test cannot answer in the next. pageProperties() counts on starting without
// dialogs.
void TestPageView::cleanup()
{
    PageViewDialogs::install(nullptr);
}

void TestPageView::pageOnTemplate()
{
    PageViewFixture site;
    // A box reads x, y, width, height, stacking value, caption. The stacking values are out of
    // order here on purpose, as they are in the page below.
    QVERIFY(site.writePage("0.wtml", {{0, 0, 800, 60, 5, "banner"}, {0, 540, 800, 60, 1, "footer"}}));
    // Sorted by stacking value, 2, 5 and 9 give a, b, c, whatever the order in the file; the view
    // then renumbers them in steps of four.
    QVERIFY(site.writePage("1.wpml", {{10, 100, 50, 50, 9, "c"}, {20, 100, 50, 50, 2, "a"}, {30, 100, 50, 50, 5, "b"}},
                           "0.wtml"));
    QVERIFY(site.project().openPage("1.wpml", false));

    // The flag picks the owner: false gives the items that come from the template, true those of
    // the page itself.
    const QList<WysiwygComponent *> shared = site.items(false);
    const QList<WysiwygComponent *> own = site.items(true);
    QCOMPARE(shared.size(), 2);
    QCOMPARE(own.size(), 3);
    // The page's own components keep their order, renumbered 0, 4, 8.
    QStringList order;
    QList<int> stacking;
    for (const WysiwygComponent *item : own) {
        order << testBoxCaption(item);
        stacking << item->stackingValue();
    }
    QCOMPARE(order, QStringList({"a", "b", "c"}));
    QCOMPARE(stacking, QList<int>({0, 4, 8}));
    // Template items are not editable and their data belongs to the template.
    for (const WysiwygComponent *item : shared)
        QCOMPARE(static_cast<TmsrlDataGeneric *>(item->componentData())->pageId(), QStringLiteral("0.wtml"));
    QCOMPARE(static_cast<TmsrlDataGeneric *>(own.first()->componentData())->pageId(), QStringLiteral("1.wpml"));
    // Renumbering the stacking while reading is no user change: it leaves no undo step and does
    // not mark the page as modified.
    QCOMPARE(site.scene()->undoStack()->count(), 0);
    QVERIFY(!site.view()->isModified());
    QCOMPARE(site.view()->currentPage()->id(), QStringLiteral("1.wpml"));
    // The tag exists even for a page that is not under construction; only its visibility changes.
    QVERIFY(site.view()->underConstructionTag());

    // A picture on request: the page on its template, under construction.
    const QString pictures = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    // Runs only when the variable names a folder, and comes last because it changes the page and
    // the selection.
    if (!pictures.isEmpty()) {
        site.view()->currentPage()->setUnderConstruction(true);
        own.last()->setSelected(true);
        // Lets the event loop run, so that the window is laid out and painted before it is
        // grabbed.
        QTest::qWait(300);
        site.window()->grab().save(pictures + "/page_on_template.png");
    }
}

void TestPageView::sceneGrowsWithComponents_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRectF>("sceneRect");
    // The rectangle leaves 10 at the left, at the right and below, and nothing on top: 820 is 800
    // + 2 * 10 and 1310 is 1300 + 10.
    QTest::newRow("inside") << QRect(10, 10, 100, 100) << QRectF(-10, 0, 820, 1310);
    // The box ends at 900 + 100 = 1000, so the width becomes 1000 + 2 * 10 = 1020 while the height
    // stays.
    QTest::newRow("beyond the right edge") << QRect(900, 0, 100, 50) << QRectF(-10, 0, 1020, 1310);
    // The box ends at 1350 + 50 = 1400, so the height becomes 1400 + 10 = 1410 while the width
    // stays.
    QTest::newRow("below the bottom") << QRect(0, 1350, 100, 50) << QRectF(-10, 0, 820, 1410);
}

void TestPageView::sceneGrowsWithComponents()
{
    QFETCH(QRect, box);
    QFETCH(QRectF, sceneRect);
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{box.x(), box.y(), box.width(), box.height(), 0, "x"}}));
    QVERIFY(site.project().openPage("1.wpml", false));
    QCOMPARE(site.scene()->sceneRect(), sceneRect);
}

void TestPageView::editSaveAndReadBack()
{
    PageViewFixture site;
    QVERIFY(site.writePage("0.wtml", {{0, 0, 800, 60, 0, "banner"}}));
    QVERIFY(site.writePage("1.wpml", {{10, 100, 50, 50, 0, "a"}}, "0.wtml"));
    QVERIFY(site.project().openPage("1.wpml", false));

    // The insertion must leave the new box as the only selection, because the move that follows
    // acts on whatever is selected.
    WysiwygComponent *added = site.view()->addNewComponent("TmsrlDataTestBox", "Add box");
    QVERIFY(added);
    site.scene()->moveSelectionTo(300, 200);
    QVERIFY(site.view()->isModified());
    // One step for the insertion and one for the move; reading the page added none.
    QCOMPARE(site.scene()->undoStack()->count(), 2);

    QVERIFY(site.project().savePage(QString()));
    QVERIFY(!site.view()->isModified());

    const QString file = site.project().context().pagesFolder() + "1.wpml";
    REQUIRE_TOOL("xmllint");
    // With --noout xmllint parses the file without printing it, and its exit code is zero only if
    // the XML is well formed.
    const TestTools::RunResult lint = TestTools::run("xmllint", {"--noout", file});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    // The caller owns this object, which is separate from the page on the canvas, so the checks
    // below see what was saved and not what is still in memory.
    std::unique_ptr<WebPageData> back = site.project().readPage("1.wpml");
    QVERIFY(back);
    // The page's first box and the added one. A count of three would mean that the template's
    // banner had been written into the page.
    QCOMPARE(back->componentCount(), qsizetype(2));
    QList<QPoint> positions;
    for (const TmsrlDataGeneric *data : back->components())
        positions << data->geometry().pos;
    // Looked up by value, since the order of the components in the file does not matter here.
    QVERIFY(positions.contains(QPoint(10, 100)));
    QVERIFY(positions.contains(QPoint(300, 200)));
    // The template's component stays the template's.
    QCOMPARE(site.project().readPage("0.wtml")->componentCount(), qsizetype(1));

    // The snapshot: a 200 x 200 PNG at its place, read by an outside reader
    // (written in the background, after the save).
    const QString snapshot = site.project().context().folder() + "web_pages/snaps/1_wpml_snap.png";
    // Polls, because the save returns before the picture is on disk.
    QTRY_VERIFY(QFile::exists(snapshot));
    REQUIRE_TOOL(TestTools::python3());
    // The first 24 bytes of a PNG are enough: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width and height as big-endian 32-bit numbers at offsets 16 and 20.
    const TestTools::RunResult size = TestTools::run(TestTools::python3(),
                               {"-c",
                                "import struct,sys\n"
                                "d=open(sys.argv[1],'rb').read(24)\n"
                                "assert d[:8]==b'\\x89PNG\\r\\n\\x1a\\n'\n"
                                "print('%dx%d'%struct.unpack('>II',d[16:24]))",
                                snapshot});
    QCOMPARE(size.out.trimmed(), QByteArray("200x200"));
}

// A master page's save announces its own new snapshot, once: the pages panel
// redraws the thumbnails it shows of the pages built on it. The canvas does
// not look through the site's pages for them.
void TestPageView::savingATemplateAnnouncesItsSnapshotOnce()
{
    PageViewFixture site;
    QVERIFY(site.writePage("0.wtml", {{0, 0, 100, 60, 0, "banner"}}));
    QVERIFY(site.writePage("1.wpml", {}, "0.wtml"));
    QVERIFY(site.writePage("2.wpml", {}, "0.wtml"));
    QVERIFY(site.writePage("3.wpml", {}));
    QVERIFY(site.project().openPage("0.wtml", false));
    // Moving the banner gives the master page a real change to save.
    site.scene()->action_selectAllComponents();
    site.scene()->moveSelectionTo(40, 40);
    // Attached before the save, so that an announcement made during the call itself is caught as
    // well.
    QSignalSpy announced(site.view(), &WysiwygTamsorelView::sig_snapShotWebPageChanged);
    QVERIFY(site.project().savePage(QString()));
    // Turns the recorded signals into the page ids they carry, in order of arrival. It reads the
    // spy afresh at each call, which the polling below needs.
    const auto told = [&announced] {
        QStringList ids;
        for (const QList<QVariant> &args : announced)
            ids << args.first().toString();
        return ids;
    };
    // Told once, when its new picture is written; the pages built on it are
    // redrawn by those who show them.
    QTRY_VERIFY2(!told().isEmpty(), "the master page's snapshot was never announced");
    // The whole list is compared, so a repeated id or one of the pages built on the template would
    // fail as surely as a wrong one.
    QCOMPARE(told(), QStringList{"0.wtml"});
    // Checked without waiting: the file must already exist when the announcement arrives, as
    // listeners load it then.
    QVERIFY(QFile::exists(site.project().context().snapshotsFolder() + WebPageData::snapshotFileName("0.wtml")));
}

void TestPageView::closingQuestion_data()
{
    QTest::addColumn<bool>("modified");
    // Zero stands for no scripted answer, used where no question may come up.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("save");
    QTest::newRow("no change asks nothing") << false << 0 << 0 << true << false;
    QTest::newRow("yes saves") << true << int(QDialogButtonBox::Yes) << 1 << true << true;
    QTest::newRow("no drops the changes") << true << int(QDialogButtonBox::No) << 1 << true << false;
    QTest::newRow("cancel keeps the page") << true << int(QDialogButtonBox::Cancel) << 1 << false << false;
}

void TestPageView::closingQuestion()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, accept);
    QFETCH(bool, save);
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}}));
    QVERIFY(site.project().openPage("1.wpml", false));
    if (modified)
        site.view()->addNewComponent("TmsrlDataTestBox", "Add box");
    ScriptedAnswerer answers;
    if (answer)
        answers.pushCode(answer);
    // Both start as the reverse of what an unmodified page must give, true and false, so a handler
    // that leaves them untouched fails on that row.
    bool accepted = false;
    bool saved = true;
    site.view()->onConfirmationClosingCurrentPage(accepted, saved);
    QCOMPARE(int(answers.asked().size()), questions);
    QCOMPARE(accepted, accept);
    QCOMPARE(saved, save);
    // Opening the page and changing it both start the timer. It must be stopped whatever the
    // answer, cancel included.
    QVERIFY(!site.view()->snapshotTimer().isActive());
}

void TestPageView::deletionQuestion_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accept");
    QTest::newRow("page, ok") << "1.wpml" << int(QDialogButtonBox::Ok) << "msgbox_confirm_delete_page" << true;
    QTest::newRow("page, cancel") << "1.wpml" << int(QDialogButtonBox::Cancel) << "msgbox_confirm_delete_page"
                                  << false;
    QTest::newRow("template") << "0.wtml" << int(QDialogButtonBox::Ok) << "msgbox_confirm_delete_template" << true;
}

void TestPageView::deletionQuestion()
{
    QFETCH(QString, id);
    QFETCH(int, answer);
    QFETCH(QString, key);
    QFETCH(bool, accept);
    PageViewFixture site;
    // The page is written but not opened: the handler has to work from the id it is given, which
    // also decides between the page and the template wording.
    QVERIFY(site.writePage(id, {}));
    ScriptedAnswerer answers;
    answers.pushCode(answer);
    // Starts as the opposite of the expected answer, so the handler must really set it.
    bool accepted = !accept;
    site.view()->onConfirmationDeleteCurrentPage(id, accepted);
    QCOMPARE(accepted, accept);
    QCOMPARE(answers.asked().size(), 1);
    // Only the start is compared, because more text may follow the message key.
    QVERIFY2(answers.asked().first().text.startsWith(key), qPrintable(answers.asked().first().text));
    QCOMPARE(answers.asked().first().informativeText, QStringLiteral("Delete is irreversible."));

    // Once the view's site is closed nothing is deleted, and nobody is asked.
    bool closed = true;
    QVERIFY(site.project().close(0, closed));
    // Set to true so that the refusal after the close has to be written by the handler and is not
    // just a leftover.
    accepted = true;
    site.view()->onConfirmationDeleteCurrentPage(id, accepted);
    QVERIFY(!accepted);
    QCOMPARE(answers.asked().size(), 1);
}

void TestPageView::oneSnapshotAfterTheLastChange()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}}));
    QVERIFY(site.project().openPage("1.wpml", false));
    // Reading the page restarted the timer: let that snapshot pass first.
    QTRY_VERIFY(!site.view()->snapshotTimer().isActive());
    QSignalSpy snapshots(site.view(), &WysiwygTamsorelView::sig_snapShotWebPageChanged);
    // A second change within the half second. A busy machine may let the
    // wait outlast it: the first change's snapshot is then taken, and the
    // pair of changes is made again.
    for (int tries = 0; tries < 20; ++tries) {
        QTRY_VERIFY(!site.view()->snapshotTimer().isActive());
        snapshots.clear();
        site.view()->setModified(true);
        // Shorter than the half second of the timer, so the second change normally comes with
        // about 200 ms still to run.
        QTest::qWait(300);
        if (snapshots.isEmpty())
            break;
    }
    site.view()->setModified(true);
    // The second change starts the half second again.
    QVERIFY(site.view()->snapshotTimer().isActive());
    // Tells a restart from a timer that merely kept running: after the 300 ms wait the old run
    // would have 200 ms left at most, a new one close to 500.
    QVERIFY(site.view()->snapshotTimer().remainingTime() > 400);
    QCOMPARE(snapshots.count(), 0);
    QTRY_COMPARE(snapshots.count(), 1);
    // Longer than one full timer period, so a second snapshot, if one were pending, would show up
    // in the count below.
    QTest::qWait(600);
    QCOMPARE(snapshots.count(), 1);
    QCOMPARE(snapshots.first().first().toString(), QStringLiteral("1.wpml"));
}

void TestPageView::languagesDecideWhatShows()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}, {100, 10, 50, 50, 4, "b"}}, QString(), true));
    // One language: both codes empty, everything shown, whatever the masking.
    {
        // The masking is set on the project's own page object and is not saved. It counts only
        // because openPage() shows that same object.
        WebPageData *page = site.project().page("1.wpml", true);
        page->componentAt(0)->setHiddenLanguages({"fr"});
    }
    // The fixture holds the selected language. The view takes it from there, which is why the same
    // call to onSelectorLangChanged() gives French first and English later.
    site.language = "fr";
    QVERIFY(site.project().openPage("1.wpml", false));
    QVERIFY(site.view()->currentLanguage().isEmpty());
    QVERIFY(site.view()->otherLanguage().isEmpty());
    for (const WysiwygComponent *item : site.items(true))
        QVERIFY(item->isVisible());

    // Several languages: the masked component hides in French only.
    site.setLanguages({"en", "fr"});
    site.view()->onSelectorLangChanged(QString());
    QCOMPARE(site.view()->currentLanguage(), QStringLiteral("fr"));
    QList<bool> shown;
    for (const WysiwygComponent *item : site.items(true))
        shown << item->isVisible();
    // In stacking order: a, masked for French, is hidden and b is shown.
    QCOMPARE(shown, QList<bool>({false, true}));

    site.language = "en";
    site.view()->onSelectorLangChanged(QString());
    shown.clear();
    for (const WysiwygComponent *item : site.items(true))
        shown << item->isVisible();
    QCOMPARE(shown, QList<bool>({true, true}));
}

void TestPageView::languageTransferIsOneUndoStep()
{
    PageViewFixture site;
    site.setLanguages({"en", "fr"});
    {
        // Built by hand because the captions must exist in English only. The block ends before the
        // project opens the page, so nothing but the file is left to read.
        WebPageData page(&site.project(), "1.wpml");
        page.multilanguageSupport().setEnabled(true);
        for (int i = 0; i < 2; ++i) {
            auto data = std::make_unique<TmsrlDataTestBox>();
            data->geometry().size = QSize(40, 40);
            data->geometry().pos = QPoint(50 * i, 0);
            data->captionData("en", true)->caption = QStringLiteral("Hello %1").arg(i);
            page.addComponent(std::move(data));
        }
        QVERIFY(page.save());
    }
    site.language = "fr";
    QVERIFY(site.project().openPage("1.wpml", false));
    QCOMPARE(site.view()->currentLanguage(), QStringLiteral("fr"));

    // Ownership passes to install(), while the raw pointer is kept to read the counters and to
    // change the answers. It stays usable until cleanup() takes the dialogs out.
    auto *dialogs = new FakePageDialogs;
    dialogs->transferSource = "en";
    PageViewDialogs::install(std::unique_ptr<PageViewDialogs>(dialogs));
    site.scene()->languageTransferAction()->trigger();
    QCOMPARE(dialogs->asked, 1);
    // Two components receive a caption, yet the user has to undo only once.
    QCOMPARE(site.scene()->undoStack()->count(), 1);
    const QList<WysiwygComponent *> own = site.items(true);
    QCOMPARE(testBoxCaption(own.at(0), "fr"), QStringLiteral("Hello 0"));
    QCOMPARE(testBoxCaption(own.at(1), "fr"), QStringLiteral("Hello 1"));

    site.scene()->undoStack()->undo();
    // Undo brings back the state without French captions and must leave the English source alone.
    QCOMPARE(testBoxCaption(own.at(0), "fr"), QString());
    QCOMPARE(testBoxCaption(own.at(1), "fr"), QString());
    QCOMPARE(testBoxCaption(own.at(0), "en"), QStringLiteral("Hello 0"));

    // A refused choice changes nothing.
    dialogs->accept = false;
    site.view()->transfertLanguagesDatas();
    QCOMPARE(site.scene()->undoStack()->count(), 1);
    // The count alone would not reveal a new step: pushing onto an undone stack first drops the
    // redoable command, so the count would again be 1, but the index would move from 0 to 1.
    QCOMPARE(site.scene()->undoStack()->index(), 0);
}

void TestPageView::pageProperties()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}}));
    QVERIFY(site.project().openPage("1.wpml", false));
    // Without dialogs nothing happens.
    QSignalSpy changed(site.view(), &WysiwygTamsorelView::pagePropertiesChanged);
    site.view()->editPageProperties();
    QCOMPARE(changed.count(), 0);

    auto *dialogs = new FakePageDialogs;
    dialogs->colour = QColor(10, 120, 200);
    PageViewDialogs::install(std::unique_ptr<PageViewDialogs>(dialogs));
    site.view()->editPageProperties_langTab();
    QCOMPARE(dialogs->tab, QStringLiteral("tab_multilangage"));
    // At least one, since the number of notifications for a single edit is not part of the
    // contract.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(site.scene()->backgroundBrush().color(), QColor(10, 120, 200));
    // There is no savePage() before this read, so accepting the dialog must itself have stored the
    // new properties, and the component must have survived that.
    std::unique_ptr<WebPageData> back = site.project().readPage("1.wpml");
    QCOMPARE(back->pageProperties().color().toQColor(), QColor(10, 120, 200));
    QCOMPARE(back->componentCount(), qsizetype(1));

    // Refused: the page stays as it is.
    dialogs->accept = false;
    dialogs->colour = Qt::red;
    site.view()->editPageProperties();
    QCOMPARE(site.scene()->backgroundBrush().color(), QColor(10, 120, 200));
}

void TestPageView::closedSiteLeavesNoPage()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}}));
    // Makes the page one whose tag would be shown, so the painting after the close has a reason to
    // look at the page.
    site.project().page("1.wpml", true)->setUnderConstruction(true);
    QVERIFY(site.project().openPage("1.wpml", false));
    bool accepted = false;
    QVERIFY(site.project().close(0, accepted));
    QVERIFY(!site.view()->currentPage());
    QVERIFY(site.scene()->componentItems().isEmpty());
    // Painting and the page commands after the close touch no page of the closed site.
    site.view()->viewport()->grab();
    site.view()->reloadCurrentPage();
    site.view()->refreshPageLook();
    // Called directly, as a timeout arriving after the close would do.
    site.view()->onTimeoutSnapshot();
    QVERIFY(site.scene()->componentItems().isEmpty());
}

void TestPageView::lateBackgroundIsDropped()
{
    PageViewFixture site;
    const QString images = site.project().context().imagesFolder();
    QDir().mkpath(images);
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(images + "back.png"));
    {
        WebPageData page(&site.project(), "1.wpml");
        // The reference is a bare file name, taken relative to the images folder filled above.
        page.pageProperties().image().setRef("back.png");
        QVERIFY(page.save());
        WebPageData other(&site.project(), "2.wpml");
        other.pageProperties().setColor(TmsrlColor(QColor(Qt::blue)));
        QVERIFY(other.save());
    }
    QVERIFY(site.project().openPage("1.wpml", false));
    // The picture reaches the brush some time after the page is opened. Waiting for it once proves
    // that it can be loaded, so its absence at the end means it was dropped.
    QTRY_VERIFY(!site.scene()->backgroundBrush().texture().isNull());

    // What matters is that the page ends up current, so the return value of openPage() alone does
    // not decide. The quick changes from 2 to 1 and back can leave a load for page 1 still running
    // when page 2 is shown.
    QVERIFY(site.project().openPage("2.wpml", false) || site.project().currentPageId() == "2.wpml");
    QVERIFY(site.project().openPage("1.wpml", false) || site.project().currentPageId() == "1.wpml");
    QVERIFY(site.project().openPage("2.wpml", false) || site.project().currentPageId() == "2.wpml");
    // Gives a late picture of page 1 time to arrive; it must not cover the blue of page 2.
    QTest::qWait(400);
    QVERIFY(site.scene()->backgroundBrush().texture().isNull());
    QCOMPARE(site.scene()->backgroundBrush().color(), QColor(Qt::blue));
}

void TestPageView::underConstructionTag()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}}));
    site.project().page("1.wpml", true)->setUnderConstruction(true);
    QVERIFY(site.project().openPage("1.wpml", false));
    // Grabbing forces a paint, and it is the paint that brings the tag's visibility and position
    // up to date. The second grab below is needed for the same reason.
    site.view()->viewport()->grab();
    CanvasTextTag *tag = site.view()->underConstructionTag();
    QVERIFY(tag->isVisible());
    // The tag sits 3 pixels inside the viewport's corner, so its scene position depends on how the
    // view is scrolled.
    QCOMPARE(tag->pos(), site.view()->mapToScene(QPoint(3, 3)));
    site.view()->currentPage()->setUnderConstruction(false);
    site.view()->viewport()->grab();
    QVERIFY(!tag->isVisible());
}

void TestPageView::doubleClickOnEmptyCanvasOpensPageProperties()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}}));
    QVERIFY(site.project().openPage("1.wpml", false));
    QAction properties("Page properties");
    QSignalSpy triggered(&properties, &QAction::triggered);
    site.scene()->setPagePropertiesAction(&properties);
    // The mouse event needs viewport coordinates. Scene point 400, 400 is well clear of the only
    // box, which covers 10 to 60 in both directions.
    const QPoint empty = site.view()->mapFromScene(QPointF(400, 400));
    QTest::mouseDClick(site.view()->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    QCOMPARE(triggered.count(), 1);

    // With a component selected the canvas keeps the double click.
    site.scene()->action_selectAllComponents();
    // Scene point 30, 30 lies inside the box, which is now selected.
    const QPoint onBox = site.view()->mapFromScene(QPointF(30, 30));
    QTest::mouseDClick(site.view()->viewport(), Qt::LeftButton, Qt::NoModifier, onBox);
    QCOMPARE(triggered.count(), 1);
}

void TestPageView::newPageTakesTheLanguageOfTheView_data()
{
    QTest::addColumn<bool>("multilingualSite");
    QTest::addColumn<bool>("multilingualNewPage");
    QTest::newRow("several languages") << true << true;
    QTest::newRow("one language") << false << false;
}

void TestPageView::newPageTakesTheLanguageOfTheView()
{
    QFETCH(bool, multilingualSite);
    QFETCH(bool, multilingualNewPage);
    PageViewFixture site;
    if (multilingualSite)
        site.setLanguages({"en", "fr"});
    site.language = "fr";
    // Written identically for both rows with the same selected language, so only the site's list
    // of languages can make the results differ.
    QVERIFY(site.writePage("0.wpml", {}, QString(), true));
    QVERIFY(site.project().openPage("0.wpml", false));
    const QString id = site.project().createPage(false, false);
    QVERIFY(!id.isEmpty());
    // The new page can be read back at once, without a save by the test.
    std::unique_ptr<WebPageData> created = site.project().readPage(id);
    QVERIFY(created);
    QCOMPARE(created->multilanguageSupport().isEnabled(), multilingualNewPage);
}

// The inspector comes up beside the canvas after an insertion without taking
// the keyboard: the Edit commands still reach the canvas. On a busy machine
// the platform's activation of the new window may be handled long after it
// showed; it goes back to the working window all the same.
void TestPageView::insertionLeavesTheKeyboardOnTheCanvas_data()
{
    QTest::addColumn<int>("busyMs");
    QTest::addColumn<QString>("command");
    // Crosses both commands with both delays, which makes four rows.
    for (const char *command : {"delete", "paste"}) {
        QTest::addRow("%s, activation handled at once", command) << 0 << command;
        QTest::addRow("%s, activation handled after a busy interval", command) << 600 << command;
    }
}

void TestPageView::insertionLeavesTheKeyboardOnTheCanvas()
{
    QFETCH(int, busyMs);
    QFETCH(QString, command);
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {}));
    QVERIFY(site.project().openPage("1.wpml", false));
    site.window()->activateWindow();
    // The main window has to be active first, or there would be no earlier state for the
    // activation to return to.
    QVERIFY(QTest::qWaitForWindowActive(site.window()));
    site.view()->setFocus(Qt::OtherFocusReason);
    WysiwygInspector *inspector = site.view()->inspector();
    QVERIFY(inspector);
    // Declared before the counter that writes to it, so it is destroyed after it.
    int activations = 0;
    EventCounter counter(inspector, QEvent::WindowActivate, &activations);
    QVERIFY(site.view()->addNewComponent("TmsrlDataTestBox", "Add box"));
    QVERIFY(inspector->isVisible());
    // The interface thread busy before it reads what the platform said.
    QThread::msleep(busyMs);
    // The inspector must really have been activated once. Without this wait the checks below could
    // pass before the platform's activation arrived, and prove nothing.
    QTRY_VERIFY(activations > 0);
    QTRY_VERIFY2(QApplication::activeWindow() == site.window(),
                 qPrintable(QStringLiteral("active: %1").arg(QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")));
    // Checked without polling: as soon as the window is active again, the view must have the
    // keyboard too.
    QVERIFY2(QApplication::focusWidget() == site.view(),
             qPrintable(QStringLiteral("focus: %1").arg(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")));
    QVERIFY(!inspector->isActiveWindow());
    // The Edit commands reach the canvas, not a field of the inspector.
    QCOMPARE(site.scene()->selectedComponents().size(), 1);
    if (command == QLatin1String("delete")) {
        site.scene()->editAction(QStringLiteral("delete"))->trigger();
        QVERIFY(site.scene()->componentItems().isEmpty());
    } else {
        // The single selected box is copied and pasted beside itself, so one component becomes
        // two.
        site.scene()->editAction(QStringLiteral("copy"))->trigger();
        site.scene()->editAction(QStringLiteral("paste"))->trigger();
        QCOMPARE(site.scene()->componentItems().size(), 2);
    }
}

// The moc output is included after this line because a class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TestPageView)
#include "test_pageview.moc"
