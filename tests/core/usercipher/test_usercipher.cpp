/*
 * Checks the Rijndael cipher for texts, files and devices, the hex helpers, and the password
 * element that stores an enciphered text in XML. Cipher results are compared with the openssl
 * program as well as deciphered again, so an error made alike in both directions is still noticed.
 * A small Account record carries the password through saving and loading, both in memory and in
 * private files. Texts and files are filled with blanks up to whole blocks of 16 bytes, and many
 * expected sizes below follow from that.
 */
#include "core/crypto/EncryptedString.h"
#include "core/crypto/HexText.h"
#include "core/crypto/PrivateXmlFile.h"
#include "core/crypto/Rijndael.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "FileFixture.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using FileFixture::readFile;
using FileFixture::writeFile;

// The fixed key of stored passwords.
const QByteArray storedKey = QByteArray::fromHex("a751572052a74d4e5a5448624b373358");

// A stored record with a password, as the profiles and settings hold them.
class Account : public XmlMapping
{
public:
    QString login;
    EncryptedString password;
    QString rootTag() const override { return QStringLiteral("account"); }
    void map(XmlMappingContext &ctx) override
    {
        // The same function serves toXml and fromXml, so a name given here is both the element
        // written and the element looked for.
        mapString(ctx, "login", login);
        mapObject(ctx, "password", password);
    }
};

// The line of the password element in a saved text.
QString passwordLine(Account &account)
{
    const QStringList lines = account.toXml("account", false).split('\n');
    for (const QString &line : lines)
        if (line.trimmed().startsWith("<password"))
            return line.trimmed();
    // Without a password element the result is empty, which matches none of the expected forms.
    return QString();
}

} // namespace

class TestUserCipher : public QObject
{
    Q_OBJECT
private slots:
    void textMatchesOpenssl_data();
    void textMatchesOpenssl();
    void decipheredTextKeepsItsBlanks_data();
    void decipheredTextKeepsItsBlanks();
    void userKeyIsFilledAndCut();
    void filesRoundTripAndStayPrivate();
    void devicesWithoutKeyFail();
    void shortCipherTextIsZeroFilled();
    void hexText_data();
    void hexText();
    void checkShowsDecipheredTextThroughSeam();
    void storedElementForms_data();
    void storedElementForms();
    void storedHexMatchesOpenssl();
    void plainElementStaysPlainUntilKeyed();
    void missingElementReadsEmpty();
    void privateFileRoundTrip();
    void privateSaveFailureLeavesNothing();
};

// Sizes are UTF-8 bytes rounded up to 16. A text of exactly 16 bytes gets no extra block, 17 bytes
// need 32, and the empty text stays empty. The accented row has 5 characters but 2+1+2+1+3 = 9
// bytes, so one block.
void TestUserCipher::textMatchesOpenssl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cipherBytes");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("short") << "secret" << 16;
    QTest::newRow("16 bytes") << "0123456789abcdef" << 16;
    QTest::newRow("17 bytes") << "0123456789abcdefg" << 32;
    QTest::newRow("accents count as UTF-8") << QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x82\xac") << 16;
}

void TestUserCipher::textMatchesOpenssl()
{
    QFETCH(QString, text);
    QFETCH(int, cipherBytes);
    Rijndael cipher(storedKey);
    const QByteArray enciphered = cipher.encryptString(text);
    QCOMPARE(int(enciphered.size()), cipherBytes);
    // A second cipher object deciphers, so the result can't depend on anything the first one kept
    // from enciphering.
    QCOMPARE(Rijndael(storedKey).decryptToString(enciphered), text);
    if (text.isEmpty())
        return;
    REQUIRE_TOOL("openssl");
    // openssl is run with -nopad and then accepts whole blocks only, so the blanks are added here
    // in the way the cipher adds them.
    QByteArray padded = text.toUtf8();
    while (padded.size() % 16)
        padded.append(' ');
    const TestTools::RunResult r = TestTools::run(
        "openssl", {"enc", "-aes-128-ecb", "-nopad", "-K", QString::fromLatin1(storedKey.toHex())}, padded);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(bytesToHex(enciphered), QString::fromLatin1(r.out.toHex()));
}

// Deciphering removes the filling from the end and must leave blanks elsewhere alone. "sixteen
// blanks!" is 7+2+7 = 16 bytes, so it has no filling to remove.
void TestUserCipher::decipheredTextKeepsItsBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("leading blanks") << "  pass" << "  pass";
    QTest::newRow("inner double blank") << "pa  ss" << "pa  ss";
    QTest::newRow("tab and newline") << "a\tb\nc" << "a\tb\nc";
    QTest::newRow("exactly one block") << "sixteen  blanks!" << "sixteen  blanks!";
    // Trailing blanks look like the filling: they cannot be kept.
    QTest::newRow("trailing blanks") << "pass  " << "pass";
}

void TestUserCipher::decipheredTextKeepsItsBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Rijndael(storedKey).decryptToString(Rijndael(storedKey).encryptString(text)), expected);
}

// The same text under the same key gives the same bytes, so equal results show that two keys were
// made into the same 16 bytes.
void TestUserCipher::userKeyIsFilledAndCut()
{
    const QString text = "the same text";
    const auto enc = [&](const QByteArray &key) { return Rijndael(key).encryptString(text); };
    QCOMPARE(enc(QByteArray()), enc(Rijndael::keyFiller()));
    // 5 bytes of key and the first 11 of the filler make 16; a longer key is cut after its 16th
    // byte, so "XYZ" changes nothing below.
    QCOMPARE(enc("abcde"), enc("abcde" + Rijndael::keyFiller().left(11)));
    QCOMPARE(enc("0123456789abcdefXYZ"), enc("0123456789abcdef"));
    QVERIFY(enc("abcde") != enc("abcdf"));
    // Deciphering under another key gives some other text, nothing worse.
    QVERIFY(Rijndael("other").decryptToString(enc("abcde")) != text);
}

void TestUserCipher::filesRoundTripAndStayPrivate()
{
    QTemporaryDir tmp;
    const QString plain = tmp.path() + "/plain.bin";
    const QString cipher = tmp.path() + "/cipher.bin";
    const QString back = tmp.path() + "/back.bin";
    QByteArray content;
    // Steps of 7, cut to one byte, run through all 256 values within the first 256 bytes, so zero
    // bytes and line ends are covered too.
    for (int i = 0; i < 1000; ++i)
        content.append(char(i * 7));
    writeFile(plain, content);
    Rijndael r("file key");
    QVERIFY(r.encryptFile(plain, cipher));
    // 1000 bytes fill 62 blocks and half of another: 63 times 16 is 1008.
    QCOMPARE(readFile(cipher).size(), 1008);
    QCOMPARE(QFile::permissions(cipher) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    QVERIFY(r.decryptFile(cipher, back));
    // Unlike decryptToString, the file functions leave the filling in place, so a file comes back
    // with up to 15 blanks more than it had.
    QCOMPARE(readFile(back), content + QByteArray(8, ' '));
    QCOMPARE(r.decryptFileToBytes(cipher), content + QByteArray(8, ' '));

    // An empty file gives an empty target.
    writeFile(plain, QByteArray());
    // The target still holds the 1008 bytes from before, so this also shows that old content does
    // not survive an empty result.
    QVERIFY(r.encryptFile(plain, cipher));
    QCOMPARE(readFile(cipher), QByteArray());

    // A missing source fails and leaves an existing target alone.
    writeFile(cipher, "previous");
    QVERIFY(!r.encryptFile(tmp.path() + "/missing", cipher));
    QCOMPARE(readFile(cipher), QByteArray("previous"));
    QVERIFY(r.decryptFileToBytes(tmp.path() + "/missing").isEmpty());
}

// A cipher without a key reports failure from the device functions and gives empty results from
// the text functions.
void TestUserCipher::devicesWithoutKeyFail()
{
    Rijndael unkeyed;
    QBuffer in;
    QBuffer out;
    in.setData("data");
    QVERIFY(!unkeyed.encryptDevice(&in, &out));
    QVERIFY(!unkeyed.decryptDevice(&in, &out));
    QVERIFY(unkeyed.encryptString("x").isEmpty());
    // The input is one whole block, so its length can't be the reason for the empty result.
    QVERIFY(unkeyed.decryptToString("0123456789abcdef").isEmpty());
}

// Ciphertext cut to 10 bytes is deciphered as if 6 zero bytes followed. The expected block is made
// by filling it by hand and calling decryptBlock directly; the result is unreadable but fixed, and
// no failure is reported.
void TestUserCipher::shortCipherTextIsZeroFilled()
{
    Rijndael r(storedKey);
    QByteArray cipher = r.encryptString("abc");
    QByteArray block(16, '\0');
    Rijndael plainCipher;
    plainCipher.makeKey(storedKey.constData(), QByteArray(16, '\0').constData());
    QByteArray shortened = cipher.left(10);
    QByteArray filled = shortened + QByteArray(6, '\0');
    plainCipher.decryptBlock(filled.constData(), block.data());
    QBuffer in(&shortened);
    QBuffer out;
    QVERIFY(r.decryptDevice(&in, &out));
    QCOMPARE(out.data().toHex(), block.toHex());
}

// Digits are read in pairs, one byte each. In "0g1" the pair "0g" is no hex number and gives
// nothing, and the single "1" left over gives 1. A base above 36 is treated as 36, where "0z" is
// 35, or 0x23.
void TestUserCipher::hexText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("base");
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the first byte is zero, which would otherwise end the array at
    // once.
    QTest::newRow("hex") << "00ff7f0a" << 16 << QByteArray("\x00\xff\x7f\x0a", 4);
    QTest::newRow("bad pair skipped") << "0g1" << 16 << QByteArray("\x01", 1);
    QTest::newRow("upper case read") << "AB" << 16 << QByteArray("\xab", 1);
    QTest::newRow("base 36") << "0a" << 36 << QByteArray("\x0a", 1);
    QTest::newRow("base above 36") << "0z" << 99 << QByteArray("\x23", 1);
}

void TestUserCipher::hexText()
{
    QFETCH(QString, text);
    QFETCH(int, base);
    QFETCH(QByteArray, bytes);
    QCOMPARE(digitsToBytes(text, base).toHex(), bytes.toHex());
    // Writing gives lower-case digits in full pairs, so only rows already in that form can come
    // back unchanged.
    if (text == text.toLower() && !text.contains('g'))
        QCOMPARE(bytesToDigits(bytes, base), text);
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QCOMPARE(bytesToHex(all), QString::fromLatin1(all.toHex()));
    QCOMPARE(hexToBytes(bytesToHex(all)), all);
}

void TestUserCipher::checkShowsDecipheredTextThroughSeam()
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/plugin.xml";
    writeFile(path, "hello");
    ScriptedAnswerer answers;
    // The answer has to be waiting before the call, since the message is asked for inside it and
    // no real window may open.
    answers.pushCode(QMessageBox::Ok);
    Rijndael("k").encryptFileWithCheck(path);
    QCOMPARE(answers.asked().size(), 1);
    const ModalQuestion &q = answers.asked().first();
    QCOMPARE(q.kind, ModalQuestion::Message);
    QCOMPARE(q.icon, ModalQuestion::Information);
    QVERIFY(q.title.isEmpty());
    // The message shows the text with its filling: 5 letters and 11 blanks.
    QCOMPARE(q.text, QString("hello") + QString(11, ' '));
    QCOMPARE(q.buttons, int(QMessageBox::Ok));
    QVERIFY(QFile::exists(path + ".encrypted"));
}

// Two hex digits stand for each enciphered byte, so a block takes 32. The row with blanks has 15
// bytes and the non-Latin one 2+2+2+3 = 9, one block each.
void TestUserCipher::storedElementForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hexDigits");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("16 bytes") << "0123456789abcdef" << 32;
    QTest::newRow("17 bytes") << "0123456789abcdefg" << 64;
    QTest::newRow("blanks inside and before") << "  my  pass word" << 32;
    QTest::newRow("markup characters") << "a<b>&\"c'" << 32;
    QTest::newRow("non-Latin") << QString::fromUtf8("\xd0\xbf\xd0\xb0\xd1\x80\xe2\x82\xac") << 32;
}

void TestUserCipher::storedElementForms()
{
    QFETCH(QString, text);
    QFETCH(int, hexDigits);
    Account account;
    account.password.setText(text);
    const QString line = passwordLine(account);
    // The form is exact, including the two blanks between the attributes and hex digits in lower
    // case.
    const QRegularExpression form(QRegularExpression::anchoredPattern("<password encrypted=\"true\"  val=\"([0-9a-f]*)\"/>"));
    const QRegularExpressionMatch m = form.match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    QCOMPARE(int(m.captured(1).size()), hexDigits);
    // Every line contains the empty text, so that row looks for a character that can't occur
    // instead.
    QVERIFY(!line.contains(text.isEmpty() ? QString("\x01") : text));

    Account read;
    QVERIFY(read.fromXml(account.toXml("account", true)));
    QCOMPARE(read.password.text(), text);
    QVERIFY(read.password.isEnciphered());
}

void TestUserCipher::storedHexMatchesOpenssl()
{
    REQUIRE_TOOL("openssl");
    Account account;
    account.password.setText("ftp secret");
    const QString line = passwordLine(account);
    // Split at the quotes, the pieces are the tag with its first attribute name, true, the second
    // name, and then the hex, which is number 3 counted from 0.
    const QString hex = line.section('"', 3, 3);
    const TestTools::RunResult r =
        TestTools::run("openssl", {"enc", "-d", "-aes-128-ecb", "-nopad", "-K", "a751572052a74d4e5a5448624b373358"},
                       QByteArray::fromHex(hex.toLatin1()));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray("ftp secret      "));
}

// Reading decides the form: an element without the encrypted attribute makes the password plain,
// and it stays so through setText and saving. Only setKey turns it back into an enciphered one.
void TestUserCipher::plainElementStaysPlainUntilKeyed()
{
    Account account;
    QVERIFY(account.fromXml("<account><password val=\"abc\"/></account>"));
    QCOMPARE(account.password.text(), QString("abc"));
    QVERIFY(!account.password.isEnciphered());
    QCOMPARE(passwordLine(account), QString("<password val=\"abc\"/>"));

    // A plain value keeps its line breaks through a reload.
    account.password.setText("two\nlines");
    Account again;
    QVERIFY(again.fromXml(account.toXml("account", true)));
    QCOMPARE(again.password.text(), QString("two\nlines"));

    account.password.setKey(EncryptedString::fixedKey());
    QVERIFY(passwordLine(account).startsWith("<password encrypted=\"true\"  val=\""));
    // "encrypted" is compared exactly.
    QVERIFY(again.fromXml("<account><password encrypted=\"TRUE\" val=\"00\"/></account>"));
    // "TRUE" does not count as enciphered, so "00" is taken as the text itself and not as hex.
    QCOMPARE(again.password.text(), QString("00"));
    QVERIFY(!again.password.isEnciphered());
}

void TestUserCipher::missingElementReadsEmpty()
{
    Account account;
    // Set beforehand to show that loading a record without the element clears the old password
    // instead of keeping it.
    account.password.setText("left over");
    QVERIFY(account.fromXml("<account><login val=\"me\"/></account>"));
    QCOMPARE(account.login, QString("me"));
    QVERIFY(account.password.text().isEmpty());
    QVERIFY(!account.password.isEnciphered());
}

void TestUserCipher::privateFileRoundTrip()
{
    QTemporaryDir tmp;
    // The profile folder does not exist yet, so saving has to create it.
    const QString path = tmp.path() + "/profile/user.xml";
    Account account;
    account.login = "me";
    account.password.setText("  spaced  out");
    QString error;
    QVERIFY2(savePrivateXmlFile(account, path, QString(), &error), qPrintable(error));
    const auto groupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                | QFileDevice::WriteOther;
    // None of the four rights may be set for the group or others. The same mask is used again
    // below, after the file was opened to others on purpose.
    QCOMPARE(QFile::permissions(path) & groupAndOthers, 0);
    QVERIFY(!readFile(path).contains("spaced"));

    Account read;
    QVERIFY(read.loadFile(path));
    QCOMPARE(read.login, QString("me"));
    QCOMPARE(read.password.text(), QString("  spaced  out"));

    // A file that was readable by everybody becomes private on the next save.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    QVERIFY(savePrivateXmlFile(account, path));
    QCOMPARE(QFile::permissions(path) & groupAndOthers, 0);
    QVERIFY(read.loadFile(path));
    QCOMPARE(read.password.text(), QString("  spaced  out"));

    REQUIRE_TOOL("xmllint");
    // xmllint ends with 0 only when the file is well-formed XML.
    QCOMPARE(TestTools::run("xmllint", {"--noout", path}).exitCode, 0);
}

void TestUserCipher::privateSaveFailureLeavesNothing()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/file", "x");
    Account account;
    QString error;
    // "file" is a regular file, so no folder of that name can be made and the save must fail with
    // a message.
    QVERIFY(!savePrivateXmlFile(account, tmp.path() + "/file/inside.xml", QString(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!savePrivateXmlFile(account, QString()));
    // Only the file written at the start may be listed, so a failed save leaves no half-made
    // target or helper file beside it.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"file"});
}

// Runs without a graphical interface; QMessageBox serves here only for its button codes. The
// include after it brings in the meta-object code that a Q_OBJECT class defined in a source file
// needs.
QTEST_GUILESS_MAIN(TestUserCipher)
#include "test_usercipher.moc"
