/*
 * Builds a form with an images tab and a files tab and runs it modally, either to manage the
 * project's resources or to let the user pick from them. The constructor builds the form, connects
 * it and loads both trees; a static entry point then sets the mode, which drops the unwanted tab,
 * before ModalSeam::exec runs. The mode must come before preselectKey, which picks its tree by it.
 * doAccept copies the keys of the tab in front, and the entry point reads them once exec returns.
 * registerServices hands the pickers to the link editor and the image pickers.
 */
#include "resources/manager/ResourcesManagerDialog.h"
#include "widgets/styled/WidgetUtils.h"

#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "resources/preview/PreviewImagesWidget.h"
#include "resources/shell/ResourcesShell.h"
#include "resources/tree/ResourcesFilesTreeView.h"
#include "resources/tree/ResourcesImagesTreeView.h"
#include "resources/links/ResourcesLinkServices.h"
#include "widgets/imagepicker/ImagePickerServices.h"
#include "project/core/WebProject.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct ResourcesManagerTexts
{
    // A plain tr() inside the dialog looks texts up under ResourcesManagerDialog, so the form's
    // texts go through this type to be found under their own context. Moving a text from one to
    // the other loses its translation.
    Q_DECLARE_TR_FUNCTIONS(ResourcesManagerDialogClass)
};

// The row of one button, left-aligned by a spacer.
QHBoxLayout *leftAlignedRow(QWidget *widget)
{
    // The layout has no parent here: the caller must pass it to addLayout, which takes it over and
    // gives the widget its parent.
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(widget);
    row->addStretch();
    return row;
}

// The head of a tab: its picture over three rows, a bold line and a note.
void addTabHead(QVBoxLayout *layout, const QString &picture, const char *headline, const char *note,
                const QString &names)
{
    // headline and note arrive untranslated, marked with QT_TRANSLATE_NOOP at the call so that the
    // catalogue tools find them, and are translated here. names holds three object names split by
    // commas, for the picture, the bold line and the note in that order: "label,label_2,label_3"
    // names the picture "label" and the note "label_3".
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    auto *image = new QLabel;
    image->setObjectName(names.section(QLatin1Char(','), 0, 0));
    image->setPixmap(QPixmap(picture));
    image->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    grid->addWidget(image, 0, 0, 3, 1);
    // The texts start in row 1, so this spacer in row 0 sets them 10 pixels below the top of the
    // picture, which spans rows 0 to 2.
    grid->addItem(new QSpacerItem(10, 10), 0, 1);
    auto *bold = new QLabel(ResourcesManagerTexts::tr(headline));
    bold->setObjectName(names.section(QLatin1Char(','), 1, 1));
    bold->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight:bold}")));
    bold->setWordWrap(true);
    bold->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(bold, 1, 1);
    auto *small = new QLabel(ResourcesManagerTexts::tr(note));
    small->setObjectName(names.section(QLatin1Char(','), 2, 2));
    small->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    small->setWordWrap(true);
    grid->addWidget(small, 2, 1);
    // The text column takes all the spare width, so the wrapped lines widen with the dialog while
    // the picture keeps its own.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
}

// No text is set on the button, so the tooltip is where its action is put into words.
StylizedButton *groupButton(StylizedGroupButton *group, const QString &icon, const QString &toolTip)
{
    auto *button = new StylizedButton(group);
    button->setPicture(icon);
    button->setToolTip(toolTip);
    group->addButton(button);
    return button;
}

} // namespace

// setupForm comes first because everything after it uses the widgets it creates. The trees are
// loaded last, when the columns are sized and the signals connected. The mode, the filters and the
// import folder are not known yet; the entry points set them on trees that are already loaded.
ResourcesManagerDialog::ResourcesManagerDialog(QWidget *parent)
    : QDialog(parent)
{
    setupForm();
    // The tree and the thumbnails are each given the other, so a change on either side can be
    // passed across; both must exist by now.
    preview_images->synchronizeWith(treeWidget_images);
    treeWidget_images->synchronizeWith(preview_images);
    treeWidget_files->setReadOnly(false);
    treeWidget_images->setColumnWidth(0, 180);
    treeWidget_files->setColumnWidth(0, 400);
    treeWidget_images->setRootIsDecorated(false);
    treeWidget_files->setRootIsDecorated(false);

    imagesDeleteButton = groupButton(sgbPictures, QStringLiteral(":/mod_resources/delete.png"),
                                     tr("Delete"));
    imagesNewFolderButton = groupButton(sgbPictures, QStringLiteral(":/mod_resources/add.png"),
                                        tr("Create new folder"));
    filesDeleteButton = groupButton(sgbFiles, QStringLiteral(":/mod_resources/delete.png"),
                                    tr("Delete"));
    filesNewFolderButton = groupButton(sgbFiles, QStringLiteral(":/mod_resources/add.png"),
                                       tr("Create new folder"));
    // The tooltip borrows its text from the context of the files tree, so one translation serves
    // both places.
    filesReloadButton = groupButton(sgbFiles, QStringLiteral(":/mod_resources/reload.png"),
                                    QCoreApplication::translate("ResourcesFilesTreeView", "Refresh current file"));

    connect(bt_add_images, &QPushButton::clicked, treeWidget_images, &VirtualTreeView::addNewResources);
    connect(bt_clean_images, &QPushButton::clicked, treeWidget_images, &VirtualTreeView::cleanObsoleteElements);
    connect(imagesDeleteButton, &QAbstractButton::clicked, treeWidget_images, &VirtualTreeView::removeElements);
    connect(imagesNewFolderButton, &QAbstractButton::clicked, treeWidget_images, &VirtualTreeView::createNewFolder);
    connect(bt_add_files, &QPushButton::clicked, treeWidget_files, &VirtualTreeView::addNewResources);
    connect(bt_clean_files, &QPushButton::clicked, treeWidget_files, &VirtualTreeView::cleanObsoleteElements);
    connect(filesDeleteButton, &QAbstractButton::clicked, treeWidget_files, &VirtualTreeView::removeElements);
    connect(filesNewFolderButton, &QAbstractButton::clicked, treeWidget_files, &VirtualTreeView::createNewFolder);
    // refreshFile belongs to the files tree alone, which is why the images tab has no matching
    // button.
    connect(filesReloadButton, &QAbstractButton::clicked, treeWidget_files, &ResourcesFilesTreeView::refreshFile);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ResourcesManagerDialog::doAccept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click in any of the three views ends in the same slot, which decides by the mode
    // whether it counts as a choice.
    connect(treeWidget_files, &VirtualTreeView::sig_keyDoubleClic, this, &ResourcesManagerDialog::acceptDoubleClic);
    connect(treeWidget_images, &VirtualTreeView::sig_keyDoubleClic, this, &ResourcesManagerDialog::acceptDoubleClic);
    connect(preview_images, &PreviewImagesWidget::sig_keyDoubleClic, this, &ResourcesManagerDialog::acceptDoubleClic);
    // The delete key pressed in the thumbnails goes to the images tree, the same route as the
    // Delete button, so there is one way to remove a picture.
    connect(preview_images, &PreviewImagesWidget::sig_keyDelete, treeWidget_images, &VirtualTreeView::removeElements);
    treeWidget_images->loadProjectImages();
    treeWidget_files->loadProjectFiles();
}

ResourcesManagerDialog::~ResourcesManagerDialog() = default;

// Creates the widgets and gives them their object names and layouts, without loading data or
// connecting signals. The pages are filled before they are added to the tab widget, images first:
// selectTab counts on that order, 0 for images and 1 for files.
void ResourcesManagerDialog::setupForm()
{
    setObjectName(QStringLiteral("ResourcesManagerDialogClass"));
    resize(790, 695);
    setWindowTitle(ResourcesManagerTexts::tr("ResourcesManagerDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(tabWidget);

    tab_images = new QWidget;
    tab_images->setObjectName(QStringLiteral("tab_images"));
    auto *images = new QVBoxLayout(tab_images);
    images->setSpacing(6);
    images->setContentsMargins(11, 11, 11, 11);
    addTabHead(images, QStringLiteral(":/mod_resources/images.png"),
               QT_TRANSLATE_NOOP("ResourcesManagerDialogClass", "Organize your Internet site's resources by adding or removing pictures."),
               QT_TRANSLATE_NOOP("ResourcesManagerDialogClass", "The pictures will be automatically imported in your project."), QStringLiteral("label,label_2,label_3"));
    bt_add_images = new QPushButton(ResourcesManagerTexts::tr("Add images"));
    bt_add_images->setObjectName(QStringLiteral("bt_add_images"));
    bt_add_images->setMinimumWidth(300);
    images->addLayout(leftAlignedRow(bt_add_images));
    bt_clean_images = new QPushButton(ResourcesManagerTexts::tr("Clean obsolete images"));
    bt_clean_images->setObjectName(QStringLiteral("bt_clean_images"));
    bt_clean_images->setMinimumWidth(240);
    images->addLayout(leftAlignedRow(bt_clean_images));
    sgbPictures = new StylizedGroupButton(nullptr, Qt::Horizontal);
    sgbPictures->setObjectName(QStringLiteral("sgbPictures"));
    sgbPictures->setMinimumWidth(150);
    images->addLayout(leftAlignedRow(sgbPictures));
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Being created with the splitter as parent makes the tree and then the thumbnails its panes,
    // in that order from left to right. Creating them the other way round would swap the sides.
    treeWidget_images = new ResourcesImagesTreeView(splitter);
    treeWidget_images->setObjectName(QStringLiteral("treeWidget_images"));
    treeWidget_images->headerItem()->setText(0, ResourcesManagerTexts::tr("Images"));
    treeWidget_images->setDropIndicatorShown(true);
    treeWidget_images->setDragDropOverwriteMode(false);
    // Items can be dragged about inside the tree, but with overwriting off a drop goes between or
    // into items and does not replace one.
    treeWidget_images->setDragDropMode(QAbstractItemView::InternalMove);
    preview_images = new PreviewImagesWidget(splitter);
    preview_images->setObjectName(QStringLiteral("preview_images"));
    preview_images->setEditTriggers(QAbstractItemView::EditKeyPressed);
    preview_images->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Static movement keeps the user from dragging thumbnails out of place, and the Adjust mode
    // below lays the rows out again whenever the pane changes width.
    preview_images->setMovement(QListView::Static);
    preview_images->setFlow(QListView::LeftToRight);
    preview_images->setWrapping(true);
    preview_images->setResizeMode(QListView::Adjust);
    preview_images->setUniformItemSizes(true);
    preview_images->setWordWrap(true);
    // The stretch of 1 gives the splitter all the height the heads and buttons leave over.
    images->addWidget(splitter, 1);
    tabWidget->addTab(tab_images, ResourcesManagerTexts::tr("tab:Images"));

    tab_files = new QWidget;
    tab_files->setObjectName(QStringLiteral("tab_files"));
    auto *files = new QVBoxLayout(tab_files);
    files->setSpacing(6);
    files->setContentsMargins(11, 11, 11, 11);
    addTabHead(files, QStringLiteral(":/mod_resources/files.png"),
               QT_TRANSLATE_NOOP("ResourcesManagerDialogClass", "Organize your Internet site's resources by adding or removing files."),
               QT_TRANSLATE_NOOP("ResourcesManagerDialogClass", "The files will be automatically imported in your project."), QStringLiteral("label_4,label_5,label_6"));
    bt_add_files = new QPushButton(ResourcesManagerTexts::tr("Add files"));
    bt_add_files->setObjectName(QStringLiteral("bt_add_files"));
    bt_add_files->setMinimumWidth(300);
    files->addLayout(leftAlignedRow(bt_add_files));
    bt_clean_files = new QPushButton(ResourcesManagerTexts::tr("Clean obsolete files"));
    bt_clean_files->setObjectName(QStringLiteral("bt_clean_files"));
    bt_clean_files->setMinimumWidth(240);
    files->addLayout(leftAlignedRow(bt_clean_files));
    sgbFiles = new StylizedGroupButton(nullptr, Qt::Horizontal);
    sgbFiles->setObjectName(QStringLiteral("sgbFiles"));
    files->addLayout(leftAlignedRow(sgbFiles));
    treeWidget_files = new ResourcesFilesTreeView;
    treeWidget_files->setObjectName(QStringLiteral("treeWidget_files"));
    files->addWidget(treeWidget_files, 1);
    tabWidget->addTab(tab_files, ResourcesManagerTexts::tr("tab:files"));
    tabWidget->setCurrentIndex(0);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
}

// Turns the general form into a picker by taking away the other tab. removeTab does not delete the
// page, so both trees stay valid and the setters may go on addressing both. A removed tab is not
// put back by a later call, so the mode is to be set once for a dialog, before preselectKey and
// selectTab.
void ResourcesManagerDialog::setMode(int mode)
{
    m_mode = mode;
    if (mode == ImagesMode)
        tabWidget->removeTab(tabWidget->indexOf(tab_files));
    else if (mode == FilesMode)
        tabWidget->removeTab(tabWidget->indexOf(tab_images));
    // In manager mode there is nothing to hand back, so the dialog is left through Cancel or by
    // closing it.
    buttonBox->button(QDialogButtonBox::Ok)->setVisible(mode != ManagerMode);
}

// The thumbnails follow the same rule as the trees; otherwise a picker for a single image would
// still let several be marked there.
void ResourcesManagerDialog::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    treeWidget_images->setSelectionMode(mode);
    treeWidget_files->setSelectionMode(mode);
    preview_images->setSelectionMode(mode);
}

// Passes the state on to both trees, even the one whose tab was removed, so the caller need not
// know the mode.
void ResourcesManagerDialog::setPageSaved(bool saved)
{
    m_pageSaved = saved;
    treeWidget_images->setPageSaved(saved);
    treeWidget_files->setPageSaved(saved);
}

// Fills in a title only where the caller left it blank, so it must run after setWindowTitle. A
// caller's own title is kept.
void ResourcesManagerDialog::ensureTitle()
{
    if (windowTitle().isEmpty())
        setWindowTitle(tr("title"));
}

// The index is right only while both tabs are present, that is in manager mode: with the images
// tab removed, the files would be at 0. Any name other than "files" opens the images.
void ResourcesManagerDialog::selectTab(const QString &name)
{
    tabWidget->setCurrentIndex(name == QLatin1String("files") ? 1 : 0);
}

// Adds to the filters the tree already has, so calling it twice keeps both sets. A bare "*" is
// replaced by its readable translated form: { "*.pdf", "*" } adds "*.pdf" and then the translation
// of "Any files (*)".
void ResourcesManagerDialog::setFileFilters(const QStringList &filters)
{
    for (const QString &filter : filters)
        treeWidget_files->fileFilters.append(
            filter == QLatin1String("*") ? QCoreApplication::translate("VirtualTreeView", "Any files (*)") : filter);
}

void ResourcesManagerDialog::setImportFolder(const QString &folder)
{
    treeWidget_images->setImportFolder(folder);
    treeWidget_files->setImportFolder(folder);
}

// Marks the resource the caller already uses. An empty key leaves the dialog untouched, and in
// manager mode no tree is selected in. The key is looked for in the tree of the current mode, so
// setMode must have run.
void ResourcesManagerDialog::preselectKey(const QString &key)
{
    if (key.isEmpty())
        return;
    if (m_mode == ImagesMode) {
        treeWidget_images->selectKeys({ key });
        treeWidget_images->onItemSelectionChanged(true);
    } else if (m_mode == FilesMode) {
        treeWidget_files->selectKeys({ key });
    }
    // The images tree is told of its selection a second time once the event loop runs. With the
    // dialog as context, the call is dropped if the dialog is gone by then.
    QTimer::singleShot(0, this, &ResourcesManagerDialog::onCurrentSeletedKey);
}

// Outside images mode this does nothing, so preselectKey can schedule it without testing the mode
// again.
void ResourcesManagerDialog::onCurrentSeletedKey()
{
    if (m_mode == ImagesMode)
        treeWidget_images->onItemSelectionChanged(true);
}

// The keys are copied at once and the dialog closes 150 milliseconds later, so a selection changed
// in between does not alter the result. Only the tab in front counts: in a dialog showing both
// tabs, keys marked in the other are left out. The list is cleared first, so no keys of an earlier
// call remain.
void ResourcesManagerDialog::doAccept()
{
    m_selectedKeys.clear();
    if (tabWidget->currentWidget() == tab_images)
        m_selectedKeys = treeWidget_images->selectedKeys();
    else if (tabWidget->currentWidget() == tab_files)
        m_selectedKeys = treeWidget_files->selectedKeys();
    QTimer::singleShot(150, this, &QDialog::accept);
}

// While managing, a double click must not close the dialog; in the two picking modes it does the
// same as OK.
void ResourcesManagerDialog::acceptDoubleClic()
{
    if (m_mode != ManagerMode)
        doAccept();
}

// Without a main window the user is told and the page counts as unsaved. The message box opens at
// the moment of asking, which is why the entry points ask once and hand the answer on through
// setPageSaved.
bool ResourcesManagerDialog::isMainWindowPageSaved()
{
    if (const ResourcesShell::MainWindowAccess *window = ResourcesShell::mainWindow())
        return window->isPageSaved();
    StylizedMessageBox::showMessage(nullptr, QString(), QStringLiteral("error can't retriece save page property!"),
                                    QString(), QString(), QDialogButtonBox::Ok);
    return false;
}

void ResourcesManagerDialog::showManager(QWidget *parent, const QString &tab)
{
    auto dialog = std::make_unique<ResourcesManagerDialog>(parent);
    // setupForm has already given the window a title; blanking it lets ensureTitle put the
    // translated one in its place.
    dialog->setWindowTitle(QString());
    dialog->setMode(ManagerMode);
    dialog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dialog->setPageSaved(isMainWindowPageSaved());
    dialog->ensureTitle();
    dialog->selectTab(tab);
    ModalSeam::exec(dialog.get(), QStringLiteral("ResourcesManagerDialog.manager"));
}

// An empty list comes back both when the dialog is cancelled and when it is accepted with nothing
// marked, so callers cannot tell the two apart.
QStringList ResourcesManagerDialog::selectImages(QWidget *parent, const QString &title, const QString &key)
{
    ResourcesManagerDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setMode(ImagesMode);
    dialog.setSelectionMode(QAbstractItemView::ExtendedSelection);
    dialog.preselectKey(key);
    dialog.setPageSaved(isMainWindowPageSaved());
    dialog.ensureTitle();
    if (ModalSeam::exec(&dialog, QStringLiteral("ResourcesManagerDialog.images")) != QDialog::Accepted)
        return {};
    return dialog.selectedKeys();
}

// Like selectImages, but one picture at most, and pictures imported meanwhile are given
// importFolder as their folder setting.
QString ResourcesManagerDialog::selectImage(QWidget *parent, const QString &title, const QString &key,
                                            const QString &importFolder)
{
    ResourcesManagerDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setMode(ImagesMode);
    dialog.setSelectionMode(QAbstractItemView::SingleSelection);
    dialog.setPageSaved(isMainWindowPageSaved());
    dialog.preselectKey(key);
    dialog.setImportFolder(importFolder);
    dialog.ensureTitle();
    if (ModalSeam::exec(&dialog, QStringLiteral("ResourcesManagerDialog.image")) != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string for an empty list, so accepting without a selection gives
    // the same result as cancelling.
    return dialog.selectedKeys().value(0);
}

// Picks one file through the files tab. ResourcesLinkServices::install gives this method to the
// link editor as its file chooser, with the same four arguments.
QString ResourcesManagerDialog::selectFile(QWidget *parent, const QString &title, const QString &key,
                                           const QStringList &nameFilters)
{
    ResourcesManagerDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setMode(FilesMode);
    dialog.setFileFilters(nameFilters);
    dialog.setSelectionMode(QAbstractItemView::SingleSelection);
    dialog.preselectKey(key);
    dialog.setPageSaved(isMainWindowPageSaved());
    dialog.ensureTitle();
    if (ModalSeam::exec(&dialog, QStringLiteral("ResourcesManagerDialog.file")) != QDialog::Accepted)
        return QString();
    return dialog.selectedKeys().value(0);
}

// Installs the hooks through which other parts open this dialog without depending on it. The
// functions set here capture nothing, so they hold no dialog or site alive.
void ResourcesManagerDialog::registerServices()
{
    ResourcesLinkServices::install();
    PhotoAlbumPreviewLoader::install();
    ImagePickerServices::setImageChooser(
        [](QWidget *parent, const QString &title, const QString &key, const QString &importFolder) {
            return selectImage(parent, title, key, importFolder);
        });
    // Without it a picker never loads the picture a user chose, and editors
    // that take a choice once its picture has loaded never take it.
    ImagePickerServices::setImagesFolder([](const QWidget *picker) {
        // The site is looked up at each call from where the picker sits, so the answer follows the
        // site open at that time. hasOpenSite is tested before the context is read, and without an
        // open site the folder is an empty string.
        WebProject *project = WidgetSite::of(picker);
        return project && project->hasOpenSite() ? project->context().imagesFolder() : QString();
    });
}

#include "moc_ResourcesManagerDialog.cpp"
