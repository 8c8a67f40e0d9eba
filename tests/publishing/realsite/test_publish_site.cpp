// A real site build published end to end: the site generation writes the
// output folder and records what it wrote; the publisher sends it to a folder
// and, the second time, finds nothing to do. Under a file-size limit (as on a
// full disk) a picture that cannot be written whole is neither recorded nor
// sent, the publication names it and does not succeed, and the next one
// without the limit builds and sends it.

#include "generation/build/PublicationRequest.h"
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "publishing/publisher/Publisher.h"
#include "FileFixture.h"
#include "../../generation/sitebuild/SiteFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>

namespace {

QMap<QString, QByteArray> hashTree(const QString &folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path),
                   QCryptographicHash::hash(FileFixture::readFile(path), QCryptographicHash::Md5).toHex());
    }
    return out;
}

struct Run
{
    bool ok = false;
    Publisher::Status status = Publisher::NoStatus;
    QStringList sent;
    QStringList removed;
    QString error;
};

Run publish(PublicationRequest *request)
{
    Run run;
    Publisher publisher(nullptr, request);
    QObject::connect(&publisher, &Publisher::transfertFinished, [&run](const PublishedElementInfo &e) {
        if (e.succeeded)
            run.sent << e.name;
    });
    QObject::connect(&publisher, &Publisher::resourceRemoved,
                     [&run](const PublishedElementInfo &e) { run.removed << e.name; });
    publisher.doTraitment_1();
    run.ok = publisher.doTraitment_2();
    run.status = publisher.status();
    run.error = publisher.errorMessage();
    return run;
}

PublicationRequest folderRequest(SiteFixture &site, const QString &target)
{
    PublicationSettings account;
    account.setHostCode("custom");
    account.setPublicationType(1);
    account.setLocalPath(target);
    PublicationRequest request;
    request.workPath = site.folder() + "$distant/";
    request.project = &site.project;
    HostConfig none;
    request.profile.build(account, &none);
    request.profile.siteAt(0, &request.site);
    return request;
}

constexpr char PublishUnderLimitArgument[] = "--publish-under-limit";
constexpr qint64 FileSizeLimit = 60000;

// In the child process, whose files cannot grow past FileSizeLimit (soft
// limit, SIGXFSZ ignored): a site with one large picture is published into
// argv[2] under the limit, then twice more once the limit is lifted. One
// line per publication on stdout: status, then the sent names, then the error.
int publishUnderLimit(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SiteFixture site(SiteFixture::Options{});
    // Noise does not compress: the picture's output is far above the limit.
    QImage noise(420, 420, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        noise.save(&buffer, "PNG");
    }
    if (png.size() <= FileSizeLimit * 2)
        return 2;
    // The picture file itself is written by the parent's limit too: in pieces.
    {
        QFile file(site.project.context().imagesFolder() + "pic0_0.png");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 3;
        file.close();
    }
    const rlimit lifted{RLIM_INFINITY, RLIM_INFINITY};
    rlimit limited{};
    ::getrlimit(RLIMIT_FSIZE, &limited);
    ::setrlimit(RLIMIT_FSIZE, &lifted);
    FileFixture::writeFile(site.project.context().imagesFolder() + "pic0_0.png", png);
    ::setrlimit(RLIMIT_FSIZE, &limited);

    PublicationRequest request = folderRequest(site, QString::fromLocal8Bit(argv[2]));
    for (int run = 0; run < 3; ++run) {
        if (run == 1)
            ::setrlimit(RLIMIT_FSIZE, &lifted);
        const Run outcome = publish(&request);
        // The picture's copies in the target after this run, with their sizes.
        QStringList arrived;
        QDirIterator it(QString::fromLocal8Bit(argv[2]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains("pic0_0"))
                arrived << QString::number(QFileInfo(path).size());
        }
        QString line = QString::number(int(outcome.status)) + "\t" + outcome.sent.join(',') + "\t"
                       + QString(outcome.error).replace('\n', ' ') + "\t" + arrived.join(',');
        std::printf("%s\n", line.toUtf8().constData());
    }
    return 0;
}

} // namespace

class TestPublishSite : public QObject
{
    Q_OBJECT

private slots:
    void buildThenPublishToAFolder()
    {
        SiteFixture site(SiteFixture::Options{});
        QTemporaryDir target;
        PublicationSettings account;
        account.setHostCode("custom");
        account.setPublicationType(1);
        account.setLocalPath(target.path());
        PublicationRequest request;
        request.workPath = site.folder() + "$distant/";
        request.project = &site.project;
        HostConfig none;
        QVERIFY(request.profile.build(account, &none));
        QVERIFY(request.profile.siteAt(0, &request.site));

        const Run first = publish(&request);
        QVERIFY2(first.ok, qPrintable(first.error));
        QCOMPARE(first.status, Publisher::Success);
        QVERIFY(!first.sent.isEmpty());
        // What was built is what arrived.
        QMap<QString, QByteArray> built = hashTree(request.workPath);
        built.remove("quorvel_synchronization.xml");
        QMap<QString, QByteArray> arrived = hashTree(target.path());
        for (auto it = built.cbegin(); it != built.cend(); ++it) {
            QString name = it.key();
            if (name.endsWith("_.htaccess"))
                name.replace("_.htaccess", ".htaccess");
            if (name.startsWith("tamsorel_private_") && name.endsWith("/connexion.inc.php")) {
                QVERIFY(arrived.contains(name)); // filled on the way
                continue;
            }
            QVERIFY2(arrived.value(name) == it.value(), qPrintable(name));
        }

        const Run second = publish(&request);
        QVERIFY2(second.ok, qPrintable(second.error));
        // Every file the build lists must be recorded by it, or the publisher
        // takes it for obsolete and removes it.
        QVERIFY2(second.status == Publisher::NothingToUpdate, qPrintable(second.sent.join(",") + " / " + second.removed.join(",")));
        QVERIFY(second.sent.isEmpty());
        QVERIFY(second.removed.isEmpty());
    }

    void fileSizeLimitNeverRecordsCutFiles()
    {
        QTemporaryDir target;
        QProcess child;
        child.setChildProcessModifier([] {
            // Soft limit only: the child lifts it itself for the later runs.
            const rlimit room{rlim_t(FileSizeLimit), RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &room);
            ::signal(SIGXFSZ, SIG_IGN);
        });
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(PublishUnderLimitArgument), target.path()});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), 0);
        const QStringList runs = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(runs.size(), 3);
        const QStringList limited = runs.at(0).split('\t');
        const QStringList lifted = runs.at(1).split('\t');
        const QStringList again = runs.at(2).split('\t');

        // Under the limit: the picture is named, nothing of it was sent, and
        // the publication is not a success.
        QCOMPARE(limited.at(0).toInt(), int(Publisher::Error));
        QVERIFY2(limited.at(2).contains("pic0_0"), qPrintable(runs.at(0)));
        QVERIFY2(!limited.at(1).contains("pic0_0"), qPrintable(runs.at(0)));
        QCOMPARE(limited.at(3), QString()); // not even a part of it
        // Without it, the picture is built and sent whole; then nothing is left.
        QCOMPARE(lifted.at(0).toInt(), int(Publisher::Success));
        QVERIFY2(lifted.at(1).contains("pic0_0"), qPrintable(runs.at(1)));
        QCOMPARE(again.at(0).toInt(), int(Publisher::NothingToUpdate));
        QVERIFY(lifted.at(3).toLongLong() > FileSizeLimit);
        bool found = false;
        QDirIterator sent(target.path(), QDir::Files, QDirIterator::Subdirectories);
        while (sent.hasNext()) {
            const QString path = sent.next();
            if (!path.contains("pic0_0"))
                continue;
            found = true;
            QImage image(path);
            QVERIFY2(!image.isNull(), qPrintable(path));
            QVERIFY(QFileInfo(path).size() > FileSizeLimit);
        }
        QVERIFY(found);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], PublishUnderLimitArgument) == 0)
        return publishUnderLimit(argc, argv);
    QApplication app(argc, argv);
    TestPublishSite test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_publish_site.moc"
