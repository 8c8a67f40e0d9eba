// What the canvas draws, read back from rendered images: the hover frame, the
// frames of a multiple selection, the panel of a component without data, the
// hover buttons and what clicking them does, the text tag. With
// PAVOLINE_SCREENSHOT_DIR set, the last test also writes screenshots of the
// canvas in its states for a person to look at.

#include "CanvasFixture.h"
#include "TestComponentKind.h"

#include "TestComponentModule.h"

#include "model/component/WysiwygComponentData.h"
#include "model/gradient/QvGradient.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/CanvasBoxPicture.h"
#include "wysiwyg/canvas/CanvasTextTag.h"
#include "wysiwyg/canvas/WysiwygCanvasButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygSelectionFrame.h"
#include "wysiwyg/canvas/WysiwygUndoHistoryDialog.h"
#include "wysiwyg/canvas/WysiwygView.h"

#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QtTest>

#include <climits>
#include <functional>

class TestCanvasPixels : public QObject
{
    Q_OBJECT

private slots:
    void hoverFrame();
    void multipleSelectionFrames();
    void componentWithoutData();
    void buttonIconGrowsUnderTheMouse();
    void boxesAsDrawn();
    void buttonsCallTheirModule();
    void textTagStandsAboveAll();
    void snapshot();
    void snapshotOfWhatReachesItsSquare_data();
    void snapshotOfWhatReachesItsSquare();
    void debugStackingValues();
    void screenshots();
    void backgroundScreenshots();
};

namespace {

// The scene around a component: scene point (x, y) is pixel (x, y).
QImage renderArea(WysiwygScene *scene, const QRect &area)
{
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}

// The orange frame, as its antialiased half pixel over white shows it.
bool isOrange(QRgb c)
{
    return qRed(c) - qGreen(c) > 60 && qRed(c) - qBlue(c) > 60;
}

QRect paintedBox(const QImage &image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

} // namespace

void TestCanvasPixels::hoverFrame()
{
    CanvasFixture canvas;
    canvas.scene()->enableGridAttraction(false);
    WysiwygComponent *item = canvas.addBox(100, 100, 80, 60);
    QImage plain = renderArea(canvas.scene(), QRect(90, 90, 100, 80));
    QVERIFY(!isOrange(plain.pixel(9, 40)));
    canvas.move(QPointF(140, 130), Qt::NoModifier, Qt::NoButton);
    QImage hovered = renderArea(canvas.scene(), QRect(90, 90, 100, 80));
    QVERIFY(isOrange(hovered.pixel(9, 40)));           // the left side
    QVERIFY(hovered.pixel(50, 30) != plain.pixel(50, 30)); // the faint yellow fill
    canvas.move(QPointF(400, 400), Qt::NoModifier, Qt::NoButton);
    QCOMPARE(renderArea(canvas.scene(), QRect(90, 90, 100, 80)), plain);
    item->setSelected(true);
    QImage selected = renderArea(canvas.scene(), QRect(90, 90, 100, 80));
    QVERIFY(!isOrange(selected.pixel(9, 40)));
}

void TestCanvasPixels::multipleSelectionFrames()
{
    CanvasFixture canvas;
    canvas.scene()->enableGridAttraction(false);
    WysiwygComponent *a = canvas.addBox(100, 100, 80, 60);
    WysiwygComponent *b = canvas.addBox(300, 100, 80, 60);
    a->setSelected(true);
    b->setSelected(true);
    const QImage image = renderArea(canvas.scene(), QRect(90, 90, 100, 80));
    QVERIFY(isOrange(image.pixel(9, 40)));
    for (const WysiwygSelectionFrame *handle : a->handles())
        QVERIFY(!handle->isVisible());
    // A single selection shows the dotted grey outline, no orange.
    b->setSelected(false);
    const QImage single = renderArea(canvas.scene(), QRect(90, 90, 100, 80));
    QVERIFY(!isOrange(single.pixel(9, 60)));
    int grey = 0;
    for (int y = 20; y < 60; ++y)
        grey += single.pixel(10, y) == QColor(Qt::gray).rgb() ? 1 : 0;
    QVERIFY2(grey >= 10 && grey <= 30, qPrintable(QString::number(grey))); // dotted: about every other pixel
}

void TestCanvasPixels::componentWithoutData()
{
    WysiwygScene scene;
    scene.setSceneRect(-10, 0, 220, 110);
    auto *item = new WysiwygComponent(&scene);
    item->setUid(QStringLiteral("Empty0"));
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->paintItem(&painter, true);
    painter.end();
    // An empty geometry: nothing to fill, the panel is a point; with a size
    // the panel covers it.
    WysiwygGeometry g;
    g.size = QSize(120, 80);
    item->setGeometry(g);
    image.fill(Qt::transparent);
    QPainter again(&image);
    item->paintItem(&again, true);
    again.end();
    QCOMPARE(qAlpha(image.pixel(100, 70)), 200);
    int dark = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            dark += qGray(image.pixel(x, y)) < 60 && qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
    QVERIFY(dark > 50); // text and outline
}

void TestCanvasPixels::buttonIconGrowsUnderTheMouse()
{
    QGraphicsScene scene;
    WysiwygCanvasButton button(nullptr, nullptr, &scene);
    button.show();
    QPixmap red(25, 25);
    red.fill(Qt::red);
    button.setIcon(QIcon(red));
    auto iconSide = [&] {
        QImage image(25, 25, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        button.paint(&painter, nullptr, nullptr);
        painter.end();
        return paintedBox(image, qRgb(255, 0, 0)).size();
    };
    QCOMPARE(iconSide(), QSize(21, 21));
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    scene.sendEvent(&button, &enter);
    QVERIFY(button.isHovered());
    QCOMPARE(iconSide(), QSize(23, 23));
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene.sendEvent(&button, &leave);
    QCOMPARE(iconSide(), QSize(21, 21));
    QCOMPARE(button.zValue(), 1000000.0);
    QCOMPARE(button.type(), QGraphicsItem::UserType + 3);
    // Without module or slot a click does nothing (and does not crash).
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    scene.sendEvent(&button, &press);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    scene.sendEvent(&button, &release);
}

// The handles and buttons over a selected component, painted from their
// kept pictures, look as drawn: for each look and size, at whole-pixel
// places, between pixels, zoomed and on a screen of twice the density, with
// other boxes kept before them.
void TestCanvasPixels::boxesAsDrawn()
{
    const CanvasBoxLook handle{QColor(0xd0, 0xff, 0xff, 204), QColor(0x05, 0x5f, 0xc0, 204), QColor(40, 40, 40, 150), 2};
    const CanvasBoxLook button{QColor(0xc1, 0xfc, 0xfe, 204), QColor(0x05, 0x5f, 0xc0, 204), QColor(50, 50, 50, 100), 4};
    const CanvasBoxLook red{QColor(255, 0, 0), QColor(80, 0, 0), QColor(0, 0, 0), 4};
    struct Case
    {
        const char *name;
        CanvasBoxLook look;
        QRect box;
        QTransform placed;
        qreal density;
    };
    const QList<Case> cases = {
        {"handle", handle, QRect(5, 7, 8, 8), QTransform::fromTranslate(3, 2), 1},
        {"small handle", handle, QRect(5, 7, 6, 6), QTransform::fromTranslate(3, 2), 1},
        {"button", button, QRect(-1, 0, 26, 26), QTransform::fromTranslate(20, 11), 1},
        {"another look, same size", red, QRect(-1, 0, 26, 26), QTransform::fromTranslate(20, 11), 1},
        {"between pixels", handle, QRect(5, 7, 8, 8), QTransform::fromTranslate(3.5, 2.25), 1},
        {"zoomed", button, QRect(0, 0, 26, 26), QTransform::fromScale(1.5, 1.5), 1},
        {"turned", handle, QRect(5, 7, 8, 8), QTransform().translate(20, 20).rotate(30), 1},
        {"twice the density", button, QRect(2, 3, 26, 26), QTransform::fromTranslate(4, 4), 2},
    };
    const auto canvas = [](qreal density) {
        QImage image(QSize(64, 64) * density, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(density);
        image.fill(QColor(0x33, 0x66, 0x99));
        return image;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case &c : cases) {
            QImage kept = canvas(c.density);
            {
                QPainter painter(&kept);
                painter.setTransform(c.placed);
                paintCanvasBox(painter, c.box, c.look);
            }
            QImage drawn = canvas(c.density);
            {
                QPainter painter(&drawn);
                painter.setTransform(c.placed);
                drawCanvasBox(painter, c.box, c.look);
            }
            QVERIFY2(drawn != canvas(c.density), c.name);
            int largest = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb a = kept.pixel(x, y);
                    const QRgb b = drawn.pixel(x, y);
                    largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            }
            // A kept picture blends once more than a drawing: a step of
            // rounding at most.
            QVERIFY2(largest <= 1, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name)).arg(largest)));
        }
    }
}

void TestCanvasPixels::buttonsCallTheirModule()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *item = canvas.addBox(100, 100, 80, 60);
    item->setSelected(true);
    QCOMPARE(item->buttons().size(), 2);
    const QGraphicsItem *remove = item->buttons().at(0);
    const QGraphicsItem *properties = item->buttons().at(1);
    QCOMPARE(remove->pos(), QPointF(190, 105));
    QCOMPARE(properties->pos(), QPointF(190, 133));

    QSignalSpy inspector(scene, &WysiwygScene::inspector_required);
    canvas.click(properties->pos() + QPointF(12, 12));
    QTRY_COMPARE(inspector.count(), 1);
    const QString key = item->uid();
    const int count = scene->undoStack()->count();
    canvas.click(remove->pos() + QPointF(12, 12));
    QTRY_VERIFY(!scene->componentItem(key));
    QCOMPARE(scene->undoStack()->count(), count + 1);
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Remove 'TestBox' !"));
    scene->undo();
    QVERIFY(scene->componentItem(key));
}

void TestCanvasPixels::textTagStandsAboveAll()
{
    CanvasTextTag tag(QStringLiteral("Under Construction"));
    QCOMPARE(tag.zValue(), double(INT_MAX));
    QFont font;
    font.setPixelSize(11);
    const QRectF text = QFontMetricsF(font).boundingRect(QStringLiteral("Under Construction"));
    QCOMPARE(tag.rect(), QRectF(0, 0, text.width() + 10, text.height() + 10));
    QImage image(tag.rect().size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    tag.paint(&painter, nullptr, nullptr);
    painter.end();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100 ? 1 : 0;
    QVERIFY(red > 20);
}

// The page snapshot: 800 x 800 of the page scaled into the asked size, the
// editable components without frames, on transparency or on the page's white.
void TestCanvasPixels::snapshot()
{
    CanvasFixture canvas(800, 800);
    WysiwygComponent *item = canvas.addBox(0, 0, 400, 400);
    item->setSelected(true); // no frame, handle or button in the snapshot
    QPixmap pixmap = canvas.scene()->renderSnapshot(QSize(200, 300), false);
    QCOMPARE(pixmap.size(), QSize(200, 200));
    QImage image = pixmap.toImage();
    QCOMPARE(image.pixel(50, 50), QColor(QStringLiteral("#3366cc")).rgb());
    QCOMPARE(image.pixel(0, 50), QColor(QStringLiteral("#3366cc")).rgb());
    QCOMPARE(qAlpha(image.pixel(150, 150)), 0);
    image = canvas.scene()->renderSnapshot(QSize(200, 200), true).toImage();
    QCOMPARE(image.pixel(150, 150), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(99, 99), QColor(QStringLiteral("#3366cc")).rgb());
}

// The snapshot pictures the page's top 800 x 800 whatever the page's length:
// a component reaching into that square from any side, turned, or hidden in
// the edited language is in the picture; one wholly outside is not.
void TestCanvasPixels::snapshotOfWhatReachesItsSquare_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QPoint>("blue");   // a snapshot pixel the box covers
    QTest::addColumn<QPoint>("clear");  // one it leaves transparent
    QTest::addRow("inside") << QRect(100, 100, 200, 200) << 0 << false << QPoint(50, 50) << QPoint(100, 100);
    QTest::addRow("across the right edge") << QRect(700, 100, 300, 100) << 0 << false << QPoint(195, 30)
                                           << QPoint(170, 30);
    QTest::addRow("across the bottom edge") << QRect(100, 740, 100, 300) << 0 << false << QPoint(30, 195)
                                            << QPoint(30, 180);
    QTest::addRow("across the corner") << QRect(760, 760, 400, 400) << 0 << false << QPoint(195, 195)
                                       << QPoint(185, 185);
    // 400 x 40 turned a quarter: 40 wide and 400 tall from (780, 300).
    QTest::addRow("turned across the edge") << QRect(780, 300, 400, 40) << 90 << false << QPoint(197, 100)
                                            << QPoint(190, 100);
    QTest::addRow("hidden in this language") << QRect(100, 100, 200, 200) << 0 << true << QPoint(50, 50)
                                             << QPoint(100, 100);
    QTest::addRow("below the square") << QRect(100, 820, 200, 200) << 0 << false << QPoint(-1, -1)
                                      << QPoint(50, 199);
    QTest::addRow("right of the square") << QRect(805, 100, 200, 200) << 0 << false << QPoint(-1, -1)
                                         << QPoint(199, 50);
}

void TestCanvasPixels::snapshotOfWhatReachesItsSquare()
{
    QFETCH(QRect, box);
    QFETCH(int, rotation);
    QFETCH(bool, hidden);
    QFETCH(QPoint, blue);
    QFETCH(QPoint, clear);
    // A long page: thousands of pixels below the square.
    CanvasFixture canvas(1600, 6000);
    WysiwygComponent *item = canvas.addBox(box.x(), box.y(), box.width(), box.height());
    WysiwygGeometry geometry = item->geometry();
    geometry.rot = rotation;
    item->setGeometry(geometry);
    item->setVisible(!hidden);
    const QImage image = canvas.scene()->renderSnapshot(QSize(200, 200), false).toImage();
    const QRgb boxColour = QColor(QStringLiteral("#3366cc")).rgb();
    if (blue.x() >= 0)
        QCOMPARE(image.pixel(blue), boxColour);
    QCOMPARE(qAlpha(image.pixel(clear)), 0);
}

// With the settings' stacking display on, every component shows its stored
// and its current stacking values in a light label at its top-left corner,
// over its content; nothing else changes.
void TestCanvasPixels::debugStackingValues()
{
    CanvasFixture canvas;
    canvas.scene()->enableGridAttraction(false);
    WysiwygComponent *item = canvas.addBox(100, 100, 120, 60);
    const QRect area(100, 100, 120, 60);
    const QImage plain = renderArea(canvas.scene(), area);
    ApplicationSettings::setDebugStackingShown(true);
    const QImage shown = renderArea(canvas.scene(), area);
    item->setSelected(true); // the current value grows by a million
    const QImage selected = renderArea(canvas.scene(), area);
    item->setSelected(false);
    ApplicationSettings::setDebugStackingShown(false);
    QCOMPARE(renderArea(canvas.scene(), area), plain);

    // Outside the label (3, 3, 80, 18) the component is as before.
    for (const QPoint &p : { QPoint(100, 40), QPoint(90, 5), QPoint(10, 30) })
        QCOMPARE(shown.pixel(p), plain.pixel(p));
    // Its outline is black; inside, white at 200 over the blue content.
    QCOMPARE(shown.pixel(3, 12), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(40, 3), qRgb(0, 0, 0));
    const QRgb light = shown.pixel(80, 19);
    QVERIFY2(qAbs(qRed(light) - 211) <= 2 && qAbs(qGreen(light) - 222) <= 2 && qAbs(qBlue(light) - 244) <= 2,
             qPrintable(QColor(light).name()));
    int dark = 0;
    for (int y = 5; y < 20; ++y)
        for (int x = 5; x < 80; ++x)
            dark += qGray(shown.pixel(x, y)) < 150 ? 1 : 0;
    QVERIFY2(dark > 20, qPrintable(QString::number(dark))); // the values' text
    // The text follows the current value.
    QVERIFY(selected.copy(4, 4, 78, 16) != shown.copy(4, 4, 78, 16));
}

void TestCanvasPixels::screenshots()
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("PAVOLINE_SCREENSHOT_DIR not set");
    CanvasFixture canvas(560, 360);
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(40, 40, 140, 90);
    WysiwygComponent *b = canvas.addBox(240, 40, 120, 100);
    WysiwygComponent *c = canvas.addBox(60, 200, 160, 80);
    static_cast<TmsrlDataTestBox *>(b->componentData())->fill = QStringLiteral("#cc8833");
    static_cast<TmsrlDataTestBox *>(c->componentData())->fill = QStringLiteral("#33aa55");
    auto shot = [&](const QString &name) {
        QApplication::processEvents();
        canvas.view()->viewport()->update();
        QApplication::processEvents();
        QVERIFY(canvas.view()->window()->grab().save(folder + QLatin1Char('/') + name));
    };
    shot(QStringLiteral("grid_and_outline.png"));
    canvas.move(QPointF(110, 85), Qt::NoModifier, Qt::NoButton);
    shot(QStringLiteral("hover_frame.png"));
    canvas.move(QPointF(500, 330), Qt::NoModifier, Qt::NoButton);
    a->setSelected(true);
    shot(QStringLiteral("single_selection.png"));
    b->setSelected(true);
    shot(QStringLiteral("multiple_selection.png"));
    scene->action_unselectAllComponents();
    c->setSelected(true);
    scene->action_rotateClockwise();
    canvas.key(Qt::Key_Control); // reported with the Ctrl modifier, as a real press
    shot(QStringLiteral("rotated_component.png"));
    canvas.keyRelease(Qt::Key_Control);
    canvas.view()->showUndoHistory();
    QApplication::processEvents();
    QVERIFY(canvas.view()->undoHistory()->grab().save(folder + QStringLiteral("/history_window.png")));
}

// Backgrounds as the canvas draws them, for a person to look at: gradients,
// border with rounded corners, blur, shadow (also turned), opacity, the link
// marker at two sizes, and the stacking values.
void TestCanvasPixels::backgroundScreenshots()
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("PAVOLINE_SCREENSHOT_DIR not set");
    CanvasFixture canvas(760, 440);
    canvas.scene()->enableGridAttraction(false);
    auto box = [&](int x, int y, int w, int h, const std::function<void(TmsrlDataTestBox &)> &look) {
        WysiwygComponent *item = canvas.addBox(x, y, w, h);
        auto *data = static_cast<TmsrlDataTestBox *>(item->componentData());
        data->fill = QStringLiteral("transparent");
        data->background().gradient().col1.setColor(QColor(40, 160, 90));
        look(*data);
        static_cast<TmsrlModuleTestBox *>(item->module())->renderBackground(data);
        item->update();
        return item;
    };
    box(30, 30, 200, 110, [](TmsrlDataTestBox &d) {
        QvGradient &g = d.background().gradient();
        g.col1.setColor(QColor(220, 40, 40));
        g.col2.setColor(QColor(250, 220, 40));
        g.has_gradient = true;
    });
    box(270, 30, 200, 110, [](TmsrlDataTestBox &d) {
        QvGradient &g = d.background().gradient();
        g.col2.setColor(QColor(30, 60, 200));
        g.has_gradient = true;
        g.pt1 = QPointF(50, 0);
        g.pt2 = QPointF(50, 100);
        d.background().setBorderSize(6);
        d.background().borderColor().setColor(QColor(20, 20, 120));
        d.background().setCornerSize(18);
    });
    box(510, 30, 200, 110, [](TmsrlDataTestBox &d) { d.background().setBorderBlur(10); });
    box(30, 200, 200, 110, [](TmsrlDataTestBox &d) {
        d.background().setShadow(true);
        d.background().setCornerSize(12);
    });
    WysiwygComponent *turned = box(290, 190, 160, 100, [](TmsrlDataTestBox &d) {
        d.background().setShadow(true);
        d.background().setBorderSize(3);
        d.background().borderColor().setColor(QColor(0, 0, 0));
    });
    WysiwygGeometry g = turned->geometry();
    g.rot = 30;
    turned->setGeometry(g);
    box(510, 200, 200, 110, [](TmsrlDataTestBox &d) { d.background().setOpacity(50); });
    auto shot = [&](const QString &name) {
        QApplication::processEvents();
        canvas.view()->viewport()->update();
        QApplication::processEvents();
        QVERIFY(canvas.view()->window()->grab().save(folder + QLatin1Char('/') + name));
    };
    shot(QStringLiteral("backgrounds.png"));
    ApplicationSettings::setDebugStackingShown(true);
    shot(QStringLiteral("debug_stacking.png"));
    ApplicationSettings::setDebugStackingShown(false);

    // The link marker of a kind with a link, on a 100 x 100 and a 30 x 30 box.
    WysiwygComponent *plain = canvas.addBox(600, 360, 100, 100);
    auto *module = static_cast<TmsrlModuleTestBox *>(plain->module());
    QImage markers(180, 120, QImage::Format_ARGB32);
    markers.fill(Qt::white);
    QPainter painter(&markers);
    painter.fillRect(QRect(10, 10, 100, 100), QColor(51, 102, 204));
    module->paintLinkIcons(&painter, QRect(10, 10, 100, 100), { QStringLiteral("link") });
    painter.fillRect(QRect(130, 10, 30, 30), QColor(51, 102, 204));
    module->paintLinkIcons(&painter, QRect(130, 10, 30, 30), { QStringLiteral("link") });
    painter.end();
    QVERIFY(markers.scaled(markers.size() * 3).save(folder + QStringLiteral("/link_marker.png")));
}

QTEST_MAIN(TestCanvasPixels)
#include "test_canvas_pixels.moc"
