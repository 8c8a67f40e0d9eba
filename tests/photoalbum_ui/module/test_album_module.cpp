// The album on the canvas: which previews a load asks for (thumbnails of the
// visible cells fitted so that their crop fills the cell, the first picture
// turned), what a change reloads, late results dropped, the stored previews
// cut to their crop, the item's minimum size, and what an album with no
// picture shows in its preview.
#include "CanvasFixture.h"
#include "ImageKindSite.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "components/photoalbum/ui/TmsrlModulePhotoAlbum.h"
#include "project/core/WebProject.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include <QPainter>
#include <QTranslator>
#include <QtTest>

namespace {

class RecordingLoader : public PhotoAlbumImageLoader
{
public:
    using PhotoAlbumImageLoader::PhotoAlbumImageLoader;
    void load(const QVector<PhotoAlbumLoadJob> &jobs, bool threaded) override
    {
        batches.append(jobs);
        threadedLoads += threaded ? 1 : 0;
    }
    void stop() override {}
    QList<QVector<PhotoAlbumLoadJob>> batches;
    int threadedLoads = 0;
};

RecordingLoader *recorder = nullptr;

// A module over an album of pictures with a fixed 90-pixel thumbnail side,
// its selector showing `cells` thumbnails.
struct Album
{
    // The item is drawn on a canvas, whose window lends it the site when the
    // test wires one (wireSite), as the main window does.
    CanvasFixture canvas;
    WysiwygComponent *item = nullptr;
    TmsrlDataPhotoAlbum *data = nullptr;

    Album(const QStringList &names, int thumbnailSide = 90)
    {
        auto album = std::make_unique<TmsrlDataPhotoAlbum>();
        album->setSize(QSize(400, 320));
        album->config.thumbnail_size_is_percent = false;
        album->config.thumbnail_size = thumbnailSide;
        album->config.conf_rect_selector = PhotoAlbumLayoutZone(QStringLiteral("x:0;y:0;lx:100%;ly:50%;align:1;"));
        album->config.selector_has_increase_button = false;
        album->config.selector_has_diaporama_button = false;
        album->config.selector_has_navigation_buttons = false;
        album->config.selector_images_spacing = 0;
        for (const QString &name : names) {
            PhotoAlbumImage image;
            image.setImageName(name);
            album->img_collection.append(image);
        }
        data = album.get();
        auto module = std::make_unique<TmsrlModulePhotoAlbum>();
        module->setData(std::move(album));
        item = new WysiwygComponent(std::move(module), true);
        canvas.scene()->addItem(item);
    }
    TmsrlModulePhotoAlbum &module() const { return *static_cast<TmsrlModulePhotoAlbum *>(item->module()); }
    QStringList lastKeys() const
    {
        QStringList keys;
        if (!recorder->batches.isEmpty()) {
            for (const PhotoAlbumLoadJob &job : recorder->batches.last())
                keys << job.key.section(QLatin1Char('\n'), 1);
        }
        return keys;
    }
    PhotoAlbumLoadJob job(const QString &key) const
    {
        for (const PhotoAlbumLoadJob &job : recorder->batches.last()) {
            if (job.key.section(QLatin1Char('\n'), 1) == key)
                return job;
        }
        return {};
    }
};

void installRecorder()
{
    PhotoAlbumUiServices::setLoaderFactory([](QObject *parent) -> PhotoAlbumImageLoader * {
        recorder = new RecordingLoader(parent);
        return recorder;
    });
}

// The box of the hint an empty album shows: the rows and columns that hold a
// long run of its fill colour (no letter holds one).
QRect hintBox(const QImage &image, const QRect &area, QRgb fill)
{
    auto isFill = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return std::abs(qRed(p) - qRed(fill)) <= 3 && std::abs(qGreen(p) - qGreen(fill)) <= 3
               && std::abs(qBlue(p) - qBlue(fill)) <= 3;
    };
    const int run = 20;
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(), length = 0; x <= area.right(); ++x) {
            length = isFill(x, y) ? length + 1 : 0;
            if (length >= run)
                box |= QRect(x - run + 1, y, run, 1);
        }
    }
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(), length = 0; y <= area.bottom(); ++y) {
            length = isFill(x, y) ? length + 1 : 0;
            if (length >= run)
                box |= QRect(x, y - run + 1, 1, run);
        }
    }
    return box;
}

} // namespace

class TestAlbumModule : public QObject
{
    Q_OBJECT
private slots:
    void init() { installRecorder(); }
    void cleanupTestCase() { PhotoAlbumPreviewLoader::install(); }
    void framework();
    void loadJobs_data();
    void loadJobs();
    void changesReloadWhatTheyAffect();
    void lateResultsDropped();
    void storedThumbnailIsCutToItsCrop();
    void noProjectLoadsNothing();
    void realPreviewsArrive();
    void insertionEntryName();
    void emptyPreviewLabel_data();
    void emptyPreviewLabel();
};

void TestAlbumModule::framework()
{
    Album album({});
    QCOMPARE(album.module().sheetNames(),
             QStringList({"InspectorPhotoAlbum_general", "InspectorPhotoAlbum_settings1", "InspectorBackground",
                          "InspectorGeometry"}));
    QVERIFY(album.module().editModeSheetNames().isEmpty());
    album.data->background().setCornerSize(20);
    QCOMPARE(album.module().minimumItemSize(), QSize(170, 170));
    std::unique_ptr<WysiwygModuleGeneric> made(TmsrlDataPhotoAlbum().createModule());
    QVERIFY(qobject_cast<TmsrlModulePhotoAlbum *>(made.get()));
}

void TestAlbumModule::loadJobs_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QSize>("thumbnailTarget");
    // 400 x 320 content, selector 400 x 160: cells of 90 -> 4 x 1 visible.
    const QStringList five{"a", "b", "c", "d", "e"};
    QTest::newRow("crop 50 x 25 fits 360") << 90 << QRectF(10, 10, 50, 25) << 0
                                           << QStringList{"a", "$first_image", "b", "c", "d"} << QSize(360, 360);
    QTest::newRow("no crop fits the side") << 90 << QRectF() << 0 << QStringList{"a", "$first_image", "b", "c", "d"}
                                           << QSize(90, 90);
    QTest::newRow("side 0 loads no thumbnail") << 0 << QRectF() << 0 << QStringList{"$first_image"} << QSize();
    QTest::newRow("turned first picture") << 90 << QRectF() << 90
                                          << QStringList{"a", "$first_image", "b", "c", "d"} << QSize(90, 90);
}

void TestAlbumModule::loadJobs()
{
    QFETCH(int, side);
    QFETCH(QRectF, crop);
    QFETCH(int, rotation);
    QFETCH(QStringList, keys);
    QFETCH(QSize, thumbnailTarget);
    ImageKindSite site;
    Album album({"a", "b", "c", "d", "e"}, side);
    album.canvas.wireSite(&site.project);
    for (int i = 0; i < album.data->img_collection.count(); ++i) {
        album.data->img_collection[i].rotate(-rotation);
        album.data->img_collection[i].setThumbnailCrop(crop);
    }
    album.module().loadImages();
    // A side of 0 leaves one cell, in which nothing is drawn or loaded.
    QCOMPARE(album.module().visibleThumbnailCount(), side > 0 ? 4 : 1);
    QCOMPARE(album.lastKeys(), keys);
    QCOMPARE(recorder->threadedLoads, int(recorder->batches.size()));
    if (thumbnailTarget.isValid()) {
        const PhotoAlbumLoadJob a = album.job(QStringLiteral("a"));
        QCOMPARE(a.size, thumbnailTarget);
        QCOMPARE(a.rotation, 0);
        QVERIFY(a.crop.isEmpty());
        QCOMPARE(a.path, site.imagesFolder() + QStringLiteral("a"));
    }
    const PhotoAlbumLoadJob first = album.job(QStringLiteral("$first_image"));
    QCOMPARE(first.size, QSize(400, 400));
    QCOMPARE(first.rotation, rotation);
    QCOMPARE(first.path, site.imagesFolder() + QStringLiteral("a"));
}

void TestAlbumModule::changesReloadWhatTheyAffect()
{
    ImageKindSite site;
    Album album({"a", "b"});
    album.canvas.wireSite(&site.project);
    album.module().loadImages();
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const PhotoAlbumLoadJob &job : recorder->batches.last())
        emit recorder->loaded(job.key, red);
    const int loads = int(recorder->batches.size());
    album.module().loadImages();
    QCOMPARE(int(recorder->batches.size()), loads);   // nothing changed, nothing loaded

    album.data->img_collection[1].setThumbnailCrop(QRectF(0, 0, 50, 50));
    album.module().loadImages();
    QCOMPARE(album.lastKeys(), QStringList{"b"});

    // Another first picture reloads the preview although its size is the same.
    PhotoAlbumImageCollection swapped;
    swapped.append(album.data->img_collection.at(1));
    swapped.append(album.data->img_collection.at(0));
    album.data->img_collection = swapped;
    album.module().loadImages();
    QVERIFY(album.lastKeys().contains(QStringLiteral("$first_image")));
    QCOMPARE(album.job(QStringLiteral("$first_image")).path, site.imagesFolder() + QStringLiteral("b"));

    // A larger album changes the preview side.
    album.data->setSize(QSize(500, 320));
    album.module().loadImages();
    QCOMPARE(album.job(QStringLiteral("$first_image")).size, QSize(500, 500));
}

void TestAlbumModule::lateResultsDropped()
{
    ImageKindSite site;
    Album album({"a"});
    album.canvas.wireSite(&site.project);
    album.module().loadImages();
    const QVector<PhotoAlbumLoadJob> early = recorder->batches.last();
    album.data->setSize(QSize(450, 320));
    album.module().loadImages();
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const PhotoAlbumLoadJob &job : early)
        emit recorder->loaded(job.key, red);
    QVERIFY(album.module().previewCache().isEmpty());
    for (const PhotoAlbumLoadJob &job : recorder->batches.last())
        emit recorder->loaded(job.key, red);
    QCOMPARE(album.module().previewCache().value(QStringLiteral("$first_image")).size, QSize(450, 450));
}

void TestAlbumModule::storedThumbnailIsCutToItsCrop()
{
    ImageKindSite site;
    Album album({"a"});
    album.canvas.wireSite(&site.project);
    album.data->img_collection[0].rotate(-90);
    album.data->img_collection[0].setThumbnailCrop(QRectF(50, 0, 50, 25));
    album.module().loadImages();
    // The loader hands the picture unturned: 200 x 100, left half red.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixelColor(x, y, Qt::red);
    emit recorder->loaded(recorder->batches.last().value(0).key, picture);
    const PhotoAlbumCachedImage cached = album.module().previewCache().value(QStringLiteral("a"));
    // Turned a quarter clockwise: 100 x 200 with the red half on top; the
    // crop takes the right half of the top quarter.
    QCOMPARE(cached.image.size(), QSize(50, 50));
    QCOMPARE(cached.image.pixelColor(25, 25), QColor(Qt::red));
    QCOMPARE(cached.crop, QRectF(50, 0, 50, 25));
    QCOMPARE(cached.rotation, 90);
    QCOMPARE(cached.size, QSize(90, 90));
}

void TestAlbumModule::noProjectLoadsNothing()
{
    Album album({"a"});
    album.module().loadImages();
    QVERIFY(recorder->batches.isEmpty());
    QCOMPARE(album.module().visibleThumbnailCount(), 4);
}

void TestAlbumModule::realPreviewsArrive()
{
    PhotoAlbumPreviewLoader::install();
    ImageKindSite site;
    site.writePicture(QStringLiteral("p.png"), QSize(300, 200), Qt::green);
    Album album({"p.png"});
    album.canvas.wireSite(&site.project);
    album.module().loadImages();
    QTRY_VERIFY(album.module().previewCache().contains(QStringLiteral("$first_image")));
    QTRY_VERIFY(album.module().previewCache().contains(QStringLiteral("p.png")));
    QCOMPARE(album.module().previewCache().value(QStringLiteral("$first_image")).image.size(), QSize(300, 200));
}

void TestAlbumModule::insertionEntryName()
{
    // The "&Insertion" entry shows the module's translated kind name.
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(PAVOLINE_BIN_DIR) + QStringLiteral("/datas/languages/app_en.qm")));
    QCOMPARE(catalogue.translate("TmsrlModulePhotoAlbum", "Component Name"), QStringLiteral("Photo album"));
}

void TestAlbumModule::emptyPreviewLabel_data()
{
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<bool>("labelShown");
    // The hint says what the empty preview is for; a label beside it would
    // be a stray mark.
    QTest::newRow("no picture: the hint alone") << QStringList() << false;
    // A picture still loading: the grey preview says what it stands for.
    QTest::newRow("picture not loaded yet: labelled") << QStringList({"p.png"}) << true;
}

void TestAlbumModule::emptyPreviewLabel()
{
    QFETCH(QStringList, pictures);
    QFETCH(bool, labelShown);
    // The preview fills the album's lower half, the hint sits in its middle:
    // a label at the preview's centre would stand clear of the hint.
    Album album(pictures);
    album.data->config.conf_rect_img = PhotoAlbumLayoutZone(QStringLiteral("x:0;y:50%;lx:100%;ly:50%;align:1;"));
    album.data->config.has_zone_comment = false;
    QImage image(album.data->geometry().size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    album.module().paint(&painter);
    painter.end();

    const QRect R = album.data->contentRect();
    const int border = album.data->design.preview_border_size;
    const QRect inside = album.data->config.conf_rect_img.rect(R).adjusted(border + 1, border + 1, -border - 1,
                                                                            -border - 1);
    QVERIFY(!inside.isEmpty());
    QVERIFY(inside.center().y() > R.center().y() + 50); // the label's place, well below the hint's centre
    const QRgb grey = QColor(Qt::gray).rgb();
    const QRgb fill = qRgb(int(0.7 * 0x33 + 0.3 * qRed(grey) + 0.5), int(0.7 * 0x33 + 0.3 * qGreen(grey) + 0.5),
                           int(0.7 * 0x33 + 0.3 * qBlue(grey) + 0.5));
    QRect hint = hintBox(image, inside, fill);
    QCOMPARE(!hint.isEmpty(), pictures.isEmpty());
    if (!hint.isEmpty())
        hint.adjust(-3, -3, 3, 3); // its antialiased outline
    int marked = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (!hint.contains(x, y) && std::abs(qGray(p) - qGray(grey)) > 8)
                ++marked;
        }
    }
    QVERIFY2((marked > 0) == labelShown, qPrintable(QStringLiteral("%1 marked pixels").arg(marked)));
}

QTEST_MAIN(TestAlbumModule)
#include "test_album_module.moc"
