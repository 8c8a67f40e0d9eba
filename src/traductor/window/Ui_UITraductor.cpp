/*
 * Builds the widgets of the translation window in code: a heading, a scrolling stack of three
 * pages (translation, settings, export) and a tool bar. Small helpers create each widget or layout
 * and give it an object name, which is what later ties signals to the window's slots. setupUi()
 * runs once, creating everything, then has retranslateUi() fill in the texts, picks the first page
 * and connects the slots last. retranslateUi() touches texts only, so it can run again when the
 * language changes, but not before setupUi() has set the pointers it uses.
 */
#include "traductor/window/Ui_UITraductor.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include "traductor/window/QtSpellCheckingTextEdit.h"
#include <QCoreApplication>
#include <QScrollArea>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct TraductorFormTexts
{
    // Gives the struct a static tr() that looks texts up under the context UITraductor. Changing
    // the name here would cut every text below off from its existing translations.
    Q_DECLARE_TR_FUNCTIONS(UITraductor)
};

// The * selector reaches the widget the style is set on and all its descendants, so a group box or
// a whole page can be styled in one call. Both styles pass through followSystemFont() wherever
// they are used.
const char traductorSmallStyle[] = "*{font-size:11px}";
const char traductorHeadingStyle[] = "*{font-size:11px;font-weight:bold}";

// The name given should be that of the member the widget is stored in: slots are found by object
// name, so a misspelt name leaves a slot unconnected without any compile error. A null parent is
// allowed for a widget that is handed to a container later, as the three pages are.
template <typename T>
T *namedWidget(QWidget *parent, const char *name)
{
    T *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// With a parent, the layout is installed on that widget, which can have only one. Without a parent
// it belongs to nobody until addLayout() puts it into another layout, so each such layout must be
// added to one.
template <typename T>
T *namedLayout(const char *name, QWidget *parent = nullptr)
{
    T *layout = parent ? new T(parent) : new T();
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// Replaces the whole policy, so a horizontal stretch set earlier is lost. The height-for-width
// flag is the one thing carried over from the old policy: without it, a label that wraps its words
// would no longer get the height its lines need.
void setTraductorPolicy(QWidget *widget, QSizePolicy::Policy h, QSizePolicy::Policy v, int vstretch = 0)
{
    QSizePolicy policy(h, v);
    policy.setVerticalStretch(vstretch);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

// The window owns the action; a tool bar it is added to merely shows it. A null icon name means no
// picture, which is tested because only a real string may go on to the icon loader.
QAction *traductorAction(QMainWindow *window, const char *name, const char *icon, bool checkable)
{
    auto *action = new QAction(window);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    if (icon)
        action->setIcon(iconAtEveryScale(QLatin1String(icon)));
    return action;
}

// The policies are given horizontal first, then vertical. A spacer takes up spare room while a gap
// keeps its size: hSpacer(40, 20) prefers 40 pixels of width and grows, hGap(40, 20) stays at 40.
// The caller must add the item to a layout, which then owns it.
QSpacerItem *hSpacer(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum); }
QSpacerItem *vSpacer(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Minimum, QSizePolicy::Expanding); }
QSpacerItem *hGap(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Minimum); }
QSpacerItem *vGap(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Minimum, QSizePolicy::Fixed); }

// Holds the button to a small square beside its field, at most 22 by 22 pixels, whatever room the
// grid offers. The action comes from the name: pbClearSearch, for one, reaches
// on_pbClearSearch_clicked().
QPushButton *clearButton(QWidget *parent, const char *name)
{
    auto *button = namedWidget<QPushButton>(parent, name);
    button->setFlat(true);
    button->setIcon(iconAtEveryScale(QStringLiteral(":/icons/clear.png")));
    setTraductorPolicy(button, QSizePolicy::Maximum, QSizePolicy::Maximum);
    button->setMaximumSize(22, 22);
    return button;
}

} // namespace

// The order of the steps matters: a parent is created before its children, the widgets before the
// layouts that place them, and texts and connections come when everything exists. The pages are
// added to the stack in the order of their index.
void Ui_UITraductor::setupUi(QMainWindow *window)
{
    // A name the caller has already given the window is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("UITraductor"));
    window->resize(530, 785);

    aSave = traductorAction(window, "aSave", ":/icons/save.png", false);
    // Starts disabled, as there is nothing to save while the window is being built.
    aSave->setEnabled(false);
    aTraductor = traductorAction(window, "aTraductor", ":/icons/traductor.png", true);
    aSettings = traductorAction(window, "aSettings", ":/icons/settings.png", true);
    aExport = traductorAction(window, "aExport", ":/icons/export.png", true);
    aSeparator = traductorAction(window, "aSeparator", nullptr, false);

    centralwidget = namedWidget<QWidget>(window, "centralwidget");
    vboxLayout = namedLayout<QVBoxLayout>("vboxLayout", centralwidget);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    lInformations = namedWidget<QLabel>(centralwidget, "lInformations");
    lInformations->setStyleSheet(followSystemFont(QLatin1String(traductorHeadingStyle)));
    lInformations->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lInformations->setWordWrap(true);
    vboxLayout->addWidget(lInformations);
    swPages = namedWidget<QStackedWidget>(centralwidget, "swPages");
    // On a small screen, or with a large font, the pages scroll rather than
    // push the window past the screen's edge.
    auto *pagesArea = namedWidget<QScrollArea>(centralwidget, "saPages");
    pagesArea->setFrameShape(QFrame::NoFrame);
    // Lets the stack grow with the window. Without this it would stay at its preferred size inside
    // the scroll area, and the list and text boxes would not follow a resize.
    pagesArea->setWidgetResizable(true);
    // Moves the stack out of centralwidget and into the scroll area, which owns it from here on.
    pagesArea->setWidget(swPages);
    vboxLayout->addWidget(pagesArea);

    // Page 0: translation.
    wTraductor = namedWidget<QWidget>(nullptr, "wTraductor");
    vboxLayout1 = namedLayout<QVBoxLayout>("vboxLayout1", wTraductor);
    vboxLayout1->setSpacing(6);
    gbFiltering = namedWidget<QGroupBox>(wTraductor, "gbFiltering");
    // A vertical maximum keeps the filter box at the height it asks for, so the spare height of
    // the page goes to the splitter below.
    setTraductorPolicy(gbFiltering, QSizePolicy::Preferred, QSizePolicy::Maximum);
    gbFiltering->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    verticalLayout_2 = namedLayout<QVBoxLayout>("verticalLayout_2", gbFiltering);
    verticalLayout_2->setContentsMargins(6, 6, 6, 6);
    hboxLayout = namedLayout<QHBoxLayout>("hboxLayout");
    cbShowFinished = namedWidget<QCheckBox>(gbFiltering, "cbShowFinished");
    cbShowContext = namedWidget<QCheckBox>(gbFiltering, "cbShowContext");
    hboxLayout->addWidget(cbShowFinished);
    hboxLayout->addWidget(cbShowContext);
    verticalLayout_2->addLayout(hboxLayout);
    // Two rows of three columns: label, clear button, field. The context chooser and the search
    // line so line up under each other.
    gl_2 = namedLayout<QGridLayout>("gl_2");
    gl_2->setVerticalSpacing(6);
    lContext = namedWidget<QLabel>(gbFiltering, "lContext");
    pbClearContext = clearButton(gbFiltering, "pbClearContext");
    cbContext = namedWidget<QComboBox>(gbFiltering, "cbContext");
    setTraductorPolicy(cbContext, QSizePolicy::Expanding, QSizePolicy::Fixed);
    lSearch = namedWidget<QLabel>(gbFiltering, "lSearch");
    pbClearSearch = clearButton(gbFiltering, "pbClearSearch");
    leSearch = namedWidget<QLineEdit>(gbFiltering, "leSearch");
    gl_2->addWidget(lContext, 0, 0);
    gl_2->addWidget(pbClearContext, 0, 1);
    gl_2->addWidget(cbContext, 0, 2);
    gl_2->addWidget(lSearch, 1, 0);
    gl_2->addWidget(pbClearSearch, 1, 1);
    gl_2->addWidget(leSearch, 1, 2);
    verticalLayout_2->addLayout(gl_2);
    vboxLayout1->addWidget(gbFiltering);

    hboxLayout1 = namedLayout<QHBoxLayout>("hboxLayout1");
    lCurrentContext = namedWidget<QLabel>(wTraductor, "lCurrentContext");
    lCurrentContext->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    lCurrentContextInfos = namedWidget<QLabel>(wTraductor, "lCurrentContextInfos");
    // The context name takes the spare width of the row, which keeps the mask chooser at the
    // right. Long names wrap, and the text can be selected for copying.
    setTraductorPolicy(lCurrentContextInfos, QSizePolicy::Expanding, QSizePolicy::Preferred);
    lCurrentContextInfos->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    lCurrentContextInfos->setWordWrap(true);
    lCurrentContextInfos->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    lMask = namedWidget<QLabel>(wTraductor, "lMask");
    lMask->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    cbMasks = namedWidget<QComboBox>(wTraductor, "cbMasks");
    cbMasks->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    hboxLayout1->addWidget(lCurrentContext);
    hboxLayout1->addWidget(lCurrentContextInfos);
    hboxLayout1->addWidget(lMask);
    hboxLayout1->addWidget(cbMasks);
    vboxLayout1->addLayout(hboxLayout1);

    sTraductor = namedWidget<QSplitter>(wTraductor, "sTraductor");
    sTraductor->setOrientation(Qt::Vertical);
    tvSource = namedWidget<QTreeView>(sTraductor, "tvSource");
    // The splitter shares out extra height by these stretch factors, 99 for the list and 1 for the
    // translation box: of 100 more pixels, about 99 go to the list.
    setTraductorPolicy(tvSource, QSizePolicy::Expanding, QSizePolicy::Expanding, 99);
    // The view measures one row and takes that height for all, which keeps a long message list
    // quick. It holds only while every row is equally tall.
    tvSource->setUniformRowHeights(true);
    tvSource->setAllColumnsShowFocus(true);
    sTraductor->addWidget(tvSource);
    gbTranslation = namedWidget<QGroupBox>(sTraductor, "gbTranslation");
    setTraductorPolicy(gbTranslation, QSizePolicy::Preferred, QSizePolicy::Preferred, 1);
    gridLayout = namedLayout<QGridLayout>("gridLayout", gbTranslation);
    gridLayout->setContentsMargins(6, 6, 6, 6);
    gridLayout->setVerticalSpacing(6);
    teTargetSourceText = namedWidget<QTextEdit>(gbTranslation, "teTargetSourceText");
    teTargetSourceText->setMinimumHeight(40);
    teTargetSourceText->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    // Filled by the program when a message is selected; the translator types in
    // teTargetTranslation only.
    teTargetSourceText->setReadOnly(true);
    teTargetSourceText->setTabStopDistance(40);
    teTargetSourceText->setAcceptRichText(false);
    lSource = namedWidget<QLabel>(gbTranslation, "lSource");
    lSource->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    teSourceTranslation = namedWidget<QtSpellCheckingTextEdit>(gbTranslation, "teSourceTranslation");
    setTraductorPolicy(teSourceTranslation, QSizePolicy::Expanding, QSizePolicy::Maximum);
    teSourceTranslation->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    teSourceTranslation->setReadOnly(true);
    lTarget = namedWidget<QLabel>(gbTranslation, "lTarget");
    lTarget->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    cbFinished = namedWidget<QCheckBox>(gbTranslation, "cbFinished");
    // The check box stays at the width it needs, so that the label beside it gets the rest of the
    // row.
    setTraductorPolicy(cbFinished, QSizePolicy::Maximum, QSizePolicy::Fixed);
    cbFinished->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    // One tab a plural form, shown for plural messages only.
    tbPluralForms = namedWidget<QTabBar>(gbTranslation, "tbPluralForms");
    // Tabs keep the width of their text instead of filling the bar, and no base line is drawn,
    // since the bar stands alone above an editor rather than on a tab widget.
    tbPluralForms->setExpanding(false);
    tbPluralForms->setDrawBase(false);
    tbPluralForms->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    // Hidden until showTargetTranslation() meets a message with more than one form. The tabs
    // themselves are added and removed there too.
    tbPluralForms->hide();
    teTargetTranslation = namedWidget<QtSpellCheckingTextEdit>(gbTranslation, "teTargetTranslation");
    setTraductorPolicy(teTargetTranslation, QSizePolicy::Expanding, QSizePolicy::Maximum);
    teTargetTranslation->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    tvGuesses = namedWidget<QTreeView>(gbTranslation, "tvGuesses");
    // Guesses are there to be read and picked, not edited. The settings that follow make the tree
    // look like a flat table: no indentation, no branch marks, nothing to expand.
    tvGuesses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvGuesses->setAlternatingRowColors(true);
    tvGuesses->setIndentation(0);
    tvGuesses->setRootIsDecorated(false);
    tvGuesses->setUniformRowHeights(true);
    tvGuesses->setItemsExpandable(false);
    tvGuesses->setAllColumnsShowFocus(true);
    // Seven rows over two columns. Row 3 alone is split, between the target label and the finished
    // box; the others span both columns. Row 4 takes no height while the plural tabs are hidden.
    gridLayout->addWidget(teTargetSourceText, 0, 0, 1, 2);
    gridLayout->addWidget(lSource, 1, 0, 1, 2);
    gridLayout->addWidget(teSourceTranslation, 2, 0, 1, 2);
    gridLayout->addWidget(lTarget, 3, 0);
    gridLayout->addWidget(cbFinished, 3, 1);
    gridLayout->addWidget(tbPluralForms, 4, 0, 1, 2);
    gridLayout->addWidget(teTargetTranslation, 5, 0, 1, 2);
    gridLayout->addWidget(tvGuesses, 6, 0, 1, 2);
    sTraductor->addWidget(gbTranslation);
    vboxLayout1->addWidget(sTraductor);
    // The stack takes ownership of the page, which was created without a parent, and gives it
    // index 0. Adding the pages in another order would change the index that setCurrentIndex()
    // below relies on.
    swPages->addWidget(wTraductor);

    // Page 1: settings.
    wSettings = namedWidget<QWidget>(nullptr, "wSettings");
    // Set once on the page, the style reaches everything in it; the translation page instead
    // styles its parts one by one.
    wSettings->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    gridLayout_5 = namedLayout<QGridLayout>("gridLayout_5", wSettings);
    // Fixed gaps in columns 0 and 2 keep 40 pixels free on either side of the content in column 1.
    gridLayout_5->addItem(hGap(40, 20), 0, 0);
    widget = namedWidget<QWidget>(wSettings, "widget");
    setTraductorPolicy(widget, QSizePolicy::Preferred, QSizePolicy::Expanding);
    widget->setPalette(QPalette());
    widget->setAutoFillBackground(false);
    gridLayout_5->addWidget(widget, 0, 1);
    gridLayout_5->addItem(hGap(40, 20), 0, 2);
    verticalLayout = namedLayout<QVBoxLayout>("verticalLayout", widget);
    label_2 = namedWidget<QLabel>(widget, "label_2");
    label_2->setAlignment(Qt::AlignCenter);
    label_2->setWordWrap(true);
    verticalLayout->addWidget(label_2);
    horizontalLayout = namedLayout<QHBoxLayout>("horizontalLayout");
    // This spacer and its twin after the grid share the spare width, which centres the language
    // form.
    horizontalLayout->addItem(hSpacer(40, 20));
    gridLayout1 = namedLayout<QGridLayout>("gridLayout1");
    lTSSource = namedWidget<QLabel>(widget, "lTSSource");
    setTraductorPolicy(lTSSource, QSizePolicy::Expanding, QSizePolicy::Preferred);
    lTSSource->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cbTSSource = namedWidget<QComboBox>(widget, "cbTSSource");
    lTSTarget = namedWidget<QLabel>(widget, "lTSTarget");
    setTraductorPolicy(lTSTarget, QSizePolicy::Expanding, QSizePolicy::Preferred);
    lTSTarget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cbTSTarget = namedWidget<QComboBox>(widget, "cbTSTarget");
    pbAddLanguage = namedWidget<QPushButton>(widget, "pbAddLanguage");
    pbAddLanguage->setMaximumHeight(32);
    cbDeveloperInterface = namedWidget<QCheckBox>(widget, "cbDeveloperInterface");
    cbAdvancedInterface = namedWidget<QCheckBox>(widget, "cbAdvancedInterface");
    gridLayout1->addWidget(lTSSource, 0, 0);
    gridLayout1->addWidget(cbTSSource, 0, 1);
    gridLayout1->addWidget(lTSTarget, 1, 0);
    gridLayout1->addWidget(cbTSTarget, 1, 1);
    // Fills the first column of the row, so that the button sits under the two choosers.
    gridLayout1->addItem(hSpacer(16, 20), 2, 0);
    gridLayout1->addWidget(pbAddLanguage, 2, 1);
    gridLayout1->addWidget(cbDeveloperInterface, 3, 0, 1, 2);
    gridLayout1->addWidget(cbAdvancedInterface, 4, 0, 1, 2);
    horizontalLayout->addLayout(gridLayout1);
    horizontalLayout->addItem(hSpacer(40, 20));
    verticalLayout->addLayout(horizontalLayout);
    // The room the window has beyond what the page needs goes between its
    // parts, which so spread over the window instead of leaving its lower
    // part empty.
    verticalLayout->addItem(vSpacer(20, 20));
    gbStatisticsInfos = namedWidget<QGroupBox>(widget, "gbStatisticsInfos");
    gbStatisticsInfos->setFlat(true);
    gridLayout_2 = namedLayout<QGridLayout>("gridLayout_2", gbStatisticsInfos);
    lSourceTotalWords = namedWidget<QLabel>(gbStatisticsInfos, "lSourceTotalWords");
    lSourceTotalWordsCount = namedWidget<QLabel>(gbStatisticsInfos, "lSourceTotalWordsCount");
    lTargetTotalWords = namedWidget<QLabel>(gbStatisticsInfos, "lTargetTotalWords");
    lTargetTotalWordsCount = namedWidget<QLabel>(gbStatisticsInfos, "lTargetTotalWordsCount");
    gridLayout_2->addWidget(lSourceTotalWords, 0, 0);
    gridLayout_2->addWidget(lSourceTotalWordsCount, 0, 1);
    gridLayout_2->addWidget(lTargetTotalWords, 1, 0);
    gridLayout_2->addWidget(lTargetTotalWordsCount, 1, 1);
    verticalLayout->addWidget(gbStatisticsInfos);
    verticalLayout->addItem(vSpacer(20, 20));

    // Builds a box of a text over an export and an import button. The pointers come in by
    // reference because the lambda fills the members themselves, not copies. It uses widget and
    // verticalLayout, so it can run only after both are set, and it appends the box to that
    // layout: the order of the calls is the order on screen.
    auto exchangeBox = [this](const char *boxName, const char *layoutName, const char *labelName,
                              const char *exportName, const char *importName, QGroupBox *&box,
                              QGridLayout *&layout, QLabel *&text, QPushButton *&exportButton,
                              QPushButton *&importButton) {
        box = namedWidget<QGroupBox>(widget, boxName);
        box->setFlat(true);
        layout = namedLayout<QGridLayout>(layoutName, box);
        text = namedWidget<QLabel>(box, labelName);
        // As tall as its wrapped lines need at the width it gets: a larger
        // font makes more lines, none of which is cut.
        setTraductorPolicy(text, QSizePolicy::Preferred, QSizePolicy::Preferred);
        text->setWordWrap(true);
        exportButton = namedWidget<QPushButton>(box, exportName);
        exportButton->setMaximumHeight(32);
        importButton = namedWidget<QPushButton>(box, importName);
        importButton->setMaximumHeight(32);
        layout->addWidget(text, 0, 0, 1, 3);
        layout->addWidget(exportButton, 1, 0);
        layout->addWidget(importButton, 1, 1);
        // The third column takes the spare width and so keeps both buttons at the left, while the
        // text above spans all three columns.
        layout->addItem(hSpacer(185, 17), 1, 2);
        verticalLayout->addWidget(box);
    };
    // The string names and the members are passed separately, so both lists have to be kept in the
    // same order and spelt alike.
    exchangeBox("gbAppExportImport", "gridLayout_3", "lAppExport", "pbAppExport", "pbAppImport",
                gbAppExportImport, gridLayout_3, lAppExport, pbAppExport, pbAppImport);
    exchangeBox("gbWebExportImport", "gridLayout_4", "lWebExport", "pbWebExport", "pbWebImport",
                gbWebExportImport, gridLayout_4, lWebExport, pbWebExport, pbWebImport);
    verticalLayout->addItem(vGap(17, 12));
    cbExportImportCSV = namedWidget<QCheckBox>(widget, "cbExportImportCSV");
    // CSV is the default. The box is checked before the slots are connected, so no slot bound by
    // name runs for it.
    cbExportImportCSV->setChecked(true);
    verticalLayout->addWidget(cbExportImportCSV);
    swPages->addWidget(wSettings);

    // Page 2: export.
    wExport = namedWidget<QWidget>(nullptr, "wExport");
    wExport->setStyleSheet(followSystemFont(QLatin1String(traductorSmallStyle)));
    vboxLayout2 = namedLayout<QVBoxLayout>("vboxLayout2", wExport);
    vboxLayout3 = namedLayout<QVBoxLayout>("vboxLayout3");
    vboxLayout3->setSpacing(6);
    lTargetPath = namedWidget<QLabel>(wExport, "lTargetPath");
    lTargetPathInfos = namedWidget<QLabel>(wExport, "lTargetPathInfos");
    lTargetPathInfos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lTargetPathInfos->setWordWrap(true);
    lTargetPathInfos->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    vboxLayout3->addWidget(lTargetPath);
    vboxLayout3->addWidget(lTargetPathInfos);
    vboxLayout2->addLayout(vboxLayout3);
    hboxLayout2 = namedLayout<QHBoxLayout>("hboxLayout2");
    lwExport = namedWidget<QListWidget>(wExport, "lwExport");
    lwExport->setDragEnabled(true);
    // Several packages can be selected and dragged in one go: eventFilter() collects the path of
    // every selected item.
    lwExport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lwExport->setSelectionBehavior(QAbstractItemView::SelectRows);
    hboxLayout2->addWidget(lwExport);
    vboxLayout4 = namedLayout<QVBoxLayout>("vboxLayout4");
    lExportInformations = namedWidget<QLabel>(wExport, "lExportInformations");
    setTraductorPolicy(lExportInformations, QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The same least width on both texts and the button keeps the right-hand column from being
    // squeezed by the list.
    lExportInformations->setMinimumWidth(226);
    lExportInformations->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lExportInformations->setWordWrap(true);
    label = namedWidget<QLabel>(wExport, "label");
    label->setMinimumWidth(226);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    pbDelete = namedWidget<QPushButton>(wExport, "pbDelete");
    pbDelete->setMinimumWidth(226);
    pbDelete->setMaximumHeight(32);
    vboxLayout4->addWidget(lExportInformations);
    vboxLayout4->addItem(vGap(20, 16));
    vboxLayout4->addWidget(label);
    vboxLayout4->addWidget(pbDelete);
    vboxLayout4->addItem(vSpacer(20, 40));
    hboxLayout2->addLayout(vboxLayout4);
    // Item 0 is the list, the only one of the two with a stretch, so it gets the spare width.
    hboxLayout2->setStretch(0, 1);
    // The stretch of 1 gives this row the spare height of the page, leaving the location block
    // above at the height its text needs.
    vboxLayout2->addLayout(hboxLayout2, 1);
    swPages->addWidget(wExport);

    window->setCentralWidget(centralwidget);

    toolBar = namedWidget<QToolBar>(window, "toolBar");
    // The bar can be neither dragged to another edge nor torn off as a window of its own.
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(32, 32));
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    // Buttons appear in the order they are added here, not in the order the actions were created.
    toolBar->addAction(aTraductor);
    toolBar->addAction(aSave);
    toolBar->addAction(aSettings);
    toolBar->addAction(aExport);

    // Has to wait until this point, because it goes through the widget pointers without testing
    // them.
    retranslateUi(window);
    // The window opens on the settings page, index 1, where the languages are chosen.
    swPages->setCurrentIndex(1);
    // Connects slots named on_object_signal, such as on_leSearch_textChanged(), to the child of
    // that name. It comes last because only children that exist by now are found, and so that the
    // changes made above do not set those slots off. A slot without the on_ prefix, like
    // tvSource_currentChanged(), is not connected here.
    QMetaObject::connectSlotsByName(window);
}

// Each text is looked up again at the time of the call, in the translators installed then. The
// literals are the lookup keys: rewording one, even to mend its spelling, loses its translations
// until the catalogues have the new text. Labels that show data, such as lCurrentContextInfos,
// lTargetPathInfos and the two word counts, are left alone, and the plural tabs get their names
// from retranslatePluralForms().
void Ui_UITraductor::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(TraductorFormTexts::tr("Traductor"));
    aSave->setText(TraductorFormTexts::tr("Save"));
    aTraductor->setText(TraductorFormTexts::tr("Traductor"));
    aSettings->setText(TraductorFormTexts::tr("Settings"));
    aExport->setText(TraductorFormTexts::tr("Export"));
    gbFiltering->setTitle(TraductorFormTexts::tr("Filtering"));
    cbShowFinished->setText(TraductorFormTexts::tr("Show Finished"));
    cbShowContext->setText(TraductorFormTexts::tr("Show Context Column"));
    lContext->setText(TraductorFormTexts::tr("Context :"));
    lSearch->setText(TraductorFormTexts::tr("Search :"));
    lCurrentContext->setText(TraductorFormTexts::tr("Current Context :"));
    lMask->setText(TraductorFormTexts::tr("Traduction :"));
    gbTranslation->setTitle(TraductorFormTexts::tr("Translation"));
    cbFinished->setText(TraductorFormTexts::tr("Finished"));
    label_2->setText(TraductorFormTexts::tr("You can help us to localizate Pavoline software using this following interface"));
    lTSSource->setText(TraductorFormTexts::tr("Source :"));
    lTSTarget->setText(TraductorFormTexts::tr("Target :"));
    pbAddLanguage->setText(TraductorFormTexts::tr("Add a language..."));
    cbDeveloperInterface->setText(TraductorFormTexts::tr("Use Developer Interface"));
    cbAdvancedInterface->setText(TraductorFormTexts::tr("Use Advanced Interface"));
    gbStatisticsInfos->setTitle(TraductorFormTexts::tr("Here are some statistics informations"));
    // The two adjacent literals are joined into a single text before the lookup, so the space at
    // the end of the first belongs to the key.
    lAppExport->setText(TraductorFormTexts::tr("You can export/import the application translations (Pavoline menus, element "
                           "properties, ...) by clicking in the 'Export' or 'Import' button below."));
    pbAppExport->setText(TraductorFormTexts::tr("Export"));
    pbAppImport->setText(TraductorFormTexts::tr("Import"));
    lWebExport->setText(TraductorFormTexts::tr("You can export/import the web translations (contact form buttons, E-commerce "
                           "messages and buttons, ...) by clicking in the 'Export' or 'Import' button below."));
    pbWebExport->setText(TraductorFormTexts::tr("Export"));
    pbWebImport->setText(TraductorFormTexts::tr("Import"));
    cbExportImportCSV->setText(TraductorFormTexts::tr("Export/Import in CSV"));
    lTargetPath->setText(TraductorFormTexts::tr("Location :"));
    lExportInformations->setText(TraductorFormTexts::tr("You can export your translations here, simply select some items and drop "
                                    "them where you want by example, drop them in your email client."));
    label->setText(TraductorFormTexts::tr("You can delete translations by selecting one or more items in the list and clicking "
                      "the \"Delete\" button."));
    pbDelete->setText(TraductorFormTexts::tr("Delete"));
}
