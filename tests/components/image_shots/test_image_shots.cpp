// A page with an image (roll-over, border, rounded corners, shadow, link)
// and its inspector sheet, drawn by the real widgets. With PAVOLINE_SHOT_DIR
// set (run under Xvfb) the pictures are saved there to be looked at.
#include "CanvasFixture.h"
#include "ImageKindSite.h"

#include "components/image/InspectorImage_general.h"
#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "components/image/TmsrlModuleImage.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtTest>

// Fills one image box with a painted landscape, leaves a second at its defaults, then grabs the
// canvas and the inspector as pictures. The new settings travel as XML: a copy of the box's data
// is changed and pushed through the scene, after which the box's module loads the picture. The
// grabs therefore come only once a load has been applied and the image sheet is selected. A single
// pixel of the canvas decides whether the picture was drawn.
class TestImageShots : public QObject
{
    Q_OBJECT
private slots:
    void canvasAndSheet();
};

void TestImageShots::canvasAndSheet()
{
    ImageKindSite site;
    {
        QImage picture(480, 320, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 0, 320);
        sky.setColorAt(0, QColor(70, 140, 220));
        sky.setColorAt(1, QColor(200, 230, 250));
        painter.fillRect(picture.rect(), sky);
        painter.setBrush(QColor(250, 210, 60));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(360, 90), 45, 45);
        painter.setBrush(QColor(60, 140, 70));
        painter.drawPolygon(QPolygon({ QPoint(0, 320), QPoint(140, 150), QPoint(260, 260), QPoint(340, 190),
                                       QPoint(480, 320) }));
        // The painter is still in scope when the picture is saved, so it is ended by hand first.
        painter.end();
        picture.save(site.imagesFolder() + QStringLiteral("landscape.jpg"));
        site.writePicture(QStringLiteral("over.png"), QSize(48, 32), QColor(220, 60, 60));
    }
    CanvasFixture canvas(640, 420);
    canvas.wireSite(&site.project);
    WysiwygComponent *item = canvas.addBox(60, 50, 300, 200, QStringLiteral("TmsrlDataImage"));
    WysiwygComponent *empty = canvas.addBox(420, 60, 140, 140, QStringLiteral("TmsrlDataImage"));
    Q_UNUSED(empty);
    auto *data = static_cast<TmsrlDataImage *>(item->componentData());
    // Changes go to a copy, so the box's own data stays as it was until the scene is given the
    // push below.
    TmsrlDataImage copy;
    copy.fromXml(data->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
    copy.roll_over.setImage(QStringLiteral("landscape.jpg"));
    copy.roll_over.img_over = ImageReference(QStringLiteral("over.png"));
    copy.background().setBorderSize(6);
    copy.background().borderColor().setColor(QColor(40, 50, 80));
    copy.background().setCornerSize(25);
    copy.type_effect = TmsrlDataImage::ShadowEffect;
    copy.link.setType(HyperLink::WebLink);
    copy.link.setUrl(QStringLiteral("http://example.org/"));
    copy.languageData(QString())->toolip = QStringLiteral("Summer");
    canvas.scene()->pushPropertiesChanged({ item }, { copy.toXml(QStringLiteral("dump")) });
    auto *module = static_cast<TmsrlModuleImage *>(item->module());
    // The load may finish after the push has returned; the macro keeps events running and gives up
    // after ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(module->loadsApplied() > 0, 10000);

    canvas.view()->reinitialize();
    item->setSelected(true);
    canvas.scene()->selectionChange(true);
    canvas.view()->showInspector();
    WysiwygInspector *inspector = canvas.view()->inspector();
    auto *sheet = qobject_cast<InspectorImage_general *>(inspector->sheet(QStringLiteral("InspectorImage_general")));
    // The cast gives null for an absent sheet or one of another class, and the test stops here
    // before the pointer is used.
    QVERIFY(sheet);
    inspector->selectSheet(sheet);
    QTest::qWait(300);

    const QImage page = canvas.view()->grab().toImage();
    const QImage sheetShot = inspector->grab().toImage();
    QVERIFY(!page.isNull());
    QVERIFY(!sheetShot.isNull());
    // The picture's inside shows on the canvas: somewhere, a pixel of the sky.
    const QPoint centre = canvas.view()->mapFromScene(QPointF(210, 100));
    // With the box at (60, 50) and 300 wide, x 210 is its middle and y 100 lies 50 below its top:
    // left of the sun and above the hills.
    const QColor sky = page.pixelColor(centre);
    // The sky runs from (70, 140, 220) to (200, 230, 250), so blue exceeds red at every height and
    // no exact shade has to survive scaling and JPEG. A white pixel, with red equal to blue,
    // fails.
    QVERIFY2(sky.blue() > sky.red(), qPrintable(sky.name()));

    const QByteArray folder = qgetenv("PAVOLINE_SHOT_DIR");
    if (!folder.isEmpty()) {
        page.save(QString::fromLocal8Bit(folder) + QStringLiteral("/image_canvas.png"));
        sheetShot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/image_sheet.png"));
    }
}

QTEST_MAIN(TestImageShots)
#include "test_image_shots.moc"
