/*
 * Builds the widgets, actions and layouts of the help window and gives them their texts. setupUi
 * creates everything once, as children of the window, and ends with retranslateUi, which can be
 * repeated alone when the language changes. Apart from the two closing buttons, nothing is
 * connected here; HelpWindow wires up the rest and fills the tab widget, which stays empty in this
 * code.
 */
#include "help/HelpWindowForm.h"

#include "help/HelpViewer.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct HelpWindowTexts
{
    Q_DECLARE_TR_FUNCTIONS(HelpWindow)
};

// The action belongs to the window and has no text yet; retranslateUi supplies it. The icon is
// read from the program's resources.
QAction *makeAction(QDialog *window, const char *name, const char *icon)
{
    auto *action = new QAction(window);
    action->setObjectName(QLatin1String(name));
    action->setIcon(QIcon(QLatin1String(icon)));
    return action;
}

} // namespace

void Ui_HelpWindow::setupUi(QDialog *window)
{
    // A name given by the caller is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("HelpWindow"));
    // A provisional size; HelpWindow sets its own when it is first shown.
    window->resize(654, 480);

    aPrevious = makeAction(window, "aPrevious", ":/icons/icons/previous.png");
    // There is no history at the start. The viewer's backwardAvailable and forwardAvailable
    // signals switch this action and the next one on later.
    aPrevious->setEnabled(false);
    aNext = makeAction(window, "aNext", ":/icons/icons/next.png");
    aNext->setEnabled(false);
    aHome = makeAction(window, "aHome", ":/icons/icons/home.png");
    aPrint = makeAction(window, "aPrint", ":/icons/icons/print.png");
    aToggleView = makeAction(window, "aToggleView", ":/icons/icons/view.png");
    aToggleView->setCheckable(true);
    // Must agree with the initial full view in HelpWindow, since setFullView compares the
    // requested view with this check mark.
    aToggleView->setChecked(true);
    aCompile = makeAction(window, "aCompile", ":/icons/icons/compile.png");
    aZoomIn = makeAction(window, "aZoomIn", ":/icons/icons/zoomin.png");
    aZoomOut = makeAction(window, "aZoomOut", ":/icons/icons/zoomout.png");
    aZoomReset = makeAction(window, "aZoomReset", ":/icons/icons/resetzoom.png");
    aFind = makeAction(window, "aFind", ":/icons/icons/find.png");
    aCopy = makeAction(window, "aCopy", ":/icons/icons/copy.png");

    vboxLayout = new QVBoxLayout(window);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));

    // Only made a child of the window here, not added to vboxLayout; HelpWindow installs it as
    // that layout's menu bar.
    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setAllowedAreas(Qt::TopToolBarArea);
    toolBar->setIconSize(QSize(32, 32));
    toolBar->addAction(aPrevious);
    toolBar->addAction(aNext);
    toolBar->addAction(aHome);
    toolBar->addSeparator();
    toolBar->addAction(aCopy);
    toolBar->addAction(aPrint);
    toolBar->addAction(aFind);
    toolBar->addSeparator();
    toolBar->addAction(aZoomIn);
    toolBar->addAction(aZoomOut);
    toolBar->addAction(aZoomReset);
    toolBar->addAction(aCompile);
    toolBar->addAction(aToggleView);

    splitter = new QSplitter(Qt::Horizontal, window);
    splitter->setObjectName(QStringLiteral("splitter"));
    twDocks = new QTabWidget(splitter);
    twDocks->setObjectName(QStringLiteral("twDocks"));
    twDocks->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);

    layoutWidget = new QWidget(splitter);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    hvHelp = new HelpViewer(layoutWidget);
    hvHelp->setObjectName(QStringLiteral("hvHelp"));
    hvHelp->setTabStopDistance(40);
    // A click then only emits anchorClicked, and HelpViewer decides where the link goes. Otherwise
    // the browser would also follow each link by itself, web links included.
    hvHelp->setOpenLinks(false);
    // The grid has the page in row 0, the find bar in row 1 and the buttons in row 2. The four
    // columns come from the button row: two topic buttons, a stretching gap and the Close box.
    gridLayout->addWidget(hvHelp, 0, 0, 1, 4);

    wFind = new QWidget(layoutWidget);
    wFind->setObjectName(QStringLiteral("wFind"));
    // The bar never grows beyond its natural height, so extra height goes to the page above it.
    wFind->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    hboxLayout = new QHBoxLayout(wFind);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    tbFindClose = new QToolButton(wFind);
    tbFindClose->setObjectName(QStringLiteral("tbFindClose"));
    tbFindClose->setIcon(QIcon(QStringLiteral(":/icons/icons/close.png")));
    hboxLayout->addWidget(tbFindClose);
    leFind = new QLineEdit(wFind);
    leFind->setObjectName(QStringLiteral("leFind"));
    hboxLayout->addWidget(leFind);
    tbFindPrevious = new QToolButton(wFind);
    tbFindPrevious->setObjectName(QStringLiteral("tbFindPrevious"));
    // Borrowed from the tool bar action, which therefore has to exist before the find bar is
    // built.
    tbFindPrevious->setIcon(aPrevious->icon());
    tbFindPrevious->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    hboxLayout->addWidget(tbFindPrevious);
    tbFindNext = new QToolButton(wFind);
    tbFindNext->setObjectName(QStringLiteral("tbFindNext"));
    tbFindNext->setIcon(aNext->icon());
    tbFindNext->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    hboxLayout->addWidget(tbFindNext);
    cbFindCaseSensitive = new QCheckBox(wFind);
    cbFindCaseSensitive->setObjectName(QStringLiteral("cbFindCaseSensitive"));
    hboxLayout->addWidget(cbFindCaseSensitive);
    cbFindWholeWords = new QCheckBox(wFind);
    cbFindWholeWords->setObjectName(QStringLiteral("cbFindWholeWords"));
    hboxLayout->addWidget(cbFindWholeWords);
    lFind = new QLabel(wFind);
    lFind->setObjectName(QStringLiteral("lFind"));
    QPalette wrapped = lFind->palette();
    // The wrap notice is red whether or not the window is active, and grey when disabled.
    wrapped.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 12));
    wrapped.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 12));
    wrapped.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    lFind->setPalette(wrapped);
    lFind->setAutoFillBackground(true);
    hboxLayout->addWidget(lFind);
    // Takes up the spare width so that the controls stay together on the left.
    hboxLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(wFind, 1, 0, 1, 4);

    pbPreviousTopic = new QPushButton(layoutWidget);
    pbPreviousTopic->setObjectName(QStringLiteral("pbPreviousTopic"));
    // Keeps Enter in the find field from pressing this button in addition to starting the search.
    pbPreviousTopic->setAutoDefault(false);
    gridLayout->addWidget(pbPreviousTopic, 2, 0);
    pbNextTopic = new QPushButton(layoutWidget);
    pbNextTopic->setObjectName(QStringLiteral("pbNextTopic"));
    pbNextTopic->setAutoDefault(false);
    gridLayout->addWidget(pbNextTopic, 2, 1);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    dbbButtons = new QDialogButtonBox(QDialogButtonBox::Close, layoutWidget);
    dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    dbbButtons->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    gridLayout->addWidget(dbbButtons, 2, 3);

    // Both widgets are already in the splitter through their parent. Adding them again fixes their
    // order, tabs first and page second, which the two sizes set in HelpWindow::adjustWindowSize
    // depend on.
    splitter->addWidget(twDocks);
    splitter->addWidget(layoutWidget);
    vboxLayout->addWidget(splitter);

    // Comes after all widgets are created, because it sets texts on nearly all of them without
    // checking for null.
    retranslateUi(window);

    // Only hides the bar; the search text and the options are still there when it is shown again.
    QObject::connect(tbFindClose, &QToolButton::clicked, wFind, &QWidget::hide);
    // Reacts to any button in the box, so a button added beside Close would close the window as
    // well.
    QObject::connect(dbbButtons, &QDialogButtonBox::clicked, window, &QDialog::close);
}

// Runs at construction and again from HelpWindow::retranslate, so it may only set texts and
// shortcuts and must not create or connect anything.
void Ui_HelpWindow::retranslateUi(QDialog *window)
{
    window->setWindowTitle(HelpWindowTexts::tr("Help Window"));
    aPrevious->setText(HelpWindowTexts::tr("Previous"));
    aNext->setText(HelpWindowTexts::tr("Next"));
    aHome->setText(HelpWindowTexts::tr("Home"));
    aPrint->setText(HelpWindowTexts::tr("Print"));
    aToggleView->setText(HelpWindowTexts::tr("Toggle View"));
    aCompile->setText(HelpWindowTexts::tr("Compile"));
    aZoomIn->setText(HelpWindowTexts::tr("Zoom In"));
    aZoomOut->setText(HelpWindowTexts::tr("Zoom Out"));
    aZoomReset->setText(HelpWindowTexts::tr("Zoom Normal"));
    aFind->setText(HelpWindowTexts::tr("Find"));
    // The key itself goes through the translation, so a language can use a different one.
    aFind->setShortcut(QKeySequence(HelpWindowTexts::tr("Ctrl+F")));
    aCopy->setText(HelpWindowTexts::tr("Copy"));
    toolBar->setWindowTitle(HelpWindowTexts::tr("toolBar"));
    tbFindPrevious->setText(HelpWindowTexts::tr("Previous"));
    // Has to follow setText, which replaces a button's shortcut with the one marked in the text,
    // or clears it if there is none. The same order holds for the next button.
    tbFindPrevious->setShortcut(QKeySequence(HelpWindowTexts::tr("Shift+F3")));
    tbFindNext->setText(HelpWindowTexts::tr("Next"));
    // Belongs to a button in the find bar, so the key works only while the bar is visible.
    tbFindNext->setShortcut(QKeySequence(HelpWindowTexts::tr("F3")));
    cbFindCaseSensitive->setText(HelpWindowTexts::tr("Case Sensitive"));
    cbFindWholeWords->setText(HelpWindowTexts::tr("Whole Words"));
    lFind->setText(HelpWindowTexts::tr("/!\\ Search wrapped"));
    pbPreviousTopic->setText(HelpWindowTexts::tr("Previous Topic"));
    pbNextTopic->setText(HelpWindowTexts::tr("Next Topic"));
}
