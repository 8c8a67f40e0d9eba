/*
 * Checks how REQUIRE_TOOL ends a test when its program is missing or installed, with CI on and
 * off. A skip or failure is recorded on the running test itself, so probe() starts this same
 * executable again as a child, where OracleProbe uses the macro. The parent then reads the child's
 * exit code and log and compares the outcome with the table's.
 */
#include "TestTools.h"

#include <QProcess>
#include <QtTest>

namespace {

constexpr char ProbeArgument[] = "--probe";

// The test the child process runs: it needs the one oracle named on its
// command line.
class OracleProbe : public QObject
{
    Q_OBJECT
public:
    explicit OracleProbe(QString tool) : m_tool(std::move(tool)) {}

private slots:
    void needsTheOracle()
    {
        REQUIRE_TOOL(m_tool);
        // Reached only when the tool was found, since the macro returns from this method
        // otherwise.
        QVERIFY(true);
    }

private:
    QString m_tool;
};

enum class Outcome { Passed, Skipped, Failed, Unknown };

// Runs the probe in a child process, with CI set to 'ci' (or unset when null).
Outcome probe(const QString &tool, const QString &ci)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Dropped first so that a null 'ci' means unset even when the parent itself runs in CI.
    environment.remove(QStringLiteral("CI"));
    if (!ci.isNull())
        environment.insert(QStringLiteral("CI"), ci);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(ProbeArgument), tool});
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return Outcome::Unknown;
    }
    const QByteArray out = child.readAllStandardOutput();
    // The exit code alone is not enough: a child that crashes also ends non-zero, but without this
    // line, and counts as Unknown.
    const bool failed = child.exitCode() != 0 && out.contains("FAIL!  : OracleProbe::needsTheOracle()");
    if (failed)
        return Outcome::Failed;
    if (child.exitCode() != 0)
        return Outcome::Unknown;
    // A skipped test still exits with 0, so only the log tells it from a passed one.
    if (out.contains("SKIP   : OracleProbe::needsTheOracle()"))
        return Outcome::Skipped;
    if (out.contains("PASS   : OracleProbe::needsTheOracle()"))
        return Outcome::Passed;
    return Outcome::Unknown;
}

} // namespace

class TestOracles : public QObject
{
    Q_OBJECT
private slots:
    void missingOracleFailsOnlyInContinuousIntegration_data();
    void missingOracleFailsOnlyInContinuousIntegration();
};

void TestOracles::missingOracleFailsOnlyInContinuousIntegration_data()
{
    const QString missing = QStringLiteral("pavoline-oracle-that-is-not-installed");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("ci");
    QTest::addColumn<Outcome>("outcome");
    // QString() is null and leaves CI unset; an empty string would set it.
    QTest::newRow("missing, on a workstation") << missing << QString() << Outcome::Skipped;
    QTest::newRow("missing, in CI") << missing << "true" << Outcome::Failed;
    QTest::newRow("missing, CI set to any value") << missing << "1" << Outcome::Failed;
    QTest::newRow("missing, CI turned off") << missing << "false" << Outcome::Skipped;
    QTest::newRow("installed, in CI") << "sh" << "true" << Outcome::Passed;
    QTest::newRow("installed by its path, on a workstation") << "/bin/sh" << QString() << Outcome::Passed;
}

void TestOracles::missingOracleFailsOnlyInContinuousIntegration()
{
    QFETCH(QString, tool);
    QFETCH(QString, ci);
    QFETCH(Outcome, outcome);
    QCOMPARE(probe(tool, ci), outcome);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], ProbeArgument) == 0) {
        OracleProbe probe(QString::fromLocal8Bit(argv[2]));
        // Only the program's path is passed on, because QtTest would take the probe argument for
        // an option of its own and reject it.
        return QTest::qExec(&probe, QStringList{QCoreApplication::applicationFilePath()});
    }
    TestOracles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_oracles.moc"
