/*
 * Sets up an open project in a temporary folder, then hands out one build stream at a time over
 * it. A stream rests on a context, which rests on a generation, which rests on the project; the
 * order in which they are made and released follows from that chain.
 */
#include "ImageKindSite.h"

#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebProject.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

ImageKindSite::ImageKindSite(const QStringList &languages)
    : m_ownedProject(std::make_unique<WebProject>()), project(*m_ownedProject)
{
    project.open(folder(), true);
    project.languages().setLanguages(languages);
    project.languages().setMultilanguage(languages.size() > 1);
    QDir().mkpath(project.context().imagesFolder());
    QDir().mkpath(project.context().pagesFolder());
    // The virtual folders, as a site's loading opens them.
    project.updateReferences(false);
}

ImageKindSite::~ImageKindSite()
{
    // Each of these holds a pointer to the one released after it, so they go in the reverse order
    // of their making, while the project still exists.
    m_stream.reset();
    m_context.reset();
    m_generation.reset();
}

QString ImageKindSite::imagesFolder()
{
    return project.context().imagesFolder();
}

QString ImageKindSite::writePicture(const QString &name, const QSize &size, const QColor &color)
{
    const QString path = imagesFolder() + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, color.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(color);
    // The toolkit writes no GIF: a ".gif" holds PNG data, which readers
    // recognise by its content.
    image.save(path, path.toLower().endsWith(QLatin1String(".gif")) ? "PNG" : nullptr);
    return name;
}

GenerationStream &ImageKindSite::stream(const QString &dataLanguage, bool preview)
{
    // The old stream and context must go before the assignment below destroys the generation they
    // point to. A reference returned by an earlier call is therefore dead once this method is
    // called again.
    m_stream.reset();
    m_context.reset();
    m_generation = std::make_unique<ProjectGeneration>(&project, folder() + QStringLiteral("$preview/"), preview);
    m_context = std::make_unique<GenerationContext>(m_generation.get());
    m_stream = std::make_unique<GenerationStream>(m_context.get(), QStringLiteral("home.wpml"));
    m_stream->setLanguages(dataLanguage, dataLanguage);
    m_stream->setEnabled(true);
    return *m_stream;
}
