/*
 * Checks what a shop writes when its site is generated: the page's html, the calls in the load
 * script, the page data in xml and the market-definition.js files. Shops come from makeShop with a
 * fixed id, so element ids and folder names can be written out in the expected text. They are then
 * written into a stream of an ImageKindSite, whose buffers and preview folder are read back. Exact
 * text is compared where the format matters. Elsewhere node, python or xmllint reads the result,
 * which shows that quoting survives a real parser. writeHtml must run before a definition file is
 * looked for, because it writes that file.
 */
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "ImageKindSite.h"
#include "MarketTestPage.h"
#include "TestTools.h"
#include "model/generation/ProjectGeneration.h"
#include "model/text/TextStyle.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

const QString kNode = QStringLiteral("node");

// The id k3x9 leads to the element id pv-id-k3x9 and, with the page name less its ending, to the
// folder tmsrl_market_catalog_k3x9. No size is set: the expected boxes rest on the default of 400
// by 300.
std::unique_ptr<TmsrlDataMarketPlace> makeShop(int items, const QString &page = QStringLiteral("catalog.wpml"))
{
    auto shop = std::make_unique<TmsrlDataMarketPlace>();
    shop->fromXml(QStringLiteral("<shop><unid val=\"k3x9\"/></shop>"), QStringLiteral("shop"));
    MarketTestPage where(page);
    shop->setPage(&where);
    for (int i = 0; i < items; ++i)
        shop->market_items.items.append(TmsrlDataMarketPlaceItem());
    return shop;
}

// Keeps the two kinds of market call in script order and drops the other lines. A call is found
// only at the very start of a line.
QStringList marketCalls(const QString &script)
{
    QStringList lines;
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("PV_button_market_declare(")) || line.startsWith(QStringLiteral("PV_declareMarket(")))
            lines << line;
    }
    return lines;
}

// Runs a script from the test source folder and reads its standard output as JSON. When the script
// fails, its error text is logged and output that is not JSON gives a null document, so the
// caller's comparisons fail instead of the run stopping here.
QJsonDocument runNode(const QString &script, const QStringList &arguments, const QByteArray &input = QByteArray())
{
    const TestTools::RunResult r = TestTools::run(
        kNode, QStringList{QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/") + script} + arguments, input);
    if (r.exitCode != 0)
        qWarning() << r.err;
    return QJsonDocument::fromJson(r.out);
}

// Uses a new site for each call, so the buffer holds this one product and can be compared as a
// whole. The text is returned by value, as the stream belongs to the local site.
QString pageDataOf(const TmsrlDataMarketPlaceItem &item, const MarketPlaceItemTexts &texts)
{
    ImageKindSite site;
    GenerationStream &stream = site.stream();
    item.writeDataXml(&stream, texts);
    return stream.dataBuffer();
}

} // namespace

class TestMarketOutput : public QObject
{
    Q_OBJECT
private slots:
    void boxes_data();
    void boxes();
    void scriptCallsRunWithQuotedArguments();
    void pageHtmlParses();
    void disabledStreamStillBuildsDefinition();
    void itemPageData_data();
    void itemPageData();
    void itemScript_data();
    void itemScript();
    void itemScriptsEvaluate();
    void shopPageData();
    void designLiteral();
    void designPageData();
    void emptyDefinitionHasFourLines();
    void definitionsPerLanguage();
};

void TestMarketOutput::boxes_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("cartBox");
    QTest::addColumn<QString>("gridBox");
    // The markers are filled in the data rows with left, top and width. The height is fixed at 25,
    // the line the layout keeps above the grid.
    const QString cart = QStringLiteral("<div style=\"position:absolute;z-index:1000;left:%1px;top:%2px;width:%3px;height:25px;line-height:25px;text-align:right;\">");
    const QString grid = QStringLiteral("<div id=\"market-main-pv-id-k3x9\" style=\"position:absolute;z-index:1000;left:%1px;top:%2px;width:%3px;height:%4px;overflow:auto;\"></div>");
    // The grid box is the layout's client rectangle, 381 by 275 at (1, 25). The link box starts at
    // the same left edge and is as wide as the two columns, 380.
    QTest::newRow("400x300, 5 items") << 5 << false << true << cart.arg(1).arg(0).arg(380) << grid.arg(1).arg(25).arg(381).arg(275);
    // A shadow moves both boxes by 6 pixels right and down and leaves their sizes alone.
    QTest::newRow("with shadow") << 5 << true << true << cart.arg(7).arg(6).arg(380) << grid.arg(7).arg(31).arg(381).arg(275);
    // With the link hidden the grid moves up to 5 and gains the 20 pixels in height: 295 instead
    // of 275.
    QTest::newRow("link hidden") << 5 << false << false << QString() << grid.arg(1).arg(5).arg(381).arg(295);
    // No columns give the link box a width of 0, yet it is still written. The grid box takes the
    // right half of the shop.
    QTest::newRow("no items") << 0 << false << true << cart.arg(200).arg(0).arg(0) << grid.arg(200).arg(25).arg(200).arg(275);
}

void TestMarketOutput::boxes()
{
    QFETCH(int, items);
    QFETCH(bool, shadow);
    QFETCH(bool, link);
    QFETCH(QString, cartBox);
    QFETCH(QString, gridBox);
    ImageKindSite site;
    auto shop = makeShop(items);
    shop->background().setShadow(shadow);
    shop->design.display_link_card = link;
    GenerationStream &stream = site.stream();
    shop->writeHtml(&stream, 3);
    const QString html = stream.htmlBuffer();
    QVERIFY2(html.contains(gridBox), qPrintable(html));
    if (link) {
        // The box text had its markers filled in the data function, so the % in the link's text is
        // not taken for one.
        QVERIFY2(html.contains(cartBox + QStringLiteral("<a id=\"market-cart-link-pv-id-k3x9\"  href='javascript:PV_showMarketCart()' style='text-decoration:none;color:#000000;font-size:11px;font-weight:bold;font-family:")
                               + TextStyle::cssFontFamily(QStringLiteral("Arial")) + QStringLiteral(";'>My card (%) article(s)</a></div>")),
                 qPrintable(html));
        // The link comes before the grid in the page, as its call does in the script.
        QVERIFY(html.indexOf(QStringLiteral("market-cart-link-")) < html.indexOf(QStringLiteral("market-main-")));
    } else {
        QVERIFY(!html.contains(QStringLiteral("market-cart-link-")));
    }
    const QStringList calls = marketCalls(stream.loadScript());
    // The stamp is read after writeHtml, so it is compared as it stands once the definition has
    // been written.
    const QString declare = QStringLiteral("PV_declareMarket('pv-id-k3x9','tmsrl_market_catalog_k3x9','%1')")
                                .arg(shop->xml_definition.reference().synchroModification());
    const QStringList expected = link ? QStringList{QStringLiteral("PV_button_market_declare('market-cart-link-pv-id-k3x9')"), declare}
                                      : QStringList{declare};
    // A full comparison of the list, so a repeated call or a wrong order fails as well. With the
    // link hidden, the button call must be gone too.
    QCOMPARE(calls, expected);
    QVERIFY(html.endsWith(QStringLiteral("</div>\n")));
}

// The page name contains a quote and a backslash, which could end or alter a quoted argument. The
// calls are evaluated by node, so the test sees the values a browser would receive.
void TestMarketOutput::scriptCallsRunWithQuotedArguments()
{
    REQUIRE_TOOL(kNode);
    ImageKindSite site;
    auto shop = makeShop(1, QStringLiteral("o'neil\\x.wpml"));
    GenerationStream &stream = site.stream();
    shop->writeHtml(&stream, 1);
    const QJsonArray calls = runNode(QStringLiteral("eval_script.js"), {},
                                     marketCalls(stream.loadScript()).join(QLatin1Char('\n')).toUtf8())
                                 .array();
    QCOMPARE(calls.size(), 2);
    // The first argument of a call is at index 1 of its recorded entry, the folder at 2 and the
    // stamp at 3.
    QCOMPARE(calls.at(0).toArray().at(1).toString(), QStringLiteral("market-cart-link-pv-id-k3x9"));
    const QJsonArray declare = calls.at(1).toArray();
    QCOMPARE(declare.at(1).toString(), QStringLiteral("pv-id-k3x9"));
    // The folder as the shop script accepts it: no quote left to escape.
    QCOMPARE(declare.at(2).toString(), shop->outputFolder().chopped(1));
    QVERIFY(TmsrlDataMarketPlace::isShopFolderName(declare.at(2).toString()));
    QCOMPARE(declare.at(3).toString(), shop->xml_definition.reference().synchroModification());
}

void TestMarketOutput::pageHtmlParses()
{
    REQUIRE_TOOL(TestTools::python3());
    ImageKindSite site;
    auto shop = makeShop(2);
    // A family name that could close a style attribute and open a tag. If it reached the page
    // unescaped, the elements looked up below would be lost or changed.
    shop->design.desc_font_family = QStringLiteral("Evil';\"><b>");
    GenerationStream &stream = site.stream();
    shop->writeHtml(&stream, 1);
    // The script reports the elements by id, with their tag, attributes and text, so the checks do
    // not depend on attribute order or quoting.
    const TestTools::RunResult r = TestTools::run(
        TestTools::python3(), {QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/page_html.py")}, stream.htmlBuffer().toUtf8());
    QCOMPARE(r.exitCode, 0);
    const QJsonObject found = QJsonDocument::fromJson(r.out).object();
    const QJsonObject link = found.value(QStringLiteral("market-cart-link-pv-id-k3x9")).toObject();
    QCOMPARE(link.value(QStringLiteral("tag")).toString(), QStringLiteral("a"));
    QCOMPARE(link.value(QStringLiteral("href")).toString(), QStringLiteral("javascript:PV_showMarketCart()"));
    QCOMPARE(link.value(QStringLiteral("text")).toString(), QStringLiteral("My card (%) article(s)"));
    QVERIFY(link.value(QStringLiteral("style")).toString().contains(QStringLiteral("font-weight:bold;")));
    QVERIFY(found.contains(QStringLiteral("market-main-pv-id-k3x9")));
    QVERIFY(!found.value(QStringLiteral("market-main-pv-id-k3x9")).toObject().contains(QStringLiteral("b")));
}

// A disabled stream discards page text, but the work beside it must go on: the definition file is
// written and the pictures are queued.
void TestMarketOutput::disabledStreamStillBuildsDefinition()
{
    ImageKindSite site;
    auto shop = makeShop(1);
    TmsrlDataMarketPlaceItem item;
    // A real file is needed: the later check expects image jobs, and a product without a picture
    // would give it nothing to queue.
    item.img.setRef(site.writePicture(QStringLiteral("p.png"), QSize(40, 30), Qt::red));
    shop->market_items.items[0] = item;
    GenerationStream &stream = site.stream();
    // Must come before the two write calls, since the buffers are expected to stay empty
    // throughout.
    stream.setEnabled(false);
    shop->writeHtml(&stream, 1);
    shop->writeDataXml(&stream, 1);
    QVERIFY(stream.htmlBuffer().isEmpty());
    QVERIFY(stream.dataBuffer().isEmpty());
    QVERIFY(QFile::exists(site.folder() + QStringLiteral("$preview/tmsrl_market_catalog_k3x9/market-definition.js")));
    QVERIFY(!stream.generation()->imageJobs().isEmpty());

    // Without a picture zone no picture is queued.
    shop->design.layout_product_index = 3;
    // A new stream, so that jobs queued in the first part cannot be counted here. The product
    // still has its picture; arrangement 3 alone is the reason that nothing is queued.
    GenerationStream &textOnly = site.stream();
    shop->writeHtml(&textOnly, 1);
    shop->writeDataXml(&textOnly, 1);
    QVERIFY(textOnly.generation()->imageJobs().isEmpty());
}

void TestMarketOutput::itemPageData_data()
{
    QTest::addColumn<QString>("itemXml");
    QTest::addColumn<QString>("textsXml");
    QTest::addColumn<QString>("expected");
    // An option without values writes no lines, so the default product goes straight from the
    // pictures to the custom prices.
    QTest::newRow("default item") << QString() << QString()
                                  << "<object class='TmsrlDataMarketPlaceItem'>\n<title v=\"\"/>\n<sub_title v=\"\"/>\n"
                                     "<description v=\"\"/>\n<price v=\"0\"/>\n<item_unavailable v=\"0\"/>\n<weight v=\"0\"/>\n\n"
                                     "<img_thumb v=\"\"/>\n<img_big v=\"\"/>\n<option_custom_prices v=\"\"/>\n<code_product v=\"\"/>\n</object>\n";
    // Option 0 has three values but one text, so the rest become Option 1 and Option 2, numbered
    // from 0. Option 1 has no values and is left out. Values are joined by commas here, so the
    // comma in "a,b" becomes an underscore. In custom prices 12_5 is read as 12.5 and entries are
    // joined by a bar. The price 1234567 must not turn into exponent form, and special characters
    // become numeric references.
    QTest::newRow("options and prices")
        << "<price val=\"1234567\"/><weight val=\"2.5\"/><item_unavailable val=\"true\"/><nb_option_0_vals val=\"3\"/>"
           "<nb_option_2_vals val=\"1\"/><option_custom_prices val=\"0/2/-1=12_5;1/2=3\"/><code_product val=\"C&lt;1\"/>"
        << "<title val=\"Chaise é\"/><options_0_title val=\"Size\"/><options_0 val=\"S\"/><options_2_title val=\"Wood\"/>"
           "<options_2 val=\"a,b\"/>"
        << "<object class='TmsrlDataMarketPlaceItem'>\n<title v=\"Chaise &#233;\"/>\n<sub_title v=\"\"/>\n"
           "<description v=\"\"/>\n<price v=\"1234567\"/>\n<item_unavailable v=\"1\"/>\n<weight v=\"2.5\"/>\n\n"
           "<img_thumb v=\"\"/>\n<img_big v=\"\"/>\n<option_0_nb_vals v=\"3\"/>\n<option_0_title v=\"Size\"/>\n"
           "<option_0_vals v=\"S,Option 1,Option 2\"/>\n<option_2_nb_vals v=\"1\"/>\n<option_2_title v=\"Wood\"/>\n"
           "<option_2_vals v=\"a_b\"/>\n<option_custom_prices v=\"0/2/-1=12.5|1/2=3\"/>\n<code_product v=\"C&#60;1\"/>\n</object>\n";
}

void TestMarketOutput::itemPageData()
{
    QFETCH(QString, itemXml);
    QFETCH(QString, textsXml);
    TmsrlDataMarketPlaceItem item;
    // The row holds only the inner elements. They are wrapped in a root whose name must match the
    // second argument.
    item.fromXml(QStringLiteral("<i>%1</i>").arg(itemXml), QStringLiteral("i"));
    MarketPlaceItemTexts texts;
    texts.fromXml(QStringLiteral("<t>%1</t>").arg(textsXml), QStringLiteral("t"));
    QTEST(pageDataOf(item, texts), "expected");
}

void TestMarketOutput::itemScript_data()
{
    QTest::addColumn<QString>("itemXml");
    QTest::addColumn<QString>("textsXml");
    QTest::addColumn<QString>("expected");
    // An absent option is written as false and not left out, so the array keeps three places and
    // an option's position stays its number.
    QTest::newRow("default item") << QString() << QString()
                                  << "{title:'',sub_title:'',description:'',price:0,unavail:false,weight:0,img_thumb:'',"
                                     "more_info:false,size_thumb:new Size(0,0),img_big:'',options:[false,false,false],"
                                     "custom_prices:[],code_product:''}\n";
    // Values are quoted one by one, so "a,b" keeps its comma, unlike in the page data. Of the four
    // custom prices, 1/2=3 is dropped for having two indexes instead of three, while x/1/2=abc is
    // kept with 0 for what is not a number. A quote in the title becomes an entity, but in the
    // product code it is escaped, and the slash of a closing script tag is escaped so that it
    // cannot end a script block.
    QTest::newRow("options, custom prices, code")
        << "<price val=\"1234567\"/><nb_option_0_vals val=\"3\"/><nb_option_1_vals val=\"1\"/>"
           "<option_custom_prices val=\"0/2/-1=12_5;1/2=3;0/0/0=1234567;x/1/2=abc\"/><code_product val=\"C'1&lt;/script>\\\"/>"
        << "<title val=\"It's\"/><options_0_title val=\"Size\"/><options_0 val=\"S;a,b\"/>"
        << "{title:'It&lsquo;s',sub_title:'',description:'',price:1234567,unavail:false,weight:0,img_thumb:'',"
           "more_info:false,size_thumb:new Size(0,0),img_big:'',options:[{nb_vals:3,title:'Size',vals:['S','a,b','Option 2']},"
           "{nb_vals:1,title:'',vals:['Option 0']},false],custom_prices:[{tab:[0,2,-1],pr:12.5},{tab:[0,0,0],pr:1234567},"
           "{tab:[0,1,2],pr:0}],code_product:'C\\'1<\\/script>\\\\'}\n";
}

void TestMarketOutput::itemScript()
{
    QFETCH(QString, itemXml);
    QFETCH(QString, textsXml);
    TmsrlDataMarketPlaceItem item;
    item.fromXml(QStringLiteral("<i>%1</i>").arg(itemXml), QStringLiteral("i"));
    MarketPlaceItemTexts texts;
    texts.fromXml(QStringLiteral("<t>%1</t>").arg(textsXml), QStringLiteral("t"));
    ImageKindSite site;
    // The products have no picture, so the thumbnail size stays 0 by 0 and the images folder has
    // nothing to supply.
    QTEST(item.jsLiteral(&site.stream(), texts, site.imagesFolder()), "expected");
}

// Follows one product from its data through the written file to the object that node builds from
// it. Values are chosen to break if a number is shortened or a character is escaped wrongly.
void TestMarketOutput::itemScriptsEvaluate()
{
    REQUIRE_TOOL(kNode);
    ImageKindSite site;
    auto shop = makeShop(0);
    TmsrlDataMarketPlaceItem item;
    item.img.setRef(site.writePicture(QStringLiteral("chair.png"), QSize(64, 48), Qt::blue));
    // Seven digits: the usual six would write 12345.7.
    item.price = 12345.67;
    item.nb_option_0_vals = 1;
    item.option_custom_prices = {QStringLiteral("0/-1/-1=0.1")};
    // Quote, backslash, line break and closing script tag must all come back unchanged after
    // evaluation, as the product code is compared with the original string.
    item.code_product = QStringLiteral("a'b\\c\n</script>");
    item.link_more_info.setExternalUrl(QStringLiteral("http://example.com/x"));
    shop->market_items.items.append(item);
    MarketPlaceItemTexts texts;
    texts.title = QStringLiteral("Line\nbreak \\ 'quote'");
    // Texts are matched to products by position, so this first entry belongs to the product just
    // appended.
    shop->languageData(QStringLiteral("en"))->items.append(texts);
    // Preparation comes before writing, because the script takes the thumbnail from the
    // transformation set here.
    shop->market_items.prepareImages(*shop, site.imagesFolder());
    GenerationStream &stream = site.stream();
    shop->writeHtml(&stream, 1);
    const QString file = site.folder() + QStringLiteral("$preview/tmsrl_market_catalog_k3x9/market-definition.js");
    QVERIFY(QFile::exists(file));
    const QJsonObject info = runNode(QStringLiteral("eval_definition.js"), {file, QStringLiteral("pv-id-k3x9")}).object();
    const QJsonObject product = info.value(QStringLiteral("products")).toArray().at(0).toObject();
    QCOMPARE(product.value(QStringLiteral("price")).toDouble(), 12345.67);
    QCOMPARE(product.value(QStringLiteral("code_product")).toString(), item.code_product);
    // The title, unlike the code, is changed for display: the line break becomes a br tag and the
    // quotes become entities, while the backslash comes back single.
    QCOMPARE(product.value(QStringLiteral("title")).toString(), QStringLiteral("Line<br>break \\ &lsquo;quote&lsquo;"));
    // The picture of 64 by 48 is smaller than its zone, so it keeps its width instead of being
    // enlarged.
    QCOMPARE(product.value(QStringLiteral("size_thumb")).toObject().value(QStringLiteral("w")).toInt(), 64);
    QCOMPARE(product.value(QStringLiteral("custom_prices")).toArray().at(0).toObject().value(QStringLiteral("pr")).toDouble(), 0.1);
    QVERIFY(product.value(QStringLiteral("img_thumb")).toString().contains(QStringLiteral("?t=")));
    // With a link set this is an object; without one the literal holds false.
    QVERIFY(product.value(QStringLiteral("more_info")).isObject());
}

void TestMarketOutput::shopPageData()
{
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    ImageKindSite site;
    auto shop = makeShop(3);
    MarketPlaceItemTexts first;
    first.title = QStringLiteral("A & <B>");
    shop->languageData(QStringLiteral("en"))->items.append(first);
    // Counted before writing. German has no entry yet, and asking for its texts must not create
    // one as a side effect.
    const int entries = int(shop->languageDataList().list().size());
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("de")}) {
        GenerationStream &stream = site.stream(language);
        shop->writeDataXml(&stream, 2);
        const QString data = stream.dataBuffer();
        // Three products are written in both languages, although a text exists for the first one
        // in English alone.
        QCOMPARE(data.count(QStringLiteral("<object class='TmsrlDataMarketPlaceItem'>")), 3);
        QVERIFY(data.startsWith(QStringLiteral("<object class='TmsrlDataMarketPlace'>")));
        QVERIFY(data.contains(QStringLiteral("<products class='ListObject'>\n<object class='TmsrlDataMarketPlaceItem'>")));
        QVERIFY(data.endsWith(QStringLiteral("</products>\n</object>\n")));
        // Must be true for English and false for German: a language without texts gets empty ones
        // and does not borrow from another.
        QCOMPARE(data.contains(QStringLiteral("<title v=\"A &#38; &#60;B&#62;\"/>")), language == QLatin1String("en"));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("data.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The buffer is a piece of a page file, so it gets a declaration and a root element before
        // it is parsed.
        file.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<page>\n") + data.toUtf8() + "</page>\n");
        // Closing writes out what is buffered; otherwise xmllint could read an incomplete file.
        file.close();
        const TestTools::RunResult r = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file.fileName()});
        QVERIFY2(r.exitCode == 0, r.err.constData());
    }
    // Writing never adds a language entry to the page.
    QCOMPARE(int(shop->languageDataList().list().size()), entries);
}

void TestMarketOutput::designLiteral()
{
    auto shop = makeShop(5);
    const QString literal = shop->design.jsLiteral(*shop);
    // Rectangles in the script are left, top, width and height. The grid's edges 1, 25, 381, 299
    // therefore appear as 1, 25, 381, 275.
    QVERIFY2(literal.startsWith(QStringLiteral(
                 "{r_client:new Rect(1,25,381,275),r_prod:new Rect(0,0,190,110),r_prod_inner:new Rect(1,1,188,108),"
                 "cols:2,rows:3,lay_has_scrollbar:true,lay_lx_scrollbar:18,prod_global_corner:0,")),
             qPrintable(literal));
    QVERIFY(literal.endsWith(QStringLiteral(",img_has_shadow:true,crop_thumb:false}")));
    QVERIFY(literal.contains(QStringLiteral(",lay_rect_link_card:new Rect(0,0,381,25),")));
    QVERIFY(literal.contains(QStringLiteral(",prod_desc_col:'#333333',")));
    // A colour that is not set is written as fully transparent, so the script always finds a
    // value.
    QVERIFY(literal.contains(QStringLiteral(",prod_desc_border_col:'rgba(0,0,0,0)',")));
    // The literal has neither a line break nor a space after a comma. The definition relies on the
    // first, as the design must stay on its last line.
    QVERIFY2(!literal.contains(QStringLiteral(", ")) && !literal.contains(QLatin1Char('\n')), qPrintable(literal));

    shop->design.layout_product_index = 2;
    shop->design.desc_font_family = QStringLiteral("Times New Roman");
    const QString other = shop->design.jsLiteral(*shop);
    // An absent picture zone is written with its negative size and not left out, so a reader has
    // to test the size.
    QVERIFY(other.contains(QStringLiteral(",lay_rect_img:new Rect(2,2,-4,-4),")));
    // Spaces in the family name are percent-encoded.
    QVERIFY(other.contains(QStringLiteral(",prod_desc_font_family:'Times%20New%20Roman',")));
    // The number of rectangles stays at eight even though this arrangement has no picture.
    QCOMPARE(other.count(QStringLiteral(":new Rect(")), 8);
}

void TestMarketOutput::designPageData()
{
    ImageKindSite site;
    auto shop = makeShop(5);
    shop->design.desc_font_family = QStringLiteral("Times New Roman");
    GenerationStream &stream = site.stream();
    // The shop is passed along because the rectangles come from its layout and not from the design
    // alone.
    shop->design.writeDataXml(&stream, *shop);
    const QString data = stream.dataBuffer();
    // The page data name the width lx and the height ly. The values are the same as in the script
    // literal for five products.
    QVERIFY2(data.startsWith(QStringLiteral(
                 "<lay_rect_client class='QvRectangle'>\n<x v=\"1\"/>\n<y v=\"25\"/>\n<lx v=\"381\"/>\n<ly v=\"275\"/>\n"
                 "</lay_rect_client>\n<lay_rect_product class='QvRectangle'>\n<x v=\"0\"/>\n<y v=\"0\"/>\n<lx v=\"190\"/>\n"
                 "<ly v=\"110\"/>\n</lay_rect_product>\n")),
             qPrintable(data));
    QVERIFY(data.contains(QStringLiteral("<prod_desc_font_family v=\"Times%20New%20Roman\"/>")));
    QVERIFY(data.endsWith(QStringLiteral("<img_has_shadow v=\"1\"/>\n")));
    // Cropping appears in the script literal but not in the page data, which end with the shadow
    // setting.
    QVERIFY(!data.contains(QStringLiteral("crop_thumb")));
}

// Calls content() directly and without products, so the frame of the definition can be compared
// line by line.
void TestMarketOutput::emptyDefinitionHasFourLines()
{
    ImageKindSite site;
    auto shop = makeShop(0);
    shop->setCriticalIdModif(QStringLiteral("s1"));
    // Needed before content(), which writes this folder into its second line without the closing
    // slash.
    shop->xml_definition.setFolder(shop->outputFolder());
    const QString text = shop->xml_definition.content(&site.stream(), *shop);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A product's literal ends with its own line break, so each product would add to these four
    // lines.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("pv_global_market.markets[\"pv-id-k3x9\"].info = {critical_id_modif:'s1',"));
    QCOMPARE(lines.at(1), QStringLiteral("folder:'tmsrl_market_catalog_k3x9',"));
    QCOMPARE(lines.at(2), QStringLiteral("products:["));
    QCOMPARE(lines.at(3), QStringLiteral("],design:") + shop->design.jsLiteral(*shop) + QLatin1Char('}'));
    // No products means no columns, so the grid starts at half the width, 200, and keeps the
    // remaining 200.
    QVERIFY(lines.at(3).startsWith(QStringLiteral("],design:{r_client:new Rect(200,25,200,275),")));
}

void TestMarketOutput::definitionsPerLanguage()
{
    // The order of the languages matters: the first one gets the file without a suffix, and
    // English as the second gets _en.
    ImageKindSite site({QStringLiteral("fr"), QStringLiteral("en")});
    auto shop = makeShop(2);
    shop->market_items.items[0].price = 1234567;
    MarketPlaceItemTexts fr, en;
    // One text per language for two products, so the second product has to be written without any.
    fr.title = QStringLiteral("Chaise");
    en.title = QStringLiteral("Chair");
    shop->languageData(QStringLiteral("fr"))->items.append(fr);
    shop->languageData(QStringLiteral("en"))->items.append(en);
    const QString folder = site.folder() + QStringLiteral("$preview/tmsrl_market_catalog_k3x9/");
    for (const QString &language : {QStringLiteral("fr"), QStringLiteral("en")}) {
        // Each language has its own stream, while shop and folder are shared. The second run must
        // not replace the first one's file.
        GenerationStream &stream = site.stream(language);
        shop->writeHtml(&stream, 1);
    }
    QVERIFY(QFile::exists(folder + QStringLiteral("market-definition.js")));
    QVERIFY(QFile::exists(folder + QStringLiteral("market-definition_en.js")));
    // Asked for here and not at the start, since the file checks above need no tool.
    REQUIRE_TOOL(kNode);
    const QJsonObject french = runNode(QStringLiteral("eval_definition.js"),
                                       {folder + QStringLiteral("market-definition.js"), QStringLiteral("pv-id-k3x9")})
                                   .object();
    const QJsonObject english = runNode(QStringLiteral("eval_definition.js"),
                                        {folder + QStringLiteral("market-definition_en.js"), QStringLiteral("pv-id-k3x9")})
                                    .object();
    QCOMPARE(french.value(QStringLiteral("products")).toArray().at(0).toObject().value(QStringLiteral("title")).toString(),
             QStringLiteral("Chaise"));
    const QJsonArray products = english.value(QStringLiteral("products")).toArray();
    // The number of products follows the shop's list and not the number of texts.
    QCOMPARE(products.size(), 2);
    QCOMPARE(products.at(0).toObject().value(QStringLiteral("title")).toString(), QStringLiteral("Chair"));
    // The price belongs to the product and not to its texts, so English receives it unrounded as
    // well.
    QCOMPARE(products.at(0).toObject().value(QStringLiteral("price")).toDouble(), 1234567.0);
    QCOMPARE(products.at(1).toObject().value(QStringLiteral("title")).toString(), QString());
    QCOMPARE(english.value(QStringLiteral("folder")).toString(), QStringLiteral("tmsrl_market_catalog_k3x9"));
    const QJsonObject design = english.value(QStringLiteral("design")).toObject();
    QCOMPARE(design.value(QStringLiteral("cols")).toInt(), 2);
    // Two products fit on one line without a scrollbar: the left edge is (400 - 380) / 2 = 10,
    // which leaves a width of 390.
    QCOMPARE(design.value(QStringLiteral("r_client")).toObject().value(QStringLiteral("w")).toInt(), 390);
}

QTEST_MAIN(TestMarketOutput)
#include "test_market_output.moc"
