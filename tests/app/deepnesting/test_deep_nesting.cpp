// Every kind of XML document the program reads from a user, a site or a
// server refuses elements nested beyond the shared bound, with a message that
// says so, and still reads a document nested up to the bound. (Project and
// page files: test_damaged_site_files, through the opening of a site.)
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"
#include "core/xml/XmlDocumentReading.h"
#include "model/component/ComponentsMimeType.h"
#include "model/component/WysiwygComponentData.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/market/MarketSettings.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "publishing/publisher/PublisherStateFile.h"
#include "traductor/catalog/MessageCatalog.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"

#include "ScriptedAnswerer.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <iterator>
#include <random>

namespace {

// A document whose root (with its attributes) holds elements nested so that
// the deepest lies depth levels down, the root being level 1.
QByteArray nestedDocument(const QByteArray &rootOpen, const QByteArray &rootName, int depth)
{
    const int inner = depth - 1;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + rootOpen + ">" + QByteArray("<n>").repeated(inner)
           + QByteArray("</n>").repeated(inner) + "</" + rootName + ">\n";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One kind of document: its root, and how the program reads it from a file.
// The reader gives whether it read the document, and the error it reports
// (empty for readers that only say yes or no).
struct Kind
{
    QByteArray rootOpen;
    QByteArray rootName;
    QString fileName;
    std::function<bool(const QString &path, QString *error)> read;
};

bool readCatalogue(const QString &path, QString *error)
{
    MessageCatalog catalog;
    const bool read = catalog.load(path);
    *error = catalog.errorString();
    return read;
}

const QMap<QString, Kind> &kinds()
{
    static const QMap<QString, Kind> table{
        {"program settings",
         {"settings", "settings", "settings.xml",
          [](const QString &path, QString *error) {
              ApplicationSettings settings;
              return settings.loadFile(path, settings.rootTag(), error);
          }}},
        {"profile",
         {"user", "user", "user.xml",
          [](const QString &path, QString *error) {
              UserSettings profile;
              return profile.loadFile(path, profile.rootTag(), error);
          }}},
        {"shop settings",
         {"MarketOptions", "MarketOptions", "market_settings.xml",
          [](const QString &path, QString *error) {
              MarketSettings shop;
              return shop.loadFile(path, MarketSettings::rootName(), error);
          }}},
        {"TS catalogue",
         {"TS version=\"2.1\" language=\"fr\"", "TS", "app_fr.ts",
          readCatalogue}},
        {"XLIFF catalogue",
         {"xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\"", "xliff", "app_fr.xlf",
          readCatalogue}},
        {"album layout",
         {"config", "config", "layout.xml",
          [](const QString &path, QString *) { return PhotoAlbumLayoutSettings::readTemplateFile(path); }}},
        {"publication state",
         {"synchro_status", "synchro_status", "publication_state.xml",
          [](const QString &path, QString *) {
              // An unreadable state is an empty one (everything is sent
              // again): only the refusal shows.
              WebSiteSynchronizationStatus state;
              state.loadFromData(readFile(path));
              return true;
          }}},
        {"published state's id",
         {"synchro_status", "synchro_status", "state.xml",
          [](const QString &path, QString *) {
              QByteArray bytes = readFile(path);
              bytes.replace("<synchro_status>", "<synchro_status><id_modification_project val=\"x\"/>");
              return !PublisherStateFile::projectModificationId(bytes).isEmpty();
          }}},
        {"clipboard",
         {"dump", "dump", "clipboard.xml",
          [](const QString &path, QString *) {
              // Only a refusal shows: a dump without components pastes nothing either way.
              QMimeData data;
              data.setData(componentsMimeType(), readFile(path));
              WysiwygClipboard::componentsFromMimeData(&data, QString(), QString(), QString(), nullptr);
              return true;
          }}},
    };
    return table;
}

} // namespace

class TestDeepNesting : public QObject
{
    Q_OBJECT

private slots:
    void refusedBeyondTheBound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("refused");
        for (const QString &kind : kinds().keys()) {
            for (const int depth : {30, XmlDocumentReading::maximumDepth})
                QTest::addRow("%s, %d levels", qPrintable(kind), depth) << kind << depth << false;
            for (const int depth : {XmlDocumentReading::maximumDepth + 1, 200000})
                QTest::addRow("%s, %d levels", qPrintable(kind), depth) << kind << depth << true;
        }
    }

    void refusedBeyondTheBound()
    {
        QFETCH(QString, kind);
        QFETCH(int, depth);
        QFETCH(bool, refused);
        const Kind &reader = kinds()[kind];
        QTemporaryDir dir;
        const QString path = dir.filePath(reader.fileName);
        const QByteArray bytes = nestedDocument(reader.rootOpen, reader.rootName, depth);
        writeFile(path, bytes);

        ScriptedAnswerer answers; // the catalogues show their parse error
        if (refused)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("XML document refused: elements are nested deeper than 1000 levels"));
        QString error;
        const bool read = reader.read(path, &error);
        if (refused) {
            if (kind != "clipboard" && kind != "publication state")
                QVERIFY(!read);
            if (!error.isEmpty())
                QVERIFY2(error.contains("nested deeper than 1000 levels"), qPrintable(error));
        } else {
            QVERIFY2(read, qPrintable(error));
        }
        // Reading never touches the file.
        QCOMPARE(readFile(path), bytes);
    }

    // The check itself: the first element too deep is named by its place, and
    // a document that is not well-formed is left to the parser to report.
    void refusalNamesThePlace()
    {
        QString message;
        int line = 0;
        int column = 0;
        const QByteArray deep = "<a>\n" + QByteArray("<n>").repeated(1000) + QByteArray("</n>").repeated(1000) + "</a>";
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("XML document refused"));
        QVERIFY(!XmlDocumentReading::nestingWithinBound(deep, &message, &line, &column));
        QCOMPARE(line, 2);
        QCOMPARE(column, 3 * 1000);
        QVERIFY(XmlDocumentReading::nestingWithinBound(QByteArray("<a><b></a>")));
        QDomDocument document;
        QVERIFY(!XmlDocumentReading::parse(QByteArray("<a><b></a>"), document, &message, &line, &column));
        QVERIFY(!message.contains("nested"));
        QVERIFY(document.documentElement().isNull());
    }

    // The check reads most documents from their bytes, without a parser: it
    // counts the levels the parser would, whatever the elements carry or
    // sit among (end tags where no element ends, "/>" where none is empty),
    // and leaves to the parser the documents whose bytes it cannot read
    // alone. Each document is nested exactly to the bound and one level more.
    void everyKindOfMarkupCountsAsTheParserCounts_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<QByteArray>("close");
        QTest::addColumn<QByteArray>("between");
        QTest::addColumn<QByteArray>("encoding");
        const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        QTest::addRow("plain elements") << declaration << QByteArray("<n>") << QByteArray("</n>") << QByteArray()
                                        << QByteArray("UTF-8");
        QTest::addRow("\">\" and \"/>\" in attribute values")
            << declaration << QByteArray("<n a=\"/>\" b='x/>' c=\"'/\">") << QByteArray("</n >") << QByteArray()
            << QByteArray("UTF-8");
        // The empty element inside the innermost one is the deepest.
        QTest::addRow("empty elements among them")
            << declaration << QByteArray("<n><e a=\"1\"/>") << QByteArray("<e/></n>") << QByteArray("<e/>")
            << QByteArray("UTF-8");
        QTest::addRow("tags in comments, CDATA and instructions")
            << declaration << QByteArray("<n><!-- > </n> --><![CDATA[ ]> </n> ]]><?pi > </n> ?>")
            << QByteArray("</n>") << QByteArray("<!-- > </n> --><![CDATA[ ]> </n> ]]>") << QByteArray("UTF-8");
        QTest::addRow("\">\" in text") << declaration << QByteArray("<n>a > b") << QByteArray("</n>")
                                     << QByteArray(">") << QByteArray("UTF-8");
        QTest::addRow("byte order mark") << "\xEF\xBB\xBF" + declaration << QByteArray("<n>") << QByteArray("</n>")
                                         << QByteArray() << QByteArray("UTF-8");
        QTest::addRow("no declaration") << QByteArray() << QByteArray("<n>") << QByteArray("</n>") << QByteArray()
                                        << QByteArray("UTF-8");
        QTest::addRow("Latin-1") << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>")
                                 << QByteArray("<n t=\"\xE9\">") << QByteArray("</n>") << QByteArray("\xE9")
                                 << QByteArray("ISO-8859-1");
        // Read by the parser alone: entities may hold elements, and in these
        // encodings the bytes of "<" or "]" may belong to other characters.
        QTest::addRow("document type") << QByteArray("<!DOCTYPE r [<!ENTITY e \"x\">]>") << QByteArray("<n>&e;")
                                       << QByteArray("</n>") << QByteArray() << QByteArray("UTF-8");
        QTest::addRow("UTF-16") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") << QByteArray("<n>")
                                << QByteArray("</n>") << QByteArray() << QByteArray("UTF-16");
        QTest::addRow("an encoding left to the parser")
            << QByteArray("<?xml version=\"1.0\" encoding=\"latin1\"?>") << QByteArray("<n>") << QByteArray("</n>")
            << QByteArray("\xE9") << QByteArray("latin1");
    }
    void everyKindOfMarkupCountsAsTheParserCounts()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, open);
        QFETCH(QByteArray, close);
        QFETCH(QByteArray, between);
        QFETCH(QByteArray, encoding);
        for (const int depth : {1000, 1001}) {
            // The root is level 1; an empty element between the innermost
            // tags (the only elements the rows put there) is one level more.
            const int levels = depth - 1 - (between.contains("/>") ? 1 : 0);
            QByteArray bytes = head + "<r>" + open.repeated(levels) + between + close.repeated(levels) + "</r>";
            if (encoding == "UTF-16") {
                const QString text = QString::fromLatin1(bytes);
                bytes = QByteArray("\xFF\xFE")
                        + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
            }
            QDomDocument document;
            QString message;
            if (depth > 1000)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("XML document refused"));
            const bool read = XmlDocumentReading::parse(bytes, document, &message);
            QCOMPARE(read, depth <= 1000);
            if (read)
                QVERIFY(document.documentElement().tagName() == "r");
            else
                QVERIFY2(message.contains("nested deeper than 1000 levels"), qPrintable(message));
        }
    }

    // Random documents nested about as deep as the bound, of the same
    // pieces, some damaged by one byte: each is judged as the streaming
    // parser judges it, which refuses an element too deep only when it
    // meets one before the document's first fault (where the tree's
    // building stops too).
    void randomDocumentsAreJudgedAsByTheParser()
    {
        static const char *const opens[] = {"<n>", "<n a=\"/>\">", "<n b='>'>", "<n\n>", "<n c=\"'/>\" >"};
        static const char *const inert[] = {"<e/>", "<e a='x'/>", "<!-- > </n> -->", "<![CDATA[ ]> </n> ]]>",
                                            "<?p > </n> ?>", "text", ">", "&amp;", "\xC3\xA9"};
        static const char damage[] = "<>/\"'!?-[] a";
        const auto parserWithinBound = [](const QByteArray &bytes) {
            QXmlStreamReader reader(bytes);
            reader.setNamespaceProcessing(false);
            int depth = 0;
            while (!reader.atEnd()) {
                const QXmlStreamReader::TokenType token = reader.readNext();
                if (token == QXmlStreamReader::StartElement && ++depth > XmlDocumentReading::maximumDepth)
                    return false;
                if (token == QXmlStreamReader::EndElement)
                    --depth;
            }
            return true;
        };
        std::mt19937 random(20261217);
        const auto pick = [&random](const auto &list) { return list[random() % std::size(list)]; };
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                                                    const QString &) {});
        int refused = 0;
        for (int i = 0; i < 1000; ++i) {
            QByteArray bytes = "<r>";
            const int deepest = XmlDocumentReading::maximumDepth - 3 + int(random() % 7);
            for (int depth = 1; depth < deepest; ++depth) {
                bytes += pick(opens);
                if (random() % 2)
                    bytes += pick(inert);
            }
            for (int k = int(random() % 3); k > 0; --k)
                bytes += pick(inert);
            bytes += QByteArray("</n>").repeated(deepest - 1) + "</r>";
            if (random() % 3 == 0)
                bytes[random() % bytes.size()] = damage[random() % (sizeof(damage) - 1)];
            const bool expected = parserWithinBound(bytes);
            refused += expected ? 0 : 1;
            const bool judged = XmlDocumentReading::nestingWithinBound(bytes);
            if (judged != expected)
                qInstallMessageHandler(previous);
            QVERIFY2(judged == expected,
                     qPrintable(QStringLiteral("document %1 (%2 levels)").arg(i).arg(deepest)));
        }
        qInstallMessageHandler(previous);
        // Both sides of the bound were tried.
        QVERIFY(refused > 100 && refused < 900);
    }
};

QTEST_MAIN(TestDeepNesting)
#include "test_deep_nesting.moc"
