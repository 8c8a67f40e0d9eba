// Video and sound on a real canvas, offscreen: sizes of new components, the
// smallest size, what the item paints, and their sheets, each edit one undo
// step that undo takes back, and no binding for another kind.
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "components/playernavbar/NavbarDesignWidgets.h"
#include "components/sound/InspectorSound_design.h"
#include "components/sound/InspectorSound_general.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/sound/TmsrlModuleSound.h"
#include "components/video/InspectorVideo_design.h"
#include "components/video/InspectorVideo_general.h"
#include "components/video/TmsrlDataVideo.h"
#include "components/video/TmsrlModuleVideo.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerColorWidget.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QComboBox>
#include <QPainter>
#include <QStackedWidget>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

// A project and a canvas wired together, made afresh by each test or table row. The canvas is
// given a pointer to the project, so site is declared first: it is built before the canvas and
// destroyed after it.
struct Page
{
    ImageKindSite site;
    CanvasFixture canvas;

    Page() { canvas.wireSite(&site.project); }
    // A stored component of 300 x 200 (one the user adds gets the kind's size).
    WysiwygComponent *add(const QString &type, int x = 20)
    {
        // The type must name a kind derived from WysiwygComponentData, as the result of the cast
        // below is used unchecked. This object is deleted when the method returns, so callers
        // reach the component's data through the returned item.
        std::unique_ptr<XmlMapping> stored = XmlMapping::createInstance(type);
        auto *data = dynamic_cast<WysiwygComponentData *>(stored.get());
        data->setSize(QSize(300, 200));
        const QPoint position(x, 20);
        WysiwygComponent *item = canvas.scene()->addComponentFromData(data, QStringLiteral("read"), &position, false);
        // Sheets are refreshed from the module's working copy, while the tests read and write
        // componentData(). Copying here makes both agree before anything is selected.
        item->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(item->componentData()));
        // This makes the view build its inspector again, so a sheet pointer fetched before a call
        // of add() must be fetched anew afterwards.
        canvas.view()->reinitialize();
        return item;
    }
    WysiwygInspector *inspector() const { return canvas.view()->inspector(); }
    template <typename Sheet>
    Sheet *sheet() const
    {
        // The inspector finds a sheet by its class name, taken here from the meta object, so the
        // template argument must be a class with Q_OBJECT. The result is null if the sheet found
        // is not of that class.
        return qobject_cast<Sheet *>(inspector()->sheet(QString::fromLatin1(Sheet::staticMetaObject.className())));
    }
    void select(const QList<WysiwygComponent *> &items) { canvas.select(items); }
    // The undo position: an edit after an undo replaces the undone step.
    int steps() { return canvas.scene()->undoStack()->index(); }
    // Pending events are handled before returning, so that a test's next check sees what the undo
    // set in motion.
    void undo()
    {
        canvas.scene()->undoStack()->undo();
        QCoreApplication::processEvents();
    }
};

// Chooses an entry the way a user does, looked up by its data and not its text: volume 45 is entry
// 9 in a list that goes up in fives. A failed QVERIFY leaves only this helper; the test is marked
// as failed and goes on after the call.
void activate(QComboBox *combo, int data)
{
    const int index = combo->findData(data);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is sent by hand.
    emit combo->activated(index);
    QCoreApplication::processEvents();
}

// Paints through the module and not the scene, so the image is in the item's own coordinates with
// 0,0 at its top left. Its size is the geometry at the time of the call; a test that wants another
// size must set it first.
QImage paintedItem(WysiwygComponent *item)
{
    const QSize size = item->componentData()->geometry().size;
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->module()->paint(&painter);
    return image;
}

// Gives a reference into the component's own settings, so writing through it changes the component
// directly and makes no undo step. Data that is not a video is taken for a sound without a check;
// no other kind may be passed.
PlayerNavbarSettings &barOf(WysiwygComponentData *data)
{
    if (auto *video = dynamic_cast<TmsrlDataVideo *>(data))
        return video->settings().navbar_graphic;
    return static_cast<TmsrlDataSound *>(data)->settings().navbar_graphic;
}

// The bar's design widgets of the sheet that edits them for a kind.
const NavbarDesignWidgets *designOf(const Page &page, const QString &type, bool designSheet)
{
    // For a sound designSheet has no effect, as its bar is edited on the design sheet alone. A
    // video has these widgets on two sheets, and the flag picks one. The widgets belong to the
    // sheet, so the pointer is good only as long as the sheet lives.
    if (type == QLatin1String("TmsrlDataSound"))
        return page.sheet<InspectorSound_design>()->navbar.get();
    if (designSheet)
        return page.sheet<InspectorVideo_design>()->navbar.get();
    return page.sheet<InspectorVideo_general>()->navbar.get();
}

using Edit = std::function<void(Page &, const NavbarDesignWidgets &)>;
using Check = std::function<bool(WysiwygComponentData *)>;

} // namespace

// Each test works on its own Page. Paint tests change the settings directly and compare images;
// sheet tests select an item, operate a widget, then look at the component's data and the undo
// position. barEdits runs one body over a table that pairs an edit with the check that must hold
// after it.
class TestPlayerCanvas : public QObject
{
    Q_OBJECT
private slots:
    void newComponents_data();
    void newComponents();
    void videoPaint();
    void soundPaint();
    void videoGeneralSheet();
    void soundGeneralSheet();
    void barEdits_data();
    void barEdits();
    void otherKindsNeverBound();
};

void TestPlayerCanvas::newComponents_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QStringList>("sheets");
    // The video does not list its design sheet here, which is why barEdits has to bind that one by
    // hand.
    QTest::newRow("video") << "TmsrlDataVideo" << QSize(260, 220) << QSize(100, 100)
                           << QStringList{"InspectorVideo_general", "InspectorGeometry"};
    QTest::newRow("sound") << "TmsrlDataSound" << QSize(290, 25) << QSize(100, 15)
                           << QStringList{"InspectorSound_general", "InspectorSound_design", "InspectorGeometry"};
}

void TestPlayerCanvas::newComponents()
{
    QFETCH(QString, type);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QStringList, sheets);
    Page page;
    // A component added this way starts with its kind's own size, unlike one from Page::add(),
    // which is given 300 x 200 beforehand.
    WysiwygComponent *item = page.canvas.scene()->addNewComponent(type);
    QVERIFY(item);
    QCOMPARE(item->componentData()->geometry().size, size);
    QCOMPARE(item->minimumSize(), minimum);
    QCOMPARE(item->module()->sheetNames(), sheets);
    // A stored component keeps its size.
    WysiwygComponent *stored = page.add(type, 400);
    QCOMPARE(stored->componentData()->geometry().size, QSize(300, 200));
    QCOMPARE(stored->minimumSize(), minimum);
}

void TestPlayerCanvas::videoPaint()
{
    Page page;
    WysiwygComponent *item = page.add(QStringLiteral("TmsrlDataVideo"));
    auto *video = static_cast<TmsrlDataVideo *>(item->componentData());
    // Being a reference, bar lets the later changes reach the component at once; the next
    // paintedItem() call shows them.
    PlayerNavbarSettings &bar = video->settings().navbar_graphic;
    bar.nav_border_col = TmsrlColor(QColor(255, 255, 0));
    bar.nav_bg_col_1 = bar.nav_bg_col_2 = TmsrlColor(QColor(0, 0, 255));

    // Taken after the colours are set and before the type changes, so the type is the only
    // difference between the two images.
    const QImage online = paintedItem(item);
    video->settings().type = VideoSettings::FlashVideo;
    const QImage flash = paintedItem(item);
    // The bar: 30 pixels filled from height - 31; its outline closes on the last row.
    QCOMPARE(flash.pixel(150, 200 - 31), qRgb(255, 255, 0));
    // With a height of 200 the bar's upper outline is on row 169, the fill reaches row 198 and the
    // lower outline takes row 199, the last one. Starting at height - 30 would push that lower
    // line out of the item.
    QCOMPARE(flash.pixel(150, 200 - 2), qRgb(0, 0, 255));
    QCOMPARE(flash.pixel(52, 200 - 12), qRgb(0, 0, 255));
    QCOMPARE(flash.pixel(150, 199), qRgb(255, 255, 0));
    // Rows 0 to 168 are equal in both images, so the bar changes nothing above its own first row.
    QCOMPARE(flash.copy(0, 0, 300, 200 - 31), online.copy(0, 0, 300, 200 - 31));
    // The same point is the bar's background for the Flash type, so this shows that an online
    // video gets no bar, although is_visible is still true.
    QVERIFY(online.pixel(52, 200 - 12) != qRgb(0, 0, 255));
    // A hidden bar leaves only the icon.
    bar.is_visible = false;
    QCOMPARE(paintedItem(item), online);
}

void TestPlayerCanvas::soundPaint()
{
    Page page;
    WysiwygComponent *item = page.add(QStringLiteral("TmsrlDataSound"));
    auto *sound = static_cast<TmsrlDataSound *>(item->componentData());
    // add() has made the item 300 x 200. It is set to the size of a new sound before painting,
    // because the image takes its size from the geometry.
    sound->setSize(QSize(290, 25));
    PlayerNavbarSettings &bar = sound->settings().navbar_graphic;
    bar.nav_border_col = TmsrlColor(QColor(255, 255, 0));
    bar.nav_bg_col_1 = bar.nav_bg_col_2 = TmsrlColor(QColor(0, 0, 255));
    const QImage shown = paintedItem(item);
    QCOMPARE(shown.pixel(150, 0), qRgb(255, 255, 0));
    QCOMPARE(shown.pixel(0, 15), qRgb(255, 255, 0));
    // The bar is as high as the item, 25, which is under 30. Its lower outline would be on row 25,
    // outside the image, so the last row shows the fill, unlike in the video.
    QCOMPARE(shown.pixel(150, 24), qRgb(0, 0, 255));
    QCOMPARE(shown.pixel(45, 15), qRgb(0, 0, 255));
    bar.is_visible = false;
    const QImage icon = paintedItem(item);
    // This point was bar background a moment ago. Any other value here means that the bar is gone
    // and not just drawn without its controls.
    QVERIFY(icon.pixel(45, 15) != qRgb(0, 0, 255));
    QVERIFY(icon != shown);
}

void TestPlayerCanvas::videoGeneralSheet()
{
    Page page;
    WysiwygComponent *item = page.add(QStringLiteral("TmsrlDataVideo"));
    auto *video = static_cast<TmsrlDataVideo *>(item->componentData());
    // Selecting the item is what ties the sheet's widgets to it, so it comes before any use of the
    // sheet.
    page.select({item});
    auto *sheet = page.sheet<InspectorVideo_general>();
    QVERIFY(sheet);
    QCOMPARE(sheet->objectName(), QStringLiteral("inspect_video_generalClass"));
    QCOMPARE(sheet->iconFileName(), QStringLiteral("inspect_video_general.png"));
    QCOMPARE(sheet->preferredHeight(), 480);
    QCOMPARE(sheet->cb_default_volume->count(), 21);
    QCOMPARE(sheet->cb_default_volume->itemText(20), QStringLiteral("100%"));
    // The list runs from 0 to 100 in steps of 5, which makes 21 entries: entry 3 carries 15 and
    // entry 20 reads 100%.
    QCOMPARE(sheet->cb_default_volume->itemData(3).toInt(), 15);
    // Compared for equality, so allowing a further kind of link fails here just as dropping one of
    // these two does.
    QCOMPARE(sheet->link_widget->allowedLinkTypes(), TmsrlLinkWidget::AllowFile | TmsrlLinkWidget::AllowWeb);
    QCOMPARE(sheet->stackedWidget->currentWidget()->objectName(), QStringLiteral("page_video_online"));

    // The type: the page switches at once, one undo step, undo takes it back.
    int steps = page.steps();
    activate(sheet->cb_type_video, VideoSettings::FlashVideo);
    QCOMPARE(video->settings().type, int(VideoSettings::FlashVideo));
    QCOMPARE(sheet->stackedWidget->currentWidget()->objectName(), QStringLiteral("page_video_flv"));
    QCOMPARE(page.steps(), steps + 1);
    page.undo();
    QCOMPARE(video->settings().type, int(VideoSettings::OnlineVideo));
    page.select({item}); // the canvas leaves the sheets as they are after an undo
    QCOMPARE(sheet->stackedWidget->currentWidget()->objectName(), QStringLiteral("page_video_online"));

    steps = page.steps();
    // Setting the whole text at once counts as a single edit, hence one undo step for the complete
    // address.
    sheet->edit_online_code->setPlainText(QStringLiteral("http://www.youtube.com/watch?v=x"));
    QCoreApplication::processEvents();
    QCOMPARE(video->settings().online_code, QStringLiteral("http://www.youtube.com/watch?v=x"));
    QCOMPARE(page.steps(), steps + 1);
    page.undo();
    QVERIFY(video->settings().online_code.isEmpty());

    steps = page.steps();
    activate(sheet->cb_default_volume, 45);
    QCOMPARE(video->settings().default_volume, 45);
    QCOMPARE(page.steps(), steps + 1);
    page.undo();
    QCOMPARE(video->settings().default_volume, 100);

    steps = page.steps();
    // The link widget reports its value as XML, so a link is built and serialised here and the
    // widget's signal is sent directly, with no need to go through its own controls.
    HyperLink link;
    link.setType(HyperLink::FileLink);
    link.setUrl(QStringLiteral("clip.webm"));
    emit sheet->link_widget->valueXmlChanged(link.toXml(QStringLiteral("dump")));
    QCoreApplication::processEvents();
    QCOMPARE(video->settings().file.url(), QStringLiteral("clip.webm"));
    QCOMPARE(page.steps(), steps + 1);
    page.undo();
    QVERIFY(!video->settings().file.isDefined());

    for (PickerBoolCheckWidget *box : {sheet->option_play_at_startup, sheet->option_loop_play}) {
        steps = page.steps();
        box->click();
        QCoreApplication::processEvents();
        QCOMPARE(page.steps(), steps + 1);
        // For two bools, unequal means that exactly one is set: a click on either box must turn on
        // its own option and leave the other off.
        QVERIFY(video->settings().option_autoplay != video->settings().option_loop);
        page.undo();
        QVERIFY(!video->settings().option_autoplay && !video->settings().option_loop);
        // The undo does not refresh the sheet, so the item is selected again; otherwise the next
        // round would start with the first box still ticked.
        page.select({item});
    }

    // Two videos of different volumes: no volume shown.
    WysiwygComponent *other = page.add(QStringLiteral("TmsrlDataVideo"), 400);
    static_cast<TmsrlDataVideo *>(other->componentData())->settings().default_volume = 20;
    // add() filled the working copy before the volume was changed to 20. Without this second copy
    // the sheet would be given 100 for both videos and would have a common value to show.
    other->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(other->componentData()));
    page.select({item, other});
    sheet = page.sheet<InspectorVideo_general>(); // the view made its inspector again
    // One video holds 100 and the other 20. Both are on the list, so an empty box can only come
    // from the two values differing.
    QCOMPARE(sheet->cb_default_volume->currentIndex(), -1);
}

void TestPlayerCanvas::soundGeneralSheet()
{
    Page page;
    WysiwygComponent *item = page.add(QStringLiteral("TmsrlDataSound"));
    auto *sound = static_cast<TmsrlDataSound *>(item->componentData());
    page.select({item});
    auto *sheet = page.sheet<InspectorSound_general>();
    QVERIFY(sheet);
    QCOMPARE(sheet->objectName(), QStringLiteral("inspect_sound_generalClass"));
    QCOMPARE(sheet->cb_default_volume->count(), 21);
    // A sound starts at full volume, and the sheet shows it as soon as the item is selected.
    QCOMPARE(sheet->cb_default_volume->currentData().toInt(), 100);
    QCOMPARE(sheet->link_widget->allowedLinkTypes(), TmsrlLinkWidget::AllowFile | TmsrlLinkWidget::AllowWeb);

    int steps = page.steps();
    activate(sheet->cb_default_volume, 5);
    QCOMPARE(sound->settings().default_volume, 5);
    QCOMPARE(page.steps(), steps + 1);
    page.undo();
    QCOMPARE(sound->settings().default_volume, 100);

    steps = page.steps();
    sheet->option_play_at_startup->click();
    QCoreApplication::processEvents();
    // The option starts off, so one click turns it on, and the undo below must bring it back to
    // off.
    QVERIFY(sound->settings().option_autoplay);
    QCOMPARE(page.steps(), steps + 1);
    page.undo();
    QVERIFY(!sound->settings().option_autoplay);

    // A stored volume that is not on the list shows no entry, not the one
    // the list showed for the component selected before.
    WysiwygComponent *loud = page.add(QStringLiteral("TmsrlDataSound"), 400);
    static_cast<TmsrlDataSound *>(loud->componentData())->settings().default_volume = 5;
    loud->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(loud->componentData()));
    // 33 is no multiple of 5, so the list has no entry for it. It goes straight into the data and
    // then the working copy, since the sheet offers no way to choose it.
    sound->settings().default_volume = 33;
    item->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(item->componentData()));
    // The order matters: the sound with volume 5 is shown first, so that the box holds a real
    // entry which a failed lookup for 33 could leave standing.
    page.select({loud});
    sheet = page.sheet<InspectorSound_general>(); // the view made its inspector again
    QCOMPARE(sheet->cb_default_volume->currentData().toInt(), 5);
    page.select({item});
    QCOMPARE(sheet->cb_default_volume->currentIndex(), -1);
}

// Each row joins an edit of one widget to a check of the one field it must change. Both are stored
// as functions and run later by barEdits, after this function has returned, so the lambdas capture
// colours and member pointers by value.
void TestPlayerCanvas::barEdits_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("designSheet");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Check>("changed");
    const QColor red(200, 10, 10);
    // Takes a pointer to a member and not a widget, because no sheet exists yet when the table is
    // built. The picker's signal is sent directly, as if a colour had just been chosen.
    const auto colour = [red](PickerColorWidget *NavbarDesignWidgets::*picker) {
        return Edit([red, picker](Page &, const NavbarDesignWidgets &w) { emit(w.*picker)->colorChanged(red); });
    };
    // The red used differs from every default colour of the bar, so a field that the edit missed
    // cannot pass.
    const auto isRed = [red](TmsrlColor PlayerNavbarSettings::*field) {
        return Check([red, field](WysiwygComponentData *d) { return (barOf(d).*field).toQColor() == red; });
    };
    // This sets a fixed state, while the click() edits below flip the present one. Both rely on
    // the defaults: the bar, volume control and button gradient start on, so each edit turns
    // something off.
    const Edit hideBar = [](Page &, const NavbarDesignWidgets &w) { w.display_navbar->setChecked(false); };
    const Check barHidden = [](WysiwygComponentData *d) { return !barOf(d).is_visible; };
    const Edit noVolume = [](Page &, const NavbarDesignWidgets &w) { w.cb_display_volume_control->click(); };
    const Check volumeOff = [](WysiwygComponentData *d) { return !barOf(d).nav_display_vol_control; };
    const Edit flatButtons = [](Page &, const NavbarDesignWidgets &w) { w.cb_display_button_gradient->click(); };
    const Check gradientOff = [](WysiwygComponentData *d) { return !barOf(d).nav_display_button_gradient; };
    for (const QString &type : {QStringLiteral("TmsrlDataSound"), QStringLiteral("TmsrlDataVideo")}) {
        // The UTF-8 bytes are kept in a named variable because addRow takes a plain char pointer,
        // which must stay valid during each call.
        const QByteArray t = type.toUtf8();
        QTest::addRow("%s: bar hidden", t.constData()) << type << false << hideBar << barHidden;
        QTest::addRow("%s: volume control", t.constData()) << type << false << noVolume << volumeOff;
        QTest::addRow("%s: button gradient", t.constData()) << type << false << flatButtons << gradientOff;
        QTest::addRow("%s: button colour", t.constData())
            << type << false << colour(&NavbarDesignWidgets::bt_button_text_color1) << isRed(&PlayerNavbarSettings::main_col_icon);
        QTest::addRow("%s: colour under the mouse", t.constData())
            << type << false << colour(&NavbarDesignWidgets::bt_button_text_color2)
            << isRed(&PlayerNavbarSettings::main_col_icon_over);
        QTest::addRow("%s: start gradient", t.constData())
            << type << false << colour(&NavbarDesignWidgets::nav_bg_color1) << isRed(&PlayerNavbarSettings::nav_bg_col_1);
        QTest::addRow("%s: end gradient", t.constData())
            << type << false << colour(&NavbarDesignWidgets::nav_bg_color2) << isRed(&PlayerNavbarSettings::nav_bg_col_2);
        QTest::addRow("%s: border", t.constData())
            << type << false << colour(&NavbarDesignWidgets::bt_nav_border_color)
            << isRed(&PlayerNavbarSettings::nav_border_col);
        QTest::addRow("%s: progress cursor", t.constData())
            << type << false << colour(&NavbarDesignWidgets::bt_color_progress_bar_cursor)
            << isRed(&PlayerNavbarSettings::color_progress_cursor);
        QTest::addRow("%s: separator", t.constData())
            << type << false << colour(&NavbarDesignWidgets::bt_color_separator)
            << isRed(&PlayerNavbarSettings::nav_col_separator);
    }
    // Only a video gets this row. The flag starts false, so the click turns it on.
    QTest::newRow("video: automatic display")
        << QStringLiteral("TmsrlDataVideo") << false
        << Edit([](Page &, const NavbarDesignWidgets &w) { w.show_navbar_automatically->click(); })
        << Check([](WysiwygComponentData *d) { return barOf(d).show_navbar_automatically; });
    // The video's own design sheet edits the same fields.
    QTest::newRow("video design sheet: separator")
        << QStringLiteral("TmsrlDataVideo") << true << colour(&NavbarDesignWidgets::bt_color_separator)
        << isRed(&PlayerNavbarSettings::nav_col_separator);
}

void TestPlayerCanvas::barEdits()
{
    QFETCH(QString, type);
    QFETCH(bool, designSheet);
    QFETCH(Edit, edit);
    QFETCH(Check, changed);
    Page page;
    WysiwygComponent *item = page.add(type);
    // Recorded before the item is selected, so the comparison at the end would also catch a change
    // made by merely selecting it or binding the sheet.
    const QString before = item->componentData()->toXml(QStringLiteral("dump"));
    page.select({item});
    const NavbarDesignWidgets *widgets = designOf(page, type, designSheet);
    if (designSheet) {
        // The video does not name this sheet; bind it the way the inspector would.
        auto *sheet = page.sheet<InspectorVideo_design>();
        // The sheet is given its scene, stripped of old bindings and handed the module before
        // refresh() loads the values, all ahead of the edit.
        sheet->setScene(page.canvas.scene());
        sheet->clearBindings();
        sheet->addModule(item->module());
        sheet->refresh(item->module()->workingCopy(), item->module());
    }
    // Read after the binding, so that the difference counts the edit alone.
    const int steps = page.steps();
    edit(page, *widgets);
    QCoreApplication::processEvents();
    // The check looks at the component's data and not the working copy, so the edit must have got
    // all the way through to the component.
    QVERIFY(changed(item->componentData()));
    QCOMPARE(page.steps(), steps + 1);
    // Nothing else changed: undo gives the very component back.
    page.undo();
    QCOMPARE(item->componentData()->toXml(QStringLiteral("dump")), before);
}

void TestPlayerCanvas::otherKindsNeverBound()
{
    Page page;
    // Both items are added before any sheet is fetched, as each add() makes the view build its
    // inspector again and would leave earlier sheet pointers stale.
    WysiwygComponent *video = page.add(QStringLiteral("TmsrlDataVideo"));
    WysiwygComponent *sound = page.add(QStringLiteral("TmsrlDataSound"), 400);
    // The sound's sheets given a video (and the video's a sound) bind nothing.
    struct Case
    {
        WysiwygInspectorSheet *sheet;
        WysiwygComponent *item;
    };
    // Each sheet is paired with an item of the kind it does not edit: the sound's two sheets with
    // the video, the video's two with the sound.
    const QList<Case> cases{{page.sheet<InspectorSound_general>(), video},
                            {page.sheet<InspectorSound_design>(), video},
                            {page.sheet<InspectorVideo_general>(), sound},
                            {page.sheet<InspectorVideo_design>(), sound}};
    for (const Case &c : cases) {
        QVERIFY(c.sheet);
        // Bindings left from before are dropped first, so any found after the refresh were made by
        // the refresh itself.
        c.sheet->clearBindings();
        c.sheet->refresh(c.item->module()->workingCopy(), c.item->module());
        // findChildren() searches the whole tree below the sheet, so widgets nested in groups and
        // stacked pages are checked too, and the message names the widget that was bound.
        for (QWidget *w : c.sheet->findChildren<QWidget *>())
            QVERIFY2(c.sheet->manager()->boundFields(w).isEmpty(), qPrintable(w->objectName()));
    }
}

QTEST_MAIN(TestPlayerCanvas)
#include "test_player_canvas.moc"
