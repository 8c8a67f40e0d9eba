// The picture dialog of the album, offscreen: the first crop stored before
// the dialog shows, square crops of a chosen size, the frame kept inside the
// preview, quarter turns, texts per language, the link, Cancel, and a
// picture that cannot be read.
#include "ImageKindSite.h"
#include "ScriptedAnswerer.h"

#include "components/photoalbum/PhotoAlbumImage.h"
#include "components/photoalbum/ui/PhotoAlbumLanguageBox.h"
#include "components/photoalbum/ui/PhotoAlbumThumbnailPropertiesDlg.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QLabel>
#include <QTextEdit>
#include <QtTest>

namespace {

PhotoAlbumImage pictureNamed(const QString &name)
{
    PhotoAlbumImage image;
    image.setImageName(name);
    return image;
}

// Setting a combo box's index from code does not send activated, which Qt keeps for a choice made
// by the user, so it is emitted by hand. A value absent from the list fails the check and leaves
// the combo as it was.
void pick(PickerComboListIntWidget *combo, int value)
{
    const int index = combo->findData(value);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Size of the preview in the picture item's own coordinates. The expected frames and percentages
// below are derived from it, so the tests do not depend on how large the dialog makes its preview.
QSizeF previewSize(PhotoAlbumThumbnailPropertiesDlg &dialog)
{
    return dialog.backgroundItem()->boundingRect().size();
}

} // namespace

// There are no fields: each test builds its own objects, so the order of the tests does not
// matter.
class TestAlbumThumbnailDialog : public QObject
{
    Q_OBJECT
private slots:
    void firstCropIsTheCentredSquare();
    void squareCrops_data();
    void squareCrops();
    void frameStaysInsideThePreview_data();
    void frameStaysInsideThePreview();
    void quarterTurns();
    void textsPerLanguage();
    void linkAndCancel();
    void unreadablePictureKeepsItsCrop();
};

// The dialog is neither shown nor accepted here, so the crop that is read comes from construction
// alone.
void TestAlbumThumbnailDialog::firstCropIsTheCentredSquare()
{
    ImageKindSite site;
    site.writePicture(QStringLiteral("wide.png"), QSize(800, 600), Qt::red);
    QWidget window; // lends the dialog its site, as the main window does
    WidgetSite::lend(&window, &site.project);
    PhotoAlbumThumbnailPropertiesDlg dialog(&window, QStringLiteral("en"), pictureNamed(QStringLiteral("wide.png")));
    const QSizeF b = previewSize(dialog);
    QVERIFY(b.width() > 0);
    // The preview must keep the 4:3 shape of the file. The tolerance leaves room for a preview
    // size rounded to whole pixels.
    QVERIFY(qAbs(b.width() / b.height() - 800.0 / 600.0) < 0.01);
    const QRectF crop = dialog.image().thumbnailCrop();
    // The square is two units shorter than the preview's height, and the crop is kept in percent
    // of the preview. For a preview of 400 by 300 the side is 298, which gives x = 51 * 100 / 400
    // = 12.75, y = 0.33, width 74.5 and height 99.33: a square frame has unequal percentages on a
    // picture that is not square.
    const qreal side = b.height() - 2;
    QCOMPARE(crop, QRectF((b.width() - side) / 2 * 100 / b.width(), (b.height() - side) / 2 * 100 / b.height(),
                          side * 100 / b.width(), side * 100 / b.height()));
    // This is the size of the file, not of the scaled preview.
    QCOMPARE(dialog.pictureSize(), QSize(800, 600));
}

void TestAlbumThumbnailDialog::squareCrops_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("20") << 20;
    QTest::newRow("40") << 40;
    QTest::newRow("100") << 100;
}

void TestAlbumThumbnailDialog::squareCrops()
{
    QFETCH(int, percent);
    ImageKindSite site;
    site.writePicture(QStringLiteral("tall.png"), QSize(300, 600), Qt::blue);
    QWidget window; // lends the dialog its site, as the main window does
    WidgetSite::lend(&window, &site.project);
    PhotoAlbumThumbnailPropertiesDlg dialog(&window, QString(), pictureNamed(QStringLiteral("tall.png")));
    pick(dialog.cb_crop_size, percent);
    const QSizeF b = previewSize(dialog);
    // The percentage applies to the width, the shorter side of this tall picture, less the same
    // two units. With a preview 200 wide, 40 gives 80 - 2 = 78, and 100 gives 198, which still
    // fits inside.
    const qreal d = percent * b.width() / 100 - 2;
    QCOMPARE(dialog.cropItem()->sceneGeometry(), QRectF((b.width() - d) / 2, (b.height() - d) / 2, d, d));
    // The list goes back to its first entry once a size is applied, so it works as a command and
    // does not show the current size.
    QCOMPARE(dialog.cb_crop_size->currentIndex(), 0);
    // The crop is written when the dialog is accepted.
    QCOMPARE(dialog.image().thumbnailCrop(), QRectF(0, 0, 0, 0));
    // Moving the frame to the corner makes the accepted crop differ from the centred one, which
    // proves that accept() reads the frame's present position. With a preview of 200 by 400 and d
    // = 78 the crop is 39 percent wide and 19.5 percent high.
    dialog.cropItem()->setPos(0, 0);
    dialog.accept();
    QCOMPARE(dialog.image().thumbnailCrop(), QRectF(0, 0, d * 100 / b.width(), d * 100 / b.height()));
}

// The frame's corner may range from 0 to 100 - 30 = 70 across and from 0 to 80 - 30 = 50 down.
// Each axis is limited on its own, so a valid coordinate is left alone when the other one is
// corrected.
void TestAlbumThumbnailDialog::frameStaysInsideThePreview_data()
{
    QTest::addColumn<QPointF>("proposed");
    QTest::addColumn<QPointF>("expected");
    // Scene 100 x 80, frame 30 x 30.
    QTest::newRow("inside") << QPointF(10, 20) << QPointF(10, 20);
    QTest::newRow("past the left") << QPointF(-15, 20) << QPointF(0, 20);
    QTest::newRow("past the right") << QPointF(90, 20) << QPointF(70, 20);
    QTest::newRow("past the bottom-right") << QPointF(95, 60) << QPointF(70, 50);
    QTest::newRow("past the top") << QPointF(5, -1) << QPointF(5, 0);
}

void TestAlbumThumbnailDialog::frameStaysInsideThePreview()
{
    QFETCH(QPointF, proposed);
    QFETCH(QPointF, expected);
    // Declared before the frame, so it is destroyed after the item that was given its address.
    QGraphicsScene scene(0, 0, 100, 80);
    PhotoAlbumCropRectItem frame(&scene);
    frame.setSceneGeometry(QRectF(0, 0, 30, 30));
    // The item corrects the position itself: pos() read back right after setPos() is already the
    // limited one.
    frame.setPos(proposed);
    QCOMPARE(frame.pos(), expected);
    QPointF corrected = proposed;
    // Asked directly, the same rule must give the same corner and leave the 30 by 30 size
    // unchanged.
    QCOMPARE(frame.constrainedGeometry(corrected), QRectF(expected, QSizeF(30, 30)));
}

void TestAlbumThumbnailDialog::quarterTurns()
{
    ImageKindSite site;
    site.writePicture(QStringLiteral("wide.png"), QSize(800, 600), Qt::red);
    QWidget window; // lends the dialog its site, as the main window does
    WidgetSite::lend(&window, &site.project);
    PhotoAlbumThumbnailPropertiesDlg dialog(&window, QString(), pictureNamed(QStringLiteral("wide.png")));
    dialog.rotateClockwise();
    // The angle is held by the record and by its image reference, and the two must agree after a
    // turn.
    QCOMPARE(dialog.image().rotation(), 90);
    QCOMPARE(dialog.image().imageReference().transformation().rotation(), 90);
    // Turned, the preview is a portrait picture with the full centred square.
    const QSizeF b = previewSize(dialog);
    QVERIFY(b.height() > b.width());
    QVERIFY(qAbs(b.width() / b.height() - 600.0 / 800.0) < 0.01);
    // After the turn the width is the shorter side. For a preview of 300 by 400, d is 298 and the
    // frame starts at (1, 51).
    const qreal d = b.width() - 2;
    QCOMPARE(dialog.cropItem()->sceneGeometry(), QRectF((b.width() - d) / 2, (b.height() - d) / 2, d, d));
    // Three more turns make 90 + 270 = 360, which must be stored as 0. One turn back from 0 must
    // then give 270 and not -90.
    dialog.rotateClockwise();
    dialog.rotateClockwise();
    dialog.rotateClockwise();
    QCOMPARE(dialog.image().rotation(), 0);
    dialog.rotateAntiClockwise();
    QCOMPARE(dialog.image().rotation(), 270);
}

void TestAlbumThumbnailDialog::textsPerLanguage()
{
    ImageKindSite site({QStringLiteral("en"), QStringLiteral("fr")});
    site.writePicture(QStringLiteral("p.png"), QSize(40, 40), Qt::red);
    PhotoAlbumImage image = pictureNamed(QStringLiteral("p.png"));
    // French has texts beforehand and English has none, so the dialog, opened in English, starts
    // with an empty description.
    image.setTexts(QStringLiteral("fr"), PhotoAlbumImageTexts(QStringLiteral("Bonjour"), QStringLiteral("Salut")));
    QWidget window; // lends the dialog its site, as the main window does
    WidgetSite::lend(&window, &site.project);
    PhotoAlbumThumbnailPropertiesDlg dialog(&window, QStringLiteral("en"), image);
    QVERIFY(dialog.cb_language->count() == 2);
    QCOMPARE(dialog.edit_description->toPlainText(), QString());
    // Tags, an ampersand, quotes and a line break must come back exactly as typed, so the text may
    // not be read as HTML on the way.
    dialog.edit_description->setPlainText(QStringLiteral("Hello <b>& 'you'\nthere"));
    dialog.edit_tooltip->setPlainText(QStringLiteral("Hi"));
    // The signal is sent by hand in place of a choice in the list. The dialog has to store the
    // English texts before it loads the French ones, or the second switch would find them lost.
    emit dialog.cb_language->langChanged(QStringLiteral("fr"));
    QCOMPARE(dialog.edit_description->toPlainText(), QStringLiteral("Bonjour"));
    QCOMPARE(dialog.edit_tooltip->toPlainText(), QStringLiteral("Salut"));
    emit dialog.cb_language->langChanged(QStringLiteral("en"));
    QCOMPARE(dialog.edit_description->toPlainText(), QStringLiteral("Hello <b>& 'you'\nthere"));
    dialog.accept();
    QCOMPARE(dialog.image().texts(QStringLiteral("en")).tooltip(), QStringLiteral("Hi"));
    QCOMPARE(dialog.image().texts(QStringLiteral("fr")).description(), QStringLiteral("Bonjour"));
}

void TestAlbumThumbnailDialog::linkAndCancel()
{
    ImageKindSite site;
    site.writePicture(QStringLiteral("p.png"), QSize(40, 40), Qt::red);
    PhotoAlbumImage image = pictureNamed(QStringLiteral("p.png"));
    // The XML form lets one comparison cover what the record stores.
    const QString before = image.toXml(QStringLiteral("i"));
    {
        ScriptedAnswerer answers;
        // Answers are used in the order they were pushed: the first link dialog is accepted with
        // an address, the second is cancelled. If another kind of dialog opened, the cast would
        // give null, no link would be set and the check for a web link would fail.
        answers.push([](const ModalQuestion &question) {
            auto *dialog = qobject_cast<TmsrlLinkDialog *>(question.dialog);
            if (dialog)
                dialog->link.setExternalUrl(QStringLiteral("https://example.org/"));
            return ModalAnswer{QDialog::Accepted, {}, {}};
        });
        answers.pushCode(QDialog::Rejected);
        QWidget window; // lends the dialog its site, as the main window does
        WidgetSite::lend(&window, &site.project);
        PhotoAlbumThumbnailPropertiesDlg dialog(&window, QString(), image);
        dialog.on_pbLinkEdit_clicked();
        QVERIFY(dialog.image().img_link.isWebLink());
        QVERIFY(dialog.lLink->text().contains(QStringLiteral("example.org")));
        // Kept so that the label can be compared after the cancelled edit, which must change
        // nothing.
        const QString shown = dialog.lLink->text();
        dialog.on_pbLinkEdit_clicked();
        QCOMPARE(dialog.lLink->text(), shown);
        // value(0) returns a default entry when no question was asked, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(answers.asked().value(0).id, QStringLiteral("TmsrlLinkDialog"));
        // One more change before reject(), so that the final comparison covers a link and a turn
        // that were both made and then dropped.
        dialog.rotateClockwise();
        dialog.reject();
    }
    // The caller's record is never touched by the dialog.
    QCOMPARE(image.toXml(QStringLiteral("i")), before);
}

// The picture is not written to the site, so the dialog has no preview to measure. Accepting must
// leave the stored crop alone, since percentages of a preview without size would come from a
// division by zero.
void TestAlbumThumbnailDialog::unreadablePictureKeepsItsCrop()
{
    ImageKindSite site;
    PhotoAlbumImage image = pictureNamed(QStringLiteral("missing.png"));
    image.setThumbnailCrop(QRectF(10, 20, 30, 40));
    QWidget window; // lends the dialog its site, as the main window does
    WidgetSite::lend(&window, &site.project);
    PhotoAlbumThumbnailPropertiesDlg dialog(&window, QString(), image);
    dialog.accept();
    QCOMPARE(dialog.image().thumbnailCrop(), QRectF(10, 20, 30, 40));
    // A record without a crop stays without one: no NaN is stored.
    PhotoAlbumThumbnailPropertiesDlg fresh(nullptr, QString(), pictureNamed(QStringLiteral("missing.png")));
    fresh.accept();
    const QRectF crop = fresh.image().thumbnailCrop();
    // Zero divided by zero gives NaN, and NaN differs even from itself, so it is tested with
    // qIsNaN and not by comparison.
    QVERIFY(!qIsNaN(crop.x()) && !qIsNaN(crop.width()));
}

QTEST_MAIN(TestAlbumThumbnailDialog)
#include "test_album_thumbnaildlg.moc"
