// Colouring one very long line of short PHP regions and comments, as a pasted
// minified page makes it: the time grows with the line's length (exponent
// printed; about 1 is linear), and the interface thread's stall is printed
// beside it.
#include "BenchmarkSizes.h"
#include "InterfaceStall.h"

#include "widgets/code/HTMLSyntaxHighlighter.h"

#include <QElapsedTimer>
#include <QTextDocument>
#include <QtTest>

class BenchHighlighter : public QObject
{
    Q_OBJECT
private slots:
    void oneLongLine();
};

void BenchHighlighter::oneLongLine()
{
    double lastSize = 0;
    double lastMs = 0;
    for (int regions : benchmarkSizes({ 2000, 10000 }, { 50000 })) {
        QString line;
        for (int i = 0; i < regions; ++i)
            line += i % 2 ? QStringLiteral("<?$v%1?>").arg(i) : QStringLiteral("<!--%1-->").arg(i);
        // The same text without colouring first: laying out one long line
        // has its own cost, which the colouring's figure leaves out.
        double plainMs = 0;
        {
            QTextDocument plain;
            plain.documentLayout();
            QElapsedTimer timer;
            timer.start();
            plain.setPlainText(line);
            QCoreApplication::processEvents();
            plainMs = timer.nsecsElapsed() / 1e6;
        }
        QTextDocument doc;
        doc.documentLayout();
        HTMLSyntaxHighlighter highlighter(&doc);
        InterfaceStallRecorder stall;
        stall.start();
        QElapsedTimer timer;
        timer.start();
        doc.setPlainText(line);
        QCoreApplication::processEvents();
        const double ms = qMax(0.1, timer.nsecsElapsed() / 1e6 - plainMs);
        stall.stop();
        QVERIFY(doc.firstBlock().layout()->formats().size() >= regions);
        QString row = QStringLiteral("%1 regions, %2 characters: colouring %3 ms (layout alone %4 ms), longest stall %5 ms")
                          .arg(regions).arg(line.size()).arg(ms, 0, 'f', 1).arg(plainMs, 0, 'f', 1)
                          .arg(stall.longestStallMs());
        if (lastSize > 0)
            row += QStringLiteral(", exponent %1").arg(growthExponent(lastSize, lastMs, line.size(), ms), 0, 'f', 2);
        qInfo().noquote() << row;
        lastSize = line.size();
        lastMs = ms;
    }
}

QTEST_MAIN(BenchHighlighter)
#include "bench_highlighter.moc"
