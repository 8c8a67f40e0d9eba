// The album's layout chooser and advanced layout dialog with its custom
// layout scene, offscreen: which templates are offered, what OK and the
// slideshow button write, that Cancel leaves the album's records equal,
// the zoom fitted to the view, the grid switch, and the zones read back.
#include "components/photoalbum/PhotoAlbumDesign.h"
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"
#include "components/photoalbum/ui/AdvancedLayoutPropertiesDlg.h"
#include "components/photoalbum/ui/GraphicViewItemMovementManager.h"
#include "components/photoalbum/ui/PhotoAlbumLayoutChooser.h"
#include "components/photoalbum/ui/PhotoAlbumLayoutCustomScene.h"
#include "core/installation/InstallationData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A program folder whose template folder holds the given files.
struct TemplateFolder
{
    // Deleted with its contents when this object goes, so anything that reads templates has to run
    // while the TemplateFolder is in scope.
    QTemporaryDir dir;
    // The initialiser runs before the constructor body, so this holds the data root from before
    // setDataRoot changes it.
    QString previous = InstallationData::dataRoot();

    TemplateFolder()
    {
        // write() can create a file but not its parent folders, so the whole path has to exist
        // first.
        QDir(dir.path()).mkpath(QStringLiteral("datas/resources_project/photo_album_templates"));
        InstallationData::setDataRoot(dir.path() + QStringLiteral("/datas/"));
    }
    // The destructor body runs before the members are destroyed, so the shared data root is put
    // back before the temporary folder is deleted.
    ~TemplateFolder() { InstallationData::setDataRoot(previous); }
    // A failed QVERIFY here is recorded and leaves only this function; the calling test goes on.
    // The file is flushed and closed when the local QFile goes out of scope.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.path() + QStringLiteral("/datas/resources_project/photo_album_templates/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Every layout written here has default settings apart from the thumbnail size, so that number
    // tells the tests which template they meet later. The root name has to match the one
    // thumbnailSizes() parses with.
    void writeLayout(const QString &name, int thumbnailSize)
    {
        PhotoAlbumLayoutSettings layout;
        layout.thumbnail_size = thumbnailSize;
        write(name, layout.toXml(QStringLiteral("config"), true).toUtf8());
    }
};

// Parses the XML each row carries in Qt::UserRole and returns the sizes in row order, so one
// comparison checks both which templates are listed and how they are sorted.
QList<int> thumbnailSizes(QListWidget *list)
{
    QList<int> sizes;
    for (int row = 0; row < list->count(); ++row) {
        PhotoAlbumLayoutSettings layout;
        layout.fromXml(list->item(row)->data(Qt::UserRole).toString(), QStringLiteral("config"));
        sizes << layout.thumbnail_size;
    }
    return sizes;
}

// The three records a chooser is given by pointer. The tests declare them before the chooser, so
// they are destroyed after it.
struct AlbumRecords
{
    PhotoAlbumLayoutSettings main;
    PhotoAlbumLayoutSettings fullPage;
    PhotoAlbumDesign design;
    // Joins the three records as XML so that one string comparison covers them all. A field that
    // toXml() does not write would go unnoticed.
    QString dump()
    {
        return main.toXml(QStringLiteral("a")) + fullPage.toXml(QStringLiteral("b")) + design.toXml(QStringLiteral("c"));
    }
};

} // namespace

// Qt Test calls the private slots in turn and runs a slot once per row when a slot of the same
// name with _data exists. The class has no fields; each test builds its own records and dialogs.
class TestAlbumLayoutDialogs : public QObject
{
    Q_OBJECT
private slots:
    void chooserListsTemplates();
    void chooserAccept_data();
    void chooserAccept();
    void chooserSlideshow();
    void chooserCancelLeavesAlbumEqual();
    void fittedZoom_data();
    void fittedZoom();
    void advancedDialogEditsItsOwnCopy();
    void advancedDialogReadsZonesBack();
    void commentToggleKeepsMovedZones();
    void sceneZones();
    void disabledViewShowsNoScene();
};

void TestAlbumLayoutDialogs::chooserListsTemplates()
{
    TemplateFolder folder;
    // Written in the opposite order to the expected one: 0_A.xml with 30 has to come before
    // 0_b.xml with 40. The prefix picks the list, 0_ for main and 1_ for full page, while x_ lands
    // in neither.
    folder.writeLayout(QStringLiteral("0_b.xml"), 40);
    folder.writeLayout(QStringLiteral("0_A.xml"), 30);
    folder.writeLayout(QStringLiteral("1_full.xml"), 50);
    folder.writeLayout(QStringLiteral("x_other.xml"), 60);
    // Cut off inside a tag, so it does not parse. The next file is well formed but has another
    // root element; both must be left out of the list.
    folder.write(QStringLiteral("0_bad.xml"), "<config><thumbnail_size");
    folder.write(QStringLiteral("0_root.xml"), "<?xml version=\"1.0\"?><harmony><thumbnail_size>70</thumbnail_size></harmony>");
    AlbumRecords album;
    PhotoAlbumLayoutChooser chooser(nullptr, &album.main, &album.fullPage, &album.design);
    QCOMPARE(thumbnailSizes(chooser.main_layout), QList<int>({30, 40}));
    QCOMPARE(thumbnailSizes(chooser.secondary_layout), QList<int>({50}));
    QVERIFY(!chooser.groupBox_main_layout->isChecked());
    QCOMPARE(chooser.main_layout->currentRow(), -1);
    // QIcon may return a smaller pixmap than asked for but does not enlarge one, so an equal size
    // shows that the preview was drawn at least this large.
    const QPixmap preview = chooser.main_layout->item(0)->icon().pixmap(QSize(420, 325));
    QCOMPARE(preview.size(), QSize(420, 325));
}

void TestAlbumLayoutDialogs::chooserAccept_data()
{
    // The first two columns are the input, the other five the album's expected state after OK.
    QTest::addColumn<bool>("mainTicked");
    QTest::addColumn<bool>("fullTicked");
    QTest::addColumn<int>("mainSize");
    QTest::addColumn<int>("fullSize");
    QTest::addColumn<int>("border");
    QTest::addColumn<bool>("fullPage");
    QTest::addColumn<bool>("comment");
    // The album starts with sizes 90/90, border 0, full page off, comment off, slideshow on.
    QTest::newRow("none ticked") << false << false << 90 << 90 << 0 << false << false;
    // The test picks no row, so a ticked box has to fall back to the first one: 0_a.xml with 30,
    // not 0_b.xml with 40.
    QTest::newRow("main: first layout") << true << false << 30 << 90 << 10 << false << false;
    QTest::newRow("full page") << false << true << 90 << 50 << 10 << true << true;
    QTest::newRow("both") << true << true << 30 << 50 << 10 << true << true;
}

void TestAlbumLayoutDialogs::chooserAccept()
{
    QFETCH(bool, mainTicked);
    QFETCH(bool, fullTicked);
    QFETCH(int, mainSize);
    QFETCH(int, fullSize);
    QFETCH(int, border);
    QFETCH(bool, fullPage);
    QFETCH(bool, comment);
    TemplateFolder folder;
    folder.writeLayout(QStringLiteral("0_a.xml"), 30);
    folder.writeLayout(QStringLiteral("0_b.xml"), 40);
    folder.writeLayout(QStringLiteral("1_a.xml"), 50);
    AlbumRecords album;
    // These four fields are set by hand so that the rows do not rest on their defaults. The
    // expected 90s do rest on the default thumbnail size.
    album.design.preview_border_size = 0;
    album.design.b_has_fullpage_config = false;
    album.design.display_comment_zone = false;
    album.design.b_diapo_at_startup = true;
    PhotoAlbumLayoutChooser chooser(nullptr, &album.main, &album.fullPage, &album.design);
    chooser.groupBox_main_layout->setChecked(mainTicked);
    chooser.groupBox_secondary_layout->setChecked(fullTicked);
    // Called directly instead of through exec(), so no event loop is needed and the records can be
    // checked at once.
    chooser.accept();
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(album.main.thumbnail_size, mainSize);
    QCOMPARE(album.fullPage.thumbnail_size, fullSize);
    QCOMPARE(album.design.preview_border_size, border);
    QCOMPARE(album.design.b_has_fullpage_config, fullPage);
    QCOMPARE(album.design.display_comment_zone, comment);
    // Ticking either box turns the slideshow at startup off; with none ticked it keeps its
    // starting value of true.
    QCOMPARE(album.design.b_diapo_at_startup, !(mainTicked || fullTicked));
}

void TestAlbumLayoutDialogs::chooserSlideshow()
{
    TemplateFolder folder;
    AlbumRecords album;
    // A marker value: the slideshow button may replace the main layout but must leave the full
    // page one alone.
    album.fullPage.thumbnail_size = 77;
    {
        PhotoAlbumLayoutChooser chooser(nullptr, &album.main, &album.fullPage, &album.design);
        const QString before = album.dump();
        chooser.bt_slideshow_mode->click();
        // Without a slideshow template nothing happens and the dialog stays.
        QCOMPARE(album.dump(), before);
        // A QDialog's result starts as Rejected, so this shows that the click did not accept the
        // dialog.
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
    }
    folder.writeLayout(QStringLiteral("x_config_preview_only.xml"), 20);
    // A new chooser, built once the template exists; the first one is already gone with its scope.
    PhotoAlbumLayoutChooser chooser(nullptr, &album.main, &album.fullPage, &album.design);
    chooser.bt_slideshow_mode->click();
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(album.main.thumbnail_size, 20);
    QCOMPARE(album.fullPage.thumbnail_size, 77);
    QCOMPARE(album.design.preview_border_size, 0);
    QVERIFY(!album.design.display_comment_zone);
    QVERIFY(!album.design.b_has_fullpage_config);
    QVERIFY(album.design.b_diapo_at_startup);
}

void TestAlbumLayoutDialogs::chooserCancelLeavesAlbumEqual()
{
    TemplateFolder folder;
    folder.writeLayout(QStringLiteral("0_a.xml"), 30);
    folder.writeLayout(QStringLiteral("1_a.xml"), 50);
    AlbumRecords album;
    const QString before = album.dump();
    PhotoAlbumLayoutChooser chooser(nullptr, &album.main, &album.fullPage, &album.design);
    // Ticks and row choices may change widgets only; the records are to be written on OK, not
    // while choosing.
    chooser.groupBox_main_layout->setChecked(true);
    chooser.main_layout->setCurrentRow(0);
    chooser.groupBox_secondary_layout->setChecked(true);
    chooser.reject();
    QCOMPARE(album.dump(), before);
}

void TestAlbumLayoutDialogs::fittedZoom_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QSize>("album");
    QTest::addColumn<int>("zoom");
    // An exact fit gives 90 and not 100, so the album needs some room to spare in the view.
    QTest::newRow("full page in 800 x 600") << QSize(800, 600) << QSize(800, 600) << 90;
    QTest::newRow("larger view stays 100") << QSize(2000, 1500) << QSize(800, 600) << 100;
    // 405 / 800 is 50.6 % and 305 / 600 is 50.8 %; both come down to 50.
    QTest::newRow("half") << QSize(405, 305) << QSize(800, 600) << 50;
    QTest::newRow("tiny view floors at 10") << QSize(20, 20) << QSize(800, 600) << 10;
    // The width alone would allow 250 %, the height 300 / 590 only 50.8 %, so the tighter side
    // decides.
    QTest::newRow("tall album") << QSize(500, 300) << QSize(200, 590) << 50;
}

void TestAlbumLayoutDialogs::fittedZoom()
{
    QFETCH(QSize, view);
    QFETCH(QSize, album);
    QFETCH(int, zoom);
    QCOMPARE(AdvancedLayoutPropertiesDlg::fittedZoom(view, album), zoom);
}

void TestAlbumLayoutDialogs::advancedDialogEditsItsOwnCopy()
{
    PhotoAlbumLayoutSettings layout;
    PhotoAlbumDesign design;
    const QString before = layout.toXml(QStringLiteral("c"));
    AdvancedLayoutPropertiesDlg dialog(nullptr, true, QSize(800, 600), layout, &design);
    QCOMPARE(dialog.cb_zoom->count(), 13);
    QCOMPARE(dialog.cb_zoom->itemText(12), QStringLiteral("300%"));
    QCOMPARE(dialog.scene()->movementManager()->gridStep(), QSize(10, 10));
    dialog.cb_magnetic_grid->setChecked(false);
    // A step of -1 x -1 stands for no grid.
    QCOMPARE(dialog.scene()->movementManager()->gridStep(), QSize(-1, -1));
    // Neither number is a multiple of the grid step 10, so keeping them shows that nothing snaps.
    dialog.scene()->zoneItem(0)->setPos(33, 47);
    QCOMPARE(dialog.scene()->zoneItem(0)->pos(), QPointF(33, 47));
    dialog.reject();
    QCOMPARE(layout.toXml(QStringLiteral("c")), before);
    dialog.resize(700, 600);
    dialog.show();
    // The view gets its real size only when the dialog is laid out and shown, so the zoom is read
    // after that and compared with a value worked out from that size.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int zoom = dialog.cb_zoom->currentData().toInt();
    QCOMPARE(zoom, AdvancedLayoutPropertiesDlg::fittedZoom(dialog.graphicsView->size(), QSize(800, 600)));
    QCOMPARE(dialog.graphicsView->transform().m11(), zoom / 100.0);
}

void TestAlbumLayoutDialogs::advancedDialogReadsZonesBack()
{
    PhotoAlbumLayoutSettings layout;
    // With this set, the selector's height and the image's top are expected in pixels (60 and 70)
    // below, while the widths stay percentages.
    layout.selector_keep_size_when_window_resizing = true;
    layout.comment_is_included = false;
    PhotoAlbumDesign design;
    AdvancedLayoutPropertiesDlg dialog(nullptr, false, QSize(400, 300), layout, &design);
    dialog.cb_magnetic_grid->setChecked(false);
    PhotoAlbumLayoutCustomScene *scene = dialog.scene();
    // A wide selector above the image.
    scene->zoneItem(0)->setRect(0, 0, 400, 60);
    scene->zoneItem(0)->setPos(0, 0);
    // 70 + 230 reaches the bottom of the 300-pixel area, which is why the height is read back as
    // 100% and still gives 230 once cut to the area.
    scene->zoneItem(1)->setRect(0, 0, 400, 230);
    scene->zoneItem(1)->setPos(0, 70);
    scene->zoneItem(2)->setRect(0, 0, 100, 50);
    scene->zoneItem(2)->setPos(20, 30);
    dialog.accept();
    const PhotoAlbumLayoutSettings read = dialog.layoutSettings();
    QCOMPARE(read.conf_rect_selector.toString(), QStringLiteral("x:0%;y:0;lx:100%;ly:60;align:1;"));
    QCOMPARE(read.conf_rect_img.toString(), QStringLiteral("x:0%;y:70;lx:100%;ly:100%;align:1;"));
    // 20 / 400 is 5%, 30 / 300 is 10%, 100 / 400 is 25% and 50 / 300 is 16.6667%.
    QCOMPARE(read.conf_rect_text.toString(), QStringLiteral("x:5%;y:10%;lx:25%;ly:16.6667%;align:-1;"));
    // Read back into the same area, each zone lands where it was.
    QCOMPARE(read.conf_rect_selector.rect(QRect(0, 0, 400, 300)), QRect(0, 0, 400, 60));
    QCOMPARE(read.conf_rect_img.rect(QRect(0, 0, 400, 300)), QRect(0, 70, 400, 230));
    QCOMPARE(read.conf_rect_text.rect(QRect(0, 0, 400, 300)), QRect(20, 30, 100, 50));
}

void TestAlbumLayoutDialogs::commentToggleKeepsMovedZones()
{
    PhotoAlbumLayoutSettings layout;
    layout.selector_keep_size_when_window_resizing = false;
    layout.comment_is_included = false;
    PhotoAlbumDesign design;
    AdvancedLayoutPropertiesDlg dialog(nullptr, false, QSize(400, 300), layout, &design);
    PhotoAlbumLayoutCustomScene *scene = dialog.scene();
    QVERIFY(scene->zoneItem(2)->isVisible());
    scene->zoneItem(0)->setPos(40, 20);
    // Taken after the move, so the later comparison holds whether or not the grid shifted the
    // zone.
    const QRectF moved = scene->zoneGeometry(0);
    dialog.cb_comment_is_included->setChecked(true);
    QVERIFY(!scene->zoneItem(2)->isVisible());
    // Toggling the comment must not lay the zones out again from the stored layout, which would
    // undo the move.
    QCOMPARE(scene->zoneGeometry(0), moved);
    QVERIFY(dialog.layoutSettings().comment_is_included);
    dialog.cb_comment_is_included->setChecked(false);
    QVERIFY(scene->zoneItem(2)->isVisible());
}

void TestAlbumLayoutDialogs::sceneZones()
{
    PhotoAlbumLayoutSettings layout;
    // The left edge at 500 lies beyond the 400-pixel width, so no part of the zone is inside.
    layout.conf_rect_text = PhotoAlbumLayoutZone(QStringLiteral("x:500;y:0;lx:50;ly:50;align:0;"));
    // Spans 350 to 450 across and 250 to 350 down; cut at 400 x 300, 50 x 50 is left.
    layout.conf_rect_img = PhotoAlbumLayoutZone(QStringLiteral("x:350;y:250;lx:100;ly:100;align:0;"));
    layout.has_zone_comment = true;
    layout.comment_is_included = true;
    PhotoAlbumDesign design;
    PhotoAlbumLayoutCustomScene scene;
    scene.setup(QSize(400, 300), &layout, &design);
    scene.updateZoneVisibility(layout);
    // Wholly outside: a 100-pixel square at the corner; partly outside: cut.
    QCOMPARE(scene.zoneGeometry(2), QRectF(0, 0, 100, 100));
    QCOMPARE(scene.zoneGeometry(1), QRectF(350, 250, 50, 50));
    QVERIFY(!scene.zoneItem(2)->isVisible());
    QCOMPARE(scene.zoneItem(0)->data(0).toString(), QStringLiteral("selector"));
    QCOMPARE(scene.zoneItem(1)->zValue(), 1.0);
    // A margin of 25 on each side: 400 + 50 by 300 + 50.
    QCOMPARE(scene.sceneRect(), QRectF(-25, -25, 450, 350));
    // The hidden text zone can still be read back.
    QCOMPARE(scene.zoneRectFromItem(2, false, -1, false, false, false, false).toString(),
             QStringLiteral("x:0%;y:0%;lx:25%;ly:33.3333%;align:-1;"));
    // Selecting a zone raises it and frames it; a second set-up drops the frame.
    scene.zoneItem(1)->setSelected(true);
    QCOMPARE(scene.zoneItem(1)->zValue(), 1000.0);
    scene.setup(QSize(400, 300), &layout, &design);
    QCOMPARE(scene.zoneItem(1)->zValue(), 1.0);
}

void TestAlbumLayoutDialogs::disabledViewShowsNoScene()
{
    PhotoAlbumLayoutSettings layout;
    PhotoAlbumDesign design;
    PhotoAlbumLayoutCustomScene scene;
    scene.setup(QSize(200, 150), &layout, &design);
    PhotoAlbumLayoutCustomWidget view;
    view.setScene(&scene);
    // With the 25-pixel margin the scene takes 250 x 200, so it fits this view whole.
    view.resize(300, 250);
    // The scene's checkerboard shows only while the view is enabled.
    auto checkerPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(204, 204, 204) ? 1 : 0;
        return count;
    };
    // Only a lower bound, since zones cover part of the checkerboard; the disabled view below must
    // show exactly none. grab() renders the widget without showing it.
    QVERIFY(checkerPixels(view.grab().toImage()) > 1000);
    view.setEnabled(false);
    QCOMPARE(checkerPixels(view.grab().toImage()), 0);
    view.setEnabled(true);
    QVERIFY(checkerPixels(view.grab().toImage()) > 1000);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAlbumLayoutDialogs)
#include "test_album_layoutdialogs.moc"
