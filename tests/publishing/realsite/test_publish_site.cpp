// A real site build published end to end: the site generation writes the
// output folder and records what it wrote; the publisher sends it to a folder
// and, the second time, finds nothing to do.

#include "generation/build/PublicationRequest.h"
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "publishing/publisher/Publisher.h"
#include "FileFixture.h"
#include "../../generation/sitebuild/SiteFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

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
};

QTEST_MAIN(TestPublishSite)
#include "test_publish_site.moc"
