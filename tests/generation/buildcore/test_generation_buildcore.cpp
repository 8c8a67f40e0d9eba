/*
 * Checks the parts a site build is made of, working on real files in temporary folders: the id
 * derived from the site's address, the cleanup of the output folder, the picture jobs, the kept
 * picture header verdicts and the search index merge. Nearly all tests run from a table of rows.
 * The picture tests first make a copy with a single job, then run the same jobs through the
 * threaded runner and compare bytes, so the single job is the reference. The index tests likewise
 * compare the quick path with a simpler one that must give the same result.
 */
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
#include <QVariantMap>
#include <QtTest>

#include <atomic>
#include <memory>

// QtTest pairs a slot with the one of the same name ending in _data and runs it once per row. The
// two must be renamed together, and each QFETCH must use a column name and type the _data slot
// declares, or the fetch fails when the test runs.
class TestGenerationBuildCore : public QObject
{
    Q_OBJECT
private slots:
    void searchIndexPartMadeAgain_data();
    void searchIndexPartMadeAgain();
    void searchIndexWordPagesInOrder_data();
    void searchIndexWordPagesInOrder();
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
    void onePictureUnderSeveralNames_data();
    void onePictureUnderSeveralNames();
    void sharedPictureWriteFailures_data();
    void sharedPictureWriteFailures();
    void sharedPicturesStoppedMidway_data();
    void sharedPicturesStoppedMidway();
    void sharedPictureReplacedBetweenBuilds();
    void pictureHeadersKeptByTheBuild_data();
    void pictureHeadersKeptByTheBuild();
};

void TestGenerationBuildCore::buildId_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("id");
    // 906e is the published check value of CRC-16/X-25 for these nine digits, so this row pins the
    // choice of algorithm before any address is tried.
    QTest::newRow("check value") << QStringLiteral("123456789") << QStringLiteral("906e");
    // With no bytes the initial value and the final inversion cancel out to zero. The expected
    // text is a single 0, so the id is written without padding to four digits.
    QTest::newRow("empty") << QString() << QStringLiteral("0");
    // Reference values from a bitwise CRC-16/X-25 in python3.
    QTest::newRow("site") << QStringLiteral("http://www.example.com") << QStringLiteral("faaf");
    // The accented letter is two bytes in UTF-8 and one in Latin-1, so this row fails if the
    // address is encoded any other way before the sum is taken.
    QTest::newRow("utf-8") << QStringLiteral("\u00e9.fr") << QStringLiteral("b0a2");
}

void TestGenerationBuildCore::buildId()
{
    QFETCH(QString, address);
    QFETCH(QString, id);
    QCOMPARE(siteBuildId(address), id);
}

// Runs the cleanup that walks the whole output folder: what is not in the kept list goes, whoever
// put it there. The variant given the last build's names, tested further down, spares files placed
// by hand.
void TestGenerationBuildCore::cleanupRemovesWhatIsNotKept()
{
    QTemporaryDir project;
    const QString output = project.filePath(QStringLiteral("$preview"));
    FileFixture::writeFile(output + QStringLiteral("/index.html"), "page");
    FileFixture::writeFile(output + QStringLiteral("/img/a.png"), "png");
    FileFixture::writeFile(output + QStringLiteral("/quorvel_synchronization.xml"), "<x/>");
    FileFixture::writeFile(output + QStringLiteral("/by hand.txt"), "x");
    FileFixture::writeFile(output + QStringLiteral("/old/deep/stale.html"), "x");

    // The output path is given with a trailing slash here and without one in other tests; both
    // forms have to be recognised as the same allowed folder.
    OutputFolderCleanup cleanup(project.path(), output + QLatin1Char('/'));
    QVERIFY(cleanup.isAllowed());
    QStringList removed;
    // Kept names are relative to the output folder and use forward slashes, and the callback
    // reports removed files in the same form.
    QVERIFY(cleanup.run({QStringLiteral("index.html"), QStringLiteral("img/a.png"),
                         QStringLiteral("quorvel_synchronization.xml")},
                        [&removed](const QString &name) { removed.append(name); }));
    // The order in which this variant reports removals is not part of what is tested, so the names
    // are sorted before the comparison.
    removed.sort();
    QCOMPARE(removed, QStringList({QStringLiteral("by hand.txt"),
                                   QStringLiteral("old/deep/stale.html")}));
    // The folders old and old/deep were only holding the stale page, so they must disappear with
    // it, while img stays because a.png is kept.
    QCOMPARE(FileFixture::tree(output),
             QStringList({QStringLiteral("img"), QStringLiteral("img/a.png"),
                          QStringLiteral("index.html"),
                          QStringLiteral("quorvel_synchronization.xml")}));
}

// The rule the rows draw out: only a folder named $preview or $distant lying directly in the
// project may be cleaned. Anything else, the project folder included, must be refused, since a
// cleanup with an empty kept list deletes all it finds.
void TestGenerationBuildCore::cleanupRefusedFolders_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("preview") << QStringLiteral("$preview") << true;
    QTest::newRow("distant") << QStringLiteral("$distant/") << true;
    // An empty name makes the path the project folder followed by a slash, the worst folder to
    // empty by mistake.
    QTest::newRow("project itself") << QString() << false;
    QTest::newRow("other folder") << QStringLiteral("site") << false;
    QTest::newRow("nested preview") << QStringLiteral("sub/$preview") << false;
    // The path starts and ends with permitted names, yet resolves to other/$preview. A check of
    // the text's beginning or end alone would let it through.
    QTest::newRow("through parent") << QStringLiteral("$preview/../$distant/../other/$preview") << false;
    QTest::newRow("linked preview") << QStringLiteral("link/$preview") << false;
}

void TestGenerationBuildCore::cleanupRefusedFolders()
{
    QFETCH(QString, output);
    QFETCH(bool, allowed);
    QTemporaryDir project;
    QTemporaryDir elsewhere;
    // Each folder gets a file to lose, so that a refusal is proved by the file surviving and not
    // by the folder having been empty.
    for (const QString &folder : {QStringLiteral("$preview"), QStringLiteral("$distant"),
                                  QStringLiteral("site"), QStringLiteral("sub/$preview"),
                                  QStringLiteral("other/$preview")})
        FileFixture::writeFile(project.filePath(folder + QStringLiteral("/victim.txt")), "x");
    // A project folder reached through a link: "link/$preview" resolves to a
    // real project's preview, but the path given is not that project's.
    QVERIFY(QFile::link(project.path(), elsewhere.filePath(QStringLiteral("link"))));
    // Only the linked row starts from the other temporary folder. Its path reaches the same
    // $preview folder on disk that the first row may clean, so the refusal can come only from the
    // path not being the project's own.
    const QString base = output.startsWith(QLatin1String("link/")) ? elsewhere.path() : project.path();
    const QString path = base + QLatin1Char('/') + output;

    OutputFolderCleanup cleanup(project.path(), path);
    QCOMPARE(cleanup.isAllowed(), allowed);
    // With nothing to keep and no callback, run must return the same answer as isAllowed. Callers
    // who skip the question are therefore still stopped by run itself.
    QCOMPARE(cleanup.run({}, {}), allowed);
    if (!allowed) {
        for (const QString &folder : {QStringLiteral("$preview"), QStringLiteral("site"),
                                      QStringLiteral("sub/$preview"), QStringLiteral("other/$preview")})
            QVERIFY(QFile::exists(project.filePath(folder + QStringLiteral("/victim.txt"))));
    }
}

// A link inside the output folder may be removed, but what it points to belongs to someone else.
// Both a linked folder and a linked file are tried, because descending into the first would delete
// precious.txt.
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
    // Here the name and the place in the project are right, and only the folder being a link makes
    // it unacceptable.
    QVERIFY(QFile::link(output, linkedProject.filePath(QStringLiteral("$distant"))));
    QVERIFY(!OutputFolderCleanup(linkedProject.path(),
                                 linkedProject.filePath(QStringLiteral("$distant")))
                 .isAllowed());

    QVERIFY(OutputFolderCleanup(project.path(), output).run({}, {}));
    QCOMPARE(FileFixture::readFile(outside.filePath(QStringLiteral("keep/precious.txt"))),
             QByteArray("precious"));
    QCOMPARE(FileFixture::readFile(outside.filePath(QStringLiteral("file.txt"))),
             QByteArray("also precious"));
    // QFileInfo::exists follows links, and the target was just read successfully, so a false
    // answer means that the link itself is gone.
    QVERIFY(!QFileInfo::exists(output + QStringLiteral("/f.txt")));
}

// Covers the form of run that takes the names recorded by the last build as its first argument.
// Only names in that set and absent from the kept set are candidates, so the rest of the folder is
// left alone.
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
    // Of the seven recorded names, two are kept, one has no file any more, one passes through a
    // link and one climbs out of the folder. That leaves img/b.png and old/deep/stale.html to
    // remove.
    QVERIFY(OutputFolderCleanup(project.path(), output)
                .run(last, {QStringLiteral("index.html"), QStringLiteral("img/a.png")},
                     [&removed](const QString &name) { removed.append(name); }));
    // The list is deliberately compared unsorted. The names come from a QSet, whose iteration
    // order is unspecified, so the cleanup has to report them in name order for this to hold.
    QCOMPARE(removed, QStringList({QStringLiteral("img/b.png"), QStringLiteral("old/deep/stale.html")}));
    // The hand-placed file is not the last build's: left, as the folders
    // still holding something.
    QCOMPARE(FileFixture::tree(output),
             QStringList({QStringLiteral("by hand.txt"), QStringLiteral("dir"), QStringLiteral("img"),
                          QStringLiteral("img/a.png"), QStringLiteral("index.html")}));
    QCOMPARE(FileFixture::readFile(outside.filePath(QStringLiteral("keep/precious.txt"))), QByteArray("precious"));
    QCOMPARE(FileFixture::readFile(outside.filePath(QStringLiteral("escaped.txt"))), QByteArray("precious too"));
}

// One row for each way a job can end. An invalid written size means that no picture is expected at
// the published name, and a size of -1 by -1 asks for no scaling.
void TestGenerationBuildCore::imageJob_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("publication");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("result");
    QTest::addColumn<QSize>("written");
    // The 40 x 30 source becomes 20 x 10, from 4:3 to 2:1, which is possible only because the test
    // turns off keeping the ratio. The published extension, not the source's, asks for a JPEG.
    QTest::newRow("scaled jpeg") << QStringLiteral("photo.png") << QStringLiteral("img/photo.jpg")
                                 << QSize(20, 10) << 0 << int(ImageJobResult::Built) << QSize(20, 10);
    // A quarter turn without scaling swaps the sides: 40 x 30 becomes 30 x 40.
    QTest::newRow("rotated png") << QStringLiteral("photo.png") << QStringLiteral("r.png")
                                 << QSize(-1, -1) << 90 << int(ImageJobResult::Built) << QSize(30, 40);
    QTest::newRow("missing source") << QStringLiteral("none.png") << QStringLiteral("n.png")
                                    << QSize(-1, -1) << 0 << int(ImageJobResult::SourceUnreadable)
                                    << QSize();
    // The test does write secret.png beside the images folder, so the file could be read. The
    // expected result is Refused, which separates a forbidden path from a source that is merely
    // missing.
    QTest::newRow("source outside") << QStringLiteral("../secret.png") << QStringLiteral("s.png")
                                    << QSize(-1, -1) << 0 << int(ImageJobResult::Refused) << QSize();
    QTest::newRow("name outside") << QStringLiteral("photo.png") << QStringLiteral("../x.png")
                                  << QSize(-1, -1) << 0 << int(ImageJobResult::Refused) << QSize();
    // The test puts a plain file named blocked in the output folder, so the folder needed for
    // x.png cannot be created and the failure comes at the writing step.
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
    // A negative quality leaves the choice to the default passed with the job, which is the 80
    // given to buildImageJob below.
    transformation.setQuality(-1);
    image.setTransformation(transformation);

    QCOMPARE(int(buildImageJob(image, images, output, 80)), result);
    const QString target = output + QLatin1Char('/') + publication;
    if (written.isValid()) {
        const QImage made(target);
        QCOMPARE(made.size(), written);
    } else {
        QVERIFY(!QFileInfo::exists(QDir::cleanPath(target)) || publication.startsWith(QLatin1String("blocked")));
        // This is where the name ../x.png would land, one level above the output folder.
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
    // Files are shared out by remainder: with 48 jobs and 3 files, p0.png belongs to jobs 0, 3 and
    // so on up to 45. Whatever order the threads finish in, the copy left must be job 45's, of 55
    // x 50 pixels.
    QTest::newRow("three files written by turns: the last job's copy stays") << 48 << 3 << -1 << false;
    QTest::newRow("one file written by every job") << 24 << 1 << -1 << false;
    // Every job has its own file here, so the failure of job 17 must leave p17.png absent and the
    // other 47 files untouched.
    QTest::newRow("a missing source among them") << 48 << 48 << 17 << false;
    QTest::newRow("stopped before the first") << 24 << 24 << -1 << true;
}

// The outcome of running jobs on several threads has to be the one of running them one after the
// other in list order. Each job's size is unique, so the size of a file tells which job wrote it
// last.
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
        // Sizes run up to 57 x 52 for job 47, which stays under the 80 x 60 source, so no job asks
        // for an enlargement.
        transformation.setSize(QSize(10 + i, 5 + i));
        transformation.setKeepRatio(false);
        image.setTransformation(transformation);
        list.append(image);
    }
    // The last argument is the question the runner asks to learn whether the build was stopped. A
    // constant answer covers the two extremes here; stopping part way has its own test.
    ImageJobRunner runner(list, images, output, 80, [stopped] { return stopped; });
    for (int i = 0; i < jobs; ++i) {
        // The result is empty for a job that was not run because of the stop, which is not the
        // same as a job that ran and failed.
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
        // Steps through the jobs that share this file and remembers the last one expected to write
        // it. For file 1 of 3 these are jobs 1, 4 and so on to 46, giving 56 x 51. The missing job
        // is skipped, and a file left with no writer must not exist.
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
        // Hidden files are listed too, so that a temporary file with a leading dot would also be
        // counted.
        const QStringList left = QDir(output + QStringLiteral("/img")).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.size(), missing >= 0 && files == jobs ? files - 1 : files);
    }
}

namespace {

// A picture whose every change of size, crop, turn or coding shows in its bytes.
QImage gradient(int width, int height, int shift)
{
    // Red follows x, green follows y and blue follows their product, so no two directions look
    // alike. The shift changes red and blue only, which is enough to give pictures of the same
    // size different bytes.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255 / width + shift) % 256, y * 255 / height, (x * y + shift) % 256));
    }
    return image;
}

// The project's pictures: photo.png, two different pictures named pic.png
// in folders a and b, and a one-pixel GIF.
QString writeProjectPictures(const QTemporaryDir &project)
{
    // Returns an empty string when the folders cannot be made, which the tests check before going
    // on. The picture a/pic.png has the same pixels as photo.png, while b/pic.png is shifted by
    // 90.
    const QString images = project.filePath(QStringLiteral("images"));
    if (!QDir().mkpath(images + QStringLiteral("/a")) || !QDir().mkpath(images + QStringLiteral("/b")))
        return QString();
    gradient(64, 48, 0).save(images + QStringLiteral("/photo.png"));
    gradient(64, 48, 0).save(images + QStringLiteral("/a/pic.png"));
    gradient(64, 48, 90).save(images + QStringLiteral("/b/pic.png"));
    // The length is passed explicitly because the data holds zero bytes; built from the bare
    // literal, the array would end at the first of them.
    FileFixture::writeFile(images + QStringLiteral("/anim.gif"),
                           QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                                      35));
    return images;
}

// A job from a spec whose keys override a 30 x 20 JPEG of photo.png at
// quality 70: ref, ext, size, quality, crop, rotation, keepRatio,
// neverEnlarge. It publishes folder/x.<ext>.
ImageReference pictureJob(const QVariantMap &spec, const QString &folder)
{
    // The defaults are chosen so that changing any one key shows: the source is 64 x 48, so 30 x
    // 20 both shrinks it and changes its ratio. Tests give each job a folder of its own, which
    // keeps files named x apart.
    ImageReference image(spec.value(QStringLiteral("ref"), QStringLiteral("photo.png")).toString());
    image.setSynchroPublication(folder + QStringLiteral("/x.")
                                + spec.value(QStringLiteral("ext"), QStringLiteral("jpg")).toString());
    ImageTransformation transformation;
    transformation.setSize(spec.value(QStringLiteral("size"), QSize(30, 20)).toSize());
    transformation.setQuality(spec.value(QStringLiteral("quality"), 70).toInt());
    transformation.setCrop(spec.value(QStringLiteral("crop"), QRectF()).toRectF());
    transformation.setRotation(spec.value(QStringLiteral("rotation"), 0).toInt());
    transformation.setKeepRatio(spec.value(QStringLiteral("keepRatio"), false).toBool());
    transformation.setLimitMaxIsRealSize(spec.value(QStringLiteral("neverEnlarge"), true).toBool());
    image.setTransformation(transformation);
    return image;
}

// The bytes the job writes when it is the build's only one.
QByteArray madeAlone(const ImageReference &job, const QString &images, const QString &folder)
{
    // The default quality of 80 must stay equal to the one given to the runners, otherwise a job
    // that leaves its quality open would differ for a reason unrelated to sharing. An empty result
    // stands for any failure, so callers check for it before comparing.
    if (buildImageJob(job, images, folder, 80) != ImageJobResult::Built)
        return QByteArray();
    return FileFixture::readFile(folder + QLatin1Char('/') + job.synchroPublication());
}

} // namespace

// A picture published in several albums is one recipe written under
// several names: each file is the one the job makes alone. Jobs that differ
// in anything the bytes depend on are not given each other's copy.
void TestGenerationBuildCore::onePictureUnderSeveralNames_data()
{
    // Each row holds two recipes and whether their bytes should differ. The rows that differ guard
    // against sharing too much; the rows that do not are cases where different settings still come
    // to the same file.
    QTest::addColumn<QVariantMap>("first");
    QTest::addColumn<QVariantMap>("second");
    QTest::addColumn<bool>("differ");
    const auto spec = [](const char *key, const QVariant &value) { return QVariantMap{{QLatin1String(key), value}}; };
    QTest::newRow("one recipe") << QVariantMap() << QVariantMap() << false;
    QTest::newRow("size") << QVariantMap() << spec("size", QSize(31, 20)) << true;
    QTest::newRow("quality") << QVariantMap() << spec("quality", 40) << true;
    // One recipe names 80 and the other leaves the quality open with -1. The runner's default is
    // also 80, so both must yield the same bytes.
    QTest::newRow("quality left to the default, which is the same")
        << spec("quality", 80) << spec("quality", -1) << false;
    QTest::newRow("crop") << QVariantMap() << spec("crop", QRectF(10, 10, 50, 50)) << true;
    QTest::newRow("rotation") << QVariantMap() << spec("rotation", 90) << true;
    QTest::newRow("keep ratio") << QVariantMap() << spec("keepRatio", true) << true;
    // 96 x 72 is one and a half times the 64 x 48 source. With the limit on, the picture may not
    // grow to it; with the limit off it does, so the flag matters even though the requested sizes
    // are equal.
    QTest::newRow("enlarged") << spec("size", QSize(96, 72))
                              << QVariantMap{{QStringLiteral("size"), QSize(96, 72)},
                                             {QStringLiteral("neverEnlarge"), false}}
                              << true;
    QTest::newRow("format by extension") << QVariantMap() << spec("ext", QStringLiteral("png")) << true;
    QTest::newRow("jpg and jpeg are one format") << QVariantMap() << spec("ext", QStringLiteral("jpeg")) << false;
    QTest::newRow("png has no quality") << spec("ext", QStringLiteral("png"))
                                        << QVariantMap{{QStringLiteral("ext"), QStringLiteral("png")},
                                                       {QStringLiteral("quality"), 20}}
                                        << false;
    // Both references end in pic.png. A copy looked up by file name alone would publish the
    // picture of folder a in the albums of folder b.
    QTest::newRow("same name in another folder") << spec("ref", QStringLiteral("a/pic.png"))
                                                 << spec("ref", QStringLiteral("b/pic.png")) << true;
    const QVariantMap gif{{QStringLiteral("ref"), QStringLiteral("anim.gif")}, {QStringLiteral("ext"), QStringLiteral("gif")}};
    QTest::newRow("gif copied as it is") << gif << gif << false;
}

void TestGenerationBuildCore::onePictureUnderSeveralNames()
{
    QFETCH(QVariantMap, first);
    QFETCH(QVariantMap, second);
    QFETCH(bool, differ);

    QTemporaryDir project;
    const QString images = writeProjectPictures(project);
    QVERIFY(!images.isEmpty());
    const QString output = project.filePath(QStringLiteral("out"));
    // Two recipes, taken by turns, each in four albums.
    QList<ImageReference> jobs;
    // Even jobs use the first recipe and odd jobs the second, so neighbouring jobs, likely to run
    // at the same time on different threads, are of different recipes.
    for (int i = 0; i < 8; ++i)
        jobs.append(pictureJob(i % 2 ? second : first, QStringLiteral("album%1").arg(i)));
    const QByteArray firstAlone = madeAlone(jobs.at(0), images, project.filePath(QStringLiteral("alone0")));
    const QByteArray secondAlone = madeAlone(jobs.at(1), images, project.filePath(QStringLiteral("alone1")));
    QVERIFY(!firstAlone.isEmpty() && !secondAlone.isEmpty());
    // Verifies the row itself. If two recipes meant to differ gave equal bytes, handing one the
    // other's copy would go unnoticed in the loop below.
    QCOMPARE(firstAlone != secondAlone, differ);

    ImageJobRunner runner(jobs, images, output, 80, [] { return false; });
    for (int i = 0; i < jobs.size(); ++i) {
        QCOMPARE(runner.result(i), std::optional<ImageJobResult>(ImageJobResult::Built));
        const QByteArray written = FileFixture::readFile(output + QLatin1Char('/') + jobs.at(i).synchroPublication());
        QVERIFY2(written == (i % 2 ? secondAlone : firstAlone), qPrintable(jobs.at(i).synchroPublication()));
    }
    QString unsynced;
    // Asked once every result has been taken. On failure the string serves as the test's message.
    QVERIFY2(runner.finishWorkers(&unsynced), qPrintable(unsynced));
}

// A destination that cannot be written fails its own job only, whichever
// job of the recipe it is; a source that cannot be read fails every job.
void TestGenerationBuildCore::sharedPictureWriteFailures_data()
{
    // The row gives the index of the job whose folder cannot be created, or -1 for none. First,
    // middle and last are all tried because the job that makes the picture and those that reuse it
    // may take different paths on failure.
    QTest::addColumn<int>("blocked");
    QTest::addColumn<bool>("missingSource");
    QTest::newRow("the first job's file") << 0 << false;
    QTest::newRow("a middle job's file") << 2 << false;
    QTest::newRow("the last job's file") << 4 << false;
    QTest::newRow("the source is missing") << -1 << true;
}

void TestGenerationBuildCore::sharedPictureWriteFailures()
{
    QFETCH(int, blocked);
    QFETCH(bool, missingSource);

    QTemporaryDir project;
    const QString images = writeProjectPictures(project);
    QVERIFY(!images.isEmpty());
    const QString output = project.filePath(QStringLiteral("out"));
    FileFixture::writeFile(output + QStringLiteral("/blocked"), "a file where a folder should be");
    const QVariantMap spec{{QStringLiteral("ref"), missingSource ? QStringLiteral("gone.png") : QStringLiteral("photo.png")}};
    QList<ImageReference> jobs;
    for (int i = 0; i < 5; ++i)
        jobs.append(pictureJob(spec, i == blocked ? QStringLiteral("blocked") : QStringLiteral("album%1").arg(i)));
    const QByteArray alone = madeAlone(pictureJob(spec, QStringLiteral("x")), images, project.filePath(QStringLiteral("alone")));
    // The reference copy is empty exactly when the source is missing. This keeps the comparisons
    // below from passing on two empty arrays.
    QCOMPARE(alone.isEmpty(), missingSource);

    ImageJobRunner runner(jobs, images, output, 80, [] { return false; });
    for (int i = 0; i < jobs.size(); ++i) {
        // A missing source outranks everything, since no job gets as far as writing. Otherwise
        // only the blocked index fails and its neighbours must still receive the full copy.
        const ImageJobResult expected = missingSource ? ImageJobResult::SourceUnreadable
                                        : i == blocked ? ImageJobResult::WriteFailed
                                                       : ImageJobResult::Built;
        QCOMPARE(runner.result(i), std::optional<ImageJobResult>(expected));
        if (expected == ImageJobResult::Built)
            QCOMPARE(FileFixture::readFile(output + QLatin1Char('/') + jobs.at(i).synchroPublication()), alone);
        else if (i != blocked)
            QVERIFY(!QFileInfo::exists(output + QLatin1Char('/') + jobs.at(i).synchroPublication()));
    }
}

// A build stopped while copies are shared between threads ends, and what
// it reports as made is there, whole, and nothing else.
void TestGenerationBuildCore::sharedPicturesStoppedMidway_data()
{
    // The number of times the stop question is answered with no before it turns to yes. The list
    // has 24 jobs, so 23 falls just short of one question per job.
    QTest::addColumn<int>("asks");
    QTest::newRow("before the first job") << 0;
    QTest::newRow("after one job") << 1;
    QTest::newRow("after a few") << 5;
    QTest::newRow("before the last") << 23;
}

void TestGenerationBuildCore::sharedPicturesStoppedMidway()
{
    QFETCH(int, asks);

    QTemporaryDir project;
    const QString images = writeProjectPictures(project);
    QVERIFY(!images.isEmpty());
    const QString output = project.filePath(QStringLiteral("out"));
    const QVariantMap other{{QStringLiteral("rotation"), 90}};
    QList<ImageReference> jobs;
    // Every third job, starting with the first, is turned by 90 degrees: 8 turned and 16 plain.
    // Two recipes are thus being shared when the stop arrives.
    for (int i = 0; i < 24; ++i)
        jobs.append(pictureJob(i % 3 ? QVariantMap() : other, QStringLiteral("album%1").arg(i)));
    const QByteArray plain = madeAlone(jobs.at(1), images, project.filePath(QStringLiteral("alone1")));
    const QByteArray turned = madeAlone(jobs.at(0), images, project.filePath(QStringLiteral("alone0")));
    QVERIFY(!plain.isEmpty() && !turned.isEmpty());

    // The question can be asked from several worker threads at once, hence the atomic counter. The
    // lambda holds its own share of it, so the counter lives as long as any copy of the question.
    auto asked = std::make_shared<std::atomic<int>>(0);
    // fetch_add returns the value before the increment. With asks at 5, calls 0 to 4 answer no and
    // the sixth and all later ones answer yes, so a stop is never taken back.
    ImageJobRunner runner(jobs, images, output, 80, [asked, asks] { return asked->fetch_add(1) >= asks; });
    int made = 0;
    for (int i = 0; i < jobs.size(); ++i) {
        const std::optional<ImageJobResult> result = runner.result(i);
        const QString path = output + QLatin1Char('/') + jobs.at(i).synchroPublication();
        if (!result) {
            // A job reported as not run must leave no file. Otherwise a page could not tell an
            // abandoned copy from a finished one.
            QVERIFY(!QFileInfo::exists(path));
            continue;
        }
        ++made;
        QCOMPARE(*result, ImageJobResult::Built);
        QCOMPARE(FileFixture::readFile(path), i % 3 ? plain : turned);
    }
    // Which jobs finish depends on thread timing, so only an upper bound can be checked. It
    // requires the runner to ask at least once for each job it makes.
    QVERIFY(made <= asks);
    if (asks == 0)
        QCOMPARE(made, 0);
}

// The copies belong to one build: a picture replaced before the next
// build is published anew under every name.
void TestGenerationBuildCore::sharedPictureReplacedBetweenBuilds()
{
    QTemporaryDir project;
    const QString images = writeProjectPictures(project);
    QVERIFY(!images.isEmpty());
    const QString output = project.filePath(QStringLiteral("out"));
    QList<ImageReference> jobs;
    for (int i = 0; i < 4; ++i)
        jobs.append(pictureJob(QVariantMap(), QStringLiteral("album%1").arg(i)));

    QByteArray before;
    // Each pass writes photo.png anew, then publishes the same four jobs into the same output
    // folder. The second pass therefore has to replace files that already exist under every name.
    for (const int shift : {0, 120}) {
        QVERIFY(gradient(64, 48, shift).save(images + QStringLiteral("/photo.png")));
        const QByteArray alone = madeAlone(jobs.at(0), images, project.filePath(QStringLiteral("alone%1").arg(shift)));
        // On the first pass the earlier copy is empty. On the second this proves that the new
        // picture really gives other bytes, so leftovers from the first build cannot pass for the
        // new ones.
        QVERIFY(!alone.isEmpty() && alone != before);
        // A new runner for each pass stands for a new build. Anything it shares between jobs has
        // to end with it, because the reference and the settings are unchanged and only the source
        // file's content differs.
        ImageJobRunner runner(jobs, images, output, 80, [] { return false; });
        for (int i = 0; i < jobs.size(); ++i) {
            QCOMPARE(runner.result(i), std::optional<ImageJobResult>(ImageJobResult::Built));
            QCOMPARE(FileFixture::readFile(output + QLatin1Char('/') + jobs.at(i).synchroPublication()), alone);
        }
        before = alone;
    }
}

namespace {

// The CRC-32 that PNG puts after each chunk, computed bit by bit with the reflected polynomial:
// all ones to start with, and inverted at the end. Speed does not matter for chunks of a few
// bytes.
quint32 pngCrc(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise be widened to
        // a negative number and flip the upper 24 bits as well.
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

// PNG stores its numbers with the highest byte first, whatever the machine's own order. For
// example 60000, which is 0xea60, becomes 00 00 ea 60.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes;
    for (const int shift : {24, 16, 8, 0})
        bytes.append(char((value >> shift) & 0xff));
    return bytes;
}

// The length counts the data alone, while the checksum covers the type and the data. An empty
// chunk such as IEND thus has length 0 but still a checksum over its four letters.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray body = type + data;
    return bigEndian(quint32(data.size())) + body + bigEndian(pngCrc(body));
}

// A PNG file whose header announces a picture of side x side pixels and
// whose data is a few bytes: what a hostile or truncated file gives.
QByteArray pngHeaderOnly(quint32 side)
{
    // The checksums are right, so a reader has no reason to reject the header other than the size
    // it announces. The two sides and the five bytes after them make the 13 bytes an IHDR chunk
    // must hold.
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
    // Encodes a small picture in memory, so that each row carries the file's bytes and the test
    // can write them wherever the reference points.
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
    // A null array means that no file is written at all; the test tells it from an array that is
    // merely empty.
    QTest::newRow("missing") << QStringLiteral("photo.png") << QByteArray() << false;
    QTest::newRow("not a picture") << QStringLiteral("photo.png") << QByteArray("plain text, no picture") << false;
    // Only the header counts: the same file announcing a small picture passes.
    QTest::newRow("header within the limits") << QStringLiteral("photo.png") << pngHeaderOnly(60) << true;
    // Identical to the row above but for the sides: 60000 by 60000 is 3.6 billion pixels. The
    // verdict has to be no although the file itself is tiny.
    QTest::newRow("header beyond the limits") << QStringLiteral("photo.png") << pngHeaderOnly(60000) << false;
    // The test writes a valid PNG at that place, next to the images folder, so the refusal is due
    // to the path and not to a missing or damaged file.
    QTest::newRow("name leading out") << QStringLiteral("../photo.png") << png << false;
}

// Calls the check both with a build, which may keep the answer, and without one, which has to read
// the file each time. The order matters: the build must have answered once before the file is
// changed.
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
    // A file that could not be decoded is replaced by a good PNG; one that could is only removed.
    // Either way the true answer flips, except for the name leading out, which stays refused
    // whatever lies there.
    if (!canDecode && !ref.startsWith(QLatin1String("..")))
        QVERIFY(QImage(40, 30, QImage::Format_RGB32).save(path, "PNG"));
    const bool replaced = ref.startsWith(QLatin1String("..")) ? false : !canDecode;
    // For the missing row, a good PNG now exists, yet the build must still say no, as it did
    // before. For the png row the file is gone and the build must still say yes. All pages of one
    // build therefore agree about a picture.
    QCOMPARE(imageJobCanDecode(image, images, &build), canDecode);
    // Starting the next build forgets the kept verdicts, so the following call has to look at the
    // disk again and finds the replacement.
    build.resetBuild();
    QCOMPARE(imageJobCanDecode(image, images, &build), replaced);
    QCOMPARE(imageJobCanDecode(image, images), replaced);
}

QTEST_MAIN(TestGenerationBuildCore)
namespace {

// "word page count" per posting; infos as "pageKey=entry".
SearchIndexPart partOf(const QStringList &postings, const QStringList &infos = {})
{
    // Builds a part the way the index stores it: page keys are listed once, and postings refer to
    // them by position. The texts "harbour p 2" and "boat p 1" give the single key p and two
    // postings that both point at position 0. Each text needs exactly these three fields,
    // separated by single spaces.
    SearchIndexPart part;
    SearchIndexPostings list;
    for (const QString &posting : postings) {
        const QStringList fields = posting.split(QLatin1Char(' '));
        qsizetype pageKey = list.pageKeys.indexOf(fields.at(1));
        if (pageKey < 0) {
            pageKey = list.pageKeys.size();
            list.pageKeys.append(fields.at(1));
        }
        list.postings.append({fields.at(0), fields.at(2).toInt(), int(pageKey)});
    }
    part.postings.append(list);
    // Splits at the first equals sign only, so an entry that contains another one is kept whole.
    for (const QString &info : infos)
        part.infos.insert(info.section(QLatin1Char('='), 0, 0), info.section(QLatin1Char('='), 1).toUtf8());
    return part;
}

// Each word's pages and counts, as the merge has them (a page key set again
// counts with its last count).
QMap<QString, QMap<QString, int>> namedPages(const SearchIndexRecord &record)
{
    // Reads the merge by meaning instead of by storage, so two records compare equal even if one
    // still carries entries marked gone or repeated keys. Entries are applied in list order, which
    // is what lets a later one override an earlier one.
    QMap<QString, QMap<QString, int>> named;
    for (auto word = record.index.cbegin(); word != record.index.cend(); ++word) {
        for (const SearchIndexWord::Page &page : word->pages) {
            if (page.gone)
                named[word.key()].remove(page.key);
            else
                named[word.key()][page.key] = page.count;
        }
    }
    return named;
}

} // namespace

// A page's part made again leaves the merge a removal and an addition would
// leave, and keeps the written entry of every word whose postings stayed.
void TestGenerationBuildCore::searchIndexPartMadeAgain_data()
{
    // The last column lists the words whose written line must survive the replacement. The word
    // quay appears in every row because only the other page q names it.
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
    // The word boat loses its only page, so its line must not be kept, while the two words whose
    // postings are unchanged keep theirs.
    QTest::newRow("word gone")
        << page << QStringList{QStringLiteral("harbour p 2"), QStringLiteral("sea p 3")} << info << info
        << QStringList{QStringLiteral("harbour"), QStringLiteral("sea"), QStringLiteral("quay")};
    QTest::newRow("count changed")
        << page << QStringList{QStringLiteral("harbour p 5"), QStringLiteral("boat p 1"), QStringLiteral("sea p 3")}
        << info << info << QStringList{QStringLiteral("boat"), QStringLiteral("sea"), QStringLiteral("quay")};
    // The key p@3-1 counts as a page of its own beside p. Removing it changes the list of boat
    // although the posting for p is the same, so the line of boat has to be made again.
    QTest::newRow("a word's sub-object gone")
        << (page + QStringList{QStringLiteral("boat p@3-1 1")}) << page << (info + QStringList{QStringLiteral("p@3-1=<i s/>")})
        << info << QStringList{QStringLiteral("harbour"), QStringLiteral("sea"), QStringLiteral("quay")};
    // The second part names boat on page p with 1 and then with 4. The merge must end with 4, as
    // adding the postings one after the other would, and the old line for 1 is no longer valid.
    QTest::newRow("word named twice") << page << (page + QStringList{QStringLiteral("boat p 4")}) << info << info
                                      << QStringList{QStringLiteral("harbour"), QStringLiteral("sea"),
                                                     QStringLiteral("quay")};
    // Page information lives apart from the words. Changing it must reach the merged infos without
    // costing any word its line.
    QTest::newRow("information changed") << page << page << info << QStringList{QStringLiteral("p=<i title/>")}
                                         << QStringList{QStringLiteral("harbour"), QStringLiteral("boat"),
                                                        QStringLiteral("sea"), QStringLiteral("quay")};
    // The word harbour is still named by page q, but it has lost p, so its line goes too. Only
    // quay is untouched.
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
    // Gives both records the same starting point and a line for every word. Without these lines
    // there would be nothing for the replacement to keep or drop.
    const auto merged = [&](SearchIndexRecord &record) {
        record.add(other);
        record.add(first);
        for (auto it = record.index.begin(); it != record.index.end(); ++it)
            record.setLine(*it, it.key(), QStringLiteral("line of ") + it.key());
    };
    // The reference takes the long way: the old part is removed and the new one added. replace
    // must arrive at the same words, counts and infos while disturbing fewer lines.
    SearchIndexRecord expected;
    merged(expected);
    expected.remove(first);
    expected.add(second);
    SearchIndexRecord record;
    merged(record);
    record.replace(first, second);
    QCOMPARE(namedPages(record), namedPages(expected));
    QCOMPARE(record.infos, expected.infos);
    QStringList kept;
    // Only the replaced record is examined for kept lines, as the reference serves for the merged
    // content alone.
    for (auto it = record.index.cbegin(); it != record.index.cend(); ++it) {
        if (it->lineMade)
            kept.append(it.key());
    }
    kept.sort();
    // The rows list words in reading order, so both lists are sorted and compared as sets.
    linesKept.sort();
    QCOMPARE(kept, linesKept);
}

#include "test_generation_buildcore.moc"

// A word's pages, set and taken out in any order (a first build adds pages
// as they come, a rebuild sets and removes a few), are listed in page key
// order, once each with the count set last, as a map of them would list
// them.
void TestGenerationBuildCore::searchIndexWordPagesInOrder_data()
{
    // "+key count" sets, "-key" takes out.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("added in order") << QStringList{QStringLiteral("+a 1"), QStringLiteral("+b 2"),
                                                   QStringLiteral("+c 3")};
    QTest::newRow("added in no order") << QStringList{QStringLiteral("+c 3"), QStringLiteral("+a 1"),
                                                      QStringLiteral("+d 4"), QStringLiteral("+b 2")};
    // A key set twice while the list is unsorted must end up once, with the later count: a with 7
    // and b with 5.
    QTest::newRow("set again before sorting")
        << QStringList{QStringLiteral("+b 2"), QStringLiteral("+a 1"), QStringLiteral("+b 5"),
                       QStringLiteral("+a 7")};
    QTest::newRow("taken out while unsorted")
        << QStringList{QStringLiteral("+c 3"), QStringLiteral("+a 1"), QStringLiteral("-c"),
                       QStringLiteral("+b 2")};
    // If each set merely appends, two entries for b are waiting when it is taken out. Neither may
    // come back with the sort, which leaves a and c with 1 each.
    QTest::newRow("set twice then taken out")
        << QStringList{QStringLiteral("+b 2"), QStringLiteral("+a 1"), QStringLiteral("+b 4"),
                       QStringLiteral("-b"), QStringLiteral("+c 1")};
    // After the sort in the middle, changes meet a list already in order. Taking out c, adding b
    // and d and setting b again must give a 1, b 9, d 6, e 3.
    QTest::newRow("page moved: out of one, into another after sorting")
        << QStringList{QStringLiteral("+a 1"), QStringLiteral("+c 2"), QStringLiteral("+e 3"), QStringLiteral("="),
                       QStringLiteral("-c"), QStringLiteral("+b 2"), QStringLiteral("+d 6"), QStringLiteral("+b 9")};
    // A page taken out of the sorted list and then set again must come back once and with the new
    // count, so only b with 8 is left.
    QTest::newRow("every page taken out after sorting, one set again")
        << QStringList{QStringLiteral("+a 1"), QStringLiteral("+b 2"), QStringLiteral("+c 3"), QStringLiteral("="),
                       QStringLiteral("-a"), QStringLiteral("-b"), QStringLiteral("-c"), QStringLiteral("+b 8")};
    // Removing a key that was never set must report false and change nothing. The key a is then
    // truly removed and set again, ending with 2.
    QTest::newRow("taken out what is not there") << QStringList{QStringLiteral("+a 1"), QStringLiteral("-z"),
                                                                QStringLiteral("-a"), QStringLiteral("+a 2")};
}

void TestGenerationBuildCore::searchIndexWordPagesInOrder()
{
    QFETCH(QStringList, steps);
    SearchIndexWord word;
    // A plain QMap goes through the same steps and serves as the reference, since it holds each
    // key once with its last value and iterates in key order.
    QMap<QString, int> expected;
    for (const QString &step : std::as_const(steps)) {
        if (step == QLatin1String("=")) {
            // Sorted in between, as writing the word's entry does.
            word.sort();
            continue;
        }
        // Drops the sign and takes the text up to the first space. A removal such as "-c" has no
        // space, so the whole remainder is the key.
        const QString key = step.mid(1).section(QLatin1Char(' '), 0, 0);
        if (step.startsWith(QLatin1Char('+'))) {
            const int count = step.section(QLatin1Char(' '), 1).toInt();
            word.set(key, count);
            expected.insert(key, count);
        } else {
            // QMap::remove returns how many entries went, 0 or 1. The word has to tell just as
            // exactly whether the page was there, even while its list is unsorted or holds the key
            // twice.
            QCOMPARE(word.remove(key), expected.remove(key) > 0);
        }
    }
    // Asked before the last sort, so the answer must already allow for pages taken out but still
    // waiting in the list.
    QCOMPARE(word.isEmpty(), expected.isEmpty());
    word.sort();
    QStringList listed;
    for (const SearchIndexWord::Page &page : std::as_const(word.pages)) {
        // An entry still marked gone after the sort gets a suffix the reference never has, so it
        // shows up in the failure message by name instead of passing as a live page.
        listed.append(page.key + QLatin1Char(':') + QString::number(page.count)
                      + (page.gone ? QLatin1String(" gone") : QLatin1String()));
    }
    QStringList wanted;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        wanted.append(it.key() + QLatin1Char(':') + QString::number(it.value()));
    QCOMPARE(listed, wanted);
    // The counter tells how many pages at the front of the list are known to be in order. After a
    // sort it has to cover the whole list.
    QCOMPARE(word.sorted, word.pages.size());
}
