/*
 * Builds the window that offers the model sites and turns the choice into a folder path. The
 * constructor does nearly all the work: it lays out the widgets, loads and renames the list of
 * models, then ties the tree and the thumbnails together. The chosen key reaches m_selectedKey
 * through a pointer handed to the tree, and accept() and selectedPath() read it from there.
 */
#include "dialogs/sitechooser/WebSiteChooserDlg.h"

#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"
#include "dialogs/sitechooser/PreviewSitesWidget.h"
#include "project/settings/ApplicationSettings.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/pages/ResourcesPagesTreeView.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The catalogue's names of the models the installation ships, by folder.
// The lists beside the models name them in English and French only.
const char *const modelNameKeys[] = {
    QT_TRANSLATE_NOOP("WebSiteChooserDlgClass", "model:empty"),
    QT_TRANSLATE_NOOP("WebSiteChooserDlgClass", "model:photographer"),
    QT_TRANSLATE_NOOP("WebSiteChooserDlgClass", "model:association"),
    QT_TRANSLATE_NOOP("WebSiteChooserDlgClass", "model:shop"),
};

// Names the models in the interface's language where its catalogues do; a
// model they do not know keeps its name from the list. Only the list loaded
// for this window changes: nothing writes it back.
void nameModelsInLanguage(VirtualDir *folder)
{
    // A null folder ends the loop before childCount() is called. Subfolders are only walked
    // through and keep their own names.
    for (int i = 0; folder && i < folder->childCount(); ++i) {
        VirtualDir *node = folder->child(i);
        if (node->isFolder()) {
            nameModelsInLanguage(node);
            continue;
        }
        // The match is on the file name, not on the name shown: "shop" gives "model:shop" and is
        // found, while a file "blog" would match no key and be left alone.
        const QByteArray key = "model:" + node->fileName().toUtf8();
        for (const char *known : modelNameKeys) {
            if (key != known)
                continue;
            const QString name = ownTranslation("WebSiteChooserDlgClass", known, currentLanguage());
            if (!name.isEmpty())
                node->setName(name);
        }
    }
}

} // namespace

WebSiteChooserDlg::WebSiteChooserDlg(QWidget *parent, const QString &title) : QDialog(parent)
{
    setObjectName(QStringLiteral("WebSiteChooserDlgClass"));
    setWindowTitle(title);
    auto *layout = new QGridLayout(this);
    m_lLogo = new QLabel(this);
    m_lLogo->setObjectName(QStringLiteral("lLogo"));
    m_lLogo->setPixmap(QPixmap(QStringLiteral(":/mod_website_chooser/Resources/mod_website_chooser/model_wizard.png")));
    m_lLogo->setAlignment(Qt::AlignTop);
    // Spans rows 0 and 1, so the picture stands beside both texts, which sit in column 1.
    layout->addWidget(m_lLogo, 0, 0, 2, 1);
    m_lInformations = new QLabel(QCoreApplication::translate(
        "WebSiteChooserDlgClass", "You can here choose a Web site model from those examples. You can choose an "
                                  "empty site too so you can create your Internet site from scratch."), this);
    m_lInformations->setObjectName(QStringLiteral("lInformations"));
    m_lInformations->setWordWrap(true);
    QFont bold = m_lInformations->font();
    bold.setBold(true);
    m_lInformations->setFont(bold);
    layout->addWidget(m_lInformations, 0, 1);
    m_lSmallInformations = new QLabel(QCoreApplication::translate(
        "WebSiteChooserDlgClass", "Replace the pictures and texts of the model by your own content. The pictures "
                                  "of the models may only be used in sites made with this program."), this);
    m_lSmallInformations->setObjectName(QStringLiteral("lSmallInformations"));
    m_lSmallInformations->setWordWrap(true);
    layout->addWidget(m_lSmallInformations, 1, 1);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // Made without a parent: addTab() below takes ownership of it.
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab_project"));
    auto *tabLayout = new QVBoxLayout(tab);
    m_splitter = new QSplitter(Qt::Horizontal, tab);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_treeView = new ResourcesPagesTreeView(m_splitter, false);
    m_treeView->setObjectName(QStringLiteral("treeView_project"));
    m_treeView->setItemsExpandable(true);
    m_preview = new PreviewSitesWidget(m_splitter);
    m_preview->setObjectName(QStringLiteral("preview"));
    tabLayout->addWidget(m_splitter);
    m_tabWidget->addTab(tab, QCoreApplication::translate("WebSiteChooserDlgClass", "tab:projects"));
    layout->addWidget(m_tabWidget, 2, 0, 1, 2);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // OK goes through this class's accept(), which can refuse; Cancel needs no check and goes
    // straight to QDialog.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &WebSiteChooserDlg::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(760, 540);

    // The factors share out later changes of width, about a quarter to the tree. The starting
    // widths are given by setSizes(): 200 + 560 makes the 760 of the resize() above.
    m_splitter->setStretchFactor(0, 25);
    m_splitter->setStretchFactor(1, 75);
    m_splitter->setSizes({ 200, 560 });
    m_treeView->setMinimumWidth(200);
    m_preview->setThumbnailSize(QSize(150, 150));
    connect(m_treeView, &VirtualTreeView::sig_keyDoubleClic, this, &WebSiteChooserDlg::onProjectTreeViewDoubleClicked);
    connect(m_preview->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WebSiteChooserDlg::onPreviewSelectionChanged);

    // Taken from the preview, so that the list loaded below and selectedPath() work from the same
    // folder as the thumbnails.
    m_sitesFolder = m_preview->sitesFolder();
    // An interface in German, for example, loads "projects_en" and depends on the renaming below
    // for names in its own language.
    const QString key = virtualFolderKey(ApplicationSettings::instance().applicationLanguage());
    // Nothing in this class assigns m_selectedKey itself, so without this pointer it would stay
    // empty and accept() would refuse every choice. It is given before setCurrentKey() so that the
    // preselection can reach it too.
    m_treeView->setCurrentKeyTarget(&m_selectedKey);
    m_treeView->setReadOnly(true);
    m_treeView->setFolderOrdering(true);
    // The list of models belongs to no site: a page tree shows its site's
    // pages again whenever it is refreshed, and would then offer the open
    // site's pages as models.
    m_treeView->setProject(nullptr);
    m_treeView->loadVirtualFolder(key, m_sitesFolder);
    // The items are made again from the renamed list, so that the tree and
    // the previews show, and the tree sorts, the names the user reads.
    nameModelsInLanguage(m_treeView->virtualFolder());
    m_treeView->showVirtualFolder(m_treeView->virtualFolder());
    // Must follow showVirtualFolder(), which makes the items again: an item made current earlier
    // would be gone.
    m_treeView->setCurrentKey(QStringLiteral("empty"), true);
    // The link is made in both directions, so that each pane can follow a choice made in the
    // other.
    m_treeView->synchronizeWith(m_preview);
    m_preview->synchronizeWith(m_treeView);
    m_treeView->setHeaderLabels({ QString() });
    // Called by hand because "empty" became current before the two panes were linked, so the
    // preview has not followed that change yet.
    m_preview->onSynchronizedTreeViewSelectionChanged(true);
    // Sets the button's first state outright instead of counting on a selection signal having come
    // during the set-up.
    okButton()->setEnabled(!m_preview->selectedItems().isEmpty());
}

// The comparison is exact: "fr" gives "projects_fr", but "fr_CA" or an empty string gives
// "projects_en".
QString WebSiteChooserDlg::virtualFolderKey(const QString &applicationLanguage)
{
    return QStringLiteral("projects_")
           + (applicationLanguage == QLatin1String("fr") ? QStringLiteral("fr") : QStringLiteral("en"));
}

QPushButton *WebSiteChooserDlg::okButton() const
{
    return m_buttonBox->button(QDialogButtonBox::Ok);
}

// With the folder "/models" or "/models/" and the key "shop" the result is "/models/shop". An
// empty key would give the folder itself with its final "/", which accept() keeps from being an
// accepted answer.
QString WebSiteChooserDlg::selectedPath() const
{
    QString folder = m_sitesFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + m_selectedKey;
}

void WebSiteChooserDlg::onProjectTreeViewDoubleClicked()
{
    accept();
}

// The arguments tell only what changed; the button depends on whether anything is still selected,
// so the whole selection is asked.
void WebSiteChooserDlg::onPreviewSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    okButton()->setEnabled(!m_preview->selectedItems().isEmpty());
}

// Tests the key and not the button's state, since a double click in the tree arrives here without
// passing through the OK button.
void WebSiteChooserDlg::accept()
{
    if (!m_selectedKey.isEmpty())
        QDialog::accept();
}

#include "moc_WebSiteChooserDlg.cpp"
