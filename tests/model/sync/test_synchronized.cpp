/*
 * Checks what a synchronized element keeps for publishing: a modification stamp that changes
 * whenever its file must be sent again, and the name it is published under. The tests follow these
 * values from the object into its XML and back, and on into the escaped paths and addresses
 * written to pages. They also cover the limits on stored names, which have to stay below the
 * output folder both when they are read and when a build forms a path from them.
 */
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"
#include "model/index/ElementReference.h"
#include "model/reference/ImageReference.h"
#include "model/reference/ResourceReference.h"
#include "model/sync/ModificationStamp.h"
#include "model/sync/SynchronizedElement.h"

#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// The smallest published element: a reference text that is not stored.
class PlainElement : public SynchronizedElement
{
public:
    QString target;
    QString reference() const override { return target; }
    void clearReference() override { target.clear(); }
    void setReference(const QString &reference) override { target = reference; }
};

} // namespace

class TestSynchronized : public QObject
{
    Q_OBJECT
private slots:
    void publishedPath_data();
    void publishedPath();
    void previewPrefix_data();
    void previewPrefix();
    void publishedUrl();
    void applyModification();
    void elementStoredForm();
    void stampIsRenewedWhenLoadedEmpty_data();
    void stampIsRenewedWhenLoadedEmpty();
    void stampsNeverRepeat();
    void storedPublicationNameStaysInTheSite_data();
    void storedPublicationNameStaysInTheSite();
};

// Letters, digits and dots stay as they are; the other characters shown are written as the %
// escapes of their UTF-8 bytes in lower-case hex. That includes slash, underscore and hyphen. An
// accented e is the two bytes c3 a9 and becomes %c3%a9.
void TestSynchronized::publishedPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("blank") << "my photo.jpg" << "my%20photo.jpg";
    QTest::newRow("separators") << "a/b_c-d.png" << "a%2fb%5fc%2dd.png";
    QTest::newRow("control character") << "a\tb" << "a%09b";
    QTest::newRow("accented") << QString::fromUtf8("\xc3\xa9t\xc3\xa9.jpg") << "%c3%a9t%c3%a9.jpg";
    QTest::newRow("beyond the BMP") << QString::fromUtf8("\xf0\x9f\x98\x80") << "%f0%9f%98%80";
    QTest::newRow("quote and angle") << "\"<x>" << "%22%3cx%3e";
    QTest::newRow("empty") << "" << "";
}

void TestSynchronized::publishedPath()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(SynchronizedElement::publishedPath(name, nullptr, true), path);
    // Every escape decodes back to the name.
    QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(path.toLatin1())), name);
}

// The prefix needs three things at once: a stream that belongs to a preview build, a caller asking
// for it, and a name that is not empty. Each of the other rows takes one of them away. The prefix
// itself is not escaped.
void TestSynchronized::previewPrefix_data()
{
    QTest::addColumn<int>("where"); // 0 no stream, 1 publishing build, 2 preview build
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("preview, asked") << 2 << true << "my photo.jpg" << "../$preview/my%20photo.jpg";
    QTest::newRow("preview, not asked") << 2 << false << "a.jpg" << "a.jpg";
    QTest::newRow("preview, empty name") << 2 << true << "" << "";
    QTest::newRow("publishing") << 1 << true << "a.jpg" << "a.jpg";
    QTest::newRow("no stream") << 0 << true << "a.jpg" << "a.jpg";
}

void TestSynchronized::previewPrefix()
{
    QFETCH(int, where);
    QFETCH(bool, asked);
    QFETCH(QString, name);
    QFETCH(QString, path);
    ProjectGeneration generation(nullptr, "/out", where == 2);
    GenerationContext context(&generation);
    GenerationStream stream(&context, "home.wpml");
    // The stream is built in each case, but for 0 a null pointer is passed in its place.
    QCOMPARE(SynchronizedElement::publishedPath(name, where ? &stream : nullptr, asked), path);
}

// The address is made from the publication name, while the reference only decides whether there is
// one. An empty reference, or one leading out of the project, gives a null string.
void TestSynchronized::publishedUrl()
{
    PlainElement element;
    element.setSynchroPublication("a b.jpg");
    QVERIFY(element.publishedUrl(nullptr, false, true).isNull()); // points to nothing
    element.target = "images/a b.jpg";
    QCOMPARE(element.publishedUrl(nullptr, false, false), QStringLiteral("a%20b.jpg"));
    // A stamp that is asked for but still empty leaves a bare "?t=".
    QCOMPARE(element.publishedUrl(nullptr, false, true), QStringLiteral("a%20b.jpg?t="));
    element.setSynchroModification("k1");
    QCOMPARE(element.publishedUrl(nullptr, false, true), QStringLiteral("a%20b.jpg?t=k1"));
    // The last one starts inside: a/.. is back at the top, and the second .. goes above it.
    for (const char *outside : { "../secret.jpg", "/etc/passwd", "a/../../b" }) {
        element.target = QString::fromLatin1(outside);
        QVERIFY2(element.publishedUrl(nullptr, false, false).isNull(), outside);
    }
}

// Does nothing unless the element is marked as modified. Then it takes a new stamp, empties the
// publication name and removes the mark, so a second call would change nothing.
void TestSynchronized::applyModification()
{
    PlainElement element;
    element.setSynchroModification("old");
    element.setSynchroPublication("a.jpg");
    element.applyModification();
    QCOMPARE(element.synchroModification(), QStringLiteral("old"));
    QCOMPARE(element.synchroPublication(), QStringLiteral("a.jpg"));

    element.setModified(true);
    element.applyModification();
    QVERIFY(!element.isModified());
    QVERIFY(!element.synchroModification().isEmpty());
    QVERIFY(element.synchroModification() != QStringLiteral("old"));
    QVERIFY(element.synchroPublication().isEmpty());
}

// Empty values are left out of the XML, and reading XML without them leaves the object's values as
// they were. Reading into a used object therefore does not reset it.
void TestSynchronized::elementStoredForm()
{
    PlainElement empty;
    QCOMPARE(empty.toXml("e"), QStringLiteral("<e>\n</e>\n"));
    PlainElement read;
    read.setSynchroModification("x");
    QVERIFY(read.fromXml(empty.toXml("e"), "e"));
    QCOMPARE(read.synchroModification(), QStringLiteral("x")); // missing element: unchanged

    PlainElement full;
    full.setSynchroModification("s1");
    full.setSynchroPublication("p.jpg");
    const QString xml = full.toXml("e");
    QCOMPARE(xml, QStringLiteral("<e>\n  <synchro_modification val=\"s1\"/>\n"
                                 "  <synchro_publication val=\"p.jpg\"/>\n</e>\n"));
    PlainElement back;
    QVERIFY(back.fromXml(xml, "e"));
    QCOMPARE(back.synchroModification(), QStringLiteral("s1"));
    QCOMPARE(back.synchroPublication(), QStringLiteral("p.jpg"));
    QCOMPARE(back.type(), 0);
}

// Unlike an element, a ModificationStamp does not stay as it is when the value is missing or
// empty: it makes a fresh stamp while loading. Only a stored value is kept.
void TestSynchronized::stampIsRenewedWhenLoadedEmpty_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("stamp"); // empty: a fresh one
    QTest::newRow("missing") << "<s/>" << "";
    QTest::newRow("empty") << "<s><synchro_modification val=\"\"/></s>" << "";
    QTest::newRow("kept") << "<s><synchro_modification val=\"abc\"/></s>" << "abc";
}

void TestSynchronized::stampIsRenewedWhenLoadedEmpty()
{
    QFETCH(QString, xml);
    QFETCH(QString, stamp);
    ModificationStamp loaded("tmsrl_search_index.xml");
    QVERIFY(loaded.fromXml(xml, "s"));
    // A stamp renewed on loading does not count as a modification.
    QVERIFY(!loaded.isModified());
    if (stamp.isEmpty())
        QVERIFY(!loaded.stamp().isEmpty());
    else
        QCOMPARE(loaded.stamp(), stamp);
    // The name comes from the constructor and is not part of the stored form compared below.
    QCOMPARE(loaded.name(), QStringLiteral("tmsrl_search_index.xml"));
    QCOMPARE(loaded.toXml("s"), "<s>\n  <synchro_modification val=\"" + loaded.stamp()
                                    + "\"/>\n</s>\n");
}

void TestSynchronized::stampsNeverRepeat()
{
    // Stamps made in one millisecond, by objects that reuse each other's memory,
    // still differ: a file changed twice is always sent again.
    QSet<QString> seen;
    // Both objects are destroyed at the end of each round, so their memory can be handed out again
    // in the next. The stamps of both classes go into one set and must differ from each other too.
    for (int i = 0; i < 2000; ++i) {
        auto stamp = std::make_unique<ModificationStamp>();
        stamp->touch();
        QVERIFY(!seen.contains(stamp->stamp()));
        seen.insert(stamp->stamp());
        auto element = std::make_unique<PlainElement>();
        element->setModified(true);
        element->applyModification();
        QVERIFY(!seen.contains(element->synchroModification()));
        seen.insert(element->synchroModification());
    }
    ModificationStamp same;
    same.touch();
    const QString first = same.stamp();
    // Touching one object twice in a row must also give two stamps, with neither a new object nor
    // a pause between them.
    same.touch();
    QVERIFY(same.stamp() != first);
}

QTEST_MAIN(TestSynchronized)
#include "test_synchronized.moc"

void TestSynchronized::storedPublicationNameStaysInTheSite_data()
{
    // "synchro_publication" as a page or project file holds it; a build joins
    // it to its output folder.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("kept");
    QTest::newRow("plain name") << "p1.jpg" << true;
    QTest::newRow("in a folder") << "tamsorel_private/form.php" << true;
    // Two dots count as the parent folder only when they are a whole path part, so this name is
    // kept.
    QTest::newRow("dots inside a name") << "a..b.jpg" << true;
    QTest::newRow("parent folder") << "../outside.jpg" << false;
    // Starting with a folder does not help: img/.. is the site folder again, and the next ..
    // leaves it.
    QTest::newRow("parent within the path") << "img/../../outside.jpg" << false;
    QTest::newRow("absolute") << "/etc/cron.d/job" << false;
    // A backslash is treated as a separator as well, since it is one on Windows.
    QTest::newRow("backslash parent") << "..\\outside.jpg" << false;
    QTest::newRow("drive letter") << "C:\\outside.jpg" << false;
    // Deeper than any name a build chooses: a build making its folders one
    // below the other took seconds.
    QTest::newRow("32 folders deep") << QString(QStringLiteral("f/").repeated(32) + "p.jpg") << true;
    QTest::newRow("1100 folders deep") << QString(QStringLiteral("f/").repeated(1100) + "p.jpg") << false;
}

void TestSynchronized::storedPublicationNameStaysInTheSite()
{
    QFETCH(QString, name);
    QFETCH(bool, kept);
    const QString xml = QStringLiteral("<dump><type val=\"%1\"/><synchro_modification val=\"s1\"/>"
                                       "<synchro_publication val=\"%2\"/><ref val=\"photo.jpg\"/></dump>");
    ImageReference image;
    ElementReference element;
    ResourceReference resource;
    const QList<SynchronizedElement *> read = {&image, &element, &resource};
    for (SynchronizedElement *reference : read) {
        // Each class is given its own type number, so one template serves all three. The name is
        // escaped because it stands inside an attribute, and passing both values to one arg() call
        // keeps a % in the name from being replaced.
        QVERIFY(reference->fromXml(xml.arg(QString::number(reference->type()), name.toHtmlEscaped()), "dump"));
        // A refused name does not make loading fail; it is read as empty.
        QCOMPARE(reference->synchroPublication(), kept ? name : QString());
        // The stamp stays: the next build chooses a new name and publishes again.
        QCOMPARE(reference->synchroModification(), QStringLiteral("s1"));
    }
    // Nor does a build make a path of such a name, wherever it comes from.
    ProjectGeneration build(nullptr, QStringLiteral("/out"), false);
    // The build checks the name itself and returns an empty path for a refused one, so callers
    // have to expect that.
    QCOMPARE(build.outputPath(name), kept ? QStringLiteral("/out/") + name : QString());
}
