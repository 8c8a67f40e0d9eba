/*
 * Checks the folder paths a ProjectContext derives from a site folder, what
 * WebProject::removeSiteFolders deletes and leaves on disk, and how ProjectLanguages filters,
 * stores and reads language codes. The tests share no state: each builds its own objects, and only
 * the removal test touches the disk, inside a temporary folder.
 */
#include "project/core/ProjectContext.h"
#include "project/core/WebProject.h"
#include "model/language/ProjectLanguages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates an empty file. The parent folders come first because QFile does not make them, and the
// file is closed when the object goes out of scope.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

} // namespace

class TestContext : public QObject
{
    Q_OBJECT

private slots:
    void folders()
    {
        // Given without a final slash; folder() supplies it, and the other paths are built on that
        // form. These are plain strings, so the folder need not exist.
        const ProjectContext context("C:/sites/demo");
        QCOMPARE(context.folder(), QString("C:/sites/demo/"));
        QCOMPARE(context.imagesFolder(), QString("C:/sites/demo/resources/images/"));
        QCOMPARE(context.filesFolder(), QString("C:/sites/demo/resources/tamsorel_files/"));
        QCOMPARE(context.pagesFolder(), QString("C:/sites/demo/web_pages/"));
        QCOMPARE(context.snapshotsFolder(), QString("C:/sites/demo/web_pages/snaps/"));
        QCOMPARE(context.previewFolder(), QString("C:/sites/demo/$preview/"));
        QCOMPARE(context.distantFolder(), QString("C:/sites/demo/$distant/"));
        QCOMPARE(context.synchroFolder(), QString("C:/sites/demo/$synchro/"));
    }

    // The project file and $synchro are left alone. $preview loses its own files but keeps what
    // lies in its subfolder, while folders without subfolders disappear entirely.
    void removeSiteFolders()
    {
        QTemporaryDir dir;
        const QString site = dir.path() + "/";
        for (const char *file : {"web_project.xml", "web_pages/0.wpml", "web_pages/$virtual_dir_vdir_pages.xml",
                                 "web_pages/snaps/0_wpml_snap.png", "resources/images/a.png",
                                 "resources/tamsorel_files/doc.pdf", "$preview/index.html",
                                 "$preview/sub/kept.html", "$distant/index.html", "$synchro/state.xml"})
            touch(site + file);
        // Zero is expected even though $preview and web_pages themselves remain.
        QCOMPARE(WebProject::removeSiteFolders(site), 0);

        QVERIFY(QFile::exists(site + "web_project.xml"));
        QVERIFY(QFile::exists(site + "$synchro/state.xml"));
        QVERIFY(QFile::exists(site + "$preview/sub/kept.html"));
        QVERIFY(!QFile::exists(site + "$preview/index.html"));
        for (const char *gone : {"web_pages/snaps", "resources/images", "resources/tamsorel_files", "$distant"})
            QVERIFY2(!QFileInfo::exists(site + gone), gone);
        // Processed while it still held "snaps/": emptied of files, kept.
        QVERIFY(QFileInfo(site + "web_pages").isDir());
        // Hidden files are listed too, so a leftover one would also fail the check.
        QVERIFY(QDir(site + "web_pages").entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void languages_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("plain") << QStringList{"fr", "en"} << QStringList{"fr", "en"};
        // Empty codes are dropped and a repeated code keeps its first place, so these five entries
        // become "de", "fr".
        QTest::newRow("empty and repeat") << QStringList{"", "de", "fr", "de", ""} << QStringList{"de", "fr"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void languages()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, stored);
        ProjectLanguages languages;
        languages.setLanguages(given);
        QCOMPARE(languages.languageCodes(), stored);
        QVERIFY(languages.mainLanguage().isEmpty()); // not multilingual
        languages.setMultilanguage(true);
        // value(0) gives an empty string for an empty list, so the "none" row expects no main
        // language even with several languages enabled.
        QCOMPARE(languages.mainLanguage(), stored.value(0));
    }

    // Reading goes by the val attribute whatever the element is called, and skips an empty code.
    // Writing uses OBJECT for the entries.
    void languagesStoredForm()
    {
        ProjectLanguages languages;
        QVERIFY(languages.fromXml("<multilanguage><support_multilanguage val=\"true\"/><languages>"
                                  "<OBJECT val=\"en\"/><code val=\"\"/><x val=\"fr\"/></languages></multilanguage>",
                                  "multilanguage"));
        QVERIFY(languages.isMultilanguage());
        QCOMPARE(languages.languageCodes(), QStringList({"en", "fr"}));
        const QString xml = languages.toXml("multilanguage");
        QVERIFY(xml.contains("<OBJECT val=\"en\"/>"));
        QVERIFY(xml.indexOf("support_multilanguage") < xml.indexOf("<languages"));
    }
};

QTEST_GUILESS_MAIN(TestContext)
#include "test_context.moc"
