/*
 * Checks the colour palette model, with its text and XML forms, and the two transparency slider
 * widgets. The palette tests write a palette out, read it back and compare, and look at what
 * happens with bad indexes, missing data and nested scopes. The slider tests drive the inner
 * slider or spin box and use signal spies to see when a change is reported and in what order.
 */
#include "model/color/ColorPalette.h"
#include "widgets/colors/TransparencySlider.h"

#include "TestTools.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void colorsText_data();
    void colorsText();
    void dynamicColors();
    void scopedPaletteIsNeverEmpty();
    void equalityIgnoresNames();
    void storedForm();
    void harmonyFile();
    void sliderStartsAtZero();
    void mixedStateAndBack();
    void typedValueCountsWhenEditingEnds();
    void boundFieldIsWrittenBeforeChanged();
};

void TestPalette::colorsText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("written");
    // The written form ends in a comma after the last colour, and reading it back must not produce
    // a sixth, empty colour.
    QTest::newRow("defaults") << "71a434,9de34c,feaf3f,268ab1,e3f3fe," << 5 << "71a434,9de34c,feaf3f,268ab1,e3f3fe,";
    // A leading hash is optional, empty parts are skipped, and output is lower case without the
    // hash.
    QTest::newRow("hash, empty part, upper case") << "#71a434,,9DE34C" << 2 << "71a434,9de34c,";
    // The alpha comes last in the eight digits, unlike QColor's own #AARRGGBB names.
    QTest::newRow("alpha 128 keeps eight digits") << "11223380" << 1 << "11223380,";
    QTest::newRow("opaque alpha dropped") << "112233ff" << 1 << "112233,";
    QTest::newRow("empty") << "" << 0 << "";
}

void TestPalette::colorsText()
{
    QFETCH(QString, stored);
    QFETCH(int, count);
    QFETCH(QString, written);
    ColorPalette palette;
    palette.setColorsText(stored);
    QCOMPARE(palette.colors().size(), count);
    QCOMPARE(palette.colorsText(), written);
}

void TestPalette::dynamicColors()
{
    ColorPalette palette;
    // An empty palette answers with black instead of failing, and so does an index one past the
    // end.
    QCOMPARE(palette.dynamicColor(0, QPalette::Light), QColor(Qt::black));
    palette.setDefaultColors();
    const int n = palette.colors().size();
    QCOMPARE(palette.dynamicColor(n, QPalette::NoRole), QColor(Qt::black));
    QCOMPARE(palette.color(n), QColor(Qt::black));
    QCOMPARE(palette.dynamicColor(1, QPalette::NoRole), QColor("#9de34c"));
    // Shades are those QPalette derives from the base colour, so the test builds one from the same
    // colour.
    QCOMPARE(palette.dynamicColor(1, QPalette::Dark), QPalette(QColor("#9de34c")).dark().color());
    const QColor c(10, 200, 30);
    palette.setColor(1, c);
    // The shades must follow the replaced colour; one kept from before setColor() would show up
    // here.
    QCOMPARE(palette.dynamicColor(1, QPalette::Dark), QPalette(c).dark().color());
    QCOMPARE(palette.dynamicColor(1, QPalette::Light), QPalette(c).light().color());
    // Setting a colour one past the end is ignored and does not append.
    palette.setColor(n, Qt::red);
    QCOMPARE(palette.colors().size(), n);
}

void TestPalette::scopedPaletteIsNeverEmpty()
{
    ColorPalette empty;
    empty.setName("mine");
    const ColorPalette::Scope mine(empty);
    // The empty palette is filled with the five default colours in scope, yet keeps its own name.
    QCOMPARE(ColorPalette::inScope().colors().size(), 5);
    QCOMPARE(ColorPalette::inScope().name(), QString("mine"));
    ColorPalette two;
    two.setColors({ Qt::red, Qt::blue });
    // The inner scope hides the outer one while both are alive.
    const ColorPalette::Scope inner(two);
    QCOMPARE(ColorPalette::inScope().dynamicColor(1, QPalette::NoRole), QColor(Qt::blue));
    QCOMPARE(ColorPalette::inScope().dynamicColor(0, QPalette::Mid), QPalette(QColor(Qt::red)).mid().color());
}

void TestPalette::equalityIgnoresNames()
{
    ColorPalette a, b;
    a.setDefaultColors();
    b.setDefaultColors();
    a.setName("a");
    QVERIFY(a == b);
    // The default colour at index 4 is e3f3fe, so only the alpha differs, and that is enough to
    // make the palettes unequal.
    b.setColor(4, QColor(0xe3, 0xf3, 0xfe, 128));
    QVERIFY(a != b);
}

void TestPalette::storedForm()
{
    ColorPalette palette;
    palette.setName("Spring & co");
    palette.setDefaultColors();
    palette.setColor(1, QColor(0x9d, 0xe3, 0x4c, 0x80));
    const QString xml = palette.toXml("palette");
    QVERIFY(xml.contains("<name val=\"Spring &amp; co\"/>"));
    // Only the translucent colour is written with eight digits.
    QVERIFY(xml.contains("<colors val=\"71a434,9de34c80,feaf3f,268ab1,e3f3fe,\"/>"));
    ColorPalette back;
    // Starts from a different colour, so the comparison shows that reading replaces the old
    // content and does not add to it.
    back.setColors({ Qt::red });
    QVERIFY(back.fromXml(xml, "palette"));
    QCOMPARE(back.name(), QString("Spring & co"));
    QVERIFY(back == palette);
    QCOMPARE(back.dynamicColor(1, QPalette::NoRole).alpha(), 0x80);

    ColorPalette none;
    none.setColors({ Qt::red });
    QVERIFY(none.fromXml("<palette><name val=\"x\"/></palette>", "palette"));
    // A missing colors element empties the palette, and reading still succeeds; the old red must
    // not remain.
    QVERIFY(none.colors().isEmpty());
}

void TestPalette::harmonyFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("harmonies.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The two entries use different tag names, and their colour lists differ in hash and trailing
    // comma; both must load.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<harmony><palettes>"
               "<OBJECT><name val=\"Sea\"/><colors val=\"#003366,6699cc,\"/></OBJECT>"
               "<item><name val=\"Sun\"/><colors val=\"ffcc00\"/></item>"
               "</palettes></harmony>");
    // Closing flushes the text to disk, which has to happen before the list opens the same path.
    file.close();
    ColorPaletteList list;
    QVERIFY(list.loadFile(path, "harmony"));
    const QList<ColorPalette> palettes = list.palettes();
    QCOMPARE(palettes.size(), 2);
    QCOMPARE(palettes.at(0).name(), QString("Sea"));
    QCOMPARE(palettes.at(0).colors(), QList<QColor>({ QColor("#003366"), QColor("#6699cc") }));
    QCOMPARE(palettes.at(1).name(), QString("Sun"));
    QCOMPARE(palettes.at(1).colors().size(), 1);

    const QString saved = dir.filePath("again.xml");
    QVERIFY(list.saveFile(saved, "harmony"));
    // An independent XML tool reads the saved file. OBJECT[2] is the entry that was loaded as
    // item, so saving uses one tag name for both. The test needs xmllint to be installed.
    const TestTools::RunResult lint = TestTools::run("xmllint", { "--xpath", "string(/harmony/palettes/OBJECT[2]/colors/@val)", saved });
    QVERIFY(lint.started);
    QCOMPARE(lint.out.trimmed(), QByteArray("ffcc00,"));
}

void TestPalette::sliderStartsAtZero()
{
    TransparencySlider slider;
    QCOMPARE(slider.slider()->value(), 0);
    QCOMPARE(slider.spinBox()->value(), 0);
    QCOMPARE(slider.spinBox()->text(), QString("0%"));
}

void TestPalette::mixedStateAndBack()
{
    TransparencySlider slider;
    QSignalSpy spy(&slider, &TransparencySlider::valueChanged);
    // -1 stands for mixed values: the slider goes to 100, the text gets a # prefix, and nothing is
    // emitted, since no value was chosen.
    slider.setValue(-1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(slider.slider()->value(), 100);
    QCOMPARE(slider.spinBox()->text(), QString("#100"));
    slider.slider()->setValue(40);
    QCOMPARE(slider.spinBox()->text(), QString("40%"));
    QVERIFY(spy.count() >= 1);
    // Leaving the mixed state may emit more than once, but the 100 shown meanwhile must not be
    // reported.
    for (const QList<QVariant> &args : spy)
        QCOMPARE(args.at(0).toInt(), 40);
    spy.clear();
    slider.setValue(70);
    QVERIFY(spy.count() >= 1);
    QCOMPARE(spy.last().at(0).toInt(), 70);
}

void TestPalette::typedValueCountsWhenEditingEnds()
{
    TransparencySlider slider;
    slider.show();
    QSignalSpy spy(&slider, &TransparencySlider::valueChanged);
    // The text field inside the spin box is reached so that its content can be selected; the typed
    // digits then replace it.
    QLineEdit *edit = slider.spinBox()->findChild<QLineEdit *>();
    slider.spinBox()->setFocus();
    edit->selectAll();
    QTest::keyClicks(slider.spinBox(), "55");
    // Neither the intermediate 5 nor the finished 55 is reported until Return ends the editing.
    QCOMPARE(spy.count(), 0);
    QTest::keyClick(slider.spinBox(), Qt::Key_Return);
    QVERIFY(spy.count() >= 1);
    QCOMPARE(spy.last().at(0).toInt(), 55);
    QCOMPARE(slider.slider()->value(), 55);
}

void TestPalette::boundFieldIsWrittenBeforeChanged()
{
    PickerTransparencySliderWidget slider;
    int field = 35;
    QSignalSpy changed(&slider, &PickerTransparencySliderWidget::changed);
    // Binding takes the current 35 from the field into the slider and does not count as a change.
    slider.bindValue(&field);
    QCOMPARE(slider.slider()->value(), 35);
    QCOMPARE(changed.count(), 0);
    int seen = -1;
    // Records the field at the moment of the signal. If changed were emitted before the write,
    // seen would hold 35.
    connect(&slider, &PickerTransparencySliderWidget::changed, this, [&] { seen = field; });
    slider.slider()->setValue(60);
    QCOMPARE(field, 60);
    QCOMPARE(seen, 60);
    QVERIFY(changed.count() >= 1);
}

QTEST_MAIN(TestPalette)
#include "test_palette.moc"
