// Field operations (both directions of every kind of value) and the class registry.
#include "core/xml/XmlMapping.h"

#include <QtTest>

#include <limits>

// A value type of another subsystem made storable by specialising the mapper.
struct Money
{
    qint64 cents = 0;
    QString currency = QStringLiteral("EUR");
};

// mapValue picks the mapper by the field's type, so this specialisation is all that a new value
// type needs. toLine returns the bare element; the indentation and the line end are added by the
// caller, as the expected text in otherSubsystemsAddTheirOwnForms shows.
template <>
struct XmlValueMapper<Money>
{
    // The currency is free text and has to be escaped, a&b becoming a&amp;b. The number cannot
    // contain a special character.
    static QString toLine(const QString &name, const Money &value)
    {
        return "<" + name + " cents=\"" + QString::number(value.cents) + "\" currency=\""
               + XmlMapping::escapeXml(value.currency) + "\"/>";
    }
    static void fromElement(const QDomElement &element, Money &value)
    {
        // An attribute that is missing or not a number gives 0 cents, and a missing currency gives
        // an empty text instead of the default EUR. An element that is absent altogether leaves
        // the field as it was.
        value.cents = element.attribute("cents").toLongLong();
        value.currency = element.attribute("currency");
    }
};

namespace {

// An object with an element form of its own: one line with a coded value.
class Secret : public XmlMapping
{
public:
    QString text;
    // The override changes the writing direction alone. Reading goes through the base class, which
    // leads to map() below; writing emits its one line here and never gets that far.
    void writeXml(XmlMappingContext &ctx, const QString &tag, bool withType) override
    {
        if (ctx.isReading()) {
            XmlMapping::writeXml(ctx, tag, withType);
            return;
        }
        // Reverses a copy, so that saving does not change the object: "pass word" is written as
        // "drow ssap" while text stays readable.
        QString reversed = text;
        std::reverse(reversed.begin(), reversed.end());
        ctx.writeIndentedLine("<" + tag + " coded=\"true\"  val=\"" + escapeXml(reversed) + "\"/>");
    }
    void map(XmlMappingContext &ctx) override
    {
        const QDomElement e = ctx.element();
        // Without an element there is nothing to decode, and the check keeps the text that was
        // there. Taking the attribute of a null element would replace it with an empty text.
        if (ctx.isReading() && !e.isNull()) {
            text = e.attribute("val");
            std::reverse(text.begin(), text.end());
        }
    }
};

// One map() serves both directions: the context decides whether the fields are written or read.
// The order of the calls is the order of the elements in the output.
class Account : public XmlMapping
{
public:
    Money balance;
    Secret password;
    void map(XmlMappingContext &ctx) override
    {
        mapValue(ctx, "balance", balance);
        mapObject(ctx, "password", password);
    }
};

// The line that one field writes at the top level.
template <typename T>
QString lineOf(T value, const QString &name = QStringLiteral("f"))
{
    // The value arrives as a copy because mapValue needs a field it could also read into. Its type
    // T alone decides which written form is used.
    QString out;
    XmlMappingContext ctx;
    // The context writes straight into out, which must therefore outlive it. Nothing is closed
    // before the return, so the line has to be complete once mapValue is done.
    ctx.openString(&out, false);
    XmlMapping::mapValue(ctx, name, value);
    return out;
}

// The value that one field reads from "<root><f .../></root>", starting from start.
template <typename T>
T readOf(const QString &attributes, T start = T())
{
    // The starting value separates two outcomes: an unusable val that overwrites the field, as
    // "12x" turns 5 into 0, and one that leaves it alone, as an empty date-time does.
    QDomDocument doc;
    doc.setContent(QStringLiteral("<root><f %1/></root>").arg(attributes));
    // The context stands on the root, and mapValue looks for f among its children.
    XmlMappingContext ctx(doc.documentElement());
    XmlMapping::mapValue(ctx, QStringLiteral("f"), start);
    return start;
}

// A polymorphic component and a plain record.
class Shape : public XmlMapping
{
    // The class macro gives the object its name, which is written as the type attribute in a list
    // and compared by hasClassName.
    XML_MAPPING_CLASS(Shape)
    QString label;
    QRect box;
    // copyAssign works with the type of this, so a derived class with fields of its own has an
    // override of its own, as Circle does.
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override
    {
        mapString(ctx, "label", label);
        mapRect(ctx, "box", box);
    }
};
// Registration is what lets a list element with type="Shape" be turned back into an object. A name
// that is not registered is skipped when a list is read.
XML_MAPPING_REGISTER(Shape);

class Circle : public Shape
{
    XML_MAPPING_CLASS(Circle)
    int radius = 1;
    // Here this is a Circle, so the radius is copied along with the inherited label and box.
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override
    {
        // The base fields come first; objectLists expects label and box before radius.
        Shape::map(ctx);
        mapInt(ctx, "radius", radius);
    }
};
XML_MAPPING_REGISTER(Circle);

// Derived from a class whose copy is its assignment, with a field of its own
// and no copy of its own.
class Square : public Shape
{
    // The default side of 1 matters to the cloning test: it stores 5, so a copy that stopped at
    // the fields of Shape would be caught.
    XML_MAPPING_CLASS(Square)
    int side = 1;
    void map(XmlMappingContext &ctx) override
    {
        Shape::map(ctx);
        mapInt(ctx, "side", side);
    }
};
XML_MAPPING_REGISTER(Square);

// Registered, with no copy of its own: the default copy follows its fields.
class Blank : public XmlMapping
{
    // The default of 7 lets a test tell a copied value from a freshly constructed object.
    XML_MAPPING_CLASS(Blank)
    int value = 7;
    void map(XmlMappingContext &ctx) override { mapInt(ctx, "value", value); }
};
XML_MAPPING_REGISTER(Blank);

// Registered and stored in the same lists, but no Shape.
class Sticker : public XmlMapping
{
    // With no fields the object is written as an opening and a closing tag with nothing between
    // them.
    XML_MAPPING_CLASS(Sticker)
    void map(XmlMappingContext &) override {}
};
XML_MAPPING_REGISTER(Sticker);

// Has neither the class macro nor a registration, so its className() is that of the base class and
// clone() returns null.
class Point3 : public XmlMapping
{
public:
    int x = 0;
    void map(XmlMappingContext &ctx) override { mapInt(ctx, "x", x); }
};

// Owns the objects in both lists through raw pointers and deletes them at the end. Copying a
// Drawing member by member would leave two owners and delete each object twice.
class Drawing : public XmlMapping
{
public:
    QString title = QStringLiteral("untitled");
    double zoom = 1.0;
    QMap<QString, QString> tags;
    // Takes objects of any registered class, while shapes accepts just those derived from Shape;
    // reading skips the others.
    QList<XmlMapping *> items;
    QList<Shape *> shapes;
    ~Drawing() override
    {
        qDeleteAll(items);
        qDeleteAll(shapes);
    }
    QString rootTag() const override { return QStringLiteral("drawing"); }
    void map(XmlMappingContext &ctx) override
    {
        mapString(ctx, "title", title);
        mapDouble(ctx, "zoom", zoom);
        mapStringMap(ctx, "tags", tags);
        mapObjectList(ctx, "items", items);
        mapObjectList(ctx, "shapes", shapes);
    }
};

// Puts a Drawing one level down, to show what reading does to its fields when the nested element
// is missing.
class Sheet : public XmlMapping
{
public:
    Drawing drawing;
    QString rootTag() const override { return QStringLiteral("sheet"); }
    void map(XmlMappingContext &ctx) override { mapObject(ctx, "drawing", drawing); }
};

// The caller owns the result and normally passes it on to a Drawing; objectLists deletes one
// itself.
Shape *makeShape(const QString &label, const QRect &box)
{
    auto *s = new Shape;
    s->label = label;
    s->box = box;
    return s;
}

} // namespace

class TestXmlFields : public QObject
{
    Q_OBJECT
private slots:
    void writtenLines_data();
    void writtenLines();
    void readValues_data();
    void readValues();
    void valuesRoundTrip();
    void missingElementKeepsTheField();
    void trimmedStringTrimsTheField();
    void exactDoubleKeepsEveryDigit();
    void stringMap();
    void objectLists();
    void objectListReading();
    void missingNestedObjectKeepsScalarsEmptiesLists();
    void otherSubsystemsAddTheirOwnForms();
    void createByName();
    void lastRegistrationWins();
    void cloning();
};

// The lines are produced while the table is built, through lineOf, and the slot compares finished
// text. The C++ type of each argument selects the form, hence the explicit casts to quint16 and
// qint64.
void TestXmlFields::writtenLines_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    QTest::newRow("string") << lineOf(QStringLiteral("a&b")) << "<f val=\"a&amp;b\"/>\n";
    // Both name and value contain the markers of QString::arg. If the line were put together by
    // chained arg() calls, the second would replace markers that belong to the data.
    QTest::newRow("percent stays literal") << lineOf(QStringLiteral("%2 of %1"), "p%1")
                                           << "<p%1 val=\"%2 of %1\"/>\n";
    QTest::newRow("bool") << lineOf(true) << "<f val=\"true\"/>\n";
    QTest::newRow("int") << lineOf(-42) << "<f val=\"-42\"/>\n";
    // Unsigned 16-bit and signed 64-bit numbers are written in hexadecimal, without prefix or
    // padding, and a negative one as a sign before its magnitude. int and quint64 are written in
    // decimal.
    QTest::newRow("uint16") << lineOf(quint16(0xbeef)) << "<f val=\"beef\"/>\n";
    QTest::newRow("uint16 zero") << lineOf(quint16(0)) << "<f val=\"0\"/>\n";
    QTest::newRow("int64") << lineOf(qint64(-255)) << "<f val=\"-ff\"/>\n";
    QTest::newRow("uint64") << lineOf(std::numeric_limits<quint64>::max())
                            << "<f val=\"18446744073709551615\"/>\n";
    // Plain doubles keep six significant digits, so 2/3 does not survive exactly; mapExactDouble
    // is the form for values that must.
    QTest::newRow("double 2/3") << lineOf(2.0 / 3.0) << "<f val=\"0.666667\"/>\n";
    QTest::newRow("double 1.5e6") << lineOf(1500000.0) << "<f val=\"1.5e+06\"/>\n";
    QTest::newRow("colour") << lineOf(QColor(0x71, 0xa4, 0x34)) << "<f val=\"71a434\"/>\n";
    // The alpha stands in an attribute of its own, in decimal although the colour is hexadecimal.
    // The blank before the slash belongs to the expected text.
    QTest::newRow("colour alpha") << lineOf(QColor(255, 0, 16, 128))
                                  << "<f val=\"ff0010\" alpha=\"128\" />\n";
    QTest::newRow("colour invalid") << lineOf(QColor()) << "<f val=\"\"/>\n";
    // The 890 milliseconds are not stored; the format ends at whole seconds.
    QTest::newRow("date-time") << lineOf(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 890)))
                               << "<f val=\"2021-03-04T05:06:07\"/>\n";
    QTest::newRow("date-time invalid") << lineOf(QDateTime()) << "<f val=\"\"/>\n";
    // The length of 4 carries the NUL byte into the array. Base64 then makes the bytes printable,
    // since XML cannot hold a NUL.
    QTest::newRow("bytes") << lineOf(QByteArray("ab\0c", 4)) << "<f val=\"YWIAYw==\"/>\n";
    QTest::newRow("size") << lineOf(QSize(3, 4)) << "<f width=\"3\" height=\"4\"/>\n";
    QTest::newRow("point") << lineOf(QPoint(-1, 2)) << "<f x=\"-1\" y=\"2\"/>\n";
    QTest::newRow("pointf") << lineOf(QPointF(0.1, 1234567.0)) << "<f x=\"0.1\" y=\"1.23457e+06\"/>\n";
    QTest::newRow("rect") << lineOf(QRect(1, 2, 30, 40))
                          << "<f x=\"1\" y=\"2\" width=\"30\" height=\"40\"/>\n";
    QTest::newRow("rectf") << lineOf(QRectF(0.5, 1, 2.25, 1.0 / 3))
                           << "<f x=\"0.5\" y=\"1\" width=\"2.25\" height=\"0.333333\"/>\n";
    // The texts are joined with semicolons. The empty one is still visible as two semicolons in a
    // row, but reading drops it.
    QTest::newRow("string list") << lineOf(QStringList{"a", "", "b<"}) << "<f val=\"a;;b&lt;\"/>\n";
}

void TestXmlFields::writtenLines()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(written, expected);
}

// Fixes how each type treats unusual input. In most of these rows an element that is present
// overwrites the field even when its value is unusable; an empty date-time is the exception.
void TestXmlFields::readValues_data()
{
    QTest::addColumn<QVariant>("read");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("bool 1") << QVariant(readOf<bool>("val=\"1\"")) << QVariant(true);
    QTest::newRow("bool true") << QVariant(readOf<bool>("val=\"true\"")) << QVariant(true);
    // Starts from true, so the result shows that the field was set to false and not just left
    // alone. "1" and lower-case "true" are the spellings read as true here.
    QTest::newRow("bool TRUE") << QVariant(readOf<bool>("val=\"TRUE\"", true)) << QVariant(false);
    QTest::newRow("bool yes") << QVariant(readOf<bool>("val=\"yes\"", true)) << QVariant(false);
    QTest::newRow("bool no val") << QVariant(readOf<bool>("", true)) << QVariant(false);
    QTest::newRow("int invalid") << QVariant(readOf<int>("val=\"12x\"", 5)) << QVariant(0);
    QTest::newRow("int missing val") << QVariant(readOf<int>("", 5)) << QVariant(0);
    QTest::newRow("uint16 hex") << QVariant(readOf<quint16>("val=\"beef\"")) << QVariant(0xbeef);
    // Read as hexadecimal, 12345 is 0x12345, which needs 17 bits. The lower 16 remain: 0x2345.
    QTest::newRow("uint16 low bits") << QVariant(readOf<quint16>("val=\"12345\"")) << QVariant(0x2345);
    QTest::newRow("int64 hex") << QVariant(readOf<qint64>("val=\"-ff\"")) << QVariant(qint64(-255));
    QTest::newRow("uint64") << QVariant(readOf<quint64>("val=\"18446744073709551615\""))
                            << QVariant(std::numeric_limits<quint64>::max());
    QTest::newRow("double") << QVariant(readOf<double>("val=\"0.666667\"")) << QVariant(0.666667);
    QTest::newRow("colour #") << QVariant(readOf<QColor>("val=\"#71a434\""))
                              << QVariant(QColor(0x71, 0xa4, 0x34));
    // The alpha comes last: ff, 00, 00 are the channels and 80 is 128. Qt's own eight-digit colour
    // names put the alpha first, so they cannot be used for this form.
    QTest::newRow("colour 8 digits") << QVariant(readOf<QColor>("val=\"ff000080\""))
                                     << QVariant(QColor(255, 0, 0, 128));
    QTest::newRow("colour alpha attribute") << QVariant(readOf<QColor>("val=\"00ff00\" alpha=\"10\""))
                                            << QVariant(QColor(0, 255, 0, 10));
    // The pairs are read one by one; the bad pair counts as 0 and the other two keep their values.
    QTest::newRow("colour bad pair") << QVariant(readOf<QColor>("val=\"zz1020\""))
                                     << QVariant(QColor(0, 0x10, 0x20));
    // Too few digits make the colour invalid. The red it started with is not kept.
    QTest::newRow("colour too short") << QVariant(readOf<QColor>("val=\"abc\"", QColor(Qt::red)))
                                      << QVariant(QColor());
    // An alpha without a colour gives valid black with that alpha, not an invalid colour.
    QTest::newRow("colour none, alpha") << QVariant(readOf<QColor>("val=\"\" alpha=\"64\""))
                                        << QVariant(QColor(0, 0, 0, 64));
    const QDateTime keep(QDate(2000, 1, 1), QTime(0, 0));
    QTest::newRow("date-time empty keeps") << QVariant(readOf<QDateTime>("val=\"\"", keep))
                                           << QVariant(keep);
    QTest::newRow("date-time") << QVariant(readOf<QDateTime>("val=\"2021-03-04T05:06:07\""))
                               << QVariant(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    QTest::newRow("bytes") << QVariant(readOf<QByteArray>("val=\"YWIAYw==\""))
                           << QVariant(QByteArray("ab\0c", 4));
    // Empty pieces are skipped, so five pieces give four texts. A list that contains empty texts
    // is therefore shorter after being saved and loaded.
    QTest::newRow("string list") << QVariant(readOf<QStringList>("val=\"a;;b;c;d\""))
                                 << QVariant(QStringList{"a", "b", "c", "d"});
    QTest::newRow("string list empty") << QVariant(readOf<QStringList>("val=\"\"", {"x"}))
                                       << QVariant(QStringList());
    // The text is unescaped once: &amp;lt; becomes &lt; and must not go on to become a less-than
    // sign.
    QTest::newRow("string unescaped") << QVariant(readOf<QString>("val=\"&amp;lt; &#10;\""))
                                      << QVariant(QStringLiteral("&lt; \n"));
    // Each attribute is read for itself; the unusable height becomes 0 and the width is kept.
    QTest::newRow("size") << QVariant(readOf<QSize>("width=\"3\" height=\"x\"")) << QVariant(QSize(3, 0));
    QTest::newRow("rectf") << QVariant(readOf<QRectF>("x=\"0.5\" y=\"1\" width=\"2\" height=\"3\""))
                           << QVariant(QRectF(0.5, 1, 2, 3));
}

void TestXmlFields::readValues()
{
    QFETCH(QVariant, read);
    QFETCH(QVariant, expected);
    QCOMPARE(read, expected);
}

void TestXmlFields::valuesRoundTrip()
{
    // Every value that the 64-bit hexadecimal form writes reads back unchanged.
    for (qint64 v : {std::numeric_limits<qint64>::min(), qint64(-1), qint64(0),
                     std::numeric_limits<qint64>::max()}) {
        const QString line = lineOf(v);
        // Cuts out the attributes: three characters at the front, "<f ", and three at the end,
        // "/>" and the line feed. For 0 the line has 13 characters, and the seven in the middle
        // are val="0".
        const QString attrs = line.mid(3, line.size() - 6);
        QCOMPARE(readOf<qint64>(attrs), v);
    }
    // QRect stores its right edge as x + width - 1, so a width of 0 puts it left of x. The zero
    // has to come back all the same.
    const QRect r(-5, 7, 0, 12);
    QCOMPARE(readOf<QRect>(lineOf(r).mid(3).chopped(3)), r);
    // Contains what could go wrong on the way: both quotes, markup, a marker of QString::arg and
    // the semicolon that separates texts in a list.
    const QString text = QStringLiteral("quote\" apos' <tag> & %1 ;");
    QCOMPARE(readOf<QString>(lineOf(text).mid(3).chopped(3)), text);
}

// The map functions return whether the element was found, and a field without one keeps its value.
// The caller's defaults for absent elements rest on this.
void TestXmlFields::missingElementKeepsTheField()
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<root><other val=\"1\"/></root>"));
    XmlMappingContext ctx(doc.documentElement());
    int i = 5;
    QString s = QStringLiteral("keep");
    QColor c(Qt::red);
    QVERIFY(!XmlMapping::mapInt(ctx, "f", i));
    QVERIFY(!XmlMapping::mapString(ctx, "f", s));
    QVERIFY(!XmlMapping::mapColor(ctx, "f", c));
    QCOMPARE(i, 5);
    QCOMPARE(s, QStringLiteral("keep"));
    QCOMPARE(c, QColor(Qt::red));
    // The counterpart: with the element present the same call returns true and overwrites the 5.
    QVERIFY(XmlMapping::mapInt(ctx, "other", i));
    QCOMPARE(i, 1);
}

void TestXmlFields::trimmedStringTrimsTheField()
{
    QString field = QStringLiteral("  padded \n");
    QString out;
    XmlMappingContext ctx;
    ctx.openString(&out, false);
    // Writing trims the variable itself, not just the text in the file, so the object in memory
    // changes when it is saved.
    QVERIFY(XmlMapping::mapTrimmedString(ctx, "t", field));
    QCOMPARE(field, QStringLiteral("padded"));
    QCOMPARE(out, QStringLiteral("<t val=\"padded\"/>\n"));
    QCOMPARE(readOf<QString>("val=\" a \""), QStringLiteral(" a ")); // reading keeps blanks
}

void TestXmlFields::exactDoubleKeepsEveryDigit()
{
    // The sum is 0.30000000000000004, which takes 17 significant digits to write. The six of the
    // plain form would give 0.3, a different double.
    double price = 0.1 + 0.2;
    QString out;
    XmlMappingContext writing;
    writing.openString(&out, false);
    XmlMapping::mapExactDouble(writing, "price", price);
    QDomDocument doc;
    // The second element is a value written with few digits; the exact form has to read it as
    // well.
    QVERIFY(doc.setContent("<r>" + out + "<old val=\"19.99\"/></r>"));
    XmlMappingContext reading(doc.documentElement());
    double back = 0;
    double old = 0;
    XmlMapping::mapExactDouble(reading, "price", back);
    XmlMapping::mapExactDouble(reading, "old", old);
    QCOMPARE(back, price); // exact, not fuzzy
    // QCOMPARE allows doubles a small relative difference, so the == is what proves that the last
    // digit survived.
    QVERIFY(back == price);
    QCOMPARE(old, 19.99);
    QCOMPARE(lineOf(123456789.125), QStringLiteral("<f val=\"1.23457e+08\"/>\n")); // plain form rounds
}

void TestXmlFields::stringMap()
{
    Drawing d;
    // Inserted as b, a but written as a, b, because QMap keeps its keys sorted. The entries repeat
    // the name of the map as their own tag.
    d.tags = {{"b", "2"}, {"a", "1 & %1"}};
    const QString xml = d.toXml("drawing", false);
    QVERIFY2(xml.contains("  <tags>\n"
                          "    <tags key=\"a\" val=\"1 &amp; %1\"/>\n"
                          "    <tags key=\"b\" val=\"2\"/>\n"
                          "  </tags>\n"),
             qPrintable(xml));
    Drawing back;
    QVERIFY(back.fromXml(xml, "drawing"));
    QCOMPARE(back.tags, d.tags);

    Drawing empty;
    // An empty map writes no element at all, so in the file it looks the same as a missing one.
    QVERIFY(!empty.toXml("drawing").contains("tags"));

    // Any child name is an entry; a repeated key keeps the last value; a missing
    // map element leaves the map empty.
    QVERIFY(back.fromXml("<drawing><tags><x key=\"k\" val=\"1\"/><!-- c --><y key=\"k\" val=\"2\"/>"
                         "<z val=\"v\"/></tags></drawing>"));
    // The entries from the previous reading are gone, 2 has replaced 1 under k, and the entry
    // without a key is stored under the empty text.
    QCOMPARE(back.tags, (QMap<QString, QString>{{"k", "2"}, {"", "v"}}));
    QVERIFY(back.fromXml("<drawing/>"));
    QVERIFY(back.tags.isEmpty());
}

void TestXmlFields::objectLists()
{
    Drawing d;
    d.shapes.append(makeShape("s1", QRect(0, 0, 10, 10)));
    auto *circle = new Circle;
    circle->label = "c";
    circle->radius = 4;
    d.shapes.append(circle);
    // Filled last but expected first: the output follows the order of the calls in Drawing::map,
    // not the order in which the lists were filled.
    d.items.append(new Sticker);
    const QString xml = d.toXml("drawing");
    QCOMPARE(xml, QStringLiteral("<drawing>\n"
                                 "  <title val=\"untitled\"/>\n"
                                 "  <zoom val=\"1\"/>\n"
                                 "  <items>\n"
                                 "    <OBJECT type=\"Sticker\">\n"
                                 "    </OBJECT>\n"
                                 "  </items>\n"
                                 "  <shapes>\n"
                                 "    <OBJECT type=\"Shape\">\n"
                                 "      <label val=\"s1\"/>\n"
                                 "      <box x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>\n"
                                 "    </OBJECT>\n"
                                 "    <OBJECT type=\"Circle\">\n"
                                 "      <label val=\"c\"/>\n"
                                 "      <box x=\"0\" y=\"0\" width=\"0\" height=\"0\"/>\n"
                                 "      <radius val=\"4\"/>\n"
                                 "    </OBJECT>\n"
                                 "  </shapes>\n"
                                 "</drawing>\n"));
    Drawing back;
    QVERIFY(back.fromXml(xml, "drawing"));
    QCOMPARE(back.shapes.size(), 2);
    // This check has to come before the static_cast below: QVERIFY leaves the function when it
    // fails, so the cast is reached with a Circle only.
    QVERIFY(back.shapes.at(1)->hasClassName("Circle"));
    QCOMPARE(static_cast<Circle *>(back.shapes.at(1))->radius, 4);
    QCOMPARE(back.items.size(), 1);
    QVERIFY(back.isEqual(d));

    // With an empty name the objects stand at the current level.
    QList<XmlMapping *> loose{makeShape("a", QRect()), new Blank};
    QString out;
    XmlMappingContext ctx;
    ctx.openString(&out, false);
    XmlMapping::mapObjectList(ctx, QString(), loose);
    QVERIFY(out.startsWith("<OBJECT type=\"Shape\">\n  <label val=\"a\"/>\n"));
    QVERIFY(out.endsWith("<OBJECT type=\"Blank\">\n  <value val=\"7\"/>\n</OBJECT>\n"));
    QDomDocument doc;
    // Several elements side by side are not a well-formed document, so they get a root around
    // them.
    QVERIFY(doc.setContent("<r>" + out + "</r>"));
    XmlMappingContext reading(doc.documentElement());
    // The list starts with a Blank so that there is something to replace: two objects are expected
    // afterwards, not three.
    QList<XmlMapping *> readBack{new Blank};
    XmlMapping::mapObjectList(reading, QString(), readBack);
    QCOMPARE(readBack.size(), 2);
    QVERIFY(readBack.at(0)->hasClassName("Shape"));
    QVERIFY(readBack.at(1)->hasClassName("Blank"));
    // These two lists belong to no Drawing, so the test has to delete the objects itself.
    qDeleteAll(loose);
    qDeleteAll(readBack);
}

void TestXmlFields::objectListReading()
{
    // Unknown and empty types are skipped, as are classes that are no Shape in a
    // list of shapes; child names do not matter.
    Drawing d;
    d.shapes.append(makeShape("old", QRect()));
    // Four elements for shapes, of which one gets through: the first names an unknown class, the
    // second none, and the Sticker is no Shape. In items, which takes any class, the same Sticker
    // is accepted.
    QVERIFY(d.fromXml("<drawing><shapes>"
                      "<OBJECT type=\"Nowhere\"><label val=\"x\"/></OBJECT>"
                      "<OBJECT><label val=\"y\"/></OBJECT>"
                      "<OBJECT type=\"Sticker\"/>"
                      "<item type=\"Circle\"><radius val=\"9\"/></item>"
                      "</shapes><items><OBJECT type=\"Sticker\"/><OBJECT type=\"Nowhere\"/></items>"
                      "</drawing>"));
    // A size of 1 also shows that the shape put in beforehand was replaced and not added to.
    QCOMPARE(d.shapes.size(), 1);
    QVERIFY(d.shapes.at(0)->hasClassName("Circle"));
    QCOMPARE(static_cast<Circle *>(d.shapes.at(0))->radius, 9);
    QCOMPARE(d.items.size(), 1);
    QVERIFY(d.items.at(0)->hasClassName("Sticker"));
}

void TestXmlFields::missingNestedObjectKeepsScalarsEmptiesLists()
{
    Sheet s;
    s.drawing.title = "kept";
    s.drawing.zoom = 2.5;
    s.drawing.tags.insert("k", "v");
    s.drawing.shapes.append(makeShape("gone", QRect()));
    s.drawing.items.append(new Sticker);
    // The reading succeeds although the drawing is missing. Its fields are still visited, without
    // an element: scalars then keep their values while lists and maps are emptied.
    QVERIFY(s.fromXml("<sheet><other/></sheet>"));
    // A null object pointer is accepted and reported as success, even with a context that was
    // opened neither for reading nor for writing. The temporary context lives until the end of
    // this statement.
    QVERIFY(XmlMapping::mapObjectPtr(*std::make_unique<XmlMappingContext>(), "none", nullptr));
    QCOMPARE(s.drawing.title, QStringLiteral("kept"));
    QCOMPARE(s.drawing.zoom, 2.5);
    QVERIFY(s.drawing.tags.isEmpty());
    QVERIFY(s.drawing.shapes.isEmpty());
    QVERIFY(s.drawing.items.isEmpty());
}

void TestXmlFields::otherSubsystemsAddTheirOwnForms()
{
    Account a;
    a.balance = {1999, "a&b"};
    a.password.text = "pass word";
    const QString xml = a.toXml("account");
    // The expected lines come from two extension points: the mapper for Money, and the writeXml
    // override in Secret, whose own spacing shows as two blanks.
    QCOMPARE(xml, QStringLiteral("<account>\n"
                                 "  <balance cents=\"1999\" currency=\"a&amp;b\"/>\n"
                                 "  <password coded=\"true\"  val=\"drow ssap\"/>\n"
                                 "</account>\n"));
    Account back;
    QVERIFY(back.fromXml(xml, "account"));
    QCOMPARE(back.balance.cents, 1999);
    QCOMPARE(back.balance.currency, QStringLiteral("a&b"));
    QCOMPARE(back.password.text, QStringLiteral("pass word"));

    // A missing element leaves both as they were.
    QVERIFY(back.fromXml("<account/>", "account"));
    QCOMPARE(back.balance.cents, 1999);
    // Holds thanks to the null check in Secret::map, which skips decoding when there is no
    // element.
    QCOMPARE(back.password.text, QStringLiteral("pass word"));
}

void TestXmlFields::createByName()
{
    // Remembered because a failed lookup must not change the registry: the [] operator of a Qt
    // map, for one, inserts an entry for an unknown key.
    const auto before = XmlMapping::classRegistry().keys();
    std::unique_ptr<XmlMapping> circle(XmlMapping::createInstance("Circle"));
    QVERIFY(circle);
    QCOMPARE(circle->className(), QStringLiteral("Circle"));
    QVERIFY(dynamic_cast<Circle *>(circle.get()));
    QVERIFY(!XmlMapping::createInstance("circle")); // names are case-sensitive
    QVERIFY(!XmlMapping::createInstance("Nowhere"));
    QVERIFY(!XmlMapping::createInstance(QString()));
    QCOMPARE(XmlMapping::classRegistry().keys(), before);

    Point3 record;
    // Without the class macro an object reports the base class's name, and the root tag has a
    // default of its own.
    QCOMPARE(record.className(), QStringLiteral("XmlMapping"));
    QCOMPARE(record.rootTag(), QStringLiteral("undefined"));
    QVERIFY(circle->hasClassName("Circle"));
    QVERIFY(!circle->hasClassName(nullptr));
    // The name must match the object's own class exactly; a base class does not count, so this is
    // no replacement for dynamic_cast.
    QVERIFY(!circle->hasClassName("Shape"));
}

void TestXmlFields::lastRegistrationWins()
{
    const QString name = QStringLiteral("TwiceRegistered");
    QCOMPARE(XmlMapping::registerClass(name, []() -> XmlMapping * { return new Shape; }), name);
    QCOMPARE(XmlMapping::registerClass(name, []() -> XmlMapping * { return new Blank; }), name);
    std::unique_ptr<XmlMapping> made(XmlMapping::createInstance(name));
    // A dynamic_cast of null gives null, so this covers both a failed creation and an object made
    // by the first function.
    QVERIFY(dynamic_cast<Blank *>(made.get()));
    // The registry is shared by the whole process, so the extra name is removed before other tests
    // see it.
    XmlMapping::classRegistry().remove(name);
}

void TestXmlFields::cloning()
{
    Circle c;
    c.label = "round";
    c.box = QRect(1, 2, 3, 4);
    c.radius = 12;
    std::unique_ptr<XmlMapping> copy(c.clone());
    QVERIFY(copy);
    QVERIFY(copy.get() != &c);
    QVERIFY(dynamic_cast<Circle *>(copy.get()));
    // The dump contains all mapped fields, the inherited ones included, so equal dumps mean that
    // label, box and radius were all copied.
    QCOMPARE(copy->toXml("dump"), c.toXml("dump"));
    QVERIFY(copy->isEqual(c));

    Point3 record;
    record.x = 3;
    // A class that is not registered cannot be created by name, and its clone is null, which
    // callers have to expect.
    QVERIFY(!record.clone());

    Blank b;
    b.value = 99;
    std::unique_ptr<XmlMapping> blank(b.clone());
    QVERIFY(blank);
    QCOMPARE(static_cast<Blank *>(blank.get())->value, 99);

    // Copying from null is harmless: the object returns itself and its fields stay as they were,
    // which the radius confirms.
    QVERIFY(c.copyFrom(nullptr) == &c);
    QCOMPARE(c.radius, 12);

    // The inherited assignment copies no less than the derived class stores.
    Square s;
    s.label = "four";
    s.side = 5;
    // Square inherits the copyFrom of Shape, whose assignment knows nothing of side. The clone
    // must still carry the 5 and not the default of 1.
    std::unique_ptr<XmlMapping> square(s.clone());
    QVERIFY(square);
    QCOMPARE(static_cast<Square *>(square.get())->side, 5);
    QCOMPARE(square->toXml("dump"), s.toXml("dump"));
}

QTEST_GUILESS_MAIN(TestXmlFields)
#include "test_xml_fields.moc"
