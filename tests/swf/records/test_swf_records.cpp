/*
 * Compiles single SWF records from XML and compares bytes, bit counts and messages with fixed
 * expectations. The compile helpers read an element into its record, ask for its size and write
 * it, with a fresh context for each pass. The table tests go through these helpers; others drive
 * an item directly to look at its fields, its XML form or its trace. The last test feeds random
 * attribute values to the records of the catalog. The rule behind much of this is that the size a
 * record announces equals the bits it writes.
 */
#include "swf/core/SwfLayout.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfRegistry.h"
#include "swf/core/SwfWriter.h"
#include "swf/records/FontTextTags.h"
#include "swf/records/GlyphList.h"
#include "swf/records/LineTo.h"
#include "swf/records/RecordCatalog.h"

#include <QRandomGenerator>
#include "SwfContextPreset.h"
#include "SwfMessageCapture.h"

#include <QtTest>
#include <libxml/parser.h>

using namespace swfml;

namespace {

// What one compilation leaves behind, copied so that it outlives the writer and the message
// capture.
struct Written
{
    // Taken after the last byte is filled up, in upper case with a blank between bytes, as the
    // tables spell it.
    QByteArray hex;
    // Taken before that filling: an empty ShapeSetup has 6 bits here, although hex shows a whole
    // byte.
    int bits = 0;
    // The answer of getSize in bits, for a record that starts at bit 0.
    int size = 0;
    QByteArray out;
    QByteArray err;
};

using XmlDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

XmlDoc parse(const QByteArray &xml)
{
    // Malformed text gives an empty holder. Nodes belong to the document, so the holder must stay
    // alive while a root or child pointer is in use.
    return XmlDoc(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET), xmlFreeDoc);
}

// Reads the element as its record, sizes it and writes it, each pass with a
// fresh context holding the preset, as a parent record would leave it.
Written compile(SwfItem &item, xmlNodePtr root, const QByteArray &preset)
{
    Written result;
    // Set up before parsing, so that messages from reading, sizing and writing end up in the same
    // two texts.
    Captured messages;
    SwfContext readCtx = contextFrom(preset);
    item.parseXML(root, readCtx);
    // What the read pass stored in its context does not arrive here or in the write pass. It has
    // to come from the item itself or from the preset.
    SwfContext sizeCtx = contextFrom(preset);
    result.size = item.getSize(sizeCtx, 0);
    SwfContext writeCtx = contextFrom(preset);
    SwfWriter w(1 << 16);
    item.write(w, writeCtx);
    result.bits = w.bitPosition();
    w.byteAlign();
    result.hex = w.bytes().toHex(' ').toUpper();
    result.out = messages.out;
    result.err = messages.err;
    return result;
}

Written compile(const QByteArray &xml, const QByteArray &preset)
{
    XmlDoc doc = parse(xml);
    if (!doc)
        qFatal("bad fixture %s", xml.constData());
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    // The root element's name picks the record class. A broken fixture or an unknown name ends the
    // run, because the mistake is then in the table and there is nothing to compare.
    SwfItemPtr item = RecordCatalog::create(SwfXml::nodeName(root));
    if (!item)
        qFatal("no record %s", root->name);
    return compile(*item, root, preset);
}

QByteArray repeated(const QByteArray &text, int n)
{
    QByteArray all;
    for (int i = 0; i < n; ++i)
        all += text;
    return all;
}

} // namespace

class TestSwfRecords : public QObject
{
    Q_OBJECT
private slots:
    void vectors_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QByteArray>("preset");
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QByteArray>("stderrText");

        // err is empty unless given, so a row without it also demands that the record stays
        // silent.
        auto row = [](const char *name, const char *xml, const char *preset, const char *hex, int bits, const char *err = "") {
            QTest::newRow(name) << QByteArray(xml) << QByteArray(preset) << QByteArray(hex) << bits << QByteArray(err);
        };
        // Basic values.
        row("Rectangle stage", R"(<Rectangle left="0" right="6400" top="0" bottom="4800"/>)", "", "70 00 0C 80 00 00 96 00", 64);
        row("Color under alpha", R"(<Color red="255" green="0" blue="0"/>)", "alpha=1", "FF 00 00 00", 32);
        // Numbers are read as in C: 0xff is hexadecimal, 010 is octal and gives 8, and -3 keeps
        // its low byte FD.
        row("Color without alpha", R"(<Color red="0xff" green="010" blue="-3"/>)", "", "FF 08 FD", 24);
        // Two zero flags for scale and rotation, the width 6, then 20 and -20 in 6 bits each: 19
        // bits, filled up to 24.
        row("Transform translation only", R"(<Transform transX="20" transY="-20"/>)", "", "0C A5 80", 24);
        // The missing scaleY is reported and written as 1.0, the same 18-bit value 0x10000 as
        // scaleX. Zero translations need a width of 0 and no further bits.
        row("Transform scale keeps default", R"(<Transform scaleX="1" transX="0" transY="0"/>)", "", "C9 00 00 40 00 00", 48,
            "WARNING: no scaleY property in Transform element\n");
        row("ColorTransform2 one factor", R"(<ColorTransform2 factorRed="256"/>)", "", "69 00 00 40 10 04", 48,
            "WARNING: no factorGreen property in ColorTransform2 element\n"
            "WARNING: no factorBlue property in ColorTransform2 element\n"
            "WARNING: no factorAlpha property in ColorTransform2 element\n");
        row("ULong high byte first", R"(<ULong value="1"/>)", "", "00 00 00 01", 32);
        // The bytes spell [undefined] with a closing zero, the text that stands in for a missing
        // string.
        row("String missing value", R"(<String/>)", "", "5B 75 6E 64 65 66 69 6E 65 64 5D 00", 96,
            "WARNING: no value property in String element\n");
        row("Symbol", R"(<Symbol objectID="1" name="a"/>)", "", "01 00 61 00", 32);
        row("Parameter", R"(<Parameter reg="2" name="b"/>)", "", "02 62 00", 24);
        // 300 is 0x12C, and the low byte 2C remains.
        row("UChar keeps the low byte", R"(<UChar value="300"/>)", "", "2C", 8);
        row("UShort", R"(<UShort value="0x1234"/>)", "", "34 12", 16);
        row("Short negative", R"(<Short value="-20"/>)", "", "EC FF", 16);
        row("Float", R"(<Float value="1"/>)", "", "00 00 80 3F", 32);
        // Fill styles.
        row("Solid in DefineShape", R"(<Solid><color><Color red="255" green="0" blue="0"/></color></Solid>)", "tagVersion=1", "00 FF 00 00", 32);
        row("Solid in DefineShape3", R"(<Solid><color><Color red="255" green="0" blue="0"/></color></Solid>)", "tagVersion=3 alpha=1", "00 FF 00 00 00", 40);
        row("TiledBitmap without matrix", R"(<TiledBitmap objectID="1"/>)", "", "40 01 00 00", 32);
        // The count 03 covers the GradientItem children; the Other element is neither counted nor
        // written.
        row("LinearGradient counts its items", R"(<LinearGradient><gradientColors>
                <GradientItem position="0"><color><Color red="1" green="2" blue="3"/></color></GradientItem>
                <Other/>
                <GradientItem position="128"><color><Color red="4" green="5" blue="6"/></color></GradientItem>
                <GradientItem position="255"><color><Color red="7" green="8" blue="9"/></color></GradientItem>
            </gradientColors></LinearGradient>)", "", "10 00 03 00 01 02 03 80 04 05 06 FF 07 08 09", 120);
        row("RadialGradient without items", R"(<RadialGradient/>)", "", "12 00 00", 24);
        // Shape structures.
        row("ShapeSetup end record", R"(<ShapeSetup/>)", "", "00", 6);
        // Six flag bits, the width 14 in five bits, two 14-bit coordinates and one bit for the
        // fill make 6 + 5 + 28 + 1 = 40. The fill index takes one bit because the preset says
        // fillBits=1.
        row("ShapeSetup move and fill", R"(<ShapeSetup x="6400" y="4800" fillStyle1="1"/>)", "fillBits=1", "15 CC 80 25 81", 40);
        // One coordinate is enough to switch the move on; the other is reported and written as 0.
        row("ShapeSetup half move", R"(<ShapeSetup x="100"/>)", "", "05 0C 80 00", 27, "WARNING: no y property in ShapeSetup element\n");
        // The seven bits of the record are filled up to a byte before the new style list begins.
        row("ShapeSetup with new styles", R"(<ShapeSetup fillStyle0="1"><styles><StyleList/></styles></ShapeSetup>)", "fillBits=1",
            "4A 00 00 00", 32);
        row("StyleList empty", R"(<StyleList/>)", "tagVersion=3", "00 00 00", 24);
        // The closing 11 holds the index widths that later shape records use: one bit for fills
        // and one for lines, as there is one style of each.
        row("StyleList one fill one line", R"(<StyleList><fillStyles><Solid><color><Color red="1" green="2" blue="3"/></color></Solid></fillStyles>
                <lineStyles><LineStyle width="20"><color><Color red="4" green="5" blue="6"/></color></LineStyle></lineStyles></StyleList>)",
            "tagVersion=2", "01 00 01 02 03 01 14 00 04 05 06 11", 96);
        // The largest delta, 100, needs 8 bits with its sign. The four-bit width field stores two
        // less, 0110, and the four deltas follow: 6 + 4 * 8 = 38.
        row("CurveTo example", R"(<CurveTo x1="10" y1="-3" x2="100" y2="0"/>)", "", "98 2B F5 90 00", 38);
        // Two bits are the smallest width and are stored as 0: 6 + 4 * 2 = 14.
        row("CurveTo small deltas", R"(<CurveTo x1="1" y1="-1" x2="0" y2="1"/>)", "", "81 C4", 14);
        // -2 would fit two bits, but three are used, giving 6 + 4 * 3 = 18.
        row("CurveTo delta -2 widens", R"(<CurveTo x1="-2" y1="0" x2="0" y2="0"/>)", "", "87 00 00", 18);
        // A line along one axis writes one delta behind an eight-bit head: 8 + 6 bits for -20.
        row("LineTo vertical", R"(<LineTo x="0" y="-20"/>)", "", "D1 B0", 14);
        row("LineTo horizontal", R"(<LineTo x="100" y="0"/>)", "", "D8 64", 16);
        // With both deltas the head is one bit shorter, as no axis has to be named: 7 + 2 * 4 =
        // 15.
        row("LineTo general", R"(<LineTo x="3" y="4"/>)", "", "CA 68", 15);
        row("LineStyle in DefineShape2", R"(<LineStyle width="20"><color><Color red="1" green="2" blue="3"/></color></LineStyle>)",
            "tagVersion=2", "14 00 01 02 03", 40);
        row("LineStyle in DefineShape3", R"(<LineStyle width="20"><color><Color red="1" green="2" blue="3" alpha="4"/></color></LineStyle>)",
            "tagVersion=3 alpha=1", "14 00 01 02 03 04", 48);
        // Joint style 2 adds the miter limit word 03 00 in front of the colour. The next row has
        // joint style 0 and goes without that word.
        row("LineStyle second form", R"(<LineStyle width="20" startCapStyle="0" jointStyle="2" hasFill="0" reserved="0" endCapStyle="0" miterLimitFactor="3">
                <fillColor><Color red="1" green="2" blue="3" alpha="4"/></fillColor></LineStyle>)",
            "tagVersion=5 alpha=1", "14 00 20 00 03 00 01 02 03 04", 80);
        // The missing fill colour is still written, as four zero bytes, so the form keeps its
        // length.
        row("LineStyle second form without reserved", R"(<LineStyle width="1" startCapStyle="1" jointStyle="0" endCapStyle="1"/>)",
            "tagVersion=5 alpha=1", "01 00 40 01 00 00 00 00", 64, "WARNING: no reserved property in LineStyle element\n");
        // The widths 5 and 3 from the preset are replaced: the outline opens with 10, one bit for
        // fills and none for lines, and the fill index after it takes that one bit.
        row("GlyphShape forces its widths", R"(<GlyphShape><edges><ShapeSetup x="1" y="1" fillStyle0="1"/><ShapeSetup/></edges></GlyphShape>)",
            "fillBits=5 lineBits=3", "10 0C 4B 00", 30);
        row("GradientItem", R"(<GradientItem position="7"><color><Color red="1" green="2" blue="3"/></color></GradientItem>)", "", "07 01 02 03", 32);
        // Text, kerning, button and event structures.
        row("TextRecord6 empty", R"(<TextRecord6/>)", "", "00", 8);
        row("TextRecord7 empty", R"(<TextRecord7/>)", "", "00", 8);
        // 0x80 marks a style change and 8 says that a font follows: id 1, then the height 240 as
        // F0 00.
        row("TextRecord6 font", R"(<TextRecord6 objectID="1" fontHeight="240"/>)", "", "88 01 00 F0 00", 40);
        row("TextRecord6 x", R"(<TextRecord6 x="100"/>)", "", "81 64 00", 24);
        row("TextRecord6 y", R"(<TextRecord6 y="100"/>)", "", "82 64 00", 24);
        // As soon as there are glyphs the height is ignored and a run is written: the count 01,
        // then glyph 1 in one bit and advance 2 in three bits, filled up to a byte.
        row("TextRecord6 glyphs win", R"(<TextRecord6 fontHeight="240"><glyphs><TextEntry glyph="1" advance="2"/></glyphs></TextRecord6>)",
            "glyphBits=1 advanceBits=3", "01 A0", 16);
        // Unlike TextRecord6, this record holds a style change and a glyph run together, one after
        // the other.
        row("TextRecord7 style and run", R"(<TextRecord7 objectID="1" fontHeight="12"><glyphs><TextEntry glyph="1" advance="2"/></glyphs></TextRecord7>)",
            "glyphBits=1 advanceBits=3", "88 01 00 0C 00 01 A0", 56);
        // The colour has four bytes although the preset does not ask for alpha.
        row("TextRecord72 colour has alpha", R"(<TextRecord72 fontRef="2"><color><Color red="1" green="2" blue="3" alpha="4"/></color></TextRecord72>)",
            "", "0C 02 00 01 02 03 04 00 00", 72);
        row("TextRecord under DefineText", R"(<TextRecord><records><TextRecord6 x="1"/><TextRecord6/></records></TextRecord>)",
            "tagVersion=1", "81 01 00 00", 32);
        // The version chooses the list: from 7 on the textString children are written, which start
        // with 01 here, and below 7 the records children, which start with 81. The other list is
        // left out.
        row("TextRecord2 from version 7", R"(<TextRecord2><records><TextRecord62 x="1"/></records><textString><TextRecord72 x="1"/></textString></TextRecord2>)",
            "swfVersion=7", "01 01 00", 24);
        row("TextRecord2 below version 7", R"(<TextRecord2><records><TextRecord62 x="1"/></records><textString><TextRecord72 x="1"/></textString></TextRecord2>)",
            "swfVersion=6", "81 01 00", 24);
        row("Kerning", R"(<Kerning a="65" b="86" adjustment="-20"/>)", "", "41 56 EC FF", 32);
        row("Kerning without adjustment", R"(<Kerning a="65" b="86"/>)", "", "41 56 00 00", 32,
            "WARNING: no adjustment property in Kerning element\n");
        row("WideKerning", R"(<WideKerning a="65" b="86" adjustment="-20"/>)", "", "41 00 56 00 EC FF", 48);
        row("Button end", R"(<Button/>)", "", "00", 8);
        row("Button in DefineButton", R"(<Button up="1" objectID="2" depth="3"/>)", "tagVersion=1", "01 02 00 03 00 00", 48);
        // Under DefineButton2 one more byte follows the placement matrix, the empty colour
        // transform.
        row("Button in DefineButton2", R"(<Button up="1" objectID="2" depth="3"/>)", "tagVersion=2", "01 02 00 03 00 00 00", 56);
        // The value of next in the XML does not count. The last condition writes 0, and the row
        // below writes 4, the length of its own two words, which leads to the following condition.
        row("Condition last", R"(<Condition next="9" pointerPush="1" key="0"/>)", "lastInList=1", "00 00 04 00", 32);
        row("Condition not last", R"(<Condition pointerPush="1" key="0"/>)", "", "04 00 04 00", 32);
        // The flags are one word up to version 5 and two words from version 6 on, so the end
        // marker grows with them.
        row("Event end in version 5", R"(<Event/>)", "swfVersion=5", "00 00", 16);
        row("Event end in version 6", R"(<Event/>)", "swfVersion=6", "00 00 00 00", 32);
        // After the flag word comes a four-byte length, which is 0 because the event has no
        // actions.
        row("Event hexadecimal flags", R"(<Event flags1="0x200"/>)", "swfVersion=5", "00 02 00 00 00 00", 48);
        // Control and plain definition tags.
        row("End", R"(<End/>)", "", "00 00", 16);
        // A tag header is the code times 64 plus the body length, low byte first: 1 * 64 + 0 =
        // 0x0040.
        row("ShowFrame", R"(<ShowFrame/>)", "", "40 00", 16);
        // Three colour bytes are written even though both the preset and the XML name an alpha.
        row("SetBackgroundColor ignores alpha", R"(<SetBackgroundColor><color><Color red="0xff" green="0xff" blue="0xff" alpha="0"/></color></SetBackgroundColor>)",
            "alpha=1", "43 02 FF FF FF", 40);
        // The three rows show the two bits on their own and together: 01 for the network, 10 for
        // the metadata, 11 for both.
        row("FileAttributes plain", R"(<FileAttributes hasMetaData="0" useNetwork="0"/>)", "", "44 11 00 00 00 00", 48);
        row("FileAttributes network", R"(<FileAttributes hasMetaData="0" useNetwork="1"/>)", "", "44 11 01 00 00 00", 48);
        row("FileAttributes both", R"(<FileAttributes hasMetaData="1" useNetwork="1"/>)", "", "44 11 11 00 00 00", 48);
        row("RemoveObject2", R"(<RemoveObject2 depth="1"/>)", "", "02 07 01 00", 32);
        row("RemoveObject", R"(<RemoveObject objectID="1" depth="2"/>)", "", "44 01 01 00 02 00", 48);
        row("FrameLabel", R"(<FrameLabel label="a"/>)", "", "C2 0A 61 00", 32);
        row("FrameLabel with flags", R"(<FrameLabel label="a"><flags><data>AQ==</data></flags></FrameLabel>)", "", "C3 0A 61 00 01", 40);
        // The replacement text makes a body of 12 bytes. That takes the long header: the length
        // bits are set to 63 and the real length follows in four bytes.
        row("FrameLabel without label", R"(<FrameLabel/>)", "", "FF 0A 0C 00 00 00 5B 75 6E 64 65 66 69 6E 65 64 5D 00", 144,
            "WARNING: no label property in FrameLabel element\n");
        row("ScriptLimits", R"(<ScriptLimits maxRecursionDepth="256" timeout="15"/>)", "", "44 10 00 01 0F 00", 48);
        row("SetTabIndex", R"(<SetTabIndex depth="1" tabIndex="2"/>)", "", "84 10 01 00 02 00", 48);
        // The tag list drops the unknown element without a message, so the length 8 covers the id,
        // the frame count and two empty tags.
        row("DefineSprite long header", R"(<DefineSprite objectID="1" frames="1"><tags><ShowFrame/><Misspelt/><End/></tags></DefineSprite>)",
            "", "FF 09 08 00 00 00 01 00 01 00 40 00 00 00", 112);
        // The id is read as hexadecimal with or without 0x: 63 * 64 + 3 = 0x0FC3.
        row("UnknownTag", R"(<UnknownTag id="3F">AAEC</UnknownTag>)", "", "C3 0F 00 01 02", 40);
        row("UnknownTag 0x prefix", R"(<UnknownTag id="0x3F">AAEC</UnknownTag>)", "", "C3 0F 00 01 02", 40);
        // Seven bytes still fit the short header; in the row below eight bytes switch to the long
        // one. Changing that limit would shift the bytes of many rows here.
        row("UnknownTag seven bytes", R"(<UnknownTag id="3F">AAECAwQFBg==</UnknownTag>)", "", "C7 0F 00 01 02 03 04 05 06", 72);
        row("UnknownTag eight bytes", R"(<UnknownTag id="3F">AAECAwQFBgc=</UnknownTag>)", "", "FF 0F 08 00 00 00 00 01 02 03 04 05 06 07", 112);
        // A blank inside the base64 text empties the body, so the header announces length 0.
        row("UnknownTag blank in base64", R"(<UnknownTag id="3F">AA EC</UnknownTag>)", "", "C0 0F", 16);
        // Without an id the ten code bits are all set, which is -1 cut to that width.
        row("UnknownTag without id", R"(<UnknownTag>AA==</UnknownTag>)", "", "C1 FF 00", 24);
        // The data is base64 and goes out behind the id as it is, without being taken apart.
        row("DefineFont raw body", R"(<DefineFont objectID="5"><data><data>AQID</data></data></DefineFont>)", "", "85 02 05 00 01 02 03", 56);
        row("DefineScalingGrid", R"(<DefineScalingGrid objectID="1"><splitter><Rectangle left="0" right="1" top="0" bottom="1"/></splitter></DefineScalingGrid>)",
            "", "84 13 01 00 10 88", 48);
        // The body is then just the closing zero. This warning has no line break at its end,
        // unlike the others in the table.
        row("Metadata without RDF", R"(<Metadata/>)", "", "41 13 00", 24, "WARNING: no RDF child element in Metadata element");
        row("ClippedBitmap", R"(<ClippedBitmap objectID="2"/>)", "", "41 02 00 00", 32);
        row("TiledBitmap2", R"(<TiledBitmap2 objectID="3"/>)", "", "42 03 00 00", 32);
        row("ClippedBitmap2", R"(<ClippedBitmap2 objectID="4"><matrix><Transform transX="1" transY="1"/></matrix></ClippedBitmap2>)", "", "43 04 00 04 A0", 40);
        row("DefineShape4 raw body", R"(<DefineShape4 objectID="1"><data><data>/w==</data></data></DefineShape4>)", "", "C3 10 01 00 FF", 40);
        row("DefineMorphShape raw body", R"(<DefineMorphShape objectID="1"/>)", "", "82 0B 01 00", 32);
        row("DefineFontInfo3 raw body", R"(<DefineFontInfo3 objectID="2"/>)", "", "42 12 02 00", 32);
        row("DefineFont3 raw body", R"(<DefineFont3 objectID="3"/>)", "", "C2 12 03 00", 32);
        // The alpha in the XML is dropped under DefineShape2. The next row has the same content
        // under DefineShape3, keeps the 04 and is one byte longer, 0D instead of 0C.
        row("DefineShape2 line style", R"(<DefineShape2 objectID="1"><bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds>
                <styles><StyleList><lineStyles><LineStyle width="1"><color><Color red="1" green="2" blue="3" alpha="4"/></color></LineStyle></lineStyles></StyleList></styles>
                <shapes><Shape><edges><ShapeSetup/></edges></Shape></shapes></DefineShape2>)", "", "BF 05 0C 00 00 00 01 00 00 00 01 01 00 01 02 03 01 00", 144);
        row("DefineShape3 line style has alpha", R"(<DefineShape3 objectID="1"><bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds>
                <styles><StyleList><lineStyles><LineStyle width="1"><color><Color red="1" green="2" blue="3" alpha="4"/></color></LineStyle></lineStyles></StyleList></styles>
                <shapes><Shape><edges><ShapeSetup/></edges></Shape></shapes></DefineShape3>)", "", "3F 08 0D 00 00 00 01 00 00 00 01 01 00 01 02 03 04 01 00", 152);
        row("DefineShape5", R"(<DefineShape5 objectID="1" scalingStrokes="1"><bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds>
                <strokeBounds><Rectangle left="0" right="0" top="0" bottom="0"/></strokeBounds>
                <styles><StyleList/></styles><shapes><Shape><edges><ShapeSetup/></edges></Shape></shapes></DefineShape5>)", "", "FF 14 09 00 00 00 01 00 00 00 01 00 00 00 00", 120);
        // The tag works out the widths 02 and 04 from its entries: glyph 3 needs two bits and
        // advance -5 four with its sign. The entry 11 1011 is then filled up to EC.
        row("DefineText2", R"(<DefineText2 objectID="1"><bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds>
                <records><TextRecord2><textString><TextRecord72 fontRef="1" fontHeight="20"><color><Color red="1" green="2" blue="3" alpha="4"/></color>
                <glyphs><TextEntry2 glyph="3" advance="-5"/></glyphs></TextRecord72></textString></TextRecord2></records></DefineText2>)",
            "swfVersion=8", "7F 08 11 00 00 00 01 00 00 00 02 04 8C 01 00 01 02 03 04 14 00 01 EC", 184);
        // The RDF element goes out as a document of its own, with an XML declaration, line breaks
        // and indentation. The length 0x52 is 82 bytes including the closing zero, and 6 + 82
        // bytes make 704 bits.
        row("Metadata with RDF", R"(<Metadata><r:RDF xmlns:r="urn:x"><r:a/></r:RDF></Metadata>)", "",
            "7F 13 52 00 00 00 3C 3F 78 6D 6C 20 76 65 72 73 69 6F 6E 3D 22 31 2E 30 22 20 65 6E 63 6F 64 69 6E 67 3D 22 55 54 46 2D 38 22 3F 3E 0A "
            "3C 72 3A 52 44 46 20 78 6D 6C 6E 73 3A 72 3D 22 75 72 6E 3A 78 22 3E 0A 20 20 3C 72 3A 61 2F 3E 0A 3C 2F 72 3A 52 44 46 3E 0A 00", 704);
        // Shape and text tags.
        row("DefineShape rectangle", R"(<DefineShape objectID="1"><bounds><Rectangle left="0" right="20" top="0" bottom="20"/></bounds>
                <styles><StyleList><fillStyles><Solid><color><Color red="255" green="0" blue="0"/></color></Solid></fillStyles></StyleList></styles>
                <shapes><Shape><edges><ShapeSetup x="0" y="0" fillStyle0="1"/><LineTo x="20" y="0"/><LineTo x="0" y="20"/><LineTo x="-20" y="0"/><LineTo x="0" y="-20"/><ShapeSetup/></edges></Shape></shapes>
            </DefineShape>)", "", "BF 00 17 00 00 00 01 00 30 0A 00 A0 01 00 FF 00 00 00 10 0C 1D 05 34 54 D0 B3 46 C0 00", 232);
        // Glyph 40 needs 6 bits and advance 300 needs 10 with its sign, hence 06 0A. Together they
        // fill the two bytes A1 2C exactly.
        row("DefineText", R"(<DefineText objectID="1"><bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds>
                <records><TextRecord><records><TextRecord6 objectID="1" fontHeight="240"/><TextRecord6><glyphs><TextEntry glyph="40" advance="300"/></glyphs></TextRecord6><TextRecord6/></records></TextRecord></records>
            </DefineText>)", "swfVersion=8", "FF 02 0F 00 00 00 01 00 00 00 06 0A 88 01 00 F0 00 01 A1 2C 00", 168);
    }
    void vectors()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QByteArray, preset);
        QFETCH(QByteArray, hex);
        QFETCH(int, bits);
        QFETCH(QByteArray, stderrText);
        const Written w = compile(xml, preset);
        QCOMPARE(w.hex, hex);
        QCOMPARE(w.bits, bits);
        // The announced size is held against the same number as the written bits, so a row pins
        // both.
        QCOMPARE(w.size, bits);
        QCOMPARE(w.err, stderrText);
        // Warnings about the input belong on the error stream in these rows; a word on the other
        // one fails the row.
        QVERIFY2(w.out.isEmpty(), w.out.constData());
    }

    // 255 styles: one byte in a DefineShape, 0xFF and a word from DefineShape2 on.
    void styleCounts_data()
    {
        QTest::addColumn<int>("tagVersion");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("writtenStyles");
        QTest::newRow("255 in DefineShape3") << 3 << 255 << QByteArray("FF FF 00") << 255;
        QTest::newRow("255 in DefineShape") << 1 << 255 << QByteArray("FF") << 255;
        QTest::newRow("300 in DefineShape3") << 3 << 300 << QByteArray("FF 2C 01") << 300;
        // The one-byte count of DefineShape cannot go past 255, so the remaining 45 styles are
        // left out of both the count and the body.
        QTest::newRow("300 in DefineShape is cut") << 1 << 300 << QByteArray("FF") << 255;
    }
    void styleCounts()
    {
        QFETCH(int, tagVersion);
        QFETCH(int, count);
        QFETCH(QByteArray, head);
        QFETCH(int, writtenStyles);
        const QByteArray solid = R"(<Solid><color><Color red="1" green="1" blue="1"/></color></Solid>)";
        const QByteArray xml = "<StyleList><fillStyles>" + repeated(solid, count) + "</fillStyles></StyleList>";
        const Written w = compile(xml, "tagVersion=" + QByteArray::number(tagVersion));
        QVERIFY(w.hex.startsWith(head));
        QCOMPARE(w.bits, w.size);
        const int headBytes = int(head.split(' ').size());
        // A solid fill is its type byte and three colour bytes. The two single bytes are the empty
        // line count and the index widths: 255 styles in DefineShape3 give 8 * (3 + 1020 + 2) =
        // 8200 bits.
        QCOMPARE(w.bits, 8 * (headBytes + 4 * writtenStyles + 1 + 1));
        // Index 300 needs nine bits and 255 needs eight, which is the upper half of the last byte.
        // The 00 before it is the line count.
        QVERIFY(w.hex.endsWith(writtenStyles > 255 ? QByteArray("00 90") : QByteArray("00 80")));
    }

    void glyphListOffsets()
    {
        // Glyphs of 10 and 7 bytes: offsets 6, 16, 23, then the outlines, then the codes.
        const QByteArray line = R"(<LineTo x="20000" y="0"/>)";
        const QByteArray xml = "<glyphs><Glyph map=\"65\"><GlyphShape><edges>" + repeated(line, 3)
                               + "</edges></GlyphShape></Glyph><Glyph map=\"66\"><GlyphShape><edges>" + repeated(line, 2)
                               + "</edges></GlyphShape></Glyph></glyphs>";
        XmlDoc doc = parse(xml);
        GlyphList list;
        // The list is read from the first Glyph node and not from the element around it.
        const Written w = compile(list, xmlDocGetRootElement(doc.get())->children, "");
        // Three offsets of two bytes put the first outline at 6, the second at 6 + 10 = 16 and the
        // codes at 16 + 7 = 23. The final 10 is the width byte of the first outline.
        QVERIFY(w.hex.startsWith("06 00 10 00 17 00 10"));
        QVERIFY(w.hex.endsWith("41 42"));
        QCOMPARE(w.bits, 8 * (6 + 10 + 7 + 2));
        QCOMPARE(w.size, w.bits);

        // A code above 255, or a version-6 file, makes the codes words.
        for (const char *glyphs : {"<glyphs><Glyph map=\"300\"><GlyphShape/></Glyph></glyphs>",
                                   "<glyphs><Glyph map=\"65\"><GlyphShape/></Glyph></glyphs>"}) {
            for (int version : {5, 6}) {
                XmlDoc d = parse(glyphs);
                GlyphList list;
                SwfContext ctx;
                ctx.swfVersion = version;
                list.parseXML(xmlDocGetRootElement(d.get())->children, ctx);
                // Code 300 is wide in both versions; code 65 is narrow in version 5 and wide in
                // version 6.
                QCOMPARE(ctx.wideMap, list.map(0) > 255 || version > 5);
            }
        }
        GlyphList wide;
        XmlDoc doc2 = parse("<glyphs><Glyph map=\"300\"><GlyphShape/></Glyph></glyphs>");
        // Reading sets wideMap in its own context alone, so the preset has to pass it to the
        // sizing and writing passes. Two offsets take 4 bytes, the empty outline one, and the code
        // 300 is the word 2C 01.
        const Written w2 = compile(wide, xmlDocGetRootElement(doc2.get())->children, "wideMap=1");
        QCOMPARE(w2.hex, QByteArray("04 00 05 00 10 2C 01"));
    }

    void glyphWithoutShapeIsSkipped()
    {
        XmlDoc doc = parse(R"(<glyphs><Glyph map="1"><GlyphShape><edges><LineTo x="5" y="0"/></edges></GlyphShape></Glyph>
                                <Glyph map="2"/><Glyph map="3"><GlyphShape/></Glyph></glyphs>)");
        GlyphList list;
        SwfContext ctx;
        list.parseXML(xmlDocGetRootElement(doc.get())->children, ctx);
        // The count includes the Glyph without a shape, but the entries close up: codes 1 and 3
        // take the first two places and the last place stays empty with code 0.
        QCOMPARE(list.count(), 3);
        QCOMPARE(ctx.glyphCount, uint16_t(3));
        QCOMPARE(list.map(0), 1);
        QCOMPARE(list.map(1), 3);
        QCOMPARE(list.map(2), 0);
        QCOMPARE(list.glyph(0)->edges.size(), 1);
        QCOMPARE(list.glyph(2)->edges.size(), 0);
    }

    void lineToSetterIsWiderThanReading()
    {
        LineTo set;
        set.setX(100);
        // 100 needs 8 bits with its sign. The setter keeps that 8, while reading keeps 6, the
        // reduced number that goes into the four-bit width field.
        QCOMPARE(set.bits, 8);
        XmlDoc doc = parse(R"(<LineTo x="100"/>)");
        LineTo read;
        SwfContext ctx;
        read.parseXML(xmlDocGetRootElement(doc.get()), ctx);
        QCOMPARE(read.bits, 6);
    }

    void defineFont2_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QByteArray>("out");
        // The smallest outline with an edge list: the width byte 10 and the six-bit end record,
        // two bytes in the file.
        const QByteArray glyph = R"(<Glyph map="65"><GlyphShape><edges><ShapeSetup/></edges></GlyphShape></Glyph>)";
        // The two offsets take 4 bytes, so the outline starts at 4 and the codes at 6.
        QTest::newRow("no layout") << QByteArray(R"(<DefineFont2 objectID="1" name="f"><glyphs>)" + glyph + "</glyphs></DefineFont2>")
                                   << QByteArray("3F 0C 0F 00 00 00 01 00 00 00 01 66 01 00 04 00 06 00 10 00 41") << QByteArray();
        // Without glyphs the offset table still has its one entry for the codes, which points just
        // behind itself: 2 here, and 4 in the next row, where an offset takes four bytes.
        QTest::newRow("no glyphs") << QByteArray(R"(<DefineFont2 objectID="1" name=""/>)")
                                   << QByteArray("3F 0C 09 00 00 00 01 00 00 00 00 00 00 02 00") << QByteArray();
        QTest::newRow("no glyphs wide offsets") << QByteArray(R"(<DefineFont2 objectID="1" name="" wideGlyphOffsets="1"/>)")
                                                << QByteArray("3F 0C 0B 00 00 00 01 00 08 00 00 00 00 04 00 00 00") << QByteArray();
        // The mere presence of ascent switches the layout part on, even with the value 0. The
        // missing advance and bounds are reported and not filled in, so the eight closing zeros
        // are ascent, descent, leading and the kerning count.
        QTest::newRow("ascent only") << QByteArray(R"(<DefineFont2 objectID="1" name="f" ascent="0"><glyphs>)" + glyph + "</glyphs></DefineFont2>")
                                     << QByteArray("3F 0C 17 00 00 00 01 00 80 00 01 66 01 00 04 00 06 00 10 00 41 00 00 00 00 00 00 00 00")
                                     << QByteArray("WARNING: list advance has 0 items (1 expected)\nWARNING: list bounds has 0 items (1 expected)\n");
        // The character codes are single bytes here, so the narrow kerning pair 41 41 FF FF is
        // written and the wide one left out.
        QTest::newRow("both kerning tables") << QByteArray(R"(<DefineFont2 objectID="1" name="f"><glyphs>)" + glyph
                                                          + R"(</glyphs><advance><Short value="512"/></advance><bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds>
                                                          <wideKerning><WideKerning a="65" b="65" adjustment="1"/></wideKerning>
                                                          <kerning><Kerning a="65" b="65" adjustment="-1"/></kerning></DefineFont2>)")
                                             << QByteArray("3F 0C 1E 00 00 00 01 00 80 00 01 66 01 00 04 00 06 00 10 00 41 00 00 00 00 00 00 00 02 00 01 00 41 41 FF FF")
                                             << QByteArray();
        // One glyph allows one advance; the second is dropped without a message, which keeps the
        // bounds behind it in their place.
        QTest::newRow("extra advances are not written") << QByteArray(R"(<DefineFont2 objectID="1" name="f"><glyphs>)" + glyph
                                                          + R"(</glyphs><advance><Short value="1"/><Short value="2"/></advance>
                                                          <bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds></DefineFont2>)")
                                             << QByteArray("3F 0C 1A 00 00 00 01 00 80 00 01 66 01 00 04 00 06 00 10 00 41 00 00 00 00 00 00 01 00 00 00 00")
                                             << QByteArray();
    }
    void defineFont2()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QByteArray, hex);
        QFETCH(QByteArray, out);
        // Version 5 keeps the character codes to one byte; version 6 would make them words and
        // change the bytes above.
        const Written w = compile(xml, "swfVersion=5");
        QCOMPARE(w.hex, hex);
        QCOMPARE(w.bits, w.size);
        // The warnings about list lengths go to the output stream, not to the error stream that
        // vectors() compares.
        QCOMPARE(w.out, out);
    }

    void defineFont2WritesItsSwfmlForm()
    {
        XmlDoc doc = parse(R"(<DefineFont2 objectID="1" name="a%20b" italic="1" ascent="65535"><glyphs><Glyph map="97"><GlyphShape><edges>
            <ShapeSetup x="1" y="-2" fillStyle0="1"/><CurveTo x1="1" y1="2" x2="3" y2="4"/><LineTo x="-5" y="0"/><ShapeSetup/></edges></GlyphShape></Glyph></glyphs>
            <advance><Short value="65535"/></advance><bounds><Rectangle left="1" right="2" top="-3" bottom="4"/></bounds>
            <wideKerning><WideKerning a="97" b="97" adjustment="-1"/></wideKerning></DefineFont2>)");
        DefineFont2 font;
        SwfContext ctx;
        font.parseXML(xmlDocGetRootElement(doc.get()), ctx);
        xmlDocPtr out = xmlNewDoc(BAD_CAST "1.0");
        xmlNodePtr root = xmlNewDocNode(out, nullptr, BAD_CAST "ttf", nullptr);
        xmlDocSetRootElement(out, root);
        SwfContext writeCtx;
        // The font adds itself as a child of the ttf element, so the document has to be built
        // first.
        font.writeXML(root, writeCtx);
        xmlChar *text = nullptr;
        int size = 0;
        xmlDocDumpMemory(out, &text, &size);
        // Makes a copy, because the dumped text is released on the next line.
        const QByteArray swfml(reinterpret_cast<const char *>(text), size);
        xmlFree(text);
        xmlFreeDoc(out);
        // The name keeps its escaped blank, and descent and leading appear with their default 0
        // although the source does not give them.
        QVERIFY2(swfml.contains(R"(<DefineFont2 objectID="1" isShiftJIS="0" isUnicode="0" isANSII="0" wideGlyphOffsets="0" italic="1" bold="0" language="0" name="a%20b" ascent="65535" descent="0" leading="0">)"),
                 swfml.constData());
        QVERIFY(swfml.contains(R"(<glyphs><Glyph map="97"><GlyphShape><edges><ShapeSetup x="1" y="-2" fillStyle0="1"/><CurveTo x1="1" y1="2" x2="3" y2="4"/><LineTo x="-5" y="0"/><ShapeSetup/></edges></GlyphShape></Glyph></glyphs>)"));
        // The adjustment -1 comes back as 65535, which has the same 16 bits. The byte comparison
        // at the end shows that nothing is lost by it.
        QVERIFY(swfml.contains(R"(<advance><Short value="65535"/></advance><bounds><Rectangle left="1" right="2" top="-3" bottom="4"/></bounds><wideKerning><WideKerning a="97" b="97" adjustment="65535"/></wideKerning>)"));
        // The layout flag and the glyph count follow from the content, so they are not spelled out
        // in the XML.
        QVERIFY(!swfml.contains("hasLayout"));
        QVERIFY(!swfml.contains("glyphCount"));

        // Reading that form back gives the same bytes.
        XmlDoc again = parse(swfml);
        // The root is ttf; the font is its first child.
        xmlNodePtr element = xmlDocGetRootElement(again.get())->children;
        DefineFont2 original;
        // Both sides are compiled from new objects with the same empty preset, so a difference can
        // come from the XML alone.
        const Written first = compile(original, xmlDocGetRootElement(doc.get()), "");
        DefineFont2 reread;
        const Written second = compile(reread, element, "");
        QCOMPARE(second.hex, first.hex);
    }

    void registries()
    {
        using SwfRegistry::Family;
        // The numbers of rows per family. Adding or removing a record class means changing them
        // here.
        const QList<QPair<Family, int>> sizes = {{Family::Tag, 50}, {Family::Action, 101}, {Family::StackItem, 10},
                                                 {Family::Style, 7}, {Family::Filter, 9}};
        for (const auto &[family, size] : sizes) {
            const QList<SwfRegistry::Row> &rows = SwfRegistry::rows(family);
            QCOMPARE(rows.size(), size);
            // Sets drop duplicates, so a code or a name used twice in a family makes the set
            // smaller than the list.
            QSet<int> codes;
            QSet<QByteArray> names;
            for (const SwfRegistry::Row &row : rows) {
                codes.insert(row.code);
                names.insert(row.name);
            }
            QCOMPARE(codes.size(), size);
            QCOMPARE(names.size(), size);
        }
        // Names match exactly, misspellings included.
        auto hasAction = [](const char *name) {
            for (const SwfRegistry::Row &row : SwfRegistry::rows(Family::Action)) {
                if (QByteArray(row.name) == name)
                    return row.code;
            }
            // Stands for a name that is not found, apart from -1, which is the code of UnknownTag.
            return -2;
        };
        QCOMPARE(hasAction("Substract"), 0x0B);
        QCOMPARE(hasAction("Mulitply"), 0x0C);
        QCOMPARE(hasAction("Subtract"), -2);
        // The lookup minds upper and lower case and returns null for a name it does not know.
        QVERIFY(!SwfRegistry::createByName(Family::Tag, "showframe"));
        SwfItemPtr unknown = SwfRegistry::createByName(Family::Tag, "UnknownTag");
        QCOMPARE(unknown->familyCode(), -1);
        QCOMPARE(SwfRegistry::createByName(Family::Style, "ClippedBitmap2")->familyCode(), 0x43);
        QCOMPARE(SwfRegistry::createByName(Family::Tag, "DefineFont2")->familyCode(), 0x30);
    }

    void traceLines()
    {
        Captured messages;
        XmlDoc doc = parse("<ShowFrame/>");
        SwfItemPtr item = RecordCatalog::create("ShowFrame");
        SwfContext ctx;
        item->parseXML(xmlDocGetRootElement(doc.get()), ctx);
        // Switched on after reading, so the expected text starts with the line from writing.
        ctx.trace = true;
        SwfWriter w(8);
        // Moves the start to byte 2, which the trace shows as @2; without it a position that is
        // stuck at 0 would go unnoticed.
        w.putWord(0);
        item->write(w, ctx);
        QVERIFY2(messages.out.startsWith("WRITE ShowFrame @2\n  [01] ShowFrame\n"), messages.out.constData());
    }

    // Values the binary form cannot carry are cut so that counts, widths and
    // the bits written stay in agreement.
    void oversizedInputStaysConsistent_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QByteArray>("preset");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("message");
        const QByteArray entry = R"(<TextEntry glyph="1" advance="1"/>)";
        // The high bit of the first byte marks a style change, which leaves seven bits for the
        // count and 127 as the largest run.
        QTest::newRow("glyph run of 130 entries") << "<TextRecord6><glyphs>" + repeated(entry, 130) + "</glyphs></TextRecord6>"
                                                  << QByteArray("glyphBits=1 advanceBits=2") << QByteArray("7F") << QByteArray("only 127 kept");
        // TextRecord7 has a byte of its own for the count behind the style byte 80, so 255 entries
        // fit.
        QTest::newRow("glyph run of 300 entries") << "<TextRecord7><glyphs>" + repeated(entry, 300) + "</glyphs></TextRecord7>"
                                                  << QByteArray("glyphBits=1 advanceBits=2") << QByteArray("80 FF") << QByteArray("only 255 kept");
        // The name length is one byte, FF. The body is then 0x108 = 264 bytes, the 9 bytes of a
        // font without name and glyphs plus 255 characters.
        QTest::newRow("font name over 255 bytes") << "<DefineFont2 name=\"" + QByteArray(300, 'n') + "\"/>"
                                                  << QByteArray() << QByteArray("3F 0C 08 01 00 00 00 00 00 00 FF 6E") << QByteArray("cut");
        // 2 to the power of 30 needs 32 bits with its sign, but the five-bit width field ends at
        // 31. The value is lowered to the largest that fits, 30 ones behind a zero sign.
        QTest::newRow("rectangle beyond 31 bits") << QByteArray(R"(<Rectangle left="0" right="1073741824" top="0" bottom="0"/>)")
                                                  << QByteArray() << QByteArray("F8 00 00 00 07 FF FF FF") << QByteArray("clamped");
        // The width field is full at 15, which stands for 17 bits, and BE shows it as 1111. The
        // record keeps that width and reports the value.
        QTest::newRow("curve delta beyond 17 bits") << QByteArray(R"(<CurveTo x1="200000" y1="0" x2="0" y2="0"/>)")
                                                    << QByteArray() << QByteArray("BE") << QByteArray("more than bits can hold");
    }
    void oversizedInputStaysConsistent()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QByteArray, preset);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, message);
        const Written w = compile(xml, preset);
        QVERIFY2(w.hex.startsWith(head), w.hex.left(60).constData());
        QCOMPARE(w.bits, w.size);
        // The message may come on either stream.
        QVERIFY2((w.out + w.err).contains(message), (w.out + w.err).constData());
        QVERIFY(!w.out.contains("different size"));
    }

    // Every record class, filled with random values through its own field
    // description, writes exactly the bits its size announces.
    void writtenBitsEqualSizeForEveryRecord()
    {
        // A fixed seed gives the same values in each run, so a failure can be repeated.
        QRandomGenerator random(20261212);
        const QByteArrayList names = RecordCatalog::names();
        // Keeps the loop from passing with an empty or badly shortened catalog.
        QVERIFY(names.size() >= 60);
        for (const QByteArray &name : names) {
            // Used for its field list alone; the records that are read and written are made anew
            // further down.
            SwfItemPtr probe = RecordCatalog::create(name);
            for (int round = 0; round < 20; ++round) {
                QByteArray attrs;
                for (const SwfField &f : probe->layout().fields) {
                    // Fields that do not come from attributes are passed over, so child records
                    // and lists stay empty in this test.
                    if (f.xml != SwfXmlSource::Attr && f.xml != SwfXmlSource::AttrWarn)
                        continue;
                    qint64 v = 0;
                    switch (f.kind) {
                    case SwfFieldKind::Flag: v = random.bounded(2); break;
                    case SwfFieldKind::Bits: {
                        // A width that depends on another field or on the context is not known
                        // here, so 16 bits are assumed; fixed widths are held to 30.
                        const int width = f.widthField >= 0 || f.widthContext ? 16 : qMin(f.bits, 30);
                        v = width ? random.bounded(qint64(1) << width) : 0;
                        if (f.isSigned && width)
                            v -= (qint64(1) << width) / 2;
                        break;
                    }
                    case SwfFieldKind::Byte: v = random.bounded(256); break;
                    default: v = random.bounded(65536); break;
                    }
                    attrs += " " + f.name + "=\"" + QByteArray::number(v) + "\"";
                }
                const QByteArray xml = "<" + name + attrs + "/>";
                // The presets change the colour length, the tag and file versions and the index
                // widths, so one set of attributes is written in three surroundings.
                for (const char *preset : {"", "tagVersion=2 alpha=1 swfVersion=6 fillBits=2 lineBits=1", "tagVersion=5 alpha=1 swfVersion=8"}) {
                    XmlDoc doc = parse(xml);
                    SwfItemPtr item = RecordCatalog::create(name);
                    // Positions off the byte boundary show padding faults too.
                    const int start = round % 8;
                    Captured messages;
                    SwfContext readCtx = contextFrom(preset);
                    item->parseXML(xmlDocGetRootElement(doc.get()), readCtx);
                    SwfContext sizeCtx = contextFrom(preset);
                    // The size is asked for the same start that the writer has, because the
                    // filling up to a byte depends on it.
                    const int size = item->getSize(sizeCtx, start);
                    SwfContext writeCtx = contextFrom(preset);
                    SwfWriter w(1 << 16);
                    // Writes the leading zero bits that put the record off the byte boundary; they
                    // are taken off again in the comparison.
                    w.putNBitInt(0, start, false);
                    item->write(w, writeCtx);
                    QVERIFY2(w.bitPosition() - start == size, (xml + " " + preset).constData());
                    QVERIFY2(!messages.out.contains("different size"), messages.out.constData());
                }
            }
        }
    }
};

// No font or window is needed for the records, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSwfRecords)
#include "test_swf_records.moc"
