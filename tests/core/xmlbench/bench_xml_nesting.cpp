// Reading hostile nesting: a document nested far beyond the bound is refused in
// time that does not grow with its depth (the DOM parser would take minutes at
// 100,000 levels), and the documents within the bound are read in time that
// grows with their size, nesting check included.
#include "core/web/HtmlNesting.h"
#include "core/xml/XmlDocumentReading.h"

#include <QDomDocument>
#include <QtTest>

namespace {

// count chains of elements nested depth levels deep, side by side in one root.
QByteArray chains(int count, int depth)
{
    const QByteArray chain = QByteArray("<n>").repeated(depth - 1) + QByteArray("</n>").repeated(depth - 1);
    return "<root>" + chain.repeated(count) + "</root>";
}

void silenceRefusals(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

class BenchXmlNesting : public QObject
{
    Q_OBJECT
private slots:
    void refusedDeepDocument_data()
    {
        QTest::addColumn<int>("depth");
        for (int depth : {10000, 100000, 1000000})
            QTest::addRow("%d levels", depth) << depth;
    }
    void refusedDeepDocument()
    {
        QFETCH(int, depth);
        const QByteArray bytes = chains(1, depth);
        const QtMessageHandler previous = qInstallMessageHandler(silenceRefusals);
        QDomDocument document;
        bool read = true;
        QBENCHMARK {
            read = XmlDocumentReading::parse(bytes, document);
        }
        qInstallMessageHandler(previous);
        QVERIFY(!read);
    }

    // The same for HTML (the manual's pages): the check alone, as it runs
    // before the page reaches Qt's HTML reader.
    void refusedDeepHtml_data() { refusedDeepDocument_data(); }
    void refusedDeepHtml()
    {
        QFETCH(int, depth);
        const QString html = QStringLiteral("<div>").repeated(depth) + QStringLiteral("</div>").repeated(depth);
        bool within = true;
        QBENCHMARK {
            within = HtmlNesting::withinBound(html);
        }
        QVERIFY(!within);
    }

    // Pages as large, within the bound: 1, 10 and 100 chains of 1,000 levels.
    void htmlAtTheBound_data() { documentAtTheBound_data(); }
    void htmlAtTheBound()
    {
        QFETCH(int, count);
        const QString chain = QStringLiteral("<div>").repeated(HtmlNesting::maximumDepth)
                              + QStringLiteral("</div>").repeated(HtmlNesting::maximumDepth);
        const QString html = chain.repeated(count);
        bool within = false;
        QBENCHMARK {
            within = HtmlNesting::withinBound(html);
        }
        QVERIFY(within);
    }

    // The check's hardest pages within the bound: under 999 open elements, a
    // list item whose like stands open outside the list and an end tag of
    // nothing open, 1,000, 10,000 and 100,000 times (13 KB to 1.3 MB). Each
    // tag finds what it closes without walking the open elements.
    void htmlTagsUnderTheBound_data()
    {
        QTest::addColumn<int>("count");
        for (int count : {1, 10, 100})
            QTest::addRow("%d,000 times", count) << count;
    }
    void htmlTagsUnderTheBound()
    {
        QFETCH(int, count);
        const QString html = QStringLiteral("<li><ul>") + QStringLiteral("<span>").repeated(HtmlNesting::maximumDepth - 3)
                             + QStringLiteral("<li></li></b>").repeated(1000 * count);
        bool within = false;
        QBENCHMARK {
            within = HtmlNesting::withinBound(html);
        }
        QVERIFY(within);
    }

    // Documents at the bound, 1, 10 and 100 chains of 1,000 levels (7 KB to 700 KB).
    void documentAtTheBound_data()
    {
        QTest::addColumn<int>("count");
        for (int count : {1, 10, 100})
            QTest::addRow("%d chains", count) << count;
    }
    void documentAtTheBound()
    {
        QFETCH(int, count);
        const QByteArray bytes = chains(count, XmlDocumentReading::maximumDepth);
        QDomDocument document;
        bool read = false;
        QBENCHMARK {
            read = XmlDocumentReading::parse(bytes, document);
        }
        QVERIFY(read);
    }
};

QTEST_MAIN(BenchXmlNesting)
#include "bench_xml_nesting.moc"
