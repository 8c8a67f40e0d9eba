/*
 * Edits a site's general settings and languages in a form of five pages, working on the dialog's
 * own m_settings and m_languages. The password, the right-click block and the default language are
 * written there as they change; most other fields are collected by accept(). The title, keywords
 * and description fields serve every language in turn: m_editedLanguage says whose texts they
 * show, so they must be stored before it changes. Ticking multilanguage, or adding or removing a
 * language, rebuilds both language boxes. A chosen screenshot is written to the site's folder at
 * once, whatever button closes the dialog.
 */
#include "dialogs/site/WebSitePropertiesDlg.h"

#include "core/crypto/PasswordSeal.h"
#include "core/files/CheckedSave.h"

#include "dialogs/common/PageToolBar.h"
#include "dialogs/site/PasswordStrength.h"
#include "core/files/FileSystemUtil.h"
#include "core/installation/InstallationData.h"
#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "core/platform/PlatformFunctions.h"
#include "core/web/HtmlNesting.h"
#include "model/language/LanguageDependantDataProject.h"
#include "project/core/ProjectContext.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/lists/LangageChooserDlg.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char *const siteFormContext = "WebSitePropertiesDlgClass";

// The texts of this form, kept in the catalogue under the form's context.
struct SiteFormTexts
{
    // Gives a static tr() that looks texts up under the form's context, while a plain tr() in the
    // dialog's methods uses the dialog's own. Moving a text from one to the other loses its
    // translation.
    Q_DECLARE_TR_FUNCTIONS(WebSitePropertiesDlgClass)
};

QGroupBox *siteGroup(const QString &title, const char *name, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    setWidgetFont(group, 11, true);
    return group;
}

QWidget *sitePage(const char *name)
{
    // Created without a parent: the stacked widget takes ownership when buildForm() adds the page.
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    return page;
}

// The most languages a site's list may hold.
constexpr int maximumSiteLanguages = 6;

} // namespace

// Fills the form in an order that matters, because several setters below set off handlers that
// write to m_settings. The widgets come first, then the texts of the edited language, then the
// multilanguage box, and the tool bar's actions near the end.
WebSitePropertiesDlg::WebSitePropertiesDlg(QWidget *parent, const QString &pageName,
                                           const ProjectGeneralSettings &settings,
                                           const ProjectLanguages &languages, const QString &language)
    : QDialog(parent), m_settings(settings), m_languages(languages), m_editedLanguage(language)
{
    buildForm();
    fillLanguageList();

    m_cbAutomaticSiteMap->setChecked(m_settings.isSitemapEnabled());
    connect(m_cbLangChooser, &QComboBox::currentIndexChanged, this,
            &WebSitePropertiesDlg::currentIndexMessageLanguageChanged);
    connect(m_btChooseScreenshot, &QPushButton::clicked, this, &WebSitePropertiesDlg::chooseScreenshot);
    // The fields must hold the stored texts before the multilanguage box is ticked below: its
    // handler stores the fields first, and empty ones would wipe the texts.
    loadLanguageTexts(m_editedLanguage);
    connect(m_cbDefaultLanguage, &QComboBox::currentIndexChanged, this,
            &WebSitePropertiesDlg::onDefaultGenerationLanguageChange);
    connect(m_gbMultilanguage, &QGroupBox::toggled, this, &WebSitePropertiesDlg::checkboxLanguageChange);
    // The box starts unticked, so this emits toggled, and runs checkboxLanguageChange(), only for
    // a multilanguage site.
    m_gbMultilanguage->setChecked(m_languages.isMultilanguage());

    // Both widgets are given the address of the settings field they edit, which is why accept()
    // does not collect them.
    m_gbEnableScreenshot->bindValue(&m_settings.screenshotEnabled, this, [this] { screenshotChange(); });
    m_cbScreenshotAuto->bindValue(&m_settings.screenshotAuto, this, [this] { screenshotChange(); });

    // An encoding the list does not name stays selectable, so accepting keeps it.
    m_cbPageEncoding->addItem(SiteFormTexts::tr("Auto"), QString());
    m_cbPageEncoding->addItem(SiteFormTexts::tr("UTF-8"), QStringLiteral("utf-8"));
    m_cbPageEncoding->addItem(SiteFormTexts::tr("ISO-8859-1"), QStringLiteral("iso-8859-1"));
    // The match is exact, case included. A stored "UTF-8" does not match "utf-8": it is added as a
    // fourth entry and selected at index 3.
    int encoding = m_cbPageEncoding->findData(m_settings.htmlPageEncoding, Qt::UserRole,
                                              Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (encoding < 0) {
        m_cbPageEncoding->addItem(m_settings.htmlPageEncoding, m_settings.htmlPageEncoding);
        encoding = m_cbPageEncoding->count() - 1;
    }
    m_cbPageEncoding->setCurrentIndex(encoding);

    // Any text, in any script, blanks included: what the visitor types is
    // derived into the pages' key as UTF-8.
    connect(m_editPassword, &QLineEdit::textChanged, this, &WebSitePropertiesDlg::onEditPasswordChange);
    m_editPassword->setText(m_settings.accessPassword());
    // setText() emits nothing when the text does not change, as with an empty password in a new
    // field. The direct call fills the strength label in that case too.
    onEditPasswordChange(m_editPassword->text());
    m_cbBlockRightClic->setChecked(m_settings.isRightClickBlocked());
    connect(m_cbBlockRightClic, &QCheckBox::toggled, this, &WebSitePropertiesDlg::checkboxBlockMouseRightClicChange);

    // The head code is the user's own HTML: edited as plain text, so that no
    // tag is lost; only a document saved by the rich-text editor of old
    // versions is turned back into its text. One nested beyond what Qt's HTML
    // reader takes in reasonable time is shown as it is stored, tags and all.
    const QString headCode = m_settings.globalHeadCode();
    int deepLine = 0;
    // The nesting is measured only for legacy rich text, since no other head code is handed to
    // Qt's HTML reader here.
    const bool legacyRichText = isLegacyRichText(headCode);
    if (legacyRichText && !HtmlNesting::withinBound(headCode, &deepLine)) {
        m_editHeadCode->setPlainText(headCode);
        ModalSeam::message(this, ModalQuestion::Warning, windowTitle(),
                           tr("The head code of the site nests its elements deeper than %1 levels (line %2): it "
                              "is shown as it is stored, tags included.")
                               .arg(HtmlNesting::maximumDepth)
                               .arg(deepLine),
                           ModalQuestion::Ok, ModalQuestion::Ok, QStringLiteral("WebSitePropertiesDlg"));
    } else if (legacyRichText) {
        // The document serves only to turn the markup into text: what the old editor showed as
        // text, such as an escaped tag, becomes the plain code again.
        QTextDocument document;
        document.setHtml(headCode);
        m_editHeadCode->setPlainText(document.toPlainText());
    } else {
        m_editHeadCode->setPlainText(headCode);
    }

    // For a site without multilanguage no toggled signal was emitted above, so the two language
    // boxes are still empty at this point.
    refreshLanguageChoices();
    screenshotChange();

    // HTML is the normal rendering, listed first; the Flash ones are kept for
    // sites that still hold them.
    m_cbTypeRendering->addItem(tr("Generate CSS3/HTML pages"), 1);
    m_cbTypeRendering->addItem(tr("Generate Flash pages"), 2);
    m_cbTypeRendering->addItem(tr("Flash + CSS3/HTML for mobile"), 3);
    // The entries' data are the numbers renderingMode() returns, so the order of the list is free.
    // A site with Flash and no mobile version gives 2, the second entry.
    m_cbTypeRendering->setCurrentIndex(m_cbTypeRendering->findData(renderingMode(m_settings)));

    for (QAction *action : std::as_const(m_actions))
        connect(action, &QAction::triggered, this, &WebSitePropertiesDlg::changePage);
    // Triggering the first action, rather than only setting the page, checks its button as well
    // and passes through changePage().
    if (pageName.isEmpty())
        m_actions.first()->trigger();
    else
        qDebug("tab: %s", qPrintable(pageName));

    m_cbFfPatch->setChecked(m_settings.usePatchFfToOpenLink);
    m_cbCompressXml->setChecked(m_settings.compressXmlDatas);
    m_favicon->bindValue(&m_settings.imgFavicon);
    sizePageDialog(this, m_toolBar);
    if (parent)
        centerOnWidget(this, parent->window());
}

// Creates the widgets and their layout and reads no setting: the constructor and
// fillLanguageList() put the values in. Combo boxes and list are left empty, and handlers are
// connected later, so building the form cannot alter m_settings.
void WebSitePropertiesDlg::buildForm()
{
    setObjectName(QStringLiteral("WebSitePropertiesDlgClass"));
    setWindowTitle(QCoreApplication::translate("WebSitePropertiesDlg", "WebSitePropertiesDlg"));
    auto *layout = new QVBoxLayout(this);
    m_toolBar = makePageToolBar(this, QString());
    // As the layout's menu bar, the tool bar sits at the top edge, outside the layout's margins.
    layout->setMenuBar(m_toolBar);
    // The order here must match the order in which the pages are added to m_stackedWidget below,
    // since changePage() uses an action's position as the page's index. The texts are only marked
    // for translation here and looked up in the loop.
    const struct { const char *name; const char *text; const char *icon; } actions[] = {
        { "aGeneral", QT_TRANSLATE_NOOP("WebSitePropertiesDlgClass", "General"), ":/website/Resources/website/general.png" },
        { "aLanguage", QT_TRANSLATE_NOOP("WebSitePropertiesDlgClass", "Language"), ":/website/Resources/website/language.png" },
        { "aProtection", QT_TRANSLATE_NOOP("WebSitePropertiesDlgClass", "Protection"), ":/website/Resources/website/protection.png" },
        { "aAdvanced", QT_TRANSLATE_NOOP("WebSitePropertiesDlgClass", "Advanced"), ":/website/Resources/website/advanced.png" },
        { "aGeneration", QT_TRANSLATE_NOOP("WebSitePropertiesDlgClass", "HTML/CSS3"), ":/website/Resources/website/html.png" },
    };
    for (const auto &entry : actions) {
        auto *action = new QAction(iconAtEveryScale(QLatin1String(entry.icon)), SiteFormTexts::tr(entry.text), this);
        action->setObjectName(QLatin1String(entry.name));
        // Checkable, so that the button shows which page is open; changePage() unchecks the
        // others.
        action->setCheckable(true);
        action->setToolTip(SiteFormTexts::tr(entry.text));
        m_toolBar->addAction(action);
        m_actions.append(action);
    }
    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stackedWidget);

    // General
    QWidget *general = sitePage("page");
    auto *generalLayout = new QVBoxLayout(general);
    auto *encodingRow = new QHBoxLayout;
    auto *encodingLabel = new QLabel(SiteFormTexts::tr("HTML Page encoding"), general);
    encodingLabel->setObjectName(QStringLiteral("label"));
    m_cbPageEncoding = new QComboBox(general);
    m_cbPageEncoding->setObjectName(QStringLiteral("cb_page_encoding"));
    encodingRow->addWidget(encodingLabel);
    encodingRow->addWidget(m_cbPageEncoding);
    encodingRow->addStretch();
    generalLayout->addLayout(encodingRow);
    QGroupBox *referencement = siteGroup(SiteFormTexts::tr("Referencement"), "gbReferencement", general);
    auto *form = new QFormLayout(referencement);
    m_lReferencementLanguage = new QLabel(SiteFormTexts::tr("Langue :"), referencement);
    m_lReferencementLanguage->setObjectName(QStringLiteral("lReferencementLanguage"));
    // Says which language the three fields below belong to. refreshLanguageChoices() hides it,
    // with its label, when multilanguage is off.
    m_cbLangChooser = new QComboBox(referencement);
    m_cbLangChooser->setObjectName(QStringLiteral("cb_lang_chooser"));
    form->addRow(m_lReferencementLanguage, m_cbLangChooser);
    m_editTitle = new QLineEdit(referencement);
    m_editTitle->setObjectName(QStringLiteral("edit_default_page_title"));
    form->addRow(SiteFormTexts::tr("default page title"), m_editTitle);
    m_editKeywords = new QLineEdit(referencement);
    m_editKeywords->setObjectName(QStringLiteral("edit_default_page_keywords"));
    form->addRow(SiteFormTexts::tr("keywords"), m_editKeywords);
    m_editDescription = new QLineEdit(referencement);
    m_editDescription->setObjectName(QStringLiteral("edit_default_page_description"));
    form->addRow(SiteFormTexts::tr("description"), m_editDescription);
    generalLayout->addWidget(referencement);
    QGroupBox *siteMap = siteGroup(SiteFormTexts::tr("Site Map"), "groupBox", general);
    auto *siteMapLayout = new QVBoxLayout(siteMap);
    m_cbAutomaticSiteMap = new QCheckBox(SiteFormTexts::tr("Automatic site map management"), siteMap);
    m_cbAutomaticSiteMap->setObjectName(QStringLiteral("cbAutomaticSiteMap"));
    siteMapLayout->addWidget(m_cbAutomaticSiteMap);
    generalLayout->addWidget(siteMap);
    generalLayout->addStretch();
    m_stackedWidget->addWidget(general);

    // Language
    QWidget *language = sitePage("page_2");
    auto *languageLayout = new QVBoxLayout(language);
    m_gbMultilanguage = siteGroup(SiteFormTexts::tr("use multilangage"), "groubox_multilanguage_definition", language);
    m_gbMultilanguage->setCheckable(true);
    // A group box made checkable starts ticked. It is unticked before its signal is connected, so
    // that the constructor's setChecked() is a real change for a multilanguage site.
    m_gbMultilanguage->setChecked(false);
    auto *listRow = new QHBoxLayout(m_gbMultilanguage);
    m_listLanguages = new QListWidget(m_gbMultilanguage);
    m_listLanguages->setObjectName(QStringLiteral("list_languages"));
    listRow->addWidget(m_listLanguages);
    // Left empty here; fillLanguageList() adds the four buttons and fixes the size.
    m_groupMultilangButtons = new StylizedGroupButton(m_gbMultilanguage, Qt::Vertical);
    m_groupMultilangButtons->setObjectName(QStringLiteral("group_multilang_buttons"));
    listRow->addWidget(m_groupMultilangButtons, 0, Qt::AlignTop);
    languageLayout->addWidget(m_gbMultilanguage);
    QGroupBox *defaultLanguage = siteGroup(SiteFormTexts::tr("Default Web site language"), "gbDefaultLanguage", language);
    auto *defaultLayout = new QVBoxLayout(defaultLanguage);
    auto *defaultLabel = new QLabel(SiteFormTexts::tr("default lang description"), defaultLanguage);
    defaultLabel->setObjectName(QStringLiteral("cb_default_language_label"));
    defaultLabel->setWordWrap(true);
    defaultLayout->addWidget(defaultLabel);
    m_cbDefaultLanguage = new QComboBox(defaultLanguage);
    m_cbDefaultLanguage->setObjectName(QStringLiteral("cb_default_language"));
    defaultLayout->addWidget(m_cbDefaultLanguage);
    languageLayout->addWidget(defaultLanguage);
    m_stackedWidget->addWidget(language);

    // Protection
    QWidget *protection = sitePage("page_3");
    auto *protectionLayout = new QVBoxLayout(protection);
    QGroupBox *pages = siteGroup(SiteFormTexts::tr("Pages protection"), "gbPagesProtection", protection);
    auto *pagesLayout = new QVBoxLayout(pages);
    auto *passwordLabel = new QLabel(SiteFormTexts::tr("Page protection description"), pages);
    passwordLabel->setObjectName(QStringLiteral("label_password"));
    passwordLabel->setWordWrap(true);
    pagesLayout->addWidget(passwordLabel);
    m_editPassword = new QLineEdit(pages);
    m_editPassword->setObjectName(QStringLiteral("edit_protection_password"));
    pagesLayout->addWidget(m_editPassword);
    m_passwordStrength = new QLabel(pages);
    m_passwordStrength->setObjectName(QStringLiteral("label_password_strength"));
    m_passwordStrength->setWordWrap(true);
    pagesLayout->addWidget(m_passwordStrength);
    // Shown only while there is a warning; onEditPasswordChange() decides at each change of the
    // text.
    m_passwordWarning = new QLabel(pages);
    m_passwordWarning->setObjectName(QStringLiteral("label_password_warning"));
    m_passwordWarning->setWordWrap(true);
    m_passwordWarning->setStyleSheet(QStringLiteral("color:#a00000;"));
    pagesLayout->addWidget(m_passwordWarning);
    protectionLayout->addWidget(pages);
    m_cbBlockRightClic = new QCheckBox(SiteFormTexts::tr("block_right_clic"), protection);
    m_cbBlockRightClic->setObjectName(QStringLiteral("cb_block_right_clic"));
    protectionLayout->addWidget(m_cbBlockRightClic);
    protectionLayout->addStretch();
    m_stackedWidget->addWidget(protection);

    // Advanced
    QWidget *advanced = sitePage("page_4");
    auto *advancedLayout = new QVBoxLayout(advanced);
    QGroupBox *html = siteGroup(SiteFormTexts::tr("HTML Code"), "gbHTMLCode", advanced);
    auto *htmlLayout = new QVBoxLayout(html);
    auto *headLabel = new QLabel(SiteFormTexts::tr("Head code description"), html);
    headLabel->setObjectName(QStringLiteral("label_head_code"));
    headLabel->setWordWrap(true);
    htmlLayout->addWidget(headLabel);
    m_editHeadCode = new QPlainTextEdit(html);
    m_editHeadCode->setObjectName(QStringLiteral("edit_head_code"));
    m_editHeadCode->setMaximumHeight(90);
    htmlLayout->addWidget(m_editHeadCode);
    advancedLayout->addWidget(html);
    auto *row = new QHBoxLayout;
    QGroupBox *favicon = siteGroup(SiteFormTexts::tr("Favicon"), "groupBox_2", advanced);
    auto *faviconLayout = new QVBoxLayout(favicon);
    m_favicon = new PickerImageWidget(favicon);
    m_favicon->setObjectName(QStringLiteral("but_img_favicon"));
    faviconLayout->addWidget(m_favicon);
    row->addWidget(favicon);
    m_gbEnableScreenshot = new PickerBoolGroupWidget(advanced);
    m_gbEnableScreenshot->setTitle(SiteFormTexts::tr("Enable screenshot (ascreen.jpg)"));
    m_gbEnableScreenshot->setObjectName(QStringLiteral("gb_enable_screenshot"));
    m_gbEnableScreenshot->setCheckable(true);
    setWidgetFont(m_gbEnableScreenshot, 11, true);
    auto *screenshotLayout = new QGridLayout(m_gbEnableScreenshot);
    m_cbScreenshotAuto = new PickerBoolCheckWidget(m_gbEnableScreenshot);
    m_cbScreenshotAuto->setText(SiteFormTexts::tr("Manage automatically"));
    m_cbScreenshotAuto->setObjectName(QStringLiteral("cb_manage_screenshot_auto"));
    screenshotLayout->addWidget(m_cbScreenshotAuto, 0, 0);
    m_btChooseScreenshot = new QPushButton(SiteFormTexts::tr("Choose screenshot"), m_gbEnableScreenshot);
    m_btChooseScreenshot->setObjectName(QStringLiteral("bt_choose_screenshot"));
    screenshotLayout->addWidget(m_btChooseScreenshot, 1, 0);
    m_labelPreviewScreenshot = new QLabel(m_gbEnableScreenshot);
    m_labelPreviewScreenshot->setObjectName(QStringLiteral("label_preview_screenshot"));
    // The same bounds as screenshotImage() uses, so a screenshot written by this dialog is
    // previewed at its own size.
    m_labelPreviewScreenshot->setFixedSize(120, 90);
    m_labelPreviewScreenshot->setFrameShape(QFrame::StyledPanel);
    screenshotLayout->addWidget(m_labelPreviewScreenshot, 0, 1, 2, 1);
    row->addWidget(m_gbEnableScreenshot, 1);
    advancedLayout->addLayout(row);
    m_cbFfPatch = new QCheckBox(SiteFormTexts::tr("Use a tooltip on firefox to avoid antipopup action"), advanced);
    m_cbFfPatch->setObjectName(QStringLiteral("cb_use_FF_patch_to_open_links"));
    advancedLayout->addWidget(m_cbFfPatch);
    m_cbCompressXml = new QCheckBox(SiteFormTexts::tr("Web XML page compression"), advanced);
    m_cbCompressXml->setObjectName(QStringLiteral("cb_compress_xml_datas"));
    advancedLayout->addWidget(m_cbCompressXml);
    advancedLayout->addStretch();
    m_stackedWidget->addWidget(advanced);

    // Generation
    QWidget *generation = sitePage("page_5");
    auto *generationLayout = new QVBoxLayout(generation);
    auto *generationGroup = new QGroupBox(generation);
    generationGroup->setObjectName(QStringLiteral("gbGenerationMode"));
    auto *modeLayout = new QVBoxLayout(generationGroup);
    // The whole source text is the key of its translation: changing a word or a tag here leaves
    // the catalogues' entry unmatched.
    auto *modeLabel = new QLabel(SiteFormTexts::tr(
        "Pavoline allows you to generate an HTML version of your Website in parallel with the classic version "
        "(Flash format).<br>HTML rendering will increase significantly the loading speed of your Website and "
        "will make it visible on mobile technology such as the iPhone.<br><b> This feature is currently at the "
        "experimental stage. NO technical support is actually provided on this feature and it is inadvisable "
        "to use it on a Website in production.</b>"), generationGroup);
    modeLabel->setObjectName(QStringLiteral("lGenerationMode"));
    modeLabel->setTextFormat(Qt::RichText);
    modeLabel->setWordWrap(true);
    modeLayout->addWidget(modeLabel);
    m_cbTypeRendering = new QComboBox(generationGroup);
    m_cbTypeRendering->setObjectName(QStringLiteral("cb_type_rendering"));
    modeLayout->addWidget(m_cbTypeRendering);
    generationLayout->addWidget(generationGroup);
    generationLayout->addStretch();
    m_stackedWidget->addWidget(generation);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    // OK goes through this class's accept(), which collects the fields. Cancel collects nothing,
    // but a screenshot already written stays on disk.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &WebSitePropertiesDlg::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(560, 500);
}

void WebSitePropertiesDlg::addLanguageItem(const QString &code)
{
    // Passing the list as parent appends the item. The row shows the display name; the code kept
    // under UserRole is what listedCodes() reads back.
    auto *item = new QListWidgetItem(languageDisplayName(code), m_listLanguages);
    item->setData(Qt::UserRole, code);
}

void WebSitePropertiesDlg::fillLanguageList()
{
    // With fewer than two languages, the interface languages are offered in
    // the list; they become the site's only when the user edits the list or
    // turns multilanguage on (see accept).
    QStringList codes = m_languages.languageCodes();
    // The site's own codes stay in front and are not repeated. A site with only "fr", when "en",
    // "fr" and "de" are offered, lists fr, en, de.
    if (codes.size() < 2) {
        const QStringList offered = supportedLanguages();
        for (const QString &code : offered)
            if (!codes.contains(code))
                codes.append(code);
    }
    for (const QString &code : std::as_const(codes))
        addLanguageItem(code);
    m_groupMultilangButtons->setOrientation(Qt::Vertical);
    // Each icon is paired with the method its button calls, in the order the buttons are added.
    const struct { const char *icon; void (WebSitePropertiesDlg::*slot)(); } buttons[] = {
        { ":/normal_mac_icones/add.png", &WebSitePropertiesDlg::onAddLang },
        { ":/normal_mac_icones/remove.png", &WebSitePropertiesDlg::onRemoveLang },
        { ":/normal_mac_icones/up.png", &WebSitePropertiesDlg::onUpLang },
        { ":/normal_mac_icones/down.png", &WebSitePropertiesDlg::onDownLang },
    };
    for (const auto &entry : buttons) {
        auto *button = new StylizedButton(m_groupMultilangButtons);
        button->setPicture(QString::fromLatin1(entry.icon));
        connect(button, &StylizedButton::clicked, this, entry.slot);
        m_groupMultilangButtons->addButton(button);
    }
    m_groupMultilangButtons->updateLayout();
    // Taken once all the buttons are in, since the size is then fixed and will not follow later
    // additions.
    m_groupMultilangButtons->setFixedSize(m_groupMultilangButtons->sizeHint());
}

// The folder of the site this window works on, empty when there is none. Callers append
// "screenshot/ascreen.jpg" directly, so the folder has to end with a separator.
QString WebSitePropertiesDlg::siteFolder() const
{
    WebProject *project = WidgetSite::of(this);
    return project ? project->context().folder() : QString();
}

// Makes code the edited language and replaces the three fields with its texts. Whatever was typed
// for the previous language is lost unless storeLanguageTexts() ran first. An empty code stands
// for the texts of a site without languages.
void WebSitePropertiesDlg::loadLanguageTexts(const QString &code)
{
    m_editedLanguage = code;
    auto *data = static_cast<LanguageDependantDataProject *>(m_settings.languageData(code, true));
    if (!data)
        return;
    m_editTitle->setText(data->title());
    m_editKeywords->setText(data->webKeywords());
    m_editDescription->setText(data->description());
}

// Writes the three fields under m_editedLanguage, not under the chooser's current entry, which has
// already moved when its signal arrives. It must therefore run before m_editedLanguage changes.
void WebSitePropertiesDlg::storeLanguageTexts()
{
    auto *data = static_cast<LanguageDependantDataProject *>(m_settings.languageData(m_editedLanguage, true));
    if (!data)
        return;
    data->setTitle(m_editTitle->text());
    data->setDescription(m_editDescription->text());
    data->setWebKeywords(m_editKeywords->text());
}

void WebSitePropertiesDlg::onLanguageChange(const QString &lang)
{
    // Stores before loading: going from "fr" to "en" saves the fields as French, then fills them
    // with the English texts. Called with the language already edited, it puts the same texts back
    // and loses nothing.
    storeLanguageTexts();
    loadLanguageTexts(lang);
}

// The code sits in column 1 of the model made by installChoices(), while the box shows column 0,
// so currentData() would not find it. A row outside the model gives an empty string.
QString WebSitePropertiesDlg::comboCode(const QComboBox *box, int index)
{
    return box->model()->index(index, 1).data().toString();
}

void WebSitePropertiesDlg::currentIndexMessageLanguageChanged(int index)
{
    // Emptying the box reports index -1. It is ignored, so that m_editedLanguage survives the
    // rebuild in refreshLanguageChoices().
    if (index >= 0)
        onLanguageChange(comboCode(m_cbLangChooser, index));
}

void WebSitePropertiesDlg::onDefaultGenerationLanguageChange(int index)
{
    // Here too -1 only means that the box was emptied; taking it as a choice would set an empty
    // default language. Any other change is written to the settings at once, even one caused by a
    // rebuild.
    if (index >= 0)
        m_settings.setDefaultMessageLanguage(comboCode(m_cbDefaultLanguage, index));
}

// Returns the codes in row order, the order accept() stores. checkboxLanguageChange() takes the
// first as the main language when the site has none.
QStringList WebSitePropertiesDlg::listedCodes() const
{
    QStringList codes;
    for (int row = 0; row < m_listLanguages->count(); ++row) {
        const QString code = m_listLanguages->item(row)->data(Qt::UserRole).toString();
        if (!code.isEmpty())
            codes.append(code);
    }
    return codes;
}

// A sorted model of (display name, code); installing it makes its first entry
// current, which the box's handler takes as a change of language.
void WebSitePropertiesDlg::installChoices(QComboBox *box, const QStringList &codes)
{
    auto *model = new QStandardItemModel(0, 2, box);
    for (const QString &code : codes)
        model->appendRow({ new QStandardItem(languageDisplayName(code)), new QStandardItem(code) });
    // Whole rows are sorted by display name, so each code stays beside its name. This comes before
    // the model is installed, because the entry then made current must be the first of the sorted
    // list. The boxes' order thus differs from that of the language list.
    model->sort(0, Qt::AscendingOrder);
    // The box deletes the model it replaces (ours are its children).
    box->setModel(model);
    box->setModelColumn(0);
}

// Rebuilds both boxes from the multilanguage state and the language list, then selects again what
// was selected. Installing a model runs the box's handler for its first entry, so the values to
// keep are copied beforehand. If a kept language is no longer listed, that first entry stays in
// force.
void WebSitePropertiesDlg::refreshLanguageChoices()
{
    const bool on = m_gbMultilanguage->isChecked();
    m_cbLangChooser->clear();
    m_cbLangChooser->setVisible(on);
    m_lReferencementLanguage->setVisible(on);
    // With "fr" edited and the rows English and French, installing the model stores the French
    // fields and switches to English. The loop then finds "fr" in row 1 and selecting it switches
    // back.
    const QString keptLanguage = m_editedLanguage;
    installChoices(m_cbLangChooser, on ? listedCodes() : QStringList());
    for (int row = 0; row < m_cbLangChooser->count(); ++row)
        if (comboCode(m_cbLangChooser, row) == keptLanguage) {
            m_cbLangChooser->setCurrentIndex(row);
            break;
        }

    // Copied before the rebuild, since the box's handler overwrites the setting with the first
    // entry as soon as the model is installed.
    const QString keptMessageLanguage = m_settings.defaultMessageLanguage();
    m_cbDefaultLanguage->clear();
    // Without multilanguage, the choice is among the languages that have a "web_" catalogue
    // instead of the site's own list.
    const QStringList messageCodes =
        on ? listedCodes()
           : availableLanguages(ApplicationSettings::catalogueFolders(), QStringLiteral("web_"));
    installChoices(m_cbDefaultLanguage, messageCodes);
    for (int row = 0; row < m_cbDefaultLanguage->count(); ++row)
        if (comboCode(m_cbDefaultLanguage, row) == keptMessageLanguage) {
            m_cbDefaultLanguage->setCurrentIndex(row);
            break;
        }
}

// Moves the fields between the texts of a site without languages, kept under the empty code, and
// those of a language. Ticking the box goes to a language, unticking goes back to the empty code,
// and the texts shown until then are stored either way.
void WebSitePropertiesDlg::checkboxLanguageChange(bool on)
{
    QString lang = m_editedLanguage;
    if (on && lang.isEmpty()) {
        // The first listed language becomes the site's main one: it starts
        // with the texts the site had without languages, so that a title
        // typed before ticking the box stays in view.
        lang = m_languages.mainLanguage();
        if (lang.isEmpty())
            lang = listedCodes().value(0);
        // The typed texts must reach the empty code's entry first, as startLanguageTexts() copies
        // from that entry and not from the fields.
        storeLanguageTexts();
        startLanguageTexts(lang);
    }
    if (!on)
        lang.clear();
    // Comes before the rebuild of the boxes, which takes m_editedLanguage as the entry to select
    // again.
    onLanguageChange(lang);
    refreshLanguageChoices();
}

// Gives a language the texts the site had without languages, but only when its title, description
// and keywords are all empty. A language that has just a title keeps it, and its other two texts
// stay empty.
void WebSitePropertiesDlg::startLanguageTexts(const QString &code)
{
    const auto *common = dynamic_cast<const LanguageDependantDataProject *>(m_settings.findLanguageData(QString()));
    if (code.isEmpty() || !common)
        return;
    auto *texts = static_cast<LanguageDependantDataProject *>(m_settings.languageData(code, true));
    if (!texts || !texts->title().isEmpty() || !texts->description().isEmpty() || !texts->webKeywords().isEmpty())
        return;
    texts->setTitle(common->title());
    texts->setDescription(common->description());
    texts->setWebKeywords(common->webKeywords());
}

void WebSitePropertiesDlg::onAddLang()
{
    // Counts the rows of the list, offered languages included: with five rows a sixth can be
    // added, with six the request is refused.
    if (m_listLanguages->count() >= maximumSiteLanguages) {
        StylizedMessageBox::showMessage(this, QString(), tr("You can't add more than %1 languages.")
                                                             .arg(maximumSiteLanguages),
                                        QString(), QString(), QDialogButtonBox::Ok);
        return;
    }
    LangageChooserDlg chooser(this);
    if (ModalSeam::exec(&chooser, QStringLiteral("LangageChooserDlg")) != QDialog::Accepted) {
        refreshLanguageChoices();
        return;
    }
    const QString code = chooser.selectedLanguage();
    // A language already listed is not added twice, and an empty choice is ignored; neither counts
    // as an edit of the list.
    if (code.isEmpty() || listedCodes().contains(code))
        return;
    addLanguageItem(code);
    // Tells accept() that the list is now the user's own and is to replace the site's languages.
    m_languagesTouched = true;
    refreshLanguageChoices();
}

void WebSitePropertiesDlg::onRemoveLang()
{
    // The last language cannot be removed, so the list never becomes empty through this button.
    if (m_listLanguages->count() <= 1)
        return;
    if (QListWidgetItem *item = m_listLanguages->currentItem()) {
        // Deleting the item also takes it out of the list. If it was the language being edited,
        // the rebuild below finds no row for it, and the first entry of the chooser becomes the
        // edited one.
        delete item;
        m_languagesTouched = true;
    }
    refreshLanguageChoices();
}

// Swaps the current row with the one above it. The first row, or no current row (-1), is left
// alone. The language boxes need no rebuild, as they are sorted by name and ignore the order of
// the list.
void WebSitePropertiesDlg::onUpLang()
{
    const int row = m_listLanguages->currentRow();
    if (row <= 0)
        return;
    QListWidgetItem *item = m_listLanguages->takeItem(row);
    m_listLanguages->insertItem(row - 1, item);
    // Kept current, so that repeated clicks go on moving the same language.
    m_listLanguages->setCurrentItem(item);
    m_languagesTouched = true;
}

void WebSitePropertiesDlg::onDownLang()
{
    const int row = m_listLanguages->currentRow();
    if (row < 0 || row + 1 >= m_listLanguages->count())
        return;
    QListWidgetItem *item = m_listLanguages->takeItem(row);
    // The item is already out of the list when it goes back in. With three rows, moving row 1
    // leaves two, and inserting at 2 puts it at the end.
    m_listLanguages->insertItem(row + 1, item);
    m_listLanguages->setCurrentItem(item);
    m_languagesTouched = true;
}

// Brings the button and the preview in line with the settings and the file on disk. A picture can
// be chosen only while the screenshot is enabled and not managed automatically.
void WebSitePropertiesDlg::screenshotChange()
{
    m_btChooseScreenshot->setEnabled(m_settings.screenshotEnabled && !m_settings.screenshotAuto);
    if (m_settings.screenshotEnabled) {
        QImage picture(siteFolder() + QStringLiteral("screenshot/ascreen.jpg"));
        QPixmap pixmap;
        if (!picture.isNull())
            pixmap = QPixmap::fromImage(picture.scaled(m_labelPreviewScreenshot->size(), Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
        // A missing or unreadable file leaves the pixmap null, which clears the earlier preview.
        m_labelPreviewScreenshot->setPixmap(pixmap);
    }
    m_labelPreviewScreenshot->setVisible(m_gbEnableScreenshot->isChecked());
}

QImage WebSitePropertiesDlg::screenshotImage(const QImage &picture)
{
    // Fits the picture into 120 by 90 and keeps its proportions, without padding: 1200 by 600
    // becomes 120 by 60. A smaller picture is enlarged, so 60 by 45 becomes 120 by 90.
    return picture.scaled(QSize(120, 90), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Scales the picture and writes it as the site's screenshot, making the folder first if needed.
// True only when the final commit succeeded; an empty site folder is refused before anything is
// touched.
bool WebSitePropertiesDlg::writeScreenshot(const QImage &picture, const QString &siteFolder)
{
    if (siteFolder.isEmpty())
        return false;
    const QString path = siteFolder + QStringLiteral("screenshot/ascreen.jpg");
    if (!FileSystemUtil::createPathFolders(path))
        return false;
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "JPEG");
    writer.setQuality(100);
    // JPEG has no transparency, so the picture is turned into plain RGB first. When the encoding
    // fails, the writing is cancelled so that an incomplete picture is not committed.
    if (!writer.write(screenshotImage(picture).convertToFormat(QImage::Format_RGB32))) {
        file.cancelWriting();
        return false;
    }
    return CheckedSave::commit(file);
}

int WebSitePropertiesDlg::renderingMode(const ProjectGeneralSettings &settings)
{
    // Without Flash the site renders in HTML, whatever its mobile flag says.
    if (!settings.hasWebRenderingFlash)
        return 1;
    // With Flash, the mobile flag separates Flash alone (2) from Flash with HTML for mobile (3).
    // accept() turns these numbers back into the two flags.
    return settings.hasMobileVersion ? 3 : 2;
}

bool WebSitePropertiesDlg::isLegacyRichText(const QString &code)
{
    // Both marks are needed: the doctype at the very start and Qt's "qrichtext" tag within the
    // first 400 characters. Head code that merely mentions one of them is kept as plain text.
    return code.startsWith(QLatin1String("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\""))
           && code.left(400).contains(QLatin1String("<meta name=\"qrichtext\""));
}

// Asks for a picture and writes it into the site's folder straight away. A cancelled choice or a
// file that cannot be read as an image changes nothing. The dialog opens in the user's last image
// folder, or in a standard folder when there is none.
void WebSitePropertiesDlg::chooseScreenshot()
{
    QString start;
    if (const WebProject *site = WidgetSite::of(this); site && site->userSettings())
        start = site->userSettings()->lastImageFolder();
    if (start.isEmpty())
        start = standardFolder(1);
    QString filter = QStringLiteral("Images (");
    // For the formats png and jpg the filter reads "Images (*.png *.jpg )".
    for (const QString &format : ApplicationSettings::readableImageFormats())
        filter += QStringLiteral("*.") + format + QLatin1Char(' ');
    filter += QLatin1Char(')');
    const QString file = ModalSeam::openFileName(this, tr("Choose images to open"), start, filter,
                                                 QStringLiteral("WebSitePropertiesDlg"));
    if (file.isEmpty())
        return;
    const QImage picture(file);
    if (picture.isNull())
        return;
    if (!writeScreenshot(picture, siteFolder())) {
        StylizedMessageBox::showMessage(this, windowTitle(), tr("The screenshot could not be written."),
                                        siteFolder() + QStringLiteral("screenshot/ascreen.jpg"), QString(),
                                        QDialogButtonBox::Ok);
        // Reads the file on disk again, so that the preview shows what is really there after the
        // failed write.
        screenshotChange();
        return;
    }
    // Touched only once the new file is in place.
    if (WebProject *project = WidgetSite::of(this))
        project->screenshotStamp().touch();
    screenshotChange();
}

void WebSitePropertiesDlg::changePage()
{
    // The page is found from the action that sent the signal, so this works only as a slot: a
    // direct call has no sender, gets -1 and returns.
    auto *sender = qobject_cast<QAction *>(QObject::sender());
    const int page = m_actions.indexOf(sender);
    if (page < 0)
        return;
    // Unchecking by setChecked() does not emit triggered, so this slot is not entered again.
    for (QAction *action : std::as_const(m_actions))
        if (action != sender)
            action->setChecked(false);
    m_stackedWidget->setCurrentIndex(page);
}

void WebSitePropertiesDlg::onEditPasswordChange(const QString &pwd)
{
    // Blanks at either end are invisible to whoever types the password and
    // would not survive the project's file: they are left out, as the
    // protected page leaves them out of what a visitor types.
    const QString password = PasswordSeal::typedPassword(pwd);
    // Saved at each change of the text, while the field keeps what was typed: " abc " stays in
    // view with its blanks and "abc" is stored. The strength and the warning are worked out from
    // the stored form.
    m_settings.setAccessPassword(password);
    m_passwordStrength->setText(PasswordStrength::description(password));
    const QString warning = PasswordStrength::warning(password);
    m_passwordWarning->setText(warning);
    // With the rates in PasswordStrength the limit comes to 9 characters: one to eight show the
    // warning, while nine or more, or an empty password, hide it.
    m_passwordWarning->setVisible(!warning.isEmpty());
}

void WebSitePropertiesDlg::checkboxBlockMouseRightClicChange(bool on)
{
    // Written at once, so accept() does not read this box.
    m_settings.setRightClickBlocked(on);
}

// Collects the fields that are not written as they change, then closes the dialog. The texts of
// the language in view are stored here, because they otherwise reach the settings only when the
// language changes.
void WebSitePropertiesDlg::accept()
{
    m_settings.setSitemapEnabled(m_cbAutomaticSiteMap->isChecked());
    m_settings.htmlPageEncoding =
        m_cbPageEncoding->currentIndex() >= 0 ? m_cbPageEncoding->currentData().toString() : QString();
    storeLanguageTexts();
    // Read before the next line overwrites it: the test below needs to know whether multilanguage
    // has just been turned on.
    const bool wasMultilanguage = m_languages.isMultilanguage();
    m_languages.setMultilanguage(m_gbMultilanguage->isChecked());
    // The list holds offered languages too: it replaces the site's languages
    // only once the user worked on it or turned multilanguage on.
    if (m_languagesTouched || (m_gbMultilanguage->isChecked() && !wasMultilanguage))
        m_languages.setLanguageCodes(listedCodes());
    // For a site with legacy rich text this replaces the old document by its plain text, or by the
    // same markup if it was shown as stored.
    m_settings.setGlobalHeadCode(m_editHeadCode->toPlainText());
    m_settings.usePatchFfToOpenLink = m_cbFfPatch->isChecked();
    m_settings.compressXmlDatas = m_cbCompressXml->isChecked();
    // The flags change only when the user chose another rendering: an HTML
    // site stays exactly as it was stored when the box is left alone.
    const int mode = m_cbTypeRendering->currentIndex() >= 0 ? m_cbTypeRendering->currentData().toInt() : 0;
    // An HTML site without the mobile flag also counts as mode 1. Without this test, accepting it
    // unchanged would set that flag.
    if (mode != 0 && mode != renderingMode(m_settings)) {
        // Mode 1 gives mobile without Flash, 2 Flash without mobile, and 3 both, so
        // renderingMode() returns the chosen number afterwards.
        m_settings.hasMobileVersion = mode == 1 || mode == 3;
        m_settings.hasWebRenderingFlash = mode == 2 || mode == 3;
    }
    // Comes last, so that the settings and languages are complete when the accepted signal goes
    // out.
    QDialog::accept();
}

#include "moc_WebSitePropertiesDlg.cpp"
