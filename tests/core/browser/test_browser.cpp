/*
 * Runs QvBrowserLauncher against shell scripts that pose as browsers and checks which program
 * started, with which arguments, and when the desktop was asked instead. A script leaves its
 * arguments as a file in a folder named by the environment, and calls() waits for these files and
 * parses them. Addresses given to the desktop arrive in a slot registered with QDesktopServices.
 * The browser path and the environment belong to the whole process, so init() sets them again
 * before each data row, and cleanup() ends the browser that a row left running.
 */
#include "core/browser/QvBrowserLauncher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A stand-in browser: records its arguments, one per line, in a file named
// after its process id, then stays alive when asked (like a real browser).
const char *FakeBrowser = R"SH(#!/bin/sh
out="$FAKE_BROWSER_DIR/call-$$"
: > "$out.tmp"
for a in "$@"; do printf '%s\n' "$a" >> "$out.tmp"; done
mv "$out.tmp" "$out"
if [ "$FAKE_BROWSER_STAY" = 1 ]; then exec sleep 30; fi
)SH";

} // namespace

class TestBrowser : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices finds this slot by its name, so it must keep the name and the single QUrl
    // parameter. As a public slot it is not taken for a test, since Qt Test runs the private ones.
    void openedByDesktop(const QUrl &url) { m_desktopUrls << url; }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    // Qt Test runs a test once for each row its _data slot adds, with init() and cleanup() around
    // each row.
    void argumentsByBrowserKind_data();
    void argumentsByBrowserKind();
    void withoutUsableBrowserTheDesktopOpens_data();
    void withoutUsableBrowserTheDesktopOpens();
    void chosenBrowserOverridesConfiguredOne();
    void nextOpeningEndsThePreviousBrowser();
    void detachedStarts();
    void failedAttachedStartReportsFailure();
    void currentSettingsNameTheConfiguredBrowser();
    void settingsRecordStoresTheProgram();

private:
    QString makeBrowser(const QString &name, const QByteArray &script = FakeBrowser);
    // Waits for the recorded calls; returns them by process id.
    QMap<qint64, QStringList> calls(int expected);

    QTemporaryDir m_dir;
    // Folder for the records of the current row, replaced by init().
    QString m_calls;
    // Addresses that reached the desktop handler, in order of arrival.
    QList<QUrl> m_desktopUrls;
    QvBrowserLauncher *m_launcher = nullptr;
};

void TestBrowser::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Just these two schemes are caught, so a row that expects the desktop has to use an http or a
    // file address.
    QDesktopServices::setUrlHandler("http", this, "openedByDesktop");
    QDesktopServices::setUrlHandler("file", this, "openedByDesktop");
}

void TestBrowser::cleanupTestCase()
{
    // The registrations point at this object, so they are taken back before it goes away.
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("file");
}

void TestBrowser::init()
{
    // Each row gets a folder of its own (calls1, calls2 and so on), so a late record from an
    // earlier browser cannot be counted in a later row.
    static int round = 0;
    m_calls = m_dir.filePath(QString("calls%1").arg(++round));
    QVERIFY(QDir().mkpath(m_calls));
    qputenv("FAKE_BROWSER_DIR", m_calls.toLocal8Bit());
    qputenv("FAKE_BROWSER_STAY", "1");
    m_desktopUrls.clear();
    // The path is static in the launcher and would otherwise carry over from the row before.
    QvBrowserLauncher::setBrowserPath(QString());
    m_launcher = new QvBrowserLauncher(this);
}

void TestBrowser::cleanup()
{
    m_launcher->closeProcess();
    delete m_launcher;
    m_launcher = nullptr;
}

// Folders in the name are made first, and an earlier script of the same name is overwritten. The
// name is part of the test, since the data rows expect other arguments for MySafari and WooBrowser
// than for firefox. Returns an empty path when the file cannot be opened.
QString TestBrowser::makeBrowser(const QString &name, const QByteArray &script)
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(script);
    // Closed before anyone starts it: the text must have reached the file, and Linux refuses to
    // execute a file that is still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A timeout does not fail here, it gives a map smaller than expected. The key is the number after
// "call-", so "call-4711" is stored under 4711.
QMap<qint64, QStringList> TestBrowser::calls(int expected)
{
    QMap<qint64, QStringList> result;
    const auto finished = [this] {
        QStringList names = QDir(m_calls).entryList({"call-*"}, QDir::Files);
        // The script writes under a .tmp name and renames the file when it is complete, so
        // skipping these names keeps half-written records out.
        names.removeIf([](const QString &n) { return n.endsWith(".tmp"); });
        return names;
    };
    // The caller compares what arrived with what it expected.
    if (!QTest::qWaitFor([&] { return finished().size() >= expected; }, 10000))
        qDebug() << "fewer than" << expected << "browser calls arrived";
    for (const QString &name : finished()) {
        QFile file(QDir(m_calls).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList args = QString::fromLocal8Bit(file.readAll()).split('\n');
        args.removeLast();
        result.insert(name.mid(5).toLongLong(), args);
    }
    return result;
}

void TestBrowser::argumentsByBrowserKind_data()
{
    QTest::addColumn<QString>("browserName");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("expected");
    // The blank checks that the address stays one argument and does not become %20 in the file
    // URL.
    const QString file = "/tmp/site preview/index.html";
    QTest::newRow("http, any browser") << "bin/firefox" << "http://example.com/a?b=1&c"
                                       << QStringList{"http://example.com/a?b=1&c"};
    QTest::newRow("HTTPS, upper case") << "bin/firefox" << "HTTPS://Example.com/X"
                                       << QStringList{"HTTPS://Example.com/X"};
    QTest::newRow("http, safari") << "Apps/MySafari" << "http://example.com/"
                                  << QStringList{"-url", "http://example.com/"};
    QTest::newRow("file, safari") << "Apps/MySafari" << file
                                  << QStringList{"-url", "file:///tmp/site preview/index.html"};
    QTest::newRow("file, woobrowser: path unchanged") << "bin/WooBrowser" << file << QStringList{file};
    QTest::newRow("file, any browser") << "bin/firefox" << file
                                       << QStringList{"file:///tmp/site preview/index.html"};
    QTest::newRow("file url stays") << "bin/firefox" << "file:///tmp/x.html"
                                    << QStringList{"file:///tmp/x.html"};
}

void TestBrowser::argumentsByBrowserKind()
{
    QFETCH(QString, browserName);
    QFETCH(QString, address);
    QFETCH(QStringList, expected);
    // The blanks around the path must be trimmed; with them no such program exists and the desktop
    // would get the address.
    QvBrowserLauncher::setBrowserPath("  " + makeBrowser(browserName) + " ");
    QVERIFY(m_launcher->openUrl(address));
    const auto recorded = calls(1);
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first(), expected);
    QVERIFY(m_desktopUrls.isEmpty());
}

void TestBrowser::withoutUsableBrowserTheDesktopOpens_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("blanks configure nothing") << "   " << "http://example.com/" << QUrl("http://example.com/");
    QTest::newRow("missing program") << "/nonexistent/browser" << "http://example.com/"
                                     << QUrl("http://example.com/");
    QTest::newRow("not executable") << "plain.txt" << "/tmp/a b.html" << QUrl::fromLocalFile("/tmp/a b.html");
}

void TestBrowser::withoutUsableBrowserTheDesktopOpens()
{
    QFETCH(QString, configured);
    QFETCH(QString, address);
    QFETCH(QUrl, expected);
    // "plain.txt" is a marker from the data row: it becomes an empty file in the temporary folder,
    // present but without execute permission.
    if (configured == "plain.txt") {
        configured = m_dir.filePath(configured);
        QFile file(configured);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QvBrowserLauncher::setBrowserPath(configured);
    // Attached and detached openings must both fall back, each with exactly one address, hence the
    // clearing in between.
    for (bool detached : {false, true}) {
        m_desktopUrls.clear();
        QVERIFY(m_launcher->openUrl(address, QString(), detached));
        QCOMPARE(m_desktopUrls, QList<QUrl>{expected});
    }
}

void TestBrowser::chosenBrowserOverridesConfiguredOne()
{
    QvBrowserLauncher::setBrowserPath(makeBrowser("bin/configured"));
    qputenv("FAKE_BROWSER_DIR", (m_calls + "/none").toLocal8Bit()); // the configured one must not run
    // The environment now names a folder that does not exist, so the records folder is written
    // into this script's text instead. The name MySafari shows that the "-url" form follows the
    // chosen program, not the configured one.
    const QString chosen = makeBrowser("bin/MySafari", QByteArray(FakeBrowser).replace("$FAKE_BROWSER_DIR",
                                                                                       m_calls.toLocal8Bit()));
    QVERIFY(m_launcher->openUrl("http://example.com/", chosen));
    const auto recorded = calls(1);
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first(), (QStringList{"-url", "http://example.com/"}));
}

void TestBrowser::nextOpeningEndsThePreviousBrowser()
{
    QvBrowserLauncher::setBrowserPath(makeBrowser("bin/firefox"));
    QVERIFY(m_launcher->openUrl("http://example.com/1"));
    const auto one = calls(1);
    QCOMPARE(one.size(), 1);
    const qint64 first = one.firstKey();
    // The script replaces itself with sleep through exec, which keeps the process id, so this
    // entry exists as long as the browser lives.
    QVERIFY(QFileInfo::exists(QString("/proc/%1").arg(first)));

    QVERIFY(m_launcher->openUrl("http://example.com/2"));
    const auto both = calls(2);
    QCOMPARE(both.size(), 2);
    // A process that was ended but not yet waited for would still be listed in /proc, so this also
    // checks that the launcher collected it.
    QVERIFY(!QFileInfo::exists(QString("/proc/%1").arg(first)));
    // Process ids can wrap around, so the newer browser need not have the larger key: with 32760
    // first and 310 second, lastKey() is the first one.
    const qint64 second = both.lastKey() == first ? both.firstKey() : both.lastKey();
    QCOMPARE(both.value(second), QStringList{"http://example.com/2"});
    QVERIFY(QFileInfo::exists(QString("/proc/%1").arg(second)));

    m_launcher->closeProcess();
    QVERIFY(!QFileInfo::exists(QString("/proc/%1").arg(second)));
}

void TestBrowser::detachedStarts()
{
    // The script ends right after recording, so no detached browser outlives the test.
    qputenv("FAKE_BROWSER_STAY", "0");
    QvBrowserLauncher::setBrowserPath(makeBrowser("bin/firefox"));
    QVERIFY(QvBrowserLauncher::open("http://example.com/detached", true));
    const auto recorded = calls(1);
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first(), QStringList{"http://example.com/detached"});
    QVERIFY(m_desktopUrls.isEmpty());

    // A detached start that fails goes to the desktop.
    QvBrowserLauncher::setBrowserPath(makeBrowser("bin/broken", "#!/nonexistent/interpreter\n"));
    QVERIFY(m_launcher->openUrl("http://example.com/broken", QString(), true));
    QCOMPARE(m_desktopUrls, QList<QUrl>{QUrl("http://example.com/broken")});
}

// The same broken script as in detachedStarts(), with the other outcome: an attached start that
// fails returns false and does not turn to the desktop.
void TestBrowser::failedAttachedStartReportsFailure()
{
    QvBrowserLauncher::setBrowserPath(makeBrowser("bin/broken", "#!/nonexistent/interpreter\n"));
    QVERIFY(!m_launcher->openUrl("http://example.com/"));
    QVERIFY(m_desktopUrls.isEmpty());
}

void TestBrowser::currentSettingsNameTheConfiguredBrowser()
{
    QvBrowserLauncher::setBrowserPath("  /opt/browser/bin/browser  ");
    QCOMPARE(QvBrowserLauncher::currentBrowserSettings().program(), QString("/opt/browser/bin/browser"));
    QvBrowserLauncher::setBrowserPath(" \t ");
    // No system default browser lookup here.
    QCOMPARE(QvBrowserLauncher::currentBrowserSettings().program(), QString());
}

void TestBrowser::settingsRecordStoresTheProgram()
{
    // Quotes and the ampersand would break an XML attribute, so the record must escape them and
    // give them back unchanged when read.
    BrowserSettings settings(R"(/opt/My "Browser" & co/bin/browser)");
    const QString xml = settings.toXml("browser", false);
    QVERIFY(xml.contains(R"(<program val="/opt/My &quot;Browser&quot; &amp; co/bin/browser"/>)"));
    BrowserSettings read;
    QVERIFY(read.fromXml(xml, "browser"));
    QCOMPARE(read.program(), settings.program());
}

QTEST_MAIN(TestBrowser)
#include "test_browser.moc"
