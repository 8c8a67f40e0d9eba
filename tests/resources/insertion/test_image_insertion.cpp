// Image import: web-safe names, conversion and scaling read back by PIL,
// reuse of identical resources, batches and their folders, pasted data and
// stopping a batch.

#include "core/files/FileSystemUtil.h"
#include "project/settings/ApplicationSettings.h"
#include "project/virtualdir/AsyncImageInsertion.h"
#include "project/virtualdir/VirtualDir.h"
#include "FileFixture.h"
#include "ScriptedAnswerer.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Interpreter for the independent checks. The tests that read images back or make the GIF also
// need PIL to be installed for it.
const QString python = QStringLiteral("/usr/bin/python3");

QString script(const char *name)
{
    return QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/") + QLatin1String(name);
}

// Returns what the script prints. A timeout or a non-zero exit code gives a marker text with the
// error output instead, so that the caller's comparison fails and shows the reason.
QString runPython(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(python, arguments);
    process.write(input);
    // Gives the script the end of its input; one that reads standard input to the end would
    // otherwise wait until the 30 seconds are over.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<python failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// name -> "width height FORMAT" as PIL reads the file.
QMap<QString, QString> pilProbe(const QStringList &paths)
{
    QMap<QString, QString> probed;
    const QString out = runPython(QStringList{ script("pil_probe.py") } + paths);
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Splits at the first blank only: "tmsrl_band.png 2048 512 PNG" gives the key
        // "tmsrl_band.png" and the value "2048 512 PNG". A probed file name must therefore hold no
        // blank, which is true of imported names.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        probed.insert(line.left(space), line.mid(space + 1));
    }
    return probed;
}

// Creates the missing folders, writes the picture and returns its path, or a null string if saving
// failed. Callers can build a list of sources and look for an empty entry once.
QString writeImage(const QString &path, const QSize &size, const char *format, QRgb colour = 0xff3366aa)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // Some structure, so that scaling has something to keep.
    for (int y = 0; y < size.height(); y += 97)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xffffffff);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, format, 90) ? path : QString();
}

// One record per source, in the same order, so that the tests can compare results with sources by
// index. All records share the folder and the virtual folder.
QVector<InfoInsertion> records(const QStringList &sources, const QString &folder, const QString &virtualFolder = {})
{
    QVector<InfoInsertion> list;
    for (const QString &source : sources) {
        InfoInsertion record;
        record.sourcePath = source;
        record.folder = folder;
        record.virtualFolder = virtualFolder;
        list.append(record);
    }
    return list;
}

// Sorted by name, so comparisons don't depend on the order in which the file system lists the
// entries.
QStringList filesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestImageInsertion : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void checksumOfTheCheckString();
    void normalizeTable_data();
    void normalizeTable();
    void normalizeAgainstPython();
    void importConvertsAndScales();
    void identicalImageIsReused();
    void undecodableSourceFails();
    void batchesLandInTheirSourceFolder();
    void pastedImages();
    void pastedImageFormatChosen();
    void droppedFilesBeforeImageData();
    void stopDuringTheFirstImage();
    void closeNeverBlocksTheInterface();
    void emptyBatch();

private:
    // Owns the directory of the current test; replacing it removes the previous one with all its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Both folders end with a slash, since the tests append file names to them directly.
    QString m_sources;
    QString m_images;
};

// Qt Test calls this before each test function and each data row, so no test sees files left by
// another. The images folder is only named here: creating it is left to the import.
void TestImageInsertion::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_sources = m_dir->path() + QStringLiteral("/sources/");
    m_images = m_dir->path() + QStringLiteral("/site/resources/images/");
    // The settings are one shared instance, so they are put back before each test;
    // pastedImageFormatChosen() turns the drop question on. With it off, pasted images are stored
    // without asking, and pastedImages() needs no scripted answer.
    ApplicationSettings::instance().imageSettings().setMaxImportSize(1024);
    ApplicationSettings::instance().imageSettings().setDropOptions(false, QString());
}

// "123456789" is the customary check input for CRCs, and 0x906E is its result for CRC-16/X-25.
// Another polynomial, start value or bit order would give another number, and checksums already
// stored would no longer match.
void TestImageInsertion::checksumOfTheCheckString()
{
    FileSystemUtil::createPathFolders(m_sources);
    QFile file(m_sources + "check");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("123456789");
    // Closing flushes the nine bytes to disk; the checksum is computed from the file name and
    // would otherwise miss what is still buffered.
    file.close();
    quint16 checksum = 0;
    QVERIFY(FileSystemUtil::fileChecksum(file.fileName(), checksum));
    QCOMPARE(checksum, quint16(0x906E));
}

// Characters that aren't web-safe become an underscore and the hexadecimal code of each UTF-8
// byte: a blank gives _20, and "é", two bytes long, gives _C3_A9. The rows also fix the treatment
// of dots, of leading signs and of long names.
void TestImageInsertion::normalizeTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("accents and blanks") << QString::fromUtf8("Mon été (1).JPG") << "Mon_20_C3_A9t_C3_A9_20_281_29.JPG";
    QTest::newRow("inner dots") << "a.b.c.png" << "a_b_c.png";
    QTest::newRow("php keeps its dots") << "x.inc.php" << "x.inc.php";
    QTest::newRow("PHP upper case") << "A.PHP" << "A.PHP";
    QTest::newRow("leading dot") << ".htaccess" << "_.htaccess";
    QTest::newRow("leading dot php") << ".x.php" << "_.x.php";
    QTest::newRow("leading dash") << "-logo.gif" << "_-logo.gif";
    QTest::newRow("percent") << "100%.png" << "100_25.png";
    QTest::newRow("tilde") << "~tmp.bmp" << "~tmp.bmp";
    QTest::newRow("no dot") << "photo" << "photo";
    // The limit of 100 characters applies to the part before the extension, which is kept whole:
    // 150 letters and ".jpg" come out as 104 characters.
    QTest::newRow("long base") << QString(150, QLatin1Char('a')) + ".jpg" << QString(100, QLatin1Char('a')) + ".jpg";
    QTest::newRow("long without dot") << QString(150, QLatin1Char('b')) << QString(100, QLatin1Char('b'));
    // The two leading dots become "__", each slash "_2F" and the backslash "_5C", so no path
    // separator is left in the name.
    QTest::newRow("separators") << "../a/b\\c.png" << "___2Fa_2Fb_5Cc.png";
}

void TestImageInsertion::normalizeTable()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(AsyncImageInsertion::normalizeFileName(name), expected);
}

// Compares the C++ normalisation with a separate Python implementation on 200 random names. The
// fixed seed gives the same names at each run, so a failure can be repeated.
void TestImageInsertion::normalizeAgainstPython()
{
    const QString pool = QString::fromUtf8("abcXYZ019 -._~%./\\:é中ü€😀&+#?'\"") + QChar(0x00A0);
    // Drawn as whole code points: picking QChars could take half of the emoji's surrogate pair and
    // make an invalid name. The pool has no line feed, because names are sent to Python one per
    // line.
    const QList<uint> characters = pool.toUcs4();
    QRandomGenerator random(16);
    QStringList names;
    for (int i = 0; i < 200; ++i) {
        // Every tenth name may have up to 160 characters, to pass the limit of 100; the others
        // have 1 to 20.
        const int length = 1 + random.bounded(i % 10 == 0 ? 160 : 20);
        QList<char32_t> name;
        for (int c = 0; c < length; ++c)
            name.append(char32_t(characters.at(random.bounded(int(characters.size())))));
        names.append(QString::fromUcs4(name.constData(), name.size()));
    }
    const QStringList expected = runPython({ script("normalize_oracle.py") }, (names.join('\n') + '\n').toUtf8())
                                     .split(QLatin1Char('\n'));
    // The output ends with a line feed, so splitting it leaves one empty piece at the end: 200
    // names give 201 pieces. A failed script is caught here too, before the names are compared by
    // index.
    QCOMPARE(expected.size(), names.size() + 1);
    for (int i = 0; i < names.size(); ++i) {
        const QString result = AsyncImageInsertion::normalizeFileName(names.at(i));
        QVERIFY2(result == expected.at(i), qPrintable(names.at(i) + " -> " + result + " != " + expected.at(i)));
        // Only web-safe characters remain.
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9._~-]*$")).match(result).hasMatch());
    }
}

void TestImageInsertion::importConvertsAndScales()
{
    const QString accented = QString::fromUtf8("Mon été (1).JPG");
    // The order matters: the expected values and the byte comparisons below use the index of each
    // source. The list mixes pictures over and under the size limit, a name to normalise and a
    // format to convert.
    QStringList sources{ writeImage(m_sources + "landscape.jpg", { 4000, 3000 }, "JPEG"),
                         writeImage(m_sources + "portrait.jpg", { 3000, 4000 }, "JPEG"),
                         writeImage(m_sources + accented, { 800, 600 }, "JPEG"),
                         writeImage(m_sources + "band.png", { 2048, 512 }, "PNG"),
                         writeImage(m_sources + "drawing.bmp", { 300, 200 }, "BMP") };
    // An animated GIF larger than the limit, made by PIL (Qt writes no GIF).
    const QString gif = m_sources + "anim.gif";
    // The script prints nothing when it succeeds, so an empty result means the GIF was written; a
    // failure returns the marker text of runPython().
    QCOMPARE(runPython({ "-c", "from PIL import Image\n"
                               "f=[Image.new('P',(1500,1000),c) for c in (1,2)]\n"
                               "f[0].save('" + gif + "',save_all=True,append_images=f[1:],duration=100,loop=0)" }),
             QString());
    sources.append(gif);
    // An empty entry would be a picture that writeImage() couldn't save.
    QVERIFY(!sources.contains(QString()));

    VirtualDir root;
    AsyncImageInsertion insertion(nullptr, records(sources, m_images), &root);
    QVERIFY(insertion.exec(nullptr));
    const QVector<InfoInsertion> results = insertion.results();
    QCOMPARE(results.size(), sources.size());

    struct Expected { QString file; QSize size; QString probed; };
    // The limit of 1024 acts on the area, 1024 x 1024 = 1,048,576 pixels. A 4000 x 3000 picture is
    // scaled by the root of 1,048,576 / 12,000,000, about 0.2956, which gives 1182 x 886. The 2048
    // x 512 band has exactly the allowed area and keeps its size. The GIF is larger but stays as
    // it is, BMP becomes PNG, and the extension JPG is written in lower case.
    const QList<Expected> expected{
        { "tmsrl_landscape.jpg", { 1182, 886 }, "1182 886 JPEG" },
        { "tmsrl_portrait.jpg", { 886, 1182 }, "886 1182 JPEG" },
        { "tmsrl_Mon_20_C3_A9t_C3_A9_20_281_29.jpg", { 800, 600 }, "800 600 JPEG" },
        { "tmsrl_band.png", { 2048, 512 }, "2048 512 PNG" },
        { "tmsrl_drawing.png", { 300, 200 }, "300 200 PNG" },
        { "tmsrl_anim.gif", { 1500, 1000 }, "1500 1000 GIF" },
    };
    QStringList written;
    for (int i = 0; i < results.size(); ++i) {
        const InfoInsertion &record = results.at(i);
        QCOMPARE(record.fileName, expected.at(i).file);
        QCOMPARE(record.size, expected.at(i).size);
        QVERIFY(!record.failed);
        QVERIFY(!record.reused);
        QCOMPARE(record.sourceName, QFileInfo(sources.at(i)).fileName());
        written.append(m_images + record.fileName);
        // Shown under the name it had; stored under the normalised one.
        const VirtualDir *node = root.findFile(record.fileName);
        QVERIFY(node);
        QCOMPARE(node->name(), record.sourceName);
    }
    // Reads the stored files with another decoder, so the sizes and formats are those on disk and
    // not just what the records report.
    const QMap<QString, QString> probed = pilProbe(written);
    for (const Expected &e : expected)
        QCOMPARE(probed.value(e.file), e.probed);
    // The GIF, and the pictures that need neither scaling nor another format,
    // are the very same files: a JPEG coded again grows and loses nothing.
    QCOMPARE(FileFixture::readFile(gif), FileFixture::readFile(m_images + "tmsrl_anim.gif"));
    QCOMPARE(FileFixture::readFile(sources.at(2)), FileFixture::readFile(written.at(2)));
    QCOMPARE(FileFixture::readFile(sources.at(3)), FileFixture::readFile(written.at(3)));
    // The first picture was scaled, so its bytes must differ; this shows that the comparisons
    // above can tell a copy from a picture coded again.
    QVERIFY(FileFixture::readFile(sources.at(0)) != FileFixture::readFile(written.at(0)));
}

void TestImageInsertion::identicalImageIsReused()
{
    const QString photo = writeImage(m_sources + "photo.jpg", { 640, 480 }, "JPEG");
    VirtualDir root;
    AsyncImageInsertion first(nullptr, records({ photo }, m_images), &root);
    QVERIFY(first.exec(nullptr));
    // The second import asks for another virtual folder, to show that reuse depends on the content
    // of the picture and not on where it is to appear.
    AsyncImageInsertion second(nullptr, records({ photo }, m_images, "Again"), &root);
    QVERIFY(second.exec(nullptr));

    const InfoInsertion record = second.results().value(0);
    QVERIFY(record.reused);
    QCOMPARE(record.fileName, QStringLiteral("tmsrl_photo.jpg"));
    // The copy written under the next free name is gone again.
    QCOMPARE(record.destinationPath, m_images + "tmsrl_photo0.jpg");
    // The record keeps both names: destinationPath the one tried, fileName the one to use. Code
    // that refers to the image has to take fileName, as the other file doesn't exist any more.
    QCOMPARE(filesOf(m_images), QStringList{ "tmsrl_photo.jpg" });
    QCOMPARE(root.fileNames(), QStringList{ "tmsrl_photo.jpg" });
}

void TestImageInsertion::undecodableSourceFails()
{
    FileSystemUtil::createPathFolders(m_sources);
    QFile broken(m_sources + "broken.jpg");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The first bytes are those of a JPEG, so the start of the file looks right and the failure
    // only comes when the picture is decoded.
    broken.write("\xff\xd8\xff\xe0 not really a JPEG");
    broken.close();
    const QString good = writeImage(m_sources + "good.png", { 20, 10 }, "PNG");

    VirtualDir root;
    AsyncImageInsertion insertion(nullptr, records({ broken.fileName(), good }, m_images), &root);
    // One bad picture doesn't make the batch fail: exec() still returns true, and the caller must
    // look at the failed flag of each record.
    QVERIFY(insertion.exec(nullptr));
    const QVector<InfoInsertion> results = insertion.results();
    QCOMPARE(results.size(), 2);
    QVERIFY(results.at(0).failed);
    QCOMPARE(results.at(0).fileName, QStringLiteral("tmsrl_broken.jpg")); // the planned name
    QVERIFY(!results.at(1).failed);
    // The batch goes on; nothing is written or registered for the failure.
    QCOMPARE(filesOf(m_images), QStringList{ "tmsrl_good.png" });
    QCOMPARE(root.fileNames(), QStringList{ "tmsrl_good.png" });
}

void TestImageInsertion::batchesLandInTheirSourceFolder()
{
    // The colours differ by one step so that no picture is taken for another. PNG is lossless and
    // keeps so small a difference.
    const QString a1 = writeImage(m_sources + "one/a.png", { 10, 10 }, "PNG", 0xff000001);
    const QString a2 = writeImage(m_sources + "one/b.png", { 10, 10 }, "PNG", 0xff000002);
    const QString b1 = writeImage(m_sources + "two/c.png", { 10, 10 }, "PNG", 0xff000003);
    const QString pattern = QStringLiteral("Image import (%1)/");
    // Imports the files as a drop would and returns the virtual folder of the first one. Each call
    // has a new VirtualDir, so equal results come from the source folder's name, not from a folder
    // remembered from an earlier batch.
    auto folderOf = [&](const QStringList &files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &file : files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        VirtualDir root;
        AsyncImageInsertion insertion(nullptr, &data, m_images, pattern, &root, nullptr);
        if (!insertion.exec(nullptr))
            return QString("<failed>");
        return root.entryForFile(insertion.results().value(0).fileName).virtualPath();
    };
    const QString one = folderOf({ a1, a2 });
    QCOMPARE(one, QStringLiteral("Image import (one)/"));
    QCOMPARE(folderOf({ a2 }), one);
    QVERIFY(folderOf({ b1 }) != one);
}

void TestImageInsertion::pastedImages()
{
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(30, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    VirtualDir root;
    // The folder tree is shared by all the pastes, unlike in the batch test: the third one must
    // find the first picture registered. A refused paste returns an empty record, which fails the
    // checks on its name.
    auto paste = [&](const QImage &image) {
        QMimeData data;
        data.setImageData(image);
        AsyncImageInsertion insertion(nullptr, &data, m_images, "Image import (%1)/", &root, nullptr);
        const bool accepted = insertion.exec(nullptr);
        return accepted ? insertion.results().value(0) : InfoInsertion();
    };
    const InfoInsertion first = paste(red);
    QCOMPARE(first.fileName, QStringLiteral("tmsrl_import.jpg"));
    QCOMPARE(first.size, QSize(30, 20));
    QCOMPARE(root.entryForFile(first.fileName).virtualName(), QStringLiteral("import.jpg"));
    // Pasted data has no source folder to fill the pattern with, so the image is registered at the
    // root and the path is empty.
    QCOMPARE(root.entryForFile(first.fileName).virtualPath(), QString());
    QCOMPARE(pilProbe({ m_images + first.fileName }).value(first.fileName), QStringLiteral("30 20 JPEG"));

    // The name import.jpg is taken by a different picture, so a number goes before the extension,
    // starting with 0.
    const InfoInsertion second = paste(blue);
    QCOMPARE(second.fileName, QStringLiteral("tmsrl_import0.jpg"));
    // The same picture again: its bytes are the first file's, which is reused.
    const InfoInsertion again = paste(red);
    QVERIFY(again.reused);
    QCOMPARE(again.fileName, QStringLiteral("tmsrl_import.jpg"));
    QCOMPARE(filesOf(m_images), (QStringList{ "tmsrl_import.jpg", "tmsrl_import0.jpg" }));
}

void TestImageInsertion::pastedImageFormatChosen()
{
    ApplicationSettings::instance().imageSettings().setDropOptions(true, QString());
    ScriptedAnswerer answers;
    QString offered;
    // Stands for the user: keeps the text of the question, then presses the button whose object
    // name is "PNG". If the dialog isn't a message box, the text stays empty and the checks below
    // fail.
    answers.push([&](const ModalQuestion &question) {
        auto *box = qobject_cast<QMessageBox *>(question.dialog);
        offered = box ? box->text() : QString();
        if (auto *png = box ? box->findChild<QPushButton *>("PNG") : nullptr)
            png->click();
        return ModalAnswer{};
    });
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    QMimeData data;
    data.setImageData(image);
    VirtualDir root;
    AsyncImageInsertion chosen(nullptr, &data, m_images, "x/", &root, nullptr);
    QVERIFY(chosen.exec(nullptr));
    QCOMPARE(chosen.results().value(0).fileName, QStringLiteral("tmsrl_import.png"));
    // Only the fixed parts of the text are compared, as the sizes in bytes depend on the encoders.
    QVERIFY(offered.startsWith("choose format of imageformat=JPEG size="));
    QVERIFY(offered.contains("format=PNG size="));

    // Cancel: nothing is written or registered.
    answers.pushCode(QMessageBox::Cancel);
    AsyncImageInsertion cancelled(nullptr, &data, m_images, "x/", &root, nullptr);
    QVERIFY(!cancelled.exec(nullptr));
    QVERIFY(cancelled.results().isEmpty());
    QCOMPARE(filesOf(m_images), QStringList{ "tmsrl_import.png" });
}

void TestImageInsertion::droppedFilesBeforeImageData()
{
    const QString file = writeImage(m_sources + "dropped.png", { 12, 12 }, "PNG");
    FileSystemUtil::createPathFolders(m_sources + "notes.txt");
    QFile text(m_sources + "notes.txt");
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("words");
    text.close();
    QMimeData data;
    // The data holds a picture file, a text file and image data at once. The text file is dropped
    // from the list, and the files come before the image data: otherwise a tmsrl_import.jpg would
    // be stored as well.
    data.setUrls({ QUrl::fromLocalFile(file), QUrl::fromLocalFile(text.fileName()) });
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::black);
    data.setImageData(image);
    QVERIFY(AsyncImageInsertion::acceptsMimeData(&data));
    QCOMPARE(AsyncImageInsertion::imageFilesOf(&data), QStringList{ file });

    VirtualDir root;
    AsyncImageInsertion insertion(nullptr, &data, m_images, "Image import (%1)/", &root, nullptr);
    QVERIFY(insertion.exec(nullptr));
    QCOMPARE(filesOf(m_images), QStringList{ "tmsrl_dropped.png" });

    QMimeData textOnly;
    textOnly.setText("hello");
    QVERIFY(!AsyncImageInsertion::acceptsMimeData(&textOnly));
}

void TestImageInsertion::stopDuringTheFirstImage()
{
    QStringList sources;
    // Large pictures keep the worker busy long enough for the stop to arrive during the first one,
    // and each has its own colour so that none is reused.
    for (int i = 0; i < 5; ++i)
        sources.append(writeImage(m_sources + QStringLiteral("big%1.jpg").arg(i), { 4000, 3000 }, "JPEG",
                                  0xff000000 + i));
    ScriptedAnswerer answers;
    answers.pushCode(QMessageBox::Ok);
    VirtualDir root;
    AsyncImageInsertion insertion(nullptr, records(sources, m_images), &root);
    // Pressed as soon as the box waits for the first image.
    QTimer::singleShot(0, &insertion, &AsyncImageInsertion::stopTask);
    // A stopped batch returns false, yet the picture in progress is completed: it has a result and
    // its file stays. The message counts it, and the four others are never stored.
    QVERIFY(!insertion.exec(nullptr));
    QCOMPARE(insertion.results().size(), 1);
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().text, QStringLiteral("Abort by user, 1 image loaded !"));
    QCOMPARE(filesOf(m_images), QStringList{ "tmsrl_big0.jpg" });
}

// After Close the picture in progress is finished by the worker alone: the
// interface thread goes on handling its events (here a timer) meanwhile.
void TestImageInsertion::closeNeverBlocksTheInterface()
{
    // 48 million pixels, so that decoding and storing outlast the stop by a measurable time. The
    // same source is given twice to leave one picture that must not be started.
    const QString source = writeImage(m_sources + QStringLiteral("huge.png"), { 8000, 6000 }, "PNG");
    ScriptedAnswerer answers;
    answers.pushCode(QMessageBox::Ok);
    VirtualDir root;
    AsyncImageInsertion insertion(nullptr, records({ source, source }, m_images), &root);
    // Ticks counted once the box has surely seen the stop (its own wait
    // step is 50 ms), while the worker still runs.
    int ticksWhileFinishing = 0;
    QElapsedTimer sinceStop;
    qint64 workerEnd = -1;
    QTimer ticks;
    ticks.setInterval(5);
    connect(&ticks, &QTimer::timeout, this, [&] {
        // 150 ms is three of the box's wait steps. Ticks before that could come from the box's
        // normal waiting and would prove nothing.
        if (sinceStop.elapsed() > 150 && insertion.isRunning())
            ++ticksWhileFinishing;
    });
    // The direct connection runs in the worker at the moment it ends. A queued one would wait for
    // the interface thread and measure its delay too.
    connect(&insertion, &QThread::finished, this, [&] { workerEnd = sinceStop.elapsed(); }, Qt::DirectConnection);
    QTimer::singleShot(0, this, [&] {
        insertion.stopTask();
        // The clock has to start before the timer, whose handler reads it.
        sinceStop.start();
        ticks.start();
    });
    QVERIFY(!insertion.exec(nullptr));
    ticks.stop();
    // On a fast machine too little time is left after the first 150 ms for ticks to be expected,
    // so the test is skipped rather than failed.
    if (workerEnd < 300)
        QSKIP("the picture was finished too soon after Close to tell");
    QVERIFY2(ticksWhileFinishing > 0, "the interface thread waited for the worker");
    QCOMPARE(insertion.results().size(), 1); // the picture in progress was finished
    QCOMPARE(answers.asked().size(), 1);
}

// With no record there is nothing to wait for: exec() returns false and leaves no thread running,
// so the object can be destroyed at once.
void TestImageInsertion::emptyBatch()
{
    VirtualDir root;
    AsyncImageInsertion insertion(nullptr, {}, &root);
    QVERIFY(!insertion.exec(nullptr));
    QVERIFY(!insertion.isRunning());
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(TestImageInsertion)
#include "test_image_insertion.moc"
