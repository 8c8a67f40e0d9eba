/*
 * Exercises the base part of a web component through a minimal kind: its stored XML, copying,
 * per-language data, page queries, and the HTML and data output it writes. The storage cases send
 * a component through XML or a copy and compare the fields on the other side. The output cases
 * write into a stream and compare its page and data buffers as text. Helper kinds add one field or
 * a language data class, and a small build chains generation, context and stream. Geometry relies
 * on inclusive QRect corners, so a box from 10 to 109 is 100 wide.
 */
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"
#include "model/legacy_base/WebCompData.h"
#include "model/language/LanguageDependantData.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "TestTools.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A kind with one field of its own that records the content rectangle it is given.
class SampleKind : public WebCompData
{
public:
    // This text reaches the output: dataXmlHeaderAndFooter expects it as the class attribute of
    // the object element.
    QString className() const override { return QStringLiteral("WebCompSampleData"); }
    void mapKind(XmlMappingContext &ctx) override { mapString(ctx, QStringLiteral("caption"), caption); }
    void writeHtmlContent(GenerationStream &stream, const QRect &content) override
    {
        // Kept so that htmlBox can look at the rectangle after writeHtml has returned.
        contentGiven = content;
        // A fixed marker, so the expected page text shows the content falling between the opening
        // and the closing div.
        stream.writePageText(QStringLiteral("[content]"));
    }

    QString caption;
    QRect contentGiven;
};

// A kind that keeps per-language data.
class MultilingualKind : public SampleKind
{
public:
    // A non-null name sets this kind apart from SampleKind, for which newObjectDefaults expects a
    // null one.
    QString languageDataClassName() const override { return QStringLiteral("LanguageDependantDataPage"); }
};

// The members are chained by address: context points to generation, and stream to context. C++
// constructs members in declaration order, so this order must stay, and a copied Build would still
// point into the original.
struct Build
{
    ProjectGeneration generation;
    GenerationContext context;
    GenerationStream stream;
    Build()
        : generation(nullptr, "/out", false)
        , context(&generation)
        , stream(&context, "home.wpml")
    {
    }
};

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestWebCompData : public QObject
{
    Q_OBJECT
private slots:
    void newObjectDefaults();
    void storedFormRoundTrip();
    void hiddenLanguagesReadIntoFreshObject();
    void copyBaseFrom();
    void languageDataStoredOnlyWhenPresent();
    void dataForLanguageUsesEmptyCodeOffMultilingualPages();
    void visitReachesBackgroundImage();
    void borderInset_data();
    void borderInset();
    void htmlBox();
    void dataXmlHeaderAndFooter();
    void backgroundValues();
    void disabledStreamStillQueuesImage();
    void pageQueries_data();
    void pageQueries();
};

void TestWebCompData::newObjectDefaults()
{
    SampleKind a;
    // A second object is needed only to show that two new components get different ids.
    SampleKind b;
    QCOMPARE(a.rect().left(), 0);
    QCOMPARE(a.rect().top(), 0);
    // Right and bottom at -1 with left and top at 0 is Qt's null rectangle: width -1 - 0 + 1 = 0.
    QCOMPARE(a.rect().right(), -1);
    QCOMPARE(a.rect().bottom(), -1);
    QCOMPARE(a.zIndex(), 0);
    QVERIFY(a.ideSettings().isMagnetismEnabled());
    QVERIFY(a.hiddenLanguages().isEmpty());
    QVERIFY(a.modified().isNull());
    QVERIFY(!a.unid().isEmpty());
    QVERIFY(a.unid() != b.unid());
    QVERIFY(a.languageDataClassName().isNull());
    QCOMPARE(a.convert(2.5), nullptr);
    QCOMPARE(a.convert(1.0), nullptr);
    QVERIFY(a.page() == nullptr);
    QVERIFY(a.pageId().isNull());
}

void TestWebCompData::storedFormRoundTrip()
{
    SampleKind original;
    // Both corners are inside the rectangle, so this is 100 wide (10 to 109) and 50 high (20 to
    // 69).
    original.setRect(QRect(QPoint(10, 20), QPoint(109, 69)));
    original.setZIndex(7);
    original.ideSettings().setMagnetismEnabled(false);
    original.setHiddenLanguages({ "fr", "de" });
    original.background().setBorderSize(3);
    // A new object's modified time is null and would format as an empty string, so the time is
    // touched before saving to give the later comparison something to compare.
    original.touch();
    // The ampersand has to be escaped in the file and come back as a plain character.
    original.caption = "Hello & bye";

    QTemporaryDir dir;
    const QString path = dir.filePath("comp.xml");
    QVERIFY(original.saveFile(path, "component"));
    // xmllint with --noout parses the file without printing it and exits with 0 when it is well
    // formed.
    QCOMPARE(TestTools::run("xmllint", { "--noout", path }).exitCode, 0);

    const QString xml = original.toXml("component");
    // The base fields come in their stored order, the kind's own fields last.
    const QStringList order = { "<rect", "<ide_settings", "<z_index", "<hidden_lang",
                                "<bg_properties", "<unid", "<modified_datetime", "<caption" };
    // Starting at -1 makes a missing tag fail too: indexOf returns -1 for it, which is not greater
    // than any earlier position, nor than this start value.
    qsizetype last = -1;
    for (const QString &tag : order) {
        const qsizetype at = xml.indexOf(tag);
        QVERIFY2(at > last, qPrintable(tag + " out of order in\n" + xml));
        last = at;
    }
    QVERIFY(!xml.contains("data_depend_lang"));

    SampleKind loaded;
    QVERIFY(loaded.loadFile(path, "component"));
    QCOMPARE(loaded.rect(), original.rect());
    QCOMPARE(loaded.zIndex(), 7);
    QVERIFY(!loaded.ideSettings().isMagnetismEnabled());
    QCOMPARE(loaded.hiddenLanguages(), QStringList({ "fr", "de" }));
    QCOMPARE(loaded.background().borderSize(), 3);
    QCOMPARE(loaded.unid(), original.unid());
    // Qt::ISODate drops milliseconds, so the two times are compared to the whole second.
    QCOMPARE(loaded.modified().toString(Qt::ISODate), original.modified().toString(Qt::ISODate));
    QCOMPARE(loaded.caption, QString("Hello & bye"));
}

void TestWebCompData::hiddenLanguagesReadIntoFreshObject()
{
    SampleKind loaded;
    // Elements for the other fields are left out, and reading still succeeds.
    QVERIFY(loaded.fromXml("<component><hidden_lang><OBJECT val=\"en\"/><OBJECT val=\"it\"/>"
                           "</hidden_lang></component>",
                           "component"));
    QCOMPARE(loaded.hiddenLanguages(), QStringList({ "en", "it" }));
}

void TestWebCompData::copyBaseFrom()
{
    SampleKind source;
    source.setRect(QRect(1, 2, 30, 40));
    source.setZIndex(4);
    source.setHiddenLanguages({ "es" });
    source.background().setOpacity(40);
    source.ideSettings().setMagnetismEnabled(false);
    source.touch();
    source.caption = "kind field";

    SampleKind target;
    target.copyBaseFrom(source);
    // The copy takes over the id as well, so source and target cannot be told apart by unid
    // afterwards.
    QCOMPARE(target.unid(), source.unid());
    QCOMPARE(target.rect(), source.rect());
    QCOMPARE(target.zIndex(), 4);
    QCOMPARE(target.hiddenLanguages(), QStringList({ "es" }));
    QCOMPARE(target.background().opacity(), 40);
    QVERIFY(!target.ideSettings().isMagnetismEnabled());
    QCOMPARE(target.modified(), source.modified());
    // The caption belongs to the kind, and the base copy leaves it alone; a kind has to copy its
    // own fields itself.
    QVERIFY(target.caption.isEmpty());
}

void TestWebCompData::languageDataStoredOnlyWhenPresent()
{
    MultilingualKind comp;
    QVERIFY(!comp.toXml("component").contains("data_depend_lang"));

    // With true as second argument the call returns an entry for a code the component did not have
    // yet.
    QVERIFY(comp.languageData("de", true, "LanguageDependantDataPage"));
    QVERIFY(comp.languageData("fr", true, "LanguageDependantDataPage"));
    const QString xml = comp.toXml("component");
    QVERIFY(xml.contains("<data_depend_lang"));

    MultilingualKind loaded;
    QVERIFY(loaded.fromXml(xml, "component"));
    QCOMPARE(loaded.languageDataList().count(), 2);
    QVERIFY(loaded.languageData("fr", false, "LanguageDependantDataPage"));

    // Reading a file without the element empties the list.
    QVERIFY(loaded.fromXml("<component><z_index v=\"1\"/></component>", "component"));
    QCOMPARE(loaded.languageDataList().count(), 0);

    MultilingualKind copy;
    copy.copyLanguageDataFrom(comp);
    QCOMPARE(copy.languageDataList().count(), 2);
    // Comparing pointers shows a deep copy: both components have a German entry, but not the same
    // object.
    QVERIFY(copy.languageData("de", false, "LanguageDependantDataPage")
            != comp.languageData("de", false, "LanguageDependantDataPage"));
}

void TestWebCompData::dataForLanguageUsesEmptyCodeOffMultilingualPages()
{
    WebProject project;
    project.languages().setMultilanguage(true);
    project.languages().setLanguageCodes({ "fr", "de" });
    // The component declared further down holds a pointer to this page, and the page one to the
    // project. Locals are destroyed in reverse order, so each outlives its user.
    WebPageData page("a.wpml", &project);

    MultilingualKind comp;
    LanguageDependantData *noPage = comp.dataForLanguage("de", true, "LanguageDependantDataPage");
    QVERIFY(noPage);
    // German was asked for, but without a page the entry is filed under the empty code.
    QCOMPARE(noPage->language(), QString());

    comp.setPage(&page);
    // The site is multilingual, but the page's own support is not enabled yet, so the same entry
    // comes back.
    QCOMPARE(comp.dataForLanguage("de", false, "LanguageDependantDataPage"), noPage);
    page.multilanguageSupport().setEnabled(true);
    LanguageDependantData *german = comp.dataForLanguage("de", true, "LanguageDependantDataPage");
    QVERIFY(german && german != noPage);
    QCOMPARE(german->language(), QString("de"));
}

void TestWebCompData::visitReachesBackgroundImage()
{
    SampleKind comp;
    ProjectVisitor none(ProjectVisitor::ForceRepublish);
    comp.visit(&none);
    QVERIFY(!none.found()); // no image set: nothing to visit

    comp.background().image().setRef("img/back.png");
    comp.background().image().setSynchroPublication("back.png");
    // Cleared after the setters, so the image counts as unmodified when the ForceRepublish visitor
    // gets to it, and it must be found all the same.
    comp.background().image().setModified(false);
    ProjectVisitor visitor(ProjectVisitor::ForceRepublish);
    comp.visit(&visitor);
    QVERIFY(visitor.found());
}

void TestWebCompData::borderInset_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("inset");
    // The inset is the border plus a share of the corner, cut to a whole number. A corner of 10
    // adds 2.926, or 0.2926 per unit. At that rate a corner of 3 adds 0.878, cut to 0, and a
    // corner of 100 adds 29.26, so 1 + 29.26 gives 30. A negative corner adds nothing.
    QTest::newRow("square corners") << 2 << 0 << 2;
    QTest::newRow("negative corner") << 3 << -5 << 3;
    QTest::newRow("2 + 2.926 cut") << 2 << 10 << 4;
    QTest::newRow("small corner adds nothing") << 0 << 3 << 0;
    QTest::newRow("large corner") << 1 << 100 << 30;
}

void TestWebCompData::borderInset()
{
    QFETCH(int, border);
    QFETCH(int, corner);
    QFETCH(int, inset);
    SampleKind comp;
    comp.setRect(QRect(QPoint(10, 10), QPoint(109, 59)));
    comp.background().setBorderSize(border);
    comp.background().setCornerSize(corner);
    QCOMPARE(comp.borderInset(), inset);
    // Each edge moves inward by the inset, without clamping: with an inset of 30 the top is 40 and
    // the bottom 29, so the expected height is negative.
    QCOMPARE(comp.contentRect(),
             QRect(QPoint(10 + inset, 10 + inset), QPoint(109 - inset, 59 - inset)));
}

void TestWebCompData::htmlBox()
{
    Build build;
    build.stream.setOriginOffset(QPoint(5, 0));
    SampleKind comp;
    comp.setRect(QRect(QPoint(10, 20), QPoint(109, 69)));
    comp.background().setBorderSize(2);
    comp.background().setCornerSize(10);
    // Right and bottom lie one past the inclusive corners, so plain subtraction gives the size:
    // 110 - 10 = 100.
    QCOMPARE(comp.rectWithEdges(), QRect(QPoint(10, 20), QPoint(110, 70)));

    // The z-index in the output is this argument; the component's own value is still 0.
    comp.writeHtml(build.stream, 3);
    // The origin offset moves the box, 10 + 5 = 15, while border and corner leave its outer size
    // unchanged.
    QCOMPARE(build.stream.pageBuffer(),
             QString("<div style=\"position:absolute;left:15px;top:20px;width:100px;height:50px;"
                     "z-index:3;\">[content]</div>\r\n"));
    // The content rectangle is in component coordinates, not moved by the origin.
    QCOMPARE(comp.contentGiven, QRect(QPoint(14, 24), QPoint(105, 65)));
}

void TestWebCompData::dataXmlHeaderAndFooter()
{
    Build build;
    build.stream.setOriginOffset(QPoint(5, -10));
    SampleKind comp;
    comp.setRect(QRect(QPoint(10, 20), QPoint(109, 69)));
    comp.writeDataXmlHeader(build.stream, 12);
    comp.writeDataXmlFooter(build.stream);
    // The offset applies to the position alone: left 10 + 5 = 15, top 20 - 10 = 10.
    QCOMPARE(build.stream.dataBuffer(),
             QString("<object class='WebCompSampleData'>\n"
                     "<z_index v=\"12\"/>\n"
                     "<left v=\"15\"/>\n"
                     "<top v=\"10\"/>\n"
                     "<width v=\"100\"/>\n"
                     "<height v=\"50\"/>\n"
                     "</object>\n"));
    QVERIFY(build.stream.pageBuffer().isEmpty());
}

void TestWebCompData::backgroundValues()
{
    Build build;
    SampleKind comp;
    BackgroundProperties background;
    ImageReference image("photos/sea view.jpg");
    // The output uses this published name with its blank percent-encoded; the folder of the
    // reference does not appear.
    image.setSynchroPublication("sea view.jpg");
    background.image() = image;
    background.setOpacity(60);
    background.setCornerSize(8);
    background.setBorderSize(2);
    background.borderColor().setColor(QColor(255, 0, 0));
    background.setShadow(true);
    background.setBorderBlur(5);
    comp.setBackground(background);

    comp.writeBackgroundValues(build.stream);
    const QStringList lines = build.stream.dataBuffer().split('\n');
    const QStringList expectedStart = {
        "<comp_common_bg_image v=\"sea%20view.jpg\"/>",
        "<comp_common_bg_opacity v=\"60\"/>",
        "<comp_common_bg_corner_size v=\"8\"/>",
        "<comp_common_bg_border_size v=\"2\"/>",
        "<comp_common_bg_border_color v=\"ff0000\"/>",
        "<comp_common_bg_has_shadow v=\"1\"/>",
        "<comp_common_border_blur v=\"5\"/>",
        "<gradient class='QvGradient'>",
    };
    QCOMPARE(lines.mid(0, expectedStart.size()), expectedStart);
    // The gradient block is the stream's own gradient form, unchanged.
    Build reference;
    reference.stream.writeGradient("gradient", background.gradient());
    QVERIFY(build.stream.dataBuffer().endsWith(reference.stream.dataBuffer()));
    // Seven lines joined by newlines plus one closing newline are all that precedes the gradient,
    // so nothing extra can slip in between.
    QCOMPARE(build.stream.dataBuffer().size() - reference.stream.dataBuffer().size(),
             expectedStart.mid(0, 7).join('\n').size() + 1);
}

void TestWebCompData::disabledStreamStillQueuesImage()
{
    Build build;
    build.stream.setEnabled(false);
    SampleKind comp;
    comp.setRect(QRect(0, 0, 50, 50));
    comp.background().image().setRef("img/back.png");

    comp.writeHtmlOpen(build.stream, 1);
    comp.writeHtmlClose(build.stream);
    // Opening the box queues the image although the disabled stream writes no text.
    QCOMPARE(build.generation.queuedImages().size(), 1);
    QCOMPARE(build.generation.queuedImages().first().ref(), QString("img/back.png"));

    comp.writeDataXmlHeader(build.stream, 1);
    comp.writeBackgroundValues(build.stream);
    comp.writeDataXmlFooter(build.stream);
    // The same image is queued again by the data output, so the queue holds one entry per request,
    // not one per file.
    QCOMPARE(build.generation.queuedImages().size(), 2);
    QVERIFY(build.stream.pageBuffer().isEmpty());
    QVERIFY(build.stream.dataBuffer().isEmpty());

    // Without a background image nothing is queued, and no build is no fault.
    SampleKind plain;
    plain.writeHtmlOpen(build.stream, 1);
    QCOMPARE(build.generation.queuedImages().size(), 2);
    // A stream without a context belongs to no build, yet it still takes page text.
    GenerationStream outside(nullptr, "home.wpml");
    comp.writeHtml(outside, 1);
    QVERIFY(outside.pageBuffer().startsWith("<div style="));
}

void TestWebCompData::pageQueries_data()
{
    QTest::addColumn<QString>("pageId");
    QTest::addColumn<bool>("siteMultilingual");
    QTest::addColumn<bool>("pageMultilingual");
    QTest::addColumn<bool>("onTemplate");
    QTest::addColumn<bool>("onMultilanguage");
    QTest::addColumn<bool>("shownEmpty");
    QTest::addColumn<bool>("shownFr");
    QTest::addColumn<bool>("shownDe");

    // The component is hidden in "fr", the site's main language.
    QTest::newRow("no page") << QString() << true << true << false << false << false << false << false;
    // Site and page must both be multilingual; here the site is not, so the empty code is not
    // taken as "fr" and the component is shown.
    QTest::newRow("single-language page") << "a.wpml" << false << true << false << false << true << false << true;
    QTest::newRow("page out of site languages") << "a.wpml" << true << false << false << false << true << false << true;
    QTest::newRow("multilingual page: empty is main") << "a.wpml" << true << true << false << true << false << false << true;
    // Only the page id differs in kind here, and the .wtml ending goes with the template answer.
    QTest::newRow("template") << "t.wtml" << false << false << true << false << true << false << true;
}

void TestWebCompData::pageQueries()
{
    QFETCH(QString, pageId);
    QFETCH(bool, siteMultilingual);
    QFETCH(bool, pageMultilingual);

    WebProject project;
    project.languages().setMultilanguage(siteMultilingual);
    project.languages().setLanguageCodes({ "fr", "de" });
    // Built in every row, but the component is linked to it only when the row gives an id.
    WebPageData page(pageId, &project);
    page.multilanguageSupport().setEnabled(pageMultilingual);

    SampleKind comp;
    comp.setHiddenLanguages({ "fr" });
    if (!pageId.isEmpty())
        comp.setPage(&page);

    QCOMPARE(comp.pageId(), pageId.isEmpty() ? QString() : pageId);
    // QTEST compares the value with the named column of the current row.
    QTEST(comp.isOnTemplatePage(), "onTemplate");
    QTEST(comp.isOnMultilanguagePage(), "onMultilanguage");
    QTEST(comp.isShownInLanguage(QString()), "shownEmpty");
    QTEST(comp.isShownInLanguage("fr"), "shownFr");
    QTEST(comp.isShownInLanguage("de"), "shownDe");
}

// Supplies main(). The moc file is included after it because a class with Q_OBJECT defined in a
// .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestWebCompData)
#include "test_webcompdata.moc"
