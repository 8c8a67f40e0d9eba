/*
 * Edits the properties of one page in a dialog of up to five pages, chosen from a tool bar. The
 * constructor builds the form, takes over the properties and language data it is given, adds the
 * widgets that depend on them and drops the pages that do not apply. While the dialog is open,
 * edits go into its own records: the background widgets and the name field write to the
 * properties, and the title, keywords and description move between the fields and the language
 * data when the language changes. accept() checks the result, and only then writes to the page
 * itself.
 */
#include "dialogs/page/WebPagePropertiesDlg.h"

#include "dialogs/common/PageToolBar.h"
#include "dialogs/languages/ComboBoxLanguages.h"
#include "dialogs/page/TemplatePageBgPropertiesWidget.h"
#include "dialogs/page/WebPageStandardBgPropsWidget.h"
#include "model/language/LanguageDependantDataPage.h"
#include "project/core/CustomPageNames.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct PageFormTexts
{
    // This tr() looks texts up under "WebPagePropertiesDlgClass", whereas the messages in accept()
    // use the dialog's own tr() and so another context. Moving a text from one to the other loses
    // its translation.
    Q_DECLARE_TR_FUNCTIONS(WebPagePropertiesDlgClass)
};

QGroupBox *pageGroup(const QString &title, const char *name, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

QLabel *wrappedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

WebPagePropertiesDlg::WebPagePropertiesDlg(QWidget *parent, const QString &defaultTab, WebPageData *page,
                                           const PageProperties &properties, bool multilanguage,
                                           const QString &language, const LanguageDependantDataList &languageData)
    : QDialog(parent)
{
    // Comes first, because the rest of the constructor fills or removes widgets made there.
    buildForm();
    m_page = page;
    const bool isTemplate = m_page && m_page->isTemplate();
    // A master page has no search texts, protection or advanced settings to offer. Taking the
    // action off the bar is enough to make its page unreachable.
    if (isTemplate) {
        m_toolBar->removeAction(m_aReferencement);
        m_toolBar->removeAction(m_aProtection);
        m_toolBar->removeAction(m_aAdvanced);
    }
    m_protected = m_page && m_page->isProtected();
    m_multilanguage = multilanguage;
    // The site of the page whose properties these are: what the dialog
    // shows of a site (its master pages) is that site's.
    m_project = m_page ? m_page->project() : nullptr;
    // The site is lent before any child is created, since the language box asks WidgetSite::of()
    // in its own constructor and would otherwise fill itself without this site.
    if (m_project)
        WidgetSite::lend(this, m_project);
    // Has to be set before the background widgets are made: they get a pointer to this member, and
    // the template chooser reads the template name while it is being constructed.
    m_properties = properties;
    m_languageData = languageData;

    // buildForm() gave this frame a QHBoxLayout, which the unchecked cast relies on. The box goes
    // in at 1, right after the label at 0.
    auto *languageRow = static_cast<QHBoxLayout *>(m_fLanguage->layout());
    m_languageBox = new ComboBoxLanguages(m_fLanguage);
    m_languageBox->setObjectName(QStringLiteral("combobox_lang"));
    languageRow->insertWidget(1, m_languageBox);
    languageRow->addStretch();

    auto *backgroundLayout = static_cast<QVBoxLayout *>(m_wBackground->layout());
    m_standardBg = new WebPageStandardBgPropsWidget(m_wBackground, &m_properties, m_project);
    m_templateBg = new TemplatePageBgPropertiesWidget(m_wBackground, &m_properties);
    // The layout already holds the check box at 0 and a stretch at the end, so inserting at 1 and
    // 2 keeps both widgets between them.
    backgroundLayout->insertWidget(1, m_standardBg);
    backgroundLayout->insertWidget(2, m_templateBg);

    if (isTemplate) {
        // Removing a page from the stack hides it but does not delete it, so its check box can
        // still be set below and read in accept().
        m_stackedWidget->removeWidget(m_wProtection);
        m_checkboxUseTemplate->hide();
        // Clears any template name, so a master page is not itself built on another one.
        checkboxTemplateChange(false);
    } else {
        connect(m_checkboxUseTemplate, &QCheckBox::toggled, this, &WebPagePropertiesDlg::checkboxTemplateChange);
        const bool hasTemplate = !m_properties.templateName().isEmpty();
        // toggled() is emitted only when the state changes, and the box starts unticked, so a page
        // without a template would get no call from here. The direct call that follows sets the
        // visible widget in both cases.
        m_checkboxUseTemplate->setChecked(hasTemplate);
        checkboxTemplateChange(hasTemplate);
    }

    // Set before the signal is connected. Otherwise opening a multilingual page would run
    // checkboxEnabledMultilangage(), which stores the still empty text fields over the page's
    // texts.
    m_checkBoxMultilangage->setChecked(m_multilanguage);
    m_fLanguage->setVisible(m_multilanguage);
    connect(m_checkBoxMultilangage, &QCheckBox::toggled, this, &WebPagePropertiesDlg::checkboxEnabledMultilangage);

    m_languageBox->setCurrentLanguage(language);
    // setCurrentLanguage() does not emit langChanged, so the fields have to be loaded explicitly
    // the first time.
    loadLanguageData(language);
    connect(m_languageBox, &ComboBoxLanguages::langChanged, this, &WebPagePropertiesDlg::onLanguageChange);

    if (!m_project || !m_project->languages().isMultilanguage()) {
        m_toolBar->removeAction(m_aMultilanguage);
        m_stackedWidget->removeWidget(m_wMultilanguage);
    }

    m_checkboxProtected->setChecked(m_protected);
    m_editHeadCode->setPlainText(m_properties.headCode());

    // A letter first, then letters, digits, "-" and "_": the name becomes the
    // page's file name.
    m_editPageName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z]+[A-Za-z\\-_0-9]+")), m_editPageName));
    // The pattern needs two characters or more: "a1" fits, "1a" is refused, and "a" alone counts
    // as unfinished input. Typing cannot exceed the maximum length, but the minimum has to be
    // checked in accept().
    m_editPageName->setMaxLength(maximumNameLength);
    // The field is bound to this member and the callback copies it into the properties. It cannot
    // be a local variable, as the callback runs after the constructor has returned.
    m_customName = m_properties.customPageName();
    m_editPageName->bindValue(&m_customName, this, [this] { m_properties.setCustomPageName(m_customName); });

    m_cbUnderConstruction->setChecked(m_page && m_page->isUnderConstruction());

    for (QAction *action : { m_aBackground, m_aReferencement, m_aProtection, m_aMultilanguage, m_aAdvanced })
        connect(action, &QAction::triggered, this, &WebPagePropertiesDlg::changePage);
    if (!defaultTab.isEmpty())
        qDebug("tab: %s", qPrintable(defaultTab));
    // The multilanguage page when asked and offered; the background otherwise.
    QAction *shown = defaultTab == QLatin1String("tab_multilangage") && m_toolBar->actions().contains(m_aMultilanguage)
        ? m_aMultilanguage : m_aBackground;
    // Triggering the action takes the same path as a click, through changePage(), so the marked
    // button and the visible page agree. It works only after the connections above.
    shown->trigger();

    // The dialog often opens from a double click on the canvas while the user
    // is still typing: the keys that follow must not tick "Use template" (a
    // space) or fill a field. The focus starts on the bar's button of the
    // page shown, where letters do nothing and a space shows the same page;
    // the page bar is also where a keyboard user picks a page, and Tab goes on
    // into the page's fields.
    for (QAction *action : m_toolBar->actions())
        if (QWidget *button = m_toolBar->widgetForAction(action))
            button->setFocusPolicy(Qt::TabFocus);
    if (QWidget *button = m_toolBar->widgetForAction(shown))
        button->setFocus();

    // The fonts change the size hints, so they are set before sizePageDialog() measures the
    // dialog, and centring comes last because it needs the final size.
    for (QGroupBox *group : findChildren<QGroupBox *>())
        setWidgetFont(group, 11, true);
    sizePageDialog(this, m_toolBar);
    if (parent)
        centerOnWidget(this, parent->window());
}

ComboBoxLanguages *WebPagePropertiesDlg::languageBox() const
{
    return m_languageBox;
}

WebPageStandardBgPropsWidget *WebPagePropertiesDlg::standardBackground() const
{
    return m_standardBg;
}

TemplatePageBgPropertiesWidget *WebPagePropertiesDlg::templateChooser() const
{
    return m_templateBg;
}

// Creates the tool bar, the five pages and the buttons, without any data. The language box and the
// two background widgets are missing here, since they need the site and the properties; the
// constructor inserts them into the layouts prepared below.
void WebPagePropertiesDlg::buildForm()
{
    setObjectName(QStringLiteral("WebPagePropertiesDlgClass"));
    setWindowTitle(PageFormTexts::tr("WebPagePropertiesDlg"));
    auto *layout = new QVBoxLayout(this);
    m_toolBar = makePageToolBar(this, PageFormTexts::tr("toolBar"));
    layout->addWidget(m_toolBar);
    // Takes plain text marked with QT_TRANSLATE_NOOP, which lets the translation tools find it,
    // and translates it here at run time. The actions are checkable so that the bar can mark the
    // page shown.
    auto action = [this](const char *name, const char *text, const char *icon) {
        auto *a = new QAction(iconAtEveryScale(QLatin1String(icon)), PageFormTexts::tr(text), this);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        m_toolBar->addAction(a);
        return a;
    };
    m_aBackground = action("aBackground", QT_TRANSLATE_NOOP("WebPagePropertiesDlgClass", "Background"), ":/page/Resources/page/background.png");
    m_aReferencement = action("aReferencement", QT_TRANSLATE_NOOP("WebPagePropertiesDlgClass", "Referencement"), ":/page/Resources/page/referencement.png");
    m_aProtection = action("aProtection", QT_TRANSLATE_NOOP("WebPagePropertiesDlgClass", "Protection"), ":/page/Resources/page/protection.png");
    m_aMultilanguage = action("aMultilanguage", QT_TRANSLATE_NOOP("WebPagePropertiesDlgClass", "Multilanguage"), ":/page/Resources/page/language.png");
    m_aAdvanced = action("aAdvanced", QT_TRANSLATE_NOOP("WebPagePropertiesDlgClass", "Advanced"), ":/page/Resources/page/advanced.png");

    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // The tallest page (the advanced one, with a large font or scale) can
    // need more than a small screen has: the pages scroll then, so that OK
    // and Cancel stay on the screen.
    QScrollArea *pages = scrolledWhenShort(m_stackedWidget);
    // Not a stop of its own when tabbing: the keyboard reaches the fields as before.
    pages->setFocusPolicy(Qt::NoFocus);
    // The scroll area gets the spare height, so the tool bar and the buttons keep theirs when the
    // dialog is enlarged.
    layout->addWidget(pages, 1);

    // The pages are created without a parent; the stack takes ownership when each one is added.
    m_wBackground = new QWidget;
    m_wBackground->setObjectName(QStringLiteral("wBackground"));
    auto *background = new QVBoxLayout(m_wBackground);
    m_checkboxUseTemplate = new QCheckBox(PageFormTexts::tr("Use template"), m_wBackground);
    m_checkboxUseTemplate->setObjectName(QStringLiteral("checkbox_use_template"));
    background->addWidget(m_checkboxUseTemplate);
    background->addStretch();
    m_stackedWidget->addWidget(m_wBackground);

    m_wReferencement = new QWidget;
    m_wReferencement->setObjectName(QStringLiteral("wReferencement"));
    auto *referencement = new QVBoxLayout(m_wReferencement);
    // The label and the language box share a frame so that a single setVisible() shows or hides
    // the whole row.
    m_fLanguage = new QFrame(m_wReferencement);
    m_fLanguage->setObjectName(QStringLiteral("fLanguage"));
    auto *languageRow = new QHBoxLayout(m_fLanguage);
    languageRow->setContentsMargins(0, 0, 0, 0);
    auto *lLanguage = new QLabel(PageFormTexts::tr("Language :"), m_fLanguage);
    lLanguage->setObjectName(QStringLiteral("lLanguage"));
    languageRow->addWidget(lLanguage);
    referencement->addWidget(m_fLanguage);
    QGroupBox *group = pageGroup(PageFormTexts::tr("Referencement"), "groupBox", m_wReferencement);
    auto *groupLayout = new QVBoxLayout(group);
    // Puts a label above a new line edit and returns the edit. The buddy link lets a shortcut
    // letter in the label's text move the focus to the field.
    auto edit = [group, groupLayout](const char *labelText, const char *labelName, const char *editName) {
        auto *label = new QLabel(PageFormTexts::tr(labelText), group);
        label->setObjectName(QLatin1String(labelName));
        auto *line = new QLineEdit(group);
        line->setObjectName(QLatin1String(editName));
        label->setBuddy(line);
        groupLayout->addWidget(label);
        groupLayout->addWidget(line);
        return line;
    };
    m_editWebTitle = edit(QT_TRANSLATE_NOOP("WebPagePropertiesDlgClass", "default page title"), "label_web_title", "edit_web_title");
    m_editWebKeywords = edit(QT_TRANSLATE_NOOP("WebPagePropertiesDlgClass", "keywords"), "label_web_keywords", "edit_web_keywords");
    m_editWebDescription = edit(QT_TRANSLATE_NOOP("WebPagePropertiesDlgClass", "description"), "label_web_description", "edit_web_description");
    referencement->addWidget(group);
    referencement->addStretch();
    m_stackedWidget->addWidget(m_wReferencement);

    m_wProtection = new QWidget;
    m_wProtection->setObjectName(QStringLiteral("wProtection"));
    auto *protection = new QVBoxLayout(m_wProtection);
    QGroupBox *password = pageGroup(PageFormTexts::tr("Password"), "gbPassword", m_wProtection);
    auto *passwordLayout = new QVBoxLayout(password);
    passwordLayout->addWidget(wrappedLabel(PageFormTexts::tr("You can protect the acces to this page by ticking the case below. You "
                                           "need to set a password in the menu \"Web site\" and \"Web site "
                                           "Properties\"."), "lPasswordTop", password));
    m_checkboxProtected = new QCheckBox(PageFormTexts::tr("page is protected"), password);
    m_checkboxProtected->setObjectName(QStringLiteral("checkbox_page_is_protected"));
    passwordLayout->addWidget(m_checkboxProtected);
    passwordLayout->addWidget(wrappedLabel(PageFormTexts::tr("<b>NOTE</b>: This protection is not really efficace again persons "
                                           "having Web development knowledges. A \"server side\" protection is more "
                                           "sure (ask your hosting provider for more informations)."),
                                           "lPasswordBottom", password));
    protection->addWidget(password);
    protection->addStretch();
    m_stackedWidget->addWidget(m_wProtection);

    m_wMultilanguage = new QWidget;
    m_wMultilanguage->setObjectName(QStringLiteral("wMultilanguage"));
    auto *multilanguage = new QVBoxLayout(m_wMultilanguage);
    m_checkBoxMultilangage = new QCheckBox(PageFormTexts::tr("Activate multilangage properties on this page"),
                                           m_wMultilanguage);
    m_checkBoxMultilangage->setObjectName(QStringLiteral("checkBox_multilangage"));
    multilanguage->addWidget(m_checkBoxMultilangage);
    multilanguage->addStretch();
    m_stackedWidget->addWidget(m_wMultilanguage);

    m_wAdvanced = new QWidget;
    m_wAdvanced->setObjectName(QStringLiteral("wAdvanced"));
    auto *advanced = new QVBoxLayout(m_wAdvanced);
    QGroupBox *html = pageGroup(PageFormTexts::tr("Code HTML"), "gbHTMLCode", m_wAdvanced);
    auto *htmlLayout = new QVBoxLayout(html);
    htmlLayout->addWidget(wrappedLabel(PageFormTexts::tr("Head code description"), "label_head_code", html));
    m_editHeadCode = new QPlainTextEdit(html);
    m_editHeadCode->setObjectName(QStringLiteral("edit_head_code"));
    m_editHeadCode->setMinimumHeight(140);
    htmlLayout->addWidget(m_editHeadCode);
    QLabel *nameLabel = wrappedLabel(PageFormTexts::tr("Page name descriptio"), "label", html);
    // States the format outright, so that Qt does not have to guess from the translated text
    // whether it contains markup.
    nameLabel->setTextFormat(Qt::RichText);
    htmlLayout->addWidget(nameLabel);
    m_editPageName = new PickerEditStringWidget(html);
    m_editPageName->setObjectName(QStringLiteral("edit_page_name"));
    htmlLayout->addWidget(m_editPageName);
    htmlLayout->addWidget(wrappedLabel(PageFormTexts::tr("Attention, it remain to you to check that the name is not already used"),
                                       "lAdvancedBottom", html));
    advanced->addWidget(html);
    QGroupBox *construction = pageGroup(PageFormTexts::tr("Under construction gb"), "gbUnderConstruction", m_wAdvanced);
    auto *constructionLayout = new QVBoxLayout(construction);
    constructionLayout->addWidget(wrappedLabel(PageFormTexts::tr("If this page is not finished yet, you can check the box below to "
                                               "set it \"Under Construction\". This will show a remember note in "
                                               "the top left view."), "label_2", construction));
    m_cbUnderConstruction = new QCheckBox(PageFormTexts::tr("Under construction"), construction);
    m_cbUnderConstruction->setObjectName(QStringLiteral("cbUnderConstruction"));
    constructionLayout->addWidget(m_cbUnderConstruction);
    advanced->addWidget(construction);
    advanced->addStretch();
    m_stackedWidget->addWidget(m_wAdvanced);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    // OK goes to the overridden accept(), which may refuse and keep the dialog open.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &WebPagePropertiesDlg::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // An explicit size that sizePageDialog() later treats as a lower bound: with a size hint of
    // 600 x 500 and no larger minimum, the dialog ends up 600 x 560.
    resize(560, 560);
}

// Shows the page that belongs to the action that sent the signal, so it is meant to be reached
// through a connection and not by a direct call.
void WebPagePropertiesDlg::changePage()
{
    auto *sender = qobject_cast<QAction *>(QObject::sender());
    // The two lists are matched by position and must keep the same order: m_aProtection is at 2,
    // and so is m_wProtection.
    const QList<QAction *> actions{ m_aBackground, m_aReferencement, m_aProtection, m_aMultilanguage, m_aAdvanced };
    const QList<QWidget *> pages{ m_wBackground, m_wReferencement, m_wProtection, m_wMultilanguage, m_wAdvanced };
    const int row = actions.indexOf(sender);
    // The actions are not in an exclusive group, so the others are unticked by hand. setChecked()
    // does not emit triggered(), so this does not call the slot again.
    for (QAction *action : actions)
        if (action != sender)
            action->setChecked(false);
    // A second press on the page shown keeps its button marked: the bar
    // always says which page is shown.
    if (sender)
        sender->setChecked(true);
    // The row is -1 without a known sender, and indexOf() is -1 for a page the constructor took
    // out of the stack; in both cases the current page stays.
    if (row >= 0 && m_stackedWidget->indexOf(pages.at(row)) >= 0)
        m_stackedWidget->setCurrentWidget(pages.at(row));
}

// Fills the three text fields from the data of one language. What they held is overwritten, so the
// caller must have stored it first.
void WebPagePropertiesDlg::loadLanguageData(const QString &language)
{
    // The cast is unchecked and depends on the class name passed in the call; the two have to be
    // changed together.
    auto *data = static_cast<LanguageDependantDataPage *>(
        m_languageData.languageData(language, true, "LanguageDependantDataPage"));
    if (!data)
        return;
    m_editWebTitle->setText(data->webTitle());
    m_editWebKeywords->setText(data->webKeywords());
    m_editWebDescription->setText(data->webDescription());
}

// Saves the fields under the code the language box remembers, so it must run before the box takes
// a new code. Spaces at both ends are dropped: " Home " is stored as "Home".
void WebPagePropertiesDlg::storeLanguageData()
{
    auto *data = static_cast<LanguageDependantDataPage *>(
        m_languageData.languageData(m_languageBox->currentLanguage(), true, "LanguageDependantDataPage"));
    if (!data)
        return;
    data->setWebTitle(m_editWebTitle->text().trimmed());
    data->setWebDescription(m_editWebDescription->text().trimmed());
    data->setWebKeywords(m_editWebKeywords->text().trimmed());
}

void WebPagePropertiesDlg::onLanguageChange(const QString &language)
{
    // Storing has to precede loading, or the typed texts would be lost. On a change from "fr" to
    // "en" the box still answers "fr" here, because it emits langChanged before it takes the new
    // code.
    storeLanguageData();
    loadLanguageData(language);
}

// Switches between one common set of texts, kept under the empty code, and one set per language.
// Unticking stores the fields under the language being left and loads the common texts again.
void WebPagePropertiesDlg::checkboxEnabledMultilangage(bool on)
{
    m_fLanguage->setVisible(on);
    m_multilanguage = on;
    const QString language = on && m_project ? m_project->languages().mainLanguage() : QString();
    if (on) {
        // The main language starts with the texts the page had without
        // languages, so that a title typed before ticking the box stays.
        storeLanguageData();
        // With the main language "fr" and the box at the empty code, a typed title "Home" is
        // stored under the empty code, copied to "fr" if that has no texts yet, and then loaded
        // back into the fields as the "fr" title.
        startLanguageData(language);
    }
    onLanguageChange(language);
    // Comes last, since storeLanguageData() has to find the old code until then. It emits no
    // langChanged, so the texts are not exchanged a second time.
    m_languageBox->setCurrentLanguage(language);
}

void WebPagePropertiesDlg::startLanguageData(const QString &language)
{
    // find() is given the empty code of the common texts. The dynamic cast yields null both for a
    // missing entry and for one of another class.
    const auto *common = dynamic_cast<const LanguageDependantDataPage *>(m_languageData.find(QString()));
    auto *texts = language.isEmpty() ? nullptr : static_cast<LanguageDependantDataPage *>(
        m_languageData.languageData(language, true, "LanguageDependantDataPage"));
    // Copies only when title, keywords and description are all empty. One filled field is enough
    // to keep the language as it is, so ticking the box again does not overwrite a translation.
    if (!common || !texts || !texts->webTitle().isEmpty() || !texts->webKeywords().isEmpty()
        || !texts->webDescription().isEmpty())
        return;
    texts->setWebTitle(common->webTitle());
    texts->setWebKeywords(common->webKeywords());
    texts->setWebDescription(common->webDescription());
}

void WebPagePropertiesDlg::checkboxTemplateChange(bool on)
{
    // Both widgets are needed to switch between them, so a call made before they exist does
    // nothing.
    if (!m_standardBg || !m_templateBg)
        return;
    m_standardBg->setVisible(!on);
    m_templateBg->setVisible(on);
    // The name is what marks a page as built on a template, so unticking erases it. Ticking again
    // does not restore it, and accept() refuses an empty name while the box is ticked.
    if (!on)
        m_properties.setTemplateName(QString());
}

// Two pages whose names give one file name in some language ("news" in
// French and "news_fr" in English) would be published as one file.
bool WebPagePropertiesDlg::nameUsedElsewhere(const QString &name) const
{
    // An empty name means that no custom name is wanted, and without a site there are no other
    // pages to compare with.
    if (name.isEmpty() || !m_project)
        return false;
    const QStringList suffixes = m_project->languageFileSuffixes();
    const QString base = CustomPageNames::baseOf(name);
    // "index" is refused whatever pages the site has, so it is tested before the loop and without
    // language suffixes.
    if (CustomPageNames::basesCollide(base, QStringLiteral("index"), {}))
        return true;
    // Master pages are included, so a page cannot take the name of one either.
    const QStringList ids = m_project->pageIds(WebProject::Pages | WebProject::Templates);
    for (const QString &id : ids) {
        // The edited page is skipped, or keeping its present name would count as a collision.
        if (m_page && id == m_page->id())
            continue;
        WebPageData *other = m_project->page(id, true);
        if (!other)
            continue;
        const QString otherCustom = CustomPageNames::baseOf(other->customPageName());
        // The name a page has without a custom one: the prefix followed by the id up to its first
        // dot, so "abc.def" contributes "abc". It is compared even when the other page has a
        // custom name.
        const QString otherOwn = ApplicationSettings::filePrefix() + id.section(QLatin1Char('.'), 0, 0);
        if ((!otherCustom.isEmpty() && CustomPageNames::basesCollide(base, otherCustom, suffixes))
            || CustomPageNames::basesCollide(base, otherOwn, suffixes))
            return true;
    }
    return false;
}

// Stores the fields, checks them and closes only if every check passes. A refusal returns without
// QDialog::accept(), so the dialog stays open with the input in place, and pressing OK again
// simply repeats the steps.
void WebPagePropertiesDlg::accept()
{
    storeLanguageData();
    // Lower-cased before the checks, so the name compared with the other pages is the one that is
    // kept: "News" is tested as "news".
    m_properties.setCustomPageName(m_properties.customPageName().toLower());
    // On a master page the check box is hidden and was never ticked, so this test does not block
    // it.
    if (m_checkboxUseTemplate->isChecked() && m_properties.templateName().isEmpty()) {
        StylizedMessageBox::showMessage(this, windowTitle(), tr("you have to choose a template"), QString(),
                                        QString(), QDialogButtonBox::Ok);
        return;
    }
    const QString name = m_properties.customPageName();
    // An empty name is allowed. Otherwise both limits are inclusive. The length is tested here
    // because the field's validator does not know the minimum.
    if (!name.isEmpty() && (name.size() < minimumNameLength || name.size() > maximumNameLength)) {
        StylizedMessageBox::showMessage(this, QString(),
                                        tr("Page name has %1-%2 characters")
                                            .arg(QString::number(minimumNameLength), QString::number(maximumNameLength)),
                                        QString(), QString(), QDialogButtonBox::Ok);
        m_editPageName->setFocus();
        return;
    }
    if (nameUsedElsewhere(name)) {
        StylizedMessageBox::showMessage(this, QString(), tr("Another page already has the name %1").arg(name),
                                        QString(), QString(), QDialogButtonBox::Ok);
        m_editPageName->setFocus();
        return;
    }
    // Reached only after all checks. The under-construction flag goes straight to the page, so
    // setting it any earlier would change the page even if the dialog were then refused or
    // cancelled.
    m_protected = m_checkboxProtected->isChecked();
    m_properties.setHeadCode(m_editHeadCode->toPlainText());
    if (m_page)
        m_page->setUnderConstruction(m_cbUnderConstruction->isChecked());
    QDialog::accept();
}

#include "moc_WebPagePropertiesDlg.cpp"
