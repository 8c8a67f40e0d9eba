// The font road (glyph import, swfml, reading back, sizing and writing) for fonts
// of 100, 1,000 and 3,000 glyphs, and beside it what no road can go below: the
// same glyphs' outlines read from the font engine, compressed and written.
#include "swf/compiler/SwfConverter.h"

#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtTest>


namespace {
QString glyphsOf(const QString &family, int count)
{
    QFont font(family);
    font.setPixelSize(1024);
    const QRawFont raw = QRawFont::fromFont(font);
    QString glyphs;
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
                          "\t<background color=\"#ffffff\" />\n\t<font id=\"font0\" import=\"\" name=\"DejaVu%20Sans\" glyphs=\"%1\" />\n</movie>")
        .arg(entities);
}
} // namespace

class BenchSwfFontRoad : public QObject
{
    Q_OBJECT
private slots:
    void fontLibrary_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("100 glyphs") << 100;
        QTest::newRow("1000 glyphs") << 1000;
        QTest::newRow("3000 glyphs") << 3000;
    }
    void fontLibrary()
    {
        QFETCH(int, count);
        const QString glyphs = glyphsOf(QStringLiteral("DejaVu Sans"), count);
        QCOMPARE(glyphs.size(), count);
        const QString text = description(glyphs);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("tmsrl_fonts.swf"));
        int result = -1;
        QBENCHMARK_ONCE {
            result = SwfConverter::instance().convert(text, out);
        }
        QCOMPARE(result, 0);
    }

    void outlinesCompressedAndWritten_data() { fontLibrary_data(); }
    void outlinesCompressedAndWritten()
    {
        QFETCH(int, count);
        const QString glyphs = glyphsOf(QStringLiteral("DejaVu Sans"), count);
        QCOMPARE(glyphs.size(), count);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(1024);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("outlines.bin")));
        qint64 written = 0;
        QBENCHMARK_ONCE {
            QByteArray outlines;
            QDataStream stream(&outlines, QIODevice::WriteOnly);
            for (QChar c : glyphs) {
                QPainterPath path;
                path.addText(0, 0, font, QString(c));
                stream << path;
            }
            const QByteArray packed = qCompress(outlines);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                written = file.write(packed);
                file.close();
            }
        }
        QVERIFY(written > 0);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    BenchSwfFontRoad bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_swf_fontroad.moc"
