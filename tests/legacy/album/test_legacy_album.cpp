// Albums, slide shows and galleries of the previous page format: what they
// read, and the current album each of them becomes. Converted objects are
// judged by their stored XML, as the page will save them.

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "core/installation/InstallationData.h"
#include "legacy/album/GalleryThumbnailProperties.h"
#include "legacy/album/LegacyPhotoAlbumConfig.h"
#include "legacy/album/WebCompGalleryData.h"
#include "legacy/album/WebCompPhotoAlbumData.h"
#include "legacy/album/WebCompSlideshowData.h"
#include "LegacyPageFixture.h"
#include "model/site/SitePage.h"
#include "project/core/WebPageData.h"
#include "project/settings/ApplicationSettings.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// One of the end-to-end fixtures ("<Class>-<case>").
QString fixtureText(const QString &baseName)
{
    // The folder hangs off a path compiled into the test. A name that is not among the fixtures
    // gives empty text, which readLegacy cannot parse, so the test fails at its null check instead
    // of running on nothing.
    return LegacyPageFixture::fixtureComponents(
               QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../fixtures/components"))
        .value(baseName);
}

// A component element as a previous-format page holds it, read as the page
// reader reads it: created from its "type" and read from the element.
std::unique_ptr<WebCompData> readLegacy(const QString &xml)
{
    // The text is parsed twice: once here, only to learn the class from the root's "type", and
    // once by the created object itself.
    QDomDocument document;
    // Bad XML, a type that creates nothing and a failed read all end as null, so callers check the
    // pointer before using it.
    if (!document.setContent(xml))
        return nullptr;
    const QString type = document.documentElement().attribute(QStringLiteral("type"));
    // The created object has to be a WebCompData. This goes through the same registry by name that
    // classesAreRegisteredForReading checks.
    std::unique_ptr<WebCompData> legacy = XmlMapping::createInstanceOf<WebCompData>(type);
    if (!legacy || !legacy->fromXml(xml, QStringLiteral("OBJECT")))
        return nullptr;
    return legacy;
}

QString legacyElement(const QString &type, const QString &body)
{
    return LegacyPageFixture::component(type, body);
}

// Takes ownership of what convert() returns. The result is null when the object refuses the
// version, and albumVersions relies on that. The default of 2.5 is the one version in its rows
// that an album accepts.
std::unique_ptr<TmsrlDataPhotoAlbum> convertToAlbum(WebCompData &legacy, double version = 2.5)
{
    return XmlMapping::ownedAs<TmsrlDataPhotoAlbum>(legacy.convert(version));
}

// Reads and converts in one go. The legacy object is destroyed on return, so the album has to
// stand on its own afterwards. Tests that need the old object again, a page set on it or another
// version call readLegacy and convertToAlbum themselves.
std::unique_ptr<TmsrlDataPhotoAlbum> convertXml(const QString &xml)
{
    std::unique_ptr<WebCompData> legacy = readLegacy(xml);
    return legacy ? convertToAlbum(*legacy) : nullptr;
}

// The stored form of an object under its element.
QDomElement storedForm(XmlMapping &object, QDomDocument &document)
{
    // The caller supplies the document and must keep it for as long as it uses the returned
    // element, which is part of that document's tree.
    document.setContent(object.toXml(QStringLiteral("OBJECT")));
    return document.documentElement();
}

// The attribute at a path of child names below element ("design/col1/col");
// a name may pick its n-th element of that name ("OBJECT[1]"). Null text when
// the path leads nowhere.
QString valueAt(const QDomElement &element, const QString &path, const QString &attribute)
{
    // Splits "OBJECT[1]" into "OBJECT" and "1". A step without brackets does not match and is used
    // whole as the name. Being static, the pattern is built once for the many lookups.
    static const QRegularExpression indexed(QStringLiteral("^(.+)\\[(\\d+)\\]$"));
    QDomElement at = element;
    // Empty parts are skipped, so an empty path stays on the starting element and a doubled slash
    // does no harm.
    for (const QString &step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = indexed.match(step);
        const QString name = match.hasMatch() ? match.captured(1) : step;
        // The index counts from zero, and a bare name means the first element of that name.
        int skip = match.hasMatch() ? match.captured(2).toInt() : 0;
        at = at.firstChildElement(name);
        // Only siblings with the same name are counted. For "OBJECT[1]" skip starts at 1, so one
        // move leads to the second OBJECT. Running out of siblings ends the loop with a null
        // element.
        while (!at.isNull() && skip-- > 0)
            at = at.nextSiblingElement(name);
        // Null and empty QStrings compare equal, so a row that expects empty text is met both by a
        // path that leads nowhere and by an attribute that is absent or holds nothing.
        if (at.isNull())
            return QString();
    }
    return at.attribute(attribute);
}

// Writes the whole object out again for each call. A test that looks up many values in one object
// is better off holding one storedForm and calling valueAt on it, as configOlderColourKeysOverride
// does.
QString storedValue(XmlMapping &object, const QString &path, const QString &attribute = QStringLiteral("val"))
{
    QDomDocument document;
    return valueAt(storedForm(object, document), path, attribute);
}

QStringList albumImageNames(const TmsrlDataPhotoAlbum &album)
{
    return album.img_collection.imageNames();
}

QStringList albumDescriptions(const TmsrlDataPhotoAlbum &album, const QString &code)
{
    // A language the album does not have gives the same empty list as a language without texts.
    // Where the difference matters, call findLanguageData directly, as albumLanguageTexts does for
    // French.
    QStringList texts;
    if (const TmsrlLanguageDataPhotoAlbum *data = album.findLanguageData(code)) {
        for (const PhotoAlbumImageTexts &item : data->imageTexts())
            texts.append(item.description());
    }
    return texts;
}

// A legacy album whose config holds configBody and whose own fields hold kindBody.
QString albumWithConfig(const QString &configBody, const QString &kindBody = QString())
{
    // configBody lands inside the config element and kindBody after it, as the album's own fields.
    // With both empty, the album has only its 300 x 200 box and everything else comes from
    // defaults.
    return legacyElement(QStringLiteral("WebCompPhotoAlbumData"),
                         QStringLiteral("<rect x=\"0\" y=\"0\" width=\"300\" height=\"200\"/><config>")
                             + configBody + QStringLiteral("</config>") + kindBody);
}

// The refs become slides in the given order, and extra goes into the data element after them. Refs
// are pasted in unescaped, so they must not contain characters that are special in XML.
QString slideshowWith(const QStringList &refs, const QString &extra = QString())
{
    QString slides;
    for (const QString &ref : refs)
        slides += QStringLiteral("<OBJECT><ref val=\"") + ref + QStringLiteral("\"/></OBJECT>");
    return legacyElement(QStringLiteral("WebCompSlideshowData"),
                         QStringLiteral("<rect x=\"0\" y=\"0\" width=\"200\" height=\"150\"/><data><images>")
                             + slides + QStringLiteral("</images>") + extra + QStringLiteral("</data>"));
}

// Filled by position in the tests: {"D", "C"} is description D and comment C. The XML below writes
// the comment first, so swapping the members would swap the texts without a compile error.
struct GalleryText
{
    QString description;
    QString comment;
};

// Builds the three parts of a gallery: texts by language, pictures, and the look. Texts and
// pictures are separate lists tied only by position, so a test can give them different lengths.
QString galleryWith(const QStringList &refs, const QList<QPair<QString, QList<GalleryText>>> &languages,
                    const QString &lookBody = QString())
{
    QString body = QStringLiteral("<rect x=\"0\" y=\"0\" width=\"200\" height=\"150\"/><data_depend_lang>");
    for (const auto &language : languages) {
        body += QStringLiteral("<OBJECT type=\"ImageGalleryLanguageDependantData\"><lang val=\"")
                + language.first + QStringLiteral("\"/><items>");
        // Unlike the refs, the texts are escaped, because they may hold line breaks and other
        // characters that an XML attribute does not carry unchanged.
        for (const GalleryText &text : language.second) {
            body += QStringLiteral("<OBJECT><comment val=\"") + XmlMapping::escapeXml(text.comment)
                    + QStringLiteral("\"/><description val=\"") + XmlMapping::escapeXml(text.description)
                    + QStringLiteral("\"/></OBJECT>");
        }
        body += QStringLiteral("</items></OBJECT>");
    }
    // The look element is written even when lookBody is empty, so such a gallery reads a look with
    // nothing set in it.
    body += QStringLiteral("</data_depend_lang><images>");
    for (const QString &ref : refs)
        body += QStringLiteral("<OBJECT><big_image><ref val=\"") + ref + QStringLiteral("\"/></big_image></OBJECT>");
    body += QStringLiteral("</images><thumbnail_graphical_properties>") + lookBody
            + QStringLiteral("</thumbnail_graphical_properties>");
    return legacyElement(QStringLiteral("WebCompGalleryData"), body);
}

// A page with nothing but its language flag, for the conversions that ask it.
class LanguageFlagPage : public SitePage
{
public:
    // The flag is fixed for the page's life; a test that needs the other answer makes another
    // page.
    explicit LanguageFlagPage(bool multilanguage) : m_multilanguage(multilanguage) {}
    QString id() const override { return QStringLiteral("page.wpml"); }
    // This and the other overrides with fixed answers exist only so that the class can be
    // instantiated. There is no site behind the page, so it suits only conversions that ask for
    // nothing but the language flag.
    OpenSite *site() const override { return nullptr; }
    bool isTemplate() const override { return false; }
    bool isMultilanguage() const override { return m_multilanguage; }
    bool isPasswordProtected() const override { return false; }
    bool isUnderConstruction(const GenerationStream *) const override { return false; }
    QString publishedHtmlFileName(const QString &) const override { return QString(); }
    QString publishedFlashFileName(const QString &) const override { return QString(); }
    void visit(ProjectVisitor *) override {}

private:
    bool m_multilanguage;
};

// Both values differ from what a converted default album has: its thumbnail size is 90, not 55.
// That is how albumPreviewMode can tell whether the layout came from this template.
const char previewOnlyTemplate[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n"
    "  <has_zone_selector val=\"false\"/>\n  <thumbnail_size val=\"55\"/>\n</config>\n";

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared. A slot ending in _data
// supplies the rows for the slot of the same name, which then runs once for each row. The tests
// share process-wide state, the installation data root and the default image quality, so a test
// that changes either must put it back for those that follow.
class TestLegacyAlbum : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the tests; if a check in it fails, Qt Test runs none of them.
    void initTestCase();
    void cleanupTestCase();

    // Reading and registration.
    void classesAreRegisteredForReading_data();
    void classesAreRegisteredForReading();

    // The album configuration record.
    void configForcesRoundButtonsWithOverLook();
    void configOlderColourKeysOverride_data();
    void configOlderColourKeysOverride();
    void configMissingZoneKeepsDefault();
    void configDefaultLayoutIsTheCurrentDefault();

    // The album.
    void albumFixtureConverts_data();
    void albumFixtureConverts();
    void albumGeometry_data();
    void albumGeometry();
    void albumDesignFromConfig_data();
    void albumDesignFromConfig();
    void albumLanguageTexts();
    void albumVersions_data();
    void albumVersions();
    void albumPreviewMode_data();
    void albumPreviewMode();
    void albumResolutionBounded_data();
    void albumResolutionBounded();

    // The slide show.
    void slideshowFixtureConverts_data();
    void slideshowFixtureConverts();
    void slideshowSlides_data();
    void slideshowSlides();
    void slideshowDelay_data();
    void slideshowDelay();
    void slideshowQualityFollowsSettings();
    void slideshowIgnoresVersion();

    // The gallery.
    void galleryFixtureConverts_data();
    void galleryFixtureConverts();
    void galleryTexts_data();
    void galleryTexts();
    void galleryTextsByPosition();
    void galleryWithoutCommentsHasNoTexts();
    void galleryLanguagesOnPage_data();
    void galleryLanguagesOnPage();
    void galleryNavbarLayout_data();
    void galleryNavbarLayout();
    void galleryCommentColourFallsBack();

    // On a page.
    void pageReadsEachKindAsAnAlbumInPlace();

    // Hostile input and speed.
    void manySlidesConvertEachOnce();
    void conversionSpeed_data();
    void conversionSpeed();

private:
    // Stands outside the slots section on purpose: as a private slot it would be run as a test.
    void useTemplates(bool withPreviewTemplate);

    // Holds the preview-only template. Both folders are deleted together with the test object.
    QTemporaryDir m_dataRoot;
    // Stays empty and plays an installation that has no preview-only template.
    QTemporaryDir m_emptyDataRoot;
    // The data root and the quality found at the start, put back by cleanupTestCase. The quality
    // is also put back by the slide show tests that change it.
    QString m_savedDataRoot;
    int m_savedQuality = 0;
};

void TestLegacyAlbum::initTestCase()
{
    QVERIFY(m_dataRoot.isValid());
    QVERIFY(m_emptyDataRoot.isValid());
    // This folder below the data root and the file name below are where the conversion looks for
    // the template. If either changes, the "template" rows of albumPreviewMode fail.
    const QString folder = m_dataRoot.filePath(QStringLiteral("resources_project/photo_album_templates"));
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/1_config_preview_only.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(previewOnlyTemplate);
    // Closed before the first conversion, so that the content is on disk and not still in the
    // buffer.
    file.close();
    // Saved before useTemplates overwrites the root; in the other order the temporary folder would
    // be saved as the original.
    m_savedDataRoot = InstallationData::dataRoot();
    m_savedQuality = ApplicationSettings::instance().imageSettings().defaultQuality();
    // The root with the template is the normal state for the tests. The slide show tests count on
    // it too.
    useTemplates(true);
}

void TestLegacyAlbum::cleanupTestCase()
{
    InstallationData::setDataRoot(m_savedDataRoot);
    ApplicationSettings::instance().imageSettings().setDefaultQuality(m_savedQuality);
}

void TestLegacyAlbum::useTemplates(bool withPreviewTemplate)
{
    // The conditional picks one of two existing objects without copying, which matters because a
    // QTemporaryDir cannot be copied. The root is handed over with a closing slash.
    InstallationData::setDataRoot((withPreviewTemplate ? m_dataRoot : m_emptyDataRoot).path()
                                  + QLatin1Char('/'));
}

// --- Reading and registration --------------------------------------------------

void TestLegacyAlbum::classesAreRegisteredForReading_data()
{
    // These are the names that stored pages carry in their "type" attributes, so a renamed class
    // must still answer to them.
    QTest::addColumn<QString>("className");
    QTest::newRow("album") << QStringLiteral("WebCompPhotoAlbumData");
    QTest::newRow("album texts") << QStringLiteral("LanguageDependantDataPhotoAlbum");
    QTest::newRow("slide show") << QStringLiteral("WebCompSlideshowData");
    QTest::newRow("gallery") << QStringLiteral("WebCompGalleryData");
    QTest::newRow("gallery texts") << QStringLiteral("ImageGalleryLanguageDependantData");
}

void TestLegacyAlbum::classesAreRegisteredForReading()
{
    QFETCH(QString, className);
    std::unique_ptr<XmlMapping> object = XmlMapping::createInstance(className);
    QVERIFY(object);
    // The object has to report the name it was created by, otherwise a name could be tied to the
    // wrong class unnoticed.
    QCOMPARE(object->className(), className);
    // Only the exact name is known.
    QVERIFY(!XmlMapping::createInstance(className.toLower()));
}

// --- Configuration record ------------------------------------------------------

void TestLegacyAlbum::configForcesRoundButtonsWithOverLook()
{
    // The record stores shape 3 and no mouse-over look, and reading must override both. The shape
    // becomes Circle, which is written back as 1.
    LegacyPhotoAlbumConfig config;
    QVERIFY(config.fromXml(QStringLiteral("<config><button_apparence><but_shape_type val=\"3\"/>"
                                          "<enabled_over val=\"false\"/></button_apparence></config>"),
                           QStringLiteral("config")));
    QCOMPARE(config.button_apparence.shape(), int(ButtonProperties::Circle));
    QVERIFY(config.button_apparence.enabledOver());
    QCOMPARE(storedValue(config, QStringLiteral("button_apparence/but_shape_type")), QStringLiteral("1"));
}

void TestLegacyAlbum::configOlderColourKeysOverride_data()
{
    // Each row names an older key, the place in the button style that its colour must reach, and
    // XML to put in front of the key. Keys ending in 1 go to the normal state, keys ending in 2 to
    // the over state.
    QTest::addColumn<QString>("olderKey");
    QTest::addColumn<QString>("colourPath");
    QTest::addColumn<QString>("beforeBody");

    const QString normalBg = QStringLiteral("button_apparence/state_normal/bg/color/col");
    QTest::newRow("normal background") << "button_bg_color1" << normalBg << QString();
    QTest::newRow("normal gloss") << "button_gloss_color1"
                                  << "button_apparence/state_normal/gloss_color/col" << QString();
    QTest::newRow("normal text") << "button_text_color1"
                                 << "button_apparence/state_normal/font_color/col" << QString();
    QTest::newRow("over background") << "button_bg_color2"
                                     << "button_apparence/state_over/bg/color/col" << QString();
    QTest::newRow("over gloss") << "button_gloss_color2"
                                << "button_apparence/state_over/gloss_color/col" << QString();
    QTest::newRow("over text") << "button_text_color2"
                               << "button_apparence/state_over/font_color/col" << QString();
    // Here the style gives the same colour as 00ff00 before the older key gives ff0000. The older
    // key has to win, where the other rows only replace a default.
    QTest::newRow("over the button style") << "button_bg_color1" << normalBg
                                           << "<button_apparence><state_normal><bg><color val=\"00ff00\"/>"
                                              "</bg></state_normal></button_apparence>";
}

void TestLegacyAlbum::configOlderColourKeysOverride()
{
    QFETCH(QString, olderKey);
    QFETCH(QString, colourPath);
    QFETCH(QString, beforeBody);

    // An unread record, written out once, is the measure for the five colours that a row must
    // leave alone.
    LegacyPhotoAlbumConfig defaults;
    QDomDocument defaultDocument;
    const QDomElement defaultForm = storedForm(defaults, defaultDocument);

    LegacyPhotoAlbumConfig config;
    // For the first row this reads <config><button_bg_color1 val="ff0000"/></config>. The older
    // key comes last, after any button style in beforeBody.
    QVERIFY(config.fromXml(QStringLiteral("<config>") + beforeBody + QLatin1Char('<') + olderKey
                               + QStringLiteral(" val=\"ff0000\"/></config>"),
                           QStringLiteral("config")));
    // Both documents are locals of the test because the elements taken from them are used down to
    // the last loop.
    QDomDocument document;
    const QDomElement stored = storedForm(config, document);
    QCOMPARE(valueAt(stored, colourPath, QStringLiteral("val")), QStringLiteral("ff0000"));
    // Never written back.
    QVERIFY(stored.firstChildElement(olderKey).isNull());
    // Every other colour of the style keeps its default.
    for (const QString &other :
         {QStringLiteral("button_apparence/state_normal/bg/color/col"),
          QStringLiteral("button_apparence/state_normal/gloss_color/col"),
          QStringLiteral("button_apparence/state_normal/font_color/col"),
          QStringLiteral("button_apparence/state_over/bg/color/col"),
          QStringLiteral("button_apparence/state_over/gloss_color/col"),
          QStringLiteral("button_apparence/state_over/font_color/col")}) {
        // The row's own path is left out because it now holds ff0000. A key that also spilled into
        // another state or colour would show up here.
        if (other != colourPath)
            QCOMPARE(valueAt(stored, other, QStringLiteral("val")), valueAt(defaultForm, other, QStringLiteral("val")));
    }
}

void TestLegacyAlbum::configMissingZoneKeepsDefault()
{
    // Only the selector zone is stored, and only its alignment. The picture zone is absent and
    // must come out with its defaults and not as an empty rectangle.
    LegacyPhotoAlbumConfig config;
    QVERIFY(config.fromXml(QStringLiteral("<config><conf_rect_selector><align val=\"5\"/></conf_rect_selector>"
                                          "</config>"),
                           QStringLiteral("config")));
    QCOMPARE(config.conf_rect_img.toString(), QStringLiteral("x:0;y:0;lx:80%;ly:65%;align:7;"));
    QCOMPARE(config.conf_rect_selector.align, 5);
}

void TestLegacyAlbum::configDefaultLayoutIsTheCurrentDefault()
{
    // Comparing the XML covers each field that is stored, and the order too. A changed default on
    // either side makes this fail, which means the two sets of defaults must be changed together.
    PhotoAlbumLayoutSettings converted = LegacyPhotoAlbumConfig().toLayoutSettings();
    PhotoAlbumLayoutSettings fresh;
    QCOMPARE(converted.toXml(QStringLiteral("config")), fresh.toXml(QStringLiteral("config")));
}

// --- Album ---------------------------------------------------------------------

void TestLegacyAlbum::albumFixtureConverts_data()
{
    // Each row is one value in the stored form of the same converted fixture, given as a path for
    // valueAt and an attribute. Separate rows let one wrong value fail without hiding the others.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");

    const QString val = QStringLiteral("val");
    // A template for the many colour rows: arg("selector_bg_color") makes it
    // "design/selector_bg_color/col".
    const QString col = QStringLiteral("design/%1/col");
    QTest::newRow("pos") << "geometry/pos" << "x" << "10";
    QTest::newRow("size") << "geometry/size" << "width" << "300";
    // The border of 5 comes off on both sides, so 190 is what remains of a height of 200.
    // albumGeometry tests the same sum on its own.
    QTest::newRow("keep-ratio size less border") << "geometry/size_kp_ratio" << "height" << "190";
    QTest::newRow("kp_ratio") << "geometry/kp_ratio" << val << "false";
    QTest::newRow("z") << "geometry/z" << val << "4";
    QTest::newRow("hidden languages") << "hidden_langs" << val << "de";
    QTest::newRow("background opacity") << "background/opacity" << val << "80";
    QTest::newRow("background corner") << "background/corner_size" << val << "6";
    QTest::newRow("background border") << "background/border_size" << val << "5";
    QTest::newRow("background border colour") << "background/border_color/col" << val << "112233";
    QTest::newRow("background shadow") << "background/has_shadow" << val << "true";
    QTest::newRow("background blur") << "background/border_blur" << val << "2";
    QTest::newRow("layout thumbnails") << "config/thumbnail_size" << val << "70";
    QTest::newRow("layout percent") << "config/thumbnail_size_is_percent" << val << "false";
    QTest::newRow("layout spacing") << "config/selector_images_spacing_percent" << val << "12";
    QTest::newRow("layout orientation") << "config/orientation_nav_buttons" << val << "7";
    QTest::newRow("full-page layout") << "config_fullpage/has_zone_comment" << val << "false";
    QTest::newRow("max resolution") << "images_max_resolution" << val << "640";
    QTest::newRow("compression") << "custom_image_compression" << val << "70";
    QTest::newRow("delay") << "default_diaporama_time" << val << "3";
    // Eight digits are red, green, blue and then alpha, here 80. Opaque colours, like the next
    // row's, are written with six.
    QTest::newRow("selector colour") << col.arg("selector_bg_color") << val << "01020380";
    QTest::newRow("selector border") << col.arg("selector_border_color") << val << "040506";
    QTest::newRow("comment text colour") << col.arg("comment_font_color") << val << "0a0b0c";
    QTest::newRow("preview colour") << col.arg("preview_bg_color") << val << "eeeeee";
    QTest::newRow("preview border") << "design/preview_border_size" << val << "7";
    QTest::newRow("preview shadow") << "design/preview_has_shadow" << val << "false";
    QTest::newRow("navigation background") << col.arg("selector_navbar_col_bg2") << val << "102030";
    QTest::newRow("navigation buttons") << col.arg("selector_navbar_col_button_normal") << val << "aabbcc";
    // The over state has no text look of its own, so it takes the colour of the normal state in
    // the row above.
    QTest::newRow("navigation over, no text look of its own")
        << col.arg("selector_navbar_col_button_over") << val << "aabbcc";
    QTest::newRow("full page from enlarging") << "design/b_has_fullpage_config" << val << "false";
    QTest::newRow("full-page picture") << "design/bg_img_full_page/ref" << val << "legacy_picture.png";
    QTest::newRow("full-page picture mode") << "design/type_bg_img_full_page" << val << "2";
    QTest::newRow("full-page gradient point") << "design/bg_gradient_fullpage/pt2" << "y" << "8";
    QTest::newRow("full-page gradient colour") << "design/bg_gradient_fullpage/col2/col" << val << "00ff00";
    QTest::newRow("full-page gradient off") << "design/bg_gradient_fullpage/has_gradient" << val << "false";
    QTest::newRow("random start") << "design/random_diaporama_startup" << val << "true";
    QTest::newRow("slide show not at start") << "design/b_diapo_at_startup" << val << "false";
    QTest::newRow("picture") << "img_collection/images/OBJECT[0]/img_name" << val << "legacy_picture.png";
    QTest::newRow("picture reference") << "img_collection/images/OBJECT[0]/ref_img/ref" << val
                                       << "legacy_picture.png";
    QTest::newRow("picture tool tip flag") << "img_collection/images/OBJECT[0]/has_custom_tooltip" << val
                                           << "true";
    // A second picture must not exist: the path leads nowhere and the lookup gives null text.
    QTest::newRow("one picture") << "img_collection/images/OBJECT[1]/img_name" << val << QString();
}

void TestLegacyAlbum::albumFixtureConverts()
{
    QFETCH(QString, path);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);

    // The fixture is converted afresh for each row, so no row depends on what another did to the
    // album.
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(fixtureText(QStringLiteral("WebCompPhotoAlbumData-basic")));
    QVERIFY(album);
    QCOMPARE(storedValue(*album, path, attribute), expected);
}

void TestLegacyAlbum::albumGeometry_data()
{
    QTest::addColumn<QString>("rect");
    QTest::addColumn<int>("border");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("keepRatioSize");

    // The border is taken off twice in each direction: 300 - 2 * 5 = 290 and 200 - 2 * 5 = 190.
    QTest::newRow("border 5") << "<rect x=\"1\" y=\"2\" width=\"300\" height=\"200\"/>" << 5 << QSize(300, 200)
                              << QSize(290, 190);
    QTest::newRow("no border") << "<rect x=\"1\" y=\"2\" width=\"300\" height=\"200\"/>" << 0
                               << QSize(300, 200) << QSize(300, 200);
    // Nothing is left inside the border: no ratio to keep, the class default stays.
    QTest::newRow("border fills the box") << "<rect x=\"0\" y=\"0\" width=\"20\" height=\"10\"/>" << 5
                                          << QSize(20, 10) << QSize(100, 100);
    // Without a stored box the size is empty, but the keep-ratio size stays at the class default
    // of 100 x 100 so that it never becomes a zero-sized ratio.
    QTest::newRow("no rect") << QString() << 0 << QSize(0, 0) << QSize(100, 100);
}

void TestLegacyAlbum::albumGeometry()
{
    QFETCH(QString, rect);
    QFETCH(int, border);
    QFETCH(QSize, size);
    QFETCH(QSize, keepRatioSize);

    // No config element is given, so the layout and the colours come from defaults. The arg() call
    // belongs to the border text alone, because it binds tighter than the plus; the rect is added
    // as it stands.
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(legacyElement(
        QStringLiteral("WebCompPhotoAlbumData"),
        rect + QStringLiteral("<bg_properties><border_size val=\"%1\"/></bg_properties>").arg(border)));
    QVERIFY(album);
    QCOMPARE(album->geometry().size, size);
    QCOMPARE(album->geometry().size_kp_ratio, keepRatioSize);
    // The old format's box is neither locked to its ratio nor turned, whatever the row stores.
    QCOMPARE(album->geometry().kp_ratio, false);
    QCOMPARE(album->geometry().rot, 0);
}

void TestLegacyAlbum::albumDesignFromConfig_data()
{
    QTest::addColumn<QString>("configBody");
    QTest::addColumn<QString>("designKey");
    QTest::addColumn<QString>("expected");

    // With an empty config these rows pin the defaults of the old record as they appear in the new
    // design. The last two digits are the alpha: bf here, c8 in the next row.
    QTest::newRow("default selector") << QString() << "selector_bg_color/col" << "646464bf";
    QTest::newRow("default selection") << QString() << "selector_selection_color/col" << "ffffffc8";
    QTest::newRow("default thumbnail border") << QString() << "selector_images_border_color/col" << "ffffff";
    // The stored selector colour is black and the bar's top must still be white, so that colour
    // does not follow the selector.
    QTest::newRow("navigation bar top is white")
        << "<selector_bg_color val=\"000000\"/>" << "selector_navbar_col_bg1/col" << "ffffff";
    QTest::newRow("navigation bar border") << QString() << "selector_navbar_col_border/col" << "64646464";
    QTest::newRow("default navigation background") << QString() << "selector_navbar_col_bg2/col" << "000066";
    QTest::newRow("over with a text look of its own")
        << "<button_apparence><state_over><font_color val=\"ff0000\"/></state_over></button_apparence>"
        << "selector_navbar_col_button_over/col" << "ff0000";
    // The red is stored as above, but the flag turns the over state's own text look off. The
    // stored colour is then ignored and the result is the normal state's default, ffffff.
    QTest::newRow("over without a text look of its own")
        << "<button_apparence><state_over><font_color val=\"ff0000\"/><personalized_text val=\"false\"/>"
           "</state_over></button_apparence>"
        << "selector_navbar_col_button_over/col" << "ffffff";
    // "@2" points into the palette. It must arrive as a reference and not as the colour it stands
    // for now, or the album would stop following palette changes.
    QTest::newRow("palette reference kept")
        << "<button_apparence><state_normal><font_color><col val=\"@2\"/></font_color></state_normal>"
           "</button_apparence>"
        << "selector_navbar_col_button_normal/col" << "@2";
    // The record stores alpha as a decimal number of its own, while the design appends it in hex:
    // 17 is 11, which gives 33669911.
    QTest::newRow("plain colour from the record")
        << "<comment_font_color val=\"336699\" alpha=\"17\"/>" << "comment_font_color/col" << "33669911";
    QTest::newRow("enlarging opens the full page") << QString() << "b_has_fullpage_config" << "true";
    // "$default": what a new current album holds.
    QTest::newRow("comment zone keeps its default") << "<comment_bg_color val=\"ff0000\"/>"
                                                    << "comment_bg_color/col" << "$default";
}

void TestLegacyAlbum::albumDesignFromConfig()
{
    QFETCH(QString, configBody);
    QFETCH(QString, designKey);
    QFETCH(QString, expected);

    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(albumWithConfig(configBody));
    QVERIFY(album);
    // "$default" is replaced here by what a new album stores for the key, so the row does not need
    // editing when that default changes.
    if (expected == QLatin1String("$default")) {
        TmsrlDataPhotoAlbum fresh;
        expected = storedValue(fresh, QStringLiteral("design/") + designKey);
        // Guards against a misspelt key, which would give empty text for both albums and make the
        // comparison below pass without testing anything.
        QVERIFY(!expected.isEmpty());
    }
    QCOMPARE(storedValue(*album, QStringLiteral("design/") + designKey), expected);
}

void TestLegacyAlbum::albumLanguageTexts()
{
    // Keeps the old object, unlike convertXml, because the end of the test looks at it again after
    // the conversion.
    std::unique_ptr<WebCompData> legacy = readLegacy(fixtureText(QStringLiteral("WebCompPhotoAlbumData-basic")));
    QVERIFY(legacy);
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertToAlbum(*legacy);
    QVERIFY(album);
    const TmsrlLanguageDataPhotoAlbum *english = album->findLanguageData(QStringLiteral("en"));
    QVERIFY(english);
    // Three texts for one picture: carried as they are, matched by position.
    const QList<PhotoAlbumImageTexts> texts = english->imageTexts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(0), PhotoAlbumImageTexts(QStringLiteral("Beach"), QStringLiteral("Sun")));
    // The line break inside the description has to survive both the reading and the conversion.
    QCOMPARE(texts.at(1), PhotoAlbumImageTexts(QStringLiteral("Harbour\nat dawn"), QString()));
    QCOMPARE(texts.at(2), PhotoAlbumImageTexts(QStringLiteral("Hill"), QStringLiteral("Wind")));
    const TmsrlLanguageDataPhotoAlbum *french = album->findLanguageData(QStringLiteral("fr"));
    QVERIFY(french);
    // A language without texts is still carried over as a language; it must not be dropped for
    // being empty.
    QCOMPARE(french->imageTextsCount(), 0);

    // The new album has an id of its own, and the old object is left as read.
    QVERIFY(album->unid() != QStringLiteral("oldalbum00001"));
    QCOMPARE(legacy->unid(), QStringLiteral("oldalbum00001"));
    // Converting a second time must give the three texts again. A conversion that moved them out
    // of the old object would leave none for this call.
    QCOMPARE(convertToAlbum(*legacy)->findLanguageData(QStringLiteral("en"))->imageTextsCount(), 3);
}

void TestLegacyAlbum::albumVersions_data()
{
    QTest::addColumn<double>("version");
    QTest::addColumn<bool>("converts");
    QTest::newRow("2.5") << 2.5 << true;
    QTest::newRow("2.4") << 2.4 << false;
    QTest::newRow("2.6") << 2.6 << false;
    // Comparisons of NaN with < and > are false, so a check written as "refuse if lower or higher"
    // would let it through. The conversion has to refuse it.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestLegacyAlbum::albumVersions()
{
    QFETCH(double, version);
    QFETCH(bool, converts);
    std::unique_ptr<WebCompData> legacy = readLegacy(albumWithConfig(QString()));
    QVERIFY(legacy);
    QCOMPARE(bool(convertToAlbum(*legacy, version)), converts);
}

void TestLegacyAlbum::albumPreviewMode_data()
{
    // Each row sets the stored album mode, where 1 asks for the preview-only album, and whether
    // the template file can be found.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("template: slide show at start") << 1 << true << "design/b_diapo_at_startup" << "true";
    QTest::newRow("template: no full page") << 1 << true << "design/b_has_fullpage_config" << "false";
    QTest::newRow("template: no preview border") << 1 << true << "design/preview_border_size" << "0";
    QTest::newRow("template: no comment zone") << 1 << true << "design/display_comment_zone" << "false";
    QTest::newRow("template: clear preview") << 1 << true << "design/preview_bg_color/col" << "00000000";
    QTest::newRow("template: its layout") << 1 << true << "config/has_zone_selector" << "false";
    QTest::newRow("template: its thumbnails") << 1 << true << "config/thumbnail_size" << "55";
    // A missing template is no failure. The album still converts and keeps the start, full-page
    // setting and layout that came from its own config.
    QTest::newRow("no template: converted start") << 1 << false << "design/b_diapo_at_startup" << "false";
    QTest::newRow("no template: converted full page") << 1 << false << "design/b_has_fullpage_config"
                                                       << "true";
    QTest::newRow("no template: converted layout") << 1 << false << "config/thumbnail_size" << "90";
    // The counterpart to the rows above: the template is there, but mode 0 must not pick it up, so
    // the size is 90 and not 55.
    QTest::newRow("normal album ignores the template") << 0 << true << "config/thumbnail_size" << "90";
}

void TestLegacyAlbum::albumPreviewMode()
{
    QFETCH(int, mode);
    QFETCH(bool, withTemplate);
    QFETCH(QString, path);
    QFETCH(QString, expected);

    // The data root is global and must be switched before the conversion, which is when the
    // template is looked for.
    useTemplates(withTemplate);
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(
        albumWithConfig(QString(), QStringLiteral("<album_photo_mode val=\"%1\"/>").arg(mode)));
    // Put back before the first check, because a failed QVERIFY leaves the function at once and
    // later tests would then run without the template.
    useTemplates(true);
    QVERIFY(album);
    QCOMPARE(storedValue(*album, path), expected);
}

void TestLegacyAlbum::albumResolutionBounded_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("warns");
    // Values up to 10000 pass unchanged, and so does -1, which must not be pulled into the range
    // like an ordinary number. The largest 32-bit number is cut to 10000 with a warning.
    QTest::newRow("ordinary") << "800" << 800 << false;
    QTest::newRow("largest") << "10000" << 10000 << false;
    QTest::newRow("original size") << "-1" << -1 << false;
    QTest::newRow("absurd") << "2147483647" << 10000 << true;
}

void TestLegacyAlbum::albumResolutionBounded()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QFETCH(bool, warns);
    // Must be registered before the conversion that warns. It also demands the message: Qt Test
    // fails the test if no matching warning arrives.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("images_max_resolution")));
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(
        albumWithConfig(QString(), QStringLiteral("<images_max_resolution val=\"%1\"/>").arg(stored)));
    QVERIFY(album);
    QCOMPARE(album->images_max_resolution, expected);
}

// --- Slide show ----------------------------------------------------------------

void TestLegacyAlbum::slideshowFixtureConverts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");

    const QString val = QStringLiteral("val");
    // The index picks the first picture of the collection; the rows append the rest of the path.
    const QString first = QStringLiteral("img_collection/images/OBJECT[0]/");
    QTest::newRow("picture") << first + "img_name" << val << "legacy_picture.png";
    QTest::newRow("duplicate dropped") << "img_collection/images/OBJECT[1]/img_name" << val << QString();
    // Width and height are both 600, and the next rows keep the ratio and forbid enlarging.
    // Together they make 600 x 600 a limit to fit into and not a shape to stretch to.
    QTest::newRow("published width") << first + "ref_img/transformation/size" << "width" << "600";
    QTest::newRow("published height") << first + "ref_img/transformation/size" << "height" << "600";
    QTest::newRow("keeps its ratio") << first + "ref_img/transformation/keep_ratio" << val << "true";
    QTest::newRow("never enlarged") << first + "ref_img/transformation/limit_max_is_real_size" << val
                                    << "true";
    // The fixture does not decide this value: the test sets the application's default quality to
    // 63 around the conversion.
    QTest::newRow("default quality") << first + "ref_img/transformation/quality" << val << "63";
    // Expects null text, so the crop of the old slide must not show up in the picture's
    // transformation.
    QTest::newRow("slide crop dropped") << first + "ref_img/transformation/crop" << "width" << QString();
    QTest::newRow("thumbnail named too") << first + "ref_img_thumb/ref" << val << "legacy_picture.png";
    QTest::newRow("delay") << "default_diaporama_time" << val << "7";
    QTest::newRow("preview only") << "design/b_diapo_at_startup" << val << "true";
    QTest::newRow("keep-ratio size less border") << "geometry/size_kp_ratio" << "width" << "394";
    QTest::newRow("z") << "geometry/z" << val << "2";
    QTest::newRow("album resolution") << "images_max_resolution" << val << "600";
}

void TestLegacyAlbum::slideshowFixtureConverts()
{
    QFETCH(QString, path);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);

    // Set before the conversion, which reads the setting, and put back before the first check so
    // that a failing row cannot leave 63 behind.
    ApplicationSettings::instance().imageSettings().setDefaultQuality(63);
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(fixtureText(QStringLiteral("WebCompSlideshowData-basic")));
    ApplicationSettings::instance().imageSettings().setDefaultQuality(m_savedQuality);
    QVERIFY(album);
    QCOMPARE(storedValue(*album, path, attribute), expected);
}

void TestLegacyAlbum::slideshowSlides_data()
{
    QTest::addColumn<QStringList>("slides");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("warning");

    // The second "a.jpg" is dropped and the first keeps its place, so the order is that of first
    // appearance.
    QTest::newRow("A B A") << QStringList{"a.jpg", "b.jpg", "a.jpg"} << QStringList{"a.jpg", "b.jpg"} << QString();
    QTest::newRow("none") << QStringList() << QStringList() << QString();
    // File names are compared with regard to case, so these are two pictures.
    QTest::newRow("names differ in case") << QStringList{"a.jpg", "A.jpg"} << QStringList{"a.jpg", "A.jpg"}
                                          << QString();
    // Slides without a picture are left out silently, including a repeated one; only a path that
    // leaves the project is worth a warning.
    QTest::newRow("empty reference") << QStringList{"", "b.jpg", ""} << QStringList{"b.jpg"} << QString();
    // The bad slide is dropped with a warning, and the slide after it is still converted.
    QTest::newRow("outside the project") << QStringList{"../secret.jpg", "b.jpg"} << QStringList{"b.jpg"}
                                         << "outside the project";
}

void TestLegacyAlbum::slideshowSlides()
{
    QFETCH(QStringList, slides);
    QFETCH(QStringList, pictures);
    QFETCH(QString, warning);
    // The column serves two purposes: empty means no warning is expected, and otherwise it is the
    // pattern the message must match.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(slideshowWith(slides));
    QVERIFY(album);
    QCOMPARE(albumImageNames(*album), pictures);
    // Always the preview-only album.
    QCOMPARE(album->design.b_diapo_at_startup, true);
    // The same value that the template rows of albumPreviewMode expect, so this test too needs the
    // data root that holds the template.
    QCOMPARE(album->config.has_zone_selector, false);
}

void TestLegacyAlbum::slideshowDelay_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("warns");
    // Null text stands for no element at all, and the album then gets a delay of 3.
    QTest::newRow("missing") << QString() << 3 << false;
    QTest::newRow("7 s") << "7" << 7 << false;
    QTest::newRow("shortest") << "1" << 1 << false;
    QTest::newRow("longest") << "15" << 15 << false;
    // The range runs from 1 to 15, and a value outside it moves to the nearer end with a warning:
    // 0 and -4 become 1, and 2147483647 becomes 15.
    QTest::newRow("zero") << "0" << 1 << true;
    QTest::newRow("negative") << "-4" << 1 << true;
    QTest::newRow("too long") << "2147483647" << 15 << true;
}

void TestLegacyAlbum::slideshowDelay()
{
    QFETCH(QString, stored);
    QFETCH(int, delay);
    QFETCH(bool, warns);
    // The pattern accepts either of two wordings, so the warning may name the delay or the stored
    // field.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("slide-show delay|slideshow_time")));
    // Tests for null and not for empty, because only the "missing" row is meant to leave the
    // element out.
    const QString time = stored.isNull() ? QString()
                                         : QStringLiteral("<slideshow_time val=\"%1\"/>").arg(stored);
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(slideshowWith({QStringLiteral("a.jpg")}, time));
    QVERIFY(album);
    QCOMPARE(album->default_diaporama_time, delay);
}

void TestLegacyAlbum::slideshowQualityFollowsSettings()
{
    // Two different values show that the quality is looked up at each conversion and not
    // remembered from the first one.
    for (int quality : {35, 90}) {
        ApplicationSettings::instance().imageSettings().setDefaultQuality(quality);
        std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(slideshowWith({QStringLiteral("a.jpg")}));
        QVERIFY(album);
        QCOMPARE(album->img_collection.at(0).ref_img.transformation().quality(), quality);
    }
    ApplicationSettings::instance().imageSettings().setDefaultQuality(m_savedQuality);
}

void TestLegacyAlbum::slideshowIgnoresVersion()
{
    // The slide show hands 2.5 to the album whatever it was asked with.
    std::unique_ptr<WebCompData> legacy = readLegacy(slideshowWith({QStringLiteral("a.jpg")}));
    QVERIFY(legacy);
    QVERIFY(convertToAlbum(*legacy, 2.4));
    // The gallery behaves like the slide show here. The album itself refuses 2.4, as albumVersions
    // shows, so this must not be taken as a rule for the three kinds.
    std::unique_ptr<WebCompData> gallery = readLegacy(galleryWith({QStringLiteral("a.jpg")}, {}));
    QVERIFY(gallery);
    QVERIFY(convertToAlbum(*gallery, 2.4));
}

// --- Gallery -------------------------------------------------------------------

void TestLegacyAlbum::galleryFixtureConverts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");

    const QString val = QStringLiteral("val");
    QTest::newRow("picture") << "img_collection/images/OBJECT[0]/img_name" << val << "legacy_picture.png";
    QTest::newRow("duplicate dropped") << "img_collection/images/OBJECT[1]/img_name" << val << QString();
    QTest::newRow("delay carried") << "default_diaporama_time" << val << "5";
    QTest::newRow("default album look") << "design/selector_bg_color/col" << val << "646464bf";
    // The fixture's toolbar colour has no place in the new design. 000066 is the default
    // navigation background that albumDesignFromConfig also expects.
    QTest::newRow("toolbar colour not carried") << "design/selector_navbar_col_bg2/col" << val << "000066";
    QTest::newRow("normal album") << "design/b_diapo_at_startup" << val << "false";
    QTest::newRow("default layout") << "config/thumbnail_size" << val << "90";
    QTest::newRow("keep-ratio size less border") << "geometry/size_kp_ratio" << "width" << "496";
    QTest::newRow("hidden languages") << "hidden_langs" << val << "it";
    // The old description and comment become one description, in that order, with a line break
    // between them.
    QTest::newRow("texts joined") << "lang_datas/OBJECT[0]/items/OBJECT[0]/description" << val
                                  << "Old town\nTaken at noon";
    QTest::newRow("comment alone") << "lang_datas/OBJECT[0]/items/OBJECT[1]/description" << val << "Sunset";
    QTest::newRow("no tool tip") << "lang_datas/OBJECT[0]/items/OBJECT[2]/tooltip" << val << "";
    // A gallery leaves the picture's size at -1, whereas a slide show sets 600 for its pictures.
    QTest::newRow("published size untouched") << "img_collection/images/OBJECT[0]/ref_img/transformation/size"
                                              << "width" << "-1";
}

void TestLegacyAlbum::galleryFixtureConverts()
{
    QFETCH(QString, path);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);

    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(fixtureText(QStringLiteral("WebCompGalleryData-basic")));
    QVERIFY(album);
    QCOMPARE(storedValue(*album, path, attribute), expected);
}

void TestLegacyAlbum::galleryTexts_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("albumText");

    // The line break is there only when both parts are: "D" and "C" give "D\nC", but "C" alone
    // must not begin with an empty line.
    QTest::newRow("both") << "D" << "C" << "D\nC";
    QTest::newRow("comment only") << "" << "C" << "C";
    QTest::newRow("description only") << "D" << "" << "D";
    QTest::newRow("neither") << "" << "" << "";
    QTest::newRow("lines kept") << "a\nb" << "c" << "a\nb\nc";
}

void TestLegacyAlbum::galleryTexts()
{
    QFETCH(QString, description);
    QFETCH(QString, comment);
    QFETCH(QString, albumText);

    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(
        galleryWith({QStringLiteral("a.jpg")}, {{QStringLiteral("en"), {{description, comment}}}}));
    QVERIFY(album);
    // No page: one language, the empty code.
    const TmsrlLanguageDataPhotoAlbum *texts = album->findLanguageData(QString());
    // The text was stored under "en", but the language data is found under the empty code, because
    // an object without a page is treated as being on a page with one language.
    QVERIFY(texts);
    // The whole list is compared, so there must be exactly one text, and its tool tip must be
    // empty. Even the "neither" row keeps its empty entry, which holds the position.
    QCOMPARE(texts->imageTexts(), QList<PhotoAlbumImageTexts>{PhotoAlbumImageTexts(albumText, QString())});
}

void TestLegacyAlbum::galleryTextsByPosition()
{
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(
        galleryWith({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("a.jpg")},
                    {{QStringLiteral("en"), {{"1", ""}, {"2", ""}, {"3", ""}}}}));
    QVERIFY(album);
    // The pictures lose their duplicate but the texts do not lose theirs. Text 1 belongs to a.jpg
    // and text 2 to b.jpg, while text 3 stays behind without a picture.
    QCOMPARE(albumImageNames(*album), (QStringList{"a.jpg", "b.jpg"}));
    QCOMPARE(albumDescriptions(*album, QString()), (QStringList{"1", "2", "3"}));
}

void TestLegacyAlbum::galleryWithoutCommentsHasNoTexts()
{
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(
        galleryWith({QStringLiteral("a.jpg")}, {{QStringLiteral("en"), {{"D", "C"}}}},
                    QStringLiteral("<disp_comments_below_big_photos val=\"false\"/>")));
    QVERIFY(album);
    QCOMPARE(albumImageNames(*album), QStringList{"a.jpg"});
    // With comments switched off there must be no language entry at all, not merely entries with
    // empty texts.
    QCOMPARE(album->languageDataList().count(), 0);
}

void TestLegacyAlbum::galleryLanguagesOnPage_data()
{
    QTest::addColumn<bool>("multilanguage");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QList<QStringList>>("texts");
    // On a page with one language the lists are joined under the empty code, in the order of the
    // stored languages: both English texts, then both French ones.
    QTest::newRow("one language") << false << QStringList{QString()}
                                  << QList<QStringList>{{"en 1", "en 2", "fr 1", "fr 2"}};
    // On a multilingual page each language keeps its own code and its own list.
    QTest::newRow("multilingual") << true << QStringList{"en", "fr"}
                                  << QList<QStringList>{{"en 1", "en 2"}, {"fr 1", "fr 2"}};
}

void TestLegacyAlbum::galleryLanguagesOnPage()
{
    QFETCH(bool, multilanguage);
    QFETCH(QStringList, codes);
    QFETCH(QList<QStringList>, texts);

    std::unique_ptr<WebCompData> legacy = readLegacy(
        galleryWith({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")},
                    {{QStringLiteral("en"), {{"en 1", ""}, {"en 2", ""}}},
                     {QStringLiteral("fr"), {{"fr 1", ""}, {"fr 2", ""}}}}));
    QVERIFY(legacy);
    LanguageFlagPage page(multilanguage);
    // The page has to be set before the conversion, which asks it for the language flag.
    legacy->setPage(&page);
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertToAlbum(*legacy);
    // Locals are destroyed in reverse order, so the page goes before the old object. Clearing the
    // pointer here, ahead of the checks that may leave early, keeps the object from outliving a
    // page it still points to.
    legacy->setPage(nullptr);
    QVERIFY(album);
    // Checked first, so that a language beyond the expected codes is noticed; the loop alone would
    // look only at the expected ones.
    QCOMPARE(album->languageDataList().count(), codes.size());
    for (int i = 0; i < codes.size(); ++i)
        QCOMPARE(albumDescriptions(*album, codes.at(i)), texts.at(i));
}

void TestLegacyAlbum::galleryNavbarLayout_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("layout");
    // Only 0 and 1 are layouts. Other numbers are read as 0, whether they lie above the range or
    // below it.
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("2") << "2" << 0;
    QTest::newRow("-1") << "-1" << 0;
}

void TestLegacyAlbum::galleryNavbarLayout()
{
    QFETCH(QString, stored);
    QFETCH(int, layout);
    // Tests the record by itself, as a converted album does not show which bar layout was read.
    GalleryThumbnailProperties look;
    QVERIFY(look.fromXml(QStringLiteral("<look><navbar_layout val=\"%1\"/></look>").arg(stored),
                         QStringLiteral("look")));
    QCOMPARE(look.navbar_layout, layout);
}

void TestLegacyAlbum::galleryCommentColourFallsBack()
{
    // An older look stores no comment colour. Reading then takes the toolbar's, 123456, instead of
    // leaving the field at its own default.
    GalleryThumbnailProperties read;
    QVERIFY(read.fromXml(QStringLiteral("<look><color_bg_toolbar val=\"123456\"/></look>"), QStringLiteral("look")));
    QCOMPARE(read.color_bg_comment, QColor(0x12, 0x34, 0x56));

    // When both are stored, each keeps its own value; the fallback must not overwrite a colour
    // that was read.
    GalleryThumbnailProperties own;
    QVERIFY(own.fromXml(QStringLiteral("<look><color_bg_toolbar val=\"123456\"/>"
                                       "<color_bg_comment val=\"abcdef\"/></look>"),
                        QStringLiteral("look")));
    QCOMPARE(own.color_bg_comment, QColor(0xab, 0xcd, 0xef));

    // The rule also holds for writing: only the toolbar colour is set, and the comment colour is
    // written out as the same 1, 2, 3 in hex.
    GalleryThumbnailProperties written;
    written.color_bg_toolbar = QColor(1, 2, 3);
    QCOMPARE(storedValue(written, QStringLiteral("color_bg_comment")), QStringLiteral("010203"));
}

// --- On a page -----------------------------------------------------------------

void TestLegacyAlbum::pageReadsEachKindAsAnAlbumInPlace()
{
    // The three kinds are placed so that their z values do not rise through the file. Sorting by z
    // would give 1, 2, 4 and be caught by the check on zs below.
    const QStringList components{fixtureText(QStringLiteral("WebCompSlideshowData-basic")),
                                 fixtureText(QStringLiteral("WebCompPhotoAlbumData-basic")),
                                 fixtureText(QStringLiteral("WebCompGalleryData-basic"))};
    WebPageData page(QStringLiteral("p.wpml"));
    QVERIFY(page.fromXml(QString::fromUtf8(LegacyPageFixture::page(components)), QStringLiteral("web_page")));
    // These pointers are only looked at here; the test does not delete them.
    const QList<TmsrlDataGeneric *> read = page.components();
    QCOMPARE(read.size(), 3);
    QStringList classes;
    QList<int> zs;
    for (TmsrlDataGeneric *component : read) {
        classes.append(component->className());
        zs.append(component->geometry().z);
    }
    QCOMPARE(classes, QStringList(3, QStringLiteral("TmsrlDataPhotoAlbum")));
    // Slide show (z 2), album (z 4), gallery (z 1): the order of the file.
    QCOMPARE(zs, (QList<int>{2, 4, 1}));
    // After reading, the page writes the current format's version, and the next check makes sure
    // that no class name of the previous format is left in its XML.
    QCOMPARE(storedValue(page, QStringLiteral("version")), QStringLiteral("2"));
    QVERIFY(!page.toXml(QStringLiteral("web_page")).contains(QLatin1String("WebComp")));
}

// --- Hostile input and speed ---------------------------------------------------

namespace {

// A slide show of count slides over count / 2 pictures (each shown twice).
QString manySlides(int count)
{
    QString slides;
    // One slide takes about 40 characters even with a name like p49999.jpg, so 48 for each avoids
    // regrowing the string while it is built.
    slides.reserve(count * 48);
    // The remainder makes the names start over halfway: with count 10, slides 0 to 4 and 5 to 9
    // both name p0 to p4. The count must be at least 2, or the divisor would be zero, and even for
    // each picture to appear exactly twice.
    for (int i = 0; i < count; ++i)
        slides += QStringLiteral("<OBJECT><ref val=\"p%1.jpg\"/></OBJECT>").arg(i % (count / 2));
    return legacyElement(QStringLiteral("WebCompSlideshowData"),
                         QStringLiteral("<rect x=\"0\" y=\"0\" width=\"200\" height=\"150\"/><data><images>")
                             + slides + QStringLiteral("</images></data>"));
}

QString manyGalleryPictures(int count)
{
    // Repeats the pictures as manySlides does, but writes one text for each entry, repeats
    // included, all in one language. So the texts are twice as many as the pictures that remain.
    QString items;
    QString pictures;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("p%1.jpg").arg(i % (count / 2));
        pictures += QStringLiteral("<OBJECT><big_image><ref val=\"") + name + QStringLiteral("\"/></big_image></OBJECT>");
        items += QStringLiteral("<OBJECT><comment val=\"c\"/><description val=\"d\"/></OBJECT>");
    }
    return legacyElement(QStringLiteral("WebCompGalleryData"),
                         QStringLiteral("<data_depend_lang><OBJECT type=\"ImageGalleryLanguageDependantData\">"
                                        "<lang val=\"en\"/><items>")
                             + items + QStringLiteral("</items></OBJECT></data_depend_lang><images>") + pictures
                             + QStringLiteral("</images>"));
}

} // namespace

void TestLegacyAlbum::manySlidesConvertEachOnce()
{
    // Large enough to expose a slow search for duplicates: comparing each slide with the pictures
    // found so far would take about 2.5 billion steps.
    const int count = 100000;
    std::unique_ptr<TmsrlDataPhotoAlbum> album = convertXml(manySlides(count));
    QVERIFY(album);
    QCOMPARE(album->img_collection.count(), count / 2);
    // The first and the last name show that the pictures keep the order of first appearance:
    // p0.jpg to p49999.jpg.
    QCOMPARE(album->img_collection.imageNameAt(0), QStringLiteral("p0.jpg"));
    QCOMPARE(album->img_collection.imageNameAt(count / 2 - 1), QStringLiteral("p%1.jpg").arg(count / 2 - 1));
}

void TestLegacyAlbum::conversionSpeed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    for (const char *kind : {"slide show", "gallery"}) {
        // Each size is ten times the one before, so the times should grow about tenfold as well; a
        // hundredfold step would mean that the work grows with the square of the count.
        for (int count : {1000, 10000, 100000})
            QTest::addRow("%s %d", kind, count) << QString::fromLatin1(kind) << count;
    }
}

void TestLegacyAlbum::conversionSpeed()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    // The text must match the kind used in the rows, since anything else is measured as a gallery.
    const bool slideshow = kind == QLatin1String("slide show");
    // Building and reading the XML stay outside the measured block, so the figure is for the
    // conversion alone.
    std::unique_ptr<WebCompData> legacy = readLegacy(slideshow ? manySlides(count) : manyGalleryPictures(count));
    QVERIFY(legacy);
    std::unique_ptr<TmsrlDataPhotoAlbum> album;
    // The block may run many times on the same old object, so the conversion must leave that
    // object as it was. Each new album replaces and frees the one before it.
    QBENCHMARK {
        album = convertToAlbum(*legacy);
    }
    QVERIFY(album);
    // Checks the last album made, so that a conversion which became fast by losing pictures does
    // not pass.
    QCOMPARE(album->img_collection.count(), count / 2);
}

// Supplies main() with the application object and runs the class. The include after it is needed
// because a class with Q_OBJECT is declared in this source file and not in a header, so its
// generated code has to be compiled in here.
QTEST_MAIN(TestLegacyAlbum)
#include "test_legacy_album.moc"
