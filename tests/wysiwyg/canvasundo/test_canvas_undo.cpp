// Undo and redo give back what the page stores, byte for byte, for every
// kind of component: after a resize (which makes some kinds lay out their
// content again or render their pictures again), a move and an edit in a
// sheet. A resize's re-laid-out text belongs to its undo step.

#include "EveryKindCanvas.h"
#include "EveryKindComponents.h"
#include "StoredForm.h"

#include "model/component/TmsrlDataGeneric.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QtTest>

class TestCanvasUndo : public QObject
{
    Q_OBJECT

private slots:
    void undoGivesBackTheStoredForm_data();
    void undoGivesBackTheStoredForm();
    void textLayoutBelongsToTheResize();
};

namespace {

// A resize by a handle as the handle makes it: one change per mouse move
// while resizing, then the content rendered for the final size on release.
void resizeByHandle(WysiwygScene *scene, WysiwygComponent *item, const QList<QSize> &steps)
{
    item->setResizing(true);
    for (const QSize &size : steps) {
        WysiwygGeometry next = item->componentData()->geometry();
        next.size = size;
        scene->pushResize(item, next, false);
    }
    item->setResizing(false);
    item->module()->updateBackground();
    item->refreshGeometry();
}

// The stored form without the geometry: what a move must leave alone.
QString withoutGeometry(const QString &stored)
{
    static const QRegularExpression geometry(QStringLiteral("<geometry\\b[^>]*/>|<geometry\\b.*?</geometry>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return QString(stored).remove(geometry);
}

} // namespace

void TestCanvasUndo::undoGivesBackTheStoredForm_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    for (const QString &kind : EveryKindComponents::kinds()) {
        for (const char *operation : {"resize", "move", "sheet edit"})
            QTest::newRow(qPrintable(kind + QStringLiteral(", ") + QLatin1String(operation)))
                << kind << QString::fromLatin1(operation);
    }
}

void TestCanvasUndo::undoGivesBackTheStoredForm()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    EveryKindCanvas site;
    QVERIFY(site.openPageWith(1, {kind}));
    WysiwygTmsrlScene *scene = site.scene();
    QCOMPARE(site.items(true).size(), 1);
    WysiwygComponent *item = site.items(true).first();
    const QString before = EveryKindCanvas::stored(item);
    const WysiwygGeometry placed = item->componentData()->geometry();

    if (operation == QLatin1String("resize")) {
        resizeByHandle(scene, item,
                       {placed.size - QSize(10, 5), placed.size - QSize(25, 10), placed.size + QSize(-40, 12)});
    } else if (operation == QLatin1String("move")) {
        WysiwygGeometry moved = placed;
        moved.pos += QPoint(17, 9);
        scene->pushMove({item}, {moved}, true);
    } else {
        // What a sheet hands the canvas: the working copy with one field changed.
        std::unique_ptr<WysiwygComponentData> edited = XmlMapping::createInstanceOf<WysiwygComponentData>(kind);
        QVERIFY(edited);
        edited->fromXml(before, QStringLiteral("dump"));
        auto *generic = dynamic_cast<TmsrlDataGeneric *>(edited.get());
        QVERIFY(generic);
        generic->background().setBorderSize(generic->background().borderSize() + 3);
        // Kinds that store no border: the geometry sheet's keep-proportion box.
        if (edited->toXml(QStringLiteral("dump"), true) == before)
            edited->geometry().kp_ratio = !edited->geometry().kp_ratio;
        scene->pushPropertiesChanged({item}, QStringList{edited->toXml(QStringLiteral("dump"), true)});
    }
    EveryKindCanvas::settle(&site.project());
    const QString after = EveryKindCanvas::stored(item);
    QVERIFY(after != before);
    if (operation == QLatin1String("move"))
        COMPARE_STORED(withoutGeometry(after), withoutGeometry(before)); // nothing else changes, no stamp

    for (int round = 0; round < 2; ++round) {
        scene->undo();
        EveryKindCanvas::settle(&site.project());
        COMPARE_STORED(EveryKindCanvas::stored(item), before);
        QCOMPARE(item->geometry().size, placed.size);
        scene->redo();
        EveryKindCanvas::settle(&site.project());
        COMPARE_STORED(EveryKindCanvas::stored(item), after);
    }
}

// Narrowing a text lays its paragraphs out again and stores them: that is
// part of the resize's step, and undoing the step gives back the text as it
// was stored, the saved page included.
void TestCanvasUndo::textLayoutBelongsToTheResize()
{
    EveryKindCanvas site;
    QVERIFY(site.openPageWith(1, {QStringLiteral("TmsrlDataText")}));
    WysiwygTmsrlScene *scene = site.scene();
    WysiwygComponent *item = site.items(true).first();
    const QString original = EveryKindCanvas::stored(item);
    const QSize size = item->componentData()->geometry().size;

    QStringList narrowed;
    for (int step = 1; step <= 3; ++step) {
        resizeByHandle(scene, item, {QSize(size.width() - 20 * step, size.height())});
        // Another step between the resizes, so that each stays its own.
        WysiwygGeometry moved = item->componentData()->geometry();
        moved.pos += QPoint(1, 0);
        scene->pushMove({item}, {moved}, true);
        EveryKindCanvas::settle(&site.project());
        narrowed.append(EveryKindCanvas::stored(item));
    }
    for (int step = 3; step >= 1; --step) {
        COMPARE_STORED(EveryKindCanvas::stored(item), narrowed.at(step - 1));
        scene->undo(); // the move
        scene->undo(); // the resize
        EveryKindCanvas::settle(&site.project());
    }
    COMPARE_STORED(EveryKindCanvas::stored(item), original);
    QCOMPARE(item->componentData()->geometry().size, size);

    QVERIFY(site.project().savePage(QString::fromLatin1(EveryKindCanvas::firstPage)));
    QVERIFY(site.project().openPage(QString::fromLatin1(EveryKindCanvas::secondPage), false));
    QVERIFY(site.project().openPage(QString::fromLatin1(EveryKindCanvas::firstPage), false));
    EveryKindCanvas::settle(&site.project());
    COMPARE_STORED(EveryKindCanvas::stored(site.items(true).first()), original);
}

QTEST_MAIN(TestCanvasUndo)
#include "test_canvas_undo.moc"
