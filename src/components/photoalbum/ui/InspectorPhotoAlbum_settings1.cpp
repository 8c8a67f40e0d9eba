/*
 * Builds and runs an inspector sheet that edits a photo album's design, slideshow, selector,
 * comments, full page mode and gallery plug-in on six pages picked from a list. The constructor
 * builds the form, fills the lists and connects the slots; refresh then ties the controls to
 * fields of the album's working copy through the properties manager. Plain edits travel through
 * those bindings, while choices with consequences go through slots that change the album
 * themselves and then notify the manager. The slots reach the album through album(), which gives
 * null before refresh has accepted one and again after bindingsCleared. A plug-in change is
 * finished one turn of the event loop later, once the binding has stored the chosen type.
 */
#include "components/photoalbum/ui/InspectorPhotoAlbum_settings1.h"

#include "components/flashvars/UIFlashVariablesEditor.h"
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/ui/AdvancedLayoutPropertiesDlg.h"
#include "components/photoalbum/ui/TmsrlModulePhotoAlbum.h"
#include "core/installation/InstallationData.h"
#include "core/modal/ModalSeam.h"
#include "core/files/FileSystemUtil.h"
#include "model/files/FileInfoItem.h"
#include "model/files/FileInfoList.h"
#include "model/text/TextStyle.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/virtualdir/AsyncImageInsertion.h"
#include "project/virtualdir/InfoInsertion.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/gradient/PickerGradientWidget.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/links/NamedUrls.h"
#include "widgets/pickers/GroupTextAlignmentButtonWidget.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace {

// The same text stands as a literal in the QT_TRANSLATE_NOOP marks and in AlbumSettingsTexts. The
// three must stay equal, or the form's texts are looked up under a context that has no entries for
// them.
const char *const albumSettingsFormContext = "inspect_photoalbum_settings1Class";

// The texts of this form, kept in the catalogue under the form's context.
struct AlbumSettingsTexts
{
    // Gives the free helpers a tr() under the form's context. The sheet's own methods call the
    // tr() of their class instead, so a text moved between buildForm and another method changes
    // context and needs its translation moved too.
    Q_DECLARE_TR_FUNCTIONS(inspect_photoalbum_settings1Class)
};

// Passed through followSystemFont at each use rather than once here, because this constant is
// built during static initialisation, before an application object can be relied on.
const QString albumSettingsSmall = QStringLiteral("*{font-size:11px;font-weight:normal}");

// Hands the widget back with its own type, so that creating, naming and assigning it fit in one
// expression without a cast.
template <typename W>
W *albumSettingsNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The label belongs to the given parent from the start, so callers may drop the pointer once they
// have put it in a layout.
QLabel *albumSettingsLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = albumSettingsNamed(new QLabel(text, parent), name);
    label->setStyleSheet(followSystemFont(albumSettingsSmall));
    return label;
}

// A label of several lines, beside a check box or under a heading.
QLabel *albumSettingsNote(QWidget *parent, const char *name, const QString &text, bool bold = false)
{
    QLabel *label = albumSettingsLabel(parent, name, text);
    // setStyleSheet replaces the sheet set by albumSettingsLabel and does not add to it, so the
    // bold version has to repeat the font size.
    if (bold)
        label->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold;}")));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapping lets a long translation grow downwards instead of widening the narrow sheet.
    label->setWordWrap(true);
    return label;
}

// With checkable set, the group's own check box acts as a switch: Qt disables the group's children
// while it is unchecked. A checkable group starts out checked until a binding says otherwise.
QGroupBox *albumSettingsGroup(QWidget *parent, const char *name, const QString &title, bool checkable = false)
{
    auto *group = albumSettingsNamed(new QGroupBox(title, parent), name);
    group->setFlat(true);
    group->setCheckable(checkable);
    return group;
}

// A bare 21 by 21 colour button without text. The caller puts a label beside it, since nothing on
// the button tells which colour it sets.
ColorControlPicker *albumSettingsColor(QWidget *parent, const char *name)
{
    auto *picker = albumSettingsNamed(new ColorControlPicker(parent, QColor(), false), name);
    picker->setText(QString());
    picker->setFixedSize(21, 21);
    return picker;
}

// Takes the untranslated literal and looks it up here. The translation tools cannot follow a
// variable handed to tr(), which is why callers wrap the literal in QT_TRANSLATE_NOOP so that it
// is still collected.
template <typename W>
W *albumSettingsCheck(QWidget *parent, const char *name, const char *text)
{
    auto *check = albumSettingsNamed(new W(parent), name);
    check->setText(AlbumSettingsTexts::tr(text));
    check->setStyleSheet(followSystemFont(albumSettingsSmall));
    return check;
}

// A template so that plain combo boxes and the integer pickers share one look while the caller
// keeps the exact type its member needs.
template <typename Combo>
Combo *albumSettingsCombo(QWidget *parent, const char *name)
{
    auto *combo = albumSettingsNamed(new Combo(parent), name);
    combo->setStyleSheet(followSystemFont(albumSettingsSmall));
    return combo;
}

// The layout of a page or group: a column of rows.
QVBoxLayout *albumSettingsColumn(QWidget *holder, const QMargins &margins = QMargins(10, 8, 6, 6))
{
    // Constructing the layout on the holder installs it there. A widget takes one layout, so this
    // may be called once per holder.
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(margins);
    column->setSpacing(3);
    return column;
}

// A check box with no text of its own beside the label that names it (a
// label wraps where a check box's text cannot).
QHBoxLayout *albumSettingsCheckRow(QCheckBox *check, QLabel *label)
{
    // The row has no parent yet. The caller must add it to a layout that is installed on a widget,
    // which then owns the row and places its two widgets.
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(check, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    return row;
}

// Appends without clearing, so one list can be put together from several calls, as the compression
// list is. The number goes in as item data; the position in the list carries no meaning for the
// stored value.
void albumSettingsFill(QComboBox *combo, const QList<QPair<QString, int>> &items)
{
    for (const auto &item : items)
        combo->addItem(item.first, item.second);
}

// Both ends belong to the range when the step lands on them. A negative step counts down: from 90
// to 10 by -10 gives 90, 80 and so on to 10, nine entries.
QList<QPair<QString, int>> albumSettingsRange(const QString &pattern, int from, int to, int step)
{
    QList<QPair<QString, int>> items;
    // The direction of the comparison follows the sign of the step. The step must not be zero, or
    // v stands still and the loop has no end when from is not below to.
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        items.append({pattern.arg(v), v});
    return items;
}

// Guards onPropsChanged against running inside itself, for every sheet of the class.
bool albumSettingsInPropsChanged = false;

// The constant exists for its side effect: initialising it registers the sheet's class with the
// factory while the program loads, so nothing has to call a registration function.
const bool albumSettingsSheetRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorPhotoAlbum_settings1>();
    return true;
}();

// The plug-in makers' pages for their professional editions, kept in the
// program's table of named addresses; an address put there first (at
// start-up, by a test) is left as it is.
const QString albumSimpleViewerProLink = QStringLiteral("plugin_simpleviewer_pro");
const QString albumTiltViewerProLink = QStringLiteral("plugin_tiltviewer_pro");

// Also runs during static initialisation. It reads the two key constants above, and variables of
// one source file are initialised in the order they are written, so it has to stay below them.
const bool albumPluginMakersRegistered = [] {
    const QList<QPair<QString, QString>> pages{
        {albumSimpleViewerProLink, QStringLiteral("https://www.simpleviewer.net/simpleviewer/")},
        {albumTiltViewerProLink, QStringLiteral("https://www.simpleviewer.net/tiltviewer/")}};
    for (const auto &page : pages) {
        if (!hasNamedUrl(page.first))
            setNamedUrl(page.first, page.second);
    }
    return true;
}();

// Gives the path of the movie installed for a plug-in type, without looking whether the file is
// there; importPluginFile checks that.
QString albumPluginSource(const QString &type)
{
    const QString base = InstallationData::path(ApplicationSettings::resourcesProjectFolder()
                                                + QStringLiteral("file_resources/flash/album_plugin/"));
    if (type == QLatin1String("simpleviewer"))
        return base + QStringLiteral("simple_viewer/pv_free_simpleviewer.swf");
    if (type == QLatin1String("tiltviewer"))
        return base + QStringLiteral("tilt_viewer/pv_free_tiltviewer.swf");
    // An unknown type and the "No plugin" entry both end here. The empty path tells
    // delayed_updateGalleryPlugin to import nothing.
    return QString();
}

} // namespace

// Lists whose content does not depend on the album are filled here once. The two thumbnail size
// lists are left empty, because their entries depend on the unit stored in the album;
// fillThumbnailSizeList fills them at refresh.
InspectorPhotoAlbum_settings1::InspectorPhotoAlbum_settings1(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    // Has to come first: everything below uses widgets that buildForm creates.
    buildForm();
    // The search goes through the whole widget tree, so group boxes on each of the pages are
    // reached without naming them.
    for (QGroupBox *group : findChildren<QGroupBox *>())
        setWidgetFont(group, 11, true);
    setWidgetFont(cb_comment_font_family, 11, false);
    setWidgetFont(bt_advanced_layout_1, 11, false);
    setWidgetFont(bt_advanced_layout_2, 11, false);
    for (int size : TextStyle::standardSizes())
        cb_comment_font_size->addItem(QString::number(size), size);

    // Fifteen entries, "1 s" to "15 s", carrying the plain number of seconds.
    albumSettingsFill(cb_default_diaporama_time, albumSettingsRange(tr("%1 s"), 1, 15, 1));
    albumSettingsFill(main_image_border_size, albumSettingsRange(tr("%1 px"), 0, 25, 1));
    // The numbers are page indexes of stackedWidget, so they must follow the order in which
    // buildForm adds the pages. The order of the entries matters as well, because showPage uses
    // one number both for the list and for the pages.
    albumSettingsFill(cb_prop_selector, {{tr("Colors / Design"), 0}, {tr("Diaporama"), 1}, {tr("Selector"), 2},
                                         {tr("Comments"), 3}, {tr("Advanced"), 4}, {tr("Plugins"), 5}});
    // The normal and full page lists get identical entries here and in the two loops below; they
    // differ only in the layout settings that refresh binds them to.
    for (QComboBox *flow : {static_cast<QComboBox *>(cb_nav_horizontal_flow),
                            static_cast<QComboBox *>(cb_nav_horizontal_flow_2)})
        albumSettingsFill(flow, {{tr("Horizontal"), 1}, {tr("Vertical"), 0}});
    for (QComboBox *spacing : {static_cast<QComboBox *>(selector_images_spacing),
                               static_cast<QComboBox *>(selector_images_spacing_2)})
        albumSettingsFill(spacing, albumSettingsRange(QStringLiteral("%1%"), 0, 40, 1));
    // The entries stand in clockwise order while the stored values run 1, 5, 7, 3. What counts is
    // the item data, so entries may be reordered freely but their numbers must not change, or
    // saved albums would show another position.
    for (QComboBox *position : {static_cast<QComboBox *>(selector_navbar_button_position),
                                static_cast<QComboBox *>(selector_navbar_button_position_2)})
        albumSettingsFill(position, {{tr("Top"), 1}, {tr("Right"), 5}, {tr("Bottom"), 7}, {tr("Left"), 3}});
    // The list is put together in three steps: -1 for the default and 100, then 90 down to 10, and
    // last 0. That makes twelve entries, from the best quality to the lowest below the default.
    albumSettingsFill(cb_image_compression, {{tr("Default compression (recommended)"), -1}, {tr("Better quality"), 100}});
    albumSettingsFill(cb_image_compression, albumSettingsRange(QStringLiteral("%1%"), 90, 10, -10));
    cb_image_compression->addItem(tr("Lowest quality"), 0);
    albumSettingsFill(type_bg_img_fullpage, {{tr("Mosaic image"), 0}, {tr("Stretch image"), 1}});
    // No plug-in is stored as an empty type; updateLabelPluginFile hides the plug-in controls when
    // it finds one.
    cb_plugin_list->addItem(tr("No plugin"), QString());
    cb_plugin_list->addItem(QStringLiteral("Simple Viewer"), QStringLiteral("simpleviewer"));
    cb_plugin_list->addItem(QStringLiteral("Tilt Viewer"), QStringLiteral("tiltviewer"));
    // Twenty steps, 5 to 100. They must keep containing 90, the size that fillThumbnailSizeList
    // sets when the unit changes to percent.
    for (int percent = 5; percent <= 100; percent += 5)
        m_percentSizes.append(percent);
    gradient_bg_fullpage_box->bindValue(nullptr, nullptr, nullptr, {});

    // activated reports a choice made by the user and stays silent when code sets the index, so
    // showPage can move the list without coming back through onPropChanged.
    connect(cb_prop_selector, &QComboBox::activated, this, &InspectorPhotoAlbum_settings1::onPropChanged);
    // toggled, unlike activated on a combo box, also fires when code changes the box. That is why
    // refresh blocks the signals of these two boxes, and of the full page one, while it binds
    // them.
    connect(thumbnail_size_is_percent, &QCheckBox::toggled, this, &InspectorPhotoAlbum_settings1::onCheckThumbPercent);
    connect(thumbnail_size_is_percent_2, &QCheckBox::toggled, this,
            &InspectorPhotoAlbum_settings1::onCheckThumbPercent_2);
    connect(cb_has_fullpage_mode, &QCheckBox::toggled, this, &InspectorPhotoAlbum_settings1::onCheckEnabledFullPage);
    connect(cb_image_compression, &QComboBox::activated, this, &InspectorPhotoAlbum_settings1::onCompressionChanged);
    // currentIndexChanged is wanted here: refresh sets the background list from code, and the page
    // below it has to follow.
    connect(cbBackground, &QComboBox::currentIndexChanged, swBackground, &QStackedWidget::setCurrentIndex);
    connect(cb_plugin_list, &QComboBox::activated, this, &InspectorPhotoAlbum_settings1::onPluginChanged);
    connect(bt_advanced_layout_1, &QPushButton::clicked, this, &InspectorPhotoAlbum_settings1::onAdvancedLayout1);
    connect(bt_advanced_layout_2, &QPushButton::clicked, this, &InspectorPhotoAlbum_settings1::onAdvancedLayout2);
    connect(bt_plugin_swf, &QPushButton::clicked, this, &InspectorPhotoAlbum_settings1::onPluginFileSwfclicked);
    connect(cb_open_plugin_in_fullscreen, &QCheckBox::toggled, this,
            &InspectorPhotoAlbum_settings1::onPluginOpenFullScreenChanged);
    // The two variable buttons share one editor method and differ in which set of variables they
    // hand it.
    connect(pbEditObjectVariables, &QPushButton::clicked, this,
            &InspectorPhotoAlbum_settings1::on_pbEditObjectVariables_clicked);
    connect(pbEditXmlVariables, &QPushButton::clicked, this,
            &InspectorPhotoAlbum_settings1::on_pbEditXmlVariables_clicked);
    // Changes made through the bindings arrive here. onPropsChanged notifies the same manager
    // again, which is why it needs its guard.
    connect(manager(), &WysiwygPropertiesManager::propertiesChanged, this,
            &InspectorPhotoAlbum_settings1::onPropsChanged);
}

InspectorPhotoAlbum_settings1::~InspectorPhotoAlbum_settings1() = default;

// Creates the controls page by page, reusing the locals page, column, inside, g and grid. Each
// page must reassign them before adding widgets, or its controls land on the page before. The
// order of the stackedWidget->addWidget calls fixes the page numbers used by the selector list and
// showPage.
void InspectorPhotoAlbum_settings1::buildForm()
{
    // A name given before the form is built is kept.
    if (objectName().isEmpty())
        setObjectName(QLatin1String(albumSettingsFormContext));
    resize(221, 489);
    setWindowTitle(AlbumSettingsTexts::tr("inspect_photoalbum_settings1Class"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    cb_prop_selector = new QComboBox(this);
    cb_prop_selector->setObjectName(QStringLiteral("cb_prop_selector"));
    cb_prop_selector->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    verticalLayout->addWidget(cb_prop_selector);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    verticalLayout->addWidget(stackedWidget);
    // Every page is laid out rather than placed, so that its texts take the
    // room they need in the user's font.
    auto newPage = [](const char *name) {
        // Made without a parent: stackedWidget takes ownership when the finished page is added, so
        // a page that is built but not added would leak.
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        return page;
    };
    auto pageColumn = [](QWidget *page) { return albumSettingsColumn(page, QMargins(0, 0, 0, 0)); };

    // Colors / Design: groups of rows, each of colour buttons then the label
    // that names them.
    QWidget *page = newPage("page");
    QVBoxLayout *column = pageColumn(page);
    column->setSpacing(4);
    // page is captured by value, so the groups made here belong to the first page whatever the
    // variable holds later, whereas column is captured by reference. The helper therefore must not
    // be used after page is reassigned below.
    auto designGroup = [page, &column](const char *name, const QString &title) {
        QGroupBox *group = albumSettingsGroup(page, name, title);
        auto *grid = new QGridLayout(group);
        grid->setContentsMargins(10, 8, 6, 4);
        grid->setSpacing(4);
        // Column 2 holds the labels and takes the spare width, which keeps the colour buttons
        // close together on the left.
        grid->setColumnStretch(2, 1);
        column->addWidget(group);
        return std::pair(group, grid);
    };
    // The row after the last one filled (an empty grid counts one row).
    auto nextRow = [](QGridLayout *grid) { return grid->count() == 0 ? 0 : grid->rowCount(); };
    // The label goes in column 2 whether the row has one button or two, so labels line up. Two
    // buttons are the limit: a third would land in the label's cell.
    auto colourRow = [nextRow](QGridLayout *grid, std::initializer_list<ColorControlPicker *> pickers, QLabel *label) {
        // Read once before anything is added, since the first button already makes the grid one
        // row longer and a second call would put the label a row too low.
        const int row = nextRow(grid);
        int at = 0;
        for (ColorControlPicker *picker : pickers)
            grid->addWidget(picker, row, at++);
        grid->addWidget(label, row, 2);
    };
    // Declared ahead because std::tie assigns to variables that exist; the groups below reuse the
    // pair.
    QGroupBox *g = nullptr;
    QGridLayout *grid = nullptr;
    std::tie(g, grid) = designGroup("groupBox", AlbumSettingsTexts::tr("Image navigator"));
    selector_col_bg = albumSettingsColor(g, "selector_col_bg");
    selector_col_border = albumSettingsColor(g, "selector_col_border");
    selector_col_selection = albumSettingsColor(g, "selector_col_selection");
    selector_col_thumb_border = albumSettingsColor(g, "selector_col_thumb_border");
    colourRow(grid, {selector_col_bg}, albumSettingsLabel(g, "label_2", AlbumSettingsTexts::tr("Background")));
    colourRow(grid, {selector_col_border}, albumSettingsLabel(g, "label_3", AlbumSettingsTexts::tr("Border")));
    colourRow(grid, {selector_col_selection}, albumSettingsLabel(g, "label_4", AlbumSettingsTexts::tr("Selection")));
    colourRow(grid, {selector_col_thumb_border}, albumSettingsLabel(g, "label_5", AlbumSettingsTexts::tr("Thumbnail border")));
    selector_bg_shadow = albumSettingsCheck<QCheckBox>(g, "selector_bg_shadow", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Has shadow"));
    // Spans the three columns, so the check box's text does not push the button columns apart.
    grid->addWidget(selector_bg_shadow, nextRow(grid), 0, 1, 3);

    std::tie(g, grid) = designGroup("groupBox_5", AlbumSettingsTexts::tr("Navigation bar"));
    selector_navbar_col_bg1 = albumSettingsColor(g, "selector_navbar_col_bg1");
    selector_navbar_col_bg2 = albumSettingsColor(g, "selector_navbar_col_bg2");
    selector_navbar_col_border = albumSettingsColor(g, "selector_navbar_col_border");
    selector_navbar_col_button_normal = albumSettingsColor(g, "selector_navbar_col_button_normal");
    selector_navbar_col_button_over = albumSettingsColor(g, "selector_navbar_col_button_over");
    // A two button row: the gradient's colours take columns 0 and 1 and the shared label column 2.
    colourRow(grid, {selector_navbar_col_bg1, selector_navbar_col_bg2},
              albumSettingsLabel(g, "label_6", AlbumSettingsTexts::tr("Gradient Background")));
    colourRow(grid, {selector_navbar_col_border}, albumSettingsLabel(g, "label_8", AlbumSettingsTexts::tr("Border")));
    colourRow(grid, {selector_navbar_col_button_normal, selector_navbar_col_button_over},
              albumSettingsLabel(g, "label_9", AlbumSettingsTexts::tr("Button normal / over")));
    selector_navbar_button_shadow = albumSettingsCheck<QCheckBox>(
        g, "selector_navbar_button_shadow", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Shadow under buttons"));
    grid->addWidget(selector_navbar_button_shadow, nextRow(grid), 0, 1, 3);

    std::tie(g, grid) = designGroup("groupBox_2", AlbumSettingsTexts::tr("Main image zone"));
    main_image_col_border = albumSettingsColor(g, "main_image_col_border");
    colourRow(grid, {main_image_col_border}, albumSettingsLabel(g, "label", AlbumSettingsTexts::tr("Border")));
    main_image_border_size = albumSettingsCombo<QComboBox>(g, "main_image_border_size");
    // The size list gets a row layout of its own across the three columns, so that its width does
    // not set the width of the first button column.
    auto *borderRow = new QHBoxLayout;
    borderRow->addWidget(main_image_border_size);
    borderRow->addWidget(albumSettingsLabel(g, "label_7", AlbumSettingsTexts::tr("Size Border")), 1);
    grid->addLayout(borderRow, nextRow(grid), 0, 1, 3);
    main_image_shadow = albumSettingsCheck<QCheckBox>(g, "main_image_shadow", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Has shadow"));
    grid->addWidget(main_image_shadow, nextRow(grid), 0, 1, 3);

    std::tie(g, grid) = designGroup("groupBox_3", AlbumSettingsTexts::tr("Comment zone"));
    comment_col_bg = albumSettingsColor(g, "comment_col_bg");
    comment_col_border = albumSettingsColor(g, "comment_col_border");
    comment_col_text = albumSettingsColor(g, "comment_col_text");
    colourRow(grid, {comment_col_bg}, albumSettingsLabel(g, "label_11", AlbumSettingsTexts::tr("Background")));
    colourRow(grid, {comment_col_border}, albumSettingsLabel(g, "label_10", AlbumSettingsTexts::tr("Border")));
    colourRow(grid, {comment_col_text}, albumSettingsLabel(g, "label_12", AlbumSettingsTexts::tr("Text")));
    // The stretch takes the height left over and keeps the groups at the top; the other pages end
    // the same way.
    column->addStretch(1);
    stackedWidget->addWidget(page);

    // Diaporama
    page = newPage("page_2");
    column = pageColumn(page);
    // The group's check box is the on and off switch of the slideshow, so the settings inside go
    // grey while it is off.
    cb_diaporama_enabled = albumSettingsGroup(page, "cb_diaporama_enabled", AlbumSettingsTexts::tr("Enable diaporama"), true);
    QVBoxLayout *inside = albumSettingsColumn(cb_diaporama_enabled);
    cb_diaporama_at_startup = albumSettingsCheck<PickerBoolCheckWidget>(
        cb_diaporama_enabled, "cb_diaporama_at_startup", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Launch at startup"));
    inside->addWidget(cb_diaporama_at_startup);
    cb_random_diaporama = albumSettingsCheck<PickerBoolCheckWidget>(cb_diaporama_enabled, "cb_random_diaporama",
                                                                    QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", ""));
    inside->addLayout(albumSettingsCheckRow(
        cb_random_diaporama, albumSettingsNote(cb_diaporama_enabled, "label_20", AlbumSettingsTexts::tr("Random diaporama"))));
    inside->addSpacing(6);
    inside->addWidget(albumSettingsLabel(cb_diaporama_enabled, "label_14", AlbumSettingsTexts::tr("Delay between images")));
    cb_default_diaporama_time = albumSettingsCombo<PickerComboListIntWidget>(cb_diaporama_enabled, "cb_default_diaporama_time");
    inside->addWidget(cb_default_diaporama_time, 0, Qt::AlignLeft);
    column->addWidget(cb_diaporama_enabled);
    column->addStretch(1);
    stackedWidget->addWidget(page);

    // Selector
    page = newPage("page_3");
    column = pageColumn(page);
    // Builds the same controls for normal and full page mode and hands them back through the
    // pointer references, so the caller's members are set when it returns. The last argument
    // changes object names and nothing else.
    auto selectorGroup = [](QGroupBox *group, PickerComboListIntWidget *&flow, PickerBoolCheckWidget *&percent,
                            PickerComboListIntWidget *&size, PickerComboListIntWidget *&spacing,
                            PickerComboListIntWidget *&position, bool second) {
        QVBoxLayout *rows = albumSettingsColumn(group);
        rows->addWidget(albumSettingsLabel(group, second ? "label_selector_thumb_direction_2" : "label_selector_thumb_direction",
                                           AlbumSettingsTexts::tr("Thumbnails direction")));
        flow = albumSettingsCombo<PickerComboListIntWidget>(group, second ? "cb_nav_horizontal_flow_2" : "cb_nav_horizontal_flow");
        rows->addWidget(flow, 0, Qt::AlignLeft);
        percent = albumSettingsCheck<PickerBoolCheckWidget>(
            group, second ? "thumbnail_size_is_percent_2" : "thumbnail_size_is_percent",
            QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Thumbnail size in percent"));
        rows->addWidget(percent);
        rows->addWidget(albumSettingsLabel(group, second ? "label_selector_thumb_size_2" : "label_selector_thumb_size",
                                           AlbumSettingsTexts::tr("Thumbnails size")));
        size = albumSettingsCombo<PickerComboListIntWidget>(group, second ? "thumbnail_size_2" : "thumbnail_size");
        rows->addWidget(size, 0, Qt::AlignLeft);
        // The numbering of the label names is uneven: "label_selector_thumb_spacing_2" belongs to
        // the navbar label of the first group, so the second group's labels go on with _3 and _4.
        // Object names should stay distinct for style sheets and findChild.
        rows->addWidget(albumSettingsLabel(group, second ? "label_selector_thumb_spacing_3" : "label_selector_thumb_spacing",
                                           AlbumSettingsTexts::tr("Thumbnail spacing")));
        spacing = albumSettingsCombo<PickerComboListIntWidget>(group, second ? "selector_images_spacing_2" : "selector_images_spacing");
        rows->addWidget(spacing, 0, Qt::AlignLeft);
        rows->addWidget(albumSettingsLabel(group, second ? "label_selector_thumb_spacing_4" : "label_selector_thumb_spacing_2",
                                           AlbumSettingsTexts::tr("Navbar position")));
        position = albumSettingsCombo<PickerComboListIntWidget>(
            group, second ? "selector_navbar_button_position_2" : "selector_navbar_button_position");
        rows->addWidget(position, 0, Qt::AlignLeft);
    };
    gb_selector_normal_mode = albumSettingsGroup(page, "gb_selector_normal_mode", AlbumSettingsTexts::tr("Normal mode"));
    selectorGroup(gb_selector_normal_mode, cb_nav_horizontal_flow, thumbnail_size_is_percent, thumbnail_size,
                  selector_images_spacing, selector_navbar_button_position, false);
    column->addWidget(gb_selector_normal_mode);
    gb_selector_fullpage_mode = albumSettingsGroup(page, "gb_selector_fullpage_mode", AlbumSettingsTexts::tr("Full page mode"));
    selectorGroup(gb_selector_fullpage_mode, cb_nav_horizontal_flow_2, thumbnail_size_is_percent_2, thumbnail_size_2,
                  selector_images_spacing_2, selector_navbar_button_position_2, true);
    column->addWidget(gb_selector_fullpage_mode);
    column->addStretch(1);
    stackedWidget->addWidget(page);

    // Comments
    page = newPage("page_4");
    column = pageColumn(page);
    cb_enabled_comment_zone =
        albumSettingsGroup(page, "cb_enabled_comment_zone", AlbumSettingsTexts::tr("Display comment zone"), true);
    inside = albumSettingsColumn(cb_enabled_comment_zone, QMargins(5, 8, 6, 6));
    cb_comment_font_family = albumSettingsNamed(new QFontComboBox(cb_enabled_comment_zone), "cb_comment_font_family");
    // Long font names must not widen the sheet: the list shows them whole.
    cb_comment_font_family->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb_comment_font_family->setMinimumContentsLength(12);
    inside->addWidget(cb_comment_font_family);
    auto *fontRow = new QHBoxLayout;
    cb_comment_text_align = albumSettingsNamed(new GroupTextAlignmentButtonWidget(cb_enabled_comment_zone),
                                               "cb_comment_text_align");
    cb_comment_font_size = albumSettingsNamed(new QComboBox(cb_enabled_comment_zone), "cb_comment_font_size");
    fontRow->addWidget(cb_comment_text_align);
    fontRow->addStretch(1);
    fontRow->addWidget(cb_comment_font_size);
    inside->addLayout(fontRow);
    cb_enabled_comment_zone_closing = albumSettingsCheck<PickerBoolCheckWidget>(
        cb_enabled_comment_zone, "cb_enabled_comment_zone_closing", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Enable comment closing"));
    cb_add_img_number_to_comments = albumSettingsCheck<PickerBoolCheckWidget>(
        cb_enabled_comment_zone, "cb_add_img_number_to_comments", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Display image number"));
    cb_fill_img_name_to_comments = albumSettingsCheck<PickerBoolCheckWidget>(
        cb_enabled_comment_zone, "cb_fill_img_name_to_comments", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Display image filename"));
    // The order in this list is the order on the page.
    for (QWidget *check : {static_cast<QWidget *>(cb_enabled_comment_zone_closing),
                           static_cast<QWidget *>(cb_add_img_number_to_comments),
                           static_cast<QWidget *>(cb_fill_img_name_to_comments)})
        inside->addWidget(check);
    column->addWidget(cb_enabled_comment_zone);
    // The tool tip group's check box has no title: the bold label beside it
    // names the group.
    cb_display_tooltip_on_selector =
        albumSettingsGroup(page, "cb_display_tooltip_on_selector", AlbumSettingsTexts::tr(""), true);
    inside = albumSettingsColumn(cb_display_tooltip_on_selector, QMargins(0, 0, 6, 6));
    QLabel *label_19 = albumSettingsNote(cb_display_tooltip_on_selector, "label_19", AlbumSettingsTexts::tr("Display tooltip"), true);
    // The left margin leaves room for the group's own check box, which has no text, so that the
    // bold label reads as its caption.
    label_19->setContentsMargins(22, 0, 0, 0);
    inside->addWidget(label_19);
    cb_add_img_number_to_tooltip = albumSettingsCheck<PickerBoolCheckWidget>(
        cb_display_tooltip_on_selector, "cb_add_img_number_to_tooltip", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Display image number"));
    cb_fill_img_name_to_tooltip = albumSettingsCheck<PickerBoolCheckWidget>(
        cb_display_tooltip_on_selector, "cb_fill_img_name_to_tooltip", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Display image filename"));
    cb_fill_comment_in_tooltip_by_default = albumSettingsCheck<PickerBoolCheckWidget>(
        cb_display_tooltip_on_selector, "cb_fill_comment_in_tooltip_by_default", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Display comment"));
    inside->addWidget(cb_add_img_number_to_tooltip);
    inside->addWidget(cb_fill_img_name_to_tooltip);
    inside->addWidget(cb_fill_comment_in_tooltip_by_default);
    QLabel *label_13 = albumSettingsNote(cb_display_tooltip_on_selector, "label_13",
                                         AlbumSettingsTexts::tr("Display comment in tooltip if tooltip is not defined"));
    // Indents the explanation so that it stands under the text of the check box above and not
    // under the box itself.
    label_13->setContentsMargins(20, 0, 0, 0);
    inside->addWidget(label_13);
    column->addWidget(cb_display_tooltip_on_selector);
    // Placed on the page and outside both checkable groups, so it stays usable when the comment
    // zone and the tool tips are switched off.
    cb_text_vectorization = albumSettingsCheck<QCheckBox>(page, "cb_text_vectorization", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Active text vectorization"));
    column->addWidget(cb_text_vectorization);
    column->addStretch(1);
    stackedWidget->addWidget(page);

    // Advanced
    page = newPage("page_5");
    column = pageColumn(page);
    cb_has_fullpage_mode = albumSettingsCheck<PickerBoolCheckWidget>(page, "cb_has_fullpage_mode", QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", ""));
    column->addLayout(albumSettingsCheckRow(
        cb_has_fullpage_mode, albumSettingsNote(page, "label_18", AlbumSettingsTexts::tr("Has fullpage mode"), true)));
    // A plain widget around the background controls lets onCheckEnabledFullPage switch them off in
    // one call. The full page check box sits outside it, otherwise turning it off would also
    // disable the way to turn it on again.
    gb_fullpage_background = albumSettingsNamed(new QWidget(page), "gb_fullpage_background");
    inside = albumSettingsColumn(gb_fullpage_background, QMargins(5, 6, 5, 0));
    QLabel *label_17 = albumSettingsNote(gb_fullpage_background, "label_17", AlbumSettingsTexts::tr("Full page background"));
    inside->addWidget(label_17);
    cbBackground = albumSettingsCombo<QComboBox>(gb_fullpage_background, "cbBackground");
    // Entry 0 is colours and entry 1 is the picture. The constructor connects this index straight
    // to swBackground, so the entries and the pages added there must keep the same order.
    cbBackground->addItem(AlbumSettingsTexts::tr("Couleur(s)"));
    cbBackground->addItem(AlbumSettingsTexts::tr("Image"));
    inside->addWidget(cbBackground);
    swBackground = albumSettingsNamed(new QStackedWidget(gb_fullpage_background), "swBackground");
    swBackground->setStyleSheet(followSystemFont(albumSettingsSmall));
    inside->addWidget(swBackground);
    auto *wDegradeColor = new QWidget;
    wDegradeColor->setObjectName(QStringLiteral("wDegradeColor"));
    gradient_bg_fullpage_box = albumSettingsNamed(new PickerGradientWidget(wDegradeColor), "gradient_bg_fullpage_box");
    albumSettingsColumn(wDegradeColor, QMargins(10, 6, 10, 0))->addWidget(gradient_bg_fullpage_box);
    auto *wImage = new QWidget;
    wImage->setObjectName(QStringLiteral("wImage"));
    QVBoxLayout *imageRows = albumSettingsColumn(wImage, QMargins(0, 3, 0, 0));
    bt_bg_img_fullpage = albumSettingsNamed(new PickerImageWidget(wImage), "bt_bg_img_fullpage");
    bt_bg_img_fullpage->setFixedSize(58, 58);
    imageRows->addWidget(bt_bg_img_fullpage, 0, Qt::AlignHCenter);
    type_bg_img_fullpage = albumSettingsCombo<PickerComboListIntWidget>(wImage, "type_bg_img_fullpage");
    imageRows->addWidget(type_bg_img_fullpage, 0, Qt::AlignHCenter);
    // Takes ownership of the two parentless pages, colours first to match cbBackground.
    swBackground->addWidget(wDegradeColor);
    swBackground->addWidget(wImage);
    column->addWidget(gb_fullpage_background);
    g = albumSettingsGroup(page, "groupBox_6", AlbumSettingsTexts::tr("Image compression"));
    cb_image_compression = albumSettingsCombo<QComboBox>(g, "cb_image_compression");
    albumSettingsColumn(g)->addWidget(cb_image_compression);
    column->addWidget(g);
    g = albumSettingsGroup(page, "groupBox_7", AlbumSettingsTexts::tr("Advanced layout"));
    inside = albumSettingsColumn(g);
    bt_advanced_layout_1 = albumSettingsNamed(new QPushButton(AlbumSettingsTexts::tr("Normal mode"), g), "bt_advanced_layout_1");
    bt_advanced_layout_2 = albumSettingsNamed(new QPushButton(AlbumSettingsTexts::tr("Fullpage mode"), g), "bt_advanced_layout_2");
    inside->addWidget(bt_advanced_layout_1);
    inside->addWidget(bt_advanced_layout_2);
    column->addWidget(g);
    column->addStretch(1);
    stackedWidget->addWidget(page);

    // Plugins
    page = newPage("page_6");
    column = pageColumn(page);
    column->setContentsMargins(9, 9, 0, 0);
    column->addWidget(albumSettingsNote(page, "label_15", AlbumSettingsTexts::tr("You can generate third party gallery plugins")));
    cb_plugin_list = albumSettingsCombo<QComboBox>(page, "cb_plugin_list");
    column->addWidget(cb_plugin_list);
    // Holds everything that makes sense for a chosen plug-in, so that updateLabelPluginFile can
    // show or hide it as a whole.
    cb_plugin_groupBox = albumSettingsGroup(page, "cb_plugin_groupBox", AlbumSettingsTexts::tr(""));
    inside = albumSettingsColumn(cb_plugin_groupBox, QMargins(0, 6, 0, 0));
    label_plugin_info = albumSettingsLabel(cb_plugin_groupBox, "label_plugin_info", AlbumSettingsTexts::tr(""));
    label_plugin_info->setFrameShape(QFrame::StyledPanel);
    label_plugin_info->setAlignment(Qt::AlignCenter);
    label_plugin_info->setWordWrap(true);
    // The label opens the link itself in the user's browser. The text interaction flags below are
    // what make the link react to mouse and keyboard.
    label_plugin_info->setOpenExternalLinks(true);
    label_plugin_info->setTextInteractionFlags(Qt::TextBrowserInteraction);
    inside->addWidget(label_plugin_info);
    bt_plugin_swf = albumSettingsNamed(new QPushButton(AlbumSettingsTexts::tr("Plugin file"), cb_plugin_groupBox), "bt_plugin_swf");
    inside->addWidget(bt_plugin_swf);
    label_file_plugin = albumSettingsLabel(cb_plugin_groupBox, "label_file_plugin", AlbumSettingsTexts::tr(""));
    // Sets size and weight but no colour: updateLabelPluginFile writes the colour into the label's
    // text.
    label_file_plugin->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold;}")));
    label_file_plugin->setFrameShape(QFrame::StyledPanel);
    label_file_plugin->setAlignment(Qt::AlignCenter);
    label_file_plugin->setWordWrap(true);
    inside->addWidget(label_file_plugin);
    cb_open_plugin_in_fullscreen = albumSettingsCheck<QCheckBox>(cb_plugin_groupBox, "cb_open_plugin_in_fullscreen",
                                                                 QT_TRANSLATE_NOOP("inspect_photoalbum_settings1Class", "Plugin display"));
    inside->addWidget(cb_open_plugin_in_fullscreen);
    QLabel *label_16 = albumSettingsNote(cb_plugin_groupBox, "label_16", AlbumSettingsTexts::tr("Display plugin when album is maximized"));
    label_16->setContentsMargins(20, 0, 0, 0);
    inside->addWidget(label_16);
    auto *line = albumSettingsNamed(new QFrame(cb_plugin_groupBox), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    inside->addWidget(line);
    pbEditObjectVariables = albumSettingsNamed(
        new QPushButton(AlbumSettingsTexts::tr("Edit object variables"), cb_plugin_groupBox), "pbEditObjectVariables");
    pbEditXmlVariables = albumSettingsNamed(
        new QPushButton(AlbumSettingsTexts::tr("Edit Xml variables"), cb_plugin_groupBox), "pbEditXmlVariables");
    inside->addWidget(pbEditObjectVariables);
    inside->addWidget(pbEditXmlVariables);
    column->addWidget(cb_plugin_groupBox);
    column->addStretch(1);
    stackedWidget->addWidget(page);
    // A starting state that lasts until an album is bound: refresh calls showPage(0), which sets
    // the list and the pages together.
    stackedWidget->setCurrentIndex(3);
    swBackground->setCurrentIndex(0);
}

QString InspectorPhotoAlbum_settings1::iconFileName() const
{
    return QStringLiteral("inspect_photoalbum_settings1.png");
}

// Checks the module before giving out the album pointer, so once the module is gone the slots see
// null and do nothing. Slots should ask here and not read m_album themselves.
TmsrlDataPhotoAlbum *InspectorPhotoAlbum_settings1::album() const
{
    return m_module ? m_album : nullptr;
}

// Takes over a new working copy and ties the controls to its fields. The bindings receive
// addresses inside the copy, so the copy must stay alive until they are cleared.
void InspectorPhotoAlbum_settings1::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Cleared before the checks, so that a module or copy of another kind leaves the sheet without
    // an album and not with the previous one.
    m_module = nullptr;
    m_album = nullptr;
    // A null copy or module also fails its cast, so both cases leave through the same return.
    auto *copy = dynamic_cast<TmsrlDataPhotoAlbum *>(workingCopy);
    if (!qobject_cast<TmsrlModulePhotoAlbum *>(module) || !copy)
        return;
    m_module = module;
    m_album = copy;
    WysiwygPropertiesManager *binder = manager();
    PhotoAlbumDesign &design = copy->design;
    binder->bindColor(selector_col_bg, &design.selector_bg_color);
    binder->bindColor(selector_col_border, &design.selector_border_color);
    binder->bindColor(selector_col_selection, &design.selector_selection_color);
    binder->bindColor(selector_col_thumb_border, &design.selector_images_border_color);
    binder->bindCheckBox(selector_bg_shadow, &design.selector_bg_shadow);
    binder->bindColor(comment_col_bg, &design.comment_bg_color);
    binder->bindColor(comment_col_border, &design.comment_border_color);
    binder->bindColor(comment_col_text, &design.comment_font_color);
    // The main image's border colour is kept in preview_bg_color, despite the name, next to
    // preview_border_size for its width.
    binder->bindColor(main_image_col_border, &design.preview_bg_color);
    binder->bindComboInt(main_image_border_size, &design.preview_border_size);
    binder->bindCheckBox(main_image_shadow, &design.preview_has_shadow);
    binder->bindColor(selector_navbar_col_bg1, &design.selector_navbar_col_bg1);
    binder->bindColor(selector_navbar_col_bg2, &design.selector_navbar_col_bg2);
    binder->bindColor(selector_navbar_col_border, &design.selector_navbar_col_border);
    binder->bindColor(selector_navbar_col_button_normal, &design.selector_navbar_col_button_normal);
    binder->bindColor(selector_navbar_col_button_over, &design.selector_navbar_col_button_over);
    binder->bindCheckBox(selector_navbar_button_shadow, &design.selector_button_shadow);

    binder->bindGroupBox(cb_diaporama_enabled, &design.enabled_diaporama);
    binder->bindComboInt(cb_default_diaporama_time, &copy->default_diaporama_time);
    binder->bindCheckBox(cb_diaporama_at_startup, &design.b_diapo_at_startup);
    binder->bindCheckBox(cb_random_diaporama, &design.random_diaporama_startup);
    // A refresh goes back to the first page. A slot that refreshes the sheets and wants to stay
    // where it was has to call showPage afterwards, as onCompressionChanged does.
    showPage(0);

    // Binds one mode's controls to its layout settings. The order matters: the unit is shown
    // first, the size list is filled for that unit, and then the size is bound to a list that can
    // contain it.
    auto bindMode = [&](PhotoAlbumLayoutSettings &layout, PickerComboListIntWidget *flow,
                        PickerBoolCheckWidget *percent, PickerComboListIntWidget *size,
                        PickerComboListIntWidget *spacing, PickerComboListIntWidget *position) {
        binder->bindComboInt(flow, &layout.nav_has_horizontal_flow);
        {
            // Showing the unit is not a toggle of it.
            const QSignalBlocker blocker(percent);
            // Without the blocker, an album stored at 50 percent could tick the box, run
            // onCheckThumbPercent and have its size overwritten with 90 merely by being selected.
            binder->bindCheckBox(percent, &layout.thumbnail_size_is_percent);
        }
        // No reset here: the stored size is shown as it is.
        fillThumbnailSizeList(layout, size, false);
        binder->bindComboInt(size, &layout.thumbnail_size);
        binder->bindComboInt(spacing, &layout.selector_images_spacing);
        binder->bindComboInt(position, &layout.orientation_nav_buttons);
    };
    bindMode(copy->config, cb_nav_horizontal_flow, thumbnail_size_is_percent, thumbnail_size,
             selector_images_spacing, selector_navbar_button_position);
    bindMode(copy->config_fullpage, cb_nav_horizontal_flow_2, thumbnail_size_is_percent_2, thumbnail_size_2,
             selector_images_spacing_2, selector_navbar_button_position_2);

    binder->bindGroupBox(cb_display_tooltip_on_selector, &design.display_tooltip_on_selector);
    binder->bindCheckBox(cb_add_img_number_to_tooltip, &design.tooltip_display_ImageNumber);
    binder->bindCheckBox(cb_fill_img_name_to_tooltip, &design.tooltip_display_ImageFileName);
    binder->bindCheckBox(cb_fill_comment_in_tooltip_by_default, &design.tooltip_display_comment_by_default);
    binder->bindGroupBox(cb_enabled_comment_zone, &design.display_comment_zone);
    binder->bindFontCombo(cb_comment_font_family, &design.comment_font_family);
    binder->bindComboInt(cb_comment_font_size, &design.comment_font_size);
    binder->bindInt(cb_comment_text_align, &design.comment_text_align);
    binder->bindCheckBox(cb_enabled_comment_zone_closing, &design.enabled_comment_zone_closing);
    binder->bindCheckBox(cb_add_img_number_to_comments, &design.comment_display_ImageNumber);
    binder->bindCheckBox(cb_fill_img_name_to_comments, &design.comment_display_ImageFileName);
    binder->bindCheckBox(cb_text_vectorization, copy->textVectorField());

    {
        // Silenced because the slot's work is done by the direct call to onCheckEnabledFullPage
        // further down.
        const QSignalBlocker blocker(cb_has_fullpage_mode);
        binder->bindCheckBox(cb_has_fullpage_mode, &design.b_has_fullpage_config);
    }
    // The binding shows the stored value; recomputing the pictures' formats after a choice by the
    // user is left to onCompressionChanged.
    binder->bindComboInt(cb_image_compression, &copy->custom_image_compression);
    binder->bindXmlValue(gradient_bg_fullpage_box, &design.bg_gradient_fullpage);
    binder->bindXmlValue(bt_bg_img_fullpage, &design.bg_img_full_page);
    binder->bindComboInt(type_bg_img_fullpage, &design.type_bg_img_full_page);
    binder->bindComboString(cb_plugin_list, &copy->plugin.plugin_gallery_type);
    binder->bindCheckBox(cb_open_plugin_in_fullscreen, &copy->plugin.plugin_gallery_open_in_fullscreen);

    // Called directly because toggled fires only on a change: two albums in a row with the same
    // setting would give no signal, yet the enabled state must be right from the first one on.
    onCheckEnabledFullPage(design.b_has_fullpage_config);
    // Asked at each album a selection binds: counted, not listed.
    const int selected = inspector() ? inspector()->selectedModuleCount() : 1;
    // With several albums selected the background list stays as it is, since they may differ. For
    // a single album, a picture reference selects the image page and its absence the colours.
    // Without an inspector the count is taken as 1.
    if (selected == 1)
        cbBackground->setCurrentIndex(design.bg_img_full_page.hasRef() ? 1 : 0);
    // Records the type the album came with. delayed_updateGalleryPlugin compares against it, so
    // without this line the first change of a mere option would replace a movie file the user had
    // chosen.
    m_shownPluginType = copy->plugin.plugin_gallery_type;
    updateLabelPluginFile();
}

// Moves the list and the pages together, because setting the list from code does not reach
// onPropChanged.
void InspectorPhotoAlbum_settings1::showPage(int page)
{
    cb_prop_selector->setCurrentIndex(page);
    stackedWidget->setCurrentIndex(page);
}

void InspectorPhotoAlbum_settings1::onPropChanged(int index)
{
    // Reads the page number from the item data, not from the position in the list.
    stackedWidget->setCurrentIndex(cb_prop_selector->itemData(index).toInt());
}

// Changes what can be used and writes nothing to the album; the flag itself is stored by the
// binding of the check box.
void InspectorPhotoAlbum_settings1::onCheckEnabledFullPage(bool on)
{
    gb_selector_fullpage_mode->setEnabled(on);
    gb_fullpage_background->setEnabled(on);
    bt_advanced_layout_2->setEnabled(on);
}

// Rebuilds the size list for the unit stored in the layout, so thumbnail_size_is_percent must be
// set before the call. With reset, a change to percent also sets the size to 90, because a number
// of pixels means nothing as a percentage: 120 pixels would become 120 percent, which the list
// does not offer.
void InspectorPhotoAlbum_settings1::fillThumbnailSizeList(PhotoAlbumLayoutSettings &layout, QComboBox *list,
                                                          bool reset)
{
    // Clearing and filling a combo box moves its current index and signals it. Blocked, so that a
    // passing first entry is not taken for the user's choice.
    const QSignalBlocker blocker(list);
    list->clear();
    if (layout.thumbnail_size_is_percent) {
        // Applies to percent alone; going to pixels leaves the number as it is, so 90 percent
        // becomes 90 pixels, which the list holds.
        if (reset)
            layout.thumbnail_size = 90;
        for (int percent : std::as_const(m_percentSizes))
            list->addItem(QStringLiteral("%1%").arg(percent), percent);
    } else {
        // Fifteen pixel sizes, 30 to 170 by tens.
        for (int pixels = 30; pixels <= 170; pixels += 10)
            list->addItem(QString::number(pixels), pixels);
    }
    // Looked up by value after the refill, since clear() lost the index. For a size that is not in
    // the list findData gives -1 and the box shows no entry, while the stored size is left alone.
    list->setCurrentIndex(list->findData(layout.thumbnail_size));
}

void InspectorPhotoAlbum_settings1::onCheckThumbPercent(bool on)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    // Stored here and not left to the binding, because fillThumbnailSizeList reads it on the next
    // line and the order in which two receivers of one signal run should not matter.
    data->config.thumbnail_size_is_percent = on;
    // The new state doubles as the reset argument: switching to percent sets 90, switching back to
    // pixels keeps the number.
    fillThumbnailSizeList(data->config, thumbnail_size, on);
    manager()->notifyPropertyChanged();
}

// The full page twin of onCheckThumbPercent: it works on config_fullpage and the second list, and
// leaves the normal mode alone.
void InspectorPhotoAlbum_settings1::onCheckThumbPercent_2(bool on)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    data->config_fullpage.thumbnail_size_is_percent = on;
    fillThumbnailSizeList(data->config_fullpage, thumbnail_size_2, on);
    manager()->notifyPropertyChanged();
}

// Without an album the answer is 0, which is also the number of the "Lowest quality" entry, so a
// caller cannot tell the two apart from the result.
int InspectorPhotoAlbum_settings1::imageQuality() const
{
    TmsrlDataPhotoAlbum *data = album();
    return data ? data->imageQuality() : 0;
}

// Passes the project's pictures folder to the album's own recomputation, or an empty path when the
// sheet has no site.
void InspectorPhotoAlbum_settings1::updateImageFormats()
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    // "Original size" (-1) keeps each picture's own size; the album's own
    // recomputation knows it, and the thumbnail side at least 120.
    data->updateImageFormats(site() ? site()->context().imagesFolder() : QString());
}

// Stores the chosen quality and recomputes the picture formats from it. The value must be in the
// album before updateImageFormats runs, and the manager is told last, when both are settled.
void InspectorPhotoAlbum_settings1::onCompressionChanged(int index)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data || index < 0)
        return;
    // The item data is the quality itself, with -1 for the default, so the index is not stored.
    data->custom_image_compression = cb_image_compression->itemData(index).toInt();
    updateImageFormats();
    manager()->notifyPropertyChanged();
    if (WysiwygInspector *window = inspector())
        window->refreshSheets();
    // Page 4 is "Advanced", where this list stands; refreshing the sheets has gone back to the
    // first page.
    showPage(4);
}

// Runs the layout dialog for one of the two modes. It starts from that mode's settings, and the
// album's settings are replaced as a whole when the user accepts.
void InspectorPhotoAlbum_settings1::runAdvancedLayout(bool fullPage)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    // Normal mode uses the album's own size from its geometry, whereas full page mode is given a
    // fixed 800 by 600.
    const QSize size = fullPage ? QSize(800, 600) : data->geometry().size;
    AdvancedLayoutPropertiesDlg dialog(view(), fullPage, size, fullPage ? data->config_fullpage : data->config,
                                       &data->design);
    // Cancelling leaves the layout settings as they were and sends no notification.
    if (ModalSeam::exec(&dialog, QStringLiteral("AdvancedLayoutPropertiesDlg")) != QDialog::Accepted)
        return;
    (fullPage ? data->config_fullpage : data->config) = dialog.layoutSettings();
    manager()->notifyPropertyChanged();
    if (!fullPage) {
        if (WysiwygInspector *window = inspector())
            window->refreshSheets();
    }
}

void InspectorPhotoAlbum_settings1::onAdvancedLayout1()
{
    runAdvancedLayout(false);
}

void InspectorPhotoAlbum_settings1::onAdvancedLayout2()
{
    runAdvancedLayout(true);
}

// The index is ignored: the type is read from the album later, after the binding has written it.
// Without an album nothing is queued.
void InspectorPhotoAlbum_settings1::onPluginChanged(int)
{
    if (album())
        updateGalleryPlugin();
}

void InspectorPhotoAlbum_settings1::onPluginOpenFullScreenChanged(bool)
{
    updateGalleryPlugin();
}

// Used by the plug-in list, the full screen box and the variables editor. Calls are not merged,
// but a second run finds the type already recorded and leaves the file link alone. The timer is
// tied to this sheet, so nothing runs once the sheet is destroyed.
void InspectorPhotoAlbum_settings1::updateGalleryPlugin()
{
    // Runs after the list's own binding has stored the chosen type.
    QTimer::singleShot(0, this, &InspectorPhotoAlbum_settings1::delayed_updateGalleryPlugin);
}

// Brings the file link, the album's definition and the labels in line with the plug-in settings,
// in that order. The album and the site are asked for again because the selection may have changed
// since the call was queued.
void InspectorPhotoAlbum_settings1::delayed_updateGalleryPlugin()
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data || !site())
        return;
    const QString type = data->plugin.plugin_gallery_type;
    // The file link follows the type: a file the user chose for the
    // plug-in stays while only the display or the variables change.
    if (type != m_shownPluginType) {
        // Without a movie file the file link names nothing, so the album
        // keeps its own viewer until the user names one.
        HyperLink link;
        // The link is a file link even while it has no address.
        link.setType(HyperLink::FileLink);
        // Going from no plug-in to "simpleviewer" finds a path and links the imported movie. Going
        // back to no plug-in gives an empty path, so the old movie's link is replaced by one
        // without an address.
        const QString source = albumPluginSource(type);
        if (!source.isEmpty())
            link.setUrl(importPluginFile(source));
        data->plugin.plugin_gallery_swf = link;
        m_shownPluginType = type;
    }
    // Follows the change of the link, so that the definition is rebuilt from the new settings and
    // not from the old ones.
    data->refreshDefinition();
    updateLabelPluginFile();
    manager()->notifyPropertyChanged();
}

// Copies an installed movie into the site's files folder, registers it there and returns its name
// in that folder. An empty result means that nothing can be linked: no site, no such movie, or a
// copy that failed.
QString InspectorPhotoAlbum_settings1::importPluginFile(const QString &sourcePath)
{
    WebProject *project = site();
    // The free plug-in movies are not installed everywhere: without one
    // there is nothing to import and the name stays empty.
    if (!project || !QFileInfo::exists(sourcePath))
        return QString();
    // sourceName keeps the name for messages, while fileName is the one registered and returned;
    // they start out equal.
    InfoInsertion record;
    record.sourcePath = sourcePath;
    record.sourceName = QFileInfo(sourcePath).fileName();
    record.fileName = record.sourceName;
    // The folder and the name are joined without a separator, so the files folder must come with
    // its trailing one.
    record.destinationPath = project->context().filesFolder() + record.fileName;
    // The registration reads the file where it lies in the files folder; an
    // identical resource already there is reused and the copy removed. The
    // copy is written whole and synced before it takes its name: a full disk
    // leaves no cut file for the site to publish.
    // A copy or a list of the site's files the disk refused is told, as
    // the resource library's imports tell theirs: the album keeps its own
    // viewer until the gallery is chosen again.
    const auto tell = [this](const QString &text) {
        ModalSeam::message(this, ModalQuestion::Warning, tr("Gallery"), text, ModalQuestion::Ok, ModalQuestion::Ok,
                           QStringLiteral("InspectorPhotoAlbum_settings1.notImported"));
    };
    // A file that already has this name is used as it stands and is not overwritten; the copy is
    // made only when there is none.
    const bool copied = QFileInfo::exists(record.destinationPath)
                        || FileSystemUtil::copyFile(sourcePath, record.destinationPath);
    if (!copied) {
        // The message contains markup, so the file name is escaped before it is put in.
        tell(tr("The gallery's file \"%1\" could not be copied into the site.<br>Make room on the disk that holds "
                "your sites (or make it writable again), then choose the gallery again.")
                 .arg(record.sourceName.toHtmlEscaped()));
        return QString();
    }
    // Follows the copy because the registration needs the file in place. The result decides
    // whether a list entry is written; the name is returned either way.
    const bool added = AsyncImageInsertion::insertImageFile(project->filesVirtualDir(), record, QString(), true);
    if (added) {
        FileInfoItem item;
        item.setKey(record.fileName);
        item.setFileSource(sourcePath);
        // Updates the list in memory first and then saves it. When saving fails the user is told,
        // but the file and its entry are kept and the album still gets its link.
        project->filesInfo().update(item);
        QString listError;
        if (!project->filesInfo().save(&listError))
            tell(tr("The list of the site's files could not be saved: %1.<br>Make room on the disk that holds "
                    "your sites (or make it writable again), then choose the gallery again.")
                     .arg(listError.toHtmlEscaped()));
    }
    return record.fileName;
}

// Shows or hides the plug-in controls and rewrites the two labels from the album's current plug-in
// settings. It changes nothing in the album, so it can be called after any change to them.
void InspectorPhotoAlbum_settings1::updateLabelPluginFile()
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    const QString type = data->plugin.plugin_gallery_type;
    cb_plugin_groupBox->setVisible(!type.isEmpty());
    QString proFile;
    QString address;
    // Picks the file name and the page address for the chosen type. For another type both stay
    // empty.
    if (type == QLatin1String("simpleviewer")) {
        proFile = QStringLiteral("viewer.swf");
        address = namedUrl(albumSimpleViewerProLink);
    } else if (type == QLatin1String("tiltviewer")) {
        proFile = QStringLiteral("TiltViewer.swf");
        address = namedUrl(albumTiltViewerProLink);
    }
    // The catalogue's wording places the file name with %1.
    QString buy = tr("Buy PRO version");
    // Filling in the name only when the place for it exists avoids Qt's warning about a missing
    // argument when a translation leaves it out.
    if (buy.contains(QLatin1String("%1")))
        buy = buy.arg(proFile);
    // Both values go into one arg() call, so a percent sign followed by a digit in the address is
    // not mistaken for the place of the second value. They are escaped because the label shows
    // rich text.
    label_plugin_info->setText(tr("You can put PRO version of this plugin below") + QStringLiteral("<br>")
                               + QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>")
                                     .arg(address.toHtmlEscaped(), buy.toHtmlEscaped()));
    const HyperLink &movie = data->plugin.plugin_gallery_swf;
    // In lower case, so that "TiltViewer.swf" matches "tiltviewer.swf" below; the names compared
    // there must therefore be written in lower case. A link of another kind counts as no file.
    const QString file = movie.isFileLink() ? movie.displayText(site(), false).toLower() : QString();
    // The file name must fit the chosen type: "viewer.swf" is accepted for "simpleviewer" but not
    // for "tiltviewer". Only the name is compared, and the outcome sets the colour, green or red,
    // without refusing the file.
    const bool accepted = (type == QLatin1String("simpleviewer")
                           && (file == QLatin1String("viewer.swf") || file == QLatin1String("pv_free_simpleviewer.swf")))
                          || (type == QLatin1String("tiltviewer")
                              && (file == QLatin1String("tiltviewer.swf") || file == QLatin1String("pv_free_tiltviewer.swf")));
    label_file_plugin->setText(QStringLiteral("<font color=\"%1\">%2</font>")
                                   .arg(accepted ? QStringLiteral("#009900") : QStringLiteral("#ff0000"),
                                        file.toHtmlEscaped()));
}

// Lets the user name the movie file. m_shownPluginType is left alone, so the chosen file survives
// later changes of options and variables and gives way when the type changes.
void InspectorPhotoAlbum_settings1::onPluginFileSwfclicked()
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    // The dialog is limited to links to files and does not accept an empty one.
    TmsrlLinkDialog dialog(view(), data->plugin.plugin_gallery_swf,
                           TmsrlLinkWidget::AllowFile | TmsrlLinkWidget::NoEmptyLink);
    if (ModalSeam::exec(&dialog, QStringLiteral("TmsrlLinkDialog")) != QDialog::Accepted)
        return;
    data->plugin.plugin_gallery_swf = dialog.link;
    updateLabelPluginFile();
    manager()->notifyPropertyChanged();
}

// Edits one of the plug-in's two sets of variables. The editor is loaded from the album and read
// back after it is accepted, so cancelling changes nothing.
void InspectorPhotoAlbum_settings1::editVariables(bool xmlVariables)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    UIFlashVariablesEditor editor(view(), true);
    editor.setLabelText(xmlVariables ? tr("Optional XML variables") : tr("Optional object variables"));
    editor.setVariables(xmlVariables ? data->plugin.plugin_gallery_xml_vars
                                     : data->plugin.plugin_gallery_swfobject_vars);
    if (ModalSeam::exec(&editor, QStringLiteral("UIFlashVariablesEditor")) != QDialog::Accepted)
        return;
    // The dialog may have outlived the album it was opened for.
    data = album();
    // With the album gone, the edited variables are dropped.
    if (!data)
        return;
    (xmlVariables ? data->plugin.plugin_gallery_xml_vars : data->plugin.plugin_gallery_swfobject_vars) =
        editor.variables();
    // Leaves the rest to the delayed update: the type has not changed, so the movie link stays,
    // while the definition is rebuilt and the manager is told.
    updateGalleryPlugin();
}

void InspectorPhotoAlbum_settings1::on_pbEditObjectVariables_clicked()
{
    editVariables(false);
}

void InspectorPhotoAlbum_settings1::on_pbEditXmlVariables_clicked()
{
    editVariables(true);
}

// Refreshes the album's published definition after a change made through the bindings, then
// notifies the manager.
void InspectorPhotoAlbum_settings1::onPropsChanged()
{
    if (albumSettingsInPropsChanged)
        return;
    // The notification below can come back through propertiesChanged, which is connected to this
    // slot. With the flag set, the inner call returns at once instead of going round without end.
    albumSettingsInPropsChanged = true;
    if (TmsrlDataPhotoAlbum *data = album()) {
        // Done before the notification, so that those who are told find the definition already up
        // to date.
        data->xml_definition.refreshPublication();
        manager()->notifyPropertyChanged();
    }
    // Reached on each path today. A return added between the two assignments would leave the flag
    // set and silence this slot for every sheet of the class.
    albumSettingsInPropsChanged = false;
}

// Forgets the album together with its bindings. From here on album() gives null, so slots and an
// update still waiting on the timer find nothing to change.
void InspectorPhotoAlbum_settings1::bindingsCleared()
{
    m_album = nullptr;
    m_module = nullptr;
}

#include "moc_InspectorPhotoAlbum_settings1.cpp"
