// Visit counters: the enciphered definitions file (checked against python3's
// cryptography), the lookup of a host's definition, the one-pass placeholder
// substitution, both writers, and the sample image the canvas downloads from
// a local server (the last of two quick changes wins; oversized answers and
// answers that are no image are ignored).
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "OwnProductsFolder.h"
#include "TestTools.h"
#include "components/counter/CounterAspect.h"
#include "components/counter/CounterPluginDefinition.h"
#include "components/counter/InspectorCounter_general.h"
#include "components/counter/TmsrlDataCounter.h"
#include "components/counter/TmsrlModuleCounter.h"
#include "core/crypto/Rijndael.h"
#include "core/installation/InstallationData.h"
#include "generation/build/PublicationRequest.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QPainter>
#include <QProcess>
#include <QStackedWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// Serves a folder on 127.0.0.1; "/slow/NAME" answers NAME after 600 ms.
const char *const counterServer = R"(
import http.server, socketserver, sys, time, os
root = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path = self.path.split('?')[0]
        if path.startswith('/slow/'):
            time.sleep(0.6)
            path = path[5:]
        name = os.path.join(root, os.path.basename(path))
        if not os.path.isfile(name):
            self.send_response(404); self.end_headers(); return
        data = open(name, 'rb').read()
        self.send_response(200)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        self.wfile.write(data)
    def log_message(self, *a): pass
class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
s = Server(('127.0.0.1', 0), Handler)
print(s.server_address[1], flush=True)
s.serve_forever()
)";

// The pixel size tells the samples apart later: A.png is made 40 x 20 and B.png 50 x 25, so a test
// reads the size of a snapshot to know which answer it came from.
QByteArray pngOf(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Builds the plain XML that writeDefinitions() enciphers. Both address templates are escaped
// because the publication one holds bare ampersands, which would make the XML ill-formed; code and
// aspect list go in as given and must be free of markup characters. The five texts are handed to
// one arg() call, so a percent sign inside one of them is not taken for a place marker.
QString definitionsXml(const QString &previewTemplate)
{
    auto def = [](const QString &code, const QString &aspects, const QString &preview, const QString &publication,
                  const QString &tag) {
        return QStringLiteral("<%5><fai_code val=\"%1\"/><aspect_list val=\"%2\"/><url_counter_preview val=\"%3\"/>"
                              "<url_counter_publication val=\"%4\"/></%5>")
            .arg(code, aspects, preview.toHtmlEscaped(), publication.toHtmlEscaped(), tag);
    };
    // The first two entries share the host code "custom" under different tags and with different
    // aspect lists, so a lookup that returns A, B, C can only have taken the first.
    return QStringLiteral("<plugin_definition><counter_plugin_properties>")
           + def(QStringLiteral("custom"), QStringLiteral("A;B;C"), previewTemplate,
                 QStringLiteral("http://count.example/($custom_path)?k=($key_site)&l=($login)&a=($counter_aspect)"),
                 QStringLiteral("OBJECT"))
           + def(QStringLiteral("custom"), QStringLiteral("Z"), QStringLiteral("second"), QStringLiteral("second"),
                 QStringLiteral("any_tag"))
           + def(QString(), QStringLiteral("E"), QStringLiteral("empty"), QStringLiteral("empty"),
                 QStringLiteral("OBJECT"))
           + QStringLiteral("</counter_plugin_properties></plugin_definition>");
}

} // namespace

// The test functions share the data root, the working folder, the sample server and one
// definitions file. Qt Test runs initTestCase() once, which fixes the folders and the port, then
// init() before each function and each data row, which writes the definitions afresh. A test may
// therefore delete or overwrite that file without putting it back.
class TestCounter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pythonDeciphersTheFixture();
    void lookup_data();
    void lookup();
    void foundFromAnyWorkingFolder();
    void unreadableFiles_data();
    void unreadableFiles();
    void placeholders_data();
    void placeholders();
    void storedForm();
    void writers_data();
    void writers();

    void newCounterAndLastOfTwoChanges();
    void answersThatAreNoSample_data();
    void answersThatAreNoSample();
    void hostWithoutCounter();
    void paintInset_data();
    void paintInset();

private:
    // A failed QVERIFY in here returns from this helper only: the calling function is marked as
    // failed but goes on running.
    void writeDefinitions(const QByteArray &plain);
    // Depends on m_port, so it gives a usable address only after initTestCase() has read the port
    // from the server.
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }

    // Holds the data root, the plain XML and the served pictures; the folder is deleted with the
    // test object.
    QTemporaryDir m_dir;
    QString m_oldCurrent;
    QProcess m_server;
    // The profile the test's sites are open under.
    std::shared_ptr<UserSettings> m_user;
    // Stays 0 when there is no python3 and so no server; the two tests that wait for a download
    // skip themselves on that value.
    int m_port = 0;
    // The text init() enciphered last, kept for the byte-for-byte comparison in
    // pythonDeciphersTheFixture().
    QByteArray m_plain;
};

void TestCounter::writeDefinitions(const QByteArray &plain)
{
    const QString source = m_dir.path() + QStringLiteral("/plain.xml");
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(plain);
    // Closing writes out what is still buffered; encryptFile() is given the path and would
    // otherwise read an incomplete file.
    file.close();
    Rijndael cipher(CounterPluginDefinition::cipherKey());
    QVERIFY(cipher.encryptFile(source, CounterPluginDefinition::definitionsPath()));
}

void TestCounter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The definitions go into the products folder of a data root of the test's own.
    const QString root = OwnProductsFolder::create(m_dir.path());
    QVERIFY(!root.isEmpty());
    InstallationData::setDataRoot(root);
    m_oldCurrent = QDir::currentPath();
    // The relative "served/..." paths below resolve against this folder, which is the same place
    // the server receives as an absolute path.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QDir().mkpath(QStringLiteral("served"));
    QFile a(QStringLiteral("served/A.png"));
    QVERIFY(a.open(QIODevice::WriteOnly));
    a.write(pngOf(QSize(40, 20), Qt::red));
    a.close();
    QFile b(QStringLiteral("served/B.png"));
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write(pngOf(QSize(50, 25), Qt::blue));
    b.close();
    QFile big(QStringLiteral("served/BIG.png"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // A complete PNG comes first and 1100 * 1024 = 1,126,400 filler bytes follow, more than the
    // 1,048,576 of one megabyte. The start is a proper picture, so a refusal points to the size
    // and not to the content.
    big.write(pngOf(QSize(40, 20), Qt::red) + QByteArray(1100 * 1024, 'x'));
    big.close();
    QFile text(QStringLiteral("served/TEXT.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // The name ends in .png like the others, so only the content shows that this is no picture.
    text.write("<html>not a picture</html>");
    text.close();

    if (TestTools::hasProgram(TestTools::python3())) {
        m_server.start(TestTools::python3(), {QStringLiteral("-c"), QString::fromLatin1(counterServer),
                                              m_dir.path() + QStringLiteral("/served")});
        // The script binds to port 0, which lets the system choose a free one, and prints the
        // number only after the socket is listening. Once this line has arrived, requests can be
        // sent without a further wait.
        QVERIFY(m_server.waitForReadyRead(PAVOLINE_TEST_WAIT_MS));
        m_port = m_server.readLine().trimmed().toInt();
    }
    installSiteBuild();
    auto user = ApplicationSettings::instance().userSettings(QStringLiteral("counter_test_user"), true);
    QVERIFY(user);
    // The canvas tests take their host from this profile, and newCounterAndLastOfTwoChanges()
    // expects it to lead to a valid definition.
    user->publicationSettings().setHostCode(PublicationSettings::customHostCode());
    user->publicationSettings().setInternetAddress(QStringLiteral("http://www.example.com/my site/"));
    user->publicationSettings().ftpSettings().setLogin(QStringLiteral("jo ($key_site)"));
    m_user = user;
}

// The preview address has to carry the server's port, which is why the XML is built here and not
// as a constant. Without a server the port is 0, yet the definitions are still well-formed, so the
// tests that only read them run all the same.
void TestCounter::init()
{
    m_plain = definitionsXml(url(QStringLiteral("/($counter_aspect).png"))).toLatin1();
    writeDefinitions(m_plain);
}

void TestCounter::cleanupTestCase()
{
    if (m_server.state() != QProcess::NotRunning) {
        // The script serves forever and does not end by itself; the wait after the kill is limited
        // to five seconds.
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    // Leaves the temporary folder before the test object deletes it.
    QDir::setCurrent(m_oldCurrent);
    InstallationData::setDataRoot(QString());
}

// Deciphers the file with a second implementation, so that an error made alike in enciphering and
// deciphering by Rijndael cannot go unnoticed. It pins the format to AES with a 16-byte key in ECB
// mode.
void TestCounter::pythonDeciphersTheFixture()
{
    REQUIRE_TOOL(TestTools::python3());
    // The cipher key is 14 bytes long, so the first 2 bytes of the filler complete the 16 that
    // AES-128 needs.
    const QByteArray key = (CounterPluginDefinition::cipherKey() + Rijndael::keyFiller()).left(16);
    QCOMPARE(CounterPluginDefinition::cipherKey().size(), 14);
    // The script cuts the plain text at the first zero byte and then strips trailing spaces, which
    // removes the padding of the last block. Nothing of the XML is lost, since it holds no zero
    // byte and ends with a closing tag.
    const QString script = QStringLiteral(
        "import sys\n"
        "from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes\n"
        "key = bytes.fromhex(sys.argv[1])\n"
        "data = open(sys.argv[2], 'rb').read()\n"
        "d = Cipher(algorithms.AES(key), modes.ECB()).decryptor()\n"
        "plain = d.update(data) + d.finalize()\n"
        "sys.stdout.buffer.write(plain.split(b'\\0')[0].rstrip(b' '))\n");
    const TestTools::RunResult run = TestTools::run(
        TestTools::python3(), {QStringLiteral("-c"), script, QString::fromLatin1(key.toHex()),
                               CounterPluginDefinition::definitionsPath()});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(run.out, m_plain);
}

void TestCounter::lookup_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("aspects");
    QTest::newRow("first of two wins") << "custom" << true << true << QStringList{"A", "B", "C"};
    // Host codes are compared with regard to case: "Custom" does not find "custom".
    QTest::newRow("case differs") << "Custom" << false << false << QStringList{};
    QTest::newRow("unknown") << "other" << false << false << QStringList{};
    // Being found and being valid are separate results: this entry is returned with its aspect
    // list, yet isValid() is false. Callers have to check both.
    QTest::newRow("empty host finds an invalid one") << "" << true << false << QStringList{"E"};
}

// For a host that is not found, the definition passed in must still be invalid and have no
// aspects, as it was when constructed.
void TestCounter::lookup()
{
    QFETCH(QString, host);
    QFETCH(bool, found);
    QFETCH(bool, valid);
    QFETCH(QStringList, aspects);
    CounterPluginDefinition definition;
    QCOMPARE(CounterPluginDefinition::loadForHost(host, &definition), found);
    QCOMPARE(definition.isValid(), valid);
    QCOMPARE(definition.aspectList(), aspects);
}

void TestCounter::foundFromAnyWorkingFolder()
{
    // The program may be started from any folder: the definitions are the
    // installation's, wherever the working folder is.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // The guard restores the folder even when a check below returns early. It is declared after
    // the temporary folder and so runs before that folder is deleted.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    CounterPluginDefinition definition;
    QVERIFY(CounterPluginDefinition::loadForHost(QStringLiteral("custom"), &definition));
    QCOMPARE(definition.aspectList(), (QStringList{"A", "B", "C"}));
}

void TestCounter::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<bool>("found");
    const QByteArray good = definitionsXml(QStringLiteral("p")).toLatin1();
    // The length 9 is given because the text starts with a zero byte, where a constructor without
    // a length would stop: one zero, "<" and the seven letters of "garbage".
    QTest::newRow("bytes after a zero ignored") << good + QByteArray("\0<garbage", 9) << true;
    QTest::newRow("other root") << QByteArray("<other/>") << false;
    QTest::newRow("not XML") << QByteArray("\x01\x02 nonsense") << false;
    // The zero byte ends the readable part as in the first row, so the XML itself is still good;
    // the 1,048,576 spaces after it push the file over the limit, and the size alone decides.
    QTest::newRow("over 1 MB counts as none") << good + QByteArray(1, '\0') + QByteArray(1024 * 1024, ' ') << false;
}

void TestCounter::unreadableFiles()
{
    QFETCH(QByteArray, plain);
    QFETCH(bool, found);
    writeDefinitions(plain);
    CounterPluginDefinition definition;
    QCOMPARE(CounterPluginDefinition::loadForHost(QStringLiteral("custom"), &definition), found);
    QCOMPARE(definition.isValid(), found);
    // Each row also covers the missing file. The definition filled by the load above is passed
    // again, and only the return value is checked this time.
    QFile::remove(CounterPluginDefinition::definitionsPath());
    QVERIFY(!CounterPluginDefinition::loadForHost(QStringLiteral("custom"), &definition));
}

void TestCounter::placeholders_data()
{
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no placeholder") << "http://x/y" << "l" << 0 << "http://x/y";
    QTest::newRow("twice") << "($counter_aspect)-($counter_aspect)" << "l" << 0 << "A+1-A+1";
    // The site number counts from 0 while the key written into the address counts from 1.
    QTest::newRow("site 0 reads site1") << "($key_site)" << "l" << 0 << "site1";
    QTest::newRow("site 1 reads site2") << "($key_site)" << "l" << 1 << "site2";
    QTest::newRow("border always 0") << "b=($counter_border_size)" << "l" << 3 << "b=0";
    // The login contains the text of a placeholder. It must come out percent-encoded, "(" as %28,
    // "$" as %24 and ")" as %29, while the template's own ($key_site) becomes site1. Replacing one
    // placeholder after another over the whole string could expand the login's text as well.
    QTest::newRow("login never read for placeholders") << "($login)|($key_site)" << "jo ($key_site)&x" << 0
                                                      << "jo%20%28%24key_site%29%26x|site1";
    // Unlike the login, the address is not encoded as a single value: the space becomes %20 and
    // the quote %22, but the colon, slashes, question mark, equals sign and ampersand stay, so it
    // still works as an address.
    QTest::newRow("address keeps its delimiters") << "($custom_path)" << "l" << 0
                                                  << "http://www.example.com/my%20site/?a=1&b=%22";
}

void TestCounter::placeholders()
{
    QFETCH(QString, urlTemplate);
    QFETCH(QString, login);
    QFETCH(int, site);
    QFETCH(QString, expected);
    CounterAspect aspect;
    aspect.setCode(QStringLiteral("A 1"));
    PublicationProfile profile;
    profile.accountLogin() = login;
    profile.internetAddress() = QStringLiteral("http://www.example.com/my site/?a=1&b=\"");
    QString result = CounterPluginDefinition::expandPlaceholders(urlTemplate, aspect, profile, site);
    // The space in the aspect code "A 1" may be written as %20 or as a plus sign; the first form
    // is turned into the second, so either matches the expected "A+1".
    result.replace(QStringLiteral("A%201"), QStringLiteral("A+1"));
    QCOMPARE(result, expected);
}

// Pins the stored format: the names and the order of the child elements, and that a copy writes
// the same XML. A field added to the counter's mapping changes the list below.
void TestCounter::storedForm()
{
    TmsrlDataCounter counter;
    counter.aspect().setCode(QStringLiteral("B"));
    counter.aspect().setImageHeight(25);
    counter.html = QStringLiteral("<b>own</b>");
    const QString xml = counter.toXml(QStringLiteral("dump"));
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    QStringList names;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    QCOMPARE(names, QStringList({"geometry", "lang_datas", "background", "counter_data", "html", "unid",
                                 "hidden_langs", "text_vector"}));
    const QDomElement aspect = document.documentElement().firstChildElement(QStringLiteral("counter_data"));
    // The tag is matched letter for letter, "original_heigth" being the spelling in the stored
    // data.
    QCOMPARE(aspect.firstChildElement(QStringLiteral("original_heigth")).attribute(QStringLiteral("val")),
             QStringLiteral("25"));
    TmsrlDataCounter copy;
    // The cast selects the copyFrom() that takes the general mapping. Comparing the XML of both
    // objects then covers every stored field at once.
    copy.copyFrom(static_cast<const XmlMapping *>(&counter));
    QCOMPARE(copy.toXml(QStringLiteral("dump")), xml);
}

void TestCounter::writers_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("data");
    // The inset fills %1, which stands for both top and left, and has to be put in first. The
    // address goes in last because it contains sequences such as %20 that a later arg() could take
    // for place markers.
    const QString img = QStringLiteral("<img border=0 style=\"position:absolute;top:%1px;left:%1px;width:130;height:30;\"  src=\"%2\">");
    // Two encodings meet in this address. The login "jo &" is percent-encoded to jo%20%26, and the
    // ampersands that separate parameters, including the one inside the internet address, are then
    // written as &#38; for the HTML attribute.
    QTest::newRow("published")
        << "custom" << false << false
        << img.arg(0).arg("http://count.example/http://www.example.com/a%20b/?x=1&#38;y=2?k=site1&#38;l=jo%20%26&#38;a=B")
        << "counter_image_url";
    // The shadow moves the picture by 6 pixels from the top and the left, and the preview takes
    // the sample address instead of the publication one. Only text is compared, so no server is
    // needed.
    QTest::newRow("preview, shadow") << "custom" << true << true
                                     << img.arg(6).arg(url(QStringLiteral("/B.png"))) << "counter_image_url";
    // Without a definition the counter's own HTML is written: $tmsrl.FTP_LOGIN becomes the login,
    // and its ampersand is not escaped.
    QTest::newRow("no counter: own code") << "other" << false << false << "<b>own</b> jo &" << "html-";
    QTest::newRow("empty host: own code") << "" << false << false << "<b>own</b> jo &" << "html-";
}

void TestCounter::writers()
{
    QFETCH(QString, host);
    QFETCH(bool, preview);
    QFETCH(bool, shadow);
    QFETCH(QString, html);
    QFETCH(QString, data);
    ImageKindSite site;
    PublicationRequest request;
    request.preview = preview;
    request.project = &site.project;
    request.profile.hostCode() = host;
    request.profile.accountLogin() = QStringLiteral("jo &");
    request.profile.internetAddress() = QStringLiteral("http://www.example.com/a b/?x=1&y=2");
    ProjectGeneration build(nullptr, &request, nullptr);
    build.setFtpLogin(QStringLiteral("jo &"));
    GenerationContext context(&build);
    GenerationStream stream(&context, QStringLiteral("home.wpml"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));

    TmsrlDataCounter counter;
    counter.geometry().size = QSize(130, 30);
    counter.aspect().setCode(QStringLiteral("B"));
    counter.background().setShadow(shadow);
    counter.html = QStringLiteral("<b>own</b> $tmsrl.FTP_LOGIN");
    counter.writeHtml(&stream, 1);
    QVERIFY2(stream.htmlBuffer().contains(html), qPrintable(stream.htmlBuffer()));
    counter.writeDataXml(&stream, 1);
    // Any other value in the data column just means "no image"; the text "html-" itself is not
    // searched for.
    const bool withImage = data == QLatin1String("counter_image_url");
    QCOMPARE(stream.dataBuffer().contains(QStringLiteral("counter_image_url")), withImage);
    // The two outputs exclude each other: a counter with a definition puts its image address in
    // the data buffer, one without puts its own HTML in the page buffer.
    QCOMPARE(stream.pageBuffer().contains(QStringLiteral("<b>own</b>")), !withImage);
}

void TestCounter::newCounterAndLastOfTwoChanges()
{
    if (!m_port)
        QSKIP("no python3 to serve the samples");
    ImageKindSite site;
    site.project.setUserSettings(m_user);
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    canvas.view()->reinitialize();
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataCounter"));
    auto *module = qobject_cast<TmsrlModuleCounter *>(item->module());
    QVERIFY(module && module->definition().isValid());
    auto *counter = module->counterData();
    // A new counter starts with the first look of the list, "A" of "A;B;C", and a fixed size that
    // has nothing to do with the sample's 40 x 20.
    QCOMPARE(counter->geometry().size, QSize(130, 30));
    QCOMPARE(counter->aspect().code(), QStringLiteral("A"));
    QCOMPARE(counter->background().gradient().col1.toQColor(), QColor(Qt::black));
    QCOMPARE(module->snapshotUrl(), QUrl(url(QStringLiteral("/A.png"))));
    // The download is asynchronous; qWaitFor() keeps the event loop running so that the answer can
    // be delivered.
    QVERIFY(QTest::qWaitFor([&] { return !module->snapshot().isNull(); }, 10000));
    QCOMPARE(module->snapshot().size(), QSize(40, 20));
    // The height of the sample is also stored in the counter's data, so a download changes more
    // than what is drawn.
    QCOMPARE(counter->aspect().imageHeight(), 20);

    // The sheet lists the looks; two quick changes, the first slow to answer:
    // the sample shown is that of the last.
    writeDefinitions(definitionsXml(url(QStringLiteral("/slow/($counter_aspect).png"))).toLatin1());
    item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataCounter"));
    module = qobject_cast<TmsrlModuleCounter *>(item->module());
    counter = module->counterData();
    {
        // The scene's signals are held back while the selection is built up; selectionChange() is
        // then called once, by hand, for the finished selection.
        const QSignalBlocker blocker(canvas.scene());
        canvas.scene()->clearSelection();
        item->setSelected(true);
    }
    canvas.scene()->selectionChange(true);
    auto *sheet = qobject_cast<InspectorCounter_general *>(
        canvas.view()->inspector()->sheet(QStringLiteral("InspectorCounter_general")));
    QVERIFY(sheet);
    QCOMPARE(sheet->stackedWidget->currentWidget(), sheet->page_predefined_counter);
    QCOMPARE(sheet->main_aspect_list->count(), 3);
    const int steps = canvas.scene()->undoStack()->count();
    // No C.png is served, so the first change ends in a 404, while the second gives the 50 x 25
    // picture. The new counter's initial look A is delayed by the same 600 ms; if its answer were
    // still accepted, the snapshot could be 40 x 20.
    for (const char *look : {"C", "B"}) {
        const int index = sheet->main_aspect_list->findData(QString::fromLatin1(look));
        sheet->main_aspect_list->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
        // user, so the test emits it.
        emit sheet->main_aspect_list->activated(index);
    }
    QCOMPARE(counter->aspect().code(), QStringLiteral("B"));
    // Two changes may add two undo steps or be merged into fewer, but must not add more.
    QVERIFY(canvas.scene()->undoStack()->count() <= steps + 2);
    QVERIFY(QTest::qWaitFor([&] { return !module->snapshot().isNull(); }, 10000));
    QCOMPARE(module->snapshot().size(), QSize(50, 25));
    QCOMPARE(counter->aspect().imageHeight(), 25);
}

void TestCounter::answersThatAreNoSample_data()
{
    // The look becomes the file name through the preview template: "BIG" asks for /BIG.png, and
    // "NONE" has no file and gets a 404.
    QTest::addColumn<QString>("look");
    QTest::newRow("over 1 MB") << "BIG";
    QTest::newRow("not a picture") << "TEXT";
    QTest::newRow("missing") << "NONE";
}

void TestCounter::answersThatAreNoSample()
{
    QFETCH(QString, look);
    if (!m_port)
        QSKIP("no python3 to serve the samples");
    ImageKindSite site;
    site.project.setUserSettings(m_user);
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    canvas.view()->reinitialize();
    TmsrlDataCounter stored;
    stored.aspect().setCode(look);
    // The 7 is a marker that matches no served picture; finding it unchanged at the end shows that
    // the answer did not touch the data.
    stored.aspect().setImageHeight(7);
    stored.geometry().size = QSize(130, 30);
    const QPoint at(10, 10);
    WysiwygComponent *item = canvas.scene()->addComponentFromData(&stored, QStringLiteral("read"), &at, false);
    auto *module = qobject_cast<TmsrlModuleCounter *>(item->module());
    QVERIFY(module->downloader());
    // A snapshot that stays null gives nothing to wait for, so the end of the download is awaited
    // instead. The short wait after it lets events still in the queue run, so that a picture
    // accepted late would be seen.
    QVERIFY(QTest::qWaitFor([&] { return !module->downloader()->isDownloading(); }, 10000));
    QTest::qWait(50);
    QVERIFY(module->snapshot().isNull());
    QCOMPARE(module->counterData()->aspect().imageHeight(), 7);
}

void TestCounter::hostWithoutCounter()
{
    ImageKindSite site;
    site.project.setUserSettings(m_user);
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    canvas.view()->reinitialize();
    // Must happen before the component is added, so that the module finds no definition when it
    // looks for one. init() writes the file again for the next test.
    QFile::remove(CounterPluginDefinition::definitionsPath());
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataCounter"));
    auto *module = qobject_cast<TmsrlModuleCounter *>(item->module());
    QVERIFY(!module->definition().isValid());
    QCOMPARE(item->toolTip(), QStringLiteral("Your current host doesn't support visit counter"));
    {
        const QSignalBlocker blocker(canvas.scene());
        item->setSelected(true);
    }
    canvas.scene()->selectionChange(true);
    auto *sheet = qobject_cast<InspectorCounter_general *>(
        canvas.view()->inspector()->sheet(QStringLiteral("InspectorCounter_general")));
    QVERIFY(sheet);
    // With no definition the sheet shows the page for the user's own HTML instead of the list of
    // looks.
    QCOMPARE(sheet->stackedWidget->currentWidget(), sheet->page_html_counter);
    QVERIFY(!sheet->acceptsMultiSelection());
}

// The smallest size leaves one pixel between the borders: 2 * 3 + 1 = 7, 2 * 0 + 1 = 1 and 2 * 5 +
// 1 = 11. The corner does not enter into it, as the last row shows with its corner of 10.
void TestCounter::paintInset_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<bool>("icon");
    QTest::newRow("border 3") << 3 << 0 << QSize(7, 7) << true;
    QTest::newRow("border 0") << 0 << 0 << QSize(1, 1) << true;
    // Border and corner add up to 5 + 10 = 15, half of the component's height of 30. Nothing is
    // left between top and bottom, so no icon is expected.
    QTest::newRow("inset at half the height") << 5 << 10 << QSize(11, 11) << false;
}

void TestCounter::paintInset()
{
    QFETCH(int, border);
    QFETCH(int, corner);
    QFETCH(QSize, minimum);
    QFETCH(bool, icon);
    ImageKindSite site;
    site.project.setUserSettings(m_user);
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    canvas.view()->reinitialize();
    QFile::remove(CounterPluginDefinition::definitionsPath());
    TmsrlDataCounter stored;
    stored.geometry().size = QSize(130, 30);
    stored.background().setBorderSize(border);
    stored.background().setCornerSize(corner);
    // A fully transparent background keeps the scanned pixels at alpha 0 unless the icon covers
    // them.
    stored.background().setColor(QColor(0, 0, 0, 0));
    const QPoint at(10, 10);
    WysiwygComponent *item = canvas.scene()->addComponentFromData(&stored, QStringLiteral("read"), &at, false);
    QCOMPARE(item->minimumSize(), minimum);
    canvas.waitForDrawing();
    QImage image(QSize(130, 30), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->module()->paint(&painter);
    // Painting has to be finished before the pixels are read.
    painter.end();
    // The icon sits in the middle of what the inset leaves.
    bool drawn = false;
    // Row 15 is the middle of the 30 pixel height, and columns 40 to 89 surround the centre at 65.
    // Borders of up to 5 pixels lie well outside this stretch, so any alpha found here belongs to
    // the icon.
    for (int x = 40; x < 90 && !drawn; ++x)
        drawn = qAlpha(image.pixel(x, 15)) != 0;
    QCOMPARE(drawn, icon);
}

QTEST_MAIN(TestCounter)
#include "test_counter.moc"
