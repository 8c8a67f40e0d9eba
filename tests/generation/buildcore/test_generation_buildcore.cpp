#include "FileFixture.h"
#include "model/generation/BuildId.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/SiteFileRecord.h"
#include "generation/build/ImageJob.h"
#include "generation/build/ImageJobRunner.h"
#include "generation/build/OutputFolderCleanup.h"
#include "model/reference/ImageReference.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestGenerationBuildCore : public QObject
{
    Q_OBJECT
private slots:
    void searchIndexPartMadeAgain_data();
    void searchIndexPartMadeAgain();
    void buildId_data();
    void buildId();
    void cleanupRemovesWhatIsNotKept();
    void cleanupRefusedFolders_data();
    void cleanupRefusedFolders();
    void cleanupLeavesLinkTargets();
    void cleanupOfTheLastBuildsFiles();
    void imageJob_data();
    void imageJob();
    void imageJobsOnSeveralThreads_data();
    void imageJobsOnSeveralThreads();
    void pictureHeadersKeptByTheBuild_data();
    void pictureHeadersKeptByTheBuild();
};

void TestGenerationBuildCore::buildId_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("id");
    QTest::newRow("check value") << QStringLiteral("123456789") << QStringLiteral("906e");
    QTest::newRow("empty") << QString() << QStringLiteral("0");
    // Reference values from a bitwise CRC-16/X-25 in python3.
    QTest::newRow("site") << QStringLiteral("http://www.example.com") << QStringLiteral("faaf");
    QTest::newRow("utf-8") << QStringLiteral("\u00e9.fr") << QStringLiteral("b0a2");
}

void TestGenerationBuildCore::buildId()
{
    QFETCH(QString, address);
    QFETCH(QString, id);
    QCOMPARE(siteBuildId(address), id);
}

void TestGenerationBuildCore::cleanupRemovesWhatIsNotKept()
{
    QTemporaryDir project;
    const QString output = project.filePath(QStringLiteral("$preview"));
    FileFixture::writeFile(output + QStringLiteral("/index.html"), "page");
    FileFixture::writeFile(output + QStringLiteral("/img/a.png"), "png");
    FileFixture::writeFile(output + QStringLiteral("/quorvel_synchronization.xml"), "<x/>");
    FileFixture::writeFile(output + QStringLiteral("/by hand.txt"), "x");
    FileFixture::writeFile(output + QStringLiteral("/old/deep/stale.html"), "x");

    OutputFolderCleanup cleanup(project.path(), output + QLatin1Char('/'));
    QVERIFY(cleanup.isAllowed());
    QStringList removed;
    QVERIFY(cleanup.run({QStringLiteral("index.html"), QStringLiteral("img/a.png"),
                         QStringLiteral("quorvel_synchronization.xml")},
                        [&removed](const QString &name) { removed.append(name); }));
    removed.sort();
    QCOMPARE(removed, QStringList({QStringLiteral("by hand.txt"),
                                   QStringLiteral("old/deep/stale.html")}));
    QCOMPARE(FileFixture::tree(output),
             QStringList({QStringLiteral("img"), QStringLiteral("img/a.png"),
                          QStringLiteral("index.html"),
                          QStringLiteral("quorvel_synchronization.xml")}));
}

void TestGenerationBuildCore::cleanupRefusedFolders_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("preview") << QStringLiteral("$preview") << true;
    QTest::newRow("distant") << QStringLiteral("$distant/") << true;
    QTest::newRow("project itself") << QString() << false;
    QTest::newRow("other folder") << QStringLiteral("site") << false;
    QTest::newRow("nested preview") << QStringLiteral("sub/$preview") << false;
    QTest::newRow("through parent") << QStringLiteral("$preview/../$distant/../other/$preview") << false;
    QTest::newRow("linked preview") << QStringLiteral("link/$preview") << false;
}

void TestGenerationBuildCore::cleanupRefusedFolders()
{
    QFETCH(QString, output);
    QFETCH(bool, allowed);
    QTemporaryDir project;
    QTemporaryDir elsewhere;
    for (const QString &folder : {QStringLiteral("$preview"), QStringLiteral("$distant"),
                                  QStringLiteral("site"), QStringLiteral("sub/$preview"),
                                  QStringLiteral("other/$preview")})
        FileFixture::writeFile(project.filePath(folder + QStringLiteral("/victim.txt")), "x");
    // A project folder reached through a link: "link/$preview" resolves to a
    // real project's preview, but the path given is not that project's.
    QVERIFY(QFile::link(project.path(), elsewhere.filePath(QStringLiteral("link"))));
    const QString base = output.startsWith(QLatin1String("link/")) ? elsewhere.path() : project.path();
    const QString path = base + QLatin1Char('/') + output;

    OutputFolderCleanup cleanup(project.path(), path);
    QCOMPARE(cleanup.isAllowed(), allowed);
    QCOMPARE(cleanup.run({}, {}), allowed);
    if (!allowed) {
        for (const QString &folder : {QStringLiteral("$preview"), QStringLiteral("site"),
                                      QStringLiteral("sub/$preview"), QStringLiteral("other/$preview")})
            QVERIFY(QFile::exists(project.filePath(folder + QStringLiteral("/victim.txt"))));
    }
}

void TestGenerationBuildCore::cleanupLeavesLinkTargets()
{
    QTemporaryDir project;
    QTemporaryDir outside;
    FileFixture::writeFile(outside.filePath(QStringLiteral("keep/precious.txt")), "precious");
    FileFixture::writeFile(outside.filePath(QStringLiteral("file.txt")), "also precious");
    const QString output = project.filePath(QStringLiteral("$distant"));
    QVERIFY(QDir().mkpath(output));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("keep")), output + QStringLiteral("/dir")));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("file.txt")), output + QStringLiteral("/f.txt")));

    // The output folder itself being a link is refused.
    QTemporaryDir linkedProject;
    QVERIFY(QFile::link(output, linkedProject.filePath(QStringLiteral("$distant"))));
    QVERIFY(!OutputFolderCleanup(linkedProject.path(),
                                 linkedProject.filePath(QStringLiteral("$distant")))
                 .isAllowed());

    QVERIFY(OutputFolderCleanup(project.path(), output).run({}, {}));
    QCOMPARE(FileFixture::readFile(outside.filePath(QStringLiteral("keep/precious.txt"))),
             QByteArray("precious"));
    QCOMPARE(FileFixture::readFile(outside.filePath(QStringLiteral("file.txt"))),
             QByteArray("also precious"));
    QVERIFY(!QFileInfo::exists(output + QStringLiteral("/f.txt")));
}

void TestGenerationBuildCore::cleanupOfTheLastBuildsFiles()
{
    QTemporaryDir project;
    QTemporaryDir outside;
    FileFixture::writeFile(outside.filePath(QStringLiteral("keep/precious.txt")), "precious");
    FileFixture::writeFile(outside.filePath(QStringLiteral("escaped.txt")), "precious too");
    const QString output = project.filePath(QStringLiteral("$distant"));
    FileFixture::writeFile(output + QStringLiteral("/index.html"), "page");
    FileFixture::writeFile(output + QStringLiteral("/img/a.png"), "png");
    FileFixture::writeFile(output + QStringLiteral("/img/b.png"), "png");
    FileFixture::writeFile(output + QStringLiteral("/old/deep/stale.html"), "x");
    FileFixture::writeFile(output + QStringLiteral("/by hand.txt"), "x");
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("keep")), output + QStringLiteral("/dir")));

    // What the last build left, as the site recorded it: a file gone since,
    // a folder now a link and a name climbing out are never followed.
    const QSet<QString> last{QStringLiteral("index.html"), QStringLiteral("img/a.png"),
                             QStringLiteral("img/b.png"), QStringLiteral("old/deep/stale.html"),
                             QStringLiteral("missing.html"), QStringLiteral("dir/precious.txt"),
                             QStringLiteral("../escaped.txt")};
    QStringList removed;
    QVERIFY(OutputFolderCleanup(project.path(), output)
                .run(last, {QStringLiteral("index.html"), QStringLiteral("img/a.png")},
                     [&removed](const QString &name) { removed.append(name); }));
    QCOMPARE(removed, QStringList({QStringLiteral("img/b.png"), QStringLiteral("old/deep/stale.html")}));
    // The hand-placed file is not the last build's: left, as the folders
    // still holding something.
    QCOMPARE(FileFixture::tree(output),
             QStringList({QStringLiteral("by hand.txt"), QStringLiteral("dir"), QStringLiteral("img"),
                          QStringLiteral("img/a.png"), QStringLiteral("index.html")}));
    QCOMPARE(FileFixture::readFile(outside.filePath(QStringLiteral("keep/precious.txt"))), QByteArray("precious"));
    QCOMPARE(FileFixture::readFile(outside.filePath(QStringLiteral("escaped.txt"))), QByteArray("precious too"));
}

void TestGenerationBuildCore::imageJob_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("publication");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("result");
    QTest::addColumn<QSize>("written");
    QTest::newRow("scaled jpeg") << QStringLiteral("photo.png") << QStringLiteral("img/photo.jpg")
                                 << QSize(20, 10) << 0 << int(ImageJobResult::Built) << QSize(20, 10);
    QTest::newRow("rotated png") << QStringLiteral("photo.png") << QStringLiteral("r.png")
                                 << QSize(-1, -1) << 90 << int(ImageJobResult::Built) << QSize(30, 40);
    QTest::newRow("missing source") << QStringLiteral("none.png") << QStringLiteral("n.png")
                                    << QSize(-1, -1) << 0 << int(ImageJobResult::SourceUnreadable)
                                    << QSize();
    QTest::newRow("source outside") << QStringLiteral("../secret.png") << QStringLiteral("s.png")
                                    << QSize(-1, -1) << 0 << int(ImageJobResult::Refused) << QSize();
    QTest::newRow("name outside") << QStringLiteral("photo.png") << QStringLiteral("../x.png")
                                  << QSize(-1, -1) << 0 << int(ImageJobResult::Refused) << QSize();
    QTest::newRow("unwritable") << QStringLiteral("photo.png") << QStringLiteral("blocked/x.png")
                                << QSize(-1, -1) << 0 << int(ImageJobResult::WriteFailed) << QSize();
}

void TestGenerationBuildCore::imageJob()
{
    QFETCH(QString, ref);
    QFETCH(QString, publication);
    QFETCH(QSize, size);
    QFETCH(int, rotation);
    QFETCH(int, result);
    QFETCH(QSize, written);

    QTemporaryDir project;
    const QString images = project.filePath(QStringLiteral("images"));
    QVERIFY(QDir().mkpath(images));
    QImage source(40, 30, QImage::Format_RGB32);
    source.fill(Qt::red);
    QVERIFY(source.save(images + QStringLiteral("/photo.png")));
    QVERIFY(source.save(project.filePath(QStringLiteral("secret.png"))));
    const QString output = project.filePath(QStringLiteral("$preview"));
    FileFixture::writeFile(output + QStringLiteral("/blocked"), "a file where a folder should be");

    ImageReference image(ref);
    image.setSynchroPublication(publication);
    ImageTransformation transformation;
    transformation.setSize(size);
    transformation.setKeepRatio(false);
    transformation.setRotation(rotation);
    transformation.setQuality(-1);
    image.setTransformation(transformation);

    QCOMPARE(int(buildImageJob(image, images, output, 80)), result);
    const QString target = output + QLatin1Char('/') + publication;
    if (written.isValid()) {
        const QImage made(target);
        QCOMPARE(made.size(), written);
    } else {
        QVERIFY(!QFileInfo::exists(QDir::cleanPath(target)) || publication.startsWith(QLatin1String("blocked")));
        QVERIFY(!QFileInfo::exists(project.filePath(QStringLiteral("x.png"))));
    }
}

void TestGenerationBuildCore::imageJobsOnSeveralThreads_data()
{
    // jobs: how many; files: job i writes img/p<i % files>.png at the size
    // 10 + i by 5 + i; missing: the job whose source is missing (-1: none).
    QTest::addColumn<int>("jobs");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("missing");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("each its own file") << 48 << 48 << -1 << false;
    QTest::newRow("three files written by turns: the last job's copy stays") << 48 << 3 << -1 << false;
    QTest::newRow("one file written by every job") << 24 << 1 << -1 << false;
    QTest::newRow("a missing source among them") << 48 << 48 << 17 << false;
    QTest::newRow("stopped before the first") << 24 << 24 << -1 << true;
}

void TestGenerationBuildCore::imageJobsOnSeveralThreads()
{
    QFETCH(int, jobs);
    QFETCH(int, files);
    QFETCH(int, missing);
    QFETCH(bool, stopped);

    QTemporaryDir project;
    const QString images = project.filePath(QStringLiteral("images"));
    QVERIFY(QDir().mkpath(images));
    QImage source(80, 60, QImage::Format_RGB32);
    source.fill(Qt::darkCyan);
    QVERIFY(source.save(images + QStringLiteral("/photo.png")));
    const QString output = project.filePath(QStringLiteral("out"));

    QList<ImageReference> list;
    for (int i = 0; i < jobs; ++i) {
        ImageReference image(i == missing ? QStringLiteral("gone.png") : QStringLiteral("photo.png"));
        image.setSynchroPublication(QStringLiteral("img/p%1.png").arg(i % files));
        ImageTransformation transformation;
        transformation.setSize(QSize(10 + i, 5 + i));
        transformation.setKeepRatio(false);
        image.setTransformation(transformation);
        list.append(image);
    }
    ImageJobRunner runner(list, images, output, 80, [stopped] { return stopped; });
    for (int i = 0; i < jobs; ++i) {
        const std::optional<ImageJobResult> result = runner.result(i);
        if (stopped) {
            QVERIFY2(!result, qPrintable(QStringLiteral("job %1 ran after the stop").arg(i)));
            continue;
        }
        QVERIFY(result);
        QCOMPARE(int(*result), int(i == missing ? ImageJobResult::SourceUnreadable : ImageJobResult::Built));
    }
    for (int file = 0; file < files; ++file) {
        const QString path = output + QStringLiteral("/img/p%1.png").arg(file);
        int last = -1;
        for (int i = file; i < jobs; i += files) {
            if (i != missing)
                last = i;
        }
        if (stopped || last < 0) {
            QVERIFY(!QFileInfo::exists(path));
            continue;
        }
        QCOMPARE(QImage(path).size(), QSize(10 + last, 5 + last));
    }
    // Nothing half-made is left beside the copies.
    if (!stopped) {
        const QStringList left = QDir(output + QStringLiteral("/img")).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.size(), missing >= 0 && files == jobs ? files - 1 : files);
    }
}

namespace {

quint32 pngCrc(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes;
    for (const int shift : {24, 16, 8, 0})
        bytes.append(char((value >> shift) & 0xff));
    return bytes;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray body = type + data;
    return bigEndian(quint32(data.size())) + body + bigEndian(pngCrc(body));
}

// A PNG file whose header announces a picture of side x side pixels and
// whose data is a few bytes: what a hostile or truncated file gives.
QByteArray pngHeaderOnly(quint32 side)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8)
           + pngChunk("IHDR", bigEndian(side) + bigEndian(side) + QByteArray("\x08\x02\x00\x00\x00", 5))
           + pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", QByteArray());
}

} // namespace

// Whether an album picture can be published is read from its header once
// per build, for every page that shows it: the verdict is the one reading
// the file gives, a file replaced during the build is not read again, and
// the next build reads it afresh.
void TestGenerationBuildCore::pictureHeadersKeptByTheBuild_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("canDecode");
    const auto encoded = [](const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(&buffer, format);
        return bytes;
    };
    const QByteArray png = encoded("PNG");
    const QByteArray jpeg = encoded("JPEG");
    QTest::newRow("png") << QStringLiteral("photo.png") << png << true;
    QTest::newRow("jpeg") << QStringLiteral("photo.jpg") << jpeg << true;
    QTest::newRow("missing") << QStringLiteral("photo.png") << QByteArray() << false;
    QTest::newRow("not a picture") << QStringLiteral("photo.png") << QByteArray("plain text, no picture") << false;
    // Only the header counts: the same file announcing a small picture passes.
    QTest::newRow("header within the limits") << QStringLiteral("photo.png") << pngHeaderOnly(60) << true;
    QTest::newRow("header beyond the limits") << QStringLiteral("photo.png") << pngHeaderOnly(60000) << false;
    QTest::newRow("name leading out") << QStringLiteral("../photo.png") << png << false;
}

void TestGenerationBuildCore::pictureHeadersKeptByTheBuild()
{
    QFETCH(QString, ref);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, canDecode);
    QTemporaryDir project;
    const QString images = project.filePath(QStringLiteral("images/"));
    QVERIFY(QDir().mkpath(images));
    const QString path = QDir::cleanPath(images + ref);
    if (!bytes.isNull())
        FileFixture::writeFile(path, bytes);
    ImageReference image(ref);
    image.setSynchroPublication(QStringLiteral("img/copy.png"));

    ProjectGeneration build(nullptr, project.filePath(QStringLiteral("$preview")), true);
    QCOMPARE(imageJobCanDecode(image, images), canDecode);
    QCOMPARE(imageJobCanDecode(image, images, &build), canDecode);

    // Replaced by a file of the other verdict while the build runs: the
    // build keeps what it read; the next one reads the new file.
    QFile::remove(path);
    if (!canDecode && !ref.startsWith(QLatin1String("..")))
        QVERIFY(QImage(40, 30, QImage::Format_RGB32).save(path, "PNG"));
    const bool replaced = ref.startsWith(QLatin1String("..")) ? false : !canDecode;
    QCOMPARE(imageJobCanDecode(image, images, &build), canDecode);
    build.resetBuild();
    QCOMPARE(imageJobCanDecode(image, images, &build), replaced);
    QCOMPARE(imageJobCanDecode(image, images), replaced);
}

QTEST_MAIN(TestGenerationBuildCore)
namespace {

// "word page count" per posting; infos as "pageKey=entry".
SearchIndexPart partOf(const QStringList &postings, const QStringList &infos = {})
{
    SearchIndexPart part;
    for (const QString &posting : postings) {
        const QStringList fields = posting.split(QLatin1Char(' '));
        part.postings.append({fields.at(0), fields.at(1), fields.at(2).toInt()});
    }
    for (const QString &info : infos)
        part.infos.insert(info.section(QLatin1Char('='), 0, 0), info.section(QLatin1Char('='), 1));
    return part;
}

} // namespace

// A page's part made again leaves the merge a removal and an addition would
// leave, and keeps the written entry of every word whose postings stayed.
void TestGenerationBuildCore::searchIndexPartMadeAgain_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("infosBefore");
    QTest::addColumn<QStringList>("infosAfter");
    QTest::addColumn<QStringList>("linesKept");
    const QStringList page{QStringLiteral("harbour p 2"), QStringLiteral("boat p 1"), QStringLiteral("sea p 3")};
    const QStringList info{QStringLiteral("p=<i p/>")};
    QTest::newRow("same part") << page << page << info << info
                               << QStringList{QStringLiteral("harbour"), QStringLiteral("boat"), QStringLiteral("sea"),
                                              QStringLiteral("quay")};
    QTest::newRow("word added") << page << (page + QStringList{QStringLiteral("seaweed p 1")}) << info << info
                                << QStringList{QStringLiteral("harbour"), QStringLiteral("boat"), QStringLiteral("sea"),
                                               QStringLiteral("quay")};
    QTest::newRow("word gone")
        << page << QStringList{QStringLiteral("harbour p 2"), QStringLiteral("sea p 3")} << info << info
        << QStringList{QStringLiteral("harbour"), QStringLiteral("sea"), QStringLiteral("quay")};
    QTest::newRow("count changed")
        << page << QStringList{QStringLiteral("harbour p 5"), QStringLiteral("boat p 1"), QStringLiteral("sea p 3")}
        << info << info << QStringList{QStringLiteral("boat"), QStringLiteral("sea"), QStringLiteral("quay")};
    QTest::newRow("a word's sub-object gone")
        << (page + QStringList{QStringLiteral("boat p@3-1 1")}) << page << (info + QStringList{QStringLiteral("p@3-1=<i s/>")})
        << info << QStringList{QStringLiteral("harbour"), QStringLiteral("sea"), QStringLiteral("quay")};
    QTest::newRow("word named twice") << page << (page + QStringList{QStringLiteral("boat p 4")}) << info << info
                                      << QStringList{QStringLiteral("harbour"), QStringLiteral("sea"),
                                                     QStringLiteral("quay")};
    QTest::newRow("information changed") << page << page << info << QStringList{QStringLiteral("p=<i title/>")}
                                         << QStringList{QStringLiteral("harbour"), QStringLiteral("boat"),
                                                        QStringLiteral("sea"), QStringLiteral("quay")};
    QTest::newRow("part emptied") << page << QStringList() << info << QStringList()
                                  << QStringList{QStringLiteral("quay")};
}

void TestGenerationBuildCore::searchIndexPartMadeAgain()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, infosBefore);
    QFETCH(QStringList, infosAfter);
    QFETCH(QStringList, linesKept);
    // Another page names some of the same words.
    const SearchIndexPart other = partOf({QStringLiteral("harbour q 1"), QStringLiteral("quay q 2")},
                                         {QStringLiteral("q=<i q/>")});
    const SearchIndexPart first = partOf(before, infosBefore);
    const SearchIndexPart second = partOf(after, infosAfter);
    const auto merged = [&](SearchIndexRecord &record) {
        record.add(other);
        record.add(first);
        for (auto it = record.index.cbegin(); it != record.index.cend(); ++it)
            record.lines.insert(it.key(), QStringLiteral("line of ") + it.key());
    };
    SearchIndexRecord expected;
    merged(expected);
    expected.remove(first);
    expected.add(second);
    SearchIndexRecord record;
    merged(record);
    record.replace(first, second);
    QCOMPARE(record.index, expected.index);
    QCOMPARE(record.infos, expected.infos);
    QStringList kept = record.lines.keys();
    kept.sort();
    linesKept.sort();
    QCOMPARE(kept, linesKept);
}

#include "test_generation_buildcore.moc"
