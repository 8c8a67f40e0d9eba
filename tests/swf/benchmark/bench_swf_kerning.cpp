// Kerning of an imported font as its character count grows: the candidate pairs
// against every pair, for the first characters of a font with many scripts.
// With PAVOLINE_KERNING_SWEEP=N it also compares the candidate walk with the
// walk over every pair on N random character sets (PAVOLINE_KERNING_SWEEP_SEED
// chooses them), under whatever fonts the run has (FONTCONFIG_FILE).
#include "BenchmarkSizes.h"
#include "swf/compiler/GlyphImport.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRawFont>
#include <QUrl>
#include <QtTest>

namespace {
// Walks the code points upwards from 0x21 and keeps those the font itself has a glyph for, so the
// codes come out ascending and without duplicates. A font with too few characters gives a shorter
// list than asked for, and the caller has to check the size.
QList<int> firstCodes(const QFont &font, int count)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QList<int> codes;
    for (char16_t c = 0x21; c < 0xFFF0 && codes.size() < count; ++c) {
        if (QChar(c).isPrint() && !QChar(c).isSurrogate() && raw.supportsCharacter(QChar(c)))
            codes.append(c);
    }
    return codes;
}
// About 500 characters from 12 random runs of 128 code points: one of combining
// marks, one of punctuation, one of private use, nine anywhere outside the
// surrogates (many hold unassigned code points), 42 characters from each.
QString randomSet(QRandomGenerator &random, QStringList &blocks)
{
    static const QList<char16_t> markBlocks = {0x0300, 0x0480, 0x0580, 0x0600, 0x0900, 0x0E00, 0x1A80, 0x1DC0, 0x20D0, 0x3080, 0xFE00};
    static const QList<char16_t> punctuationBlocks = {0x2000, 0x2E00, 0x3000, 0xFF00, 0x2300, 0x00A0};
    QList<char16_t> starts;
    starts.append(markBlocks.at(random.bounded(int(markBlocks.size()))));
    starts.append(punctuationBlocks.at(random.bounded(int(punctuationBlocks.size()))));
    // 0x1900 / 128 is 50, so the start runs from 0xE000 to 0xF880 and the last run ends at 0xF8FF,
    // the end of the private use area.
    starts.append(char16_t(0xE000 + 128 * random.bounded(0x1900 / 128)));
    while (starts.size() < 12) {
        // There are 512 possible starts, up to 0xFF80. Starts are multiples of 128, so a run
        // beginning at 0xD780 ends at 0xD7FF and can't reach into the surrogates; checking the
        // start is enough. A rejected start is drawn again until there are twelve.
        const auto start = char16_t(128 * random.bounded(0x10000 / 128));
        if (start < 0xD800 || start > 0xDFFF)
            starts.append(start);
    }
    QString glyphs;
    for (char16_t start : std::as_const(starts)) {
        blocks.append(QString::number(start, 16));
        // Characters are drawn with replacement, so the 504 drawn may hold duplicates.
        for (int i = 0; i < 42; ++i)
            glyphs += QChar(char16_t(start + random.bounded(128)));
    }
    return glyphs;
}
} // namespace

class BenchSwfKerning : public QObject
{
    Q_OBJECT
private slots:
    void kerning_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("exhaustive");
        for (int count : benchmarkSizes({250, 500, 1000, 2000, 3000}, {}))
            QTest::addRow("candidates, %d characters", count) << count << false;
        // The work of this walk grows with the square of the count: 3000 characters would take
        // about nine times as long as the 1000 here.
        for (int count : benchmarkSizes({250, 500, 1000}, {}))
            QTest::addRow("every pair, %d characters", count) << count << true;
    }
    void kerning()
    {
        QFETCH(int, count);
        QFETCH(bool, exhaustive);
        GlyphImport::Request request;
        request.name = "DejaVu%20Sans";
        const QFont font = GlyphImport::requestedFont(request);
        const QList<int> codes = firstCodes(font, count);
        // A substituted font with fewer characters would time a smaller set than the row's name
        // says, so it fails here.
        QCOMPARE(codes.size(), count);
        QList<GlyphImport::KerningPair> pairs;
        QBENCHMARK_ONCE {
            pairs = GlyphImport::kerning(font, codes, exhaustive);
        }
        QVERIFY(!pairs.isEmpty());
    }

    void randomSets()
    {
        // An unset or non-numeric variable reads as 0, which skips the test.
        const int sets = qEnvironmentVariableIntValue("PAVOLINE_KERNING_SWEEP");
        if (sets <= 0)
            QSKIP("PAVOLINE_KERNING_SWEEP=N compares the two walks on N random sets");
        // Without the variable the seed is 0, so repeated runs draw the same sets.
        const quint32 seed = quint32(qEnvironmentVariableIntValue("PAVOLINE_KERNING_SWEEP_SEED"));
        QRandomGenerator random(seed);
        const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono"),
                                      QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Mono")};
        int equal = 0;
        qint64 quickMs = 0, exhaustiveMs = 0;
        // PAVOLINE_KERNING_SWEEP_ONLY=N1,N2 compares only those sets of the sweep.
        QList<int> only;
        // Entries count from 0, as in the warning below. Text that is no number becomes 0 and so
        // selects the first set.
        for (const QString &n : qEnvironmentVariable("PAVOLINE_KERNING_SWEEP_ONLY").split(u',', Qt::SkipEmptyParts))
            only.append(n.toInt());
        int compared = 0;
        for (int set = 0; set < sets; ++set) {
            QStringList blocks;
            // The set is drawn before the filter is asked, because skipping the draw would shift
            // the generator and give the later sets other characters than in the full sweep.
            const QString glyphs = randomSet(random, blocks);
            if (!only.isEmpty() && !only.contains(set))
                continue;
            ++compared;
            GlyphImport::Request request;
            // The families take turns by set number: set 7 gets 7 % 5 = 2, DejaVu Sans Mono. The
            // request expects the name percent-encoded.
            request.name = QUrl::toPercentEncoding(families.at(set % families.size()));
            request.glyphs = glyphs;
            const QFont font = GlyphImport::requestedFont(request);
            const QList<int> codes = GlyphImport::codesOf(request);
            QElapsedTimer clock;
            clock.start();
            const QList<GlyphImport::KerningPair> quick = GlyphImport::kerning(font, codes);
            // restart() returns the time of the first walk and sets the clock to zero for the
            // second.
            quickMs += clock.restart();
            const QList<GlyphImport::KerningPair> all = GlyphImport::kerning(font, codes, true);
            exhaustiveMs += clock.elapsed();
            // List equality includes the order, so the same pairs in another order count as a
            // difference, with an empty list of missing pairs.
            if (quick == all) {
                ++equal;
                continue;
            }
            QStringList missing;
            for (const auto &p : all) {
                if (!quick.contains(p))
                    missing.append(QStringLiteral("%1 %2").arg(p.first, 4, 16, QLatin1Char('0')).arg(p.second, 4, 16, QLatin1Char('0')));
            }
            qWarning("set %d (%s, %d characters, blocks %s): %d pairs against %d; missing %s", set,
                     qPrintable(families.at(set % families.size())), int(codes.size()), qPrintable(blocks.join(u' ')), int(quick.size()),
                     int(all.size()), qPrintable(missing.mid(0, 12).join(QStringLiteral(", "))));
        }
        qInfo("%d of %d random sets equal; candidate walk %lld ms, every pair %lld ms", equal, compared, quickMs, exhaustiveMs);
        // Checked after the loop, so that a run reports the differing sets before it fails.
        QCOMPARE(equal, compared);
    }
};

// The application object has to exist before the tests create a QFont.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    BenchSwfKerning bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_swf_kerning.moc"
