/*
 * Builds stored XML elements of the old page format as text, has the legacy classes read and
 * convert them, and compares the results with expected values. Most tests go through
 * convertLegacy, which creates the legacy object by class name, reads the element, sets the page
 * for the time of the conversion and returns a new object independent of the legacy one. Results
 * are examined either through their own accessors or by writing them back to XML and looking up
 * values by path. Rows supplied by the data slots carry both the input fragments and the expected
 * values. The tests share no state, and the last one reads fixture files from disk instead of text
 * built here.
 */
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/video/TmsrlDataVideo.h"
#include "legacy/button/LegacyButtonLabel.h"
#include "legacy/button/WebCompAdvButtonData.h"
#include "legacy/button/WebCompButtonData.h"
#include "legacy/media/SoundProperties.h"
#include "legacy/media/VideoProperties.h"
#include "model/legacy_base/WebCompData.h"
#include "model/site/SitePage.h"

#include <QDir>
#include <QDomDocument>
#include <QtTest>

#include <limits>

// Previous-format buttons, plug-in video and sound, and Flash players, read
// from their stored elements and converted as a page reading converts them.
class TestLegacyButton : public QObject
{
    Q_OBJECT
private slots:
    // Advanced button
    void advancedGeometry_data();
    // Qt Test pairs this slot with the one of the same name plus _data and runs it once for each
    // row, so the two must be renamed together.
    void advancedGeometry();
    void advancedVersion_data();
    void advancedVersion();
    // Slots without a _data partner run once, with their input built inside them.
    void advancedStyleArrivesWhole();
    void advancedTextsCarriedAsStored();
    void advancedWithoutTextsAndFreshUnids();

    // Simple button
    void labelDecoder_data();
    void labelDecoder();
    void simpleStateStyles_data();
    void simpleStateStyles();
    void simpleBaseStyle();
    void simpleDroppedFieldsLeaveNoTrace();
    void simpleConvertsWhateverVersion();
    void simpleLanguages_data();
    void simpleLanguages();

    // Plug-in video and sound
    void embedCode_data();
    void embedCode();
    void embedAddressIsEscaped();
    void mediaBecomesHtmlCode_data();
    void mediaBecomesHtmlCode();

    // Flash players
    void playerBarColours_data();
    void playerBarColours();
    void playerFields_data();
    void playerFields();
    void playerVersion_data();
    void playerVersion();

    // Every stored fixture of these classes converts
    void fixturesConvert();
};

namespace {

// A page of a site, as the conversion asks it whether it is multilingual.
class LegacyTestPage : public SitePage
{
public:
    // The flag is fixed for the life of the page, so a test that needs both answers makes two
    // pages.
    explicit LegacyTestPage(bool multilanguage) : m_multilanguage(multilanguage) {}
    QString id() const override { return QStringLiteral("page1"); }
    // A conversion run with this page gets no site from it, so these tests cover only what can be
    // done without one.
    OpenSite *site() const override { return nullptr; }
    bool isTemplate() const override { return false; }
    bool isMultilanguage() const override { return m_multilanguage; }
    bool isPasswordProtected() const override { return false; }
    bool isUnderConstruction(const GenerationStream * = nullptr) const override { return false; }
    QString publishedHtmlFileName(const QString &) const override { return QString(); }
    QString publishedFlashFileName(const QString &) const override { return QString(); }
    void visit(ProjectVisitor *) override {}

private:
    // The one answer that differs between test pages; the other overrides return constants or do
    // nothing.
    bool m_multilanguage;
};

// A legacy component read from its stored "OBJECT" element, as the page's
// component list reads it.
std::unique_ptr<WebCompData> readLegacy(const QString &className, const QString &inner)
{
    // The object is made from the class name alone, so a name the factory cannot serve ends in
    // null here and the caller's QVERIFY reports it.
    std::unique_ptr<WebCompData> legacy = XmlMapping::createInstanceOf<WebCompData>(className);
    if (!legacy)
        return nullptr;
    // The inner text goes in unescaped, so callers must pass well-formed XML and escape their own
    // values. It is joined with + and not with arg, which leaves a percent sign in it untouched.
    const QString xml = QStringLiteral("<OBJECT type=\"") + className + QStringLiteral("\">") + inner
                        + QStringLiteral("</OBJECT>");
    // A failed read also gives null. A null from convertLegacy can therefore mean an unknown
    // class, an unreadable element or a refused conversion, and a test expecting null needs a
    // sister case showing that the same XML does convert.
    if (!legacy->fromXml(xml, QStringLiteral("OBJECT")))
        return nullptr;
    return legacy;
}

// The version defaults to 2.5, the value at which the tests expect each of these classes to
// convert. The page is borrowed and may be null; the caller keeps ownership.
std::unique_ptr<XmlMapping> convertLegacy(const QString &className, const QString &inner,
                                          double version = 2.5, SitePage *page = nullptr)
{
    std::unique_ptr<WebCompData> legacy = readLegacy(className, inner);
    if (!legacy)
        return nullptr;
    // convert takes only the version, so the page has to be in place before the call for the
    // conversion to see whether it is multilingual.
    legacy->setPage(page);
    // The legacy object is destroyed when this function returns while the result lives on, so a
    // converted object must hold nothing that points back into it.
    std::unique_ptr<XmlMapping> result = legacy->convert(version);
    // The link is cut before the legacy object is destroyed, so its destructor finds no page to
    // reach for.
    legacy->setPage(nullptr);
    return result;
}

// The converted object's stored form.
struct StoredForm
{
    // Accepts anything derived from XmlMapping, which lets a test set a converted button beside a
    // newly made ButtonProperties. The root tag is OBJECT in both cases, whatever name the object
    // has inside a page.
    explicit StoredForm(XmlMapping &object)
    {
        document.setContent(object.toXml(QStringLiteral("OBJECT")));
        root = document.documentElement();
    }
    // Held together with root because root is only a handle into this document's tree.
    QDomDocument document;
    QDomElement root;
};

// An attribute at a path of child elements ("a/b/c").
QString at(const QDomElement &root, const QString &path, const QString &attribute = QStringLiteral("val"))
{
    // A null root needs no check of its own: its first child lookup is null too, so the loop
    // answers with the missing marker.
    QDomElement e = root;
    // Each name goes one level down and takes the first child so called. "geometry/pos" with
    // attribute x thus reads root, then geometry, then pos, then x.
    for (const QString &name : path.split(QLatin1Char('/'))) {
        e = e.firstChildElement(name);
        // The marker names the step that failed, so a failed QCOMPARE shows which element is
        // absent. It also keeps an absent element from passing for an empty value.
        if (e.isNull())
            return QStringLiteral("<missing %1>").arg(name);
    }
    // An attribute that is not there comes back as an empty string, so comparing with QString()
    // proves that the element exists but not that the attribute was written.
    return e.attribute(attribute);
}

// The four numbers are attributes of rect itself, unlike the val attribute of separate child
// elements used by most other fields.
QString rectXml(int x, int y, int w, int h)
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>").arg(x).arg(y).arg(w).arg(h);
}

// The border matters twice: as a value that is carried over, and as the amount by which a button's
// ratio size is smaller than its full size.
QString borderXml(int border)
{
    return QStringLiteral("<bg_properties><border_size val=\"%1\"/></bg_properties>").arg(border);
}

// The key becomes the element's own name, so one helper serves both the link of a button or
// plug-in and the file of a Flash player.
QString linkXml(const QString &key, int type, const QString &url)
{
    // Key and url are filled in one pass, and the type then takes the lowest placeholder left. A
    // url that itself held %1 or %2 would be filled instead of the type, and markup in it must
    // already be escaped.
    return QStringLiteral("<%1><url val=\"%2\"/><type val=\"%3\"/></%1>").arg(key, url).arg(type);
}

QString fixturesFolder()
{
    // The macro has to be a string literal supplied by the build, since it is joined to the rest
    // of the path at compile time. The fixtures lie beside the test source folder, one level up.
    return QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../fixtures/components");
}

} // namespace

// --- Advanced button ---------------------------------------------------------

void TestLegacyButton::advancedGeometry_data()
{
    QTest::addColumn<QString>("rect");
    QTest::addColumn<int>("border");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("keepRatioSize");

    // The ratio size leaves out the border on both sides: 120 - 2*3 = 114 and 40 - 2*3 = 34. The
    // outer size stays 120 by 40.
    QTest::newRow("border 3") << rectXml(10, 20, 120, 40) << 3 << QSize(120, 40) << QSize(114, 34);
    // With no border the two sizes are equal, which shows that the difference in the first row
    // comes from the border alone.
    QTest::newRow("no border") << rectXml(10, 20, 120, 40) << 0 << QSize(120, 40) << QSize(120, 40);
}

void TestLegacyButton::advancedGeometry()
{
    QFETCH(QString, rect);
    QFETCH(int, border);
    QFETCH(QSize, size);
    QFETCH(QSize, keepRatioSize);

    // The stored z_index has to reappear as geometry/z, and the border inside bg_properties as
    // background/border_size.
    auto result = convertLegacy(QStringLiteral("WebCompAdvButtonData"),
                                rect + QStringLiteral("<z_index val=\"7\"/>") + borderXml(border));
    // dynamic_cast passes a null pointer through as null, so the one check below catches both a
    // failed conversion and a result of the wrong class.
    auto *button = dynamic_cast<TmsrlDataButton *>(result.get());
    QVERIFY(button);
    const StoredForm form(*button);
    const QDomElement stored = form.root;
    QCOMPARE(at(stored, QStringLiteral("geometry/pos"), QStringLiteral("x")), QStringLiteral("10"));
    QCOMPARE(at(stored, QStringLiteral("geometry/pos"), QStringLiteral("y")), QStringLiteral("20"));
    QCOMPARE(at(stored, QStringLiteral("geometry/size"), QStringLiteral("width")), QString::number(size.width()));
    QCOMPARE(at(stored, QStringLiteral("geometry/size"), QStringLiteral("height")), QString::number(size.height()));
    // This is where the border shows: size above must equal the stored rectangle, while
    // size_kp_ratio must be the area inside the border.
    QCOMPARE(at(stored, QStringLiteral("geometry/size_kp_ratio"), QStringLiteral("width")),
             QString::number(keepRatioSize.width()));
    QCOMPARE(at(stored, QStringLiteral("geometry/size_kp_ratio"), QStringLiteral("height")),
             QString::number(keepRatioSize.height()));
    // The ratio size is filled in even though keeping the ratio is off.
    QCOMPARE(at(stored, QStringLiteral("geometry/kp_ratio")), QStringLiteral("false"));
    QCOMPARE(at(stored, QStringLiteral("geometry/z")), QStringLiteral("7"));
    QCOMPARE(at(stored, QStringLiteral("background/border_size")), QString::number(border));
}

void TestLegacyButton::advancedVersion_data()
{
    // The rows differ in version only, so the 2.5 row proves that the element is readable and a
    // null in the other rows must come from convert itself.
    QTest::addColumn<double>("version");
    QTest::addColumn<bool>("converts");
    QTest::newRow("2.5") << 2.5 << true;
    QTest::newRow("2.0") << 2.0 << false;
    // Every ordered comparison with NaN is false. A test written as "refuse if version is below
    // 2.5" would let it through, while "accept if at least 2.5" refuses it as expected here.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestLegacyButton::advancedVersion()
{
    QFETCH(double, version);
    QFETCH(bool, converts);
    auto result = convertLegacy(QStringLiteral("WebCompAdvButtonData"), rectXml(0, 0, 50, 20), version);
    // Only null or not null is compared; the class of the result is checked by the geometry test.
    QCOMPARE(result != nullptr, converts);
}

void TestLegacyButton::advancedStyleArrivesWhole()
{
    // A style unlike a new one in every field, stored as the old page stored it.
    ButtonProperties style;
    // A field left at its default would pass even if the conversion lost it, so a field added to
    // ButtonProperties needs a non-default value here to be covered.
    style.setShape(ButtonProperties::Rounded);
    style.setCorner(40);
    style.link().setType(2);
    style.link().setUrl(QStringLiteral("http://example.org/"));
    style.textStyle().setFamily(QStringLiteral("Verdana"));
    style.textStyle().setSize(17);
    style.setTextMargin(6);
    style.setHasShadow(false);
    style.setHas3dEffect(false);
    // Each of the three states gets different changes, so a conversion that mixed up the states
    // would alter the text compared at the end.
    style.state(ButtonProperties::NormalState).background().color().setDynamicColor(3, 17, 80);
    style.state(ButtonProperties::NormalState).background().image().setRef(QStringLiteral("n.png"));
    style.state(ButtonProperties::OverState).pictogram().setRef(QStringLiteral("p.png"));
    style.state(ButtonProperties::OverState).setPictogramSize(55);
    style.state(ButtonProperties::ActiveState).fontColor().setColor(QColor(1, 2, 3));
    style.state(ButtonProperties::ActiveState).setFontShadow(true);
    style.state(ButtonProperties::ActiveState).setOwnBackground(true);
    style.setEnabledOver(false);
    style.setEnabledActive(true);
    // The same text serves as input and as expected result. It is written by the class that later
    // writes the converted style, so the comparison does not depend on how the elements are laid
    // out.
    const QString storedStyle = style.toXml(QStringLiteral("graphic_props"));

    // The background is stored beside the style and not inside it, so it is built and compared on
    // its own.
    BackgroundProperties background;
    background.setBorderSize(2);
    background.setOpacity(70);
    background.borderColor().setDynamicColor(1, 17, 100);
    const QString storedBackground = background.toXml(QStringLiteral("bg_properties"));

    auto result = convertLegacy(QStringLiteral("WebCompAdvButtonData"),
                                rectXml(0, 0, 80, 30) + storedBackground + storedStyle);
    auto *button = dynamic_cast<TmsrlDataButton *>(result.get());
    QVERIFY(button);
    // Whole texts are compared, so each field that toXml writes takes part without being named
    // here.
    QCOMPARE(button->style().toXml(QStringLiteral("graphic_props")), storedStyle);
    QCOMPARE(button->background().toXml(QStringLiteral("bg_properties")), storedBackground);
}

void TestLegacyButton::advancedTextsCarriedAsStored()
{
    // The entities are undone once by the XML reader: &amp;nbsp; arrives as &nbsp; and &#10; as a
    // line feed. What is left must stay as it is, since texts of the advanced button are not
    // decoded the way labels of the simple one are. The tooltip is read from the element toolip.
    const QString texts = QStringLiteral(
        "<data_depend_lang>"
        "<OBJECT type=\"LanguageDependantDataAdvButton\"><lang val=\"fr\"/>"
        "<toolip val=\"Aller&amp;nbsp;&lt;br w&gt;ici\"/><label val=\"Deux&#10;lignes\"/></OBJECT>"
        "<OBJECT type=\"LanguageDependantDataAdvButton\"><lang val=\"de\"/><label val=\"Los\"/></OBJECT>"
        "</data_depend_lang>");
    auto result = convertLegacy(QStringLiteral("WebCompAdvButtonData"), rectXml(0, 0, 80, 30) + texts);
    auto *button = dynamic_cast<TmsrlDataButton *>(result.get());
    QVERIFY(button);
    // Both entries must survive as separate languages although no page is given.
    QCOMPARE(button->languageDataList().count(), 2);
    TmsrlLanguageDataButton *fr = button->languageData(QStringLiteral("fr"), false);
    QVERIFY(fr);
    // The line feed is kept here, whereas the simple button's label gets a space in its place.
    QCOMPARE(fr->label(), QStringLiteral("Deux\nlignes"));
    QCOMPARE(fr->tooltip(), QStringLiteral("Aller&nbsp;<br w>ici"));
    TmsrlLanguageDataButton *de = button->languageData(QStringLiteral("de"), false);
    QVERIFY(de);
    QCOMPARE(de->label(), QStringLiteral("Los"));
    // The German entry stores no toolip, and this must give an empty tooltip, not the French one.
    QCOMPARE(de->tooltip(), QString());
}

void TestLegacyButton::advancedWithoutTextsAndFreshUnids()
{
    // The element is read once and converted twice, so this test calls readLegacy directly instead
    // of convertLegacy.
    std::unique_ptr<WebCompData> legacy = readLegacy(
        QStringLiteral("WebCompAdvButtonData"),
        rectXml(0, 0, 80, 30) + QStringLiteral("<unid val=\"oldunid\"/>"));
    QVERIFY(legacy);
    auto first = legacy->convert(2.5);
    // The second conversion must succeed on the same object, so convert may not use up or hand
    // over the data it reads.
    auto second = legacy->convert(2.5);
    auto *a = dynamic_cast<TmsrlDataButton *>(first.get());
    auto *b = dynamic_cast<TmsrlDataButton *>(second.get());
    QVERIFY(a && b);
    // Without a data_depend_lang element the list stays empty; no blank entry is made up for it.
    QCOMPARE(a->languageDataList().count(), 0);
    // Two objects from one source may not share a unid, and the line below makes sure that the
    // stored one is not reused either.
    QVERIFY(a->unid() != b->unid());
    QVERIFY(a->unid() != QStringLiteral("oldunid"));
}

// --- Simple button -----------------------------------------------------------

void TestLegacyButton::labelDecoder_data()
{
    // The text column holds the string as it stands after XML reading. The test escapes it again
    // before storing it, so "&amp;" here really means those five characters.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");

    QTest::newRow("nbsp") << "Home&nbsp;page" << "Home page";
    QTest::newRow("soft break") << "A<br w>B" << "A B";
    QTest::newRow("decimal reference") << "caf&#233;" << QStringLiteral("caf\u00e9");
    // The semicolon is optional: the run of digits may also end where the text ends.
    QTest::newRow("reference at the end") << "caf&#233" << QStringLiteral("caf\u00e9");
    // A character other than a semicolon ends the run and is kept: 65 gives A, and the x follows
    // it.
    QTest::newRow("run ended by a letter") << "&#65x" << "Ax";
    // The ampersand that stops the first run is copied as plain text, so the scan is already past
    // it and &#66; is not decoded into B.
    QTest::newRow("ampersand ending a run is not examined") << "&#65&#66;" << "A&#66;";
    // Only &nbsp; and decimal references are decoded, so other named entities stay as they are.
    QTest::newRow("named entity stays") << "&amp;" << "&amp;";
    QTest::newRow("markup stays") << "&lt;b&gt;" << "&lt;b&gt;";
    // A single digit with nothing after it is left alone, in contrast to &#233 above, which also
    // ends with the text.
    QTest::newRow("too short to be a reference") << "a&#5" << "a&#5";
    // Code 10 is decoded like any other number and then ends up as a space, the same as a literal
    // line feed in the next row.
    QTest::newRow("line feed reference") << "a&#10;b" << "a b";
    QTest::newRow("line feed") << "a\nb" << "a b";
    QTest::newRow("other tags stay") << "x<end>" << "x<end>";
    // What a page file may hold that names no character a label can keep.
    QTest::newRow("&n other than nbsp") << "a&ndash;b" << "a&ndash;b";
    // The x after &# is not a decimal digit, so no number is read and the whole reference stays as
    // text.
    QTest::newRow("no digits") << "&#x41;z" << "&#x41;z";
    QTest::newRow("code 0") << "a&#0;b" << "a&#0;b";
    // A QChar holds 16 bits, so 65535 is the highest code one can take; 65536 would wrap round to
    // 0 if it were simply cut down.
    QTest::newRow("above 65535") << "a&#65536;b" << "a&#65536;b";
    // 5000 digits overflow any integer type, so the decoder has to stop or limit the sum while
    // reading. A sum that wrapped could land in the valid range and yield a wrong character.
    QTest::newRow("endless digit run") << "a&#" + QString(5000, QLatin1Char('9')) + ";b"
                                       << "a&#" + QString(5000, QLatin1Char('9')) + ";b";
    // 55357 is 0xD83D, the first half of a surrogate pair, which is no character by itself.
    QTest::newRow("surrogate half") << "a&#55357;b" << "a&#55357;b";
    // 65533 is 0xFFFD, above the surrogates and within 16 bits. It shows that the limits in the
    // rows before do not shut out high codes as such.
    QTest::newRow("five-digit code") << "a&#65533;b" << QStringLiteral("a\ufffdb");
}

void TestLegacyButton::labelDecoder()
{
    QFETCH(QString, text);
    QFETCH(QString, label);
    // The label the converted button shows, from the stored text.
    QString decoded = legacyButtonLabel(text);
    // The decoder may return line feeds, while the label of the converted button has spaces in
    // their place. Replacing them here lets one expected value serve both checks.
    decoded.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(decoded, label);

    // Escaping makes the XML reader give back exactly the text of the row; "&amp;" is stored as
    // "&amp;amp;". The entry has no lang element.
    const QString stored = QStringLiteral(
        "<data_depend_lang><OBJECT type=\"LanguageDependantDataButton\"><text val=\"%1\"/></OBJECT>"
        "</data_depend_lang>").arg(XmlMapping::escapeXml(text));
    auto result = convertLegacy(QStringLiteral("WebCompButtonData"), rectXml(0, 0, 80, 30) + stored);
    auto *button = dynamic_cast<TmsrlDataButton *>(result.get());
    QVERIFY(button);
    // An entry stored without a language is found under the empty code.
    TmsrlLanguageDataButton *texts = button->languageData(QString(), false);
    QVERIFY(texts);
    QCOMPARE(texts->label(), label);
    // The simple button stores only a text, so the tooltip has to stay empty and must not repeat
    // the label.
    QCOMPARE(texts->tooltip(), QString());
}

void TestLegacyButton::simpleStateStyles_data()
{
    // The four rows cover each combination of the two switches, so a state that followed the other
    // one's switch would be noticed.
    QTest::addColumn<bool>("overEnabled");
    QTest::addColumn<bool>("activeEnabled");

    QTest::newRow("neither") << false << false;
    QTest::newRow("over only") << true << false;
    QTest::newRow("active only") << false << true;
    QTest::newRow("both") << true << true;
}

void TestLegacyButton::simpleStateStyles()
{
    QFETCH(bool, overEnabled);
    QFETCH(bool, activeEnabled);

    // All four values are filled in one pass, and the underline is always on, so it can be told
    // from a style that was not carried over.
    auto linkStyle = [](const QString &key, bool enabled, const QString &text, const QString &bg) {
        return QStringLiteral("<%1><color_text><col val=\"%2\"/></color_text><color_bg><col val=\"%3\"/></color_bg>"
                              "<underline val=\"true\"/><enabled val=\"%4\"/></%1>")
            .arg(key, text, bg, enabled ? QStringLiteral("true") : QStringLiteral("false"));
    };
    // The normal box colour is stored directly as a val of color_bg, while the over and active
    // styles hold theirs in a col element inside it. The images are numbered by state: image0
    // normal, image1 over, image2 active.
    const QString stored = rectXml(0, 0, 80, 30) + QStringLiteral("<style>") + QStringLiteral("<color_bg val=\"336699\"/>")
                           + linkStyle(QStringLiteral("over_style"), overEnabled, QStringLiteral("112233"), QStringLiteral("@4"))
                           + linkStyle(QStringLiteral("active_style"), activeEnabled, QStringLiteral("445566"),
                                       QStringLiteral("778899"))
                           + QStringLiteral("</style>") + QStringLiteral("<image0><ref val=\"n.png\"/></image0>"
                                                                         "<image1><ref val=\"o.png\"/></image1>"
                                                                         "<image2><ref val=\"a.png\"/></image2>");
    auto result = convertLegacy(QStringLiteral("WebCompButtonData"), stored);
    auto *button = dynamic_cast<TmsrlDataButton *>(result.get());
    QVERIFY(button);
    const StoredForm converted(*button);
    const QDomElement props = converted.root.firstChildElement(QStringLiteral("graphic_props"));
    // An untouched ButtonProperties tells what a state must look like when it was not carried
    // over, so the test does not repeat default colours that may change.
    ButtonProperties defaults;
    const StoredForm freshForm(defaults);
    // This root stands for the same level as graphic_props in the converted button, so the same
    // paths work on both.
    const QDomElement fresh = freshForm.root;

    // The normal state has no switch of its own and must be carried over in all four rows.
    QCOMPARE(at(props, QStringLiteral("state_normal/bg/color/col")), QStringLiteral("336699"));
    QCOMPARE(at(props, QStringLiteral("state_normal/bg/img/ref")), QStringLiteral("n.png"));

    QCOMPARE(at(props, QStringLiteral("enabled_over")), overEnabled ? QStringLiteral("true") : QStringLiteral("false"));
    if (overEnabled) {
        // The theme reference must arrive as @4 and not as the colour it stands for.
        QCOMPARE(at(props, QStringLiteral("state_over/bg/color/col")), QStringLiteral("@4"));
        QCOMPARE(at(props, QStringLiteral("state_over/bg/img/ref")), QStringLiteral("o.png"));
        QCOMPARE(at(props, QStringLiteral("state_over/font_color/col")), QStringLiteral("112233"));
        QCOMPARE(at(props, QStringLiteral("state_over/font_underline")), QStringLiteral("true"));
        // The over state must be marked as having its own text style, since its colour and
        // underline come from over_style.
        QCOMPARE(at(props, QStringLiteral("state_over/personalized_text")), QStringLiteral("true"));
    } else {
        // The default over state: image1 is not carried.
        QCOMPARE(at(props, QStringLiteral("state_over/bg/color/col")),
                 at(fresh, QStringLiteral("state_over/bg/color/col")));
        // An empty answer here means that the img/ref element exists but names no picture; a
        // missing element would give the marker from at.
        QCOMPARE(at(props, QStringLiteral("state_over/bg/img/ref")), QString());
    }

    QCOMPARE(at(props, QStringLiteral("enabled_active")), activeEnabled ? QStringLiteral("true") : QStringLiteral("false"));
    if (activeEnabled) {
        QCOMPARE(at(props, QStringLiteral("state_active/bg/color/col")), QStringLiteral("778899"));
        QCOMPARE(at(props, QStringLiteral("state_active/bg/img/ref")), QStringLiteral("a.png"));
        QCOMPARE(at(props, QStringLiteral("state_active/font_color/col")), QStringLiteral("445566"));
        QCOMPARE(at(props, QStringLiteral("state_active/font_underline")), QStringLiteral("true"));
        QCOMPARE(at(props, QStringLiteral("state_active/personalized_text")), QStringLiteral("true"));
    } else {
        // For the active state the whole subtree is compared, not just the background as for the
        // over state.
        const QDomElement active = props.firstChildElement(QStringLiteral("state_active"));
        const QDomElement freshActive = fresh.firstChildElement(QStringLiteral("state_active"));
        QString left;
        QString right;
        QTextStream leftStream(&left);
        QTextStream rightStream(&right);
        // The elements are compared as text, because two QDom handles count as equal only when
        // they refer to the same node.
        active.save(leftStream, 1);
        freshActive.save(rightStream, 1);
        // QTextStream buffers its output, so without the flush the strings could still be empty or
        // cut short when compared.
        leftStream.flush();
        rightStream.flush();
        // Two null elements would both write nothing and compare as equal, so this makes sure that
        // there was something to compare.
        QVERIFY(!left.isEmpty());
        QCOMPARE(left, right);
    }
}

void TestLegacyButton::simpleBaseStyle()
{
    // Colour and underline are stored inside text_style, but the new format keeps them in the
    // normal state; the checks below look for them there.
    const QString stored = rectXml(0, 0, 90, 30) + borderXml(2)
                           + linkXml(QStringLiteral("link"), 2, QStringLiteral("http://example.org/"))
                           + QStringLiteral("<style><text_style><family val=\"Verdana\"/><color><col val=\"@2\"/></color>"
                                            "<bold val=\"true\"/><underline val=\"true\"/><size val=\"14\"/></text_style>"
                                            "</style>");
    auto result = convertLegacy(QStringLiteral("WebCompButtonData"), stored);
    auto *button = dynamic_cast<TmsrlDataButton *>(result.get());
    QVERIFY(button);
    const ButtonProperties &props = button->style();
    // The stored style says nothing about shape, shadow or 3D, so these three values are set by
    // the conversion.
    QCOMPARE(props.shape(), int(ButtonProperties::Rectangle));
    QVERIFY(!props.hasShadow());
    QVERIFY(!props.has3dEffect());
    QCOMPARE(props.textStyle().family(), QStringLiteral("Verdana"));
    QCOMPARE(props.textStyle().size(), 14.0);
    QVERIFY(props.textStyle().bold());
    QCOMPARE(props.link().type(), 2);
    QCOMPARE(props.link().url(), QStringLiteral("http://example.org/"));
    const ButtonStateStyle &normal = props.state(ButtonProperties::NormalState);
    QCOMPARE(normal.fontColor().toString(), QStringLiteral("@2"));
    QVERIFY(normal.fontUnderline());
    // The normal state's own text must be on, as for the enabled over and active states.
    QVERIFY(normal.ownText());
    // No box colour: a transparent box, not the default blue-grey.
    QCOMPARE(normal.background().color().toQColor(), QColor(0, 0, 0, 0));
    const StoredForm converted(*button);
    const QDomElement geometry = converted.root.firstChildElement(QStringLiteral("geometry"));
    // The inner width is 90 - 2*2 = 86, the same rule as for the advanced button.
    QCOMPARE(at(geometry, QStringLiteral("size_kp_ratio"), QStringLiteral("width")), QStringLiteral("86"));
}

void TestLegacyButton::simpleDroppedFieldsLeaveNoTrace()
{
    // The placeholder sits inside the style element, so the two buttons can differ there while the
    // rest of their XML is identical.
    const QString base = rectXml(0, 0, 90, 30) + QStringLiteral("<style><color_bg val=\"ff0000\"/>%1</style>");
    auto plain = convertLegacy(QStringLiteral("WebCompButtonData"), base.arg(QString()));
    // Margin and text effects stand beside the style and opacity inside it, so both places are
    // tested for leftovers.
    auto decorated = convertLegacy(QStringLiteral("WebCompButtonData"),
                                   QStringLiteral("<margin val=\"10\"/><text_effect><blinking val=\"true\"/>"
                                                  "<marqueed val=\"true\"/></text_effect>")
                                       + base.arg(QStringLiteral("<opacity val=\"50\"/>")));
    auto *a = dynamic_cast<TmsrlDataButton *>(plain.get());
    auto *b = dynamic_cast<TmsrlDataButton *>(decorated.get());
    QVERIFY(a && b);
    // Each result is compared with the plain button, not with fixed values, so the test holds even
    // when the defaults change.
    QCOMPARE(b->style().toXml(QStringLiteral("graphic_props")), a->style().toXml(QStringLiteral("graphic_props")));
    QCOMPARE(b->background().toXml(QStringLiteral("background")), a->background().toXml(QStringLiteral("background")));
}

void TestLegacyButton::simpleConvertsWhateverVersion()
{
    // In contrast to the advanced button, 2.0 and NaN must give a button here as well. A failed
    // check leaves the slot, so versions after the failing one are not tried, and the message
    // gives the version.
    for (double version : {2.5, 2.0, std::numeric_limits<double>::quiet_NaN()}) {
        auto result = convertLegacy(QStringLiteral("WebCompButtonData"), rectXml(0, 0, 50, 20), version);
        QVERIFY2(dynamic_cast<TmsrlDataButton *>(result.get()), qPrintable(QString::number(version)));
    }
}

void TestLegacyButton::simpleLanguages_data()
{
    QTest::addColumn<bool>("multilanguage");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("labels");

    // On a page of one language the old texts all were that language's; the
    // later entry wins.
    QTest::newRow("single-language page") << false << QStringList{QString()} << QStringList{QStringLiteral("Home")};
    // Both entries are kept with their codes; on the single-language page the same XML collapses
    // into one entry with an empty code.
    QTest::newRow("multilingual page") << true << QStringList{QStringLiteral("fr"), QStringLiteral("en")}
                                       << QStringList{QStringLiteral("Accueil"), QStringLiteral("Home")};
}

void TestLegacyButton::simpleLanguages()
{
    QFETCH(bool, multilanguage);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, labels);

    // The order of the entries matters: English comes last, which is why the single-language page
    // shows Home and not Accueil.
    const QString stored = rectXml(0, 0, 80, 30)
                           + QStringLiteral("<data_depend_lang>"
                                            "<OBJECT type=\"LanguageDependantDataButton\"><lang val=\"fr\"/><text val=\"Accueil\"/></OBJECT>"
                                            "<OBJECT type=\"LanguageDependantDataButton\"><lang val=\"en\"/><text val=\"Home\"/></OBJECT>"
                                            "</data_depend_lang>");
    // The page lives on this function's stack, and convertLegacy detaches it again before
    // returning.
    LegacyTestPage page(multilanguage);
    auto result = convertLegacy(QStringLiteral("WebCompButtonData"), stored, 2.5, &page);
    auto *button = dynamic_cast<TmsrlDataButton *>(result.get());
    QVERIFY(button);
    // The count is checked first, because the loop alone would not notice an extra entry.
    QCOMPARE(button->languageDataList().count(), codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        TmsrlLanguageDataButton *texts = button->languageData(codes.at(i), false);
        QVERIFY2(texts, qPrintable(codes.at(i)));
        // Codes and labels are parallel lists, so each row must give them the same length.
        QCOMPARE(texts->label(), labels.at(i));
    }
}

// --- Plug-in video and sound ---------------------------------------------------

void TestLegacyButton::embedCode_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("code");

    // The parameters run start, repeat, console, but the stored elements begin with auto_repeat,
    // so the arguments are swapped on the way in.
    auto video = [](int linkType, const QString &url, bool start, bool repeat, bool console) {
        return QStringLiteral("<auto_repeat val=\"%1\"/><auto_start val=\"%2\"/><display_console val=\"%3\"/>")
                   .arg(repeat ? "true" : "false", start ? "true" : "false", console ? "true" : "false")
               + linkXml(QStringLiteral("link"), linkType, url);
    };
    // Differs from the video record only in the last flag, which tells whether the player is
    // visible and not whether it has a console.
    auto sound = [](int linkType, const QString &url, bool start, bool repeat, bool visible) {
        return QStringLiteral("<auto_repeat val=\"%1\"/><auto_start val=\"%2\"/><sound_comp_visible val=\"%3\"/>")
                   .arg(repeat ? "true" : "false", start ? "true" : "false", visible ? "true" : "false")
               + linkXml(QStringLiteral("link"), linkType, url);
    };
    const QString videoClass = QStringLiteral("WebCompVideoData");
    const QString soundClass = QStringLiteral("WebCompSoundData");

    // Link type 0 gives no code at all, even with every option on.
    QTest::newRow("video without link") << videoClass << video(0, QString(), true, true, true) << QString();
    // For type 4 the name gets the folder tamsorel_files/ in front. A video writes its start
    // switch in two ways, autoplay as true or false and autostart as 1 or 0.
    QTest::newRow("video file, start, console")
        << videoClass << video(4, QStringLiteral("clip.avi"), true, false, true)
        << QStringLiteral("<object data='tamsorel_files/clip.avi' width='100%' height='100%'>"
                          "<param name=filename value=\"tamsorel_files/clip.avi\">"
                          "<param name=autoplay value=\"true\"><param name=autostart value=\"1\">"
                          "<param name=loop value=\"false\">"
                          "<embed src=\"tamsorel_files/clip.avi\" width='100%' height='100%' loop=false "
                          "autoplay='true' autostart='1' SHOWCONTROLS='true' controller='true' ></embed></object>");
    // Type 2 is used as it is, apart from the blanks around it, which have to be removed.
    QTest::newRow("video web address, repeat, no console")
        << videoClass << video(2, QStringLiteral(" http://x.org/a.mpg "), false, true, false)
        << QStringLiteral("<object data='http://x.org/a.mpg' width='100%' height='100%'>"
                          "<param name=filename value=\"http://x.org/a.mpg\">"
                          "<param name=autoplay value=\"false\"><param name=autostart value=\"0\">"
                          "<param name=loop value=\"true\">"
                          "<embed src=\"http://x.org/a.mpg\" width='100%' height='100%' loop=true "
                          "autoplay='false' autostart='0' SHOWCONTROLS='false' controller='false' ></embed></object>");
    // A page cannot be played, so the address is empty, yet the player code is still written; only
    // type 0 leaves it out.
    QTest::newRow("video page link")
        << videoClass << video(1, QStringLiteral("page2"), false, false, true)
        << QStringLiteral("<object data='' width='100%' height='100%'><param name=filename value=\"\">"
                          "<param name=autoplay value=\"false\"><param name=autostart value=\"0\">"
                          "<param name=loop value=\"false\">"
                          "<embed src=\"\" width='100%' height='100%' loop=false "
                          "autoplay='false' autostart='0' SHOWCONTROLS='true' controller='true' ></embed></object>");
    QTest::newRow("sound without link") << soundClass << sound(0, QString(), true, true, true) << QString();
    // A wave file gets the embed element alone, without an object around it. The name ends in
    // .WAV, so the extension must be compared without regard to case.
    QTest::newRow("sound wave file in capitals")
        << soundClass << sound(2, QStringLiteral("http://x.org/Ding.WAV"), true, false, true)
        << QStringLiteral("<embed src='http://x.org/Ding.WAV' width=100% height=100% loop=false "
                          "autoplay=\"true\" autostart='true' ></embed>");
    // A hidden player is kept at zero size and marked in three places: the hidden and visible
    // parameters and the hidden attribute of embed. Its autostart is true or false, not 1 or 0 as
    // for a video.
    QTest::newRow("sound hidden file")
        << soundClass << sound(4, QStringLiteral("song.mp3"), false, true, false)
        << QStringLiteral("<object data='tamsorel_files/song.mp3'  style='width:0px;height:0px' >"
                          "<param name=filename value=\"tamsorel_files/song.mp3\">"
                          "<param name=\"hidden\" value=\"true\"><param name=\"visible\" value=\"false\">"
                          "<param name=autoplay value=\"false\"><param name=autostart value=\"false\">"
                          "<param name=loop value=\"true\">"
                          "<embed src='tamsorel_files/song.mp3' width=100% height=100% loop=true "
                          "autoplay=\"false\" autostart='false' hidden='true' ></embed></object>");
    // The same kind of address as the wave row but with another extension, so this one gets the
    // object element.
    QTest::newRow("sound visible web address")
        << soundClass << sound(2, QStringLiteral("http://x.org/a.mp3"), true, true, true)
        << QStringLiteral("<object data='http://x.org/a.mp3' width='100%' height='100%' >"
                          "<param name=filename value=\"http://x.org/a.mp3\">"
                          "<param name=autoplay value=\"true\"><param name=autostart value=\"true\">"
                          "<param name=loop value=\"true\">"
                          "<embed src='http://x.org/a.mp3' width=100% height=100% loop=true "
                          "autoplay=\"true\" autostart='true' ></embed></object>");
    QTest::newRow("sound page link")
        << soundClass << sound(1, QStringLiteral("page2"), false, false, true)
        << QStringLiteral("<object data='' width='100%' height='100%' ><param name=filename value=\"\">"
                          "<param name=autoplay value=\"false\"><param name=autostart value=\"false\">"
                          "<param name=loop value=\"false\">"
                          "<embed src='' width=100% height=100% loop=false "
                          "autoplay=\"false\" autostart='false' ></embed></object>");
}

void TestLegacyButton::embedCode()
{
    QFETCH(QString, className);
    QFETCH(QString, record);
    QFETCH(QString, code);

    // The options and link of a plug-in are stored inside html_data, while the rectangle stays
    // directly under OBJECT.
    auto result = convertLegacy(className, rectXml(0, 0, 320, 240) + QStringLiteral("<html_data>") + record
                                               + QStringLiteral("</html_data>"));
    auto *html = dynamic_cast<TmsrlDataHtml *>(result.get());
    QVERIFY(html);
    // The code is compared character by character, so quotes and even double spaces are part of
    // what must stay the same.
    QCOMPARE(html->record().code(), code);
    QVERIFY(html->record().isActive());
    // The list stays empty even where the code names a file below tamsorel_files/.
    QVERIFY(html->record().attachedFiles().isEmpty());
}

void TestLegacyButton::embedAddressIsEscaped()
{
    // A page file is not ours: its address must not close the attribute.
    const QString hostile = QStringLiteral("x.mp4' onerror='alert(1)\"><script>bad()</script>&");
    VideoProperties video;
    // Type 2 puts the address into the code without a folder, so the full string comes through.
    video.link.setType(2);
    video.link.setUrl(hostile);
    SoundProperties sound;
    // The sound takes over the same link, so both classes are tested with one address.
    sound.link = video.link;
    // Both kinds of quote have to be replaced, because the generated code puts the address in
    // single-quoted attributes as well as in double-quoted ones.
    const QString escaped =
        QStringLiteral("x.mp4&apos; onerror=&apos;alert(1)&quot;&gt;&lt;script&gt;bad()&lt;/script&gt;&amp;");
    for (const QString &code : {video.embedCode(), sound.embedCode()}) {
        QVERIFY2(code.contains(escaped), qPrintable(code));
        // The code names the address more than once, so finding the escaped form is not enough;
        // the raw form must not occur in any place.
        QVERIFY(!code.contains(QStringLiteral("<script")));
        QVERIFY(!code.contains(QStringLiteral("onerror='")));
    }
}

void TestLegacyButton::mediaBecomesHtmlCode_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("video") << QStringLiteral("WebCompVideoData");
    QTest::newRow("sound") << QStringLiteral("WebCompSoundData");
}

void TestLegacyButton::mediaBecomesHtmlCode()
{
    QFETCH(QString, className);
    // No html_data is stored, so the conversion has to manage without any link or options.
    const QString stored = rectXml(15, 25, 300, 200) + QStringLiteral("<z_index val=\"4\"/>")
                           + QStringLiteral("<hidden_lang><OBJECT val=\"de\"/></hidden_lang>") + borderXml(4);
    // Plug-in video and sound convert at 2.0 too, unlike the advanced button and the Flash
    // players.
    for (double version : {2.5, 2.0}) {
        auto result = convertLegacy(className, stored, version);
        auto *html = dynamic_cast<TmsrlDataHtml *>(result.get());
        QVERIFY(html);
        // From here to the end of the loop body, stored means the converted form and hides the XML
        // text of that name, which the next round uses again.
        const StoredForm stored(*html);
        const QDomElement form = stored.root;
        QCOMPARE(at(form, QStringLiteral("geometry/pos"), QStringLiteral("x")), QStringLiteral("15"));
        QCOMPARE(at(form, QStringLiteral("geometry/pos"), QStringLiteral("y")), QStringLiteral("25"));
        QCOMPARE(at(form, QStringLiteral("geometry/size"), QStringLiteral("width")), QStringLiteral("300"));
        QCOMPARE(at(form, QStringLiteral("geometry/size"), QStringLiteral("height")), QStringLiteral("200"));
        // The border of 4 is not taken off here: the ratio size stays 300 by 200, where a button
        // would get 292 by 192.
        QCOMPARE(at(form, QStringLiteral("geometry/size_kp_ratio"), QStringLiteral("width")), QStringLiteral("300"));
        QCOMPARE(at(form, QStringLiteral("geometry/size_kp_ratio"), QStringLiteral("height")), QStringLiteral("200"));
        QCOMPARE(at(form, QStringLiteral("geometry/kp_ratio")), QStringLiteral("false"));
        QCOMPARE(at(form, QStringLiteral("geometry/z")), QStringLiteral("4"));
        // The languages in which the component is hidden must be carried over, not just its
        // position.
        QCOMPARE(html->hiddenLanguages(), QStringList{QStringLiteral("de")});
        QCOMPARE(at(form, QStringLiteral("html_desc")), QString());
        QCOMPARE(at(form, QStringLiteral("enabled_preview")), QStringLiteral("false"));
        // No link: an active block with nothing in it.
        QCOMPARE(html->record().code(), QString());
        // An empty block still has to be active, the same as one with code in it.
        QVERIFY(html->record().isActive());
    }
}

// --- Flash players -------------------------------------------------------------

void TestLegacyButton::playerBarColours_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QStringList>("colours");

    // nav_bg_col_1, nav_border_col, nav_bg_col_2, main_col_icon,
    // main_col_icon_over, color_progressbar, color_progress_cursor
    QTest::newRow("defaults") << QString()
                              << QStringList{"be320c", "be320c", "ffffff", "ffffff", "ffffff", "be320c", "00ff00"};
    // The normal background @3 supplies both the first bar colour and the border. The font colours
    // of the two states become the icon colours, and the second bar colour stays white because the
    // old bar has nothing for it.
    QTest::newRow("theme references stay references")
        << QStringLiteral("<navbar_graphic><button_props>"
                          "<state_normal><bg><color><col val=\"@3\"/></color></bg><font_color><col val=\"@1-5\"/></font_color></state_normal>"
                          "<state_over><font_color><col val=\"@2:50\"/></font_color></state_over>"
                          "</button_props><color_progressbar val=\"102030\"/><color_progress_cursor val=\"405060\"/>"
                          "</navbar_graphic>")
        << QStringList{"@3", "@3", "ffffff", "@1-5", "@2:50", "102030", "405060"};
}

void TestLegacyButton::playerBarColours()
{
    QFETCH(QString, bar);
    QFETCH(QStringList, colours);
    // The keys must stay in the order of the colours column, since the two lists are matched by
    // index.
    const QStringList keys{"nav_bg_col_1", "nav_border_col", "nav_bg_col_2", "main_col_icon",
                           "main_col_icon_over", "color_progressbar", "color_progress_cursor"};
    // Sound and video players store the same bar, so every row is run for both classes.
    for (const QString &className : {QStringLiteral("WebCompFlashSoundData"), QStringLiteral("WebCompFlashVideoData")}) {
        auto result = convertLegacy(className, rectXml(0, 0, 300, 40) + QStringLiteral("<data>") + bar
                                                   + QStringLiteral("</data>"));
        // The message names the class, because the row name alone does not tell which of the two
        // failed.
        QVERIFY2(result, qPrintable(className));
        const StoredForm stored(*result);
        const QDomElement form = stored.root;
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(at(form, QStringLiteral("data/navbar_graphic/") + keys.at(i) + QStringLiteral("/col")),
                     colours.at(i));
        // What the old bar had no colour for keeps the current bar's defaults.
        const PlayerNavbarSettings defaults;
        // The expected value comes from a new settings object, so this check follows the current
        // default instead of fixing it.
        QCOMPARE(at(form, QStringLiteral("data/navbar_graphic/nav_col_separator/col")),
                 defaults.nav_col_separator.toString());
    }
}

void TestLegacyButton::playerFields_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("switches");
    QTest::addColumn<int>("videoType");

    const QString file = linkXml(QStringLiteral("file"), 4, QStringLiteral("movie.flv"));
    // "Switches on" means that autoplay and loop are true but the two bar settings are false. Each
    // of the four is thus the opposite of its default, so a field that was not read would show up.
    const QString on = QStringLiteral("<option_autoplay val=\"true\"/><option_loop val=\"true\"/>"
                                      "<navbar_graphic><is_visible val=\"false\"/>"
                                      "<show_navbar_automatically val=\"false\"/></navbar_graphic>");
    for (const QString &className : {QStringLiteral("WebCompFlashSoundData"), QStringLiteral("WebCompFlashVideoData")}) {
        // The class name goes into the row name, which keeps the rows of the two classes apart in
        // the test report.
        const QByteArray kind = className.toLatin1();
        QTest::newRow((kind + " volume 40, switches on, file").constData())
            << className << file + on + QStringLiteral("<default_volume val=\"40\"/>") << 40 << true << 1;
        // The volume is limited to 0 to 100: 150 becomes 100 here, and -5 becomes 0 in the next
        // row.
        QTest::newRow((kind + " volume above 100").constData()) << className << file + QStringLiteral("<default_volume val=\"150\"/>")
                                                  << 100 << false << 1;
        // This row also has no file, so the expected video type is 0.
        QTest::newRow((kind + " negative volume").constData()) << className << QStringLiteral("<default_volume val=\"-5\"/>")
                                                 << 0 << false << 0;
        // An empty record gives full volume, not silence.
        QTest::newRow((kind + " defaults").constData()) << className << QString() << 100 << false << 0;
    }
}

void TestLegacyButton::playerFields()
{
    QFETCH(QString, className);
    QFETCH(QString, record);
    QFETCH(int, volume);
    QFETCH(bool, switches);
    QFETCH(int, videoType);

    // The border of 5 is stored so that the checks below can show that it leaves no trace.
    auto result = convertLegacy(className, rectXml(5, 6, 300, 40) + borderXml(5) + QStringLiteral("<data>") + record
                                               + QStringLiteral("</data>"));
    QVERIFY(result);
    const StoredForm stored(*result);
    const QDomElement form = stored.root;
    QCOMPARE(at(form, QStringLiteral("geometry/size"), QStringLiteral("width")), QStringLiteral("300"));
    // The ratio size equals the full size, because a player does not take the border off.
    QCOMPARE(at(form, QStringLiteral("geometry/size_kp_ratio"), QStringLiteral("width")), QStringLiteral("300"));
    QCOMPARE(at(form, QStringLiteral("geometry/size_kp_ratio"), QStringLiteral("height")), QStringLiteral("40"));
    // Players have no background element in the new format, so the stored bg_properties must not
    // turn into one.
    QVERIFY(form.firstChildElement(QStringLiteral("background")).isNull());

    const QString yes = switches ? QStringLiteral("true") : QStringLiteral("false");
    QCOMPARE(at(form, QStringLiteral("data/default_volume")), QString::number(volume));
    QCOMPARE(at(form, QStringLiteral("data/option_autoplay")), yes);
    QCOMPARE(at(form, QStringLiteral("data/option_loop")), yes);
    // The old bar's switches default to on, the current one's automatic showing to off.
    QCOMPARE(at(form, QStringLiteral("data/navbar_graphic/is_visible")), switches ? QStringLiteral("false") : QStringLiteral("true"));
    QCOMPARE(at(form, QStringLiteral("data/navbar_graphic/show_navbar_automatically")),
             switches ? QStringLiteral("false") : QStringLiteral("true"));
    // The file name stays as stored, without the folder that the plug-in code puts in front.
    QCOMPARE(at(form, QStringLiteral("data/file/url")), videoType == 1 ? QStringLiteral("movie.flv") : QString());

    if (auto *video = dynamic_cast<TmsrlDataVideo *>(result.get())) {
        // A video of a file plays it at once, not only after the page is read again.
        QCOMPARE(video->settings().type, videoType);
        QCOMPARE(video->settings().online_code, QString());
        // A video without a file must say that it has no content, or it would count as playable.
        QCOMPARE(video->hasContent(), videoType == 1);
    } else {
        // A result that is not a video must be a sound; any other class fails here.
        QVERIFY(dynamic_cast<TmsrlDataSound *>(result.get()));
    }
}

void TestLegacyButton::playerVersion_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("version");
    QTest::addColumn<bool>("converts");
    // Both players refuse 2.0 as the advanced button does, although the simple button and the
    // plug-ins accept it.
    for (const QString &className : {QStringLiteral("WebCompFlashSoundData"), QStringLiteral("WebCompFlashVideoData")}) {
        QTest::newRow(qPrintable(className + " 2.5")) << className << 2.5 << true;
        QTest::newRow(qPrintable(className + " 2.0")) << className << 2.0 << false;
    }
}

void TestLegacyButton::playerVersion()
{
    QFETCH(QString, className);
    QFETCH(double, version);
    QFETCH(bool, converts);
    // The result is a temporary that is destroyed at the end of this statement, which is enough as
    // only its presence is tested.
    QCOMPARE(convertLegacy(className, rectXml(0, 0, 10, 10), version) != nullptr, converts);
}

// --- Fixtures --------------------------------------------------------------------

void TestLegacyButton::fixturesConvert()
{
    // A legacy class added to these tests must also be listed here, or its fixtures are not read.
    const QStringList ours{"WebCompAdvButtonData", "WebCompButtonData", "WebCompVideoData", "WebCompSoundData",
                           "WebCompFlashSoundData", "WebCompFlashVideoData"};
    QDir folder(fixturesFolder());
    int seen = 0;
    for (const QString &className : ours) {
        // Fixture files are named after the class, then a hyphen and any text. The hyphen keeps
        // one class from picking up files of another whose name begins the same way.
        const QStringList files = folder.entryList({className + QStringLiteral("-*.xml")}, QDir::Files);
        // A class without fixtures fails, and so does a missing folder, since its list is empty;
        // the test cannot pass by finding nothing.
        QVERIFY2(!files.isEmpty(), qPrintable(className));
        for (const QString &name : files) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QDomDocument document;
            QVERIFY2(document.setContent(file.readAll()), qPrintable(name));
            const QDomElement element = document.documentElement();
            // The type in the file has to match the class in its name, because the object below is
            // created from the class name and not from the file.
            QCOMPARE(element.attribute(QStringLiteral("type")), className);
            std::unique_ptr<WebCompData> legacy = XmlMapping::createInstanceOf<WebCompData>(className);
            QVERIFY(legacy);
            // The document is already parsed, so it is read directly instead of through fromXml as
            // in readLegacy.
            QVERIFY(legacy->readDocument(document, QStringLiteral("OBJECT")));
            // No page is set, and only a non-null result is required; the values are covered by
            // the tests above.
            QVERIFY2(legacy->convert(2.5), qPrintable(name));
            ++seen;
        }
    }
    // Each class must have supplied at least one file, so the count cannot be lower than the
    // number of classes.
    QVERIFY(seen >= ours.size());
}

// Runs on a QCoreApplication, so the tests need no display, and the code they call must not need
// widgets or a GUI application. The moc file has to be included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLegacyButton)
#include "test_legacy_button.moc"
