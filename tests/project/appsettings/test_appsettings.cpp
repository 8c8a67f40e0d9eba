/*
 * Checks where the application settings live on disk, what a save writes to their XML file and
 * what a load brings back, along with the static helpers for logins, image formats and generated
 * file names. main redirects the process into a temporary home, names the application and runs the
 * test object. The custom data folder is kept in a per-user store and not in a settings object, so
 * it outlives the test that set it. Qt Test therefore runs init before each test function and each
 * data row, to start again from an empty Documents folder and no custom folder.
 */
#include "TestTools.h"
#include "project/settings/ApplicationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "core/platform/PlatformFunctions.h"

namespace {

// HOME and XDG_CONFIG_HOME point into this folder before the application
// object exists, so Documents and the per-user store are the test's own.
QTemporaryDir *homeFolder()
{
    // Created on the first call, which main makes, and destroyed at program exit, when
    // QTemporaryDir deletes the folder with its contents.
    static QTemporaryDir dir;
    return &dir;
}

QString documents()
{
    return homeFolder()->path() + "/Documents/";
}

// Returns an empty array for a file that cannot be opened, so a missing file looks like an empty
// one. The key order check in freshSettingsSaveEveryKey then fails on its first key.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A custom folder stored by an earlier row would otherwise still decide dataFolder() in
        // the next one.
        userSettingsStore()->remove("custom_data_folder");
        // This also removes a Tamsorel3 folder made by an earlier row, whose mere presence changes
        // the default data folder.
        QDir(documents()).removeRecursively();
        QVERIFY(QDir().mkpath(documents()));
    }

    // The rows fix the precedence: a custom folder wins over an existing legacy folder, which wins
    // over the folder named after the application. A custom path is also cleaned and closed with
    // one slash, so "/data//mine/./x/" gives "/data/mine/x/".
    void dataFolderRule_data()
    {
        QTest::addColumn<QString>("custom");
        QTest::addColumn<bool>("legacyExists");
        QTest::addColumn<QString>("expected"); // "~" stands for Documents
        QTest::newRow("application name") << "" << false << "~PavolineTest/";
        QTest::newRow("legacy folder") << "" << true << "~Tamsorel3/";
        QTest::newRow("custom without slash") << "/data/mine" << true << "/data/mine/";
        QTest::newRow("custom cleaned") << "/data//mine/./x/" << false << "/data/mine/x/";
    }
    void dataFolderRule()
    {
        QFETCH(QString, custom);
        QFETCH(bool, legacyExists);
        QFETCH(QString, expected);
        // An empty value stands for a custom folder that was never set, so the setter is not
        // called at all.
        if (!custom.isEmpty())
            ApplicationSettings::setCustomDataFolder(custom);
        if (legacyExists)
            QVERIFY(QDir().mkpath(documents() + "Tamsorel3"));
        // documents() already ends in a slash, so "~Tamsorel3/" becomes the Documents path
        // followed by "Tamsorel3/".
        expected.replace("~", documents());
        QCOMPARE(ApplicationSettings::dataFolder(), expected);
        QCOMPARE(ApplicationSettings::settingsFilePath(), expected + "settings.xml");
    }

    // Follows one settings object through its defaults, a first save, the order and form of the
    // written elements, and a second save that another object loads.
    void freshSettingsSaveEveryKey()
    {
        ApplicationSettings settings;
        QVERIFY(settings.load()); // nothing there: defaults stay
        QVERIFY(settings.isSpellcheckerEnabled());
        QCOMPARE(settings.globalFtpTimeout(), 12);
        QCOMPARE(settings.frameworkComponentSettings().gridStep(), 20);
        QCOMPARE(settings.frameworkComponentSettings().gridSensibility(), 5);
        QVERIFY(settings.frameworkComponentSettings().isComponentAttractionEnabled());
        QVERIFY(settings.isLocalFlashPlayerTrustEnabled());
        QCOMPARE(settings.maxImportSize(), 1024);
        QCOMPARE(settings.defaultQuality(), 80);
        QCOMPARE(settings.imageSettings().dropFormat(), QString("jpeg"));

        // The length is given because the array is binary data. The second escape ends at "g",
        // which is no hexadecimal digit, so the five bytes are 1, 2, "g", "e" and "o".
        settings.setWindowGeometry(QByteArray("\x01\x02geo", 5));
        settings.setLastUpdateCheck(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        settings.inspectorPosition = QPoint(-3, 40);
        QVERIFY(settings.ensureSaved());
        const QString path = ApplicationSettings::settingsFilePath();
        const QByteArray text = readFile(path);
        const QStringList order{"recent_user", "app_window_geo", "app_window_state", "enable_spellchecker",
                                "application_language", "application_style",
                                "last_successfull_checking_update", "global_ftp_timeout", "image_settings",
                                "flash_vectorisation_settings", "framework_component_settings",
                                "debug_z_index", "enabled_LocalFlashPlayerTrust", "inspector_position"};
        // Each key must start after the one before it. A missing key gives -1, which is never
        // greater than last, so absence fails the same check as a wrong order.
        qsizetype last = -1;
        for (const QString &key : order) {
            const qsizetype at = text.indexOf("<" + key.toLatin1());
            QVERIFY2(at > last, qPrintable(key));
            last = at;
        }
        // A browser that was never set leaves no element, and the custom data folder belongs to
        // the per-user store rather than to this file.
        QVERIFY(!text.contains("internet_browser"));
        QVERIFY(!text.contains("custom_application_data_folder"));

        REQUIRE_TOOL("xmllint");
        // Reads the file with a separate XML tool, so a mistake shared by the program's own writer
        // and reader cannot hide. Trimming drops the line end that the tool prints.
        auto xpath = [&](const QString &expr) {
            return TestTools::run("xmllint", {"--xpath", expr, path}).out.trimmed();
        };
        // The geometry is stored as Base64: the bytes 01 02 67 give "AQJn" and the last two, 65
        // 6f, give "ZW8=".
        QCOMPARE(xpath("string(/application_settings/app_window_geo/@val)"), QByteArray("AQJnZW8="));
        QCOMPARE(xpath("string(/application_settings/last_successfull_checking_update/@val)"),
                 QByteArray("2024-05-06T07:08:09"));
        QCOMPARE(xpath("string(/application_settings/inspector_position/@x)"), QByteArray("-3"));
        QCOMPARE(xpath("string(/application_settings/image_settings/default_quality/@val)"),
                 QByteArray("80"));

        // Set only now, because the first save had to show that an unset browser is left out.
        settings.setInternetBrowser("/usr/bin/browser");
        QVERIFY(settings.save());
        ApplicationSettings read;
        // A different value is put in first, so a load that skipped the element would leave
        // "other" and fail the comparison.
        read.setInternetBrowser("other");
        QVERIFY(read.load());
        QCOMPARE(read.internetBrowser(), QString("/usr/bin/browser"));
        QCOMPARE(read.windowGeometry(), settings.windowGeometry());
        QCOMPARE(read.lastUpdateCheck(), settings.lastUpdateCheck());
        QCOMPARE(read.inspectorPosition, QPoint(-3, 40));
    }

    // An older settings file may name the custom folder itself. Loading it copies that path to the
    // per-user store, and dataFolder() follows at once, with a slash added.
    void legacyDataFolderMovesToStore()
    {
        // Taken before the load, since the load changes the data folder and with it this path.
        const QString path = ApplicationSettings::settingsFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><application_settings>"
                   "<custom_application_data_folder val=\"/moved/here\"/>"
                   "<debug_z_index val=\"true\"/></application_settings>");
        // Closing flushes the buffered text, so the load below reads the whole document.
        file.close();
        ApplicationSettings settings;
        QVERIFY(settings.load());
        QCOMPARE(userSettingsStore()->value("custom_data_folder").toString(), QString("/moved/here"));
        QCOMPARE(ApplicationSettings::dataFolder(), QString("/moved/here/"));
        QVERIFY(ApplicationSettings::isDebugStackingShown());
        // The flag is static and shared by the whole process, and init does not reset it, so it is
        // put back here for the tests that follow.
        ApplicationSettings::setDebugStackingShown(false);
    }

    void saveReportsFailure()
    {
        // The data folder lies under a plain file: nothing can be written.
        QFile blocker(documents() + "blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ApplicationSettings::setCustomDataFolder(documents() + "blocker/data");
        ApplicationSettings settings;
        QVERIFY(!settings.save());
        // The failed save must not mark the settings as saved, so ensureSaved has to report the
        // failure as well.
        QVERIFY(!settings.ensureSaved());
    }

    // A login is a folder that holds user.xml and whose name does not start with "~" or ".". The
    // result is sorted, although "bob" is created before "Alice".
    void userLogins()
    {
        ApplicationSettings::setCustomDataFolder(documents() + "data");
        for (const char *name : {"bob", "Alice", "~removed", ".hidden", "carol"}) {
            QVERIFY(QDir().mkpath(documents() + "data/" + name));
            QFile profile(documents() + "data/" + name + "/user.xml");
            QVERIFY(profile.open(QIODevice::WriteOnly));
        }
        // Folders that hold no profile: the released catalogues, an empty one.
        QVERIFY(QDir().mkpath(documents() + "data/languages"));
        QFile catalogue(documents() + "data/languages/app_fr.qm");
        QVERIFY(catalogue.open(QIODevice::WriteOnly));
        QVERIFY(QDir().mkpath(documents() + "data/empty"));
        // A plain file directly in the data folder must not be listed as a login.
        QFile file(documents() + "data/settings.xml");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(ApplicationSettings::userLogins(), QStringList({"Alice", "bob", "carol"}));
    }

    void imageFormats()
    {
        const QStringList formats = ApplicationSettings::readableImageFormats();
        QVERIFY(formats.contains("jpeg"));
        // Exact counts, because an alias listed twice would still pass a contains check.
        QCOMPARE(formats.count("jpg"), 1);
        QCOMPARE(formats.count("jpe"), 1);
        QVERIFY(ApplicationSettings::imageFileFilter().startsWith("*."));
        // The leading semicolon checks the separator between patterns, and it means that png is
        // not the first entry.
        QVERIFY(ApplicationSettings::imageFileFilter().contains(";*.png"));
        QCOMPARE(ApplicationSettings::writableImageFormats(), QStringList({"JPEG", "PNG"}));
    }

    void recordHelpers()
    {
        ImageImportSettings image;
        // A null format name falls back to "JPEG".
        image.setDropOptions(true, QString());
        QCOMPARE(image.dropFormat(), QString("JPEG"));
        QVERIFY(image.openDialogOnDrop());

        FrameworkComponentSettings grid;
        grid.setMagneticGrid(true, 33, 7);
        // While the grid is off both getters answer -1, but the step 33 and sensibility 7 are
        // remembered.
        grid.setMagneticGrid(false);
        QCOMPARE(grid.gridStep(), -1);
        QCOMPARE(grid.gridSensibility(), -1);
        // Passing -1 keeps the remembered value, so switching the grid on again brings back 33 and
        // 7.
        grid.setMagneticGrid(true, -1, -1);
        QCOMPARE(grid.gridStep(), 33);
        QCOMPARE(grid.gridSensibility(), 7);
    }

    // The rows that must not match guard the user's own files: a known prefix counts only at the
    // start of the name, and "tamsorel_a.bmp" shows that a familiar beginning alone is not enough.
    void generatedFilesPattern_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("page") << "tmsrl_7_en.html" << true;
        QTest::newRow("bare prefix") << "tmsrl_" << true;
        QTest::newRow("private folder") << "tamsorel_private/x.php" << true;
        QTest::newRow("thumbnail") << "th_tmsrl_a.png" << true;
        QTest::newRow("loader") << "pv_loading.gif" << true;
        QTest::newRow("script") << "quorvel_menu.js" << true;
        QTest::newRow("dot is literal") << "quorvelXpng" << false;
        QTest::newRow("user page") << "index.html" << false;
        QTest::newRow("prefix inside") << "my_tmsrl_x.html" << false;
        QTest::newRow("user image") << "tamsorel_a.bmp" << false;
    }
    void generatedFilesPattern()
    {
        QFETCH(QString, name);
        QFETCH(bool, matches);
        const QString pattern = ApplicationSettings::generatedFilesPattern();
        // Anchoring makes the pattern cover the whole name; without it "my_tmsrl_x.html" could
        // match from its middle.
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
        QCOMPARE(re.match(name).hasMatch(), matches);
        // The same answer from an independent engine.
        const auto result = TestTools::run(TestTools::python3(),
                                           {"-c", "import re,sys; print(bool(re.fullmatch(sys.argv[1], sys.argv[2])))",
                                            pattern, name});
        QCOMPARE(result.out.trimmed(), matches ? QByteArray("True") : QByteArray("False"));
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir *home = homeFolder();
    qputenv("HOME", home->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home->path() + "/config").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home->path() + "/Documents").toLocal8Bit());
    QCoreApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    // This name becomes the default data folder, which the "application name" row expects as
    // "PavolineTest/".
    app.setApplicationName("PavolineTest");
    TestAppSettings test;
    // qExec returns a nonzero value when a test fails, and that becomes the exit status.
    return QTest::qExec(&test, argc, argv);
}
#include "test_appsettings.moc"
