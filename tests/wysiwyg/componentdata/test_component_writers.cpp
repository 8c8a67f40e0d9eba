/*
 * Checks how the data of a component is stored, copied, adapted after a paste and written out for
 * the published page. A test fills a TmsrlDataTestBox, lets it write into the stream of a Build,
 * and compares the stream's buffers: the data record, the HTML, the page part and the load script.
 * Expected output comes from literal text, from python scripts that compute or parse it
 * independently, or from node running the generated scripts. FakeSite and FakePage supply the site
 * and page where languages, page ids or image import matter.
 */
#include "model/component/WysiwygClipboardContext.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/link/HyperLink.h"
#include "model/language/ProjectLanguages.h"
#include "model/site/OpenSite.h"
#include "model/site/SearchIndexationSettings.h"
#include "model/site/SitePage.h"
#include "model/visitor/ProjectVisitor.h"
#include "TestComponentKind.h"
#include "TestTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A page that answers from its three constructor arguments and otherwise gives fixed replies. The
// site may be null, as in copiesKeepTheUnid().
class FakePage : public SitePage
{
public:
    FakePage(const QString &id, OpenSite *site, bool multilanguage)
        : m_id(id), m_site(site), m_multilanguage(multilanguage)
    {
    }
    QString id() const override { return m_id; }
    OpenSite *site() const override { return m_site; }
    bool isTemplate() const override { return false; }
    bool isMultilanguage() const override { return m_multilanguage; }
    bool isPasswordProtected() const override { return false; }
    bool isUnderConstruction(const GenerationStream *) const override { return false; }
    QString publishedHtmlFileName(const QString &) const override { return m_id + ".html"; }
    QString publishedFlashFileName(const QString &) const override { return m_id + ".swf"; }
    void visit(ProjectVisitor *) override {}

private:
    QString m_id;
    // Not owned. In FakeSite it points back to the site that holds the page.
    OpenSite *m_site;
    bool m_multilanguage;
};

// An open site that keeps one page and records the images it is asked to bring in.
class FakeSite : public OpenSite
{
public:
    // The page receives a pointer to a site that is still being constructed; its constructor only
    // stores it and calls nothing through it.
    FakeSite() : page(QStringLiteral("home.wpml"), this, true)
    {
        languages_.setLanguages({ QStringLiteral("fr"), QStringLiteral("en") });
        languages_.setMultilanguage(true);
    }
    const ProjectLanguages &languages() const override { return languages_; }
    // The language that an empty language code falls back to, on which shownInLanguage() and
    // effectiveLangCode() rely.
    QString messageLanguage() const override { return QStringLiteral("fr"); }
    QStringList pageIds(int) override { return { page.id() }; }
    // Knows the id of its own page only and returns null for others, leaving the second argument
    // untouched.
    SitePage *sitePage(const QString &id, QString *) override { return id == page.id() ? &page : nullptr; }
    void collectPages(ProjectVisitor *) override {}
    QString fileLanguageSuffix(const QString &) const override { return QString(); }
    QString filesFolder() const override { return QString(); }
    const SearchIndexationSettings &searchIndexation() const override { return indexation; }
    // Copies nothing: it notes the folder and reports success, so adaptToContext() can tell
    // whether an import was asked for and from where.
    bool importImages(ProjectVisitable &, const QString &folder) override
    {
        importedFrom.append(folder);
        return true;
    }
    void pagePlace(const QString &, QString *, QString *) const override {}

    ProjectLanguages languages_;
    SearchIndexationSettings indexation;
    FakePage page;
    QStringList importedFrom;
};

// Everything a writer needs for one page. The order of the members matters: the context is given
// the address of the generation and the stream that of the context, and members are constructed in
// the order they are declared and destroyed in reverse.
struct Build
{
    ProjectGeneration generation;
    GenerationContext context;
    GenerationStream stream;
    Build()
        : generation(nullptr, QStringLiteral("/out"), true)
        , context(&generation)
        , stream(&context, QStringLiteral("home.wpml"))
    {
    }
};

// Sets the place before turning, with the turn in degrees. The size stays that of the unturned
// component.
void place(TmsrlDataGeneric &data, int x, int y, int w, int h, int rot)
{
    data.geometry().pos = QPoint(x, y);
    data.geometry().size = QSize(w, h);
    data.geometry().rot = rot;
}

// Runs a script from the test source folder, whose path is fixed at compile time, and returns its
// standard output.
QByteArray runPython(const QString &script, const QStringList &arguments, const QByteArray &input = {})
{
    const TestTools::RunResult result = TestTools::run(
        TestTools::python3(), QStringList{ QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/") + script } + arguments,
        input);
    // A failed script does not stop the test here. Its error text goes to the log, and the
    // caller's comparison then fails on the missing output.
    if (result.exitCode != 0)
        qWarning() << result.err;
    return result.out;
}

} // namespace

// The slots keep no state in the class; each builds its own data and stream, so they can run alone
// or in any order.
class TestComponentWriters : public QObject
{
    Q_OBJECT
private slots:
    void storedFormAndUnid_data();
    void storedFormAndUnid();
    void copiesKeepTheUnid();
    void rectangles_data();
    void rectangles();
    void shownInLanguage_data();
    void shownInLanguage();
    void visitKinds();
    void adaptToContext();
    void effectiveLangCode();
    void dataRecordGolden();
    void writersAgainstPython();
    void htmlFragmentParses();
    void loadScriptRunsInNode();
    void canvasArguments_data();
    void canvasArguments();
    void disabledStreamWritesNothing();
};

// A unid read from a file (or a paste) is kept only when it is safe to write
// unescaped into HTML ids and JavaScript strings.
void TestComponentWriters::storedFormAndUnid_data()
{
    // This text takes the place of the whole unid element in the stored XML, so an empty text
    // removes it.
    QTest::addColumn<QString>("unidElement");
    QTest::addColumn<bool>("kept");
    // Lower-case letters, digits and a hyphen are accepted.
    QTest::newRow("plain") << "<unid val=\"k3x-9az\"/>" << true;
    QTest::newRow("missing") << "" << false;
    QTest::newRow("empty") << "<unid val=\"\"/>" << false;
    // Once the XML is decoded this is a quote followed by script text, which would end a
    // JavaScript string early.
    QTest::newRow("double quote") << "<unid val=\"a&quot;);alert(1);//\"/>" << false;
    QTest::newRow("single quote") << "<unid val=\"a'b\"/>" << false;
    QTest::newRow("upper case") << "<unid val=\"ABC\"/>" << false;
    QTest::newRow("markup") << "<unid val=\"a&lt;/script&gt;\"/>" << false;
    QTest::newRow("space") << "<unid val=\"a b\"/>" << false;
}

// Writes a component, exchanges its unid in the text and reads it into a second one. Whatever the
// file held, the unid after reading must be safe to write.
void TestComponentWriters::storedFormAndUnid()
{
    QFETCH(QString, unidElement);
    QFETCH(bool, kept);

    TmsrlDataTestBox written;
    // Both settings are read back at the end, to show that an exchanged unid does not disturb the
    // other fields.
    written.setHiddenLanguages({ QStringLiteral("en") });
    written.setTextVector(true);
    const QString xml = written.toXml(QStringLiteral("dump"), true);
    // The stored order of the shared fields.
    QStringList order;
    // Notes where each element starts; an element that is absent gives -1. The names stand in the
    // order the file must have.
    for (const char *name : { "<geometry", "<lang_datas", "<background", "<unid", "<hidden_langs", "<text_vector" })
        order << QString::number(xml.indexOf(QLatin1String(name)));
    QStringList sorted = order;
    // Compared as numbers, because as text "100" would sort before "20".
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    QVERIFY2(!order.contains("-1") && order == sorted, qPrintable(xml));

    QString edited = xml;
    edited.replace(QRegularExpression(QStringLiteral("<unid val=\"[^\"]*\"/>")), unidElement);
    TmsrlDataTestBox read;
    // The unid the new object made for itself, before reading.
    const QString before = read.unid();
    QVERIFY(read.fromXml(edited, QStringLiteral("dump")));
    QVERIFY(TmsrlDataGeneric::isSafeUnid(read.unid()));
    // A refused value is replaced by a fresh unid, neither the one in the file nor the one the
    // object started with. For a missing element only its being safe is checked.
    if (kept)
        QCOMPARE(read.unid(), QStringLiteral("k3x-9az"));
    else if (!unidElement.isEmpty())
        QVERIFY(read.unid() != before); // renewed by the read
    QCOMPARE(read.hiddenLanguages(), QStringList{ QStringLiteral("en") });
    QVERIFY(read.textVector());
}

// A plain copy is the same component and keeps its unid; a new one is given only by
// adaptToContext(). Both overloads of copyFrom() must carry over the shared fields.
void TestComponentWriters::copiesKeepTheUnid()
{
    TmsrlDataTestBox a;
    FakePage page(QStringLiteral("p.wpml"), nullptr, false);
    a.setPage(&page);
    a.fill = QStringLiteral("#123456");
    TmsrlDataTestBox b;
    QVERIFY(a.unid() != b.unid()); // made in the same millisecond, still distinct
    // The casts choose the overload, here the one for component data and further down the one for
    // any XML mapping.
    b.copyFrom(static_cast<const WysiwygComponentData *>(&a));
    QCOMPARE(b.unid(), a.unid());
    QCOMPARE(b.pageId(), QStringLiteral("p.wpml"));
    QCOMPARE(b.fill, QStringLiteral("#123456"));
    TmsrlDataTestBox c;
    c.copyFrom(static_cast<const XmlMapping *>(&a));
    QCOMPARE(c.unid(), a.unid());
    // Taking the page away does not erase the page id, which c got through the copy and not from a
    // page of its own.
    c.setPage(nullptr);
    QCOMPARE(c.pageId(), QStringLiteral("p.wpml"));
}

void TestComponentWriters::rectangles_data()
{
    // The bounding rectangle keeps its upper left corner at (10, 20) whatever the turn. The
    // content rectangle is measured inside the unturned component: a margin of 5 on each side
    // leaves 90 x 40.
    QTest::addColumn<int>("rot");
    QTest::addColumn<bool>("background");
    QTest::addColumn<QRect>("bounding");
    QTest::addColumn<QRect>("content");
    // 100 x 50 at (10, 20), border 3, corner 10: margin 3 + 10 (1 - cos 0.785) = 5.93 -> 5.
    QTest::newRow("flat") << 0 << true << QRect(10, 20, 100, 50) << QRect(5, 5, 90, 40);
    // Without a background, border and corner take no room, so the content fills the whole
    // component.
    QTest::newRow("no background") << 0 << false << QRect(10, 20, 100, 50) << QRect(0, 0, 100, 50);
    // A quarter turn swaps width and height in the bounding rectangle only.
    QTest::newRow("quarter") << 90 << true << QRect(10, 20, 50, 100) << QRect(5, 5, 90, 40);
    // 100 cos 30 + 50 sin 30 = 111.60 -> 112; 100 sin 30 + 50 cos 30 = 93.30 -> 93.
    QTest::newRow("thirty") << 30 << true << QRect(10, 20, 112, 93) << QRect(5, 5, 90, 40);
    // The direction of the turn makes no difference to the size.
    QTest::newRow("minus thirty") << -30 << true << QRect(10, 20, 112, 93) << QRect(5, 5, 90, 40);
    // 100 cos 45 + 50 sin 45 = 106.066 -> 106.
    QTest::newRow("forty-five") << 45 << true << QRect(10, 20, 106, 106) << QRect(5, 5, 90, 40);
}

void TestComponentWriters::rectangles()
{
    QFETCH(int, rot);
    QFETCH(bool, background);
    QFETCH(QRect, bounding);
    QFETCH(QRect, content);
    TmsrlDataTestBox data;
    data.drawsBackground = background;
    place(data, 10, 20, 100, 50, rot);
    data.background().setBorderSize(3);
    data.background().setCornerSize(10);
    // rect() ignores the turn.
    QCOMPARE(data.rect(), QRect(10, 20, 100, 50));
    // QRect counts its right edge inclusively: 10 + 100 - 1 = 109.
    QCOMPARE(data.rect().right(), 109);
    QCOMPARE(data.boundingRect(), bounding);
    QCOMPARE(data.contentRect(), content);
    // Any turn calls for vector text, although the setting itself was not made here.
    QCOMPARE(data.useTextVector(), rot != 0);
}

void TestComponentWriters::shownInLanguage_data()
{
    QTest::addColumn<bool>("multilanguage");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("shown");
    QTest::newRow("hidden") << true << "en" << false;
    QTest::newRow("other language") << true << "de" << true;
    // Codes are compared with regard to case, so hiding "en" does not hide "EN".
    QTest::newRow("other case") << true << "EN" << true;
    // An empty code becomes the site's message language, "fr", which the test hides as well.
    QTest::newRow("empty is the message language") << true << "" << false;
    // On a page without several languages the hidden list has no effect.
    QTest::newRow("page not multilingual") << false << "en" << true;
}

void TestComponentWriters::shownInLanguage()
{
    QFETCH(bool, multilanguage);
    QFETCH(QString, code);
    QFETCH(bool, shown);
    FakeSite site;
    FakePage page(QStringLiteral("p.wpml"), &site, multilanguage);
    TmsrlDataTestBox data;
    data.setHiddenLanguages({ QStringLiteral("en"), site.messageLanguage() });
    QCOMPARE(data.isShownInLanguage(&page, code), shown);
    // Without a page the component is shown, although "en" is on its hidden list.
    QVERIFY(data.isShownInLanguage(nullptr, QStringLiteral("en")));
}

// A language transfer replaces the target's entry by a copy of the source's;
// a search-index visit for one language reaches only that language's entry.
void TestComponentWriters::visitKinds()
{
    TmsrlDataTestBox data;
    data.captionData(QStringLiteral("fr"), true)->caption = QStringLiteral("bonjour");
    data.captionData(QStringLiteral("en"), true)->caption = QStringLiteral("hello");
    // An entry without a language code. A visit for one language passes it by, a visit for all
    // languages reaches it.
    data.captionData(QString(), true)->caption = QStringLiteral("none");

    ProjectVisitor oneLanguage(ProjectVisitor::CollectSearchIndex);
    // The first text of the visitor carries the language; left empty, the visit covers all
    // entries.
    oneLanguage.setText1(QStringLiteral("en"));
    data.visit(&oneLanguage);
    ProjectVisitor allLanguages(ProjectVisitor::CollectSearchIndex);
    data.visit(&allLanguages);
    // 18 is the kind recorded for a CollectSearchIndex visit. The French entry was reached once,
    // by the second visitor, and the English one by both.
    QCOMPARE(data.captionData(QStringLiteral("fr"), false)->visitedKinds, QList<int>{ 18 });
    QCOMPARE(data.captionData(QStringLiteral("en"), false)->visitedKinds, QList<int>({ 18, 18 }));
    QCOMPARE(data.captionData(QString(), false)->visitedKinds, QList<int>{ 18 });
    // After the visit the visitor no longer points to a component.
    QVERIFY(!oneLanguage.component());

    ProjectVisitor transfer(ProjectVisitor::TransferLanguageData);
    // The first code is the source, the second the target.
    transfer.setupTransferLanguageData(QStringLiteral("fr"), QStringLiteral("en"));
    data.visit(&transfer);
    // Still three entries: the target was replaced, not added a second time.
    QCOMPARE(data.languageDataList().list().size(), 3);
    QCOMPARE(data.captionData(QStringLiteral("en"), false)->caption, QStringLiteral("bonjour"));
    // The source keeps its own text.
    QCOMPARE(data.captionData(QStringLiteral("fr"), false)->caption, QStringLiteral("bonjour"));
    // A source without entry only removes the target's.
    ProjectVisitor fromNothing(ProjectVisitor::TransferLanguageData);
    fromNothing.setupTransferLanguageData(QStringLiteral("de"), QStringLiteral("en"));
    data.visit(&fromNothing);
    QVERIFY(!data.captionData(QStringLiteral("en"), false));
}

// Pasted data: a new unid in every case; the page and the republication with a
// site; images and link clearing only for data from another site.
void TestComponentWriters::adaptToContext()
{
    // Describes where the data was copied; "here" and "elsewhere" describe where it is pasted.
    // These two differ in the key alone, so any difference in the outcome comes from the site
    // being another one.
    WysiwygClipboardContext from;
    from.key = QStringLiteral("site-a");
    from.pathResources = QStringLiteral("/sites/a/resources/");
    WysiwygClipboardContext here;
    here.key = QStringLiteral("site-a");
    here.keyPage = QStringLiteral("home.wpml");
    WysiwygClipboardContext elsewhere = here;
    elsewhere.key = QStringLiteral("site-b");

    TmsrlDataTestBox data;
    data.captionData(QStringLiteral("fr"), true);
    data.background().image().setRef(QStringLiteral("a.png"));
    // Set so that the later check can see it emptied, which happens once a site is given.
    data.background().image().setSynchroPublication(QStringLiteral("a0.png"));
    QString unid = data.unid();
    // The result is false without a site, yet the unid has been renewed already. The page id stays
    // empty.
    QVERIFY(!data.adaptToContext(from, here, nullptr)); // no site
    QVERIFY(data.unid() != unid);
    QVERIFY(data.pageId().isEmpty());

    FakeSite site;
    // Taken again, since the call above has changed it.
    unid = data.unid();
    QVERIFY(data.adaptToContext(from, here, &site));
    QVERIFY(data.unid() != unid);
    QCOMPARE(data.pageId(), QStringLiteral("home.wpml"));
    // Within the same site the images are already in place, so no import is asked for.
    QVERIFY(site.importedFrom.isEmpty());
    QCOMPARE(data.captionData(QStringLiteral("fr"), false)->visitedKinds, QList<int>{ ProjectVisitor::ForceRepublish });
    QVERIFY(data.background().image().synchroPublication().isEmpty());

    // Empties the record, so that the next comparison sees only the visits of the second call.
    data.captionData(QStringLiteral("fr"), false)->visitedKinds.clear();
    QVERIFY(data.adaptToContext(from, elsewhere, &site));
    // The images are fetched from the resources folder the data was copied with.
    QCOMPARE(site.importedFrom, QStringList{ from.pathResources });
    // Foreign links are cleared first, then the entry is marked for publishing again.
    QCOMPARE(data.captionData(QStringLiteral("fr"), false)->visitedKinds,
             QList<int>({ ProjectVisitor::ClearForeignLinks, ProjectVisitor::ForceRepublish }));
}

// The entry's own code comes first, then the message language of the site; with neither, the
// result is empty.
void TestComponentWriters::effectiveLangCode()
{
    TmsrlLanguageDataTestBox entry;
    QCOMPARE(entry.effectiveLangCode(nullptr), QString());
    FakeSite site;
    QCOMPARE(entry.effectiveLangCode(&site), QStringLiteral("fr"));
    entry.setLang(QStringLiteral("en"));
    QCOMPARE(entry.effectiveLangCode(&site), QStringLiteral("en"));
}

// One record in full: a quarter turn of 100 x 50 spans x from -50 to 0, so x
// is the position + 50 (plus the origin offset).
void TestComponentWriters::dataRecordGolden()
{
    Build build;
    // The offset is added to the turned position: 10 + 50 + 100 = 160 for x. The y value stays at
    // 20, because the turned box starts at its own top edge.
    build.stream.setOriginOffset(QPoint(100, 0));
    TmsrlDataTestBox data;
    place(data, 10, 20, 100, 50, 90);
    data.background().setOpacity(80);
    data.background().setCornerSize(4);
    data.background().setBorderSize(2);
    data.background().borderColor().setColor(QColor(255, 0, 0));
    data.background().setShadow(true);
    data.background().setBorderBlur(3);
    data.background().gradient().col1.setColor(QColor(0, 0, 255));
    data.writeDataXml(&build.stream, 8);
    // The size is written unturned, next to the turn. text_vect is 0 here although useTextVector()
    // is true for any turn, so the record holds the setting and not that result. The border colour
    // has no leading #, while the fill has one.
    const QString expected = QStringLiteral(
        "<object class='WebCompTestBoxData'>\n"
        "<z v=\"8\"/>\n<unid v=\"%1\"/>\n<x v=\"160\"/>\n<y v=\"20\"/>\n"
        "<lx v=\"100\"/>\n<ly v=\"50\"/>\n<rot v=\"90\"/>\n<text_vect v=\"0\"/>\n"
        "<fill v=\"#3366cc\"/>\n"
        "<bg_img v=\"\"/>\n<bg_alpha v=\"80\"/>\n<corner v=\"4\"/>\n<border v=\"2\"/>\n"
        "<border_col v=\"ff0000\"/>\n<shadow v=\"1\"/>\n<blur v=\"3\"/>\n"
        "<grad class='QvGradient'>\n").arg(data.unid());
    QVERIFY2(build.stream.dataBuffer().startsWith(expected), qPrintable(build.stream.dataBuffer()));
    // Only the start and the end are compared; the lines inside the gradient are left open.
    QVERIFY(build.stream.dataBuffer().endsWith(QStringLiteral("</grad>\n</object>\n")));
}

// Positions, turns and shadow margins of the record head and the HTML
// element, against python's own computation.
void TestComponentWriters::writersAgainstPython()
{
    // Place, size, turn, stacking value, origin offset and shadow of one component.
    struct Case { int x, y, w, h, rot, z, ox, oy; bool shadow; };
    // Chosen for the rounding: odd sizes such as 80 x 41 put the centre on half a pixel, and turns
    // such as 350 and 271 give sines and cosines of different signs. A far-off and a negative
    // position show whether the results hold outside the usual range.
    const QList<Case> cases = {
        { 10, 20, 100, 50, 0, 4, 0, 0, false },
        { 10, 20, 100, 50, 0, 4, 0, 0, true },
        { 10, 20, 100, 50, 90, 8, 0, 0, false },
        { 7, 3, 100, 50, 30, 12, 100, 40, true },
        { 0, 0, 80, 41, 350, 0, 0, 0, false },
        { 5, 5, 60, 61, 180, 16, 0, 0, true },
        { 1000000, 3, 77, 33, 123, 2, 0, 0, true },
        { -20, -7, 33, 77, 271, 2, 0, 0, false },
    };
    QJsonArray input;
    QStringList data, html, script;
    for (const Case &c : cases) {
        TmsrlDataTestBox component;
        place(component, c.x, c.y, c.w, c.h, c.rot);
        component.background().setShadow(c.shadow);
        // A new stream for each case, so that every buffer holds the output of that case only.
        Build build;
        build.stream.setOriginOffset(QPoint(c.ox, c.oy));
        component.writeDataXmlHeader(&build.stream, c.z, QStringLiteral("WebCompTestBoxData"));
        component.writeHtmlHeader(&build.stream, c.z, false);
        data << build.stream.dataBuffer();
        html << build.stream.htmlBuffer();
        script << build.stream.uiLoadScript();
        // The unid is made anew for each component and appears in the output, so python has to be
        // told it.
        input.append(QJsonObject{ { "x", c.x }, { "y", c.y }, { "w", c.w }, { "h", c.h }, { "rot", c.rot },
                                  { "z", c.z }, { "ox", c.ox }, { "oy", c.oy }, { "shadow", c.shadow },
                                  { "unid", component.unid() } });
    }
    // All cases go to python in one call, as a single argument of compact JSON.
    const QByteArray out = runPython(QStringLiteral("oracle_writers.py"),
                                     { QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact)) });
    const QJsonArray expected = QJsonDocument::fromJson(out).array();
    // Has to come before the loop. If the script failed, its output parses to an empty array and
    // the test ends here instead of comparing against missing entries.
    QCOMPARE(expected.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const QJsonObject e = expected.at(i).toObject();
        QCOMPARE(data.at(i), e.value("data").toString());
        QCOMPARE(html.at(i), e.value("html").toString());
        QCOMPARE(script.at(i), e.value("script").toString());
    }
}

// The whole HTML output of a kind (element, background canvas with its
// cover, caption, link, embedded-HTML box) is well formed.
void TestComponentWriters::htmlFragmentParses()
{
    Build build;
    TmsrlDataTestBox data;
    place(data, 10, 20, 100, 50, 30);
    // Holds the characters that would break the markup if they were written unescaped.
    data.captionData(QString(), true)->caption = QStringLiteral("a < b & \"c\"");
    data.writeHtml(&build.stream, 4);
    HyperLink link;
    link.setType(HyperLink::WebLink);
    // The ampersand and the quotes must be escaped inside the link's attribute too.
    link.setUrl(QStringLiteral("http://example.com/?a=1&b=\"2\""));
    data.writeCanvasBackground(&build.stream, QRect(0, 0, 100, 50), false, link);
    data.writeHtmlBoxHeader(&build.stream, 4);
    data.writeHtmlBoxFooter(&build.stream);
    // The embedded-HTML box goes to the page buffer, apart from the other HTML. Its style has the
    // plain position and size, without the turn of 30 degrees.
    QCOMPARE(build.stream.pageBuffer(),
             QStringLiteral("<div id=\"html-%1\" style=\"position:absolute;left:10px;top:20px;width:100px;"
                            "height:50px;z-index:4;\"></div>\r\n").arg(data.unid()));

    // Both buffers are checked as one text, the way they end up in one page.
    const QByteArray answer = runPython(QStringLiteral("check_html.py"), {},
                                        (build.stream.htmlBuffer() + build.stream.pageBuffer()).toUtf8());
    const QStringList lines = QString::fromUtf8(answer).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.first() == QLatin1String("ok"), answer.constData());
    // After "ok" the script lists the ids it found, in order. There must be just these two, the
    // element's and the box's.
    QCOMPARE(lines.mid(1), QStringList({ data.htmlId(), QStringLiteral("html-") + data.unid() }));
}

// The load script and the canvas scripts, run by node against stand-ins of the
// page's drawing functions that record their arguments.
void TestComponentWriters::loadScriptRunsInNode()
{
    // A missing node skips the test instead of failing it.
    if (!TestTools::hasProgram(QStringLiteral("node")))
        QSKIP("node is not installed");
    Build build;
    TmsrlDataTestBox data;
    place(data, 10, 20, 100, 50, 90);
    data.background().setShadow(true);
    // Far more than fits, to show the corner being limited to half the smaller side: 50 / 2 = 25.
    data.background().setCornerSize(80);
    data.background().setBorderSize(2);
    data.background().borderColor().setColor(QColor(255, 0, 0));
    // The space has to arrive as %20 in the address given to the drawing function.
    data.background().image().setRef(QStringLiteral("sky blue.png"));
    data.background().image().setSynchroPublication(QStringLiteral("sky blue.png"));
    data.background().setOpacity(50);
    data.writeHtml(&build.stream, 4);

    QString canvasScripts;
    // The shortest match is needed to keep neighbouring scripts apart, and the dot has to match
    // line breaks because a script runs over several lines.
    const QRegularExpression scripts(QStringLiteral("<script type=\"text/javascript\">\\n(.*?)</script>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    for (auto it = scripts.globalMatch(build.stream.htmlBuffer()); it.hasNext();)
        canvasScripts += it.next().captured(1);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("run.js")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("const calls = [];\n"
               "function record(name) { return function () { calls.push([name].concat(Array.from(arguments))); }; }\n"
               "var PV_declare = record('PV_declare'), PV_div_offset = record('PV_div_offset'),\n"
               "    PV_bg = record('PV_bg'), PV_canvas = record('PV_canvas');\n");
    // The canvas scripts run ahead of the load script, which is why PV_canvas is the first call
    // expected.
    file.write((canvasScripts + build.stream.uiLoadScript()).toUtf8());
    file.write("process.stdout.write(JSON.stringify(calls));\n");
    // Closing writes out what is still buffered, before node reads the file.
    file.close();
    const TestTools::RunResult run = TestTools::run(QStringLiteral("node"), { file.fileName() });
    QVERIFY2(run.exitCode == 0, run.err.constData());

    const QString id = data.htmlId();
    const QString canvas = QStringLiteral("canvas-") + data.unid();
    // The canvas with its shadow pad: 112 x 62. A quarter turn moves the
    // element by (50, 0), its margin by (6, -6); the offset is taken against
    // the padded box (62, 0): (66 - 62, 14 - 0). The drawing gets the unpadded
    // size, the corner limited to 25, the picture and the opacity 0.5.
    const QJsonArray expected{
        QJsonArray{ "PV_canvas", canvas, 112, 62 },
        QJsonArray{ "PV_declare", id },
        QJsonArray{ "PV_div_offset", id, 4, 14 },
        QJsonArray{ "PV_bg", canvas, 100, 50, 25, 2, "#ff0000",
                    QJsonArray{ "rgba(0,0,0,0)", "../$preview/sky%20blue.png" }, true, 90, 0.5 },
    };
    QCOMPARE(QJsonDocument::fromJson(run.out).array(), expected);
}

void TestComponentWriters::canvasArguments_data()
{
    // The corner, picture and opacity of a background on a 100 x 50 area. In the expected text "U"
    // holds the place of the unid, which is not known until the component exists.
    QTest::addColumn<int>("corner");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << 10 << QString() << 100
                           << "'canvas-U',100,50,10,1,'#969696',['#00ff00'],false,0";
    QTest::newRow("corner limited to half the smaller side") << 26 << QString() << 100
                           << "'canvas-U',100,50,25,1,'#969696',['#00ff00'],false,0";
    // Below full opacity the factor is given twice: in the alpha of the colour and as an extra
    // last argument. At 100 that argument is left out, as the rows above show.
    QTest::newRow("picture and opacity") << 0 << "p.png" << 30
                           << "'canvas-U',100,50,0,1,'#969696',['rgba(0,255,0,0.3)','../$preview/p.png'],false,0,0.3";
}

// Asks for the argument list directly, without running it, so the exact text with its quotes and
// commas is compared.
void TestComponentWriters::canvasArguments()
{
    QFETCH(int, corner);
    QFETCH(QString, image);
    QFETCH(int, opacity);
    QFETCH(QString, expected);
    Build build;
    TmsrlDataTestBox data;
    data.background().setCornerSize(corner);
    data.background().setBorderSize(1);
    data.background().setOpacity(opacity);
    data.background().image().setRef(image);
    data.background().image().setSynchroPublication(image);
    // The only colour set here; it reappears as #00ff00, or as rgba once the opacity is lowered.
    data.background().gradient().col1.setColor(QColor(0, 255, 0));
    QCOMPARE(data.canvasArguments(&build.stream, QRect(0, 0, 100, 50)),
             expected.replace(QStringLiteral("canvas-U"), QStringLiteral("canvas-") + data.unid()));
}

// A disabled stream (an unchanged page) gets nothing, but the build still
// learns about the background picture.
void TestComponentWriters::disabledStreamWritesNothing()
{
    Build build;
    // Has to be set before the first write, since all buffers are expected to stay empty.
    build.stream.setEnabled(false);
    TmsrlDataTestBox data;
    place(data, 0, 0, 10, 10, 45);
    data.background().image().setRef(QStringLiteral("p.png"));
    data.writeDataXml(&build.stream, 0);
    data.writeHtml(&build.stream, 0);
    data.writeHtmlBoxHeader(&build.stream, 0);
    data.writeHtmlBoxFooter(&build.stream);
    QVERIFY(build.stream.dataBuffer().isEmpty());
    QVERIFY(build.stream.htmlBuffer().isEmpty());
    QVERIFY(build.stream.pageBuffer().isEmpty());
    QVERIFY(build.stream.uiLoadScript().isEmpty());
    // The picture is registered with the generation, not with the stream, so switching the stream
    // off does not lose it.
    QVERIFY(!build.generation.queuedImages().isEmpty());
}

// Runs the slots with an application object. The moc file follows because the class with Q_OBJECT
// is declared in this .cpp.
QTEST_MAIN(TestComponentWriters)
#include "test_component_writers.moc"
