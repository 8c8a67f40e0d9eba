// What the user is left with when the disk fails, or the program dies, at any
// point of a save. The program runs as a child process under a preloaded
// stand-in for the file-system calls (fault_shim.c): in the real main window
// the user edits a page, presses Save and closes the window at once, or makes
// a new page from the pages panel and closes; the stand-in kills the process
// before one chosen call, fails one sync with EIO, or fails every call from
// one on with ENOSPC or EROFS. Then:
// - nothing confirmed is lost: a window that closed left the edit on disk,
//   and a page the window showed saved or made is on the disk, whole;
// - a failure the disk reported was told to the user, and the unsaved edit
//   is still in the open window;
// - no file is ever cut: each page holds what it held or the whole new page;
// - the next start leaves no temporary file of ours.
//
// The suite walks a sample of the points of each kind (the first ones, the
// last ones and some between); PAVOLINE_FAULT_WALK=full walks every point.

#include "NewcomerDialogs.h"
#include "ScriptedAnswerer.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/start/StartUp.h"
#include "app/view/CanvasPageViewArea.h"
#include "app/view/PageViewArea.h"
#include "core/files/FileSystemUtil.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

#include <dlfcn.h>

namespace {

constexpr const char *ChildArgument = "--fault-child";
const QString anchorKind = QStringLiteral("TmsrlDataAnchor");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int anchorsIn(const QByteArray &page)
{
    return int(page.count(QByteArray("\"") + anchorKind.toLatin1() + "\""));
}

// A page file as the editor reads it: well-formed from its first byte to
// its last.
bool whole(const QByteArray &page)
{
    QDomDocument document;
    return !page.isEmpty() && bool(document.setContent(page));
}

// What Enter does in a message box: its default button, else Ok.
ModalAnswer pressEnter(const ModalQuestion &question)
{
    ModalAnswer answer;
    answer.code = question.defaultButton ? question.defaultButton : int(QDialogButtonBox::Ok);
    if (question.kind != ModalQuestion::Message)
        answer.code = 0;
    return answer;
}

// The stand-in's controls, when it is preloaded.
using Arm = void (*)();
using Disarm = void (*)(long *, long *);

// The program in the child: opens the profile's site in the main window,
// runs the scenario with the stand-in armed, and writes what the user was
// left with on its output, one fact a line.
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    const QString scenario = QString::fromLocal8Bit(argv[2]);
    ApplicationSettings::setCustomDataFolder(QString::fromLocal8Bit(argv[3]));
    // As the program starts: what interrupted saves left is removed first.
    StartUp::removeStaleTemporaries();
    CanvasPageViewArea::install();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(QStringLiteral("anna")));
    ScriptedAnswerer answers;
    for (int i = 0; i < 40; ++i)
        answers.push(ScriptedAnswerer::Handler(pressEnter));
    QTextStream out(stdout);

    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitFor([&] { return window->project() && window->project()->hasOpenSite()
                                      && !window->project()->currentPageId().isEmpty(); }, 60000))
        return 3;
    WebProject *project = window->project();
    const QString firstPage = project->currentPageId();
    out << "page " << project->context().pagesFolder() + firstPage << Qt::endl;
    PageViewArea *view = window->form().graphicsView;
    if (scenario == "start") {
        const bool closed = window->close();
        out << "closed " << int(closed) << Qt::endl;
        std::_Exit(closed ? 0 : 4);
    }
    const auto arm = reinterpret_cast<Arm>(::dlsym(RTLD_DEFAULT, "pavoline_fault_arm"));
    const auto disarm = reinterpret_cast<Disarm>(::dlsym(RTLD_DEFAULT, "pavoline_fault_disarm"));
    if (!arm || !disarm)
        return 5;

    if (scenario == "save") {
        view->addNewComponent(anchorKind, QString());
        if (!QTest::qWaitFor([&] { return view->isModified(); }, 5000))
            return 6;
    }
    const int askedBefore = int(answers.asked().size());
    arm();
    if (scenario == "save") {
        window->form().actionSave_page->trigger();
    } else {
        auto *panel = window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
        if (!panel)
            return 7;
        panel->newPage();
        QCoreApplication::processEvents();
        if (project->currentPageId() != firstPage)
            out << "made " << project->context().pagesFolder() + project->currentPageId() << Qt::endl;
    }
    const bool closed = window->close();
    long changes = 0;
    long syncs = 0;
    disarm(&changes, &syncs);
    const auto firedAt = reinterpret_cast<const char *(*)()>(::dlsym(RTLD_DEFAULT, "pavoline_fault_fired_at"));
    out << "points " << changes << ' ' << syncs << Qt::endl;
    out << "fired " << (firedAt ? firedAt() : "") << Qt::endl;
    out << "closed " << int(closed) << Qt::endl;
    if (!closed)
        out << "modified " << int(view->isModified()) << Qt::endl;
    for (int i = askedBefore; i < answers.asked().size(); ++i) {
        const ModalQuestion &question = answers.asked().at(i);
        out << "told " << (question.text + QLatin1Char(' ') + question.informativeText).simplified() << Qt::endl;
    }
    // Gone as a killed program goes: nothing more is written.
    std::_Exit(0);
}

// What a child run said, and how it ended.
struct ChildRun
{
    bool killed = false;
    int exitCode = -1;
    QString page;
    QString made;
    long changes = -1;
    long syncs = -1;
    bool closed = false;
    bool modified = false;
    QString fired; // the call broken and its file; empty when none was
    QStringList told;
    QString output;
};

ChildRun runScenario(const QString &scenario, const QString &data, const QString &mode = QString(), long at = 0)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!mode.isEmpty()) {
        environment.insert("LD_PRELOAD", PAVOLINE_FAULT_SHIM);
        // Under AddressSanitizer (scripts/sanitize) the stand-in comes before
        // its run-time, which it otherwise refuses.
        const QString sanitizer = environment.value("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
        environment.insert("PAVOLINE_FAULT_ROOT", data);
        environment.insert("PAVOLINE_FAULT_MODE", mode);
        environment.insert("PAVOLINE_FAULT_AT", QString::number(at));
    }
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(ChildArgument), scenario, data});
    ChildRun run;
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        run.output = "timed out";
        return run;
    }
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    for (const QString &line : run.output.split('\n')) {
        const QString value = line.section(' ', 1);
        if (line.startsWith("page "))
            run.page = value;
        else if (line.startsWith("made "))
            run.made = value;
        else if (line.startsWith("points ")) {
            run.changes = value.section(' ', 0, 0).toLong();
            run.syncs = value.section(' ', 1, 1).toLong();
        } else if (line.startsWith("closed "))
            run.closed = value == "1";
        else if (line.startsWith("fired "))
            run.fired = value;
        else if (line.startsWith("modified "))
            run.modified = value == "1";
        else if (line.startsWith("told "))
            run.told << value;
    }
    return run;
}

// The points walked among 1..count: all of them with PAVOLINE_FAULT_WALK=full,
// otherwise the first two, the middle one and the last two.
QList<long> pointsToWalk(long count)
{
    QList<long> points;
    const bool full = qEnvironmentVariable("PAVOLINE_FAULT_WALK") == "full";
    for (long point = 1; point <= count; ++point) {
        const bool sampled = point <= 2 || point > count - 2 || point == count / 2;
        if (full || sampled)
            points << point;
    }
    return points;
}

// Our temporary names (a save's, a swap's, a copy's) and Qt's save files'
// temporaries beside the files we write, anywhere below folder.
QStringList temporariesBelow(const QString &folder)
{
    static const QRegularExpression ours(QStringLiteral(
        "\\.pv[0-9a-f]{8}~$|\\.part~?$|\\.swap$|\\.(new|old)-|\\.(xml|wpml|wtml|ts|qm)\\.[A-Za-z0-9]{6}$"));
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (ours.match(it.fileName()).hasMatch())
            found << path;
    }
    return found;
}

} // namespace

class TestFaultWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noFaultLosesWorkOrHidesIt_data();
    void noFaultLosesWorkOrHidesIt();

private:
    QTemporaryDir m_work;
    QString m_template; // a profile and its site, opened once
};

void TestFaultWalk::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY(QFileInfo::exists(PAVOLINE_FAULT_SHIM));
    m_template = m_work.path() + "/template";
    QVERIFY(QDir().mkpath(m_template));
    const ChildRun made = runScenario("start", m_template);
    QVERIFY2(!made.killed && made.exitCode == 0 && made.closed, qPrintable(made.output));
}

void TestFaultWalk::noFaultLosesWorkOrHidesIt_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("mode");
    for (const char *scenario : {"save", "new page"}) {
        for (const char *mode : {"kill", "eio", "enospc", "erofs"})
            QTest::addRow("%s, %s", scenario, mode) << QString::fromLatin1(scenario).section(' ', 0, 0)
                                                    << QString::fromLatin1(mode);
    }
}

void TestFaultWalk::noFaultLosesWorkOrHidesIt()
{
    QFETCH(QString, scenario);
    QFETCH(QString, mode);
    int trial = 0;
    const auto freshData = [&] {
        const QString data = m_work.path() + QStringLiteral("/%1-%2-%3").arg(scenario, mode).arg(++trial);
        return FileSystemUtil::copyFolder(m_template + "/", data + "/", QString()) ? data : QString();
    };

    // The points the scenario goes through, counted on a run without faults.
    const QString counted = freshData();
    QVERIFY(!counted.isEmpty());
    const ChildRun clean = runScenario(scenario, counted, "count");
    QVERIFY2(!clean.killed && clean.exitCode == 0 && clean.closed && clean.changes > 0 && clean.syncs > 0,
             qPrintable(clean.output));
    const long count = mode == "eio" ? clean.syncs : clean.changes;

    // Every point is walked; what went wrong at each is told at the end.
    QStringList problems;
    for (const long point : pointsToWalk(count)) {
        const QString data = freshData();
        QVERIFY(!data.isEmpty());
        const QString pagePath = data + clean.page.mid(counted.size());
        const QByteArray before = readAll(pagePath);
        QVERIFY(whole(before));
        const ChildRun run = runScenario(scenario, data, mode, point);
        const QString where = QStringLiteral("%1 at point %2 of %3 (%4)").arg(mode).arg(point).arg(count).arg(run.fired);
        const auto problem = [&](const QString &what) {
            problems << where + ": " + what + "\n  told: " + run.told.join(" | ");
        };
        if (!run.killed && run.exitCode != 0) {
            problem("the program ended with " + QString::number(run.exitCode) + "\n" + run.output);
            continue;
        }
        if (run.killed != (mode == "kill"))
            problem(run.killed ? "killed" : "not killed");

        // Never a cut page: what it held, or the whole new one.
        const QByteArray after = readAll(pagePath);
        if (after != before && !(whole(after) && anchorsIn(after) == anchorsIn(before) + 1))
            problem("the page is cut");
        if (!run.killed && scenario == "save") {
            // A window that closed left the edit on the disk; one that
            // stayed holds the unsaved edit, and the user was told.
            if (run.closed && after == before)
                problem("the window closed without the edit on the disk");
            if (!run.closed && !(run.modified && !run.told.isEmpty()))
                problem("the window stayed, but its edit is shown saved or nothing was told");
        }
        // A failure the disk reported is told, but for the removal of a
        // lock, which the next start takes over; for a page's preview
        // picture, which is made again; and for the second sync Qt's save
        // file makes (fdatasync, ignored by Qt) of a file the program synced
        // itself just before.
        static const QRegularExpression untold(QStringLiteral("\\.lock$|/snaps(/|$)|^fdatasync "));
        if (!run.killed && !run.fired.isEmpty() && !untold.match(run.fired).hasMatch() && run.told.isEmpty())
            problem("the failure was not told");
        if (!run.killed && scenario == "new") {
            // A page shown made is on the disk, whole; one not made was told.
            if (!run.made.isEmpty() && !whole(readAll(data + run.made.mid(data.size()))))
                problem("the new page is shown made but not on the disk");
            if (run.made.isEmpty() && run.told.isEmpty())
                problem("the new page was not made and nothing was told");
        }

        // The next start opens the site and leaves none of our temporaries.
        const ChildRun next = runScenario("start", data);
        if (next.killed || next.exitCode != 0 || !next.closed)
            problem("the next start failed\n" + next.output);
        const QStringList left = temporariesBelow(data);
        if (!left.isEmpty())
            problem("left after the next start: " + left.join(' '));
        const QByteArray reopened = readAll(pagePath);
        if (reopened != before && !(whole(reopened) && anchorsIn(reopened) == anchorsIn(before) + 1))
            problem("the page is cut after the next start");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], ChildArgument) == 0)
        return runChild(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    TestFaultWalk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fault_walk.moc"
