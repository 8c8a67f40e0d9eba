/*
 * Draws contours with ShapeMaker into a RecordList and compares the integer records that come out.
 * Calls take absolute coordinates, which the maker scales and rounds; lines and curves are stored
 * as deltas, moves as absolute positions. The tests cover the rounding error carried from one edge
 * to the next, the closing of open contours, the conversion of cubics to quadratic curves, and the
 * bounds. A contour runs from moveTo() through its edges to close(), while finish() appends the
 * end record.
 */
#include "swf/compiler/ShapeMaker.h"
#include "swf/core/RecordList.h"
#include "swf/core/SwfMessages.h"
#include "swf/records/LineTo.h"
#include "swf/records/ShapeRecords.h"

#include "SwfMessageCapture.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace swfml;

namespace {
// The edges as text: "M x,y", "L x,y", "C x1,y1,x2,y2", "E".
QStringList describe(const RecordList &edges)
{
    // A record of another type adds no entry, so the list can be shorter than the edges.
    QStringList out;
    for (int i = 0; i < edges.size(); ++i) {
        SwfItem *item = edges.at(i);
        // Moves and the end record share the type ShapeSetup; only isEnd() tells them apart.
        if (auto *s = dynamic_cast<ShapeSetup *>(item))
            out << (s->isEnd() ? QStringLiteral("E") : QStringLiteral("M %1,%2").arg(s->x).arg(s->y));
        else if (auto *l = dynamic_cast<LineTo *>(item))
            out << QStringLiteral("L %1,%2").arg(l->x).arg(l->y);
        else if (auto *c = dynamic_cast<CurveTo *>(item))
            out << QStringLiteral("C %1,%2,%3,%4").arg(c->x1).arg(c->y1).arg(c->x2).arg(c->y2);
    }
    return out;
}
} // namespace

class TestSwfShapeMaker : public QObject
{
    Q_OBJECT
private slots:
    // The move to 0.4 is stored as 0 and leaves 0.4 over. The first line adds 0.4, making 0.8,
    // stored as 1 with -0.2 left; the second makes 0.2, stored as 0. Rounding each delta alone
    // would give 0 both times and lose the distance.
    void roundingCarriesTheError()
    {
        RecordList edges;
        ShapeMaker maker(edges, 1, 1);
        maker.moveTo(0.4, 0);
        maker.lineTo(0.8, 0);
        maker.lineTo(1.2, 0);
        QCOMPARE(describe(edges), QStringList({"M 0,0", "L 1,0", "L 0,0"}));
    }

    void closeAddsTheMissingEdgeOnlyWhenOpen()
    {
        {
            Captured messages;
            RecordList edges;
            ShapeMaker maker(edges, 1, 1);
            maker.moveTo(0, 0);
            maker.lineTo(10, 0);
            maker.lineTo(10, 5);
            maker.close();
            // The last line is the one close() adds, from 10,5 back to the start.
            QCOMPARE(describe(edges), QStringList({"M 0,0", "L 10,0", "L 0,5", "L -10,-5"}));
            // Only the beginning is compared, leaving the rounding error's digits open.
            QVERIFY(messages.err.startsWith("WARNING: shape not closed; closing (10.000000/5.000000).\n"
                                            "DEBUG: accumulated rounding error ("));
        }
        {
            Captured messages;
            RecordList edges;
            ShapeMaker maker(edges, 1, 1);
            maker.moveTo(0, 0);
            maker.lineTo(10, 0);
            maker.lineTo(0, 0);
            maker.close();
            // The move and two lines: close() adds neither an edge nor an end record here.
            QCOMPARE(edges.size(), 3);
            QVERIFY(messages.err.isEmpty());
        }
    }

    void moveAfterCloseIsAbsolute()
    {
        RecordList edges;
        ShapeMaker maker(edges, 1, 1);
        maker.moveTo(100, 100);
        maker.lineTo(200, 100);
        maker.lineTo(100, 100);
        maker.close();
        maker.moveTo(10, 20);
        // Relative to the end of the closed contour it would read -90,-80.
        QCOMPARE(describe(edges).last(), QStringLiteral("M 10,20"));
    }

    // On a straight cubic the end tangents coincide and give no single crossing point for a
    // quadratic control, so it is halved down to the limit: three levels make 2 x 2 x 2 = 8
    // curves.
    void straightCubicSplitsThreeTimes()
    {
        RecordList edges;
        ShapeMaker maker(edges, 1, 1);
        maker.moveTo(0, 0);
        maker.cubicTo(1, 0, 2, 0, 3, 0);
        QCOMPARE(edges.size(), 1 + 8);
        int sum = 0;
        for (int i = 1; i < edges.size(); ++i) {
            auto *c = dynamic_cast<CurveTo *>(edges.at(i));
            QVERIFY(c);
            sum += c->x1 + c->x2;
        }
        // Each piece spans only 0.375, so many deltas round to 0; the carried error still makes
        // them add up to the full 3.
        QCOMPARE(sum, 3);
    }

    void quadraticCubicComesBackInOnePiece()
    {
        // A raised quadratic (control 30,60): its cubic controls are 20,40 and 40,40.
        RecordList edges;
        ShapeMaker maker(edges, 1, 1);
        maker.moveTo(0, 0);
        maker.cubicTo(20, 40, 40, 40, 60, 0);
        // The second pair counts from the control point, not from the curve's start: 30,60 plus
        // 30,-60 ends at 60,0.
        QCOMPARE(describe(edges), QStringList({"M 0,0", "C 30,60,30,-60"}));
    }

    // The points are start, first control, second control and end. Vertical tangents have no
    // finite slope and get rows of their own.
    void tangentIntersection_data()
    {
        QTest::addColumn<QPolygonF>("points");
        QTest::addColumn<QPointF>("expected");
        // Two vertical tangents never meet; the result is the midpoint of start and end.
        QTest::newRow("both tangents vertical") << QPolygonF({{0, 0}, {0, 5}, {4, 5}, {4, 0}}) << QPointF(2, 0);
        // The end tangent falls by 2 per unit of x, so from 4,4 back to x = 0 it reaches 12.
        QTest::newRow("start vertical") << QPolygonF({{0, 0}, {0, 5}, {3, 6}, {4, 4}}) << QPointF(0, 12);
        QTest::newRow("end vertical") << QPolygonF({{0, 0}, {1, 2}, {4, 6}, {4, 4}}) << QPointF(4, 8);
        // Parallel tangents that are not vertical give the end point instead of the midpoint.
        QTest::newRow("parallel") << QPolygonF({{0, 0}, {1, 1}, {3, 3}, {4, 4}}) << QPointF(4, 4);
        QTest::newRow("crossing") << QPolygonF({{0, 0}, {1, 1}, {3, 1}, {4, 0}}) << QPointF(2, 2);
    }
    void tangentIntersection()
    {
        QFETCH(QPolygonF, points);
        QFETCH(QPointF, expected);
        const QPointF q = ShapeMaker::tangentIntersection(points[0], points[1], points[2], points[3]);
        QCOMPARE(q.x(), expected.x());
        QCOMPARE(q.y(), expected.y());
    }

    void boundsFollowMovesAndEnds()
    {
        RecordList edges;
        ShapeMaker maker(edges, 1, 1);
        // Finishing without drawing still writes the end record, but there are no bounds to read.
        maker.finish();
        QVERIFY(!maker.hasBounds());
        QCOMPARE(describe(edges), QStringList({"E"}));

        RecordList more;
        ShapeMaker drawn(more, 0.5, -0.5);
        drawn.moveTo(10, 10);
        drawn.curveTo(100, 100, 20, -40);
        // Bounds are in scaled units: the move lands on 5,-5 and the curve's end on 10,20. The
        // control point, 50,-50 after scaling, does not widen them.
        QCOMPARE(drawn.minX(), 5.0);
        QCOMPARE(drawn.maxX(), 10.0);
        QCOMPARE(drawn.minY(), -5.0);
        QCOMPARE(drawn.maxY(), 20.0);
    }

    // Contours that return exactly to their start need no closing edge, whatever
    // the scale: the carried rounding keeps the integer deltas summing to zero.
    void closedContoursSumToZero()
    {
        // The fixed seed repeats the same contours on each run, so a failure can be reproduced.
        QRandomGenerator random(7);
        for (int round = 0; round < 200; ++round) {
            Captured messages;
            RecordList edges;
            const double scale = 0.01 + random.generateDouble();
            ShapeMaker maker(edges, scale, -scale);
            const double sx = random.bounded(1000.0), sy = random.bounded(1000.0);
            maker.moveTo(sx, sy);
            for (int k = 0; k < 6; ++k) {
                const double x = random.bounded(1000.0), y = random.bounded(1000.0);
                // Six edges give each kind two turns, so the carried error passes between lines,
                // curves and split cubics.
                switch (k % 3) {
                case 0: maker.lineTo(x, y); break;
                case 1: maker.curveTo(random.bounded(1000.0), random.bounded(1000.0), x, y); break;
                default: maker.cubicTo(random.bounded(1000.0), random.bounded(1000.0), random.bounded(1000.0), random.bounded(1000.0), x, y); break;
                }
            }
            // Passes the very same doubles as the move, so close() finds the contour closed and
            // prints no warning.
            maker.lineTo(sx, sy);
            maker.close();
            QVERIFY2(messages.err.isEmpty(), messages.err.constData());
            int sumX = 0, sumY = 0;
            // Starts after the move, whose absolute position is not part of the sum.
            for (int i = 1; i < edges.size(); ++i) {
                if (auto *l = dynamic_cast<LineTo *>(edges.at(i))) {
                    sumX += l->x;
                    sumY += l->y;
                } else if (auto *c = dynamic_cast<CurveTo *>(edges.at(i))) {
                    sumX += c->x1 + c->x2;
                    sumY += c->y1 + c->y2;
                }
            }
            QCOMPARE(sumX, 0);
            QCOMPARE(sumY, 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestSwfShapeMaker)
#include "test_swf_shapemaker.moc"
