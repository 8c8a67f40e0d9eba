// Kerning of an imported font as its character count grows: the candidate pairs
// against every pair, for the first characters of a font with many scripts.
#include "swf/compiler/GlyphImport.h"

#include <QGuiApplication>
#include <QRawFont>
#include <QtTest>

namespace {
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
} // namespace

class BenchSwfKerning : public QObject
{
    Q_OBJECT
private slots:
    void kerning_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("exhaustive");
        for (int count : {250, 500, 1000, 2000, 3000})
            QTest::addRow("candidates, %d characters", count) << count << false;
        for (int count : {250, 500, 1000})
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
        QCOMPARE(codes.size(), count);
        QList<GlyphImport::KerningPair> pairs;
        QBENCHMARK_ONCE {
            pairs = GlyphImport::kerning(font, codes, exhaustive);
        }
        QVERIFY(!pairs.isEmpty());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    BenchSwfKerning bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_swf_kerning.moc"
