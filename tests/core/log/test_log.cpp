/*
 * Checks appendToLog and the logging switch against real files in a temporary folder. Qt Test runs
 * init before and cleanup after each case, so a case starts with logging on and the current folder
 * set to m_tmp. That folder lives as long as the test object, so files written by one case are
 * still there in the next.
 */
#include "core/log/DiagnosticLog.h"
#include "FileFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using FileFixture::readFile;

} // namespace

class TestLog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchedOffWritesNothing();
    void appendsWithoutSeparator();
    void truncateWithEmptyTextRemovesFile();
    void defaultNameInCurrentFolder();

private:
    QTemporaryDir m_tmp;
    QString m_previousFolder;
};

void TestLog::init()
{
    setLogEnabled(true);
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_tmp.path());
}

void TestLog::cleanup()
{
    setLogEnabled(false);
    // Some systems refuse to remove a folder that is still the current one, so it is left before
    // m_tmp is deleted.
    QDir::setCurrent(m_previousFolder);
}

void TestLog::switchedOffWritesNothing()
{
    setLogEnabled(false);
    appendToLog("a", m_tmp.path() + "/off/deep/log.txt", false);
    appendToLog("a");
    // Looking for the topmost folder also catches a call that writes no file but still creates the
    // path.
    QVERIFY(!QFileInfo::exists(m_tmp.path() + "/off"));
    QVERIFY(!QFileInfo::exists(m_tmp.path() + "/log.txt"));
}

void TestLog::appendsWithoutSeparator()
{
    const QString path = m_tmp.path() + "/new/folder/diag.txt";
    appendToLog("a", path, false);
    appendToLog(QString::fromUtf8("b\xc3\xa9"), path, false);
    QCOMPARE(readFile(path), QByteArray("ab\xc3\xa9"));
    appendToLog("c", path, true);
    QCOMPARE(readFile(path), QByteArray("c"));
}

void TestLog::truncateWithEmptyTextRemovesFile()
{
    const QString path = m_tmp.path() + "/t.txt";
    appendToLog("x", path, false);
    QVERIFY(QFile::exists(path));
    appendToLog(QString(), path, true);
    QVERIFY(!QFile::exists(path));
    // On a missing file the same call leaves an empty one.
    appendToLog(QString(), path, true);
    QCOMPARE(readFile(path), QByteArray());
}

void TestLog::defaultNameInCurrentFolder()
{
    appendToLog("one");
    appendToLog("two", "relative.txt");
    // This holds just "one" because no earlier case left a log.txt in the shared folder.
    QCOMPARE(readFile(m_tmp.path() + "/log.txt"), QByteArray("one"));
    QCOMPARE(readFile(m_tmp.path() + "/relative.txt"), QByteArray("two"));
}

QTEST_GUILESS_MAIN(TestLog)
#include "test_log.moc"
