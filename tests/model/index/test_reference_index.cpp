/*
 * Exercises the index that remembers, for each picture source, the published copies made of it,
 * their names and stamps, and the pages using them. Most tests fill an index through
 * publishImage(), which names an image, or registerImage(), which learns an image as it is stored,
 * then read back both the image and the index's own lists. The tests with a real project go
 * through readPage() and updatePage(), which do the same for the pictures of a whole page. Order
 * matters throughout: an older copy is preferred when several fit, and a name depends on those
 * already taken. The last tests cover references to elements and the text dump.
 */
#include "model/index/ElementReference.h"
#include "model/index/ReferenceIndex.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "model/component/TmsrlDataGeneric.h"
#include "TestComponentKind.h"
#include "ScriptedAnswerer.h"

#include <QDialogButtonBox>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

// Builds an image that looks stored already: stamped but not yet named. A width of 0 leaves the
// transformation at its default, any other width asks for a square of that size. The stamp follows
// from source and width, so image("photo.jpg", 50) carries "stamp-photo.jpg50" and two equal calls
// give images that are alike. The format is not part of the stamp.
ImageReference image(const QString &ref, int width = 0, const QString &format = QString())
{
    ImageReference result(ref);
    if (width) {
        ImageTransformation t;
        t.setSize(QSize(width, width));
        result.setTransformation(t);
    }
    if (!format.isEmpty())
        result.setPreferedPubFormat(format);
    result.setModified(false);
    // The width is appended even when it is 0: a plain photo.jpg is stamped "stamp-photo.jpg0",
    // which later checks spell out.
    result.setSynchroModification(QStringLiteral("stamp-") + ref + QString::number(width));
    return result;
}

// The background image of a page's component.
ImageReference &componentImage(WebPageData *page, int index)
{
    // The reference leads into the page's own component, so a test sees here what updatePage()
    // wrote. The index must be below the number of components.
    return page->components().at(index)->background().image();
}

} // namespace

// No state is kept in the class: each slot builds its own objects, so the slots can run alone or
// in any order. A slot ending in _data supplies the rows for the slot it is named after.
class TestReferenceIndex : public QObject
{
    Q_OBJECT

private slots:
    void naming_data();
    void naming();
    void sharedAcrossPages();
    void unstampedImageGetsAStampWhenNamed();
    void registerLearnsExistingNames();
    void publishedNamesKept();
    void removals();
    void removeSourceListsEveryPage();
    void namesOfRemovedCopiesAreFreeAgain();
    void pagesKeepTheirOrderThroughRewrites();
    void alikeUnpublishedImagesShareACopy();
    void manyCopiesOfOneSource_data();
    void manyCopiesOfOneSource();
    void sharedCopyFollowsTheComparison_data();
    void sharedCopyFollowsTheComparison();
    void pageRewrittenWhileAnotherThreadReads();
    void pageUpdateNamesNewImages();
    void elementReference();
    void elementReferenceFromFile_data();
    void elementReferenceFromFile();
    void dumpLoggedOffUiThread();
};

void TestReferenceIndex::naming_data()
{
    // The four columns are parallel lists: entry i of each one describes the i-th image of the
    // row, so they must have the same length.
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QStringList>("names");

    // The 100 px image needs a copy of its own, and photo.jpg is taken by the first one, so a
    // number goes before the extension: photo0.jpg.
    QTest::newRow("two transformations") << QStringList{"photo.jpg", "photo.jpg"} << QList<int>{0, 100}
                                         << QStringList{"", ""} << QStringList{"photo.jpg", "photo0.jpg"};
    // The preferred format, not the source, decides the extension: a gif published as JPG_PNG
    // becomes a png.
    QTest::newRow("png from gif") << QStringList{"logo.gif"} << QList<int>{0} << QStringList{"JPG_PNG"}
                                  << QStringList{"logo.png"};
    QTest::newRow("own extension") << QStringList{"logo.gif"} << QList<int>{0} << QStringList{""}
                                   << QStringList{"logo.gif"};
    // Names are unique over the whole index, not per source: logo.gif is published as logo.png
    // first, so the source logo.png must settle for logo0.png.
    QTest::newRow("names of other sources count")
        << QStringList{"logo.gif", "logo.png"} << QList<int>{0, 0} << QStringList{"JPG_PNG", ""}
        << QStringList{"logo.png", "logo0.png"};
    QTest::newRow("jpeg format") << QStringList{"scan.bmp"} << QList<int>{0} << QStringList{"JPEG"}
                                 << QStringList{"scan.jpg"};
    // The number is added to the file name and the folder stays in front: dir/a.png, then
    // dir/a0.png.
    QTest::newRow("folders kept") << QStringList{"dir/a.png", "dir/a.png"} << QList<int>{0, 5}
                                  << QStringList{"", ""} << QStringList{"dir/a.png", "dir/a0.png"};
}

void TestReferenceIndex::naming()
{
    QFETCH(QStringList, sources);
    QFETCH(QList<int>, widths);
    QFETCH(QStringList, formats);
    QFETCH(QStringList, names);

    // One index serves all images of a row, since each name depends on those given before it.
    ReferenceIndex index;
    ProjectVisitor visitor(ProjectVisitor::PublishImages, &index);
    visitor.setPageId(QStringLiteral("p.wpml"));
    for (int i = 0; i < sources.size(); ++i) {
        ImageReference img = image(sources[i], widths[i], formats[i]);
        // The visitor passes the image on to the index and the name is written into the image
        // itself, which is why a local variable is visited by pointer and read afterwards.
        visitor.visitImage(&img, QStringLiteral("p.wpml"));
        QCOMPARE(img.synchroPublication(), names[i]);
    }
}

void TestReferenceIndex::sharedAcrossPages()
{
    ReferenceIndex index;
    ImageReference first = image(QStringLiteral("photo.jpg"), 50);
    ImageReference second = image(QStringLiteral("photo.jpg"), 50);
    // The stamps differ on purpose: source and transformation decide that the second image shares
    // the first one's copy, and its own stamp is then replaced by the copy's.
    second.setSynchroModification(QStringLiteral("other"));
    index.publishImage(QStringLiteral("a.wpml"), first);
    index.publishImage(QStringLiteral("b.wpml"), second);
    QCOMPARE(second.synchroPublication(), first.synchroPublication());
    QCOMPARE(second.synchroModification(), first.synchroModification());
    const QList<PublishedImage> copies = index.publications(QStringLiteral("photo.jpg"));
    // Two images, one copy: the second page is added to the existing copy, behind the first.
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().pages(), (QStringList{QStringLiteral("a.wpml"), QStringLiteral("b.wpml")}));

    // An image without ref is never named.
    ImageReference none;
    index.publishImage(QStringLiteral("a.wpml"), none);
    QVERIFY(none.synchroPublication().isEmpty());
}

// An image put on a page without a stamp (made by code, or by an older
// program) would be built again at every build: naming it gives it one,
// which the pages sharing its copy take too.
void TestReferenceIndex::unstampedImageGetsAStampWhenNamed()
{
    ReferenceIndex index;
    // Built without image(), which would have set a stamp.
    ImageReference first(QStringLiteral("photo.jpg"));
    ImageReference second(QStringLiteral("photo.jpg"));
    index.publishImage(QStringLiteral("a.wpml"), first);
    index.publishImage(QStringLiteral("b.wpml"), second);
    QCOMPARE(first.synchroPublication(), QStringLiteral("photo.jpg"));
    QVERIFY(!first.synchroModification().isEmpty());
    QCOMPARE(second.synchroPublication(), first.synchroPublication());
    QCOMPARE(second.synchroModification(), first.synchroModification());
    // The index's own record holds the new stamp too, not just the two images that were passed in.
    QCOMPARE(index.publications(QStringLiteral("photo.jpg")).first().synchroModification(),
             first.synchroModification());

    // A stamped image keeps its own.
    ImageReference stamped = image(QStringLiteral("logo.png"));
    index.publishImage(QStringLiteral("a.wpml"), stamped);
    QCOMPARE(stamped.synchroModification(), QStringLiteral("stamp-logo.png0"));
}

void TestReferenceIndex::registerLearnsExistingNames()
{
    // registerImage() takes images as they are stored and gives no names; publishImage() is the
    // call that names. The test mixes both to show what the first one leaves for the second.
    ReferenceIndex index;
    ImageReference published = image(QStringLiteral("photo.jpg"));
    published.setSynchroPublication(QStringLiteral("photo.jpg"));
    ImageReference unpublished = image(QStringLiteral("photo.jpg"), 30);
    index.registerImage(QStringLiteral("a.wpml"), published);
    index.registerImage(QStringLiteral("a.wpml"), unpublished);
    // An unpublished copy learned by kind 3 is never shared and its empty name not taken.
    ImageReference later = image(QStringLiteral("photo.jpg"), 30);
    index.publishImage(QStringLiteral("b.wpml"), later);
    // photo.jpg belongs to the registered copy, so the 30 px image gets the next name, although
    // page a already shows the same source at 30 px without a name.
    QCOMPARE(later.synchroPublication(), QStringLiteral("photo0.jpg"));
    // Page a uses two images of this source, yet the source is listed once.
    QCOMPARE(index.pageSources(QStringLiteral("a.wpml")), QStringList{QStringLiteral("photo.jpg")});

    // Another page with the same published name takes the copy's stamp.
    ImageReference same = image(QStringLiteral("photo.jpg"));
    same.setSynchroPublication(QStringLiteral("photo.jpg"));
    same.setSynchroModification(QStringLiteral("differs"));
    index.registerImage(QStringLiteral("c.wpml"), same);
    // The name decides here: "differs" is overwritten with the copy's "stamp-photo.jpg0", so that
    // images published under one name agree on one stamp.
    QCOMPARE(same.synchroModification(), published.synchroModification());

    // Unpublished images of one source keep their own stamps: a picture
    // whose stamp changed (or one without stamp) must not take another's.
    ImageReference firstNew = image(QStringLiteral("photo.jpg"), 40);
    // Registered between two stamped images of the same source, so that it has stamps on either
    // side it could wrongly pick up.
    ImageReference unstamped(QStringLiteral("photo.jpg"));
    ImageReference resized = image(QStringLiteral("photo.jpg"), 50);
    index.registerImage(QStringLiteral("d.wpml"), firstNew);
    index.registerImage(QStringLiteral("d.wpml"), unstamped);
    index.registerImage(QStringLiteral("d.wpml"), resized);
    QCOMPARE(firstNew.synchroModification(), QStringLiteral("stamp-photo.jpg40"));
    // Registering does not invent a stamp, unlike publishing, which gives one to an image that has
    // none.
    QVERIFY(unstamped.synchroModification().isEmpty());
    QCOMPARE(resized.synchroModification(), QStringLiteral("stamp-photo.jpg50"));
}

void TestReferenceIndex::publishedNamesKept()
{
    ReferenceIndex index;
    ImageReference named = image(QStringLiteral("photo.jpg"));
    named.setSynchroPublication(QStringLiteral("custom.jpg"));
    // publishImage() acts on images that have no name yet. One that has a name keeps it and is not
    // recorded either, hence the contains() check below; registerImage() is the call that learns
    // existing names.
    index.publishImage(QStringLiteral("a.wpml"), named);
    QCOMPARE(named.synchroPublication(), QStringLiteral("custom.jpg"));
    QVERIFY(!index.contains(QStringLiteral("photo.jpg")));
}

void TestReferenceIndex::removals()
{
    ReferenceIndex index;
    ImageReference a = image(QStringLiteral("photo.jpg"));
    ImageReference b = image(QStringLiteral("photo.jpg"));
    ImageReference c = image(QStringLiteral("photo.jpg"), 20);
    index.publishImage(QStringLiteral("a.wpml"), a);
    index.publishImage(QStringLiteral("b.wpml"), b);
    index.publishImage(QStringLiteral("b.wpml"), c);
    // a and b are alike and share one copy, c at 20 px has another: three images, two copies.
    QCOMPARE(index.publications(QStringLiteral("photo.jpg")).size(), 2);

    // Page a held only the plain copy, which page b still uses, so the number of copies stays 2
    // and just the page list shrinks.
    index.removePage(QStringLiteral("a.wpml"));
    QCOMPARE(index.publications(QStringLiteral("photo.jpg")).size(), 2);
    QCOMPARE(index.publications(QStringLiteral("photo.jpg")).first().pages(), QStringList{QStringLiteral("b.wpml")});
    // Page b was the last user of both copies. With them goes the source itself, and no page is
    // left in the index.
    index.removePage(QStringLiteral("b.wpml"));
    QVERIFY(!index.contains(QStringLiteral("photo.jpg")));
    QVERIFY(index.pageIds().isEmpty());
    // A page the index never saw is accepted. Nothing is checked after it: the call only has to
    // return.
    index.removePage(QStringLiteral("unknown.wpml"));
}

void TestReferenceIndex::removeSourceListsEveryPage()
{
    ReferenceIndex index;
    ImageReference a = image(QStringLiteral("photo.jpg"));
    ImageReference b = image(QStringLiteral("logo.png"));
    index.publishImage(QStringLiteral("a.wpml"), a);
    // Page b shows another picture and never uses photo.jpg. It is here to show that the set
    // filled below holds each page of the index, not just those that used the removed source.
    index.registerImage(QStringLiteral("b.wpml"), b);
    QSet<QString> pages;
    index.removeSource(QStringLiteral("photo.jpg"), &pages);
    QCOMPARE(pages, (QSet<QString>{QStringLiteral("a.wpml"), QStringLiteral("b.wpml")}));
    QVERIFY(!index.contains(QStringLiteral("photo.jpg")));
    // The link is cut from both sides: the source is gone, and page a no longer lists it.
    QVERIFY(index.pageSources(QStringLiteral("a.wpml")).isEmpty());
    QVERIFY(index.contains(QStringLiteral("logo.png")));
}

// A name is taken while a copy carries it: the last page using a copy
// frees its name; a name two copies carry (a damaged project) stays taken
// until both are gone.
void TestReferenceIndex::namesOfRemovedCopiesAreFreeAgain()
{
    ReferenceIndex index;
    ImageReference first = image(QStringLiteral("photo.jpg"), 10);
    index.publishImage(QStringLiteral("a.wpml"), first);
    ImageReference shared = image(QStringLiteral("photo.jpg"), 10);
    index.publishImage(QStringLiteral("b.wpml"), shared);
    QCOMPARE(shared.synchroPublication(), QStringLiteral("photo.jpg"));
    index.removePage(QStringLiteral("a.wpml"));
    // Page b still uses the copy, so photo.jpg counts as taken and photo0.jpg is proposed. Once
    // page b is gone too, the plain name is offered again.
    QCOMPARE(index.newPublicationName(QStringLiteral("photo.jpg"), QString()), QStringLiteral("photo0.jpg"));
    index.removePage(QStringLiteral("b.wpml"));
    QCOMPARE(index.newPublicationName(QStringLiteral("photo.jpg"), QString()), QStringLiteral("photo.jpg"));

    ImageReference one = image(QStringLiteral("one.png"));
    one.setSynchroPublication(QStringLiteral("same.png"));
    ImageReference other = image(QStringLiteral("other.png"));
    other.setSynchroPublication(QStringLiteral("same.png"));
    // Two different sources are stored under one name. registerImage() keeps the names as they
    // are, so same.png is now carried by two copies and must be counted, not just marked as taken.
    index.registerImage(QStringLiteral("c.wpml"), one);
    index.registerImage(QStringLiteral("d.wpml"), other);
    index.removePage(QStringLiteral("c.wpml"));
    // One of the two carriers is gone. Were the name freed with it, a new picture could be given
    // the name that other.png is still published under.
    QCOMPARE(index.newPublicationName(QStringLiteral("same.png"), QString()), QStringLiteral("same0.png"));
    // Removing a whole source has to free names as well, just as removing the last page does. The
    // set of pages is optional.
    index.removeSource(QStringLiteral("other.png"));
    QCOMPARE(index.newPublicationName(QStringLiteral("same.png"), QString()), QStringLiteral("same.png"));
}

// Every page rewritten, one at a time, as a master page's save rewrites
// them: the copy lists the pages in the order they first used it, a page
// rewritten goes to the end, and each page's sources keep their order.
void TestReferenceIndex::pagesKeepTheirOrderThroughRewrites()
{
    ReferenceIndex index;
    const QStringList pages{QStringLiteral("a.wpml"), QStringLiteral("b.wpml"), QStringLiteral("c.wpml")};
    const auto usePictures = [&index](const QString &page) {
        // Each page uses the banner before the logo; the order of its sources is checked at the
        // end against this.
        for (const QString &source : {QStringLiteral("banner.png"), QStringLiteral("logo.png")}) {
            ImageReference picture = image(source);
            index.publishImage(page, picture);
        }
    };
    for (const QString &page : pages)
        usePictures(page);
    // Rewriting is removing and using again. The copy's pages go from a, b, c to b, c and then to
    // b, c, a.
    index.removePage(QStringLiteral("a.wpml"));
    usePictures(QStringLiteral("a.wpml"));
    QCOMPARE(index.publications(QStringLiteral("banner.png")).first().pages(),
             (QStringList{QStringLiteral("b.wpml"), QStringLiteral("c.wpml"), QStringLiteral("a.wpml")}));
    QCOMPARE(index.pageSources(QStringLiteral("a.wpml")),
             (QStringList{QStringLiteral("banner.png"), QStringLiteral("logo.png")}));
    // The dump joins the pages with ", " in the same order, so it can be compared as text.
    QVERIFY(index.dump(false).contains(QStringLiteral("b.wpml, c.wpml, a.wpml")));
}

// Every page rewritten with the master page's picture unpublished (after a
// refresh): the pages share one copy while nothing tells their images
// apart; an image with another stamp keeps a copy of its own.
void TestReferenceIndex::alikeUnpublishedImagesShareACopy()
{
    ReferenceIndex index;
    for (const QString &page : {QStringLiteral("a.wpml"), QStringLiteral("b.wpml"), QStringLiteral("c.wpml")}) {
        // No stamp, no name and no transformation: nothing distinguishes the images of the three
        // pages.
        ImageReference banner(QStringLiteral("banner.png"));
        index.registerImage(page, banner);
    }
    // Same source and same default transformation, but stamped "stamp-banner.png0": the stamp
    // alone is what sets this image apart.
    ImageReference changed = image(QStringLiteral("banner.png"));
    index.registerImage(QStringLiteral("d.wpml"), changed);
    const QList<PublishedImage> copies = index.publications(QStringLiteral("banner.png"));
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.at(0).pages(),
             (QStringList{QStringLiteral("a.wpml"), QStringLiteral("b.wpml"), QStringLiteral("c.wpml")}));
    QCOMPARE(copies.at(1).pages(), QStringList{QStringLiteral("d.wpml")});
    QCOMPARE(changed.synchroModification(), QStringLiteral("stamp-banner.png0"));
    // Taking out the middle page leaves the shared copy in place and the other two in their order.
    index.removePage(QStringLiteral("b.wpml"));
    QCOMPARE(index.publications(QStringLiteral("banner.png")).at(0).pages(),
             (QStringList{QStringLiteral("a.wpml"), QStringLiteral("c.wpml")}));
}

void TestReferenceIndex::manyCopiesOfOneSource_data()
{
    QTest::addColumn<int>("sizes");
    // The same checks run with few and with many copies, so that the result cannot depend on how
    // the copies are looked up.
    QTest::newRow("a few copies") << 3;
    QTest::newRow("a copy for each of many pages") << 40;
}

// One picture shown at many sizes, and unpublished under many stamps: each
// image finds the copy it shares (by name, by stamp, by transformation)
// whatever the number of copies, the copies stay in the order they came,
// and a page's removal releases exactly the copies only it used.
void TestReferenceIndex::manyCopiesOfOneSource()
{
    QFETCH(int, sizes);
    ReferenceIndex index;
    const QString source = QStringLiteral("photo.jpg");
    // The letter tells what a page does: p publishes a size first, u registers an unpublished
    // stamp first, q and v come later and should share what p and u created. page('p', 3) is
    // "p3.wpml".
    const auto page = [](char kind, int i) { return QStringLiteral("%1%2.wpml").arg(QLatin1Char(kind)).arg(i); };
    QStringList names;
    for (int i = 0; i < sizes; ++i) {
        // Widths start at 10 and rise by one, so no two published images have the same
        // transformation and each needs its own copy.
        ImageReference picture = image(source, 10 + i);
        index.publishImage(page('p', i), picture);
        names << picture.synchroPublication();
    }
    for (int i = 0; i < sizes; ++i) {
        ImageReference unpublished(source);
        // These images have neither name nor transformation; the stamps s0, s1 and so on are all
        // that tells them apart.
        unpublished.setSynchroModification(QStringLiteral("s%1").arg(i));
        index.registerImage(page('u', i), unpublished);
    }
    // A set drops duplicates, so this size proves that no name was given twice.
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), sizes);
    // Counting down makes the newest copy the first one asked for. A search that simply returned
    // the first copy would fail at once.
    for (int i = sizes - 1; i >= 0; --i) {
        ImageReference same = image(source, 10 + i);
        index.publishImage(page('q', i), same);
        QCOMPARE(same.synchroPublication(), names.at(i));
        ImageReference alike(source);
        alike.setSynchroModification(QStringLiteral("s%1").arg(i));
        index.registerImage(page('v', i), alike);
    }
    // This image has a name only, no size and no stamp. It must be found by name and take the
    // stamp of copy 1, whose width is 10 + 1, hence "stamp-photo.jpg11".
    ImageReference named(source);
    named.setSynchroPublication(names.at(1));
    index.registerImage(QStringLiteral("r.wpml"), named);
    QCOMPARE(named.synchroModification(), QStringLiteral("stamp-photo.jpg11"));

    QList<PublishedImage> copies = index.publications(source);
    // Pages q, v and r added no copies: 3 sizes give 3 published and 3 unpublished copies, 6 in
    // all; 40 sizes give 80.
    QCOMPARE(copies.size(), 2 * sizes);
    for (int i = 0; i < sizes; ++i) {
        QCOMPARE(copies.at(i).synchroPublication(), names.at(i));
        // Only the first two pages are compared because copy 1 has a third one, r.wpml, which is
        // checked after the loop.
        QCOMPARE(copies.at(i).pages().mid(0, 2), (QStringList{page('p', i), page('q', i)}));
        // The unpublished copies were registered after all the published ones, so the copy for
        // stamp i stands at sizes + i.
        QCOMPARE(copies.at(sizes + i).synchroModification(), QStringLiteral("s%1").arg(i));
        QCOMPARE(copies.at(sizes + i).pages(), (QStringList{page('u', i), page('v', i)}));
    }
    QCOMPARE(copies.at(1).pages().last(), QStringLiteral("r.wpml"));

    // Published copies lose both their pages here, except copy 1, which r.wpml still uses.
    // Unpublished copies lose page u but keep page v. What remains is 1 + sizes: 4 copies for 3
    // sizes, 41 for 40.
    for (int i = 0; i < sizes; ++i) {
        for (char kind : {'p', 'q', 'u'})
            index.removePage(page(kind, i));
    }
    copies = index.publications(source);
    QCOMPARE(copies.size(), 1 + sizes);
    // Copy 1 has moved up to the front since copy 0 is gone; the survivors keep their relative
    // order.
    QCOMPARE(copies.at(0).synchroPublication(), names.at(1));
    QCOMPARE(copies.at(0).pages(), QStringList{QStringLiteral("r.wpml")});
    QCOMPARE(copies.at(sizes).pages(), QStringList{page('v', sizes - 1)});
    // The names of the copies that went are free again.
    QCOMPARE(index.newPublicationName(source, QString()), names.at(0));
}

void TestReferenceIndex::sharedCopyFollowsTheComparison_data()
{
    QTest::addColumn<int>("others");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("keepRatio");
    QTest::addColumn<bool>("limitedToSource");
    QTest::addColumn<QString>("discriminant");
    QTest::addColumn<QString>("shared"); // the copy the image shares; empty: a new one

    // The published copies, oldest first: "others" at 100, 101, ... px, then
    // "limited" (50 px, limited to a source it exceeds: any other such
    // image shares it), "ratio" (50 px, ratio kept) and "discriminant"
    // (70 px, "x").
    for (const int others : {2, 20}) {
        // The suffix keeps the row names distinct, as the loop adds the same eight rows for 2 and
        // for 20 other copies.
        const QByteArray many = others > 2 ? " (many copies)" : "";
        // Being limited or not does not matter when size and ratio agree, so an unlimited 50 px
        // image shares the "limited" copy.
        QTest::newRow("same size and ratio" + many) << others << QSize(50, 50) << false << false << QString()
                                                    << QStringLiteral("limited");
        // No copy is 80 px wide, but the image and the "limited" copy are both limited, and that
        // is enough to share.
        QTest::newRow("limited, any size: the oldest limited" + many)
            << others << QSize(80, 80) << false << true << QString() << QStringLiteral("limited");
        // Two copies fit: "other 0" by its size of 100 px and "limited" by its limit. The first
        // one was published earlier and wins.
        QTest::newRow("limited, an older copy of its size" + many)
            << others << QSize(100, 100) << false << true << QString() << QStringLiteral("other 0");
        // "limited" has the same size and is older but does not keep the ratio, so the search has
        // to go on to "ratio".
        QTest::newRow("the ratio kept" + many) << others << QSize(50, 50) << true << false << QString()
                                               << QStringLiteral("ratio");
        QTest::newRow("a plain copy's size" + many) << others << QSize(101, 101) << false << false << QString()
                                                    << QStringLiteral("other 1");
        // 1 px against 70 px: with equal discriminants the sizes are not looked at.
        QTest::newRow("the discriminant decides alone" + many)
            << others << QSize(1, 1) << false << false << QStringLiteral("x") << QStringLiteral("discriminant");
        // The reverse case: the size equals that of the "discriminant" copy, but "y" is not "x",
        // so a new copy is made.
        QTest::newRow("another discriminant" + many)
            << others << QSize(70, 70) << false << false << QStringLiteral("y") << QString();
        QTest::newRow("a size no copy has" + many) << others << QSize(55, 55) << false << false << QString()
                                                   << QString();
    }
}

// Which published copy a newly named image shares follows the comparison
// of transformations alone, the oldest first, whether the source has a few
// copies or many.
void TestReferenceIndex::sharedCopyFollowsTheComparison()
{
    QFETCH(int, others);
    QFETCH(QSize, size);
    QFETCH(bool, keepRatio);
    QFETCH(bool, limitedToSource);
    QFETCH(QString, discriminant);
    QFETCH(QString, shared);

    const QString source = QStringLiteral("photo.jpg");
    // Builds an image that differs from the others in its transformation alone: the stamp is the
    // same for all, so it cannot influence which copy is shared. The limit to the real size is
    // also on for all, which leaves the "limited" argument to make the difference.
    const auto picture = [&source](QSize size, bool keepRatio, bool limited, const QString &discriminant) {
        ImageReference image(source);
        ImageTransformation t;
        t.setSize(size);
        t.setKeepRatio(keepRatio);
        t.setBiggerThanOriginal(limited);
        t.setLimitMaxIsRealSize(true);
        t.setDiscriminant(discriminant);
        image.setTransformation(t);
        image.setSynchroModification(QStringLiteral("stamp"));
        return image;
    };
    ReferenceIndex index;
    QHash<QString, QString> names;
    // Takes the image by value because publishImage() writes the name into it. The name is kept
    // under the label so that a row can say which copy it expects without knowing the name. Each
    // label has its own page.
    const auto publish = [&](const QString &label, ImageReference image) {
        index.publishImage(label + QStringLiteral(".wpml"), image);
        names.insert(label, image.synchroPublication());
    };
    // The order of these calls is part of the test, since the oldest fitting copy wins: the plain
    // sizes come first, then "limited", "ratio" and "discriminant".
    for (int i = 0; i < others; ++i)
        publish(QStringLiteral("other %1").arg(i), picture(QSize(100 + i, 100 + i), false, false, QString()));
    publish(QStringLiteral("limited"), picture(QSize(50, 50), false, true, QString()));
    publish(QStringLiteral("ratio"), picture(QSize(50, 50), true, false, QString()));
    publish(QStringLiteral("discriminant"), picture(QSize(70, 70), false, false, QStringLiteral("x")));
    // None of the prepared images may share with another, or the rows would expect a copy that
    // does not exist: 5 names for 2 others, 23 for 20.
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), others + 3);

    ImageReference probe = picture(size, keepRatio, limitedToSource, discriminant);
    index.publishImage(QStringLiteral("probe.wpml"), probe);
    // An empty label means that no prepared copy fits: the probe must get a name not seen before
    // and add one copy. Otherwise it takes an existing name and the count stays.
    if (shared.isEmpty()) {
        QVERIFY(!names.values().contains(probe.synchroPublication()));
        QCOMPARE(index.publications(source).size(), others + 4);
    } else {
        QCOMPARE(probe.synchroPublication(), names.value(shared));
        QCOMPARE(index.publications(source).size(), others + 3);
    }
    // The probe's page leaves the copy it took part in, and only that one.
    index.removePage(QStringLiteral("probe.wpml"));
    // Either way the count returns to others + 3: a copy made for the probe goes with its page,
    // while a shared one loses the probe's page and keeps its first.
    QCOMPARE(index.publications(source).size(), others + 3);
    for (const PublishedImage &copy : index.publications(source))
        QCOMPARE(copy.pages().size(), 1);
}

// The loader's thread rewrites a page again and again while the interface
// thread asks about it: each answer is whole (the page with all its
// pictures), nothing is lost, nothing crashes.
void TestReferenceIndex::pageRewrittenWhileAnotherThreadReads()
{
    WebProject project;
    // The project takes ownership; the raw pointer is valid as long as the project lives.
    WebPageData *raw = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("a.wpml")));
    for (int i = 0; i < 20; ++i) {
        auto component = std::make_unique<TmsrlDataTestBox>();
        component->background().image() = image(QStringLiteral("picture%1.png").arg(i));
        raw->addComponent(std::move(component));
    }
    ReferenceIndex &index = project.referenceIndex();
    // Run once before the thread starts, so that the pictures are named and the expected number of
    // sources is known.
    index.updatePage(raw);
    // The pictures, and the page's own background (no picture: an empty source).
    const qsizetype whole = index.pageSources(QStringLiteral("a.wpml")).size();
    QVERIFY(whole >= 20);
    std::atomic<bool> done = false;
    // QThread::create() hands the thread to the caller, so the unique_ptr has to delete it. The
    // lambda uses locals by reference, so the thread must have finished before this function
    // returns.
    std::unique_ptr<QThread> writer(QThread::create([&] {
        for (int round = 0; round < 300; ++round)
            index.updatePage(raw);
        done = true;
    }));
    writer->start();
    // Wrong counts are collected instead of checked on the spot: a failing QCOMPARE would return
    // from the function while the writer still works on its locals.
    QList<qsizetype> partial;
    while (!done) {
        // The page is replaced in one step: never seen missing or half-read.
        const qsizetype count = index.pageSources(QStringLiteral("a.wpml")).size();
        if (count != whole)
            partial.append(count);
        // The dump goes through the index as well, so a second kind of reading runs against the
        // writer.
        index.dump(false);
    }
    // The flag is set inside the thread's function, a moment before the thread ends, so waiting is
    // still needed after the loop.
    QVERIFY(writer->wait(60000));
    QVERIFY2(partial.isEmpty(), qPrintable(QString::number(partial.value(0))));
    QCOMPARE(index.pageSources(QStringLiteral("a.wpml")).size(), whole);
    // After 301 updates each picture must have one copy: a rewrite replaces the page's entries and
    // does not pile them up.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(index.publications(QStringLiteral("picture%1.png").arg(i)).size(), 1);
}

void TestReferenceIndex::pageUpdateNamesNewImages()
{
    WebProject project;
    WebPageData *raw = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("a.wpml")));
    // The same source, plain and 10 px wide, so the update has to find two different names.
    for (const ImageReference &source : {image(QStringLiteral("photo.jpg")), image(QStringLiteral("photo.jpg"), 10)}) {
        auto component = std::make_unique<TmsrlDataTestBox>(); // a kind with a background
        component->background().image() = source;
        raw->addComponent(std::move(component));
    }
    ReferenceIndex &index = project.referenceIndex();
    // readPage() only learns what the page holds and leaves its images unnamed; updatePage() also
    // names them, in the order of the components.
    index.readPage(raw);
    QVERIFY(componentImage(raw, 0).synchroPublication().isEmpty());
    index.updatePage(raw);
    QCOMPARE(componentImage(raw, 0).synchroPublication(), QStringLiteral("photo.jpg"));
    QCOMPARE(componentImage(raw, 1).synchroPublication(), QStringLiteral("photo0.jpg"));
    // Read again, the names are learned, not renewed.
    index.updatePage(raw);
    QCOMPARE(componentImage(raw, 1).synchroPublication(), QStringLiteral("photo0.jpg"));
    // One read and two updates leave the page listed once.
    QCOMPARE(index.pageIds(), QStringList{QStringLiteral("a.wpml")});
}

void TestReferenceIndex::elementReference()
{
    ElementReference ref(QStringLiteral("home.wpml"));
    QCOMPARE(ref.type(), int(SynchronizedElement::ElementReferenceType));
    QVERIFY(ref.isMultilang());
    ref.setSynchroPublication(QStringLiteral("index.html"));
    ref.setModified(false);
    // Setting the value it already has must not mark the reference as modified; only a real change
    // does.
    ref.setRef(QStringLiteral("home.wpml"));
    QVERIFY(!ref.isModified());
    ref.setRef(QStringLiteral("other.wpml"));
    QVERIFY(ref.isModified());
    // Pointing to another element keeps the published name. Only an empty reference clears it, as
    // the next step shows.
    QCOMPARE(ref.synchroPublication(), QStringLiteral("index.html"));
    ref.setRef(QString());
    QVERIFY(ref.synchroPublication().isEmpty());
    QVERIFY(ElementReference(QStringLiteral("a")) == ElementReference(QStringLiteral("a")));
    QVERIFY(ElementReference(QStringLiteral("a")) != ElementReference(QStringLiteral("b")));

    // "ref" is written only when set.
    ElementReference empty;
    QVERIFY(!empty.toXml(QStringLiteral("r")).contains(QStringLiteral("<ref ")));
    ElementReference set(QStringLiteral("p.wpml"));
    ElementReference read;
    // Writing and reading use the same root element name, "r".
    QVERIFY(read.fromXml(set.toXml(QStringLiteral("r")), QStringLiteral("r")));
    QCOMPARE(read.ref(), QStringLiteral("p.wpml"));
}

void TestReferenceIndex::elementReferenceFromFile_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kept");
    // Relative paths inside the project are kept. A path that climbs out with "..", starts at the
    // root or names a drive is read as an empty reference.
    QTest::newRow("plain") << "page.wpml" << "page.wpml";
    QTest::newRow("parent") << "../other/page.wpml" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("windows absolute") << "C:\\x.wpml" << "";
}

void TestReferenceIndex::elementReferenceFromFile()
{
    QFETCH(QString, stored);
    QFETCH(QString, kept);
    ElementReference ref;
    // Loading succeeds even when the path is refused: only the reference is emptied, the element
    // itself is still read.
    QVERIFY(ref.fromXml(QStringLiteral("<r><synchro_modification val=\"s\"/>"
                                       "<synchro_publication val=\"x.html\"/><ref val=\"%1\"/></r>")
                            .arg(stored.toHtmlEscaped()),
                        QStringLiteral("r")));
    QCOMPARE(ref.ref(), kept);
    // The file does hold a name, x.html, but it goes with the refused reference, just as it does
    // when setRef() is given an empty string.
    if (kept.isEmpty())
        QVERIFY(ref.synchroPublication().isEmpty());
}

void TestReferenceIndex::dumpLoggedOffUiThread()
{
    ReferenceIndex index;
    ImageReference a = image(QStringLiteral("photo.jpg"));
    index.publishImage(QStringLiteral("a.wpml"), a);
    ScriptedAnswerer answers;
    // The answer has to be queued first, since the box is asked for inside dump(true).
    answers.pushCode(QDialogButtonBox::Ok);
    const QString text = index.dump(true);
    QVERIFY(text.contains(QStringLiteral("photo.jpg")));
    QVERIFY(text.contains(QStringLiteral("a.wpml")));
    QCOMPARE(answers.asked().size(), 1);
    // The box shows the very text that is returned, and asked() has recorded it.
    QCOMPARE(answers.asked().first().text, text);

    // Must be announced before the message arrives. Qt Test also fails the test if no such warning
    // comes, so this line proves that the worker wrote to the log.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("photo\\.jpg")));
    QThread *worker = QThread::create([&index]() { index.dump(true); });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    // Still the one box from before: the worker's dump asked nothing.
    QCOMPARE(answers.asked().size(), 1);
}

// The Q_OBJECT class is declared in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestReferenceIndex)
#include "test_reference_index.moc"
