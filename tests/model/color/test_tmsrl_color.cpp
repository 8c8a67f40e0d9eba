/*
 * Checks a colour value that holds either a fixed colour or a reference into a palette, with a
 * role and an opacity in percent. Text goes through fromString and toString, XML through an owner
 * record that is saved and loaded, and painting through toQColor, which looks a reference up in
 * the palette in scope on the calling thread. That palette is the shared state: a Scope object
 * puts one in place until its block ends, so what a reference gives depends on the scopes open at
 * that moment.
 */
#include "model/color/TmsrlColor.h"
#include "model/color/ColorPalette.h"
#include "TestTools.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// An owner record holding two colours, as pages and components hold them.
class ColourOwner : public XmlMapping
{
public:
    // The two fields go through different mapping calls, mapObject and mapValue, and the file test
    // expects the same nested col element from both.
    TmsrlColor first;
    TmsrlColor second;
    void map(XmlMappingContext &ctx) override
    {
        mapObject(ctx, QStringLiteral("first"), first);
        mapValue(ctx, QStringLiteral("second"), second);
    }
};

// Role 17 and opacity 100 are the values the text form leaves out: reference(3, 17, 100) is
// written "@3", reference(3, 9, 100) "@3-9" and reference(3, 9, 40) "@3-9:40".
TmsrlColor reference(int index, int role, int alpha)
{
    TmsrlColor c;
    c.setDynamicColor(index, role, alpha);
    return c;
}

} // namespace

// Qt Test calls a slot whose name ends in _data first, then runs the slot of the same name once
// for each row it added.
class TestTmsrlColor : public QObject
{
    Q_OBJECT
private slots:
    void textForm_data();
    void textForm();
    void parsing_data();
    void parsing();
    void emptyTextChangesNothing();
    void invalidColourIsKeptAsTransparentBlack();
    void referenceResolvesAgainstTheCurrentPalette();
    void eachThreadResolvesAgainstItsSite();
    void storedFormRoundTripsThroughAFile();
    void outOfRangeReferenceIsClampedOnce();
    void fixedColourReadsItsOwnOpacity_data();
    void fixedColourReadsItsOwnOpacity();
    void olderValueFormIsRead_data();
    void olderValueFormIsRead();
};

void TestTmsrlColor::textForm_data()
{
    QTest::addColumn<TmsrlColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << TmsrlColor() << "";
    QTest::newRow("opaque red") << TmsrlColor(QColor(255, 0, 0)) << "ff0000";
    // A fixed colour is written as hex pairs for red, green and blue, with a fourth pair when it
    // is not opaque: 128 is 0x80, hence "ff000080".
    QTest::newRow("translucent red") << TmsrlColor(QColor(255, 0, 0, 128)) << "ff000080";
    QTest::newRow("invalid given") << TmsrlColor(QColor()) << "00000000";
    QTest::newRow("palette colour") << reference(3, 17, 100) << "@3";
    QTest::newRow("role and opacity") << reference(3, 9, 40) << "@3-9:40";
    QTest::newRow("role only") << reference(3, 9, 100) << "@3-9";
    QTest::newRow("opacity 99") << reference(0, 17, 99) << "@0:99";
    QTest::newRow("opacity 0") << reference(1, 17, 0) << "@1:0";
    TmsrlColor halved = reference(3, 17, 100);
    halved.setAlphaF(0.5);
    QTest::newRow("setAlphaF") << halved << "@3:50";
}

void TestTmsrlColor::textForm()
{
    QFETCH(TmsrlColor, color);
    QFETCH(QString, text);
    QCOMPARE(color.toString(), text);
    TmsrlColor back;
    // The default colour writes an empty text, which fromString refuses, so that row has nothing
    // to read back.
    if (!text.isEmpty()) {
        QVERIFY(back.fromString(text));
        QCOMPARE(back.toString(), text);
        QCOMPARE(back.isDynamic(), color.isDynamic());
    }
}

void TestTmsrlColor::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("alpha");
    QTest::newRow("opacity") << "@2:70" << 2 << 17 << 70;
    QTest::newRow("role") << "@2-12" << 2 << 12 << 100;
    QTest::newRow("both") << "@4-9:40" << 4 << 9 << 40;
    QTest::newRow("not a number") << "@x" << 0 << 17 << 100;
    // The text is cut at the last colon, so 30 is the opacity and "1:2" is left as the index,
    // which is no number and becomes 0.
    QTest::newRow("last colon wins") << "@1:2:30" << 0 << 17 << 30;
    // Values no palette has are brought to the nearest one that is: a role past
    // Qt's table was read past its end.
    QTest::newRow("role past the table") << "@0-99" << 0 << 20 << 100;
    // The first dash separates index and role, so the second one is a sign: role -1 is raised to
    // 0.
    QTest::newRow("negative role") << "@3--1" << 3 << 0 << 100;
    QTest::newRow("huge role") << "@1-2147483647" << 1 << 20 << 100;
    // The dash is the separator here too. Nothing stands before it, so the index is 0, and 5 is
    // the role.
    QTest::newRow("negative index") << "@-5" << 0 << 5 << 100;
    QTest::newRow("huge index") << "@99999999-9" << TmsrlColor::maxPaletteIndex << 9 << 100;
    QTest::newRow("opacity above 100") << "@2:250" << 2 << 17 << 100;
    QTest::newRow("negative opacity") << "@2:-40" << 2 << 17 << 0;
}

void TestTmsrlColor::parsing()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(int, role);
    QFETCH(int, alpha);
    TmsrlColor c(QColor(1, 2, 3));
    QVERIFY(c.fromString(text));
    QCOMPARE(c.paletteIndex(), index);
    QCOMPARE(c.role(), role);
    QCOMPARE(c.alphaPercent(), alpha);
    QCOMPARE(c.fixedColor(), QColor(1, 2, 3)); // kept aside, untouched
}

void TestTmsrlColor::emptyTextChangesNothing()
{
    TmsrlColor c = reference(2, 9, 30);
    QVERIFY(!c.fromString(QString()));
    QCOMPARE(c.toString(), QStringLiteral("@2-9:30"));
}

void TestTmsrlColor::invalidColourIsKeptAsTransparentBlack()
{
    TmsrlColor c(QColor(10, 20, 30));
    // An invalid QColor given on purpose is stored as a real colour, black with alpha 0, so
    // isValid turns true. An object that was given nothing stays invalid.
    c.setColor(QColor());
    QVERIFY(c.isValid());
    QCOMPARE(c.toQColor(), QColor(0, 0, 0, 0));
    QCOMPARE(c.alphaPercent(), 0);

    TmsrlColor fresh;
    QVERIFY(!fresh.isValid());
    QVERIFY(!fresh.isDynamic());
}

void TestTmsrlColor::referenceResolvesAgainstTheCurrentPalette()
{
    const QColor third = ColorPalette::inScope().color(2);
    TmsrlColor ref = reference(2, 17, 100);
    TmsrlColor fixed(third);
    QCOMPARE(ref.toQColor(), third);
    // Equality compares the resolved colours, not how they are stored: the two are equal while the
    // palette holds that colour at index 2, and differ at the end, when the other palette gives
    // blue.
    QVERIFY(ref == fixed);

    TmsrlColor half = reference(2, 17, 50);
    // 50 percent of 255 is 127.5, rounded up to 128.
    QCOMPARE(half.toQColor().alpha(), 128);

    ColorPalette other;
    other.setColors({ Qt::red, Qt::green, Qt::blue });
    const ColorPalette::Scope scope(other);
    QCOMPARE(ref.toQColor(), QColor(Qt::blue));
    QVERIFY(ref != fixed);
}

void TestTmsrlColor::eachThreadResolvesAgainstItsSite()
{
    ColorPalette shown;
    shown.setColors({QColor("#cc0000")});
    ColorPalette built;
    built.setColors({QColor("#123456")});
    // Stays open until the test returns, so the last check finds #cc0000 again once the nested
    // scopes have closed.
    const ColorPalette::Scope drawn(shown);
    const TmsrlColor ref = reference(0, 17, 100);

    // A build in a worker: its site's palette inside the scope, the default
    // colours outside, never the palette the interface thread draws with.
    QColor inScope;
    QColor outside;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        {
            const ColorPalette::Scope scope(built);
            inScope = ref.toQColor();
        }
        outside = ref.toQColor();
    }));
    worker->start();
    // The lambda writes to locals of this function by reference, so they are read after wait has
    // reported the end of the thread.
    QVERIFY(worker->wait(30000));
    QCOMPARE(inScope, QColor("#123456"));
    QCOMPARE(outside, QColor("#71a434"));
    QCOMPARE(ref.toQColor(), QColor("#cc0000"));
    // A palette passed to toQColor is used instead of the one in scope, which would give #cc0000.
    QCOMPARE(ref.toQColor(built), QColor("#123456"));

    // Scopes nest on the interface thread too, and end with their block.
    {
        const ColorPalette::Scope outer(built);
        {
            const ColorPalette::Scope inner(shown);
            QCOMPARE(ref.toQColor(), QColor("#cc0000"));
        }
        QCOMPARE(ref.toQColor(), QColor("#123456"));
    }
    QCOMPARE(ref.toQColor(), QColor("#cc0000"));
}

void TestTmsrlColor::storedFormRoundTripsThroughAFile()
{
    QTemporaryDir dir;
    ColourOwner owner;
    owner.first.setDynamicColor(3, 9, 40);
    owner.second.setColor(QColor(0, 128, 255, 64));
    const QString path = dir.filePath("colours.xml");
    QVERIFY(owner.saveFile(path, "colours"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains("<first>\n    <col val=\"@3-9:40\"/>\n  </first>\n"), qPrintable(text));
    // The channels 0, 128, 255 and 64 are 00, 80, ff and 40 in hex.
    QVERIFY2(text.contains("<second>\n    <col val=\"0080ff40\"/>\n  </second>\n"),
             qPrintable(text));
    const TestTools::RunResult lint = TestTools::run("xmllint", { "--noout", path });
    QCOMPARE(lint.exitCode, 0);

    ColourOwner back;
    QVERIFY(back.loadFile(path, "colours"));
    QCOMPARE(back.first.toString(), QStringLiteral("@3-9:40"));
    QCOMPARE(back.second.toQColor(), QColor(0, 128, 255, 64));
}

// A stored reference out of range is read within range, with one warning that
// names the file and the field, and saved as read; painting it resolves.
void TestTmsrlColor::outOfRangeReferenceIsClampedOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colours.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<colours><first><col val=\"@0-99\"/></first>"
               "<second><col val=\"@3--1:400\"/></second></colours>\n");
    // Closing flushes the text to disk; loadFile opens the path on its own and has to find it
    // complete.
    file.close();

    ColourOwner owner;
    // Each ignoreMessage call accounts for one message, and a message that does not come fails the
    // test. Two fields are out of range, so the pattern, which matches either, is registered
    // twice.
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape(path) + ".*(first|second)/col.*outside the range"));
    QVERIFY(owner.loadFile(path, "colours"));
    QCOMPARE(owner.first.toString(), QStringLiteral("@0-20"));
    // Role -1 is raised to 0 and opacity 400 lowered to 100. The 100 is then left out of the text,
    // while role 0 is written because the role left out is 17.
    QCOMPARE(owner.second.toString(), QStringLiteral("@3-0"));
    QVERIFY(owner.first.toQColor().isValid());
    QVERIFY(owner.second.toQColor().isValid());

    QVERIFY(owner.saveFile(path, "colours"));
    ColourOwner back;
    QVERIFY(back.loadFile(path, "colours")); // no second warning: what was saved is in range
    QCOMPARE(back.first.toString(), QStringLiteral("@0-20"));
}

void TestTmsrlColor::fixedColourReadsItsOwnOpacity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alphaPercent");
    QTest::newRow("opaque") << "ff0000" << 100;
    QTest::newRow("half") << "ff000080" << 50;
    QTest::newRow("transparent") << "ff000000" << 0;
}

// A reference with an opacity read first must not lend it to a fixed colour
// read into the same object.
void TestTmsrlColor::fixedColourReadsItsOwnOpacity()
{
    QFETCH(QString, text);
    QFETCH(int, alphaPercent);
    // The rows expect 100, 50 and 0, so a leftover 30 would show in each of them.
    TmsrlColor c(3, 9, 30);
    QVERIFY(c.fromString(text));
    QVERIFY(!c.isDynamic());
    QCOMPARE(c.alphaPercent(), alphaPercent);
    QCOMPARE(c.toString(), text);
}

void TestTmsrlColor::olderValueFormIsRead_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("alphaPercent");
    // Here alpha="128" becomes the alpha channel of the QColor and not a percentage, so
    // alphaPercent stays at 100.
    QTest::newRow("val and alpha")
        << "<o><first val=\"00ff00\" alpha=\"128\" /></o>" << QColor(0, 255, 0, 128) << 100;
    QTest::newRow("hash")
        << "<o><first val=\"#00ff00\" alpha=\"128\" /></o>" << QColor(0, 255, 0, 128) << 100;
    QTest::newRow("alpha without colour")
        << "<o><first val=\"zz\" alpha=\"10\"/></o>" << QColor(0, 0, 0, 10) << 100;
    QTest::newRow("unreadable colour")
        << "<o><first val=\"zz\"/></o>" << QColor(0, 0, 0, 0) << 0;
    // An empty val does not end the reading: the nested col is still taken. No scope is open, so
    // index 1 gives the second default colour.
    QTest::newRow("empty val then col")
        << "<o><first val=\"\"><col val=\"@1\"/></first></o>"
        << QColor(QStringLiteral("#9de34c")) << 100;
    QTest::newRow("empty val alone") << "<o><first val=\"\"/></o>" << QColor(0, 0, 0, 0) << 0;
    QTest::newRow("missing element keeps value") << "<o/>" << QColor(9, 9, 9) << 100;
}

void TestTmsrlColor::olderValueFormIsRead()
{
    QFETCH(QString, xml);
    QFETCH(QColor, expected);
    QFETCH(int, alphaPercent);
    ColourOwner owner;
    // The last row expects this colour back, since a missing element changes nothing; the other
    // rows have to replace it.
    owner.first.setColor(QColor(9, 9, 9));
    QVERIFY(owner.fromXml(xml, "o"));
    QCOMPARE(owner.first.toQColor(), expected);
    QCOMPARE(owner.first.alphaPercent(), alphaPercent);
}

QTEST_MAIN(TestTmsrlColor)
#include "test_tmsrl_color.moc"
