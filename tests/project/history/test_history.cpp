/*
 * Checks WebPageHistory, a list of pages with a current position, through its public calls alone.
 * Each row of sequences_data() scripts a run of steps, and sequences() plays them on a fresh
 * history, then compares the entries, the position and the result of the last step. emissions()
 * stands apart from the table because it looks at the signals between the steps.
 */
#include "project/history/WebPageHistory.h"

#include <QSignalSpy>
#include <QTest>

// Steps: "+X" adds X, "<" goes back, ">" goes forward, "-X" deletes X.
class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("lastResult");
        QTest::newRow("three pages") << QStringList{"+A", "+B", "+C"} << QStringList{"A", "B", "C"} << 2 << "";
        QTest::newRow("back then open") << QStringList{"+A", "+B", "+C", "<", "+D"}
                                        << QStringList{"A", "B", "D"} << 2 << "";
        // Adding the page that is already current adds nothing, but the same page further back is
        // no obstacle: the second A follows B and stays, the third is dropped.
        QTest::newRow("only neighbours merge") << QStringList{"+A", "+B", "+A", "+A"}
                                               << QStringList{"A", "B", "A"} << 2 << "";
        // After the step back B is current at index 1. Deleting it moves the position back to A,
        // not forward to C, and the call returns the page that is now current.
        QTest::newRow("delete middle") << QStringList{"+A", "+B", "+C", "<", "-B"}
                                       << QStringList{"A", "C"} << 0 << "A";
        // Both copies of A go. C was current at index 3 with two removed entries before it, so it
        // stays current at index 3 - 2 = 1.
        QTest::newRow("delete repeated") << QStringList{"+A", "+B", "+A", "+C", "-A"}
                                         << QStringList{"B", "C"} << 1 << "C";
        QTest::newRow("delete unknown") << QStringList{"+A", "+B", "-Z"} << QStringList{"A", "B"} << 1 << "B";
        QTest::newRow("delete joins equal neighbours") << QStringList{"+A", "+B", "+A", "-B"}
                                                       << QStringList{"A"} << 0 << "A";
        QTest::newRow("delete everything") << QStringList{"+A", "-A"} << QStringList{} << -1 << "";
        QTest::newRow("back at start") << QStringList{"+A", "<"} << QStringList{"A"} << 0 << "";
        QTest::newRow("forward") << QStringList{"+A", "+B", "<", ">"} << QStringList{"A", "B"} << 1 << "B";
        // Ten entries are kept at most: the eleventh page pushes out P0, and the position stays at
        // the last index, 9.
        QStringList eleven;
        QStringList lastTen;
        for (int i = 0; i < 11; ++i) {
            eleven << QString("+P%1").arg(i);
            if (i > 0)
                lastTen << QString("P%1").arg(i);
        }
        QTest::newRow("eleven pages") << eleven << lastTen << 9 << "";
        // Full history while not at its end: the forward part goes, the current stays.
        QStringList full;
        QStringList kept;
        for (int i = 0; i < 10; ++i)
            full << QString("+P%1").arg(i);
        // The step back makes P8 current, so adding N drops P9. Nine pages and N are ten entries,
        // so P0 is not pushed out.
        full << "<" << "+N";
        for (int i = 0; i < 9; ++i)
            kept << QString("P%1").arg(i);
        kept << "N";
        QTest::newRow("full, not at end") << full << kept << 9 << "";
        QStringList first{"+P0"};
        for (int i = 1; i < 10; ++i)
            first << QString("+P%1").arg(i);
        // Nine steps back lead from index 9 to P0, so the added page replaces all nine pages after
        // it.
        for (int i = 0; i < 9; ++i)
            first << "<";
        first << "+N";
        QTest::newRow("full, at first") << first << QStringList{"P0", "N"} << 1 << "";
    }
    void sequences()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, entries);
        QFETCH(int, position);
        QFETCH(QString, lastResult);
        WebPageHistory history;
        QString result;
        for (const QString &step : steps) {
            // Cleared before each step, so only the last one counts: after an add the result stays
            // empty.
            result.clear();
            if (step.startsWith('+'))
                history.add(step.mid(1));
            else if (step.startsWith('-'))
                result = history.delete_page(step.mid(1));
            else if (step == "<")
                result = history.goPrev();
            else
                result = history.goNext();
        }
        QCOMPARE(history.entries(), entries);
        QCOMPARE(history.position(), position);
        QCOMPARE(result, lastResult);
    }

    void emissions()
    {
        WebPageHistory history;
        QSignalSpy prev(&history, &WebPageHistory::enabledPrev);
        QSignalSpy next(&history, &WebPageHistory::enabledNext);
        QSignalSpy changed(&history, &WebPageHistory::changed);
        history.add("A");
        history.add("B");
        history.add("C");
        QCOMPARE(prev.last().at(0).toBool(), true);
        QCOMPARE(next.last().at(0).toBool(), false);
        // The arguments are the neighbours of the current page, previous then next. C is the last
        // entry, so the second is empty.
        QCOMPARE(changed.last(), QVariantList({"B", ""}));
        QCOMPARE(history.goPrev(), QString("B"));
        QCOMPARE(changed.last(), QVariantList({"A", "C"}));
        QCOMPARE(next.last().at(0).toBool(), true);

        history.clear();
        const int count = int(changed.size());
        history.add("A");
        QCOMPARE(history.goPrev(), QString());
        QCOMPARE(changed.size(), count + 1); // nothing emitted by the refused step
        QCOMPARE(prev.last().at(0).toBool(), false);
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
