/*
 * Checks a website button from stored form to finished output: its XML round trip, the page data,
 * HTML and script it writes during a build, what visitors collect from it, and how it is drawn on
 * the editing canvas. The build tests start from a small English button and write it into a stream
 * for the page "home.wpml", then read the stream's buffers or the queue of picture jobs. The
 * canvas tests add a button to a fixture's scene, change its data and ask for a refresh. Faces can
 * arrive later from image workers, so those tests often wait before they compare sizes or pixels.
 */
#include "CanvasFixture.h"
#include "StandInRuntime.h"
#include "TestTools.h"
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/button/TmsrlModuleButton.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/visitor/ProjectVisitor.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

// Qt Test runs the private slots as tests in the order declared here, so a new test has to be
// listed to run. A slot ending in "_data" is not a test itself: it fills the rows for the slot of
// the same name without the suffix.
class TestButton : public QObject
{
    Q_OBJECT
private slots:
    void storedForm();
    void copiesAreDeep();
    void pageData_data();
    void pageData();
    void statePicturesQueued_data();
    void statePicturesQueued();
    void labelOnOneLine();
    void cartButton();
    void protectedPageHasNoHiddenHtml();
    void unchangedPageWritesNothing();
    void collectedGlyphsAndWords();
    void visitReachesPicturesAndLink();
    void newButtonOnTheCanvas();
    void canvasPicture();
    void dataChangesRenderAgain();
    void cartButtonShowsAnEmptyCart();
    void largeButtonComesFromAWorker();
};

namespace {

// Only direct child elements count, in document order; text and comments are skipped. Comparing
// the result with a list therefore checks the order of the stored elements as well as their names.
QStringList childNames(const QDomElement &parent)
{
    QStringList names;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

QDomElement parsed(const QString &xml)
{
    // The document is static so that it outlives the call and the returned element keeps its tree.
    // The next call parses into the same document, so be done with one result before asking for
    // another.
    static QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

// The value of a page-data line "<name v="..."/>", or null when absent.
QString dataValue(const QString &buffer, const QString &name)
{
    QDomDocument document;
    // The added root lets an empty buffer, or several objects in a row, parse as one document.
    document.setContent(QStringLiteral("<r>") + buffer + QStringLiteral("</r>"));
    const QDomElement e = document.elementsByTagName(name).item(0).toElement();
    // A line that is there without a "v" gives an empty string that is not null. QCOMPARE and
    // isEmpty() treat null and empty alike, so test with hasDataElement() when the difference
    // matters.
    return e.isNull() ? QString() : e.attribute(QStringLiteral("v"), QStringLiteral(""));
}

// Tells a line written with an empty value from one left out: pageData() needs "tmsrl_over" to be
// present even when it has nothing to say.
bool hasDataElement(const QString &buffer, const QString &name)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<r>") + buffer + QStringLiteral("</r>"));
    return !document.elementsByTagName(name).isEmpty();
}

// The button has texts for "en" only, the language BuildStream writes. The tests pass true to
// languageData() where a language may have no entry yet, and false where the entry must already
// exist.
std::unique_ptr<TmsrlDataButton> makeButton(const QString &label = QStringLiteral("Go"))
{
    auto button = std::make_unique<TmsrlDataButton>();
    button->geometry().pos = QPoint(10, 20);
    button->geometry().size = QSize(120, 40);
    TmsrlLanguageDataButton *texts = button->languageData(QStringLiteral("en"), true);
    texts->setLabel(label);
    texts->setTooltip(QStringLiteral("Tip"));
    return button;
}

// A stream of the page "home.wpml" in English, inside a build without state
// (every picture counts as changed and is queued).
struct BuildStream
{
    // The order of these members matters: context takes the address of build and stream that of
    // context. Members are constructed from top to bottom and destroyed in reverse, so the object
    // pointed to outlives its user. A copy would still point into the original.
    ProjectGeneration build{GenerationTarget{}, nullptr};
    GenerationContext context{&build};
    GenerationStream stream{&context, QStringLiteral("home.wpml")};
    BuildStream() { stream.setLanguages(QStringLiteral("en"), QStringLiteral("en")); }
    QStringList queued() const
    {
        QStringList refs;
        // The queue order is kept, so a comparison with a list also checks which picture was
        // queued first.
        for (const ImageReference &image : build.imageJobs())
            refs << image.ref();
        return refs;
    }
};

void setStatePictures(TmsrlDataButton &button)
{
    // The position in this array is the state index: 0 normal, 1 over, 2 active. State 1, for
    // example, gets "over_bg.png" and "over_picto.png", so a picture's name tells which state and
    // which use it came from.
    const char *names[] = {"normal", "over", "active"};
    for (int i = 0; i < 3; ++i) {
        button.style().state(i).background().image().setRef(QLatin1String(names[i]) + QStringLiteral("_bg.png"));
        button.style().state(i).pictogram().setRef(QLatin1String(names[i]) + QStringLiteral("_picto.png"));
    }
}

} // namespace

void TestButton::storedForm()
{
    // Stored files name their classes as text, so creation by name has to yield the real type and
    // not just some mapping object.
    std::unique_ptr<XmlMapping> created = XmlMapping::createInstance(QStringLiteral("TmsrlDataButton"));
    QVERIFY(dynamic_cast<TmsrlDataButton *>(created.get()));
    QVERIFY(XmlMapping::createInstance(QStringLiteral("TmsrlLanguageDataButton")));

    // The line break, the ampersand and the angle brackets would be lost or break the XML if they
    // were written raw; the label read back below must equal this one.
    auto button = makeButton(QStringLiteral("Line\nTwo & <three>"));
    const QString xml = button->toXml(QStringLiteral("dump"), true);
    const QDomElement root = parsed(xml);
    QCOMPARE(childNames(root), QStringList({"geometry", "lang_datas", "background", "graphic_props", "unid",
                                            "hidden_langs", "text_vector"}));
    const QDomElement texts = root.firstChildElement(QStringLiteral("lang_datas")).firstChildElement();
    QCOMPARE(texts.attribute(QStringLiteral("type")), QStringLiteral("TmsrlLanguageDataButton"));
    QCOMPARE(childNames(texts), QStringList({"lang", "toolip", "label"}));

    TmsrlDataButton back;
    QVERIFY(back.fromXml(xml, QStringLiteral("dump")));
    QCOMPARE(back.languageData(QStringLiteral("en"), false)->label(), QStringLiteral("Line\nTwo & <three>"));
    // Writing the restored button again compares the whole stored form at once, including fields
    // no other check here names.
    QCOMPARE(back.toXml(QStringLiteral("dump")), button->toXml(QStringLiteral("dump")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.xml"));
    QVERIFY(button->saveFile(path, QStringLiteral("component")));
    // Stands after the checks that need no outside program, so they have run by the time xmllint
    // is asked for.
    REQUIRE_TOOL("xmllint");
    QCOMPARE(TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).exitCode, 0);
}

void TestButton::copiesAreDeep()
{
    auto button = makeButton(QStringLiteral("One"));
    button->languageData(QStringLiteral("fr"), true)->setLabel(QStringLiteral("Un"));
    button->style().setShape(ButtonProperties::Circle);
    TmsrlDataButton copy;
    // The source is passed as its base type, the way code that knows only XmlMapping would pass
    // it, and the texts and style of the button must still come across.
    copy.copyFrom(static_cast<const XmlMapping *>(button.get()));
    // Changing the source after the copy is what proves the depth: if both shared one text object,
    // the copy would now say "changed" instead of "Un".
    button->languageData(QStringLiteral("fr"), false)->setLabel(QStringLiteral("changed"));
    QCOMPARE(copy.languageData(QStringLiteral("en"), false)->label(), QStringLiteral("One"));
    QCOMPARE(copy.languageData(QStringLiteral("fr"), false)->label(), QStringLiteral("Un"));
    QCOMPARE(copy.style().shape(), 1);
    // A null source changes nothing.
    copy.copyFrom(static_cast<const XmlMapping *>(nullptr));
    QCOMPARE(copy.style().shape(), 1);
}

void TestButton::pageData_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("linkHere");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<bool>("enabledActive");
    QTest::addColumn<bool>("enabledOver");
    QTest::addColumn<QString>("typeItem");
    QTest::addColumn<bool>("corner");
    QTest::addColumn<bool>("activeShown");
    QTest::addColumn<bool>("overEmpty");
    QTest::addColumn<bool>("linkWritten");

    // Shape 3 depends on the size: 40 by 40 gives "circle", while 80 by 40 in the next row gives
    // "rounded".
    QTest::newRow("square pill is a circle") << 3 << QSize(40, 40) << false << "" << false << true
                                             << "type=circle," << false << false << false << false;
    QTest::newRow("wide pill") << 3 << QSize(80, 40) << false << "" << false << true << "type=rounded,"
                               << false << false << false << false;
    // Of the shapes tried here, only 4 writes a corner value after the text margin.
    QTest::newRow("rounded rect has its corner") << 4 << QSize(80, 40) << false << "" << false << true
                                                 << "type=rounded_rect," << true << false << false << false;
    QTest::newRow("rectangle") << 2 << QSize(80, 40) << false << "" << false << true << "type=rectangle,"
                               << false << false << false << false;
    // The active face needs two things: a link to the page being written and the active state
    // switched on. It then takes the place of the normal face, the over state is left empty
    // although it is enabled, and the link to the page itself is dropped.
    QTest::newRow("active on its own page") << 4 << QSize(80, 40) << true << "" << true << true
                                            << "type=rounded_rect," << true << true << true << false;
    // With active switched off the normal and over faces stay, but the link to its own page is
    // still not written.
    QTest::newRow("own page, active off") << 4 << QSize(80, 40) << true << "" << false << true
                                          << "type=rounded_rect," << true << false << false << false;
    // An anchor makes the link worth writing even on its own page, since it leads to a place
    // within it; the active face is shown all the same.
    QTest::newRow("own page with an anchor") << 4 << QSize(80, 40) << true << "top" << true << true
                                             << "type=rounded_rect," << true << true << true << true;
    QTest::newRow("over off") << 4 << QSize(80, 40) << false << "" << false << false
                              << "type=rounded_rect," << true << false << true << false;
}

void TestButton::pageData()
{
    QFETCH(int, shape);
    QFETCH(QSize, size);
    QFETCH(bool, linkHere);
    QFETCH(QString, anchor);
    QFETCH(bool, enabledActive);
    QFETCH(bool, enabledOver);
    QFETCH(QString, typeItem);
    QFETCH(bool, corner);
    QFETCH(bool, activeShown);
    QFETCH(bool, overEmpty);
    QFETCH(bool, linkWritten);

    auto button = makeButton();
    button->geometry().size = size;
    ButtonProperties &style = button->style();
    style.setShape(shape);
    style.setEnabledActive(enabledActive);
    style.setEnabledOver(enabledOver);
    style.state(2).setOwnBackground(true);
    // This colour marks the active state: it appears as "bg_col=123456" in the normal line only if
    // the active face was written there.
    style.state(2).background().color().setColor(QColor(0x12, 0x34, 0x56));
    if (linkHere) {
        style.link().setType(HyperLink::PageLink);
        // The same name as the page of BuildStream, which makes this a link to the button's own
        // page.
        style.link().setUrl(QStringLiteral("home.wpml"));
        style.link().setAnchor(anchor);
    }
    BuildStream out;
    button->writeDataXml(&out.stream, 3);
    const QString data = out.stream.dataBuffer();
    QVERIFY(data.startsWith(QStringLiteral("<object class='WebCompAdvButtonData'>")));
    QVERIFY(data.endsWith(QStringLiteral("</object>\n")));
    const QString general = dataValue(data, QStringLiteral("tmsrl_general"));
    QVERIFY2(general.startsWith(typeItem + QStringLiteral("shadow=1,font-family=")), qPrintable(general));
    // The corner item must come last when there is one. The next check makes sure the margin is
    // written for the other shapes too.
    QCOMPARE(general.endsWith(QStringLiteral("text-margin=0,corner=100,")), corner);
    QVERIFY(general.contains(QStringLiteral("text-margin=0,")));
    QCOMPARE(dataValue(data, QStringLiteral("tmsrl_normal")).contains(QStringLiteral("bg_col=123456")), activeShown);
    // The line has to exist in both cases; only its value is empty when there is no over face.
    QVERIFY(hasDataElement(data, QStringLiteral("tmsrl_over")));
    QCOMPARE(dataValue(data, QStringLiteral("tmsrl_over")).isEmpty(), overEmpty);
    QCOMPARE(hasDataElement(data, QStringLiteral("link")), linkWritten);
    QCOMPARE(dataValue(data, QStringLiteral("tmsrl_text")), QStringLiteral("Go"));
    QCOMPARE(dataValue(data, QStringLiteral("tmsrl_tooltip")), QStringLiteral("Tip"));

    // The same decision drives the HTML version.
    button->writeHtml(&out.stream, 3);
    // The over part belongs in the HTML exactly when the over line above has a value: the over
    // state is enabled and the active face is not shown.
    QCOMPARE(out.stream.htmlBuffer().contains(QStringLiteral("PV_but_over")), !activeShown && enabledOver);
}

void TestButton::statePicturesQueued_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("enabledOver");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("normal and over") << false << true
                                     << QStringList{"normal_bg.png", "normal_picto.png", "over_bg.png", "over_picto.png"};
    QTest::newRow("over off") << false << false << QStringList{"normal_bg.png", "normal_picto.png"};
    // Over is enabled in this row too, yet its pictures are not expected: an active button shows
    // one face, so only the pictures of that face are needed.
    QTest::newRow("active only") << true << true << QStringList{"active_bg.png", "active_picto.png"};
}

void TestButton::statePicturesQueued()
{
    QFETCH(bool, active);
    QFETCH(bool, enabledOver);
    QFETCH(QStringList, expected);
    auto button = makeButton();
    setStatePictures(*button);
    button->style().setEnabledOver(enabledOver);
    button->style().setEnabledActive(active);
    // Enabling the active state is not enough; the link must also lead to the page being written.
    if (active) {
        button->style().link().setType(HyperLink::PageLink);
        button->style().link().setUrl(QStringLiteral("home.wpml"));
    }
    BuildStream out;
    // Called directly, without the data or HTML writers, so the queue holds what this one method
    // asked for and can be compared as a whole.
    button->queueStateImages(&out.stream);
    QCOMPARE(out.queued(), expected);
}

void TestButton::labelOnOneLine()
{
    auto button = makeButton(QStringLiteral("Two\nlines"));
    button->style().link().setExternalUrl(QStringLiteral("https://example.org/a?b=1&c=2"));
    BuildStream out;
    button->writeDataXml(&out.stream, 1);
    button->writeHtml(&out.stream, 1);
    // The line break becomes a plain space in the data and in the hidden link, but a non-breaking
    // space in the visible HTML. The ampersand of the address is escaped as "&#38;" in the link.
    QCOMPARE(dataValue(out.stream.dataBuffer(), QStringLiteral("tmsrl_text")), QStringLiteral("Two lines"));
    QVERIFY2(out.stream.hiddenHtml().startsWith(QStringLiteral(" <a href=\"https://example.org/a?b=1&#38;c=2\">"
                                                               "Two lines</a>")),
             qPrintable(out.stream.hiddenHtml()));
    QVERIFY(out.stream.htmlBuffer().contains(QStringLiteral(">Two&nbsp;lines</span>")));
    QVERIFY(!out.stream.htmlBuffer().contains(QStringLiteral("&#10;")));
    QVERIFY(out.stream.htmlBuffer().contains(QStringLiteral("id=\"button-") + button->unid() + QStringLiteral("-div0\"")));
}

void TestButton::cartButton()
{
    // Characters that could end a JavaScript string, start an escape, or close the surrounding
    // script element early, gathered in one label.
    auto button = makeButton(QStringLiteral("It's \\ \"cart\"\n</script>"));
    button->style().link().setType(HyperLink::MarketCartLink);
    BuildStream out;
    button->writeHtml(&out.stream, 1);
    QVERIFY(out.stream.isKindUsed(QStringLiteral("EMARKET")));
    const QString script = out.stream.loadScript();
    const QString declare = QStringLiteral("PV_button_market_declare('button-") + button->unid() + QStringLiteral("','");
    QVERIFY2(script.contains(declare), qPrintable(script));
    QVERIFY(!script.contains(QStringLiteral("</script>")));

    // Running the script shows the value the string really has after JavaScript has read its
    // escapes, which a search in the text cannot.
    REQUIRE_TOOL("node");
    const TestTools::RunResult ran = TestTools::run(
        QStringLiteral("node"), {},
        (StandInRuntime::recorderScript() + QStringLiteral("function PV_declare() {}\n") + script + QStringLiteral("\nconsole.log(JSON.stringify(pvCalls));\n")).toUtf8());
    QCOMPARE(ran.exitCode, 0);
    const QJsonArray calls = QJsonDocument::fromJson(ran.out).array();
    // The button's own call is the second one recorded. Entry 0 of a call is the function name, so
    // the label, the second argument, is entry 2.
    QCOMPARE(calls.size(), 2);
    const QJsonArray call = calls.at(1).toArray();
    QCOMPARE(call.at(0).toString(), QStringLiteral("PV_button_market_declare"));
    // The label arrives whole, as HTML text on one line.
    QCOMPARE(call.at(2).toString(), QStringLiteral("It&lsquo;s \\ &#34;cart&#34; &#60;/script&#62;"));
}

void TestButton::protectedPageHasNoHiddenHtml()
{
    auto button = makeButton();
    BuildStream out;
    out.stream.setPasswordProtected(true);
    button->writeDataXml(&out.stream, 1);
    QVERIFY(out.stream.hiddenHtml().isEmpty());
    // Shows that the writer did run; otherwise the empty hidden HTML would prove nothing.
    QVERIFY(!out.stream.dataBuffer().isEmpty());
}

void TestButton::unchangedPageWritesNothing()
{
    auto button = makeButton();
    setStatePictures(*button);
    BuildStream out;
    // A disabled stream takes no text, but the button must still go through its pictures: the
    // check at the end expects one in the queue even though the page itself stays as it is.
    out.stream.setEnabled(false);
    button->writeDataXml(&out.stream, 1);
    button->writeHtml(&out.stream, 1);
    QVERIFY(out.stream.dataBuffer().isEmpty());
    QVERIFY(out.stream.htmlBuffer().isEmpty());
    QVERIFY(out.stream.loadScript().isEmpty());
    QVERIFY(out.stream.hiddenHtml().isEmpty());
    QVERIFY(out.queued().contains(QStringLiteral("normal_picto.png")));
}

void TestButton::collectedGlyphsAndWords()
{
    auto button = makeButton(QStringLiteral("Buy it now\nplease"));
    button->style().textStyle().setFamily(QStringLiteral("Vera"));
    button->style().link().setType(HyperLink::MarketCartLink);

    ProjectVisitor plain(ProjectVisitor::CollectFonts);
    plain.setupCollectFonts();
    button->visit(&plain);
    // Without the text vector setting no glyphs are collected for the label's font.
    QVERIFY(plain.glyphs()->glyphs(GlyphCollector::Regular).value(QStringLiteral("Vera")).isEmpty());

    button->setTextVector(true);
    ProjectVisitor vector(ProjectVisitor::CollectFonts);
    vector.setupCollectFonts();
    button->visit(&vector);
    const QString glyphs = vector.glyphs()->glyphs(GlyphCollector::Regular).value(QStringLiteral("Vera"));
    // The label has no digits. They are expected because the link is a cart link, whose label can
    // show a number of articles that is not known when the fonts are collected.
    for (const QChar c : QStringLiteral("0123456789Buyitnowplease"))
        QVERIFY2(glyphs.contains(c), qPrintable(glyphs));
    // The line break only separates lines and needs no glyph.
    QVERIFY(!glyphs.contains(QLatin1Char('\n')));

    ProjectVisitor words(ProjectVisitor::CollectSearchIndex);
    words.setupCollectSearchIndex();
    button->visit(&words);
    const QMap<QString, int> found = words.searchWords()->words().value(QStringLiteral("en"));
    // Words are stored in lower case and "it" is left out. QMap returns its keys sorted, so this
    // order does not depend on the order in the label.
    QCOMPARE(found.keys(), QStringList({"buy", "now", "please"}));
}

void TestButton::visitReachesPicturesAndLink()
{
    auto button = makeButton();
    setStatePictures(*button);
    ProjectVisitor images(ProjectVisitor::CollectImages);
    button->visit(&images);
    // A sample that touches the three states and both uses, background and pictogram.
    for (const char *name : {"normal_bg.png", "over_picto.png", "active_bg.png"})
        QVERIFY(images.hasImage(QLatin1String(name)));
    // The common background is stored but not drawn: its picture is no part of the site.
    button->background().image().setRef(QStringLiteral("unused.png"));
    // A fresh visitor, so that the answer depends on this visit alone.
    ProjectVisitor again(ProjectVisitor::CollectImages);
    button->visit(&again);
    QVERIFY(!again.hasImage(QStringLiteral("unused.png")));
}

void TestButton::newButtonOnTheCanvas()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataButton"));
    QVERIFY(item);
    auto *module = qobject_cast<TmsrlModuleButton *>(item->module());
    QVERIFY(module);
    auto *data = module->buttonData();
    QCOMPARE(data->geometry().size, QSize(130, 30));
    // False is passed here, so the text must have been put in when the component was added.
    const TmsrlLanguageDataButton *texts = data->languageData(module->getCurrentLangCode(), false);
    QVERIFY(texts);
    QCOMPARE(texts->label(), QStringLiteral("Sample text"));
    // The first face comes from the site's image workers.
    QTRY_COMPARE(module->buttonImage().size(), QSize(130, 30));
    // The shadow picture is 12 pixels larger than the face in both directions: 130 + 12 by 30 +
    // 12.
    QCOMPARE(module->shadowImage().size(), QSize(142, 42));
    QCOMPARE(module->sheetNames(), QStringList({"InspectorButton_general", "InspectorButton_text",
                                                "InspectorHyperlink", "InspectorGeometry"}));
    QVERIFY(module->canRotate());

    // Undo removes it, redo brings it back as a new button again.
    canvas.scene()->undoStack()->undo();
    QVERIFY(canvas.dumps().isEmpty());
    canvas.scene()->undoStack()->redo();
    QCOMPARE(canvas.dumps().size(), 1);
}

void TestButton::canvasPicture()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataButton"));
    auto *module = qobject_cast<TmsrlModuleButton *>(item->module());
    // Without the 3D effect the background is one flat colour, so a single pixel can be compared
    // exactly.
    module->buttonData()->style().setHas3dEffect(false);
    module->prepareRefresh();
    canvas.waitForDrawing();

    QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        // The offset leaves white page around the button, which covers columns 30 to 159 and rows
        // 30 to 59, so there is room to see the shadow.
        painter.translate(30, 30);
        module->paint(&painter);
    }
    // Inside: the normal background; the rounded corner shows what lies
    // under it (the shadow, darker than the page); far right and below the
    // button the shadow falls (light from the top left), not above and left.
    const QColor inside = picture.pixel(30 + 10, 30 + 15);
    // An exact match with the default background of the normal state, read at 10, 15 within the
    // button.
    QCOMPARE(inside, QColor(0x57, 0x5f, 0x7d));
    const int above = QColor(picture.pixel(30 + 65, 30 - 5)).lightness();
    // Row 64 lies just below the button's last row, 59, and row 25 above lies just over its first,
    // 30. The page is white, so the lower lightness is the shadow.
    const int below = QColor(picture.pixel(30 + 65, 30 + 30 + 4)).lightness();
    QVERIFY2(below < above, qPrintable(QStringLiteral("%1 %2").arg(below).arg(above)));
    QVERIFY(QColor(picture.pixel(30 + 129, 30)) != inside);

    // Without shadow nothing is drawn outside the button.
    module->buttonData()->style().setHasShadow(false);
    // The style was changed directly, so the module has to be told. There is no wait this time:
    // the next painting must already be without the shadow.
    module->prepareRefresh();
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&picture);
        painter.translate(30, 30);
        module->paint(&painter);
    }
    // The same point that was darkened by the shadow before.
    QCOMPARE(QColor(picture.pixel(30 + 65, 30 + 30 + 4)), QColor(Qt::white));
}

void TestButton::dataChangesRenderAgain()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataButton"));
    auto *module = qobject_cast<TmsrlModuleButton *>(item->module());
    // The module is given the former state as XML, so the dump has to be taken before the data is
    // touched.
    const QString before = module->buttonData()->toXml(QStringLiteral("dump"));
    module->buttonData()->style().state(0).background().color().setColor(QColor(200, 0, 0));
    module->buttonData()->style().setHas3dEffect(false);
    module->buttonData()->geometry().size = QSize(60, 20);
    module->onDataChanged(before);
    QCOMPARE(item->minimumSize(), QSize(5, 5));
    // The new size differs from the 130 by 30 of a new button, so the wait cannot be satisfied by
    // the face drawn before the change.
    QTRY_COMPARE(module->buttonImage().size(), QSize(60, 20));
    QCOMPARE(QColor(module->buttonImage().pixel(30, 3)), QColor(200, 0, 0));
}

// A cart button's "%" stands for the number of articles in the cart: the
// canvas shows the button as a first visit does, with 0.
void TestButton::cartButtonShowsAnEmptyCart()
{
    CanvasFixture canvas;
    QList<QImage> faces;
    // The cart button is made first, with "%" in its label, then a plain one with "0" written out.
    // Size and other settings are the same, so the two faces may differ only if the sign is
    // replaced wrongly or the link type changes the drawing.
    for (const bool cart : {true, false}) {
        WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataButton"));
        auto *module = qobject_cast<TmsrlModuleButton *>(item->module());
        TmsrlDataButton *data = module->buttonData();
        const QString before = data->toXml(QStringLiteral("dump"));
        data->style().setHas3dEffect(false);
        if (cart)
            data->style().link().setType(HyperLink::MarketCartLink);
        data->languageData(module->getCurrentLangCode(), true)
            ->setLabel(cart ? QStringLiteral("My cart (%)") : QStringLiteral("My cart (0)"));
        data->geometry().size = QSize(160, 30);
        module->onDataChanged(before);
        // As 160 by 30 is not the size of a new button, this waits for the changed face and not
        // for the first one.
        QTRY_COMPARE(module->buttonImage().size(), QSize(160, 30));
        faces << module->buttonImage();
    }
    // Whole pictures are compared, so the position and width of the text must agree as well.
    QCOMPARE(faces.first(), faces.last());
}

void TestButton::largeButtonComesFromAWorker()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataButton"));
    auto *module = qobject_cast<TmsrlModuleButton *>(item->module());
    TmsrlDataButton *data = module->buttonData();
    data->style().setHas3dEffect(false);
    data->style().setHasShadow(true);
    data->style().state(0).background().color().setColor(QColor(200, 0, 0));
    // Lets the first face of the new button finish, then handles the events that deliver it, so
    // that no late result mixes with the renderings below.
    QTRY_VERIFY(module->siteImageWorkers()->activeThreadCount() == 0);
    QCoreApplication::processEvents();

    // A button past a million pixels is drawn in a worker; the face it
    // brings is the one the style describes, with its shadow.
    data->geometry().size = QSize(1500, 1000);
    module->prepareRefresh();
    QImage picture(1600, 1100, QImage::Format_ARGB32_Premultiplied);
    // Starts from a white page and ends its painter on return, so the pixels can be read right
    // after the call.
    const auto painted = [&] {
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.translate(20, 20);
        module->paint(&painter);
    };
    QTRY_COMPARE(module->buttonImage().size(), QSize(1500, 1000));
    // The margin of 12 pixels does not grow with the button.
    QCOMPARE(module->shadowImage().size(), QSize(1512, 1012));
    painted();
    QCOMPARE(QColor(picture.pixel(20 + 100, 20 + 500)), QColor(200, 0, 0));

    // A later, small rendering is not overwritten by a large one still running.
    data->geometry().size = QSize(1600, 1200);
    module->prepareRefresh();
    data->geometry().size = QSize(60, 20);
    module->prepareRefresh();
    // Compared without waiting: the small face must be there when prepareRefresh() returns.
    QCOMPARE(module->buttonImage().size(), QSize(60, 20));
    // The large rendering must have ended and its result been delivered before the last check.
    // Without the wait and the event handling, the check could pass simply because the late face
    // had not arrived yet.
    QTRY_VERIFY(module->siteImageWorkers()->activeThreadCount() == 0);
    QCoreApplication::processEvents();
    QCOMPARE(module->buttonImage().size(), QSize(60, 20));
}

// Supplies a main function with the application object that the canvas and its events need. The
// moc output is included below because the Q_OBJECT class is declared in a source file, not in a
// header.
QTEST_MAIN(TestButton)
#include "test_button.moc"
