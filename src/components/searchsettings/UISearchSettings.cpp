/*
 * Lets the user choose what goes into a site's search index. The constructor builds the widgets
 * and then fills them from the stored settings; nothing is written back before accept(), so Cancel
 * leaves the site as it was. Loading and storing both go through the SearchIndexationSettings held
 * in the project's general settings, so a new option needs a line in both places. The site is kept
 * in a QPointer and tested at both ends, because the project can be destroyed while the dialog is
 * open.
 */
#include "components/searchsettings/UISearchSettings.h"

#include "model/sitedata/SearchIndex.h"
#include "project/core/WebProject.h"
#include "project/settings/ProjectGeneralSettings.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct SearchSettingsTexts
{
    Q_DECLARE_TR_FUNCTIONS(UISearchSettings)
};

// The size is set in points, whatever the name says: pointsBesideSystemFont() supplies the point
// value for 11.
QFont pixelFont(bool bold)
{
    QFont font;
    font.setPointSizeF(pointsBesideSystemFont(11));
    font.setBold(bold);
    return font;
}

// The text is looked up at run time from a variable, so callers wrap their literal in
// QT_TRANSLATE_NOOP with the context "UISearchSettings"; without it lupdate would not collect the
// string.
QCheckBox *checkBox(QWidget *parent, const char *name, const char *text)
{
    auto *box = new QCheckBox(SearchSettingsTexts::tr(text), parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(pixelFont(false));
    return box;
}

} // namespace

UISearchSettings::UISearchSettings(WebProject *site, QWidget *parent)
    : QDialog(parent)
    , m_site(site)
{
    setObjectName(QStringLiteral("UISearchSettings"));
    setWindowTitle(SearchSettingsTexts::tr("UISearchSettings"));
    auto *layout = new QVBoxLayout(this);

    m_gbImagesIndexation = new QGroupBox(SearchSettingsTexts::tr("Enable photo album indexation"), this);
    m_gbImagesIndexation->setObjectName(QStringLiteral("gbImagesIndexation"));
    m_gbImagesIndexation->setFlat(true);
    // Unchecking a checkable group box disables the widgets inside it but keeps their state, so
    // the file name choice survives and accept() stores it even while the group is off.
    m_gbImagesIndexation->setCheckable(true);
    m_gbImagesIndexation->setFont(pixelFont(true));
    auto *groupLayout = new QVBoxLayout(m_gbImagesIndexation);
    m_cbImagesFileNameIndexation =
        checkBox(m_gbImagesIndexation, "cbImagesFileNameIndexation", QT_TRANSLATE_NOOP("UISearchSettings", "Index images filename"));
    groupLayout->addWidget(m_cbImagesFileNameIndexation);
    layout->addWidget(m_gbImagesIndexation);

    auto *label = new QLabel(SearchSettingsTexts::tr("You have to refresh your website to correctly apply following indexation options"),
                             this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setFont(pixelFont(false));
    layout->addWidget(label);

    m_cbOnlyFromHomePage = checkBox(this, "cb_index_pages_referenced_from_homepage",
                                    QT_TRANSLATE_NOOP("UISearchSettings", "No indexing  pages no linked by other pages"));
    m_cbMetaTitles = checkBox(this, "cb_index_meta_titles", QT_TRANSLATE_NOOP("UISearchSettings", "Indexing page meta titles"));
    m_cbMetaKeywords = checkBox(this, "cb_index_meta_keywords", QT_TRANSLATE_NOOP("UISearchSettings", "Indexing page meta keywords"));
    m_cbMetaDescription = checkBox(this, "cb_index_meta_description", QT_TRANSLATE_NOOP("UISearchSettings", "Indexing page meta description"));
    for (QCheckBox *box : {m_cbOnlyFromHomePage, m_cbMetaTitles, m_cbMetaKeywords, m_cbMetaDescription})
        layout->addWidget(box);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("dbbButtons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &UISearchSettings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Sized after the last widget has joined the layout; an earlier call would not count the
    // widgets added later.
    adjustSize();
    fixDialogSize(this);

    // Without a site the widgets keep Qt's defaults: the checkable group starts checked and the
    // check boxes start unchecked.
    const WebProject *project = m_site.data();
    if (!project)
        return;
    const SearchIndexationSettings settings = project->generalSettings().searchIndexation();
    m_gbImagesIndexation->setChecked(settings.indexImages());
    m_cbImagesFileNameIndexation->setChecked(settings.indexImageFileNames());
    m_cbOnlyFromHomePage->setChecked(settings.indexOnlyPagesReferencedFromHomePage());
    m_cbMetaTitles->setChecked(settings.indexTitle());
    m_cbMetaKeywords->setChecked(settings.indexKeywords());
    m_cbMetaDescription->setChecked(settings.indexDescription());
}

void UISearchSettings::accept()
{
    if (WebProject *project = m_site.data()) {
        // This is a local copy, and the reference below points into it. The setters therefore do
        // not reach the project until setGeneralSettings() hands the whole copy back, with the
        // other general settings unchanged.
        ProjectGeneralSettings settings = project->generalSettings();
        SearchIndexationSettings &search = settings.searchIndexation();
        search.setIndexImages(m_gbImagesIndexation->isChecked());
        search.setIndexImageFileNames(m_cbImagesFileNameIndexation->isChecked());
        search.setIndexOnlyPagesReferencedFromHomePage(m_cbOnlyFromHomePage->isChecked());
        search.setIndexTitle(m_cbMetaTitles->isChecked());
        search.setIndexKeywords(m_cbMetaKeywords->isChecked());
        search.setIndexDescription(m_cbMetaDescription->isChecked());
        project->setGeneralSettings(settings);
        // The index depends on these choices: the next publication rebuilds it.
        if (SearchIndex *index = project->searchIndex())
            index->touch();
        // Saving comes last, once the new settings are in the project and the index has been
        // touched.
        project->save();
    }
    // Runs with or without a site, so OK closes the dialog in either case.
    QDialog::accept();
}

#include "moc_UISearchSettings.cpp"
