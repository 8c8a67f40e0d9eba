/*
 * Checks the Rijndael class against published AES results, against the openssl program, and
 * against itself for block sizes that AES does not have. Keys and data come from fixed seeds or
 * simple sequences, so a failure can be repeated. An object carries its chain from one call to the
 * next, which is why each direction here starts from a newly keyed object. The last tests cover
 * refused calls, which must print their message and leave the earlier key or the output buffer as
 * it was.
 */
#include "core/crypto/Rijndael.h"
#include "TestTools.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// Bytes 0, 1, 2 up to n - 1; the first 16, 24 or 32 of them are the keys of the published AES
// example vectors.
QByteArray sequence(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char(i));
    return bytes;
}

// The same seed gives the same bytes, and callers use a different seed for key, chain and data so
// that these do not coincide.
QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(n, '\0');
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

} // namespace

class TestCrypto : public QObject
{
    Q_OBJECT
private slots:
    void standardVectors_data();
    void standardVectors();
    void modesMatchOpenssl_data();
    void modesMatchOpenssl();
    void modesRoundTripForEveryBlockSize_data();
    void modesRoundTripForEveryBlockSize();
    void chainCarriesAcrossCalls();
    void makeKeyRejectsBadArguments();
    void unkeyedObjectTouchesNothing();
    void bufferLengthMustBeWholeBlocks();
};

void TestCrypto::standardVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("AES-128") << sequence(16) << hex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("AES-192") << sequence(24) << hex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("AES-256") << sequence(32) << hex("8ea2b7ca516745bfeafc49904b496089");
}

void TestCrypto::standardVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, cipher);
    const QByteArray plain = hex("00112233445566778899aabbccddeeff");
    const QByteArray zero(32, '\0');
    Rijndael r;
    r.makeKey(key.constData(), zero.constData(), int(key.size()), 16);
    QVERIFY(r.isInitialized());
    QByteArray out(16, '\0');
    r.encryptBlock(plain.constData(), out.data());
    // Compared as hex so that a mismatch can be read in the failure text.
    QCOMPARE(out.toHex(), cipher.toHex());
    QByteArray back(16, '\0');
    r.decryptBlock(out.constData(), back.data());
    QCOMPARE(back.toHex(), plain.toHex());
}

void TestCrypto::modesMatchOpenssl_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("cipherName");
    QTest::addColumn<int>("keyLength");
    QTest::newRow("ECB 128") << int(Rijndael::ECB) << "aes-128-ecb" << 16;
    QTest::newRow("CBC 128") << int(Rijndael::CBC) << "aes-128-cbc" << 16;
    // In openssl the plain "cfb" name means feedback of a whole 16-byte block, unlike cfb1 and
    // cfb8, so the class has to feed back whole blocks to match.
    QTest::newRow("CFB 128") << int(Rijndael::CFB) << "aes-128-cfb" << 16;
    QTest::newRow("CBC 192") << int(Rijndael::CBC) << "aes-192-cbc" << 24;
    QTest::newRow("CFB 256") << int(Rijndael::CFB) << "aes-256-cfb" << 32;
    QTest::newRow("unknown mode acts as ECB") << 7 << "aes-128-ecb" << 16;
}

void TestCrypto::modesMatchOpenssl()
{
    QFETCH(int, mode);
    QFETCH(QString, cipherName);
    QFETCH(int, keyLength);
    REQUIRE_TOOL("openssl");
    const QByteArray key = randomBytes(keyLength, 11);
    const QByteArray iv = randomBytes(16, 12);
    // Five blocks, so that errors in passing the chain from block to block show up.
    const QByteArray plain = randomBytes(5 * 16, 13);

    // Without -nopad openssl would append a padding block in ECB and CBC, giving 96 bytes for
    // these 80.
    QStringList arguments{"enc", "-" + cipherName, "-nopad", "-K", QString::fromLatin1(key.toHex())};
    // ECB uses no initial vector, so the option is left out for it.
    if (!cipherName.endsWith("ecb"))
        arguments << "-iv" << QString::fromLatin1(iv.toHex());
    const TestTools::RunResult expected = TestTools::run("openssl", arguments, plain);
    QCOMPARE(expected.exitCode, 0);

    Rijndael enc;
    enc.makeKey(key.constData(), iv.constData(), keyLength, 16);
    QByteArray out(plain.size(), '\0');
    enc.encrypt(plain.constData(), out.data(), unsigned(plain.size()), mode);
    QCOMPARE(out.toHex(), expected.out.toHex());

    // mid(1) drops the leading "enc" so that "-d" can go right after it; the cipher, key and
    // vector stay the same.
    const TestTools::RunResult decrypted = TestTools::run("openssl", QStringList{"enc", "-d"} + arguments.mid(1), out);
    QCOMPARE(decrypted.out.toHex(), plain.toHex());
    // A second object, because encrypting has moved the chain of the first one past the initial
    // vector.
    Rijndael dec;
    dec.makeKey(key.constData(), iv.constData(), keyLength, 16);
    QByteArray back(out.size(), '\0');
    dec.decrypt(out.constData(), back.data(), unsigned(out.size()), mode);
    QCOMPARE(back.toHex(), plain.toHex());
}

void TestCrypto::modesRoundTripForEveryBlockSize_data()
{
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("rounds");
    // Rows are key lengths, columns block sizes. The count is the larger of the two in 4-byte
    // words, plus 6: a 16-byte key with a 24-byte block gives max(4, 6) + 6 = 12.
    const int table[3][3] = {{10, 12, 14}, {12, 12, 14}, {14, 14, 14}};
    const int sizes[3] = {16, 24, 32};
    for (int k = 0; k < 3; ++k)
        for (int b = 0; b < 3; ++b)
            QTest::addRow("key %d block %d", sizes[k], sizes[b]) << sizes[k] << sizes[b] << table[k][b];
}

void TestCrypto::modesRoundTripForEveryBlockSize()
{
    QFETCH(int, keyLength);
    QFETCH(int, blockSize);
    QFETCH(int, rounds);
    const QByteArray key = randomBytes(keyLength, 21);
    const QByteArray chain = randomBytes(blockSize, 22);
    const QByteArray plain = randomBytes(3 * blockSize, 23);
    for (int mode : {int(Rijndael::ECB), int(Rijndael::CBC), int(Rijndael::CFB)}) {
        Rijndael enc;
        enc.makeKey(key.constData(), chain.constData(), keyLength, blockSize);
        QCOMPARE(enc.rounds(), rounds);
        QByteArray out(plain.size(), '\0');
        enc.encrypt(plain.constData(), out.data(), unsigned(plain.size()), mode);
        // Without this check, an encrypt() and decrypt() that both merely copied would pass the
        // round trip.
        QVERIFY(out != plain);
        Rijndael dec;
        dec.makeKey(key.constData(), chain.constData(), keyLength, blockSize);
        QByteArray back(out.size(), '\0');
        dec.decrypt(out.constData(), back.data(), unsigned(out.size()), mode);
        QCOMPARE(back.toHex(), plain.toHex());
    }
    // One block differs from its neighbour with only one byte changed:
    // every byte position must take part (the row shifts reach all columns).
    Rijndael r;
    r.makeKey(key.constData(), chain.constData(), keyLength, blockSize);
    QByteArray a(blockSize, 'x');
    QByteArray ca(blockSize, '\0');
    r.encryptBlock(a.constData(), ca.data());
    for (int i = 0; i < blockSize; ++i) {
        QByteArray b = a;
        b[i] = 'y';
        QByteArray cb(blockSize, '\0');
        r.encryptBlock(b.constData(), cb.data());
        int changed = 0;
        for (int j = 0; j < blockSize; ++j)
            changed += ca[j] != cb[j];
        // More than half the bytes must differ, so at least 9 of 16, 13 of 24 or 17 of 32. Asking
        // for every byte would be too strict, since a well mixed byte can stay the same by chance.
        QVERIFY2(changed > blockSize / 2, qPrintable(QString("byte %1 diffuses to %2 bytes").arg(i).arg(changed)));
    }
}

void TestCrypto::chainCarriesAcrossCalls()
{
    const QByteArray key = randomBytes(16, 31);
    const QByteArray iv = randomBytes(16, 32);
    const QByteArray plain = randomBytes(32, 33);
    for (int mode : {int(Rijndael::CBC), int(Rijndael::CFB)}) {
        Rijndael whole;
        // Relies on the default lengths of makeKey(), which have to fit the 16-byte key and blocks
        // used here.
        whole.makeKey(key.constData(), iv.constData());
        QByteArray once(32, '\0');
        whole.encrypt(plain.constData(), once.data(), 32, mode);

        Rijndael split;
        split.makeKey(key.constData(), iv.constData());
        QByteArray twice(32, '\0');
        split.encrypt(plain.constData(), twice.data(), 16, mode);
        // The second half must go on from the last cipher block of the first call; starting from
        // the initial vector again would change these 16 bytes.
        split.encrypt(plain.constData() + 16, twice.data() + 16, 16, mode);
        QCOMPARE(twice.toHex(), once.toHex());

        // Making the key again reloads the initial chain.
        split.makeKey(key.constData(), iv.constData());
        QByteArray again(32, '\0');
        split.encrypt(plain.constData(), again.data(), 32, mode);
        QCOMPARE(again.toHex(), once.toHex());
    }
}

void TestCrypto::makeKeyRejectsBadArguments()
{
    const QByteArray key = sequence(32);
    const QByteArray plain = hex("00112233445566778899aabbccddeeff");
    Rijndael r;
    // A valid key first, so that the refused calls below have something they could destroy. A null
    // chain is accepted here.
    r.makeKey(key.constData(), nullptr, 16, 16);

    // The message has to be announced before the call that prints it, and Qt Test fails the test
    // if an announced message does not come.
    QTest::ignoreMessage(QtDebugMsg, "Incorrect key length");
    // 20 is neither a key length nor a block size the class accepts; each refused call has just
    // one bad argument, so the message shows which check caught it.
    r.makeKey(key.constData(), nullptr, 20, 16);
    QTest::ignoreMessage(QtDebugMsg, "Incorrect block length");
    r.makeKey(key.constData(), nullptr, 32, 20);
    QTest::ignoreMessage(QtDebugMsg, "Empty key");
    r.makeKey(nullptr, nullptr, 32, 16);

    // The earlier AES-128 key still works.
    QByteArray out(16, '\0');
    r.encryptBlock(plain.constData(), out.data());
    QCOMPARE(out.toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
}

void TestCrypto::unkeyedObjectTouchesNothing()
{
    Rijndael r;
    QVERIFY(!r.isInitialized());
    const QByteArray in(16, 'a');
    // The filling differs from the input, so both a copy and a partial result would be seen.
    QByteArray out(16, 'z');
    QTest::ignoreMessage(QtDebugMsg, "Object not Initialized");
    r.encryptBlock(in.constData(), out.data());
    QTest::ignoreMessage(QtDebugMsg, "Object not Initialized");
    r.decrypt(in.constData(), out.data(), 16, Rijndael::CBC);
    QCOMPARE(out, QByteArray(16, 'z'));
}

void TestCrypto::bufferLengthMustBeWholeBlocks()
{
    Rijndael r;
    const QByteArray key = sequence(16);
    r.makeKey(key.constData(), nullptr);
    // 24 bytes are one and a half blocks of 16. A length of zero, tried below, is refused with the
    // same message.
    const QByteArray in(24, 'a');
    QByteArray out(24, 'z');
    QTest::ignoreMessage(QtDebugMsg, "Data not multiple of Block Size");
    r.encrypt(in.constData(), out.data(), 24, Rijndael::ECB);
    QTest::ignoreMessage(QtDebugMsg, "Data not multiple of Block Size");
    r.decrypt(in.constData(), out.data(), 0, Rijndael::ECB);
    QCOMPARE(out, QByteArray(24, 'z'));
}

QTEST_GUILESS_MAIN(TestCrypto)
#include "test_crypto.moc"
