#include "swf/compiler/SwfConverter.h"

#include <QTemporaryDir>
#include <QtTest>

// Without a GUI application there is no font engine: a description that embeds
// a font fails cleanly, one without fonts still compiles.
class TestSwfHeadless : public QObject
{
    Q_OBJECT
private slots:
    void fontsNeedTheFontEngine()
    {
        QTemporaryDir dir;
        SwfConverter &converter = SwfConverter::instance();
        QCOMPARE(converter.convert(QStringLiteral("<movie><font import=\"\" name=\"DejaVu%20Sans\" glyphs=\"a\"/></movie>"),
                                   dir.filePath(QStringLiteral("a.swf"))),
                 -1);
        QVERIFY(converter.logText().endsWith(QStringLiteral("ERROR: transformation failed.\n")));
        QCOMPARE(converter.convert(QStringLiteral("<movie/>"), dir.filePath(QStringLiteral("b.swf"))), 0);
    }
};

QTEST_GUILESS_MAIN(TestSwfHeadless)
#include "test_swf_headless.moc"
