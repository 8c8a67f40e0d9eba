/*
 * Checks how SWF records are read from XML, sized and written, by comparing exact bytes, bit
 * counts and messages. An element goes through compile, which creates its record by name, runs the
 * parse, size and write passes and hands back a Written for the test to judge. Fixed vectors pin
 * single records, two tests walk the registry rows, and the last one nests random elements and
 * reads the resulting action streams back with a walker that shares no code with the writer.
 */
#include "swf/core/SwfLayout.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfRegistry.h"
#include "swf/core/SwfWriter.h"
#include "swf/records/RecordCatalog.h"

#include <QRandomGenerator>
#include "../records/SwfContextPreset.h"
#include "SwfMessageCapture.h"

#include <QtTest>
#include <libxml/parser.h>

using namespace swfml;

// Qt Test runs the private slots as tests, except that vectors_data fills the table from which
// vectors is run once per row. QCOMPARE and QVERIFY return from the slot at the first failure, so
// a bad record in one of the loops hides the records after it.
class TestSwfRecordsExtra : public QObject
{
    Q_OBJECT
private slots:
    void vectors_data();
    void vectors();
    void plainActionsByName();
    void everyRegistryRowCreatesItsRecord();
    void nestedRecordsKeepSizesAndFormat();
};

namespace {

using XmlDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The returned pointer frees the tree with xmlFreeDoc when it goes out of scope. libxml2 gives
// null for text it cannot parse, so the caller has to test the result. XML_PARSE_NONET forbids
// network access while parsing.
XmlDoc parse(const QByteArray &xml)
{
    return XmlDoc(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET), xmlFreeDoc);
}

// For a correct record bits equals size. Both leave out the startBit filler, while bytes still
// contains it.
struct Written
{
    // With a startBit of 1 to 7 a byte-aligned record begins in the second byte, so the tests drop
    // the first one with mid(1).
    QByteArray bytes;
    // Taken before the final byteAlign, so a record that ends inside a byte is not rounded up.
    int bits = 0;
    // What getSize announced, in bits: 8 for a one-byte action that starts on a byte boundary.
    int size = 0;
    // Like err, this gathers the text of all three passes together. A record that gave the same
    // warning while parsing and again while writing would therefore not match its expected text.
    QByteArray out;
    QByteArray err;
    QByteArray hex() const { return bytes.toHex(' ').toUpper(); }
};

// Reads the element as its record, sizes it and writes it, each pass with a
// fresh context holding the preset, as an enclosing record would leave it.
Written compile(const QByteArray &xml, const QByteArray &preset, int startBit = 0)
{
    // Has to stay alive through parseXML, because root points into this tree and is not owned
    // separately.
    XmlDoc doc = parse(xml);
    if (!doc)
        qFatal("bad fixture %s", xml.constData());
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    // Only the element name selects the record class. An unknown name at the top level is a broken
    // fixture and aborts the run through qFatal, whereas unknown names nested in a list are
    // expected input for some rows.
    SwfItemPtr item = RecordCatalog::create(SwfXml::nodeName(root));
    if (!item)
        qFatal("no record %s", root->name);
    Written result;
    // Created before the first pass so that warnings raised while parsing are captured as well.
    Captured messages;
    SwfContext readCtx = contextFrom(preset);
    item->parseXML(root, readCtx);
    SwfContext sizeCtx = contextFrom(preset);
    // The start bit matters because alignment padding belongs to the size. A one-byte action
    // starting at bit 3 needs 5 padding bits and 8 of its own, so 13 is expected here.
    result.size = item->getSize(sizeCtx, startBit);
    SwfContext writeCtx = contextFrom(preset);
    SwfWriter w(1 << 18);
    // Moves the writer to the same bit offset that getSize was told about; with startBit 0 it adds
    // nothing.
    w.putNBitInt(0, startBit, false);
    item->write(w, writeCtx);
    // Must come before byteAlign, which could otherwise add bits that the record did not write
    // itself.
    result.bits = w.bitPosition() - startBit;
    w.byteAlign();
    result.bytes = w.bytes();
    result.out = messages.out;
    result.err = messages.err;
    return result;
}

// Gives an empty array for n of 0, which the random test relies on to build empty lists.
QByteArray repeated(const QByteArray &text, int n)
{
    QByteArray all;
    for (int i = 0; i < n; ++i)
        all += text;
    return all;
}

// An independent walk of an action stream by the SWF format: a code byte, a
// 16-bit length from code 0x80 on, PushData values by their type bytes. True
// when the stream ends exactly on an action boundary and every PushData fills
// its length exactly.
bool actionStreamWellFormed(const QByteArray &b, int from, int to, QString *why)
{
    // The walk is flat: the length of DeclareFunction2 covers its header but not its body, so the
    // body's actions are met next as ordinary actions. The caller must keep to within the size of
    // b.
    int p = from;
    while (p < to) {
        // The cast is needed where char is signed: 0x96 would otherwise become negative, pass the
        // test below as a code under 0x80 and lose its operands.
        const uint8_t code = uint8_t(b[p++]);
        if (code < 0x80)
            continue;
        if (p + 2 > to) {
            *why = QStringLiteral("length of 0x%1 cut").arg(code, 2, 16);
            return false;
        }
        // Low byte first, so 0C 00 is 12.
        const int len = uint8_t(b[p]) | (uint8_t(b[p + 1]) << 8);
        p += 2;
        if (p + len > to) {
            *why = QStringLiteral("operands of 0x%1 run past the end").arg(code, 2, 16);
            return false;
        }
        if (code == 0x96) {
            // Traced on 96 09 00 00 61 00 07 02 00 00 00 02: the operands run from offset 3 to 12.
            // The string ends with its null at 5, the integer takes 6 to 10 and the null item is
            // at 11, so q stops at exactly 12.
            int q = p;
            while (q < p + len) {
                const uint8_t type = uint8_t(b[q++]);
                // Operand bytes after each type byte, indexed by type. Type 7 takes 4, as in the
                // StackInteger rows. The -1 is not read, since type 0 goes through the string
                // branch.
                static const int sizes[] = {-1, 4, 0, 0, 1, 1, 8, 4, 1, 2};
                if (type > 9) {
                    *why = QStringLiteral("stack item type %1").arg(type);
                    return false;
                }
                if (type == 0) {
                    // Stops at the end of the operands too, so a string without its null does not
                    // run into the next action.
                    while (q < p + len && b[q] != 0)
                        ++q;
                    // Steps over the null. If there was none, q is now one past the end and the
                    // check after the loop fails.
                    ++q;
                } else {
                    q += sizes[type];
                }
            }
            if (q != p + len) {
                *why = QStringLiteral("PushData items do not fill its length");
                return false;
            }
        }
        p += len;
    }
    // The why text is set only by the failures inside the loop.
    return p == to;
}

} // namespace

void TestSwfRecordsExtra::vectors_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QByteArray>("stdoutText");
    QTest::addColumn<QByteArray>("stderrText");

    // The hex text has to be upper case with single blanks and none at the end, since it is
    // compared as text with toHex output. Leaving out the last two arguments is a check as well:
    // the record must then print nothing at all.
    auto row = [](const char *name, const QByteArray &xml, const char *preset, const QByteArray &hex,
                  const char *out = "", const char *err = "") {
        QTest::newRow(name) << xml << QByteArray(preset) << hex << QByteArray(out) << QByteArray(err);
    };
    // The trailing blank lets repetitions join with further bytes; where they end a vector it is
    // removed with trimmed().
    const QByteArray zero4 = "00 00 00 00 ";
    const QByteArray one = R"(<Float value="1"/>)";
    const QByteArray c1234 = R"(<Color red="1" green="2" blue="3" alpha="4"/>)";

    // Filters.
    row("Blur", R"(<Blur blurX="5" blurY="5" passes="1"/>)", "", "01 00 00 05 00 00 00 05 00 08");
    // The four zero groups are blurX, blurY, angle and distance, and the 00 00 after them is the
    // strength. The last byte is 0x20 plus one pass; 0x20 is set without any attribute asking for
    // it.
    row("DropShadow sets compositeSource", R"(<DropShadow blurX="0" blurY="0" angle="0" distance="0" strength="0" passes="1"><color>)" + c1234 + "</color></DropShadow>",
        "", "00 01 02 03 04 " + repeated(zero4, 4) + "00 00 21");
    // The preset imitates a tag whose colours have no alpha, yet the fourth colour byte 04 must
    // still be written. A filter that took the alpha setting from its context would fail here.
    row("Glow has alpha under a tag without", R"(<Glow blurX="0" blurY="0" strength="1" passes="1"><color>)" + c1234 + "</color></Glow>",
        "alpha=0", "02 01 02 03 04 " + repeated(zero4, 2) + "00 01 21");
    // The last byte 0x33 is 3 passes in the low four bits, 0x10 for onTop and 0x20, which is set
    // without an attribute. The shadow colour comes before the highlight colour.
    row("Bevel four-bit passes", R"(<Bevel blurX="1" blurY="0" angle="0" distance="0" strength="1" onTop="1" passes="3"><shadowColor><Color red="1" green="1" blue="1" alpha="1"/></shadowColor><highlightColor><Color red="2" green="2" blue="2" alpha="2"/></highlightColor></Bevel>)",
        "", "03 01 01 01 01 02 02 02 02 00 00 01 00 " + repeated(zero4, 3) + "00 01 33");
    // The float 1 is 00 00 80 3F, and nine zero floats form the 3 by 3 matrix. After the four
    // bytes of the default colour, the final 02 is the clamp flag.
    row("Convolution 3x3", R"(<Convolution matrixX="3" matrixY="3" divizor="1" bias="0" clamp="1" preserveAlpha="0"><matrix>)" + repeated(R"(<Float value="0"/>)", 9)
            + R"(</matrix><defaultColor><Color red="0" green="0" blue="0" alpha="0"/></defaultColor></Convolution>)",
        "", "05 03 03 00 00 80 3F 00 00 00 00 " + repeated(zero4, 9) + "00 00 00 00 02");
    row("ColorMatrix 20 items", "<ColorMatrix><matrix>" + repeated(one, 20) + "</matrix></ColorMatrix>", "", "06 " + repeated("00 00 80 3F ", 20).trimmed());
    // The matrix is written as given: 19 items stay 19 and are neither padded to 20 nor reported.
    row("ColorMatrix 19 items", "<ColorMatrix><matrix>" + repeated(one, 19) + "</matrix></ColorMatrix>", "", "06 " + repeated("00 00 80 3F ", 19).trimmed());
    row("UnknownFilter", "<UnknownFilter><data>AQID</data></UnknownFilter>", "", "FF 01 02 03");
    // A blank inside the base64 text makes the whole payload empty, without a message, and leaves
    // only the filter code.
    row("UnknownFilter invalid base64", "<UnknownFilter>AQ ID</UnknownFilter>", "", "FF");
    const QByteArray gradientTail = R"( blurX="0" blurY="0" angle="0" distance="0" strength="0" passes="1">)";
    // The count byte 02 is followed by both colours and then both ratios, not by alternating
    // pairs.
    row("GradientGlow pairs", "<GradientGlow" + gradientTail + "<colors>" + c1234 + c1234 + "</colors><ratio><UChar value=\"0\"/><UChar value=\"255\"/></ratio></GradientGlow>",
        "", "04 02 01 02 03 04 01 02 03 04 00 FF " + repeated(zero4, 4) + "00 00 21");
    // One count serves both lists, so the shorter list decides: 3 colours and 2 ratios give 2
    // pairs, and the third colour is dropped with a warning.
    row("GradientGlow more colours than ratios", "<GradientGlow" + gradientTail + "<colors>" + repeated(c1234, 3) + "</colors><ratio><UChar value=\"0\"/><UChar value=\"255\"/></ratio></GradientGlow>",
        "", "04 02 01 02 03 04 01 02 03 04 00 FF " + repeated(zero4, 4) + "00 00 21",
        "WARNING: GradientGlow has 3 colors and 2 ratios, 2 pairs kept\n");
    row("GradientBevel more ratios than colours", "<GradientBevel" + gradientTail + "<colors>" + repeated(c1234, 2) + "</colors><ratio><UChar value=\"0\"/><UChar value=\"9\"/><UChar value=\"255\"/></ratio></GradientBevel>",
        "", "07 02 01 02 03 04 01 02 03 04 00 09 " + repeated(zero4, 4) + "00 00 21",
        "WARNING: GradientBevel has 2 colors and 3 ratios, 2 pairs kept\n");
    row("GradientGlow without ratios", "<GradientGlow" + gradientTail + "<colors>" + c1234 + "</colors></GradientGlow>",
        "", "04 00 " + repeated(zero4, 4) + "00 00 21", "WARNING: GradientGlow has 1 colors and 0 ratios, 0 pairs kept\n");
    // Missing numbers are written as 0, with one warning for each in the order of the fields.
    row("Blur without attributes", "<Blur/>", "", "01 " + repeated(zero4, 2) + "00",
        "", "WARNING: no blurX property in Blur element\nWARNING: no blurY property in Blur element\nWARNING: no passes property in Blur element\n");

    // Stack items.
    row("StackNull", "<StackNull/>", "", "02");
    row("StackUndefined", "<StackUndefined/>", "", "03");
    row("StackString empty", R"(<StackString value=""/>)", "", "00 00");
    // A missing text attribute is written as the literal [undefined], 11 characters and a null. An
    // empty attribute, as in the row before, gives just the null and no warning.
    row("StackString missing", "<StackString/>", "", "00 5B 75 6E 64 65 66 69 6E 65 64 5D 00", "",
        "WARNING: no value property in StackString element\n");
    // The double 1 is 3FF0000000000000 in hexadecimal. Its high 32-bit half goes first and each
    // half is little-endian, which gives 00 00 F0 3F and then four zeros, unlike a plain
    // little-endian double.
    row("StackDouble", R"(<StackDouble value="1"/>)", "", "06 00 00 F0 3F 00 00 00 00");
    row("StackFloat", R"(<StackFloat value="1"/>)", "", "01 00 00 80 3F");
    row("StackFloat single precision", R"(<StackFloat value="0.1"/>)", "", "01 CD CC CC 3D");
    row("StackInteger -1", R"(<StackInteger value="-1"/>)", "", "07 FF FF FF FF");
    // The prefix picks the number base: 0x10 is 16 here, and 010 in the next row is octal and
    // gives 8.
    row("StackInteger hexadecimal", R"(<StackInteger value="0x10"/>)", "", "07 10 00 00 00");
    row("StackInteger octal", R"(<StackInteger value="010"/>)", "", "07 08 00 00 00");
    row("StackRegister keeps the low byte", R"(<StackRegister reg="256"/>)", "", "04 00");
    row("StackBoolean is not reduced", R"(<StackBoolean value="2"/>)", "", "05 02");
    row("StackDictionaryLookup", R"(<StackDictionaryLookup index="3"/>)", "", "08 03");
    row("StackLargeDictionaryLookup", R"(<StackLargeDictionaryLookup index="300"/>)", "", "09 2C 01");
    // Text that is no number counts as 0 and is quoted in the warning; the word true is not
    // understood as a boolean.
    row("StackBoolean not a number", R"(<StackBoolean value="true"/>)", "", "05 00", "",
        "WARNING: value property of StackBoolean element is not a number: 'true', 0 taken\n");
    row("StackDouble not a number", R"(<StackDouble value=""/>)", "", "06 00 00 00 00 00 00 00 00", "",
        "WARNING: value property of StackDouble element is not a number: '', 0 taken\n");

    // Actions without operands.
    row("Play ignores its content", R"(<Play frame="3"><x/></Play>)", "", "06");
    row("EndAction", "<EndAction/>", "", "00");
    row("Extends", "<Extends/>", "", "69");
    row("UnknownAction empty", R"(<UnknownAction id="A0"/>)", "", "A0 00 00");
    // The id is hexadecimal with or without 0x. From 0x80 on, a 16-bit length precedes the
    // payload: AQID decodes to 01 02 03, hence 03 00.
    row("UnknownAction payload", R"(<UnknownAction id="0xAA">AQID</UnknownAction>)", "", "AA 03 00 01 02 03");
    row("UnknownAction blanks around", "<UnknownAction id=\"AA\">\n   AQID \n</UnknownAction>", "", "AA 03 00 01 02 03");
    // Blanks around the base64 text are ignored, as the row before shows, but one inside it
    // empties the payload and makes the length 0.
    row("UnknownAction line break inside", "<UnknownAction id=\"AA\">AQ\nID</UnknownAction>", "", "AA 00 00");
    row("UnknownAction in a data child", R"(<UnknownAction id="AA"><data>AQID</data></UnknownAction>)", "", "AA 03 00 01 02 03");
    // Without an id the code is FF, which is above 0x7F and therefore carries a length.
    row("UnknownAction without id has a length", R"(<UnknownAction>AQID</UnknownAction>)", "", "FF 03 00 01 02 03");
    // Codes below 0x80 have no length field, so a payload written after one would be read as
    // further actions. It is dropped with a warning instead.
    row("UnknownAction low code drops its payload", R"(<UnknownAction id="07">AQID</UnknownAction>)", "", "07",
        "WARNING: UnknownAction with code 0x07 cannot carry data, 3 bytes dropped\n");

    // Actions with operands.
    row("CallFrame", "<CallFrame/>", "", "9E 00 00");
    row("GotoFrame", R"(<GotoFrame frame="7"/>)", "", "81 02 00 07 00");
    // Offsets are 16-bit two's complement, so -5 becomes FFFB and is written FB FF.
    row("BranchIfTrue backwards", R"(<BranchIfTrue byteOffset="-5"/>)", "", "9D 02 00 FB FF");
    row("BranchAlways", R"(<BranchAlways byteOffset="10"/>)", "", "99 02 00 0A 00");
    row("With", R"(<With size="3"/>)", "", "94 02 00 03 00");
    row("StoreRegister", R"(<StoreRegister reg="1"/>)", "", "87 01 00 01");
    row("WaitForFrame", R"(<WaitForFrame frame="2" skip="1"/>)", "", "8A 03 00 02 00 01");
    row("WaitForFrameDynamic", R"(<WaitForFrameDynamic skip="4"/>)", "", "8D 01 00 04");
    row("GetURL2", R"(<GetURL2 method="2"/>)", "", "9A 01 00 02");
    row("GotoExpression", R"(<GotoExpression play="1"/>)", "", "9F 01 00 01");
    row("SetTarget", R"(<SetTarget label="t"/>)", "", "8B 02 00 74 00");
    row("GotoLabel", R"(<GotoLabel label="ab"/>)", "", "8C 03 00 61 62 00");
    // The length 0E is 14: two bytes for the url with its null and twelve for the [undefined]
    // target.
    row("GetURL without target", R"(<GetURL url="a"/>)", "", "83 0E 00 61 00 5B 75 6E 64 65 66 69 6E 65 64 5D 00", "",
        "WARNING: no target property in GetURL element\n");
    // The flags 05 are 01 for the catch and 04 for a register. The length 8 is one flag byte,
    // three 16-bit sizes and the register. With catchName instead, as in the next row, 04 is clear
    // and a null-terminated name takes the register's place.
    row("Try with register", R"(<Try doCatch="1" trySize="1" catchSize="2" finallySize="3" reg="4"/>)", "", "8F 08 00 05 01 00 02 00 03 00 04");
    row("Try with a catch name", R"(<Try doCatch="1" trySize="1" catchSize="2" finallySize="3" catchName="e"/>)", "", "8F 09 00 01 01 00 02 00 03 00 65 00");
    row("Try without catch variable", R"(<Try doCatch="1" trySize="1" catchSize="2" finallySize="3"/>)", "", "8F 08 00 01 01 00 02 00 03 00 00");
    // The header length 0C does not include the body. The body length just before the actions is
    // 6: one byte for Play and five for GotoFrame.
    row("DeclareFunction2 body length", R"(<DeclareFunction2 name="f" reserved="0"><args><Parameter reg="1" name="a"/></args><actions><Play/><GotoFrame frame="2"/></actions></DeclareFunction2>)",
        "", "8E 0C 00 66 00 01 00 00 00 00 01 61 00 06 00 06 81 02 00 02 00");
    // The flag bytes 81 01 hold preloadThis as 01 and preloadParent as 80 in the first byte, and
    // preloadGlobal as 01 in the second.
    row("DeclareFunction2 without reserved", R"(<DeclareFunction2 name="" preloadParent="1" preloadThis="1" preloadGlobal="1"/>)",
        "", "8E 08 00 00 00 00 00 81 01 00 00", "", "WARNING: no reserved property in DeclareFunction2 element\n");
    // The count comes from the names present, 2 here, and argc is ignored without a message. The
    // next row has no names at all, and there the argc of 2 is reported and set to 0.
    row("DeclareFunction counts its names", R"(<DeclareFunction name="f" argc="5" length="0"><args><String value="a"/><String value="b"/></args></DeclareFunction>)",
        "", "9B 0A 00 66 00 02 00 61 00 62 00 00 00");
    row("DeclareFunction argc without names", R"(<DeclareFunction name="f" argc="2" length="4"/>)", "", "9B 06 00 66 00 00 00 04 00",
        "WARNING: DeclareFunction has 0 args but argc 2, argc set to 0\n");
    row("Dictionary counts its strings", R"(<Dictionary length="9"><strings><String value="a"/><String value="b"/><String value="c"/></strings></Dictionary>)",
        "", "88 08 00 03 00 61 00 62 00 63 00");
    row("PushData empty", "<PushData/>", "", "96 00 00");
    // Unknown items are left out of both bytes and length: 3 for the string, 5 for the integer and
    // 1 for the null make 9.
    row("PushData skips unknown items", R"(<PushData><items><StackString value="a"/><StackInteger value="2"/><Nothing/><StackNull/></items></PushData>)",
        "", "96 09 00 00 61 00 07 02 00 00 00 02");

    // Placement, button, action and import/export tags.
    row("PlaceObject2 replace only", R"(<PlaceObject2 replace="1" depth="1"/>)", "", "83 06 01 01 00");
    // The flags 26 are 02 for the id, 04 for the transform and 20 for the name. The matrix 0C A5
    // 80 starts with two zero bits for no scale and no rotation, then 00110 for a width of 6 bits,
    // then 010100 for 20 and 101100 for -20, and ends with padding.
    row("PlaceObject2 id, name and transform", R"(<PlaceObject2 objectID="2" depth="1" name="n"><transform><Transform transX="20" transY="-20"/></transform></PlaceObject2>)",
        "", "BF 06 0A 00 00 00 26 01 00 02 00 0C A5 80 6E 00");
    // Event flags are 16 bits wide up to version 5 and 32 bits from version 6. The flags word and
    // the end mark are both affected, so the body grows from 9 to 13 bytes between this row and
    // the next.
    row("PlaceObject2 events in version 5", R"(<PlaceObject2 depth="1"><events><Event/></events></PlaceObject2>)", "swfVersion=5",
        "BF 06 09 00 00 00 80 01 00 00 00 00 00 00 00");
    row("PlaceObject2 events in version 6", R"(<PlaceObject2 depth="1"><events><Event/></events></PlaceObject2>)", "swfVersion=6",
        "BF 06 0D 00 00 00 80 01 00 00 00 00 00 00 00 00 00 00 00");
    row("PlaceObject2 allflags2 before version 6", R"(<PlaceObject2 depth="1" allflags2="5"/>)", "swfVersion=5", "87 06 80 01 00 00 00 00 00");
    row("PlaceObject2 clip depth and morph", R"(<PlaceObject2 depth="1" morph="2" clipDepth="3"/>)", "", "87 06 50 01 00 02 00 03 00");
    // The bytes 89 54 hold an offset flag of 1, a multiplier flag of 0, the width 0010 and then 01
    // four times. Values are signed, so even 1 needs two bits.
    row("PlaceObject2 colour transform", R"(<PlaceObject2 depth="1"><colorTransform><ColorTransform2 offsetRed="1" offsetGreen="1" offsetBlue="1" offsetAlpha="1"/></colorTransform></PlaceObject2>)",
        "", "85 06 08 01 00 89 54");
    row("PlaceObject3 empty filter list", R"(<PlaceObject3 depth="1"><filters/></PlaceObject3>)", "", "85 11 00 01 01 00 00");
    // The unknown element Nope is not counted, so the filter count is 01. The second flag byte 03
    // joins 01 for filters and 02 for the blend mode, whose value follows the filter list.
    row("PlaceObject3 filters and blend mode", R"(<PlaceObject3 depth="1" blendMode="2"><filters><Blur blurX="5" blurY="5" passes="1"/><Nope/></filters></PlaceObject3>)",
        "", "BF 11 10 00 00 00 00 03 01 00 01 01 00 00 05 00 00 00 05 00 08 02");
    row("PlaceObject3 bitmap caching", R"(<PlaceObject3 depth="1" bitmapCaching="1"/>)", "", "85 11 00 04 01 00 01");
    // The empty Button element writes the single 00 that ends the button list. Without it the
    // actions would follow directly and be taken for another button.
    row("DefineButton", R"(<DefineButton objectID="1"><buttons><Button up="1" objectID="2" depth="3"/><Button/></buttons><actions><Stop/><EndAction/></actions></DefineButton>)",
        "", "FF 01 0B 00 00 00 01 00 01 02 00 03 00 00 00 07 00");
    row("DefineButton2 without buttonsSize", R"(<DefineButton2 objectID="1"><buttons><Button up="1" objectID="2" depth="3"/><Button/></buttons><conditions><Condition pointerPush="1" key="0"><actions><Play/><EndAction/></actions></Condition></conditions></DefineButton2>)",
        "", "BF 08 13 00 00 00 01 00 00 00 00 01 02 00 03 00 00 00 00 00 00 04 00 06 00");
    row("DoAction", "<DoAction><actions><Stop/><EndAction/></actions></DoAction>", "", "02 03 07 00");
    row("DoAction without EndAction", "<DoAction><actions><Stop/></actions></DoAction>", "", "01 03 07");
    // Names match exactly, including case and the registry's own spelling: stop and Subtract are
    // skipped, while Substract gives 0B.
    row("DoAction skips what names no action", "<DoAction><actions><Stop/><stop/><Subtract/><Substract/><EndAction/></actions></DoAction>", "", "03 03 07 0B 00");
    row("DoInitAction", R"(<DoInitAction sprite="1"><actions><Play/></actions></DoInitAction>)", "", "C3 0E 01 00 06");
    // The count attribute is ignored in favour of the two symbols present, so 02 00 is written.
    row("Export counts its symbols", R"(<Export count="1"><symbols><Symbol objectID="1" name="a"/><Symbol objectID="2" name="b"/></symbols></Export>)",
        "", "3F 0E 0A 00 00 00 02 00 01 00 61 00 02 00 62 00");
    row("ImportAssets2", R"(<ImportAssets2 url="u" reserved1="1" reserved2="0"><symbols><Symbol objectID="1" name="s"/></symbols></ImportAssets2>)",
        "", "FF 11 0A 00 00 00 75 00 01 00 01 00 01 00 73 00");
    row("Import without url", "<Import/>", "", "7F 0E 0E 00 00 00 5B 75 6E 64 65 66 69 6E 65 64 5D 00 00 00", "",
        "WARNING: no url property in Import element\n");

    // Font information and text fields.
    // Only the second form has a language code, whatever the movie's version.
    row("DefineFontInfo version 6", R"(<DefineFontInfo objectID="3" isBold="1" isWide="1" language="1"><map><data>QQA=</data></map></DefineFontInfo>)",
        "swfVersion=6", "46 03 03 00 00 03 41 00");
    row("DefineFontInfo version 5", R"(<DefineFontInfo objectID="3" isBold="1" isWide="1" language="1"><map><data>QQA=</data></map></DefineFontInfo>)",
        "swfVersion=5", "46 03 03 00 00 03 41 00");
    // The language byte 01 sits between the flags and the map and makes the body 7 bytes instead
    // of 6. The flags 03 combine isWide and isBold.
    row("DefineFontInfo2 version 6", R"(<DefineFontInfo2 objectID="3" isBold="1" isWide="1" language="1"><map><data>QQA=</data></map></DefineFontInfo2>)",
        "swfVersion=6", "87 0F 03 00 00 03 01 41 00");
    // The byte 50 packs useFlashType 1 into the top two bits (40) and gridFit 2 into the next
    // three (10).
    row("CSMTextSettings", R"(<CSMTextSettings objectID="1" useFlashType="1" gridFit="2" thickness="0" sharpness="0"/>)", "",
        "BF 12 0C 00 00 00 01 00 50 00 00 00 00 00 00 00 00 00");
    row("CSMTextSettings thickness", R"(<CSMTextSettings objectID="1" useFlashType="1" gridFit="2" thickness="1" sharpness="0"/>)", "",
        "BF 12 0C 00 00 00 01 00 50 00 00 80 3F 00 00 00 00 00");
    // Attribute names are case-sensitive, and here the missing id becomes 0 without a warning.
    row("CSMTextSettings id spelt otherwise", R"(<CSMTextSettings objectId="1" useFlashType="1" gridFit="2"/>)", "",
        "BF 12 0C 00 00 00 00 00 50 00 00 00 00 00 00 00 00 00");
    // Begins with a blank and closes the element, so that rows can put different attributes in
    // front of it.
    const QByteArray field = R"( wordWrap="1" multiLine="1" fontRef="2" fontHeight="240" leading="40" variableName=""><size><Rectangle left="0" right="0" top="0" bottom="0"/></size><color><Color red="1" green="2" blue="3"/></color></DefineEditText>)";
    row("DefineEditText as the stylesheet writes it", R"(<DefineEditText objectID="1")" + field, "",
        "7F 09 17 00 00 00 01 00 00 65 20 02 00 F0 00 01 02 03 00 00 00 00 00 00 00 00 28 00 00");
    // An empty initialText still counts as present: the flag byte goes from 65 to E5, and a lone
    // null is added at the end.
    row("DefineEditText empty initial text", R"(<DefineEditText objectID="1" initialText="")" + field, "",
        "7F 09 18 00 00 00 01 00 00 E5 20 02 00 F0 00 01 02 03 00 00 00 00 00 00 00 00 28 00 00 00");
    row("DefineEditText layout flag alone", R"(<DefineEditText objectID="1" hasLayout="1" fontHeight="12"/>)", "",
        "7F 09 1E 00 00 00 01 00 00 01 20 00 00 0C 00 00 00 00 00 00 00 00 00 00 5B 75 6E 64 65 66 69 6E 65 64 5D 00", "",
        "WARNING: no variableName property in DefineEditText element\n");
    // The leading attribute turns on the layout block even against hasLayout="0", so the second
    // flag byte is 20.
    row("DefineEditText layout implied", R"(<DefineEditText objectID="1" hasLayout="0" leading="40" maxLength="5" variableName="v"/>)", "",
        "7F 09 12 00 00 00 01 00 00 02 20 05 00 00 00 00 00 00 00 00 28 00 76 00");

    // Bitmap, sound and video tags.
    row("StartSound", R"(<StartSound objectID="1"/>)", "", "C3 03 01 00 00");
    // Each optional part sets its own flag: 04 for a loop here and 01 for an in point in the next
    // row. The loop count is written only when its flag is set.
    row("StartSound loop", R"(<StartSound objectID="1" loop="2"/>)", "", "C5 03 01 00 04 02 00");
    row("StartSound in point", R"(<StartSound objectID="1" inPoint="100"/>)", "", "C7 03 01 00 01 64 00 00 00");
    row("StartSound loop flag alone", R"(<StartSound objectID="1" hasLoop="1"/>)", "", "C5 03 01 00 04 00 00");
    row("StartSound envelope", R"(<StartSound objectID="1" stopPlayback="1" envelopeCount="1"><envelopeData><data>AQID</data></envelopeData></StartSound>)",
        "", "C7 03 01 00 28 01 01 02 03");
    // The byte 2F is format 2 in the top four bits, rate 3 shifted by two (0C), 02 for 16 bits and
    // 01 for stereo. The header has the long form although the body is only 10 bytes, so a long
    // header does not imply a long body.
    row("DefineSound", R"(<DefineSound objectID="1" format="2" rate="3" is16bit="1" stereo="1" samples="1152"><data><data>qrvM</data></data></DefineSound>)",
        "", "BF 03 0A 00 00 00 01 00 2F 80 04 00 00 AA BB CC");
    const QByteArray head = R"( playbackRate="3" playbackSize="1" playbackStereo="0" soundRate="3" soundSize="1" soundStereo="0" sampleSize="1152")";
    row("SoundStreamHead", "<SoundStreamHead compression=\"2\"" + head + "/>", "", "84 04 0E 2E 80 04");
    row("SoundStreamHead2", "<SoundStreamHead2 compression=\"2\"" + head + "/>", "", "44 0B 0E 2E 80 04");
    // The two latency bytes appear only with compression 2; the row with compression 1 drops the
    // same element silently.
    row("SoundStreamHead latency seek", "<SoundStreamHead compression=\"2\"" + head + "><latencySeek><data>AAA=</data></latencySeek></SoundStreamHead>",
        "", "86 04 0E 2E 80 04 00 00");
    row("SoundStreamHead latency ignored", "<SoundStreamHead compression=\"1\"" + head + "><latencySeek><data>AAA=</data></latencySeek></SoundStreamHead>",
        "", "84 04 0E 1E 80 04");
    row("SoundStreamBlock", "<SoundStreamBlock>AQID</SoundStreamBlock>", "", "C3 04 01 02 03");
    row("DefineVideoStream", R"(<DefineVideoStream objectID="1" frames="10" width="320" height="240" deblocking="1" smoothing="1" codec="2"/>)",
        "", "3F 0F 0A 00 00 00 01 00 0A 00 40 01 F0 00 03 02");
    row("VideoFrame", R"(<VideoFrame objectID="1" frame="2"><data><data>AQ==</data></data></VideoFrame>)", "", "45 0F 01 00 02 00 01");
    // The colour map byte FF is written for format 3 and left out for format 5 in the next row,
    // which shortens the body from 10 bytes to 9.
    row("DefineBitsLossless2 colour map", R"(<DefineBitsLossless2 objectID="1" format="3" n_colormap="255" width="2" height="2"><data><data>eJw=</data></data></DefineBitsLossless2>)",
        "", "3F 09 0A 00 00 00 01 00 03 02 00 02 00 FF 78 9C");
    row("DefineBitsLossless2 without colour map", R"(<DefineBitsLossless2 objectID="1" format="5" n_colormap="255" width="2" height="2"><data><data>eJw=</data></data></DefineBitsLossless2>)",
        "", "3F 09 09 00 00 00 01 00 05 02 00 02 00 78 9C");
    row("DefineBitsLossless", R"(<DefineBitsLossless objectID="1" format="3" width="2" height="2"><data><data>eJw=</data></data></DefineBitsLossless>)",
        "", "3F 05 09 00 00 00 01 00 03 02 00 02 00 78 9C");
    row("DefineBitsJPEG2", R"(<DefineBitsJPEG2 objectID="1"><data><data>/9g=</data></data></DefineBitsJPEG2>)", "", "44 05 01 00 FF D8");
    row("DefineBits", R"(<DefineBits objectID="1"><data><data>/9g=</data></data></DefineBits>)", "", "84 01 01 00 FF D8");
    row("DefineBitsJPEG3", R"(<DefineBitsJPEG3 objectID="1" offset_to_alpha="2"><data><data>/9g=</data></data></DefineBitsJPEG3>)",
        "", "FF 08 08 00 00 00 01 00 02 00 00 00 FF D8");
    // Only format and rate are reported when missing. The other absent fields become 0 silently.
    row("DefineSound without bit fields", R"(<DefineSound objectID="1"/>)", "", "87 03 01 00 00 00 00 00 00", "",
        "WARNING: no format property in DefineSound element\nWARNING: no rate property in DefineSound element\n");
}

void TestSwfRecordsExtra::vectors()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, preset);
    QFETCH(QByteArray, hex);
    QFETCH(QByteArray, stdoutText);
    QFETCH(QByteArray, stderrText);
    // Off a byte boundary too: every record here starts byte-aligned.
    for (int start : {0, 3}) {
        // Starting at bit 3 has to give the same record bytes, which shows that the record aligns
        // itself and that getSize counts the padding.
        const Written w = compile(xml, preset, start);
        const QByteArray written = w.bytes.mid(start ? 1 : 0).toHex(' ').toUpper();
        QCOMPARE(written, hex);
        QCOMPARE(w.bits, w.size);
        QCOMPARE(w.out, stdoutText);
        QCOMPARE(w.err, stderrText);
    }
}

// Every action below 0x80 is its code byte alone, under its exact name.
void TestSwfRecordsExtra::plainActionsByName()
{
    // Counted so that a row lost from the registry is noticed; the loop alone would pass with
    // fewer rows.
    int plain = 0;
    for (const SwfRegistry::Row &row : SwfRegistry::rows(SwfRegistry::Family::Action)) {
        // Negative codes are left out as well, since they could not match a single written byte.
        if (row.code < 0 || row.code > 0x7F)
            continue;
        ++plain;
        const QByteArray name(row.name);
        // The attribute and the child element must have no effect on the output.
        const Written w = compile("<" + name + " a=\"1\"><b/></" + name + ">", "");
        QCOMPARE(w.bytes, QByteArray(1, char(row.code)));
        QCOMPARE(w.size, 8);
        // The lower-case name must find nothing, unless the registered name is already in lower
        // case.
        QVERIFY(!SwfRegistry::createByName(SwfRegistry::Family::Action, name.toLower()) || name.toLower() == name);
    }
    // Has to be updated when an action with a code from 0 to 0x7F is added or removed.
    QCOMPARE(plain, 82);
    // These spellings and cases are not in the registry and must stay unknown; Mulitply below is
    // the accepted name.
    for (const char *missing : {"Subtract", "Multiply", "Ord", "and", "Xor"})
        QVERIFY(!SwfRegistry::createByName(SwfRegistry::Family::Action, missing));
    QCOMPARE(SwfRegistry::createByName(SwfRegistry::Family::Action, "Mulitply")->familyCode(), 0x0C);
}

// Every row of the five registries creates a record of its own element name,
// carrying the row's code.
void TestSwfRecordsExtra::everyRegistryRowCreatesItsRecord()
{
    using SwfRegistry::Family;
    for (Family family : {Family::Tag, Family::Action, Family::StackItem, Family::Style, Family::Filter}) {
        for (const SwfRegistry::Row &row : SwfRegistry::rows(family)) {
            SwfItemPtr item = SwfRegistry::createByName(family, row.name);
            // Checked before the next lines use the pointer; the row name becomes the failure
            // message.
            QVERIFY2(item, row.name);
            QCOMPARE(item->elementName(), QByteArray(row.name));
            QCOMPARE(item->familyCode(), row.code);
        }
    }
}

// Random scripts, placements and filters nested as the dialect allows: every
// record writes the bits its size announces, and the action streams read
// back as SWF action records.
void TestSwfRecordsExtra::nestedRecordsKeepSizesAndFormat()
{
    // The fixed seed gives the same cases on every run, so a failure can be repeated. One more or
    // one fewer draw changes what comes after it.
    QRandomGenerator random(7071);
    // The upper bound of bounded is exclusive, so the index stays inside the list; the list must
    // not be empty.
    auto pick = [&random](const QList<QByteArray> &from) { return from.at(random.bounded(from.size())); };
    auto stackItem = [&] {
        return pick({R"(<StackString value="abc"/>)", "<StackString/>", R"(<StackFloat value="2.5"/>)", "<StackNull/>",
                     "<StackUndefined/>", R"(<StackRegister reg="3"/>)", R"(<StackBoolean value="x"/>)",
                     R"(<StackDouble value="-7"/>)", R"(<StackInteger value="70000"/>)",
                     R"(<StackDictionaryLookup index="1"/>)", R"(<StackLargeDictionaryLookup index="600"/>)", "<Unknown/>"});
    };
    // A std::function, because the lambda calls itself and could not name itself if it were
    // declared with auto.
    std::function<QByteArray(int)> action = [&](int depth) -> QByteArray {
        // At depth 0 the bound is 11, which makes the default case unreachable and ends the
        // recursion. Starting from depth 2, function definitions nest at most two levels deep.
        switch (random.bounded(depth > 0 ? 12 : 11)) {
        case 0: {
            QByteArray items;
            for (int i = random.bounded(5); i > 0; --i)
                items += stackItem();
            return "<PushData><items>" + items + "</items></PushData>";
        }
        // The number is written in base 16 without a prefix, the way the id attribute is read. The
        // payloads include an empty one and one made invalid by its blank.
        case 1: return R"(<UnknownAction id=")" + QByteArray::number(random.bounded(256), 16) + "\">" + pick({"", "AQID", "AA==", "AQ ID"}) + "</UnknownAction>";
        case 2: return "<Try doCatch=\"1\"" + pick({"", " reg=\"1\"", " catchName=\"err\""}) + "/>";
        case 3: return "<DeclareFunction name=\"f\" argc=\"" + QByteArray::number(random.bounded(4)) + "\" length=\"0\">"
                       + pick({"", "<args/>", R"(<args><String value="a"/></args>)"}) + "</DeclareFunction>";
        case 4: return R"(<Dictionary><strings><String value="a"/><String/></strings></Dictionary>)";
        case 5: return R"(<GetURL url="http://x" target="_blank"/>)";
        case 6: return R"(<GotoLabel label="l"/>)";
        case 7: return R"(<BranchIfTrue byteOffset="-3"/>)";
        case 8: return "<CallFrame/>";
        case 9: return pick({"<Play/>", "<Substract/>", "<Mulitply/>", "<EndAction/>", "<Nonsense/>"});
        case 10: return R"(<WaitForFrame frame="1" skip="2"/>)";
        default: {
            QByteArray body;
            for (int i = random.bounded(4); i > 0; --i)
                body += action(depth - 1);
            return "<DeclareFunction2 name=\"g\" reserved=\"0\" argc=\"" + QByteArray::number(random.bounded(3))
                   + "\"><args><Parameter reg=\"1\" name=\"p\"/></args><actions>" + body + "</actions></DeclareFunction2>";
        }
        }
    };
    auto actions = [&](int n) {
        QByteArray all;
        for (int i = 0; i < n; ++i)
            all += action(2);
        return all;
    };
    auto filter = [&] {
        const QByteArray c = R"(<Color red="1" green="2" blue="3" alpha="4"/>)";
        // The whole list is built before one entry is picked, so each call makes all the draws in
        // it, whichever filter is chosen. Unequal numbers of colours and ratios, short matrices
        // and the unknown Sharpen are intended input.
        return pick({R"(<Blur blurX="1.5" blurY="2" passes="40"/>)",
                     "<DropShadow passes=\"2\"><color>" + c + "</color></DropShadow>",
                     "<Glow><color>" + c + "</color></Glow>",
                     "<Bevel passes=\"20\"/>",
                     "<GradientGlow><colors>" + repeated(c, random.bounded(4)) + "</colors><ratio>" + repeated("<UChar value=\"3\"/>", random.bounded(4)) + "</ratio></GradientGlow>",
                     "<GradientBevel><colors>" + repeated(c, random.bounded(3)) + "</colors></GradientBevel>",
                     "<Convolution matrixX=\"2\" matrixY=\"1\"><matrix>" + repeated("<Float value=\"0.5\"/>", random.bounded(5)) + "</matrix></Convolution>",
                     "<ColorMatrix><matrix>" + repeated("<Float value=\"1\"/>", random.bounded(21)) + "</matrix></ColorMatrix>",
                     "<UnknownFilter>" + pick({"", "AQID", "!"}) + "</UnknownFilter>", "<Sharpen/>"});
    };

    for (int round = 0; round < 300; ++round) {
        QByteArray xml;
        QByteArray preset = random.bounded(2) ? "swfVersion=5" : "swfVersion=8";
        // Cleared for records whose actions lie among other fields; those get the size checks but
        // no walk of the action stream.
        bool script = true;
        switch (round % 6) {
        case 0: xml = "<DoAction><actions>" + actions(random.bounded(1, 6)) + "</actions></DoAction>"; break;
        case 1: xml = "<DoInitAction sprite=\"2\"><actions>" + actions(random.bounded(1, 6)) + "</actions></DoInitAction>"; break;
        case 2: {
            QByteArray filters;
            for (int i = random.bounded(4); i > 0; --i)
                filters += filter();
            xml = "<PlaceObject3 depth=\"1\" objectID=\"3\" name=\"n\"" + pick({"", " blendMode=\"3\"", " bitmapCaching=\"1\""}) + ">"
                  + (random.bounded(2) ? "<filters>" + filters + "</filters>" : QByteArray())
                  + "<events><Event flags1=\"1\" flags2=\"2\"><actions>" + actions(2) + "</actions></Event><Event/></events></PlaceObject3>";
            script = false;
            break;
        }
        case 3:
            xml = "<PlaceObject2 depth=\"2\" allflags1=\"4\"><transform><Transform scaleX=\"2\" scaleY=\"0.5\" transX=\"-40\" transY=\"7\"/></transform>"
                  "<events><Event flags1=\"0x200\"><actions>" + actions(3) + "</actions></Event><Event/></events></PlaceObject2>";
            script = false;
            break;
        case 4:
            xml = "<DefineButton2 objectID=\"4\" menu=\"1\"><buttons><Button up=\"1\" objectID=\"1\" depth=\"1\"/><Button/></buttons><conditions>"
                  "<Condition pointerPush=\"1\" key=\"0\"><actions>" + actions(2) + "</actions></Condition>"
                  "<Condition key=\"3\"><actions>" + actions(2) + "</actions></Condition></conditions></DefineButton2>";
            script = false;
            break;
        default: xml = "<DefineButton objectID=\"5\"><buttons><Button/></buttons><actions>" + actions(random.bounded(1, 4)) + "</actions></DefineButton>";
            // The button records and their end byte come first.
            break;
        }
        const int start = random.bounded(8);
        const Written w = compile(xml, preset, start);
        // Failures print the XML, which can then be compiled alone to find the record at fault.
        QVERIFY2(w.bits == w.size, xml.constData());
        // Looks for the writer-side report of a size mismatch in nested records, which the total
        // above could miss if two errors cancelled out.
        QVERIFY2(!w.out.contains("different size"), (w.out + xml).constData());
        if (!script)
            continue;
        // Tag header, then the body; DoInitAction has a sprite id, DefineButton an id and one end byte.
        const QByteArray bytes = w.bytes.mid(start ? 1 : 0);
        // The tag header is a little-endian word with the code in the upper ten bits and the
        // length in the lower six. For example, 02 03 is 0x0302: code 12 and length 2.
        const int word = uint8_t(bytes[0]) | (uint8_t(bytes[1]) << 8);
        // A length of 0x3F means that four more bytes hold the real length, so the body starts at
        // 6 instead of 2.
        int bodyStart = (word & 0x3F) == 0x3F ? 6 : 2;
        // Reads just the low two of those four bytes, which is enough while the generated scripts
        // stay under 65536 bytes.
        const int bodyLength = (word & 0x3F) == 0x3F ? int(uint8_t(bytes[2]) | (uint8_t(bytes[3]) << 8)) : (word & 0x3F);
        // Makes sure that the tag fills the output exactly, because the walk below takes the end
        // of bytes as the end of the actions.
        QCOMPARE(bodyStart + bodyLength, int(bytes.size()));
        const int code = word >> 6;
        // The walk has to start at the first action: DoInitAction (0x3B) has a two-byte sprite id
        // before it, and DefineButton (0x07) has a two-byte id and the list end from its empty
        // Button. Adding buttons to that fixture would require a larger skip.
        if (code == 0x3B)
            bodyStart += 2;
        else if (code == 0x07)
            bodyStart += 3;
        QString why;
        QVERIFY2(actionStreamWellFormed(bytes, bodyStart, int(bytes.size()), &why), qPrintable(why + " " + xml));
    }
}

// Provides a main without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSwfRecordsExtra)
#include "test_swf_records_extra.moc"
