// The media kinds on a page and their sheets, drawn by the real widgets.
// With PAVOLINE_SHOT_DIR set (run under Xvfb) the pictures are saved there
// to be looked at.
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "components/flash/InspectorFlash_variables.h"
#include "components/flash/TmsrlDataFlash.h"
#include "components/flashvars/UIFlashVariablesEditor.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/video/InspectorVideo_general.h"
#include "components/video/TmsrlDataVideo.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QComboBox>
#include <functional>
#include <QTabWidget>
#include <QtTest>

// Puts five media boxes on a canvas, changes their data through the scene, then selects three of
// them in turn and grabs the inspector's sheets. Each picture follows the same order: change the
// selection, tell the scene, pick a sheet, let the event loop run, grab. Most of the result is for
// the eye; the checks cover the presence of the sheets, one combo box and the number of Flash
// variables.
class TestPlayerShots : public QObject
{
    Q_OBJECT
private slots:
    void canvasAndSheets();
};

namespace {

void save(const QImage &image, const QString &name)
{
    // An unset or empty variable means no files are written, and the test still runs its checks.
    // The folder must exist beforehand, since QImage::save creates none.
    const QByteArray folder = qgetenv("PAVOLINE_SHOT_DIR");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

template <typename Data>
Data *edit(CanvasFixture &canvas, WysiwygComponent *item, const std::function<void(Data &)> &change)
{
    // The change is made on a copy built from the item's XML and handed to the scene as new XML,
    // so the item's own data is not written to directly. The caller must name the Data type that
    // matches the item, because the cast at the end checks nothing.
    Data copy;
    copy.fromXml(item->componentData()->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
    change(copy);
    canvas.scene()->pushPropertiesChanged({item}, {copy.toXml(QStringLiteral("dump"))});
    return static_cast<Data *>(item->componentData());
}

} // namespace

void TestPlayerShots::canvasAndSheets()
{
    // Declared before the canvas, which is given a pointer to its project, so the canvas is
    // destroyed first.
    ImageKindSite site;
    CanvasFixture canvas(760, 420);
    canvas.wireSite(&site.project);
    // Despite its name this box holds a video with a file; the Flash movie is the box called
    // movie.
    WysiwygComponent *flash = canvas.addBox(20, 20, 300, 220, QStringLiteral("TmsrlDataVideo"));
    WysiwygComponent *online = canvas.addBox(350, 20, 260, 220, QStringLiteral("TmsrlDataVideo"));
    WysiwygComponent *sound = canvas.addBox(20, 280, 290, 25, QStringLiteral("TmsrlDataSound"));
    WysiwygComponent *hidden = canvas.addBox(350, 280, 290, 60, QStringLiteral("TmsrlDataSound"));
    WysiwygComponent *movie = canvas.addBox(640, 20, 110, 110, QStringLiteral("TmsrlDataFlash"));
    edit<TmsrlDataFlash>(canvas, movie, [](TmsrlDataFlash &f) {
        f.comp_desc = QStringLiteral("Intro");
        f.file.setType(HyperLink::FileLink);
        f.file.setUrl(QStringLiteral("game.swf"));
        // Two variables are added, the number that the variables sheet is asked for later; the
        // second has a space and an ampersand in its value.
        f.flash_vars.append(FlashVariable(QStringLiteral("level"), QStringLiteral("2")));
        f.flash_vars.append(FlashVariable(QStringLiteral("player"), QStringLiteral("Ann & Bob")));
    });
    edit<TmsrlDataVideo>(canvas, flash, [](TmsrlDataVideo &v) {
        v.settings().type = VideoSettings::FlashVideo;
        v.settings().file.setType(HyperLink::FileLink);
        v.settings().file.setUrl(QStringLiteral("clip.webm"));
    });
    // The type is left at its default, which is what the combo box check further down relies on.
    edit<TmsrlDataVideo>(canvas, online, [](TmsrlDataVideo &v) {
        v.settings().online_code = QStringLiteral("http://www.youtube.com/watch?v=abc");
    });
    edit<TmsrlDataSound>(canvas, sound, [](TmsrlDataSound &s) {
        s.settings().navbar_graphic.main_col_icon = TmsrlColor(QColor(250, 200, 60));
    });
    // This box is not selected later, so it shows in the canvas picture and has no sheet picture.
    edit<TmsrlDataSound>(canvas, hidden, [](TmsrlDataSound &s) { s.settings().navbar_graphic.is_visible = false; });

    canvas.view()->reinitialize();
    flash->setSelected(true);
    // setSelected marks the item and this call passes the new selection on; the later switches
    // repeat the pair.
    canvas.scene()->selectionChange(true);
    canvas.view()->showInspector();
    WysiwygInspector *inspector = canvas.view()->inspector();
    // The cast gives null for a missing sheet or one of another class, and the check stops the
    // test before it is used.
    auto *video = qobject_cast<InspectorVideo_general *>(inspector->sheet(QStringLiteral("InspectorVideo_general")));
    QVERIFY(video);
    inspector->selectSheet(video);
    // Lets the event loop run so that pending layout and painting are done before the grab.
    QTest::qWait(300);
    const QImage page = canvas.view()->grab().toImage();
    QVERIFY(!page.isNull());
    save(page, QStringLiteral("player_canvas"));
    save(inspector->grab().toImage(), QStringLiteral("video_general_file"));
    video->tabWidget->setCurrentIndex(1);
    QTest::qWait(200);
    save(inspector->grab().toImage(), QStringLiteral("video_general_design"));

    // The new item is selected before the old one is released, and the scene is told once both are
    // settled.
    online->setSelected(true);
    flash->setSelected(false);
    canvas.scene()->selectionChange(true);
    QTest::qWait(200);
    // The sheet now has to describe the online video and no longer the one with a file.
    QCOMPARE(video->cb_type_video->currentIndex(), 0);
    save(inspector->grab().toImage(), QStringLiteral("video_general_online"));

    online->setSelected(false);
    movie->setSelected(true);
    canvas.scene()->selectionChange(true);
    // Each name serves both to look up the sheet and to name its picture.
    for (const char *name : {"InspectorFlash_general", "InspectorFlash_variables"}) {
        WysiwygInspectorSheet *sheet = inspector->sheet(QLatin1String(name));
        QVERIFY(sheet);
        inspector->selectSheet(sheet);
        QTest::qWait(200);
        save(inspector->grab().toImage(), QLatin1String(name));
    }
    auto *variables = qobject_cast<InspectorFlash_variables *>(inspector->sheet(QStringLiteral("InspectorFlash_variables")));
    // Both variables added through edit have reached the editor widget.
    QCOMPARE(variables->fveVarsEditor->variables().count(), 2);

    movie->setSelected(false);
    sound->setSelected(true);
    canvas.scene()->selectionChange(true);
    for (const char *name : {"InspectorSound_general", "InspectorSound_design"}) {
        WysiwygInspectorSheet *sheet = inspector->sheet(QLatin1String(name));
        QVERIFY(sheet);
        inspector->selectSheet(sheet);
        QTest::qWait(200);
        save(inspector->grab().toImage(), QLatin1String(name));
    }
}

QTEST_MAIN(TestPlayerShots)
#include "test_player_shots.moc"
