// Sealing a text under a password: it opens with the password only, each
// seal has its own salt and IV, the iteration count travels with it, and the
// derived key is the PBKDF2-HMAC-SHA-256 that Python's hashlib computes;
// keys made ahead serve one seal each, for their own password only.
#include "TestTools.h"

#include "core/crypto/PasswordSeal.h"
#include "core/crypto/SealKeySupply.h"

#include <QSet>

#include <QtTest>

// Each slot starts from fresh SealedText, error and output objects, so no slot depends on what
// another left behind. Qt Test pairs a slot with the one of the same name ending in _data and runs
// it once for each row of that table.
class TestPasswordSeal : public QObject
{
    Q_OBJECT
private slots:
    void opensWithThePasswordOnly_data();
    void opensWithThePasswordOnly();
    void alteredSealIsRefused_data();
    void alteredSealIsRefused();
    void everySealHasItsOwnSaltAndIv();
    void iterationCountTravelsWithTheSeal();
    void keyIsPbkdf2Sha256();
    void keysMadeAheadServeOneSealEach();
};

// The rows with false hold near misses, among them a right text in the wrong case and a wrong text
// of the right length.
void TestPasswordSeal::opensWithThePasswordOnly_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right") << "opensesame" << "opensesame" << true;
    QTest::newRow("other case") << "opensesame" << "OpenSesame" << false;
    QTest::newRow("Cyrillic, right") << QString::fromUtf8("пароль") << QString::fromUtf8("пароль") << true;
    // Guards against turning the password into bytes through a narrow 8-bit encoding: all six
    // letters would become question marks, and the six typed here would then open the seal.
    QTest::newRow("Cyrillic as question marks") << QString::fromUtf8("пароль") << "??????" << false;
    QTest::newRow("other letters, same length") << QString::fromUtf8("пароль") << QString::fromUtf8("абвгде") << false;
    QTest::newRow("empty typed") << "secret" << "" << false;
}

void TestPasswordSeal::opensWithThePasswordOnly()
{
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    // The apostrophe, dash and accented letter make the page longer in bytes than in characters,
    // and the size check below counts bytes.
    const QByteArray page = QString::fromUtf8("<p>Members only: bakers' recipes — crème</p>").toUtf8();
    SealedText sealed;
    QString error;
    QVERIFY2(PasswordSeal::seal(password, page, &sealed, &error), qPrintable(error));
    QVERIFY(!sealed.ciphertext.contains("bakers"));
    // The tag is stored at the end of the ciphertext and nothing else is added, so the size grows
    // by exactly tagSize whatever the length of the page.
    QCOMPARE(sealed.ciphertext.size(), page.size() + PasswordSeal::tagSize);
    QByteArray opened;
    QCOMPARE(PasswordSeal::open(typed, sealed, &opened, &error), opens);
    // A wrong password must leave the output empty as it was, not holding wrongly deciphered
    // bytes.
    QCOMPARE(opened, opens ? page : QByteArray());
}

// The part chooses which field is altered, the index which byte of it; a negative index counts
// from the end. Thus 0 with -1 hits the last byte of the tag, and 0 with 3 a byte of the
// enciphered page.
void TestPasswordSeal::alteredSealIsRefused_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("index");
    QTest::newRow("ciphertext") << 0 << 3;
    QTest::newRow("tag") << 0 << -1;
    QTest::newRow("salt") << 1 << 0;
    QTest::newRow("iv") << 2 << 11;
    QTest::newRow("iterations") << 3 << 0;
    // Part 4 reaches the default branch, which leaves one byte less than a whole tag, so there is
    // nothing valid to check against.
    QTest::newRow("cut short") << 4 << 0;
}

void TestPasswordSeal::alteredSealIsRefused()
{
    QFETCH(int, part);
    QFETCH(int, index);
    SealedText sealed;
    QString error;
    QVERIFY(PasswordSeal::seal(QStringLiteral("secret"), "the page", &sealed, &error));
    // Changes a single bit, the smallest possible damage. With index -1 and a size of 24, for
    // example, the byte at 23 is changed.
    const auto flip = [index](QByteArray &bytes) {
        const qsizetype at = index < 0 ? bytes.size() + index : index;
        bytes[at] = char(bytes.at(at) ^ 0x01);
    };
    switch (part) {
    case 0: flip(sealed.ciphertext); break;
    case 1: flip(sealed.salt); break;
    case 2: flip(sealed.iv); break;
    // One round more derives another key from the same password and salt, so a changed count has
    // to be refused like a changed byte.
    case 3: sealed.iterations += 1; break;
    default: sealed.ciphertext.truncate(PasswordSeal::tagSize - 1); break;
    }
    // Filled beforehand so that a refusal which clears or overwrites the output shows up; an empty
    // array would hide the clearing.
    QByteArray opened = "untouched";
    QVERIFY(!PasswordSeal::open(QStringLiteral("secret"), sealed, &opened, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(opened, QByteArray("untouched"));
}

// Password and text are the same both times, so differences between the two seals can come only
// from the salt and IV drawn for each.
void TestPasswordSeal::everySealHasItsOwnSaltAndIv()
{
    SealedText first, second;
    QString error;
    QVERIFY(PasswordSeal::seal(QStringLiteral("secret"), "the page", &first, &error));
    QVERIFY(PasswordSeal::seal(QStringLiteral("secret"), "the page", &second, &error));
    QCOMPARE(first.salt.size(), PasswordSeal::saltSize);
    QCOMPARE(first.iv.size(), PasswordSeal::ivSize);
    QVERIFY(first.salt != second.salt);
    QVERIFY(first.iv != second.iv);
    QVERIFY(first.ciphertext != second.ciphertext);
    QVERIFY(first.iterations >= 100000);
}

void TestPasswordSeal::iterationCountTravelsWithTheSeal()
{
    SealedText sealed;
    QString error;
    // The last argument replaces the default number of rounds. The call to open below is given no
    // count, so it has to take 150000 from the seal itself.
    QVERIFY(PasswordSeal::seal(QStringLiteral("secret"), "the page", &sealed, &error, 150000));
    QCOMPARE(sealed.iterations, 150000);
    QByteArray opened;
    QVERIFY2(PasswordSeal::open(QStringLiteral("secret"), sealed, &opened, &error), qPrintable(error));
    QCOMPARE(opened, QByteArray("the page"));
    // Fewer rounds than a sound seal needs are refused, not quietly raised.
    QVERIFY(!PasswordSeal::seal(QStringLiteral("secret"), "the page", &sealed, &error, 1000));
    QVERIFY(error.contains(QStringLiteral("1000")));
}

void TestPasswordSeal::keyIsPbkdf2Sha256()
{
    REQUIRE_TOOL(TestTools::python3());
    const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QString password = QString::fromUtf8("пароль");
    // Python receives the salt as hex and encodes the password as UTF-8, so the Cyrillic letters
    // also check the encoding used by deriveKey. It prints 32 bytes as 64 hex digits and a
    // newline, which trimmed() removes.
    const TestTools::RunResult oracle = TestTools::run(
        TestTools::python3(),
        {QStringLiteral("-c"),
         QStringLiteral("import hashlib,sys\n"
                        "print(hashlib.pbkdf2_hmac('sha256', sys.argv[1].encode('utf-8'), bytes.fromhex(sys.argv[2]), "
                        "100000, 32).hex())"),
         password, QString::fromLatin1(salt.toHex())});
    QVERIFY2(oracle.exitCode == 0, oracle.err.constData());
    QCOMPARE(PasswordSeal::deriveKey(password, salt, 100000).toHex(), oracle.out.trimmed());
}

void TestPasswordSeal::keysMadeAheadServeOneSealEach()
{
    const int rounds = PasswordSeal::minimumIterations;
    QString error;
    {
        // The inner block ends the life of the supply while keys are still waiting in it.
        SealKeySupply supply;
        // Asked for again, the keys not taken yet count: three in all.
        supply.prepare(QStringLiteral("secret"), 2, rounds);
        // A request states how many keys should be waiting, not how many to add: 2 are there, so
        // asking for 3 makes one more, and asking for 1 afterwards makes none.
        supply.prepare(QStringLiteral("secret"), 3, rounds);
        supply.prepare(QStringLiteral("secret"), 1, rounds);
        supply.prepare(QStringLiteral("other"), 1, rounds);
        // Nothing made for another password or another number of rounds.
        QVERIFY(!supply.take(QStringLiteral("third"), rounds));
        QVERIFY(!supply.take(QStringLiteral("secret"), rounds + 1));
        QSet<QByteArray> salts;
        for (int i = 0; i < 3; ++i) {
            // The result is empty when no key fits, hence the check before it is used.
            const std::optional<SealKey> key = supply.take(QStringLiteral("secret"), rounds);
            QVERIFY(key);
            QCOMPARE(key->iterations, rounds);
            salts.insert(key->salt);
            SealedText sealed;
            QVERIFY2(PasswordSeal::sealWithKey(*key, "page " + QByteArray::number(i), &sealed, &error), qPrintable(error));
            QCOMPARE(sealed.salt, key->salt);
            QByteArray opened;
            QVERIFY2(PasswordSeal::open(QStringLiteral("secret"), sealed, &opened, &error), qPrintable(error));
            QCOMPARE(opened, "page " + QByteArray::number(i));
            QVERIFY(!PasswordSeal::open(QStringLiteral("other"), sealed, &opened, &error));
        }
        // A set drops duplicates, so three entries mean that no two keys shared a salt.
        QCOMPARE(salts.size(), 3);
        // Each key serves once: the three are taken.
        QVERIFY(!supply.take(QStringLiteral("secret"), rounds));
        const std::optional<SealKey> other = supply.take(QStringLiteral("other"), rounds);
        QVERIFY(other);
        QVERIFY(!salts.contains(other->salt));
        // Keys asked for and never taken go with the supply.
        supply.prepare(QStringLiteral("secret"), 2, rounds);
    }
    // A key that is not one is refused, not used.
    SealedText sealed;
    // A default-made SealKey was never derived from a password.
    QVERIFY(!PasswordSeal::sealWithKey(SealKey{}, "page", &sealed, &error));
}

QTEST_GUILESS_MAIN(TestPasswordSeal)
#include "test_password_seal.moc"
