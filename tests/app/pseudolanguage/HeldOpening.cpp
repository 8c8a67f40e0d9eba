#include "HeldOpening.h"

#include "InterfaceWalk.h"
#include "ScriptedAnswerer.h"
#include "TestGate.h"

#include "app/loader/ProjectLoaderDialog.h"
#include "app/mainwindow/MainWindow.h"
#include "components/anchor/TmsrlDataAnchor.h"
#include "core/xml/XmlMappingContext.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "FileFixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QProgressBar>
#include <QtTest>

#include <deque>
#include <memory>
#include <optional>

namespace {

// The gates the next readings of a held element wait at, one a reading, in
// order; a reading finds none when the test holds nothing.
QMutex heldLock;
std::deque<TestGate::Passer> &heldPassers()
{
    static std::deque<TestGate::Passer> passers;
    return passers;
}

TestGate::Passer nextPasser()
{
    QMutexLocker lock(&heldLock);
    if (heldPassers().empty())
        return {};
    TestGate::Passer passer = heldPassers().front();
    heldPassers().pop_front();
    return passer;
}

void holdNextReadings(const QList<const TestGate *> &gates)
{
    QMutexLocker lock(&heldLock);
    heldPassers().clear();
    for (const TestGate *gate : gates)
        heldPassers().push_back(gate->passer());
}

// What the box's labels fail to show: a text wider or taller than its
// label, or a label lying over another (the turning wheel over the title).
QString textsNotShownWhole(const QWidget &box)
{
    QStringList faults;
    QList<const QLabel *> shown;
    for (const QLabel *label : box.findChildren<QLabel *>())
        if (label->isVisibleTo(&box))
            shown << label;
    const auto placed = [&box](const QLabel *label) { return QRect(label->mapTo(&box, QPoint()), label->size()); };
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QLabel *label = shown.at(i);
        if (!label->text().isEmpty()) {
            const QRect room = label->contentsRect();
            const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
            const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
            if (!room.contains(needed))
                faults << QStringLiteral("\"%1\" needs %2 x %3 px, its label has %4 x %5")
                              .arg(label->text())
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(room.width())
                              .arg(room.height());
        }
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (placed(label).intersects(placed(shown.at(j))))
                faults << label->objectName() + QStringLiteral(" lies over ") + shown.at(j)->objectName();
    }
    return faults.join(QStringLiteral("; "));
}

// Longer than the opening's box waits before it tells a pace.
constexpr int heldMs = 1200;

void waitAtLeast(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // A pause that lets events run, not a condition: its end is not checked.
    (void)QTest::qWaitFor([&clock, ms] { return clock.elapsed() >= ms; }, ms + 60000);
}

} // namespace

// An anchor whose reading from a page file waits at the next gate held.
class HeldAnchor : public TmsrlDataAnchor
{
    XML_MAPPING_CLASS(HeldAnchor)
public:
    void mapExtra(XmlMappingContext &ctx) override
    {
        if (ctx.isReading()) {
            if (const TestGate::Passer pass = nextPasser())
                pass();
        }
        TmsrlDataAnchor::mapExtra(ctx);
    }
};

XML_MAPPING_REGISTER(HeldAnchor);

namespace HeldOpening {

bool makeSite(const QString &folder)
{
    FileFixture::writeFile(folder + "/web_project.xml", "<web_project/>");
    WebProject project;
    if (!project.open(folder + "/", true))
        return false;
    // Pages are read in name order: the held ones first, so that the first
    // step the box shows comes after the first wait; the home page is read
    // again by the window, when nothing is held any more.
    const QString home = QStringLiteral("d.wpml");
    for (const QString &id : {QStringLiteral("a.wpml"), QStringLiteral("b.wpml"), QStringLiteral("c.wpml"), home}) {
        auto page = std::make_unique<WebPageData>(&project, id);
        if (id != home) {
            auto anchor = std::make_unique<HeldAnchor>();
            anchor->anchorName = id.left(1);
            page->addComponent(std::move(anchor));
        }
        if (!project.addPage(std::move(page))->save())
            return false;
    }
    project.context().setHomePage(home);
    return project.save();
}

void openAndRead(MainWindow &window, const QString &folder, bool refresh, ShownTexts &texts)
{
    // A question on the way (the site open before) is answered with Enter.
    ScriptedAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push([&texts](const ModalQuestion &question) {
            texts.addQuestion(question);
            return ModalAnswer{question.defaultButton, {}, {}};
        });
    TestGate first;
    TestGate second;
    // Held until the box has been read.
    TestGate third;
    holdNextReadings({&first, &second, &third});
    auto ended = std::make_shared<std::optional<bool>>();
    window.openSite(folder, refresh, false, [ended](bool opened) { *ended = opened; });
    // The box tells a pace from steps over a second apart, each after its
    // first second: the first page read after the wait, the second a wait
    // after the box has shown the first.
    QVERIFY(first.waitArrived());
    auto *loader = window.findChild<ProjectLoaderDialog *>();
    QVERIFY(loader);
    const QPointer<ProjectLoaderDialog> box = loader;
    waitAtLeast(heldMs);
    first.open();
    QVERIFY(second.waitArrived());
    // The box has shown the first step when it shows its message.
    QTRY_VERIFY(!box || !box->messageLabel()->text().isEmpty());
    QVERIFY(box);
    // Where the bar stands after the first page read: a page read may move
    // it by more than one step.
    const int firstShown = box->progressBar()->value();
    waitAtLeast(heldMs);
    second.open();
    QVERIFY(third.waitArrived());
    // The box has shown the second page read, the step that gives it a pace.
    QTRY_VERIFY(!box || box->progressBar()->value() > firstShown);
    QVERIFY(box);
    // The title told the time left in place of the word it began with.
    auto *title = box->findChild<QLabel *>(QStringLiteral("label_2"));
    QVERIFY(title);
    QVERIFY2(title->text() != ProjectLoaderDialog::tr("Loading in progress..."), qPrintable(title->text()));
    // Told whole: the time left is longer than a line of the box in some
    // languages, and the box grows for it.
    QTRY_VERIFY2(!box || textsNotShownWhole(*box).isEmpty(), qPrintable(textsNotShownWhole(*box)));
    QVERIFY(box);
    texts.addWidget(box);
    third.open();
    QTRY_VERIFY(ended->has_value());
    QVERIFY(ended->value());
}

} // namespace HeldOpening
