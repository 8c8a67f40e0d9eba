/*
 * Builds a dialog that offers layout templates as painted previews and applies the choice to
 * records its caller owns. The constructor copies those records into working members, and
 * refreshLayouts() reads the template folder and stores each layout as XML in its list row.
 * accept() turns the chosen rows back into layouts through applyGroup(), while
 * onClickSlideshowMode() loads one fixed template and closes the dialog on its own. Both write to
 * the caller's records only on the way to closing, and each of the three pointers may be null.
 */
#include "components/photoalbum/ui/PhotoAlbumLayoutChooser.h"

#include "widgets/styled/WidgetUtils.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct LayoutChooserTexts
{
    // The class name given here is the context used to look up the texts; with another name the
    // translations would not be found.
    Q_DECLARE_TR_FUNCTIONS(PhotoAlbumLayoutChooserClass)
};

QListWidget *layoutChooserList(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setIconSize(QSize(180, 180));
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setMovement(QListView::Static);
    list->setFlow(QListView::LeftToRight);
    // Icon mode wraps by default, but setViewMode() leaves properties that were set before it as
    // they are. The previews therefore stay in one strip that scrolls sideways.
    list->setProperty("isWrapping", false);
    list->setResizeMode(QListView::Adjust);
    list->setViewMode(QListView::IconMode);
    // Rows keep the order in which refreshLayouts() adds them.
    list->setSortingEnabled(false);
    return list;
}

// The new list is handed back through the list reference. The group starts unticked, and Qt
// disables the contents of an unticked group, so a layout can be picked only after ticking it;
// applyGroup() reads the same mark.
QGroupBox *layoutChooserGroup(QWidget *parent, const char *name, const QString &title, QListWidget *&list,
                              const char *listName, const char *layoutName)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    group->setFlat(true);
    group->setCheckable(true);
    group->setChecked(false);
    auto *box = new QVBoxLayout(group);
    box->setObjectName(QLatin1String(layoutName));
    box->setSpacing(6);
    box->setContentsMargins(0, 11, 0, 11);
    list = layoutChooserList(group, listName);
    box->addWidget(list);
    return group;
}

// A group applied from the chooser shows its image zone with a border.
void layoutChooserShowPreviewBorder(PhotoAlbumDesign &design)
{
    // Only values that would leave the zone invisible are replaced: a border of 0 becomes 10 while
    // one of 4 stays, and a fully transparent background becomes opaque. A second call therefore
    // changes nothing more.
    if (design.preview_border_size == 0)
        design.preview_border_size = 10;
    if (design.preview_bg_color.alphaPercent() == 0)
        design.preview_bg_color.setAlphaF(1.0);
}

} // namespace

PhotoAlbumLayoutChooser::PhotoAlbumLayoutChooser(QWidget *parent, PhotoAlbumLayoutSettings *mainLayout,
                                                 PhotoAlbumLayoutSettings *fullPageLayout, PhotoAlbumDesign *design)
    : QDialog(parent)
    , m_albumMain(mainLayout)
    , m_albumFullPage(fullPageLayout)
    , m_albumDesign(design)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PhotoAlbumLayoutChooserClass"));
    resize(766, 546);
    setWindowTitle(LayoutChooserTexts::tr("PhotoAlbumLayoutChooser title"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    label = new QLabel(LayoutChooserTexts::tr("Photo album assistant description"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setMaximumHeight(100);
    label->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    label->setWordWrap(true);
    verticalLayout->addWidget(label);
    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setSpacing(6);
    horizontalLayout_2->setContentsMargins(-1, -1, -1, 15);
    bt_slideshow_mode = new QPushButton(LayoutChooserTexts::tr("Set Slideshow mode"), this);
    bt_slideshow_mode->setObjectName(QStringLiteral("bt_slideshow_mode"));
    horizontalLayout_2->addWidget(bt_slideshow_mode);
    horizontalLayout_2->addStretch(1);
    verticalLayout->addLayout(horizontalLayout_2);
    groupBox_main_layout = layoutChooserGroup(this, "groupBox_main_layout", LayoutChooserTexts::tr("Customize Main layout"), main_layout,
                                              "main_layout", "vboxLayout");
    main_layout->setLayoutDirection(Qt::LeftToRight);
    verticalLayout->addWidget(groupBox_main_layout);
    groupBox_secondary_layout = layoutChooserGroup(this, "groupBox_secondary_layout", LayoutChooserTexts::tr("Customize Full page layout"),
                                                   secondary_layout, "secondary_layout", "vboxLayout1");
    verticalLayout->addWidget(groupBox_secondary_layout);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &PhotoAlbumLayoutChooser::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &PhotoAlbumLayoutChooser::reject);
    setWidgetFont(groupBox_main_layout, 11, false);
    setWidgetFont(groupBox_secondary_layout, 11, false);

    // Where the caller passed null, the working copy keeps its default values.
    if (m_albumMain)
        m_main = *m_albumMain;
    if (m_albumFullPage)
        m_fullPage = *m_albumFullPage;
    if (m_albumDesign)
        m_design = *m_albumDesign;
    main_layout->setCurrentRow(0);
    secondary_layout->setCurrentRow(0);
    refreshLayouts();
    connect(bt_slideshow_mode, &QPushButton::clicked, this, &PhotoAlbumLayoutChooser::onClickSlideshowMode);
}

PhotoAlbumLayoutChooser::~PhotoAlbumLayoutChooser() = default;

void PhotoAlbumLayoutChooser::refreshLayouts()
{
    // The rows are noted before clear() loses them and restored by number afterwards. If the
    // folder has changed, the same number can stand for another layout.
    const int mainRow = main_layout->currentRow();
    const int fullPageRow = secondary_layout->currentRow();
    main_layout->clear();
    secondary_layout->clear();
    QStringList names = QDir(PhotoAlbumLayoutSettings::templatesFolder()).entryList(QDir::Files);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The collator itself serves as the less-than test, which gives an order by the rules of the
    // locale instead of by character codes.
    std::sort(names.begin(), names.end(), collator);
    for (const QString &name : names) {
        const bool isMain = name.startsWith(QLatin1Char('0'));
        const bool isFullPage = name.startsWith(QLatin1Char('1'));
        // A name with neither digit in front, such as config_preview_only.xml, gets no row.
        if (!isMain && !isFullPage)
            continue;
        PhotoAlbumLayoutSettings layout;
        // A stray file whose root is not "config" is not a layout.
        if (!PhotoAlbumLayoutSettings::readTemplateFile(PhotoAlbumLayoutSettings::templatesFolder() + name, &layout))
            continue;
        addLayoutItem(isMain ? main_layout : secondary_layout, layout);
    }
    // A row of -1 leaves nothing current; applyGroup() then takes the first row.
    main_layout->setCurrentRow(mainRow);
    secondary_layout->setCurrentRow(fullPageRow);
}

void PhotoAlbumLayoutChooser::addLayoutItem(QListWidget *list, PhotoAlbumLayoutSettings &layout)
{
    auto *item = new QListWidgetItem;
    item->setIcon(QIcon(previewPixmap(layout)));
    // The row carries the whole layout, so applying it needs no second read of the file. The root
    // name must be the one applyGroup() passes to fromXml().
    item->setData(Qt::UserRole, layout.toXml(QStringLiteral("config"), true));
    list->addItem(item);
}

QPixmap PhotoAlbumLayoutChooser::previewPixmap(const PhotoAlbumLayoutSettings &source) const
{
    // Layout and design are copied because the preview alters the design; the dialog's own
    // m_design must not pick up these changes. The border and the comment zone are switched on to
    // show what accept() would produce for a full-page layout.
    PhotoAlbumLayoutSettings layout = source;
    PhotoAlbumDesign design = m_design;
    layoutChooserShowPreviewBorder(design);
    design.display_comment_zone = true;

    // The list's icon size of 180 shows this picture at about 180 by 139.
    QPixmap pixmap(420, 325);
    pixmap.fill(Qt::white);
    const QRect area(0, 0, 400, 300);
    QPainter painter(&pixmap);
    // Zones are worked out for an area of 400 by 300 and then shifted, so a zone at (0, 0) is
    // painted at (10, 10), clear of the frame.
    layout.paintSelector(painter, design, layout.conf_rect_selector.rect(area).translated(10, 10));
    layout.paintPreviewZone(painter, design, layout.conf_rect_img.rect(area).translated(10, 10));
    if (layout.has_zone_comment && !layout.comment_is_included)
        layout.paintCommentZone(painter, design, layout.conf_rect_text.rect(area).translated(10, 10));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    // These corners make a rectangle of 419 by 319, and its one-pixel outline covers 420 by 320.
    // It fills the full width and leaves five white rows at the bottom.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(418, 318)));
    return pixmap;
}

bool PhotoAlbumLayoutChooser::applyGroup(QGroupBox *group, QListWidget *list, PhotoAlbumLayoutSettings &copy,
                                         PhotoAlbumLayoutSettings *album)
{
    // False means that the group is unticked or its list is empty, and tells accept() to leave the
    // design switches for this group alone.
    if (!group->isChecked())
        return false;
    QListWidgetItem *item = list->currentItem();
    if (!item)
        item = list->item(0);
    if (!item)
        return false;
    PhotoAlbumLayoutSettings chosen;
    // The XML is read into a fresh object, so a failed read leaves both the working copy and the
    // album's layout as they were.
    if (chosen.fromXml(item->data(Qt::UserRole).toString(), QStringLiteral("config"))) {
        copy = chosen;
        if (album)
            *album = chosen;
    }
    return true;
}

void PhotoAlbumLayoutChooser::accept()
{
    // Each group adjusts m_design by itself, and either one turns off the slideshow at startup.
    // The full-page group also switches on the full-page mode and the comment zone, without which
    // its layout would not take effect.
    if (applyGroup(groupBox_main_layout, main_layout, m_main, m_albumMain)) {
        m_design.b_diapo_at_startup = false;
        layoutChooserShowPreviewBorder(m_design);
    }
    if (applyGroup(groupBox_secondary_layout, secondary_layout, m_fullPage, m_albumFullPage)) {
        m_design.b_has_fullpage_config = true;
        m_design.b_diapo_at_startup = false;
        m_design.display_comment_zone = true;
        layoutChooserShowPreviewBorder(m_design);
    }
    // The design is written once, after both groups. With neither ticked, this puts back the
    // values read by the constructor.
    if (m_albumDesign)
        *m_albumDesign = m_design;
    QDialog::accept();
}

void PhotoAlbumLayoutChooser::onClickSlideshowMode()
{
    // If the template cannot be loaded, the dialog stays open and the caller's records are
    // unchanged.
    if (!m_main.loadTemplate(QStringLiteral("config_preview_only.xml")))
        return;
    m_design.preview_border_size = 0;
    m_design.display_comment_zone = false;
    // The full-page mode is only switched off; the album's full-page layout itself is not
    // overwritten.
    m_design.b_has_fullpage_config = false;
    m_design.b_diapo_at_startup = true;
    if (m_albumMain)
        *m_albumMain = m_main;
    if (m_albumDesign)
        *m_albumDesign = m_design;
    // The base class is called directly on purpose of order: this class's accept() would apply
    // ticked groups over the slideshow layout and clear b_diapo_at_startup again.
    QDialog::accept();
}

#include "moc_PhotoAlbumLayoutChooser.cpp"
