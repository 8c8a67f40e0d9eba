// The stored XML form of objects: text layout, escaping, files and their errors.
#include "core/xml/XmlMapping.h"
#include "TestTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Address has no root tag of its own because it is stored only inside a Person, which names its
// element in the mapObject call. The one map() serves both directions: the context decides whether
// each mapX call reads its field or writes it.
class Address : public XmlMapping
{
public:
    QString street;
    int number = 0;
    void map(XmlMappingContext &ctx) override
    {
        mapString(ctx, "street", street);
        mapInt(ctx, "number", number);
    }
};

// Covers a string, a bool and a nested object, so a round trip goes through mapObject as well as
// the plain values.
class Person : public XmlMapping
{
public:
    QString name;
    bool active = false;
    Address address;
    int unmapped = 0; // not stored, so it never counts for equality
    QString rootTag() const override { return QStringLiteral("person"); }
    // The order of these calls is the order of the elements in the file. Moving one changes the
    // stored text and breaks the comparison with kSampleText.
    void map(XmlMappingContext &ctx) override
    {
        mapString(ctx, "name", name);
        mapBool(ctx, "active", active);
        mapObject(ctx, "address", address);
    }
};

class Note : public XmlMapping
{
public:
    QString text;
    QString rootTag() const override { return QStringLiteral("note"); }
    void map(XmlMappingContext &ctx) override { mapString(ctx, "text", text); }
};

// The values need care when stored: "é" takes two bytes in UTF-8, and the quotes in the street
// must become &quot; inside the attribute. Each call builds a new object, so two results can be
// changed independently.
Person samplePerson()
{
    Person p;
    p.name = QStringLiteral("Zoé");
    p.active = true;
    p.address.street = QStringLiteral("Rue des \"Lilas\"");
    p.address.number = 12;
    return p;
}

// Compared byte for byte, so the blank before "?>", the two-blank indent per level and the final
// line break all count.
const char *const kSampleText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<person>\n"
    "  <name val=\"Zoé\"/>\n"
    "  <active val=\"true\"/>\n"
    "  <address>\n"
    "    <street val=\"Rue des &quot;Lilas&quot;\"/>\n"
    "    <number val=\"12\"/>\n"
    "  </address>\n"
    "</person>\n";

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// against content known not to be empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates what was there. The destructor of f closes and flushes the file before the
// caller goes on.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// xmllint as the independent judge of well-formedness.
void checkWellFormed(const QString &path)
{
    const TestTools::RunResult r = TestTools::run(QStringLiteral("xmllint"), {"--noout", path});
    // A QVERIFY2 here leaves only this helper; the calling test is marked as failed but runs on.
    QVERIFY2(r.started, "xmllint is missing");
    QVERIFY2(r.exitCode == 0, r.err.constData());
}

// The "val" attribute of the first element named tag, as python's XML parser reads
// it, with non-ASCII and control characters as escapes.
QByteArray pythonAttribute(const QString &path, const QString &tag)
{
    // ascii() returns a quoted literal, so expected values carry the single quotes and backslash
    // escapes: a line feed arrives as the two characters \n. If the tag is not found, __next__
    // raises and the exit code is not 0.
    const QString script = QStringLiteral(
        "import sys, xml.etree.ElementTree as E\n"
        "e = E.parse(sys.argv[1]).getroot().iter(sys.argv[2]).__next__()\n"
        "sys.stdout.write(ascii(e.get('val')))\n");
    const TestTools::RunResult r =
        TestTools::run(TestTools::python3(), {"-c", script, path, tag});
    // The error output takes the place of the value, so a failing QCOMPARE in the caller shows why
    // python stopped.
    return r.exitCode == 0 ? r.out : QByteArray("python failed: " + r.err);
}

} // namespace

class TestXmlMapping : public QObject
{
    Q_OBJECT
private slots:
    void savedFileHasTheExactStoredForm();
    void textFormWithAndWithoutHeader();
    // QtTest pairs a slot with the one of the same name plus _data: the latter fills the table,
    // then the test runs once per row.
    void escaping_data();
    void escaping();
    void multiLineTextsSurviveAReload_data();
    void multiLineTextsSurviveAReload();
    void rawWhitespaceOfOlderFilesIsKept_data();
    void rawWhitespaceOfOlderFilesIsKept();
    void loadErrors();
    void wrongRootLeavesObjectUnchanged();
    void saveCreatesMissingFolders();
    void saveErrors_data();
    void saveErrors();
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();
    void childElementLookup();
    void equalityComparesStoredFieldsOnly();
};

void TestXmlMapping::savedFileHasTheExactStoredForm()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.xml");
    Person p = samplePerson();
    QString error;
    // With an empty tag the root element takes its name from rootTag(), here "person".
    QVERIFY(p.saveFile(path, QString(), &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(readAll(path), QByteArray(kSampleText));
    checkWellFormed(path);

    Person back;
    QVERIFY(back.loadFile(path));
    QVERIFY(back.isEqual(p));
    QCOMPARE(back.address.street, p.address.street);

    // An explicit tag replaces the root tag on both sides.
    QVERIFY(p.saveFile(path, QStringLiteral("someone")));
    QVERIFY(readAll(path).contains("\n<someone>\n"));
    Person other;
    QVERIFY(other.loadFile(path, QStringLiteral("someone")));
    // loadFile also returns true when the root tag does not match, so only the field shows that
    // the object was really read.
    QCOMPARE(other.name, p.name);
}

void TestXmlMapping::textFormWithAndWithoutHeader()
{
    Person p = samplePerson();
    const QString withHeader = p.toXml(QStringLiteral("person"), true);
    QCOMPARE(withHeader, QString::fromUtf8(kSampleText));
    const QString bare = p.toXml(QStringLiteral("person"), false);
    QVERIFY(bare.startsWith(QStringLiteral("<person>\n")));
    // xmlHeader() comes without a line break; toXml puts one between it and the root element.
    QCOMPARE(withHeader, XmlMappingContext::xmlHeader() + "\n" + bare);

    Person back;
    QVERIFY(back.fromXml(bare, QStringLiteral("person")));
    QVERIFY(back.isEqual(p));
    QVERIFY(!back.fromXml(QStringLiteral("<person><unclosed></person>")));
}

void TestXmlMapping::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("empty") << "" << "";
    // "%2" looks like a QString::arg placeholder and must come through as plain text.
    QTest::newRow("nothing to escape") << QString::fromUtf16(u"plain text é %2") << QString::fromUtf16(u"plain text é %2");
    QTest::newRow("markup") << "a&b<c>'d" << "a&amp;b&lt;c&gt;&apos;d";
    QTest::newRow("markup at the end") << "abc>" << "abc&gt;";
    QTest::newRow("double quote") << "say \"hi\"" << "say &quot;hi&quot;";
    // An ampersand is escaped even where it already starts an entity. Otherwise the text "&lt;"
    // would come back as "<" after a reload.
    QTest::newRow("entity escaped again") << "&lt;" << "&amp;lt;";
    // An XML parser turns raw line breaks and tabs in an attribute into blanks, so they are
    // written as character references.
    QTest::newRow("line breaks and tab") << "a\nb\r\nc\td" << "a&#10;b&#13;&#10;c&#9;d";
    // The literals are split because a hex escape takes every hex digit that follows: "\x01b"
    // would be the single character 0x1b. 0x7f stays, as XML 1.0 allows it.
    QTest::newRow("control characters left out") << QString("a\x01" "b\x1f" "c\x7f")
                                                 << QString("abc\x7f");
    QTest::newRow("non-characters left out") << QString::fromUtf16(u"x\uFFFEy\uFFFFz") << "xyz";
    // 0xd800 is followed by "b" and 0xdc00 comes after "b", so neither half has a partner and both
    // are dropped.
    QTest::newRow("lone surrogates left out") << QString::fromUtf16(u"a") + QChar(0xd800) + "b" + QChar(0xdc00)
                                              << "ab";
    // U+1F600 takes two QChars in a QString, so the filter has to look at both halves together
    // before it drops a surrogate.
    QTest::newRow("pair kept") << QString::fromUtf16(u"\U0001F600 é") << QString::fromUtf16(u"\U0001F600 é");
}

void TestXmlMapping::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(XmlMapping::escapeXml(text), escaped);

    // A context built without an element writes; one built from an element reads, even if that
    // element is null.
    XmlMappingContext writing;
    QCOMPARE(XmlMapping::escapeIfWriting(writing, text), escaped);
    // Braces are needed: with parentheses this line would declare a function instead of an object.
    XmlMappingContext reading{QDomElement()};
    QCOMPARE(XmlMapping::escapeIfWriting(reading, text), text);
}

void TestXmlMapping::multiLineTextsSurviveAReload_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reloaded");
    QTest::addColumn<QByteArray>("pythonSees");
    QTest::newRow("lines") << "line 1\nline 2\n" << "line 1\nline 2\n"
                           << QByteArray("'line 1\\nline 2\\n'");
    QTest::newRow("crlf and tabs") << "a\r\n\tb" << "a\r\n\tb" << QByteArray("'a\\r\\n\\tb'");
    QTest::newRow("blanks kept") << "  two  blanks  " << "  two  blanks  "
                                 << QByteArray("'  two  blanks  '");
    // The explicit length 17 carries the text past the embedded 0 character, where a plain literal
    // would end.
    QTest::newRow("invalid characters dropped") << QString::fromLatin1("<?php\x0b echo 1;\x00?>", 17)
                                                << "<?php echo 1;?>"
                                                << QByteArray("'<?php echo 1;?>'");
}

void TestXmlMapping::multiLineTextsSurviveAReload()
{
    QFETCH(QString, text);
    QFETCH(QString, reloaded);
    QFETCH(QByteArray, pythonSees);
    QTemporaryDir dir;
    const QString path = dir.filePath("note.xml");
    Note note;
    note.text = text;
    QVERIFY(note.saveFile(path));
    checkWellFormed(path);
    // Python normalises raw whitespace in attributes to blanks, so seeing \n here proves that the
    // file holds character references.
    QCOMPARE(pythonAttribute(path, "text"), pythonSees);

    Note back;
    QVERIFY(back.loadFile(path));
    QCOMPARE(back.text, reloaded);
}

void TestXmlMapping::rawWhitespaceOfOlderFilesIsKept_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    // A raw line feed in a value would normally be read as a blank; loadFile has to keep it.
    QTest::newRow("line feed") << QByteArray("<note><text val=\"a\nb\"/></note>") << "a\nb";
    // Both "\r\n" and a lone "\r" become one "\n", so "a\r\nb\rc" loads as "a\nb\nc".
    QTest::newRow("crlf is one line end")
        << QByteArray("<note>\r\n<text val=\"a\r\nb\rc\"/>\r\n</note>") << "a\nb\nc";
    // The value is delimited by single quotes, so the double quotes inside it are text and do not
    // end it.
    QTest::newRow("tab, single quotes") << QByteArray("<note><text val='a\tb \"q\"'/></note>")
                                        << "a\tb \"q\"";
    // Quotes in the DOCTYPE, the comment and the CDATA section delimit no attribute value. Taking
    // them for delimiters would misjudge where val begins.
    QTest::newRow("comments and declarations untouched")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE note [\n<!ENTITY e \"x\">\n]>\n"
                      "<!-- a \"quoted\n comment -->\n<note><![CDATA[ \" ]]><text val=\"1\n2\"/></note>")
        << "1\n2";
    // The single byte 0xe9 is not valid UTF-8 here, so "é" comes out only if the declared encoding
    // is honoured.
    QTest::newRow("Latin-1 file") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                "<note><text val=\"caf\xe9\n\"/></note>")
                                  << QString::fromUtf16(u"café\n");
}

void TestXmlMapping::rawWhitespaceOfOlderFilesIsKept()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("old.xml");
    QVERIFY(writeAll(path, file));
    Note note;
    QString error;
    QVERIFY2(note.loadFile(path, QString(), &error), qPrintable(error));
    QCOMPARE(note.text, text);
}

void TestXmlMapping::loadErrors()
{
    QTemporaryDir dir;
    Note note;
    note.text = QStringLiteral("kept");
    QString error;

    // The "sub/.." part shows that the message quotes the path as given, not a cleaned-up form.
    const QString missing = dir.path() + "/sub/../missing.xml";
    QVERIFY(!note.loadFile(missing, QString(), &error));
    QCOMPARE(error, QStringLiteral("file %1 no exists !").arg(missing));
    QVERIFY(!note.loadFile(missing)); // no error text wanted

    const QString broken = dir.filePath("broken.xml");
    QVERIFY(writeAll(broken, "<note>\n  <text val=\"x\">\n</note>\n"));
    QVERIFY(!note.loadFile(broken, QString(), &error));
    const QRegularExpression form(QRegularExpression::anchoredPattern(
        "error parsing:\"" + QRegularExpression::escape(broken) + "\"#[^\n]+#line 3#column \\d+"));
    QVERIFY2(form.match(error).hasMatch(), qPrintable(error));
    QCOMPARE(note.text, QStringLiteral("kept"));
}

void TestXmlMapping::wrongRootLeavesObjectUnchanged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("other.xml");
    QVERIFY(writeAll(path, "<other><text val=\"new\"/></other>"));
    Note note;
    note.text = QStringLiteral("old");
    // Must come before the load. QtTest also fails the test if the announced message never
    // appears.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("error reading xml file: \"" + path + "\""));
    // A foreign root tag is not a load error: the call succeeds, logs the message and maps
    // nothing.
    QVERIFY(note.loadFile(path));
    QCOMPARE(note.text, QStringLiteral("old"));

    QDomDocument empty;
    // A document with no root element at all, in contrast, returns false.
    QVERIFY(!note.readDocument(empty));
}

void TestXmlMapping::saveCreatesMissingFolders()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/a/b/c/note.xml";
    Note note;
    note.text = QStringLiteral("deep");
    QVERIFY(note.saveFile(path));
    Note back;
    QVERIFY(back.loadFile(path));
    QCOMPARE(back.text, QStringLiteral("deep"));
}

// Both saves, the synced one and the one for files rewritten many times a
// second, refuse and fail alike.
void TestXmlMapping::saveErrors_data()
{
    QTest::addColumn<bool>("unsynced");
    QTest::newRow("synced") << false;
    QTest::newRow("unsynced") << true;
}

void TestXmlMapping::saveErrors()
{
    QFETCH(bool, unsynced);
    QTemporaryDir dir;
    Note note;
    note.text = QStringLiteral("new");
    QString error;
    const auto save = [&](const QString &path, const QString &tag, QString *err) {
        return unsynced ? note.saveFileUnsynced(path, tag, err) : note.saveFile(path, tag, err);
    };

    // An empty path is refused without a message. This check comes first, while error is still
    // empty from its construction.
    QVERIFY(!save(QString(), QString(), &error));
    QVERIFY(error.isEmpty());

    // A file marked read-only by its owner is left alone (even when we could
    // replace it, as root can).
    const QString readOnly = dir.filePath("locked.xml");
    QVERIFY(writeAll(readOnly, "<note/>"));
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(!save(readOnly, QString(), &error));
    // The message names only the file, not its folder.
    QCOMPARE(error, QStringLiteral("no write access on locked.xml"));
    QCOMPARE(readAll(readOnly), QByteArray("<note/>"));

    // The folder cannot be made: a plain file stands where it should be.
    // The system's reason is told, with the file's name.
    QVERIFY(writeAll(dir.filePath("plain"), "x"));
    QVERIFY(!save(dir.path() + "/plain/sub/a.xml", QString(), &error));
    // The suffix " (a.xml)" is 8 characters long, so a size above 8 means that a reason stands
    // before it.
    QVERIFY2(error.endsWith(" (a.xml)") && error.size() > 8 && !error.startsWith("Unknown"), qPrintable(error));

    // A folder stands where the file should be: the file's own error, with its name.
    QVERIFY(QDir(dir.path()).mkdir("taken.xml"));
    QVERIFY(!save(dir.filePath("taken.xml"), QString(), &error));
    QVERIFY2(error.endsWith(" (taken.xml)") && error.size() > 12, qPrintable(error));
    QVERIFY(QFileInfo(dir.filePath("taken.xml")).isDir());
}

void TestXmlMapping::failedSaveKeepsPreviousFile_data()
{
    // Shares the synced and unsynced rows, so both ways of saving are tested here too.
    saveErrors_data();
}

void TestXmlMapping::failedSaveKeepsPreviousFile()
{
    QFETCH(bool, unsynced);
    QTemporaryDir dir;
    const QString path = dir.filePath("note.xml");
    Note note;
    note.text = QStringLiteral("first");
    QVERIFY(unsynced ? note.saveFileUnsynced(path) : note.saveFile(path));
    Note first;
    QVERIFY(first.loadFile(path));
    QCOMPARE(first.text, QStringLiteral("first"));
    const QByteArray before = readAll(path);

    // Writes beyond 64 KB fail (EFBIG) while the limit holds: a full disk, in small.
    note.text = QString(200000, QLatin1Char('x'));
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return EFBIG, so it has to
    // be ignored before the limit drops.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = unsynced ? note.saveFileUnsynced(path, QString(), &error) : note.saveFile(path, QString(), &error);
    // Limit and handler are restored before the result is checked, because a failing QVERIFY
    // returns at once and would leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QVERIFY2(error.endsWith(" (note.xml)"), qPrintable(error));
    QCOMPARE(readAll(path), before);
    // Hidden files are listed too, so a leftover temporary file of the failed save would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"note.xml"});
}

void TestXmlMapping::childElementLookup()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QByteArray("<root><a val=\"1\"/><b><c/></b><a val=\"2\"/></root>")));
    XmlMappingContext ctx(doc.documentElement());
    // An empty tag means the context's own element.
    QCOMPARE(XmlMapping::childElement(ctx, QString()), doc.documentElement());
    QCOMPARE(XmlMapping::childElement(ctx, "a").attribute("val"), QStringLiteral("1"));
    QVERIFY(XmlMapping::childElement(ctx, "c").isNull()); // grandchildren do not count
    QVERIFY(XmlMapping::childElement(ctx, "A").isNull());
    const QDomElement given = doc.documentElement().lastChildElement("a");
    // An element passed in wins over the lookup: "b" is asked for, yet the second "a" comes back.
    QCOMPARE(XmlMapping::childElement(ctx, "b", given), given);
    QVERIFY(XmlMapping::hasChild(ctx, "b"));
    QVERIFY(!XmlMapping::hasChild(ctx, "c"));

    XmlMappingContext none{QDomElement()};
    QVERIFY(XmlMapping::childElement(none, QString()).isNull());

    XmlMappingContext writing;
    writing.setElement(doc.documentElement());
    // While writing, hasChild answers false even though the element set here has a "b". Setting an
    // element does not turn the context into a reading one.
    QVERIFY(!XmlMapping::hasChild(writing, "b"));
    QVERIFY(writing.isWriting());
}

void TestXmlMapping::equalityComparesStoredFieldsOnly()
{
    Person a = samplePerson();
    Person b = samplePerson();
    b.unmapped = 42;
    QVERIFY(a.isEqual(b));
    // Nested fields count as well: changing 12 to 13 inside address makes the two persons differ.
    b.address.number = 13;
    QVERIFY(!a.isEqual(b));
}

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestXmlMapping)
#include "test_xml_mapping.moc"
