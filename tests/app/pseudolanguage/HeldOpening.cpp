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
    waitAtLeast(heldMs);
    second.open();
    QVERIFY(third.waitArrived());
    QTRY_VERIFY(!box || box->progressBar()->value() >= 1);
    QVERIFY(box);
    // The title told the time left in place of the word it began with.
    auto *title = box->findChild<QLabel *>(QStringLiteral("label_2"));
    QVERIFY(title);
    QVERIFY2(title->text() != ProjectLoaderDialog::tr("Loading in progress..."), qPrintable(title->text()));
    texts.addWidget(box);
    third.open();
    QTRY_VERIFY(ended->has_value());
    QVERIFY(ended->value());
}

} // namespace HeldOpening
