/*
 * Checks the shop's data classes through their XML: objects are filled, written with toXml() and
 * read back with fromXml(), and the result is compared with what went in. Other tests send a
 * ProjectVisitor over a shop and look at the words, glyphs or folder names it leaves behind. The
 * helpers in the anonymous namespace either take a piece of XML apart or build a shop with a known
 * unid, from which the expected folder names and search keys follow. The tests share no objects,
 * so one can be changed or run alone.
 */
#include "components/market/MarketPlaceDesign.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/visitor/ProjectVisitor.h"
#include "MarketTestPage.h"
#include "TestTools.h"

#include <QDomDocument>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Names of the root's direct children in document order, repeats included. Deeper elements are
// left out, so a key list compared with this covers one level. Text that does not parse leaves the
// document empty and gives an empty list, which then fails the comparison.
QStringList childNames(const QString &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    QStringList names;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// Follows path one element name at a time below the root, taking the first child of that name. A
// missing step gives a null element, and looking further below a null element gives null again, so
// no step needs its own check. The root's own name is not part of the path.
QDomElement childOf(const QString &xml, const QString &path)
{
    QDomDocument doc;
    doc.setContent(xml);
    QDomElement e = doc.documentElement();
    for (const QString &name : path.split(QLatin1Char('/')))
        e = e.firstChildElement(name);
    // Qt's DOM nodes are reference counted, so the element stays usable after the local document
    // is gone.
    return e;
}

// Stores the shop and loads the text into a freshly constructed one. Since nothing else reaches
// the copy, a field that is not written shows up with its default value in the caller's
// comparison.
std::unique_ptr<TmsrlDataMarketPlace> reread(TmsrlDataMarketPlace &shop)
{
    const QString xml = shop.toXml(QStringLiteral("shop"));
    auto copy = std::make_unique<TmsrlDataMarketPlace>();
    copy->fromXml(xml, QStringLiteral("shop"));
    return copy;
}

// The unid is put in by reading a minimal file; the keys that file lacks keep their defaults. A
// fixed unid makes derived names predictable: k3x9 gives the folder "tmsrl_market_catalog_k3x9/"
// and the search key "chair@k3x9-0" for the first product.
std::unique_ptr<TmsrlDataMarketPlace> shopWithUnid(const QString &unid)
{
    auto shop = std::make_unique<TmsrlDataMarketPlace>();
    shop->fromXml(QStringLiteral("<shop><unid val=\"%1\"/></shop>").arg(unid), QStringLiteral("shop"));
    return shop;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is no test of
// its own: it fills the table for the slot of the same name, which then runs once per row. The
// class has no fields, so nothing passes from one test to the next.
class TestMarketData : public QObject
{
    Q_OBJECT
private slots:
    void designDefaultsSurviveRoundTrip();
    void designKeysInOrderAndMissingKeysKeepDefaults();
    void cartBandHeight();
    void optionValuesKeepTheirPositions_data();
    void optionValuesKeepTheirPositions();
    void textsRecordsRoundTrip();
    void outOfRangeLookupsGiveDefaults();
    void searchWordsCarryShopAndPosition();
    void glyphsFollowVectorFlag();
    void itemPricesKeepFullPrecision_data();
    void itemPricesKeepFullPrecision();
    void itemKeyOrder();
    void shopKeyOrderAndNewShop();
    void shopRoundTripWithProductsAndTexts();
    void shopFileValidForXmllint();
    void outputFolder_data();
    void outputFolder();
    void shopFolderNameHasOneRule();
    void copyKeepsIdentity();
    void inMemoryCopyIsTheStoredForm();
    void languageLookupsCreateOnlyWhenAsked();
    void visitMovesDefinitionFolder();
    void definitionVersionChangeEmptiesReference();
    void registeredByClassName();
    void searchIndexEntryOfAProduct();
};

// Writes an untouched design and reads it into one that was changed first, then checks single
// values of the result, colours and their opacity above all.
void TestMarketData::designDefaultsSurviveRoundTrip()
{
    MarketPlaceDesign design;
    const QString xml = design.toXml(QStringLiteral("design"));
    MarketPlaceDesign back;
    // These two changes make the comparison below meaningful: without them, back would equal
    // design even if fromXml() read nothing.
    back.prod_width = 1;
    back.prod_desc_gradiend_bg.col1.setColor(QColor(Qt::red));
    QVERIFY(back.fromXml(xml, QStringLiteral("design")));
    QVERIFY(back.isEqual(design));
    QCOMPARE(design.prod_desc_gradiend_bg.col1.alphaPercent(), 44);
    // The opacity is kept as a percentage and turned into Qt's 0 to 255 scale: 44 percent of 255
    // is 112.2, which gives 112.
    QCOMPARE(back.prod_desc_gradiend_bg.col1.toQColor().alpha(), 112);
    // QColor::rgb() fills the top byte with 0xff whatever the colour's alpha, so the mask leaves
    // just red, green and blue to compare.
    QCOMPARE(back.prod_desc_gradiend_bg.col1.toQColor().rgb() & 0xffffff, 0x888ea1u);
    QCOMPARE(back.prod_desc_gradiend_bg.col2.alphaPercent(), 0);
    QCOMPARE(back.prod_desc_col_border.alphaPercent(), 0);
    QCOMPARE(back.prod_price_col_border.toQColor().alpha(), 0);
    QCOMPARE(back.prod_global_bg_gradient.pt2, QPointF(0, 50));
    QCOMPARE(back.prod_global_bg_gradient.col1.toQColor(), QColor(QStringLiteral("#e3f3fe")));
    QCOMPARE(back.prod_width, 190);
    QCOMPARE(back.desc_font_family, QStringLiteral("Arial"));
}

// Pins the exact key names and their order in the file, odd spellings included, then loads a
// design from which some keys were taken away. Renaming or moving a key in the class breaks the
// first comparison.
void TestMarketData::designKeysInOrderAndMissingKeysKeepDefaults()
{
    MarketPlaceDesign design;
    const QStringList expected{
        "prod_height", "prod_width", "layout_product_index", "prod_global_outer_margin",
        "prod_global_inner_margin", "prod_color_separator", "desc_font_family", "prod_global_bg_gradient",
        "prod_global_col_border", "prod_global_corner", "crop_thumb", "prod_img_margin", "img_has_shadow",
        "prod_desc_inner_margin", "prod_desc_col_border", "prod_desc_gradiend_bg", "prod_desc_col_text_1",
        "prod_desc_size_text", "prod_desc_corner", "prod_desc_outer_margin", "prod_price_col_border",
        "prod_price_col_bg", "prod_price_col_text_1", "prod_price_size_text", "prod_price_corner",
        "prod_price_outer_margin", "col_link_goto_card", "size_link_goto_card", "display_link_card"};
    QCOMPARE(childNames(design.toXml(QStringLiteral("design"))), expected);

    // A file without crop_thumb and display_link_card, and with the
    // gradient under a corrected spelling, keeps those defaults.
    MarketPlaceDesign stored;
    // Both flags are stored with the opposite of their default. If the removal below did not work,
    // the loaded values would be true and false instead of the expected false and true. The width
    // stays in the file and shows that the remaining keys are still read.
    stored.crop_thumb = true;
    stored.display_link_card = false;
    stored.prod_width = 250;
    QString xml = stored.toXml(QStringLiteral("design"));
    QDomDocument doc;
    doc.setContent(xml);
    QDomElement root = doc.documentElement();
    root.removeChild(root.firstChildElement(QStringLiteral("crop_thumb")));
    root.removeChild(root.firstChildElement(QStringLiteral("display_link_card")));
    root.firstChildElement(QStringLiteral("prod_desc_gradiend_bg")).setTagName(QStringLiteral("prod_desc_gradient_bg"));
    MarketPlaceDesign loaded;
    // Set before loading and expected again afterwards: a key missing from the file leaves what
    // the object already holds, it does not reset the field.
    loaded.prod_desc_gradiend_bg.has_gradient = false;
    QVERIFY(loaded.fromXml(doc.toString(), QStringLiteral("design")));
    QCOMPARE(loaded.crop_thumb, false);
    QCOMPARE(loaded.display_link_card, true);
    QCOMPARE(loaded.prod_width, 250);
    QCOMPARE(loaded.prod_desc_gradiend_bg.has_gradient, false);
}

// The height above the product grid depends on whether the cart link is shown: 25 with it, 5
// without, so hiding the link moves the grid up by 20 pixels.
void TestMarketData::cartBandHeight()
{
    MarketPlaceDesign design;
    QCOMPARE(design.cartLinkHeight(), 25);
    design.display_link_card = false;
    QCOMPARE(design.cartLinkHeight(), 5);
}

// An option value is identified by its position, so no value may split or vanish on the way
// through the file. A semicolon comes back as a comma, which keeps "red;blue" one value and
// "green" at position 1. An empty value comes back as "Option" and its position counted from zero,
// so the middle one of three becomes "Option 1".
void TestMarketData::optionValuesKeepTheirPositions_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << QStringList{"S", "M", "L"} << QStringList{"S", "M", "L"};
    QTest::newRow("semicolon") << QStringList{"red;blue", "green"} << QStringList{"red,blue", "green"};
    QTest::newRow("empty value") << QStringList{"S", "", "L"} << QStringList{"S", "Option 1", "L"};
    QTest::newRow("only empty") << QStringList{""} << QStringList{"Option 0"};
}

// Compares after a full write and read, so it does not matter to the test which of the two
// replaces a character or fills in a name.
void TestMarketData::optionValuesKeepTheirPositions()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, expected);
    MarketPlaceItemTexts texts;
    texts.options_1 = values;
    MarketPlaceItemTexts back;
    QVERIFY(back.fromXml(texts.toXml(QStringLiteral("texts")), QStringLiteral("texts")));
    QCOMPARE(back.options_1, expected);
}

// First an entry without products, which must still write its empty items element, then one with
// two records. The second record is blank and must be counted all the same, since records belong
// to products by position.
void TestMarketData::textsRecordsRoundTrip()
{
    TmsrlLanguageDataMarketPlace entry;
    entry.setLang(QStringLiteral("fr"));
    const QString emptyXml = entry.toXml(QStringLiteral("lang"));
    QCOMPARE(childNames(emptyXml), (QStringList{"lang", "items"}));
    QVERIFY(childOf(emptyXml, QStringLiteral("items")).firstChildElement().isNull());

    MarketPlaceItemTexts a;
    // Angle brackets, the ampersand and quotes need escaping in XML. The line break and tab in the
    // description are a separate case: an XML parser turns them into blanks in an attribute value
    // unless they are written as character references.
    a.title = QStringLiteral("Chaise <bois> & \"fer\"");
    a.description = QStringLiteral("line 1\nline 2\tend");
    a.options_0_title = QStringLiteral("Taille");
    a.options_0 = {QStringLiteral("S"), QStringLiteral("M")};
    entry.items.append(a);
    entry.items.append(MarketPlaceItemTexts());
    const QString xml = entry.toXml(QStringLiteral("lang"));
    TmsrlLanguageDataMarketPlace back;
    QVERIFY(back.fromXml(xml, QStringLiteral("lang")));
    QCOMPARE(back.lang(), QStringLiteral("fr"));
    QCOMPARE(back.items.count(), 2);
    QCOMPARE(back.items.at(0).title, a.title);
    QCOMPARE(back.items.at(0).description, a.description);
    QCOMPARE(back.items.at(0).options_0, a.options_0);
}

// Lookups by position accept any index and answer with a default record instead of failing. This
// is what lets a language hold fewer text records than the shop has products.
void TestMarketData::outOfRangeLookupsGiveDefaults()
{
    TmsrlLanguageDataMarketPlace entry;
    MarketPlaceItemTexts a;
    a.title = QStringLiteral("A");
    entry.items.append(a);
    QCOMPARE(entry.itemTextsAt(0).title, QStringLiteral("A"));
    // One below the first index, one just past the last (the list holds one record) and one far
    // beyond.
    for (int index : {-1, 1, 100})
        QVERIFY(entry.itemTextsAt(index).title.isEmpty());

    TmsrlDataMarketPlace shop;
    TmsrlDataMarketPlaceItem item;
    // Price and picture differ from the defaults, so a lookup that wrongly fell back to the first
    // product would be noticed below.
    item.price = 9;
    item.img.setRef(QStringLiteral("a.png"));
    shop.market_items.items.append(item);
    QCOMPARE(shop.itemAt(0).price, 9.0);
    for (int index : {-1, 1}) {
        const TmsrlDataMarketPlaceItem fallback = shop.itemAt(index);
        QCOMPARE(fallback.price, 0.0);
        QVERIFY(!fallback.img.hasRef());
        QCOMPARE(fallback.nb_option_0_vals, 0);
    }
}

// A search word is stored as word, "@", unid, "-" and the product's position from zero. "Grande"
// in the third product's title therefore becomes "grande@k3x9-2", in lower case. Title and
// description both contribute, while the two-letter words "en" and "de" are left out.
void TestMarketData::searchWordsCarryShopAndPosition()
{
    auto shop = shopWithUnid(QStringLiteral("k3x9"));
    TmsrlLanguageDataMarketPlace *fr = shop->languageData(QStringLiteral("fr"));
    for (int i = 0; i < 3; ++i)
        shop->market_items.items.append(TmsrlDataMarketPlaceItem());
    MarketPlaceItemTexts third;
    third.title = QStringLiteral("Grande table en chêne");
    third.sub_title = QStringLiteral("de");
    third.description = QStringLiteral("Pieds fins");
    // Two blank records move the filled one to position 2. Without them its words would carry
    // "-0".
    fr->items.append(MarketPlaceItemTexts());
    fr->items.append(MarketPlaceItemTexts());
    fr->items.append(third);

    // The order matters: set up the collector, visit the shop, then read the words, which are
    // grouped by language code.
    ProjectVisitor visitor(ProjectVisitor::CollectSearchIndex);
    visitor.setupCollectSearchIndex();
    shop->visit(&visitor);
    const QMap<QString, int> words = visitor.searchWords()->words().value(QStringLiteral("fr"));
    QVERIFY2(words.contains(QStringLiteral("grande@k3x9-2")), qPrintable(words.keys().join(' ')));
    QVERIFY(words.contains(QStringLiteral("chêne@k3x9-2")));
    QVERIFY(words.contains(QStringLiteral("pieds@k3x9-2")));
    QVERIFY(!words.contains(QStringLiteral("en@k3x9-2")));
    QVERIFY(!words.contains(QStringLiteral("de@k3x9-2")));
}

// Visits the same shop with the vector flag off and on, and checks which characters are collected
// for the design's font, separately for bold and regular. Title, subtitle and description use
// different letters, so a collected letter tells which text it came from.
void TestMarketData::glyphsFollowVectorFlag()
{
    auto shop = shopWithUnid(QStringLiteral("k3x9"));
    shop->design.desc_font_family = QStringLiteral("Fam");
    shop->market_items.items.append(TmsrlDataMarketPlaceItem());
    MarketPlaceItemTexts t;
    t.title = QStringLiteral("Tq");
    t.sub_title = QStringLiteral("Sz");
    t.description = QStringLiteral("Wx");
    shop->languageData(QStringLiteral("en"))->items.append(t);

    for (bool vectors : {false, true}) {
        shop->setTextVector(vectors);
        // A new visitor for each pass, so glyphs collected in one cannot show up in the other.
        ProjectVisitor visitor(ProjectVisitor::CollectFonts);
        visitor.setupCollectFonts();
        shop->visit(&visitor);
        const QString bold = visitor.glyphs()->glyphs(GlyphCollector::Bold).value(QStringLiteral("Fam"));
        const QString regular = visitor.glyphs()->glyphs(GlyphCollector::Regular).value(QStringLiteral("Fam"));
        // The currency text is collected either way.
        QVERIFY(!regular.isEmpty());
        // With the flag off none of these characters is collected; with it on all of them are. No
        // text set in this test holds a 7, so digits are collected independently of the product
        // texts.
        QCOMPARE(bold.contains(QLatin1Char('T')), vectors);
        QCOMPARE(bold.contains(QLatin1Char('7')), vectors);
        QCOMPARE(bold.contains(QLatin1Char('M')), vectors); // "My card"
        QCOMPARE(regular.contains(QLatin1Char('z')), vectors);
        QCOMPARE(regular.contains(QLatin1Char('U')), vectors); // "Unavailable"
        // W occurs in the description alone, which must not add glyphs in either pass.
        QVERIFY(!bold.contains(QLatin1Char('W')) && !regular.contains(QLatin1Char('W')));
    }
}

// The first two rows have more than six significant digits and must not be rounded. The third is a
// value already stored in rounded, exponent form: it has to be read as 1234570, the lost digits
// being gone from the file.
void TestMarketData::itemPricesKeepFullPrecision_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("price");
    QTest::newRow("million") << "1234567" << 1234567.0;
    QTest::newRow("cents") << "12345.67" << 12345.67;
    QTest::newRow("old six digits") << "1.23457e+06" << 1234570.0;
    QTest::newRow("old half") << "12.5" << 12.5;
}

// Reads the stored text, writes the product and reads it again. The first comparison covers the
// reader, the second the writer together with the reader.
void TestMarketData::itemPricesKeepFullPrecision()
{
    QFETCH(QString, stored);
    QFETCH(double, price);
    TmsrlDataMarketPlaceItem item;
    // arg() replaces every %1 in the text, so price and weight both get the stored value from the
    // one call.
    QVERIFY(item.fromXml(QStringLiteral("<item><price val=\"%1\"/><weight val=\"%1\"/></item>").arg(stored),
                         QStringLiteral("item")));
    QCOMPARE(item.price, price);
    QCOMPARE(item.weight, price);
    TmsrlDataMarketPlaceItem back;
    QVERIFY(back.fromXml(item.toXml(QStringLiteral("item")), QStringLiteral("item")));
    QCOMPARE(back.price, price);
    QCOMPARE(back.weight, price);
    // Numbers are written in plain digits: "1.23457e+06" goes in, and what comes out must hold no
    // exponent.
    QVERIFY(!item.toXml(QStringLiteral("item")).contains(QStringLiteral("e+")));
}

// Pins the names and order of a product's keys, with a custom price present. childNames() looks at
// one level, so the list of prices counts as one key however many it holds.
void TestMarketData::itemKeyOrder()
{
    TmsrlDataMarketPlaceItem item;
    item.option_custom_prices = {QStringLiteral("0/1/-1=3")};
    QCOMPARE(childNames(item.toXml(QStringLiteral("item"))),
             (QStringList{"img", "img_big", "price", "item_unavailable", "weight", "link_more_info",
                          "nb_option_0_vals", "nb_option_1_vals", "nb_option_2_vals", "option_custom_prices",
                          "code_product"}));
}

// Pins the order of the shop's own keys, then uses the same shop as a nearly new one to check the
// defaults after a round trip.
void TestMarketData::shopKeyOrderAndNewShop()
{
    TmsrlDataMarketPlace shop;
    // A shadow and a language entry give the background and lang_datas elements something to hold
    // before the shop is written.
    shop.background().setShadow(true);
    shop.languageData(QStringLiteral("en"));
    const QString xml = shop.toXml(QStringLiteral("shop"));
    QCOMPARE(childNames(xml),
             (QStringList{"geometry", "lang_datas", "background", "market_items", "design", "xml_definition",
                          "crit_id_modif", "unid", "hidden_langs", "text_vector"}));

    auto back = reread(shop);
    QCOMPARE(back->market_items.count(), 0);
    // The stamp of a new shop is empty and is stored as such; writing the shop does not create
    // one.
    QVERIFY(back->criticalIdModif().isEmpty());
    QCOMPARE(back->geometry().size, QSize(400, 300));
    QVERIFY(back->design.isEqual(MarketPlaceDesign()));
    QCOMPARE(back->xml_definition.version(), 7);
    QCOMPARE(back->xml_definition.fileName(), QStringLiteral("market-definition.js"));
    QVERIFY(childOf(xml, QStringLiteral("market_items/items")).firstChildElement().isNull());
}

// A filled shop goes through the file: two products, the second with defaults, and one English
// text record. The records deliberately do not match the products in number.
void TestMarketData::shopRoundTripWithProductsAndTexts()
{
    auto shop = shopWithUnid(QStringLiteral("k3x9"));
    TmsrlDataMarketPlaceItem item;
    item.img.setRef(QStringLiteral("chair.png"));
    item.price = 1234567;
    // 0.125 has an exact binary form, so the comparison after reading can ask for the very same
    // number.
    item.weight = 0.125;
    item.item_unavailable = true;
    item.nb_option_0_vals = 2;
    item.option_custom_prices = {QStringLiteral("0/-1/-1=12.5"), QStringLiteral("1/-1/-1=99.99")};
    item.code_product = QStringLiteral("C'1");
    item.link_more_info.setExternalUrl(QStringLiteral("http://example.com/chair"));
    shop->market_items.items.append(item);
    shop->market_items.items.append(TmsrlDataMarketPlaceItem());
    shop->renewCriticalIdModif();
    MarketPlaceItemTexts texts;
    texts.title = QStringLiteral("Chair");
    texts.options_0 = {QStringLiteral("Oak"), QStringLiteral("Pine")};
    shop->languageData(QStringLiteral("en"))->items.append(texts);

    auto back = reread(*shop);
    QCOMPARE(back->unid(), QStringLiteral("k3x9"));
    QCOMPARE(back->market_items.count(), 2);
    const TmsrlDataMarketPlaceItem &first = back->market_items.items.at(0);
    QCOMPARE(first.price, 1234567.0);
    QCOMPARE(first.weight, 0.125);
    QCOMPARE(first.item_unavailable, true);
    QCOMPARE(first.img.ref(), QStringLiteral("chair.png"));
    QCOMPARE(first.option_custom_prices, item.option_custom_prices);
    QCOMPARE(first.code_product, item.code_product);
    QCOMPARE(first.link_more_info, item.link_more_info);
    QCOMPARE(back->criticalIdModif(), shop->criticalIdModif());
    // Without this check, two empty stamps would pass the comparison above.
    QVERIFY(!back->criticalIdModif().isEmpty());
    const TmsrlLanguageDataMarketPlace *en = back->findLanguageData(QStringLiteral("en"));
    QVERIFY(en);
    QCOMPARE(en->items.count(), 1); // shorter than the products, legal
    QCOMPARE(en->itemTextsAt(0).options_0, texts.options_0);
    QVERIFY(en->itemTextsAt(1).title.isEmpty());
}

// Has an outside parser judge the saved file, since the program's own writer and reader could
// agree with each other on text that is not well-formed XML. The texts hold the characters XML
// reserves as well as a line break, a tab and an accent.
void TestMarketData::shopFileValidForXmllint()
{
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    auto shop = shopWithUnid(QStringLiteral("k3x9"));
    TmsrlDataMarketPlaceItem item;
    item.code_product = QStringLiteral("<&\"'>");
    shop->market_items.items.append(item);
    MarketPlaceItemTexts texts;
    texts.title = QStringLiteral("a\nb\t\"c\" <d> & é");
    shop->languageData(QStringLiteral("en"))->items.append(texts);
    // The folder and the file in it are removed when dir goes out of scope, so the reading further
    // down has to happen within this test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.xml"));
    QVERIFY(shop->saveFile(path, QStringLiteral("shop")));
    const TestTools::RunResult r = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // Well-formed is not enough: the program must also get back the same title and product code
    // from the file.
    TmsrlDataMarketPlace back;
    QVERIFY(back.loadFile(path, QStringLiteral("shop")));
    QCOMPARE(back.findLanguageData(QStringLiteral("en"))->itemTextsAt(0).title, texts.title);
    QCOMPARE(back.market_items.items.at(0).code_product, item.code_product);
}

// The folder is "tmsrl_market_", the page's name without its extension, "_", the unid and a slash.
// Without a page the name part is empty, which leaves two underscores in a row.
void TestMarketData::outputFolder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("folder");
    QTest::newRow("page") << "catalog.wpml" << "tmsrl_market_catalog_k3x9/";
    // A template adds "_t" to the name part, so a page and a template called the same get
    // different folders.
    QTest::newRow("template") << "base.wtml" << "tmsrl_market_base_t_k3x9/";
    QTest::newRow("no page") << "" << "tmsrl_market__k3x9/";
    // Other characters become "_" and a digest of the page's id keeps pages
    // apart: the shop and order scripts take no other name.
    QTest::newRow("separator in page id") << "../up/cat.wpml" << "tmsrl_market____up_cat_6f086d20_k3x9/";
    // An empty folder column means that the exact name is not compared; the test then checks the
    // shape of the name alone.
    QTest::newRow("blank and accent") << "caf\u00e9 menu.wpml" << "";
    QTest::newRow("other accent, same shape") << "caf\u00e8 menu.wpml" << "";
}

// Besides the expected name, each row has to give a single folder level that isShopFolderName()
// accepts.
void TestMarketData::outputFolder()
{
    QFETCH(QString, page);
    QFETCH(QString, folder);
    auto shop = shopWithUnid(QStringLiteral("k3x9"));
    shop->fromXml(QStringLiteral("<shop><unid val=\"k3x9\"/></shop>"), QStringLiteral("shop"));
    MarketTestPage where(page);
    if (!page.isEmpty())
        shop->setPage(&where);
    if (!folder.isEmpty())
        QCOMPARE(shop->outputFolder(), folder);
    // chopped(1) drops the closing slash, the one slash the result may contain.
    QVERIFY(!shop->outputFolder().chopped(1).contains(QLatin1Char('/')));
    QVERIFY2(TmsrlDataMarketPlace::isShopFolderName(shop->outputFolder().chopped(1)), qPrintable(shop->outputFolder()));
}

// One rule for the folder's name: the program's, the shop script's and the
// order script's; pages differing only in characters outside it keep
// folders of their own.
void TestMarketData::shopFolderNameHasOneRule()
{
    // 200 characters is the longest name accepted; the list below starts its length check at 201.
    for (const QString &name : {QStringLiteral("tmsrl_market_a.b-c_1"), QString(200, QLatin1Char('x'))})
        QVERIFY2(TmsrlDataMarketPlace::isShopFolderName(name), qPrintable(name));
    // Refused are the empty name, one character too many, two dots in a row, a blank, an accent
    // and a slash. "a..b" does match the pattern below, so the double dot is a condition in
    // addition to it.
    for (const QString &name : {QString(), QString(201, QLatin1Char('x')), QStringLiteral("a..b"), QStringLiteral("a b"),
                                QStringLiteral("caf\u00e9"), QStringLiteral("a/b")})
        QVERIFY2(!TmsrlDataMarketPlace::isShopFolderName(name), qPrintable(name));
    // The scripts are searched for this exact text, so writing the pattern differently in one of
    // them fails the test even where it would match the same names.
    const QString rule = QStringLiteral("/^[A-Za-z0-9_.-]{1,200}$/");
    for (const char *file : {PAVOLINE_TEST_SOURCE_DIR "/../../../data/resources_project/file_resources/lite/emarket/pv_emarket.js",
                             PAVOLINE_TEST_SOURCE_DIR "/../../../data/resources_project/market_print_form/tmsrl_market_print_form.php"}) {
        QFile script(QString::fromLatin1(file));
        QVERIFY2(script.open(QIODevice::ReadOnly), file);
        QVERIFY2(QString::fromUtf8(script.readAll()).contains(rule), file);
    }
    QStringList folders;
    // With the accent replaced by "_", the first two names would both become "caf_", which is what
    // the third already is. Three different folders must still come out.
    for (const QString &page : {QStringLiteral("caf\u00e9.wpml"), QStringLiteral("caf\u00e8.wpml"), QStringLiteral("caf_.wpml")}) {
        auto shop = shopWithUnid(QStringLiteral("k3x9"));
        shop->fromXml(QStringLiteral("<shop><unid val=\"k3x9\"/></shop>"), QStringLiteral("shop"));
        MarketTestPage where(page);
        shop->setPage(&where);
        folders << shop->outputFolder();
    }
    QCOMPARE(QSet<QString>(folders.cbegin(), folders.cend()).size(), 3);
}

// copyFrom() takes over the page along with the stored fields, the unid and the stamp, unlike
// assignStoredFields(), which leaves the target on its own page.
void TestMarketData::copyKeepsIdentity()
{
    auto shop = shopWithUnid(QStringLiteral("k3x9"));
    MarketTestPage catalog(QStringLiteral("catalog.wpml"));
    shop->setPage(&catalog);
    shop->market_items.items.append(TmsrlDataMarketPlaceItem());
    shop->design.prod_width = 210;
    shop->setCriticalIdModif(QStringLiteral("stamp"));
    shop->languageData(QStringLiteral("en"))->items.append(MarketPlaceItemTexts());

    TmsrlDataMarketPlace copy;
    // The cast selects the copyFrom() that takes the base class XmlMapping. It returns the object
    // copied into.
    QCOMPARE(copy.copyFrom(static_cast<const XmlMapping *>(shop.get())), &copy);
    QCOMPARE(copy.unid(), QStringLiteral("k3x9"));
    QCOMPARE(copy.pageId(), QStringLiteral("catalog.wpml"));
    QCOMPARE(copy.market_items.count(), 1);
    QCOMPARE(copy.design.prod_width, 210);
    QCOMPARE(copy.criticalIdModif(), QStringLiteral("stamp"));
    QCOMPARE(copy.findLanguageData(QStringLiteral("en"))->items.count(), 1);

    const QString before = copy.toXml(QStringLiteral("shop"));
    // A null source must leave the shop as it was, which the two dumps show for the stored fields.
    copy.copyFrom(static_cast<const XmlMapping *>(nullptr));
    QCOMPARE(copy.toXml(QStringLiteral("shop")), before);
}

// A product edit gives the shop its working copy's state in memory: the shop
// must end exactly as reading the copy's dump would leave it, keep its own
// page, and share nothing the working copy goes on changing.
void TestMarketData::inMemoryCopyIsTheStoredForm()
{
    auto source = shopWithUnid(QStringLiteral("k3x9"));
    MarketTestPage catalog(QStringLiteral("catalog.wpml"));
    source->setPage(&catalog);
    source->geometry().pos = QPoint(12, 34);
    source->geometry().size = QSize(400, 300);
    source->background().setBorderSize(3);
    source->setHiddenLanguages({QStringLiteral("fr")});
    source->setTextVector(true);
    TmsrlDataMarketPlaceItem item;
    item.img.setRef(QStringLiteral("chair.png"));
    // More than six digits and a fraction with an exact binary form: rounding on the way would
    // show, and the comparison at the end can be exact.
    item.price = 1234567.25;
    item.nb_option_0_vals = 2;
    item.option_custom_prices = {QStringLiteral("1/-1/-1=99.99")};
    item.link_more_info.setExternalUrl(QStringLiteral("http://example.com/chair"));
    source->market_items.items.append(item);
    source->design.prod_width = 210;
    source->renewCriticalIdModif();
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("de")}) {
        MarketPlaceItemTexts texts;
        texts.title = QStringLiteral("Chair ") + code;
        texts.options_0 = {QStringLiteral("Oak"), QStringLiteral("Pine")};
        source->languageData(code)->items.append(texts);
    }
    const QString tag = QStringLiteral("dump");
    const QString dump = source->toXml(tag, true);

    auto target = shopWithUnid(QStringLiteral("other"));
    MarketTestPage news(QStringLiteral("news.wpml"));
    target->setPage(&news);
    // An entry the source does not have. It must be gone afterwards, which shows that the
    // languages are replaced and not merged.
    target->languageData(QStringLiteral("it"))->items.append(MarketPlaceItemTexts());
    // The reference to compare with: a shop that first takes the target's state and then reads the
    // dump over it, just as the target would if the edit went through XML.
    TmsrlDataMarketPlace viaDump;
    viaDump.fromXml(target->toXml(tag, true), tag);
    viaDump.fromXml(dump, tag);

    QVERIFY(target->assignStoredFields(*source));
    QCOMPARE(target->toXml(tag, true), dump);
    QCOMPARE(target->toXml(tag, true), viaDump.toXml(tag, true));
    QCOMPARE(target->pageId(), QStringLiteral("news.wpml")); // not stored: stays
    QVERIFY(!target->findLanguageData(QStringLiteral("it")));

    // Now the source changes. If the target shared the text records or the products, its title
    // would turn empty and its price 1.
    source->languageData(QStringLiteral("en"))->items.clear();
    source->languageData(QStringLiteral("en"))->items.append(MarketPlaceItemTexts());
    source->market_items.items[0].price = 1;
    QCOMPARE(target->findLanguageData(QStringLiteral("en"))->itemTextsAt(0).title, QStringLiteral("Chair en"));
    QCOMPARE(target->itemAt(0).price, 1234567.25);

    // A plain TmsrlDataGeneric is not a shop, so the assignment is refused and reports it with
    // false.
    TmsrlDataGeneric other;
    QVERIFY(!target->assignStoredFields(other));
}

// findLanguageData() looks without changing the shop and gives null for an unknown language;
// languageData() adds the missing entry and returns it. Code that merely reads should use the
// first, because even an empty entry is written to the file, as the last check shows.
void TestMarketData::languageLookupsCreateOnlyWhenAsked()
{
    TmsrlDataMarketPlace shop;
    QVERIFY(!shop.findLanguageData(QStringLiteral("de")));
    QCOMPARE(shop.languageDataList().list().size(), 0);
    TmsrlLanguageDataMarketPlace *de = shop.languageData(QStringLiteral("de"));
    QVERIFY(de);
    QCOMPARE(de->lang(), QStringLiteral("de"));
    QCOMPARE(shop.languageDataList().list().size(), 1);
    QCOMPARE(shop.findLanguageData(QStringLiteral("de")), de);
    auto back = reread(shop);
    QVERIFY(back->findLanguageData(QStringLiteral("de")));
}

// The definition's folder follows the page, but it is brought up to date by a visit and not by
// setPage(). The path under which the file was published is kept apart from it: an ordinary visit
// leaves it on the old folder, and a ForceRepublish visit moves it to the new one.
void TestMarketData::visitMovesDefinitionFolder()
{
    auto shop = shopWithUnid(QStringLiteral("k3x9"));
    MarketTestPage oldPage(QStringLiteral("old.wpml"));
    MarketTestPage newPage(QStringLiteral("new.wpml"));
    shop->setPage(&oldPage);
    ProjectVisitor first(ProjectVisitor::CollectNames);
    shop->visit(&first);
    QCOMPARE(shop->xml_definition.folder(), QStringLiteral("tmsrl_market_old_k3x9/"));
    shop->setPage(&newPage);
    ProjectVisitor second(ProjectVisitor::CollectNames);
    shop->visit(&second);
    QCOMPARE(shop->xml_definition.folder(), QStringLiteral("tmsrl_market_new_k3x9/"));
    // The definition file was visited after its folder moved.
    QCOMPARE(shop->xml_definition.reference().synchroPublication(),
             QStringLiteral("tmsrl_market_old_k3x9/market-definition.js"));
    ProjectVisitor force(ProjectVisitor::ForceRepublish);
    shop->visit(&force);
    QCOMPARE(shop->xml_definition.reference().synchroPublication(),
             QStringLiteral("tmsrl_market_new_k3x9/market-definition.js"));
}

// The stored reference to the definition file is kept if the version in the file is the current 7,
// and dropped on reading if it is another.
void TestMarketData::definitionVersionChangeEmptiesReference()
{
    auto shop = shopWithUnid(QStringLiteral("k3x9"));
    shop->refreshDefinition();
    QCOMPARE(shop->xml_definition.reference().ref(), QStringLiteral("market-definition.js"));
    QString xml = shop->toXml(QStringLiteral("shop"));
    QVERIFY(!reread(*shop)->xml_definition.reference().ref().isEmpty());
    // Should the version's spelling in the file change, this replaces nothing, the reference
    // survives and the last check fails.
    xml.replace(QStringLiteral("<version val=\"7\"/>"), QStringLiteral("<version val=\"6\"/>"));
    TmsrlDataMarketPlace old;
    QVERIFY(old.fromXml(xml, QStringLiteral("shop")));
    QVERIFY(old.xml_definition.reference().ref().isEmpty());
}

// Both classes must be obtainable from their name as text. The cast checks the type really
// created, which the base class pointer alone would not tell.
void TestMarketData::registeredByClassName()
{
    std::unique_ptr<XmlMapping> shop = XmlMapping::createInstance(QStringLiteral("TmsrlDataMarketPlace"));
    QVERIFY(dynamic_cast<TmsrlDataMarketPlace *>(shop.get()));
    QCOMPARE(shop->className(), QStringLiteral("TmsrlDataMarketPlace"));
    std::unique_ptr<XmlMapping> texts = XmlMapping::createInstance(QStringLiteral("TmsrlLanguageDataMarketPlace"));
    QVERIFY(dynamic_cast<TmsrlLanguageDataMarketPlace *>(texts.get()));
}

// Builds the search result for one product, found by language and position. A language without an
// entry gives false and is not created by the question; with an entry, the title gets the prefix
// "Article:".
void TestMarketData::searchIndexEntryOfAProduct()
{
    auto shop = shopWithUnid(QStringLiteral("k3x9"));
    TmsrlDataMarketPlaceItem item;
    item.img.setRef(QStringLiteral("chair.png"));
    item.img.setSynchroPublication(QStringLiteral("images/chair_1.jpg"));
    shop->market_items.items.append(item);
    MarketPlaceItemTexts texts;
    texts.title = QStringLiteral("Chair");
    shop->languageData(QStringLiteral("en"))->items.append(texts);
    SearchIndexItem entry;
    QVERIFY(!shop->searchIndexItem(QStringLiteral("de"), 0, nullptr, nullptr, &entry));
    QVERIFY(!shop->findLanguageData(QStringLiteral("de")));
    QVERIFY(shop->searchIndexItem(QStringLiteral("en"), 0, nullptr, nullptr, &entry));
    QCOMPARE(entry.title, QStringLiteral("Article:Chair"));
    QCOMPARE(entry.type, 1);
    // The image is the picture's published path, not the reference "chair.png" it has in the
    // project.
    QCOMPARE(entry.image, QStringLiteral("images/chair_1.jpg"));
    SearchIndexItem beyond;
    // A position past the last product still succeeds, because the language exists: the lookups
    // fall back to defaults, leaving the bare prefix, no image and the size (-1, -1).
    QVERIFY(shop->searchIndexItem(QStringLiteral("en"), 5, nullptr, nullptr, &beyond));
    QCOMPARE(beyond.title, QStringLiteral("Article:"));
    QVERIFY(beyond.image.isEmpty());
    QCOMPARE(beyond.imageSize, QSize(-1, -1));
}

// Supplies main() for the test program. The .moc file is included after it because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMarketData)
#include "test_market_data.moc"
