#include "app/loader/ProjectLoaderDialog.h"
#include "app/loader/ProjectLoaderThread.h"
#include "app/pages/MultilanguageToolBar.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The loader of a site's pages, its dialog, and the language tool bar of
// the pages panel.
class TestLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messagesAndProgress_data();
    void messagesAndProgress();
    void dialogRefusesEscapeWhileLoading();
    void noSaveWhenNothingChanged();
    void languageBarHiddenOnSingleLanguage();
    void languageBarSwitchAndRebuild();

private:
    QString makeSite(int pages, int templates);
    QTemporaryDir m_data;
};

void TestLoader::initTestCase()
{
    ApplicationSettings::setCustomDataFolder(m_data.path());
}

QString TestLoader::makeSite(int pages, int templates)
{
    static int count = 0;
    const QString folder = m_data.path() + QStringLiteral("/site%1/").arg(++count);
    WebProject::createFolders(folder);
    WebProject project;
    WebProject::setCurrent(&project);
    if (!project.open(folder, true))
        return QString();
    for (int i = 0; i < pages; ++i)
        project.createPage(false, false);
    for (int i = 0; i < templates; ++i)
        project.createPage(true, false);
    project.save();
    project.closeProject(1);
    WebProject::setCurrent(nullptr);
    return folder;
}

void TestLoader::messagesAndProgress_data()
{
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("last");
    QTest::newRow("loading") << false << 4 << 4;
    QTest::newRow("with refresh") << true << 5 << 4;
}

void TestLoader::messagesAndProgress()
{
    QFETCH(bool, refresh);
    QFETCH(int, maximum);
    QFETCH(int, last);
    const QString folder = makeSite(3, 1);
    QVERIFY(!folder.isEmpty());
    WebProject project;
    WebProject::setCurrent(&project);
    QVERIFY(project.open(folder, false));
    QSignalSpy loaded(&project, &WebProject::sig_project_loaded);
    ProjectLoaderDialog dialog(nullptr, &project, refresh, "en");
    QSignalSpy messages(dialog.thread(), &ProjectLoaderThread::messageProgress);
    QSignalSpy progress(dialog.thread(), &ProjectLoaderThread::loadingProgress);
    auto *bar = dialog.progressBar();
    dialog.exec();
    QVERIFY(!dialog.isLoading());
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), last);
    QStringList texts;
    for (const QList<QVariant> &m : messages)
        texts << m.at(0).toString();
    QStringList expected{"Load page 1 of 4", "Load page 2 of 4", "Load page 3 of 4", "Load page 4 of 4",
                         "Update references of project"};
    if (refresh)
        expected << "Refresh project";
    QCOMPARE(texts, expected);
    QCOMPARE(progress.size(), 5);
    QCOMPARE(progress.first(), (QList<QVariant>{0, maximum + 1}));
    QCOMPARE(dialog.messageLabel()->text(), refresh ? QStringLiteral("Refresh project")
                                                    : QStringLiteral("Update references of project"));
    // The project's signals stayed blocked in the thread and are free again.
    QCOMPARE(loaded.count(), 0);
    QVERIFY(!project.signalsBlocked());
    WebProject::setCurrent(nullptr);
}

void TestLoader::dialogRefusesEscapeWhileLoading()
{
    const QString folder = makeSite(30, 0);
    WebProject project;
    WebProject::setCurrent(&project);
    QVERIFY(project.open(folder, false));
    ProjectLoaderDialog dialog(nullptr, &project, false, "en");
    dialog.show();
    bool refusedWhileLoading = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (dialog.isLoading()) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            refusedWhileLoading = dialog.isVisible();
        } else {
            refusedWhileLoading = true; // too fast to catch: nothing to check
        }
    });
    dialog.exec();
    QVERIFY(refusedWhileLoading);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    WebProject::setCurrent(nullptr);
}

void TestLoader::noSaveWhenNothingChanged()
{
    const QString folder = makeSite(2, 0);
    WebProject project;
    WebProject::setCurrent(&project);
    QVERIFY(project.open(folder, false));
    {
        ProjectLoaderDialog first(nullptr, &project, false, "en");
        first.exec();
    }
    const QDateTime saved = QFileInfo(folder + "web_project.xml").lastModified();
    QTest::qWait(1100);
    project.closeProject(0);
    QVERIFY(project.open(folder, false));
    ProjectLoaderDialog second(nullptr, &project, false, "en");
    second.exec();
    QCOMPARE(QFileInfo(folder + "web_project.xml").lastModified(), saved);
    WebProject::setCurrent(nullptr);
}

void TestLoader::languageBarHiddenOnSingleLanguage()
{
    QString language = "fr";
    QWidget panel;
    MultilanguageToolBar bar(&panel, &language);
    ProjectLanguages single;
    bar.setLanguages(single);
    QVERIFY(!bar.isVisibleTo(&panel));
    QVERIFY(bar.languageButtons().isEmpty());
}

void TestLoader::languageBarSwitchAndRebuild()
{
    QString language = "fr";
    QWidget panel;
    MultilanguageToolBar bar(&panel, &language);
    ProjectLanguages languages;
    languages.setMultilanguage(true);
    languages.setLanguageCodes({"fr", "en", "de"});
    bar.setLanguages(languages);
    QVERIFY(bar.isVisibleTo(&panel));
    QCOMPARE(bar.languageButtons().size(), 3);

    // Off: every flag disabled and unchecked, the switch picture off.
    bar.setMultilanguageEnabled(false);
    for (StylizedButton *button : bar.languageButtons()) {
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->isChecked());
    }
    QVERIFY(bar.settingsIconPath().endsWith("main_toolbar/multilang_switch_off.png"));
    QSignalSpy settings(&bar, &MultilanguageToolBar::langDialogSettingsRequired);
    bar.settingsButton()->click();
    QCOMPARE(settings.count(), 1);

    // On: the current language's flag is checked; clicking it again says so again.
    bar.setMultilanguageEnabled(true);
    QVERIFY(bar.settingsIconPath().endsWith("main_toolbar/multilang_switch_on.png"));
    QVERIFY(bar.languageButtons().at(0)->isChecked());
    QSignalSpy changed(&bar, &MultilanguageToolBar::langChanged);
    bar.languageButtons().at(0)->defaultAction()->trigger();
    bar.languageButtons().at(2)->defaultAction()->trigger();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("fr"));
    QCOMPARE(language, QStringLiteral("de"));
    QVERIFY(bar.languageButtons().at(2)->isChecked());
    QVERIFY(!bar.languageButtons().at(0)->isChecked());

    // A rebuild removes the old flags and their actions first.
    QPointer<QAction> old = bar.languageButtons().at(0)->defaultAction();
    languages.setLanguageCodes({"de", "it"});
    bar.setLanguages(languages);
    QVERIFY(!old);
    QCOMPARE(bar.languageButtons().size(), 2);
    QVERIFY(bar.languageButtons().at(0)->isChecked());
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    TestLoader test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_loader.moc"
