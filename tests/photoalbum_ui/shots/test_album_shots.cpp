// Pictures of the album on the canvas, its two sheets and its four dialogs,
// for a person to look at: written to the folder named by
// PAVOLINE_SHOTS_DIR when it is set. Each picture is checked not to be
// blank, and the canvas album to show its loaded preview.
#include "CanvasFixture.h"
#include "ImageKindSite.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/ui/AdvancedLayoutPropertiesDlg.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_general.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_settings1.h"
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"
#include "components/photoalbum/ui/PhotoAlbumLayoutChooser.h"
#include "components/photoalbum/ui/PhotoAlbumLayoutCustomScene.h"
#include "components/photoalbum/ui/PhotoAlbumThumbnailPropertiesDlg.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "components/photoalbum/ui/TmsrlModulePhotoAlbum.h"
#include "core/installation/InstallationData.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QPainter>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Samples every third pixel in both directions, so a 640 by 480 picture costs about 34,000 reads
// instead of 307,000. Details thinner than three pixels can be missed, which does not matter for
// telling a blank picture from a drawn one.
int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// The blank check runs whether or not a folder is set, so the test has a result on a machine that
// keeps no pictures. Four sampled colours are the least that pass. A failed check returns from
// this function alone: the caller goes on and takes the remaining shots. QImage::save creates no
// folder, so the one named must exist.
void keep(const QString &name, const QImage &image)
{
    QVERIFY2(distinctColours(image) > 3, qPrintable(name));
    const QString folder = qEnvironmentVariable("PAVOLINE_SHOTS_DIR");
    if (!folder.isEmpty())
        QVERIFY(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// The wait runs the event loop for 50 ms after show(), so that pending layout and paint events are
// handled before the widget is grabbed.
QImage shotOf(QWidget *widget)
{
    widget->show();
    QTest::qWait(50);
    return widget->grab().toImage();
}

} // namespace

class TestAlbumShots : public QObject
{
    Q_OBJECT
private slots:
    void shots();
};

void TestAlbumShots::shots()
{
    // The installation's layouts and palettes, as the program has them.
    InstallationData::setDataRoot(QStringLiteral(PAVOLINE_BIN_DIR) + QStringLiteral("/datas/"));
    ImageKindSite site({QStringLiteral("en"), QStringLiteral("fr")});
    PhotoAlbumPreviewLoader::install();
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        QImage picture(640, 480, QImage::Format_RGB32);
        // Hues step by 40 from 0 to 280, and the ellipse takes the opposite hue: for i = 7 the
        // background is 280 and the ellipse (280 + 180) % 360 = 100. The eight pictures can thus
        // be told apart by eye.
        picture.fill(QColor::fromHsv(i * 40, 160, 220));
        QPainter painter(&picture);
        painter.setBrush(QColor::fromHsv((i * 40 + 180) % 360, 200, 160));
        painter.drawEllipse(QRect(160, 90, 320, 300));
        // Painting must be finished before the image is saved below.
        painter.end();
        const QString name = QStringLiteral("photo%1.jpg").arg(i);
        picture.save(site.imagesFolder() + name, "JPG", 85);
        names << name;
    }
    // Replaces the file chooser, so addImage() receives the eight names without opening a dialog.
    // The lambda holds its own copy of the list.
    PhotoAlbumUiServices::setImagesChooser([names](QWidget *, const QString &, const QString &) { return names; });
    CanvasFixture canvas(700, 500);
    canvas.wireSite(&site.project);
    // This album is given no pictures, so the canvas shot also shows how an empty one is drawn.
    WysiwygComponent *empty = canvas.addBox(20, 20, 300, 240, QStringLiteral("TmsrlDataPhotoAlbum"));
    empty->componentData()->setSize(QSize(250, 200));
    WysiwygComponent *item = canvas.addBox(290, 20, 400, 320, QStringLiteral("TmsrlDataPhotoAlbum"));
    canvas.view()->reinitialize();
    // The second album is selected and the scene told of it before addImage() is called on the
    // sheet, since the pictures are meant for this item.
    item->setSelected(true);
    canvas.scene()->selectionChange(true);
    QCoreApplication::processEvents();
    WysiwygInspector *inspector = canvas.view()->inspector();
    auto *general = qobject_cast<InspectorPhotoAlbum_general *>(inspector->sheet(QStringLiteral("InspectorPhotoAlbum_general")));
    QVERIFY(general);
    general->addImage();
    auto *module = qobject_cast<TmsrlModulePhotoAlbum *>(item->module());
    // The cache is filled while events run, hence the polling checks: first the entry for the
    // leading picture, then at least three entries. Grabbing the canvas before this could catch
    // the album without its preview.
    QTRY_VERIFY(module->previewCache().contains(QStringLiteral("$first_image")));
    QTRY_VERIFY(module->previewCache().size() >= 3);
    canvas.scene()->clearSelection();
    QTest::qWait(100);
    keep(QStringLiteral("canvas_album"), canvas.view()->window()->grab().toImage());

    // The selection was cleared for the canvas shot and is restored here, before the sheets are
    // shown.
    item->setSelected(true);
    canvas.scene()->selectionChange(true);
    QTest::qWait(100);
    inspector->showSheet(general);
    // One row for each of the eight names handed over by the chooser.
    QTRY_VERIFY(general->treeview_images->count() == 8);
    keep(QStringLiteral("sheet_general"), shotOf(general));
    auto *settings = qobject_cast<InspectorPhotoAlbum_settings1 *>(
        inspector->sheet(QStringLiteral("InspectorPhotoAlbum_settings1")));
    inspector->showSheet(settings);
    for (int page = 0; page < 6; ++page) {
        settings->showPage(page);
        keep(QStringLiteral("sheet_settings_%1").arg(page), shotOf(settings));
    }

    auto *data = static_cast<TmsrlDataPhotoAlbum *>(item->componentData());
    // The chooser receives pointers to these copies, so what it writes stays out of the album's
    // data. They are declared before the chooser and so outlive it.
    PhotoAlbumLayoutSettings main = data->config;
    PhotoAlbumLayoutSettings fullPage = data->config_fullpage;
    PhotoAlbumDesign design = data->design;
    PhotoAlbumLayoutChooser chooser(nullptr, &main, &fullPage, &design);
    keep(QStringLiteral("dialog_layout_chooser"), shotOf(&chooser));
    AdvancedLayoutPropertiesDlg advanced(nullptr, false, QSize(400, 320), data->config, &data->design);
    advanced.scene()->zoneItem(1)->setSelected(true);
    keep(QStringLiteral("dialog_advanced_layout"), shotOf(&advanced));
    // A copy of the first picture: the English text set next is seen by the dialog but not stored
    // in the album. It relies on addImage() having filled the collection.
    PhotoAlbumImage first = data->img_collection.at(0);
    first.setTexts(QStringLiteral("en"), PhotoAlbumImageTexts(QStringLiteral("A red ellipse"), QString()));
    PhotoAlbumThumbnailPropertiesDlg thumbnail(nullptr, QStringLiteral("en"), first);
    keep(QStringLiteral("dialog_photo_properties"), shotOf(&thumbnail));
}

QTEST_MAIN(TestAlbumShots)
#include "test_album_shots.moc"
