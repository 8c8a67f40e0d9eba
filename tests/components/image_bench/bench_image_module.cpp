// How the image component's canvas work grows: loading the pictures of 10,
// 100 and 1000 images on a page, and the user-interface thread's share of a
// picture change for a 1 and a 12 megapixel source shown at 300 x 200.
#include "CanvasFixture.h"
#include "ImageKindSite.h"

#include "components/image/AsynchrounousImageLoader.h"
#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlModuleImage.h"
#include "core/painting/LargeImageWork.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include <QThreadPool>

#include <ctime>
#include <QtTest>

class BenchImageModule : public QObject
{
    Q_OBJECT
private slots:
    void loadPage_data();
    void loadPage();
    void pictureChange_data();
    void pictureChange();
};

void BenchImageModule::loadPage_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("10") << 10;
    QTest::newRow("100") << 100;
    QTest::newRow("1000") << 1000;
}

void BenchImageModule::loadPage()
{
    QFETCH(int, count);
    ImageKindSite site;
    CanvasFixture canvas(2000, 2000);
    canvas.wireSite(&site.project);
    const QString ref = site.writePicture(QStringLiteral("photo.jpg"), QSize(320, 240), QColor(200, 120, 40));
    QList<TmsrlModuleImage *> modules;
    for (int i = 0; i < count; ++i) {
        WysiwygComponent *item = canvas.addBox(10 + (i % 40) * 48, 10 + (i / 40) * 48, 40, 30,
                                               QStringLiteral("TmsrlDataImage"));
        static_cast<TmsrlDataImage *>(item->componentData())->roll_over.setImage(ref);
        modules.append(static_cast<TmsrlModuleImage *>(item->module()));
    }
    QBENCHMARK {
        QList<int> before;
        for (TmsrlModuleImage *module : modules) {
            before.append(module->loadsApplied());
            module->reload(false);
        }
        // The results arrive through the event loop once the site's pool has read
        // the files; the first composition of each is then made by the pool too.
        imageWorkers(&site.project)->waitForDone(60000);
        for (int i = 0; i < modules.size(); ++i) {
            while (modules.at(i)->loadsApplied() <= before.at(i) || modules.at(i)->composing())
                QCoreApplication::processEvents();
        }
    }
    QVERIFY(!modules.last()->composite().isNull());
}

void BenchImageModule::pictureChange_data()
{
    QTest::addColumn<QSize>("source");
    QTest::newRow("1 MP") << QSize(1155, 866);
    QTest::newRow("12 MP") << QSize(4000, 3000);
}

// The pool decodes at the shown size: what is left for the user-interface
// thread does not depend on the source's size. Measured as that thread's own
// processor time over the whole change (start of the load, then the result's
// scaling, compositing and opacity), the pool's work left out.
void BenchImageModule::pictureChange()
{
    QFETCH(QSize, source);
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString ref = site.writePicture(QStringLiteral("source.jpg"), source, QColor(30, 90, 160));
    WysiwygComponent *item = canvas.addBox(20, 20, 300, 200, QStringLiteral("TmsrlDataImage"));
    auto *module = static_cast<TmsrlModuleImage *>(item->module());
    auto *data = static_cast<TmsrlDataImage *>(item->componentData());
    data->roll_over.setImage(ref);
    const auto threadMilliseconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
    };
    const int rounds = 20;
    double spent = 0;
    for (int i = 0; i < rounds + 2; ++i) {
        const int applied = module->loadsApplied();
        const double start = threadMilliseconds();
        module->reloadImage(data);
        double used = threadMilliseconds() - start;
        imageWorkers(&site.project)->waitForDone(30000);
        const double delivered = threadMilliseconds();
        while (module->loadsApplied() == applied)
            QCoreApplication::processEvents();
        used += threadMilliseconds() - delivered;
        if (i >= 2) // two rounds to warm up
            spent += used;
    }
    QCOMPARE(module->picture().size(), QSize(300, 200));
    QTest::setBenchmarkResult(spent / rounds, QTest::WalltimeMilliseconds);
}

QTEST_MAIN(BenchImageModule)
#include "bench_image_module.moc"
