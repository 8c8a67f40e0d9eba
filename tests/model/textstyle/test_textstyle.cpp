/*
 * Pins down how a text style is stored as XML, described, written as CSS or as markup, and applied
 * to a Qt font. Most slots build a TextStyle, set a few fields and compare an exact string, so a
 * changed separator, field order or colour format fails here. Web output resolves colours against
 * a palette handed in by the caller, and the tests build that palette themselves. Storage is
 * tested through a small XmlMapping owner, since the style is mapped as a nested element of
 * something else.
 */
#include "core/xml/XmlMapping.h"
#include "model/color/ColorPalette.h"
#include "model/text/GenericFontFamily.h"
#include "model/text/TextStyle.h"
#include "model/text/HyperlinkStyle.h"
#include "widgets/misc/TextSizeCombo.h"

#include "TestTools.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A stored owner of one text style, as components hold them.
class StyleHolder : public XmlMapping
{
public:
    TextStyle style;
    // One mapping serves both directions: saveFile() and loadFile() in storedForm() work from this
    // override alone. The element name given here is also the one typed by hand in the XML of
    // alignReading().
    void map(XmlMappingContext &ctx) override { mapObject(ctx, QStringLiteral("style"), style); }
};

} // namespace

namespace {

// The five built-in theme colours.
ColorPalette builtInPalette()
{
    ColorPalette palette;
    // Returned by value, so a test can change one entry of its copy, as
    // themeColoursFollowThePaletteGiven() does, without affecting other callers.
    palette.setDefaultColors();
    return palette;
}

} // namespace

// The class holds no members, so each slot builds its own styles and rows reach it through QFETCH.
// What outlives a slot is the font list that toCss() keeps per family name.
class TestTextStyle : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    // Qt Test pairs a slot with the one of the same name plus _data and does not run the _data
    // slot as a test of its own, so both names must change together.
    void sizeIsClamped_data();
    void sizeIsClamped();
    void storedForm();
    void alignReading_data();
    void alignReading();
    void description();
    void css_data();
    void css();
    void markupStyle();
    void themeColoursFollowThePaletteGiven();
    void genericFamilies_data();
    void genericFamilies();
    void fontNames_data();
    void fontNames();
    void alignNames_data();
    void alignNames();
    void applyToFont();
    void sizeCombo();
    void linkStyle();
};

void TestTextStyle::defaults()
{
    const TextStyle style;
    QCOMPARE(style.family(), QStringLiteral("Arial"));
    QCOMPARE(style.size(), 12.0);
    // -1 means that no alignment was chosen. It differs from 1, left, and does not survive being
    // saved and loaded again.
    QCOMPARE(style.align(), -1);
    QVERIFY(!style.bold() && !style.italic() && !style.underline());
    QCOMPARE(style.color().toQColor(), QColor(Qt::black));
    // An invalid background is what keeps bg-color out of the description and background-color out
    // of the markup.
    QVERIFY(!style.bgColor().isValid());
}

void TestTextStyle::sizeIsClamped_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("stored");
    // 7.9 becomes 8 through the lower bound and not through rounding: 12.9 below becomes 12.
    QTest::newRow("below the minimum") << 7.9 << 8.0;
    QTest::newRow("negative") << -3.0 << 8.0;
    QTest::newRow("truncated") << 12.9 << 12.0;
    // There is no clamp at the top of the size combo, whose last entry is 96: 500 is stored as it
    // is.
    QTest::newRow("above the maximum is kept") << 500.0 << 500.0;
}

void TestTextStyle::sizeIsClamped()
{
    QFETCH(double, size);
    QFETCH(double, stored);
    TextStyle style;
    style.setSize(size);
    QCOMPARE(style.size(), stored);
}

void TestTextStyle::storedForm()
{
    StyleHolder holder;
    // The angle brackets and quotes need escaping in XML, so reading the same family back checks
    // both the escaping and its reversal.
    holder.style.setFamily(QStringLiteral("Times <New> \"Roman\""));
    holder.style.setBold(true);
    holder.style.setUnderline(true);
    holder.style.setSize(20);
    holder.style.setColor(TmsrlColor(QColor(255, 0, 0)));
    // The alpha of 128 is there to show that a half-transparent colour keeps its fourth channel
    // through the file.
    holder.style.setBgColor(TmsrlColor(QColor(0, 0, 255, 128)));
    holder.style.setAlign(2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("style.xml"));
    QVERIFY(holder.saveFile(path, QStringLiteral("holder")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    const QStringList lines = xml.split(QLatin1Char('\n'));
    // Field order and names.
    QStringList names;
    // Takes the element name from each line that opens an element: closing tags and the XML
    // declaration are skipped, and the name ends at the first blank, slash or bracket. A line
    // <align val="right"/> gives align. This relies on the writer putting each element on a line
    // of its own.
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('<')) && !t.startsWith(QLatin1String("</")) && !t.startsWith(QLatin1String("<?")))
            names << t.mid(1).section(QRegularExpression(QStringLiteral("[ />]")), 0, 0);
    }
    // col appears twice because each colour is a nested element with its own col child, once under
    // color and once under bg-color.
    QCOMPARE(names, (QStringList{"holder", "style", "family", "color", "col", "bg-color", "col", "bold",
                                 "italic", "underline", "size", "align"}));
    // The alignment set as 2 is written as a word, and the size 20.0 without decimals.
    QVERIFY(xml.contains(QStringLiteral("<align val=\"right\"/>")));
    QVERIFY(xml.contains(QStringLiteral("<size val=\"20\"/>")));

    StyleHolder back;
    QVERIFY(back.loadFile(path, QStringLiteral("holder")));
    QCOMPARE(back.style.family(), holder.style.family());
    QVERIFY(back.style.bold() && back.style.underline() && !back.style.italic());
    QCOMPARE(back.style.size(), 20.0);
    QCOMPARE(back.style.align(), 2);
    QCOMPARE(back.style.color().toQColor(), QColor(255, 0, 0));
    QCOMPARE(back.style.bgColor().toQColor(), QColor(0, 0, 255, 128));

    // The unset alignment is shown and published left: it comes back left.
    StyleHolder unset;
    // A default holder goes through XML in memory: the alignment goes in as -1 and comes out as 1,
    // while alignName() gives the same word for both.
    QVERIFY(unset.fromXml(StyleHolder().toXml(QStringLiteral("holder")), QStringLiteral("holder")));
    QCOMPARE(unset.style.align(), 1);
    QCOMPARE(unset.style.alignName(), StyleHolder().style.alignName());

    // Kept for last, so the comparisons above have run whatever happens on a machine without
    // xmllint. The tool only parses the file here; exit code 0 means it is well formed.
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    QCOMPARE(TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).exitCode, 0);
}

void TestTextStyle::alignReading_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("align");
    QTest::newRow("center") << "<align val=\"center\"/>" << 4;
    // 68 is 64 + 4 and reads as plain 4, so the extra bit is dropped on loading. Words and numbers
    // are both accepted for the same alignment.
    QTest::newRow("68") << "<align val=\"68\"/>" << 4;
    QTest::newRow("4") << "<align val=\"4\"/>" << 4;
    QTest::newRow("right") << "<align val=\"right\"/>" << 2;
    QTest::newRow("2") << "<align val=\"2\"/>" << 2;
    QTest::newRow("justify") << "<align val=\"justify\"/>" << 8;
    QTest::newRow("8") << "<align val=\"8\"/>" << 8;
    QTest::newRow("left") << "<align val=\"left\"/>" << 1;
    QTest::newRow("anything else") << "<align val=\"middle\"/>" << 1;
    // With no align element at all the result is still 1, so loading replaces the -1 that a new
    // style starts with.
    QTest::newRow("missing") << "" << 1;
}

void TestTextStyle::alignReading()
{
    QFETCH(QString, stored);
    QFETCH(int, align);
    StyleHolder holder;
    // The document is put together by hand, so stored forms can be read without needing a writer
    // that produces them.
    QVERIFY(holder.fromXml(QStringLiteral("<holder><style>%1</style></holder>").arg(stored), QStringLiteral("holder")));
    QCOMPARE(holder.style.align(), align);
}

void TestTextStyle::description()
{
    TextStyle style;
    // Each field is written as name=value with a comma after it, the last one included. Flags are
    // 0 or 1, and the unset background is left out.
    QCOMPARE(style.toDescription(),
             QStringLiteral("font-family=Arial,font-size=12,font-bold=0,font-italic=0,font-underlined=0,"
                            "text-align=left,font-color=000000,"));
    // The family is percent-encoded as UTF-8: the c with cedilla becomes %C3%A7 and the blank %20,
    // while the tilde stays. This keeps commas and equal signs free to separate the fields.
    style.setFamily(QStringLiteral("Fran\u00e7ais Sans~1"));
    style.setBold(true);
    style.setAlign(132);
    // Alpha 128 is 80 in hex and is added as a fourth pair, giving 00ff0080. The opaque black text
    // colour stays at six digits.
    style.setBgColor(TmsrlColor(QColor(0, 255, 0, 128)));
    QCOMPARE(style.toDescription(),
             QStringLiteral("font-family=Fran%C3%A7ais%20Sans~1,font-size=12,font-bold=1,font-italic=0,"
                            "font-underlined=0,text-align=center,font-color=000000,bg-color=00ff0080,"));
}

void TestTextStyle::css_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("css");
    // Rows run in the order they are added, and the later Arial row needs the Arial Bold Italic
    // row to have run before it. Moved further up, it would expect the same text but no longer
    // check that case.
    QTest::newRow("plain") << "Arial" << false << "font-size:12px;color:#000000;font-family:Arial,sans-serif;";
    QTest::newRow("bold flag") << "Arial" << true
                               << "font-weight:bold;font-size:12px;color:#000000;font-family:Arial,sans-serif;";
    // Neither flag is set here: weight and slant come out of the family name, and the suffixes are
    // gone from the font list.
    QTest::newRow("style suffixes") << "Arial Bold Italic" << false
                                    << "font-weight:bold;font-style:italic;font-size:12px;color:#000000;font-family:Arial,sans-serif;";
    // Lists are kept per name: a name met before with style suffixes gives
    // its plain family no weight or slant.
    QTest::newRow("plain after the suffixed name") << "Arial" << false
                                                   << "font-size:12px;color:#000000;font-family:Arial,sans-serif;";
    // A name with blanks is listed twice, as given and with the blanks removed, before the generic
    // family.
    QTest::newRow("blanks") << "Times New Roman" << false
                            << "font-size:12px;color:#000000;font-family:Times New Roman,TimesNewRoman,serif;";
    QTest::newRow("percent-encoded") << "Fran%C3%A7ais" << false
                                     << "font-size:12px;color:#000000;font-family:Fran\u00e7ais,sans-serif;";
    QTest::newRow("monospace") << "Courier New" << false
                               << "font-size:12px;color:#000000;font-family:Courier New,CourierNew,monospace;";
    QTest::newRow("a generic family stays alone") << "serif" << false
                                                  << "font-size:12px;color:#000000;font-family:serif;";
    // CSS escapes are a backslash, the hex code and a blank that ends the code: 22 is the quote,
    // 3b the semicolon, 3a the colon. Without that blank the 1 after the colon would be read as
    // one more hex digit.
    QTest::newRow("quotes and semicolons escaped")
        << "Evil\";x:1" << false << "font-size:12px;color:#000000;font-family:Evil\\22 \\3b x\\3a 1,sans-serif;";
}

void TestTextStyle::css()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(QString, css);
    TextStyle style;
    style.setFamily(family);
    style.setBold(bold);
    style.setBgColor(TmsrlColor(QColor(Qt::red))); // no background in CSS
    style.setAlign(2);                          // nor alignment
    QCOMPARE(style.toCss(builtInPalette()), css);
    QCOMPARE(style.toCss(builtInPalette()), css); // the second time from the kept list
}

void TestTextStyle::genericFamilies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("generic");
    QTest::newRow("Verdana") << "Verdana" << "sans-serif";
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << "sans-serif";
    QTest::newRow("Liberation Serif") << "Liberation Serif" << "serif";
    // This name contains both Sans and Serif, and the sans-serif reading has to win.
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "sans-serif";
    QTest::newRow("Georgia") << "Georgia" << "serif";
    QTest::newRow("Book Antiqua") << "Book Antiqua" << "serif";
    // Mono has to win over Sans here, or code fonts would fall back to a proportional one.
    QTest::newRow("DejaVu Sans Mono") << "DejaVu Sans Mono" << "monospace";
    QTest::newRow("Lucida Console") << "Lucida Console" << "monospace";
    QTest::newRow("Comic Sans MS") << "Comic Sans MS" << "cursive";
    QTest::newRow("unknown") << "Zorglub" << "sans-serif";
    // Empty means that nothing needs adding: the name is already generic, which is why toCss()
    // leaves serif alone in its list.
    QTest::newRow("generic itself") << "monospace" << "";
}

// A published font list ends with a family every browser has, of the chosen
// font's kind, whatever fonts this machine has.
void TestTextStyle::genericFamilies()
{
    QFETCH(QString, family);
    QFETCH(QString, generic);
    QCOMPARE(genericFontFamily(family), generic);
}

void TestTextStyle::markupStyle()
{
    TextStyle style;
    style.setFamily(QStringLiteral("Arial Bold Italic"));
    style.setItalic(true);
    style.setUnderline(true);
    style.setSize(15);
    style.setColor(TmsrlColor(QColor(255, 128, 0)));
    // Unlike toCss(), this keeps the family name whole: Bold in the name gives no font-weight, the
    // italic comes from the flag, and no generic family follows.
    QCOMPARE(style.markupStyle(builtInPalette()),
             QStringLiteral("font-style:italic;text-decoration:underline;font-size:15px;color:#ff8000;"
                            "font-family:Arial Bold Italic;"));
    style.setBgColor(TmsrlColor(QColor(0, 0, 255)));
    style.setFamily(QStringLiteral("a\"b;c"));
    // The background is written here, which toCss() leaves out. Special characters become numeric
    // character references, 34 for the quote and 59 for the semicolon, instead of CSS escapes.
    QCOMPARE(style.markupStyle(builtInPalette()),
             QStringLiteral("font-style:italic;text-decoration:underline;font-size:15px;color:#ff8000;"
                            "background-color:#0000ff;font-family:a&#34;b&#59;c;"));
}

// A style in a theme colour is written in the colours of the site it is
// written for, whatever palette the writing thread resolves against.
void TestTextStyle::themeColoursFollowThePaletteGiven()
{
    ColorPalette site = builtInPalette();
    site.setColor(1, QColor(0x12, 0x34, 0x56));
    ColorPalette other = builtInPalette();
    other.setColor(1, QColor(0x71, 0xa4, 0x34));
    // Stays in force to the end of the slot, so output that used the thread's palette would show
    // 71a434, the value ruled out below.
    const ColorPalette::Scope elsewhere(other);
    TextStyle style;
    style.setColor(TmsrlColor(1, TmsrlColor::paletteColorRole, 100));
    style.setBgColor(TmsrlColor(1, TmsrlColor::paletteColorRole, 100));
    QVERIFY2(style.toCss(site).contains(QStringLiteral("color:#123456;")), qPrintable(style.toCss(site)));
    const QString markup = style.markupStyle(site);
    // The leading semicolon matters: background-color:#123456; also contains color:#123456; and
    // would satisfy a looser search. It works because font-size comes before the text colour.
    QVERIFY2(markup.contains(QStringLiteral(";color:#123456;")), qPrintable(markup));
    QVERIFY2(markup.contains(QStringLiteral("background-color:#123456;")), qPrintable(markup));
    QVERIFY(!markup.contains(QStringLiteral("71a434")));
}

void TestTextStyle::fontNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("plain") << "Verdana" << "Verdana" << false << false;
    QTest::newRow("bold italic") << "Arial Bold Italic" << "Arial" << true << true;
    QTest::newRow("italic") << "Georgia Italic" << "Georgia" << false << true;
    // The blank before Bold is itself encoded as %20, so the name must be decoded before the
    // suffix can be recognised.
    QTest::newRow("percent") << "%C3%89l%C3%A9gante%20Bold" << "\u00c9l\u00e9gante" << true << false;
    QTest::newRow("no escapes, blanks kept") << "Times New Roman" << "Times New Roman" << false << false;
}

void TestTextStyle::fontNames()
{
    QFETCH(QString, name);
    QFETCH(QString, cleaned);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    bool b = false;
    bool i = false;
    QCOMPARE(TextStyle::parseFontName(name, &b, &i), cleaned);
    QCOMPARE(b, bold);
    QCOMPARE(i, italic);
    // The flags are only ever set.
    b = true;
    i = true;
    TextStyle::parseFontName(name, &b, &i);
    QVERIFY(b && i);
    // Both flag pointers may be left out when only the cleaned name is wanted.
    QCOMPARE(TextStyle::parseFontName(name), cleaned);
}

void TestTextStyle::alignNames_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    // Unset reads as left, but its tag has no align attribute, which sets it apart from an
    // explicit 1.
    QTest::newRow("unset") << -1 << "left" << "<div>";
    QTest::newRow("left") << 1 << "left" << "<div align=\"left\">";
    QTest::newRow("right") << 2 << "right" << "<div align=\"right\">";
    QTest::newRow("centre") << 4 << "center" << "<div align=\"center\">";
    QTest::newRow("rich-text centre") << 132 << "center" << "<div align=\"center\">";
    QTest::newRow("justify") << 8 << "justify" << "<div align=\"justify\">";
    QTest::newRow("none") << 0 << QString() << QString();
    // 10 is 2 + 8. Two alignments at once match no name, so both results are null.
    QTest::newRow("right and justify") << 10 << QString() << QString();
}

void TestTextStyle::alignNames()
{
    QFETCH(int, flags);
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QCOMPARE(TextStyle::alignNameOf(flags), name);
    // QCOMPARE treats a null and an empty QString as equal, so nullness is compared separately.
    QCOMPARE(TextStyle::alignNameOf(flags).isNull(), name.isNull());
    QCOMPARE(TextStyle::divAlignTag(flags), tag);
    QCOMPARE(TextStyle::divAlignTag(flags).isNull(), tag.isNull());
    TextStyle style;
    style.setAlign(flags);
    QCOMPARE(style.cssTextAlign(), QStringLiteral("text-align:") + name + QLatin1Char(';'));
}

void TestTextStyle::applyToFont()
{
    TextStyle style;
    style.setFamily(QStringLiteral("DejaVu Sans Bold"));
    style.setBold(true);
    style.setItalic(true);
    style.setSize(30);
    QFont font;
    style.applyTo(font);
    // The family reaches the font unparsed, suffix included. Only parseFontName() splits it, and
    // applyTo() sets the size in pixels, not points.
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans Bold"));
    QCOMPARE(font.pixelSize(), 30);
    QCOMPARE(font.weight(), int(QFont::Bold));
    QVERIFY(font.italic());
    QVERIFY(!font.underline());
    // The same font is used again on purpose: turning bold off must write the normal weight back,
    // not merely skip setting bold.
    style.setBold(false);
    style.applyTo(font);
    QCOMPARE(font.weight(), int(QFont::Normal));
}

void TestTextStyle::sizeCombo()
{
    QComboBox combo;
    fillTextSizeCombo(&combo);
    QCOMPARE(combo.count(), 27);
    QCOMPARE(combo.itemText(0), QStringLiteral("8"));
    // Index 0 is 8 and index 20 is 28, one point of size per entry. After that the steps widen: 36
    // follows at 21, and 96 ends the list at 26.
    QCOMPARE(combo.itemText(20), QStringLiteral("28"));
    QCOMPARE(combo.itemText(21), QStringLiteral("36"));
    QCOMPARE(combo.itemText(26), QStringLiteral("96"));
    // The number is kept as a double in the item data, the type setSize() is tested with, so the
    // label need not be parsed.
    QCOMPARE(combo.itemData(26).typeId(), QMetaType::Double);
    QCOMPARE(combo.itemData(26).toDouble(), 96.0);
}

void TestTextStyle::linkStyle()
{
    TextStyle style;
    style.setFamily(QStringLiteral("Verdana"));
    style.setBold(true);
    style.setSize(18);
    style.setColor(TmsrlColor(QColor(Qt::black)));
    HyperlinkStyle links;
    links.setTextColor(TmsrlColor(QColor(Qt::blue)));
    links.setBackgroundColor(TmsrlColor(QColor(Qt::yellow)));
    links.setUnderlined(true);
    // The link style supplies both colours and the underline; family, size and weight come from
    // the text style. The result is a new object.
    const TextStyle linked = style.withLinkStyle(links);
    QCOMPARE(linked.color().toQColor(), QColor(Qt::blue));
    QCOMPARE(linked.bgColor().toQColor(), QColor(Qt::yellow));
    QVERIFY(linked.underline());
    QVERIFY(linked.bold());
    QCOMPARE(linked.family(), QStringLiteral("Verdana"));
    QCOMPARE(linked.size(), 18.0);
    // The style itself is unchanged.
    QVERIFY(!style.underline());
    QCOMPARE(style.color().toQColor(), QColor(Qt::black));
}

// QComboBox needs a QApplication, which QTEST_MAIN creates when Qt Widgets is linked. The moc
// output is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTextStyle)
#include "test_textstyle.moc"
