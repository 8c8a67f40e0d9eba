/*
 * Checks WebLibraries, the list of runtime files that a site publishes beside its pages. The tests
 * follow the list through its life: updateFileList() or fromXml() fits it to the project's
 * settings, resolveVersions() points the stamps at numbered copies in the installation,
 * markAllModified() renews the stamps, and copyFiles() writes the files through a
 * ProjectGeneration. The installation is a temporary folder that install() fills and most tests
 * share, while each test makes its own WebProject. StubGeneration replaces the decision on what is
 * unchanged, except in the test of that decision itself.
 */
#include "core/installation/InstallationData.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "PublicationBuild.h"
#include "FileFixture.h"
#include "TestTools.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The order inside these lists matters: the tests join them and compare the result with the file
// list entry by entry.
const QStringList alwaysOutside{ "flash/swf/tmsrl_tamsorel.swf", "flash/video/tmsrl_resources.swf",
                                 "common/css/quorvel.css", "common/png/quorvel.png" };
// Needed for a Flash rendering only. They are also the pair that is added at the end again when
// Flash is switched back on.
const QStringList flashFiles{ "common/js/quorvel.js", "bloglike/php/tamblog.php" };
const QString swfObject = "lite/swfobject/pv_swfobject.js";
// Every site's script for pages under a password, and its cipher.
const QStringList pageSeal{ "lite/pageseal/pv_page_seal.js", "lite/pageseal/pv_page_cipher.js" };
const QStringList htmlFiles{ "lite/core/quorvel_m.js",
                             "lite/excanvas/excanvas.js",
                             "lite/photo_album/pv_photo_album.js",
                             "lite/blog/pv_blog.js",
                             "lite/search/pv_search.js",
                             "images/loading/pv_loading.gif",
                             "lite/md5/pv_md5.js",
                             "lite/dynmenu/pv_dynmenu.js",
                             "lite/blog/php/pv_dyn_blog.php",
                             "lite/emarket/pv_emarket.js",
                             "lite/emarket/dialog/pv_dlg_emarket.js" };
// Listed only when the account asks for the protected folder, unlike the connection script, which
// is in each expected list.
const QString htaccess = "tamsorel_private/php/_.htaccess";
const QString connection = "tamsorel_private/php/connexion.inc.php";

QStringList refs(const WebLibraries &libraries)
{
    QStringList list;
    for (const ResourceReference &entry : libraries.entries())
        list << entry.ref();
    return list;
}

// Returns null for a file that is not listed. The callers use the pointer unchecked, so they ask
// only for files that are on their list. Look an entry up again after a call that may change the
// list.
const ResourceReference *entryOf(const WebLibraries &libraries, const QString &ref)
{
    for (const ResourceReference &entry : libraries.entries()) {
        if (entry.ref() == ref)
            return &entry;
    }
    return nullptr;
}

// A build that knows which published names were sent already.
class StubGeneration : public ProjectGeneration
{
public:
    using ProjectGeneration::ProjectGeneration;
    // Published names, not references into the installation: quorvel.png, not
    // common/png/quorvel.png.
    QSet<QString> unchangedNames;
    bool isElementUnchanged(const GenerationStream *, const SynchronizedElement &element,
                            const QString &) override
    {
        return unchangedNames.contains(element.synchroPublication());
    }
};

// A profile whose account asks (or not) for a protected private folder.
std::shared_ptr<UserSettings> profileWithHtaccess(bool on)
{
    // Each call asks for the same profile name, so cleanup() switches the protection off after
    // each test instead of leaving it on for the next.
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings("libraries_test_user", true);
    if (!user)
        return user;
    // This is a copy, so the changes take effect only once it is set on the user again.
    PublicationSettings account = user->publicationSettings();
    account.setHostCode(PublicationSettings::customHostCode());
    account.sqlSettings().setEnabled(on);
    account.sqlSettings().setHtaccessProtection(on);
    user->setPublicationSettings(account);
    return user;
}

} // namespace

class TestProjectLibraries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void fileListFollowsTheRenderings_data();
    void fileListFollowsTheRenderings();
    void flashToggleKeepsStampsAndAppends();
    void readingDropsFilesNoLongerNeeded();
    void resolveVersionsPicksTheHighestNumber();
    void resolveVersionsLeavesEntriesWithoutCopies();
    void markAllModifiedKeepsPublishedNames();
    void copyFilesSkipsUnchangedAndFillsTheIdentifier();
    void privateFolderFollowsTheStoredIdentifier();
    void copyFilesTakesNoPathFromTheStamp();
    void copyFilesWithoutVersionsFollowsTheContent();
    void missingRuntimeFilesAreNamedErrors();
    void scriptTag();

private:
    QString runtime() const { return m_root.path() + "/datas/resources_project/file_resources/"; }
    void install(const QString &relative, const QByteArray &data)
    {
        FileFixture::writeFile(runtime() + relative, data);
    }

    QTemporaryDir m_root;
};

void TestProjectLibraries::initTestCase()
{
    QVERIFY(m_root.isValid());
    InstallationData::setDataRoot(m_root.path() + "/datas/");
    QCOMPARE(InstallationData::path(WebLibraries::runtimeFolder()), runtime());
}

void TestProjectLibraries::cleanup()
{
    profileWithHtaccess(false);
}

void TestProjectLibraries::fileListFollowsTheRenderings_data()
{
    QTest::addColumn<bool>("flash");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<bool>("protectedFolder");
    QTest::addColumn<QStringList>("expected");

    // The numbers in the row names are the sums of these parts. Flash: 4 + 2 + 1 + 2 + 1 = 10.
    // HTML: 4 + 1 + 2 + 11 + 1 = 19. Both: 19 + 2 = 21. The protected folder adds one file to the
    // HTML list, which makes 20.
    const QStringList flash = alwaysOutside + flashFiles + QStringList{ swfObject } + pageSeal + QStringList{ connection };
    const QStringList html = alwaysOutside + QStringList{ swfObject } + pageSeal + htmlFiles + QStringList{ connection };
    const QStringList both = alwaysOutside + flashFiles + QStringList{ swfObject } + pageSeal + htmlFiles
                             + QStringList{ connection };
    const QStringList htmlProtected = alwaysOutside + QStringList{ swfObject } + pageSeal + htmlFiles
                                      + QStringList{ htaccess, connection };
    QTest::newRow("flash, no mobile version: 10") << true << false << false << flash;
    QTest::newRow("html only: 19") << false << false << false << html;
    // The mobile flag counts only beside Flash; without Flash the HTML files are listed anyway.
    QTest::newRow("html, mobile flag ignored: 19") << false << true << false << html;
    QTest::newRow("flash with mobile version: 21") << true << true << false << both;
    QTest::newRow("html, database with protection: 20") << false << false << true << htmlProtected;
}

void TestProjectLibraries::fileListFollowsTheRenderings()
{
    QFETCH(bool, flash);
    QFETCH(bool, mobile);
    QFETCH(bool, protectedFolder);
    QFETCH(QStringList, expected);

    WebProject project;
    // The site is open under a profile of its own.
    const std::shared_ptr<UserSettings> user = profileWithHtaccess(protectedFolder);
    QVERIFY(user);
    project.setUserSettings(user);
    project.generalSettings().hasWebRenderingFlash = flash;
    project.generalSettings().hasMobileVersion = mobile;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();
    QCOMPARE(refs(libraries), expected);

    for (const ResourceReference &entry : libraries.entries()) {
        const QString name = entry.ref().section('/', -1);
        // A file is published under its bare name, lite/md5/pv_md5.js as pv_md5.js. Private ones
        // go into a folder whose name differs from site to site, so it is asked for here instead
        // of being written out.
        const QString published =
            entry.ref().startsWith("tamsorel_private/") ? libraries.privateFolderName() + "/" + name : name;
        QCOMPARE(entry.synchroPublication(), published);
        QVERIFY(!entry.isMultilang());
    }
    // Running again changes nothing.
    libraries.updateFileList();
    QCOMPARE(refs(libraries), expected);
}

void TestProjectLibraries::flashToggleKeepsStampsAndAppends()
{
    WebProject project;
    project.generalSettings().hasWebRenderingFlash = true;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();
    // Gives the entries stamps, so that an equal stamp later shows that the entry was kept and not
    // made anew.
    libraries.markAllModified();
    const QString cssStamp = entryOf(libraries, "common/css/quorvel.css")->synchroModification();
    QVERIFY(!cssStamp.isEmpty());

    project.generalSettings().hasWebRenderingFlash = false;
    libraries.updateFileList();
    QVERIFY(!refs(libraries).contains("common/js/quorvel.js"));
    QVERIFY(!refs(libraries).contains("bloglike/php/tamblog.php"));
    QCOMPARE(entryOf(libraries, "common/css/quorvel.css")->synchroModification(), cssStamp);

    project.generalSettings().hasWebRenderingFlash = true;
    libraries.updateFileList();
    const QStringList list = refs(libraries);
    // In a new Flash list these two stand after the first four files. Here they come last, since
    // the entries that stayed keep their places and new ones are appended.
    QCOMPARE(list.mid(list.size() - 2), flashFiles);
    // The HTML files stay only while the site has an HTML rendering.
    QCOMPARE(list.size(), 10);
}

void TestProjectLibraries::readingDropsFilesNoLongerNeeded()
{
    WebProject project;
    project.generalSettings().hasWebRenderingFlash = false;
    WebLibraries &libraries = *project.webLibraries();
    // Four cases in one list: a file still needed, the same file again with another stamp, a Flash
    // file on a site without Flash, and a reference leading out of the runtime folder.
    const QString xml = R"(<resources_files><web_libraries>
        <OBJECT><type val="3"/><synchro_modification val="common/css/quorvel@4.css"/>
            <synchro_publication val="quorvel.css"/><ref val="common/css/quorvel.css"/></OBJECT>
        <OBJECT><type val="3"/><synchro_modification val="repeated"/>
            <synchro_publication val="quorvel.css"/><ref val="common/css/quorvel.css"/></OBJECT>
        <OBJECT><type val="3"/><synchro_publication val="quorvel.js"/>
            <ref val="common/js/quorvel.js"/></OBJECT>
        <OBJECT><type val="3"/><ref val="../../../etc/passwd"/></OBJECT>
        </web_libraries></resources_files>)";
    QVERIFY(libraries.fromXml(xml, "resources_files"));
    const QStringList list = refs(libraries);
    // Only the first entry survives the reading, and the 18 other files of an HTML site are added
    // after it. Its stamp is the one kept, so the repeated entry did not replace it.
    QCOMPARE(list.size(), 19);
    QCOMPARE(list.first(), QStringLiteral("common/css/quorvel.css"));
    QVERIFY(!list.contains("common/js/quorvel.js"));
    QCOMPARE(entryOf(libraries, "common/css/quorvel.css")->synchroModification(),
             QStringLiteral("common/css/quorvel@4.css"));

    // What is written reads back the same.
    const QString written = libraries.toXml("resources_files");
    WebProject other;
    // Set to the same rendering, since reading fits the list to the settings and a different one
    // would change the text written.
    other.generalSettings().hasWebRenderingFlash = false;
    QVERIFY(other.webLibraries()->fromXml(written, "resources_files"));
    QCOMPARE(other.webLibraries()->toXml("resources_files"), written);
}

void TestProjectLibraries::resolveVersionsPicksTheHighestNumber()
{
    // Only the copies @9 and @10 fit pv_search.js. The versions are compared as numbers: as text,
    // 9 would come after 10. A suffix that is not a number, another extension and a longer stem
    // are passed over.
    install("lite/search/pv_search.js", "plain");
    install("lite/search/pv_search@9.js", "nine");
    install("lite/search/pv_search@10.js", "ten");
    install("lite/search/pv_search@x.js", "not a number");
    install("lite/search/pv_search@11.css", "other extension");
    install("lite/search/pv_searcher@12.js", "other stem");
    install("flash/swf/tmsrl_tamsorel@3.swf", "movie");

    WebProject project;
    project.generalSettings().hasWebRenderingFlash = false;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();

    // The old content has to be gone afterwards: the call fills the list from scratch.
    QStringList changed{ "stale" };
    QVERIFY(libraries.resolveVersions(&changed));
    // The names are the published ones in the order of the file list, where the .swf file stands
    // before the scripts.
    QCOMPARE(changed, (QStringList{ "tmsrl_tamsorel.swf", "pv_search.js" }));
    QCOMPARE(entryOf(libraries, "lite/search/pv_search.js")->synchroModification(),
             QStringLiteral("lite/search/pv_search@10.js"));
    QCOMPARE(libraries.fileVersion("pv_search.js"), QStringLiteral("10"));
    QCOMPARE(libraries.fileVersion("tmsrl_tamsorel.swf"), QStringLiteral("3"));
    QCOMPARE(libraries.fileVersion("not_listed.js"), QString());

    // Nothing new installed: nothing changes.
    QVERIFY(!libraries.resolveVersions(&changed));
    QVERIFY(changed.isEmpty());

    install("lite/search/pv_search@100.js", "hundred");
    QVERIFY(libraries.resolveVersions(&changed));
    QCOMPARE(changed, QStringList{ "pv_search.js" });
    QCOMPARE(libraries.fileVersion("pv_search.js"), QStringLiteral("100"));
}

void TestProjectLibraries::resolveVersionsLeavesEntriesWithoutCopies()
{
    WebProject project;
    project.generalSettings().hasWebRenderingFlash = false;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();
    libraries.markAllModified();
    // No folder at all, and a folder without versioned copies.
    install("lite/md5/pv_md5.js", "plain");
    // The stamps come from markAllModified() and have to outlast the resolution, although no
    // numbered copy replaces them.
    const QString md5Stamp = entryOf(libraries, "lite/md5/pv_md5.js")->synchroModification();
    const QString blogStamp = entryOf(libraries, "lite/blog/pv_blog.js")->synchroModification();
    QStringList changed;
    libraries.resolveVersions(&changed);
    QVERIFY(!changed.contains("pv_md5.js"));
    QVERIFY(!changed.contains("pv_blog.js"));
    QCOMPARE(entryOf(libraries, "lite/md5/pv_md5.js")->synchroModification(), md5Stamp);
    QCOMPARE(entryOf(libraries, "lite/blog/pv_blog.js")->synchroModification(), blogStamp);
    // A stamp without "@" is the version as it stands.
    QCOMPARE(libraries.fileVersion("pv_md5.js"), md5Stamp);
}

void TestProjectLibraries::markAllModifiedKeepsPublishedNames()
{
    install("lite/blog/pv_blog@2.js", "two");
    WebProject project;
    project.generalSettings().hasWebRenderingFlash = false;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();
    QStringList changed;
    libraries.resolveVersions(&changed);
    QCOMPARE(libraries.fileVersion("pv_blog.js"), QStringLiteral("2"));

    libraries.markAllModified();
    const ResourceReference *blog = entryOf(libraries, "lite/blog/pv_blog.js");
    QCOMPARE(blog->synchroPublication(), QStringLiteral("pv_blog.js"));
    QVERIFY(!blog->synchroModification().contains('@'));
    QVERIFY(!blog->isModified());
    QCOMPARE(entryOf(libraries, connection)->synchroPublication(),
             libraries.privateFolderName() + QStringLiteral("/connexion.inc.php"));
    // The next resolution points the stamp to the copy again.
    QVERIFY(libraries.resolveVersions(&changed));
    QVERIFY(changed.contains("pv_blog.js"));
}

void TestProjectLibraries::copyFilesSkipsUnchangedAndFillsTheIdentifier()
{
    REQUIRE_TOOL("php");
    // A template with non-ASCII bytes, a NUL and a last line that must survive.
    const QByteArray templateText = "<?php\n// caf\xc3\xa9 \xe9\n$id = '$TAMSOREL-SPECIAL_IDENTIFIER';\n"
                                    "$again = \"$TAMSOREL-SPECIAL_IDENTIFIER\"; // \x01\n?>\n";
    // The lone byte e9 is not valid UTF-8, so reading the template as UTF-8 text and writing it
    // back would change it. The identifier stands in both kinds of quotes, and both places have to
    // be filled.
    install(connection, templateText);
    install("common/css/quorvel.css", "body{}");
    install("common/css/quorvel@7.css", "body{color:red}");
    install("common/png/quorvel.png", "png");
    install("flash/video/tmsrl_resources.swf", "swf");
    // The source is made readable by its owner alone, to show that the published copy does not
    // take over its permissions.
    QFile::setPermissions(runtime() + "common/css/quorvel@7.css", QFile::ReadOwner);

    WebProject project;
    project.generalSettings().hasWebRenderingFlash = true;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();
    QStringList changed;
    libraries.resolveVersions(&changed);

    QTemporaryDir out;
    QVERIFY(out.isValid());
    QStringList identifiers;
    for (int run = 0; run < 2; ++run) {
        StubGeneration generation(&project, out.path(), false);
        // Both files are installed, so they stay out of the output only because the stub calls
        // them unchanged.
        generation.unchangedNames = { "tmsrl_resources.swf", "quorvel.png" };
        libraries.copyFiles(&generation);

        QCOMPARE(FileFixture::readFile(out.path() + "/quorvel.css"), QByteArray("body{color:red}"));
        QVERIFY(!QFile::exists(out.path() + "/tmsrl_resources.swf"));
        QVERIFY(!QFile::exists(out.path() + "/quorvel.png"));
        // A skipped file still belongs to the site, so it is among the generated files.
        QVERIFY(generation.generatedFiles().contains("quorvel.png"));
        // Missing installation files are left out; the build reports them.
        QVERIFY(!QFile::exists(out.path() + "/quorvel.js"));

        const QString script = out.path() + "/" + libraries.privateFolderName() + "/connexion.inc.php";
        const QByteArray filled = FileFixture::readFile(script);
        QVERIFY(!filled.contains("$TAMSOREL-SPECIAL_IDENTIFIER"));
        const QRegularExpression pattern("\\$id = '([0-9a-z]+)';");
        const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(filled));
        QVERIFY(match.hasMatch());
        const QString identifier = match.captured(1);
        QVERIFY(identifier.size() >= 20);
        // Filling the template by hand with the identifier found shows that the other bytes came
        // through unchanged and that no line was lost.
        QByteArray expected = templateText;
        expected.replace("$TAMSOREL-SPECIAL_IDENTIFIER", identifier.toLatin1());
        QCOMPARE(filled, expected);
        identifiers << identifier;

        const TestTools::RunResult lint = TestTools::run("php", { "-l", script });
        QVERIFY2(lint.exitCode == 0, lint.out + lint.err);
        for (const QString &name : { QString("quorvel.css"), libraries.privateFolderName() + "/connexion.inc.php" }) {
            const QFile::Permissions permissions = QFile::permissions(out.path() + "/" + name);
            // Although the source of quorvel.css was read-only, the published file has to be
            // writable for its owner and readable for group and others, who may not write to it.
            QVERIFY(permissions & QFile::WriteOwner);
            QVERIFY(permissions & QFile::ReadGroup);
            QVERIFY(permissions & QFile::ReadOther);
            QVERIFY(!(permissions & QFile::WriteGroup));
            QVERIFY(!(permissions & QFile::WriteOther));
        }
    }
    // The site's one identifier, at every copy: the private folder's name
    // follows from it.
    QCOMPARE(identifiers.at(0), libraries.privateIdentifier());
    QCOMPARE(identifiers.at(1), libraries.privateIdentifier());
}

// The private identifier is kept with the project and the private folder's
// name follows from it: another site's folder has another name, a site read
// back keeps its own, and a site stored before it had one gets one (to be
// saved) whose folder its private files move into.
void TestProjectLibraries::privateFolderFollowsTheStoredIdentifier()
{
    WebProject project;
    project.generalSettings().hasWebRenderingFlash = false;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();
    // The name is tamsorel_private_ and 32 hexadecimal digits. It follows from the identifier but
    // must not contain it.
    const QRegularExpression shape(QRegularExpression::anchoredPattern("tamsorel_private_[0-9a-f]{32}"));
    QVERIFY2(shape.match(libraries.privateFolderName()).hasMatch(), qPrintable(libraries.privateFolderName()));
    QVERIFY(!libraries.privateFolderName().contains(libraries.privateIdentifier()));
    QVERIFY(WebProject().webLibraries()->privateFolderName() != libraries.privateFolderName());

    const QString saved = libraries.toXml("resources_files");
    WebProject reopened;
    QVERIFY(reopened.webLibraries()->fromXml(saved, "resources_files"));
    QCOMPARE(reopened.webLibraries()->privateIdentifier(), libraries.privateIdentifier());
    QCOMPARE(reopened.webLibraries()->privateFolderName(), libraries.privateFolderName());
    // The identifier came from the stored text, so none was created and there is nothing new to
    // save.
    QVERIFY(!reopened.webLibraries()->takeIdentifierCreated());

    // A list stored without an identifier, its private file still in a folder with the plain name.
    const QString before = R"(<resources_files><web_libraries>
        <OBJECT><type val="3"/><synchro_modification val="k1"/>
            <synchro_publication val="tamsorel_private/connexion.inc.php"/>
            <ref val="tamsorel_private/php/connexion.inc.php"/></OBJECT>
        </web_libraries></resources_files>)";
    WebProject old;
    old.generalSettings().hasWebRenderingFlash = false;
    QVERIFY(old.webLibraries()->fromXml(before, "resources_files"));
    // Asking takes the mark away: the first call reports the new identifier, the second no longer
    // does.
    QVERIFY(old.webLibraries()->takeIdentifierCreated());
    QVERIFY(!old.webLibraries()->takeIdentifierCreated());
    QCOMPARE(entryOf(*old.webLibraries(), connection)->synchroPublication(),
             old.webLibraries()->privateFolderName() + QStringLiteral("/connexion.inc.php"));
    QCOMPARE(entryOf(*old.webLibraries(), connection)->synchroModification(), QStringLiteral("k1"));
}

// An incomplete installation: what is not there is neither announced nor
// counted as written, and each missing file is an error naming it.
void TestProjectLibraries::missingRuntimeFilesAreNamedErrors()
{
    // An installation of its own, holding one file of the runtime.
    QTemporaryDir installation;
    InstallationData::setDataRoot(installation.path() + "/datas/");
    // A failed check leaves the test at once, so the guard puts the shared installation back on
    // that way out too.
    const auto restore = qScopeGuard([this] { InstallationData::setDataRoot(m_root.path() + "/datas/"); });
    const QString runtimeFolder = InstallationData::path(WebLibraries::runtimeFolder());
    FileFixture::writeFile(runtimeFolder + "common/css/quorvel.css", "body{}");
    WebProject project;
    project.generalSettings().hasWebRenderingFlash = false;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();
    libraries.resolveVersions(nullptr);

    QTemporaryDir out;
    StubGeneration generation(&project, out.path(), false);
    QStringList console;
    connect(&generation, &ProjectGeneration::consoleInformations, this,
            [&console](const QString &line) { console << line; });
    libraries.copyFiles(&generation);

    QCOMPARE(FileFixture::readFile(out.path() + "/quorvel.css"), QByteArray("body{}"));
    // One file is there, so one is counted and one announced; the others may not raise either
    // number.
    QCOMPARE(generation.resourceCount(), 1);
    QCOMPARE(console.filter("generation_resource").size(), 1);
    QVERIFY(console.filter("generation_resource").first().contains("quorvel.css"));
    // The expected names come from the list itself, because the private folder's name differs with
    // each project. Of the 19 files 18 are not installed.
    QStringList missing;
    for (const ResourceReference &entry : libraries.entries()) {
        if (entry.synchroPublication() != "quorvel.css")
            missing << entry.synchroPublication();
    }
    QVERIFY(missing.size() >= 10);
    QCOMPARE(QSet<QString>(generation.failedFiles().cbegin(), generation.failedFiles().cend()),
             QSet<QString>(missing.cbegin(), missing.cend()));
    for (const QString &name : std::as_const(missing)) {
        QVERIFY2(!QFile::exists(out.path() + "/" + name), qPrintable(name));
        QVERIFY2(console.filter("is missing, " + name + " was not written").size() == 1, qPrintable(console.join('\n')));
    }
    QVERIFY(console.filter(runtimeFolder + "lite/md5/pv_md5.js").size() == 1);
}

void TestProjectLibraries::copyFilesTakesNoPathFromTheStamp()
{
    // The stamp below climbs three folders. From datas/resources_project/file_resources/ that
    // leads to the root of the temporary folder, so this file is exactly what a stamp used as a
    // path would reach.
    FileFixture::writeFile(m_root.path() + "/secret@1.js", "secret");
    FileFixture::writeFile(runtime() + "lite/secret@1.js", "secret");
    // The plain file is there too, yet it is not copied in place of the version asked for.
    install("lite/swfobject/pv_swfobject.js", "swfobject");

    WebProject project;
    project.generalSettings().hasWebRenderingFlash = true;
    WebLibraries &libraries = *project.webLibraries();
    const QString xml = R"(<resources_files><web_libraries>
        <OBJECT><type val="3"/><synchro_modification val="../../../secret@1.js"/>
            <synchro_publication val="pv_swfobject.js"/><ref val="lite/swfobject/pv_swfobject.js"/></OBJECT>
        </web_libraries></resources_files>)";
    QVERIFY(libraries.fromXml(xml, "resources_files"));

    QTemporaryDir out;
    StubGeneration generation(&project, out.path(), false);
    libraries.copyFiles(&generation);
    // The stamp asks for version 1 of the listed file, which is not installed.
    QVERIFY(!QFile::exists(out.path() + "/pv_swfobject.js"));

    // Only the number is taken from the stamp; folder, name and extension come from the listed
    // reference.
    install("lite/swfobject/pv_swfobject@1.js", "version one");
    libraries.copyFiles(&generation);
    QCOMPARE(FileFixture::readFile(out.path() + "/pv_swfobject.js"), QByteArray("version one"));
}

// The installation ships no versioned copies: such a file is copied once,
// then again only when its content changes or a full refresh asks for it.
// A state written by earlier builds (an empty id for every copied file)
// costs one more copy.
void TestProjectLibraries::copyFilesWithoutVersionsFollowsTheContent()
{
    install("lite/md5/pv_md5.js", "md5 one");
    install("images/loading/pv_loading.gif", "GIF89a");
    WebProject project;
    project.generalSettings().hasWebRenderingFlash = false;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();
    QStringList changed;
    libraries.resolveVersions(&changed);
    QVERIFY(entryOf(libraries, "lite/md5/pv_md5.js")->synchroModification().isEmpty());

    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString statePath = out.path() + "/" + QString(WebSiteSynchronizationStatus::fileName);
    {
        WebSiteSynchronizationStatus earlier;
        earlier.addElement("pv_md5.js", QString(), true);
        earlier.addElement("pv_loading.gif", QString(), true);
        QVERIFY(earlier.saveToFile(statePath));
    }
    // One build's copy step as the site build runs it; the names copied.
    const auto build = [&]() {
        // The order is load, copy, confirm, save. Each call makes a new state object, so a build
        // knows of the one before only what was saved to the file.
        WebSiteSynchronizationStatus state;
        state.loadFromFile(statePath);
        GenerationTarget target;
        target.project = &project;
        target.outputFolder = out.path();
        // The real class, not the stub, since the decision on what is unchanged is what this test
        // checks.
        ProjectGeneration generation(target, &state);
        QStringList copied;
        QObject::connect(&generation, &ProjectGeneration::consoleInformations, &generation,
                         [&copied](const QString &text) {
                             // A line with this prefix announces a copied file, and what follows
                             // the prefix is the published name.
                             if (text.startsWith(PublicationBuild::resourceLinePrefix()))
                                 copied << text.mid(PublicationBuild::resourceLinePrefix().size());
                         });
        libraries.copyFiles(&generation);
        generation.confirmPending();
        state.saveToFile(statePath);
        return copied;
    };
    const QStringList watched{ "pv_loading.gif", "pv_md5.js" };
    // Files installed by earlier tests are copied too, so only the two watched names are kept, in
    // the order of that list whatever order they were copied in.
    const auto copiedOf = [&watched](const QStringList &copied) {
        QStringList names;
        for (const QString &name : watched) {
            if (copied.contains(name))
                names << name;
        }
        return names;
    };

    // The state already names both files, but the empty ids do not match their content, so both
    // are copied.
    QCOMPARE(copiedOf(build()), watched);
    QCOMPARE(FileFixture::readFile(out.path() + "/pv_md5.js"), QByteArray("md5 one"));
    QCOMPARE(copiedOf(build()), QStringList());

    // A new installation changes one file.
    install("lite/md5/pv_md5.js", "md5 two");
    // No version was resolved in between and the stamp did not change, so the new content alone
    // brings the file back.
    QCOMPARE(copiedOf(build()), QStringList{ "pv_md5.js" });
    QCOMPARE(FileFixture::readFile(out.path() + "/pv_md5.js"), QByteArray("md5 two"));
    QCOMPARE(copiedOf(build()), QStringList());

    // The content is the same, but the new stamps cause one more copy; the build after it finds
    // them recorded and copies neither file.
    libraries.markAllModified();
    QCOMPARE(copiedOf(build()), watched);
    QCOMPARE(copiedOf(build()), QStringList());
}

void TestProjectLibraries::scriptTag()
{
    install("lite/dynmenu/pv_dynmenu@12.js", "menu");
    WebProject project;
    project.generalSettings().hasWebRenderingFlash = false;
    WebLibraries &libraries = *project.webLibraries();
    libraries.updateFileList();
    QStringList changed;
    libraries.resolveVersions(&changed);
    QCOMPARE(libraries.scriptTag("pv_dynmenu.js"),
             QStringLiteral("<script type=\"text/javascript\"  src='pv_dynmenu.js?v=12'></script>"));
}

QTEST_MAIN(TestProjectLibraries)
#include "test_project_libraries.moc"
