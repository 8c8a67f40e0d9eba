// A page file from elsewhere opened in a site the way the user opens it: read,
// shown on the canvas of a page view (offscreen) and painted, then the site
// built into a folder of its own.
#include "FuzzTarget.h"

#include "EveryKindCanvas.h"
#include "PublicationBuild.h"

#include "generation/build/SiteBuild.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr const char *fuzzedPage = "fuzzed.wpml";

// The site lives as long as the process: its windows and the objects they
// share cannot be taken down after the application, which static
// destruction would do.
EveryKindCanvas &site()
{
    static EveryKindCanvas &canvas = [] () -> EveryKindCanvas & {
        installSiteBuild();   // as the program does at start-up
        auto *made = new EveryKindCanvas;
        made->writePage(QLatin1String(fuzzedPage), {}, QString(), true);
        return *made;
    }();
    return canvas;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    site();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EveryKindCanvas &canvas = site();
    WebProject &project = canvas.project();
    const QString id = QLatin1String(fuzzedPage);
    // Another page first, so that the fuzzed one is read again from its file.
    project.openPage(QLatin1String(EveryKindCanvas::secondPage), false);
    {
        QFile file(WebPageData(&project, id).filePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    if (project.openPage(id, false)) {
        EveryKindCanvas::settle(&project);
        QImage picture(1000, 700, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        canvas.scene()->render(&painter);
    }
    QTemporaryDir output;
    PublicationBuild::run(project, output.path() + QLatin1Char('/'));
    return 0;
}
