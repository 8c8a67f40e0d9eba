/*
 * Exercises site data files and definition files with Qt Test: what they store as XML, when their
 * modification stamp changes and which output files a build makes. Small subclasses supply fixed
 * versions and content, and Build sets up a project in two languages that writes to a temporary
 * folder. A definition file goes through setFolder, then visit, which fills its reference with
 * name, stamp and publication name, then build with one stream per language. Other tests use
 * toXml, fromXml and copyFrom to check what survives storing, a version change or a folder that
 * leads elsewhere.
 */
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "generation/build/PublicationRequest.h"
#include "model/generation/GenerationStream.h"
#include "model/color/TmsrlColor.h"
#include "model/sitedata/DefinitionFile.h"
#include "model/sitedata/SiteDataFile.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebProject.h"
#include "TestTools.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Writes nothing to disk: build only notes the path it was given and answers canWrite, so a test
// can make update succeed or fail at will. The content field lets a test raise the content version
// of an existing object.
class SettingsFile : public SiteDataFile
{
public:
    int content = 0;
    bool canWrite = true;
    QStringList builtPaths;
    int contentVersion() const override { return content; }
    bool build(const PublicationRequest &, const QString &path) override
    {
        builtPaths.append(path);
        return canWrite;
    }
};

// Leaves isPerLanguage as the base class has it, and names the stream's language in its text, so a
// test can read back which language was written. oldVersionEmptiesRef looks for version 7 in the
// XML, so the two must change together.
class AlbumDefinition : public DefinitionFile
{
public:
    AlbumDefinition()
    {
        setFileName(QStringLiteral("photo-album-definition.js"));
        setVersion(7);
    }
    // As a file of another release of the program holds it.
    void setStoredVersion(int version) { setVersion(version); }
    void writeContent(const GenerationStream *stream, QIODevice &file, XmlMapping *) override
    {
        file.write(QByteArrayLiteral("var album_lang='") + stream->fileLanguage().toUtf8() + "';\n");
    }
};

class FormScript : public DefinitionFile
{
public:
    FormScript()
    {
        setFileName(QStringLiteral("tmsrl_form_post.php"));
        setVersion(2);
    }
    // One file serves all languages, so outputFileName adds no suffix even for the second one.
    bool isPerLanguage() const override { return false; }
    void writeContent(const GenerationStream *, QIODevice &file, XmlMapping *) override
    {
        file.write("<?php ?>\n");
    }
};

// The members are constructed from top to bottom and the later ones need the earlier: generation
// takes the project's address and the folder's path, context takes the generation's pointer.
// Destruction runs the other way, so the temporary folder goes last. Keep this order.
struct Build
{
    QTemporaryDir dir;
    WebProject project;
    std::unique_ptr<ProjectGeneration> generation;
    GenerationContext context;
    Build()
        : generation(std::make_unique<ProjectGeneration>(&project, dir.path() + QStringLiteral("/out/"), false))
        , context(generation.get())
    {
        project.languages().setMultilanguage(true);
        // fr stands first, and the first language is the one whose files carry no suffix; en gets
        // _en.
        project.languages().setLanguageCodes({QStringLiteral("fr"), QStringLiteral("en")});
    }
    QString output(const QString &name) const { return dir.path() + QStringLiteral("/out/") + name; }
};

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which fill the table for
// the slot of the same name without that ending. A renamed test must take its data slot along.
class TestGenerated : public QObject
{
    Q_OBJECT

private slots:
    void storedForms();
    void loadWithoutStampRebuilds();
    void versionCheck();
    void valueElements();
    void updateReportsResult();
    void outputNames_data();
    void outputNames();
    void buildWritesPerLanguage();
    void buildReportsUnwritableFile();
    void oldVersionEmptiesRef();
    void copyIsWhatReadingGives();
    void visitStampsAndRepublishes();
    void foldersFromFiles_data();
    void foldersFromFiles();
};

void TestGenerated::storedForms()
{
    // Without a file name there is nothing to synchronise, so the XML holds the version alone.
    SettingsFile unnamed;
    QCOMPARE(unnamed.toXml(QStringLiteral("fonts")),
             QStringLiteral("<fonts>\n  <version val=\"0\"/>\n</fonts>\n"));
    QVERIFY(!unnamed.isSynchronized());

    SettingsFile named;
    named.setFileName(QStringLiteral("sitemap.xml"));
    // touch sets the stamp that the synchro block must hold. No publication name has been set, so
    // none is expected in the block.
    named.touch();
    const QString xml = named.toXml(QStringLiteral("sitemap"));
    QCOMPARE(xml, QStringLiteral("<sitemap>\n  <version val=\"0\"/>\n  <synchro>\n"
                                 "    <synchro_modification val=\"%1\"/>\n  </synchro>\n</sitemap>\n")
                      .arg(named.synchroModification()));
    // The reader must end up with the writer's stamp, not one of its own; a new stamp belongs to
    // the case in loadWithoutStampRebuilds.
    SettingsFile read;
    read.setFileName(QStringLiteral("sitemap.xml"));
    QVERIFY(read.fromXml(xml, QStringLiteral("sitemap")));
    QCOMPARE(read.synchroModification(), named.synchroModification());
}

void TestGenerated::loadWithoutStampRebuilds()
{
    SettingsFile file;
    file.setFileName(QStringLiteral("tmsrl_search_index.xml"));
    // A named file whose XML has no synchro block still comes out of fromXml with a stamp. The
    // version stays at the stored 3 although contentVersion gives 0: adopting the content's
    // version is left to checkVersion.
    QVERIFY(file.fromXml(QStringLiteral("<f><version val=\"3\"/></f>"), QStringLiteral("f")));
    QCOMPARE(file.version(), 3);
    QVERIFY(!file.synchroModification().isEmpty());
}

void TestGenerated::versionCheck()
{
    SettingsFile file;
    file.setFileName(QStringLiteral("tmsrl_common_messages.xml"));
    file.content = 5;
    const QString before = file.synchroModification();
    // A new file has version 0 while its content is at 5. The first check takes over the 5, renews
    // the stamp and returns true. The second compares 5 with 5, returns false and must leave the
    // stamp alone, or the file would look changed at each check.
    QVERIFY(file.checkVersion());
    QCOMPARE(file.version(), 5);
    const QString after = file.synchroModification();
    QVERIFY(after != before);
    QVERIFY(!file.checkVersion());
    QCOMPARE(file.synchroModification(), after);
}

void TestGenerated::valueElements()
{
    QCOMPARE(SiteDataFile::xmlBoolValue(QStringLiteral("on"), true), QStringLiteral("<on v=\"1\"/>\n"));
    QCOMPARE(SiteDataFile::xmlIntValue(QStringLiteral("n"), -4), QStringLiteral("<n v=\"-4\"/>\n"));
    // Quotes, line feeds and letters beyond ASCII become decimal references: é is 233, the quote
    // 34, the line feed 10. A raw line feed in an attribute would be read back as a space.
    QCOMPARE(SiteDataFile::xmlValue(QStringLiteral("t"), QStringLiteral("é \"a\"\nb")),
             QStringLiteral("<t v=\"&#233; &#34;a&#34;&#10;b\"/>\n"));
    // Unlike the other elements, the colour ones end without a line feed. An unset colour gives an
    // empty value, a set one six hex digits with no leading #.
    QCOMPARE(SiteDataFile::xmlColorValue(QStringLiteral("c"), TmsrlColor()), QStringLiteral("<c v=\"\"/>"));
    TmsrlColor red;
    red.setColor(QColor(255, 0, 0));
    QCOMPARE(SiteDataFile::xmlColorValue(QStringLiteral("c"), red), QStringLiteral("<c v=\"ff0000\"/>"));

    // The lines parse as XML and keep their text.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(("<d>" + SiteDataFile::xmlValue(QStringLiteral("t"), QStringLiteral("<&>\u20ac")) + "</d>").toUtf8());
    // Closing flushes the buffer, so that xmllint, a separate process, sees the whole text.
    file.close();
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("string(/d/t/@v)"), path});
    QCOMPARE(lint.exitCode, 0);
    QCOMPARE(QString::fromUtf8(lint.out).trimmed(), QStringLiteral("<&>\u20ac"));
}

void TestGenerated::updateReportsResult()
{
    Build build;
    PublicationRequest request;
    request.workPath = build.output(QString());
    request.project = &build.project;
    // The spy records only what is sent after its construction, so it has to exist before the
    // first update. Both updates send one message, the failed one too.
    QSignalSpy console(build.generation.get(), &ProjectGeneration::consoleInformations);
    SettingsFile file;
    file.setFileName(QStringLiteral("tmsrl_site_global_settings.xml"));
    QVERIFY(file.update(request, build.generation.get()));
    // update hands build the work path with the file name appended, hence the closing slash that
    // output gives for an empty name.
    QCOMPARE(file.builtPaths, QStringList{build.output(QStringLiteral("tmsrl_site_global_settings.xml"))});
    QCOMPARE(console.size(), 1);
    QCOMPARE(console.at(0).at(0).toString(), QStringLiteral("tmsrl_site_global_settings.xml updated"));

    file.canWrite = false;
    // Must come before the call that warns. It also makes the test fail if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not written")));
    QVERIFY(!file.update(request, build.generation.get()));
    QCOMPARE(console.size(), 2);
    QVERIFY(!console.at(1).at(0).toString().contains(QStringLiteral("updated")));
}

void TestGenerated::outputNames_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("perLanguage");
    QTest::addColumn<QString>("name");

    // The suffix goes before the extension and only for a language after the first. A folder of ./
    // leaves no trace in the name.
    QTest::newRow("first language") << "album1/" << "fr" << true << "album1/photo-album-definition.js";
    QTest::newRow("second language") << "album1/" << "en" << true << "album1/photo-album-definition_en.js";
    QTest::newRow("dot slash folder") << "./" << "en" << true << "photo-album-definition_en.js";
    QTest::newRow("no folder") << "" << "fr" << true << "photo-album-definition.js";
    QTest::newRow("one file for all") << "forms/" << "en" << false << "forms/tmsrl_form_post.php";
}

void TestGenerated::outputNames()
{
    QFETCH(QString, folder);
    QFETCH(QString, language);
    QFETCH(bool, perLanguage);
    QFETCH(QString, name);

    Build build;
    GenerationStream stream(&build.context, QStringLiteral("p.wpml"));
    stream.setLanguages(language, language);
    std::unique_ptr<DefinitionFile> file;
    if (perLanguage)
        file = std::make_unique<AlbumDefinition>();
    else
        file = std::make_unique<FormScript>();
    // The folder has to be set before visit, which builds the publication name from it.
    file->setFolder(folder);
    ProjectVisitor visitor(ProjectVisitor::CollectImages);
    file->visit(&visitor);
    QCOMPARE(file->outputFileName(&stream), name);
}

void TestGenerated::buildWritesPerLanguage()
{
    Build build;
    AlbumDefinition album;
    album.setFolder(QStringLiteral("album1/"));
    ProjectVisitor visitor(ProjectVisitor::CollectImages);
    album.visit(&visitor);
    // Taken before the builds and compared after them: building must not restamp the file.
    const QString stamp = album.reference().synchroModification();
    for (const char *code : {"fr", "en"}) {
        // Each language gets its own stream, since the stream's language picks both the output
        // name and the text. No mapping is passed to build, and writeContent here ignores it.
        GenerationStream stream(&build.context, QStringLiteral("p.wpml"));
        stream.setLanguages(QString::fromLatin1(code), QString::fromLatin1(code));
        QVERIFY(album.build(&stream, nullptr));
    }
    QCOMPARE(build.generation->generatedFiles(),
             (QStringList{QStringLiteral("album1/photo-album-definition.js"),
                          QStringLiteral("album1/photo-album-definition_en.js")}));
    QFile en(build.output(QStringLiteral("album1/photo-album-definition_en.js")));
    QVERIFY(en.open(QIODevice::ReadOnly));
    QCOMPARE(en.readAll(), QByteArrayLiteral("var album_lang='en';\n"));
    // The build leaves the stored reference as it was.
    QCOMPARE(album.reference().synchroModification(), stamp);
    // Although en was built last, the reference keeps the name without suffix, and the
    // multilingual flag is set beside it.
    QCOMPARE(album.reference().synchroPublication(), QStringLiteral("album1/photo-album-definition.js"));
    QVERIFY(album.reference().isMultilang());
}

void TestGenerated::buildReportsUnwritableFile()
{
    Build build;
    // A plain file called album1 takes the folder's place, so the folder cannot be made and the
    // output cannot be opened. The output folder is created first because QFile does not create
    // folders.
    QDir().mkpath(build.output(QString()));
    QFile blocker(build.output(QStringLiteral("album1")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AlbumDefinition album;
    album.setFolder(QStringLiteral("album1/"));
    ProjectVisitor visitor(ProjectVisitor::CollectImages);
    album.visit(&visitor);
    GenerationStream stream(&build.context, QStringLiteral("p.wpml"));
    stream.setLanguages(QStringLiteral("fr"), QStringLiteral("fr"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be written")));
    QVERIFY(!album.build(&stream, nullptr));
    // The name is listed although the write failed, so this list tells what was attempted, not
    // what is on disk.
    QCOMPARE(build.generation->generatedFiles(), QStringList{QStringLiteral("album1/photo-album-definition.js")});
}

void TestGenerated::oldVersionEmptiesRef()
{
    AlbumDefinition album;
    album.setFolder(QStringLiteral("album1/"));
    ProjectVisitor visitor(ProjectVisitor::CollectImages);
    album.visit(&visitor);
    const QString stored = album.toXml(QStringLiteral("def"));
    // Makes sure that the replace further down finds its text; without a match it would change
    // nothing and say nothing.
    QVERIFY(stored.contains(QStringLiteral("<version val=\"7\"/>")));

    AlbumDefinition same;
    QVERIFY(same.fromXml(stored, QStringLiteral("def")));
    QCOMPARE(same.reference().ref(), QStringLiteral("photo-album-definition.js"));
    QCOMPARE(same.folder(), QStringLiteral("album1/"));

    QString older = stored;
    older.replace(QStringLiteral("<version val=\"7\"/>"), QStringLiteral("<version val=\"6\"/>"));
    // With 6 in the XML against 7 in the class, reading succeeds but empties the name. The next
    // visit fills it in again and renews the stamp, so the file counts as changed.
    AlbumDefinition old;
    QVERIFY(old.fromXml(older, QStringLiteral("def")));
    QVERIFY(old.reference().ref().isEmpty());
    const QString oldStamp = old.reference().synchroModification();
    old.visit(&visitor);
    QCOMPARE(old.reference().ref(), QStringLiteral("photo-album-definition.js"));
    QVERIFY(old.reference().synchroModification() != oldStamp);
}

// A copy (a working copy, a clone, an undo step) holds what reading the
// other's stored form would: stamps kept where the other has none, the name
// dropped across versions, unsafe names dropped, the modified mark as
// reading leaves it.
void TestGenerated::copyIsWhatReadingGives()
{
    using Setup = std::function<void(AlbumDefinition &)>;
    // Returns a setup that puts a file into a given published state. The inner lambda captures by
    // value, so it keeps its own strings after this call has ended. The modified mark is cleared
    // after the reference's setters, whatever they did to it.
    const auto published = [](const QString &ref, const QString &stamp, const QString &publication,
                              const QString &folder) {
        return [=](AlbumDefinition &file) {
            file.reference().setRef(ref);
            file.reference().setSynchroModification(stamp);
            file.reference().setSynchroPublication(publication);
            file.reference().setModified(false);
            file.setFolder(folder);
        };
    };
    const Setup fresh = [](AlbumDefinition &) {};
    const Setup album1 = published(QStringLiteral("photo-album-definition.js"), QStringLiteral("S1"),
                                   QStringLiteral("album1/photo-album-definition.js"), QStringLiteral("album1/"));
    const Setup unpublished = published(QStringLiteral("photo-album-definition.js"), QString(), QString(),
                                        QStringLiteral("album2/"));
    struct Case
    {
        const char *name;
        Setup source;
        Setup target;
    };
    // In each row the source comes first, then the state the receiver has beforehand. The inline
    // setups call album1 and then change one thing. In the control character row the hex escape
    // takes in the b after it, so the name holds U+001B. The refused paths either climb with ../
    // or are absolute.
    const QList<Case> cases = {
        {"into a new one", album1, fresh},
        {"stamps kept where the other has none", unpublished, album1},
        {"stamps replaced", album1, published(QStringLiteral("old.js"), QStringLiteral("S0"), QStringLiteral("x/old.js"),
                                              QStringLiteral("x/"))},
        {"same name: not marked modified", album1, album1},
        {"multilingual",
         [&](AlbumDefinition &file) {
             album1(file);
             file.reference().setMultilang(true);
         },
         fresh},
        {"other version: name dropped",
         [&](AlbumDefinition &file) {
             album1(file);
             file.setStoredVersion(6);
         },
         album1},
        {"unsafe folder dropped", published(QStringLiteral("a.js"), QStringLiteral("S2"), QStringLiteral("a.js"),
                                            QStringLiteral("../outside/")), album1},
        {"unsafe publication dropped", published(QStringLiteral("a.js"), QStringLiteral("S2"),
                                                 QStringLiteral("/etc/a.js"), QStringLiteral("a/")), fresh},
        {"unsafe publication kept from before dropped", unpublished,
         published(QStringLiteral("a.js"), QStringLiteral("S3"), QStringLiteral("../a.js"), QStringLiteral("a/"))},
        {"control character left out", published(QStringLiteral("a\x01b.js"), QStringLiteral("S\tT"),
                                                 QStringLiteral("a/b.js"), QStringLiteral("a/")), fresh},
        {"letters beyond the basic plane", published(QStringLiteral("\U0001F600.js"), QStringLiteral("S4"),
                                                     QStringLiteral("\u00e9t\u00e9/a.js"), QStringLiteral("\u00e9t\u00e9/")),
         fresh},
    };
    const QString tag = QStringLiteral("def");
    for (const Case &c : cases) {
        AlbumDefinition source;
        c.source(source);
        // Both receivers start from the same setup; one then takes the source through copyFrom,
        // the other through its XML. Reading is the measure: if fromXml changes, copyFrom has to
        // follow.
        AlbumDefinition copied;
        c.target(copied);
        AlbumDefinition read;
        c.target(read);
        copied.copyFrom(&source);
        read.fromXml(source.toXml(tag), tag);
        const QString what = QString::fromLatin1(c.name);
        QVERIFY2(copied.toXml(tag) == read.toXml(tag), qPrintable(what + QStringLiteral(": ") + copied.toXml(tag)));
        // Compared one by one as well, since equal XML alone need not prove that marks such as
        // isModified agree.
        QVERIFY2(copied.reference().synchroModification() == read.reference().synchroModification(), c.name);
        QVERIFY2(copied.reference().synchroPublication() == read.reference().synchroPublication(), c.name);
        QVERIFY2(copied.reference().isModified() == read.reference().isModified(), c.name);
        QVERIFY2(copied.reference().isMultilang() == read.reference().isMultilang(), c.name);
        QVERIFY2(copied.version() == read.version(), c.name);
    }
}

void TestGenerated::visitStampsAndRepublishes()
{
    AlbumDefinition album;
    album.setFolder(QStringLiteral("a/"));
    ProjectVisitor first(ProjectVisitor::CollectImages);
    album.visit(&first);
    const QString stamp = album.reference().synchroModification();
    QVERIFY(!stamp.isEmpty());
    QCOMPARE(album.reference().synchroPublication(), QStringLiteral("a/photo-album-definition.js"));
    // Nothing has changed since the first visit, so the stamp must stay, or each pass over the
    // project would make the file look new.
    album.visit(&first);
    QCOMPARE(album.reference().synchroModification(), stamp);

    ProjectVisitor republish(ProjectVisitor::ForceRepublish);
    album.visit(&republish);
    // ForceRepublish renews the stamp of an unchanged file. This also requires that two stamps
    // made in quick succession differ.
    QVERIFY(album.reference().synchroModification() != stamp);
    QCOMPARE(album.reference().synchroPublication(), QStringLiteral("a/photo-album-definition.js"));
}

void TestGenerated::foldersFromFiles_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("kept");
    // a/../../b/ enters a, leaves it and climbs once more, so it ends beside the output folder
    // although it starts inside. Looking at the beginning of a path is therefore not enough.
    QTest::newRow("plain") << "album1/" << "album1/";
    QTest::newRow("parent") << "../../home/" << "";
    QTest::newRow("absolute") << "/tmp/" << "";
    QTest::newRow("inner parent") << "a/../../b/" << "";
}

void TestGenerated::foldersFromFiles()
{
    // The folder joins the build's output folder: one read from a project
    // file may not lead out of it.
    QFETCH(QString, folder);
    QFETCH(QString, kept);
    AlbumDefinition album;
    // Reading succeeds in all rows: a refused folder is emptied, not reported as an error.
    QVERIFY(album.fromXml(QStringLiteral("<d><version val=\"7\"/><folder val=\"%1\"/></d>").arg(folder),
                          QStringLiteral("d")));
    QCOMPARE(album.folder(), kept);
}

// The class with Q_OBJECT is declared in this .cpp, so moc's output is included here, after the
// declaration it needs.
QTEST_MAIN(TestGenerated)
#include "test_generated.moc"
