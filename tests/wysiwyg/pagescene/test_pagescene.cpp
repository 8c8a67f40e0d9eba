/*
 * Checks how a page's scene takes in pasted, dropped and duplicated content and which menu entries
 * and edit actions it offers. Tests of the open page share one path: the fixture writes 1.wpml,
 * the project opens it, content arrives through the clipboard or a QMimeData, and the result is
 * read from the items, the undo stack and the site's images folder. The page has to be written
 * before it is opened. The clipboard is shared by the tests and cleared after each one, while the
 * data folder and the test kinds are set up once. Placement, picture size and text mark-up are
 * static functions checked by tables.
 */
#include "PageViewFixture.h"
#include "PastedTestKinds.h"
#include "ScriptedAnswerer.h"
#include "TestComponentKind.h"

#include "model/component/ComponentClipboard.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDir>
#include <QGraphicsSceneDragDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

namespace {

// Turns a menu into a list that can be compared in order: "-" for a separator, "menu" for a
// submenu, otherwise the object name, or the text where no object name is set.
QStringList menuEntries(const QMenu &menu)
{
    QStringList names;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator())
            names << "-";
        else if (action->menu())
            names << "menu";
        else
            names << (action->objectName().isEmpty() ? action->text() : action->objectName());
    }
    return names;
}

// The clipboard payload of one test box, as a copy on another page writes it.
QMimeData *componentsMime(PageViewFixture &site)
{
    // Needs an open page and relies on the new box being selected, as the copy takes the
    // selection.
    site.view()->addNewComponent("TmsrlDataTestBox", "Add box");
    site.scene()->action_copySelection();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    // The clipboard owns the object it returns and replaces it at the next copy, so each format is
    // copied into a separate object that belongs to the caller.
    auto *data = new QMimeData;
    for (const QString &format : copied->formats())
        data->setData(format, copied->data(format));
    // Takes the box off the page again. The undone command stays on the stack until the next push,
    // so callers look up the last command by index() and not by count().
    site.scene()->undoStack()->undo();
    return data;
}

// Returns the full path, or an empty string when the image could not be saved; the file format
// follows from the suffix of the name.
QString writePicture(const QString &folder, const QString &name, const QSize &size)
{
    QDir().mkpath(folder);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder + QLatin1Char('/') + name;
    return image.save(path) ? path : QString();
}

} // namespace

class TestPageScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void placement_data();
    void placement();
    void shownImageSize_data();
    void shownImageSize();
    void pastedTextHtml_data();
    void pastedTextHtml();
    void textPasteGoesToTheMenuPosition();
    void componentsWinOverText();
    void dropPastesAtTheDropPoint();
    void pictureWinsOverComponents();
    void onePictureMakesAnImageComponent_data();
    void onePictureMakesAnImageComponent();
    void severalPicturesStayInTheLibrary();
    void duplicateKeepsTheClipboard();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void actionStates();
    void nothingWithoutASite();

private:
    // Belongs to the test object, so the folder outlives every test and is removed at the end.
    QTemporaryDir m_data;
};

// Runs once before the first test, so the custom data folder is in use before any site is created.
void TestPageScene::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    installPastedTestKinds();
}

// Runs after each test, also a failed one. Content left on the clipboard would enable pasting in
// the next test.
void TestPageScene::cleanup()
{
    QGuiApplication::clipboard()->clear();
}

void TestPageScene::placement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("requested");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("inside") << QSize(100, 50) << QPoint(300, 200) << QPoint(300, 200);
    QTest::newRow("left of and above the page") << QSize(100, 50) << QPoint(-30, -5) << QPoint(0, 0);
    // 790 + 100 would end at 890 on a page 800 wide, so x moves back to 800 - 100 = 700.
    QTest::newRow("beyond the right edge") << QSize(100, 50) << QPoint(790, 10) << QPoint(700, 10);
    QTest::newRow("below the bottom") << QSize(100, 50) << QPoint(10, 590) << QPoint(10, 550);
    QTest::newRow("ends exactly at the edges") << QSize(100, 50) << QPoint(700, 550) << QPoint(700, 550);
    // The right edge has the last word: x = 10 passes the left limit, then 800 - 900 = -100
    // applies. Clamping in the opposite order would give 0.
    QTest::newRow("wider than the page") << QSize(900, 50) << QPoint(10, 10) << QPoint(-100, 10);
}

void TestPageScene::placement()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, requested);
    QFETCH(QPoint, placed);
    QCOMPARE(WysiwygTmsrlScene::placement(size, requested, QRectF(0, 0, 800, 600)), placed);
}

void TestPageScene::shownImageSize_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("shown");
    // The longer side is limited to 200 and the other follows: 800 to 200 is a quarter, so 400
    // becomes 100.
    QTest::newRow("wide") << QSize(800, 400) << QSize(200, 100);
    QTest::newRow("tall") << QSize(300, 600) << QSize(100, 200);
    // Pictures within the limit are not enlarged.
    QTest::newRow("small keeps its size") << QSize(150, 120) << QSize(150, 120);
    QTest::newRow("exactly 200") << QSize(200, 200) << QSize(200, 200);
    // 10 * 200 / 201 is 9.95, and the fraction is dropped, not rounded.
    QTest::newRow("one side over") << QSize(201, 10) << QSize(200, 9);
}

void TestPageScene::shownImageSize()
{
    QFETCH(QSize, pixels);
    QFETCH(QSize, shown);
    QCOMPARE(WysiwygTmsrlScene::shownImageSize(pixels), shown);
}

void TestPageScene::pastedTextHtml_data()
{
    const QString open = QStringLiteral("<div style='font-family:Arial;font-size:13px;'>");
    const QString close = QStringLiteral("</div>");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("two lines") << "one\ntwo" << open + "one" + close + open + "two" + close;
    // Each line gets a div of its own, and an empty line gives an empty div, so the number of
    // lines is kept.
    QTest::newRow("empty line kept") << "one\n\ntwo" << open + "one" + close + open + close + open + "two" + close;
    // U+2028 separates lines just as a newline does.
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b" << open + "a" + close + open + "b" + close;
    QTest::newRow("mark-up shows as typed")
        << "<script>alert(1)</script> & \"x\"" << open + "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;" + close;
    // The closing tag in the text is escaped like the rest, so the one real </div> is the one put
    // around the line.
    QTest::newRow("a div cannot be closed early") << "</div><img src=x onerror=y>"
                                                  << open + "&lt;/div&gt;&lt;img src=x onerror=y&gt;" + close;
}

void TestPageScene::pastedTextHtml()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(WysiwygTmsrlScene::pastedTextHtml(text), html);
}

void TestPageScene::textPasteGoesToTheMenuPosition()
{
    PageViewFixture site;
    site.setLanguages({"en", "fr"});
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 12, "a"}}, QString(), true));
    // Set before the page is opened, so that the page is shown in French and the pasted text goes
    // into that language.
    site.language = "fr";
    QVERIFY(site.project().openPage("1.wpml", false));
    QGuiApplication::clipboard()->setText("Hello\nworld");
    // As a context menu at (300, 200) leaves it.
    site.scene()->setPastePosition(QPoint(300, 200));
    // Takes no position itself; it pastes at the one set through setPastePosition() above.
    site.scene()->action_pasteSelection();

    // Creating the box, filling in its text and placing it make one undo step together.
    QCOMPARE(site.scene()->undoStack()->count(), 1);
    QCOMPARE(site.scene()->undoStack()->text(0), QStringLiteral("Paste text"));
    const QList<WysiwygComponent *> items = site.items(true);
    QCOMPARE(items.size(), 2);
    WysiwygComponent *pasted = items.last();
    QVERIFY(pasted->isSelected());
    QCOMPARE(pasted->geometry().pos, QPoint(300, 200));
    // Pasted text gets a box of 100 x 100, whatever its length, and its ratio is left free.
    QCOMPARE(pasted->geometry().size, QSize(100, 100));
    QCOMPARE(pasted->geometry().z, 4);
    QVERIFY(!pasted->geometry().kp_ratio);
    // The caption is read in French, the shown language, and must equal the mark-up that the
    // static function gives for the same text.
    QCOMPARE(testBoxCaption(pasted, "fr"), WysiwygTmsrlScene::pastedTextHtml("Hello\nworld"));
}

void TestPageScene::componentsWinOverText()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {}));
    QVERIFY(site.project().openPage("1.wpml", false));
    // The helper leaves the page empty again, so the single item counted below comes from the
    // paste.
    std::unique_ptr<QMimeData> data(componentsMime(site));
    data->setText("some text");
    QVERIFY(mimeDataHasComponents(data.get()));
    site.scene()->pasteMimeData(data.get(), QPoint(0, 0));
    QCOMPARE(site.items(true).size(), 1);
    // Pasted text would have become the caption; an empty one shows that the component itself was
    // inserted.
    QVERIFY(testBoxCaption(site.items(true).first()).isEmpty());
    // index() - 1 is the command done last. The push of the paste has dropped the undone one left
    // by componentsMime().
    QVERIFY(site.scene()->undoStack()->text(site.scene()->undoStack()->index() - 1).startsWith("Paste elements"));
}

void TestPageScene::dropPastesAtTheDropPoint()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {}));
    QVERIFY(site.project().openPage("1.wpml", false));
    QMimeData data;
    data.setText("dropped");
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&data);
    // The scene position is rounded to the nearest whole pixel: 120.4 gives 120 and 80.6 gives 81.
    drop.setScenePos(QPointF(120.4, 80.6));
    drop.setProposedAction(Qt::CopyAction);
    site.scene()->dropMimeData(&drop);
    const QList<WysiwygComponent *> items = site.items(true);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->geometry().pos, QPoint(120, 81));
    QCOMPARE(testBoxCaption(items.first()), WysiwygTmsrlScene::pastedTextHtml("dropped"));
}

void TestPageScene::pictureWinsOverComponents()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {}));
    QVERIFY(site.project().openPage("1.wpml", false));
    QTemporaryDir source;
    const QString picture = writePicture(source.path(), "photo.png", QSize(40, 30));
    // The data now carries two kinds of content, and with the URL added below the picture has to
    // win; the single item shows that the components were not inserted as well.
    std::unique_ptr<QMimeData> data(componentsMime(site));
    data->setUrls({QUrl::fromLocalFile(picture)});
    site.scene()->pasteMimeData(data.get(), QPoint(5, 5));
    const QList<WysiwygComponent *> items = site.items(true);
    QCOMPARE(items.size(), 1);
    // The caption of the test image component ends with the picture's size in pixels, which tells
    // it from the copied box, whose caption is empty.
    QVERIFY(testBoxCaption(items.first()).endsWith(" 40x30"));
    QCOMPARE(site.scene()->undoStack()->text(site.scene()->undoStack()->index() - 1), QStringLiteral("paste image"));
}

void TestPageScene::onePictureMakesAnImageComponent_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QPoint>("requested");
    QTest::addColumn<QRect>("placed");
    // Combines the two rules checked above: the picture is scaled to 200 x 100 first, and that
    // size is then placed.
    QTest::newRow("large, scaled down") << QSize(800, 400) << QPoint(100, 100) << QRect(100, 100, 200, 100);
    QTest::newRow("small, kept") << QSize(150, 120) << QPoint(-30, -5) << QRect(0, 0, 150, 120);
    // 780 + 150 goes past the page width of 800, so x becomes 800 - 150 = 650.
    QTest::newRow("at the right edge") << QSize(150, 120) << QPoint(780, 0) << QRect(650, 0, 150, 120);
}

void TestPageScene::onePictureMakesAnImageComponent()
{
    QFETCH(QSize, pixels);
    QFETCH(QPoint, requested);
    QFETCH(QRect, placed);
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {}));
    QVERIFY(site.project().openPage("1.wpml", false));
    // An 800 wide page.
    site.scene()->setSceneRect(-10, 0, 820, 610);
    QTemporaryDir source;
    const QString picture = writePicture(source.path(), "photo.png", pixels);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(picture)});
    site.scene()->pasteMimeData(&data, requested);

    const QList<WysiwygComponent *> items = site.items(true);
    QCOMPARE(items.size(), 1);
    const WysiwygGeometry &g = items.first()->geometry();
    QCOMPARE(QRect(g.pos, g.size), placed);
    QVERIFY(g.kp_ratio);
    // The reference for the ratio is the picture's own size, 800 x 400 in the first row, and not
    // the size it is shown at.
    QCOMPARE(g.size_kp_ratio, pixels);
    QCOMPARE(g.rot, 0);
    // The picture is in the site's images, named in the component.
    const QStringList imported = QDir(site.project().context().imagesFolder()).entryList(QDir::Files);
    QCOMPARE(imported.size(), 1);
    // The component refers to the file by the name it has in the images folder, which is therefore
    // read from there and not assumed to be photo.png.
    QVERIFY(testBoxCaption(items.first()).startsWith(imported.first()));
    QVERIFY(items.first()->isSelected());
}

void TestPageScene::severalPicturesStayInTheLibrary()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {}));
    QVERIFY(site.project().openPage("1.wpml", false));
    QTemporaryDir source;
    QList<QUrl> urls;
    // The widths 20, 21 and 22 make the three pictures differ in content as well as in name.
    for (int i = 0; i < 3; ++i)
        urls << QUrl::fromLocalFile(writePicture(source.path(), QStringLiteral("p%1.png").arg(i), QSize(20 + i, 20)));
    QMimeData data;
    data.setUrls(urls);
    site.scene()->pasteMimeData(&data, QPoint(0, 0));
    // Several pictures are imported but none is placed, so the page does not change and there is
    // nothing to undo.
    QCOMPARE(site.items(true).size(), 0);
    QCOMPARE(site.scene()->undoStack()->count(), 0);
    QCOMPARE(QDir(site.project().context().imagesFolder()).entryList(QDir::Files).size(), 3);
}

void TestPageScene::duplicateKeepsTheClipboard()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}}));
    QVERIFY(site.project().openPage("1.wpml", false));
    QGuiApplication::clipboard()->setText("earlier text");
    site.scene()->action_selectAllComponents();
    site.scene()->action_duplicate();
    QCOMPARE(site.items(true).size(), 2);
    // Duplicating goes through the clipboard: afterwards it holds the components, where the plain
    // text was before.
    QVERIFY(mimeDataHasComponents(QGuiApplication::clipboard()->mimeData()));
    // The copy names the open site and page.
    const QByteArray payload = QGuiApplication::clipboard()->mimeData()->data(
        QGuiApplication::clipboard()->mimeData()->formats().first());
    // The payload is taken from the first format listed, so this check depends on the order in
    // which the copy writes its formats.
    QVERIFY(payload.contains("1.wpml"));
}

void TestPageScene::contextMenuEntries_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("multilingual");
    QTest::addColumn<QStringList>("entries");
    // These entries close the menu whatever is selected.
    const QStringList tail = {"page_properties", "-", "select_all", "unselect"};
    QTest::newRow("empty canvas") << 0 << false << (QStringList{"paste"} + tail);
    QTest::newRow("empty canvas, several languages")
        << 0 << true << (QStringList{"paste"} + tail + QStringList{"-", "transfert_languages_datas"});
    // With a selection the menu goes from delete to the turning and stacking entries and a
    // submenu, then to the clipboard group, and ends with the tail. Without one, paste is the
    // single entry left of that group.
    QTest::newRow("two selected") << 2 << false
                                  << (QStringList{"delete", "-"} + QStringList{"rotate_clockwise", "rotate_anticlockwise",
                                                                               "-", "to_back", "to_front", "backward",
                                                                               "forward", "-", "menu"}
                                      + QStringList{"-", "cut", "copy", "paste", "duplicate", "-"} + tail);
}

void TestPageScene::contextMenuEntries()
{
    QFETCH(int, selected);
    QFETCH(bool, multilingual);
    QFETCH(QStringList, entries);
    PageViewFixture site;
    if (multilingual)
        site.setLanguages({"en", "fr"});
    // Written the same way in each row, so the extra entry for several languages comes from the
    // site's languages set above.
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}, {100, 10, 50, 50, 4, "b"}}));
    QVERIFY(site.project().openPage("1.wpml", false));
    QAction pageProperties("Page properties");
    // menuEntries() reports the object name before the text, which is how this action is
    // recognised in the table.
    pageProperties.setObjectName("page_properties");
    site.scene()->setPagePropertiesAction(&pageProperties);
    // The count serves as a yes or no: the page has two boxes, so selecting all gives the two
    // selected of the last row.
    if (selected)
        site.scene()->action_selectAllComponents();
    QMenu menu;
    site.scene()->fillContextMenu(&menu);
    QCOMPARE(menuEntries(menu), entries);
}

void TestPageScene::actionStates()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}}));
    QVERIFY(site.project().openPage("1.wpml", false));
    WysiwygTmsrlScene *scene = site.scene();
    // The clipboard may hold something from outside the test, and paste would then be enabled.
    QGuiApplication::clipboard()->clear();
    scene->updateActions();
    for (const char *name : {"cut", "copy", "unselect", "duplicate", "delete", "paste"})
        QVERIFY2(!scene->editAction(name)->isEnabled(), name);
    // Plain text is enough to enable paste; the other actions depend on the selection made next.
    QGuiApplication::clipboard()->setText("x");
    scene->action_selectAllComponents();
    scene->updateActions();
    for (const char *name : {"cut", "copy", "unselect", "duplicate", "delete", "paste"})
        QVERIFY2(scene->editAction(name)->isEnabled(), name);

    // Rotation only while every selected component can turn.
    QMenu menu;
    scene->populateContextMenu(&menu);
    // The pointer is kept, as updateActions() changes the state of the same action that the menu
    // already shows.
    QAction *rotate = menu.actions().first();
    QVERIFY(rotate->isEnabled());
    // A component of this kind cannot turn, so one of them in the selection is enough to disable
    // rotation for all.
    site.view()->addNewComponent("TmsrlDataTestStill", "Add still");
    scene->action_selectAllComponents();
    scene->updateActions();
    QVERIFY(!rotate->isEnabled());
    // Separators count as actions, so index 3 is to_back, after the two rotations and a separator.
    // Stacking stays possible when turning is not.
    QVERIFY(menu.actions().at(3)->isEnabled());
}

void TestPageScene::nothingWithoutASite()
{
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", {{10, 10, 50, 50, 0, "a"}}));
    QVERIFY(site.project().openPage("1.wpml", false));
    // The view's own site closed (another site being current or not).
    bool accepted = true;
    QVERIFY(site.project().close(0, accepted));
    // Counted after closing, so the test does not depend on whether the items remain on the
    // canvas.
    const qsizetype left = site.items(true).size();
    // Gives the paste something to insert, so that an unchanged page is due to the closed site and
    // not to an empty clipboard.
    QGuiApplication::clipboard()->setText("text");
    site.scene()->action_pasteSelection();
    site.scene()->action_selectAllComponents();
    site.scene()->action_copySelection();
    // The copy must leave the clipboard alone instead of replacing the text with components of a
    // closed site.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("text"));
    site.scene()->action_duplicate();
    // Covers the paste as well as the duplication, since neither may add an item.
    QCOMPARE(site.items(true).size(), left);
    QMenu menu;
    site.scene()->fillContextMenu(&menu);
    // Not even the entries that an empty canvas offers are left.
    QVERIFY(menu.isEmpty());
}

// The clipboard and the menus need the application object that this main function creates.
QTEST_MAIN(TestPageScene)
#include "test_pagescene.moc"
