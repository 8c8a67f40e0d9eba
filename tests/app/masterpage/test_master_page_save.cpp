// The master page saved in the main window: every page built on it is
// rewritten by a worker behind the progress box. Meanwhile the inspector's
// empty picture button holds its pulse (each of its steps would repaint the
// button and what lies under it, for a button the box keeps from being
// clicked), and pulses again once the box is gone; a button showing its
// picture does not pulse at all. The worker wakes the window a hundred
// times at most, whatever the number of pages.

#include "EveryKindPages.h"
#include "NewcomerDialogs.h"
#include "ScriptedAnswerer.h"
#include "TestGate.h"
#include "WindowOpening.h"

#include "app/loader/PageRewriteDialog.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/image/TmsrlDataImage.h"
#include "core/files/CheckedSave.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "widgets/imagepicker/InternalImageButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

WysiwygTamsorelView *canvasOf(MainWindow &window)
{
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    return area ? area->canvas() : nullptr;
}

// Counts a widget's paints.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The picture buttons the inspector shows, with or without their picture.
QList<InternalImageButton *> shownPictureButtons(bool withPicture)
{
    QList<InternalImageButton *> buttons;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<WysiwygInspector *>(top) && top->isVisible())
            for (InternalImageButton *button : top->findChildren<InternalImageButton *>())
                if (button->isVisible() && button->image().isNull() != withPicture)
                    buttons << button;
    return buttons;
}

// Waits until the button's pulse has taken that many steps.
bool pulseSteps(InternalImageButton *button, int steps)
{
    int seen = 0;
    int level = button->level();
    return QTest::qWaitFor([&] {
        if (button->level() != level) {
            level = button->level();
            ++seen;
        }
        return seen >= steps;
    }, 60000);
}


// A site of pages pages of perPage components on a master page with a
// picture, written and closed for the window to open.
bool makeSite(EveryKindPages &site, int pages, int perPage, QString *error)
{
    site.pictureOnMaster = true;
    if (!site.make(pages, perPage, error))
        return false;
    const bool saved = site.site.project.save();
    site.site.project.closeProject(0);
    if (!saved)
        *error = QStringLiteral("the site's project file was not written");
    return saved;
}

// The site opened in the window as the program starts, its master page
// chosen in the pages panel and the master page's picture selected: shown
// is the canvas showing it (left null when a step failed).
void showMasterPicture(MainWindow &window, const QString &folder, WysiwygTamsorelView *&shown)
{
    window.resize(1200, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.isOpeningSite(), 60000);
    QVERIFY(WindowOpening::openAndWait(window, folder));
    const QString master = QString::fromLatin1(EveryKindSite::templatePage);
    auto *panel = window.findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    QVERIFY(panel);
    ResourcesPagesTreeView *templates = panel->templatesTree();
    QTRY_VERIFY(templates->findItem(master));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    templates->setFocus();
    QTRY_VERIFY(templates->hasFocus());
    templates->setCurrentItem(templates->findItem(master));
    QTRY_COMPARE(window.project()->currentPageId(), master);
    WysiwygTamsorelView *canvas = canvasOf(window);
    QVERIFY(canvas);
    WysiwygComponent *picture = nullptr;
    QTRY_VERIFY(canvas->pageScene());
    for (WysiwygComponent *item : canvas->pageScene()->componentItems())
        if (item->isEditable() && dynamic_cast<TmsrlDataImage *>(item->componentData()))
            picture = item;
    QVERIFY(picture);
    canvas->pageScene()->clearSelection();
    picture->setSelected(true);
    shown = canvas;
}

// The selected picture moved with the arrow key.
void moveSelection(MainWindow &window, WysiwygTamsorelView *canvas)
{
    canvas->setFocus();
    QTest::keyClick(canvas->viewport(), Qt::Key_Right);
    QTRY_VERIFY(window.form().graphicsView->isModified());
}

} // namespace

class TestMasterPageSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pulseHoldsBehindTheRewriteBox();
    void rewriteWakesTheWindowAHundredTimesAtMost();

private:
    QTemporaryDir m_data;
};

void TestMasterPageSave::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    // As the program starts: the canvas page area among the window's
    // neighbours.
    ResourcesManagerDialog::registerServices();
    ProgramServices::install();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(QStringLiteral("anna")));
}

void TestMasterPageSave::pulseHoldsBehindTheRewriteBox()
{
    EveryKindPages site;
    QString error;
    QVERIFY2(makeSite(site, 6, 3, &error), qPrintable(error));
    ScriptedAnswerer answers;
    MainWindow window;
    WysiwygTamsorelView *canvas = nullptr;
    showMasterPicture(window, site.site.folder(), canvas);
    QVERIFY(canvas);
    // The picture's sheet shows it, and an empty button for a second
    // picture.
    QTRY_COMPARE(shownPictureButtons(false).size(), 1);
    QTRY_COMPARE(shownPictureButtons(true).size(), 1);
    InternalImageButton *empty = shownPictureButtons(false).constFirst();
    InternalImageButton *filled = shownPictureButtons(true).constFirst();
    PaintCounter painted;
    empty->installEventFilter(&painted);

    // The empty button pulses, each step drawn; the one with its picture
    // stands still.
    const int filledLevel = filled->level();
    QVERIFY(pulseSteps(empty, 3));
    QTRY_VERIFY(painted.paints >= 2);
    QCOMPARE(filled->level(), filledLevel);

    // The picture moved, then saved: the pages built on the master page are
    // rewritten by the box's worker, held at its first page while the
    // pulse is watched.
    TestGate gate;
    QMutex renamedLock;
    QStringList renamed;
    // (The master page's own file is written in the background first, and
    // waited for before the rewrite starts: it passes.)
    const QStringList builtOn = site.ids;
    CheckedSave::setStepObserver([&, builtOn, pass = gate.passer()](CheckedSave::Step step, const QString &path) {
        const QString name = QFileInfo(path).fileName();
        if (step != CheckedSave::Step::Renamed || !builtOn.contains(name))
            return;
        {
            const QMutexLocker lock(&renamedLock);
            renamed << name;
        }
        pass();
    });
    moveSelection(window, canvas);
    bool boxUp = false;
    int paintsBehindTheBox = -1;
    QTimer::singleShot(0, this, [&] {
        // In the box's own event loop, once its worker is held.
        if (!gate.waitArrived(1, 60000))
            return;
        const auto *box = qobject_cast<PageRewriteDialog *>(QApplication::activeModalWidget());
        boxUp = box && box->isRewriting();
        // What the box's coming changed (the window's activation) is drawn
        // first.
        pulseSteps(empty, 1);
        const int before = painted.paints;
        if (pulseSteps(empty, 3))
            paintsBehindTheBox = painted.paints - before;
        gate.open();
    });
    window.form().actionSave_page->trigger();
    gate.open();
    QTRY_VERIFY(!window.form().graphicsView->isModified());
    CheckedSave::setStepObserver(nullptr);

    QVERIFY(boxUp);
    QCOMPARE(paintsBehindTheBox, 0);
    for (const QString &id : std::as_const(site.ids))
        QVERIFY2(renamed.contains(id), qPrintable(renamed.join(QLatin1Char(' '))));

    // The box gone, the pulse is drawn again.
    const int after = painted.paints;
    QTRY_VERIFY(painted.paints >= after + 2);
}

// A rewrite of more pages than the bar has steps tells the window of its
// progress once per step: the interface thread is woken as often at 5,000
// pages as at 200.
void TestMasterPageSave::rewriteWakesTheWindowAHundredTimesAtMost()
{
    EveryKindPages site;
    QString error;
    QVERIFY2(makeSite(site, 160, 1, &error), qPrintable(error));
    ScriptedAnswerer answers;
    MainWindow window;
    WysiwygTamsorelView *canvas = nullptr;
    showMasterPicture(window, site.site.folder(), canvas);
    QVERIFY(canvas);
    moveSelection(window, canvas);

    // The box's reports counted from its first page on (the worker held
    // there until the count is connected).
    TestGate gate;
    const QStringList builtOn = site.ids;
    CheckedSave::setStepObserver([builtOn, pass = gate.passer()](CheckedSave::Step step, const QString &path) {
        if (step == CheckedSave::Step::Renamed && builtOn.contains(QFileInfo(path).fileName()))
            pass();
    });
    std::atomic<int> reports = 0;
    int lastDone = -1;
    int lastTotal = -1;
    QTimer::singleShot(0, this, [&] {
        if (!gate.waitArrived(1, 60000))
            return;
        if (auto *box = qobject_cast<PageRewriteDialog *>(QApplication::activeModalWidget()))
            connect(box, &PageRewriteDialog::sig_progress, box, [&](int done, int total) {
                ++reports;
                lastDone = done;
                lastTotal = total;
            }, Qt::DirectConnection);
        gate.open();
    });
    window.form().actionSave_page->trigger();
    gate.open();
    QTRY_VERIFY(!window.form().graphicsView->isModified());
    CheckedSave::setStepObserver(nullptr);

    QVERIFY(lastTotal >= site.ids.size());
    QCOMPARE(lastDone, lastTotal);
    QVERIFY2(reports > 1 && reports <= 101, qPrintable(QString::number(reports)));
}

QTEST_MAIN(TestMasterPageSave)
#include "test_master_page_save.moc"
