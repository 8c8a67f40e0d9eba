// Case-insensitive queries over the program's command-line arguments.
#include "core/args/CommandLineArguments.h"

#include <QtTest>

namespace {

// Turns the words into the argc and argv that main would get. The list is taken by value, so
// putting the program name in front and handing out writable pointers leave the caller's data
// alone.
CommandLineArguments parse(QList<QByteArray> words)
{
    words.prepend("/usr/bin/Pavoline"); // the program name is never an argument
    QList<char *> argv;
    for (QByteArray &w : words)
        argv.append(w.data());
    return CommandLineArguments(int(argv.size()), argv.data());
}

} // namespace

class TestArgs : public QObject
{
    Q_OBJECT
private slots:
    void queries_data();
    void queries();
    void argumentsAreLowerCasedLatin1();
};

void TestArgs::queries_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("value");
    QTest::newRow("any case") << QList<QByteArray>{"-Name", "Value"} << "-NAME" << true << "value";
    // The first match wins: the query "-O" finds the first "-o" and gives "a", never "b".
    QTest::newRow("first of two") << QList<QByteArray>{"-o", "A", "-o", "B"} << "-O" << true << "a";
    // With no word after it the option is present, yet its value is null.
    QTest::newRow("last argument") << QList<QByteArray>{"x", "-Last"} << "-last" << true << QString();
    QTest::newRow("absent") << QList<QByteArray>{"-a", "b"} << "-c" << false << QString();
    QTest::newRow("whole words only") << QList<QByteArray>{"-names", "v"} << "-name" << false
                                      << QString();
    QTest::newRow("no arguments") << QList<QByteArray>{} << "-a" << false << QString();
}

void TestArgs::queries()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QString, option);
    QFETCH(bool, present);
    QFETCH(QString, value);
    const CommandLineArguments args = parse(arguments);
    QCOMPARE(args.contains(option), present);
    QCOMPARE(args.valueOf(option), value);
    // QCOMPARE takes a null and an empty QString as equal, so nullness needs its own check.
    QCOMPARE(args.valueOf(option).isNull(), value.isNull());
}

void TestArgs::argumentsAreLowerCasedLatin1()
{
    const CommandLineArguments args = parse({"-Name", "Value", "CAF\xc9"});
    // Byte C9 is a capital E acute in Latin-1 and must come back as U+00E9, so bytes beyond ASCII
    // are lower-cased too.
    QCOMPARE(args, (QStringList{"-name", "value", QString::fromUtf16(u"caf\u00e9")}));
    QVERIFY(CommandLineArguments().isEmpty());
    QVERIFY(parse({}).isEmpty());
}

QTEST_GUILESS_MAIN(TestArgs)
#include "test_args.moc"
