// The site chooser, the references viewer, the preferences, the HTTP log-in
// and the about box, each driven on its own fixture.

#include "../DialogTestHome.h"

#include "core/installation/InstallationData.h"
#include "core/installation/VersionInfo.h"
#include "core/locale/Translators.h"
#include "core/net/HttpCredentialsStore.h"
#include "dialogs/about/UIAbout.h"
#include "dialogs/http/HttpAuthenticationDlg.h"
#include "dialogs/page/WebPagePropertiesDlg.h"
#include "dialogs/preferences/AppPreferencesDialog.h"
#include "dialogs/profiles/UsersChoiceDlg.h"
#include "dialogs/references/ReferenceViewerControl.h"
#include "dialogs/sitechooser/PreviewSitesWidget.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "dialogs/sitechooser/WebSiteChooserDlg.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/index/ElementReference.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "CatalogueMaker.h"
#include "FileFixture.h"
#include "FileSizeLimit.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>

namespace {

// A site folder with a home page and optional pages built on a master page.
void makeSite(const QString &folder, const QStringList &pages = {})
{
    // The project file has to be there before open() is called on the folder; the save at the end
    // then replaces this bare element with the real content.
    FileFixture::writeFile(folder + "/web_project.xml", "<web_project/>");
    WebProject project;
    QVERIFY(project.open(folder + "/", true));
    // The template name is set while the page still belongs to this lambda. After the move the
    // project owns it, and the pointer returned by addPage() is what gets saved.
    auto add = [&project](const QString &id, const QString &templateName) {
        auto page = std::make_unique<WebPageData>(&project, id);
        page->pageProperties().setTemplateName(templateName);
        project.addPage(std::move(page))->save();
    };
    add("index.wpml", QString());
    // With { "t.wtml", "a.wpml" }, t.wtml gets no template and a.wpml gets t.wtml. A .wpml page
    // names t.wtml even when the list holds no such page, as with "about.wpml" alone.
    for (const QString &id : pages)
        add(id, id.endsWith(".wtml") ? QString() : QStringLiteral("t.wtml"));
    project.context().setHomePage("index.wpml");
    QVERIFY(project.save());
}

// Finds a widget by type and object name, at any depth below the parent. The result is null when
// either does not match, and the tests use it unchecked, so a widget renamed in a dialog must be
// renamed here too.
template<typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

class TestSmallDialogs : public QObject
{
    Q_OBJECT
private slots:
    void siteChooserPreselectsEmptyModel();
    void siteChooserNamesModelsInLanguage();
    void siteChooserLanguageKey_data();
    void siteChooserLanguageKey();
    void referencesRemovedAndSaved_data();
    void referencesRemovedAndSaved();
    void referencesCancelChangesNothing();
    void preferencesImportSizes_data();
    void preferencesImportSizes();
    void preferencesStoredValues();
    void preferencesCancelWritesNothing();
    void preferencesCancelAfterARefusedOkKeepsAll();
    void preferencesExistingSettingsAreRead();
    void preferencesStyles();
    void httpCredentials();
    void aboutBox();
    void newUserRoundTrip();
};

// The models are opened once each to find their snapshot; a model that
// cannot be read is tried again the next time.
void TestSmallDialogs::siteChooserPreselectsEmptyModel()
{
    QTemporaryDir root;
    const QString models = root.path() + "/library_project/biblio_sites/projects/";
    makeSite(models + "empty");
    makeSite(models + "demo");
    // A folder without web_project.xml stands for the model that cannot be read.
    QDir().mkpath(models + "broken");
    InstallationData::setDataRoot(root.path());
    {
        WebSiteChooserDlg dialog(nullptr, "New site");
        QCOMPARE(dialog.windowTitle(), QString("New site"));
        QCOMPARE(dialog.selectedPath(), models + "empty");
        QVERIFY(dialog.okButton()->isEnabled());
        PreviewSitesWidget *preview = dialog.preview();
        QCOMPARE(preview->modelOpenings("empty"), 1);
        QCOMPARE(preview->modelOpenings("demo"), 1);
        // The number of tries for the broken model is not fixed, only that there was one. It is
        // kept so that the next refresh can be seen to add to it, while the counts of the readable
        // models stay at 1.
        const int brokenTries = preview->modelOpenings("broken");
        QVERIFY(brokenTries >= 1);
        preview->onSynchronizedTreeViewSelectionChanged(true);
        QCOMPARE(preview->modelOpenings("empty"), 1);
        QCOMPARE(preview->modelOpenings("demo"), 1);
        QVERIFY(preview->modelOpenings("broken") > brokenTries);
        // With nothing selected the button is disabled, yet accept() called directly still closes
        // the dialog as accepted: the guard is in the button, not in accept().
        dialog.preview()->clearSelection();
        QVERIFY(!dialog.okButton()->isEnabled());
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // Done before the temporary folder is deleted at the end of the function, so that the
    // following tests do not look for models in it.
    InstallationData::setDataRoot(QString());
}

// Opened while a site is open, in a language whose catalogue names a model:
// the chooser lists the models (not the open site's pages), named as the
// catalogue names them, and gives the model the user clicks.
void TestSmallDialogs::siteChooserNamesModelsInLanguage()
{
    QTemporaryDir root;
    const QString models = root.path() + "/library_project/biblio_sites/projects/";
    makeSite(models + "empty");
    makeSite(models + "shop");
    // These pages belong to the open site only. The exact comparison of the list further down
    // would fail if one of them turned up among the models.
    makeSite(root.path() + "/site", {"about.wpml", "contact.wpml"});
    WebProject site;
    QVERIFY(site.open(root.path() + "/site/", true));
    // The catalogue has an entry for shop and none for empty, so one run covers both the
    // translated name and the fall back on the folder name.
    QVERIFY(makeCatalogue(root.path() + "/app_de.qm", "de",
                          {{"WebSiteChooserDlgClass", "model:shop", "Laden"}}));
    QVERIFY(loadTranslations(root.path() + "/app_", {"de"}));
    setCurrentLanguage("de");
    InstallationData::setDataRoot(root.path());
    {
        WebSiteChooserDlg dialog(nullptr, "New site");
        dialog.show();
        // The click below needs a window that is really on screen, with its items laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ResourcesPagesTreeView *tree = dialog.treeView();
        QStringList shown;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            auto *item = static_cast<VirtualTreeViewItem *>(tree->topLevelItem(i));
            // Key and text are joined so that one comparison checks both: "shop=Laden" says that
            // the translation changes what is shown and leaves the key alone.
            shown << item->key() + "=" + item->text(0);
        }
        // Sorted so that the check does not depend on the order of the tree.
        shown.sort();
        QCOMPARE(shown, QStringList({"empty=empty", "shop=Laden"}));
        QVERIFY(dialog.preview()->findItem("shop"));
        QCOMPARE(dialog.preview()->findItem("shop")->text(), QString("Laden"));
        VirtualTreeViewItem *shop = tree->findItem("shop");
        QVERIFY(shop);
        // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport
        // and not to the tree itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(shop).center());
        QCOMPARE(dialog.selectedPath(), models + "shop");
    }
    InstallationData::setDataRoot(QString());
    // The current language outlives this test, and later ones compare texts in it.
    setCurrentLanguage("en");
}

// French has a key of its own. The other rows, a language without one (de) and an empty code
// included, must end on projects_en.
void TestSmallDialogs::siteChooserLanguageKey_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::newRow("fr") << "fr" << "projects_fr";
    QTest::newRow("en") << "en" << "projects_en";
    QTest::newRow("de") << "de" << "projects_en";
    QTest::newRow("none") << "" << "projects_en";
}

void TestSmallDialogs::siteChooserLanguageKey()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QCOMPARE(WebSiteChooserDlg::virtualFolderKey(language), key);
}

// A master page t.wtml used by a, b and c, and as footer by the master page
// u.wtml: Yes empties every one of them, master pages included, on disk.
// Also once the site files were in step before u.wtml took the footer: the
// pages are found from what each page names, which follows that save.
void TestSmallDialogs::referencesRemovedAndSaved_data()
{
    QTest::addColumn<bool>("siteFilesInStep");
    QTest::newRow("site files never made") << false;
    QTest::newRow("site files in step before") << true;
}

void TestSmallDialogs::referencesRemovedAndSaved()
{
    QFETCH(bool, siteFilesInStep);
    QTemporaryDir dir;
    makeSite(dir.path(), { "t.wtml", "a.wpml", "b.wpml", "c.wpml", "u.wtml", "d.wpml" });
    WebProject project;
    QVERIFY(project.open(dir.path() + "/", true));
    // Has to come before the two changes below: the site files then describe the older state, in
    // which d.wpml still uses the master page and u.wtml does not.
    if (siteFilesInStep)
        project.updateSiteFiles();
    project.page("u.wtml", true)->pageProperties().setPageFooter("t.wtml");
    project.page("u.wtml", true)->save();
    project.page("d.wpml", true)->pageProperties().setTemplateName(QString());
    project.page("d.wpml", true)->save();
    ElementReference element("t.wtml");
    ReferenceViewerControl dialog(nullptr, &project, 1, &element);
    QCOMPARE(dialog.referencingIds(), QStringList({ "a.wpml", "b.wpml", "c.wpml", "u.wtml" }));
    QCOMPARE(dialog.preview()->count(), 4);
    // The placeholder is filled with an empty text, so only the fixed start of the caption is
    // compared, and the title may go on with more.
    QVERIFY(dialog.windowTitle().startsWith(ReferenceViewerControl::tr("caption_for_template %1").arg(QString())));
    dialog.onDeleteReferences();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Each page is loaded into a new object straight from its file, so a change made only in the
    // project's memory would not pass. Both fields are checked on each page, because a, b and c
    // named the master page as template and u.wtml as footer.
    for (const char *id : { "a.wpml", "b.wpml", "c.wpml", "u.wtml" }) {
        WebPageData reread(id);
        reread.setProject(&project);
        QVERIFY(reread.load(dir.path() + "/web_pages/" + id));
        QCOMPARE(reread.pageProperties().templateName(), QString());
        QCOMPARE(reread.pageProperties().pageFooter(), QString());
    }
}

void TestSmallDialogs::referencesCancelChangesNothing()
{
    QTemporaryDir dir;
    makeSite(dir.path(), { "t.wtml", "a.wpml" });
    // The bytes of each file are taken before the project is opened, so a write made by opening
    // the site or by showing the dialog would be noticed as well as one made by cancelling.
    const QStringList files = FileFixture::tree(dir.path());
    QMap<QString, QByteArray> before;
    for (const QString &file : files)
        before[file] = FileFixture::readFile(dir.path() + "/" + file);
    WebProject project;
    QVERIFY(project.open(dir.path() + "/", true));
    {
        ElementReference element("t.wtml");
        ReferenceViewerControl dialog(nullptr, &project, 1, &element);
        // Enter, as a user who reads the question and goes on, cancels.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The key goes to the dialog as a whole, so the default button answers it. The Rejected
        // result below therefore fixes which button is the default: making the deleting one the
        // default would break this test.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    for (const QString &file : files)
        QCOMPARE(FileFixture::readFile(dir.path() + "/" + file), before[file]);
}

// The fixed choices are 800, 1024, 1240, 1600 and -1. A positive size that is not among them, such
// as 2000, is added at the end, after -1, while 0 adds nothing.
void TestSmallDialogs::preferencesImportSizes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("default") << 1024 << QList<int>{ 800, 1024, 1240, 1600, -1 };
    QTest::newRow("own size") << 2000 << QList<int>{ 800, 1024, 1240, 1600, -1, 2000 };
    QTest::newRow("original") << -1 << QList<int>{ 800, 1024, 1240, 1600, -1 };
    QTest::newRow("zero") << 0 << QList<int>{ 800, 1024, 1240, 1600, -1 };
}

void TestSmallDialogs::preferencesImportSizes()
{
    QFETCH(int, stored);
    QFETCH(QList<int>, values);
    QCOMPARE(AppPreferencesDialog::importSizeValues(stored), values);
    ApplicationSettings::instance().imageSettings().setMaxImportSize(stored);
    AppPreferencesDialog dialog;
    QComboBox *sizes = child<QComboBox>(&dialog, "cbImageSurface");
    QCOMPARE(sizes->count(), values.size());
    // 2000 and -1 are selected as stored. 0 is neither positive nor -1, so the dialog falls back
    // on 800, the first entry.
    QCOMPARE(sizes->currentData().toInt(), stored > 0 || stored == -1 ? stored : 800);
    // The settings object is one for the whole process, so the size is set back to the 1024 of the
    // "default" row for the tests that follow.
    ApplicationSettings::instance().imageSettings().setMaxImportSize(1024);
}

// The grid step shows even with the grid off; the default browser writes no
// "internet_browser"; a new language is switched once; the data folder goes
// to the per-user store.
void TestSmallDialogs::preferencesStoredValues()
{
    REQUIRE_TOOL("/usr/bin/python3");
    ApplicationSettings &settings = ApplicationSettings::instance();
    FrameworkComponentSettings grid;
    // Grid off but step 20: the slider must show 20 all the same, and the file must still hold it
    // after OK.
    grid.setMagneticGrid(false, 20);
    settings.setFrameworkComponentSettings(grid);
    settings.setInternetBrowser(QString());
    setSupportedLanguages({ "en", "fr" });
    setCurrentLanguage("en");
    QStringList switches;
    // Replaces the real switch of language by a recorder. It keeps a reference to the local list,
    // so it has to be taken away again before this function returns.
    AppPreferencesDialog::setLanguageSwitcher([&switches](const QString &code) { switches << code; });
    QTemporaryDir data;
    {
        AppPreferencesDialog dialog;
        QCOMPARE(child<QSlider>(&dialog, "sStep")->value(), 20);
        QVERIFY(child<QGroupBox>(&dialog, "gbNavigator")->isChecked());
        QVERIFY(!child<QLineEdit>(&dialog, "leCustomBrowser")->isEnabled());
        QComboBox *languages = child<QComboBox>(&dialog, "cbLanguages");
        languages->setCurrentIndex(languages->findData("fr"));
        child<QGroupBox>(&dialog, "gbDataFolder")->setChecked(true);
        ScriptedAnswerer answers;
        // The answer is queued before the call that asks for a folder, since that call does not
        // return until its question is answered.
        answers.pushFiles({ data.path() });
        dialog.onBrowseDataFolder();
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.languageChanged());
    }
    // Compared as a whole list, so a second switch to the same language would fail as surely as
    // none.
    QCOMPARE(switches, QStringList({ "fr" }));
    QCOMPARE(QSettings().value("custom_data_folder").toString(), data.path());
    const QString written = data.path() + "/settings.xml";
    // The file is read by Python's own XML parser, so the check does not rest on the reader of the
    // program. If internet_browser is present the assertion stops the script before it prints, and
    // the comparison with "20 fr" fails.
    const TestTools::RunResult check = TestTools::run(
        "/usr/bin/python3",
        { "-c",
          "import sys,xml.etree.ElementTree as E\n"
          "r=E.parse(sys.argv[1]).getroot()\n"
          "assert r.find('internet_browser') is None\n"
          "g=r.find('framework_component_settings')\n"
          "print(g.find('magnetic_grid_step').get('val'), r.find('application_language').get('val'))\n",
          written });
    QCOMPARE(check.out.trimmed(), QByteArray("20 fr"));

    // Choosing the current language again switches nothing.
    switches.clear();
    // The recorder only noted the code, so the test makes French current itself before it opens
    // the dialog again.
    setCurrentLanguage("fr");
    {
        AppPreferencesDialog dialog;
        dialog.accept();
        QVERIFY(!dialog.languageChanged());
    }
    QVERIFY(switches.isEmpty());
    AppPreferencesDialog::setLanguageSwitcher({});
    // Goes back to the default folder before the temporary one is deleted, for the settings object
    // is still in use by later tests.
    ApplicationSettings::setCustomDataFolder(QString());
}

void TestSmallDialogs::preferencesCancelWritesNothing()
{
    ApplicationSettings &settings = ApplicationSettings::instance();
    // Saved first so that there is a file to compare with, holding the values that are in memory
    // now.
    QVERIFY(settings.save());
    const QByteArray before = FileFixture::readFile(ApplicationSettings::settingsFilePath());
    AppPreferencesDialog dialog;
    // The reset button acts on the widgets at once, giving -110 and -80, and the label follows the
    // quality slider. The comparison at the end shows that none of this reaches the file without
    // OK.
    child<QPushButton>(&dialog, "btResetTextVectorSettings")->click();
    QCOMPARE(child<QSpinBox>(&dialog, "sbTickness")->value(), -110);
    QCOMPARE(child<QSlider>(&dialog, "sSharpness")->value(), -80);
    child<QSlider>(&dialog, "sQuality")->setValue(33);
    QCOMPARE(child<QLabel>(&dialog, "lPercentQuality")->text(), QString("33 %"));
    dialog.reject();
    QCOMPARE(FileFixture::readFile(ApplicationSettings::settingsFilePath()), before);
}

// OK with another data folder, language and style, on a disk that refuses
// the preferences: the user is told, nothing is applied. Cancel then leaves
// every preference as it was: the data folder in use, the language and
// style of the interface, the values in memory and the file.
void TestSmallDialogs::preferencesCancelAfterARefusedOkKeepsAll()
{
    ApplicationSettings &settings = ApplicationSettings::instance();
    ApplicationSettings::setCustomDataFolder(QString());
    QVERIFY(settings.save());
    // What is in use now is noted before the dialog exists: folder, file bytes, language, style
    // and two values. Each is compared again at the end.
    const QString folderBefore = ApplicationSettings::dataFolder();
    const QByteArray fileBefore = FileFixture::readFile(ApplicationSettings::settingsFilePath());
    const QString languageBefore = settings.applicationLanguage();
    const QString styleBefore = QApplication::style()->name();
    const int qualityBefore = settings.defaultQuality();
    const int thicknessBefore = settings.fontRenderingSettings().thickness();
    setSupportedLanguages({ "en", "fr" });
    setCurrentLanguage("en");
    QStringList switches;
    AppPreferencesDialog::setLanguageSwitcher([&switches](const QString &code) { switches << code; });
    // A failed check returns from the function at once, so the clean-up is in a guard that runs on
    // each way out. It is declared after the list of switches and thus runs before that list is
    // destroyed, while the recorder still refers to it.
    const auto restore = qScopeGuard([] {
        AppPreferencesDialog::setLanguageSwitcher({});
        ApplicationSettings::setCustomDataFolder(QString());
    });
    QTemporaryDir data;
    {
        AppPreferencesDialog dialog;
        QComboBox *languages = child<QComboBox>(&dialog, "cbLanguages");
        languages->setCurrentIndex(languages->findData("fr"));
        QComboBox *styles = child<QComboBox>(&dialog, "cbSkin");
        // Any style other than the one in use will do; with several, the last one stays selected.
        // Names are compared without regard to case, as the entries may be written differently
        // from the name the style gives.
        for (int i = 0; i < styles->count(); ++i)
            if (styles->itemData(i).toString().compare(styleBefore, Qt::CaseInsensitive) != 0)
                styles->setCurrentIndex(i);
        // The new values must differ from the present ones or the final comparison would prove
        // nothing: a quality of 33 becomes 34, any other becomes 33, and a thickness of 150
        // becomes 140, any other 150.
        child<QSlider>(&dialog, "sQuality")->setValue(qualityBefore == 33 ? 34 : 33);
        child<QSpinBox>(&dialog, "sbTickness")->setValue(thicknessBefore == 150 ? 140 : 150);
        child<QGroupBox>(&dialog, "gbDataFolder")->setChecked(true);
        ScriptedAnswerer answers;
        answers.pushFiles({ data.path() });
        dialog.onBrowseDataFolder();
        // Answers the message about the failed writing; it has to wait in the queue before
        // accept() is called.
        answers.pushCode(QDialogButtonBox::Ok);
        {
            // The limit holds only within this block, so just the writing done by accept() meets
            // it, and the files read or written later do not.
            FileSizeLimit full(64);
            dialog.accept();
        }
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Question 0 was the choice of the folder and question 1 the message, which is why the
        // text is read at index 1.
        QCOMPARE(answers.asked().size(), 2);
        QVERIFY2(answers.asked().at(1).text.contains("could not be written"), qPrintable(answers.asked().at(1).text));
        dialog.reject();
        QVERIFY(!dialog.languageChanged());
    }
    QCOMPARE(ApplicationSettings::dataFolder(), folderBefore);
    // An empty list means that the language was not switched at all, not even to French and back.
    QVERIFY(switches.isEmpty());
    QCOMPARE(QApplication::style()->name(), styleBefore);
    QCOMPARE(settings.applicationLanguage(), languageBefore);
    QCOMPARE(settings.defaultQuality(), qualityBefore);
    QCOMPARE(settings.fontRenderingSettings().thickness(), thicknessBefore);
    QCOMPARE(FileFixture::readFile(ApplicationSettings::settingsFilePath()), fileBefore);
    // The refused attempt must not leave a partly written settings file in the folder that was
    // chosen.
    QVERIFY(!QFileInfo::exists(data.path() + "/settings.xml"));
}

// A folder that already holds settings keeps what the dialog does not show;
// a folder that does not exist is refused.
void TestSmallDialogs::preferencesExistingSettingsAreRead()
{
    QTemporaryDir data;
    // The file holds one element that the dialog has no field for. If OK wrote the settings in
    // memory without reading this file first, "keeper" would be lost.
    FileFixture::writeFile(data.path() + "/settings.xml",
                           "<application_settings><recent_user val=\"keeper\"/></application_settings>");
    {
        AppPreferencesDialog dialog;
        child<QGroupBox>(&dialog, "gbDataFolder")->setChecked(true);
        // Ticked, before another folder is chosen, the folder in use is shown.
        QCOMPARE(child<QLineEdit>(&dialog, "leDataFolder")->text(), ApplicationSettings::defaultDataFolder());
        ScriptedAnswerer answers;
        // The folder is inside the temporary one but was never made. Choosing it raises no
        // question yet; the refusal comes with accept(), and the Ok queued below answers it.
        answers.pushFiles({ data.path() + "/missing" });
        dialog.onBrowseDataFolder();
        answers.pushCode(QDialogButtonBox::Ok);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QSettings().value("custom_data_folder").toString(), QString());
        // The same dialog goes on after the refusal, so a refused OK must leave it usable with
        // another folder.
        answers.pushFiles({ data.path() });
        dialog.onBrowseDataFolder();
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QVERIFY(FileFixture::readFile(data.path() + "/settings.xml").contains("<recent_user val=\"keeper\"/>"));
    ApplicationSettings::setCustomDataFolder(QString());
}

void TestSmallDialogs::preferencesStyles()
{
    // CDE and Motif are dropped from the list, the order of the rest is kept, and WindowsXP
    // depends on the second argument: offered for WV_XP, left out for WV_98.
    QCOMPARE(AppPreferencesDialog::offeredStyles({ "Fusion", "CDE", "Motif", "WindowsXP", "qtdotnet" }, "WV_XP"),
             QStringList({ "Fusion", "WindowsXP", "qtdotnet" }));
    QCOMPARE(AppPreferencesDialog::offeredStyles({ "Fusion", "WindowsXP" }, "WV_98"), QStringList({ "Fusion" }));

    // A profile that never chose a style is shown the one in use, and OK keeps it.
    ApplicationSettings::instance().setApplicationStyle(QString());
    const QString inUse = QApplication::style()->name();
    {
        AppPreferencesDialog dialog;
        // The entries hold their style in lower case, so "Fusion" would be found as "fusion".
        QCOMPARE(child<QComboBox>(&dialog, "cbSkin")->currentData().toString(), inUse.toLower());
        dialog.accept();
    }
    QCOMPARE(QApplication::style()->name(), inUse);
}

// Stored trimmed under the address's folder; an empty user name makes the
// record invalid; Cancel stores nothing; the password is never shown again.
void TestSmallDialogs::httpCredentials()
{
    // Two pages of the same folder: what is stored through one address has to be found through the
    // other.
    const QUrl first("http://example.test/site/page.html");
    const QUrl sibling("http://example.test/site/other.html");
    ApplicationSettings &settings = ApplicationSettings::instance();
    // The test keeps this object and looks into it after each dialog, so the dialog must work on
    // the same settings for its changes to be seen here.
    std::shared_ptr<UserSettings> user = settings.userSettings("visitor", true);
    QVERIFY(user);
    {
        HttpAuthenticationDlg dialog(nullptr, first, "visitor");
        QVERIFY(dialog.loginEdit()->text().isEmpty());
        dialog.loginEdit()->setText("  ann  ");
        dialog.passwordEdit()->setText(" secret ");
        dialog.accept();
    }
    HttpCredentials stored = user->httpCredentials().credentialsFor(sibling);
    QCOMPARE(stored.userName(), QString("ann"));
    QCOMPARE(stored.password(), QString("secret"));
    {
        // The sibling page is offered the stored user name, but the password field starts empty
        // although a password is stored.
        HttpAuthenticationDlg dialog(nullptr, sibling, "visitor");
        QCOMPARE(dialog.loginEdit()->text(), QString("ann"));
        QVERIFY(dialog.passwordEdit()->text().isEmpty());
        dialog.loginEdit()->setText("bob");
        dialog.reject();
    }
    QCOMPARE(user->httpCredentials().credentialsFor(first).userName(), QString("ann"));
    {
        HttpAuthenticationDlg dialog(nullptr, first, "visitor");
        // Blanks only: trimmed, this is an empty user name. Accepting it overrides the record for
        // ann, so the next dialog starts with an empty field.
        dialog.loginEdit()->setText("   ");
        dialog.accept();
    }
    HttpAuthenticationDlg again(nullptr, first, "visitor");
    QVERIFY(again.loginEdit()->text().isEmpty());
    // This test sets up no settings for "nobody"; accepting must still close the dialog normally.
    HttpAuthenticationDlg unknown(nullptr, first, "nobody");
    unknown.loginEdit()->setText("x");
    unknown.accept();
    QCOMPARE(unknown.result(), int(QDialog::Accepted));
}

void TestSmallDialogs::aboutBox()
{
    VersionInfo installed;
    installed.loadInstalled();
    UIAbout about;
    QCOMPARE(about.versionLabel()->text(), UIAbout::tr("Version : %1").arg(installed.versionText()));
    // grab() renders the box without showing it, so no window is needed for reading the pixels.
    const QImage image = about.grab().toImage();
    // The white part ends 50 rows above the bottom. In a box 300 high that is row 250: row 249
    // must be white near both edges and row 251 must not be.
    const int whiteEnd = image.height() - 50;
    QCOMPARE(image.pixelColor(2, whiteEnd - 1), QColor(Qt::white));
    QCOMPARE(image.pixelColor(image.width() - 2, whiteEnd - 1), QColor(Qt::white));
    QVERIFY(image.pixelColor(2, whiteEnd + 1) != QColor(Qt::white));

    // A root without an installation, where no version can be read: the box must then show 0.0.0
    // and still open.
    InstallationData::setDataRoot(QDir::tempPath() + "/no-installation-here");
    UIAbout bare;
    QCOMPARE(bare.versionLabel()->text(), UIAbout::tr("Version : %1").arg("0.0.0"));
    InstallationData::setDataRoot(QString());
}

// As a new user would: a profile from an empty data folder, a site in it, its
// site and page properties set through the dialogs and applied as their
// openers do; after saving and reopening, the values are kept.
void TestSmallDialogs::newUserRoundTrip()
{
    ApplicationSettings::setCustomDataFolder(QString());
    ScriptedAnswerer answers;
    // Queued before the chooser is opened, this runs when onCreateNewUser() shows its modal
    // dialog. It types the name, accepts, and hands the dialog's own result back as the answer.
    answers.push([](const ModalQuestion &question) {
        auto *dialog = qobject_cast<QDialog *>(question.dialog);
        dialog->findChild<QLineEdit *>("editName")->setText("newcomer");
        dialog->accept();
        return ModalAnswer{ dialog->result(), {}, {} };
    });
    {
        UsersChoiceDlg chooser(nullptr, nullptr);
        chooser.onCreateNewUser();
        chooser.accept();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.selectedLogin(), QString("newcomer"));
    }
    const QString site = UserSettings::userFolder("newcomer") + "web_sites/first/";
    // makeSite() adds its own slash after the folder, so the closing one is taken off here, while
    // open() below is given the path with it.
    makeSite(QDir::cleanPath(site), { "about.wpml" });
    {
        WebProject project;
        QVERIFY(project.open(site, true));
        WebSitePropertiesDlg siteDialog(nullptr, QString(), project.generalSettings(), project.languages(), QString());
        siteDialog.findChild<QLineEdit *>("edit_default_page_title")->setText("My first site");
        siteDialog.findChild<QLineEdit *>("edit_protection_password")->setText("secret");
        siteDialog.accept();
        // The dialog only hands its values back; they take effect in the project through these two
        // setters, and reach the disk with project.save() further down.
        project.setGeneralSettings(siteDialog.generalSettings());
        project.setLanguages(siteDialog.languages());

        WebPageData *page = project.page("about.wpml", true);
        WebPagePropertiesDlg pageDialog(nullptr, QString(), page, page->pageProperties(), false, QString(),
                                        page->languageDataList());
        pageDialog.findChild<QLineEdit *>("edit_web_title")->setText("About us");
        pageDialog.findChild<QLineEdit *>("edit_page_name")->setText("About-Us");
        pageDialog.accept();
        QCOMPARE(pageDialog.result(), int(QDialog::Accepted));
        // The page takes the texts per language and the page properties separately, so both have
        // to be passed on before it is saved.
        page->setLanguageDataList(pageDialog.languageData());
        page->setPageProperties(pageDialog.pageProperties());
        QVERIFY(page->save());
        QVERIFY(project.save());
    }
    // A second project object reads everything from the files, so values left only in the memory
    // of the first one would be missing.
    WebProject reopened;
    QVERIFY(reopened.open(site, true));
    QCOMPARE(reopened.generalSettings().title(QString()), QString("My first site"));
    QCOMPARE(reopened.generalSettings().accessPassword(), QString("secret"));
    std::unique_ptr<WebPageData> page = reopened.readPage("about.wpml");
    QVERIFY(page);
    // "About-Us" was typed: the name of the page is kept in lower case.
    QCOMPARE(page->customPageName(), QString("about-us"));
    // The empty code asks for the texts of a site without languages, the same code given to the
    // dialogs above. The cast is unchecked and leaves a null result null, so the check after it
    // still catches an absent entry.
    auto *texts = static_cast<LanguageDependantDataPage *>(page->languageDataList().find(QString()));
    QVERIFY(texts);
    QCOMPARE(texts->webTitle(), QString("About us"));
}

int main(int argc, char **argv)
{
    return DialogTestHome::run<TestSmallDialogs>(argc, argv);
}

#include "test_small_dialogs.moc"
