// The canvas as a newcomer sees it on a real display (a private X server),
// at 100 % and 150 %, through the main window filling a 1920 x 1080 screen,
// on a site made from the "Shop" model, whose pages are full:
// - the inspector, opened by a text inserted on a new page, stands clear of
//   the page where the screen has room beside it, though the new page's
//   empty part would leave room for it, and stays so once its sheet has
//   sized it;
// - opened by a click on a component, it hides none of the components the
//   canvas shows where the screen has room for it elsewhere;
// - when a wider sheet replaces a narrower one, the inspector grows without
//   coming over the page it stood clear of;
// - a form dragged over the page (slowly, in long jumps, over the header,
//   out past the page's edge) leaves nothing painted behind it: at each
//   step of the drag, what the screen shows is what the canvas shows once
//   drawn again whole.
// A scale factor holds for a whole process: each row runs this program again
// on a screen of its own with that scale. With PAVOLINE_SCREENSHOTS set, the
// screen's pictures are kept there; PAVOLINE_WINDOW_MANAGER names a window
// manager to run on that screen.
#include "LookChildRun.h"
#include "NewcomerDialogs.h"
#include "NewcomerWindow.h"
#include "VirtualScreen.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/view/CanvasPageViewArea.h"
#include "core/installation/InstallationData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUndoStack>
#include <QWindow>

#include <cstdio>

namespace {

struct Look
{
    const char *name;
    const char *file;
    QByteArray scale;
    // The one check a run makes, for a program whose first steps differ
    // (null: every check but those).
    const char *only = nullptr;
};

const Look looks[] = {
    { "100 %", "100", "1" },
    { "150 %", "150", "1.5" },
    { "new page at 100 %", "100", "1", "inspectorOpensBesideANewPage" },
    { "new page at 150 %", "150", "1.5", "inspectorOpensBesideANewPage" },
};

// The newcomer's answers, the "Shop" model chosen for the first site.
class ShopModelDialogs : public NewcomerDialogs
{
public:
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override
    {
        return InstallationData::path(ApplicationSettings::sampleSitesFolder()) + QStringLiteral("shop/");
    }
};

QString pictures()
{
    return qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
}

// What the display shows of the widget, as the X server holds it.
QImage onScreen(QWidget *widget)
{
    const QPoint corner = widget->mapToGlobal(QPoint(0, 0));
    return widget->screen()
        ->grabWindow(0, corner.x(), corner.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Every place the other windows (the inspector, the position's tool tip)
// stood since it last started: on screen they hide the canvas, and where one
// went away the canvas is shown again only once the display has told the
// program so (the tool tip goes by itself ten seconds after its text last
// changed, which a busy machine reaches within a step). What a window hid
// or left there is not the canvas's, whatever the moment it happened.
class OtherWindows : public QObject
{
public:
    explicit OtherWindows(QWidget *main)
        : m_main(main)
    {
        qApp->installEventFilter(this);
        restart();
    }
    ~OtherWindows() override { qApp->removeEventFilter(this); }

    // From now on: the windows shown now, and those shown, moved or hidden
    // later.
    void restart()
    {
        m_places.clear();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != m_main)
                m_places.append(top->frameGeometry());
    }
    const QList<QRect> &places() const { return m_places; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->isWindow() && widget != m_main)
                m_places.append(widget->frameGeometry());
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_main;
    QList<QRect> m_places;
};

// Where two pictures of the widget differ (by more than a shade), in the
// widget's coordinates; the places on screen (global) that other windows
// took are left out.
QRect difference(const QImage &a, const QImage &b, QWidget *widget, const QList<QRect> &others, int *count)
{
    const double ratio = widget->devicePixelRatioF();
    QList<QRect> covered;
    for (const QRect &place : others)
        covered.append(QRect(widget->mapFromGlobal(place.topLeft()), place.size()).adjusted(-2, -2, 2, 2));
    QRect box;
    *count = 0;
    const int w = std::min(a.width(), b.width());
    const int h = std::min(a.height(), b.height());
    for (int y = 0; y < h; ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = la[x], q = lb[x];
            const int d = std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q)) });
            const QPoint at(int(x / ratio), int(y / ratio));
            if (d < 40 || std::any_of(covered.begin(), covered.end(), [&](const QRect &r) { return r.contains(at); }))
                continue;
            ++*count;
            box |= QRect(at, QSize(1, 1));
        }
    }
    return box;
}

// Once the events a step posted are handled: the scene's changes drawn and
// handed to the X server, whatever the machine's speed (the server handles
// a connection's requests in order, so a later picture of the screen shows
// them).
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class CanvasAtScale : public QObject
{
    Q_OBJECT
public:
    explicit CanvasAtScale(const Look &look)
        : m_look(look)
    {
    }

private slots:
    void initTestCase();
    void inspectorOpensBesideANewPage();
    void cleanupTestCase();
    void inspectorOpensClearOfThePage();
    void inspectorGrowsClearOfThePage();
    void draggedFormLeavesNothingBehind_data();
    void draggedFormLeavesNothingBehind();

private:
    QRect onScreenRect(const QRectF &inScene) const;
    QList<WysiwygComponent *> shownComponents() const;
    WysiwygComponent *widestEditable() const;
    QString picture(const QString &name) const;

    const Look &m_look;
    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;
    WysiwygTamsorelView *m_view = nullptr;
};

void CanvasAtScale::initTestCase()
{
    QVERIFY(m_home.isValid());
    NewcomerWindow::installProgram(m_home.path(), std::make_unique<ShopModelDialogs>());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    m_window = NewcomerWindow::start(screen.size());
    QVERIFY(m_window);
    m_window->move(screen.topLeft());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto *area = qobject_cast<CanvasPageViewArea *>(m_window->form().graphicsView);
    QVERIFY(area);
    m_view = area->canvas();
    QVERIFY2(shownComponents().size() > 3, "the model's home page shows no components");
}

void CanvasAtScale::cleanupTestCase()
{
    m_window.reset();
}

QString CanvasAtScale::picture(const QString &name) const
{
    return pictures().isEmpty() ? QString()
                                : QStringLiteral("%1/%2-%3.png").arg(pictures(), name, QLatin1String(m_look.file));
}

QRect CanvasAtScale::onScreenRect(const QRectF &inScene) const
{
    QWidget *viewport = m_view->viewport();
    const QRect inView = m_view->mapFromScene(inScene).boundingRect() & viewport->rect();
    return QRect(viewport->mapToGlobal(inView.topLeft()), inView.size());
}

// The widest component the user can edit on the page shown (on the model's
// home page, its text).
WysiwygComponent *CanvasAtScale::widestEditable() const
{
    WysiwygComponent *widest = nullptr;
    for (WysiwygComponent *item : shownComponents()) {
        const QRect shown = onScreenRect(item->mapRectToScene(item->boxRect()));
        if (item->isEditable()
            && (!widest || shown.width() > onScreenRect(widest->mapRectToScene(widest->boxRect())).width()))
            widest = item;
    }
    return widest;
}

QList<WysiwygComponent *> CanvasAtScale::shownComponents() const
{
    QList<WysiwygComponent *> shown;
    for (WysiwygComponent *item : m_view->pageScene()->componentItems())
        if (item->isVisible() && !onScreenRect(item->mapRectToScene(item->boxRect())).isEmpty())
            shown.append(item);
    return shown;
}

// A new page, a text inserted on it: the first inspector of the session
// opens for the text. The page's empty part would hold the window before its
// sheet sizes it, but the screen has room beside the page: the window stands
// there, and still does once the sheet has made it taller. A run of its own:
// the window's first place is what it checks.
void CanvasAtScale::inspectorOpensBesideANewPage()
{
    if (!m_look.only)
        QSKIP("checked by a run of its own");
    auto *panel = m_window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    QVERIFY(panel);
    WebProject *project = m_window->project();
    const QString home = project->currentPageId();
    panel->newPageAction()->trigger();
    QTRY_VERIFY(project->currentPageId() != home && !project->currentPageId().isEmpty());
    m_window->form().actionTmsrlDataText->trigger();
    WysiwygComponent *text = nullptr;
    QTRY_VERIFY((text = m_view->pageScene()->selectedComponents().value(0)));
    WysiwygInspector *inspector = m_view->inspector();
    QVERIFY(inspector);
    QTRY_VERIFY(inspector->isVisible() && inspector->windowOpacity() > 0.99);
    // Whatever sizing the sheet and move the window manager still have to do.
    QTest::qWait(300);
    settle();
    if (const QString file = picture(QStringLiteral("inspector-new-page")); !file.isEmpty())
        m_window->screen()->grabWindow(0).save(file);
    const QRect placed = inspector->frameGeometry();
    const QRect page = onScreenRect(m_view->pageScene()->pageRect());
    const QRect covered = placed & page;
    QVERIFY2(covered.isEmpty(), qPrintable(QStringLiteral("the inspector at %1,%2 %3x%4 covers %5x%6 of the new page")
                                               .arg(placed.x()).arg(placed.y()).arg(placed.width())
                                               .arg(placed.height()).arg(covered.width()).arg(covered.height())));
    QVERIFY(m_window->screen()->availableGeometry().contains(placed));

    m_view->pageScene()->clearSelection();
    QTRY_VERIFY(!inspector->isVisible());
}

// A click on the home page's text opens the inspector: the screen has
// room for it beside the page (over the window's panels and tool bars), so
// it hides none of the page's components, the selected one least of all.
void CanvasAtScale::inspectorOpensClearOfThePage()
{
    WysiwygComponent *clicked = widestEditable();
    QVERIFY(clicked);
    const QRect target = onScreenRect(clicked->mapRectToScene(clicked->boxRect()));
    QWindow *window = m_window->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, m_window->mapFromGlobal(target.center()));
    QCOMPARE(m_view->pageScene()->selectedComponents(), QList<WysiwygComponent *>{ clicked });
    WysiwygInspector *inspector = m_view->inspector();
    QVERIFY(inspector);
    QTRY_VERIFY(inspector->isVisible() && inspector->windowOpacity() > 0.99);
    QTest::qWait(200);
    if (const QString file = picture(QStringLiteral("inspector")); !file.isEmpty())
        m_window->screen()->grabWindow(0).save(file);
    const QRect placed = inspector->frameGeometry();
    QVERIFY2(!placed.intersects(target), "the inspector hides the selected component");
    for (WysiwygComponent *item : shownComponents()) {
        const QRect shown = onScreenRect(item->mapRectToScene(item->boxRect()));
        QVERIFY2(!placed.intersects(shown),
                 qPrintable(QStringLiteral("the inspector at %1,%2 %3x%4 hides %5 at %6,%7 %8x%9")
                                .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
                                .arg(item->uid()).arg(shown.x()).arg(shown.y()).arg(shown.width())
                                .arg(shown.height())));
    }
    m_view->pageScene()->clearSelection();
}

// The model's home text selected, its inspector showing the text's sheet;
// then a form inserted, whose sheet is wider: the window grows, and hides no
// more of the page than before.
void CanvasAtScale::inspectorGrowsClearOfThePage()
{
    WysiwygComponent *text = widestEditable();
    QVERIFY(text);
    QWindow *window = m_window->windowHandle();
    const QPoint at = m_window->mapFromGlobal(onScreenRect(text->mapRectToScene(text->boxRect())).center());
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    WysiwygInspector *inspector = m_view->inspector();
    QVERIFY(inspector);
    QTRY_VERIFY(inspector->isVisible() && inspector->windowOpacity() > 0.99);
    QTest::qWait(200);
    const QRect before = inspector->frameGeometry();
    const QString title = inspector->windowTitle();
    const QRect page = onScreenRect(m_view->pageScene()->pageRect());
    QVERIFY2(!before.intersects(page), "the inspector stands over the page before the sheet changes");
    for (QAction *action : m_window->form().menuInsertion->actions())
        if (action->data().toString() == QLatin1String("TmsrlDataForm"))
            action->trigger();
    QTRY_VERIFY(inspector->windowTitle() != title);
    QTRY_VERIFY2(inspector->frameGeometry().width() > before.width(),
                 qPrintable(QStringLiteral("%1 is no wider than %2").arg(inspector->windowTitle(), title)));
    // Whatever move the window manager still has to answer.
    QTest::qWait(300);
    if (const QString file = picture(QStringLiteral("inspector-grown")); !file.isEmpty())
        m_window->screen()->grabWindow(0).save(file);
    const QRect after = inspector->frameGeometry();
    const QRect screen = m_window->screen()->availableGeometry();
    QVERIFY2(screen.contains(after), qPrintable(QStringLiteral("the inspector at %1,%2 %3x%4 runs off the screen")
                                                    .arg(after.x()).arg(after.y()).arg(after.width()).arg(after.height())));
    const QRect covered = after & page;
    QVERIFY2(covered.isEmpty(), qPrintable(QStringLiteral("the grown inspector at %1,%2 %3x%4 covers %5x%6 of the page")
                                               .arg(after.x()).arg(after.y()).arg(after.width()).arg(after.height())
                                               .arg(covered.width()).arg(covered.height())));
    m_view->pageScene()->clearSelection();
}

// A form inserted, then at once dragged by the mouse as hands do: in steps
// of a slow hand's pace up over the page's other components and back, in a
// few long jumps, up over the master page's header, and out past the page's
// right edge (where the page keeps it). After each step, the canvas drawn
// again whole shows on screen what it showed before.
void CanvasAtScale::draggedFormLeavesNothingBehind_data()
{
    QTest::addColumn<QString>("hand");
    for (const char *hand : { "slow", "fast", "over the header", "out of the page" })
        QTest::newRow(hand) << QString::fromLatin1(hand);
}

void CanvasAtScale::draggedFormLeavesNothingBehind()
{
    QFETCH(QString, hand);
    m_view->pageScene()->clearSelection();
    for (QAction *action : m_window->form().menuInsertion->actions())
        if (action->data().toString() == QLatin1String("TmsrlDataForm"))
            action->trigger();
    WysiwygComponent *form = m_view->pageScene()->selectedComponents().value(0);
    QVERIFY(form);
    settle();
    QWidget *viewport = m_view->viewport();
    QWindow *window = m_window->windowHandle();
    const QRect box = onScreenRect(form->mapRectToScene(form->boxRect()));
    QVERIFY(!box.isEmpty());
    const QPoint start = m_window->mapFromGlobal(box.center());
    const QRect canvas(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QRect page = onScreenRect(m_view->pageScene()->pageRect());
    const int up = std::min(box.center().y() - canvas.top() - 20, 400);
    QList<QPoint> path;
    if (hand == QLatin1String("slow")) {
        for (int i = 1; i <= 12; ++i)
            path.append(start + QPoint(9 * i, -up * i / 12));
        for (int i = 11; i >= 0; --i)
            path.append(start + QPoint(9 * i + 5, -up * i / 12 + 3));
    } else if (hand == QLatin1String("fast")) {
        path = { start + QPoint(60, -up / 2), start + QPoint(-40, -up), start + QPoint(120, -up / 3),
                 start + QPoint(7, 5) };
    } else if (hand == QLatin1String("over the header")) {
        // The header stands at the page's top, under the canvas's top edge.
        const int top = std::max(page.top(), canvas.top()) + 10;
        const QPoint header = m_window->mapFromGlobal(QPoint(box.center().x(), top));
        for (int i = 1; i <= 6; ++i)
            path.append(start + (header - start) * i / 6);
        for (int i = 1; i <= 6; ++i)
            path.append(header + QPoint(30 * i, 2 * (i % 2)));
        path.append(header + QPoint(180, 40));
    } else {
        const QPoint outside = m_window->mapFromGlobal(QPoint(std::min(page.right(), canvas.right()) + 40, box.center().y()));
        for (int i = 1; i <= 8; ++i)
            path.append(start + (outside - start) * i / 8);
        path.append(outside + QPoint(20, 30));
    }
    // A move near the canvas's edge scrolls it a moment later (the canvas
    // keeps the dragged form in view): each step is looked at once the
    // canvas holds still, and again if it scrolled between the two pictures.
    const auto scrolled = [this] {
        return QPoint(m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value());
    };
    const auto still = [&] {
        for (int tries = 0; tries < 100; ++tries) {
            const QPoint at = scrolled();
            QTest::qWait(50);
            settle();
            if (scrolled() == at)
                return;
        }
    };
    OtherWindows others(m_window.get());
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (qsizetype i = 0; i <= path.size(); ++i) {
        others.restart();
        if (i < path.size())
            QTest::mouseMove(window, path.at(i));
        else
            QTest::mouseRelease(window, Qt::LeftButton, {}, path.last());
        settle();
        QImage shown;
        QImage redrawn;
        for (int tries = 0; tries < 10; ++tries) {
            still();
            const QPoint at = scrolled();
            // Looked at once the screen holds still: a paint still on its
            // way is not a strip left behind; one that stays is.
            shown = onScreen(viewport);
            for (int looks = 0; looks < 20; ++looks) {
                QTest::qWait(50);
                settle();
                const QImage again = onScreen(viewport);
                if (again == shown)
                    break;
                shown = again;
            }
            viewport->repaint();
            settle();
            redrawn = onScreen(viewport);
            if (scrolled() == at)
                break;
        }
        int count = 0;
        const QRect stale = difference(shown, redrawn, viewport, others.places(), &count);
        if (count > 0) {
            if (const QString file = picture(QStringLiteral("drag-stale")); !file.isEmpty()) {
                shown.save(file);
                redrawn.save(picture(QStringLiteral("drag-redrawn")));
            }
            QFAIL(qPrintable(QStringLiteral("step %1: %2 pixels left painted in %3,%4 %5x%6")
                                 .arg(i).arg(count).arg(stale.x()).arg(stale.y()).arg(stale.width())
                                 .arg(stale.height())));
        }
        if (i == path.size() / 2)
            if (const QString file = picture(QStringLiteral("drag-") + QString(hand).replace(QLatin1Char(' '), QLatin1Char('-')));
                !file.isEmpty())
                m_window->screen()->grabWindow(0).save(file);
    }
    QVERIFY2(onScreenRect(form->mapRectToScene(form->boxRect())) != box, "the form did not move");
}

class TestCanvasScale : public QObject
{
    Q_OBJECT
private slots:
    void canvasAtScale_data();
    void canvasAtScale();
};

void TestCanvasScale::canvasAtScale_data()
{
    QTest::addColumn<int>("look");
    for (int i = 0; i < int(std::size(looks)); ++i)
        QTest::newRow(looks[i].name) << i;
}

void TestCanvasScale::canvasAtScale()
{
    QFETCH(int, look);
    const LookChildRun run = LookChildRun::of("PAVOLINE_CANVAS_LOOK", looks[look].name);
    QVERIFY(run.finished);
    if (run.noScreen)
        QSKIP("Xvfb could not be started");
    QVERIFY2(run.passed, qPrintable(run.out));
}

int main(int argc, char **argv)
{
    const QByteArray lookName = qgetenv("PAVOLINE_CANVAS_LOOK");
    if (lookName.isEmpty()) {
        QApplication app(argc, argv);
        TestCanvasScale test;
        return QTest::qExec(&test, argc, argv);
    }
    const Look *look = nullptr;
    for (const Look &candidate : looks)
        if (lookName == candidate.name)
            look = &candidate;
    if (!look)
        return 2;
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    VirtualScreen screen("1920x1080x24");
    if (!screen.isRunning()) {
        printf("SKIP Xvfb\n");
        return 0;
    }
    // A window manager named by PAVOLINE_WINDOW_MANAGER frames the windows,
    // for pictures of them as a desktop shows them.
    QProcess manager;
    if (const QString name = qEnvironmentVariable("PAVOLINE_WINDOW_MANAGER"); !name.isEmpty()) {
        manager.start(name, {});
        manager.waitForStarted();
        QThread::msleep(1500);
    }
    qputenv("QT_SCALE_FACTOR", look->scale);
    QApplication app(argc, argv);
    CanvasAtScale checks(*look);
    char *only[] = { argv[0], const_cast<char *>(look->only) };
    const int result = look->only ? QTest::qExec(&checks, 2, only) : QTest::qExec(&checks, 1, argv);
    fflush(stdout);
    manager.terminate();
    manager.waitForFinished(5000);
    return result;
}

#include "test_canvas_scale.moc"
