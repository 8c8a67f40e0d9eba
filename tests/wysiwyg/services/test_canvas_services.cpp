/*
 * Checks the size of the box around a rotated rectangle, the defaults and XML form of a hyperlink
 * style, and the common fields of a component's data. The tests work on plain objects without a
 * canvas, and the rotation test runs once for each row of its table. The XML checks go both ways:
 * what is written and in what order, and what reading a partial text keeps or replaces.
 */
#include "model/component/TmsrlDataGeneric.h"
#include "core/geometry/RotatedBoundingRect.h"
#include "model/text/HyperlinkStyle.h"
#include "project/core/WebPageData.h"

#include <QtTest>

class TestCanvasServices : public QObject
{
    Q_OBJECT
private slots:
    void rotatedBoundingRect_data();
    void rotatedBoundingRect();
    void hyperlinkStyle();
    void genericDataFields();
};

void TestCanvasServices::rotatedBoundingRect_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("0") << 0 << 100.0 << 50.0;
    QTest::newRow("90") << 90 << 50.0 << 100.0;
    QTest::newRow("180") << 180 << 100.0 << 50.0;
    // At 45 degrees both sides are (100 + 50) / sqrt(2), which equals 75 * sqrt(2), about 106.07.
    QTest::newRow("45") << 45 << 75.0 * std::sqrt(2.0) << 75.0 * std::sqrt(2.0);
    QTest::newRow("-90") << -90 << 50.0 << 100.0;
}

void TestCanvasServices::rotatedBoundingRect()
{
    QFETCH(int, angle);
    QFETCH(double, width);
    QFETCH(double, height);
    const QRectF box = ::rotatedBoundingRect(100, 50, angle);
    // A tolerance is used because the 45 degree sides are irrational and have no exact double.
    QVERIFY(qAbs(box.width() - width) < 1e-9);
    QVERIFY(qAbs(box.height() - height) < 1e-9);
}

void TestCanvasServices::hyperlinkStyle()
{
    HyperlinkStyle style;
    QVERIFY(!style.isEnabled());
    QVERIFY(!style.isUnderlined());
    QCOMPARE(style.textColor().toQColor(), QColor(0, 0, 0));
    QCOMPARE(style.backgroundColor().toQColor(), QColor(0, 0, 0, 0));
    QCOMPARE(style.toXml("s"),
             QStringLiteral("<s>\n  <color_text>\n    <col val=\"000000\"/>\n  </color_text>\n"
                            "  <color_bg>\n    <col val=\"00000000\"/>\n  </color_bg>\n"
                            "  <underline val=\"false\"/>\n  <enabled val=\"false\"/>\n</s>\n"));
    // Missing flags keep their values.
    HyperlinkStyle read;
    read.setEnabled(true);
    read.setUnderlined(true);
    QVERIFY(read.fromXml("<s><color_text><col val=\"@2\"/></color_text></s>", "s"));
    QVERIFY(read.isEnabled());
    QVERIFY(read.isUnderlined());
    QCOMPARE(read.textColor().toString(), QStringLiteral("@2"));
}

void TestCanvasServices::genericDataFields()
{
    TmsrlDataGeneric a;
    TmsrlDataGeneric b;
    QVERIFY(!a.unid().isEmpty());
    QVERIFY(a.unid() != b.unid());
    a.setHiddenLanguages({ "en" });
    a.background().setOpacity(40);
    WebPageData page("home.wpml");
    a.setPage(&page);
    // Detaching the page must keep the id taken from it, so a component still knows its page by
    // name.
    a.setPage(nullptr);
    QCOMPARE(a.pageId(), QStringLiteral("home.wpml"));

    const QString xml = a.toXml("c");
    QVERIFY(xml.indexOf("<background>") > xml.indexOf("<lang_datas>"));
    QVERIFY(xml.indexOf("<unid ") > xml.indexOf("<background>"));
    // The copy takes over the identifier too: a and b differed until here and share one unid
    // afterwards.
    b.copyFrom(&a);
    QCOMPARE(b.unid(), a.unid());
    QCOMPARE(b.hiddenLanguages(), QStringList({ "en" }));
    QCOMPARE(b.background().opacity(), 40);
    QCOMPARE(b.pageId(), QStringLiteral("home.wpml"));

    TmsrlDataGeneric read;
    const QString before = read.unid();
    // An empty identifier in the XML is not taken over. The object gets a fresh one, neither empty
    // nor the one it had before reading.
    QVERIFY(read.fromXml("<c><unid val=\"\"/></c>", "c"));
    QVERIFY(!read.unid().isEmpty());
    QVERIFY(read.unid() != before);
}

QTEST_MAIN(TestCanvasServices)
#include "test_canvas_services.moc"
