/*
 * Edits one hyperlink through a box of link kinds, a stack with a page for each kind, and controls
 * for the target window and anchor. setValue() stores the link in m_link and updateInterface()
 * carries it to the controls; user edits go the other way, through the slots into m_link and on to
 * commitLink(), which emits the result as XML and as a value. The allowed-kinds mask decides what
 * is offered and takes effect at the next rebuild. m_remembered holds the last committed link of
 * each kind until reload() resets it, so changing kind and coming back can start from earlier
 * settings.
 */
#include "wysiwyg/links/TmsrlLinkWidget.h"

#include "model/component/TmsrlDataGeneric.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/CustomSettings.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/links/TmsrlLinkServices.h"
#include "wysiwyg/pageview/WidgetSite.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct LinkFormTexts
{
    Q_DECLARE_TR_FUNCTIONS(tmsrl_link_widgetClass)
};

const QString linkSmallFont = QStringLiteral("*{font-size:11px;}");
const QString linkSmallNormalFont = QStringLiteral("*{font-size:11px;font-weight:normal;}");

// The target box mixes ints, for its two fixed windows, with text, for frames. The type is tested
// first because a frame name such as "menu" converts to 0, which is the value of the current
// window.
int linkIndexOfIntData(const QComboBox *box, int value)
{
    for (int i = 0; i < box->count(); ++i) {
        const QVariant data = box->itemData(i);
        if (data.typeId() == QMetaType::Int && data.toInt() == value)
            return i;
    }
    return -1;
}

// The counterpart for text entries: without the type test the int 1 would convert to "1" and match
// a frame of that name.
int linkIndexOfTextData(const QComboBox *box, const QString &value)
{
    for (int i = 0; i < box->count(); ++i) {
        const QVariant data = box->itemData(i);
        if (data.typeId() == QMetaType::QString && data.toString() == value)
            return i;
    }
    return -1;
}

// A stored text field of a component of a kind this floor does not know,
// read from its dump ("<key val='...'/>").
QString linkStoredText(TmsrlDataGeneric *data, const QString &key)
{
    // A dump that does not parse gives an empty text, and so does one without the element or its
    // attribute.
    QDomDocument document;
    if (!document.setContent(data->toXml(QStringLiteral("dump"))))
        return QString();
    return document.documentElement().firstChildElement(key).attribute(QStringLiteral("val"));
}

QLabel *makeLinkLabel(QWidget *parent, const char *name, const QString &text, bool wrap)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(wrap);
    label->setStyleSheet(followSystemFont(linkSmallFont));
    return label;
}

} // namespace

TmsrlLinkWidget::TmsrlLinkWidget(QWidget *parent, int allowedKinds, WysiwygInspector *inspector)
    : QWidget(parent)
{
    // The form comes first: every connection below needs the controls, trees and language boxes it
    // creates.
    buildForm();
    m_allowedKinds = allowedKinds;
    // Zero stands for "not built yet": the first setValue() with a non-zero mask sees a difference
    // and calls reload().
    m_kindsAtLastRebuild = 0;
    setWidgetFont(m_destination, 11, true);

    // QComboBox::activated reports the user's choice only, so the code may move these boxes
    // freely. QLineEdit::textChanged also fires for setText(), so loading a web or email link can
    // run its slot.
    connect(m_kindBox, &QComboBox::activated, this, qOverload<int>(&TmsrlLinkWidget::onTypeLinkChanged));
    connect(m_webEdit, &QLineEdit::textChanged, this, &TmsrlLinkWidget::onInternetUrlChanged);
    connect(m_emailEdit, &QLineEdit::textChanged, this, &TmsrlLinkWidget::onEmailChanged);
    connect(m_languageBox, &TmsrlLinkLanguageBox::langChanged, this, &TmsrlLinkWidget::onTargetLanguageChange);
    connect(m_pageLanguageBox, &TmsrlLinkLanguageBox::langChanged, this, &TmsrlLinkWidget::onLangPageContextChange);
    connect(m_targetBox, &QComboBox::activated, this, &TmsrlLinkWidget::onLinkTargetChanged);
    connect(m_anchorBox, &QComboBox::activated, this, &TmsrlLinkWidget::onLinkTargetLocationChanged);
    connect(m_pagesTree, &TmsrlLinkTree::currentKeyChanged, this, &TmsrlLinkWidget::onPageViewChanged);
    connect(m_filesTree, &TmsrlLinkTree::currentKeyChanged, this, &TmsrlLinkWidget::onFilesViewChanged);
    connect(m_pagesTree, &TmsrlLinkTree::keyDoubleClicked, this, &TmsrlLinkWidget::sig_keyDoubleClic);
    connect(m_filesTree, &TmsrlLinkTree::keyDoubleClicked, this, &TmsrlLinkWidget::sig_keyDoubleClic);

    m_addFileButton = new StylizedButton(m_fileButtons);
    m_addFileButton->setObjectName(QStringLiteral("bt_add_file"));
    m_addFileButton->setPicture(QStringLiteral(":/normal_mac_icones/add.png"));
    m_fileButtons->addButton(m_addFileButton);
    connect(m_addFileButton, &QToolButton::clicked, this, &TmsrlLinkWidget::onAddResourceFiles);

    // Needs the files tree in place, because it also sets whether files may be dragged.
    setInspector(inspector);
    m_cartNote->hide();
    setWidgetFont(m_webEdit, 11, false);
    setWidgetFont(m_emailEdit, 11, false);
}

TmsrlLinkWidget::~TmsrlLinkWidget() = default;

// Builds the form in code and records each stack page in m_pages under its HyperLink kind. A new
// kind needs its page recorded here, or showPageOfType() has nothing to switch to. The trees and
// language boxes are requested from TmsrlLinkServices now, so later factory changes do not reach
// this widget.
void TmsrlLinkWidget::buildForm()
{
    setObjectName(QStringLiteral("tmsrl_link_widgetClass"));
    resize(201, 390);
    setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *head = new QGridLayout;
    head->setVerticalSpacing(10);
    head->setContentsMargins(0, 0, 0, 10);
    m_information = makeLinkLabel(this, "lInformations",
                                  LinkFormTexts::tr("Choose a link type\n(by default no link is applyied)"), true);
    head->addWidget(m_information, 0, 0, 1, 2);
    m_kindBox = new QComboBox(this);
    m_kindBox->setObjectName(QStringLiteral("cb_type_link"));
    m_kindBox->setMaximumHeight(25);
    m_kindBox->setFocusPolicy(Qt::NoFocus);
    m_kindBox->setStyleSheet(followSystemFont(linkSmallFont));
    head->addWidget(m_kindBox, 1, 0);
    head->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    layout->addLayout(head);

    m_destination = new QGroupBox(LinkFormTexts::tr("Link destination"), this);
    m_destination->setObjectName(QStringLiteral("gb_link_destination"));
    m_destination->setFlat(true);
    m_destination->setMaximumHeight(80);
    auto *destination = new QVBoxLayout(m_destination);
    destination->setContentsMargins(5, 5, 5, 0);
    auto *targetRow = new QHBoxLayout;
    QLabel *targetLabel = makeLinkLabel(m_destination, "label", LinkFormTexts::tr("Target"), false);
    targetLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    targetRow->addWidget(targetLabel);
    m_targetBox = new QComboBox(m_destination);
    m_targetBox->setObjectName(QStringLiteral("cb_link_target"));
    m_anchorBox = new QComboBox(m_destination);
    m_anchorBox->setObjectName(QStringLiteral("cb_link_target_location"));
    // Both boxes take the same small font with normal weight, because the group box around them is
    // set to bold.
    for (QComboBox *box : { m_targetBox, m_anchorBox }) {
        box->setMaximumHeight(22);
        box->setFocusPolicy(Qt::NoFocus);
        box->setStyleSheet(followSystemFont(linkSmallNormalFont));
    }
    targetRow->addWidget(m_targetBox, 1);
    destination->addLayout(targetRow);
    destination->addWidget(m_anchorBox);
    layout->addWidget(m_destination);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_stack);

    // The pages are created without a parent; addWidget() hands them to the stack, which then owns
    // them.
    auto *cardPage = new QWidget;
    cardPage->setObjectName(QStringLiteral("page_link_to_card"));
    // This page has no layout, so its labels are placed by hand: the first ends at 20 + 51 = 71
    // and the note starts at 85, which leaves 14 pixels between them.
    makeLinkLabel(cardPage, "label_5", LinkFormTexts::tr("You can create a link in order to open market card"), true)
        ->setGeometry(20, 20, 161, 51);
    m_cartNote = makeLinkLabel(cardPage, "label_link_to_market_card_about_special_char",
                               LinkFormTexts::tr("Character '%' in button text will be turn into number of articles in card"),
                               true);
    m_cartNote->setGeometry(20, 85, 161, 86);
    m_stack->addWidget(cardPage);
    m_pages[HyperLink::MarketCartLink] = cardPage;

    auto *noLinkPage = new QWidget;
    noLinkPage->setObjectName(QStringLiteral("page_no_link"));
    m_stack->addWidget(noLinkPage);
    m_pages[HyperLink::NoLink] = noLinkPage;

    auto *pagePage = new QWidget;
    pagePage->setObjectName(QStringLiteral("page_internal_link"));
    auto *pageLayout = new QVBoxLayout(pagePage);
    auto *line = new QFrame(pagePage);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    pageLayout->addWidget(line);
    auto *chosenRow = new QHBoxLayout;
    chosenRow->addWidget(makeLinkLabel(pagePage, "label_10", LinkFormTexts::tr("Link:"), false));
    m_selectedPage = new QLabel(pagePage);
    m_selectedPage->setObjectName(QStringLiteral("label_selected_link"));
    m_selectedPage->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold;}")));
    m_selectedPage->setMinimumWidth(20);
    m_selectedPage->setMaximumHeight(25);
    chosenRow->addWidget(m_selectedPage, 1);
    pageLayout->addLayout(chosenRow);
    // The service object is a child of its widget, so the layout and the object name go through
    // widget() and no separate deletion is needed.
    m_pagesTree = TmsrlLinkServices::createPagesTree(pagePage);
    m_pagesTree->widget()->setObjectName(QStringLiteral("page_view"));
    pageLayout->addWidget(m_pagesTree->widget());
    m_pageLanguageBox = TmsrlLinkServices::createLanguageBox(pagePage);
    m_pageLanguageBox->widget()->setObjectName(QStringLiteral("LangContext"));
    m_pageLanguageBox->widget()->setMaximumHeight(25);
    pageLayout->addWidget(m_pageLanguageBox->widget());
    m_stack->addWidget(pagePage);
    m_pages[HyperLink::PageLink] = pagePage;

    auto *filePage = new QWidget;
    filePage->setObjectName(QStringLiteral("page_filelink"));
    auto *fileLayout = new QVBoxLayout(filePage);
    m_fileButtons = new StylizedGroupButton(filePage, Qt::Horizontal);
    m_fileButtons->setObjectName(QStringLiteral("gb_button_internal_file"));
    // Only a least width: its height is its buttons', which grow with the
    // user's font (a set height would cut them).
    m_fileButtons->setMinimumWidth(40);
    m_fileButtons->m_alignment = Qt::AlignLeft;
    fileLayout->addWidget(m_fileButtons);
    m_filesTree = TmsrlLinkServices::createFilesTree(filePage);
    m_filesTree->widget()->setObjectName(QStringLiteral("files_view"));
    fileLayout->addWidget(m_filesTree->widget());
    m_stack->addWidget(filePage);
    m_pages[HyperLink::FileLink] = filePage;

    auto *webPage = new QWidget;
    webPage->setObjectName(QStringLiteral("page_external_link"));
    auto *webLayout = new QVBoxLayout(webPage);
    webLayout->addWidget(makeLinkLabel(webPage, "label_2", LinkFormTexts::tr("Type below an internet url"), true));
    m_webEdit = new QLineEdit(webPage);
    m_webEdit->setObjectName(QStringLiteral("edit_internet_url"));
    webLayout->addWidget(m_webEdit);
    webLayout->addStretch(1);
    m_stack->addWidget(webPage);
    m_pages[HyperLink::WebLink] = webPage;

    auto *emailPage = new QWidget;
    emailPage->setObjectName(QStringLiteral("page_email_link"));
    auto *emailLayout = new QVBoxLayout(emailPage);
    emailLayout->addWidget(makeLinkLabel(emailPage, "label_3", LinkFormTexts::tr("Type below an email adress"), false));
    m_emailEdit = new QLineEdit(emailPage);
    m_emailEdit->setObjectName(QStringLiteral("edit_email"));
    emailLayout->addWidget(m_emailEdit);
    emailLayout->addStretch(1);
    m_stack->addWidget(emailPage);
    m_pages[HyperLink::EmailLink] = emailPage;

    auto *languagePage = new QWidget;
    languagePage->setObjectName(QStringLiteral("page_switch_lang"));
    auto *languageLayout = new QVBoxLayout(languagePage);
    languageLayout->addWidget(makeLinkLabel(languagePage, "label_4", LinkFormTexts::tr("Switch to language"), false));
    m_languageBox = TmsrlLinkServices::createLanguageBox(languagePage);
    m_languageBox->widget()->setObjectName(QStringLiteral("cb_language"));
    languageLayout->addWidget(m_languageBox->widget(), 0, Qt::AlignLeft);
    languageLayout->addStretch(1);
    m_stack->addWidget(languagePage);
    m_pages[HyperLink::LanguageLink] = languagePage;
}

QWidget *TmsrlLinkWidget::pageOfType(int type) const
{
    // A type outside the array gives null, and showPageOfType() then leaves the page on show as it
    // is.
    return type >= 0 && type < int(m_pages.size()) ? m_pages[size_t(type)] : nullptr;
}

void TmsrlLinkWidget::showPageOfType(int type)
{
    if (QWidget *page = pageOfType(type))
        m_stack->setCurrentWidget(page);
}

void TmsrlLinkWidget::setInspector(WysiwygInspector *inspector)
{
    // The inspector is also what onAddResourceFiles() takes the chooser's parent from and
    // refreshes afterwards; it may be null, as in the dialog.
    m_inspector = inspector;
    // Files may be dragged out of the dialog, never out of the inspector.
    if (m_filesTree)
        m_filesTree->setDragAllowed(!inspector);
}

// Stores the mask and changes nothing on screen. The list of kinds follows at the next setValue(),
// which compares the mask with that of the last rebuild, or at a direct reload().
void TmsrlLinkWidget::setAllowedLinkTypes(int kinds)
{
    m_allowedKinds = kinds;
}

void TmsrlLinkWidget::setSpecialCharNoteVisible(bool visible)
{
    // Call it after setValue() when the mask has changed, since the rebuild in there hides the
    // note again.
    m_cartNote->setVisible(visible);
}

// Rebuilds the kinds offered, puts the remembered links back to their defaults and refills the
// languages and trees. It does not load m_link into the controls; setValue() does that after
// calling it.
void TmsrlLinkWidget::reload()
{
    // Recorded at once, so later setValue() calls skip the rebuild until the mask changes again.
    m_kindsAtLastRebuild = m_allowedKinds;
    if (m_filesTree)
        m_filesTree->setPageSaved(TmsrlLinkServices::isPageSaved());
    // The note concerns buttons only: the owner shows it again after this.
    m_cartNote->hide();
    // The kinds of link offered do not depend on a site (but for the
    // language link): they are listed even before one is open, so that the
    // list never shows as an empty box.
    WebProject *project = WidgetSite::of(this);
    const bool multilingual = project && project->languages().isMultilanguage();

    QList<std::pair<QString, int>> kinds;
    // This decides what index 0 means. Normally it is "No link", but with NoEmptyLink it is the
    // first allowed kind, which the argument-free onTypeLinkChanged() selects for an undefined
    // link.
    if (m_allowedKinds & NoEmptyLink)
        m_information->hide();
    else
        kinds.append({tr("No link"), int(HyperLink::NoLink)});
    if (m_allowedKinds & AllowPage)
        kinds.append({tr("Internal page link"), int(HyperLink::PageLink)});
    if (m_allowedKinds & AllowFile)
        kinds.append({tr("Internal file link"), int(HyperLink::FileLink)});
    if (m_allowedKinds & AllowWeb)
        kinds.append({tr("WWW link"), int(HyperLink::WebLink)});
    if (m_allowedKinds & AllowEmail)
        kinds.append({tr("email link"), int(HyperLink::EmailLink)});
    // A language link needs both its flag and a multilingual site, so opening another site can
    // change the list under the same mask.
    if ((m_allowedKinds & AllowLanguage) && multilingual)
        kinds.append({tr("Switch language link"), int(HyperLink::LanguageLink)});
    if (m_allowedKinds & AllowMarketCart)
        kinds.append({tr("Link to market card"), int(HyperLink::MarketCartLink)});
    // Filled again only when the kinds offered changed: the inspector
    // reloads the editor for each component clicked.
    bool same = m_kindBox->count() == kinds.size();
    // The text is compared as well as the kind, so the box is also refilled when the translation
    // has changed.
    for (qsizetype i = 0; same && i < kinds.size(); ++i)
        same = m_kindBox->itemText(int(i)) == kinds.at(i).first && m_kindBox->itemData(int(i)).toInt() == kinds.at(i).second;
    if (same) {
        // Where a box filled again would stand.
        m_kindBox->setCurrentIndex(kinds.isEmpty() ? -1 : 0);
    } else {
        m_kindBox->clear();
        for (const auto &[text, kind] : std::as_const(kinds))
            m_kindBox->addItem(text, kind);
    }

    // Each slot carries the kind equal to its index, because onTypeLinkChanged() takes the slot as
    // the new link. Anything remembered from a previous component is dropped here.
    for (size_t type = 0; type < m_remembered.size(); ++type) {
        m_remembered[type] = HyperLink();
        m_remembered[type].setType(int(type));
    }
    // Opening 0 is the current window and 1 a new one, the same values as in the target box. Web
    // and file links thus start in a new window, the others set here in the current one.
    m_remembered[HyperLink::PageLink].setOpening(0);
    m_remembered[HyperLink::WebLink].setOpening(1);
    m_remembered[HyperLink::LanguageLink].setOpening(0);
    m_remembered[HyperLink::FileLink].setOpening(1);
    m_remembered[HyperLink::EmailLink].setOpening(0);
    // Without a site the kinds and defaults are ready, but there are no languages, pages or files
    // to read.
    if (!project)
        return;
    const QStringList codes = project->languages().languageCodes();
    // onTypeLinkChanged() reports a language link as soon as it is chosen, so it needs a language
    // beforehand: with the codes "fr" and "en" it starts as "fr".
    if (!codes.isEmpty())
        m_remembered[HyperLink::LanguageLink].setTargetLanguage(codes.first());

    // Switching language needs a real language, so this box has no default entry. A page link may
    // leave the language to the default, so the other box gets one.
    m_languageBox->fill(false);
    m_languageBox->widget()->setVisible(multilingual);
    m_pageLanguageBox->fill(true);
    m_pageLanguageBox->widget()->setVisible(multilingual);
    m_pagesTree->reload();
    m_filesTree->reload();
}

void TmsrlLinkWidget::setXmlValue(const QString &xml)
{
    // Empty text is ignored rather than read as "no link": the value shown before stays.
    if (xml.isEmpty())
        return;
    HyperLink link;
    // The root name has to match the one commitLink() writes, so that reported XML can be read
    // back.
    link.fromXml(xml, QStringLiteral("dump"));
    setValue(link);
}

void TmsrlLinkWidget::setValue(const HyperLink &link)
{
    // The rebuild goes first because updateInterface() looks the link's kind up in the refilled
    // box.
    if (m_allowedKinds != m_kindsAtLastRebuild)
        reload();
    showPageOfType(link.type());
    // Stored before updateInterface(), which takes what it shows from m_link and not from the
    // argument.
    m_link = link;
    updateInterface();
    // An undefined link is not acceptable under NoEmptyLink, so the first kind offered is chosen
    // for it. This waits for the event loop, so the caller finishes its own setup before any
    // report arrives.
    if (!link.isDefined() && (m_allowedKinds & NoEmptyLink)) {
        // Bound to this widget: never runs once it is gone.
        QTimer::singleShot(0, this, qOverload<>(&TmsrlLinkWidget::onTypeLinkChanged));
    }
}

// Brings all controls in line with m_link: first the target list, then the kind, then the part
// that belongs to that kind. Setting a different text in the web or email field runs its slot, so
// loading a link may already emit a report.
void TmsrlLinkWidget::updateInterface()
{
    WebProject *project = WidgetSite::of(this);

    // The targets: a new window, this one, and each named frame of the page.
    // The box is filled again only when they changed: it is shown for each
    // component clicked, and a full page names its frames by the hundred.
    QStringList frames;
    if (project) {
        if (WebPageData *page = project->page(project->currentPageId(), true)) {
            for (TmsrlDataGeneric *component : page->components()) {
                if (component->className() != QLatin1String("TmsrlDataFrame"))
                    continue;
                // A frame without a published name cannot be a target and is left out.
                const QString name = TmsrlLinkServices::frameName(component);
                if (!name.isEmpty())
                    frames.append(name);
            }
        }
    }
    const QString newWindow = tr("New window");
    const QString currentWindow = tr("current window");
    // Two fixed entries come before the frames: for "frm-a" and "frm-b" the count must be 4, with
    // the frames at indexes 2 and 3.
    bool same = m_targetBox->count() == 2 + frames.size() && m_targetBox->itemText(0) == newWindow
                && m_targetBox->itemText(1) == currentWindow;
    for (qsizetype i = 0; same && i < frames.size(); ++i)
        same = m_targetBox->itemData(int(2 + i)).toString() == frames.at(i);
    if (same) {
        // Where a box filled again would stand.
        m_targetBox->setCurrentIndex(0);
    } else {
        m_targetBox->clear();
        // The fixed entries carry ints and the frames carry text; selectTarget() relies on that
        // difference to tell them apart.
        m_targetBox->addItem(newWindow, 1);
        m_targetBox->addItem(currentWindow, 0);
        for (const QString &name : std::as_const(frames))
            m_targetBox->addItem(QStringLiteral("#%1").arg(name), name);
    }

    // A kind that is not offered leaves the box where it is, while the page and the link still
    // follow m_link.
    if (const int kind = linkIndexOfIntData(m_kindBox, m_link.type()); kind >= 0)
        m_kindBox->setCurrentIndex(kind);

    // Everything optional is hidden and both trees are cleared first, so nothing from the previous
    // kind remains. Each case then shows what it needs; an email link shows no target.
    m_destination->hide();
    m_targetBox->hide();
    m_anchorBox->hide();
    m_pagesTree->setCurrentKey(QString());
    m_filesTree->setCurrentKey(QString());

    const bool destination = m_allowedKinds & ShowDestination;
    switch (m_link.type()) {
    case HyperLink::PageLink:
        if (destination) {
            m_destination->show();
            m_targetBox->show();
            m_anchorBox->show();
            // The anchors are listed before one is selected. An empty anchor matches the "..."
            // entry, and one that the page does not have leaves the box there.
            fillAnchors(m_link.url());
            selectTarget();
            if (const int anchor = linkIndexOfTextData(m_anchorBox, m_link.anchor()); anchor >= 0)
                m_anchorBox->setCurrentIndex(anchor);
        }
        m_pagesTree->setCurrentKey(m_link.url());
        // The language the page opens in is part of the value shown.
        m_pageLanguageBox->setCurrentLanguage(m_link.targetLanguage(nullptr));
        updateLinkLabel();
        break;
    case HyperLink::WebLink:
        if (destination) {
            m_destination->show();
            m_targetBox->show();
            selectTarget();
        }
        // The whole mask is compared, so adding even ShowDestination to the two flags turns the
        // hint off. Other uses get an empty placeholder, which also removes an earlier hint.
        m_webEdit->setPlaceholderText(m_allowedKinds == (AllowFile | AllowWeb)
                                          ? CustomSettings::instance().defaultFileLink()
                                          : QString());
        m_webEdit->setText(m_link.rawUrl());
        m_webEdit->setFocus();
        break;
    case HyperLink::LanguageLink:
        if (destination) {
            m_destination->show();
            m_targetBox->show();
            selectTarget();
        }
        m_languageBox->setCurrentLanguage(m_link.targetLanguage(nullptr));
        break;
    case HyperLink::FileLink:
        if (destination) {
            m_destination->show();
            m_targetBox->show();
            selectTarget();
        }
        m_filesTree->setCurrentKey(m_link.url());
        break;
    case HyperLink::EmailLink:
        m_emailEdit->setText(m_link.rawUrl());
        m_emailEdit->setFocus();
        break;
    default:
        break;
    }
}

// Opening 1 with frame "frm-a" selects that frame's entry. If the box does not list the frame, or
// none is set, the "New window" entry at index 0 is used. Opening 0 selects index 1, and a value
// without an entry clears the selection with -1.
void TmsrlLinkWidget::selectTarget()
{
    int index = -1;
    if (m_link.opening() == 1) {
        if (!m_link.frameTarget().isEmpty())
            index = linkIndexOfTextData(m_targetBox, m_link.frameTarget());
        if (index < 0)
            index = linkIndexOfIntData(m_targetBox, 1);
    } else {
        index = linkIndexOfIntData(m_targetBox, m_link.opening());
    }
    m_targetBox->setCurrentIndex(index);
}

// Lists "...", which means no anchor, then Top, the anchors of the given page in component order,
// and Bottom. With a blank key or no site, the three fixed entries remain usable.
void TmsrlLinkWidget::fillAnchors(const QString &pageKey)
{
    m_anchorBox->clear();
    m_anchorBox->addItem(QStringLiteral("..."), QString());
    m_anchorBox->addItem(tr("Top"), QStringLiteral("top"));
    if (WebProject *project = WidgetSite::of(this); project && !pageKey.trimmed().isEmpty()) {
        // A page that cannot be read lists no anchors.
        if (const std::shared_ptr<WebPageData> page = project->sharedPage(pageKey)) {
            // The shared pointer keeps the page alive while its components are read.
            for (TmsrlDataGeneric *component : page->components()) {
                if (component->className() != QLatin1String("TmsrlDataAnchor"))
                    continue;
                const QString name = linkStoredText(component, QStringLiteral("anchor_name"));
                m_anchorBox->addItem(QStringLiteral("#%1").arg(name), name);
            }
        }
    }
    m_anchorBox->addItem(tr("Bottom"), QStringLiteral("bottom"));
}

// With no page chosen, the label shows a marker text and the tooltip is emptied, so it cannot keep
// describing an earlier page.
void TmsrlLinkWidget::updateLinkLabel()
{
    if (m_link.url().isEmpty()) {
        m_selectedPage->setText(QStringLiteral("*") + tr("None link") + QStringLiteral("*"));
        m_selectedPage->setToolTip(QString());
        return;
    }
    WebProject *project = WidgetSite::of(this);
    m_selectedPage->setText(m_link.displayText(project, true));
    m_selectedPage->setToolTip(m_link.displayText(project, false));
}

// Selects the first kind offered. setCurrentIndex() does not emit activated, so the handler is
// called directly.
void TmsrlLinkWidget::onTypeLinkChanged()
{
    if (m_kindBox->count() == 0)
        return;
    m_kindBox->setCurrentIndex(0);
    onTypeLinkChanged(0);
}

// Starts the chosen kind from its remembered link, shows it, and reports it at once if it can
// stand without further input. Page and file links wait for a choice in their tree.
void TmsrlLinkWidget::onTypeLinkChanged(int index)
{
    if (index < 0 || index >= m_kindBox->count())
        return;
    const int type = m_kindBox->itemData(index).toInt();
    // The kind is used as an index into m_remembered, hence the range check before the cast.
    if (type < 0 || type >= int(m_remembered.size()))
        return;
    m_information->setVisible(type == HyperLink::NoLink);
    m_link = m_remembered[size_t(type)];
    showPageOfType(type);

    bool complete = false;
    switch (type) {
    case HyperLink::NoLink:
        // "No link" is a complete value: it is reported so that the owner learns that the link was
        // removed.
        m_link.setUrl(QString());
        m_link.setType(HyperLink::NoLink);
        complete = true;
        break;
    case HyperLink::PageLink:
    case HyperLink::FileLink:
        // Nothing to report until a page or file is chosen.
        m_link.setUrl(QString());
        m_link.setType(type);
        break;
    case HyperLink::WebLink:
        if (m_allowedKinds == (AllowFile | AllowWeb)) {
            // A file's address (a sound, a video) has no address worth
            // starting from: the example is a hint in the empty field, and
            // nothing is stored until the user types the address.
            m_link.setType(type);
            // An address remembered from earlier is reported again; an empty one waits for typing.
            complete = !m_link.url().isEmpty();
        } else {
            // Here an empty address is replaced by the default from the settings, so there is
            // something to report at once.
            if (m_link.url().isEmpty())
                m_link.setUrl(CustomSettings::instance().defaultWebLink());
            complete = true;
        }
        break;
    case HyperLink::EmailLink:
        if (m_link.url().isEmpty())
            m_link.setUrl(CustomSettings::instance().defaultEmail());
        complete = true;
        break;
    default:
        complete = true;
        break;
    }
    // The form is updated before the report. For web and email links a changed text has by then
    // already gone through its own slot, so listeners may receive two reports for one choice.
    updateInterface();
    if (complete)
        commitLink();
}

// The single place where edits leave the widget. Page, web, file and email links need an address;
// no link, a language link and a cart link are reported as they stand.
void TmsrlLinkWidget::commitLink()
{
    switch (m_link.type()) {
    case HyperLink::PageLink:
    case HyperLink::WebLink:
    case HyperLink::FileLink:
    case HyperLink::EmailLink:
        // An empty address is never reported.
        if (m_link.url().isEmpty())
            return;
        break;
    default:
        break;
    }
    // Kept under its own kind, so that choosing this kind again starts from these settings.
    if (m_link.type() >= 0 && m_link.type() < int(m_remembered.size()))
        m_remembered[size_t(m_link.type())] = m_link;
    // The XML is written from a copy, which keeps m_link itself out of the writing before it is
    // emitted below.
    HyperLink written = m_link;
    emit valueXmlChanged(written.toXml(QStringLiteral("dump"), true));
    emit valueChanged(m_link);
}

// Runs for typing and for setText() alike. Clearing the field empties m_link, but commitLink()
// then reports nothing, so listeners keep the last address that was not empty.
void TmsrlLinkWidget::onInternetUrlChanged(const QString &text)
{
    m_link.setUrl(text);
    commitLink();
}

void TmsrlLinkWidget::onEmailChanged(const QString &text)
{
    // As with the web address, each change of the text is reported straight away and an emptied
    // field is not.
    m_link.setUrl(text);
    commitLink();
}

void TmsrlLinkWidget::onPageViewChanged(const QString &key, bool isFolder)
{
    // A change in the tree counts only while a page link is being edited, and a folder cannot be a
    // destination.
    if (!m_link.isPageLink() || isFolder)
        return;
    // Anchors belong to a page, so the list is read again for the page just chosen.
    fillAnchors(key);
    m_link.setUrl(key);
    updateLinkLabel();
    commitLink();
}

void TmsrlLinkWidget::onFilesViewChanged(const QString &key, bool isFolder)
{
    // The files tree exists whatever the kind, so its changes are ignored unless a file link is
    // being edited.
    if (!m_link.isFileLink() || isFolder)
        return;
    m_link.setUrl(key);
    commitLink();
}

void TmsrlLinkWidget::onLinkTargetChanged(int index)
{
    if (index < 0)
        return;
    // Read as text, the fixed entries give "1" and "0", and anything else is a frame name.
    // Choosing "frm-a" stores opening 1 with that frame, the pair selectTarget() looks for.
    const QString value = m_targetBox->itemData(index).toString();
    if (value.isEmpty() || value == QLatin1String("0") || value == QLatin1String("1")) {
        m_link.setOpening(value.toInt());
        // The frame has to be cleared here: with opening 1, selectTarget() would prefer a leftover
        // frame to the new window.
        m_link.setFrameTarget(QString());
    } else {
        m_link.setFrameTarget(value);
        m_link.setOpening(1);
    }
    commitLink();
}

void TmsrlLinkWidget::onLinkTargetLocationChanged(int index)
{
    if (index < 0)
        return;
    // The "..." entry carries empty text, so choosing it removes the anchor.
    m_link.setAnchor(m_anchorBox->itemData(index).toString());
    commitLink();
}

void TmsrlLinkWidget::onTargetLanguageChange(const QString &code)
{
    m_link.setTargetLanguage(code);
    commitLink();
}

// The language may be picked before the page: it is then kept in m_link and goes out with the
// first page chosen, with no report until then.
void TmsrlLinkWidget::onLangPageContextChange(const QString &code)
{
    m_link.setTargetLanguage(code);
    updateLinkLabel();
    if (!m_link.url().isEmpty())
        commitLink();
}

// Lets the user pick a file through the installed chooser and makes it the link, whatever kind was
// being edited. An empty key, as after cancelling, leaves the link unchanged.
void TmsrlLinkWidget::onAddResourceFiles()
{
    QWidget *parent = m_inspector ? m_inspector->parentWidget() : nullptr;
    const QString key = TmsrlLinkServices::chooseFile(parent, QString(), QString(), m_fileFilters);
    if (m_inspector)
        m_inspector->refreshSheets();
    // Reloaded before setValue(), so that a file new to the site is in the tree when its key is
    // selected.
    m_filesTree->reload();
    if (!key.isEmpty()) {
        m_link.setType(HyperLink::FileLink);
        m_link.setUrl(key);
    }
    setValue(m_link);
    // Selecting a key from code is not reported by the tree, so the new link is reported here.
    commitLink();
}

#include "moc_TmsrlLinkWidget.cpp"
