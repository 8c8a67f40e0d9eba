// The font road (glyph import, swfml, reading back, sizing and writing) for fonts
// of 100, 1,000 and 3,000 glyphs, and beside it what no road can go below: the
// same glyphs' outlines read from the font engine, compressed and written, and
// that with each pair of the kerning table measured once, since the table holds
// the measured difference of every pair that has one.
//
// Two glyph sets: the first characters DejaVu Sans draws (many scripts, marks
// that lose their width after any character: the kerning table grows faster
// than the glyph count), and a Chinese site's (Latin, punctuation and Han
// characters, which no installed font may draw: then they are drawn as the
// font's stand-in).
#include "swf/compiler/GlyphImport.h"
#include "swf/compiler/SwfConverter.h"

#include <QDataStream>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>


namespace {
const QString family = QStringLiteral("DejaVu Sans");

QString glyphsOf(const QString &set, int count)
{
    QString glyphs;
    if (set == QLatin1String("chinese")) {
        for (char16_t c = 0x21; c < 0x7F; ++c)
            glyphs += QChar(c);
        for (char16_t c = 0x3001; c < 0x3012; ++c)
            glyphs += QChar(c);
        for (char16_t c = 0x4E00; glyphs.size() < count; ++c)
            glyphs += QChar(c);
        return glyphs.left(count);
    }
    QFont font(family);
    font.setPixelSize(1024);
    const QRawFont raw = QRawFont::fromFont(font);
    for (char16_t c = 0x21; c < 0xFFF0 && glyphs.size() < count; ++c) {
        if (QChar(c).isPrint() && !QChar(c).isSurrogate() && raw.supportsCharacter(QChar(c)))
            glyphs += QChar(c);
    }
    return glyphs;
}

QString description(const QString &glyphs)
{
    QString entities;
    for (QChar c : glyphs)
        entities += QStringLiteral("&#%1;").arg(c.unicode());
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<movie version=\"8\" width=\"320\" height=\"240\" framerate=\"25\">\n"
                          "\t<background color=\"#ffffff\" />\n\t<font id=\"font0\" import=\"\" name=\"%1\" glyphs=\"%2\" />\n</movie>")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(family)), entities);
}

GlyphImport::Request request(const QString &glyphs)
{
    GlyphImport::Request r;
    r.name = QUrl::toPercentEncoding(family);
    r.glyphs = glyphs;
    return r;
}

// The outlines of the glyphs, as the font engine gives them, compressed and
// written to a file: bytes written.
qint64 writeOutlines(const QString &glyphs, const QString &path)
{
    QFont font(family);
    font.setPixelSize(1024);
    QByteArray outlines;
    QDataStream stream(&outlines, QIODevice::WriteOnly);
    for (QChar c : glyphs) {
        QPainterPath path;
        path.addText(0, 0, font, QString(c));
        stream << path;
    }
    const QByteArray packed = qCompress(outlines);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    return file.write(packed);
}
} // namespace

class BenchSwfFontRoad : public QObject
{
    Q_OBJECT
private slots:
    void fontLibrary_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("count");
        for (const char *set : {"font order", "chinese"}) {
            for (int count : {100, 1000, 3000})
                QTest::addRow("%s, %d glyphs", set, count) << QString::fromLatin1(set) << count;
        }
    }
    void fontLibrary()
    {
        QFETCH(QString, set);
        QFETCH(int, count);
        const QString glyphs = glyphsOf(set, count);
        QCOMPARE(glyphs.size(), count);
        const QString text = description(glyphs);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("tmsrl_fonts.swf"));
        int result = -1;
        QBENCHMARK_ONCE {
            result = SwfConverter::instance().convert(text, out);
        }
        QCOMPARE(result, 0);
        qInfo("%d glyphs, %lld bytes written", count, QFileInfo(out).size());
    }

    void outlinesCompressedAndWritten_data() { fontLibrary_data(); }
    void outlinesCompressedAndWritten()
    {
        QFETCH(QString, set);
        QFETCH(int, count);
        const QString glyphs = glyphsOf(set, count);
        QCOMPARE(glyphs.size(), count);
        QTemporaryDir dir;
        qint64 written = 0;
        QBENCHMARK_ONCE {
            written = writeOutlines(glyphs, dir.filePath(QStringLiteral("outlines.bin")));
        }
        QVERIFY(written > 0);
    }

    void outlinesAndKerningTable_data() { fontLibrary_data(); }
    void outlinesAndKerningTable()
    {
        QFETCH(QString, set);
        QFETCH(int, count);
        const QString glyphs = glyphsOf(set, count);
        const GlyphImport::Request r = request(glyphs);
        const QFont font = GlyphImport::requestedFont(r);
        const QList<GlyphImport::KerningPair> table = GlyphImport::kerning(font, GlyphImport::codesOf(r));
        QTemporaryDir dir;
        qint64 written = 0;
        double sum = 0;
        QBENCHMARK_ONCE {
            written = writeOutlines(glyphs, dir.filePath(QStringLiteral("outlines.bin")));
            const QFontMetricsF metrics(font);
            QString pair(2, QChar());
            for (const GlyphImport::KerningPair &p : table) {
                pair[0] = QChar(char16_t(p.first));
                pair[1] = QChar(char16_t(p.second));
                sum += metrics.horizontalAdvance(pair);
            }
        }
        QVERIFY(written > 0);
        QVERIFY(table.isEmpty() || sum > 0);
        qInfo("%d glyphs, %d kerning pairs", count, int(table.size()));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    BenchSwfFontRoad bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_swf_fontroad.moc"
