#include "ScriptedAnswerer.h"
#include "TestComponentKind.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/services/ShellDialogs.h"
#include "app/view/CanvasPageViewArea.h"
#include "dialogs/shell/DialogsShell.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDialog>
#include <QSignalSpy>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Answers the shell's dialogs without showing anything: the profile choice succeeds with a fixed
// login, authentication and preferences are refused, and the site properties follow a flag.
class FakeDialogs : public ShellDialogs
{
public:
    bool chooseProfile(QWidget *, bool &, QString &login) override
    {
        // The login goes back through the reference parameter; the bool passed along with it stays
        // as the caller set it.
        login = QStringLiteral("anna");
        return true;
    }
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override { return QString(); }
    bool authenticate(QWidget *, const QUrl &, const QString &) override { return false; }
    bool editPreferences(QWidget *, bool &) override { return false; }
    bool editSiteProperties(QWidget *, const QString &, ProjectGeneralSettings &, ProjectLanguages &,
                            const QString &) override
    {
        return acceptProperties;
    }
    // False acts as Cancel, true as OK. It has to be set before the object is handed to
    // ShellDialogs::install, which takes ownership of it.
    bool acceptProperties = false;
    void showAbout(QWidget *) override {}
};

// Turns a menu into the object names of its actions, in order, with "-" for a separator, so that
// one list comparison checks both the order and the grouping. An action without an object name
// gives an empty entry.
QStringList entries(const QMenu *menu)
{
    QStringList names;
    for (QAction *action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

} // namespace

// The main window with the page canvas in its middle: a site opens onto the
// canvas, components are added by class name, moved, undone and saved.
class TestShellPageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void editMenusComeFromTheCanvas();
    void siteOpensOntoTheCanvas();
    void pagePropertiesThroughTheRegisteredDialog();
    void typingOnIntoPagePropertiesChangesNothing_data();
    void typingOnIntoPagePropertiesChangesNothing();
    void noInspectorWithoutSelection_data();
    void noInspectorWithoutSelection();

private:
    // A member rather than a local, so that the folder outlives every test; QTemporaryDir deletes
    // it when the test object goes.
    QTemporaryDir m_data;
};

void TestShellPageView::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    // Has to come before any MainWindow is built: without it the casts to CanvasPageViewArea in
    // the tests would give null.
    CanvasPageViewArea::install();
    // The test kinds live in a static library: using one links their registration in.
    TmsrlDataTestBox kind;
    Q_UNUSED(kind);
}

void TestShellPageView::cleanup()
{
    // Qt Test calls this after each test and each data row, failed ones included, so the dialogs
    // installed by one never answer for the next.
    ShellDialogs::install(nullptr);
}

void TestShellPageView::editMenusComeFromTheCanvas()
{
    MainWindow window;
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    QVERIFY(area);
    QCOMPARE(entries(window.form().menuEdition),
             QStringList({"undo", "redo", "-", "cut", "copy", "paste", "delete", "-", "duplicate", "-", "select_all",
                          "unselect"}));
    // Rotation (2), stacking (4) and the alignment sub-menu.
    const QList<QAction *> disposition = window.form().menuDisposition->actions();
    // Nine entries: two rotations, one entry between, four stacking commands, one more between,
    // and the sub-menu, which has to come last for the next check.
    QCOMPARE(disposition.size(), 2 + 1 + 4 + 1 + 1);
    QVERIFY(disposition.last()->menu());
    // Compares pointers: the scene has to hold the window's own action, not a second one with the
    // same text.
    QCOMPARE(area->canvas()->pageScene()->pagePropertiesAction(), window.form().actionPage_properties);
}

void TestShellPageView::siteOpensOntoTheCanvas()
{
    ShellDialogs::install(std::make_unique<FakeDialogs>());
    ScriptedAnswerer answers;
    MainWindow window;
    window.show();
    // The site opens while events run, so the test polls for up to 20 seconds. An open site alone
    // is not enough, since the lines below also need a current page.
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 20000);
    WebProject *project = window.project();
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    WysiwygTamsorelView *view = area->canvas();
    QVERIFY(view->currentPage());
    QCOMPARE(view->currentPage()->id(), project->currentPageId());
    // The page may already hold components, so the insertion is checked against this count and not
    // against a fixed number.
    const int before = int(view->pageScene()->componentItems().size());

    // An edit marks the window modified without a warning in the log.
    QTest::failOnWarning(QRegularExpression("placeholder"));
    // A kind by class name, as the insertion menu and the tool bar add it.
    QAction insert("Add box");
    insert.setData(QStringLiteral("TmsrlDataTestBox"));
    connect(&insert, &QAction::triggered, &window, &MainWindow::addNewComponent);
    insert.trigger();
    QCOMPARE(int(view->pageScene()->componentItems().size()), before + 1);
    QVERIFY(window.form().actionSave_page->isEnabled());
    QVERIFY(window.isWindowModified());

    // The insertion leaves the new component selected, which is how the test gets hold of it.
    // value(0) gives null on an empty selection, so the check below fails cleanly instead of
    // reading past the list.
    WysiwygComponent *added = view->pageScene()->selectedComponents().value(0);
    QVERIFY(added);
    const QPoint inserted = added->geometry().pos;
    view->pageScene()->moveSelectionTo(220, 140);
    QCOMPARE(added->geometry().pos, QPoint(220, 140));
    // One undo has to take back the move alone: the component is read again right after it, so its
    // insertion must still stand.
    view->pageScene()->editAction("undo")->trigger();
    QCOMPARE(added->geometry().pos, inserted);
    view->pageScene()->editAction("redo")->trigger();
    QCOMPARE(added->geometry().pos, QPoint(220, 140));

    window.form().actionSave_page->trigger();
    // Save writes the page's file in the background; what follows reads it.
    window.project()->waitForPageWrites();
    QVERIFY(!window.form().actionSave_page->isEnabled());
    // Reads the page anew into an object the test owns, so the search below looks at what was
    // stored and not at the page the canvas is editing.
    std::unique_ptr<WebPageData> saved = project->readPage(project->currentPageId());
    QVERIFY(saved);
    bool found = false;
    // Class and position have to match on the same component; (220, 140) is where the redo left
    // it, so a save of the undone state would not pass.
    for (const TmsrlDataGeneric *data : saved->components())
        found = found || (data->className() == QLatin1String("TmsrlDataTestBox") && data->geometry().pos == QPoint(220, 140));
    QVERIFY(found);
    // No modal question may have come up, as this test queued no answers.
    QCOMPARE(answers.unanswered(), 0);

    // Pictures on request: the window with a few components, one selected,
    // and the page under construction.
    const QString pictures = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    // Without the variable the test ends here as passed; the rest only arranges the window for a
    // picture.
    if (pictures.isEmpty())
        return;
    for (int i = 0; i < 3; ++i) {
        insert.trigger();
        WysiwygComponent *item = view->pageScene()->selectedComponents().value(0);
        QVERIFY(item);
        WysiwygGeometry geometry = item->geometry();
        // The boxes step down to the right at (60, 260), (250, 300) and (440, 340). At 160 pixels
        // wide and 190 apart, they leave gaps of 30.
        geometry.pos = QPoint(60 + 190 * i, 260 + 40 * i);
        geometry.size = QSize(160, 110);
        view->pageScene()->pushResize(item, geometry, true);
    }
    view->currentPage()->setUnderConstruction(true);
    window.resize(1280, 800);
    QTest::qWait(800);
    window.grab().save(pictures + "/shell_pageview.png");
}

void TestShellPageView::pagePropertiesThroughTheRegisteredDialog()
{
    ShellDialogs::install(std::make_unique<FakeDialogs>());
    DialogsShell::registerDialogs();
    ScriptedAnswerer answers;
    MainWindow window;
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 20000);
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    // The spy counts only signals emitted after it is made, so it has to stand before the trigger.
    QSignalSpy changed(area, &PageViewArea::pagePropertiesChanged);
    answers.pushCode(QDialog::Accepted);
    window.form().actionPage_properties->trigger();
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().kind, ModalQuestion::Dialog);
    QCOMPARE(answers.asked().first().id, QStringLiteral("WebPagePropertiesDlg"));
    QVERIFY(changed.count() >= 1);
    // OK with nothing edited still announces the properties, yet must not leave the page marked as
    // modified.
    QVERIFY(!area->isModified());
}

void TestShellPageView::typingOnIntoPagePropertiesChangesNothing_data()
{
    // Column names and types have to match the QFETCH lines of the test. The four rows cross both
    // starting states with both ways of closing the dialog.
    QTest::addColumn<bool>("onMasterPage");
    QTest::addColumn<bool>("accept");
    QTest::newRow("own background, OK") << false << true;
    QTest::newRow("own background, Cancel") << false << false;
    QTest::newRow("on a master page, OK") << true << true;
    QTest::newRow("on a master page, Cancel") << true << false;
}

// A double click on an empty spot of the canvas opens the page's properties
// while the user may still be typing: the next keys, a space among them, must
// neither tick nor untick "Use a master page" nor change what the page keeps.
void TestShellPageView::typingOnIntoPagePropertiesChangesNothing()
{
    QFETCH(bool, onMasterPage);
    QFETCH(bool, accept);
    ShellDialogs::install(std::make_unique<FakeDialogs>());
    DialogsShell::registerDialogs();
    ScriptedAnswerer answers;
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 20000);
    WebProject *project = window.project();
    WysiwygTamsorelView *view = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView)->canvas();
    WebPageData *page = view->currentPage();
    QVERIFY(page);
    if (onMasterPage) {
        const QString pageId = project->currentPageId();
        const QString master = project->createPage(true, false);
        QVERIFY(!master.isEmpty());
        QVERIFY(project->openPage(pageId, false));
        // Opening a page may replace the page object, so the pointer taken earlier is fetched
        // again before use.
        page = view->currentPage();
        QVERIFY(page);
        page->pageProperties().setTemplateName(master);
    }
    // The XML text holds the page's properties in one string, so a change to any property written
    // there shows in one comparison. Protection and language support are compared on their own.
    const QString propertiesBefore = page->pageProperties().toXml(QStringLiteral("properties"));
    const bool protectedBefore = page->isProtected();
    const bool multilanguageBefore = page->multilanguageSupport().isEnabled();

    // Both flags start as the opposite of what is expected. If the answer below never runs or
    // returns early, the comparisons fail: on a master page they start false while true is
    // expected.
    bool boxShownTicked = !onMasterPage;
    bool boxTickedAfterTyping = !onMasterPage;
    answers.push([&](const ModalQuestion &question) {
        ModalAnswer answer;
        QDialog *dialog = question.dialog;
        if (!dialog)
            return answer;
        dialog->show();
        // Keyboard focus belongs to the active window, so the focus widget means nothing until the
        // dialog is active.
        if (!QTest::qWaitForWindowActive(dialog))
            return answer;
        auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("checkbox_use_template"));
        boxShownTicked = box && box->isChecked();
        QWidget *focus = QApplication::focusWidget();
        // The keys go to whatever has the focus, as a user's would. The closing space matters
        // most, since it toggles a check box that has the focus.
        QTest::keyClicks(focus ? focus : dialog, QStringLiteral("hello "));
        boxTickedAfterTyping = box && box->isChecked();
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QPushButton *button = buttons ? buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                                      : nullptr;
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        // The click has already ended the dialog; its result is passed on so the caller sees the
        // button that was really pressed.
        answer.code = dialog->result();
        return answer;
    });
    // Low on the page, where no component stands.
    const QPoint spot(view->viewport()->width() / 2, view->viewport()->height() - 40);
    // Makes sure of the spot first: on a component, the double click would not test an empty part
    // of the page.
    for (QGraphicsItem *item : view->items(spot))
        QVERIFY(item->type() != WysiwygComponent::Type);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, spot);

    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().id, QStringLiteral("WebPagePropertiesDlg"));
    QCOMPARE(boxShownTicked, onMasterPage);
    QCOMPARE(boxTickedAfterTyping, onMasterPage);
    // The same object has to be current still, which also makes the reads through this pointer
    // below meaningful.
    QCOMPARE(view->currentPage(), page);
    QCOMPARE(page->pageProperties().toXml(QStringLiteral("properties")), propertiesBefore);
    QCOMPARE(page->isProtected(), protectedBefore);
    QCOMPARE(page->multilanguageSupport().isEnabled(), multilanguageBefore);
}

void TestShellPageView::noInspectorWithoutSelection_data()
{
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<QString>("action");
    QTest::newRow("click on an empty spot") << false << "click";
    QTest::newRow("component, then a click on an empty spot") << true << "click";
    QTest::newRow("site properties closed with OK") << false << "properties";
    QTest::newRow("component, then site properties") << true << "properties";
}

// The inspector window is on screen only while something is selected.
void TestShellPageView::noInspectorWithoutSelection()
{
    QFETCH(bool, selectFirst);
    QFETCH(QString, action);
    auto dialogs = std::make_unique<FakeDialogs>();
    // Set before the move below, after which this pointer is null. The site properties then count
    // as closed with OK.
    dialogs->acceptProperties = true;
    ShellDialogs::install(std::move(dialogs));
    ScriptedAnswerer answers;
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 20000);
    WysiwygTamsorelView *view = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView)->canvas();
    // Counts visible inspectors at any depth under the window. A count, unlike a yes or no, also
    // catches two shown at once.
    auto shownInspectors = [&window] {
        int shown = 0;
        for (WysiwygInspector *inspector : window.findChildren<WysiwygInspector *>())
            shown += inspector->isVisible() ? 1 : 0;
        return shown;
    };
    const QString pictures = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    // Makes a file name part of the row's name by turning each run of other characters into one
    // underscore: "component, then site properties" becomes "component_then_site_properties".
    // Capitals are replaced too.
    const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-z]+"), "_");
    auto shoot = [&](const QString &name) {
        if (pictures.isEmpty())
            return;
        QTest::qWait(400);
        // Grabs the whole screen, because the inspector is a window of its own that a grab of the
        // main window would leave out. A failed check here leaves only the lambda, though the test
        // is still marked failed.
        QVERIFY(window.screen()->grabWindow(0).save(pictures + "/inspector_" + row + "_" + name + ".png"));
    };
    if (selectFirst) {
        QAction insert("Add box");
        insert.setData(QStringLiteral("TmsrlDataTestBox"));
        connect(&insert, &QAction::triggered, &window, &MainWindow::addNewComponent);
        insert.trigger();
        QCOMPARE(view->pageScene()->selectedComponents().size(), 1);
        // The inspector has to be seen first, or its absence at the end would prove nothing for
        // the rows that start with a selection.
        QTRY_COMPARE(shownInspectors(), 1);
        shoot("selected");
    }
    if (action == QLatin1String("click")) {
        // Low on the page, where no component stands.
        const QPoint spot(view->viewport()->width() / 2, view->viewport()->height() - 40);
        for (QGraphicsItem *item : view->items(spot))
            QVERIFY(item->type() != WysiwygComponent::Type);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, spot);
    } else {
        window.editWebSiteProperties();
    }
    // The selection has to be empty at once, while the inspector gets time to disappear.
    QVERIFY(view->pageScene()->selectedComponents().isEmpty());
    QTRY_COMPARE(shownInspectors(), 0);
    QTest::qWait(450); // longer than a fade: nothing brings it back
    QCOMPARE(shownInspectors(), 0);
    shoot("after");
}

// Supplies a main function with a QApplication, which the widgets need. The moc include after it
// is there because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestShellPageView)
#include "test_shell_pageview.moc"
