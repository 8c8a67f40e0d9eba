// What a user waits for in the main window as the site grows: sites of 200
// and 1,000 pages (5,000 with PAVOLINE_FULL_BENCHMARKS) of one component of
// every kind per page on a master page with a picture, and a page of 300
// components of every kind, opened and worked on through the real main
// window as the program starts it (its services, the canvas page area, the
// pages panel shown and the home page drawn):
//   - an opening stopped with Esc once its box tells the time left (that
//     text is printed), timed from the Esc to the window free again (a
//     small site that a quick machine reads whole first is told so);
//   - the opening, from openSite to the panel filled and the home page drawn,
//     with each time left its box told, beside the time it really took;
//   - the first opening of the 300-component page, chosen in the panel;
//   - a new page, then its deletion, from the pages panel;
//   - the master page's picture moved with the arrow key and saved (which
//     rewrites every page built on it, behind its progress box);
//   - the site built for the preview as "Test website" builds it (the
//     publisher's box and thread; the browser is not opened), whole, then
//     after one page's edit made in the window and saved with Save: a word
//     typed into a text (that Save timed too), a component moved with the
//     arrow key, another picture chosen for an image, and nothing;
//   - the quit, with the window's close and its release timed apart, then
//     the time from the window released to the process gone (watched from
//     the parent, to about 50 ms; the site's files are removed after it).
// Each size runs in a process of its own (the benchmark starts itself once
// per size), so that a first drawing of a kind, the memory held and the quit
// are those of that size alone. Printed for each step and size: the wall
// time, the interface thread's longest stall, the processor time of the
// interface thread and of the whole process, and the process's resident
// memory; then each figure's growth from the smallest size to the largest
// (as an exponent: 1 is linear, 0 flat). A processor time follows the work
// done, not the machine's load; under callgrind (--instr-atstart=no) each
// step is counted in a dump of its own, named by the step and the size, for
// instruction counts that do not depend on the machine at all
// (PAVOLINE_CALLGRIND_STEPS, a pattern, limits the counting to its steps).
// With PAVOLINE_BENCH_HOLDERS set, each size stops after the opening and
// names what holds the resident memory instead (nameMemoryHolders), down to
// what the program holds without a site; with PAVOLINE_BENCH_HOLDERS=exit
// the process ends right there, its heap untouched, so that a heap profiler
// it runs under (heaptrack) reports what the closed site left allocated.
// What is aimed at: no stall over 100 ms at any size; one page's work flat,
// the site-wide work (opening, master page) at most linear.
// Two hard worlds: PAVOLINE_BENCH_SLOW_SYNC_MS=400 makes every sync of the
// window's process that much slower (a USB or network disk), through the
// preloaded sync stand-in (tests/support/sync_shim.c); and
// PAVOLINE_BENCH_FRAGMENTED_MB=400 leaves that much memory free in holes of
// the heaps, the interface thread's and a worker's, before the window starts,
// as a long session leaves them. After the opening, the resident memory is
// also printed as it would be had the heaps been given back to the system
// (the benchmark trims them itself, outside any step): what the memory the
// process keeps for later work costs.
// An opening is also stopped with Esc once its last page is read (while the
// loader indexes and prepares the site), which must stop it.
// Each size's site is made by a process of its own, started with
// PAVOLINE_BENCH_MAKE_INTO (the folder it makes the site into): the memory
// the making leaves behind is not counted as the window's.
// PAVOLINE_BENCH_EXIT_AFTER, a step's name, ends the process right after
// that step (without the quit), so that a heap profiler it runs under
// reports what the open site holds at that point as left allocated.
// PAVOLINE_BENCH_STEPS (a pattern) runs, after the opening, only the steps
// whose names it matches, then the quit: e.g. "master" for the master
// page's save alone, "panel" for new page and delete, "preview|Save" for the
// builds and the edits they follow, "quit" for the quit right after the
// opening. One step is measured at 5,000 pages, or counted under callgrind,
// without waiting for the others (instrumented, the rest takes hours).

#include "BenchmarkSizes.h"
#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "InterfaceStall.h"
#include "PreviewPublishing.h"
#include "NewcomerDialogs.h"
#include "ScriptedAnswerer.h"
#include "WindowOpening.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/loader/ProjectLoaderDialog.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellPublishing.h"
#include "components/text/TmsrlDataText.h"
#include "generation/build/PublicationRequest.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/image/TmsrlDataImage.h"
#include "core/general/LongWorkPool.h"
#include "generation/build/SiteBuild.h"
#include "app/pages/PreviewPagesWidget.h"
#include "model/index/ReferenceIndex.h"
#include "project/core/PageCache.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "resources/preview/AsyncImageLoader.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmapCache>
#include <QProcess>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <cstring>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

namespace {

const QString crowdedPage = QStringLiteral("crowded.wpml");
constexpr int crowdedComponents = 300;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The resident memory of the process now, in MB.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(text);
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : -1;
}

// One step's figures, timed from start() to stop() with the interface
// thread's longest stall; under callgrind its instructions are counted in a
// dump named after it.
class Step
{
public:
    explicit Step(QString name, int pages)
        : m_name(std::move(name))
        , m_pages(pages)
    {
        m_stall.start();
        m_thread = threadCpuMs();
        m_process = processCpuMs();
        m_wall.start();
        if (m_counted)
            CALLGRIND_START_INSTRUMENTATION;
    }

    void stop()
    {
        if (m_counted) {
            CALLGRIND_STOP_INSTRUMENTATION;
            const QByteArray dump = QStringLiteral("%1 at %2 pages").arg(m_name).arg(m_pages).toUtf8();
            CALLGRIND_DUMP_STATS_AT(dump.constData());
        }
        const double wallMs = m_wall.nsecsElapsed() / 1e6;
        m_stall.stop();
        const double threadMs = threadCpuMs() - m_thread;
        const double processMs = processCpuMs() - m_process;
        // One line per figure, which the parent process reads.
        printf("FIGURE|%s|%d|%.1f|%lld|%.1f|%.1f|%.1f\n", qPrintable(m_name), m_pages, wallMs,
               (long long)m_stall.longestStallMs(), threadMs, processMs, residentMb());
        fflush(stdout);
        // PAVOLINE_BENCH_EXIT_AFTER (a step's name): the process ends right
        // after that step, what it holds untouched, for a heap profiler.
        if (qEnvironmentVariable("PAVOLINE_BENCH_EXIT_AFTER") == m_name)
            _exit(0);
    }

private:
    QString m_name;
    int m_pages;
    // PAVOLINE_CALLGRIND_STEPS (a pattern) counts only the steps it matches,
    // so that the others need not run instrumented.
    bool m_counted = QRegularExpression(qEnvironmentVariable("PAVOLINE_CALLGRIND_STEPS")).match(m_name).hasMatch();
    InterfaceStallRecorder m_stall;
    QElapsedTimer m_wall;
    double m_thread = 0;
    double m_process = 0;
};

WebPageSelectorControl *pagesPanel(MainWindow &window)
{
    return window.findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
}

WysiwygTamsorelView *canvasOf(MainWindow &window)
{
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    return area ? area->canvas() : nullptr;
}

int shownComponents(MainWindow &window)
{
    WysiwygTamsorelView *canvas = canvasOf(window);
    return canvas && canvas->pageScene() ? int(canvas->pageScene()->componentItems().size()) : -1;
}

// The pages the panel's tree lists, once it has stopped filling; -1 while
// it fills.
int listedPages(MainWindow &window)
{
    WebPageSelectorControl *panel = pagesPanel(window);
    if (!panel || !panel->pagesTree() || panel->pagesTree()->isFilling())
        return -1;
    int listed = 0;
    for (QTreeWidgetItemIterator it(panel->pagesTree()); *it; ++it)
        listed += static_cast<VirtualTreeViewItem *>(*it)->isFolder() ? 0 : 1;
    return listed;
}

// The window painted now, as the screen would show it.
void drawWindow(MainWindow &window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

// Chooses a page in a tree of the pages panel as the user clicks it.
bool choosePage(MainWindow &window, ResourcesPagesTreeView *tree, const QString &id)
{
    VirtualTreeViewItem *item = tree ? tree->findItem(id) : nullptr;
    if (!item)
        return false;
    // A progress box shown meanwhile took the activation with it.
    window.activateWindow();
    spinInterfaceUntil([&] { return window.isActiveWindow(); }, 10000);
    tree->setFocus();
    spinInterfaceUntil([&] { return tree->hasFocus(); }, 10000);
    tree->scrollToItem(item);
    tree->setCurrentItem(item);
    spinInterfaceUntil([&] { return window.project()->currentPageId() == id; }, 120000);
    if (window.project()->currentPageId() != id)
        qWarning().noquote() << "not shown:" << id << "focus" << tree->hasFocus() << "current"
                             << window.project()->currentPageId();
    return window.project()->currentPageId() == id;
}

// What the opening's box shows beside its page count ("about n seconds
// left"), while it loads; empty otherwise.
QStringList loadingBoxTitles()
{
    QStringList texts;
    auto *box = qobject_cast<ProjectLoaderDialog *>(QApplication::activeModalWidget());
    if (!box || !box->isLoading())
        return texts;
    for (QLabel *label : box->findChildren<QLabel *>())
        if (label != box->messageLabel())
            texts << label->text();
    return texts;
}

// What a user pressing Enter answers; a deletion is confirmed with OK.
ModalAnswer userAnswer(const ModalQuestion &question)
{
    ModalAnswer answer;
    answer.code = question.defaultButton ? question.defaultButton : int(QDialogButtonBox::Ok);
    if ((question.buttons & QDialogButtonBox::Ok) && (question.buttons & QDialogButtonBox::Cancel)
        && (question.text + question.informativeText).contains(QStringLiteral("delet"), Qt::CaseInsensitive))
        answer.code = QDialogButtonBox::Ok;
    if (question.kind != ModalQuestion::Message)
        answer.code = 0;
    return answer;
}

void answerAsTheUser(ScriptedAnswerer &answers, int count)
{
    for (int i = 0; i < count; ++i)
        answers.push(ScriptedAnswerer::Handler(userAnswer));
}

// What the open site holds in memory, largest parts named: each part let
// go in turn (the heap given back to the system after each), and the
// resident memory it took away printed. A diagnosis run alone, after the
// opening (PAVOLINE_BENCH_HOLDERS): what it lets go is not to be used again.
void nameMemoryHolders(MainWindow &window)
{
    const auto released = [](const char *what, const std::function<void()> &release) {
        malloc_trim(0);
        const double before = residentMb();
        release();
        QCoreApplication::processEvents();
        // What is let go of may be destroyed by a worker.
        if (QThreadPool *pool = longWorkPool())
            pool->waitForDone();
        malloc_trim(0);
        printf("HOLDER|%s|%.1f MB of %.1f MB\n", what, before - residentMb(), before);
        fflush(stdout);
    };
    WebPageSelectorControl *panel = pagesPanel(window);
    // Let go of as a closing site lets go of them (not by the list's own
    // clear(), which leaves a snapshot written a moment later a deleted item).
    released("the pages panel's thumbnails", [&] { panel->preview()->clearEntries(); });
    released("the pages panel's trees", [&] {
        panel->pagesTree()->clear();
        panel->templatesTree()->clear();
    });
    released("the page cache (every page read, with its components)",
             [&] { window.project()->pageCache().clear(); });
    released("the shared pixmaps", [] { QPixmapCache::clear(); });
    released("the references index (each page's links and pictures)",
             [&] { window.project()->referenceIndex().takeContents(); });
    // What is left once the site is closed is the program's own.
    released("the rest of the open site (closed)", [&] { window.project()->closeProject(0); });
    malloc_trim(0);
    printf("HOLDER|the program without a site|%.1f MB\n", residentMb());
    fflush(stdout);
    if (qEnvironmentVariable("PAVOLINE_BENCH_HOLDERS") == QLatin1String("exit"))
        _exit(0);
}

// Memory left free in holes of the heaps as a long session leaves them:
// small pieces of many sizes allocated in order, then every other one freed,
// half of it on this thread (the interface thread's heap), half on a worker.
// What is not freed is kept for the process's life.
void fragmentHeaps(int megabytes)
{
    static std::vector<void *> kept;
    const auto fragment = [megabytes](std::vector<void *> &keep) {
        const size_t wanted = size_t(megabytes) * 1024 * 1024 / 2;
        std::vector<void *> pieces;
        size_t holes = 0;
        for (size_t i = 0; holes < wanted; ++i) {
            const size_t size = 64 + (i * 2654435761u) % 4032;
            void *piece = malloc(size);
            memset(piece, int(i), size);
            pieces.push_back(piece);
            if (i % 2 == 0)
                holes += size;
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i % 2 == 0)
                free(pieces[i]);
            else
                keep.push_back(pieces[i]);
        }
    };
    std::vector<void *> worker;
    std::thread apart([&] { fragment(worker); });
    apart.join();
    fragment(kept);
    kept.insert(kept.end(), worker.begin(), worker.end());
}

// "Test website", until its build is over.
bool buildPreview(MainWindow &window, PreviewPublishing &publishing)
{
    const int before = publishing.runs;
    window.form().actionTest_website->trigger();
    spinInterfaceUntil([&] { return publishing.runs > before; }, 3600000);
    return publishing.runs > before && publishing.built;
}

// The shown page's first editable component of that kind (any kind when
// none is named).
WysiwygComponent *shownComponent(MainWindow &window, const std::function<bool(WysiwygComponentData *)> &kind)
{
    WysiwygTamsorelView *canvas = canvasOf(window);
    if (!canvas || !canvas->pageScene())
        return nullptr;
    for (WysiwygComponent *item : canvas->pageScene()->componentItems())
        if (item->isEditable() && (!kind || kind(item->componentData())))
            return item;
    return nullptr;
}

// The edits of one page a rebuild is timed after.
enum class Edit { Nothing, Word, Move, Picture };

// One edit of the shown page as the user makes it, then Save: a word typed
// at the end of a text, a component moved with the arrow key, or another
// picture chosen for an image in its sheet (a picture the user has just put
// into the site's files). With savedStep, the Save is timed under that name.
bool editAndSave(MainWindow &window, Edit edit, int pages, const QString &savedStep = QString())
{
    WysiwygTamsorelView *canvas = canvasOf(window);
    WysiwygComponent *item = shownComponent(window, [edit](WysiwygComponentData *data) {
        if (edit == Edit::Word)
            return dynamic_cast<TmsrlDataText *>(data) != nullptr;
        if (edit == Edit::Picture)
            return dynamic_cast<TmsrlDataImage *>(data) != nullptr;
        return true;
    });
    if (!item)
        return false;
    canvas->pageScene()->clearSelection();
    item->setSelected(true);
    canvas->setFocus();
    if (edit == Edit::Word) {
        // Typed in place, as after a double click.
        item->setEditMode(true);
        QTextEdit *editor = nullptr;
        for (QTextEdit *shown : canvas->viewport()->findChildren<QTextEdit *>())
            if (shown->isVisible())
                editor = shown;
        if (!editor)
            return false;
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral(" seaweed"));
        item->setEditMode(false);
    } else if (edit == Edit::Picture) {
        const QString file = QStringLiteral("replaced harbour.png");
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        if (!picture.save(window.project()->context().imagesFolder() + file))
            return false;
        PickerImageWidget *picker = nullptr;
        spinInterfaceUntil([&] {
            for (PickerImageWidget *shown : window.findChildren<PickerImageWidget *>(QStringLiteral("bt_image_0")))
                if (shown->isVisible())
                    picker = shown;
            return picker != nullptr;
        }, 10000);
        if (!picker)
            return false;
        // What the image chooser gives the picker once the user has chosen.
        picker->setImagePath(file, false);
    } else {
        QTest::keyClick(canvas->viewport(), Qt::Key_Right);
    }
    spinInterfaceUntil([&] { return window.form().graphicsView->isModified(); }, 10000);
    if (!window.form().graphicsView->isModified())
        return false;
    std::optional<Step> step;
    if (!savedStep.isEmpty())
        step.emplace(savedStep, pages);
    window.form().actionSave_page->trigger();
    spinInterfaceUntil([&] { return !window.form().graphicsView->isModified(); }, 120000);
    if (step)
        step->stop();
    return !window.form().graphicsView->isModified();
}

// The quit: the window closes (nothing is left unsaved), then goes; each
// timed apart.
void quitTimed(std::unique_ptr<MainWindow> &window, int pages)
{
    {
        Step step(QStringLiteral("quit: the window's close"), pages);
        QVERIFY(window->close());
        step.stop();
    }
    {
        Step step(QStringLiteral("quit: the window released"), pages);
        window.reset();
        step.stop();
    }
}

// The figures the child processes printed: step -> pages -> fields.
using Figures = std::map<QString, std::map<int, QStringList>>;

// Whether the step is run at all (PAVOLINE_BENCH_STEPS, a pattern: only the
// steps it matches; unset, every one).
bool stepRuns(const QString &name)
{
    static const QString pattern = qEnvironmentVariable("PAVOLINE_BENCH_STEPS");
    return pattern.isEmpty() || QRegularExpression(pattern).match(name).hasMatch();
}

} // namespace

class BenchMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void workInTheWindow();

private:
    // In the child: one size, start to quit.
    void runSize(int pages);
    void printGrowth(const Figures &figures);
    QTemporaryDir m_data;
};

void BenchMainWindow::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    // As the program starts: the resource library's services, the main
    // window's neighbours (the canvas page area among them), the site build.
    ResourcesManagerDialog::registerServices();
    ProgramServices::install();
    installSiteBuild();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(QStringLiteral("anna")));
}

void makeSite(int pages, const QString &into);

void BenchMainWindow::workInTheWindow()
{
    const QList<int> sizes = benchmarkSizes({200, 1000}, {5000});
    if (qEnvironmentVariableIsSet("PAVOLINE_BENCH_MAKE_INTO")) {
        makeSite(qEnvironmentVariableIntValue("PAVOLINE_BENCH_ONE_SIZE"), qEnvironmentVariable("PAVOLINE_BENCH_MAKE_INTO"));
        return;
    }
    if (qEnvironmentVariableIsSet("PAVOLINE_BENCH_ONE_SIZE")) {
        runSize(qEnvironmentVariableIntValue("PAVOLINE_BENCH_ONE_SIZE"));
        return;
    }
    Figures figures;
    for (int pages : sizes) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PAVOLINE_BENCH_ONE_SIZE"), QString::number(pages));
        if (const QString slow = qEnvironmentVariable("PAVOLINE_BENCH_SLOW_SYNC_MS"); !slow.isEmpty()) {
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PAVOLINE_SYNC_SHIM));
            environment.insert(QStringLiteral("PAVOLINE_SYNC_DELAY_MS"), slow);
        }
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("workInTheWindow")});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        // From the window released to the process gone: what the quit still
        // waits for once the window is (threads, pools, files written last).
        QElapsedTimer released;
        while (child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(50);
            const QByteArray read = child.readAll();
            out += read;
            for (const QByteArray &line : read.split('\n')) {
                if (!line.trimmed().isEmpty())
                    fprintf(stderr, "%s\n", line.constData());
                if (line.startsWith("FIGURE|quit: the window released|"))
                    released.start();
            }
        }
        out += child.readAll();
        QCOMPARE(child.exitCode(), 0);
        if (released.isValid())
            out += QStringLiteral("\nFIGURE|quit: the process ended|%1|%2|0|0|0|0\n")
                       .arg(pages).arg(released.nsecsElapsed() / 1e6, 0, 'f', 1).toUtf8();
        // The site's folder the child set aside, under the temporary folder.
        for (const QByteArray &line : out.split('\n')) {
            const QString left = QString::fromUtf8(line.mid(5)).trimmed();
            if (line.startsWith("LEFT|") && left.endsWith(QLatin1String(".left"))
                && left.startsWith(QDir::tempPath() + QLatin1Char('/')))
                QDir(left).removeRecursively();
        }
        for (const QByteArray &line : out.split('\n')) {
            if (line.startsWith("ESTIMATE|"))
                qInfo().noquote() << QStringLiteral("the opening's box at %1 pages told: %2; %3")
                                         .arg(QString::fromUtf8(line.split('|').value(1)),
                                              QString::fromUtf8(line.split('|').value(2)),
                                              QString::fromUtf8(line.split('|').value(3)));
            if (line.startsWith("MEMORY|"))
                qInfo().noquote() << QStringLiteral("memory at %1 pages %2")
                                         .arg(QString::fromUtf8(line.split('|').value(1)),
                                              QString::fromUtf8(line.split('|').value(2)));
            if (line.startsWith("TOLD|"))
                qInfo().noquote() << QStringLiteral("the opening's box at %1 pages told: %2")
                                         .arg(QString::fromUtf8(line.split('|').value(1)),
                                              QString::fromUtf8(line.split('|').value(2)));
            if (!line.startsWith("FIGURE|"))
                continue;
            const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('|'));
            figures[fields.at(1)][fields.at(2).toInt()] = fields.mid(3);
            qInfo().noquote() << QStringLiteral("%1 at %2 pages: wall %3 ms, longest interface stall %4 ms, "
                                                "interface thread %5 ms, process %6 ms of processor time, "
                                                "resident %7 MB")
                                     .arg(fields.at(1), fields.at(2), fields.at(3), fields.at(4), fields.at(5),
                                          fields.at(6), fields.at(7));
        }
    }
    printGrowth(figures);
}

void BenchMainWindow::printGrowth(const Figures &figures)
{
    for (const auto &[step, bySize] : figures) {
        if (bySize.size() < 2)
            continue;
        const auto &[small, a] = *bySize.begin();
        const auto &[large, b] = *bySize.rbegin();
        const auto exponent = [&](int field) {
            return growthExponent(small, qMax(0.1, a.at(field).toDouble()), large, qMax(0.1, b.at(field).toDouble()));
        };
        qInfo().noquote() << QStringLiteral("%1, %2 -> %3 pages: growth exponent of the wall time %4, of the "
                                            "interface thread's processor time %5, of the process's %6; "
                                            "longest stall %7 -> %8 ms")
                                 .arg(step).arg(small).arg(large)
                                 .arg(exponent(0), 0, 'f', 2).arg(exponent(2), 0, 'f', 2).arg(exponent(3), 0, 'f', 2)
                                 .arg(a.at(1), b.at(1));
    }
}

// The site of that many pages, made into 'into' (a folder not there yet):
// numbered pages of every kind on a master page with a picture, the
// crowded page, the home page set.
void makeSite(int pages, const QString &into)
{
    EveryKindPages site;
    site.pictureOnMaster = true;
    QString error;
    QVERIFY2(site.make(pages, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    WebProject &project = site.site.project;
    WebPageData *crowded = project.addPage(std::make_unique<WebPageData>(&project, crowdedPage));
    crowded->multilanguageSupport().setEnabled(true);
    crowded->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
    EveryKindComponents::addTo(crowded, crowdedComponents, QStringLiteral("harbour photo.jpg"),
                               QString::fromLatin1(EveryKindSite::homePage), {"en", "fr"});
    crowded->setModified();
    QVERIFY(crowded->save(&error));
    project.updateReferences(false);
    project.context().setHomePage(QString::fromLatin1(EveryKindSite::homePage));
    QVERIFY(project.save());
    project.closeProject(0);
    // Out of the maker's temporary folder, which would remove it.
    QVERIFY(QDir().rename(QDir::cleanPath(site.site.folder()), QDir::cleanPath(into)));
}

// The site made by a process of its own: what making it leaves in a
// process's heap (about 270 MB at 5,000 pages, freed but not given back)
// would otherwise count as the window's.
bool makeSiteApart(int pages, const QString &into)
{
    QProcess maker;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PAVOLINE_BENCH_ONE_SIZE"), QString::number(pages));
    environment.insert(QStringLiteral("PAVOLINE_BENCH_MAKE_INTO"), into);
    // The site is made on a quick disk: only the window's process has a slow one.
    environment.remove(QStringLiteral("LD_PRELOAD"));
    environment.remove(QStringLiteral("PAVOLINE_SYNC_DELAY_MS"));
    maker.setProcessEnvironment(environment);
    maker.setProcessChannelMode(QProcess::ForwardedChannels);
    maker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("workInTheWindow")});
    return maker.waitForStarted() && maker.waitForFinished(-1) && maker.exitStatus() == QProcess::NormalExit
           && maker.exitCode() == 0 && QFileInfo::exists(into + QStringLiteral("web_pages"));
}

void BenchMainWindow::runSize(int pages)
{
    QTemporaryDir siteHome;
    QVERIFY(siteHome.isValid());
    const QString folder = siteHome.path() + QStringLiteral("/site/");
    QVERIFY(makeSiteApart(pages, folder));
    EveryKindSite::useInstallation();
    const int sitePages = int(QDir(folder + QStringLiteral("web_pages/")).entryList({"*.wpml"}, QDir::Files).size());
    if (const int holes = qEnvironmentVariableIntValue("PAVOLINE_BENCH_FRAGMENTED_MB"); holes > 0)
        fragmentHeaps(holes);

    ScriptedAnswerer answers;
    answerAsTheUser(answers, 1000);
    auto window = std::make_unique<MainWindow>();
    window->resize(1200, 800);
    window->show();
    QApplication::setActiveWindow(window.get());
    // The start-up opens the profile's own site first.
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite()
                                 && !window->project()->currentPageId().isEmpty(),
                             60000);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(canvasOf(*window));
    WebPageSelectorControl *panel = pagesPanel(*window);
    QVERIFY(panel && panel->isVisible());

    // An opening stopped with Esc once its box tells what it costs: the
    // window is free again when the opening has ended.
    if (stepRuns(QStringLiteral("opening stopped with Esc"))) {
        std::optional<Step> step;
        QString told;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QStringList texts = loadingBoxTitles().filter(QRegularExpression(QStringLiteral("\\d")));
            if (texts.isEmpty())
                return;
            watch.stop();
            told = texts.join(QLatin1Char(' '));
            step.emplace(QStringLiteral("opening stopped with Esc"), pages);
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        watch.start();
        const bool opened = WindowOpening::openAndWait(*window, folder, false, false);
        watch.stop();
        // A small site on a quick machine may be read whole before its box
        // tells the time left, or before the Esc comes: it is then opened,
        // rightly, which is told instead of a figure (a verdict never rests
        // on the machine's speed).
        if (step)
            step->stop();
        printf("TOLD|%d|%s\n", pages,
               !step ? "nothing: the site was read whole before its box told its cost"
                     : qPrintable(told + (opened ? QStringLiteral(" (read whole before the Esc came)") : QString())));
        fflush(stdout);
        QVERIFY(!window->isOpeningSite());
    }

    // An opening stopped with Esc once its last page is read, while the
    // loader indexes the pages and prepares the site files: it stops too.
    if (stepRuns(QStringLiteral("opening stopped with Esc after its last page"))) {
        std::optional<Step> step;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *box = qobject_cast<ProjectLoaderDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isLoading() || box->messageLabel()->text() != QLatin1String("Update references of project"))
                return;
            watch.stop();
            step.emplace(QStringLiteral("opening stopped with Esc after its last page"), pages);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        watch.start();
        const bool opened = WindowOpening::openAndWait(*window, folder, false, false, 900000);
        watch.stop();
        if (step)
            step->stop();
        printf("TOLD|%d|%s\n", pages,
               !step ? "nothing: the box never showed the work after the last page"
                     : (opened ? "Esc after the last page was read was ignored: the site opened"
                               : "Esc after the last page was read stopped the opening"));
        fflush(stdout);
        QVERIFY(!window->isOpeningSite());
        QVERIFY(!step || !opened);
    }

    // The opening, until the panel lists every page and the home page is
    // drawn; with each time left its box told, and when, to be set beside
    // the time the opening really took.
    {
        QElapsedTimer clock;
        QStringList told;
        QString shown;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (const QString &text : loadingBoxTitles()) {
                const QRegularExpressionMatch left = QRegularExpression(QStringLiteral("(\\d+) second")).match(text);
                if (left.hasMatch() && text != shown) {
                    shown = text;
                    told << QStringLiteral("%1 s left at %2 s").arg(left.captured(1)).arg(clock.elapsed() / 1000.0, 0, 'f', 1);
                }
            }
        });
        clock.start();
        watch.start();
        Step step(QStringLiteral("opening"), pages);
        // A site of thousands of pages takes minutes to open.
        QVERIFY(WindowOpening::openAndWait(*window, folder, false, false, 900000));
        const double pagesReadS = clock.elapsed() / 1000.0;
        watch.stop();
        spinInterfaceUntil([&] { return listedPages(*window) == sitePages; }, 900000);
        QCOMPARE(listedPages(*window), sitePages);
        QCOMPARE(window->project()->currentPageId(), QString::fromLatin1(EveryKindSite::homePage));
        drawWindow(*window);
        step.stop();
        printf("ESTIMATE|%d|%s|the opening ended at %.1f s, the panel was filled and the home page drawn at %.1f s\n", pages,
               qPrintable(told.join(QStringLiteral(", "))), pagesReadS, clock.elapsed() / 1000.0);
        // What the memory kept for later work costs: the resident memory,
        // then as it would be had every heap been given back to the system.
        const double resident = residentMb();
        malloc_trim(0);
        printf("MEMORY|%d|after the opening: resident %.1f MB, %.1f MB had the heaps been given back\n", pages,
               resident, residentMb());
        fflush(stdout);
    }
    QVERIFY(shownComponents(*window) > 0);
    if (qEnvironmentVariableIsSet("PAVOLINE_BENCH_HOLDERS")) {
        nameMemoryHolders(*window);
        return;
    }

    // The crowded page, chosen in the panel for the first time, drawn.
    if (stepRuns(QStringLiteral("first opening of a page of 300 components"))) {
        Step step(QStringLiteral("first opening of a page of 300 components"), pages);
        QVERIFY(choosePage(*window, panel->pagesTree(), crowdedPage));
        // A long page is shown a batch per turn: drawn once the last is in.
        spinInterfaceUntil([&] {
            return shownComponents(*window) >= crowdedComponents && !canvasOf(*window)->pageScene()->isAddingComponents();
        }, 120000);
        drawWindow(*window);
        step.stop();
        QVERIFY(shownComponents(*window) >= crowdedComponents);
    }
    if (window->project()->currentPageId() != QString::fromLatin1(EveryKindSite::homePage))
        QVERIFY(choosePage(*window, panel->pagesTree(), QString::fromLatin1(EveryKindSite::homePage)));
    drawWindow(*window);

    // A new page from the panel, shown; then deleted from the panel.
    QString made;
    if (stepRuns(QStringLiteral("new page from the panel, deletion from the panel"))) {
        const QString before = window->project()->currentPageId();
        Step step(QStringLiteral("new page from the panel"), pages);
        panel->newPage();
        spinInterfaceUntil([&] { return window->project()->currentPageId() != before; }, 120000);
        made = window->project()->currentPageId();
        spinInterfaceUntil([&] { return panel->pagesTree()->findItem(made) != nullptr; }, 120000);
        drawWindow(*window);
        step.stop();
        QVERIFY(made != before);
        QVERIFY(panel->pagesTree()->findItem(made));
    }
    if (!made.isEmpty()) {
        ResourcesPagesTreeView *tree = panel->pagesTree();
        window->activateWindow();
        spinInterfaceUntil([&] { return window->isActiveWindow(); }, 10000);
        tree->setFocus();
        spinInterfaceUntil([&] { return tree->hasFocus(); }, 10000);
        tree->setCurrentItem(tree->findItem(made));
        QCoreApplication::processEvents();
        Step step(QStringLiteral("deletion from the panel"), pages);
        panel->removeElement();
        spinInterfaceUntil([&] { return !tree->findItem(made) && window->project()->currentPageId() != made; },
                           120000);
        drawWindow(*window);
        step.stop();
        for (const ModalQuestion &question : answers.asked())
            qInfo().noquote() << "asked:" << question.text << question.informativeText << question.buttons;
        QVERIFY(!tree->findItem(made));
        QVERIFY(!QFile::exists(window->project()->context().pagesFolder() + made));
    }

    // The master page's picture moved with the arrow key, then saved: every
    // page built on it is rewritten behind the progress box.
    if (stepRuns(QStringLiteral("master page's save"))) {
        const QString master = QString::fromLatin1(EveryKindSite::templatePage);
        QVERIFY(choosePage(*window, panel->templatesTree(), master));
        spinInterfaceUntil([&] { return shownComponents(*window) > 0; }, 60000);
        WysiwygTamsorelView *canvas = canvasOf(*window);
        WysiwygComponent *picture = nullptr;
        for (WysiwygComponent *item : canvas->pageScene()->componentItems())
            if (item->isEditable() && dynamic_cast<TmsrlDataImage *>(item->componentData()))
                picture = item;
        QVERIFY(picture);
        canvas->pageScene()->clearSelection();
        picture->setSelected(true);
        canvas->setFocus();
        QTest::keyClick(canvas->viewport(), Qt::Key_Right);
        QTRY_VERIFY(window->form().graphicsView->isModified());
        const QDateTime before = QFileInfo(window->project()->context().pagesFolder() + EveryKindPages::pageId(pages - 1)).lastModified();
        Step step(QStringLiteral("master page's save"), pages);
        window->form().actionSave_page->trigger();
        spinInterfaceUntil([&] { return !window->form().graphicsView->isModified(); }, 900000);
        step.stop();
        QVERIFY(!window->form().graphicsView->isModified());
        QVERIFY(QFileInfo(window->project()->context().pagesFolder() + EveryKindPages::pageId(pages - 1)).lastModified() != before);
    }

    // The preview built whole, then after one page's edit made and saved
    // in the window: what a rebuild costs should not grow with the site.
    if (stepRuns(QStringLiteral("preview build, preview rebuild, one page's Save"))) {
        auto owned = std::make_unique<PreviewPublishing>();
        PreviewPublishing &publishing = *owned;
        ShellPublishing::install(std::move(owned));
        {
            Step step(QStringLiteral("preview build, whole"), pages);
            QVERIFY(buildPreview(*window, publishing));
            step.stop();
        }
        const QString edited = EveryKindPages::pageId(pages / 2);
        QVERIFY(choosePage(*window, panel->pagesTree(), edited));
        spinInterfaceUntil([&] { return shownComponents(*window) > 0; }, 60000);
        drawWindow(*window);
        // Back from the master page, the panel shows the pages' folder again
        // and loads its thumbnails (every page's, at 5,000 pages for seconds):
        // that is the choice's work, not a rebuild's, so it ends first.
        PreviewPagesWidget *preview = panel->preview();
        spinInterfaceUntil([&] { return !preview->isFilling(); }, 600000);
        spinInterfaceUntil([&] { return preview->loader()->isLoading(); }, 2000);
        spinInterfaceUntil([&] { return !preview->loader()->isLoading(); }, 600000);
        const std::pair<const char *, Edit> edits[] = {{"nothing changed", Edit::Nothing},
                                                       {"a typed word", Edit::Word},
                                                       {"a moved component", Edit::Move},
                                                       {"a replaced picture", Edit::Picture}};
        for (const auto &[name, edit] : edits) {
            if (edit != Edit::Nothing)
                QVERIFY2(editAndSave(*window, edit, pages,
                                     edit == Edit::Word ? QStringLiteral("one page's Save after a typed word") : QString()),
                         name);
            Step step(QStringLiteral("preview rebuild after ") + QLatin1String(name), pages);
            QVERIFY(buildPreview(*window, publishing));
            step.stop();
        }
        ShellPublishing::install(nullptr);
    }

    quitTimed(window, pages);
    // Removing the site's files (seconds at 5,000 pages) is the benchmark's
    // own work, not the quit's: the folder is set aside under another name,
    // which its temporary folder then does not find, and the parent removes
    // it once it has timed this process's end.
    const QString siteFolder = QDir::cleanPath(folder);
    if (QDir().rename(siteFolder, siteFolder + QStringLiteral(".left"))) {
        printf("LEFT|%s\n", qPrintable(siteFolder + QStringLiteral(".left")));
        fflush(stdout);
    }
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    // Making and working on a site of 5,000 pages takes longer than a test
    // function may by default.
    qputenv("QTEST_FUNCTION_TIMEOUT", "7200000");
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    BenchMainWindow bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_main_window.moc"
