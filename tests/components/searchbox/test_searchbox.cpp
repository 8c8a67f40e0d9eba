/*
 * Exercises a site's search box at three levels: the data object alone, the markup, script and
 * page data it writes, and its picture on a canvas. The output tests set up a box, hand it to a
 * SearchBuild and search that stream's buffers for the expected fragments. The canvas tests add a
 * component by class name, reach its data through the module and compare pixels. Table-driven
 * tests take their rows from the matching _data slot, which QTest runs first. Tests share only the
 * constant boxChanges table, so each one makes its own box, stream or canvas.
 */
#include "CanvasFixture.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "components/searchbox/TmsrlModuleSearchEngine.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include <QDomDocument>
#include <QPainter>
#include <QtTest>

#include <iterator>
#include <utility>

class TestSearchBox : public QObject
{
    Q_OBJECT
private slots:
    void storedForm();
    void sizes_data();
    void sizes();
    void pageDataWithoutTexts();
    void otherLanguageButtonLabels_data();
    void otherLanguageButtonLabels();
    void newBoxOnTheCanvas();
    void paintFollowsEachChange_data();
    void paintFollowsEachChange();
};

namespace {

// The member order matters: the context takes the address of the build and the stream that of the
// context, and members are constructed in the order they are declared. English is only the
// starting language; a test may call setLanguages() again before it writes.
struct SearchBuild
{
    ProjectGeneration build{GenerationTarget{}, nullptr};
    GenerationContext context{&build};
    GenerationStream stream{&context, QStringLiteral("home.wpml")};
    SearchBuild() { stream.setLanguages(QStringLiteral("en"), QStringLiteral("en")); }
};

// Gives the "v" attribute of the first element called name, at any depth. A missing element or
// attribute gives "-", so a test can tell a value that was left out from one written empty.
QString searchDataValue(const QString &buffer, const QString &name)
{
    // The buffer is a fragment without a root of its own, and a DOM document takes a single root,
    // hence the <r> wrapper.
    QDomDocument document;
    document.setContent(QStringLiteral("<r>") + buffer + QStringLiteral("</r>"));
    return document.elementsByTagName(name).item(0).toElement().attribute(QStringLiteral("v"), QStringLiteral("-"));
}

// The box as painted, with room around it for the button's shadow.
QImage paintedBox(TmsrlModuleSearchEngine *module)
{
    // A new box is 260 x 20, so at offset 10,10 it leaves 30 pixels free on the right and 20
    // below; the "box height" change to 30 still leaves 10 below.
    QImage image(300, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(10, 10);
    module->paint(&painter);
    painter.end();
    return image;
}

// Changes a user can make to a box's look, each by a sheet, an undo or a
// site-wide button style.
using BoxChange = void (*)(TmsrlDataSearchEngine &box, const QString &language);
// Each name becomes a test row. An entry must alter what a new box shows, because
// paintFollowsEachChange() requires a different picture after it: corner 0 against 80, button
// width 110 against 70, height 30 against 20. The lambdas capture nothing, which lets them convert
// to the plain function pointer BoxChange.
const std::pair<const char *, BoxChange> boxChanges[] = {
    {"label", [](TmsrlDataSearchEngine &box, const QString &language) {
         box.languageData(language)->setLabel(QStringLiteral("Go"));
     }},
    {"label colour", [](TmsrlDataSearchEngine &box, const QString &) {
         box.buttonGraphics().state(ButtonProperties::NormalState).fontColor() = TmsrlColor(QColor(Qt::red));
     }},
    {"label size", [](TmsrlDataSearchEngine &box, const QString &) { box.buttonGraphics().textStyle().setSize(16); }},
    {"corner", [](TmsrlDataSearchEngine &box, const QString &) { box.buttonGraphics().setCorner(0); }},
    {"no shadow", [](TmsrlDataSearchEngine &box, const QString &) { box.buttonGraphics().setHasShadow(false); }},
    {"button width", [](TmsrlDataSearchEngine &box, const QString &) { box.buttonWidth = 110; }},
    {"box height", [](TmsrlDataSearchEngine &box, const QString &) { box.setSize(QSize(260, 30)); }},
    {"turned", [](TmsrlDataSearchEngine &box, const QString &) { box.geometry().rot = 180; }},
};

} // namespace

void TestSearchBox::storedForm()
{
    TmsrlDataSearchEngine box;
    box.languageData(QStringLiteral("en"))->setTooltip(QStringLiteral("Find pages"));
    QDomDocument document;
    QVERIFY(document.setContent(box.toXml(QStringLiteral("dump"))));
    QStringList names;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    // The comparison covers order as well as names, and takes only direct children of the root, so
    // moving a field in the stored form fails here.
    QCOMPARE(names, QStringList({"geometry", "lang_datas", "background", "button_width", "field_corner",
                                 "field_border_color", "field_font_size", "button_graphics", "unid",
                                 "hidden_langs", "text_vector"}));
    // This lookup goes through all depths, unlike the list above, because the texts lie inside a
    // nested element. The tag must be spelled exactly as the stored form spells it.
    const QDomElement texts = document.elementsByTagName(QStringLiteral("toolip")).item(0).toElement();
    QCOMPARE(texts.attribute(QStringLiteral("val")), QStringLiteral("Find pages"));

    TmsrlDataSearchEngine copy;
    // Set after the dump was taken, so the 99 found in the copy can only come from the object
    // itself. The copy is made through a pointer to the base class and must still carry the search
    // box's own fields.
    box.buttonWidth = 99;
    copy.copyFrom(static_cast<const XmlMapping *>(&box));
    QCOMPARE(copy.buttonWidth, 99);
    QCOMPARE(copy.languageData(QStringLiteral("en"))->tooltip(), QStringLiteral("Find pages"));
}

// The numbers of a row hang together. The field cell is the box width less the drawn button: 70 -
// 55 = 15 and 200 - 80 = 120. The drawn field is 5 less than that, 10 and 115. The table top
// centres the field height in the box, (50 - 30) / 2 = 10, and a shadow adds 6, giving 16; the 20
// high box has no spare height and keeps just the 6.
void TestSearchBox::sizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<int>("drawnButton");
    QTest::addColumn<int>("drawnField");
    QTest::addColumn<QString>("fieldCell");
    QTest::addColumn<QString>("tableTop");
    // The HTML takes the drawn button width too: no negative field width.
    QTest::newRow("narrow box") << QSize(70, 20) << true << 55 << 10 << "width:15px;" << "top:6px;";
    QTest::newRow("tall box") << QSize(200, 50) << false << 80 << 115 << "width:120px;" << "top:10px;";
    QTest::newRow("tall box with shadow") << QSize(200, 50) << true << 80 << 115 << "width:120px;" << "top:16px;";
}

void TestSearchBox::sizes()
{
    QFETCH(QSize, size);
    QFETCH(bool, shadow);
    QFETCH(int, drawnButton);
    QFETCH(int, drawnField);
    QFETCH(QString, fieldCell);
    QFETCH(QString, tableTop);
    TmsrlDataSearchEngine box;
    box.geometry().size = size;
    box.buttonGraphics().setHasShadow(shadow);
    // The field grows with the box only up to 30 pixels: a height of 20 stays 20, a height of 50
    // gives 30.
    QCOMPARE(box.fieldHeight(), std::min(size.height(), 30));
    QCOMPARE(box.drawnButtonWidth(), drawnButton);
    QCOMPARE(box.drawnFieldWidth(), drawnField);

    SearchBuild out;
    box.writeHtml(&out.stream, 1);
    QVERIFY(out.context.searchBoxGenerated);
    const QString html = out.stream.htmlBuffer();
    QVERIFY2(html.contains(QStringLiteral("<td style=\"") + fieldCell), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("position:absolute;") + tableTop));
    QVERIFY(html.contains(QStringLiteral("<td style=\"width:") + QString::number(drawnButton)
                          + QStringLiteral("px;height:100%;\" >")));
    // The handler is registered in the stream's load script, not in the HTML buffer, and under the
    // same id that the button's address uses.
    QVERIFY(out.stream.loadScript().contains(QStringLiteral("PV_addSearchHandler(\"") + box.htmlId()
                                             + QStringLiteral("\");\n")));
    // The button searches with the box's field.
    // (percent-encoded as every web address; javascript: addresses are decoded before they run)
    QVERIFY2(html.contains(QStringLiteral("href=\"javascript:PV_onSearch%28%22") + box.htmlId()
                           + QStringLiteral("-search-input%22%29\"")),
             qPrintable(html));
}

// The box is never asked for a language entry, because languageData() on a fresh box already hands
// out one to write into, as storedForm() relies on. The last check therefore looks in the list
// itself.
void TestSearchBox::pageDataWithoutTexts()
{
    TmsrlDataSearchEngine box;
    box.geometry().size = QSize(200, 20);
    SearchBuild out;
    box.writeDataXml(&out.stream, 1);
    const QString data = out.stream.dataBuffer();
    QVERIFY(data.startsWith(QStringLiteral("<object class='TmsrlDataSearchEngine'>")));
    // An empty string is expected, not the "-" of searchDataValue(): the element has to be written
    // even when there is no text for it.
    QCOMPARE(searchDataValue(data, QStringLiteral("search_button_label")), QString(""));
    QCOMPARE(searchDataValue(data, QStringLiteral("search_button_tooltip")), QString(""));
    QCOMPARE(searchDataValue(data, QStringLiteral("field_height")), QStringLiteral("20"));
    QVERIFY(data.contains(QStringLiteral("<button_props class='ButtonProperties'>")));
    // The build runs beside the open site: it adds no (empty) texts to it.
    QVERIFY(!box.languageDataList().languageData(QStringLiteral("en")));
}

void TestSearchBox::otherLanguageButtonLabels_data()
{
    QTest::addColumn<QString>("french"); // "-": no French texts at all
    QTest::addColumn<QString>("shown");
    QTest::newRow("no French texts") << "-" << "Search";
    QTest::newRow("French label left empty") << "" << "Search";
    QTest::newRow("French label written") << "Rechercher" << "Rechercher";
}

// A site's second language: the button keeps a label until the user writes
// the one of that language.
void TestSearchBox::otherLanguageButtonLabels()
{
    QFETCH(QString, french);
    QFETCH(QString, shown);
    TmsrlDataSearchEngine box;
    box.geometry().size = QSize(200, 20);
    box.languageData(QStringLiteral("en"))->setLabel(QStringLiteral("Search"));
    // Merely asking for the French entry would bring it into being, so the "-" row skips the call;
    // the row with an empty label makes the entry and leaves its text blank.
    if (french != QLatin1String("-"))
        box.languageData(QStringLiteral("fr"))->setLabel(french);
    SearchBuild out;
    // Replaces the English set by the SearchBuild constructor, and has to come before the box
    // writes anything.
    out.stream.setLanguages(QStringLiteral("fr"), QStringLiteral("fr"));
    box.writeDataXml(&out.stream, 1);
    QCOMPARE(searchDataValue(out.stream.dataBuffer(), QStringLiteral("search_button_label")), shown);
    // A second build, so that the HTML is looked up in buffers the page data never touched.
    SearchBuild html;
    html.stream.setLanguages(QStringLiteral("fr"), QStringLiteral("fr"));
    box.writeHtml(&html.stream, 1);
    QVERIFY2(html.stream.htmlBuffer().contains(shown), qPrintable(html.stream.htmlBuffer()));
}

void TestSearchBox::newBoxOnTheCanvas()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataSearchEngine"));
    QVERIFY(item);
    auto *module = qobject_cast<TmsrlModuleSearchEngine *>(item->module());
    QVERIFY(module);
    TmsrlDataSearchEngine *box = module->searchData();
    QCOMPARE(box->geometry().size, QSize(260, 20));
    QCOMPARE(box->buttonWidth, 70);
    QCOMPARE(box->fieldCorner, 0);
    QVERIFY(box->buttonGraphics().textStyle().bold());
    QCOMPARE(box->buttonGraphics().corner(), 80);
    QCOMPARE(box->languageData(module->getCurrentLangCode())->label(), QStringLiteral("Search"));
    QCOMPARE(module->sheetNames().at(1), QStringLiteral("InspectorButton_general"));

    // The dump has to be taken before the border changes, since onDataChanged() is handed the
    // state from before the change.
    const QString before = box->toXml(QStringLiteral("dump"));
    box->background().setBorderSize(2);
    module->onDataChanged(before);
    // Both sides grow by twice the border of 2: 70 + 4 = 74 and 20 + 4 = 24.
    QCOMPARE(item->minimumSize(), QSize(74, 24));

    // The field on the left is white; the button on the right has the normal colour.
    QImage image(260, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    module->paint(&painter);
    painter.end();
    QCOMPARE(QColor(image.pixel(2, 10)), QColor(Qt::white));
    // Column 220 lies within the last 70 columns of the box, 190 to 259, where the button is, and
    // row 18 is near its lower edge. White, with a blue of 255, would fail.
    QVERIFY(QColor(image.pixel(185 + 35, 18)).blue() < 200);
}

void TestSearchBox::paintFollowsEachChange_data()
{
    // A row carries the index into boxChanges, so a new entry in that table is tested without any
    // edit here.
    QTest::addColumn<int>("change");
    for (int i = 0; i < int(std::size(boxChanges)); ++i)
        QTest::newRow(boxChanges[i].first) << i;
}

// A box painted, changed, then painted again looks as a box that was never
// painted before the change: nothing of its earlier look stays.
void TestSearchBox::paintFollowsEachChange()
{
    QFETCH(int, change);
    const BoxChange changeLook = boxChanges[change].second;
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataSearchEngine"));
    // Both boxes are added the same way and differ only in when they are first painted: this one
    // not before its change has been made.
    WysiwygComponent *fresh = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataSearchEngine"));
    QVERIFY(item && fresh);
    auto *module = qobject_cast<TmsrlModuleSearchEngine *>(item->module());
    auto *freshModule = qobject_cast<TmsrlModuleSearchEngine *>(fresh->module());
    QVERIFY(module && freshModule);
    const QString language = module->getCurrentLangCode();

    const QImage before = paintedBox(module);
    // Painting twice without a change must give the same picture, otherwise the comparisons below
    // would prove nothing.
    QCOMPARE(paintedBox(module), before);
    // The data is changed directly, with no call to onDataChanged(), so painting has to pick up
    // the new values by itself.
    changeLook(*module->searchData(), language);
    const QImage after = paintedBox(module);
    // Guards the final comparison: a change that does not show would make the two boxes equal
    // without testing anything.
    QVERIFY(after != before);

    changeLook(*freshModule->searchData(), language);
    QCOMPARE(after, paintedBox(freshModule));
}

QTEST_MAIN(TestSearchBox)
#include "test_searchbox.moc"
