// The site build on pages holding one component of every kind the program
// has, the counter definitions present (each counter looks its host up in
// them), so that each kind's writers run as in a real publication: a full
// build of sites of 50, 100 and 200 such pages, then the builds after the
// edits a user makes (a changed word, a moved component, a replaced
// picture), each edit's page save and the build after it timed apart and
// together, with the files each wrote and its time as a share of the full
// build; and a full build of one page of 17, 170 and 1,700 components. The
// figures per page and per component show how the build grows. Only the
// 50-page site and the pages of 17 and 170 components are built unless
// PAVOLINE_FULL_BENCHMARKS is set.
#include "BenchmarkSizes.h"
#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "OwnProductsFolder.h"
#include "PublicationBuild.h"

#include "components/counter/CounterPluginDefinition.h"
#include "core/crypto/Rijndael.h"
#include "core/installation/InstallationData.h"
#include "project/settings/ApplicationSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const int kindCount = int(EveryKindComponents::kinds().size());

// A site of EveryKindSite's pages plus numbered pages of every kind, and
// a publication's build of it.
struct KindsSite : EveryKindPages
{
    using Edit = EveryKindPages::Edit;
    // A publication's build, then what the publisher records; the number of
    // resources written.
    int build()
    {
        const std::optional<QStringList> written = PublicationBuild::run(site.project, site.output());
        return written ? int(written->size()) : -1;
    }
};

} // namespace

class BenchEveryKindBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sitePages_data();
    void sitePages();
    void pageComponents_data();
    void pageComponents();
    void incrementalPerKind_data();
    void incrementalPerKind();

private:
    QTemporaryDir m_work;
};

void BenchEveryKindBuild::initTestCase()
{
    // The counter definitions, in an installation-data root of the bench's own.
    QVERIFY(m_work.isValid());
    const QString root = OwnProductsFolder::create(m_work.path());
    QVERIFY(!root.isEmpty());
    InstallationData::setDataRoot(root);
    QFile plain(m_work.filePath(QStringLiteral("plain.xml")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("<plugin_definition><counter_plugin_properties><OBJECT><fai_code val=\"custom\"/>"
                "<aspect_list val=\"A;B\"/><url_counter_preview val=\"http://count.example/($counter_aspect).png\"/>"
                "<url_counter_publication val=\"http://count.example/($custom_path)/($counter_aspect).png?s=($key_site)\"/>"
                "</OBJECT></counter_plugin_properties></plugin_definition>");
    plain.close();
    Rijndael cipher(CounterPluginDefinition::cipherKey());
    QVERIFY(cipher.encryptFile(plain.fileName(), CounterPluginDefinition::definitionsPath()));
}

void BenchEveryKindBuild::cleanupTestCase()
{
    InstallationData::setDataRoot(QString());
}

void BenchEveryKindBuild::sitePages_data()
{
    QTest::addColumn<int>("pages");
    for (int pages : benchmarkSizes({50}, {100, 200}))
        QTest::newRow(qPrintable(QStringLiteral("%1 pages").arg(pages))) << pages;
}

// Full, then one build after each edit of a page.
void BenchEveryKindBuild::sitePages()
{
    QFETCH(int, pages);
    KindsSite kinds;
    QString error;
    QVERIFY2(kinds.make(pages, kindCount, &error), qPrintable(error));
    QElapsedTimer timer;
    timer.start();
    const int firstWritten = kinds.build();
    QVERIFY(firstWritten > 0);
    const qint64 full = timer.elapsed();
    qInfo().noquote() << QStringLiteral("%1 pages of %2 kinds: full %3 ms (%4 ms per page, %5 resources)")
                             .arg(pages).arg(kindCount).arg(full).arg(double(full) / pages, 0, 'f', 2).arg(firstWritten);

    // Each edit's page save (what the editor does when the user saves: the
    // page file and the site files that follow it) and the build after it,
    // timed apart and together.
    int round = 0;
    for (const KindsSite::Edit kind : {KindsSite::Word, KindsSite::Move, KindsSite::Picture}) {
        ++round;
        timer.restart();
        QVERIFY(kinds.edit(kinds.ids.at(pages / 2 - round), kind, round));
        const qint64 save = timer.elapsed();
        timer.restart();
        const int written = kinds.build();
        const qint64 incremental = timer.elapsed();
        QVERIFY(written > 0 && written < firstWritten);
        qInfo().noquote() << QStringLiteral("  %1: page save %2 ms + build %3 ms = %4 ms (%5 % of the full build), "
                                            "%6 resources (%7 %)")
                                 .arg(QString::fromLatin1(EveryKindPages::name(kind))).arg(save).arg(incremental)
                                 .arg(save + incremental)
                                 .arg(100.0 * double(save + incremental) / double(qMax<qint64>(full, 1)), 0, 'f', 1)
                                 .arg(written).arg(100.0 * written / firstWritten, 0, 'f', 1);
    }
    QTest::setBenchmarkResult(double(full), QTest::WalltimeMilliseconds);
}

void BenchEveryKindBuild::pageComponents_data()
{
    QTest::addColumn<int>("components");
    for (int times : benchmarkSizes({1, 10}, {100}))
        QTest::newRow(qPrintable(QStringLiteral("%1 components").arg(times * kindCount))) << times * kindCount;
}

// One page, more and more components.
void BenchEveryKindBuild::pageComponents()
{
    QFETCH(int, components);
    KindsSite kinds;
    QString error;
    QVERIFY2(kinds.make(1, components, &error), qPrintable(error));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(kinds.build() > 0);
    const qint64 ms = timer.elapsed();
    qInfo().noquote() << QStringLiteral("one page of %1 components: %2 ms (%3 ms per component)")
                             .arg(components).arg(ms).arg(double(ms) / components, 0, 'f', 3);
    QTest::setBenchmarkResult(double(ms), QTest::WalltimeMilliseconds);
}

void BenchEveryKindBuild::incrementalPerKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no component") << QString();
    for (const QString &kind : EveryKindComponents::kinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// Which kinds let an incremental build write only the edited page: four
// pages holding the kind, one of them edited.
void BenchEveryKindBuild::incrementalPerKind()
{
    QFETCH(QString, kind);
    KindsSite kinds;
    QString error;
    QVERIFY2(kinds.make(4, kind.isEmpty() ? 0 : 2, &error, kind.isEmpty() ? QStringList() : QStringList{kind}),
             qPrintable(error));
    const int first = kinds.build();
    QVERIFY(first > 0);
    QVERIFY(kinds.edit(kinds.ids.at(1), KindsSite::Move, 1));
    const int written = kinds.build();
    qInfo().noquote() << QStringLiteral("%1: %2 resources written, %3 written again after one page's edit")
                             .arg(kind.isEmpty() ? QStringLiteral("none") : kind).arg(first).arg(written);
}

QTEST_MAIN(BenchEveryKindBuild)
#include "bench_every_kind_build.moc"
