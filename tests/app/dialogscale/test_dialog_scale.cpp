// The windows a new user meets, at 150 % and 200 % scale and with a 15 pt
// system font, on screens of the sizes that go with them (and two of them at
// 200 % on a screen that leaves little room): each window opens
// inside the screen's usable area, every button and text it shows is inside
// it, no text is cut short or drawn smaller than the user's font allows, no
// page of a dialog hides behind a chevron, a dialog's page buttons show
// pictures drawn for the scale, as do tool bars, and no button's picture is
// an enlargement.
//
// A scale factor holds for a whole process: each row runs this program again
// on a private X server of its own (Xvfb) with that scale or font, and that
// run reports each fault it finds on a line. With PAVOLINE_SCREENSHOT_DIR set
// it also leaves a picture of each window there.

#include "../../dialogs/DialogTestSite.h"
#include "CanvasFixture.h"
#include "LookChildRun.h"
#include "ScriptedAnswerer.h"
#include "VirtualScreen.h"

#include "app/mainwindow/MainWindowForm.h"
#include "app/start/InterfaceLanguage.h"
#include "components/blog/UIBlogCommentsManager.h"
#include "components/dynmenu/DynMenuTreeItem.h"
#include "components/dynmenu/DynMenuTreeView.h"
#include "components/dynmenu/InspectorDynMenu_general.h"
#include "components/market/MarketItemEditDlg.h"
#include "components/themeeditor/WebThemeEditor.h"
#include "core/installation/InstallationData.h"
#include "core/locale/Translators.h"
#include "core/platform/PlatformFunctions.h"
#include "dialogs/page/WebPagePropertiesDlg.h"
#include "dialogs/preferences/AppPreferencesDialog.h"
#include "dialogs/profiles/NewUserDlg.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "market_settings/UIMarketOptions.h"
#include "model/language/ProjectLanguages.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/WebSiteEntry.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/ProjectGeneralSettings.h"
#include "publishing/account/UIChooseHost.h"
#include "publishing/account/UIWebSiteProperties.h"
#include "publishing/webspace/WebSpaceManagementDialog.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "traductor/window/UITraductor.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/lists/LangageChooserDlg.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// How a row runs: the screen, the scale and the system font's size, and the
// windows it opens when not all of them.
struct Look
{
    const char *name;
    QByteArray screen;
    QByteArray scale;
    int fontPoints;
    QStringList only = {};
};

const Look looks[] = {
    { "100 %", "1280x800x24", "1", 0 },
    { "150 %", "1600x1000x24", "1.5", 0 },
    { "200 %", "1920x1200x24", "2", 0 },
    { "15 pt font", "1366x768x24", "1", 15 },
    // A screen that leaves 640 x 500 at that scale: the windows opened from
    // the page itself (a double click on it, the picture library) still
    // show their buttons.
    { "200 % small screen", "1280x1000x24", "2", 0, { "WebPagePropertiesDlg", "ResourcesManagerDialog" } },
};

// The content a scroll area scrolls, when the widget is part of it: that
// content may lie outside what shows (the user scrolls to it), but what it
// holds lies inside it.
const QWidget *scrolledContentOf(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            if (area->viewport() == w->parentWidget())
                return w;
        }
    }
    return nullptr;
}

QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        text = group->title();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text.left(40));
}

// A text sized in pixels stays small when the user's font is large.
QStringList textTooSmall(const QWidget *widget)
{
    const double points = QFontInfo(widget->font()).pointSizeF();
    const double systemPoints = QFontInfo(QApplication::font()).pointSizeF();
    if (points >= 0.7 * systemPoints)
        return {};
    return { describe(widget)
             + QStringLiteral(" is drawn at %1 pt beside a system font of %2 pt")
                   .arg(points, 0, 'f', 1)
                   .arg(systemPoints, 0, 'f', 1) };
}

// What faultsShown() looks at: the window and its texts (placed on the
// screen, whole, inside what holds them), the pictures of its buttons and
// tool bars, and whether its pages fill it.
enum Checks { TextsAndPlaces = 1, Pictures = 2, PagesFill = 4, AllChecks = 7 };

// What the user cannot read or reach in the page of the window now shown.
QStringList faultsShown(QWidget *window, int checks = AllChecks)
{
    QStringList faults;
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        faults << QStringLiteral("the window (%1,%2 %3x%4) leaves the screen's usable area (%5x%6)")
                      .arg(window->frameGeometry().x())
                      .arg(window->frameGeometry().y())
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(area.width())
                      .arg(area.height());
    // A window of pages uses its room: what the page shown holds reaches from
    // the page's top to its bottom, with no band of it left empty.
    if ((checks & PagesFill) && !qobject_cast<QDialog *>(window)) {
        for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
            QWidget *page = stack->currentWidget();
            if (!stack->isVisible() || !page)
                continue;
            QRect held;
            for (QWidget *widget : page->findChildren<QWidget *>()) {
                const QList<QWidget *> inside = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
                const bool holdsShownWidgets
                    = std::any_of(inside.begin(), inside.end(), [](QWidget *w) { return w->isVisible(); });
                if (widget->isVisible() && !holdsShownWidgets)
                    held |= QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
            }
            if (held.height() < page->height() * 85 / 100)
                faults << QStringLiteral("the page %1 (%2 high) holds widgets over %3 of its height only")
                              .arg(page->objectName())
                              .arg(page->height())
                              .arg(held.height());
        }
    }
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        // What a scroll area holds may lie outside what shows (the user
        // scrolls to it), but still lies inside what holds it up to the
        // scrolled content, and needs the room its text takes.
        const QWidget *content = scrolledContentOf(widget, window);
        const bool scrolled = content != nullptr;
        if (auto *bar = qobject_cast<QToolBar *>(widget)) {
            // A tool bar's buttons show pictures drawn at the size they take on
            // this screen, not enlargements.
            const QSize drawnAt = bar->iconSize() * window->devicePixelRatio();
            for (QAction *action : bar->actions()) {
                QWidget *shown = bar->widgetForAction(action);
                if (action->isVisible() && !action->isSeparator() && shown && !shown->isVisible())
                    faults << QStringLiteral("\"%1\" hidden behind the tool bar's chevron").arg(action->text());
                if ((checks & Pictures) && !action->icon().isNull() && !action->icon().availableSizes().contains(drawnAt))
                    faults << QStringLiteral("the picture of \"%1\" is not drawn at %2x%3 pixels")
                                  .arg(action->text())
                                  .arg(drawnAt.width())
                                  .arg(drawnAt.height());
            }
            continue;
        }
        // A styled button (the strips of +, - and edit buttons, the
        // translation editor's apply group) shows its picture from a drawing
        // at least as large as the picture takes on this screen.
        if (auto *button = qobject_cast<StylizedButton *>(widget); (checks & Pictures) && button && !button->icon().isNull()) {
            const QSize shownAt = button->pictureSize() * window->devicePixelRatio();
            const QList<QSize> drawn = button->icon().availableSizes();
            const bool drawnLargeEnough = std::any_of(drawn.begin(), drawn.end(), [shownAt](QSize size) {
                return size.width() >= shownAt.width() && size.height() >= shownAt.height();
            });
            if (!drawnLargeEnough)
                faults << QStringLiteral("the picture of \"%1\" is not drawn at %2x%3 pixels")
                              .arg(button->toolTip())
                              .arg(shownAt.width())
                              .arg(shownAt.height());
        }
        // Lists and their headers show names in the user's font too.
        if (qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QHeaderView *>(widget)) {
            faults << textTooSmall(widget);
            continue;
        }
        // A button's picture is shown from a drawing with as many pixels as
        // it covers on this screen, never enlarged. The picture is asked for
        // as the style asks for it when it paints the button (at the icon
        // size and the screen's pixel ratio): a drawing with fewer pixels
        // comes back with a smaller pixel ratio than the screen's, and the
        // painter enlarges it. A vector drawing is drawn at any ratio.
        if (auto *button = qobject_cast<QAbstractButton *>(widget);
            (checks & Pictures) && button && !button->icon().isNull() && !qobject_cast<StylizedButton *>(button)) {
            const qreal ratio = window->devicePixelRatio();
            const QPixmap shown = button->icon().pixmap(button->iconSize(), ratio);
            if (!shown.isNull() && shown.devicePixelRatio() < ratio - 0.01) {
                const QSizeF covered = shown.deviceIndependentSize() * ratio;
                faults << describe(button)
                              + QStringLiteral(" shows a picture drawn at %1x%2 pixels enlarged to %3x%4")
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(qRound(covered.width()))
                                    .arg(qRound(covered.height()));
            }
        }
        // Each text widget lies inside every widget that holds it.
        QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
        for (QWidget *holder = widget->parentWidget(); widget != content && holder && holder != window;
             holder = holder->parentWidget()) {
            const QRect held(widget->mapTo(holder, QPoint(0, 0)), widget->size());
            if (!holder->rect().contains(held)) {
                faults << describe(widget) + QStringLiteral(" (%1,%2 %3x%4) is cut by ")
                                                 .arg(held.x())
                                                 .arg(held.y())
                                                 .arg(held.width())
                                                 .arg(held.height())
                              + describe(holder)
                              + QStringLiteral(" (%1x%2)").arg(holder->width()).arg(holder->height());
                break;
            }
            if (holder == content)
                break;
        }
        if (!scrolled && !window->rect().contains(inWindow))
            faults << describe(widget) + QStringLiteral(" lies outside the window");
        // And has the room its text needs.
        QSize needed;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->minimumSizeHint();
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            needed = button->minimumSizeHint();
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            if (group->title().isEmpty())
                continue;
            needed = group->minimumSizeHint();
        } else {
            continue;
        }
        faults << textTooSmall(widget);
        if (widget->width() < needed.width() || widget->height() < needed.height())
            faults << describe(widget)
                          + QStringLiteral(" is %1x%2, its text needs %3x%4")
                                .arg(widget->width())
                                .arg(widget->height())
                                .arg(needed.width())
                                .arg(needed.height());
    }
    return faults;
}

bool picturesAsked()
{
    return !qEnvironmentVariableIsEmpty("PAVOLINE_SCREENSHOT_DIR");
}

void savePicture(const QPixmap &picture, const QString &name)
{
    picture.save(QStringLiteral("%1/%2 %3.png")
                     .arg(qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR"),
                          qEnvironmentVariable("PAVOLINE_SCALE_LOOK"), name));
}

// A picture of what the screen shows in `area`, when pictures are asked for.
void pictureOfScreen(QWidget *window, const QRect &area, const QString &name)
{
    if (!picturesAsked())
        return;
    // Painted now: a window that has just grown may not be painted again yet.
    window->repaint();
    QApplication::processEvents();
    QTest::qWait(200);
    savePicture(window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()), name);
}

// A picture of the window as the screen shows it, when pictures are asked for.
void picture(QWidget *window, const QString &name)
{
    pictureOfScreen(window, window->frameGeometry(), name);
}

// Every page of the window in turn: the pages of its page tool bar and the
// tabs of its tab widgets.

QStringList faultsOfEveryPage(QWidget *window, const QString &name)
{
    QStringList faults = faultsShown(window);
    auto checkNow = [&faults, window, &name](const QString &page) {
        QApplication::processEvents();
        for (const QString &fault : faultsShown(window))
            faults << page + QStringLiteral(": ") + fault;
        QTest::qWait(50);
        picture(window, name + QStringLiteral(" - ") + QString(page).remove(QLatin1Char('/')));
    };
    for (QToolBar *bar : window->findChildren<QToolBar *>(QStringLiteral("toolBar"))) {
        for (QAction *action : bar->actions()) {
            if (action->isCheckable() && action->isVisible()) {
                action->trigger();
                checkNow(action->text());
            }
        }
    }
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            checkNow(tabs->tabText(i));
        }
    }
    faults.removeDuplicates();
    return faults;
}

using WindowMaker = std::function<std::unique_ptr<QWidget>(QWidget *parent)>;

template <typename T, typename... Args>
std::unique_ptr<QWidget> make(Args &&...args)
{
    return std::make_unique<T>(std::forward<Args>(args)...);
}

// A window of the run. Windows drawn by Qt itself (the file dialog) are only
// pictured.
struct Window
{
    QString name;
    WindowMaker maker;
    bool checked = true;
};

// The main window's menus and tool bar, without a site behind them.
class MainWindowFormWindow : public QMainWindow
{
public:
    explicit MainWindowFormWindow(QWidget *parent)
        : QMainWindow(parent)
    {
        form.setupUi(this);
        resize(1000, 680);
    }
    MainWindowForm form;
};

// The publication account of a user who has chosen a host of their own, as
// the account dialog is shown once a host is chosen.
PublicationSettings hostedAccount()
{
    PublicationSettings account;
    account.setHostCode(PublicationSettings::customHostCode());
    account.setInternetAddress(QStringLiteral("http://www.lena-photo.example"));
    account.ftpSettings().setHost(QStringLiteral("ftp.lena-photo.example"));
    account.ftpSettings().setLogin(QStringLiteral("lena"));
    account.ftpSettings().setPath(QStringLiteral("/www"));
    return account;
}

// The windows, made as the program makes them.
QList<Window> windows(DialogTestSite &site)
{
    return {
        { "AppPreferencesDialog", [](QWidget *p) { return make<AppPreferencesDialog>(p); } },
        { "ResourcesManagerDialog", [](QWidget *p) { return make<ResourcesManagerDialog>(p); } },
        { "UIWebSiteProperties",
          [](QWidget *p) { return make<UIWebSiteProperties>(p, QStringLiteral("Lena Photo"), hostedAccount()); } },
        { "UIChooseHost", [](QWidget *p) { return make<UIChooseHost>(p, QString()); } },
        { "NewUserDlg", [](QWidget *p) { return make<NewUserDlg>(p); } },
        { "LangageChooserDlg", [](QWidget *p) { return make<LangageChooserDlg>(p); } },
        { "MarketItemEditDlg", [](QWidget *p) { return make<MarketItemEditDlg>(p, QStringLiteral("en")); } },
        { "UIMarketOptions", [&site](QWidget *p) { return make<UIMarketOptions>(p, &site.project); } },
        { "WebThemeEditor", [](QWidget *p) { return make<WebThemeEditor>(p); } },
        { "WebSitePropertiesDlg",
          [](QWidget *p) {
              return make<WebSitePropertiesDlg>(p, QString(), ProjectGeneralSettings(), ProjectLanguages(), QString());
          } },
        { "WebPagePropertiesDlg",
          [&site](QWidget *p) {
              WebPageData *page = site.page();
              return make<WebPagePropertiesDlg>(p, QString(), page, page->pageProperties(), false, QString(),
                                                page->languageDataList());
          } },
        { "UITraductor", [](QWidget *p) { return make<UITraductor>(p); } },
        { "UIBlogCommentsManager",
          [](QWidget *p) {
              return make<UIBlogCommentsManager>(p, QString(), QString(), QString(), QString(), 1);
          } },
        { "WebSpaceManagementDialog",
          [](QWidget *p) { return make<WebSpaceManagementDialog>(p, PublicationProfile(), WebSiteEntry()); } },
        { "Restore file dialog",
          [](QWidget *p) {
              auto dialog = std::make_unique<QFileDialog>(p, QStringLiteral("Choose the file to restore"),
                                                          dialogStartFolder(QString()),
                                                          QStringLiteral("Backup (*.zip)"));
              dialog->setOption(QFileDialog::DontUseNativeDialog);
              return std::unique_ptr<QWidget>(std::move(dialog));
          },
          false },
        { "MainWindow tool bar", [](QWidget *p) { return make<MainWindowFormWindow>(p); } },
    };
}

// The run of one row: every window opened over a main window that fills the
// screen, as the program opens it; one line per fault on the standard output.
int checkEveryWindow(const QStringList &only)
{
    int faultCount = 0;
    DialogTestSite site;
    QMainWindow main;
    // The window's own site, as the program's main window lends it.
    WidgetSite::lend(&main, &site.project);
    main.setGeometry(main.screen()->availableGeometry());
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) {
        printf("FAULT the main window was not shown\n");
        return 1;
    }
    for (const auto &[name, maker, checked] : windows(site)) {
        if (!only.isEmpty() && !only.contains(name))
            continue;
        ScriptedAnswerer answers; // whatever a window asks while it opens
        std::unique_ptr<QWidget> window = maker(&main);
        if (!qobject_cast<QDialog *>(window.get()))
            window->setWindowFlag(Qt::Window);
        keepOnScreen(window.get());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            printf("FAULT %s was not shown\n", qPrintable(name));
            ++faultCount;
            continue;
        }
        QTest::qWait(100);
        picture(window.get(), name);
        for (const QString &fault : checked ? faultsOfEveryPage(window.get(), name) : QStringList()) {
            printf("FAULT %s: %s\n", qPrintable(name), qPrintable(fault));
            ++faultCount;
        }
        window->hide();
    }
    fflush(stdout);
    return faultCount == 0 ? 0 : 1;
}

// The title bar of a window as wide as the window, as the style draws one:
// the private screen has no window manager to draw it.
QStyleOptionTitleBar titleBarOf(QWidget *window)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.text = window->windowTitle();
    bar.titleBarFlags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    bar.titleBarState = Qt::WindowActive;
    bar.state |= QStyle::State_Active;
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, window->width(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    return bar;
}

QFont titleFont()
{
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

// The window's title is shown whole in a title bar as wide as the window
// (the style keeps 7 pixels free on each side of it).
QStringList titleFaults(QWidget *window)
{
    const QStyleOptionTitleBar bar = titleBarOf(window);
    const int room = window->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, window).width() - 14;
    const int needed = QFontMetrics(titleFont()).horizontalAdvance(bar.text);
    if (needed <= room)
        return {};
    return { QStringLiteral("the title \"%1\" needs %2 pixels, its title bar has %3").arg(bar.text).arg(needed).arg(room) };
}

// The window under the title bar it would have, when pictures are asked for.
void pictureWithTitle(QWidget *window, const QString &name)
{
    if (!picturesAsked())
        return;
    window->repaint();
    QApplication::processEvents();
    QTest::qWait(200);
    const QStyleOptionTitleBar bar = titleBarOf(window);
    const QPixmap shown = window->screen()->grabWindow(0, window->x(), window->y(), window->width(), window->height());
    QPixmap whole(shown.width(), shown.height() + qRound(bar.rect.height() * shown.devicePixelRatio()));
    whole.setDevicePixelRatio(shown.devicePixelRatio());
    whole.fill(Qt::white);
    QPainter painter(&whole);
    painter.setFont(titleFont());
    window->style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, window);
    painter.drawPixmap(0, bar.rect.height(), shown);
    painter.end();
    savePicture(whole, name);
}

// A scroll bar beside the sheet shown only when the sheet needs more height
// than the room the window gives it: never one over empty space.
QStringList scrollBarFaults(WysiwygInspector *inspector, WysiwygInspectorSheet *sheet)
{
    auto *area = inspector->findChild<QScrollArea *>();
    if (!area || !area->widget() || !area->verticalScrollBar()->isVisible())
        return {};
    int needed = sheet->minimumSizeHint().expandedTo(sheet->minimumSize()).height();
    if (const QLayout *layout = area->widget()->layout())
        needed += layout->contentsMargins().top() + layout->contentsMargins().bottom();
    if (needed > area->viewport()->height())
        return {};
    return { QStringLiteral("a scroll bar shows beside a sheet that needs %1 of the %2 pixels it has")
                 .arg(needed)
                 .arg(area->viewport()->height()) };
}

// The inspector beside a page, with `item` selected: each of its sheets in
// turn, each sheet button with its picture drawn for the screen's scale and
// its name (the button's tool tip), the title whole, the window on the
// screen, a scroll bar only where the sheet needs one, and every text of the
// sheet whole and inside what holds it. (A sheet is a column of fields: room
// left under them is no fault.)
QStringList inspectorFaults(CanvasFixture &canvas, WysiwygComponent *item, const QString &name)
{
    QStringList faults;
    canvas.select({ item });
    WysiwygInspector *inspector = canvas.view()->inspector();
    if (!QTest::qWaitFor([inspector] { return inspector->isVisible(); }, 3000))
        return { QStringLiteral("the inspector is not shown") };
    inspector->setOpacityValue(100);
    for (WysiwygInspectorSheet *sheet : inspector->sheets()) {
        QToolButton *button = sheet->sheetButton();
        if (!button || !button->isVisible())
            continue;
        const QString page = name + QStringLiteral(" - ") + button->toolTip();
        if (button->icon().isNull())
            faults << page + QStringLiteral(": the sheet button shows no picture");
        button->click();
        QApplication::processEvents();
        QTest::qWait(50);
        if (button->toolTip().isEmpty())
            faults << page + QStringLiteral(": the sheet button has no name");
        for (const QString &fault : titleFaults(inspector))
            faults << page + QStringLiteral(": ") + fault;
        for (const QString &fault : faultsShown(inspector, TextsAndPlaces | Pictures) + scrollBarFaults(inspector, sheet))
            faults << page + QStringLiteral(": ") + fault;
        pictureWithTitle(inspector, QStringLiteral("Inspector ") + QString(page).remove(QLatin1Char('/')));
        // A sheet of several pages (the album's settings, chosen from a
        // list): each of them in turn.
        for (QStackedWidget *stack : sheet->findChildren<QStackedWidget *>()) {
            if (!stack->isVisible())
                continue;
            const int shown = stack->currentIndex();
            for (int i = 0; i < stack->count(); ++i) {
                if (i == shown)
                    continue;
                stack->setCurrentIndex(i);
                QApplication::processEvents();
                const QString stackPage = page + QStringLiteral(" - ") + stack->widget(i)->objectName();
                for (const QString &fault : faultsShown(inspector, TextsAndPlaces | Pictures))
                    faults << stackPage + QStringLiteral(": ") + fault;
                pictureWithTitle(inspector, QStringLiteral("Inspector ") + QString(stackPage).remove(QLatin1Char('/')));
            }
            stack->setCurrentIndex(shown);
        }
    }
    return faults;
}

// The colour pop-up of the sheet shown, opened from its first colour button
// with the inspector against the screen's right edge: it opens whole on the
// screen, its buttons and fields inside its border, their texts whole.
QStringList colourPopUpFaults(WysiwygInspector *inspector, const QString &name)
{
    const QRect area = inspector->screen()->availableGeometry();
    inspector->move(area.right() + 1 - inspector->frameGeometry().width(), area.top() + 40);
    QApplication::processEvents();
    QTest::qWait(100);
    ColorControlPicker *picker = nullptr;
    for (ColorControlPicker *candidate : inspector->findChildren<ColorControlPicker *>()) {
        if (!picker && candidate->isVisible())
            picker = candidate;
    }
    if (!picker)
        return { name + QStringLiteral(": no colour button is shown") };
    picker->click();
    QWidget *popUp = picker->frame();
    if (!popUp || !QTest::qWaitForWindowExposed(popUp))
        return { name + QStringLiteral(": the colour pop-up did not open") };
    QTest::qWait(100);
    QStringList faults;
    if (!area.contains(popUp->frameGeometry()))
        faults << name + QStringLiteral(": the colour pop-up (%1,%2 %3x%4) leaves the screen (%5x%6)")
                             .arg(popUp->x())
                             .arg(popUp->y())
                             .arg(popUp->width())
                             .arg(popUp->height())
                             .arg(area.width())
                             .arg(area.height());
    for (QWidget *part : popUp->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The colour matrix lies under the border by design: it is a picture.
        const auto *label = qobject_cast<QLabel *>(part);
        if (!part->isVisible() || (label && !label->pixmap().isNull()))
            continue;
        if (!popUp->contentsRect().contains(part->geometry()))
            faults << name + QStringLiteral(": ") + describe(part)
                          + QStringLiteral(" (%1,%2 %3x%4) crosses the pop-up's border (%5x%6)")
                                .arg(part->x())
                                .arg(part->y())
                                .arg(part->width())
                                .arg(part->height())
                                .arg(popUp->width())
                                .arg(popUp->height());
    }
    for (const QString &fault : faultsShown(popUp, TextsAndPlaces))
        faults << name + QStringLiteral(": ") + fault;
    const QRect shown = (inspector->frameGeometry() | popUp->frameGeometry()).adjusted(-40, -20, 40, 20) & area;
    pictureOfScreen(popUp, shown, name);
    popUp->close();
    return faults;
}

// The pieces of a page a new user meets: a menu given entries through its
// sheet grows to show them, an album with no picture yet, a text whose
// sheet opens the colour pop-up, a form, a sound; each selected in turn with
// the inspector beside the page.
int checkThePagePieces()
{
    ScriptedAnswerer answers;
    CanvasFixture canvas(900, 560);
    QWidget *page = canvas.view()->window();
    page->move(page->screen()->availableGeometry().topLeft());
    WysiwygComponent *menu = canvas.addBox(20, 20, 200, 30, QStringLiteral("TmsrlDataDynMenu"));
    WysiwygComponent *text = canvas.addBox(20, 90, 240, 120, QStringLiteral("TmsrlDataText"));
    WysiwygComponent *album = canvas.addBox(300, 90, 420, 300, QStringLiteral("TmsrlDataPhotoAlbum"));
    WysiwygComponent *form = canvas.addBox(20, 260, 240, 200, QStringLiteral("TmsrlDataForm"));
    WysiwygComponent *sound = canvas.addBox(300, 420, 120, 40, QStringLiteral("TmsrlDataSound"));
    // The view makes its inspector as it shows a page.
    canvas.view()->reinitialize();
    WysiwygInspector *inspector = canvas.view()->inspector();
    if (!inspector) {
        printf("FAULT page pieces: the page has no inspector\n");
        return 1;
    }
    QStringList faults;

    // The user types a longer label and adds two entries.
    canvas.select({ menu });
    auto *menuSheet = qobject_cast<InspectorDynMenu_general *>(inspector->sheet(QStringLiteral("InspectorDynMenu_general")));
    if (menuSheet && menuSheet->tree()->rootItem()->childCount() > 1) {
        inspector->selectSheet(menuSheet);
        menuSheet->tree()->setCurrentItem(menuSheet->tree()->rootItem()->child(1));
        menuSheet->labelEdit()->selectAll();
        QTest::keyClicks(menuSheet->labelEdit(), QStringLiteral("Weddings and portraits"));
        for (int i = 0; i < 2; ++i) {
            menuSheet->tree()->setCurrentItem(nullptr);
            menuSheet->addButton()->click();
        }
    } else {
        faults << QStringLiteral("the menu's sheet shows no entries");
    }
    canvas.select({});
    QTest::qWait(300);
    picture(page, QStringLiteral("Page with a menu, a text, an album and a form"));

    const struct {
        WysiwygComponent *item;
        const char *name;
    } selections[] = { { menu, "menu" }, { text, "text" }, { album, "album" }, { form, "form" }, { sound, "sound" } };
    for (const auto &[item, name] : selections)
        faults << inspectorFaults(canvas, item, QString::fromLatin1(name));

    canvas.select({ text });
    inspector->selectSheet(inspector->sheet(QStringLiteral("InspectorText_general")));
    faults << colourPopUpFaults(inspector, QStringLiteral("Text sheet colour pop-up"));

    faults.removeDuplicates();
    for (const QString &fault : faults)
        printf("FAULT page pieces: %s\n", qPrintable(fault));
    fflush(stdout);
    return faults.isEmpty() ? 0 : 1;
}

} // namespace

class TestDialogScale : public QObject
{
    Q_OBJECT
private slots:
    void windowsFitAndShowTheirTexts_data();
    void windowsFitAndShowTheirTexts();
};

void TestDialogScale::windowsFitAndShowTheirTexts_data()
{
    QTest::addColumn<int>("look");
    for (int i = 0; i < int(std::size(looks)); ++i)
        QTest::newRow(looks[i].name) << i;
}

void TestDialogScale::windowsFitAndShowTheirTexts()
{
    QFETCH(int, look);
    const LookChildRun run = LookChildRun::of("PAVOLINE_SCALE_LOOK", looks[look].name);
    QVERIFY(run.finished);
    if (run.noScreen)
        QSKIP("Xvfb could not be started");
    QVERIFY2(run.passed, qPrintable(run.out));
    QVERIFY2(run.out.contains(QLatin1String("CHECKED")), qPrintable(run.out));
}

int main(int argc, char **argv)
{
    const QByteArray lookName = qgetenv("PAVOLINE_SCALE_LOOK");
    if (lookName.isEmpty()) {
        QApplication app(argc, argv);
        TestDialogScale test;
        return QTest::qExec(&test, argc, argv);
    }
    const Look *look = nullptr;
    for (const Look &candidate : looks) {
        if (lookName == candidate.name)
            look = &candidate;
    }
    if (!look)
        return 2;
    // A home of its own for the profiles and settings the windows read.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    VirtualScreen screen(look->screen);
    if (!screen.isRunning()) {
        printf("SKIP Xvfb\n");
        return 0;
    }
    qputenv("QT_SCALE_FACTOR", look->scale);
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("PavolineTest");
    if (look->fontPoints > 0) {
        QFont font = QApplication::font();
        font.setPointSize(look->fontPoints);
        QApplication::setFont(font);
    }
    ApplicationSettings::setCustomDataFolder(home.path() + "/data");
    // The installation's catalogues, skins and hosts, wherever this test's
    // executable lies.
    InstallationData::setDataRoot(QStringLiteral(PAVOLINE_BIN_DIR) + QStringLiteral("/datas/"));
    // The texts the user reads, not the catalogue's keys: their lengths are
    // what the windows must make room for.
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    const int windowsResult = checkEveryWindow(look->only);
    const int result = (look->only.isEmpty() ? checkThePagePieces() : 0) | windowsResult;
    printf("CHECKED\n");
    fflush(stdout);
    return result;
}

#include "test_dialog_scale.moc"
