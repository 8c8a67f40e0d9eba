#pragma once

// A site in a temporary folder for tests of the image component: an open
// WebProject (a canvas works on it once wired to it), pictures written into its images
// folder, and one page-language build stream over it that the component
// writers write into.

#include "model/generation/GenerationStream.h"

#include <QColor>
#include <QSize>
#include <QTemporaryDir>

#include <memory>

class GenerationContext;
class ProjectGeneration;
class WebProject;

// Tests that only draw or build a component need not see the project's
// header: those that call the project include it themselves.
class ImageKindSite
{
    std::unique_ptr<WebProject> m_ownedProject; // first: `project` refers to it

public:
    // languages: the site's codes, the first the main one.
    explicit ImageKindSite(const QStringList &languages = { QStringLiteral("en") });
    ~ImageKindSite();

    WebProject &project;
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString imagesFolder();

    // Writes a picture of one colour (with alpha when the colour has it, in
    // the format the name's extension says) and returns its reference.
    QString writePicture(const QString &name, const QSize &size, const QColor &color);

    // A fresh build stream for the home page in a language (enabled).
    GenerationStream &stream(const QString &dataLanguage = QStringLiteral("en"), bool preview = false);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ProjectGeneration> m_generation;
    std::unique_ptr<GenerationContext> m_context;
    std::unique_ptr<GenerationStream> m_stream;
};
