#include "swf/compiler/GlyphFilter.h"
#include "swf/compiler/GlyphImport.h"
#include "swf/records/FontTextTags.h"
#include "swf/records/LineTo.h"
#include "swf/records/TextStructures.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>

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

// DejaVu Sans renamed "DejaVu Kern", with its legacy "kern" table hidden (its tag
// renamed in the table directory): its kerning then comes only from the glyph
// classes of its "GPOS" pair adjustments. Empty when the font is not there.
QString classKernedFamily()
{
    static const QString family = [] {
        QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        QByteArray data = file.readAll();
        if (data.size() < 12)
            return QString();
        const int tables = (uchar(data[4]) << 8) | uchar(data[5]);
        for (int i = 0; i < tables && 12 + 16 * i + 4 <= data.size(); ++i) {
            if (data.mid(12 + 16 * i, 4) == "kern")
                data[12 + 16 * i] = 'x';
        }
        data.replace("DejaVu Sans", "DejaVu Kern");
        const QString wide = QStringLiteral("DejaVu Sans"), renamed = QStringLiteral("DejaVu Kern");
        QByteArray from, to;
        for (qsizetype i = 0; i < wide.size(); ++i) {
            from += char(wide.at(i).unicode() >> 8) + QByteArray(1, char(wide.at(i).unicode() & 0xFF));
            to += char(renamed.at(i).unicode() >> 8) + QByteArray(1, char(renamed.at(i).unicode() & 0xFF));
        }
        data.replace(from, to);
        const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(data));
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

// The font set the test runs with (cmake/PavolineTest.cmake): "pinned", the
// pinned set with one more font ("droid", "noto"), or "machine".
QByteArray fontSet()
{
    const QByteArray set = qgetenv("PAVOLINE_TEST_FONT_SET");
    return set.isEmpty() ? QByteArrayLiteral("pinned") : set;
}

// The family of the font that draws the character alone with the font.
QString drawingFamily(const QFont &font, int code)
{
    QTextLayout layout(QString(QChar(char16_t(code))), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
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

    // Measuring only the candidate pairs gives what measuring every pair gives,
    // where the font's kerning tables name the pairs and where shaping changes
    // the widths without them: composition with marks, joining forms, marks that
    // lose their width, characters taking their neighbour's script or fallback
    // font, mirrored signs, characters no font draws, the engine's length
    // separator. Each row names one pair that its ranges exist for, with the
    // font set it was chosen in. The rows also run with the pinned set plus a
    // font that many machines have (Droid Sans Fallback, Noto CJK), and with
    // the machine's own fonts (test_swf_glyphimport_droid, _noto, _machine):
    // quick and exhaustive agree whatever draws the characters, and the rows of
    // a set also check which font draws their first character.
    void quickKerningEqualsExhaustive_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("glyphs");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("drawnBy"); // draws `first`; empty: the row is the pinned set's
        QTest::addColumn<bool>("ownSet"); // the row was chosen in the set the test runs with
        const bool pinned = fontSet() == "pinned";
        const QString none;
        QTest::newRow("kerning table, Latin and Latin-1")
            << QStringLiteral("DejaVu Sans") << printable(u'!', u'~') + printable(u'\u00a0', u'\u00ff') << int('A') << int('V') << none << pinned;
        QTest::newRow("glyph classes of the pair adjustments only")
            << classKernedFamily() << printable(u'!', u'~') + printable(u'\u00a0', u'\u00ff') << int('A') << int('V') << none << pinned;
        QTest::newRow("kerning table, Cyrillic")
            << QStringLiteral("Liberation Serif") << printable(u'\u0400', u'\u045f') << 0x0413 << 0x0430 << none << pinned;
        QTest::newRow("base composed with a combining mark")
            << QStringLiteral("DejaVu Sans")
            << printable(u'A', u'Z') + printable(u'a', u'z') + printable(u'\u01a0', u'\u01b0') + printable(u'\u0300', u'\u031f')
            << int('O') << 0x031B << none << pinned;
        QTest::newRow("Greek with breathings and accents")
            << QStringLiteral("DejaVu Serif") << printable(u'\u0370', u'\u03ff') + printable(u'\u0300', u'\u0345') << 0x0395 << 0x0300 << none << pinned;
        QTest::newRow("Arabic joining forms and marks")
            << QStringLiteral("DejaVu Sans") << printable(u'\u0600', u'\u06ff') << 0x0620 << 0x0622 << none << pinned;
        QTest::newRow("Arabic ligature in a monospaced font")
            << QStringLiteral("DejaVu Sans Mono") << printable(u'\u0621', u'\u0652') << 0x0644 << 0x0622 << none << pinned;
        QTest::newRow("Arabic drawn by a fallback font")
            << QStringLiteral("Liberation Sans") << printable(u' ', u'@') + printable(u'\u0620', u'\u0652') << 0x0626 << 0x0622 << none << pinned;
        QTest::newRow("mark beside a character that normalisation replaces")
            << QStringLiteral("Liberation Sans") << printable(u'\u0370', u'\u03ff') + printable(u'\u0591', u'\u05f4') << 0x0374 << 0x0591 << none << pinned;
        QTest::newRow("tone letters, N'Ko marks and punctuation")
            << QStringLiteral("DejaVu Sans") << printable(u'\u02e5', u'\u02e9') + printable(u'\u07c0', u'\u07ff') + printable(u'\u2000', u'\u206f')
            << 0x02E5 << 0x02E6 << none << pinned;
        QTest::newRow("marks that take width before letters of other scripts")
            << QStringLiteral("DejaVu Sans")
            << printable(u'A', u'Z') + printable(u'\u0400', u'\u0489') + printable(u'\u05d0', u'\u05ea') + printable(u'\u0620', u'\u064a')
                   + printable(u'\u07c0', u'\u07ff')
            << 0x07EB << 0x07F8 << none << pinned;
        QTest::newRow("mirrored sign next to right-to-left letters")
            << QStringLiteral("DejaVu Sans") << printable(u'(', u')') + printable(u'\u05d0', u'\u05ea') + printable(u'\u1680', u'\u169f')
            << 0x05D0 << 0x169B << none << pinned;
        QTest::newRow("script drawn by no font, and punctuation")
            << QStringLiteral("DejaVu Serif") << printable(u'\u0700', u'\u074f') + printable(u'\u2000', u'\u202f') << 0x0700 << 0x070E << none << pinned;
        // A letter of its own script that no font draws keeps its stand-in beside
        // anything, but what follows it can take its script and be drawn as
        // that script's stand-in too: marks of any script, private-use characters.
        QTest::newRow("Hangul drawn by no font, then marks of another script")
            << QStringLiteral("DejaVu Serif") << printable(u'\uac00', u'\uac1f') + printable(u'\u064b', u'\u065f') << 0xAC02 << 0x065A << none << pinned;
        QTest::newRow("Gujarati drawn by no font, then private-use characters")
            << QStringLiteral("DejaVu Sans Mono") << printable(u'\u0a85', u'\u0a95') + printable(u'\uf400', u'\uf42f') << 0x0A86 << 0xF400 << none << pinned;
        QTest::newRow("Devanagari drawn by no font, then a Hebrew point")
            << QStringLiteral("DejaVu Sans") << printable(u'\u0904', u'\u0939') + printable(u'\u05b0', u'\u05bd') + QChar(0xFB1E) << 0x0904
            << 0xFB1E << none << pinned;
        QTest::newRow("Malayalam drawn by no font, dot reph before a consonant")
            << QStringLiteral("Liberation Sans") << printable(u'\u0d05', u'\u0d3a') + QChar(0x0D4E) << 0x0D4E << 0x0D15 << none << pinned;
        QTest::newRow("C1 controls and the length separator")
            << QStringLiteral("Liberation Mono") << printable(u'A', u'Z') + printable(QChar(0x80), QChar(0x9f)) << 0x009C << int('A') << none << pinned;
        // A font that draws what the pinned set draws with no font: the marks of
        // another script that follow take its script, and that script's
        // fallback font draws them.
        if (fontSet() == "droid") {
            QTest::newRow("Hangul drawn by Droid Sans Fallback, then marks of another script")
                << QStringLiteral("DejaVu Serif") << printable(u'\uac00', u'\uac1f') + printable(u'\u064b', u'\u065f') << 0xAC00 << 0x065A
                << QStringLiteral("Droid Sans Fallback") << true;
            QTest::newRow("Han drawn by Droid Sans Fallback, with CJK punctuation, Hangul tone marks and Latin marks")
                << QStringLiteral("DejaVu Sans") << printable(u'\u3000', u'\u303f') + printable(u'\u4e00', u'\u4e3f') + printable(u'\u0300', u'\u0318')
                << 0x4E00 << 0x302E << QStringLiteral("Droid Sans Fallback") << true;
        }
        if (fontSet() == "noto") {
            QTest::newRow("Hangul drawn by Noto Sans CJK, then marks of another script")
                << QStringLiteral("DejaVu Serif") << printable(u'\uac00', u'\uac1f') + printable(u'\u064b', u'\u065f') << 0xAC00 << 0x065A
                << QStringLiteral("Noto Serif CJK KR") << true;
            QTest::newRow("kana and Han drawn by Noto Sans CJK, with voicing marks and punctuation")
                << QStringLiteral("Liberation Sans") << printable(u'\u3000', u'\u303f') + printable(u'\u3041', u'\u309f') + printable(u'\u4e00', u'\u4e1f')
                << 0x3041 << 0x3001 << QStringLiteral("Noto Sans CJK JP") << true;
        }
    }
    void quickKerningEqualsExhaustive()
    {
        QFETCH(QString, family);
        QFETCH(QString, glyphs);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, drawnBy);
        QFETCH(bool, ownSet);
        const GlyphImport::Request r = request(glyphs, QUrl::toPercentEncoding(family));
        const QFont font = GlyphImport::requestedFont(r);
        QVERIFY2(QFontInfo(font).family() == family, qPrintable(family + QStringLiteral(" is not installed (scripts/install-deps)")));
        if (!drawnBy.isEmpty()) {
            const QString drawing = drawingFamily(font, first);
            QVERIFY2(drawing == drawnBy, qPrintable(drawnBy + QStringLiteral(" does not draw the row's first character, ") + drawing
                                                    + QStringLiteral(" does (scripts/install-deps --test installs it)")));
        }
        const QList<int> codes = GlyphImport::codesOf(r);
        const QList<GlyphImport::KerningPair> quick = GlyphImport::kerning(font, codes);
        const QList<GlyphImport::KerningPair> all = GlyphImport::kerning(font, codes, true);
        for (const auto &p : all) {
            if (!quick.contains(p))
                qWarning("missing pair %04x %04x (%d)", p.first, p.second, p.adjustment);
        }
        QCOMPARE(quick.size(), all.size());
        QVERIFY(quick == all);
        const bool witnessed = std::any_of(all.begin(), all.end(), [&](const GlyphImport::KerningPair &p) {
            return p.first == first && p.second == second;
        });
        // Other fonts may draw the characters a row was chosen for otherwise.
        if (ownSet && !witnessed) {
            QStringList pairs;
            for (const auto &p : all)
                pairs.append(QString::number(p.first, 16) + QLatin1Char(' ') + QString::number(p.second, 16));
            QFAIL(qPrintable(QStringLiteral("the ranges no longer hold the pair they were chosen for; they hold ") + pairs.mid(0, 40).join(u',')));
        }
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
