/*
 * Makes a throwaway project on disk, runs the site build on it in the test's process and gathers
 * what the build reports. The constructor saves a complete site. Tests then change it through the
 * page and probe accessors, and touchPage stores an edit so that the next build sees it. Each
 * build reads the state that the last completed one left in the output folder, so successive
 * builds of one fixture are incremental.
 */
#include "SiteFixture.h"

#include "PublicationBuild.h"

#include "BuildProbeKind.h"
#include "StandInRuntime.h"
#include "core/files/FileSystemUtil.h"
#include "core/installation/InstallationData.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/ProjectGeneration.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebPageData.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ApplicationSettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

namespace {

void writePicture(const QString &path, const QColor &color)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    image.save(path, "PNG");
}

} // namespace

// Cuts the prefix off, so that a test can compare the result directly with file names such as
// "index.html". Console order is kept.
QStringList BuildRun::rebuilt() const
{
    const QString prefix = PublicationBuild::resourceLinePrefix();
    QStringList lines;
    for (const QString &line : console) {
        if (line.startsWith(prefix))
            lines.append(line.mid(prefix.size()));
    }
    return lines;
}

// Empty when the build logged no such line, as when it was stopped during its pages.
QString BuildRun::summary() const
{
    for (const QString &line : console) {
        if (line.startsWith(QLatin1String("Web site ")))
            return line;
    }
    return QString();
}

SiteFixture::SiteFixture(const Options &options)
    : m_options(options)
{
    installSiteBuild();
    // The runtime has a temporary folder of its own, outside the site. The data root is set by a
    // static call, not per fixture, so keep one fixture alive at a time.
    InstallationData::setDataRoot(StandInRuntime::create(m_runtime.path()));
    project.open(folder(), true);
    project.generalSettings().hasWebRenderingFlash = options.flash;
    project.generalSettings().compressXmlDatas = false;
    if (options.multilingual) {
        project.languages().setLanguages({QStringLiteral("en"), QStringLiteral("fr")});
        project.languages().setMultilanguage(true);
    }
    project.webLibraries()->updateFileList();
    project.webLibraries()->resolveVersions(nullptr);

    {
        // Every probe links to this file. The inner scope closes it, which flushes its bytes
        // before any build looks for it.
        QDir().mkpath(project.filesFolder());
        QFile file(project.filesFolder() + QStringLiteral("doc.pdf"));
        if (file.open(QIODevice::WriteOnly))
            file.write("%PDF-1.4 stand-in\n");
    }
    QDir().mkpath(project.context().pagesFolder());

    // Leaves the page unsaved: the caller first sets its footer, template or protection, then
    // saves. The index names the pictures, so 90 and 91 keep those of the footer and template
    // apart from the pages' as long as there are at most 90 pages.
    const auto addPage = [this](const QString &id, int index) {
        WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, id));
        if (m_options.multilingual)
            page->multilanguageSupport().setEnabled(true);
        for (int c = 0; c < m_options.componentsPerPage; ++c) {
            auto probe = std::make_unique<TmsrlDataBuildProbe>();
            const QString picture = QStringLiteral("pic%1_%2.png").arg(index).arg(c);
            writePicture(project.context().imagesFolder() + picture,
                         QColor::fromHsv((index * 37 + c * 11) % 360, 200, 200));
            probe->picture.setRef(picture);
            probe->picture.applyModification();
            probe->link.setType(HyperLink::FileLink);
            probe->link.setUrl(QStringLiteral("doc.pdf"));
            probe->label = QStringLiteral("Item %1 & co \u00e9").arg(c);
            // The remainder applies to 40 * index before 10 is added: index 1 gives y = 50, and
            // index 8 gives 320 % 300 + 10 = 30.
            probe->geometry().pos = QPoint(10 + 130 * c, 10 + 40 * index % 300);
            probe->geometry().size = QSize(120, 40);
            page->addComponent(std::move(probe));
        }
        return page;
    };

    if (options.withFooter) {
        WebPageData *footer = addPage(QStringLiteral("footer.wpml"), 90);
        footer->setModified();
        footer->save();
    }
    if (options.withTemplate) {
        WebPageData *tpl = addPage(QStringLiteral("main.wtml"), 91);
        if (options.withFooter)
            tpl->pageProperties().setPageFooter(QStringLiteral("footer.wpml"));
        tpl->setModified();
        tpl->save();
    }
    for (int i = 0; i < options.pages; ++i) {
        WebPageData *page = addPage(pageId(i), i);
        // With both options on, only the template names the footer; the page names just its
        // template.
        if (options.withTemplate)
            page->pageProperties().setTemplateName(QStringLiteral("main.wtml"));
        else if (options.withFooter)
            page->pageProperties().setPageFooter(QStringLiteral("footer.wpml"));
        // The last page is protected, which is the home page when there is only one.
        if (options.withProtectedPage && i == options.pages - 1)
            page->setProtected(true);
        page->setModified();
        page->save();
    }
    if (options.withProtectedPage)
        project.generalSettings().setAccessPassword(QStringLiteral("secret"));
    project.context().setHomePage(pageId(0));
}

SiteFixture::~SiteFixture()
{
    // Runs before the members are destroyed, so the data root is dropped while its temporary
    // folder still exists.
    InstallationData::setDataRoot(QString());
}

QString SiteFixture::pageId(int index) const
{
    return index == 0 ? QStringLiteral("home.wpml") : QStringLiteral("page%1.wpml").arg(index);
}

WebPageData *SiteFixture::page(int index)
{
    return project.page(pageId(index), true);
}

TmsrlDataBuildProbe *SiteFixture::probe(int pageIndex, int component)
{
    WebPageData *p = page(pageIndex);
    // Null too when the component there is of another kind, such as a text a test added.
    return p ? dynamic_cast<TmsrlDataBuildProbe *>(p->componentAt(component)) : nullptr;
}

void SiteFixture::touchPage(int index)
{
    WebPageData *p = page(index);
    p->setModified();
    p->save();
}

BuildRun SiteFixture::build(bool worker, bool stopAtFirstPage, const std::function<void()> &meanwhile)
{
    BuildRun run;
    WebSiteSynchronizationStatus state;
    const QString statePath = output() + QString(WebSiteSynchronizationStatus::fileName);
    state.loadFromFile(statePath);
    state.setProjectModificationId(project.modificationId());
    QDir().mkpath(output());

    GenerationTarget target;
    target.project = &project;
    target.outputFolder = output();
    target.preview = true;
    target.internetAddress = m_options.internetAddress;
    // Taken before meanwhile runs, so preferences changed there reach the next build and not this
    // one.
    target.textOutlines = SiteBuild::textOutlinesOf(ApplicationSettings::instance().fontRenderingSettings());
    ProjectGeneration generation(target, &state);
    // The direct connection matters with a worker: a queued call would need this thread's event
    // loop, which is blocked in wait(). The lambda therefore appends from the worker while nothing
    // here touches run.
    QObject::connect(&generation, &ProjectGeneration::consoleInformations, &generation,
                     [&run](const QString &text) { run.console.append(text); }, Qt::DirectConnection);
    if (stopAtFirstPage)
        QObject::connect(&generation, &ProjectGeneration::progressBarValueChanged, &generation,
                         [&generation](int) { generation.stopTask(); }, Qt::DirectConnection);

    // The first phase stays on the calling thread, even when a worker is asked for.
    generation.buildModifiedElements();
    if (meanwhile)
        meanwhile();
    if (worker) {
        std::unique_ptr<QThread> thread(QThread::create([&run, &generation]() { run.built = generation.buildSite(); }));
        thread->start();
        // The worker uses run and generation by reference, so it must end before they are read
        // below or go out of scope.
        thread->wait();
    } else {
        run.built = generation.buildSite();
    }
    run.generatedFiles = generation.generatedFiles();
    run.siteSize = generation.siteSize();
    run.notices = generation.notices();

    // What the publisher does after the build: files listed by nobody else
    // are recorded as not present, obsolete ones deleted, the state saved.
    if (run.built) {
        // User files such as "tamsorel_files/doc.pdf" are listed by the build but stay in the
        // project folder, so they are not marked here.
        const QString userFiles = OpenSite::dataFilesFolderName() + QLatin1Char('/');
        for (const QString &name : std::as_const(run.generatedFiles)) {
            if (!name.startsWith(userFiles))
                state.markElement(name, QString(), false);
        }
        QStringList obsolete;
        QStringList changed;
        if (state.changeLists(obsolete, changed)) {
            for (const QString &name : std::as_const(obsolete))
                QFile::remove(output() + name);
        }
        // Reached only by a completed build. After a stopped one the file keeps its earlier
        // content, and the next build compares against that.
        state.saveToFile(statePath);
    }
    return run;
}
