// The image component's stored form (key order, older forms converted, a real
// page save and reload), its copy and visit, and the page-data record it
// writes for the player movie.
#include "ImageKindSite.h"
#include "TestTools.h"

#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "model/generation/ProjectGeneration.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Takes the direct element children in document order; text, comments and deeper elements are
// passed over.
QStringList childNames(const QDomElement &parent)
{
    QStringList names;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names.append(e.tagName());
    return names;
}

// The returned element is a counted handle, so its subtree stays readable after the local document
// is gone.
QDomElement parsed(const QString &xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

// The record read from a stored text whose own fields are given.
std::unique_ptr<TmsrlDataImage> readImage(const QString &ownFields)
{
    auto image = std::make_unique<TmsrlDataImage>();
    // The fields are wrapped in the same tag name that fromXml is told to expect.
    const QString xml = QStringLiteral("<dump>") + ownFields + QStringLiteral("</dump>");
    // Null tells the caller that the text was refused, which keeps a failed read apart from a
    // record full of defaults.
    if (!image->fromXml(xml, QStringLiteral("dump")))
        return nullptr;
    return image;
}

} // namespace

// There is no init and no shared member: each test builds its own records, and those that need
// picture files or an output stream make their own ImageKindSite.
class TestImageData : public QObject
{
    Q_OBJECT
private slots:
    void registeredDefaults();
    void storedKeyOrder();
    void olderFormsConverted_data();
    void olderFormsConverted();
    void isGif_data();
    void isGif();
    void imageRectInsideBorder();
    void copyKeepsEverything();
    void visitOrder();
    void pageSavedAndReopened();
    void pageDataRecord();
    void animatedGifRecordAndOverlay();
    void disabledStreamQueuesOnly();
};

void TestImageData::registeredDefaults()
{
    // Goes through the class name, as reading a stored record must do when only the name is known;
    // a class that is not registered would not give an instance here.
    auto data = XmlMapping::createInstanceOf<TmsrlDataImage>(QStringLiteral("TmsrlDataImage"));
    QVERIFY(data);
    QCOMPARE(data->className(), QStringLiteral("TmsrlDataImage"));
    QCOMPARE(data->geometry().size, QSize(100, 100));
    QVERIFY(data->geometry().kp_ratio);
    QCOMPARE(data->roll_over.opacity, 100);
    // A new image has neither a picture nor a background, so both must report nothing to show.
    QVERIFY(!data->hasContent());
    QVERIFY(!data->hasBackground());
    auto texts = XmlMapping::createInstanceOf<TmsrlLanguageDataImage>(QStringLiteral("TmsrlLanguageDataImage"));
    QVERIFY(texts);
    // Asking for a language creates its entry once.
    TmsrlLanguageDataImage *fr = data->languageData(QStringLiteral("fr"));
    QVERIFY(fr);
    // The second request must return the very same object, since callers write through the
    // pointer; a new entry each time would lose the first text.
    QCOMPARE(data->languageData(QStringLiteral("fr")), fr);
    QCOMPARE(data->languageDataList().list().size(), 1);
}

void TestImageData::storedKeyOrder()
{
    TmsrlDataImage image;
    image.languageData(QStringLiteral("en"))->toolip = QStringLiteral("Sea & sky");
    // Set by name here and checked as the stored number 2 at the end, which ties the name to the
    // value found in page files.
    image.type_effect = TmsrlDataImage::ReflectionEffect;
    image.roll_over.setImage(QStringLiteral("sea.jpg"));
    image.roll_over.img_over = ImageReference(QStringLiteral("sky.jpg"));
    image.roll_over.opacity = 80;
    const QDomElement root = parsed(image.toXml(QStringLiteral("component")));
    // The whole list is compared, so a key that is missing, added or moved fails. A new stored
    // field has to be entered here at its place.
    QCOMPARE(childNames(root),
             QStringList({ "geometry", "lang_datas", "background", "has_animated_gif", "type_effect", "link",
                           "roll_over", "unid", "hidden_langs", "text_vector" }));
    QCOMPARE(childNames(root.firstChildElement(QStringLiteral("roll_over"))),
             QStringList({ "img", "img_over", "opacity" }));
    const QDomElement entry = root.firstChildElement(QStringLiteral("lang_datas")).firstChildElement();
    // The entry carries its class name, which tells the reader what kind of record to create.
    QCOMPARE(entry.attribute(QStringLiteral("type")), QStringLiteral("TmsrlLanguageDataImage"));
    QCOMPARE(childNames(entry), QStringList({ "lang", "toolip" }));
    // The parser has already undone the escaping, so the text is compared as it was typed, with a
    // plain ampersand.
    QCOMPARE(entry.firstChildElement(QStringLiteral("toolip")).attribute(QStringLiteral("val")),
             QStringLiteral("Sea & sky"));
    QCOMPARE(root.firstChildElement(QStringLiteral("type_effect")).attribute(QStringLiteral("val")),
             QStringLiteral("2"));
}

// Older pages stored the reflection as "reflect" and the shadow in the
// background; both become the effect, the shadow winning.
void TestImageData::olderFormsConverted_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("effect");
    // Put in front of the other fields in the combined row, so there the shadow is read before the
    // reflection and still wins.
    const QString shadow = QStringLiteral("<background><has_shadow val=\"true\"/></background>");
    QTest::newRow("reflect 1") << "<reflect val=\"1\"/>" << 2;
    QTest::newRow("reflect 1 and shadow") << shadow + "<reflect val=\"1\"/>" << 1;
    // The older key decides by being there, not only when it is 1: a 0 clears the effect 2 read
    // just before it.
    QTest::newRow("reflect 0 beats the stored effect")
        << "<type_effect val=\"2\"/><reflect val=\"0\"/>" << 0;
    QTest::newRow("shadow alone") << shadow << 1;
    QTest::newRow("current form") << "<type_effect val=\"2\"/>" << 2;
    // A text other than 1 counts as no reflection, and the effect 1 read before it is lost as
    // well.
    QTest::newRow("other reflect text") << "<type_effect val=\"1\"/><reflect val=\"yes\"/>" << 0;
}

void TestImageData::olderFormsConverted()
{
    QFETCH(QString, fields);
    QFETCH(int, effect);
    auto image = readImage(fields);
    QVERIFY(image);
    QCOMPARE(image->type_effect, effect);
    // The flag is taken out of the background once it has become the effect. Left in place, it
    // would turn the effect back into 1 at the next load, whatever had been chosen since.
    QVERIFY(!image->background().hasShadow());
    // Saved again, only the current keys remain.
    const QString saved = image->toXml(QStringLiteral("dump"));
    QVERIFY(!saved.contains(QLatin1String("reflect")));
    // A key that is absent gives a null element and so an empty attribute, which passes just like
    // a stored false.
    QVERIFY(!parsed(saved).firstChildElement(QStringLiteral("background"))
                 .firstChildElement(QStringLiteral("has_shadow"))
                 .attribute(QStringLiteral("val"))
                 .contains(QLatin1String("true")));
}

// Only the last extension counts, in either case: "ANIM.GIF" is a GIF, while "anim.gif.png" is
// not, so a search for the letters anywhere in the name would not do.
void TestImageData::isGif_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<bool>("gif");
    QTest::newRow("gif") << "a/anim.gif" << true;
    QTest::newRow("capitals") << "ANIM.GIF" << true;
    QTest::newRow("gif then png") << "anim.gif.png" << false;
    QTest::newRow("png") << "photo.png" << false;
    QTest::newRow("none") << "" << false;
}

void TestImageData::isGif()
{
    QFETCH(QString, ref);
    QFETCH(bool, gif);
    TmsrlDataImage image;
    image.roll_over.setImage(ref);
    QCOMPARE(image.isGif(), gif);
    // The flag alone is not enough: with it set, photo.png still has no live content, and only a
    // GIF reference gives it.
    image.has_animated_gif = true;
    QCOMPARE(image.hasLiveContent(), gif);
}

void TestImageData::imageRectInsideBorder()
{
    TmsrlDataImage image;
    image.geometry().size = QSize(100, 60);
    QCOMPARE(image.imageRect(), QRect(0, 0, 100, 60));
    image.background().setBorderSize(5);
    // QRect takes both corners as inside the rectangle. A border of 5 leaves 5 to 94 across, which
    // is 90 = 100 - 2 * 5 pixels, and 5 to 54 down, which is 50 = 60 - 2 * 5.
    QCOMPARE(image.imageRect(), QRect(QPoint(5, 5), QPoint(94, 54)));
    QCOMPARE(image.imageRect().size(), QSize(90, 50));
}

void TestImageData::copyKeepsEverything()
{
    TmsrlDataImage image;
    // The values are set away from those of a new record, because a field left at its default
    // would compare equal even if the copy missed it.
    image.geometry().pos = QPoint(12, 34);
    image.background().setCornerSize(15);
    image.has_animated_gif = true;
    image.type_effect = 1;
    image.link.setType(HyperLink::PageLink);
    image.link.setUrl(QStringLiteral("contact.wpml"));
    image.roll_over.setImage(QStringLiteral("a.gif"));
    image.roll_over.opacity = 40;
    image.languageData(QStringLiteral("en"))->toolip = QStringLiteral("hello");
    image.setHiddenLanguages({ QStringLiteral("fr") });

    TmsrlDataImage copy;
    // The source is passed as the base type, so the copy has to find out itself that it is an
    // image. The call returns its target.
    QVERIFY(copy.copyFrom(static_cast<const XmlMapping *>(&image)) == &copy);
    // Comparing the stored text checks all stored fields in one step, nested ones included.
    QCOMPARE(copy.toXml(QStringLiteral("dump")), image.toXml(QStringLiteral("dump")));
    // The identifier is copied along with the rest, so the copy stands for the same component and
    // not for a new one.
    QCOMPARE(copy.unid(), image.unid());
    // The per-language entries are copies, not shared.
    copy.languageData(QStringLiteral("en"))->toolip = QStringLiteral("changed");
    QCOMPARE(image.languageData(QStringLiteral("en"))->toolip, QStringLiteral("hello"));
    // Nothing is copied from nothing.
    QVERIFY(copy.copyFrom(static_cast<const XmlMapping *>(nullptr)) == &copy);
    QCOMPARE(copy.roll_over.opacity, 40);
}

void TestImageData::visitOrder()
{
    TmsrlDataImage image;
    image.roll_over.setImage(QStringLiteral("normal.png"));
    image.roll_over.img_over = ImageReference(QStringLiteral("over.png"));
    ProjectVisitor images(ProjectVisitor::CollectImages);
    image.visit(&images);
    // The normal picture comes before the roll-over picture, and the order is part of what is
    // checked.
    QCOMPARE(images.images().count(), 2);
    QCOMPARE(images.images().at(0).ref(), QStringLiteral("normal.png"));
    QCOMPARE(images.images().at(1).ref(), QStringLiteral("over.png"));

    // An empty picture is not visited.
    image.roll_over.img_over = ImageReference();
    // A fresh visitor is used because the first one still holds the two pictures it gathered.
    ProjectVisitor one(ProjectVisitor::CollectImages);
    image.visit(&one);
    QCOMPARE(one.images().count(), 1);

    image.link.setType(HyperLink::PageLink);
    image.link.setUrl(QStringLiteral("contact.wpml"));
    ProjectVisitor references;
    // This visitor gathers references as text and not pictures, and the target of a page link must
    // be among them.
    references.setupCollectReferences();
    image.visit(&references);
    QVERIFY(references.results().contains(QStringLiteral("contact.wpml")));
}

// The page file keeps the stored form: saved through the page, read back by
// another page object, its XML valid for xmllint.
void TestImageData::pageSavedAndReopened()
{
    ImageKindSite site;
    const QString id = QStringLiteral("home.wpml");
    auto page = std::make_unique<WebPageData>(&site.project, id);
    auto image = std::make_unique<TmsrlDataImage>();
    image->geometry().pos = QPoint(30, 40);
    image->type_effect = 2;
    // writePicture creates the file in the site and returns the reference to it, which is read
    // back below as sea.png.
    image->roll_over.setImage(site.writePicture(QStringLiteral("sea.png"), QSize(64, 48), Qt::blue));
    image->roll_over.opacity = 70;
    // Quotes, an angle bracket and accented letters: this text breaks the file if the writer
    // leaves out the escaping, or changes if the encoding is wrong.
    image->languageData(QStringLiteral("en"))->toolip = QStringLiteral("l'\u00e9t\u00e9 \"<b>\"");
    // Kept now, because the image is moved into the page below and the local pointer is then null.
    const QString unid = image->unid();
    page->addComponent(std::move(image));
    page->setModified();
    QString error;
    QVERIFY2(page->save(&error), qPrintable(error));

    const QString path = page->filePath();
    // Without the tool only the syntax check is passed over; the reading back below takes place
    // either way.
    if (TestTools::requireTool(QStringLiteral("xmllint"), __FILE__, __LINE__)) {
        const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path });
        QVERIFY2(lint.exitCode == 0, lint.err.constData());
    }

    // A second page object, so the values can come only from the file and not from what the first
    // one holds in memory.
    WebPageData reread(&site.project, id);
    QVERIFY2(reread.load(path, &error), qPrintable(error));
    QCOMPARE(reread.componentCount(), 1);
    // Gives null if the stored class name led to another kind of component, which the next check
    // catches.
    auto *back = dynamic_cast<TmsrlDataImage *>(reread.componentAt(0));
    QVERIFY(back);
    QCOMPARE(back->unid(), unid);
    QCOMPARE(back->type_effect, 2);
    QCOMPARE(back->roll_over.img.ref(), QStringLiteral("sea.png"));
    QCOMPARE(back->roll_over.opacity, 70);
    QCOMPARE(back->languageData(QStringLiteral("en"))->toolip, QStringLiteral("l'\u00e9t\u00e9 \"<b>\""));
    QCOMPARE(back->geometry().pos, QPoint(30, 40));
}

void TestImageData::pageDataRecord()
{
    ImageKindSite site;
    TmsrlDataImage image;
    image.geometry().pos = QPoint(10, 20);
    image.geometry().size = QSize(100, 80);
    image.roll_over.setImage(site.writePicture(QStringLiteral("photo.jpg"), QSize(20, 16), Qt::red));
    image.roll_over.img.applyModification();
    image.roll_over.img.setSynchroPublication(QStringLiteral("photo_pub.jpg"));
    // Just below the default of 100, so the value found in the record must have come from this
    // field.
    image.roll_over.opacity = 99;
    image.languageData(QStringLiteral("en"))->toolip = QStringLiteral("A & \u00e9");
    GenerationStream &stream = site.stream();
    image.writeDataXml(&stream, 3);

    const QString data = stream.dataBuffer();
    QVERIFY2(data.startsWith(QLatin1String("<object class='WebCompImageData'>")), qPrintable(data));
    QVERIFY(data.trimmed().endsWith(QLatin1String("</object>")));
    // The record's own values, in order, after the background.
    const QStringList order{ QStringLiteral("<bg_img"), QStringLiteral("<type_effect v=\"0\"/>"),
                             QStringLiteral("<img_tooltip v=\"A &#38; &#233;\"/>"), QStringLiteral("<normal_img v=\""),
                             QStringLiteral("<over_img v=\"\"/>"), QStringLiteral("<opacity v=\"99\"/>") };
    qsizetype at = 0;
    for (const QString &piece : order) {
        // Each search starts where the last piece was found, so a piece that stands earlier gives
        // -1. Other elements may stand between the pieces.
        const qsizetype found = data.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(piece + QStringLiteral(" in ") + data));
        at = found;
    }
    // No link was set, so the record must not hold one, not even empty.
    QVERIFY(!data.contains(QLatin1String("<link")));
    // The expected address is asked from the picture itself, so the test does not fix how
    // published names are formed.
    const QString url = image.roll_over.img.publishedUrl(&stream, true, false);
    QVERIFY(!url.isEmpty());
    QVERIFY(data.contains(QStringLiteral("<normal_img v=\"") + url + QStringLiteral("\"/>")));
    // One job for the normal picture; the empty roll-over picture queues nothing.
    QCOMPARE(stream.generation()->imageJobs().size(), 1);

    // The record is well-formed XML.
    if (TestTools::requireTool(QStringLiteral("xmllint"), __FILE__, __LINE__)) {
        // The added outer element gives xmllint a single root, and the dash makes it read the text
        // from standard input.
        const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), QStringLiteral("-") },
                                                         QByteArray("<r>") + data.toUtf8() + QByteArray("</r>"));
        QVERIFY2(lint.exitCode == 0, lint.err.constData());
    }
}

// The player cannot play a GIF: the record holds only the shared values and
// the picture is laid over the movie in the page file.
void TestImageData::animatedGifRecordAndOverlay()
{
    ImageKindSite site;
    TmsrlDataImage image;
    // The overlay needs both the flag and a GIF as the normal picture.
    image.has_animated_gif = true;
    image.roll_over.setImage(site.writePicture(QStringLiteral("anim.gif"), QSize(10, 10), Qt::green));
    image.roll_over.img.applyModification();
    image.roll_over.img.setSynchroPublication(QStringLiteral("anim_pub.gif"));
    image.roll_over.img_over = ImageReference(site.writePicture(QStringLiteral("over.png"), QSize(10, 10), Qt::red));
    image.roll_over.img_over.applyModification();
    image.link.setType(HyperLink::WebLink);
    image.link.setUrl(QStringLiteral("http://example.org/"));
    image.languageData(QStringLiteral("en"))->toolip = QStringLiteral("two words");
    GenerationStream &stream = site.stream();
    image.writeDataXml(&stream, 4);

    const QString data = stream.dataBuffer();
    // Effect, picture and background are left out of the movie's record, as the page shows the
    // picture itself.
    QVERIFY(!data.contains(QLatin1String("type_effect")));
    QVERIFY(!data.contains(QLatin1String("normal_img")));
    QVERIFY(!data.contains(QLatin1String("<bg_img")));
    // Both pictures still go to the build.
    QCOMPARE(stream.generation()->imageJobs().size(), 2);

    const QString pageText = stream.pageBuffer();
    // The element's id is built from the component's identifier, which keeps it distinct for each
    // image on a page.
    QVERIFY2(pageText.startsWith(QStringLiteral("<div id=\"html-") + image.unid()), qPrintable(pageText));
    QVERIFY(pageText.contains(QLatin1String("<a href=\"")));
    // Spaces in the tooltip become non-breaking ones, and src follows title directly. The address
    // is the published one, not the name in the project.
    QVERIFY(pageText.contains(QStringLiteral("title=\"two&nbsp;words\" src=\"")
                              + image.roll_over.img.publishedUrl(&stream, true, false) + QStringLiteral("\">")));
    QVERIFY(pageText.contains(QLatin1String("</a>")));
    QVERIFY(pageText.trimmed().endsWith(QLatin1String("</div>")));
}

// Turning the stream off stops the text and not the queueing: the build still learns which
// pictures it needs.
void TestImageData::disabledStreamQueuesOnly()
{
    ImageKindSite site;
    TmsrlDataImage image;
    image.roll_over.setImage(site.writePicture(QStringLiteral("a.jpg"), QSize(10, 10), Qt::red));
    image.roll_over.img_over = ImageReference(site.writePicture(QStringLiteral("b.jpg"), QSize(10, 10), Qt::blue));
    GenerationStream &stream = site.stream();
    stream.setEnabled(false);
    image.writeDataXml(&stream, 1);
    QVERIFY(stream.dataBuffer().isEmpty());
    QCOMPARE(stream.generation()->imageJobs().size(), 2);
    GenerationStream &html = site.stream();
    html.setEnabled(false);
    // The page writer keeps the same rule as the record writer: neither markup nor load script,
    // yet both pictures are queued.
    image.writeHtml(&html, 1);
    QVERIFY(html.htmlBuffer().isEmpty());
    QVERIFY(html.loadScript().isEmpty());
    QCOMPARE(html.generation()->imageJobs().size(), 2);
}

// The moc output is included after the class because the Q_OBJECT class lives in this source file;
// without it the test would not link.
QTEST_MAIN(TestImageData)
#include "test_image_data.moc"
