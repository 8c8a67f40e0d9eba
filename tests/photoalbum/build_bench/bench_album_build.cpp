// How an album's share of a site build grows with its pictures: a full build
// (nothing published yet: every file written or queued) and an incremental
// one (one description edited: the definition script and page data again,
// no picture), for 50, 200 and (PAVOLINE_FULL_BENCHMARKS=1) 500 generated
// 2000 x 1500 JPEGs. The picture files themselves are made later by the
// build's image jobs, not measured here.

#include "BenchmarkSizes.h"
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "generation/build/ImageJob.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Measures the writing of a generated two-language album, with the synchronization status passed
// to build deciding how much there is to do: a new status gives a full build, a status kept from
// an earlier build gives an incremental one. The constructor sets up project, page and album over
// JPEGs that initTestCase must have drawn beforehand. build then writes page data and HTML for
// each language and runs the image jobs the writers queued, so those jobs fall inside the timed
// blocks too.
struct AlbumSite
{
    QTemporaryDir out;
    WebProject project;
    WebPageData *page = nullptr;
    TmsrlDataPhotoAlbum *album = nullptr;

    // folder has to be the one initTestCase filled, with its closing slash, and count must not
    // exceed the number of pictures drawn there.
    AlbumSite(const QString &folder, int count)
    {
        project.context().setFolder(folder);
        project.languages().setLanguageCodes({ QStringLiteral("en"), QStringLiteral("fr") });
        page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("index.wpml")));
        auto owned = std::make_unique<TmsrlDataPhotoAlbum>();
        // The raw pointer is taken before ownership moves to the page; it stays usable as long as
        // the page keeps the component.
        album = owned.get();
        page->addComponent(std::move(owned));
        album->setPage(page);
        QList<PhotoAlbumImageTexts> texts;
        for (int i = 0; i < count; ++i) {
            album->img_collection.addImage(QStringLiteral("p%1.jpg").arg(i));
            // Text i belongs to picture i. The & and < make escaping part of the measured work.
            texts.append(PhotoAlbumImageTexts(QStringLiteral("Picture %1 of the bay & the <sea>").arg(i),
                                              QStringLiteral("tip %1").arg(i)));
        }
        album->languageData(QStringLiteral("en"))->setImageTexts(texts);
        album->languageData(QStringLiteral("fr"))->setImageTexts(texts);
        album->updateImageFormats(project.context().imagesFolder());
        ProjectVisitor publish(ProjectVisitor::PublishImages);
        album->visit(&publish);
    }

    // One page language of a build against state.
    void build(WebSiteSynchronizationStatus &state)
    {
        GenerationTarget target;
        target.project = &project;
        target.outputFolder = out.path() + QLatin1Char('/');
        for (const QString &language : { QStringLiteral("en"), QStringLiteral("fr") }) {
            // Generation, context and stream are new for each language, while state is the
            // caller's and carries over from one language, and one call, to the next.
            ProjectGeneration generation(target, &state);
            GenerationContext context(&generation);
            GenerationStream stream(&context, QStringLiteral("index.wpml"));
            stream.setLanguages(language, language);
            album->writeDataXml(&stream, 1);
            album->writeHtml(&stream, 1);
            generation.confirmPending();
            // The picture files the writers queued, as the build makes them.
            for (const ImageReference &job : generation.imageJobs()) {
                // A publication is confirmed only when its job reports Built, so a picture that
                // could not be made is not recorded as written.
                if (buildImageJob(job, project.context().imagesFolder(), target.outputFolder, 80)
                    == ImageJobResult::Built)
                    generation.confirmWritten(job.synchroPublication());
            }
        }
    }
};

} // namespace

class BenchAlbumBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fullBuild_data();
    void fullBuild();
    void incrementalBuild_data() { fullBuild_data(); }
    void incrementalBuild();

private:
    // Holds the source pictures shared by the benchmarks; each AlbumSite writes to an output
    // folder of its own.
    QTemporaryDir m_site;
};

void BenchAlbumBuild::initTestCase()
{
    const QString images = m_site.path() + QStringLiteral("/resources/images/");
    QVERIFY(QDir().mkpath(images));
    QImage picture(2000, 1500, QImage::Format_RGB32);
    // Uses the same conditions as fullBuild_data, so that the largest row finds its pictures: 500,
    // 200 or 50.
    const int pictures = fullBenchmarks() ? 500 : growthBenchmarks() ? 200 : 50;
    for (int i = 0; i < pictures; ++i) {
        // Hues run from 0 to 359, hence the remainder: picture 360 has the hue of picture 0 and
        // differs by the number drawn on it.
        picture.fill(QColor::fromHsv(i % 360, 120, 200));
        // The temporary painter is destroyed at the end of this statement, so painting has ended
        // before the image is saved.
        QPainter(&picture).drawText(100, 100, QString::number(i));
        QVERIFY(picture.save(images + QStringLiteral("p%1.jpg").arg(i), "JPEG", 70));
    }
}

void BenchAlbumBuild::fullBuild_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("50") << 50;
    if (growthBenchmarks())
        QTest::newRow("200") << 200;
    if (fullBenchmarks())
        QTest::newRow("500") << 500;
}

void BenchAlbumBuild::fullBuild()
{
    QFETCH(int, count);
    AlbumSite site(m_site.path() + QLatin1Char('/'), count);
    // QBENCHMARK may repeat its body. The status is created inside it so that each repetition
    // starts with nothing published; the site is set up outside and not timed.
    QBENCHMARK {
        WebSiteSynchronizationStatus state;
        site.build(state);
    }
}

void BenchAlbumBuild::incrementalBuild()
{
    QFETCH(int, count);
    AlbumSite site(m_site.path() + QLatin1Char('/'), count);
    WebSiteSynchronizationStatus state;
    // This untimed build fills state, so the timed ones find the album already published.
    site.build(state);
    // Numbers the edits. With a fixed text, a second repetition would change nothing; with 50
    // pictures it is the description at index 25 that becomes "edited 1", "edited 2" and so on.
    int edit = 0;
    QBENCHMARK {
        TmsrlLanguageDataPhotoAlbum *en = site.album->languageData(QStringLiteral("en"));
        QList<PhotoAlbumImageTexts> texts = en->imageTexts();
        texts[count / 2].setDescription(QStringLiteral("edited %1").arg(++edit));
        en->setImageTexts(texts);
        site.album->refreshDefinition();
        site.build(state);
    }
}

QTEST_MAIN(BenchAlbumBuild)
#include "bench_album_build.moc"
