// Pictures of the dialogs for a person to look at: each dialog is shown on a
// fixture and grabbed into PAVOLINE_SCREENSHOT_DIR (skipped when unset).

#include "../DialogTestHome.h"

#include "core/installation/InstallationData.h"
#include "core/files/FileSystemUtil.h"
#include "core/locale/Translators.h"
#include "dialogs/about/UIAbout.h"
#include "dialogs/page/WebPagePropertiesDlg.h"
#include "dialogs/preferences/AppPreferencesDialog.h"
#include "dialogs/profiles/UsersChoiceDlg.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "dialogs/sitechooser/WebSiteChooserDlg.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "FileFixture.h"

#include <QDialogButtonBox>
#include <QAction>
#include <QToolBar>

namespace {

// Read anew at each call. An unset variable gives an empty string, which init() takes as the sign
// to skip.
QString screenshotFolder()
{
    return qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
}

// Saves one picture as name.png in the screenshot folder, which must exist already, since saving a
// pixmap creates no folders. A failed save marks the running test as failed.
void shoot(QWidget *widget, const QString &name)
{
    widget->show();
    // The event loop runs during this wait, so layout and painting are done before the grab.
    QTest::qWait(400);
    QVERIFY(widget->grab().save(screenshotFolder() + "/" + name + ".png"));
    widget->hide();
}

} // namespace

class TestDialogScreens : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, and a skip here skips that function too, so no
    // dialog is built without a folder to save into.
    void init()
    {
        if (screenshotFolder().isEmpty())
            QSKIP("PAVOLINE_SCREENSHOT_DIR is not set");
        loadTranslations(InstallationData::path("datas/languages/app_"), { "en" });
        setCurrentLanguage("en");
    }
    void profileChooser();
    void siteChooser();
    void siteAndPageProperties();
    void preferencesAndAbout();
};

void TestDialogScreens::profileChooser()
{
    // Built before the two user.xml files below are written; the second chooser is a new object
    // built after them, so the two pictures can differ.
    UsersChoiceDlg first(nullptr, nullptr);
    shoot(&first, "profiles_first");
    FileFixture::writeFile(ApplicationSettings::dataFolder() + "demo/user.xml", "<user_settings/>");
    FileFixture::writeFile(ApplicationSettings::dataFolder() + "family/user.xml", "<user_settings/>");
    UsersChoiceDlg normal(nullptr, nullptr);
    shoot(&normal, "profiles_normal");
}

void TestDialogScreens::siteChooser()
{
    QTemporaryDir root;
    const QString models = root.path() + "/library_project/biblio_sites/projects/";
    int hue = 0;
    // Each model gets its own snapshot colour: the hue runs 80, 160, 240, 320. A fifth name would
    // reach 400, beyond the 359 that QColor::fromHsv accepts.
    for (const char *name : { "empty", "agency", "restaurant", "portfolio" }) {
        hue += 80;
        const QString folder = models + name;
        FileFixture::writeFile(folder + "/web_project.xml", "<web_project/>");
        WebProject model;
        QVERIFY(model.open(folder + "/", true));
        model.addPage(std::make_unique<WebPageData>(&model, "index.wpml"))->save();
        model.context().setHomePage("index.wpml");
        QVERIFY(model.save());
        QImage snapshot(400, 300, QImage::Format_RGB32);
        snapshot.fill(QColor::fromHsv(hue, 90, 230));
        // QImage::save creates no folders, so the snapshot's folder has to be made first.
        FileSystemUtil::createPathFolders(model.page("index.wpml", true)->snapshotFilePath());
        snapshot.save(model.page("index.wpml", true)->snapshotFilePath());
    }
    const QString previousRoot = InstallationData::dataRoot();
    // The data root is shared by the whole process. The dialog lives in its own block so that it
    // is gone before the former root is put back.
    InstallationData::setDataRoot(root.path());
    {
        WebSiteChooserDlg dialog(nullptr, "Create a new site");
        shoot(&dialog, "site_chooser");
    }
    InstallationData::setDataRoot(previousRoot);
}

void TestDialogScreens::siteAndPageProperties()
{
    setSupportedLanguages({ "en", "fr", "de" });
    QTemporaryDir dir;
    WebProject project;
    project.context().setFolder(dir.path() + "/");
    project.languages().setLanguageCodes({ "en", "fr" });
    project.languages().setMultilanguage(true);
    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, "index.wpml"));
    page->save();
    // A master page beside the index page, so that the site holds both kinds when the dialogs
    // open.
    project.addPage(std::make_unique<WebPageData>(&project, "t.wtml"))->save();
    {
        WebSitePropertiesDlg dialog(nullptr, QString(), project.generalSettings(), project.languages(), "en");
        const QList<QAction *> actions = dialog.findChild<QToolBar *>()->actions();
        // Each toolbar action is triggered in turn and its index goes into the file name,
        // site_properties_0 first, so an action added to the toolbar gets its picture with no
        // change here.
        for (int i = 0; i < actions.size(); ++i) {
            actions.at(i)->trigger();
            shoot(&dialog, QString("site_properties_%1").arg(i));
        }
    }
    {
        WebPagePropertiesDlg dialog(nullptr, QString(), page, page->pageProperties(), true, "en",
                                    page->languageDataList());
        const QList<QAction *> actions = dialog.toolBar()->actions();
        for (int i = 0; i < actions.size(); ++i) {
            actions.at(i)->trigger();
            shoot(&dialog, QString("page_properties_%1").arg(i));
        }
    }
}

void TestDialogScreens::preferencesAndAbout()
{
    {
        AppPreferencesDialog dialog;
        const QList<QAction *> actions = dialog.findChild<QToolBar *>()->actions();
        for (int i = 0; i < actions.size(); ++i) {
            actions.at(i)->trigger();
            shoot(&dialog, QString("preferences_%1").arg(i));
        }
    }
    UIAbout about;
    shoot(&about, "about");
}

int main(int argc, char **argv)
{
    return DialogTestHome::run<TestDialogScreens>(argc, argv);
}

#include "test_dialog_screens.moc"
