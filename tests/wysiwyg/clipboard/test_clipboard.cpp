// Copy and paste through the system clipboard: the payload's form (checked by
// xmllint), where pasted components land, their stacking, one undo step per
// paste, and payloads another program could have written.

#include "CanvasFixture.h"
#include "FileFixture.h"
#include "ScriptedAnswerer.h"
#include "TestComponentKind.h"
#include "TestTools.h"

#include "model/component/ComponentClipboard.h"
#include "model/component/ComponentsMimeType.h"
#include "model/component/WysiwygComponentData.h"
#include "model/reference/ImageReference.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

// The slots share one system clipboard, and nothing clears it between them, so a slot that reads
// the clipboard fills it first. Each slot has its own CanvasFixture, so scenes and undo stacks
// start fresh while the clipboard does not.
class TestClipboard : public QObject
{
    Q_OBJECT

private slots:
    void payloadPassesXmllint();
    void pasteOffsets();
    void pasteKeepsStackingOrder();
    void pasteClampsBelowThePage();
    void pasteIsOneStep();
    void duplicateMovesOn();
    void largeCopies_data();
    void largeCopies();
    void hostilePayloads_data();
    void hostilePayloads();
    void anotherSitesResources();

private:
    // Shared by payloadPassesXmllint() and anotherSitesResources(), which use different names in
    // it. It is removed together with the test object.
    QTemporaryDir m_dir;
};

namespace {

// Finds what a paste added by comparing pointers, so the "before" list has to be taken ahead of
// the paste. The old pointers are only compared, not followed. The result runs from the lowest to
// the highest component, which lets callers compare it with a fixed list.
QList<WysiwygComponent *> newItems(WysiwygScene *scene, const QList<WysiwygComponent *> &before)
{
    QList<WysiwygComponent *> result;
    for (WysiwygComponent *item : scene->componentItems()) {
        if (!before.contains(item))
            result.append(item);
    }
    std::sort(result.begin(), result.end(), WysiwygScene::componentZLess);
    return result;
}

// The caller owns the result. The data carries the components format alone, as a paste from
// another program would, and does not pass through the clipboard.
QMimeData *mimeOf(const QByteArray &payload)
{
    auto *mime = new QMimeData;
    mime->setData(componentsMimeType(), payload);
    return mime;
}

// Pastes the payload into the base scene; the components it added.
QList<WysiwygComponent *> pastePayload(CanvasFixture &canvas, const QByteArray &payload,
                                       const QString &key = QString())
{
    const QList<WysiwygComponent *> before = canvas.scene()->componentItems();
    // Owned here and freed on return, after the paste has read it.
    std::unique_ptr<QMimeData> mime(mimeOf(payload));
    // Only the key of the receiving site is passed on; the page stays empty. With the default
    // empty key, a payload that was also written with an empty key counts as coming from the same
    // site.
    canvas.scene()->pasteComponents(QStringLiteral("Paste"), mime.get(), key, QString(), QString());
    return newItems(canvas.scene(), before);
}

// The payload with the first element of that name given another value.
QByteArray replaceElement(const QByteArray &payload, const QString &name, const QString &value)
{
    QString text = QString::fromUtf8(payload);
    // The first alternative takes an empty element, the second one with plain text inside. After
    // the name there must be a space, a slash or a closing bracket, so "key" does not match
    // "key_page".
    const QRegularExpression element(QStringLiteral("<%1( [^>]*)?/>|<%1( [^>]*)?>[^<]*</%1>").arg(name));
    const QRegularExpressionMatch match = element.match(text);
    // Without such an element the payload comes back unchanged.
    if (!match.hasMatch())
        return payload;
    // Escaping keeps the value inside its attribute: a"b'c is written as a&quot;b'c and the XML
    // reader gives back the original. Passing both strings to one arg() call keeps a percent sign
    // in the name from being taken for a place marker.
    text.replace(match.capturedStart(), match.capturedLength(),
                 QStringLiteral("<%1 val=\"%2\"/>").arg(name, value.toHtmlEscaped()));
    return text.toUtf8();
}

} // namespace

// Copies two components of different kinds, saves the clipboard's bytes to a file and lets xmllint
// judge them, so the program's own reader has no part in the verdict.
void TestClipboard::payloadPassesXmllint()
{
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    CanvasFixture canvas;
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    WysiwygComponent *b = canvas.addBox(200, 100, 40, 40, QStringLiteral("TmsrlDataTestStill"));
    // The key holds markup characters and a line break on purpose. An XML reader turns a raw line
    // break in an attribute into a space, so the key comes back whole only if the break was
    // written as a character reference.
    QVERIFY(WysiwygClipboard::copyComponentsToClipboard({ a, b }, QStringLiteral("site<&>\n1"),
                                                        QStringLiteral("/sites/a/resources/"),
                                                        QStringLiteral("home.wpml")));
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    // The components format is the only one offered, so no plain text or picture goes along with
    // it.
    QCOMPARE(mime->formats(), QStringList{ componentsMimeType() });
    const QString path = m_dir.filePath(QStringLiteral("payload.xml"));
    FileFixture::writeFile(path, mime->data(componentsMimeType()));
    QVERIFY(mime->data(componentsMimeType()).startsWith("<?xml"));

    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), { "--noout", path });
    QVERIFY2(lint.exitCode == 0, lint.err.constData());
    // xmllint ends its answer with a line break, which trimmed() removes. A line break inside the
    // value, as in the key, stays.
    auto xpath = [&](const QString &expression) {
        return TestTools::run(QStringLiteral("xmllint"), { "--xpath", expression, path }).out.trimmed();
    };
    // The root has no attributes, and the context comes before the components.
    QCOMPARE(xpath("count(/dump/@*)"), QByteArray("0"));
    QCOMPARE(xpath("name(/dump/*[1])"), QByteArray("context"));
    QCOMPARE(xpath("name(/dump/*[2])"), QByteArray("list_components"));
    QCOMPARE(xpath("string(/dump/context/key/@val)"), QByteArray("site<&>\n1"));
    QCOMPARE(xpath("string(/dump/context/path_resources/@val)"), QByteArray("/sites/a/resources/"));
    QCOMPARE(xpath("string(/dump/context/key_page/@val)"), QByteArray("home.wpml"));
    // XPath counts from 1, so OBJECT[2] is b, the second component handed to the copy.
    QCOMPARE(xpath("count(/dump/list_components/OBJECT)"), QByteArray("2"));
    QCOMPARE(xpath("string(/dump/list_components/OBJECT[2]/@type)"), QByteArray("TmsrlDataTestStill"));

    // Copying nothing keeps the clipboard.
    QVERIFY(!WysiwygClipboard::copyComponentsToClipboard({}, QString(), QString(), QString()));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{ componentsMimeType() });
}

// Repeated pastes on the page of the copy step by 10 pixels each way, so that the copies do not
// hide one another. A paste on another page keeps the copied position.
void TestClipboard::pasteOffsets()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    auto pasteInto = [&](const QString &page) {
        // Taken anew on each call, because the results of earlier pastes are already in the scene.
        const QList<WysiwygComponent *> before = scene->componentItems();
        scene->pasteComponents(QString(), QGuiApplication::clipboard()->mimeData(), QString(), QString(), page);
        const QList<WysiwygComponent *> added = newItems(scene, before);
        // (-1, -1) stands for "not exactly one component added". No expected position equals it,
        // so a failed paste fails the comparison instead of reading an empty list.
        return added.size() == 1 ? added.first()->componentData()->geometry().pos : QPoint(-1, -1);
    };
    WysiwygClipboard::copyComponentsToClipboard({ a }, QString(), QString(), QStringLiteral("p1"));
    QCOMPARE(pasteInto(QStringLiteral("p1")), QPoint(110, 110));
    QCOMPARE(pasteInto(QStringLiteral("p1")), QPoint(120, 120));
    // A new copy starts the offset over: the next paste on p1 lands at 110, not at 130. The paste
    // on p2 in between does not count as a step either.
    WysiwygClipboard::copyComponentsToClipboard({ a }, QString(), QString(), QStringLiteral("p1"));
    QCOMPARE(pasteInto(QStringLiteral("p2")), QPoint(100, 100));
    QCOMPARE(pasteInto(QStringLiteral("p1")), QPoint(110, 110));
}

// The copied components are stacked in another order than they are listed, so a paste that merely
// followed the list would be noticed. Pasted components keep their order among themselves and go
// above everything on the page.
void TestClipboard::pasteKeepsStackingOrder()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    QList<WysiwygComponent *> items;
    const QList<int> z = { 8, 0, 4 };
    for (int i = 0; i < 3; ++i) {
        WysiwygComponent *item = canvas.addBox(100 + 60 * i, 100, 40, 40);
        WysiwygGeometry g = item->geometry();
        g.z = z.at(i);
        item->setGeometry(g);
        // The fill marks which original a pasted component came from, since the copies are new
        // objects. The cast holds because addBox() makes a TmsrlDataTestBox unless told otherwise.
        static_cast<TmsrlDataTestBox *>(item->componentData())->fill = QStringLiteral("#00000%1").arg(i);
        items.append(item);
    }
    // This box is not copied. It makes the top of the page (12) differ from the top of the copied
    // components (8), so the first value of 16 shows that the paste counts from the page.
    canvas.addBox(500, 500, 10, 10); // the highest value of the page: 12
    WysiwygClipboard::copyComponentsToClipboard(items, QString(), QString(), QString());
    const QList<WysiwygComponent *> before = scene->componentItems();
    scene->action_pasteSelection();
    const QList<WysiwygComponent *> added = newItems(scene, before);
    QCOMPARE(added.size(), 3);
    QStringList fills;
    QList<int> values;
    for (WysiwygComponent *item : added) {
        fills.append(static_cast<TmsrlDataTestBox *>(item->componentData())->fill);
        values.append(item->stackingValue());
        QVERIFY(!items.contains(item));
        QVERIFY(item->isSelected());
    }
    // Sorted by stacking value, the originals 0, 4 and 8 are the boxes 1, 2 and 0. Their copies
    // take the values after 12 in steps of 4.
    QCOMPARE(fills, QStringList({ "#000001", "#000002", "#000000" }));
    QCOMPARE(values, QList<int>({ 16, 20, 24 }));
}

// The offset alone would put the copy at (110, 1010), below a page 600 high. It is moved up until
// its bottom edge meets the page's: 600 - 50 = 550. The horizontal position fits and stays at 110.
void TestClipboard::pasteClampsBelowThePage()
{
    CanvasFixture canvas(800, 600);
    WysiwygComponent *low = canvas.addBox(100, 1000, 40, 50);
    WysiwygClipboard::copyComponentsToClipboard({ low }, QString(), QString(), QString());
    // With the original gone, the paste has nothing but the payload to work from.
    canvas.scene()->removeComponents({ low->uid() });
    const QList<WysiwygComponent *> added = pastePayload(
        canvas, QGuiApplication::clipboard()->mimeData()->data(componentsMimeType()));
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first()->componentData()->geometry().pos, QPoint(110, 550));
}

// However many components a paste brings, the user takes it back with one undo.
void TestClipboard::pasteIsOneStep()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    QList<WysiwygComponent *> items;
    for (int i = 0; i < 4; ++i)
        items.append(canvas.addBox(50 + 60 * i, 100, 40, 40));
    WysiwygClipboard::copyComponentsToClipboard(items, QString(), QString(), QString());
    // Counted after the boxes were added, so the difference below belongs to the paste alone.
    const int count = scene->undoStack()->count();
    scene->editAction(QStringLiteral("paste"))->trigger();
    QCOMPARE(scene->componentItems().size(), 8);
    QCOMPARE(scene->undoStack()->count(), count + 1);
    // The step is named after the menu action, followed by the number of components.
    QCOMPARE(scene->undoStack()->undoText(), scene->editAction(QStringLiteral("paste"))->text() + "(4)");
    scene->undo();
    QCOMPARE(scene->componentItems().size(), 4);
}

// A duplicate becomes the selection, so the second call copies the first copy and moves on from
// (110, 110) to (120, 120) instead of covering it.
void TestClipboard::duplicateMovesOn()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    a->setSelected(true);
    scene->action_duplicate();
    QCOMPARE(scene->selectedComponents().first()->componentData()->geometry().pos, QPoint(110, 110));
    scene->action_duplicate();
    QCOMPARE(scene->selectedComponents().first()->componentData()->geometry().pos, QPoint(120, 120));
    QCOMPARE(scene->componentItems().size(), 3);
}

// A copy larger than what is read from the clipboard's outside data: the
// program's own data (a duplicate, a paste of its own copy still on the
// clipboard) is taken whole; the same bytes from elsewhere are refused, and
// the user is told why rather than the paste silently doing nothing.
void TestClipboard::largeCopies_data()
{
    // largeCopies() compares this text: anything but "duplicate" goes by way of the clipboard, and
    // there anything but "own" is pasted from a rebuilt QMimeData.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("refused");
    QTest::newRow("duplicate") << "duplicate" << false;
    QTest::newRow("paste of its own copy") << "own" << false;
    QTest::newRow("paste of the same data from outside") << "outside" << true;
}

void TestClipboard::largeCopies()
{
    QFETCH(QString, way);
    QFETCH(bool, refused);
    // Records the messages shown to the user, which asked() returns; it must exist before the
    // paste that may cause one.
    ScriptedAnswerer answers;
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    // Each character is one byte in UTF-8, so three captions make 9 MiB, above the limit of 8 MiB.
    // With the markup the payload is a little larger, and the message speaks of 10 MiB.
    const QString caption(3 * 1024 * 1024, QLatin1Char('w'));
    QList<WysiwygComponent *> items;
    for (int i = 0; i < 3; ++i) {
        WysiwygComponent *item = canvas.addBox(50 + 60 * i, 100, 40, 40);
        // The second argument set to true creates a missing language entry; the check further down
        // passes false and only looks it up.
        static_cast<TmsrlDataTestBox *>(item->componentData())->captionData(QStringLiteral("en"), true)->caption = caption;
        items.append(item);
    }
    for (WysiwygComponent *item : std::as_const(items))
        item->setSelected(true);
    const int steps = scene->undoStack()->count();
    if (way == QLatin1String("duplicate")) {
        scene->action_duplicate();
    } else {
        QVERIFY(WysiwygClipboard::copyComponentsToClipboard(items, QString(), QString(), QString()));
        const QMimeData *own = QGuiApplication::clipboard()->mimeData();
        // Guards the premise: with a payload below the limit, the refused row would prove nothing.
        QVERIFY(own->data(componentsMimeType()).size() > WysiwygClipboard::maximumPayloadSize);
        // The same bytes in another object, so a different outcome can only come from where the
        // data is from.
        std::unique_ptr<QMimeData> outside(mimeOf(own->data(componentsMimeType())));
        scene->pasteComponents(QStringLiteral("Paste"), way == QLatin1String("own") ? own : outside.get(), QString(),
                               QString(), QString());
    }
    // The three originals are all the scene held before, so they serve as the "before" list.
    const QList<WysiwygComponent *> added = newItems(scene, items);
    QCOMPARE(added.size(), refused ? 0 : 3);
    // A refused paste must not leave an empty step on the undo stack.
    QCOMPARE(scene->undoStack()->count(), steps + (refused ? 0 : 1));
    for (WysiwygComponent *item : added)
        QCOMPARE(static_cast<TmsrlDataTestBox *>(item->componentData())->captionData(QStringLiteral("en"), false)->caption,
                 caption);
    QCOMPARE(answers.asked().size(), refused ? 1 : 0);
    if (refused) {
        const ModalQuestion &told = answers.asked().first();
        QCOMPARE(told.icon, ModalQuestion::Warning);
        QVERIFY2(told.text.contains(QLatin1String("not pasted")) && told.text.contains(QLatin1String("10 MiB"))
                     && told.text.contains(QLatin1String("8 MiB")),
                 qPrintable(told.text));
    }
    // A duplicate leaves its copy on the clipboard for a later paste.
    if (way == QLatin1String("duplicate"))
        QVERIFY(mimeDataHasComponents(QGuiApplication::clipboard()->mimeData()));
}

// A payload as another program could write it, and how many components it
// gives (none of them unsafe).
void TestClipboard::hostilePayloads_data()
{
    // The part before the colon chooses the edit in hostilePayloads(), the rest is its value. An
    // empty text leaves the payload as it is.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("pasted");
    QTest::newRow("as written") << "" << 1;
    QTest::newRow("unknown class") << "class:TmsrlDataNoSuch" << 0;
    // This class and WysiwygGeometry both exist in the program, but neither is the data of a
    // component, so being a known class is not enough to be pasted.
    QTest::newRow("per-language class") << "class:TmsrlLanguageDataTestBox" << 0;
    QTest::newRow("geometry class") << "class:WysiwygGeometry" << 0;
    // Unsafe image names do not even survive the reading: the component comes
    // without its picture.
    QTest::newRow("image up the tree") << "image:../../etc/passwd.png" << 1;
    QTest::newRow("absolute image") << "image:/etc/passwd.png" << 1;
    QTest::newRow("image with a drive") << "image:C:evil.png" << 1;
    QTest::newRow("plain image name") << "image:photo.png" << 1;
    // A payload under another key is accepted only if its folder is the resources folder of a
    // site; this one is not, and the next row names none.
    QTest::newRow("foreign resources folder") << "site:/etc/" << 0;
    QTest::newRow("foreign site without folder") << "site:" << 0;
    // The component is pasted, but under a new unid.
    QTest::newRow("unid with quotes") << "unid:a\"b'c" << 1;
    QTest::newRow("huge") << "huge" << 0;
    QTest::newRow("not XML") << "text:<dump><context>" << 0;
    QTest::newRow("other root") << "root:list" << 0;
}

// Writes a valid payload, spoils one thing in it and pastes the result. A refused payload must
// leave neither a component nor an undo step behind.
void TestClipboard::hostilePayloads()
{
    QFETCH(QString, edit);
    QFETCH(int, pasted);
    CanvasFixture canvas;
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    // This edit is made on the component before the payload is written; the others change the
    // written bytes.
    if (edit.startsWith(QLatin1String("image:"))) {
        static_cast<TmsrlDataTestBox *>(a->componentData())->background().setImage(ImageReference(edit.mid(6)));
    }
    QByteArray payload = WysiwygClipboard::payload({ a }, QString(), QString(), QString());
    // Each mid() drops the prefix, six characters for "class:". The "site:" edit also changes the
    // key to "other", because the paste uses an empty key and only a differing key makes the
    // payload foreign. The "huge" edit adds 9 MiB inside an XML comment, so the payload stays well
    // formed and its size is the only reason to refuse it.
    if (edit.startsWith(QLatin1String("class:")))
        payload.replace("type=\"TmsrlDataTestBox\"", "type=\"" + edit.mid(6).toUtf8() + "\"");
    else if (edit.startsWith(QLatin1String("site:")))
        payload = replaceElement(replaceElement(payload, "key", "other"), "path_resources", edit.mid(5));
    else if (edit.startsWith(QLatin1String("unid:")))
        payload = replaceElement(payload, "unid", edit.mid(5));
    else if (edit == QLatin1String("huge"))
        payload.replace("<list_components>", "<list_components><!--" + QByteArray(9 * 1024 * 1024, 'x') + "-->");
    else if (edit.startsWith(QLatin1String("text:")))
        payload = edit.mid(5).toUtf8();
    else if (edit.startsWith(QLatin1String("root:")))
        payload.replace("<dump>", "<list>").replace("</dump>", "</list>");
    // An edit that emptied the payload would let the rows expecting nothing pass for the wrong
    // reason.
    QVERIFY(payload.contains("dump") || edit.startsWith(QLatin1String("root:")));

    const int count = canvas.scene()->undoStack()->count();
    const QList<WysiwygComponent *> added = pastePayload(canvas, payload);
    QCOMPARE(added.size(), pasted);
    QCOMPARE(canvas.scene()->undoStack()->count(), count + (pasted ? 1 : 0));
    for (WysiwygComponent *item : added) {
        auto *data = dynamic_cast<TmsrlDataGeneric *>(item->componentData());
        QVERIFY(data);
        // The unid is written unescaped into HTML ids and scripts, so it has to be safe whatever
        // the payload held. It must also differ from the original's, which is still in the same
        // scene.
        QVERIFY(TmsrlDataGeneric::isSafeUnid(data->unid()));
        QVERIFY(data->unid() != static_cast<TmsrlDataGeneric *>(a->componentData())->unid());
        const QString image = data->background().image().ref();
        // Only the plain name may survive; the unsafe ones arrive as an empty reference.
        QVERIFY2(image.isEmpty() || image == QLatin1String("photo.png"), qPrintable(image));
    }
}

// First settles which folders count as a site's resources, then pastes a component copied in
// another site whose folder passes that test.
void TestClipboard::anotherSitesResources()
{
    const QString site = m_dir.filePath(QStringLiteral("other_site/"));
    FileFixture::writeFile(site + QStringLiteral("web_project.xml"), "<web_project/>");
    FileFixture::writeFile(site + QStringLiteral("resources/images/keep.txt"), "x");
    // The counterexample: the folder has the right name, but no web_project.xml lies beside it.
    FileFixture::writeFile(m_dir.filePath(QStringLiteral("no_site/resources/keep.txt")), "x");
    QVERIFY(WysiwygClipboard::isSiteResourcesFolder(site + QStringLiteral("resources/")));
    // The closing slash is optional.
    QVERIFY(WysiwygClipboard::isSiteResourcesFolder(site + QStringLiteral("resources")));
    QVERIFY(!WysiwygClipboard::isSiteResourcesFolder(site));
    // A folder deeper inside the resources does not count, nor does the site folder itself.
    QVERIFY(!WysiwygClipboard::isSiteResourcesFolder(site + QStringLiteral("resources/images/")));
    QVERIFY(!WysiwygClipboard::isSiteResourcesFolder(m_dir.filePath(QStringLiteral("no_site/resources/"))));
    QVERIFY(!WysiwygClipboard::isSiteResourcesFolder(QString()));

    CanvasFixture canvas;
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    WysiwygClipboard::copyComponentsToClipboard({ a }, QStringLiteral("siteB"), site + QStringLiteral("resources/"),
                                                QStringLiteral("home"));
    const QByteArray payload = QGuiApplication::clipboard()->mimeData()->data(componentsMimeType());
    // Copied under siteB and pasted under siteA, so the folder is checked; it passes and the
    // component is taken.
    QList<WysiwygComponent *> added = pastePayload(canvas, payload, QStringLiteral("siteA"));
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first()->componentData()->geometry().pos, QPoint(100, 100));
    // The component comes from elsewhere, so nothing lies beneath it to be hidden and the offset
    // is zero, as with page p2 in pasteOffsets().
    QCOMPARE(WysiwygClipboard::pasteOffset(), QPoint(0, 0));
}

// Creates the application object that the clipboard needs and runs the slots. The moc file is
// included below because the class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
