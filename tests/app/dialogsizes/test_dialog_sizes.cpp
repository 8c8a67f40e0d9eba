// Every dialog of the program opened the way the program opens it, with a
// parent window: each one is at least as large as its layout needs, so no
// dialog shows as a strip whose fields cannot be reached. A dialog added to
// the program and missing from the table below fails the completeness check.

#include "../../dialogs/DialogTestHome.h"
#include "../../dialogs/DialogTestSite.h"
#include "CanvasFixture.h"
#include "ScriptedAnswerer.h"

#include "app/loader/PageRewriteDialog.h"
#include "app/loader/ProjectLoaderDialog.h"
#include "app/pages/GenericWebPagePickerControl.h"
#include "app/update/UIUpdate.h"
#include "components/flashvars/UIFlashVariablesEditor.h"
#include "components/market/MarketItemEditDlg.h"
#include "components/photoalbum/PhotoAlbumDesign.h"
#include "components/photoalbum/PhotoAlbumImage.h"
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"
#include "components/photoalbum/ui/AdvancedLayoutPropertiesDlg.h"
#include "components/photoalbum/ui/PhotoAlbumLayoutChooser.h"
#include "components/photoalbum/ui/PhotoAlbumThumbnailPropertiesDlg.h"
#include "components/searchsettings/UISearchSettings.h"
#include "components/themeeditor/WebThemeEditor.h"
#include "dialogs/about/UIAbout.h"
#include "dialogs/http/HttpAuthenticationDlg.h"
#include "dialogs/page/WebPagePropertiesDlg.h"
#include "dialogs/preferences/AppPreferencesDialog.h"
#include "dialogs/profiles/NewUserDlg.h"
#include "dialogs/profiles/UIRemoveUserConfirmation.h"
#include "dialogs/profiles/UsersChoiceDlg.h"
#include "dialogs/references/ReferenceViewerControl.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "dialogs/sitechooser/WebSiteChooserDlg.h"
#include "dialogs/transfer/MultiLanguagesTransfertDlg.h"
#include "filecopy/dialogs/QtOtherDialog.h"
#include "filecopy/dialogs/QtOverwriteDialog.h"
#include "market_settings/MarketPaymentOptionKeys.h"
#include "market_settings/ProgressiveValuePair.h"
#include "market_settings/ProgressiveValuesOptions.h"
#include "market_settings/TaxOption.h"
#include "market_settings/UIExtraShippingEdit.h"
#include "market_settings/UIMarketBankScriptEditor.h"
#include "market_settings/UIMarketOptions.h"
#include "market_settings/UIMarketPaymentFormEditor.h"
#include "market_settings/UIMarketPaymentFormScriptEditor.h"
#include "market_settings/UIMarketPaymentOptions.h"
#include "market_settings/UIProgressiveValueEditor.h"
#include "market_settings/UIPromotionalCodesOptions.h"
#include "market_settings/UIShippingEdit.h"
#include "market_settings/UITVAOptions.h"
#include "model/index/ElementReference.h"
#include "model/language/ProjectLanguages.h"
#include "model/link/HyperLink.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/ProjectGeneralSettings.h"
#include "publishing/account/UIChooseHost.h"
#include "publishing/account/UIWebSiteAdvancedProperties.h"
#include "publishing/account/UIWebSiteProperties.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/colors/ThemeColorDialog.h"
#include "widgets/links/QvAdvancedMessageBox.h"
#include "widgets/lists/LangageChooserDlg.h"
#include "widgets/lists/LanguageStartDialog.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/misc/UIWaitDialog.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygUndoHistoryDialog.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"
#include "help/UITopicChooser.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QDirIterator>
#include <QLayout>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

namespace {

using DialogMaker = std::function<std::unique_ptr<QDialog>(QWidget *parent)>;

// Turns a concrete dialog into the common return type that DialogMaker expects. The arguments pass
// through template deduction, which has two effects on callers: a bare braced list cannot be
// deduced, so its type is spelled out as in TaxOption{ 1, 19.6 }, and a null pointer must be
// written nullptr, since a literal 0 would arrive as an int.
template <typename T, typename... Args>
std::unique_ptr<QDialog> make(Args &&...args)
{
    // The caller owns the result and deletes it through QDialog, whose destructor is virtual, so
    // the derived dialog is destroyed in full.
    return std::make_unique<T>(std::forward<Args>(args)...);
}

// Labels for the UIProgressiveValueEditor row. Fields not assigned here keep whatever
// ProgressiveValuesOptions gives them by default.
ProgressiveValuesOptions stepOptions()
{
    ProgressiveValuesOptions options;
    options.thresholdUnit = QStringLiteral("kg");
    options.amountUnit = QStringLiteral("$");
    options.thresholdLabel = QStringLiteral("weight");
    return options;
}

} // namespace

// Qt Test runs initTestCase first, then the tests in the order of their declaration, and
// cleanupTestCase last; takesItsLayoutSize_data fills the rows before takesItsLayoutSize runs once
// for each. The members are shared by all rows, so a change one dialog makes to them is seen by
// the dialogs opened after it.
class TestDialogSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyDialogIsListed();
    void takesItsLayoutSize_data();
    void takesItsLayoutSize();

private:
    // Must be called after initTestCase, because it reads m_site when the table is built, not when
    // a dialog is opened.
    std::map<QString, DialogMaker> makers();

    std::unique_ptr<DialogTestSite> m_site;
    std::unique_ptr<CanvasFixture> m_canvas;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<ColorControlPicker> m_picker;
    // This and the members below are handed to dialogs by address or reference. They live in the
    // fixture so that they outlast a dialog, which would not hold for a local of the lambda that
    // makes it.
    MarketOptionsMap m_marketOptions;
    PhotoAlbumLayoutSettings m_mainLayout;
    PhotoAlbumLayoutSettings m_fullPageLayout;
    PhotoAlbumDesign m_design;
    ElementReference m_element{ QStringLiteral("t.wtml") };
};

// Dialogs that need a live connection, a running job or a built help
// collection; their own tests open them. None of them fixes its size, so
// Qt gives each its layout's minimum (checked below on their sources).
static const QStringList openedElsewhere = {
    "UIPublisher",          // a running publication
    "WebSpaceManagementDialog", // a connection to the web space
    "UIWebSiteRedirector",  // a redirection written on the server
    "UIBlogCommentsManager", // the blog's server
    "UIChooseVFSFolder",    // a connection to the server
    "HelpWindow",           // the compiled help collection
    "UIBackupManager",      // a running backup
    "UITamsorelBackupManager",
    "QtCopyDialog",         // a running file copy
    "UITopicChooser",
};

// A QVERIFY that fails here returns at once and Qt Test then runs none of the tests, so no dialog
// is opened against a half-built fixture.
void TestDialogSizes::initTestCase()
{
    // Set before the site, canvas and window are built, so that none of them is constructed while
    // another data folder is in force.
    ApplicationSettings::setCustomDataFolder(DialogTestHome::home().path() + "/data");
    m_site = std::make_unique<DialogTestSite>();
    m_canvas = std::make_unique<CanvasFixture>();
    m_window = std::make_unique<QMainWindow>();
    // The window's own site, as the program's main window lends it.
    WidgetSite::lend(m_window.get(), &m_site->project);
    m_window->resize(1000, 700);
    m_window->show();
    // The parent must really be on screen before a dialog is opened over it, as it is in the
    // program.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_picker = std::make_unique<ColorControlPicker>(m_window.get());
}

// Releases in the reverse order of creation: the picker was given the window, and the window was
// lent the site's project, so each goes before what it was given. Resetting a pointer that was
// never filled does nothing, which covers a setup that stopped early.
void TestDialogSizes::cleanupTestCase()
{
    m_picker.reset();
    m_window.reset();
    m_canvas.reset();
    m_site.reset();
}

// Stores functions only; no dialog is constructed until one is called. Each key must be spelled
// exactly as the class is declared, because everyDialogIsListed looks up the names it finds in the
// headers. A key assigned twice would keep only the later function.
std::map<QString, DialogMaker> TestDialogSizes::makers()
{
    // Copied into a local so that lambdas can capture the plain pointer by value. It is valid
    // until cleanupTestCase, and so is a table built from it.
    DialogTestSite *site = m_site.get();
    std::map<QString, DialogMaker> m;
    m["AdvancedLayoutPropertiesDlg"] = [this](QWidget *p) {
        return make<AdvancedLayoutPropertiesDlg>(p, false, QSize(400, 300), m_mainLayout, &m_design);
    };
    m["AppPreferencesDialog"] = [](QWidget *p) { return make<AppPreferencesDialog>(p); };
    m["GenericWebPagePickerControl"] = [](QWidget *p) {
        return make<GenericWebPagePickerControl>(p, 0, QStringLiteral("index.wpml"));
    };
    m["HttpAuthenticationDlg"] = [](QWidget *p) {
        return make<HttpAuthenticationDlg>(p, QUrl("http://127.0.0.1:9/private/"), QStringLiteral("anna"));
    };
    m["LangageChooserDlg"] = [](QWidget *p) { return make<LangageChooserDlg>(p); };
    m["LanguageStartDialog"] = [](QWidget *p) {
        return make<LanguageStartDialog>(p, QStringLiteral("de"), QStringList{ "en", "fr" });
    };
    m["MarketItemEditDlg"] = [](QWidget *p) { return make<MarketItemEditDlg>(p, QString()); };
    m["MultiLanguagesTransfertDlg"] = [site](QWidget *p) {
        return make<MultiLanguagesTransfertDlg>(p, QStringLiteral("en"), QStringList{ "fr", "en" }, site->page());
    };
    m["NewUserDlg"] = [](QWidget *p) { return make<NewUserDlg>(p); };
    // The layouts and the design go in by pointer, so they are fixture members: a local of this
    // lambda would be gone as soon as it returned, while the dialog is still to be shown.
    m["PhotoAlbumLayoutChooser"] = [this](QWidget *p) {
        return make<PhotoAlbumLayoutChooser>(p, &m_mainLayout, &m_fullPageLayout, &m_design);
    };
    m["PhotoAlbumThumbnailPropertiesDlg"] = [](QWidget *p) {
        return make<PhotoAlbumThumbnailPropertiesDlg>(p, QStringLiteral("en"), PhotoAlbumImage());
    };
    // No page to rewrite: the box shows its count and its worker ends at once.
    m["PageRewriteDialog"] = [site](QWidget *p) { return make<PageRewriteDialog>(p, &site->project, QStringList()); };
    m["ProjectLoaderDialog"] = [site](QWidget *p) {
        return make<ProjectLoaderDialog>(p, &site->project, false, QStringLiteral("en"));
    };
    m["QtOtherDialog"] = [](QWidget *p) { return make<QtOtherDialog>(p); };
    m["QtOverwriteDialog"] = [](QWidget *p) { return make<QtOverwriteDialog>(p); };
    m["QvAdvancedMessageBox"] = [](QWidget *p) {
        return make<QvAdvancedMessageBox>(p, QStringLiteral("Title"), QStringLiteral("A question"),
                                          QStringLiteral("Yes"), QStringLiteral("No"));
    };
    m["ReferenceViewerControl"] = [this, site](QWidget *p) {
        return make<ReferenceViewerControl>(p, &site->project, 1, &m_element);
    };
    m["ResourcesManagerDialog"] = [](QWidget *p) { return make<ResourcesManagerDialog>(p); };
    m["StylizedMessageBox"] = [](QWidget *p) {
        return make<StylizedMessageBox>(p, QPixmap(), QStringLiteral("Text"), QStringLiteral("More"), QString());
    };
    // The picker is looked up through this when the dialog is made, not when the table is built.
    m["ThemeColorDialog"] = [this](QWidget *p) { return make<ThemeColorDialog>(p, m_picker.get()); };
    m["TmsrlLinkDialog"] = [](QWidget *p) { return make<TmsrlLinkDialog>(p, HyperLink()); };
    m["UIAbout"] = [](QWidget *p) { return make<UIAbout>(p); };
    // Here, as in several entries below, the parent is the last argument. The check on
    // parentWidget() in takesItsLayoutSize shows whether it reached the dialog.
    m["UIExtraShippingEdit"] = [](QWidget *p) {
        return make<UIExtraShippingEdit>(2, QPair<QString, QString>{ "kg", "$" }, ProgressiveValuePairList{ { 1.5, 4 } },
                                         p);
    };
    m["UIFlashVariablesEditor"] = [](QWidget *p) { return make<UIFlashVariablesEditor>(p, true); };
    m["UIMarketBankScriptEditor"] = [](QWidget *p) {
        return make<UIMarketBankScriptEditor>(QStringLiteral("<?php\n?>"), QList<HyperLink>(), p);
    };
    m["UIMarketOptions"] = [site](QWidget *p) { return make<UIMarketOptions>(p, &site->project); };
    m["UIMarketPaymentFormEditor"] = [this](QWidget *p) {
        return make<UIMarketPaymentFormEditor>(QStringLiteral("Payment form"), &m_marketOptions, nullptr, p);
    };
    m["UIMarketPaymentFormScriptEditor"] = [](QWidget *p) {
        return make<UIMarketPaymentFormScriptEditor>(QStringLiteral("<form></form>"), QList<HyperLink>(), p);
    };
    m["UIMarketPaymentOptions"] = [this](QWidget *p) {
        return make<UIMarketPaymentOptions>(QStringLiteral("Check"), 0, &m_marketOptions, nullptr, p);
    };
    m["UIProgressiveValueEditor"] = [](QWidget *p) {
        return make<UIProgressiveValueEditor>(ProgressiveValuePair{ -1, -1 }, stepOptions(), p);
    };
    m["UIPromotionalCodesOptions"] = [](QWidget *p) { return make<UIPromotionalCodesOptions>(QStringList(), p); };
    m["UIRemoveUserConfirmation"] = [](QWidget *p) { return make<UIRemoveUserConfirmation>(p); };
    m["UISearchSettings"] = [](QWidget *p) { return make<UISearchSettings>(nullptr, p); };
    m["UIShippingEdit"] = [](QWidget *p) { return make<UIShippingEdit>(4.5, QStringLiteral("$"), p); };
    m["UITVAOptions"] = [](QWidget *p) { return make<UITVAOptions>(TaxOption{ 1, 19.6 }, p); };
    m["UIUpdate"] = [](QWidget *p) { return make<UIUpdate>(p); };
    m["UIWaitDialog"] = [](QWidget *p) { return make<UIWaitDialog>(QStringLiteral("Please wait"), p); };
    m["UIChooseHost"] = [](QWidget *p) { return make<UIChooseHost>(p, QString()); };
    m["UIWebSiteAdvancedProperties"] = [](QWidget *p) { return make<UIWebSiteAdvancedProperties>(p, 0, QString()); };
    m["UIWebSiteProperties"] = [](QWidget *p) {
        return make<UIWebSiteProperties>(p, QStringLiteral("anna"), PublicationSettings());
    };
    m["UsersChoiceDlg"] = [](QWidget *p) { return make<UsersChoiceDlg>(p, nullptr); };
    // The page and its properties are read when the dialog is made, so it opens on their state at
    // that moment.
    m["WebPagePropertiesDlg"] = [site](QWidget *p) {
        WebPageData *page = site->page();
        return make<WebPagePropertiesDlg>(p, QString(), page, page->pageProperties(), false, QString(),
                                          page->languageDataList());
    };
    m["WebSiteChooserDlg"] = [](QWidget *p) { return make<WebSiteChooserDlg>(p, QStringLiteral("Sites")); };
    m["WebSitePropertiesDlg"] = [](QWidget *p) {
        return make<WebSitePropertiesDlg>(p, QString(), ProjectGeneralSettings(), ProjectLanguages(), QString());
    };
    m["WebThemeEditor"] = [](QWidget *p) { return make<WebThemeEditor>(p); };
    m["WysiwygUndoHistoryDialog"] = [this](QWidget *p) {
        return make<WysiwygUndoHistoryDialog>(p, m_canvas->scene());
    };
    return m;
}

// Every class of the program that derives from QDialog, directly or through
// another dialog class, is opened here or named among those opened elsewhere.
void TestDialogSizes::everyDialogIsListed()
{
    const QString sources = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../src");
    // Iterating a folder that does not exist simply yields nothing; checking it here names the
    // real cause instead of a wrong count at the end.
    QVERIFY(QFileInfo(sources).isDir());
    // Captures the class name and its first public base: "class A final : public B" gives A and B.
    // \s also matches line ends, so a declaration split over lines is found. A dialog is
    // recognised only when declared in this shape.
    static const QRegularExpression declaration(
        QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))"));
    QHash<QString, QString> baseOf;
    QHash<QString, QString> headerOf;
    QDirIterator it(sources, { "*.h" }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = declaration.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            baseOf.insert(found.captured(1), found.captured(2));
            headerOf.insert(found.captured(1), path);
        }
    }
    // Needed for its keys alone; none of the functions is called.
    const std::map<QString, DialogMaker> table = makers();
    QStringList missing;
    int dialogs = 0;
    for (auto c = baseOf.cbegin(); c != baseOf.cend(); ++c) {
        QString base = c.value();
        // Climbs from base to base until QDialog or a class not declared in the scanned headers.
        // With A : B and B : QDialog, A starts at B, moves to QDialog and stops; with A : QWidget
        // it stays at QWidget and is passed over. The limit of ten steps ends the walk if names
        // form a circle.
        for (int depth = 0; depth < 10 && base != QLatin1String("QDialog") && baseOf.contains(base); ++depth)
            base = baseOf.value(base);
        if (base != QLatin1String("QDialog"))
            continue;
        // Counts every dialog found, whether opened here, elsewhere or missing, for the last
        // check.
        ++dialogs;
        if (table.count(c.key()))
            continue;
        // Collected rather than failed at once, so that one run reports all the missing names.
        if (!openedElsewhere.contains(c.key())) {
            missing << c.key();
            continue;
        }
        // Not opened here: it must leave its size to its layout.
        QString source = headerOf.value(c.key());
        // The $ confines the change to the extension: the source is looked for beside its header,
        // under the same base name.
        source.replace(QRegularExpression(QStringLiteral("\\.h$")), QStringLiteral(".cpp"));
        QFile file(source);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            // The closing parenthesis is left out so that a call with further arguments is found
            // too.
            QVERIFY2(!text.contains(QLatin1String("fixDialogSize(this")), qPrintable(c.key()));
            // Looks for an unqualified call, one that fixes the dialog itself: "
            // setFixedSize(400, 300)" is refused, while "icon->setFixedSize(16, 16)" passes
            // because the character before the name is ">".
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral(R"((^|[\s;{])setFixedSize\()"))),
                     qPrintable(c.key()));
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable("dialogs not opened by this test: " + missing.join(", ")));
    // Guards the scan itself: if the pattern stopped matching, the missing list would be empty and
    // the check above would pass with nothing examined.
    QVERIFY(dialogs >= int(table.size()));
}

// A row carries only the name, and the test fetches the function from a new table. As the name is
// also the row's tag, a single dialog can be run with takesItsLayoutSize:UIAbout on the command
// line.
void TestDialogSizes::takesItsLayoutSize_data()
{
    QTest::addColumn<QString>("name");
    for (const auto &entry : makers())
        QTest::newRow(qPrintable(entry.first)) << entry.first;
}

// Where there is no layout, the needed size comes from the children. QRect::right() is the last
// column covered, hence the + 1: a child at x = 10 and 100 wide has right() = 109 and needs a
// width of 110.
void TestDialogSizes::takesItsLayoutSize()
{
    QFETCH(QString, name);
    // Declared before the dialog, so it is in place during construction and is destroyed only
    // after the dialog.
    ScriptedAnswerer answers; // whatever a dialog asks while it opens
    // Copies the function out, since the table it comes from is a temporary that ends with this
    // statement.
    const auto maker = makers().at(name);
    // The window is the Qt parent, yet the unique_ptr deletes the dialog: a child deleted first
    // removes itself from its parent, so it is not deleted twice.
    std::unique_ptr<QDialog> dialog = maker(m_window.get());
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(m_window.get()));
    // show() and not exec(), which would block here until the dialog was closed.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Lets pending layout and resize events take effect before the size is read.
    QApplication::processEvents();
    // A dialog without a layout places its children itself: they must fit.
    const QSize needed = dialog->layout() ? dialog->layout()->totalMinimumSize()
                                          : QSize(dialog->childrenRect().right() + 1, dialog->childrenRect().bottom() + 1);
    const QSize shown = dialog->size();
    // Both directions must hold: 120 x 400 shown for 300 x 200 needed fails on the width, however
    // tall the dialog is.
    QVERIFY2(shown.width() >= needed.width() && shown.height() >= needed.height(),
             qPrintable(QStringLiteral("%1 x %2 shown, %3 x %4 needed")
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(needed.width())
                            .arg(needed.height())));
    // Pictures of the dialogs that opened as strips, as the screen shows
    // them (a real display: run under Xvfb with QT_QPA_PLATFORM=xcb).
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    // Without the variable, or with an empty one, no picture is taken and the test ends after the
    // size check.
    if (!folder.isEmpty() && QStringList{ "UITVAOptions", "UIProgressiveValueEditor", "UIShippingEdit" }.contains(name)) {
        QTest::qWait(300);
        // frameGeometry() includes the title bar and borders. The margin adds 20 pixels on each
        // side: a 400 x 300 frame at (100, 100) becomes 440 x 340 at (80, 80).
        const QRect frame = dialog->frameGeometry().adjusted(-20, -20, 20, 20);
        // Window 0 stands for the whole screen, so the picture holds the frame and its
        // surroundings, not just the dialog's own contents.
        const QPixmap shot = dialog->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        // save() does not create the folder; if it is absent the row fails.
        QVERIFY(shot.save(folder + "/dialog_" + name + ".png"));
    }
    dialog->hide();
}

int main(int argc, char **argv)
{
    // Set before the run starts, so that whatever reads the variable during the tests finds a
    // loopback address.
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    return DialogTestHome::run<TestDialogSizes>(argc, argv);
}

#include "test_dialog_sizes.moc"
