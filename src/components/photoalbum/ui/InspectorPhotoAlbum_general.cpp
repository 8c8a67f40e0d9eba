/*
 * Shows one album's pictures, palettes, image size and layout button, and writes the user's
 * changes to the album's working copy. refresh() must accept a module and its data first; until
 * then album() is null and the editing slots do nothing. Data then flows both ways:
 * refreshImages() fills the list from the album, and rebuildData() writes the rows back as
 * pictures and texts. Picture texts are stored per language and matched to pictures by position
 * only, so both directions must cover the same languages in the same order of rows. Edits end by
 * notifying the properties manager.
 */
#include "components/photoalbum/ui/InspectorPhotoAlbum_general.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"
#include "components/photoalbum/ui/PhotoAlbumLayoutChooser.h"
#include "components/photoalbum/ui/PhotoAlbumThumbnailPropertiesDlg.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "components/photoalbum/ui/TmsrlModulePhotoAlbum.h"
#include "core/installation/InstallationData.h"
#include "core/modal/ModalSeam.h"
#include "model/color/ColorPalette.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/lists/ListCommands.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The catalogue is searched by this name, so it must stay equal to the class named in
// AlbumGeneralTexts; it is also the form's object name when none is set.
const char *const albumGeneralFormContext = "inspect_photoalbum_generalClass";

// The texts of this form, kept in the catalogue under the form's context.
struct AlbumGeneralTexts
{
    Q_DECLARE_TR_FUNCTIONS(inspect_photoalbum_generalClass)
};

// The initializer runs while the program loads, which registers the sheet without any explicit
// call; the bool exists only to have something to initialize.
const bool albumGeneralSheetRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorPhotoAlbum_general>();
    return true;
}();

// The sheet's languages and every language the album already holds: a
// rebuild that skipped one would leave its texts beside the wrong pictures.
QStringList albumGeneralLanguages(const QStringList &sheetCodes, const TmsrlDataPhotoAlbum *album)
{
    // The sheet's codes come first and the album adds only what is missing: en, fr with an album
    // holding fr, de gives en, fr, de.
    QStringList codes = sheetCodes;
    for (const QString &code : album->languageDataList().languages()) {
        if (!codes.contains(code))
            codes.append(code);
    }
    return codes;
}

} // namespace

// buildForm() has to run first, because everything after it uses the widgets it creates.
InspectorPhotoAlbum_general::InspectorPhotoAlbum_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    buildForm();
    cb_predefined_palettes->installEventFilter(this);
    setWidgetFont(but_layout_wizard, 11, false);
    setWidgetFont(cb_predefined_palettes, 11, false);
    setWidgetFont(treeview_images, 11, false);
    grp_button_images_treview->setOrientation(Qt::Vertical);
    grp_button_images_treview->m_alignment = Qt::AlignRight | Qt::AlignTop;
    // The macro only marks the text for the translation catalogue; the translation itself is
    // looked up in addImageButton(). Buttons join the group in the order of these calls.
    bt_add = addImageButton(QStringLiteral(":/normal_mac_icones/add.png"), QT_TRANSLATE_NOOP("InspectorPhotoAlbum_general", "Add photo(s)"),
                            &InspectorPhotoAlbum_general::addImage);
    bt_remove = addImageButton(QStringLiteral(":/normal_mac_icones/remove.png"), QT_TRANSLATE_NOOP("InspectorPhotoAlbum_general", "Remove photo(s)"),
                               &InspectorPhotoAlbum_general::removeImage);
    bt_properties = addImageButton(QStringLiteral(":/normal_mac_icones/edit.png"), QT_TRANSLATE_NOOP("InspectorPhotoAlbum_general", "Photo properties"),
                                   &InspectorPhotoAlbum_general::editCurrentPhotoProperties);
    bt_up = addImageButton(QStringLiteral(":/normal_mac_icones/up.png"), QT_TRANSLATE_NOOP("InspectorPhotoAlbum_general", "Move photo(s) up"),
                           &InspectorPhotoAlbum_general::upCurrentImage);
    bt_down = addImageButton(QStringLiteral(":/normal_mac_icones/down.png"), QT_TRANSLATE_NOOP("InspectorPhotoAlbum_general", "Move photo(s) down"),
                             &InspectorPhotoAlbum_general::downCurrentImage);
    // Nothing is selected yet; on_treeview_images_itemSelectionChanged() enables these later. The
    // add button needs no selection.
    for (StylizedButton *button : {bt_remove, bt_properties, bt_up, bt_down})
        button->setEnabled(false);

    // Each entry carries its side as item data, the number onResolutionChanged() stores; the
    // original size is stored as -1.
    for (int side : {320, 600, 800, 1024, 1240, 1600})
        cb_images_maximum_resolution->addItem(QStringLiteral("%1x%2").arg(side).arg(side), side);
    cb_images_maximum_resolution->addItem(tr("Original size"), -1);

    connect(but_layout_wizard, &QPushButton::clicked, this, &InspectorPhotoAlbum_general::chooseAlbumLayout);
    connect(treeview_images, &PhotoAlbumImagesView::sig_keyDoubleClic, this,
            &InspectorPhotoAlbum_general::editCurrentPhotoProperties);
    connect(treeview_images, &PhotoAlbumImagesView::sig_keyDelete, this, &InspectorPhotoAlbum_general::removeImage);
    connect(treeview_images, &QListWidget::itemSelectionChanged, this,
            &InspectorPhotoAlbum_general::on_treeview_images_itemSelectionChanged);
    // This signal also fires when code changes the current entry, which is why fillPalettes()
    // blocks it.
    connect(cb_predefined_palettes, &QComboBox::currentIndexChanged, this,
            &InspectorPhotoAlbum_general::onChangePredefinedPalette);
    // Unlike currentIndexChanged, this signal comes only from the user's choice, so showing the
    // stored resolution does not count as an edit.
    connect(cb_images_maximum_resolution, &QComboBox::activated, this,
            &InspectorPhotoAlbum_general::onResolutionChanged);
    connect(slider_thumbnail, &QSlider::valueChanged, this,
            &InspectorPhotoAlbum_general::valueSliderThumbnailChanged);
    connect(manager(), &WysiwygPropertiesManager::propertiesChanged, this,
            &InspectorPhotoAlbum_general::onPropsChanged);
    // The widget context limits these shortcuts to the moment the list itself has the focus, so
    // the delete key in another field does not remove pictures.
    installDeleteShortcuts(
        treeview_images, this, [this] { removeImage(); }, [this] { removeImage(); }, Qt::WidgetShortcut);
}

InspectorPhotoAlbum_general::~InspectorPhotoAlbum_general() = default;

// Creates the widgets and their layouts and nothing else: signals, button group contents and
// resolution entries are added by the constructor.
void InspectorPhotoAlbum_general::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QLatin1String(albumGeneralFormContext));
    resize(209, 539);
    setWindowTitle(AlbumGeneralTexts::tr("inspect_photoalbum_generalClass"));
    const QString small = followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}"));

    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    auto *verticalLayout_5 = new QVBoxLayout;
    verticalLayout_5->setSpacing(0);
    auto *horizontalLayout_6 = new QHBoxLayout;
    but_layout_wizard = new QPushButton(iconAtEveryScale(QStringLiteral(":/inspectors/icone_wizard.png")),
                                        AlbumGeneralTexts::tr("Album wizard"), this);
    but_layout_wizard->setObjectName(QStringLiteral("but_layout_wizard"));
    but_layout_wizard->setFocusPolicy(Qt::NoFocus);
    horizontalLayout_6->addWidget(but_layout_wizard);
    horizontalLayout_6->addStretch(1);
    verticalLayout_5->addLayout(horizontalLayout_6);
    auto *row4 = new QHBoxLayout;
    cb_predefined_palettes = new QComboBox(this);
    cb_predefined_palettes->setObjectName(QStringLiteral("cb_predefined_palettes"));
    cb_predefined_palettes->setMaximumSize(16777215, 25);
    cb_predefined_palettes->setFocusPolicy(Qt::NoFocus);
    cb_predefined_palettes->setStyleSheet(small);
    row4->addWidget(cb_predefined_palettes);
    row4->addStretch(1);
    verticalLayout_5->addLayout(row4);
    verticalLayout_2->addLayout(verticalLayout_5);

    auto *hboxLayout = new QHBoxLayout;
    hboxLayout->setSpacing(0);
    treeview_images = new PhotoAlbumImagesView(this);
    treeview_images->setObjectName(QStringLiteral("treeview_images"));
    treeview_images->setMovement(QListView::Static);
    treeview_images->setFlow(QListView::TopToBottom);
    treeview_images->setProperty("isWrapping", false);
    // A view mode changes only those list properties that were not set before, so the movement,
    // flow and wrapping chosen above stay.
    treeview_images->setViewMode(QListView::ListMode);
    // Lets the view measure one row and reuse its size, which matters with thousands of pictures;
    // rows of different heights would be laid out wrongly.
    treeview_images->setUniformItemSizes(true);
    treeview_images->setWordWrap(true);
    hboxLayout->addWidget(treeview_images);
    grp_button_images_treview = new StylizedGroupButton(this, Qt::Horizontal);
    grp_button_images_treview->setObjectName(QStringLiteral("grp_button_images_treview"));
    grp_button_images_treview->setMinimumSize(35, 0);
    hboxLayout->addWidget(grp_button_images_treview);
    verticalLayout_2->addLayout(hboxLayout);

    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setSpacing(6);
    // A margin of -1 leaves that side to the style's default.
    verticalLayout->setContentsMargins(-1, 6, -1, -1);
    slider_thumbnail = new QSlider(Qt::Horizontal, this);
    slider_thumbnail->setObjectName(QStringLiteral("slider_thumbnail"));
    slider_thumbnail->setMaximumSize(100, 16777215);
    slider_thumbnail->setRange(0, 100);
    verticalLayout->addWidget(slider_thumbnail);
    label = new QLabel(AlbumGeneralTexts::tr("Image format"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(small);
    verticalLayout->addWidget(label);
    cb_images_maximum_resolution = new PickerComboListIntWidget(this);
    cb_images_maximum_resolution->setObjectName(QStringLiteral("cb_images_maximum_resolution"));
    cb_images_maximum_resolution->setMaximumSize(1000, 1000);
    cb_images_maximum_resolution->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    cb_images_maximum_resolution->setMaxVisibleItems(20);
    verticalLayout->addWidget(cb_images_maximum_resolution);
    verticalLayout_2->addLayout(verticalLayout);
}

// tip must be a literal marked for translation under this class's context, as the constructor
// does, or tr() finds nothing and shows it untranslated.
StylizedButton *InspectorPhotoAlbum_general::addImageButton(const QString &icon, const char *tip,
                                                            void (InspectorPhotoAlbum_general::*slot)())
{
    auto *button = new StylizedButton(grp_button_images_treview);
    button->setPicture(icon);
    button->setToolTip(tr(tip));
    connect(button, &StylizedButton::clicked, this, slot);
    grp_button_images_treview->addButton(button);
    return button;
}

QString InspectorPhotoAlbum_general::iconFileName() const
{
    return QStringLiteral("inspect_photoalbum_general.png");
}

// Null before a successful refresh() and after one that was refused, so callers test the result
// before touching any data.
TmsrlDataPhotoAlbum *InspectorPhotoAlbum_general::album() const
{
    return m_module ? dynamic_cast<TmsrlDataPhotoAlbum *>(currentData()) : nullptr;
}

bool InspectorPhotoAlbum_general::eventFilter(QObject *watched, QEvent *event)
{
    // Scrolling over the sheet never changes the palette.
    if (watched == cb_predefined_palettes && event->type() == QEvent::Wheel) {
        // Ignoring the event lets it travel on to the parent, so the sheet can still scroll, while
        // returning true keeps it from the combo box.
        event->ignore();
        return true;
    }
    return WysiwygInspectorSheet::eventFilter(watched, event);
}

void InspectorPhotoAlbum_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Cleared before the checks: if the new module or data is of another kind, album() gives null
    // and a later click cannot change the album shown before.
    m_module = nullptr;
    auto *albumModule = qobject_cast<TmsrlModulePhotoAlbum *>(module);
    auto *copy = dynamic_cast<TmsrlDataPhotoAlbum *>(workingCopy);
    if (!albumModule || !copy)
        return;
    // The languages are needed by refreshImages() below, so they are taken before the list is
    // filled.
    m_languageCode = albumModule->getCurrentLangCode();
    m_languageCodes = albumModule->languageCodes();
    m_module = module;
    setCurrentData(workingCopy, module);

    ColorPaletteList palettes;
    palettes.loadFile(InstallationData::path(ApplicationSettings::resourcesProjectFolder()
                                             + QStringLiteral("color_palette/pal_5.xml")),
                      QStringLiteral("harmony"));
    fillPalettes(palettes);

    {
        // Showing the stored size is not an edit.
        const QSignalBlocker blocker(slider_thumbnail);
        slider_thumbnail->setValue(copy->UI_ThumbnailSize);
    }
    treeview_images->setSite(site());
    // Maps the slider's 0 to 100 to thumbnail sizes 30 to 160; 50 gives 95.
    // valueSliderThumbnailChanged() uses the same formula, and the two must agree or thumbnails
    // would jump at the first touch of the slider.
    treeview_images->setThumbnailSize(copy->UI_ThumbnailSize * 130 / 100 + 30);
    refreshImages(copy);
    // Bound at each refresh because the address belongs to this working copy.
    manager()->bindComboInt(cb_images_maximum_resolution, &copy->images_max_resolution);
    // Called directly so that the buttons match the refilled list even if no selection signal
    // came.
    on_treeview_images_itemSelectionChanged();
}

void InspectorPhotoAlbum_general::refreshImages(TmsrlDataPhotoAlbum *data)
{
    if (!data)
        return;
    // A reference, so the texts go into the album's own pictures and not into a copy.
    PhotoAlbumImageCollection &images = data->img_collection;
    for (const QString &code : albumGeneralLanguages(m_languageCodes, data)) {
        const QList<PhotoAlbumImageTexts> texts = data->languageData(code)->imageTexts();
        // Text i belongs to picture i. Where a language has fewer texts than there are pictures,
        // value() supplies a default entry: with 5 pictures and 3 texts, the last two get default
        // ones.
        for (int i = 0; i < images.count(); ++i)
            images[i].setTexts(code, texts.value(i));
    }
    treeview_images->setImages(images);
}

// Treats the list's rows as the truth and replaces the album's pictures and texts with them, so
// whoever reorders, removes or edits rows calls this afterwards. updateFormats is for changes that
// can affect the image files the album needs, not just their order.
void InspectorPhotoAlbum_general::rebuildData(bool updateFormats)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    // The languages are collected before anything is cleared.
    QStringList codes = albumGeneralLanguages(m_languageCodes, data);
    // Texts typed in the picture dialog for a language the album did not
    // hold yet are kept too.
    for (int row = 0; row < treeview_images->count(); ++row) {
        for (const QString &key : treeview_images->imageItem(row)->image().allTexts().keys()) {
            const QString code = key == QLatin1String("#") ? QString() : key;
            if (!codes.contains(code))
                codes.append(code);
        }
    }
    data->img_collection.clear();
    for (const QString &code : codes) {
        TmsrlLanguageDataPhotoAlbum *language = data->languageData(code);
        // Each language is emptied and refilled in row order, which keeps its nth text with the
        // nth picture; refreshImages() relies on that when reading back.
        language->clearImageTexts();
        for (int row = 0; row < treeview_images->count(); ++row)
            language->appendImageTexts(treeview_images->imageItem(row)->image().texts(code));
    }
    for (int row = 0; row < treeview_images->count(); ++row)
        data->img_collection.append(treeview_images->imageItem(row)->image());
    if (updateFormats) {
        // Without a site there is no images folder, and an empty path is passed.
        data->updateImageFormats(site() ? site()->context().imagesFolder() : QString());
        treeview_images->setCurrentRow(treeview_images->currentRow());
    }
    // The definition is renewed before the notification, so that listeners find it up to date.
    data->refreshDefinition();
    manager()->notifyPropertyChanged();
}

void InspectorPhotoAlbum_general::onPropsChanged()
{
}

void InspectorPhotoAlbum_general::addImage()
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    // An empty answer, such as a cancelled choice, leaves the album untouched and sends no
    // notification.
    const QStringList keys = PhotoAlbumUiServices::chooseImages(view(), QString(), QString());
    if (keys.isEmpty())
        return;
    // Names looked up in a set: thousands of pictures are added at once.
    const QStringList names = data->img_collection.imageNames();
    // Names are also added to the set as they are accepted, so one chosen twice enters once: an
    // album with a and a choice of a, b, b gains a single b.
    QSet<QString> present(names.cbegin(), names.cend());
    for (const QString &key : keys) {
        if (present.contains(key))
            continue;
        present.insert(key);
        PhotoAlbumImage image;
        image.setImageName(key);
        data->img_collection.append(image);
    }
    data->updateImageFormats(site() ? site()->context().imagesFolder() : QString());
    data->refreshDefinition();
    manager()->notifyPropertyChanged();
    // Here the change went into the album first and the list has no rows for the new pictures yet.
    // Calling rebuildData() before this refill would drop them again.
    refreshImages(data);
}

void InspectorPhotoAlbum_general::removeImage()
{
    if (!album() || treeview_images->selectedItems().isEmpty())
        return;
    // Deleting a list item also takes it out of its list widget; selectedItems() returns a
    // separate list, so the loop is not disturbed.
    qDeleteAll(treeview_images->selectedItems());
    // Read after the deletion, so it is a row of the shortened list, and set again once the
    // notification is over.
    const int row = treeview_images->currentRow();
    rebuildData(false);
    treeview_images->setCurrentRow(row);
}

void InspectorPhotoAlbum_general::upCurrentImage()
{
    if (!album())
        return;
    // The rows move first; rebuildData() then writes pictures and texts in the new order. Formats
    // are not renewed, since the pictures are the same.
    treeview_images->moveSelectionUp();
    rebuildData(false);
}

void InspectorPhotoAlbum_general::downCurrentImage()
{
    if (!album())
        return;
    // Same order as for moving up: the list changes first and the album is rebuilt from it.
    treeview_images->moveSelectionDown();
    rebuildData(false);
}

void InspectorPhotoAlbum_general::editCurrentPhotoProperties()
{
    // The dialog edits the current row, which may be only one of several selected ones.
    PhotoAlbumImagesItem *row = treeview_images->imageItem(treeview_images->currentRow());
    if (!album() || !row)
        return;
    PhotoAlbumThumbnailPropertiesDlg dialog(view(), m_languageCode, row->image());
    if (ModalSeam::exec(&dialog, QStringLiteral("PhotoAlbumThumbnailPropertiesDlg")) != QDialog::Accepted)
        return;
    // The edited picture goes into its row first, because rebuildData() reads the rows. Until the
    // dialog is accepted neither row nor album changes.
    row->setImage(dialog.image());
    rebuildData(true);
}

void InspectorPhotoAlbum_general::chooseAlbumLayout()
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    // The chooser receives pointers into the album's own data, so the album must outlive the
    // dialog.
    PhotoAlbumLayoutChooser chooser(view(), &data->config, &data->config_fullpage, &data->design);
    if (ModalSeam::exec(&chooser, QStringLiteral("PhotoAlbumLayoutChooser")) != QDialog::Accepted)
        return;
    // Another layout can need images of other sizes, so the formats are renewed before others are
    // told. The picture list itself is unchanged, and no rebuild is needed.
    data->updateImageFormats(site() ? site()->context().imagesFolder() : QString());
    manager()->notifyPropertyChanged();
    // The inspector's sheets are refreshed last, so that they show the settings the chooser may
    // have changed.
    if (WysiwygInspector *window = inspector())
        window->refreshSheets();
}

void InspectorPhotoAlbum_general::onResolutionChanged(int n)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data || n < 0)
        return;
    // Stored before the rebuild, because the image formats are renewed there and depend on the
    // album's current settings.
    data->images_max_resolution = cb_images_maximum_resolution->itemData(n).toInt();
    rebuildData(true);
}

void InspectorPhotoAlbum_general::valueSliderThumbnailChanged(int value)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    // Only the size shown in this list changes, so neither the image formats nor the definition
    // are renewed. refresh() blocks the slider's signal while it shows the stored value, which
    // keeps this slot to real changes.
    data->UI_ThumbnailSize = value;
    treeview_images->setThumbnailSize(value * 130 / 100 + 30);
    manager()->notifyPropertyChanged();
}

void InspectorPhotoAlbum_general::on_treeview_images_itemSelectionChanged()
{
    const bool any = !treeview_images->selectedItems().isEmpty();
    bool canUp = false;
    bool canDown = false;
    // Whether a move is possible depends on where the selection lies in the list, so the up and
    // down buttons need this answer as well as a selection.
    canMoveSelectedItems(treeview_images, &canUp, &canDown);
    bt_remove->setEnabled(any);
    bt_properties->setEnabled(any);
    bt_up->setEnabled(any && canUp);
    bt_down->setEnabled(any && canDown);
}

void InspectorPhotoAlbum_general::onChangePredefinedPalette(int n)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data || n < 0)
        return;
    // The key is $default, $theme or a palette written out as XML. The first entry, for custom
    // colours, has an empty key and changes nothing.
    const QString key = cb_predefined_palettes->itemData(n).toString();
    if (key.isEmpty())
        return;
    // A key the album does not apply ends here, without a notification.
    if (!data->applyPalette(key))
        return;
    // The publication is refreshed before the notification, so that listeners already see the new
    // colours.
    data->xml_definition.refreshPublication();
    manager()->notifyPropertyChanged();
    if (WysiwygInspector *window = inspector())
        window->refreshSheets();
}

void InspectorPhotoAlbum_general::fillPalettes(const ColorPaletteList &set)
{
    const QList<ColorPalette> palettes = set.palettes();
    // Clearing and refilling changes the current entry; unblocked, that would reach
    // onChangePredefinedPalette() as if the user had chosen a palette. Afterwards the first entry
    // is the current one.
    const QSignalBlocker blocker(cb_predefined_palettes);
    // The box is shown only if the file supplied palettes; the fixed entries are added either way.
    cb_predefined_palettes->setVisible(!palettes.isEmpty());
    cb_predefined_palettes->clear();
    cb_predefined_palettes->addItem(tr("Customize Palette"), QString());
    addPaletteEntry({QColor(0x33, 0x33, 0x33), QColor(0x8c, 0x8c, 0x8c), QColor(0xb3, 0xb3, 0xb3),
                     QColor(0xd9, 0xd9, 0xd9), QColor(0xff, 0xff, 0xff)},
                    tr("Default colors"), QStringLiteral("$default"));
    const WebProject *project = site();
    // Without a site the colour list comes from a default palette; if it is empty,
    // addPaletteEntry() adds the label without a picture.
    addPaletteEntry((project ? project->palette() : ColorPalette()).colors(), tr("Site theme"),
                    QStringLiteral("$theme"));
    for (ColorPalette palette : palettes)
        addPaletteEntry(palette.colors(), palette.name(), palette.toXml(QStringLiteral("dump")));
}

// Draws the colours as a strip of equal squares, measured by the combo box's height. With a height
// of 25 and five colours, e is 21 and the strip is 109x21; square i runs from x 2 + 21i to 22 +
// 21i, so the last ends at 106, where the black outline is placed too.
void InspectorPhotoAlbum_general::addPaletteEntry(const QList<QColor> &colors, const QString &label,
                                                  const QString &key)
{
    const int H = cb_predefined_palettes->height();
    const int n = int(colors.size());
    const int e = H - 4;
    // A box too low to draw in, or a palette without colours, still gets a usable entry, only
    // without an icon.
    if (e <= 0 || n == 0) {
        cb_predefined_palettes->addItem(label, key);
        return;
    }
    // The icon size holds for the whole combo box, so the last strip drawn decides it for all
    // entries.
    cb_predefined_palettes->setIconSize(QSize(e * n + 4, e));
    QPixmap pixmap(e * n + 4, e);
    pixmap.fill(Qt::white);
    {
        // The enclosing block ends the painter before the pixmap is handed to the icon.
        QPainter painter(&pixmap);
        for (int i = 0; i < n; ++i)
            painter.fillRect(QRect(QPoint(2 + i * e, 2), QPoint(H - 3 + i * e, H - 7)), colors.at(i));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(2, 2), QPoint(e * n + 1, H - 7)));
    }
    cb_predefined_palettes->addItem(QIcon(pixmap), label, key);
}

// Returns true only for keys it has dealt with, and only while the picture list has the focus;
// otherwise the caller is told the keys are still free.
bool InspectorPhotoAlbum_general::handleShortcut(const QKeySequence &keys)
{
    if (!treeview_images->hasFocus())
        return false;
    // The platform may bind several key combinations to one command, so the keys are looked up
    // among all of them.
    if (QKeySequence::keyBindings(QKeySequence::Delete).contains(keys)) {
        removeImage();
        return true;
    }
    if (QKeySequence::keyBindings(QKeySequence::SelectAll).contains(keys)) {
        treeview_images->selectAll();
        return true;
    }
    return false;
}

#include "moc_InspectorPhotoAlbum_general.cpp"
