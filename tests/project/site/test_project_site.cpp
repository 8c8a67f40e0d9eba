/*
 * Checks the life of a site in a WebProject: opening a folder or a project file, saving, closing,
 * raising it to the current version and passing signals on to the window and the page view. Tests
 * that store a site read it back twice over, as raw XML text for its form and through a second
 * WebProject for its values. Whether a site is open governs much of this: after an open that
 * fails, saving and closing must write nothing. The remaining tests work on settings in memory or
 * on the installed version record.
 */
#include "project/core/WebProject.h"
#include "project/core/ProjectPageView.h"
#include "project/core/WebProjectSignals.h"

#include "core/installation/VersionInfo.h"
#include "model/sitedata/UsedFonts.h"
#include "model/sitedata/SiteDataFile.h"
#include "model/language/LanguageDependantDataProject.h"
#include "project/libraries/WebLibraries.h"

#include "TestTools.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty string as an empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString &path, const QString &text)
{
    // Missing folders are made first, so tests can write into a site folder that does not exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A write of zero bytes counts as success, since only a negative result means failure. The
    // file is closed when the function returns, so the text can be read straight away.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

QStringList childNames(const QString &path)
{
    QDomDocument document;
    QFile file(path);
    // A missing or malformed file gives a single made-up name, so a comparison fails with readable
    // text and an error cannot pass for a root without children.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {QStringLiteral("<unreadable>")};
    QStringList names;
    // Only the direct children of the root are listed, in file order, which lets a test fix the
    // order of the sections.
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

QString projectFile(const QString &body)
{
    // The body follows the root tag directly, without a line break, unlike the layout a save
    // produces.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<web_project>") + body
           + QStringLiteral("</web_project>\n");
}

// Stands in for the main window and the page view: records what reaches them
// and answers the questions as told.
class Receiver : public QObject, public ProjectMainWindow, public ProjectPageView
{
    Q_OBJECT
public:
    // Calls are noted in the order they arrive, so a comparison of the whole list also catches
    // extra or misplaced ones.
    QStringList calls;
    bool acceptClosing = true;
    bool saveOnClosing = false;

    void onPageSaved(const QString &id) override { calls << "saved " + id; }
    // Title and text are run together without a separator, so an empty title leaves just "warning
    // " and the text.
    void displayWarning(const QString &title, const QString &text) override { calls << "warning " + title + text; }
    void onWebProject_closed() override { calls << "closed"; }
    void onWebProject_reading_page(WebPageData *) override { calls << "reading"; }
    void onWebProject_error_reading_page(const QString &id) override { calls << "error reading " + id; }
    void onWebProject_error_occured(const QString &) override { calls << "error"; }
    void onWebProject_saving_page(WebPageData *, bool) override { calls << "saving"; }
    void onWebProject_create_new_page(WebPageData *, bool, bool &) override { calls << "create"; }
    void onConfirmationClosingCurrentPage(bool &accept, bool &save) override
    {
        calls << "confirm closing";
        accept = acceptClosing;
        save = saveOnClosing;
    }
    void onConfirmationDeleteCurrentPage(const QString &, bool &accept) override
    {
        calls << "confirm delete";
        // Deleting is refused whatever value came in, so a caller that passes true can see the
        // answer change it.
        accept = false;
    }
};

} // namespace

class TestProjectSite : public QObject
{
    Q_OBJECT

private slots:
    void openedPaths_data();
    void openedPaths();
    void openWithoutProjectFile();
    void projectFileForm();
    void roundTripThroughClosing();
    void secretsStayEnciphered();
    void openingResetsWhatTheFileLacks();
    void unreadableProjectFileIsReportedAndKeepsTheOldOne();
    void closing();
    void versionUpgrade();
    void elementCache();
    void renderings_data();
    void renderings();
    void messageLanguage_data();
    void messageLanguage();
    void generalSettingsStoredForm();
    void installedVersionRecord();
    void wiring();
};

void TestProjectSite::openedPaths_data()
{
    QTest::addColumn<QString>("relative");   // opened path, below the temporary folder
    QTest::addColumn<QString>("folder");     // expected site folder, below it
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("siteName");
    QTest::newRow("folder without slash") << "demo" << "demo/" << "web_project.xml" << "demo";
    QTest::newRow("folder with slash") << "demo/" << "demo/" << "web_project.xml" << "demo";
    // When a project file is opened, the folder is the one that holds it and the site is named
    // after that folder, not after the file.
    QTest::newRow("project file") << "demo/other.xml" << "demo/" << "other.xml" << "demo";
}

void TestProjectSite::openedPaths()
{
    QFETCH(QString, relative);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QString, siteName);
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QVERIFY(QDir(root).mkpath("demo"));
    // One element is enough to open a site. The stored id makes it possible to tell that this file
    // was really read.
    QVERIFY(writeText(root + "demo/" + fileName,
                      projectFile("<id_modification val=\"stored-id\"/>")));

    WebProject project;
    QVERIFY(project.open(root + relative, false));
    QVERIFY(project.hasOpenSite());
    QCOMPARE(project.context().folder(), root + folder);
    QCOMPARE(project.fileName(), fileName);
    QCOMPARE(project.siteName(), siteName);
    QCOMPARE(project.modificationId(), QStringLiteral("stored-id"));

    // Saving writes back into the file that was read.
    QVERIFY(project.save());
    // The file that was read had no engine level, so finding one proves that the save went to this
    // same path.
    QVERIFY(readText(root + folder + fileName).contains("<version_web_engine val=\"1\"/>"));
    // For the row with other.xml this also checks that saving did not put a second project file
    // under the default name beside it.
    QCOMPARE(QFile::exists(root + "demo/web_project.xml"), fileName == "web_project.xml");
}

void TestProjectSite::openWithoutProjectFile()
{
    QTemporaryDir dir;
    WebProject project;
    // With false an existing project file is required; with true, further down, a missing one
    // means a new site with default settings.
    QVERIFY(!project.open(dir.path(), false));
    QVERIFY(!project.hasOpenSite());
    // No site is open: saving must not put a project file of defaults there.
    QVERIFY(!project.save());
    QVERIFY(!QFile::exists(dir.filePath("web_project.xml")));

    QVERIFY(project.open(dir.path(), true));
    QVERIFY(project.hasOpenSite());
    QVERIFY(!project.languages().isMultilanguage());
    // A site made from nothing renders in HTML.
    QVERIFY(!project.generalSettings().hasWebRenderingFlash);
    QVERIFY(!project.modificationId().isEmpty());
    QCOMPARE(project.elementNames(),
             QStringList({"common_message_container", "market_print_form_php"}));
    QVERIFY(project.save());
    // The 14 sections are those listed by name in projectFileForm().
    QCOMPARE(childNames(dir.filePath("web_project.xml")).size(), 14);
}

void TestProjectSite::projectFileForm()
{
    QTemporaryDir dir;
    WebProject project;
    QVERIFY(project.open(dir.path(), true));
    project.languages().setMultilanguage(true);
    project.languages().setLanguages({"fr", "en"});
    project.context().setHomePage("3.wpml");
    // The published name is set only so that its absence from the saved text can be checked.
    project.context().homePage().setSynchroPublication("index.html");
    // Quotes, an ampersand, angle brackets and a line break, each of which needs escaping inside
    // an attribute.
    project.generalSettings().setGlobalHeadCode("<meta name=\"a\" content=\"x&y\">\n");
    QVERIFY(project.save());

    const QString path = dir.filePath("web_project.xml");
    // The order of the sections is part of the stored form, so adding or moving one means changing
    // this list.
    QCOMPARE(childNames(path),
             QStringList({"multilanguage", "general_settings", "project_context", "resources_files",
                          "fonts_glyphs", "search_index", "sitemap_index", "common_message_container",
                          "market_print_form_php", "site_global_settings_container",
                          "synchro_screenshot_ascreen", "id_modification", "version_tamsorel_used",
                          "version_web_engine"}));
    // An independent parser checks that the file is well-formed, so xmllint has to be installed
    // where the tests run.
    const TestTools::RunResult lint = TestTools::run("xmllint", {"--noout", path});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    const QString text = readText(path);
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<web_project>\n"));
    QVERIFY(text.contains("  <multilanguage>\n    <support_multilanguage val=\"true\"/>\n"
                          "    <languages>\n      <OBJECT val=\"fr\"/>\n      <OBJECT val=\"en\"/>\n"
                          "    </languages>\n  </multilanguage>\n"));
    // The home page is stored with its stamp but never with where it was published.
    QVERIFY(text.contains("  <project_context>\n    <home_page>\n      <type val=\"2\"/>\n"
                          "      <synchro_modification val=\""));
    // The stamp's value is not known beforehand, so the home page element is matched in two
    // pieces, before and after it.
    QVERIFY(text.contains("      <ref val=\"3.wpml\"/>\n    </home_page>\n  </project_context>\n"));
    QVERIFY(!text.contains("index.html"));
    // The sitemap flag goes under both of its keys.
    QVERIFY(text.contains("<google_sitemap_enabled val=\"true\"/>"));
    QVERIFY(text.contains("<sitemap_enabled val=\"true\"/>"));
    // The line break is stored as a character reference, since an XML parser turns a bare line
    // break inside an attribute into a blank.
    QVERIFY(text.contains("<global_head_code val=\"&lt;meta name=&quot;a&quot; content=&quot;x&amp;y&quot;&gt;&#10;\"/>"));
    QVERIFY(text.contains("  <id_modification val=\"" + project.modificationId() + "\"/>\n"));
    QVERIFY(text.endsWith("  <version_web_engine val=\"1\"/>\n</web_project>\n"));
}

void TestProjectSite::roundTripThroughClosing()
{
    QTemporaryDir dir;
    WebProject project;
    QVERIFY(project.open(dir.path(), true));
    project.languages().setMultilanguage(true);
    project.languages().setLanguages({"de", "fr"});
    ProjectGeneralSettings &settings = project.generalSettings();
    settings.setAccessPassword("s\u00e9same");
    settings.setRightClickBlocked(true);
    settings.setSitemapEnabled(false);
    settings.setDefaultMessageLanguage("fr");
    // The settings below have values chosen by hand, so that reading them back cannot be mistaken
    // for falling back on defaults.
    settings.hasWebRenderingFlash = false;
    settings.hasMobileVersion = true;
    settings.screenshotEnabled = true;
    settings.htmlPageEncoding = "iso-8859-1";
    settings.imgFavicon.setRef("icons/fav.png");
    settings.searchIndexation().setIndexOnlyPagesReferencedFromHomePage(true);
    // Passing true creates the entry for a language that has none. The cast is unchecked and
    // relies on project settings keeping their language data in this class.
    static_cast<LanguageDependantDataProject *>(settings.languageData("de", true))->setTitle("Titel");
    project.context().setHomePage("0.wpml");
    // Both stamps are renewed before saving, so that there are known values to look for after
    // reopening.
    project.screenshotStamp().touch();
    project.usedFonts()->touch();
    QVERIFY(project.save());

    const QString modificationId = project.modificationId();
    const QString stamp = project.screenshotStamp().stamp();
    const QString fontsStamp = project.usedFonts()->synchroModification();
    const QString homeStamp = project.context().homePage().synchroModification();
    // The name settings refers to the project's own object, which closing may reset, so a copy is
    // taken for the comparison.
    const ProjectGeneralSettings savedSettings = settings;
    // Mode 0 closes without saving; what is read back below comes from the explicit save above.
    QVERIFY(project.closeProject(0));
    QVERIFY(!project.hasOpenSite());

    WebProject reopened;
    QVERIFY(reopened.open(dir.path(), false));
    QCOMPARE(reopened.siteName(), QDir(dir.path()).dirName());
    QCOMPARE(reopened.languages().languageCodes(), QStringList({"de", "fr"}));
    QVERIFY(reopened.languages().isMultilanguage());
    QVERIFY(reopened.generalSettings().isEqual(savedSettings));
    QCOMPARE(reopened.generalSettings().title("de"), QStringLiteral("Titel"));
    QCOMPARE(reopened.generalSettings().accessPassword(), QStringLiteral("s\u00e9same"));
    QCOMPARE(reopened.context().homePageId(), QStringLiteral("0.wpml"));
    QCOMPARE(reopened.context().homePage().synchroModification(), homeStamp);
    QCOMPARE(reopened.modificationId(), modificationId);
    QCOMPARE(reopened.screenshotStamp().stamp(), stamp);
    QCOMPARE(reopened.screenshotStamp().name(), QStringLiteral("ascreen.jpg"));
    QCOMPARE(reopened.usedFonts()->synchroModification(), fontsStamp);
    // The program version was not set by the test; the saved file carries the number of the
    // installed program.
    QCOMPARE(reopened.programVersion(), VersionInfo::installedNumber());
    QCOMPARE(reopened.webEngineVersion(), WebProject::currentWebEngineVersion);
    QCOMPARE(reopened.mainRendering(), int(WebProject::HtmlRendering));
}

// The site's password and the blog's delete secret are in the project file
// only enciphered, in a file only its owner reads; a file of an earlier
// version that holds them plain still opens with them.
void TestProjectSite::secretsStayEnciphered()
{
    QTemporaryDir dir;
    // The password has letters outside Latin-1, so it comes back intact only if the whole Unicode
    // text is enciphered and not an 8-bit form of it.
    const QString password = QStringLiteral("s\u00e9same-\u043f\u0430\u0440\u043e\u043b\u044c");
    QString identifier;
    {
        WebProject project;
        QVERIFY(project.open(dir.path(), true));
        project.generalSettings().setAccessPassword(password);
        // The identifier is there as soon as a new site is opened. It is kept here to be searched
        // for in the file and compared after reopening.
        identifier = project.webLibraries()->privateIdentifier();
        QVERIFY(!identifier.isEmpty());
        QVERIFY(project.save());
    }
    const QString path = dir.filePath("web_project.xml");
    // The read and write bits of the owner are masked out; whatever is left, such as a right for
    // the group or others, fails the comparison.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFileDevice::Permissions());
    const QString text = readText(path);
    // The plain value is looked for as typed and in its escaped form, because an XML writer might
    // have changed some characters. The next check does the same for the accented part alone, also
    // as a character reference.
    QVERIFY(!text.contains(password) && !text.contains(password.toHtmlEscaped()));
    QVERIFY(!text.contains("s&#233;same") && !text.contains("sésame"));
    QVERIFY(!text.contains(identifier));
    QVERIFY2(text.contains("<access_password encrypted=\"true\""), qPrintable(text));
    QVERIFY2(text.contains("<private_identifier encrypted=\"true\""), qPrintable(text));
    {
        WebProject reopened;
        QVERIFY(reopened.open(dir.path(), false));
        QCOMPARE(reopened.generalSettings().accessPassword(), password);
        QCOMPARE(reopened.webLibraries()->privateIdentifier(), identifier);
    }

    // An earlier version's file, both values plain.
    QString plain = text;
    // Both patterns replace a whole element up to its closing slash, dropping the encrypted mark
    // with it, while the rest of the file stays as it was saved.
    plain.replace(QRegularExpression("<access_password [^>]*/>"), "<access_password val=\"old s&#233;same\"/>");
    plain.replace(QRegularExpression("<private_identifier [^>]*/>"),
                  "<private_identifier val=\"0123456789abcdef0123\"/>");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(plain.toUtf8());
    // The file must be closed before the next project opens it, or buffered text might not be on
    // disk yet.
    file.close();
    WebProject old;
    QVERIFY(old.open(dir.path(), false));
    QCOMPARE(old.generalSettings().accessPassword(), QStringLiteral("old s\u00e9same"));
    QCOMPARE(old.webLibraries()->privateIdentifier(), QStringLiteral("0123456789abcdef0123"));
    QVERIFY(old.save());
    // Saving a site that was read with plain values stores them enciphered, so one save is enough
    // to convert an old file.
    QVERIFY(!readText(path).contains("0123456789abcdef0123"));
}

void TestProjectSite::openingResetsWhatTheFileLacks()
{
    QTemporaryDir dir;
    const QString first = dir.path() + "/first/";
    const QString second = dir.path() + "/second/";
    {
        // The first site gets a value for each thing checked later, so that anything carried over
        // into the second site would show.
        WebProject writer;
        QVERIFY(writer.open(first, true));
        writer.context().setHomePage("home.wpml");
        writer.languages().setLanguages({"it"});
        writer.generalSettings().setAccessPassword("secret");
        // The list of runtime files is filled first, then all its entries are marked, which gives
        // them the stamps collected below.
        writer.webLibraries()->updateFileList();
        writer.webLibraries()->markAllModified();
        QVERIFY(writer.save());
    }
    // An old file: none of the newer elements.
    QVERIFY(writeText(second + "web_project.xml", projectFile("<id_modification val=\"old\"/>")));

    WebProject project;
    QVERIFY(project.open(first, false));
    QCOMPARE(project.context().homePageId(), QStringLiteral("home.wpml"));
    QVERIFY(!project.programVersion().isEmpty());
    QSet<QString> libraryStamps;
    for (const ResourceReference &entry : project.webLibraries()->entries())
        libraryStamps << entry.synchroModification();
    // An entry without a stamp would add an empty string, which would then match any entry of the
    // second site that has no stamp either.
    libraryStamps.remove(QString());
    QVERIFY(!libraryStamps.isEmpty());
    const QString firstStamp = project.screenshotStamp().stamp();

    // The same project object opens the second site without the first being closed, so open()
    // itself has to clear the old state.
    QVERIFY(project.open(second, false));
    QCOMPARE(project.siteName(), QStringLiteral("second"));
    QVERIFY(project.context().homePageId().isEmpty());
    QVERIFY(project.context().homePage().synchroModification().isEmpty());
    QVERIFY(project.languages().languageCodes().isEmpty());
    QVERIFY(project.generalSettings().accessPassword().isEmpty());
    // The version and engine level are missing from the file and must read as empty and 0, not as
    // the first site's values. checkVersions() goes by these to tell an old site.
    QVERIFY(project.programVersion().isEmpty());
    QCOMPARE(project.webEngineVersion(), 0);
    // The runtime files the new site needs, none with the old site's stamps.
    for (const ResourceReference &entry : project.webLibraries()->entries())
        QVERIFY(!libraryStamps.contains(entry.synchroModification()));
    // After the switch the libraries must still point back to this project.
    QCOMPARE(project.webLibraries()->project(), &project);
    QVERIFY(project.screenshotStamp().stamp() != firstStamp);
}

void TestProjectSite::unreadableProjectFileIsReportedAndKeepsTheOldOne()
{
    QTemporaryDir dir;
    const QString site = dir.path() + "/site/";
    // The root element is never closed, so the parser fails after having seen a valid id.
    const QString damaged = "<web_project><id_modification val=\"x\"/>";
    QVERIFY(writeText(site + "web_project.xml", damaged));
    WebProject project;
    QString error;
    QVERIFY(!project.open(site, false, &error)); // not well-formed
    QVERIFY(!project.hasOpenSite());
    // Forced, as the main window opens sites: still not opened, and told why.
    QVERIFY(!project.open(site, true, &error));
    QVERIFY(!project.hasOpenSite());
    QVERIFY2(error.contains(site + "web_project.xml"), qPrintable(error));
    QVERIFY2(error.contains("line 1, column"), qPrintable(error));
    // What would follow in the main window writes nothing.
    QVERIFY(!project.save());
    QVERIFY(!project.closeProject(1));
    QCOMPARE(readText(site + "web_project.xml"), damaged);
    // The folder must hold the project file alone, so no backup, temporary file or new folder may
    // be left by the failed attempts.
    QCOMPARE(QDir(site).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"web_project.xml"});

    // A well-formed file of another kind is no project file either.
    QVERIFY(writeText(site + "other.xml", "<?xml version=\"1.0\"?><page><id_modification val=\"x\"/></page>"));
    QVERIFY(!project.open(site + "other.xml", true, &error));
    // The message quotes the root element that was found, which tells a file of the wrong kind
    // from a damaged one.
    QVERIFY2(error.contains("\"page\""), qPrintable(error));
    QVERIFY(!project.save());
    QCOMPARE(readText(site + "other.xml"), QStringLiteral("<?xml version=\"1.0\"?><page><id_modification val=\"x\"/></page>"));

    // An open site whose project file cannot be replaced: save fails, the
    // folder in its place stays.
    QVERIFY(QFile::remove(site + "web_project.xml"));
    // With the damaged file gone the same forced call succeeds, because there is nothing left that
    // could be overwritten.
    QVERIFY(project.open(site, true));
    QVERIFY(QDir(site).mkdir("web_project.xml"));
    QVERIFY(!project.save());
    QVERIFY(QFileInfo(site + "web_project.xml").isDir());
}

void TestProjectSite::closing()
{
    WebProject project;
    bool accepted = true;
    // The result says whether a site was closed, while accepted says whether anyone objected. With
    // nothing open the first is false and the second stays true.
    QVERIFY(!project.close(2, accepted)); // nothing open
    QVERIFY(accepted);

    QTemporaryDir dir;
    QVERIFY(project.open(dir.path(), true));
    QSignalSpy closed(&project, &WebProject::sig_project_closed);
    QSignalSpy saved(&project, &WebProject::sig_project_saved);
    QVERIFY(project.close(0, accepted));
    QVERIFY(accepted);
    QCOMPARE(closed.count(), 1);
    // The two spies run through the whole test, so the count of 1 further down is the total and
    // belongs to the second close alone.
    QCOMPARE(saved.count(), 0);
    QVERIFY(!QFile::exists(dir.filePath("web_project.xml"))); // mode 0 saves nothing
    QVERIFY(!project.hasOpenSite());

    QVERIFY(project.open(dir.path(), true));
    // Mode 1 saves before closing, which is what first creates the project file here.
    QVERIFY(project.closeProject(1));
    QCOMPARE(saved.count(), 1);
    QVERIFY(QFile::exists(dir.filePath("web_project.xml")));
}

void TestProjectSite::versionUpgrade()
{
    // Without a version record in the installation the comparisons below would have no number to
    // go by, so its absence is reported first.
    QVERIFY2(!VersionInfo::installedNumber().isEmpty(), "the installation's version record");
    QTemporaryDir dir;
    // An older program number, the current engine level and a message file of version 0. The print
    // form is not mentioned at all, which counts as an outdated one as well.
    QVERIFY(writeText(dir.filePath("web_project.xml"),
                      projectFile("<version_tamsorel_used val=\"2.9.1\"/><version_web_engine val=\"1\"/>"
                                  "<common_message_container><version val=\"0\"/></common_message_container>")));
    WebProject project;
    QVERIFY(project.open(dir.path(), false));
    SiteDataFile *messages = project.element("common_message_container");
    QVERIFY(messages);
    const QString before = messages->synchroModification();
    // An order form written before its script found the private folder.
    SiteDataFile *printForm = project.element("market_print_form_php");
    QVERIFY(printForm);
    const QString formBefore = printForm->synchroModification();
    // The result tells whether anything had to be raised. Renewed stamps mark the two files as
    // changed.
    QVERIFY(project.checkVersions());
    QCOMPARE(project.programVersion(), VersionInfo::installedNumber());
    QVERIFY(messages->synchroModification() != before);
    QVERIFY(printForm->synchroModification() != formBefore);
    // Once the stored version equals the content version the form is no longer outdated, so the
    // next check finds nothing to do.
    QCOMPARE(printForm->version(), printForm->contentVersion());
    // Nothing left to do.
    QVERIFY(!project.checkVersions());

    // A site at engine level 0 is raised to the current level once.
    QVERIFY(writeText(dir.filePath("old/web_project.xml"),
                      projectFile("<version_tamsorel_used val=\"" + VersionInfo::installedNumber()
                                  + "\"/>")));
    QVERIFY(project.open(dir.filePath("old"), false));
    QCOMPARE(project.webEngineVersion(), 0);
    QVERIFY(project.checkVersions());
    QCOMPARE(project.webEngineVersion(), WebProject::currentWebEngineVersion);
    QVERIFY(!project.checkVersions());
}

void TestProjectSite::elementCache()
{
    WebProject project;
    QVERIFY(!project.element("common_message_container")); // no site yet
    QTemporaryDir dir;
    QVERIFY(project.open(dir.path(), true));
    SiteDataFile *messages = project.element("common_message_container");
    QVERIFY(messages);
    // The optional second argument asks for a class as well: the right one gives the very same
    // object, another one gives null instead of an object of the wrong type.
    QCOMPARE(project.element("common_message_container", messages->className()), messages);
    QVERIFY(!project.element("common_message_container", "SitemapFile"));
    QVERIFY(!project.element("nothing"));
    QCOMPARE(project.element("market_print_form_php")->fileName(),
             QStringLiteral("tmsrl_market_print_form.php"));
    QCOMPARE(project.usedFonts()->fileName(), QStringLiteral("tmsrl_fonts.swf"));

    const QString before = messages->synchroModification();
    QVERIFY(project.updateElement("common_message_container"));
    QVERIFY(messages->synchroModification() != before);
    // An unknown name is reported by false, and a known one has its stamp renewed.
    QVERIFY(!project.updateElement("nothing"));
}

void TestProjectSite::renderings_data()
{
    QTest::addColumn<bool>("flash");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<int>("main");
    QTest::addColumn<int>("secondary");
    // The figures are 2 for Flash and 1 for HTML, and 0 means that there is no second rendering.
    QTest::newRow("flash") << true << false << 2 << 0;
    QTest::newRow("flash and mobile") << true << true << 2 << 1;
    QTest::newRow("html") << false << false << 1 << 0;
    QTest::newRow("html, mobile flag ignored") << false << true << 1 << 0;
}

void TestProjectSite::renderings()
{
    QFETCH(bool, flash);
    QFETCH(bool, mobile);
    QFETCH(int, main);
    QFETCH(int, secondary);
    WebProject project;
    project.generalSettings().hasWebRenderingFlash = flash;
    project.generalSettings().hasMobileVersion = mobile;
    QCOMPARE(project.mainRendering(), main);
    QCOMPARE(project.secondaryRendering(), secondary);
    QCOMPARE(project.hasFlashRendering(), flash);
    // HTML is there either as the main rendering or as the mobile version beside Flash. Flash
    // without mobile is the one row where it is missing.
    QCOMPARE(project.hasHtmlRendering(), !flash || mobile);
}

void TestProjectSite::messageLanguage_data()
{
    QTest::addColumn<bool>("multilingual");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("defaultLanguage");
    QTest::addColumn<QString>("expected");
    // The default en is not among fr, de, so the first code is taken. In the next row the default
    // de is in the list and wins, although it is not the first.
    QTest::newRow("multilingual, default elsewhere") << true << QStringList{"fr", "de"} << "en" << "fr";
    QTest::newRow("multilingual, default among them") << true << QStringList{"fr", "de"} << "de" << "de";
    QTest::newRow("single language") << false << QStringList{} << "de" << "de";
    // The codes count only on a multilingual site: fr is in the list, yet the default it is used.
    QTest::newRow("codes of a site not multilingual") << false << QStringList{"fr"} << "it" << "it";
}

void TestProjectSite::messageLanguage()
{
    QFETCH(bool, multilingual);
    QFETCH(QStringList, codes);
    QFETCH(QString, defaultLanguage);
    QFETCH(QString, expected);
    WebProject project;
    project.languages().setMultilanguage(multilingual);
    project.languages().setLanguages(codes);
    project.generalSettings().setDefaultMessageLanguage(defaultLanguage);
    QCOMPARE(project.messageLanguage(), expected);
}

void TestProjectSite::generalSettingsStoredForm()
{
    // Keys of earlier versions: the later sitemap key wins, an old head code
    // replaces the current one when it is not empty.
    ProjectGeneralSettings settings;
    QVERIFY(settings.fromXml("<s><google_sitemap_enabled val=\"true\"/><sitemap_enabled val=\"false\"/>"
                             "<global_head_code val=\"new\"/><google_sitemaps_code val=\"old\"/></s>", "s"));
    QVERIFY(!settings.isSitemapEnabled());
    QCOMPARE(settings.globalHeadCode(), QStringLiteral("old"));
    // The same object reads a second text. Its old key is empty and the current key is absent, so
    // the head code stays as the first text left it.
    QVERIFY(settings.fromXml("<s><google_sitemaps_code val=\"\"/></s>", "s"));
    QCOMPARE(settings.globalHeadCode(), QStringLiteral("old"));
    // The old key is understood when reading but not written again, so a saved site holds the
    // current key only.
    QVERIFY(!settings.toXml("s").contains("google_sitemaps_code"));

    // Defaults of a new site.
    const ProjectGeneralSettings fresh;
    QVERIFY(fresh.hasWebRenderingFlash && !fresh.hasMobileVersion && fresh.isSitemapEnabled());
    QVERIFY(fresh.screenshotAuto && !fresh.screenshotEnabled && fresh.compressXmlDatas);
    QVERIFY(fresh.usePatchFfToOpenLink && !fresh.forceTextVectorization);
    QCOMPARE(fresh.htmlPageEncoding, QStringLiteral("utf-8"));
    QVERIFY(fresh.title("fr").isEmpty());
    // Asking for a title must not create an entry as a side effect: after title("fr") there is
    // still no language data for fr.
    QVERIFY(!fresh.findLanguageData("fr"));
}

void TestProjectSite::installedVersionRecord()
{
    VersionInfo record;
    QVERIFY(record.loadInstalled());
    QVERIFY(record.isValid());
    // For the installed record the displayed text is the bare number, with nothing added.
    QCOMPARE(record.versionText(), record.number());

    VersionInfo entry;
    // An empty os element does not make the entry invalid, and a notification value of 1 reads as
    // true.
    QVERIFY(entry.fromXml("<v><edition val=\"premium_edition\"/><auto_notification val=\"1\"/>"
                          "<os val=\"\"/><number val=\"3.12.7\"/></v>", "v"));
    QVERIFY(entry.isValid() && entry.autoNotification());
    QCOMPARE(entry.versionText(), QStringLiteral("3.12.7"));
    // Reading and validity are separate: fromXml() succeeds for this entry and the next, and only
    // isValid() turns them down. Callers have to check both.
    QVERIFY(entry.fromXml("<v><edition val=\"premium_edition\"/><number val=\"4.0.0\"/></v>", "v"));
    QVERIFY(!entry.isValid());
    QVERIFY(entry.fromXml("<v><edition val=\"free\"/><number val=\"1.0.0\"/></v>", "v"));
    QVERIFY(!entry.isValid());
}

void TestProjectSite::wiring()
{
    WebProject project;
    // One class plays both parts, and its two objects keep separate lists, which show who was
    // called.
    Receiver window;
    Receiver view;
    QVERIFY(connectWebProjectSignals(&project, &window, &view));

    bool accept = true;
    bool save = false;
    // The answers are the opposite of the values sent, true and false, so both variables must be
    // changed by the receiver. That works only if the slots have run by the time emit returns, as
    // in a direct connection.
    view.acceptClosing = false;
    view.saveOnClosing = true;
    emit project.sig_ConfirmationClosingCurrentPage(accept, save);
    QVERIFY(!accept);
    QVERIFY(save);
    // An assignment yields the variable itself in C++, so accept is set to true again and passed
    // by reference in one go; the receiver's refusal then turns it to false.
    emit project.sig_ConfirmationDeletePage("a.wpml", accept = true);
    QVERIFY(!accept);
    emit project.sig_page_saved("a.wpml");
    emit project.sig_sendWarning("", "page_referenced_in_site");
    emit project.sig_project_closed();
    // The window hears of saved pages and warnings, the view of the two questions and the closing.
    // As the lists are compared whole, a signal reaching both or the wrong one fails.
    QCOMPARE(window.calls, QStringList({"saved a.wpml", "warning page_referenced_in_site"}));
    QCOMPARE(view.calls, QStringList({"confirm closing", "confirm delete", "closed"}));
}

// Receiver and the test class both have Q_OBJECT in this source file, so the moc output has to be
// included below both of them.
QTEST_MAIN(TestProjectSite)
#include "test_project_site.moc"
