// The shop's scripts as installed: the geometry values the program writes
// into definition scripts read back as the numbers written.
#include "RuntimeSite.h"
#include "TestTools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs 'program' in node after the given runtime scripts; returns its output.
QByteArray runNode(const QStringList &scripts, const QString &program)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("run.js"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Browser scripts: a window object and an inert document let them load.
    file.write("var window = globalThis; window.addEventListener = function () {};\n"
               "var document = { addEventListener: function () {}, querySelector: function () { return {}; } };\n");
    for (const QString &s : scripts)
        file.write(readFile(RuntimeSite::installationFolder() + s) + '\n');
    file.write(program.toUtf8());
    file.close();
    const TestTools::RunResult r = TestTools::run("node", {file.fileName()});
    if (r.exitCode != 0)
        qWarning() << r.err;
    return r.out.trimmed();
}

} // namespace

class TestMarketScripts : public QObject
{
    Q_OBJECT
private slots:
    void geometryReadsWhatTheProgramWrites_data();
    void geometryReadsWhatTheProgramWrites();
};

void TestMarketScripts::geometryReadsWhatTheProgramWrites_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rect") << "new Rect(1,25,381,275)" << "{\"x\":1,\"y\":25,\"w\":381,\"h\":275}";
    QTest::newRow("rect-far-edges") << "(function(r){return [r.right(),r.bottom()];})(new Rect(1,25,381,275))"
                                    << "[381,299]";
    // Empty boxes keep their negative sizes and contain nothing.
    QTest::newRow("empty-rect") << "(function(r){return [r.w,r.h,r.isEmpty(),r.contains(2,2)];})(new Rect(2,2,-4,-4))"
                                << "[-4,-4,true,false]";
    QTest::newRow("contains-edges") << "(function(r){return [r.contains(0,0),r.contains(9,4),r.contains(10,4)];})"
                                       "(new Rect(0,0,10,5))"
                                    << "[true,true,false]";
    QTest::newRow("translated") << "new Rect(0,0,190,110).translated(190,110)"
                                << "{\"x\":190,\"y\":110,\"w\":190,\"h\":110}";
    QTest::newRow("junk-reads-zero") << "new Rect('a',undefined,Infinity,'7')" << "{\"x\":0,\"y\":0,\"w\":0,\"h\":7}";
    QTest::newRow("point") << "new Point(86,1)" << "{\"x\":86,\"y\":1}";
    QTest::newRow("size") << "(function(s){return [s.w,s.h,s.isEmpty()];})(new Size(396,0))" << "[396,0,true]";
}

void TestMarketScripts::geometryReadsWhatTheProgramWrites()
{
    REQUIRE_TOOL("node");
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    const QByteArray out = runNode({"lite/core/quorvel_m.js"}, "console.log(JSON.stringify(" + expression + "));\n");
    QCOMPARE(QString::fromUtf8(out), expected);
}

QTEST_GUILESS_MAIN(TestMarketScripts)
#include "test_market_scripts.moc"
