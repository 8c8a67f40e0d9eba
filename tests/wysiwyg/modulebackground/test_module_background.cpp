#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/ModulePixmapCache.h"
#include "TestComponentKind.h"
#include "TestComponentModule.h"

#include <QComboBox>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

namespace {

// A test component of the given size, with a green fill and the module that
// owns it.
std::unique_ptr<TmsrlModuleTestBox> boxModule(int w, int h, const std::function<void(TmsrlDataTestBox &)> &setup = {})
{
    auto data = std::make_unique<TmsrlDataTestBox>();
    data->geometry().size = QSize(w, h);
    data->background().gradient().col1.setColor(QColor(0, 255, 0));
    data->background().borderColor().setColor(QColor(255, 0, 0));
    if (setup)
        setup(*data);
    auto module = std::make_unique<TmsrlModuleTestBox>();
    module->setData(std::move(data));
    return module;
}

TmsrlDataTestBox &boxData(TmsrlModuleTestBox &module)
{
    return *static_cast<TmsrlDataTestBox *>(module.componentData());
}

// What the site's image workers were asked for, shown: a module's first
// background comes from them, as when its page opens.
void waitForTheWorkers(TmsrlModuleTestBox &module)
{
    module.siteImageWorkers()->waitForDone();
    QCoreApplication::processEvents();
}

// The first background, rendered and shown.
void renderFirst(TmsrlModuleTestBox &module)
{
    module.renderBackground(module.data());
    waitForTheWorkers(module);
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

QRgb opaque(int r, int g, int b)
{
    return qRgba(r, g, b, 255);
}

} // namespace

class TestModuleBackground : public QObject
{
    Q_OBJECT
private slots:
    void borderAndFill();
    void emptyOrOverwideBackgrounds_data();
    void emptyOrOverwideBackgrounds();
    void blurFadesTheEdge();
    void firstBackgroundComesFromAWorker();
    void largeBackgroundComesFromAWorker();
    void opacityAloneIsNotRenderedAgain();
    void shadowFlagAloneRedoesOnlyTheShadow();
    void shadowPlacement_data();
    void shadowPlacement();
    void linkMarker_data();
    void linkMarker();
    void borderFollowUp();
    void zValues();
    void workingCopy();
    void pixmapCacheReleasedOnQuit();
};

// Border 3 around a plain fill: the fill covers (3, 3)-(w-4, h-4).
void TestModuleBackground::borderAndFill()
{
    auto module = boxModule(20, 12, [](TmsrlDataTestBox &d) { d.background().setBorderSize(3); });
    renderFirst(*module);
    const QImage &image = module->renderedBackground();
    QCOMPARE(image.size(), QSize(20, 12));
    QCOMPARE(image.pixel(3, 3), opaque(0, 255, 0));
    QCOMPARE(image.pixel(16, 8), opaque(0, 255, 0));
    QCOMPARE(image.pixel(2, 2), opaque(255, 0, 0));
    QCOMPARE(image.pixel(17, 9), opaque(255, 0, 0));
    QCOMPARE(image.pixel(0, 0), opaque(255, 0, 0));
    QCOMPARE(module->displayedBackground().pixel(10, 6), opaque(0, 255, 0));
}

// A component without size renders nothing; a border wider than half the
// size leaves no inner area (the whole image is border).
void TestModuleBackground::emptyOrOverwideBackgrounds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("border");
    QTest::addColumn<bool>("rendered");
    QTest::newRow("unset size") << QSize(-1, -1) << 0 << false;
    QTest::newRow("zero width") << QSize(0, 10) << 2 << false;
    QTest::newRow("negative height") << QSize(10, -5) << 0 << false;
    QTest::newRow("border wider than half") << QSize(10, 10) << 8 << true;
    QTest::newRow("border exactly half") << QSize(10, 6) << 3 << true;
}

void TestModuleBackground::emptyOrOverwideBackgrounds()
{
    QFETCH(QSize, size);
    QFETCH(int, border);
    QFETCH(bool, rendered);
    auto module = boxModule(size.width(), size.height(), [&](TmsrlDataTestBox &d) {
        d.background().setBorderSize(border);
        d.background().setShadow(true);
        d.background().setBorderBlur(2);
    });
    renderFirst(*module);
    QCOMPARE(!module->renderedBackground().isNull(), rendered);
    QCOMPARE(!module->displayedShadow().isNull(), rendered);
    if (rendered) {
        const QImage &image = module->renderedBackground();
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                QVERIFY2(qGreen(image.pixel(x, y)) == 0, "no fill inside an over-wide border");
    }
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    module->paint(&painter); // nothing to draw is no fault
}

// The soft edge multiplies the background's alpha: the middle stays opaque,
// the outer pixels fade to nothing.
void TestModuleBackground::blurFadesTheEdge()
{
    auto module = boxModule(40, 40, [](TmsrlDataTestBox &d) { d.background().setBorderBlur(4); });
    renderFirst(*module);
    const QImage &image = module->renderedBackground();
    QCOMPARE(alphaAt(image, 20, 20), 255);
    QCOMPARE(qGreen(image.pixel(20, 20)), 255);
    QVERIFY(alphaAt(image, 0, 20) < 60);
    QVERIFY(alphaAt(image, 0, 0) < 30);
    QVERIFY(alphaAt(image, 1, 20) < alphaAt(image, 4, 20));
    QVERIFY(alphaAt(image, 4, 20) < alphaAt(image, 8, 20));
}

// A page opening draws every component's background at once: the first one
// of a component is rendered away from the canvas, which shows the pending
// veil meanwhile; an edit's rendering is then shown with the edit.
void TestModuleBackground::firstBackgroundComesFromAWorker()
{
    auto module = boxModule(20, 12);
    WysiwygComponent item(std::move(module), true);
    auto *box = static_cast<TmsrlModuleTestBox *>(item.module());
    box->reload(true);
    QVERIFY(box->renderedBackground().isNull());
    QImage target(20, 12, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        box->paintBackground(&painter);
    }
    QVERIFY2(alphaAt(target, 10, 6) > 0 && qGreen(target.pixel(10, 6)) < 200, "the pending veil, not the fill");

    waitForTheWorkers(*box);
    QCOMPARE(box->displayedBackground().pixel(10, 6), opaque(0, 255, 0));

    const QString previous = boxData(*box).toXml(QStringLiteral("dump"), true);
    boxData(*box).background().gradient().col1.setColor(QColor(0, 0, 255));
    box->onDataChanged(previous);
    QCOMPARE(box->displayedBackground().pixel(10, 6), opaque(0, 0, 255));
}

// A large background is rendered away from the canvas and shown once done,
// border, fill and shadow as a small one; a rendering asked for meanwhile
// (the component made small again) is the one kept.
void TestModuleBackground::largeBackgroundComesFromAWorker()
{
    auto module = boxModule(1500, 1000, [](TmsrlDataTestBox &d) {
        d.background().setBorderSize(3);
        d.background().setShadow(true);
    });
    module->renderBackground(module->data());
    QTRY_COMPARE(module->renderedBackground().size(), QSize(1500, 1000));
    const QImage image = module->renderedBackground();
    QCOMPARE(image.pixel(3, 3), opaque(0, 255, 0));
    QCOMPARE(image.pixel(1496, 996), opaque(0, 255, 0));
    QCOMPARE(image.pixel(2, 2), opaque(255, 0, 0));
    QCOMPARE(image.pixel(1499, 999), opaque(255, 0, 0));
    QCOMPARE(module->displayedBackground().pixel(750, 500), opaque(0, 255, 0));
    QCOMPARE(module->displayedShadow().size(), QSize(1512, 1012));

    boxData(*module).geometry().size = QSize(1600, 1200);
    module->renderBackground(module->data());
    boxData(*module).geometry().size = QSize(20, 12);
    module->renderBackground(module->data());
    QCOMPARE(module->renderedBackground().size(), QSize(20, 12));
    QTRY_VERIFY(module->siteImageWorkers()->activeThreadCount() == 0);
    QCoreApplication::processEvents();
    QCOMPARE(module->renderedBackground().size(), QSize(20, 12));
}

void TestModuleBackground::opacityAloneIsNotRenderedAgain()
{
    auto module = boxModule(30, 30, [](TmsrlDataTestBox &d) { d.background().setShadow(true); });
    module->reload(true);
    waitForTheWorkers(*module);
    const qint64 rendered = module->renderedBackground().cacheKey();
    QCOMPARE(alphaAt(module->displayedBackground(), 15, 15), 255);
    const int shadowAlpha = alphaAt(module->displayedShadow(), 21, 21);

    const QString previous = boxData(*module).toXml(QStringLiteral("dump"), true);
    boxData(*module).background().setOpacity(50);
    module->onDataChanged(previous);
    QCOMPARE(module->renderedBackground().cacheKey(), rendered);
    QVERIFY(qAbs(alphaAt(module->displayedBackground(), 15, 15) - 128) <= 1);
    QVERIFY(qAbs(alphaAt(module->displayedShadow(), 21, 21) - shadowAlpha / 2) <= 1);

    // A changed corner renders again.
    const QString before = boxData(*module).toXml(QStringLiteral("dump"), true);
    boxData(*module).background().setCornerSize(6);
    module->onDataChanged(before);
    QVERIFY(module->renderedBackground().cacheKey() != rendered);
    QCOMPARE(alphaAt(module->renderedBackground(), 0, 0), 0);
}

void TestModuleBackground::shadowFlagAloneRedoesOnlyTheShadow()
{
    auto module = boxModule(30, 30);
    module->reload(true);
    waitForTheWorkers(*module);
    QVERIFY(module->displayedShadow().isNull());
    const qint64 rendered = module->renderedBackground().cacheKey();
    const QString previous = boxData(*module).toXml(QStringLiteral("dump"), true);
    boxData(*module).background().setShadow(true);
    module->onDataChanged(previous);
    QCOMPARE(module->renderedBackground().cacheKey(), rendered);
    QCOMPARE(module->displayedShadow().size(), QSize(42, 42));

    // Without a shadow nothing of it is painted any more.
    const QString on = boxData(*module).toXml(QStringLiteral("dump"), true);
    boxData(*module).background().setShadow(false);
    module->onDataChanged(on);
    WysiwygComponent item(std::move(module), true);
    QImage target(60, 60, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.translate(10, 10);
    item.module()->paint(&painter);
    painter.end();
    QCOMPARE(alphaAt(target, 5, 5), 0);
    QCOMPARE(alphaAt(target, 25, 25), 255);
}

// The light turns with the component: at 0 degrees the shadow of an image
// falls (2, 2) off, at 45 degrees (3, 0) off, before its 6-pixel blur margin.
void TestModuleBackground::shadowPlacement_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("0") << 0 << QRect(QPoint(-4, -4), QPoint(17, 17));
    QTest::newRow("45") << 45 << QRect(QPoint(-3, -6), QPoint(18, 15));
    QTest::newRow("90") << 90 << QRect(QPoint(-4, -8), QPoint(17, 13));
}

void TestModuleBackground::shadowPlacement()
{
    QFETCH(int, rotation);
    QFETCH(QRect, expected);
    auto module = boxModule(10, 10, [&](TmsrlDataTestBox &d) { d.geometry().rot = rotation; });
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QImage shadow;
    QCOMPARE(module->makeShadow(QRect(0, 0, 10, 10), image, shadow), expected);
    QCOMPARE(shadow.size(), QSize(22, 22));
}

// The marker is 40 percent of the smaller side, at most 20, and needs 6
// pixels; its box ends 3 pixels left of the right edge (the outline pen
// straddles the box's right and bottom edges: one more pixel painted).
void TestModuleBackground::linkMarker_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QStringList>("markers");
    QTest::addColumn<QRect>("box");
    QTest::newRow("30 x 30") << 30 << QStringList{ "link" } << QRect(15, 2, 13, 13);
    QTest::newRow("100 x 100") << 100 << QStringList{ "other", "link" } << QRect(77, 2, 21, 21);
    QTest::newRow("14 x 14: too small") << 14 << QStringList{ "link" } << QRect();
    QTest::newRow("no link marker") << 30 << QStringList{ "Link" } << QRect();
}

void TestModuleBackground::linkMarker()
{
    QFETCH(int, side);
    QFETCH(QStringList, markers);
    QFETCH(QRect, box);
    auto module = boxModule(side, side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    module->paintLinkIcons(&painter, QRect(0, 0, side, side), markers);
    painter.end();
    QRect painted;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (alphaAt(image, x, y) > 0)
                painted |= QRect(x, y, 1, 1);
    QCOMPARE(painted, box);
    if (!box.isNull()) { // the installed icon's white rings stand out of the blue box
        int light = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                light += qRed(image.pixel(x, y)) > 200 ? 1 : 0;
        QVERIFY(light > 0);
    }
}

// Choosing a wider border in the background sheet grows the component
// outward: the content keeps its place.
void TestModuleBackground::borderFollowUp()
{
    auto module = boxModule(100, 60, [](TmsrlDataTestBox &d) {
        d.geometry().pos = QPoint(10, 10);
        d.background().setBorderSize(2);
    });
    auto *copy = static_cast<TmsrlDataTestBox *>(module->workingCopy());
    copy->background().setBorderSize(5);
    QComboBox other;
    QVERIFY(!module->applyPropertyChange(&other, module->componentData(), copy));
    QCOMPARE(copy->geometry().size, QSize(100, 60));
    QComboBox borderBox;
    borderBox.setObjectName(QStringLiteral("cb_border_size"));
    QVERIFY(module->applyPropertyChange(&borderBox, module->componentData(), copy));
    QCOMPARE(copy->geometry().size, QSize(106, 66));
    QCOMPARE(copy->geometry().pos, QPoint(7, 7));
}

void TestModuleBackground::zValues()
{
    auto make = [](bool live) {
        return boxModule(10, 10, [&](TmsrlDataTestBox &d) { d.geometry().z = 5; d.live = live; });
    };
    WysiwygComponent editable(make(false), true);
    editable.setFlag(QGraphicsItem::ItemIsSelectable);
    QCOMPARE(editable.module()->displayZValue(), 5);
    editable.setSelected(true);
    QCOMPARE(editable.module()->displayZValue(), 1000005);
    WysiwygComponent master(make(false), false);
    QCOMPARE(master.module()->displayZValue(), -999995);
    WysiwygComponent live(make(true), true);
    QCOMPARE(live.module()->displayZValue(), 10005);
}

void TestModuleBackground::workingCopy()
{
    auto module = boxModule(10, 10, [](TmsrlDataTestBox &d) { d.fill = QStringLiteral("#010203"); });
    auto *copy = dynamic_cast<TmsrlDataTestBox *>(module->workingCopy());
    QVERIFY(copy);
    QVERIFY(copy != module->componentData());
    QCOMPARE(copy->fill, QStringLiteral("#010203"));
    QCOMPARE(copy->unid(), boxData(*module).unid());
}

// A picture that does not load is kept as a null pixmap (not read again); the
// cache is emptied while the application still runs.
void TestModuleBackground::pixmapCacheReleasedOnQuit()
{
    ModulePixmapCache::clear();
    QVERIFY(WysiwygModuleGeneric::cachedPixmap("missing", "/nonexistent/x.png").isNull());
    QVERIFY(WysiwygModuleGeneric::cachedPixmap("missing", "/nonexistent/x.png").isNull());
    QCOMPARE(ModulePixmapCache::size(), 1);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    qApp->exec();
    QCOMPARE(ModulePixmapCache::size(), 0);
}

QTEST_MAIN(TestModuleBackground)
#include "test_module_background.moc"
