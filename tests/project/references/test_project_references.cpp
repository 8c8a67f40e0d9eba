/*
 * Checks how a WebProject keeps track of what its site holds and refers to: the folder trees, the
 * pages that name another page, the modification stamps, the site-wide data files and the images
 * brought in from another site. The tests build real sites in temporary folders, through
 * FileFixture or the page helpers, call the project and compare names, ids and stamps. Stamps are
 * only compared for being equal or different, so a test plants a known value or reads the stamp
 * before the call that may renew it. Some tests open the project while others only set its folder,
 * which is enough where no project file is involved.
 */
#include "model/index/ElementReference.h"
#include "model/reference/ImageReference.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SiteGlobalSettingsFile.h"
#include "model/sitedata/SitemapFile.h"
#include "model/sitedata/UsedFonts.h"
#include "model/sitedata/SiteDataFile.h"
#include "model/sitedata/PageSearchIndex.h"
#include "model/visitor/ProjectVisitable.h"
#include "project/core/WebPageData.h"
#include "project/libraries/WebLibraries.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"
#include "project/virtualdir/VirtualDirStore.h"
#include "FileFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Data copied from another site: a few image references.
struct ForeignItem : ProjectVisitable
{
    QList<ImageReference> images;
    void visit(ProjectVisitor *visitor) override
    {
        // The loop must go by reference: visitors get the address of the list's own element, so a
        // changed ref or stamp shows up in the list afterwards. With a copy the import would alter
        // a temporary.
        for (ImageReference &image : images)
            visitor->visitImage(&image, QStringLiteral("item"));
    }
    // List order and duplicates are kept, so a test can see that an image named twice was changed
    // in both places.
    QStringList refs() const
    {
        QStringList list;
        for (const ImageReference &image : images)
            list << image.ref();
        return list;
    }
};

QStringList treeFiles(const VirtualDir *root)
{
    // A null root becomes a one-name list, so a comparison with the expected files fails with
    // readable text instead of a crash.
    QStringList names = root ? root->fileNames() : QStringList{ "<no tree>" };
    // Sorting makes the comparison independent of the order in which the tree lists its files.
    names.sort();
    return names;
}

// A page saved into the site with a template (or a footer page) and a
// background image.
WebPageData *addPage(WebProject &project, const QString &id, const QString &templateName = {},
                     const QString &footer = {}, const QString &image = {})
{
    auto page = std::make_unique<WebPageData>(&project, id);
    page->pageProperties().setTemplateName(templateName);
    page->pageProperties().setPageFooter(footer);
    // Without an image the page keeps the image reference it was constructed with.
    if (!image.isEmpty())
        page->pageProperties().setImage(ImageReference(image));
    // The project takes over the unique_ptr, which is null after the move. The returned pointer is
    // the way to go on using the page and must not be deleted by the caller.
    WebPageData *raw = project.addPage(std::move(page));
    // A failed save only prints a warning; the page is still returned and stays in the project,
    // and the calling test's own checks decide.
    if (!raw->save())
        qWarning() << "page not saved" << id;
    return raw;
}

// A page read from a file that carries search words (the words of a real
// page come from its components).
WebPageData *addPageWithWords(WebProject &project, const QString &id, const QStringList &words,
                              const QString &glyphs = {})
{
    PageSearchIndex index;
    index.setWords(QString(), words);
    // No glyphs means an empty font list, so the page adds nothing to the site's fonts. Otherwise
    // there is one usage of one font with both of its flags false.
    UsedFonts fonts(glyphs.isEmpty() ? QList<FontUsage>()
                                     : QList<FontUsage>{ FontUsage("Liberation Sans", glyphs, false, false) });
    // The file is put together from the classes' own XML, under the element names search_index and
    // fonts_glyphs, so that load() finds the words and glyphs as it would in a stored page.
    // Calling this again with the same id overwrites the file and adds a freshly read page, which
    // is how a test changes a page's words.
    FileFixture::writeFile(project.context().pagesFolder() + id,
                           ("<web_page>" + index.toXml("search_index") + fonts.toXml("fonts_glyphs")
                            + "</web_page>")
                               .toUtf8());
    auto page = std::make_unique<WebPageData>(&project, id);
    if (!page->load())
        qWarning() << "page not read" << id;
    return project.addPage(std::move(page));
}

} // namespace

class TestProjectReferences : public QObject
{
    Q_OBJECT
private slots:
    void updateReferencesBuildsTheFourTrees();
    void pagesReferencingGivesSortedIds();
    void pagesUsingLinkAndImageStamps();

    void refreshForcesAFullPublication();
    void siteFilesChangeOnlyWithTheirContent();

    void importImages_data();
    void importImages();
    void failedImportLeavesReferencesAsTheyWere();
};

void TestProjectReferences::updateReferencesBuildsTheFourTrees()
{
    QTemporaryDir dir;
    WebProject project;
    // Only the folder is set and open() is not called, so the test needs no project file.
    project.context().setFolder(dir.path() + "/");
    const ProjectContext &context = project.context();
    FileFixture::writeFile(context.imagesFolder() + "b.png", "png");
    FileFixture::writeFile(context.imagesFolder() + "a.jpg", "jpg");
    // This file and the one in the sub-folder are there to be left out: the images tree below
    // lists only image files lying directly in the folder.
    FileFixture::writeFile(context.imagesFolder() + "notes.txt", "not an image");
    FileFixture::writeFile(context.imagesFolder() + "sub/c.png", "in a sub-folder");
    FileFixture::writeFile(context.pagesFolder() + "0.wpml", "page");
    FileFixture::writeFile(context.pagesFolder() + "1.wpml", "page");
    // Templates lie in the same folder as pages and are told apart by their extension, so this
    // file must show up in the templates tree and not in the pages tree.
    FileFixture::writeFile(context.pagesFolder() + "0.wtml", "template");
    FileFixture::writeFile(context.filesFolder() + "doc.pdf", "pdf");
    // This one lies among the site's files but is expected to be missing from their tree, which
    // lists doc.pdf alone.
    FileFixture::writeFile(context.filesFolder() + "$files_info.xml", "<list_items/>");

    // The trees are null until the first updateReferences(), so code that runs before it has to
    // check the pointer.
    QVERIFY(!project.imagesVirtualDir());
    QVERIFY(!project.pagesVirtualDir());
    QSignalSpy loaded(&project, &WebProject::sig_project_loaded);
    project.updateReferences(false);
    // The argument decides whether sig_project_loaded is sent: still 0 after the call with false,
    // 1 after the later call with true.
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(treeFiles(project.imagesVirtualDir()), (QStringList{ "a.jpg", "b.png" }));
    QCOMPARE(treeFiles(project.pagesVirtualDir()), (QStringList{ "0.wpml", "1.wpml" }));
    QCOMPARE(treeFiles(project.templatesVirtualDir()), QStringList{ "0.wtml" });
    QCOMPARE(treeFiles(project.filesVirtualDir()), QStringList{ "doc.pdf" });
    QCOMPARE(project.imagesVirtualDir()->name(), WebProject::imagesVirtualDirKey);

    // A later call reloads the same roots.
    const VirtualDir *images = project.imagesVirtualDir();
    FileFixture::writeFile(context.imagesFolder() + "new.gif", "gif");
    project.updateReferences(true);
    QCOMPARE(loaded.count(), 1);
    // The same address after a reload means that whoever holds a root can keep it across calls;
    // only its contents change.
    QCOMPARE(project.imagesVirtualDir(), images);
    QCOMPARE(treeFiles(images), (QStringList{ "a.jpg", "b.png", "new.gif" }));
}

void TestProjectReferences::pagesReferencingGivesSortedIds()
{
    QTemporaryDir dir;
    WebProject project;
    project.context().setFolder(dir.path() + "/");
    addPage(project, "1.wtml");
    addPage(project, "9.wtml");
    // The pages are added as 5, 3, 2, so the sorted result "2.wpml", "5.wpml" cannot come from the
    // order of adding. Page 3 has no template and must not be reported.
    addPage(project, "5.wpml", "1.wtml");
    addPage(project, "3.wpml");
    addPage(project, "2.wpml", "1.wtml");

    QCOMPARE(project.pagesReferencing(ElementReference("1.wtml")), (QStringList{ "2.wpml", "5.wpml" }));
    QVERIFY(project.elementInUse(ElementReference("1.wtml")));
    // A template that exists but is named by no page gives an empty list, and elementInUse()
    // agrees with that list in both cases.
    QVERIFY(project.pagesReferencing(ElementReference("9.wtml")).isEmpty());
    QVERIFY(!project.elementInUse(ElementReference("9.wtml")));
}

void TestProjectReferences::pagesUsingLinkAndImageStamps()
{
    QTemporaryDir dir;
    WebProject project;
    project.context().setFolder(dir.path() + "/");
    WebPageData *page = addPage(project, "0.wpml", {}, {}, "a.png");
    ImageReference &image = page->pageProperties().image();
    // Both stamps get known values in memory. Renewing must replace the modification stamp and
    // leave the published name alone.
    image.setSynchroModification("old");
    image.setSynchroPublication("tmsrl_a.png");

    project.renewImageStamps();
    QVERIFY(project.page("0.wpml", true)->pageProperties().image().synchroModification() != "old");
    QCOMPARE(project.page("0.wpml", true)->pageProperties().image().synchroPublication(),
             QStringLiteral("tmsrl_a.png"));
}

// The stamps of the site data files, by file.
QMap<QString, QString> siteFileStamps(WebProject &project)
{
    QMap<QString, QString> stamps{ { "fonts", project.usedFonts()->synchroModification() },
                                   { "search", project.searchIndex()->synchroModification() },
                                   { "sitemap", project.sitemap()->synchroModification() },
                                   { "global", project.siteGlobalSettings()->synchroModification() } };
    // The site's elements go in under their own names, next to the four fixed keys. An element
    // with one of those four names would overwrite that entry.
    for (const QString &name : project.elementNames())
        stamps.insert(name, project.element(name)->synchroModification());
    return stamps;
}

void TestProjectReferences::refreshForcesAFullPublication()
{
    QTemporaryDir dir;
    WebProject project;
    QVERIFY(project.open(dir.path(), true));
    addPage(project, "0.wpml", {}, {}, "a.png");
    // A planted value, so that any renewal can be recognised.
    project.page("0.wpml", true)->pageProperties().image().setSynchroModification("old");
    // The list of runtime files has to be filled before its first entry is read, since at(0) needs
    // a list that is not empty.
    project.webLibraries()->updateFileList();
    // This is a copy, not a reference into the list, so it keeps the old stamps while refresh()
    // renews the entries.
    const ResourceReference before = project.webLibraries()->entries().at(0);
    // One file for each folder, the one under $distant two levels down, so that its removal has to
    // take in nested folders.
    for (const char *path : { "$preview/index.html", "$distant/sub/deep/page.html", "$synchro/state.xml" })
        FileFixture::writeFile(project.context().folder() + path, "x");
    const QString id = project.modificationId();
    const QMap<QString, QString> stamps = siteFileStamps(project);
    const QString screenshot = project.screenshotStamp().stamp();

    project.refresh();

    for (const char *folder : { "$preview", "$distant" })
        QVERIFY2(!QFileInfo::exists(project.context().folder() + folder), folder);
    // What the targets hold does not change with a refresh.
    QCOMPARE(FileFixture::readFile(project.context().folder() + "$synchro/state.xml"), QByteArray("x"));
    // The id and the stamps below must all differ from those read before refresh(), since a stamp
    // left as it was would not mark its file as changed.
    QVERIFY(project.modificationId() != id);
    // Every stamp is new; the runtime files keep their published names.
    WebPageData *page = project.page("0.wpml", true);
    QVERIFY(page->pageProperties().image().synchroModification() != "old");
    // Every page is saved with its new stamps.
    WebPageData reread(&project, "0.wpml");
    // A second page object reads the file from disk, so equal stamps prove that refresh() saved
    // the page and did not only change it in memory.
    QVERIFY(reread.load());
    QCOMPARE(reread.pageProperties().image().synchroModification(),
             page->pageProperties().image().synchroModification());
    const ResourceReference after = project.webLibraries()->entries().at(0);
    QVERIFY(after.synchroModification() != before.synchroModification());
    QCOMPARE(after.synchroPublication(), before.synchroPublication());
    QVERIFY(project.screenshotStamp().stamp() != screenshot);
    const QMap<QString, QString> renewed = siteFileStamps(project);
    for (auto it = stamps.cbegin(); it != stamps.cend(); ++it)
        QVERIFY2(renewed.value(it.key()) != it.value(), qPrintable(it.key()));
}

void TestProjectReferences::siteFilesChangeOnlyWithTheirContent()
{
    // The steps below build on each other. The map of expected stamps is carried along and only
    // the entries of files that should have changed are replaced, so each comparison of the whole
    // map also proves that no other file got a new stamp.
    QTemporaryDir dir;
    WebProject project;
    QVERIFY(project.open(dir.path(), true));

    // No page at all: empty lists and the checksum of an empty text.
    project.updateSiteFiles();
    QCOMPARE(project.searchIndex()->indexCrc(), qChecksum(QByteArrayView()));
    QVERIFY(project.sitemap()->pages().isEmpty());
    // The stamps are read after the first update, because that one may still change them; from
    // here on an update without new content must leave them alone.
    const QMap<QString, QString> settled = siteFileStamps(project);
    project.updateSiteFiles();
    QCOMPARE(siteFileStamps(project), settled);

    // A page another page leads to goes into the sitemap; templates, missing
    // pages, pages under construction and password-protected pages never do.
    addPage(project, "1.wpml");
    addPage(project, "0.wtml");
    // The third argument is the template and the fourth the footer page. Pages 2 and 3 both lead
    // to page 1, which gets it into the sitemap.
    addPage(project, "2.wpml", "0.wtml", "1.wpml");
    addPage(project, "3.wpml", {}, "1.wpml");
    // Page 7 is never created, so this reference leads nowhere and must not reach the sitemap.
    addPage(project, "4.wpml", {}, "7.wpml");
    addPage(project, "6.wpml");
    addPage(project, "5.wpml", {}, "6.wpml");
    // Page 5 leads to page 6, so its state of construction is what keeps page 6 out, not a lack of
    // references.
    project.page("6.wpml", true)->setUnderConstruction(true);
    addPage(project, "9.wpml");
    project.page("9.wpml", true)->setProtected(true);
    // The page's protected flag is set together with a site password, the case in which page 9
    // must stay out of the sitemap.
    project.generalSettings().setAccessPassword("secret");
    project.updateSiteFiles();
    const QStringList sitemap = project.sitemap()->pages();
    QVERIFY(sitemap.contains("1.wpml"));
    for (const char *left : { "0.wtml", "6.wpml", "7.wpml", "9.wpml" })
        QVERIFY2(!sitemap.contains(QString::fromLatin1(left)), left);
    QVERIFY(std::is_sorted(sitemap.cbegin(), sitemap.cend()));
    // Starting from the settled stamps and replacing the sitemap's alone states that fonts, search
    // index, global settings and elements did not change, although nine pages and a template were
    // handled.
    QMap<QString, QString> expected = settled;
    expected["sitemap"] = project.sitemap()->synchroModification();
    QVERIFY(expected["sitemap"] != settled["sitemap"]);
    QCOMPARE(siteFileStamps(project), expected);
    project.updateSiteFiles();
    QCOMPARE(siteFileStamps(project), expected);

    // New words change the index's checksum and stamp; the same words again
    // (a page saved without a change) leave it.
    addPageWithWords(project, "8.wpml", { "hello:2", "world:1" });
    project.updateSiteFiles();
    // The checksum covers the words joined by single blanks, here the text "hello:2 world:1".
    QCOMPARE(project.searchIndex()->indexCrc(), qChecksum(QByteArrayView("hello:2 world:1")));
    QVERIFY(project.searchIndex()->synchroModification() != expected["search"]);
    expected["search"] = project.searchIndex()->synchroModification();
    expected["sitemap"] = project.sitemap()->synchroModification(); // the new page is listed
    const quint16 crc = project.searchIndex()->indexCrc();
    addPageWithWords(project, "8.wpml", { "hello:2", "world:1" });
    project.updateSiteFiles();
    QCOMPARE(project.searchIndex()->indexCrc(), crc);
    QCOMPARE(siteFileStamps(project), expected);
    // Only the figure behind one word differs, 3 instead of 2, and that is enough for a new
    // checksum and stamp.
    addPageWithWords(project, "8.wpml", { "hello:3", "world:1" });
    project.updateSiteFiles();
    QVERIFY(project.searchIndex()->indexCrc() != crc);
    QVERIFY(project.searchIndex()->synchroModification() != expected["search"]);
    expected["search"] = project.searchIndex()->synchroModification();

    // Glyphs a page starts to use change the site's fonts, once.
    addPageWithWords(project, "8.wpml", { "hello:3", "world:1" }, "abc");
    project.updateSiteFiles();
    QCOMPARE(project.usedFonts()->count(), 1);
    QCOMPARE(project.usedFonts()->fonts().first().glyphs(), QStringLiteral("abc"));
    QVERIFY(project.usedFonts()->synchroModification() != expected["fonts"]);
    expected["fonts"] = project.usedFonts()->synchroModification();
    project.updateSiteFiles();
    QCOMPARE(siteFileStamps(project), expected);

    // Indexing only what the home page reaches: the index is rebuilt every time.
    project.generalSettings().searchIndexation().setIndexOnlyPagesReferencedFromHomePage(true);
    project.updateSiteFiles();
    QVERIFY(project.searchIndex()->synchroModification() != expected["search"]);

    // The checksum and the page list are kept with the project, so reopening
    // the site does not count as a change.
    QVERIFY(project.save());
    // The second project reads the same folder, and open() with false succeeds only because the
    // project file was saved just before.
    WebProject reopened;
    QVERIFY(reopened.open(dir.path(), false));
    QCOMPARE(reopened.searchIndex()->indexCrc(), project.searchIndex()->indexCrc());
    QCOMPARE(reopened.sitemap()->pages(), project.sitemap()->pages());
    QVERIFY(!reopened.sitemap()->differs(*project.sitemap()));
}

void TestProjectReferences::importImages_data()
{
    QTest::addColumn<QByteArray>("existing"); // this site's a.png, empty for none
    QTest::addColumn<QStringList>("refsAfter");
    QTest::addColumn<QStringList>("imagesAfter");
    QTest::newRow("new image") << QByteArray() << QStringList{ "a.png", "b.png" }
                               << QStringList{ "a.png", "b.png" };
    QTest::newRow("same content reused") << QByteArray("AAAA") << QStringList{ "a.png", "b.png" }
                                         << QStringList{ "a.png", "b.png" };
    // Traced: this site's a.png holds "other" and the incoming one "AAAA", so the incoming file
    // becomes a0.png and the folder ends with three images. In the row above both hold "AAAA", so
    // no second file is made.
    QTest::newRow("other content renamed") << QByteArray("other") << QStringList{ "a0.png", "b.png" }
                                           << QStringList{ "a.png", "a0.png", "b.png" };
}

void TestProjectReferences::importImages()
{
    QFETCH(QByteArray, existing);
    QFETCH(QStringList, refsAfter);
    QFETCH(QStringList, imagesAfter);

    QTemporaryDir other;
    FileFixture::writeFile(other.path() + "/resources/images/a.png", "AAAA");
    FileFixture::writeFile(other.path() + "/resources/images/b.png", "BBBB");
    VirtualDirStore store;
    // The other site's virtual folders are kept in a store file beside its images, with a name
    // derived from the tree's key. Only b.png gets an entry, so the placement checked at the end
    // can only come from here.
    store.load(other.path() + "/resources/images/" + VirtualDir::storeFileName(WebProject::imagesVirtualDirKey));
    VirtualFileEntry logo;
    logo.setName("b.png");
    logo.setVirtualName("Logo");
    logo.setVirtualPath("Brand/");
    store.entries.append(logo);
    QVERIFY(store.save());

    QTemporaryDir dir;
    WebProject project;
    project.context().setFolder(dir.path() + "/");
    if (!existing.isEmpty())
        FileFixture::writeFile(project.context().imagesFolder() + "a.png", existing);
    // The tree is loaded before the import, so the checks below show that importImages() itself
    // adds the new files to it.
    project.updateReferences(false);

    ForeignItem item;
    // a.png appears twice on purpose: both references must end up with the same new name, and the
    // file must be copied once.
    item.images << ImageReference("a.png") << ImageReference("b.png") << ImageReference("a.png");
    item.images[1].setSynchroModification("old");
    // The second argument is the other site's resources folder with its closing slash, not the
    // images folder.
    QVERIFY(project.importImages(item, other.path() + "/resources/"));

    // The first name is expected again at the end for the repeated a.png. In the renamed row this
    // gives a0.png, b.png, a0.png.
    QCOMPARE(item.refs(), refsAfter + QStringList{ refsAfter.first() });
    QVERIFY(item.images[1].synchroModification() != "old");
    QDir images(project.context().imagesFolder());
    QCOMPARE(images.entryList(QDir::Files, QDir::Name), imagesAfter);
    QCOMPARE(FileFixture::readFile(images.filePath("b.png")), QByteArray("BBBB"));
    // The file the first reference now names holds this site's bytes if a.png was already there
    // and kept its name, and "AAAA" otherwise. For the renamed row the name is a0.png, so "AAAA"
    // is expected.
    QCOMPARE(FileFixture::readFile(images.filePath(refsAfter.first())),
             refsAfter.first() == "a.png" && !existing.isEmpty() ? existing : QByteArray("AAAA"));
    // Every image the references name is listed in this site's tree.
    for (const QString &name : refsAfter)
        QVERIFY2(project.imagesVirtualDir()->findFile(name), qPrintable(name));
    QCOMPARE(treeFiles(project.imagesVirtualDir()), imagesAfter);
    // An image keeps its place in the other site's virtual folders.
    const VirtualFileEntry placed = project.imagesVirtualDir()->entryForFile("b.png");
    QCOMPARE(placed.virtualPath(), QStringLiteral("Brand/"));
    QCOMPARE(placed.virtualName(), QStringLiteral("Logo"));
}

void TestProjectReferences::failedImportLeavesReferencesAsTheyWere()
{
    QTemporaryDir other;
    FileFixture::writeFile(other.path() + "/resources/images/a.png", "AAAA");
    FileFixture::writeFile(other.path() + "/resources/images/b.png", "BBBB");

    QTemporaryDir dir;
    WebProject project;
    project.context().setFolder(dir.path() + "/");
    // Different content under the same name forces a renamed copy of the first image, so there is
    // something to undo when the second copy fails.
    FileFixture::writeFile(project.context().imagesFolder() + "a.png", "other");
    // A folder where b.png would be copied: that copy fails.
    QVERIFY(QDir().mkpath(project.context().imagesFolder() + "b.png"));
    project.updateReferences(false);

    ForeignItem item;
    item.images << ImageReference("a.png") << ImageReference("b.png");
    item.images[0].setSynchroModification("old");
    QVERIFY(!project.importImages(item, other.path() + "/resources/"));
    QCOMPARE(item.refs(), (QStringList{ "a.png", "b.png" }));
    // Neither the refs nor the stamps may change unless the whole import works, or the item would
    // name files that are not in this site.
    QCOMPARE(item.images[0].synchroModification(), QStringLiteral("old"));
    // The image copied before the failure is taken away again.
    QCOMPARE(QDir(project.context().imagesFolder()).entryList(QDir::Files), QStringList{ "a.png" });
    QCOMPARE(treeFiles(project.imagesVirtualDir()), QStringList{ "a.png" });
}

QTEST_MAIN(TestProjectReferences)
#include "test_project_references.moc"
