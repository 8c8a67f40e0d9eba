#include "swf/compiler/GlyphFilter.h"
#include "swf/compiler/GlyphImport.h"
#include "swf/records/FontTextTags.h"
#include "swf/records/LineTo.h"
#include "swf/records/TextStructures.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QtTest>

using namespace swfml;

namespace {
GlyphImport::Request request(const QString &glyphs, const QByteArray &name = "DejaVu%20Sans", const QByteArray &style = "",
                             int offset = 0)
{
    GlyphImport::Request r;
    r.glyphs = glyphs;
    r.name = name;
    r.style = style;
    r.offset = offset;
    return r;
}

// "M", "L", "C" and "E" per edge record of a glyph.
QByteArray shapeOf(const GlyphShape *glyph)
{
    QByteArray out;
    for (int i = 0; i < glyph->edges.size(); ++i) {
        SwfItem *item = glyph->edges.at(i);
        if (auto *s = dynamic_cast<ShapeSetup *>(item))
            out += s->isEnd() ? 'E' : 'M';
        else if (dynamic_cast<LineTo *>(item))
            out += 'L';
        else
            out += 'C';
    }
    return out;
}

QString printable(QChar from, QChar to)
{
    QString s;
    for (char16_t c = from.unicode(); c <= to.unicode(); ++c)
        s += QChar(c);
    return s;
}
} // namespace

class TestSwfGlyphImport : public QObject
{
    Q_OBJECT
private slots:
    void codesAreSortedAndFiltered_data()
    {
        QTest::addColumn<QString>("glyphs");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("sorted") << QStringLiteral("ba") << QList<int>{97, 98};
        QTest::newRow("duplicates stay") << QStringLiteral("aba") << QList<int>{97, 97, 98};
        QTest::newRow("beyond 16 bits skipped") << (QStringLiteral("a") + QString::fromUcs4(U"\U0001F600")) << QList<int>{97};
        QTest::newRow("control characters skipped") << QStringLiteral("a\x01\x1f") << QList<int>{97};
        QTest::newRow("empty") << QString() << QList<int>{};
    }
    void codesAreSortedAndFiltered()
    {
        QFETCH(QString, glyphs);
        QFETCH(QList<int>, codes);
        QCOMPARE(GlyphImport::codesOf(request(glyphs)), codes);
    }

    void fontRecord()
    {
        int ascent = 0;
        const auto font = GlyphImport::importFont(request(QStringLiteral("ba")), &ascent);
        QCOMPARE(font->glyphCount, uint16_t(2));
        QCOMPARE(font->glyphs.count(), 2);
        QCOMPARE(font->glyphs.map(0), 97);
        QCOMPARE(font->glyphs.map(1), 98);
        QVERIFY(font->hasLayout && font->wideGlyphOffsets && font->wideMap);
        QVERIFY(!font->bold && !font->italic);
        QCOMPARE(font->name, QByteArray("DejaVu%20Sans"));

        QFont reference(QStringLiteral("DejaVu Sans"));
        reference.setPixelSize(1024);
        const QFontMetricsF metrics(reference);
        QCOMPARE(int(font->ascent), int(metrics.ascent()));
        QCOMPARE(ascent, int(metrics.ascent()));
        QCOMPARE(int(font->descent), int(metrics.descent()));
        QCOMPARE(font->advance.size(), 2);
        QCOMPARE(int(font->advance.itemAs<Short>(0)->value), int(metrics.horizontalAdvance(QStringLiteral("a"))));
        QCOMPARE(int(font->advance.itemAs<Short>(1)->value), int(metrics.horizontalAdvance(QStringLiteral("b"))));
        // Bounds in em units with y downwards: "b" rises above the baseline.
        const Rectangle *b = font->bounds.itemAs<Rectangle>(1);
        QVERIFY(b->top < -600 && b->bottom >= 0 && b->left >= 0 && b->right > b->left);
    }

    void styleRequests_data()
    {
        QTest::addColumn<QByteArray>("style");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("plain") << QByteArray() << false << false;
        QTest::newRow("bold italic") << QByteArray("@bi") << true << true;
        QTest::newRow("italic") << QByteArray("@i") << false << true;
        QTest::newRow("bold") << QByteArray("@b") << true << false;
    }
    void styleRequests()
    {
        QFETCH(QByteArray, style);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const GlyphImport::Request r = request(QStringLiteral("a"), "Liberation%20Serif", style);
        const QFont font = GlyphImport::requestedFont(r);
        QCOMPARE(font.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(font.pixelSize(), 1024);
        QCOMPARE(font.weight(), bold ? QFont::Bold : QFont::Normal);
        QCOMPARE(font.style(), italic ? QFont::StyleItalic : QFont::StyleNormal);
        const auto record = GlyphImport::importFont(r);
        QCOMPARE(record->bold, bold);
        QCOMPARE(record->italic, italic);
    }

    void outlines()
    {
        const auto font = GlyphImport::importFont(request(QStringLiteral("o l")));
        // Sorted: blank, "l", "o".
        QCOMPARE(shapeOf(font->glyphs.glyph(0)), QByteArray("ME"));
        const auto *blankMove = font->glyphs.glyph(0)->edges.itemAs<ShapeSetup>(0);
        QCOMPARE(blankMove->x, 0);
        QCOMPARE(blankMove->y, 0);
        const Rectangle *blankBounds = font->bounds.itemAs<Rectangle>(0);
        QCOMPARE(QList<int>({blankBounds->left, blankBounds->right, blankBounds->top, blankBounds->bottom}), QList<int>({0, 0, 0, 0}));

        // Two contours: two moves, both with fill style 0 = 1, and the end record.
        const QByteArray o = shapeOf(font->glyphs.glyph(2));
        QCOMPARE(o.count('M'), 2);
        QVERIFY(o.endsWith('E'));
        QVERIFY(o.contains('C'));
        for (int i = 0; i < font->glyphs.glyph(2)->edges.size(); ++i) {
            auto *s = dynamic_cast<ShapeSetup *>(font->glyphs.glyph(2)->edges.at(i));
            if (s && !s->isEnd()) {
                QVERIFY(s->hasFillStyle0);
                QCOMPARE(s->fillStyle0, 1u);
                QVERIFY(!s->hasFillStyle1 && !s->hasLineStyle);
            }
        }
    }

    void symbolOffset()
    {
        const auto font = GlyphImport::importFont(request(QStringLiteral("a"), "DejaVu%20Sans", "", -61440));
        QCOMPARE(font->glyphs.map(0), 97);
        QFont reference(QStringLiteral("DejaVu Sans"));
        reference.setPixelSize(1024);
        QCOMPARE(int(font->advance.itemAs<Short>(0)->value),
                 int(QFontMetricsF(reference).horizontalAdvance(QString(QChar(char16_t(61537))))));
    }

    // Measuring only the pairs of the font's kerning tables gives what
    // measuring every pair gives.
    void quickKerningEqualsExhaustive_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans");
        QTest::newRow("DejaVu Serif") << QStringLiteral("DejaVu Serif");
        QTest::newRow("Liberation Sans") << QStringLiteral("Liberation Sans");
        QTest::newRow("Liberation Serif") << QStringLiteral("Liberation Serif");
    }
    void quickKerningEqualsExhaustive()
    {
        QFETCH(QString, family);
        GlyphImport::Request r = request(printable(u'!', u'~') + printable(u'\u00c0', u'\u00ff') + QStringLiteral("\u0391\u0392\u0416\u0436"),
                                         QUrl::toPercentEncoding(family));
        const QFont font = GlyphImport::requestedFont(r);
        const QList<int> codes = GlyphImport::codesOf(r);
        const QList<GlyphImport::KerningPair> quick = GlyphImport::kerning(font, codes);
        const QList<GlyphImport::KerningPair> all = GlyphImport::kerning(font, codes, true);
        QVERIFY(!all.isEmpty());
        for (const auto &p : all)
            if (!quick.contains(p))
                qWarning("missing %x %x %d", p.first, p.second, p.adjustment);
        QCOMPARE(quick.size(), all.size());
        QVERIFY(quick == all);
        // "AV" is kerned tighter in every one of them.
        bool av = false;
        for (const auto &p : quick)
            av = av || (p.first == 'A' && p.second == 'V' && p.adjustment < 0);
        QVERIFY(av);
    }

    void filterKeepsOnlyWhatXmlHolds()
    {
        const QString text = QStringLiteral("a\tb\x01") + QChar(0xD800) + QStringLiteral("c") + QChar(0xFFFE)
                             + QString::fromUcs4(U"\U0001F600") + QChar(0xDC00);
        QCOMPARE(GlyphFilter::xmlSafe(text), QStringLiteral("a\tbc") + QString::fromUcs4(U"\U0001F600"));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestSwfGlyphImport test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_swf_glyphimport.moc"
