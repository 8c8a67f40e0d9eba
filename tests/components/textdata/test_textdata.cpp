// The text component's stored form: sizes between the page file (pixels) and
// memory (points), upgrades of older texts, the blog id, the text box.
#include "components/text/TextCompDocument.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"

#include "TestTools.h"

#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the smallest page element the tests load: one English text, geometry and the unid k3x9.
// The text is escaped, so markup such as <s=16 > fits in the attribute, and a written &#10;
// reaches the component as those five characters, not as a line break. Both values go into a
// single arg call, so a percent sequence inside the text, as in f=A%22B, is not taken for a
// placeholder. The extra elements land just before the unid.
QString pageElement(const QString &text, const QString &extra = QString())
{
    return QStringLiteral("<component type=\"TmsrlDataText\"><geometry><pos val=\"10,20\"/>"
                          "<size val=\"300,100\"/></geometry><lang_datas>"
                          "<OBJECT type=\"TmsrlLanguageDataText\"><lang val=\"en\"/><text val=\"%1\"/></OBJECT>"
                          "</lang_datas>%2<unid val=\"k3x9\"/></component>")
        .arg(text.toHtmlEscaped(), extra);
}

// Saves the component and reads back the text attribute as the file would hold it, with sizes in
// pixels. It looks only at the first language entry, which suits the one-language pages of
// pageElement. A missing element gives an empty string, because null QDom elements pass through
// the whole chain, so the caller's comparison fails instead of crashing.
QString storedText(TmsrlDataText &data)
{
    const QString xml = data.toXml(QStringLiteral("component"));
    QDomDocument document;
    document.setContent(xml);
    const QDomElement text = document.documentElement()
                                 .firstChildElement(QStringLiteral("lang_datas"))
                                 .firstChildElement()
                                 .firstChildElement(QStringLiteral("text"));
    return text.attribute(QStringLiteral("val"));
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the rows
// of its namesake. The class has no fields, so nothing carries over from one test to the next.
class TestTextData : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void scaleFontSize_data();
    void scaleFontSize();
    void storedSizes_data();
    void storedSizes();
    void previousFormatUpgrade();
    void htmlUpgrade();
    void htmlUpgradeAsLaidOut_data();
    void htmlUpgradeAsLaidOut();
    void savedPageIsWellFormed();
    void blogIdFromStoredUnid();
    void pastedCopyStartsItsOwnBlog();
    void textInset_data();
    void textInset();
    void copyKeepsEverything();
    void languageDataLookup();
};

void TestTextData::defaults()
{
    TmsrlDataText data;
    QCOMPARE(data.geometry().size, QSize(100, 100));
    QCOMPARE(data.areaStyle().textMargin, 0);
    QCOMPARE(data.areaStyle().orientation, 0);
    QVERIFY(!data.areaStyle().marquee);
    QCOMPARE(data.areaStyle().marqueeSpeed, 10);
    QCOMPARE(data.areaStyle().normalLinkColor.toQColor(), QColor(0, 0, 255));
    QVERIFY(data.areaStyle().normalLinkUnderlined);
    QVERIFY(!data.blogEnabled());
    QCOMPARE(data.blogButtonBackground().toString(), QStringLiteral("e2f3ff"));
    QCOMPARE(data.blogButtonGloss().toString(), QStringLiteral("80a5b7"));
    QCOMPARE(data.blogButtonText().toString(), QStringLiteral("000000"));
    QVERIFY(data.blogFormHasUrl());
    QVERIFY(data.hasBackground());
    QCOMPARE(data.className(), QStringLiteral("TmsrlDataText"));
    // The stored keys, in their order.
    const QString xml = data.toXml(QStringLiteral("component"));
    // Keys with a trailing blank match elements that carry attributes, while those closed with >
    // are written without any. Other elements may stand between them, since only the relative
    // order is checked.
    const QStringList keys = {QStringLiteral("<background>"), QStringLiteral("<data>"),
                              QStringLiteral("<enabled_blog "), QStringLiteral("<blog_col_but_bg1>"),
                              QStringLiteral("<blog_col_button_gloss>"), QStringLiteral("<blog_col_but_text>"),
                              QStringLiteral("<blog_3d_effect "), QStringLiteral("<blog_but_shadow "),
                              QStringLiteral("<blog_id "), QStringLiteral("<blog_form_has_url "),
                              QStringLiteral("<optimized_text_adjustment "), QStringLiteral("<unid ")};
    qsizetype at = 0;
    for (const QString &key : keys) {
        const qsizetype found = xml.indexOf(key, at);
        // A missing key gives -1 and fails here too. The comparison can be strict because the root
        // element's tag comes before the first key.
        QVERIFY2(found > at, qPrintable(key));
        at = found;
    }
}

// Going up multiplies by 4/3 (points to pixels), going down by 3/4, and the result is a whole
// number: 15 px gives 11.25 and so 11, while 11 pt gives 14.67 and so 15.
void TestTextData::scaleFontSize_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("up");
    QTest::addColumn<double>("scaled");
    QTest::newRow("12 pt is 16 px") << 12.0 << true << 16.0;
    QTest::newRow("16 px is 12 pt") << 16.0 << false << 12.0;
    QTest::newRow("15 px rounds to 11") << 15.0 << false << 11.0;
    QTest::newRow("11 pt rounds to 15") << 11.0 << true << 15.0;
    QTest::newRow("13.5 px is 10") << 13.5 << false << 10.0;
    QTest::newRow("half rounds away from zero") << 1.5 << true << 2.0;
}

void TestTextData::scaleFontSize()
{
    QFETCH(double, value);
    QFETCH(bool, up);
    QFETCH(double, scaled);
    // The leading :: picks the free function; without it the name would resolve to this test slot.
    QCOMPARE(::scaleFontSize(value, up), scaled);
}

// Each row holds the text as read from the file, as kept in memory and as written back. The third
// column can differ from the first, because rounding to whole points loses the fraction.
void TestTextData::storedSizes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("inMemory");
    QTest::addColumn<QString>("storedAgain");
    const QString tag = QStringLiteral("<tmsrl_text_02>");
    QTest::newRow("16 and 12") << tag + "<s=16 b=1>a" << tag + "<s=12 b=1>a" << tag + "<s=16 b=1>a";
    QTest::newRow("15, 11, 15") << tag + "<s=15 >a" << tag + "<s=11 >a" << tag + "<s=15 >a";
    // 13.5 px gives 10.125 and is kept as 10 pt; going back, 10 pt gives 13.33 and is written as
    // 13.
    QTest::newRow("13.5 reads as 10") << tag + "<s=13.5 >a" << tag + "<s=10 >a" << tag + "<s=13 >a";
    // The number must not come back in exponent form, such as 1.28e+02.
    QTest::newRow("128 in plain digits") << tag + "<s=128 >a" << tag + "<s=96 >a" << tag + "<s=128 >a";
    QTest::newRow("several sizes") << tag + "<s=16 >a<s=32 >b&#10;<s=8 >c"
                                   << tag + "<s=12 >a<s=24 >b&#10;<s=6 >c"
                                   << tag + "<s=16 >a<s=32 >b&#10;<s=8 >c";
    QTest::newRow("no size stays") << tag + "<b=1>a" << tag + "<b=1>a" << tag + "<b=1>a";
    // An item ends with a blank, so s=16 directly before the > is left unscaled in both
    // directions.
    QTest::newRow("size without blank is not one") << tag + "<s=16>a" << tag + "<s=16>a" << tag + "<s=16>a";
    QTest::newRow("size among other items") << tag + "<a=left f=Arial s=32 b=1 >a"
                                            << tag + "<a=left f=Arial s=24 b=1 >a"
                                            << tag + "<a=left f=Arial s=32 b=1 >a";
    // Past the sheet's largest (96 points, 128 pixels) with room, not more.
    QTest::newRow("largest kept") << tag + "<s=267 >a" << tag + "<s=200 >a" << tag + "<s=267 >a";
    QTest::newRow("beyond the range") << tag + "<s=10000 >a" << tag + "<s=200 >a" << tag + "<s=267 >a";
    // The number does not fit a 64-bit integer, yet it must end at the upper limit like any other
    // large size.
    QTest::newRow("20 digits") << tag + "<s=99999999999999999999 >a" << tag + "<s=200 >a" << tag + "<s=267 >a";
    // Words of the text that look like a size stay as written.
    QTest::newRow("words keep their digits")
        << tag + "<s=16 >pixels=20000 wide, s=30 high" << tag + "<s=12 >pixels=20000 wide, s=30 high"
        << tag + "<s=16 >pixels=20000 wide, s=30 high";
    // A scan from the bare < to the next > would run into the following tag and take s=40 for a
    // size. The tag after it must still be scaled.
    QTest::newRow("a text's unclosed < is text")
        << tag + "<s=16 >a < s=40 b&#10;<s=16 >c" << tag + "<s=12 >a < s=40 b&#10;<s=12 >c"
        << tag + "<s=16 >a < s=40 b&#10;<s=16 >c";
}

void TestTextData::storedSizes()
{
    QFETCH(QString, stored);
    QFETCH(QString, inMemory);
    QFETCH(QString, storedAgain);
    TmsrlDataText data;
    QVERIFY(data.fromXml(pageElement(stored), QStringLiteral("component")));
    // Passing false looks the language up without creating it, so an entry that was not loaded
    // cannot be replaced by a fresh empty one.
    QCOMPARE(data.languageData(QStringLiteral("en"), false)->text(), inMemory);
    QCOMPARE(storedText(data), storedAgain);
    // Saving leaves the text in memory alone.
    QCOMPARE(data.languageData(QStringLiteral("en"), false)->text(), inMemory);
}

// Sizes under the older header are already points: 12 stays 12 in memory, only the header changes,
// and saving writes 16. Scaling them as if they were pixels would give 9.
void TestTextData::previousFormatUpgrade()
{
    TmsrlDataText data;
    QVERIFY(data.fromXml(pageElement(QStringLiteral("<tmsrl_text_01><s=12 >Hi")), QStringLiteral("component")));
    QCOMPARE(data.languageData(QStringLiteral("en"), false)->text(), QStringLiteral("<tmsrl_text_02><s=12 >Hi"));
    QCOMPARE(storedText(data), QStringLiteral("<tmsrl_text_02><s=16 >Hi"));

    // The size limit holds on this path as well, although nothing is scaled. The s=500 inside
    // pixels=500 is above the limit and followed by a blank, but it is text and must stay.
    TmsrlDataText huge;
    QVERIFY(huge.fromXml(pageElement(QStringLiteral("<tmsrl_text_01><s=99999999999999999999 >Hi pixels=500 ")),
                         QStringLiteral("component")));
    QCOMPARE(huge.languageData(QStringLiteral("en"), false)->text(),
             QStringLiteral("<tmsrl_text_02><s=200 >Hi pixels=500 "));
}

void TestTextData::htmlUpgrade()
{
    // An old page's HTML becomes markup, its 16-point runs 12 in memory and
    // 16 in the file.
    TmsrlDataText data;
    QVERIFY(data.fromXml(pageElement(QStringLiteral("<html><body><p><span style=\"font-size:16pt; font-weight:600;\">"
                                                    "Old text</span></p></body></html>")),
                         QStringLiteral("component")));
    const QString text = data.languageData(QStringLiteral("en"), false)->text();
    QVERIFY2(text.startsWith(QStringLiteral("<tmsrl_text_02>")), qPrintable(text));
    // The blanks on both sides make this match the whole item, so s=120 would not pass.
    QVERIFY2(text.contains(QStringLiteral(" s=12 ")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral(" b=1 ")));
    // The text must end with its last word: the single closed paragraph may not leave a line break
    // behind.
    QVERIFY(text.endsWith(QStringLiteral(">Old text")));
    QVERIFY(storedText(data).contains(QStringLiteral(" s=16 ")));

    // Pasted plain text (and an empty text of an old page) is converted too.
    TmsrlDataText empty;
    QVERIFY(empty.fromXml(pageElement(QString()), QStringLiteral("component")));
    QCOMPARE(empty.languageData(QStringLiteral("en"), false)->text(), QStringLiteral("<tmsrl_text_02>"));
}

// An old page's HTML becomes the markup of the text laid out whole in the
// box, whatever order the conversion takes its steps in: each paragraph's
// offset is where the whole layout puts it.
void TestTextData::htmlUpgradeAsLaidOut_data()
{
    // The words come to 4290 characters, enough to wrap over many lines in a box 300 pixels wide.
    QTest::addColumn<QString>("html");
    QString words;
    for (int n = 0; n < 400; ++n)
        words += QStringLiteral("harbour%1 ").arg(n);
    QTest::newRow("one long paragraph") << words;
    // The 600 characters are inserted three times, at different sizes and with an empty paragraph
    // between them, so a wrong height in one paragraph would shift the offsets of those after it.
    QTest::newRow("paragraphs of several sizes")
        << QStringLiteral("<html><body><p><span style=\"font-size:30pt;\">%1</span></p><p>%1</p><p></p>"
                          "<p style=\"font-size:8pt;\">%1</p><p>end</p></body></html>")
               .arg(words.left(600));
    QTest::newRow("a long paragraph between short ones")
        << QStringLiteral("<p>first</p><p>%1</p><p>last</p>").arg(words);
    QTest::newRow("plain lines") << QStringLiteral("a\nb\n\nc");
}

// Builds the reference by the direct route, scaling the HTML, loading it into one document and
// laying it out in full, then compares its markup with what loading the page produced.
void TestTextData::htmlUpgradeAsLaidOut()
{
    QFETCH(QString, html);
    TmsrlDataText data;
    QVERIFY(data.fromXml(pageElement(html), QStringLiteral("component")));
    TextCompDocument whole;
    whole.setHtml(TmsrlDataText::scaleHtmlFontSizes(html, false));
    // The width must equal the component's text width, or lines would wrap elsewhere and the
    // offsets differ. The height is large enough to keep the text on one page, so no page break
    // moves a paragraph.
    whole.setPageSize(QSizeF(data.textRect().width(), 1000000));
    // Called for its side effect: Qt lays out long documents lazily, and asking for the size
    // finishes the layout before the offsets are read.
    whole.documentLayout()->documentSize();
    QCOMPARE(data.languageData(QStringLiteral("en"), false)->text(), TextCompDocument::toMarkup(&whole));
}

// Puts quotes, angle brackets, ampersands and a line break into attribute values, checks the saved
// XML with an outside parser, then loads it again to see that the values survive.
void TestTextData::savedPageIsWellFormed()
{
    TmsrlDataText data;
    QVERIFY(data.fromXml(pageElement(QStringLiteral("<tmsrl_text_02><s=16 f=A%22B>\"quoted\" &#10; &amp;")),
                         QStringLiteral("component")));
    data.setBlogId(QStringLiteral("a\"<b>&\n"));
    const QString xml = data.toXml(QStringLiteral("component"), true);
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    // The lone dash makes xmllint read standard input, and --noout leaves only the errors; the
    // exit code is 0 when the XML is well formed.
    const auto result = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")},
                                       xml.toUtf8());
    QCOMPARE(result.exitCode, 0);
    TmsrlDataText again;
    QVERIFY(again.fromXml(xml, QStringLiteral("component")));
    // The id contains a line break. A conforming XML parser turns a raw one in an attribute into a
    // space, so it has to be written as a character reference to come back unchanged.
    QCOMPARE(again.blogId(), data.blogId());
    QCOMPARE(again.languageData(QStringLiteral("en"), false)->text(),
             data.languageData(QStringLiteral("en"), false)->text());
}

void TestTextData::blogIdFromStoredUnid()
{
    // Without a stored blog id the blog takes the stored unid: the same one
    // at every load, so its comments stay attached.
    TmsrlDataText first;
    QVERIFY(first.fromXml(pageElement(QStringLiteral("<tmsrl_text_02>")), QStringLiteral("component")));
    QCOMPARE(first.unid(), QStringLiteral("k3x9"));
    QCOMPARE(first.blogId(), QStringLiteral("k3x9"));
    TmsrlDataText second;
    QVERIFY(second.fromXml(pageElement(QStringLiteral("<tmsrl_text_02>")), QStringLiteral("component")));
    QCOMPARE(second.blogId(), first.blogId());

    // A stored blog id wins over the unid, which is still k3x9 on this page.
    TmsrlDataText stored;
    QVERIFY(stored.fromXml(pageElement(QStringLiteral("<tmsrl_text_02>"), QStringLiteral("<blog_id val=\"myblog\"/>")),
                           QStringLiteral("component")));
    QCOMPARE(stored.blogId(), QStringLiteral("myblog"));
}

void TestTextData::pastedCopyStartsItsOwnBlog()
{
    TmsrlDataText data;
    QVERIFY(data.fromXml(pageElement(QStringLiteral("<tmsrl_text_02>"), QStringLiteral("<blog_id val=\"myblog\"/>")),
                         QStringLiteral("component")));
    // The unid is renewed before the paste handler runs, so the blog id is compared with the new
    // unid. Keeping myblog would make the copy share the original's blog.
    data.renewUnid();
    data.onPasted();
    QCOMPARE(data.blogId(), data.unid());
    QVERIFY(data.blogId() != QStringLiteral("myblog"));
}

// The inset is border plus margin plus a share of the corner. The rows fit corner × (1 − 1/√2)
// rounded down, the distance a quarter circle cuts in along each axis: 10 gives 2.93, so 2 + 2 + 5
// = 9, and 100 gives 29. The last row also shows that the corner is not limited to half the box
// height of 100, which would give 14.
void TestTextData::textInset_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("inset");
    QTest::newRow("border 2, corner 10, margin 5") << 2 << 10 << 5 << 9;
    QTest::newRow("border 2, no corner, margin 5") << 2 << 0 << 5 << 7;
    QTest::newRow("nothing") << 0 << 0 << 0 << 0;
    QTest::newRow("big corner") << 0 << 100 << 0 << 29;
}

void TestTextData::textInset()
{
    QFETCH(int, border);
    QFETCH(int, corner);
    QFETCH(int, margin);
    QFETCH(int, inset);
    TmsrlDataText data;
    data.setSize(QSize(200, 100));
    data.background().setBorderSize(border);
    data.background().setCornerSize(corner);
    data.areaStyle().textMargin = margin;
    QCOMPARE(data.textInset(), inset);
    // QRect built from two points includes both, so the far corner of a 200 by 100 box is (199,
    // 99). An inset of 9 gives (9, 9) to (190, 90), which is 182 by 82.
    QCOMPARE(data.textRect(), QRect(QPoint(inset, inset), QPoint(199 - inset, 99 - inset)));
}

void TestTextData::copyKeepsEverything()
{
    TmsrlDataText data;
    QVERIFY(data.fromXml(pageElement(QStringLiteral("<tmsrl_text_02><s=16 >x"), QStringLiteral("<blog_id val=\"b\"/>")),
                         QStringLiteral("component")));
    // Both flags are off by default, so a copy that missed them would show in the comparison of
    // the two dumps.
    data.setBlogEnabled(true);
    data.areaStyle().marquee = true;
    TmsrlDataText copy;
    copy.copyFrom(&data);
    // The saved form includes the unid, so copyFrom carries that over too; giving a copy its own
    // identity is a separate step.
    QCOMPARE(copy.toXml(QStringLiteral("dump")), data.toXml(QStringLiteral("dump")));
    QCOMPARE(copy.languageData(QStringLiteral("en"), false)->text(), QStringLiteral("<tmsrl_text_02><s=12 >x"));
}

void TestTextData::languageDataLookup()
{
    TmsrlDataText data;
    QVERIFY(!data.languageData(QStringLiteral("fr"), false));
    // Also shows that the failed lookup above did not add an entry as a side effect.
    QVERIFY(!data.existingLanguageData(QStringLiteral("fr")));
    TmsrlLanguageDataText *created = data.languageData(QStringLiteral("fr"), true);
    QVERIFY(created);
    QCOMPARE(created->lang(), QStringLiteral("fr"));
    // These compare pointers: both calls must return the entry already created, so asking to
    // create a language twice does not duplicate it.
    QCOMPARE(data.existingLanguageData(QStringLiteral("fr")), created);
    QCOMPARE(data.languageData(QStringLiteral("fr"), true), created);
}

QTEST_MAIN(TestTextData)
#include "test_textdata.moc"
