/*
 * Exercises the visitor that walks a web project and, depending on its numeric kind, collects,
 * finds, renames, clears or restamps what it meets. The smaller slots hand references, links,
 * texts and stamps straight to a ProjectVisitor; others go through page properties, components and
 * WebProject::runItemQuery() with pages saved in a temporary folder. A visitor gets its kind and
 * its target first, then visits. The outcome is read from the visited object, from found(), and
 * from results() or images(), and these do not move together: some kinds change an object without
 * reporting it as found.
 */
#include "model/background/BackgroundProperties.h"
#include "model/background/PageProperties.h"
#include "model/index/ElementReference.h"
#include "model/link/HyperLink.h"
#include "model/reference/BackgroundFill.h"
#include "model/reference/ResourceReference.h"
#include "model/sync/ModificationStamp.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "model/component/TmsrlDataGeneric.h"
#include "TestComponentKind.h"
#include "model/component/TmsrlLanguageDataGeneric.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// A component's per-language entry with a link, as component kinds make them.
class LinkLanguageData : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(LinkLanguageData)
public:
    HyperLink link;
    void map(XmlMappingContext &ctx) override
    {
        // The base class maps its own fields first. Without this call an entry would lose them
        // when stored, and only the link would remain.
        TmsrlLanguageDataGeneric::map(ctx);
        mapObject(ctx, QStringLiteral("link"), link);
    }
    // The entry does not know which page it is on, so it passes the visitor's current page id.
    // That id must be set before a component is visited, because FindReferences lists it as its
    // result.
    void visit(ProjectVisitor *visitor) override { visitor->visitHyperLink(&link, visitor->pageId()); }
};
// addLinkEntry() asks the language list for an entry by this class name and casts what it gets, so
// the class, its registration and that string must be renamed together.
XML_MAPPING_REGISTER(LinkLanguageData);

namespace {

LinkLanguageData *addLinkEntry(TmsrlDataGeneric &component, const QString &code, int type,
                               const QString &url)
{
    // The components given here start without the entry, so true asks for it to be made. The
    // static_cast is valid only as long as the class name passed is that of LinkLanguageData.
    auto *entry = static_cast<LinkLanguageData *>(
        component.languageDataList().languageData(code, true, QStringLiteral("LinkLanguageData")));
    entry->link.setRawType(type);
    entry->link.setUrl(url);
    return entry;
}

// A site in a temporary folder: a page that saves itself leaves its file there.
struct Site
{
    // Declared before the project, so it is destroyed after it: the folder is still there for as
    // long as the project and its pages exist.
    QTemporaryDir folder;
    WebProject project;
    // QTemporaryDir::path() ends without a slash, so one is added to make it a folder prefix.
    Site() { project.context().setFolder(folder.path() + QLatin1Char('/')); }
    WebPageData *addPage(const QString &id)
    {
        // The project takes ownership, and the raw pointer returned stays usable while the Site
        // lives.
        return project.addPage(std::make_unique<WebPageData>(&project, id));
    }
    // A page that was added but not saved has no file, so its existence tells whether a visit
    // saved it. It cannot tell how often.
    bool saved(const WebPageData *page) const { return QFile::exists(page->filePath()); }
};

} // namespace

// Data rows give kinds as plain numbers, and the test bodies compare them with the ProjectVisitor
// constants, so renumbering those constants means changing the rows too.
class TestVisitor : public QObject
{
    Q_OBJECT

private slots:
    void newVisitorFoundNothing();
    void imageKinds_data();
    void imageKinds();
    void imageKindsSkipEmptyBackground();
    void collectImagesOnce();
    void elementKinds_data();
    void elementKinds();
    void typeCodesKeepKindsApart();
    void pageLinks_data();
    void pageLinks();
    void fileLinks_data();
    void fileLinks();
    void pageNamingTexts_data();
    void pageNamingTexts();
    void pageLookPassesTemplateOnly();
    void forceRepublishStamps();
    void pageResultKeepsTrue();
    void stoppedVisitorIgnoresReferences();
    void collectorsComeWithTheirSetUp();
    void pageVisitedOncePerQuery();
    void pageSavesWhenFoundOrRepublished();
    void findLinksAcrossPages();
    void queryStopsEarly();
    void componentLanguageTransfer_data();
    void componentLanguageTransfer();
};

void TestVisitor::newVisitorFoundNothing()
{
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    QVERIFY(!visitor.found());
    QVERIFY(!visitor.isStopped());
    QVERIFY(visitor.results().isEmpty());
    // The glyph and word collectors are absent until their set-up calls are made, so code using
    // them must expect null for the other kinds.
    QVERIFY(!visitor.glyphs());
    QVERIFY(!visitor.searchWords());
}

// Image kinds, applied through every holder of an image.
void TestVisitor::imageKinds_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<int>("kind");
    // Four holders times three kinds give twelve rows, each named after both, such as "page kind
    // 6".
    for (const char *holder : {"background", "page", "fill", "component"}) {
        for (int kind : {2, 6, 7})
            QTest::addRow("%s kind %d", holder, kind) << QString::fromLatin1(holder) << kind;
    }
}

void TestVisitor::imageKinds()
{
    QFETCH(QString, holder);
    QFETCH(int, kind);

    // One of each holder is built, but only the one the row names is used. image points inside it
    // to check the outcome, while visit goes through the holder's own visit(), so a holder that
    // fails to pass its image on is noticed.
    BackgroundProperties background;
    PageProperties page;
    BackgroundFill fill;
    TmsrlDataTestBox component; // a kind with a background
    ImageReference *image = nullptr;
    std::function<void(ProjectVisitor &)> visit;
    if (holder == QLatin1String("background")) {
        image = &background.image();
        visit = [&](ProjectVisitor &v) { background.visit(&v); };
    } else if (holder == QLatin1String("page")) {
        image = &page.image();
        // Only the page takes the page id as an argument. The other holders take just the visitor,
        // which is why setPageId() is called on it below.
        visit = [&](ProjectVisitor &v) { page.visit(&v, QStringLiteral("p.wpml")); };
    } else if (holder == QLatin1String("fill")) {
        image = &fill.image();
        visit = [&](ProjectVisitor &v) { fill.visit(&v); };
    } else {
        image = &component.background().image();
        visit = [&](ProjectVisitor &v) { component.visit(&v); };
    }
    image->setRef(QStringLiteral("old.jpg"));
    // Set after setRef(), so the starting values are known whatever setRef() does to them. They
    // are chosen so that a new stamp or an emptied publication name shows up.
    image->setModified(false);
    image->setSynchroModification(QStringLiteral("s1"));
    image->setSynchroPublication(QStringLiteral("old0.jpg"));

    // The visitor receives a pointer to this map, so the map is declared first and outlives it.
    const QMap<QString, QString> renames{{QStringLiteral("old.jpg"), QStringLiteral("new.jpg")}};
    ProjectVisitor visitor(kind, &renames);
    visitor.setPageId(QStringLiteral("p.wpml"));
    visit(visitor);

    switch (kind) {
    // The image now has another name, yet found() stays false: for this kind it does not say
    // whether something changed.
    case ProjectVisitor::RenameImages:
        QCOMPARE(image->ref(), QStringLiteral("new.jpg"));
        QVERIFY(!visitor.found());
        break;
    // The image gets a new stamp and its published name is emptied.
    case ProjectVisitor::ForceRepublish:
        QVERIFY(visitor.found());
        QVERIFY(image->synchroModification() != QLatin1String("s1"));
        QVERIFY(!image->synchroModification().isEmpty());
        QVERIFY(image->synchroPublication().isEmpty());
        break;
    // Also gives a new stamp and reports found, but the published name stays old0.jpg. That is the
    // difference from ForceRepublish.
    case ProjectVisitor::RenewImages:
        QVERIFY(visitor.found());
        QVERIFY(image->synchroModification() != QLatin1String("s1"));
        QCOMPARE(image->synchroPublication(), QStringLiteral("old0.jpg"));
        break;
    }
}

void TestVisitor::imageKindsSkipEmptyBackground()
{
    // A component background without image passes nothing, a fill always passes its image.
    BackgroundProperties background;
    BackgroundFill fill;
    ProjectVisitor visitor(ProjectVisitor::CollectImages);
    background.visit(&visitor);
    QCOMPARE(visitor.images().count(), 0);
    // No reference was ever set on this fill, yet its image is counted. A collector of images must
    // therefore cope with an entry that names no file.
    fill.visit(&visitor);
    QCOMPARE(visitor.images().count(), 1);
}

void TestVisitor::collectImagesOnce()
{
    // a and b name the same file but differ in transformation. Collecting goes by file name alone,
    // so three visits leave two entries.
    ImageReference a(QStringLiteral("photo.jpg"));
    ImageReference b(QStringLiteral("photo.jpg"));
    ImageTransformation other;
    other.setSize(QSize(10, 10));
    b.setTransformation(other);
    ImageReference c(QStringLiteral("logo.png"));
    ProjectVisitor visitor(ProjectVisitor::CollectImages);
    for (ImageReference *image : {&a, &b, &c})
        visitor.visitImage(image, QStringLiteral("p"));
    QCOMPARE(visitor.images().count(), 2);
    QVERIFY(visitor.hasImage(QStringLiteral("photo.jpg")));
    QVERIFY(visitor.hasImage(QStringLiteral("logo.png")));
    QVERIFY(!visitor.hasImage(QStringLiteral("other.png")));
}

void TestVisitor::elementKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("expectedRef");
    QTest::addColumn<bool>("expectedFound");
    QTest::addColumn<QStringList>("expectedResults");

    const QStringList none;
    // The target is home.wpml, the replacement new.wpml, and the visit is made for p.wpml. Kinds
    // 14 and 15 act on an equal reference, report it through found() and leave the results empty.
    QTest::newRow("remove equal") << 15 << "home.wpml" << "" << true << none;
    QTest::newRow("remove other") << 15 << "other.wpml" << "other.wpml" << false << none;
    QTest::newRow("replace equal") << 14 << "home.wpml" << "new.wpml" << true << none;
    QTest::newRow("replace other") << 14 << "other.wpml" << "other.wpml" << false << none;
    // A match is reported by listing the page it was met on, while found() stays false. Callers of
    // this kind must read results().
    QTest::newRow("find equal") << 5 << "home.wpml" << "home.wpml" << false
                                << QStringList{QStringLiteral("p.wpml")};
    QTest::newRow("find other") << 5 << "other.wpml" << "other.wpml" << false << none;
    // Collecting compares with no target: it records the reference itself, not the page.
    QTest::newRow("collect") << 9 << "other.wpml" << "other.wpml" << false
                             << QStringList{QStringLiteral("other.wpml")};
    // With nothing in the reference, the name passed to the visit is recorded instead.
    QTest::newRow("collect empty gives name") << 9 << "" << "" << false
                                              << QStringList{QStringLiteral("p.wpml")};
}

void TestVisitor::elementKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, ref);
    QFETCH(QString, expectedRef);
    QFETCH(bool, expectedFound);
    QFETCH(QStringList, expectedResults);

    // The visitor is given the addresses of these two, so they are declared before it and outlive
    // it.
    ElementReference target(QStringLiteral("home.wpml"));
    ElementReference replacement(QStringLiteral("new.wpml"));
    ElementReference element(ref);
    ProjectVisitor visitor;
    if (kind == ProjectVisitor::RemoveReference) {
        visitor.setupRemoveReference(&target);
    } else if (kind == ProjectVisitor::ReplaceReference) {
        visitor.setupReplaceReference(&target, &replacement);
    } else if (kind == ProjectVisitor::CollectReferences) {
        visitor.setupCollectReferences();
    } else {
        // The target is set after reset(), so nothing that reset() clears can take it away.
        visitor.reset(kind);
        visitor.setElement(&target);
    }
    visitor.visitReference(&element, QStringLiteral("p.wpml"));
    QCOMPARE(element.ref(), expectedRef);
    QCOMPARE(visitor.found(), expectedFound);
    QCOMPARE(visitor.results(), expectedResults);
}

void TestVisitor::typeCodesKeepKindsApart()
{
    // The same reference text in an image and in a resource: only the target's type changes.
    ImageReference target(QStringLiteral("a.png"));
    ImageReference image(QStringLiteral("a.png"));
    ResourceReference resource(QStringLiteral("a.png"));
    ProjectVisitor visitor;
    visitor.setupRemoveReference(&target);
    // The text is equal but the target is an image, so the resource must stay. Visiting the image
    // with the same visitor afterwards proves that the target was set and that the type alone made
    // the difference.
    visitor.visitReference(&resource, QStringLiteral("p"));
    QCOMPARE(resource.ref(), QStringLiteral("a.png"));
    QVERIFY(!visitor.found());
    visitor.visitImage(&image, QStringLiteral("p"));
    QVERIFY(image.ref().isEmpty());
    QVERIFY(visitor.found());
}

void TestVisitor::pageLinks_data()
{
    // changed is what visitHyperLink() returns, cleared means that the link lost both type and
    // address, and found and results are the visitor's own state. They are listed separately
    // because file links combine them differently.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("results");

    const QStringList none;
    const QStringList page{QStringLiteral("p.wpml")};
    // The visitor's target is gone.wpml, yet a link to a.wpml is cleared: kind 11 takes a page
    // link whatever it points to, unless its address is empty.
    QTest::newRow("11 target") << 11 << "a.wpml" << true << true << true << none;
    QTest::newRow("11 empty") << 11 << "" << false << false << false << none;
    // Blanks around the address are ignored when comparing: "  gone.wpml " equals gone.wpml. Kind
    // 12 clears only links to the deleted page, as the next row shows.
    QTest::newRow("12 deleted page, trimmed") << 12 << "  gone.wpml " << true << true << true << none;
    QTest::newRow("12 other page") << 12 << "a.wpml" << false << false << false << none;
    // The address is recorded trimmed, so " a.wpml " gives a.wpml.
    QTest::newRow("9 records target") << 9 << " a.wpml " << false << false << false
                                      << QStringList{QStringLiteral("a.wpml")};
    // An empty page link records nothing, whereas an empty element reference records the page
    // name.
    QTest::newRow("9 empty") << 9 << "" << false << false << false << none;
    QTest::newRow("5 match") << 5 << "gone.wpml " << false << false << false << page;
    QTest::newRow("5 no match") << 5 << "a.wpml" << false << false << false << none;
    // Kinds 10 and 13 deal with file links and leave page links untouched, although the address is
    // not empty.
    QTest::newRow("10 ignores page links") << 10 << "a.wpml" << false << false << false << none;
    QTest::newRow("13 ignores page links") << 13 << "a.wpml" << false << false << false << none;
}

void TestVisitor::pageLinks()
{
    QFETCH(int, kind);
    QFETCH(QString, url);
    QFETCH(bool, changed);
    QFETCH(bool, cleared);
    QFETCH(bool, found);
    QFETCH(QStringList, results);

    HyperLink target;
    target.setRawType(HyperLink::PageLink);
    target.setUrl(QStringLiteral("gone.wpml"));
    HyperLink link;
    link.setRawType(HyperLink::PageLink);
    link.setUrl(url);

    ProjectVisitor visitor;
    if (kind == ProjectVisitor::DeletePageReferences)
        visitor.setupDeleteReferences(QStringLiteral("gone.wpml"));
    else if (kind == ProjectVisitor::CollectReferences)
        visitor.setupCollectReferences();
    else
        visitor.reset(kind);
    // Set for each kind, including those that take their target from a set-up call or use none, so
    // the rows also show that an unneeded target does no harm.
    visitor.setLink(&target);
    QCOMPARE(visitor.visitHyperLink(&link, QStringLiteral("p.wpml")), changed);
    // Both parts are needed: in the rows with an empty address the address alone proves nothing,
    // and only the type tells that the link was left as it was.
    QCOMPARE(link.type() == HyperLink::NoLink && link.url().isEmpty(), cleared);
    QCOMPARE(visitor.found(), found);
    QCOMPARE(visitor.results(), results);
}

void TestVisitor::fileLinks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("results");

    const QStringList none;
    QTest::newRow("5 match") << 5 << " doc.pdf" << false << false << false
                             << QStringList{QStringLiteral("p.wpml")};
    QTest::newRow("10 records") << 10 << " doc.pdf " << false << false << false
                                << QStringList{QStringLiteral("doc.pdf")};
    // The expected list holds one empty string and is not an empty list: kind 10 records a file
    // link even when it names no file.
    QTest::newRow("10 records empty") << 10 << "" << false << false << false << QStringList{QString()};
    // The link is cleared and found() is true, but the return value is false, while a page link
    // under the same kind returns true. For file links the return value cannot serve as the sign
    // of a change.
    QTest::newRow("11 target") << 11 << "doc.pdf" << false << true << true << none;
    // Even without an address the link counts as found, unlike an empty page link under the same
    // kind. Its type stays, so it does not count as cleared.
    QTest::newRow("11 empty still found") << 11 << "" << false << false << true << none;
    // The only row of a file link in which the call returns true. The way of opening is reset as
    // well, which the test body checks.
    QTest::newRow("13 reset") << 13 << "doc.pdf" << true << true << true << none;
    // The target here is a ResourceReference and not a link: deleting a file also clears the links
    // that lead to it. The next row shows that other files are left.
    QTest::newRow("15 deleted file") << 15 << "doc.pdf" << false << true << true << none;
    QTest::newRow("15 other file") << 15 << "other.pdf" << false << false << false << none;
    // The deleted page is given the very name of the file, doc.pdf, so only the type of the link
    // keeps it from being cleared.
    QTest::newRow("12 ignores file links") << 12 << "doc.pdf" << false << false << false << none;
}

void TestVisitor::fileLinks()
{
    QFETCH(int, kind);
    QFETCH(QString, url);
    QFETCH(bool, changed);
    QFETCH(bool, cleared);
    QFETCH(bool, found);
    QFETCH(QStringList, results);

    HyperLink target;
    target.setRawType(HyperLink::FileLink);
    target.setUrl(QStringLiteral("doc.pdf"));
    ResourceReference deleted(QStringLiteral("doc.pdf"));
    HyperLink link;
    link.setRawType(HyperLink::FileLink);
    link.setUrl(url);
    // Any value other than -1 would do: it makes the reset to -1 visible.
    link.setOpening(1);

    ProjectVisitor visitor;
    if (kind == ProjectVisitor::RemoveReference) {
        visitor.setupRemoveReference(&deleted);
    } else if (kind == ProjectVisitor::DeletePageReferences) {
        visitor.setupDeleteReferences(QStringLiteral("doc.pdf"));
    } else {
        visitor.reset(kind);
        visitor.setLink(&target);
    }
    QCOMPARE(visitor.visitHyperLink(&link, QStringLiteral("p.wpml")), changed);
    QCOMPARE(link.type() == HyperLink::NoLink && link.url().isEmpty(), cleared);
    if (kind == ProjectVisitor::ResetFileLinks)
        QCOMPARE(link.opening(), -1);
    QCOMPARE(visitor.found(), found);
    QCOMPARE(visitor.results(), results);
}

void TestVisitor::pageNamingTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QStringList>("results");

    const QStringList none;
    // The text belongs to p.wpml and names t.wtml. Collecting lists the name, finding lists the
    // page that holds it.
    QTest::newRow("9 records") << 9 << "t.wtml" << "t.wtml" << QStringList{QStringLiteral("t.wtml")};
    QTest::newRow("5 match") << 5 << "t.wtml" << "t.wtml" << QStringList{QStringLiteral("p.wpml")};
    // The text is emptied in place, since visitString() works on the caller's own string.
    QTest::newRow("11 empties") << 11 << "t.wtml" << "" << none;
    QTest::newRow("12 deleted") << 12 << "t.wtml" << "" << none;
    // With t.wtml as the deleted page, a text naming u.wtml stays as it is.
    QTest::newRow("12 other") << 12 << "u.wtml" << "u.wtml" << none;
}

void TestVisitor::pageNamingTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, expectedText);
    QFETCH(QStringList, results);

    ElementReference target(QStringLiteral("t.wtml"));
    ProjectVisitor visitor;
    if (kind == ProjectVisitor::DeletePageReferences)
        visitor.setupDeleteReferences(QStringLiteral("t.wtml"));
    else if (kind == ProjectVisitor::CollectReferences)
        visitor.setupCollectReferences();
    else
        visitor.reset(kind);
    visitor.setElement(&target);
    visitor.visitString(text, QStringLiteral("p.wpml"));
    QCOMPARE(text, expectedText);
    QCOMPARE(visitor.results(), results);
    // found() stays false even in the rows where the text was emptied, so a caller has to compare
    // the text itself to notice the change.
    QVERIFY(!visitor.found());
}

void TestVisitor::pageLookPassesTemplateOnly()
{
    PageProperties look;
    // Template, footer and background image are all filled in, so the single result t.wtml shows
    // that the footer is not passed while a template is named.
    look.setTemplateName(QStringLiteral("t.wtml"));
    look.setPageFooter(QStringLiteral("f.wpml"));
    look.image().setRef(QStringLiteral("bg.jpg"));
    ProjectVisitor visitor;
    visitor.setupCollectReferences();
    look.visit(&visitor, QStringLiteral("p.wpml"));
    QCOMPARE(visitor.results(), QStringList{QStringLiteral("t.wtml")});

    // Without a template the page's own settings count: the image and the footer are now passed.
    look.setTemplateName(QString());
    ProjectVisitor images(ProjectVisitor::CollectImages);
    look.visit(&images, QStringLiteral("p.wpml"));
    QVERIFY(images.hasImage(QStringLiteral("bg.jpg")));
    // A new visitor is used because results add up: the first one already holds t.wtml.
    ProjectVisitor names;
    names.setupCollectReferences();
    look.visit(&names, QStringLiteral("p.wpml"));
    QCOMPARE(names.results(), QStringList{QStringLiteral("f.wpml")});
}

void TestVisitor::forceRepublishStamps()
{
    ElementReference element(QStringLiteral("home.wpml"));
    // Given a value first, so that emptying it can be seen. An empty published name together with
    // a new stamp is what this kind leaves behind on an element.
    element.setSynchroPublication(QStringLiteral("index.html"));
    ModificationStamp stamp(QStringLiteral("sitemap.xml"));
    ProjectVisitor visitor(ProjectVisitor::ForceRepublish);
    visitor.visitReference(&element, QStringLiteral("p"));
    visitor.visitStamp(&stamp);
    QVERIFY(!element.synchroModification().isEmpty());
    QVERIFY(element.synchroPublication().isEmpty());
    QVERIFY(!stamp.stamp().isEmpty());
    QVERIFY(visitor.found());

    // Other kinds leave stamps alone.
    ModificationStamp other;
    ProjectVisitor images(ProjectVisitor::CollectImages);
    images.visitStamp(&other);
    QVERIFY(other.stamp().isEmpty());
}

void TestVisitor::pageResultKeepsTrue()
{
    // The return value of setPageResult() tells whether the page was new, not what is stored. The
    // stored value is an "or" of what was set: for a, true then false stays true; for b, false
    // then true becomes true. A page found once can therefore not be forgotten later in the same
    // query.
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    bool result = false;
    // Returns false for a page without a result. The value comes through the pointer, so it means
    // something only when the call returns true.
    QVERIFY(!visitor.cachedPageResult(QStringLiteral("a"), &result));
    QVERIFY(visitor.setPageResult(QStringLiteral("a"), true));
    QVERIFY(!visitor.setPageResult(QStringLiteral("a"), false));
    QVERIFY(visitor.cachedPageResult(QStringLiteral("a"), &result));
    QVERIFY(result);
    QVERIFY(visitor.setPageResult(QStringLiteral("b"), false));
    QVERIFY(!visitor.setPageResult(QStringLiteral("b"), true));
    QVERIFY(visitor.cachedPageResult(QStringLiteral("b"), &result));
    QVERIFY(result);
}

void TestVisitor::stoppedVisitorIgnoresReferences()
{
    ImageReference image(QStringLiteral("a.png"));
    ElementReference element(QStringLiteral("x"));
    ProjectVisitor visitor(ProjectVisitor::CollectImages);
    visitor.stop();
    visitor.visitImage(&image, QStringLiteral("p"));
    QCOMPARE(visitor.images().count(), 0);
    ProjectVisitor names(ProjectVisitor::CollectNames);
    names.addName(QStringLiteral("one"));
    // What was gathered before stop() stays readable. After it, neither addName() nor a visited
    // reference adds anything.
    names.stop();
    names.addName(QStringLiteral("two"));
    names.visitReference(&element, QStringLiteral("p"));
    QCOMPARE(names.results(), QStringList{QStringLiteral("one")});
}

void TestVisitor::collectorsComeWithTheirSetUp()
{
    ProjectVisitor fonts;
    // The set-up call chooses the kind and also creates the collector, so no separate step is
    // needed before visiting. A visitor made for another kind, as in newVisitorFoundNothing(), has
    // neither collector.
    fonts.setupCollectFonts();
    QCOMPARE(fonts.kind(), int(ProjectVisitor::CollectFonts));
    QVERIFY(fonts.glyphs());
    ProjectVisitor words;
    words.setupCollectSearchIndex();
    QCOMPARE(words.kind(), int(ProjectVisitor::CollectSearchIndex));
    QVERIFY(words.searchWords());
}

void TestVisitor::pageVisitedOncePerQuery()
{
    // a and b are both built on the template t; t holds the image. The
    // template is walked once, and both pages report what it found.
    Site site;
    WebPageData *t = site.addPage(QStringLiteral("t.wtml"));
    t->pageProperties().image().setRef(QStringLiteral("old.png"));
    WebPageData *a = site.addPage(QStringLiteral("a.wpml"));
    a->pageProperties().setTemplateName(QStringLiteral("t.wtml"));
    WebPageData *b = site.addPage(QStringLiteral("b.wpml"));
    b->pageProperties().setTemplateName(QStringLiteral("t.wtml"));

    ImageReference deleted(QStringLiteral("old.png"));
    ProjectVisitor visitor;
    visitor.setupRemoveReference(&deleted);
    // The order matters: t is first reached through a, then again through b, and last on its own.
    // The image is already cleared when b is visited, so walking t anew would find nothing and b
    // would not be saved; the kept result is what tells b. The id missing.wpml has no page, and
    // the query must get past it.
    site.project.runItemQuery(&visitor, {QStringLiteral("a.wpml"), QStringLiteral("b.wpml"),
                                         QStringLiteral("t.wtml"), QStringLiteral("missing.wpml")});
    QCOMPARE(visitor.project(), &site.project);
    QVERIFY(t->pageProperties().imageRef().isEmpty());
    QVERIFY(site.saved(t));
    QVERIFY(site.saved(a));
    QVERIFY(site.saved(b));
    bool result = false;
    // The result is kept under the template's own id, which is where later pages look it up.
    QVERIFY(visitor.cachedPageResult(QStringLiteral("t.wtml"), &result));
    QVERIFY(result);
}

void TestVisitor::pageSavesWhenFoundOrRepublished()
{
    Site site;
    WebPageData *page = site.addPage(QStringLiteral("a.wpml"));
    page->pageProperties().setPageFooter(QStringLiteral("a.wpml")); // itself: not visited again
    ProjectVisitor nothing(ProjectVisitor::CollectImages);
    // Collecting finds nothing to change, so no file may appear. The visit still gives the visitor
    // the project and the page id, which components and language entries read while being visited.
    page->visit(&nothing);
    QVERIFY(!site.saved(page));
    QCOMPARE(nothing.project(), &site.project);
    QCOMPARE(nothing.pageId(), QStringLiteral("a.wpml"));

    ProjectVisitor republish(ProjectVisitor::ForceRepublish);
    // The page has no image or template, yet this kind writes its file.
    page->visit(&republish);
    QVERIFY(site.saved(page));
}

void TestVisitor::findLinksAcrossPages()
{
    // Who links to "target.wpml": a page linking twice is listed once; a page
    // through its element references; nobody else.
    Site site;
    WebPageData *twice = site.addPage(QStringLiteral("twice.wpml"));
    auto component = std::make_unique<TmsrlDataGeneric>();
    // Two links on one page, the second with a leading blank that must be trimmed. Each of them
    // matches, so without the check for a page already listed the result would hold twice.wpml two
    // times.
    addLinkEntry(*component, QStringLiteral("en"), HyperLink::PageLink, QStringLiteral("target.wpml"));
    addLinkEntry(*component, QStringLiteral("fr"), HyperLink::PageLink, QStringLiteral(" target.wpml"));
    twice->addComponent(std::move(component));
    WebPageData *unrelated = site.addPage(QStringLiteral("other.wpml"));
    auto other = std::make_unique<TmsrlDataGeneric>();
    addLinkEntry(*other, QStringLiteral("en"), HyperLink::PageLink, QStringLiteral("elsewhere.wpml"));
    unrelated->addComponent(std::move(other));

    HyperLink target;
    target.setRawType(HyperLink::PageLink);
    target.setUrl(QStringLiteral("target.wpml"));
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    // The target is kept by pointer and declared before the visitor, so it is still valid during
    // the query that follows.
    visitor.setLink(&target);
    site.project.runItemQuery(&visitor, {QStringLiteral("twice.wpml"), QStringLiteral("other.wpml")});
    QCOMPARE(visitor.results(), QStringList{QStringLiteral("twice.wpml")});

    HyperLink nowhere;
    nowhere.setRawType(HyperLink::PageLink);
    nowhere.setUrl(QStringLiteral("lonely.wpml"));
    // A new visitor is needed, as the first still holds its result. The same pages with a target
    // nobody links to must give an empty list.
    ProjectVisitor empty(ProjectVisitor::FindReferences);
    empty.setLink(&nowhere);
    site.project.runItemQuery(&empty, {QStringLiteral("twice.wpml"), QStringLiteral("other.wpml")});
    QVERIFY(empty.results().isEmpty());
}

void TestVisitor::queryStopsEarly()
{
    Site site;
    WebPageData *first = site.addPage(QStringLiteral("a.wpml"));
    first->pageProperties().image().setRef(QStringLiteral("x.png"));
    WebPageData *second = site.addPage(QStringLiteral("b.wpml"));
    second->pageProperties().image().setRef(QStringLiteral("y.png"));
    ProjectVisitor visitor(ProjectVisitor::CollectImages);
    // Stopped before the query starts, so neither page may add its image, although both have one.
    // This does not cover a stop in the middle of a query.
    visitor.stop();
    site.project.runItemQuery(&visitor, {QStringLiteral("a.wpml"), QStringLiteral("b.wpml")});
    QCOMPARE(visitor.images().count(), 0);
}

void TestVisitor::componentLanguageTransfer_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("targetUrl");

    // The component starts with en, fr and de in that order. The old fr entry goes and a copy of
    // en is added at the end as fr, which gives en, de, fr, with fr now pointing to en.wpml.
    QTest::newRow("en to fr") << "en" << "fr" << QStringList{"en", "de", "fr"} << "en.wpml";
    // Source and target being equal must not lose the entry: it keeps its link and only moves to
    // the end.
    QTest::newRow("same code") << "en" << "en" << QStringList{"fr", "de", "en"} << "en.wpml";
    // There is no it entry to copy, but the target is removed all the same, so fr is gone and en
    // and de remain.
    QTest::newRow("missing source") << "it" << "fr" << QStringList{"en", "de"} << "";
}

void TestVisitor::componentLanguageTransfer()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QStringList, codes);
    QFETCH(QString, targetUrl);

    TmsrlDataGeneric component;
    for (const char *code : {"en", "fr", "de"})
        addLinkEntry(component, QString::fromLatin1(code), HyperLink::PageLink,
                     QString::fromLatin1(code) + QStringLiteral(".wpml"));
    ProjectVisitor visitor;
    visitor.setupTransferLanguageData(source, target);
    component.visit(&visitor);
    QCOMPARE(component.languageDataList().languages(), codes);
    // Looked up without asking for creation, so a missing entry comes back as null. The last row
    // relies on this and compares an empty address.
    auto *entry = static_cast<LinkLanguageData *>(component.languageDataList().languageData(target));
    QCOMPARE(entry ? entry->link.url() : QString(), targetUrl);
}

QTEST_MAIN(TestVisitor)
#include "test_visitor.moc"
