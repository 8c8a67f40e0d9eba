// The player's navigation bar: its stored form, the option string handed to
// the player and the preview painted on the canvas, checked by pixel probes.
#include "components/playernavbar/PlayerNavbarSettings.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QtTest>

// Qt Test runs these slots in the order they are declared, and a slot ending in _data first fills
// the table whose rows its namesake then runs through. The stored form and the option string are
// compared as text; placement and controls are read back from single pixels of a painted image.
class TestNavbar : public QObject
{
    Q_OBJECT
private slots:
    void storedForm();
    void optionString_data();
    void optionString();
    void pageDataLine();
    void barPlacement_data();
    void barPlacement();
    void controls_data();
    void controls();
};

namespace {

// These are opaque and differ from one another, so an exact comparison names what covers a pixel,
// while alpha 0 means that nothing was painted there.
const QRgb background = qRgb(0, 0, 255);
const QRgb icon = qRgb(255, 0, 0);
const QRgb separator = qRgb(0, 255, 0);
const QRgb border = qRgb(255, 255, 0);

// Plain colours, so that every pixel tells what covers it.
PlayerNavbarSettings plainBar()
{
    PlayerNavbarSettings bar;
    // Equal start and end colours flatten the gradient, so a probe of the fill gives the same
    // value on any row.
    bar.nav_bg_col_1 = TmsrlColor(QColor(background));
    bar.nav_bg_col_2 = TmsrlColor(QColor(background));
    bar.nav_border_col = TmsrlColor(QColor(border));
    bar.nav_col_separator = TmsrlColor(QColor(separator));
    bar.main_col_icon = TmsrlColor(QColor(icon));
    bar.nav_display_button_gradient = false;
    return bar;
}

QImage painted(const PlayerNavbarSettings &bar, const QSize &size, const QRect &band)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined contents. Without this fill the probes that expect alpha 0
    // outside the bar would read garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    bar.paintPreview(&painter, band);
    return image;
}

// Lists the direct children of the root element in document order and keeps duplicates, so
// comparing the list checks names, order and number at once.
QStringList childNames(const QString &xml)
{
    QDomDocument document;
    document.setContent(xml);
    QStringList names;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

} // namespace

void TestNavbar::storedForm()
{
    PlayerNavbarSettings bar;
    const QString xml = bar.toXml(QStringLiteral("navbar_graphic"));
    QCOMPARE(childNames(xml),
             QStringList({"color_progressbar", "color_progress_cursor", "is_visible", "show_navbar_automatically",
                          "main_col_icon", "main_col_icon_over", "nav_bg_col_1", "nav_bg_col_2", "nav_border_col",
                          "nav_col_separator", "nav_display_button_gradient", "nav_display_vol_control"}));

    // Every field survives a round trip; a key the file lacks keeps its default.
    PlayerNavbarSettings edited;
    // Each value set here differs from its default (is_visible starts true, the automatic display
    // false), so a field dropped on the way shows up as a difference.
    edited.color_progressbar = TmsrlColor(QColor(1, 2, 3));
    edited.is_visible = false;
    edited.show_navbar_automatically = true;
    edited.nav_display_vol_control = false;
    edited.main_col_icon_over = TmsrlColor(QColor(10, 20, 30));
    PlayerNavbarSettings reread;
    QVERIFY(reread.fromXml(edited.toXml(QStringLiteral("navbar_graphic")), QStringLiteral("navbar_graphic")));
    // Comparing both objects in serialised form covers every stored field without comparing the
    // members one by one.
    QCOMPARE(reread.toXml(QStringLiteral("n")), edited.toXml(QStringLiteral("n")));
    PlayerNavbarSettings partial;
    QVERIFY(partial.fromXml(QStringLiteral("<navbar_graphic><is_visible val=\"false\"/></navbar_graphic>"),
                            QStringLiteral("navbar_graphic")));
    QVERIFY(!partial.is_visible);
    QCOMPARE(partial.nav_col_separator.toString(), QStringLiteral("33333380"));
    QVERIFY(partial.nav_display_vol_control);
}

void TestNavbar::optionString_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("expected");
    // The text stops after "navbar_height=", so each default row adds only its number and the
    // closing comma.
    const QString defaults = QStringLiteral(
        "col_progress_bar=ffffff,col_progress_bar_cursor=ffffff,auto_show_navbar=0,is_visible=1,col_icon1=ffffff,"
        "col_icon1_over=888ea1,nav_bg_col_1=000000,nav_bg_col_2=cccccc,nav_border_col=333333,"
        "nav_col_separator=33333380,nav_display_button_gradient=1,nav_display_vol_control=1,navbar_height=");
    // The height written is that of the rectangle, but at most 30: 40 gives 30 and 20 stays 20.
    // The rectangle's position, here 5,5, leaves no trace in the string.
    QTest::newRow("defaults, 40 high") << QRect(5, 5, 300, 40) << false << defaults + QStringLiteral("30,");
    QTest::newRow("defaults, 30 high") << QRect(0, 0, 300, 30) << false << defaults + QStringLiteral("30,");
    QTest::newRow("defaults, 20 high") << QRect(0, 0, 300, 20) << false << defaults + QStringLiteral("20,");
    QTest::newRow("edited")
        << QRect(0, 0, 300, 25) << true
        << QStringLiteral("col_progress_bar=010203,col_progress_bar_cursor=ffffff,auto_show_navbar=1,is_visible=0,"
                          "col_icon1=ffffff,col_icon1_over=888ea1,nav_bg_col_1=000000,nav_bg_col_2=cccccc,"
                          "nav_border_col=333333,nav_col_separator=33333380,nav_display_button_gradient=0,"
                          "nav_display_vol_control=0,navbar_height=25,");
}

void TestNavbar::optionString()
{
    QFETCH(QRect, rect);
    QFETCH(bool, edited);
    QFETCH(QString, expected);
    PlayerNavbarSettings bar;
    if (edited) {
        // The progress bar's colour has no widget, yet what the file holds is written.
        bar.color_progressbar = TmsrlColor(QColor(1, 2, 3));
        // Each of the four flags is set against its default, so every 0 and 1 in the expected
        // string is swapped.
        bar.show_navbar_automatically = true;
        bar.is_visible = false;
        bar.nav_display_button_gradient = false;
        bar.nav_display_vol_control = false;
    }
    QCOMPARE(bar.optionString(rect), expected);
}

void TestNavbar::pageDataLine()
{
    // The stream points to the context and the context to the build, so they are declared in this
    // order and destroyed in reverse.
    ProjectGeneration build{GenerationTarget{}, nullptr};
    GenerationContext context{&build};
    GenerationStream stream{&context, QStringLiteral("home.wpml")};
    PlayerNavbarSettings bar;
    bar.writeDataXml(QRect(0, 0, 100, 12), &stream);
    QVERIFY(stream.dataBuffer().contains(QStringLiteral("tmsrl_graphic_options")));
    QVERIFY(stream.dataBuffer().contains(bar.optionString(QRect(0, 0, 100, 12))));
    // The check above uses optionString on both sides; this one pins the height on its own: 12 is
    // below 30 and is written as it is.
    QVERIFY(stream.dataBuffer().contains(QStringLiteral("navbar_height=12,")));
}

void TestNavbar::barPlacement_data()
{
    // The expected height is the band's, at most 30, and top is the band's top plus half the spare
    // rows, rounded down: 31 high leaves 1 / 2 = 0, 32 leaves 1, 40 leaves 5.
    QTest::addColumn<QRect>("band");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::newRow("31 high: 30 from the top") << QRect(0, 0, 200, 31) << 0 << 30;
    QTest::newRow("32 high: 30, one row down") << QRect(0, 0, 200, 32) << 1 << 30;
    QTest::newRow("40 high: centred") << QRect(0, 0, 200, 40) << 5 << 30;
    QTest::newRow("20 high: as high as the band") << QRect(0, 0, 200, 20) << 0 << 20;
    QTest::newRow("band lower in the item") << QRect(0, 50, 200, 31) << 50 << 30;
    // The bar starts at 0 whatever the band's left.
    QTest::newRow("band moved right") << QRect(40, 0, 160, 30) << 0 << 30;
}

void TestNavbar::barPlacement()
{
    QFETCH(QRect, band);
    QFETCH(int, top);
    QFETCH(int, height);
    // The image is larger than any bar in the table, so that the probes just outside still hit it:
    // the lowest is row 50 + 30 + 1 = 81, the rightmost column 201.
    const QImage image = painted(plainBar(), QSize(220, 100), band);
    const int probeX = 52; // just right of the separator, left of the volume controls
    // Filled rows top .. top + height - 1; the outline runs along the top
    // row, the left column, and one past the fill on the right and below.
    QCOMPARE(image.pixel(probeX, top), border);
    // For the band of 40 the bar has its outline on row 5, fill down to row 34, the lower outline
    // on row 35 and nothing on row 36.
    QCOMPARE(image.pixel(probeX, top + height - 1), background);
    QCOMPARE(image.pixel(probeX, top + height / 2 + 2), background);
    QCOMPARE(image.pixel(probeX, top + height), border);
    QCOMPARE(qAlpha(image.pixel(probeX, top + height + 1)), 0);
    // A bar at row 0 has no row above it in the image to probe.
    if (top > 0)
        QCOMPARE(qAlpha(image.pixel(probeX, top - 1)), 0);
    QCOMPARE(image.pixel(0, top + height / 2 + 2), border);
    QCOMPARE(image.pixel(band.width() - 1, top + height / 2 + 2), background);
    // The right edge follows the band's width and not its right side: the band from x 40 with
    // width 160 has its outline at x 160, and x 161 is already clear.
    QCOMPARE(image.pixel(band.width(), top + height / 2 + 2), border);
    QCOMPARE(qAlpha(image.pixel(band.width() + 1, top + 2)), 0);
}

void TestNavbar::controls_data()
{
    // A 200 x 30 bar: buttons 21 wide from x 6 with a gap of 1, separator at
    // x 50, the speaker's cone near x 170, the volume wedge near x 188-194.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("volumeControl");
    QTest::addColumn<QList<QPoint>>("iconPixels");
    QTest::addColumn<QList<QPoint>>("clearPixels");
    // The first button covers x 6 to 26 and the second x 28 to 48, so these two points fall one in
    // each; both are expected in every row.
    const QList<QPoint> buttons{{20, 15}, {33, 15}};
    QTest::newRow("with speaker") << 200 << true << (buttons + QList<QPoint>{{170, 15}, {194, 17}})
                                  << QList<QPoint>{{150, 15}};
    // With the speaker gone its old place at x 170 must show plain background, which tells a moved
    // volume wedge from one that was merely painted as well.
    QTest::newRow("without speaker, volume moves right")
        << 200 << false << (buttons + QList<QPoint>{{188, 17}}) << QList<QPoint>{{170, 15}, {160, 15}};
    QTest::newRow("too narrow: buttons only") << 90 << true << buttons << QList<QPoint>{{60, 15}, {75, 17}, {85, 20}};
}

void TestNavbar::controls()
{
    QFETCH(int, width);
    QFETCH(bool, volumeControl);
    QFETCH(QList<QPoint>, iconPixels);
    QFETCH(QList<QPoint>, clearPixels);
    PlayerNavbarSettings bar = plainBar();
    bar.nav_display_vol_control = volumeControl;
    // The bar fills the image exactly, so its lower and right outlines, one past the fill, fall
    // outside and only the top and left ones are visible.
    const QImage image = painted(bar, QSize(width, 30), QRect(0, 0, width, 30));
    QCOMPARE(image.pixel(50, 20), separator);
    QCOMPARE(image.pixel(49, 20), background);
    // The message gives the point and the colour found there, since the row name alone would not
    // tell which probe failed.
    for (const QPoint &p : iconPixels)
        QVERIFY2(image.pixel(p) == icon, qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y())
                                                        .arg(QColor(image.pixel(p)).name())));
    for (const QPoint &p : clearPixels)
        QVERIFY2(image.pixel(p) == background, qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y())
                                                              .arg(QColor(image.pixel(p)).name())));
    // No icon right of the separator in a bar too narrow for the controls.
    if (width < 100) {
        // The scan starts past the separator at x 50 and looks for the icon colour alone, so it
        // holds wherever in the remaining space a control might be drawn.
        for (int x = 52; x < width - 1; ++x)
            for (int y = 1; y < 29; ++y)
                QVERIFY(image.pixel(x, y) != icon);
    }
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestNavbar)
#include "test_navbar.moc"
