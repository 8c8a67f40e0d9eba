/*
 * Pins down the exact results of the small general helpers: time-based names, colour text, box
 * geometry, accent folding, free names, checksums that can be combined, and work handed to other
 * threads. Most tests are tables, where a _data slot lists inputs with literal results and its
 * partner runs them one row at a time. The checksum tests compare against qChecksum over the whole
 * bytes instead, and the thread tests count or record where code ran. The last test starts this
 * same program again with a special argument, which is why main is written by hand.
 */
#include "core/general/ChecksumPiece.h"
#include "core/general/ChecksumSequence.h"
#include "core/general/ColorText.h"
#include "core/general/GeometryFunctions.h"
#include "core/general/ReleasedElsewhere.h"
#include "core/general/TextFunctions.h"
#include "core/general/UniqueTimeName.h"
#include "core/general/WorkHandOff.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace {

// Base-36 tokens without leading zeros order like numbers: by length, then text.
bool tokenLess(const QString &a, const QString &b)
{
    // Plain text order would put "10" before "z", though 36 is greater than 35; comparing the
    // lengths first corrects that.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

class TestGeneral : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, also after a failure, so a
    // fixed clock set by one row never reaches the next.
    void cleanup() { setUniqueTimeNameClock({}); }

    void timeNameFollowsTheClockText_data();
    void timeNameFollowsTheClockText();
    void timeNamesAreUniqueAndRising_data();
    void timeNamesAreUniqueAndRising();
    void timeNamesFromTheRealClockNeverRepeat();

    void colorToText_data();
    void colorToText();
    void colorFromText_data();
    void colorFromText();

    void fitSize_data();
    void fitSize();
    void clampMove_data();
    void clampMove();
    void lineAcrossBox_data();
    void lineAcrossBox();

    void accentsRemoved_data();
    void accentsRemoved();
    void uniqueNames_data();
    void uniqueNames();

    void checksumOfPieces_data();
    void checksumOfPieces();
    void checksumOfKeyedPieces_data();
    void checksumOfKeyedPieces();

    void releasedOnAPoolThreadOnly();
    void resultHandedBackOnTheReceiversThread();
    void workHandedOverEndsBeforeTheApplication();
};

void TestGeneral::timeNameFollowsTheClockText_data()
{
    // The digits are a two-digit year followed by month, day, hour, minute, second and millisecond
    // without padding. The digit string is cut in the middle, with the shorter part first when the
    // count is odd, and each part is written in base 36. In the first row 9351 gives "77r" and
    // 47945 gives "10zt"; the leading zero of 09351 is lost in the conversion.
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("expected");
    // "0935147945" splits into 09351 and 47945.
    QTest::newRow("milliseconds without leading zero")
        << QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9, 45)) << "77r10zt";
    // "10123000" (odd fields all short): 1012 and 3000.
    QTest::newRow("short fields") << QDateTime(QDate(2010, 1, 2), QTime(3, 0, 0, 0))
                                  << QString::number(1012, 36) + QString::number(3000, 36);
    // "251231235959999": 2512312 and 35959999.
    QTest::newRow("long fields") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999))
                                 << QString::number(2512312, 36) + QString::number(35959999, 36);
}

void TestGeneral::timeNameFollowsTheClockText()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, expected);
    // The pure conversion is checked first, then the generator with its clock held at the same
    // moment: the first name it gives must be the plain one, with no correction for uniqueness.
    QCOMPARE(timeNameOf(moment), expected);
    setUniqueTimeNameClock([moment] { return moment; });
    QCOMPARE(uniqueTimeName(), expected);
}

void TestGeneral::timeNamesAreUniqueAndRising_data()
{
    QTest::addColumn<int>("stepMs");
    // With a step of 0 every reading is the same moment, and with -7 each is earlier than the
    // last, so the generator itself has to move forward to keep its names rising.
    QTest::newRow("frozen clock") << 0;
    QTest::newRow("clock going back") << -7;
    QTest::newRow("clock going forward") << 3;
}

void TestGeneral::timeNamesAreUniqueAndRising()
{
    QFETCH(int, stepMs);
    // The moment sits behind a shared pointer because the clock is handed over as a function
    // object that may be copied; all copies then advance the same time.
    auto now = std::make_shared<QDateTime>(QDateTime(QDate(2011, 11, 11), QTime(11, 11, 11, 500)));
    setUniqueTimeNameClock([now, stepMs] {
        const QDateTime t = *now;
        *now = now->addMSecs(stepMs);
        return t;
    });
    // The first character may not be 0. tokenLess relies on this, since a leading zero would
    // lengthen a token without raising its value.
    const QRegularExpression form(QRegularExpression::anchoredPattern("[1-9a-z][0-9a-z]*"));
    QString previous = uniqueTimeName();
    for (int i = 0; i < 2000; ++i) {
        const QString next = uniqueTimeName();
        QVERIFY2(form.match(next).hasMatch(), qPrintable(next));
        // Each name only needs comparing with the one before it: a strictly rising sequence cannot
        // contain a repeat.
        QVERIFY2(tokenLess(previous, next), qPrintable(previous + " !< " + next));
        previous = next;
    }
}

void TestGeneral::timeNamesFromTheRealClockNeverRepeat()
{
    // Names are asked for far faster than the millisecond clock ticks, so many calls share a
    // reading; a repeated name would leave the set smaller than 20000.
    QSet<QString> seen;
    for (int i = 0; i < 20000; ++i)
        seen.insert(uniqueTimeName());
    QCOMPARE(seen.size(), 20000);
}

void TestGeneral::colorToText_data()
{
    // Alpha comes last, as in "ff000080" for alpha 128, and is written only when the flag is set
    // and the colour is not opaque. Each channel takes two digits, so 1, 10, 15 become "010a0f";
    // an invalid colour becomes empty text.
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("withAlpha");
    QTest::addColumn<QString>("expected");
    QTest::newRow("opaque with alpha flag") << QColor(255, 0, 0) << true << "ff0000";
    QTest::newRow("translucent with alpha flag") << QColor(255, 0, 0, 128) << true << "ff000080";
    QTest::newRow("translucent without flag") << QColor(255, 0, 0, 128) << false << "ff0000";
    QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << true << "00000000";
    QTest::newRow("small channels padded") << QColor(1, 10, 15) << false << "010a0f";
    QTest::newRow("invalid") << QColor() << true << "";
}

void TestGeneral::colorToText()
{
    QFETCH(QColor, color);
    QFETCH(bool, withAlpha);
    QFETCH(QString, expected);
    QCOMPARE(colorToString(color, withAlpha), expected);
}

void TestGeneral::colorFromText_data()
{
    // A leading # is optional and at least six digits must follow it. Alpha is read only from a
    // complete fourth pair, so a seventh digit alone leaves the colour opaque. A pair that is not
    // two hex digits counts as 0 without making the colour invalid; "+f" is listed because number
    // parsers commonly accept a sign.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("hash upper case") << "#FF8000" << true << QColor(255, 128, 0, 255);
    QTest::newRow("with alpha") << "ff800080" << true << QColor(255, 128, 0, 128);
    QTest::newRow("seven digits ignore the last") << "ff80001" << true << QColor(255, 128, 0);
    QTest::newRow("bad pair reads 0") << "zz8000" << true << QColor(0, 128, 0);
    QTest::newRow("signed pair reads 0") << "+f8000" << true << QColor(0, 128, 0);
    QTest::newRow("five digits") << "#ff800" << false << QColor();
    QTest::newRow("empty") << "" << false << QColor();
}

void TestGeneral::colorFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QColor, expected);
    // The values are compared only for a valid result, since an invalid colour has no channels
    // worth checking.
    const QColor c = colorFromString(text);
    QCOMPARE(c.isValid(), valid);
    if (valid)
        QCOMPARE(c.rgba(), expected.rgba());
}

void TestGeneral::fitSize_data()
{
    // The size is scaled to touch the box and keep its ratio, with fractions cut off: 200 x 100
    // into 50 x 50 gives a height of 50 * 100 / 200 = 25. For 1000 x 1 into 10 x 10 the height
    // would be cut to 0 and is held at 1. An empty box, or a size with a zero side, yields the box
    // itself. The result is 0 when the ratios already agree and 1 in the other rows.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("result");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("same ratio") << QSize(100, 50) << QSize(200, 100) << 0 << QSize(200, 100);
    QTest::newRow("wider") << QSize(200, 100) << QSize(50, 50) << 1 << QSize(50, 25);
    QTest::newRow("taller") << QSize(100, 300) << QSize(60, 60) << 1 << QSize(20, 60);
    QTest::newRow("thin side kept at 1") << QSize(1000, 1) << QSize(10, 10) << 1 << QSize(10, 1);
    QTest::newRow("empty box") << QSize(30, 20) << QSize(0, 10) << 1 << QSize(0, 10);
    QTest::newRow("zero height") << QSize(30, 0) << QSize(10, 10) << 1 << QSize(10, 10);
    // 10:3 into 33 x 10: the truncated width is the box's own width.
    QTest::newRow("truncation reaches the box") << QSize(10, 3) << QSize(33, 10) << 1 << QSize(33, 10);
}

void TestGeneral::fitSize()
{
    QFETCH(QSize, size);
    QFETCH(QSize, box);
    QFETCH(int, result);
    QFETCH(QSize, expected);
    // The size is changed in place, so the call has to come before the comparison of size.
    QCOMPARE(fitSizeInto(size, box), result);
    QCOMPARE(size, expected);
}

void TestGeneral::clampMove_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QPoint>("corrected");
    // A QRect built from two corners includes both, so this one is 100 wide and its last column is
    // 99. In the row "below", the rectangle's bottom is 10 + 10 - 1 = 19 and the largest downward
    // move is 99 - 19 = 80.
    const QRect bounds(QPoint(0, 0), QPoint(99, 99));
    QTest::newRow("past the right edge") << bounds << QRect(QPoint(90, 10), QPoint(99, 19))
                                         << QPoint(5, 0) << false << QPoint(0, 0);
    QTest::newRow("touching edges") << bounds << QRect(0, 0, 10, 10) << QPoint(90, 90) << true
                                    << QPoint(90, 90);
    QTest::newRow("above and left") << bounds << QRect(10, 10, 10, 10) << QPoint(-30, -15)
                                    << false << QPoint(-10, -10);
    QTest::newRow("below") << bounds << QRect(10, 10, 10, 10) << QPoint(0, 95) << false
                           << QPoint(0, 80);
    QTest::newRow("larger than bounds: left and top win")
        << bounds << QRect(0, 0, 150, 150) << QPoint(-20, -10) << false << QPoint(0, 0);
}

void TestGeneral::clampMove()
{
    QFETCH(QRect, bounds);
    QFETCH(QRect, rect);
    QFETCH(QPoint, offset);
    QFETCH(bool, inside);
    QFETCH(QPoint, corrected);
    // The offset is corrected in place, so a copy is passed and the row's own value stays
    // available for the floating-point check.
    QPoint o = offset;
    QCOMPARE(clampMoveInside(bounds, rect, o), inside);
    QCOMPARE(o, corrected);

    // The floating-point twin measures right and bottom as x + width: the same
    // rectangles one unit larger give the same correction.
    QPointF of = offset;
    // QRectF puts the right edge at x + width, here 100 instead of 99. Bounds and rectangle both
    // shift by that one unit, so the room left, 100 - 20 = 80, is the same as with whole numbers.
    const QRectF fb(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    const QRectF fr(rect.x(), rect.y(), rect.width(), rect.height());
    QCOMPARE(clampMoveInsideF(fb, fr, of), inside);
    QCOMPARE(of.x(), double(corrected.x()));
    QCOMPARE(of.y(), double(corrected.y()));
}

void TestGeneral::lineAcrossBox_data()
{
    // The line is y = slope * x + intercept, cut to the box. For slope 2 and intercept -50 it
    // meets y = 0 at x = 25 and y = 100 at x = 75. The order of the two points is part of the
    // expected result: with slope -1 and intercept 150 the point on the right edge comes first.
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    // Box 100 x 100.
    QTest::newRow("diagonal") << 1.0 << 0.0 << QPointF(0, 0) << QPointF(100, 100);
    QTest::newRow("shallow") << 0.5 << 25.0 << QPointF(0, 25) << QPointF(100, 75);
    QTest::newRow("enters from the top") << 2.0 << -50.0 << QPointF(25, 0) << QPointF(75, 100);
    QTest::newRow("enters from the right") << -1.0 << 150.0 << QPointF(100, 50) << QPointF(50, 100);
    QTest::newRow("anti-diagonal") << -1.0 << 100.0 << QPointF(0, 100) << QPointF(100, 0);
}

void TestGeneral::lineAcrossBox()
{
    QFETCH(double, slope);
    QFETCH(double, intercept);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QPointF a, b;
    clipLineToBox(slope, intercept, 100, 100, a, b);
    QCOMPARE(a, first);
    QCOMPARE(b, second);
}

void TestGeneral::accentsRemoved_data()
{
    // The text is put in lower case as well as folded, so É ends as a plain e. Characters outside
    // the folded groups, such as ß and €, pass through unchanged.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper case accents") << QString::fromUtf8("Éléphant") << "elephant";
    QTest::newRow("every group")
        << QString::fromUtf8("àáâãäå èéêë ìíï òóôõöø ùúûü ç") << "aaaaaa eeee iii oooooo uuuu c";
    // The site's search script folds the same way: eth is n, and ñ and î stay.
    QTest::newRow("kept quirks") << QString::fromUtf8("ðñî") << QString::fromUtf8("nñî");
    QTest::newRow("other text") << QString::fromUtf8("Straße 1-2 €") << QString::fromUtf8("straße 1-2 €");
}

void TestGeneral::accentsRemoved()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(removeAccents(text), expected);
}

void TestGeneral::uniqueNames_data()
{
    // The bare name is tried first, then numbers from 0 placed between base and extension: with
    // image.png and image0.png taken, the answer is image1.png. An empty base goes straight to a
    // number, since ".txt" would have no name. A file name gets its missing dot, while the plain
    // list variant appends the suffix as given, as in page0_copy.
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("isFileName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dot added, numbers from 0")
        << QStringList{"image.png", "image0.png"} << "image" << "png" << true << "image1.png";
    QTest::newRow("free at once") << QStringList{"x.png"} << "image" << ".png" << true << "image.png";
    QTest::newRow("case-sensitive") << QStringList{"Image.png"} << "image" << ".png" << true
                                    << "image.png";
    QTest::newRow("empty base starts at 0") << QStringList{} << "" << "txt" << true << "0.txt";
    QTest::newRow("suffix used as it is") << QStringList{"page_copy"} << "page" << "_copy" << false
                                          << "page0_copy";
    QTest::newRow("no extension") << QStringList{"a", "a0", "a1"} << "a" << "" << true << "a2";
}

void TestGeneral::uniqueNames()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, base);
    QFETCH(QString, extension);
    QFETCH(bool, isFileName);
    QFETCH(QString, expected);
    QCOMPARE(isFileName ? uniqueFileName(taken, base, extension)
                        : uniqueNameInList(taken, base, extension),
             expected);
}

void TestGeneral::checksumOfPieces_data()
{
    // The rows cover what folding could get wrong: no pieces, empty ones in the middle, bytes
    // above 127, zero bytes, and a very long piece next to a single byte.
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::newRow("nothing") << QList<QByteArray>{};
    QTest::newRow("empty pieces") << QList<QByteArray>{"", "", ""};
    QTest::newRow("one byte") << QList<QByteArray>{"a"};
    QTest::newRow("words of pages") << QList<QByteArray>{"bread:2 rye:1", "", "pain:2 seigle:1", "all words"};
    QTest::newRow("accented UTF-8") << QList<QByteArray>{QStringLiteral("caf\u00e9:1 \u03a9mega").toUtf8(), QByteArray("\xff\x00\x80", 3)};
    QTest::newRow("long beside short") << QList<QByteArray>{QByteArray(100003, 'x'), "y", QByteArray(65536, '\0')};
}

// The pieces folded in order give qChecksum of their concatenation, whatever
// their lengths; the checksum the site's search index keeps stays the same.
void TestGeneral::checksumOfPieces()
{
    QFETCH(QList<QByteArray>, pieces);
    quint16 crc = ChecksumPiece::start();
    QByteArray whole;
    for (const QByteArray &piece : pieces) {
        // Each piece is built from its own bytes alone and only then applied to the running value,
        // so a piece could be kept and reused after a different beginning.
        crc = ChecksumPiece(piece).continueFrom(crc);
        whole += piece;
    }
    QCOMPARE(ChecksumPiece::checksumOf(crc), qChecksum(QByteArrayView(whole)));
    // A piece of no bytes must leave any running value as it was, otherwise empty texts would
    // change the total.
    QCOMPARE(ChecksumPiece().continueFrom(0x1234), quint16(0x1234));
}

void TestGeneral::checksumOfKeyedPieces_data()
{
    // "+key=text" sets the key's text, "-key" removes the key.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("one key") << QStringList{"+a_en=harbour seaweed"};
    QTest::newRow("keys out of order") << QStringList{"+b_en=b", "+a_en=aa", "+c_all=", "+a_all=x y"};
    QTest::newRow("a key given again") << QStringList{"+a=one", "+b=two", "+a=three", "+a=three"};
    QTest::newRow("keys removed, and one never there")
        << QStringList{"+a=1", "+b=2", "+c=3", "-b", "-z", "-a", "-c", "+b=4"};
    QStringList many;
    // 7919 and 300 share no factor, so i * 7919 % 300 visits each of the 300 keys once, in
    // scattered order. The next loop removes the 100 multiples of 3. The last one touches 60 keys,
    // of which 20 had been removed and return and 40 get a new text, leaving 220. Keys sort as
    // text, so page10 comes before page2.
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("+page%1.wpml_en=word%2 \u03a9").arg((i * 7919) % 300).arg(i);
    for (int i = 0; i < 300; i += 3)
        many << QStringLiteral("-page%1.wpml_en").arg(i);
    for (int i = 1; i < 300; i += 5)
        many << QStringLiteral("+page%1.wpml_en=again%1").arg(i);
    QTest::newRow("many pages, some gone, some changed") << many;
}

// After every step the checksum is qChecksum of the texts put together in
// key order.
void TestGeneral::checksumOfKeyedPieces()
{
    QFETCH(QStringList, steps);
    ChecksumSequence sequence;
    // The plain map is the model: QMap iterates in key order, so joining its values gives the
    // bytes that the sequence has to account for.
    QMap<QString, QByteArray> texts;
    const auto expected = [&texts] {
        QByteArray whole;
        for (const QByteArray &text : std::as_const(texts))
            whole += text;
        return qChecksum(QByteArrayView(whole));
    };
    QCOMPARE(sequence.checksum(), expected());
    for (const QString &step : std::as_const(steps)) {
        if (step.startsWith(QLatin1Char('+'))) {
            // The key ends at the first equals sign and the text is all that follows, so a text
            // may contain further signs or be empty. A key with an empty text still counts in
            // size().
            const QString key = step.mid(1).section(QLatin1Char('='), 0, 0);
            const QByteArray text = step.section(QLatin1Char('='), 1).toUtf8();
            sequence.insert(key, ChecksumPiece(text));
            texts.insert(key, text);
        } else {
            sequence.remove(step.mid(1));
            texts.remove(step.mid(1));
        }
        QCOMPARE(sequence.checksum(), expected());
        QCOMPARE(sequence.size(), texts.size());
    }
}

namespace {

// Counts where values of it end.
struct Released
{
    static inline std::atomic<int> onCaller{0};
    static inline std::atomic<int> elsewhere{0};
    static inline std::atomic<int> onQtPool{0};
    // Set when the value is created, so the destructor can tell whether it runs on the creating
    // thread. The counters are atomic because destructors may run on several threads at once.
    QThread *caller = QThread::currentThread();
    ~Released()
    {
        (QThread::currentThread() == caller ? onCaller : elsewhere)++;
        if (QThreadPool::globalInstance()->contains(QThread::currentThread()))
            ++onQtPool;
    }
};

} // namespace

// A value handed over is destroyed by the pool, every time: never by the
// thread that handed it, however soon the pool's task runs. Many small
// values make that race likely when the caller keeps a share. Nor by Qt's
// global pool, whose threads the window's paints wait for.
void TestGeneral::releasedOnAPoolThreadOnly()
{
    Released::onCaller = 0;
    Released::elsewhere = 0;
    Released::onQtPool = 0;
    const int count = 2000;
    for (int i = 0; i < count; ++i)
        releaseElsewhere(std::make_unique<Released>());
    // A null pointer must be accepted and destroy nothing; the total expected below stays at
    // count.
    releaseElsewhere(std::unique_ptr<Released>());
    // The counters are final only once the pool has finished its tasks, so they are read after
    // this wait.
    QVERIFY(longWorkPool()->waitForDone(60000));
    QCOMPARE(Released::onCaller.load(), 0);
    QCOMPARE(Released::elsewhere.load(), count);
    QCOMPARE(Released::onQtPool.load(), 0);
}

// The worker computes, the receiver is told on its own thread; a receiver
// gone before the result is back is not told (and nothing is touched).
void TestGeneral::resultHandedBackOnTheReceiversThread()
{
    QThread *here = QThread::currentThread();
    QThread *workedOn = nullptr;
    QThread *toldOn = nullptr;
    QObject receiver;
    WorkHandOff::run(&receiver, [] { return QThread::currentThread(); },
                     [&](QThread *worker) {
                         workedOn = worker;
                         toldOn = QThread::currentThread();
                     });
    // The result arrives through this thread's event loop, which QTRY_VERIFY keeps running while
    // it waits; a plain check here would come too early. toldOn is assigned last, so workedOn is
    // set as well once this passes.
    QTRY_VERIFY(toldOn);
    QCOMPARE(toldOn, here);
    QVERIFY(workedOn != here);

    // The work waits until its receiver is gone.
    QSemaphore gate;
    bool told = false;
    auto gone = std::make_unique<QObject>();
    // The work blocks on the gate, which is released only after the receiver has been destroyed.
    // This makes the order certain: the result cannot be ready while the receiver still exists.
    WorkHandOff::run(gone.get(), [&gate] { gate.acquire(); return 1; }, [&told](int) { told = true; });
    gone.reset();
    gate.release();
    QVERIFY(longWorkPool()->waitForDone(60000));
    // A notification queued by mistake would run only in the event loop, so the loop is turned
    // once before told is checked.
    QCoreApplication::processEvents();
    QVERIFY(!told);
}

namespace {

const char EndWithWorkArgument[] = "--end-with-work-handed-over";

// A program whose application object goes while a closed site is still
// being destroyed elsewhere: exit code 0 when that destruction ended before
// the application object was gone, 1 when not, 2 when it never ran.
int endWithWorkHandedOver(int argc, char *argv[])
{
    // These are static because a member function of a local class and a lambda without captures
    // cannot use the function's automatic variables. qAddPostRoutine takes a plain function
    // pointer, so its lambda may not capture.
    static QSemaphore gate;
    static std::atomic<int> ended{0};
    static std::atomic<bool> applicationThere{false};
    struct Slow
    {
        ~Slow()
        {
            gate.acquire();
            // Recorded before ended is set, so whoever sees ended as 1 also reads a settled value
            // here.
            applicationThere = QCoreApplication::instance() != nullptr;
            ended = 1;
        }
    };
    {
        auto app = std::make_unique<QCoreApplication>(argc, argv);
        // The destructor of Slow stops at the gate, so this destruction is certain to be
        // unfinished when the application object starts to go.
        releaseElsewhere(std::make_unique<Slow>());
        // Runs as the application object goes, before the pool is joined
        // (the routines run the last added first): the destruction may
        // only then end.
        qAddPostRoutine([] { gate.release(); });
        app.reset();
    }
    // A destruction that has not ended may still be using the static gate. _Exit leaves at once
    // without running static destructors, so the gate is not destroyed under that thread.
    const int code = ended ? (applicationThere ? 0 : 1) : 2;
    // Whatever is left is not destroyed among the statics.
    if (!ended)
        std::_Exit(code);
    return code;
}

} // namespace

// Work handed over (a closed site being destroyed) ends while the
// application object is still there, not among the program's statics.
void TestGeneral::workHandedOverEndsBeforeTheApplication()
{
    QProcess child;
    // A separate process is needed because the check ends an application object, and this process
    // must keep its own for the remaining tests. A hang in the child shows up as a failed wait
    // after 60 seconds.
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(EndWithWorkArgument)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    // Tested before any application object is made here, since Qt allows one at a time and
    // endWithWorkHandedOver has to create and destroy its own. Other arguments go on to QtTest.
    if (argc == 2 && qstrcmp(argv[1], EndWithWorkArgument) == 0)
        return endWithWorkHandedOver(argc, argv);
    QCoreApplication app(argc, argv);
    TestGeneral test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_general.moc"
