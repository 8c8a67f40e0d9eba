#include "model/index/ElementReference.h"
#include "model/reference/ImageReference.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDirStore.h"
#include "FileFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A page whose content is a list of element references (the template it is
// built on, pages it links to) and images.
class FixturePage : public WebPageData
{
public:
    using WebPageData::WebPageData;
    QList<ElementReference> elements;
    QList<ImageReference> images;
    int saves = 0;

    bool save() override
    {
        ++saves;
        return true;
    }

protected:
    void visitContent(ProjectVisitor *visitor) override
    {
        for (ElementReference &element : elements)
            visitor->visitReference(&element, id());
        for (ImageReference &image : images)
            visitor->visitImage(&image, id());
    }
};

// Data copied from another site: a few image references.
struct ForeignItem
{
    QList<ImageReference> images;
    void visit(ProjectVisitor *visitor)
    {
        for (ImageReference &image : images)
            visitor->visitImage(&image, QStringLiteral("item"));
    }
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
    QStringList names = root ? root->fileNames() : QStringList{ "<no tree>" };
    names.sort();
    return names;
}

FixturePage *addPage(WebProject &project, const QString &id)
{
    FileFixture::writeFile(project.context().pagesFolder() + id, "<web_page/>");
    auto page = std::make_unique<FixturePage>(id);
    FixturePage *raw = page.get();
    project.addPage(std::move(page));
    return raw;
}

} // namespace

class TestProjectReferences : public QObject
{
    Q_OBJECT
private slots:
    void updateReferencesBuildsTheFourTrees();
    void pagesReferencingGivesSortedIds();
    void pagesUsingLinkAndImageStamps();

    void importImages_data();
    void importImages();
    void failedImportLeavesReferencesAsTheyWere();
};

void TestProjectReferences::updateReferencesBuildsTheFourTrees()
{
    QTemporaryDir dir;
    WebProject project;
    project.context().setFolder(dir.path() + "/");
    const ProjectContext &context = project.context();
    FileFixture::writeFile(context.imagesFolder() + "b.png", "png");
    FileFixture::writeFile(context.imagesFolder() + "a.jpg", "jpg");
    FileFixture::writeFile(context.imagesFolder() + "notes.txt", "not an image");
    FileFixture::writeFile(context.imagesFolder() + "sub/c.png", "in a sub-folder");
    FileFixture::writeFile(context.pagesFolder() + "0.wpml", "page");
    FileFixture::writeFile(context.pagesFolder() + "1.wpml", "page");
    FileFixture::writeFile(context.pagesFolder() + "0.wtml", "template");
    FileFixture::writeFile(context.filesFolder() + "doc.pdf", "pdf");
    FileFixture::writeFile(context.filesFolder() + "$files_info.xml", "<list_items/>");

    QVERIFY(!project.imagesVirtualDir());
    QVERIFY(!project.pagesVirtualDir());
    project.updateReferences(false);
    QCOMPARE(treeFiles(project.imagesVirtualDir()), (QStringList{ "a.jpg", "b.png" }));
    QCOMPARE(treeFiles(project.pagesVirtualDir()), (QStringList{ "0.wpml", "1.wpml" }));
    QCOMPARE(treeFiles(project.templatesVirtualDir()), QStringList{ "0.wtml" });
    QCOMPARE(treeFiles(project.filesVirtualDir()), QStringList{ "doc.pdf" });
    QCOMPARE(project.imagesVirtualDir()->name(), WebProject::imagesDirKey());

    // A later call reloads the same roots.
    const VirtualDir *images = project.imagesVirtualDir();
    FileFixture::writeFile(context.imagesFolder() + "new.gif", "gif");
    project.updateReferences(false);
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
    FixturePage *later = addPage(project, "5.wpml");
    FixturePage *earlier = addPage(project, "2.wpml");
    addPage(project, "3.wpml");
    later->elements << ElementReference("1.wtml");
    earlier->elements << ElementReference("1.wtml") << ElementReference("3.wpml");

    QCOMPARE(project.pagesReferencing(ElementReference("1.wtml")), (QStringList{ "2.wpml", "5.wpml" }));
    QVERIFY(project.elementInUse(ElementReference("1.wtml")));
    QCOMPARE(project.pagesReferencing(ElementReference("3.wpml")), QStringList{ "2.wpml" });
    QVERIFY(project.pagesReferencing(ElementReference("9.wtml")).isEmpty());
    QVERIFY(!project.elementInUse(ElementReference("9.wtml")));
}

void TestProjectReferences::pagesUsingLinkAndImageStamps()
{
    QTemporaryDir dir;
    WebProject project;
    project.context().setFolder(dir.path() + "/");
    FixturePage *page = addPage(project, "0.wpml");
    ImageReference image("a.png");
    image.setSynchroModification("old");
    image.setSynchroPublication("tmsrl_a.png");
    page->images << image;

    project.renewImageStamps();
    QVERIFY(page->images.first().synchroModification() != "old");
    QCOMPARE(page->images.first().synchroPublication(), QStringLiteral("tmsrl_a.png"));
    QCOMPARE(page->saves, 1);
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
    store.load(other.path() + "/resources/images/" + VirtualDir::storeFileName(WebProject::imagesDirKey()));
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
    project.updateReferences(false);

    ForeignItem item;
    item.images << ImageReference("a.png") << ImageReference("b.png") << ImageReference("a.png");
    item.images[1].setSynchroModification("old");
    QVERIFY(project.importImages([&item](ProjectVisitor *v) { item.visit(v); },
                                 other.path() + "/resources/"));

    QCOMPARE(item.refs(), refsAfter + QStringList{ refsAfter.first() });
    QVERIFY(item.images[1].synchroModification() != "old");
    QDir images(project.context().imagesFolder());
    QCOMPARE(images.entryList(QDir::Files, QDir::Name), imagesAfter);
    QCOMPARE(FileFixture::readFile(images.filePath("b.png")), QByteArray("BBBB"));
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
    FileFixture::writeFile(project.context().imagesFolder() + "a.png", "other");
    // A folder where b.png would be copied: that copy fails.
    QVERIFY(QDir().mkpath(project.context().imagesFolder() + "b.png"));
    project.updateReferences(false);

    ForeignItem item;
    item.images << ImageReference("a.png") << ImageReference("b.png");
    item.images[0].setSynchroModification("old");
    QVERIFY(!project.importImages([&item](ProjectVisitor *v) { item.visit(v); },
                                  other.path() + "/resources/"));
    QCOMPARE(item.refs(), (QStringList{ "a.png", "b.png" }));
    QCOMPARE(item.images[0].synchroModification(), QStringLiteral("old"));
    // The image copied before the failure is taken away again.
    QCOMPARE(QDir(project.context().imagesFolder()).entryList(QDir::Files), QStringList{ "a.png" });
    QCOMPARE(treeFiles(project.imagesVirtualDir()), QStringList{ "a.png" });
}

QTEST_MAIN(TestProjectReferences)
#include "test_project_references.moc"
