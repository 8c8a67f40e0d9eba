/*
 * Checks the platform helpers: browser paths, standard folders, the machine identifier and its
 * hash, pauses and the settings store. Text functions run over tables of input and expected
 * result, while folder functions are compared with what Qt reports on the running machine. The
 * string hash is compared with a separate computation in Python. The pause checks put calls into
 * the event queue and look at whether they ran, so they need the application object that the main
 * macro at the end creates. No slot relies on the result of another.
 */
#include "core/platform/Pause.h"
#include "core/platform/PlatformFunctions.h"
#include "TestTools.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void executableFromOpenCommand_data();
    void executableFromOpenCommand();
    void systemNameAndBrowser();
    void standardFolders_data();
    void standardFolders();
    void dialogStartFolders_data();
    void dialogStartFolders();
    void machineIdentifierComposition_data();
    void machineIdentifierComposition();
    void machineIdentifierIsStableAndHidesTheRawId();
    void stringHashMatchesQt4Algorithm();
    void waitingLetsEventsRun();
    void blockingPauseDoesNotRunEvents();
    void settingsStoreUsesApplicationNames();
};

// The expected path has forward slashes and has lost its quotes and arguments. Without quotes the
// path ends at the .exe extension in either case, so dashes, tildes and accented letters before it
// must not cut it short.
void TestPlatform::executableFromOpenCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quoted with arguments")
        << R"("C:\Program Files\Browser\browser.exe" -url "%1")" << "C:/Program Files/Browser/browser.exe";
    QTest::newRow("upper-case extension, dash") << R"(C:\Tools\my-app.EXE %1)" << "C:/Tools/my-app.EXE";
    QTest::newRow("tilde short name") << R"(C:\PROGRA~1\Moz\firefox.exe -osint)" << "C:/PROGRA~1/Moz/firefox.exe";
    QTest::newRow("accented folder") << QString::fromUtf8("C:\\Applis\\Navigat\u00e9ur\\nav.exe")
                                     << QString::fromUtf8("C:/Applis/Navigat\u00e9ur/nav.exe");
    // A command without .exe gives an empty path, even though it names a program.
    QTest::newRow("no exe") << "/usr/bin/firefox %u" << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestPlatform::executableFromOpenCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QCOMPARE(browserExecutableFromCommand(command), expected);
}

// Both expected values are fixed, so this holds only where the helpers answer without asking the
// system.
void TestPlatform::systemNameAndBrowser()
{
    QCOMPARE(windowsVersionName(), QString("win"));
    // No lookup here: the launcher falls back to the desktop's URL handler.
    QVERIFY(defaultBrowserPath().isEmpty());
}

// The location is kept as a plain int so that -1 can mark the kinds for which no folder exists.
void TestPlatform::standardFolders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("location");
    QTest::newRow("documents") << 0 << int(QStandardPaths::DocumentsLocation);
    QTest::newRow("pictures") << 1 << int(QStandardPaths::PicturesLocation);
    QTest::newRow("applications") << 2 << int(QStandardPaths::ApplicationsLocation);
    QTest::newRow("unknown 3") << 3 << -1;
    QTest::newRow("unknown -1") << -1 << -1;
}

void TestPlatform::standardFolders()
{
    QFETCH(int, kind);
    QFETCH(int, location);
    const QString folder = standardFolder(kind);
    if (location < 0) {
        QCOMPARE(folder, QString());
        return;
    }
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::StandardLocation(location));
    // Qt gives an empty path when it can't determine a location. The helper must then stay empty
    // too: adding its slash to nothing would name the root folder.
    if (expected.isEmpty()) {
        QCOMPARE(folder, QString());
    } else {
        QVERIFY(folder.endsWith('/'));
        QVERIFY(!folder.endsWith("//"));
        // cleanPath drops the final slash on both sides; the slash itself is checked just above.
        QCOMPARE(QDir::cleanPath(folder), QDir::cleanPath(expected));
    }
}

// The kept column tells whether the start lies in the existing folder. A file name after that
// folder is cut off, and the file itself need not exist.
void TestPlatform::dialogStartFolders_data()
{
    QTest::addColumn<QString>("preferred"); // "%1": a folder that exists
    QTest::addColumn<bool>("kept");
    QTest::newRow("existing folder") << "%1" << true;
    QTest::newRow("existing folder with slash") << "%1/" << true;
    QTest::newRow("file in an existing folder") << "%1/site.zip" << true;
    QTest::newRow("missing folder") << "%1/gone/deeper" << false;
    QTest::newRow("relative name") << "site.zip" << false;
    QTest::newRow("nothing") << "" << false;
}

// A file dialog never opens in the program's own folder: a missing or
// relative start falls back to the documents, or the home folder.
void TestPlatform::dialogStartFolders()
{
    QFETCH(QString, preferred);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    // The temporary folder may be reached through a symbolic link; its canonical form gives the
    // comparison below one fixed spelling.
    const QString existing = QDir(dir.path()).canonicalPath();
    // Rows without the place marker skip arg(), which would print a warning for them.
    const QString start = dialogStartFolder(preferred.contains("%1") ? preferred.arg(existing) : preferred);
    QVERIFY(start.endsWith('/'));
    QVERIFY(QFileInfo(start).isDir());
    if (kept) {
        QCOMPARE(start, existing + '/');
    } else {
        const QString documents = standardFolder(0);
        // standardFolder(0) already ends with a slash while homePath() does not, so only the
        // second gets one. An empty documents path is not a folder and leads to the home folder as
        // well.
        QCOMPARE(start, QFileInfo(documents).isDir() ? documents : QDir::homePath() + '/');
    }
}

// The dash follows the product and does not depend on the address: "12345" alone gives "12345-",
// while an address alone gets no dash.
void TestPlatform::machineIdentifierComposition_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("product, no address") << "12345" << "" << "12345-";
    QTest::newRow("address alone") << "" << "00:11:22:33:44:55" << "00:11:22:33:44:55";
    QTest::newRow("both") << "abc" << "00:11:22:33:44:55" << "abc-00:11:22:33:44:55";
    QTest::newRow("neither") << "" << "" << "";
}

void TestPlatform::machineIdentifierComposition()
{
    QFETCH(QString, product);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(composeMachineIdentifier(product, address), expected);
}

void TestPlatform::machineIdentifierIsStableAndHidesTheRawId()
{
    const QString id = machineIdentifier();
    QCOMPARE(machineIdentifier(), id);
    const QString address = firstNetworkCardAddress();
    // A machine may have no usable network card, so the form of the address is checked only when
    // there is one: six pairs of upper-case hex digits, not all zero.
    if (!address.isEmpty()) {
        QVERIFY(QRegularExpression(QRegularExpression::anchoredPattern(
                    "([0-9A-F]{2}:){5}[0-9A-F]{2}")).match(address).hasMatch());
        QVERIFY(address != "00:00:00:00:00:00");
    }
    const QString hashed = hashedMachineIdentifier();
    bool isNumber = false;
    hashed.toUInt(&isNumber);
    QVERIFY(isNumber);
    // Every text contains the empty text, so without the first condition a machine with no
    // identifier would fail here.
    QVERIFY(id.isEmpty() || !hashed.contains(id));
}

void TestPlatform::stringHashMatchesQt4Algorithm()
{
    // Qt 4's string hash, written independently in python as the oracle; the
    // long texts exercise the folding of the high nibble.
    const QStringList samples = {
        "", "a", "ab", "abcdefgh", "12345-00:11:22:33:44:55",
        QString::fromUtf8("Pr\u00e9f\u00e9rences \u4e2d\u6587 \U0001F600"),
        QString(200, QChar('z')),
        "d2b1c0a4f0e94c6a8a6f3c1b2e5d7f90-52:54:00:12:34:56",
    };
    const char *oracle =
        "import sys\n"
        "for line in sys.stdin.read().split('\\n')[:-1]:\n"
        "    data = bytes.fromhex(line).decode('utf-16-le')\n"
        "    h = 0\n"
        "    for i in range(0, len(data.encode('utf-16-le')), 2):\n"
        "        unit = int.from_bytes(data.encode('utf-16-le')[i:i+2], 'little')\n"
        "        h = ((h << 4) + unit) & 0xffffffff\n"
        "        h ^= (h & 0xf0000000) >> 23\n"
        "        h &= 0x0fffffff\n"
        "    print(h)\n";
    // Each sample travels as the hex of its UTF-16 units on a line of its own. Line breaks and
    // non-Latin letters can't disturb the input this way, and the empty sample stays as an empty
    // line. Characters outside the basic range count as two units.
    QByteArray input;
    for (const QString &s : samples)
        input += QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2).toHex() + "\n";
    const auto result = TestTools::run(TestTools::python3(), {"-c", oracle}, input);
    QCOMPARE(result.exitCode, 0);
    const QList<QByteArray> expected = result.out.trimmed().split('\n');
    QCOMPARE(expected.size(), samples.size());
    for (int i = 0; i < samples.size(); ++i)
        QCOMPARE(QByteArray::number(qt4StringHash(samples[i])), expected[i]);
    QCOMPARE(qt4StringHash(""), 0u);
    // Worked by hand: 97 shifted left by 4 is 1552, plus 98 gives 1650. That is too small to reach
    // the top four bits, so nothing is folded back.
    QCOMPARE(qt4StringHash("ab"), 97u * 16 + 98);
}

void TestPlatform::waitingLetsEventsRun()
{
    bool timerRan = false;
    bool queuedRan = false;
    QTimer::singleShot(5, this, [&] { timerRan = true; });
    // A queued call waits in the event queue even though sender and receiver share a thread, so it
    // runs only if the wait handles events.
    QMetaObject::invokeMethod(this, [&] { queuedRan = true; }, Qt::QueuedConnection);
    QVERIFY(waitProcessingEvents(25) >= 25);
    QVERIFY(queuedRan);
    // A loaded machine may hand the timer its turn after the first wait: each
    // further wait must let it run, whenever that is.
    QElapsedTimer waited;
    waited.start();
    // The limit of ten seconds ends the loop with a failed check instead of a hang if the timer
    // never fires.
    while (!timerRan && waited.elapsed() < 10000)
        waitProcessingEvents(25);
    QVERIFY(timerRan);
    QVERIFY(waitProcessingEvents(0) >= 10); // one pass even for nothing

    bool pausedRan = false;
    QMetaObject::invokeMethod(this, [&] { pausedRan = true; }, Qt::QueuedConnection);
    // With false as second argument the pause lets events run; with true, in the next slot, it
    // blocks them.
    Pause(20, false);
    QVERIFY(pausedRan);
}

void TestPlatform::blockingPauseDoesNotRunEvents()
{
    bool ran = false;
    QMetaObject::invokeMethod(this, [&] { ran = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    Pause(20, true);
    QVERIFY(clock.elapsed() >= 20);
    QVERIFY(!ran);
    // Delivers the held call by hand, which shows that it was waiting and not lost, and does so
    // while the captured variable still exists.
    QCoreApplication::sendPostedEvents();
    QVERIFY(ran);
}

// The names are set before the store is made, because a QSettings object takes its names when it
// is constructed. They apply to the whole process and stay changed afterwards.
void TestPlatform::settingsStoreUsesApplicationNames()
{
    QCoreApplication::setOrganizationName("PavolineTests");
    QCoreApplication::setApplicationName("platform");
    const auto store = userSettingsStore();
    QCOMPARE(store->organizationName(), QString("PavolineTests"));
    QCOMPARE(store->applicationName(), QString("platform"));
    QCOMPARE(store->scope(), QSettings::UserScope);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
