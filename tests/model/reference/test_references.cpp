/*
 * Checks how image, resource and background references compare, store themselves as XML, track
 * changes and give published names and tags. Slots ending in _data fill a table, and Qt Test runs
 * the slot of the same name once per row; the other slots build their own objects, so no test
 * relies on what another left behind. Small helpers build the transformations that several tests
 * share. Much of the stored XML is compared as literal text, so a change of element order,
 * indentation or default value shows up here.
 */
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"
#include "model/reference/BackgroundFill.h"
#include "model/reference/ImageReference.h"
#include "model/reference/ResourceReference.h"
#include "TestTools.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The default flags equal those of a fresh ImageTransformation (not bigger, limited), so sized(w,
// h) differs from a default one in its size alone.
ImageTransformation sized(int w, int h, bool bigger = false, bool limit = true)
{
    ImageTransformation t;
    t.setSize(QSize(w, h));
    t.setBiggerThanOriginal(bigger);
    t.setLimitMaxIsRealSize(limit);
    return t;
}

// Only x varies, so two results can differ in nothing but the left edge of the crop.
ImageTransformation cropped(double x)
{
    ImageTransformation t;
    t.setCrop(QRectF(x, 0, 50, 50));
    return t;
}

// Takes the transformation by value, so the one passed in keeps its own discriminant.
ImageTransformation withDiscriminant(const QString &text, ImageTransformation t = {})
{
    t.setDiscriminant(text);
    return t;
}

} // namespace

class TestReferences : public QObject
{
    Q_OBJECT
private slots:
    void transformationEquality_data();
    void transformationEquality();
    void defaultTransformationStoredForm();
    void transformationRoundTrip();
    void rotationKeepsItsSign_data();
    void rotationKeepsItsSign();
    void publicationFormat_data();
    void publicationFormat();
    void modifiedFlagRules();
    void sizeChangeRenewsTheStamp();
    void imageReferencesCompareBySource();
    void imageReferenceRoundTripsThroughAFile();
    void referencesFromAFileStayInsideTheProject_data();
    void referencesFromAFileStayInsideTheProject();
    void resourceReferenceStoredForm();
    void backgroundFillStoredForm();
    void imgTag();
};

void TestReferences::transformationEquality_data()
{
    QTest::addColumn<ImageTransformation>("a");
    QTest::addColumn<ImageTransformation>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("defaults") << ImageTransformation() << ImageTransformation() << true;
    QTest::newRow("sizes differ") << sized(10, 10) << sized(20, 10) << false;
    // With both flags set on both sides the requested size no longer counts: 10x10 equals 20x10.
    // The next row clears the limit on one side, and the sizes count again.
    QTest::newRow("sizes differ, both bigger and limited")
        << sized(10, 10, true) << sized(20, 10, true) << true;
    QTest::newRow("sizes differ, one not limited")
        << sized(10, 10, true) << sized(20, 10, true, false) << false;
    QTest::newRow("crop within a hundredth") << cropped(10.004) << cropped(10.001) << true;
    // These differ by only 0.002, less than the 0.003 of the row above. What matters is the value
    // rounded to two decimals: 10.004 and 10.001 both give 10.00, while 10.006 gives 10.01. A test
    // on the distance between the two would fail one of these rows.
    QTest::newRow("crop beyond a hundredth") << cropped(10.004) << cropped(10.006) << false;
    // A crop starting at 0 is still a crop; it must not be taken for the absence of one.
    QTest::newRow("crop against none") << cropped(0) << ImageTransformation() << false;
    QTest::newRow("discriminant against none")
        << withDiscriminant("a") << ImageTransformation() << false;
    // A shared discriminant decides equality by itself, so 1x1 equals 9x9 here.
    QTest::newRow("same discriminant, other sizes")
        << withDiscriminant("a", sized(1, 1)) << withDiscriminant("a", sized(9, 9)) << true;
    ImageTransformation rotated;
    rotated.setRotation(90);
    QTest::newRow("rotation") << rotated << ImageTransformation() << false;
    ImageTransformation quality;
    quality.setQuality(80);
    QTest::newRow("quality") << quality << ImageTransformation() << false;
    ImageTransformation ratio;
    ratio.setKeepRatio(true);
    QTest::newRow("keep ratio") << ratio << ImageTransformation() << false;
}

void TestReferences::transformationEquality()
{
    QFETCH(ImageTransformation, a);
    QFETCH(ImageTransformation, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    // Several rows set a property on one side only, so both orders are tried to catch a comparison
    // that looks at just its left operand.
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

void TestReferences::defaultTransformationStoredForm()
{
    // The unset size is written as -1 by -1, which is what an invalid QSize holds. Discriminant,
    // crop, rotation and quality have no element at all while unset, whereas the size and the
    // three flags are always written.
    ImageTransformation t;
    QCOMPARE(t.toXml("transformation"),
             QStringLiteral("<transformation>\n"
                            "  <size width=\"-1\" height=\"-1\"/>\n"
                            "  <keep_ratio val=\"false\"/>\n"
                            "  <limit_max_is_real_size val=\"true\"/>\n"
                            "  <bigger_than_original val=\"false\"/>\n"
                            "</transformation>\n"));
}

void TestReferences::transformationRoundTrip()
{
    ImageTransformation t = withDiscriminant("thumb", sized(64, 48, true));
    t.setCrop(QRectF(10.25, 5, 50, 40.5));
    t.setRotation(-90);
    t.setQuality(85);
    t.setKeepRatio(true);
    const QString xml = t.toXml("t");
    QVERIFY(xml.startsWith("<t>\n  <discriminant val=\"thumb\"/>\n"
                           "  <crop x=\"10.25\" y=\"5\" width=\"50\" height=\"40.5\"/>\n"));
    QVERIFY(xml.endsWith("  <rotation val=\"-90\"/>\n  <quality val=\"85\"/>\n</t>\n"));
    ImageTransformation back;
    QVERIFY(back.fromXml(xml, "t"));
    // The text is compared as well as the objects because equality stops at the matching
    // discriminant "thumb": a lost size would pass the == below but not this line.
    QCOMPARE(back.toXml("t"), xml);
    QVERIFY(back == t);
}

void TestReferences::rotationKeepsItsSign_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("stored");
    QTest::newRow("450") << 450 << 90;
    QTest::newRow("720") << 720 << 0;
    QTest::newRow("-30") << -30 << -30;
    // The angle is reduced to the remainder of a division by 360 that keeps its sign, as % does in
    // C++: -400 becomes -40, not 320, and 720 becomes 0.
    QTest::newRow("-400") << -400 << -40;
}

void TestReferences::rotationKeepsItsSign()
{
    QFETCH(int, angle);
    QFETCH(int, stored);
    ImageTransformation t;
    t.setRotation(angle);
    QCOMPARE(t.rotation(), stored);
}

void TestReferences::publicationFormat_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QString>("format");
    // With "JPG_PNG" the extension of the source decides, whatever its case: jpg and jpeg give
    // JPEG, gif and png give PNG, and bmp gives an empty format. "ICO" is returned as it is, even
    // for a png source, and an empty preference gives an empty format.
    QTest::newRow("gif") << "Photo.GIF" << "JPG_PNG" << "PNG";
    QTest::newRow("jpeg") << "photo.jpeg" << "JPG_PNG" << "JPEG";
    QTest::newRow("jpg") << "a.JPG" << "JPG_PNG" << "JPEG";
    QTest::newRow("png") << "a.png" << "JPG_PNG" << "PNG";
    QTest::newRow("bmp") << "photo.bmp" << "JPG_PNG" << "";
    QTest::newRow("kept") << "photo.bmp" << "" << "";
    QTest::newRow("favicon") << "logo.png" << "ICO" << "ICO";
}

void TestReferences::publicationFormat()
{
    QFETCH(QString, ref);
    QFETCH(QString, preferred);
    QFETCH(QString, format);
    ImageReference image(ref);
    image.setPreferedPubFormat(preferred);
    QCOMPARE(image.publicationFormat(), format);
}

void TestReferences::modifiedFlagRules()
{
    ImageReference image("a.jpg");
    image.setSynchroPublication("a.jpg");
    image.setRef("a.jpg");
    QVERIFY(image.isModified()); // even when unchanged
    QCOMPARE(image.synchroPublication(), QStringLiteral("a.jpg"));
    // Emptying the source also drops the published name, which setting the same source again had
    // kept.
    image.setRef(QString());
    QVERIFY(image.synchroPublication().isEmpty());

    // A new object is used for each setter because the flag set above would hide the result.
    // Setting the value already held leaves the flag clear, unlike setRef on an image.
    ImageReference format;
    format.setPreferedPubFormat(QString());
    QVERIFY(!format.isModified());
    format.setPreferedPubFormat("PNG");
    QVERIFY(format.isModified());

    ImageReference transform;
    transform.setTransformation(ImageTransformation());
    QVERIFY(!transform.isModified());
    transform.setTransformation(sized(5, 5));
    QVERIFY(transform.isModified());

    // Resources follow another rule than images: the same source leaves the flag clear. A
    // different one sets it but keeps the old published name, so "a.pdf" remains beside the source
    // "b.pdf".
    ResourceReference resource("a.pdf");
    resource.setSynchroPublication("a.pdf");
    resource.setRef("a.pdf");
    QVERIFY(!resource.isModified());
    resource.setRef("b.pdf");
    QVERIFY(resource.isModified());
    QCOMPARE(resource.synchroPublication(), QStringLiteral("a.pdf"));
    resource.clearReference();
    QVERIFY(resource.reference().isEmpty());
}

void TestReferences::sizeChangeRenewsTheStamp()
{
    ImageReference image("a.jpg");
    image.setSynchroModification("s0");
    image.setSynchroPublication("a.jpg");
    ImageTransformation bigger = sized(100, 100, true);
    image.setTransformation(bigger);
    // Called before the stamp is read, so that the difference found later can come only from
    // setSize.
    image.applyModification();
    const QString stamp = image.synchroModification();

    // setSize does its own bookkeeping: it renews the stamp and empties the published name without
    // raising the modified flag. It also clears the bigger-than-original flag, under which
    // equality could ignore the new size.
    image.setSize(QSize(50, 50));
    QVERIFY(!image.isModified());
    QVERIFY(image.synchroModification() != stamp);
    QVERIFY(image.synchroPublication().isEmpty());
    QCOMPARE(image.transformation().size(), QSize(50, 50));
    QVERIFY(!image.transformation().biggerThanOriginal());

    // The first setSize emptied the published name, so it is put back to show that a call with the
    // same size leaves it alone.
    image.setSynchroPublication("a.jpg");
    const QString second = image.synchroModification();
    image.setSize(QSize(50, 50)); // nothing changed: same stamp and name
    QCOMPARE(image.synchroModification(), second);
    QCOMPARE(image.synchroPublication(), QStringLiteral("a.jpg"));
}

void TestReferences::imageReferencesCompareBySource()
{
    ImageReference a("p.jpg");
    ImageReference b("p.jpg");
    b.setTransformation(sized(10, 10));
    b.setPreferedPubFormat("PNG");
    // Equality looks at the source only; a different transformation and format do not count. Code
    // that must notice those has to compare them separately.
    QVERIFY(a == b);
    QVERIFY(a.transformation() != b.transformation());
    QVERIFY(a != ImageReference("q.jpg"));
}

void TestReferences::imageReferenceRoundTripsThroughAFile()
{
    QTemporaryDir dir;
    ImageReference image("photos/été 1.jpg");
    image.setTransformation(withDiscriminant("d", sized(10, 20)));
    image.setPreferedPubFormat("JPG_PNG");
    image.setSynchroModification("abc");
    image.setSynchroPublication("ete1.jpg");
    const QString path = dir.filePath("image.xml");
    QVERIFY(image.saveFile(path, "img"));
    // An outside parser confirms that the file is well-formed XML, which reading it back with the
    // same code could not prove.
    QCOMPARE(TestTools::run("xmllint", { "--noout", path }).exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains("<img>\n  <type val=\"1\"/>\n  <synchro_modification val=\"abc\"/>\n"
                           "  <synchro_publication val=\"ete1.jpg\"/>\n"
                           "  <ref val=\"photos/été 1.jpg\"/>\n  <transformation>\n"),
             qPrintable(text));
    QVERIFY(text.contains("  </transformation>\n  <prefered_pub_format val=\"JPG_PNG\"/>\n</img>"));

    ImageReference back;
    QVERIFY(back.loadFile(path, "img"));
    // The == operator would pass here even if the transformation had been lost, since it compares
    // sources only.
    QVERIFY(back.isEqual(image));
    QCOMPARE(back.type(), 1);
}

void TestReferences::referencesFromAFileStayInsideTheProject_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<bool>("kept");
    QTest::newRow("plain") << "a.jpg" << true;
    QTest::newRow("sub-folder") << "sub/a.jpg" << true;
    QTest::newRow("dots in a name") << "a..b.jpg" << true;
    QTest::newRow("parent") << "../a.jpg" << false;
    QTest::newRow("inner parent") << "sub/../../a.jpg" << false;
    QTest::newRow("backslash parent") << "..\\..\\a.jpg" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:/a.jpg" << false;
}

void TestReferences::referencesFromAFileStayInsideTheProject()
{
    QFETCH(QString, ref);
    QFETCH(bool, kept);
    const QString escaped = XmlMapping::escapeXml(ref);
    ImageReference image;
    // Loading succeeds even for a refused name; only the reference comes back empty. The published
    // name "x.jpg" is harmless, so a null URL below is due to the source.
    QVERIFY(image.fromXml("<i><ref val=\"" + escaped + "\"/><synchro_publication val=\"x.jpg\"/></i>",
                          "i"));
    QCOMPARE(image.ref(), kept ? ref : QString());
    QCOMPARE(image.publishedUrl(nullptr, false, false).isNull(), !kept);

    ResourceReference resource;
    QVERIFY(resource.fromXml("<r><ref val=\"" + escaped + "\"/></r>", "r"));
    QCOMPARE(resource.ref(), kept ? ref : QString());

    // Set directly (not from a file), the name is still never published.
    ImageReference direct(ref);
    direct.setSynchroPublication("x.jpg");
    QCOMPARE(direct.publishedUrl(nullptr, false, false).isNull(), !kept);
}

void TestReferences::resourceReferenceStoredForm()
{
    ResourceReference empty;
    QCOMPARE(empty.toXml("r"), QStringLiteral("<r>\n  <type val=\"3\"/>\n  <ref val=\"\"/>\n"
                                              "  <multilang val=\"false\"/>\n</r>\n"));
    ResourceReference multi("a.js");
    multi.setMultilang(true);
    const QString xml = multi.toXml("r");
    // The multilingual case must still write a single ref element. The trailing space in the
    // pattern limits the count to opening tags with attributes.
    QCOMPARE(xml.count("<ref "), 1);
    ResourceReference back;
    QVERIFY(back.fromXml(xml, "r"));
    QVERIFY(back.isMultilang());
    QCOMPARE(back.ref(), QStringLiteral("a.js"));
}

void TestReferences::backgroundFillStoredForm()
{
    BackgroundFill fill;
    // color() and image() give access to the parts held by the fill: changes made through them
    // have to appear in its XML. The colour is stored as lowercase hexadecimal without a leading
    // #, so 255, 0, 0 becomes ff0000.
    fill.color().setColor(QColor(255, 0, 0));
    fill.image().setRef("bg.png");
    const QString xml = fill.toXml("fill");
    QVERIFY2(xml.startsWith("<fill>\n  <color>\n    <col val=\"ff0000\"/>\n  </color>\n  <img>\n"),
             qPrintable(xml));
    BackgroundFill back;
    QVERIFY(back.fromXml(xml, "fill"));
    QCOMPARE(back.image().ref(), QStringLiteral("bg.png"));
    QCOMPARE(back.color().toQColor(), QColor(255, 0, 0));
}

void TestReferences::imgTag()
{
    ProjectGeneration generation(nullptr, "/out", true);
    GenerationContext context(&generation);
    GenerationStream stream(&context, "home.wpml");
    ImageReference image("a b.jpg");
    image.setSynchroPublication("a b.jpg");
    image.setSynchroModification("s");
    // The space is encoded as %20 in the address, and the path climbs one folder before entering
    // $preview. The whole tag is compared, so any added attribute, such as a width, would fail
    // here.
    QCOMPARE(image.imgTag(&stream),
             QStringLiteral("<img border=0 src=\"../$preview/a%20b.jpg\">"));
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after its
// definition; without it the program does not link.
QTEST_MAIN(TestReferences)
#include "test_references.moc"
