// A duplicate on the canvas shows what its own stored form shows, whether it
// took its pictures from the component it duplicates or rendered them: at
// once, after an edit of its own (the original keeps its look), and after
// the duplicate is undone and done again. Each duplicate is a component of
// its own: its id is found nowhere else on the page.

#include "EveryKindCanvas.h"

#include "model/component/TmsrlDataGeneric.h"
#include "model/component/WysiwygDataState.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/undo/WysiwygPropertyChangedCommand.h"

#include <QAction>
#include <QPainter>
#include <QUndoStack>
#include <QtTest>

#include <functional>

class TestDuplicateLook : public QObject
{
    Q_OBJECT

private slots:
    void duplicatesShowTheirOwnLook_data();
    void duplicatesShowTheirOwnLook();
};

namespace {

// The component as the canvas draws it, without selection marks; the
// margin holds the shadow.
QImage painted(WysiwygComponent *item)
{
    const QSize size = item->componentData()->geometry().size;
    QImage image(size + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(20, 20);
    item->paintItem(&painter, false);
    return image;
}

// What a component made afresh from the item's stored form draws: the look
// the item must show.
QImage paintedAfresh(WysiwygTmsrlScene *scene, WysiwygComponent *item)
{
    WysiwygComponentData *data = item->componentData();
    const QString key = scene->createComponent(data->className(), EveryKindCanvas::stored(item), true,
                                               QString(), false);
    WysiwygComponent *fresh = scene->componentItem(key);
    if (!fresh)
        return QImage();
    EveryKindCanvas::settle(scene->openSite());
    const QImage image = painted(fresh);
    scene->removeComponentItem(fresh);
    delete fresh;
    return image;
}

QString unidOf(const WysiwygComponent *item)
{
    const auto *data = dynamic_cast<const TmsrlDataGeneric *>(const_cast<WysiwygComponent *>(item)->componentData());
    return data ? data->unid() : QString();
}

using Edit = std::function<void(TmsrlDataGeneric &)>;

// The edit as the inspector makes it: a new state of the component's data,
// one undo step.
void edit(WysiwygTmsrlScene *scene, WysiwygComponent *item, const Edit &change)
{
    const QString className = item->componentData()->className();
    std::unique_ptr<WysiwygComponentData> copy = item->componentData()->cloneAs<WysiwygComponentData>();
    auto *generic = dynamic_cast<TmsrlDataGeneric *>(copy.get());
    QVERIFY(generic);
    change(*generic);
    scene->undoStack()->push(new WysiwygPropertyChangedCommand(scene, {item->uid()}, {WysiwygDataState::of(*copy)}));
}

} // namespace

void TestDuplicateLook::duplicatesShowTheirOwnLook_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Edit>("change");
    const Edit border = [](TmsrlDataGeneric &d) {
        d.background().setBorderSize(4);
        d.background().borderColor().setColor(QColor(200, 20, 20));
        d.background().setColor(QColor(20, 200, 20));
    };
    const Edit opacity = [](TmsrlDataGeneric &d) { d.background().setOpacity(35); };
    const Edit shadowOff = [](TmsrlDataGeneric &d) { d.background().setShadow(!d.background().hasShadow()); };
    const Edit size = [](TmsrlDataGeneric &d) { d.geometry().size += QSize(23, 11); };
    // The kinds that render a background or a picture, and one that does not.
    for (const char *kind : {"TmsrlDataColorZone", "TmsrlDataImage", "TmsrlDataText", "TmsrlDataForm",
                             "TmsrlDataCounter", "TmsrlDataButton"}) {
        QTest::addRow("%s, border and fill", kind) << QString::fromLatin1(kind) << border;
        QTest::addRow("%s, opacity", kind) << QString::fromLatin1(kind) << opacity;
        QTest::addRow("%s, shadow", kind) << QString::fromLatin1(kind) << shadowOff;
        QTest::addRow("%s, size", kind) << QString::fromLatin1(kind) << size;
    }
}

void TestDuplicateLook::duplicatesShowTheirOwnLook()
{
    QFETCH(QString, kind);
    QFETCH(Edit, change);
    EveryKindCanvas site;
    QVERIFY(site.openPageWith(3, {kind}));
    WysiwygTmsrlScene *scene = site.scene();
    const QList<WysiwygComponent *> originals = site.items(true);
    QCOMPARE(originals.size(), 3);
    QList<QImage> originalLooks;
    for (WysiwygComponent *item : originals)
        originalLooks.append(painted(item));

    scene->editAction(QStringLiteral("select_all"))->trigger();
    scene->editAction(QStringLiteral("duplicate"))->trigger();
    QTRY_VERIFY(!scene->isAddingComponents());
    EveryKindCanvas::settle(&site.project());
    const QList<WysiwygComponent *> duplicates = scene->selectedComponents();
    QCOMPARE(duplicates.size(), 3);

    // Every id on the page is its own.
    QSet<QString> unids;
    for (const WysiwygComponent *item : site.items(true)) {
        const QString unid = unidOf(item);
        QVERIFY(!unid.isEmpty());
        QVERIFY2(!unids.contains(unid), qPrintable(unid));
        unids.insert(unid);
    }

    for (WysiwygComponent *duplicate : duplicates)
        QCOMPARE(painted(duplicate), paintedAfresh(scene, duplicate));

    // An edit of one duplicate: it shows its new look, the rest theirs.
    WysiwygComponent *edited = duplicates.first();
    edit(scene, edited, change);
    EveryKindCanvas::settle(&site.project());
    const QImage after = painted(edited);
    QCOMPARE(after, paintedAfresh(scene, edited));
    for (int i = 0; i < originals.size(); ++i)
        QCOMPARE(painted(originals.at(i)), originalLooks.at(i));
    for (WysiwygComponent *other : duplicates.mid(1))
        QCOMPARE(painted(other), paintedAfresh(scene, other));

    // Undone twice and done again: the duplicates come back with the looks
    // their stored forms give, the edit too.
    const QStringList stored = [&] {
        QStringList dumps;
        for (const WysiwygComponent *item : site.items(true))
            dumps.append(EveryKindCanvas::stored(item));
        dumps.sort();
        return dumps;
    }();
    scene->undoStack()->undo();
    scene->undoStack()->undo();
    QCOMPARE(site.items(true).size(), 3);
    scene->undoStack()->redo();
    QTRY_VERIFY(!scene->isAddingComponents());
    scene->undoStack()->redo();
    EveryKindCanvas::settle(&site.project());
    QStringList again;
    for (WysiwygComponent *item : site.items(true)) {
        again.append(EveryKindCanvas::stored(item));
        QCOMPARE(painted(item), paintedAfresh(scene, item));
    }
    again.sort();
    QCOMPARE(again, stored);
}

QTEST_MAIN(TestDuplicateLook)
#include "test_duplicate_look.moc"
