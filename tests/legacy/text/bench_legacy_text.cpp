// Growth of the conversion of a previous-format rich text with the size of
// its text: markup to HTML, link and size rewriting, layout in a
// QTextDocument and the text component's markup, on 64 KB, 256 KB and 1 MB.
#include "components/text/TmsrlDataText.h"
#include "legacy/text/WebCompRichTextData.h"

#include <QtTest>

namespace {

QString richTextComponent(int bytes)
{
    const QString run = QStringLiteral(
        "<font STYLE=\"font-weight:bold;font-size:16px;color:ff0000;font-family:Arial;\">Some bold words "
        "</font><a href=\"0\"><font STYLE=\"font-size:13px;color:0000ff;font-family:Arial;\">a link</font></a>"
        "<font STYLE=\"font-size:13px;color:000000;font-family:Arial;\"> and plain text after it</font><br>");
    QString markup = QStringLiteral("<div align=\"left\">");
    while (markup.size() < bytes)
        markup += run;
    markup += QStringLiteral("</div>");
    return QStringLiteral("<OBJECT type=\"WebCompRichTextData\"><rect x=\"0\" y=\"0\" width=\"500\" height=\"400\"/>"
                          "<data_depend_lang><OBJECT type=\"LanguageDependantDataRichText\"><lang val=\"en\"/>"
                          "<rt_data><links><OBJECT><url val=\"page2\"/><type val=\"1\"/></OBJECT></links>"
                          "<text val=\"%1\"/></rt_data></OBJECT></data_depend_lang></OBJECT>")
        .arg(markup.toHtmlEscaped());
}

} // namespace

class BenchLegacyText : public QObject
{
    Q_OBJECT
private slots:
    void convertRichText_data()
    {
        QTest::addColumn<int>("bytes");
        for (int kb : {64, 256, 1024})
            QTest::addRow("%d KB", kb) << kb * 1024;
    }
    void convertRichText()
    {
        QFETCH(int, bytes);
        WebCompRichTextData legacy;
        QVERIFY(legacy.fromXml(richTextComponent(bytes), QStringLiteral("OBJECT")));
        QBENCHMARK {
            std::unique_ptr<XmlMapping> text = legacy.convert(2.5);
            QVERIFY(text);
        }
    }
};

QTEST_MAIN(BenchLegacyText)
#include "bench_legacy_text.moc"
