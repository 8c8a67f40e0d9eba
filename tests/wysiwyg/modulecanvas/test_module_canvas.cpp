// The shapes of turned components and what a module does on its canvas: the
// turned polygon and its box, the projection the handles use, the item's
// painted extent, the keep-ratio anchors, the language codes the module gets
// through the view, the masking entries and the properties button's hint.

#include "CanvasFixture.h"
#include "PageViewFixture.h"
#include "ScriptedAnswerer.h"
#include "TestComponentKind.h"
#include "TestComponentModule.h"

#include "model/language/ProjectLanguages.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/CanvasGeometry.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/webpreview/WebPreviewProxy.h"
#include "wysiwyg/webpreview/WebPreviewRenderer.h"

#include <QPainter>

#include <QMenu>
#include <QtTest>

// Qt Test finds these private slots through the meta-object and runs them in the order declared. A
// slot ending in _data fills a table, and the slot of the same name without the ending runs once
// for each of its rows.
class TestModuleCanvas : public QObject
{
    Q_OBJECT

private slots:
    void turnedPolygon_data();
    void turnedPolygon();
    void projection_data();
    void projection();
    void paintedExtent_data();
    void paintedExtent();
    void keepRatioAnchors_data();
    void keepRatioAnchors();
    void languageCodesThroughTheView();
    void twoSitesOpenSideBySide();
    void maskingEntries_data();
    void maskingEntries();
    void maskingIsOneUndoableChange();
    void propertiesButtonHint();
    void webPreviewShowsTheRenderedImage();
};

namespace {

// A page view wired to its site, as the main window has it, showing one
// test box in a language: the site has the codes (several make it
// multilingual), the page is multilingual when a language is shown.
struct SiteCanvas
{
    PageViewFixture site;
    // Stays null when the page cannot be saved, opened or shows no component, so a test verifies
    // it before it calls module().
    WysiwygComponent *item = nullptr;

    // The order matters: the languages and the shown code are in place before the page is opened,
    // because the item is created while opening.
    SiteCanvas(const QStringList &codes, const QString &shown, const QStringList &hidden = {})
    {
        ProjectLanguages languages;
        languages.setLanguages(codes);
        // One code gives a site in a single language; two or more switch the multilingual mode on.
        languages.setMultilanguage(codes.size() > 1);
        site.project().setLanguages(languages);
        site.language = shown;
        WebPageData page(&site.project(), QStringLiteral("1.wpml"));
        page.multilanguageSupport().setEnabled(!shown.isEmpty());
        auto data = std::make_unique<TmsrlDataTestBox>();
        data->geometry().pos = QPoint(20, 20);
        data->geometry().size = QSize(50, 40);
        data->setHiddenLanguages(hidden);
        // After the move data is null, so everything the box needs, its hidden languages included,
        // has to be set above.
        page.addComponent(std::move(data));
        // The page goes through its file: it is saved under its name and opened again by that
        // name. The chain stops at the first step that fails and leaves item null.
        if (page.save() && site.project().openPage(QStringLiteral("1.wpml"), false) && !site.items(true).isEmpty())
            item = site.items(true).first();
    }
    // The cast is unchecked and holds because the constructor puts nothing but a TmsrlDataTestBox
    // on the page.
    TmsrlModuleTestBox *module() const { return static_cast<TmsrlModuleTestBox *>(item->module()); }
};

// A page view showing its page in a language, with a visible inspector.
class LanguageView : public WysiwygView
{
public:
    QString pageCode;
    // Read again at each call of isInspectorVisible(), so a test can flip it between two actions.
    bool inspectorShown = false;
    QString pageLanguageCode() const override { return pageCode; }
    QString templateLanguageCode() const override { return QStringLiteral("master"); }
    bool isInspectorVisible() const override { return inspectorShown; }
};

// The counterpart of SiteCanvas without a site: the box goes straight into the scene, and the view
// answers the language questions from its own fields.
struct LanguageCanvas
{
    LanguageView view;
    WysiwygComponent *item = nullptr;

    explicit LanguageCanvas(const QString &code, const QStringList &hidden = {})
    {
        // Set before the scene and the item exist, so a language asked for during their creation
        // is already the right one.
        view.pageCode = code;
        view.installScene(nullptr);
        view.wysiwygScene()->setSceneRect(-10, 0, 420, 310);
        // This object and the point below end with the constructor while item is used afterwards,
        // so the scene must not hold on to either address.
        TmsrlDataTestBox data;
        data.geometry().size = QSize(50, 40);
        data.setHiddenLanguages(hidden);
        const QPoint at(20, 20);
        item = view.wysiwygScene()->addComponentFromData(&data, QStringLiteral("new"), &at, true);
    }
    // A QGraphicsView does not own its scene, so it is deleted here, while the view member still
    // exists. The scene takes its items with it, so item is invalid from then on.
    ~LanguageCanvas() { delete view.scene(); }
    TmsrlModuleTestBox *module() const { return static_cast<TmsrlModuleTestBox *>(item->module()); }
};

// Paints every page a plain green; answers at once, or keeps the answers for
// later when deferred.
class FakeRenderer : public WebPreviewRenderer
{
public:
    // The object registers itself as the renderer in use, so a preview gets its picture from here
    // just while a FakeRenderer is in scope.
    FakeRenderer() { setInstance(this); }
    // Unregistering keeps the static instance from pointing at a destroyed object in the tests
    // that follow.
    ~FakeRenderer() override { setInstance(nullptr); }
    void render(const QString &html, const QSize &size, QObject *, Done done) override
    {
        // Recorded before answering, so a deferred request can be inspected as well.
        requests.append({ html, size });
        QImage image(size, QImage::Format_ARGB32);
        // The image is filled when it is requested, and the queued answer keeps its own copy. A
        // later change of colour therefore leaves waiting answers as they were, which lets a test
        // tell an old answer from a new one.
        image.fill(colour);
        if (deferred)
            pending.append([done, image] { done(image); });
        else
            done(image);
    }
    QList<QPair<QString, QSize>> requests;
    // In the order of the requests, so index 0 is the oldest; calling an entry delivers its answer
    // but does not remove it.
    QList<std::function<void()>> pending;
    bool deferred = false;
    QColor colour = Qt::green;
};

} // namespace

// Corners of the turned rectangle 100 x 50 placed in its bounding box.
void TestModuleCanvas::turnedPolygon_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPolygonF>("corners");
    QTest::addColumn<QSizeF>("box");
    // Both the sine and the cosine of 45 degrees, about 0.7071.
    const double s = std::sqrt(0.5);
    QTest::newRow("0") << 0 << QPolygonF({ { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } }) << QSizeF(100, 50);
    // Corners are listed in the order they had before turning: top-left, top-right, bottom-right,
    // bottom-left. With y pointing down, a quarter turn takes (100, 0) to (0, 100) and (0, 50) to
    // (-50, 0); moving everything 50 to the right brings the box back to the origin, so the old
    // top-left ends at (50, 0).
    QTest::newRow("90") << 90 << QPolygonF({ { 50, 0 }, { 50, 100 }, { 0, 100 }, { 0, 0 } }) << QSizeF(50, 100);
    QTest::newRow("45") << 45
                        << QPolygonF({ { 50 * s, 0 }, { 150 * s, 100 * s }, { 100 * s, 150 * s }, { 0, 50 * s } })
                        << QSizeF(150 * s, 150 * s);
    // 350 degrees is a turn of -10: the top-right corner rises by 100 n, about 17.36, and the
    // whole shape moves down by as much. The box comes to about 107.16 x 66.60.
    const double c = std::cos(10 * M_PI / 180), n = std::sin(10 * M_PI / 180);
    QTest::newRow("350") << 350
                         << QPolygonF({ { 0, 100 * n }, { 100 * c, 0 }, { 100 * c + 50 * n, 50 * c },
                                        { 50 * n, 100 * n + 50 * c } })
                         << QSizeF(100 * c + 50 * n, 100 * n + 50 * c);
}

void TestModuleCanvas::turnedPolygon()
{
    QFETCH(int, angle);
    QFETCH(QPolygonF, corners);
    QFETCH(QSizeF, box);
    // Filled in by rotatedPolygon(), which hands back the transform along with the polygon.
    QTransform matrix;
    const QPolygonF polygon = rotatedPolygon(matrix, QSize(100, 50), angle);
    // The polygon is closed: its fifth point repeats the first, while the table lists the four
    // distinct corners.
    QCOMPARE(polygon.size(), 5);
    QCOMPARE(polygon.first(), polygon.last());
    for (int i = 0; i < 4; ++i) {
        // Compared by distance with a small tolerance, since sines and cosines leave rounding
        // errors.
        QVERIFY2(QLineF(polygon.at(i), corners.at(i)).length() < 1e-9,
                 qPrintable(QString("corner %1: %2,%3").arg(i).arg(polygon.at(i).x()).arg(polygon.at(i).y())));
        // The transform alone must reach the same corners, the shift into the box included. A
        // QPolygonF made from a rectangle starts at the top-left and goes clockwise, so the
        // indexes match.
        QVERIFY(QLineF(matrix.map(QPolygonF(QRectF(0, 0, 100, 50))).at(i), corners.at(i)).length() < 1e-9);
    }
    QVERIFY(std::abs(polygon.boundingRect().width() - box.width()) < 1e-9);
    QVERIFY(std::abs(polygon.boundingRect().height() - box.height()) < 1e-9);
    // Whatever the angle, the box starts at (0, 0).
    QVERIFY(std::abs(polygon.boundingRect().left()) < 1e-9 && std::abs(polygon.boundingRect().top()) < 1e-9);
}

void TestModuleCanvas::projection_data()
{
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<QPointF>("edgeEnd");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("along");
    QTest::addColumn<int>("across");
    // The distance along the edge is not cut at the edge's end: 130 on an edge 100 long.
    QTest::newRow("along an axis") << QPointF(0, 0) << QPointF(100, 0) << QPointF(130, 85) << 130 << 85;
    QTest::newRow("across is unsigned") << QPointF(0, 0) << QPointF(100, 0) << QPointF(130, -85) << 130 << 85;
    QTest::newRow("behind the corner") << QPointF(0, 0) << QPointF(100, 0) << QPointF(-20, 5) << -20 << 5;
    // The edge runs towards negative x. From its corner the point lies at (-130, -85), which is
    // 130 forward along that direction and 85 aside.
    QTest::newRow("edge to the left") << QPointF(100, 60) << QPointF(0, 60) << QPointF(-30, -25) << 130 << 85;
    // The point is 10 away at 45 degrees to the edge, so both distances are 7.07 and come back as
    // the whole number 7.
    QTest::newRow("diagonal truncates") << QPointF(0, 0) << QPointF(10, 10) << QPointF(10, 0) << 7 << 7;
}

void TestModuleCanvas::projection()
{
    QFETCH(QPointF, corner);
    QFETCH(QPointF, edgeEnd);
    QFETCH(QPointF, point);
    QFETCH(int, along);
    QFETCH(int, across);
    QCOMPARE(projectOnEdge(corner, edgeEnd, point), qMakePair(along, across));
}

// The painted extent: 10 px out on the left and the top, 50 wider, and a
// height of h + max(60 - h, 10) + 0.33 h + 10.
void TestModuleCanvas::paintedExtent_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRectF>("expected");
    // For a height of 20 the middle term is 60 - 20 = 40, giving 76.6 in all.
    QTest::newRow("low") << QSize(100, 20) << QRectF(-10, -10, 150, 20 + 40 + 6.6 + 10);
    // Here 60 - 200 is negative, so the minimum of 10 applies: 286 in all.
    QTest::newRow("tall") << QSize(100, 200) << QRectF(-10, -10, 150, 200 + 10 + 66 + 10);
    // Just below 60 the minimum already wins, because 60 - 55 = 5 is less than 10.
    QTest::newRow("55 high") << QSize(30, 55) << QRectF(-10, -10, 80, 55 + 10 + 18.15 + 10);
}

void TestModuleCanvas::paintedExtent()
{
    QFETCH(QSize, size);
    QFETCH(QRectF, expected);
    CanvasFixture canvas;
    // The position does not show in the expected values, since boundingRect() is in the item's own
    // coordinates.
    WysiwygComponent *item = canvas.addBox(100, 100, size.width(), size.height());
    const QRectF r = item->boundingRect();
    QCOMPARE(r.topLeft(), expected.topLeft());
    QCOMPARE(r.width(), expected.width());
    // A third of the height is a fraction that binary numbers hold inexactly, hence the tolerance.
    QVERIFY(std::abs(r.height() - expected.height()) < 1e-9);
}

// Size 300 x 100 at (100, 100) with the reference 1 x 1, border 0: the size
// becomes 100 x 100 and the handle decides which corner stays.
void TestModuleCanvas::keepRatioAnchors_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("none: top-left stays") << -1 << QPoint(100, 100);
    // The right edge lies at 100 + 300 = 400; a width of 100 that keeps it starts at 300. The
    // height is 100 before and after, so y stays 100 in each row, and the rows differ just in
    // which side is held.
    QTest::newRow("0: bottom-right stays") << 0 << QPoint(300, 100);
    QTest::newRow("1: bottom-left stays") << 1 << QPoint(100, 100);
    QTest::newRow("2: bottom-left stays") << 2 << QPoint(100, 100);
    QTest::newRow("4: top-left stays") << 4 << QPoint(100, 100);
    QTest::newRow("6: top-right stays") << 6 << QPoint(300, 100);
    QTest::newRow("7: top-right stays") << 7 << QPoint(300, 100);
}

void TestModuleCanvas::keepRatioAnchors()
{
    QFETCH(int, handle);
    QFETCH(QPoint, position);
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.addBox(100, 100, 300, 100);
    // While the ratio is not kept, the answer is a default geometry, which callers can tell from a
    // fitted one.
    QCOMPARE(item->keepRatioGeometry(handle), WysiwygGeometry()); // ratio not kept
    WysiwygGeometry g = item->geometry();
    g.kp_ratio = true;
    // A square reference: 300 x 100 is brought down to its shorter side rather than enlarged to
    // the longer one.
    g.size_kp_ratio = QSize(1, 1);
    item->setGeometry(g);
    const WysiwygGeometry fitted = item->keepRatioGeometry(handle);
    QCOMPARE(fitted.size, QSize(100, 100));
    QCOMPARE(fitted.pos, position);
    QVERIFY(fitted.kp_ratio);
}

void TestModuleCanvas::languageCodesThroughTheView()
{
    {
        SiteCanvas canvas({ "fr", "en" }, QStringLiteral("fr"));
        QVERIFY(canvas.item);
        // Addresses are compared: the module must reach this very project, not an equal one.
        QCOMPARE(canvas.module()->site(), &canvas.site.project());
        QCOMPARE(canvas.module()->getCurrentLangCode(), QStringLiteral("fr"));
        QCOMPARE(canvas.module()->languageCodes(), QStringList({ "fr", "en" }));
    }
    {
        // A page shown in no language: the site's message language.
        SiteCanvas canvas({ "fr", "en" }, QString());
        QVERIFY(canvas.item);
        QVERIFY(canvas.module()->getCurrentLangCode().isEmpty());
        QCOMPARE(canvas.module()->getEffectiveLangCode(), QStringLiteral("fr"));
        // With no page language the list is not empty but holds one empty code, so a loop over the
        // codes still runs once.
        QCOMPARE(canvas.module()->languageCodes(), QStringList{ QString() });
    }
    // Without a view, a developer's warning and the empty code.
    ScriptedAnswerer answers;
    // Queued before the call below, because the question comes up inside getCurrentLangCode().
    answers.pushCode(ModalQuestion::Ok);
    auto module = std::make_unique<TmsrlModuleTestBox>();
    module->setData(std::make_unique<TmsrlDataTestBox>());
    // The item is in no scene and so has no view to ask. It takes over the module, which is why
    // the module is reached through loose from here on.
    WysiwygComponent loose(std::move(module), true);
    QCOMPARE(static_cast<TmsrlModuleTestBox *>(loose.module())->getCurrentLangCode(), QString());
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().text, QStringLiteral("dev error:TmsrlModuleGeneric::getCurrentLangCode"));
}

// Two page views each wired to its own site, both open at once: each item
// works with the site of the view it is drawn in, whichever was opened last.
void TestModuleCanvas::twoSitesOpenSideBySide()
{
    SiteCanvas first({ "fr", "en" }, QStringLiteral("fr"));
    // Opened last, and different from the first site in its codes as well as their number, so that
    // a mix-up shows in the lists below.
    SiteCanvas second({ "de", "it", "es" }, QStringLiteral("it"));
    QVERIFY(first.item && second.item);
    QCOMPARE(first.module()->site(), &first.site.project());
    QCOMPARE(second.module()->site(), &second.site.project());
    QCOMPARE(first.module()->languageCodes(), QStringList({ "fr", "en" }));
    QCOMPARE(second.module()->languageCodes(), QStringList({ "de", "it", "es" }));
    QMenu menu;
    // Filled after the second site was opened, and it must still offer the languages of the first.
    first.module()->populateContextMenu(&menu);
    QStringList offered;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            offered.append(action->data().toString());
    QCOMPARE(offered, QStringList({ "fr", "en" }));
}

// Languages of the site, those hidden, and the entries: text start, checked,
// enabled, per language.
void TestModuleCanvas::maskingEntries_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("shownCode");
    QTest::addColumn<QStringList>("entries");
    // Neither a site with one language nor a page shown without one has anything to mask, so the
    // menu stays empty.
    QTest::newRow("one language") << QStringList{ "fr" } << QStringList{} << "fr" << QStringList{};
    QTest::newRow("no page language") << QStringList{ "fr", "en" } << QStringList{} << "" << QStringList{};
    // Each entry reads as verb, code and two flags: C for checked, D for disabled, and a dash
    // where the flag does not apply.
    QTest::newRow("two, none hidden") << QStringList{ "fr", "en" } << QStringList{} << "fr"
                                      << QStringList{ "Mask fr --", "Mask en --" };
    // With en hidden, fr is the last language showing the component, so its entry is disabled; en
    // is checked and offers to show the component again.
    QTest::newRow("two, one hidden") << QStringList{ "fr", "en" } << QStringList{ "en" } << "fr"
                                     << QStringList{ "Mask fr -D", "Show en C-" };
    // Two languages still show the component, so either of them can be masked.
    QTest::newRow("three, one hidden") << QStringList{ "fr", "en", "de" } << QStringList{ "de" } << "fr"
                                       << QStringList{ "Mask fr --", "Mask en --", "Show de C-" };
}

void TestModuleCanvas::maskingEntries()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, hidden);
    QFETCH(QString, shownCode);
    QFETCH(QStringList, entries);
    SiteCanvas canvas(codes, shownCode, hidden);
    QVERIFY(canvas.item);
    QMenu menu;
    canvas.module()->populateContextMenu(&menu);
    QStringList seen;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator())
            continue;
        // Reduces an action to the notation of the table: the first word of its text, the code
        // kept in its data and the two flags, as in "Show en C-".
        seen.append(action->text().section(' ', 0, 0) + ' ' + action->data().toString() + ' '
                    + (action->isChecked() ? 'C' : '-') + (action->isEnabled() ? '-' : 'D'));
        QVERIFY(action->text().contains(QStringLiteral(" component in '")));
    }
    QCOMPARE(seen, entries);
    // Without entries the menu must not hold a lone separator either; the loop above skips
    // separators and would not notice one.
    QCOMPARE(menu.actions().isEmpty(), entries.isEmpty());
}

// Masking the shown language is one undo step, and the item leaves the
// canvas of that language at once.
void TestModuleCanvas::maskingIsOneUndoableChange()
{
    SiteCanvas canvas({ "fr", "en" }, QStringLiteral("fr"));
    QVERIFY(canvas.item);
    WysiwygScene *scene = canvas.item->wysiwygScene();
    QMenu menu;
    canvas.module()->populateContextMenu(&menu);
    // Taken before the change, so that the check is about one added step and not about the size of
    // the stack.
    const int count = scene->undoStack()->count();
    // Without this the later check for an invisible item would prove nothing.
    QVERIFY(canvas.item->isVisible());
    QAction *maskFrench = menu.actions().at(0);
    QCOMPARE(maskFrench->data().toString(), QStringLiteral("fr"));
    maskFrench->trigger(); // checkable: now checked
    // Read again after undo(), so both the change and its undo have to act on this object and not
    // put another in its place.
    auto *data = static_cast<TmsrlDataTestBox *>(canvas.item->componentData());
    QCOMPARE(data->hiddenLanguages(), QStringList{ "fr" });
    QCOMPARE(scene->undoStack()->count(), count + 1);
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Property changed on 'TestBox' !"));
    QVERIFY(!canvas.item->isVisible());
    scene->undo();
    QVERIFY(data->hiddenLanguages().isEmpty());
}

void TestModuleCanvas::propertiesButtonHint()
{
    LanguageCanvas canvas{ QString() };
    WysiwygScene *scene = canvas.view.wysiwygScene();
    // Created before the first call, since a spy counts just the signals sent while it exists.
    QSignalSpy required(scene, &WysiwygScene::inspector_required);
    canvas.module()->action_show_inspector();
    QCOMPARE(required.count(), 1);
    QVERIFY(scene->lastToolTip().isEmpty());
    canvas.view.inspectorShown = true;
    canvas.module()->action_show_inspector();
    // The signal is sent again even though the inspector is visible; the tool tip comes in
    // addition to it.
    QCOMPARE(required.count(), 2);
    QCOMPARE(scene->lastToolTip(), QStringLiteral("Properties Inspector is already visible !"));
}

void TestModuleCanvas::webPreviewShowsTheRenderedImage()
{
    CanvasFixture canvas;
    // Grid attraction could move the dragged item off the exact position expected further down.
    canvas.scene()->enableGridAttraction(false);
    WysiwygComponent *plain = canvas.addBox(300, 100, 100, 50, QStringLiteral("TmsrlDataTestWeb"));
    QVERIFY(!static_cast<TmsrlModuleGeneric *>(plain->module())->webPreview()); // no renderer: placeholder

    // Has to exist before the next box is added, because the first one, made without a renderer,
    // got no preview. Declared after canvas, it also unregisters before the scene is destroyed.
    FakeRenderer renderer;
    WysiwygComponent *item = canvas.addBox(100, 100, 100, 50, QStringLiteral("TmsrlDataTestWeb"));
    WebPreviewProxy *preview = static_cast<TmsrlModuleGeneric *>(item->module())->webPreview();
    QVERIFY(preview);
    QCOMPARE(preview->parentItem(), item);
    QCOMPARE(preview->geometry(), QRectF(0, 0, 100, 50));
    QCOMPARE(renderer.requests.last().second, QSize(100, 50));
    QVERIFY(renderer.requests.last().first.contains(QStringLiteral("#3366cc")));
    QImage page(400, 300, QImage::Format_ARGB32);
    QPainter painter(&page);
    // Source and target rectangles are equal, so one scene unit is one pixel, and (150, 125) is
    // the middle of the box at (100, 100) with size 100 x 50.
    canvas.scene()->render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
    painter.end();
    QCOMPARE(page.pixel(150, 125), QColor(Qt::green).rgb());

    WysiwygGeometry g = item->geometry();
    g.size = QSize(120, 60);
    // The renderer still answers at once here, so the new picture is in place when the call
    // returns.
    canvas.scene()->pushResize(item, g, true);
    QCOMPARE(renderer.requests.last().second, QSize(120, 60));
    QCOMPARE(preview->geometry(), QRectF(0, 0, 120, 60));
    QCOMPARE(preview->image().size(), QSize(120, 60));

    // The picture takes no mouse: the component is selected and dragged.
    canvas.drag(QPointF(150, 125), QPointF(190, 165), 4);
    QVERIFY(item->isSelected());
    // The drag covers 40 in both directions, taking the box from (100, 100) to (140, 140).
    QCOMPARE(item->componentData()->geometry().pos, QPoint(140, 140));

    // A late answer to an older request does not replace a newer picture.
    renderer.deferred = true;
    // The colour marks the request: red goes with 80 x 40, pending at index 0, and blue with 90 x
    // 40, at index 1.
    renderer.colour = Qt::red;
    g = item->geometry();
    g.size = QSize(80, 40);
    canvas.scene()->pushResize(item, g, false);
    renderer.colour = Qt::blue;
    g.size = QSize(90, 40);
    canvas.scene()->pushResize(item, g, false);
    // Answered in reverse order, so the outdated red picture arrives last. Size and colour must
    // both remain those of the blue one.
    renderer.pending.at(1)();
    renderer.pending.at(0)();
    QCOMPARE(preview->image().size(), QSize(90, 40));
    QCOMPARE(preview->image().pixel(1, 1), QColor(Qt::blue).rgb());
}

QTEST_MAIN(TestModuleCanvas)
#include "test_module_canvas.moc"
