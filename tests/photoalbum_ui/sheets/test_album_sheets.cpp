// The album's two inspector sheets offscreen on a real canvas in a
// two-language site: pictures added, moved and removed with their texts in
// every language, the picture and layout dialogs (accepted and cancelled),
// the settings pages; each edit one undo step, a cancelled dialog none.
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "ScriptedAnswerer.h"

#include "components/flashvars/UIFlashVariablesEditor.h"
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/ui/AdvancedLayoutPropertiesDlg.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_general.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_settings1.h"
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"
#include "components/photoalbum/ui/PhotoAlbumLayoutCustomScene.h"
#include "components/photoalbum/ui/PhotoAlbumThumbnailPropertiesDlg.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTranslator>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWheelEvent>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Each test builds its own page: the constructor makes a two-language site, a canvas and one
// selected album, so that the inspector's sheets are filled when the test starts. Tests then edit
// through the sheets' own controls, or write data() directly and call select() to have the sheets
// read it again.
struct AlbumPage
{
    // Declared before canvas because canvas is given the address of site.project; members are
    // destroyed in reverse order, so the canvas goes while the project still exists.
    ImageKindSite site{{QStringLiteral("en"), QStringLiteral("fr")}};
    CanvasFixture canvas;
    WysiwygComponent *item = nullptr;
    // What the pictures chooser answers. It is read when the chooser is called, so setting it just
    // before addImage() is enough.
    QStringList chosen;

    AlbumPage()
    {
        canvas.wireSite(&site.project);
        PhotoAlbumPreviewLoader::install();
        // The chooser is replaced by a function that returns chosen without a dialog. It holds
        // this, so it may be called only while the page is alive and at the same address.
        PhotoAlbumUiServices::setImagesChooser(
            [this](QWidget *, const QString &, const QString &) { return chosen; });
        // Real files of 60 x 40 pixels in the site, so that a picture added by name has something
        // to load.
        for (const char *name : {"a.png", "b.png", "c.png", "d.png"})
            site.writePicture(QLatin1String(name), QSize(60, 40), Qt::red);
        // The 400 x 320 box size matters later: generalForm() expects it as the album's geometry
        // and advancedLayoutDialog() as the area of the first layout dialog.
        item = canvas.addBox(20, 20, 400, 320, QStringLiteral("TmsrlDataPhotoAlbum"));
        // The album holds both languages; the canvas itself shows none, so
        // the sheet's own language list is the empty code only: the rebuild
        // must still keep every language the album holds.
        for (const char *code : {"en", "fr"}) {
            // The returned data is dropped: the call is made for its effect on the album. The
            // module's working copy gets the same languages as the component's data, so the two do
            // not differ when a sheet edits one of them.
            data()->languageData(QLatin1String(code));
            static_cast<TmsrlDataPhotoAlbum *>(item->module()->workingCopy())->languageData(QLatin1String(code));
        }
        canvas.view()->reinitialize();
        select();
    }
    // The cast is unchecked and holds because the constructor adds the box with this component
    // type.
    TmsrlDataPhotoAlbum *data() const { return static_cast<TmsrlDataPhotoAlbum *>(item->componentData()); }
    WysiwygInspector *inspector() const { return canvas.view()->inspector(); }
    // Gives null if the inspector has no sheet of that name and class. generalForm() checks this
    // once; the other tests use the result directly.
    InspectorPhotoAlbum_general *general() const
    {
        return qobject_cast<InspectorPhotoAlbum_general *>(inspector()->sheet(QStringLiteral("InspectorPhotoAlbum_general")));
    }
    InspectorPhotoAlbum_settings1 *settings() const
    {
        return qobject_cast<InspectorPhotoAlbum_settings1 *>(
            inspector()->sheet(QStringLiteral("InspectorPhotoAlbum_settings1")));
    }
    // Makes the sheets read the album again, and is needed after each direct write to data(). The
    // order counts: first the module is told of the change, then the selection is made anew in
    // silence, then it is announced once.
    void select()
    {
        WysiwygScene *scene = canvas.scene();
        // The tests write the album's data directly, standing for an album
        // stored so; like every writer other than the sheets, they say so.
        item->module()->markDataChanged();
        {
            // Holds back the scene's signals so that no listener sees the moment with nothing
            // selected. The braces end the blocker before selectionChange(true), which has to be
            // heard.
            const QSignalBlocker blocker(scene);
            scene->clearSelection();
            item->setSelected(true);
        }
        scene->selectionChange(true);
        QCoreApplication::processEvents();
    }
    // QUndoStack counts undone commands too, so undo() alone does not lower this number. The tests
    // compare it around edits, not around an undo.
    int steps() const { return canvas.scene()->undoStack()->count(); }
    // Consecutive edits of one component merge into one step: a step of
    // another kind in between shows what a single edit records.
    int mark() const
    {
        // The stack takes ownership of the command. A plain QUndoCommand has the id -1, which Qt
        // does not merge, and its redo does nothing, so it separates edits without touching the
        // album. The count returned already includes the mark: one recorded edit afterwards gives
        // exactly start + 1.
        canvas.scene()->undoStack()->push(new QUndoCommand(QStringLiteral("mark")));
        return steps();
    }
    // The whole album as text: two equal dumps show that a cancelled dialog left nothing behind in
    // any stored value, which checking single fields would not show.
    QString dump() const { return data()->toXml(QStringLiteral("dump")); }
    // Names of the album's pictures with their English and French descriptions.
    QStringList pictures() const
    {
        // The texts are separate lists per language, matched to the pictures by index. value(i)
        // gives an empty text where a list is shorter than the collection, so a picture without
        // texts reads "d.png||" instead of failing.
        QStringList out;
        const QList<PhotoAlbumImageTexts> en = data()->imageTexts(QStringLiteral("en"));
        const QList<PhotoAlbumImageTexts> fr = data()->imageTexts(QStringLiteral("fr"));
        for (int i = 0; i < data()->img_collection.count(); ++i)
            out << data()->img_collection.at(i).imageName() + QLatin1Char('|') + en.value(i).description()
                       + QLatin1Char('|') + fr.value(i).description();
        return out;
    }
    // Goes through the sheet's own slot, as the add button would, so the check for known names and
    // the undo step are part of what is tested.
    void addPictures(const QStringList &names)
    {
        chosen = names;
        general()->addImage();
        QCoreApplication::processEvents();
    }
    // The texts are set on the image held by the list row, not on the album. rebuildData(false)
    // then carries the rows over, which is why pictures(), reading the album, finds them. The row
    // must exist.
    void describe(int row, const QString &en, const QString &fr)
    {
        PhotoAlbumImagesItem *rowItem = general()->treeview_images->imageItem(row);
        rowItem->image().setTexts(QStringLiteral("en"), PhotoAlbumImageTexts(en, QString()));
        rowItem->image().setTexts(QStringLiteral("fr"), PhotoAlbumImageTexts(fr, QString()));
        general()->rebuildData(false);
    }
    // Selects exactly the given rows; each must exist in the list.
    void selectRows(const QList<int> &rows)
    {
        PhotoAlbumImagesView *list = general()->treeview_images;
        list->clearSelection();
        for (int row : rows)
            list->item(row)->setSelected(true);
        // NoUpdate moves the current row without changing the selection just made. An empty list
        // gives row 0 through value(0), so a row can be current while none is selected; the "none"
        // case thus shows that the buttons go by the selection.
        list->setCurrentRow(rows.value(0), QItemSelectionModel::NoUpdate);
    }
};

// Picks the entry holding the given data, as a user would. setCurrentIndex() does not emit
// activated(), which Qt keeps for user choices, so the signal is sent by hand for the sheets that
// listen to it.
void activate(QComboBox *combo, const QVariant &value)
{
    const int index = combo->findData(value);
    // A failed check here marks the test as failed but leaves only this helper; the calling test
    // goes on with the combo unchanged.
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QCoreApplication::processEvents();
}

} // namespace

// QtTest runs the private slots as tests, feeding those with a matching _data slot once per row.
// Since each test builds its own AlbumPage, none depends on what another left behind.
class TestAlbumSheets : public QObject
{
    Q_OBJECT
private slots:
    void generalForm();
    void addMoveRemoveKeepTexts();
    void buttonsFollowTheSelection_data();
    void buttonsFollowTheSelection();
    void resolutionAndSlider();
    void photoPropertiesDialog();
    void layoutChooserCancelLeavesAlbumEqual();
    void settingsPages();
    void thumbnailUnits();
    void fullPageAndCompression();
    void pluginGroup();
    void proEditionLink_data();
    void proEditionLink();
    void advancedLayoutDialog();
    void pluginVariablesEditor();
};

// The form for an album without pictures: adding is possible, removing and properties are not. The
// value -1 of the last resolution entry is the one resolutionAndSlider() chooses later.
void TestAlbumSheets::generalForm()
{
    AlbumPage page;
    InspectorPhotoAlbum_general *sheet = page.general();
    QVERIFY(sheet);
    QCOMPARE(sheet->objectName(), QStringLiteral("inspect_photoalbum_generalClass"));
    QVERIFY(!sheet->acceptsMultiSelection());
    QCOMPARE(sheet->preferredHeight(), 510);
    QCOMPARE(sheet->cb_images_maximum_resolution->count(), 7);
    QCOMPARE(sheet->cb_images_maximum_resolution->itemText(3), QStringLiteral("1024x1024"));
    QCOMPARE(sheet->cb_images_maximum_resolution->itemData(6).toInt(), -1);
    QCOMPARE(sheet->grp_button_images_treview->buttons().size(), 5);
    QVERIFY(sheet->bt_add->isEnabled());
    QVERIFY(!sheet->bt_remove->isEnabled() && !sheet->bt_properties->isEnabled());
    // A new album: 400 x 320.
    QCOMPARE(page.data()->geometry().size, QSize(400, 320));
    // A wheel over the palettes changes nothing.
    const int palette = sheet->cb_predefined_palettes->currentIndex();
    // One wheel notch downwards, delivered straight to the combo. A plain QComboBox can step to
    // the next entry on it, which would change the palette while the user merely scrolls the
    // sheet.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(sheet->cb_predefined_palettes, &wheel);
    QCOMPARE(sheet->cb_predefined_palettes->currentIndex(), palette);
}

void TestAlbumSheets::addMoveRemoveKeepTexts()
{
    AlbumPage page;
    const int start = page.mark();
    page.addPictures({"a.png", "b.png", "c.png"});
    // Three pictures chosen together make one step, not three.
    QCOMPARE(page.steps(), start + 1);
    page.describe(0, "A", "a");
    page.describe(1, "B", "b");
    page.describe(2, "C", "c");
    // Without this mark the next addition could merge with the text edits above and the count
    // would not show it as a step of its own.
    int before = page.mark();
    // One of three is already there: two appended, with empty texts.
    page.addPictures({"d.png", "b.png", "a.png"});
    // Of d, b and a only d is new: the album grows from three pictures to four, and the known
    // names keep their places and texts whatever the order in which they were chosen.
    QCOMPARE(page.pictures(), QStringList({"a.png|A|a", "b.png|B|b", "c.png|C|c", "d.png||"}));
    QCOMPARE(page.steps(), before + 1);

    // Row 1 is b. Moving it up swaps it with a, and the descriptions in both languages must travel
    // with their pictures although they are kept in separate lists.
    page.selectRows({1});
    before = page.mark();
    page.general()->upCurrentImage();
    QCOMPARE(page.pictures(), QStringList({"b.png|B|b", "a.png|A|a", "c.png|C|c", "d.png||"}));
    QCOMPARE(page.steps(), before + 1);

    page.selectRows({0});
    // This mark also keeps the removal apart from the move: the undo below must bring b back in
    // first place, not restore the order before the move.
    before = page.mark();
    page.general()->removeImage();
    QCOMPARE(page.pictures(), QStringList({"a.png|A|a", "c.png|C|c", "d.png||"}));
    QCOMPARE(page.steps(), before + 1);

    // Undo brings the picture and its texts back.
    page.canvas.scene()->undoStack()->undo();
    QCOMPARE(page.pictures(), QStringList({"b.png|B|b", "a.png|A|a", "c.png|C|c", "d.png||"}));

    // Delete with the focus elsewhere is left to the inspector; with the list
    // focused it removes the selected pictures.
    page.select();
    // select() has the sheet filled again after the undo, so the row to delete is selected anew.
    page.selectRows({0});
    page.general()->treeview_images->clearFocus();
    QVERIFY(!page.general()->handleShortcut(QKeySequence(QKeySequence::Delete)));
    page.general()->window()->activateWindow();
    page.general()->treeview_images->setFocus();
    // Whether the list gets the focus depends on the platform activating the window. Where it does
    // not, the deletion through the shortcut is left out rather than reported as a failure.
    if (page.general()->treeview_images->hasFocus()) {
        QVERIFY(page.general()->handleShortcut(QKeySequence(QKeySequence::Delete)));
        QCOMPARE(page.pictures(), QStringList({"a.png|A|a", "c.png|C|c", "d.png||"}));
    }
}

// The rows refer to an album of three pictures, so 0 is the first and 2 the last. The values must
// follow the order of the columns.
void TestAlbumSheets::buttonsFollowTheSelection_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::newRow("none") << QList<int>{} << false << false << false;
    QTest::newRow("first") << QList<int>{0} << true << false << true;
    QTest::newRow("middle") << QList<int>{1} << true << true << true;
    // With two separate rows selected, removing stays possible while both moves are off, even
    // though row 0 is current and could not go up anyway but could go down.
    QTest::newRow("first and last") << QList<int>{0, 2} << true << false << false;
}

void TestAlbumSheets::buttonsFollowTheSelection()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, remove);
    QFETCH(bool, up);
    QFETCH(bool, down);
    AlbumPage page;
    page.addPictures({"a.png", "b.png", "c.png"});
    page.selectRows(rows);
    InspectorPhotoAlbum_general *sheet = page.general();
    QCOMPARE(sheet->bt_remove->isEnabled(), remove);
    // The properties button shares the "remove" column: it is on as soon as something is selected,
    // several pictures included.
    QCOMPARE(sheet->bt_properties->isEnabled(), remove);
    QCOMPARE(sheet->bt_up->isEnabled(), up);
    QCOMPARE(sheet->bt_down->isEnabled(), down);
}

void TestAlbumSheets::resolutionAndSlider()
{
    AlbumPage page;
    page.addPictures({"a.png"});
    const int start = page.mark();
    activate(page.general()->cb_images_maximum_resolution, -1);
    QCOMPARE(page.data()->images_max_resolution, -1);
    QCOMPARE(page.steps(), start + 1);
    // Only the separation matters here, so the count is dropped; the second choice is then not
    // merged into the first.
    page.mark();
    activate(page.general()->cb_images_maximum_resolution, 1024);
    QCOMPARE(page.data()->images_max_resolution, 1024);
    // The new limit must reach the pictures already in the album, not just the setting that later
    // additions use.
    QCOMPARE(page.data()->img_collection.at(0).imageReference().transformation().size().width() <= 1024, true);

    QSlider *slider = page.general()->slider_thumbnail;
    PhotoAlbumImagesView *list = page.general()->treeview_images;
    // The expected edges fit 30 + 1.3 x the slider value: 100 gives 160, 50 gives 95 and 0 gives
    // 30. The icon height is 2 less than the edge, as in 160 x 158 and 30 x 28.
    slider->setValue(100);
    QCOMPARE(list->thumbnailItemSize, QSize(160, 160));
    QCOMPARE(list->iconSize(), QSize(160, 158));
    QCOMPARE(page.data()->UI_ThumbnailSize, 100);
    slider->setValue(50);
    QCOMPARE(list->thumbnailItemSize, QSize(95, 95));
    slider->setValue(0);
    QCOMPARE(list->iconSize(), QSize(30, 28));
}

// The two answers are used in the order they were pushed: the direct call meets the refusal, the
// double click in the list meets the script that edits and accepts.
void TestAlbumSheets::photoPropertiesDialog()
{
    AlbumPage page;
    page.addPictures({"a.png", "b.png"});
    page.selectRows({1});
    const int start = page.mark();
    const QString before = page.dump();
    ScriptedAnswerer answers;
    answers.pushCode(QDialog::Rejected);
    answers.push([](const ModalQuestion &question) {
        auto *dialog = qobject_cast<PhotoAlbumThumbnailPropertiesDlg *>(question.dialog);
        if (dialog) {
            // Angle brackets, an ampersand and quotes must come back as typed, so the text may be
            // neither read as markup nor escaped twice on its way to the album.
            dialog->edit_description->setPlainText(QStringLiteral("Second <one> & 'two'"));
            dialog->rotateClockwise();
            dialog->accept();
        }
        return ModalAnswer{QDialog::Accepted, {}, {}};
    });
    page.general()->editCurrentPhotoProperties();
    QCOMPARE(page.dump(), before);
    QCOMPARE(page.steps(), start);
    emit page.general()->treeview_images->sig_keyDoubleClic();
    // value(1) gives an empty question if the second dialog did not open, so the comparison fails
    // instead of reading past the end.
    QCOMPARE(answers.asked().value(1).id, QStringLiteral("PhotoAlbumThumbnailPropertiesDlg"));
    QCOMPARE(page.steps(), start + 1);
    QCOMPARE(page.data()->img_collection.at(1).rotation(), 90);
    // The canvas shows no language: the dialog edits the texts of the empty code.
    QCOMPARE(page.data()->imageTexts(QString()).value(1).description(), QStringLiteral("Second <one> & 'two'"));
    // Text and rotation were recorded as one step, so a single undo is enough to bring the
    // rotation back from 90 to 0.
    page.canvas.scene()->undoStack()->undo();
    QCOMPARE(page.data()->img_collection.at(1).rotation(), 0);
}

// The button and the slot lead to the same chooser: the first is refused, the second accepted.
// Accepting counts as a step even though the script picks nothing in the dialog.
void TestAlbumSheets::layoutChooserCancelLeavesAlbumEqual()
{
    AlbumPage page;
    const int start = page.mark();
    const QString before = page.dump();
    ScriptedAnswerer answers;
    answers.pushCode(QDialog::Rejected);
    page.general()->but_layout_wizard->click();
    QCOMPARE(answers.asked().value(0).id, QStringLiteral("PhotoAlbumLayoutChooser"));
    QCOMPARE(page.dump(), before);
    QCOMPARE(page.steps(), start);
    answers.pushCode(QDialog::Accepted);
    page.general()->chooseAlbumLayout();
    QCOMPARE(page.steps(), start + 1);
}

void TestAlbumSheets::settingsPages()
{
    AlbumPage page;
    InspectorPhotoAlbum_settings1 *sheet = page.settings();
    QVERIFY(sheet);
    QVERIFY(sheet->acceptsMultiSelection());
    QCOMPARE(sheet->preferredHeight(), 500);
    QCOMPARE(sheet->cb_prop_selector->count(), 6);
    QCOMPARE(sheet->stackedWidget->currentIndex(), 0);
    // Another page is shown first, so that the check after select() proves that a new selection
    // goes back to page 0.
    sheet->showPage(3);
    page.select();
    QCOMPARE(sheet->stackedWidget->currentIndex(), 0);
    QCOMPARE(sheet->cb_image_compression->count(), 12);
    QCOMPARE(sheet->cb_image_compression->itemData(11).toInt(), 0);
    QCOMPARE(sheet->main_image_border_size->count(), 26);
    QCOMPARE(sheet->cb_default_diaporama_time->itemText(0), QStringLiteral("1 s"));
    const int start = page.mark();
    activate(sheet->main_image_border_size, 7);
    QCOMPARE(page.data()->design.preview_border_size, 7);
    QCOMPARE(page.steps(), start + 1);
    // Captions do not follow their object names.
    QCOMPARE(sheet->findChild<QLabel *>(QStringLiteral("label_selector_thumb_spacing_2"))->text(),
             QStringLiteral("Navbar position"));
    // Here setCurrentIndex() alone is enough: the stacked pages follow the index, not the
    // activated() signal that activate() has to send for other combos.
    sheet->cbBackground->setCurrentIndex(1);
    QCOMPARE(sheet->swBackground->currentIndex(), 1);
}

// 85 is stored but is not among the 15 pixel choices, so the combo shows no entry. Switching to
// percent moves the value to 90, which the 20 percent choices hold; switching back from a stored
// 85 leaves it at 85.
void TestAlbumSheets::thumbnailUnits()
{
    AlbumPage page;
    InspectorPhotoAlbum_settings1 *sheet = page.settings();
    page.data()->config.thumbnail_size_is_percent = false;
    page.data()->config.thumbnail_size = 85;
    page.select();
    QCOMPARE(sheet->thumbnail_size->count(), 15);
    QCOMPARE(sheet->thumbnail_size->currentIndex(), -1);
    const int start = page.mark();
    sheet->thumbnail_size_is_percent->click();
    QCOMPARE(page.data()->config.thumbnail_size_is_percent, true);
    QCOMPARE(page.data()->config.thumbnail_size, 90);
    QCOMPARE(sheet->thumbnail_size->count(), 20);
    QCOMPARE(sheet->thumbnail_size->currentData().toInt(), 90);
    QVERIFY(page.steps() > start);
    // Written directly, then read by select(), so that the way back also starts from 85 and not
    // from the 90 left by the first click.
    page.data()->config.thumbnail_size = 85;
    page.select();
    sheet->thumbnail_size_is_percent->click();
    QCOMPARE(page.data()->config.thumbnail_size, 85);
    QCOMPARE(sheet->thumbnail_size->count(), 15);
}

void TestAlbumSheets::fullPageAndCompression()
{
    AlbumPage page;
    page.addPictures({"a.png"});
    InspectorPhotoAlbum_settings1 *sheet = page.settings();
    QVERIFY(sheet->gb_selector_fullpage_mode->isEnabled());
    // The mode is on in a new album, so one click turns it off, and with it the controls that
    // belong to the full page.
    sheet->cb_has_fullpage_mode->click();
    QVERIFY(!page.data()->design.b_has_fullpage_config);
    QVERIFY(!sheet->gb_selector_fullpage_mode->isEnabled());
    QVERIFY(!sheet->gb_fullpage_background->isEnabled());
    QVERIFY(!sheet->bt_advanced_layout_2->isEnabled());
    const int start = page.mark();
    activate(sheet->cb_image_compression, 70);
    QCOMPARE(page.data()->custom_image_compression, 70);
    // The quality is kept in each picture's transformation too, so the choice must be carried to
    // pictures added before it.
    QCOMPARE(page.data()->img_collection.at(0).imageReference().transformation().quality(), 70);
    // The test does not call showPage(): the sheet itself has to be on page 4 after the
    // compression is chosen.
    QCOMPARE(sheet->stackedWidget->currentIndex(), 4);
    QVERIFY(page.steps() > start);
}

void TestAlbumSheets::pluginGroup()
{
    AlbumPage page;
    InspectorPhotoAlbum_settings1 *sheet = page.settings();
    sheet->showPage(5);
    // isHidden() tells whether the group itself was hidden; isVisible() would also depend on its
    // page and window being shown.
    QVERIFY(sheet->cb_plugin_groupBox->isHidden());
    activate(sheet->cb_plugin_list, QStringLiteral("simpleviewer"));
    // The group appears some time after the choice, so the check is repeated while events run
    // instead of being made once.
    QTRY_VERIFY(!sheet->cb_plugin_groupBox->isHidden());
    QCOMPARE(page.data()->plugin.plugin_gallery_type, QStringLiteral("simpleviewer"));
    // The free movie is not installed: no file, shown in red.
    QVERIFY(sheet->label_file_plugin->text().contains(QStringLiteral("#ff0000")));
    QVERIFY(!page.data()->plugin.isUsed());
    // A file of the user's own stays while only the display changes.
    page.data()->plugin.plugin_gallery_swf.setType(HyperLink::FileLink);
    page.data()->plugin.plugin_gallery_swf.setUrl(QStringLiteral("Viewer.SWF"));
    page.select();
    QVERIFY(sheet->label_file_plugin->text().contains(QStringLiteral("#009900")));
    // The label shows the name in lower case while the stored address keeps "Viewer.SWF", as the
    // check after the next click confirms.
    QVERIFY(sheet->label_file_plugin->text().contains(QStringLiteral("viewer.swf")));
    sheet->cb_open_plugin_in_fullscreen->click();
    // Lets work put off by the click run first; otherwise the address would be compared before
    // anything could have replaced it.
    QTest::qWait(20);
    QCOMPARE(page.data()->plugin.plugin_gallery_swf.url(), QStringLiteral("Viewer.SWF"));
    // Going back to no plug-in hides the group and empties the address, the user's own file
    // included.
    activate(sheet->cb_plugin_list, QString());
    QTRY_VERIFY(sheet->cb_plugin_groupBox->isHidden());
    QVERIFY(page.data()->plugin.plugin_gallery_swf.url().isEmpty());
}

// The information above the plug-in file: the maker's page for the
// professional edition, in a new window, named with that edition's movie
// in the English catalogue's words.
void TestAlbumSheets::proEditionLink_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::newRow("simple viewer") << "simpleviewer" << "https://www.simpleviewer.net/simpleviewer/"
                                   << "Buy the PRO version (viewer.swf)";
    QTest::newRow("tilt viewer") << "tiltviewer" << "https://www.simpleviewer.net/tiltviewer/"
                                 << "Buy the PRO version (TiltViewer.swf)";
}

void TestAlbumSheets::proEditionLink()
{
    QFETCH(QString, type);
    QFETCH(QString, address);
    QFETCH(QString, text);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(PAVOLINE_BIN_DIR "/datas/languages/app_en.qm")));
    // Installed before the page is built, so that the texts the sheet sets from the start are also
    // in English.
    QCoreApplication::installTranslator(&english);
    AlbumPage page;
    InspectorPhotoAlbum_settings1 *sheet = page.settings();
    sheet->showPage(5);
    activate(sheet->cb_plugin_list, type);
    QTRY_VERIFY(!sheet->cb_plugin_groupBox->isHidden());
    // Copied before the translator is removed, and removed before the checks, since a failed check
    // leaves the function at once and the language must not reach the next test.
    const QString info = sheet->label_plugin_info->text();
    QCoreApplication::removeTranslator(&english);
    QVERIFY2(info.startsWith(QStringLiteral("You can put the PRO version of this plug-in below<br>")), qPrintable(info));
    QVERIFY2(info.endsWith(QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>").arg(address, text)), qPrintable(info));
    QVERIFY(sheet->label_plugin_info->openExternalLinks());
}

void TestAlbumSheets::advancedLayoutDialog()
{
    AlbumPage page;
    InspectorPhotoAlbum_settings1 *sheet = page.settings();
    const QString before = page.dump();
    const int start = page.mark();
    // Filled from inside the dialog scripts, which hold it by reference; it is declared before
    // answers so that it outlives them.
    QSize seen;
    ScriptedAnswerer answers;
    answers.push([&seen](const ModalQuestion &question) {
        auto *dialog = qobject_cast<AdvancedLayoutPropertiesDlg *>(question.dialog);
        if (dialog)
            seen = dialog->scene()->area().size();
        return ModalAnswer{QDialog::Rejected, {}, {}};
    });
    sheet->bt_advanced_layout_1->click();
    QCOMPARE(seen, QSize(400, 320));
    QCOMPARE(page.dump(), before);
    QCOMPARE(page.steps(), start);
    answers.push([&seen](const ModalQuestion &question) {
        auto *dialog = qobject_cast<AdvancedLayoutPropertiesDlg *>(question.dialog);
        if (dialog) {
            seen = dialog->scene()->area().size();
            // Moving the first zone down by 100 gives the accepted dialog something to store,
            // which the final comparison of the dumps then finds.
            dialog->scene()->zoneItem(0)->setPos(0, 100);
            dialog->accept();
        }
        return ModalAnswer{QDialog::Accepted, {}, {}};
    });
    sheet->bt_advanced_layout_2->click();
    // The second button opens the same dialog class on an area of 800 x 600, independent of the
    // album's 400 x 320.
    QCOMPARE(seen, QSize(800, 600));
    QCOMPARE(page.steps(), start + 1);
    QVERIFY(page.dump() != before);
}

namespace {

// Adds a row and types a name and a value into it, as the user does.
void typeVariable(UIFlashVariablesEditor *editor, const QString &name, const QString &value)
{
    editor->addVariable();
    // The new row is taken to be the last top-level one, so addVariable() must append. Column 0
    // holds the name and column 1 the value.
    QTreeWidgetItem *row = editor->tree()->topLevelItem(editor->tree()->topLevelItemCount() - 1);
    row->setText(0, name);
    row->setText(1, value);
}

} // namespace

void TestAlbumSheets::pluginVariablesEditor()
{
    AlbumPage page;
    InspectorPhotoAlbum_settings1 *sheet = page.settings();
    activate(sheet->cb_plugin_list, QStringLiteral("tiltviewer"));
    QTest::qWait(20);
    // Taken after the wait, so that changes still pending from choosing the plug-in are not
    // mistaken for an effect of the cancelled editor.
    const QString before = page.dump();
    const int start = page.mark();
    ScriptedAnswerer answers;
    answers.push([](const ModalQuestion &question) {
        if (auto *editor = qobject_cast<UIFlashVariablesEditor *>(question.dialog))
            typeVariable(editor, QStringLiteral("frameColor"), QStringLiteral("0x333333"));
        return ModalAnswer{QDialog::Rejected, {}, {}};
    });
    sheet->pbEditXmlVariables->click();
    QTest::qWait(20);
    QCOMPARE(answers.asked().value(0).id, QStringLiteral("UIFlashVariablesEditor"));
    QCOMPARE(page.dump(), before);
    QCOMPARE(page.steps(), start);
    answers.push([](const ModalQuestion &question) {
        if (auto *editor = qobject_cast<UIFlashVariablesEditor *>(question.dialog))
            typeVariable(editor, QStringLiteral("frameColor"), QStringLiteral("0x333333"));
        return ModalAnswer{QDialog::Accepted, {}, {}};
    });
    sheet->pbEditXmlVariables->click();
    QTest::qWait(20);
    // Exactly one variable: the same one typed into the cancelled editor has left no copy behind.
    // For this plug-in it belongs to the XML variables, and the other list stays empty.
    QCOMPARE(page.data()->plugin.plugin_gallery_xml_vars.count(), 1);
    QCOMPARE(page.data()->plugin.plugin_gallery_xml_vars.at(0).name, QStringLiteral("frameColor"));
    QVERIFY(page.data()->plugin.plugin_gallery_swfobject_vars.count() == 0);
    QCOMPARE(page.steps(), start + 1);
}

// Creates the application object the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in this source file rather than in a header.
QTEST_MAIN(TestAlbumSheets)
#include "test_album_sheets.moc"
