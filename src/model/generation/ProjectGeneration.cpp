#include "model/generation/ProjectGeneration.h"

#include "core/locale/Translators.h"
#include "model/paths/ProjectRelativePath.h"

#include <QDebug>

ProjectGeneration::ProjectGeneration(OpenSite *project, const QString &outputFolder,
                                     bool preview, QObject *parent)
    : QObject(parent)
    , m_project(project)
    , m_outputFolder(outputFolder)
    , m_preview(preview)
{
    if (!m_outputFolder.isEmpty() && !m_outputFolder.endsWith(QLatin1Char('/')))
        m_outputFolder += QLatin1Char('/');
}

ProjectGeneration::~ProjectGeneration() = default;

QString ProjectGeneration::outputPath(const QString &relativeName) const
{
    if (!ProjectRelativePath::isSafe(relativeName)) {
        qWarning().noquote() << "output name leaving the build folder refused:" << relativeName;
        return QString();
    }
    return m_outputFolder + relativeName;
}

void ProjectGeneration::warnOnce(const QString &key, const QString &text)
{
    if (m_warned.contains(key))
        return;
    m_warned.insert(key);
    emit consoleInformations(text);
}

bool ProjectGeneration::addGeneratedFile(const QString &relativeName)
{
    if (!m_generatedFiles.contains(relativeName))
        m_generatedFiles.append(relativeName);
    return true;
}

void ProjectGeneration::reportResource(const QString &relativeName, bool alreadyCounted)
{
    if (!alreadyCounted) {
        ++m_resourceCount;
        emit consoleInformations(
            translateText("ProjectGeneration", "generation_resource %1").arg(relativeName));
    }
    addGeneratedFile(relativeName);
}

bool ProjectGeneration::isStampUnchanged(const ModificationStamp &)
{
    return false;
}

bool ProjectGeneration::isElementUnchanged(const GenerationStream *, const SynchronizedElement &,
                                           const QString &)
{
    return false;
}

bool ProjectGeneration::queueImage(const GenerationStream *stream, const ImageReference &image,
                                   const HtmlWriteOptions &)
{
    if (!image.hasRef())
        return false;
    if (!image.synchroPublication().isEmpty())
        addGeneratedFile(image.synchroPublication());
    if (!isElementUnchanged(stream, image))
        m_queuedImages.append(image);
    return true;
}

void ProjectGeneration::expandVariables(const QString &language, QString &text) const
{
    text.replace(QStringLiteral("$tmsrl.FTP_LOGIN"), m_ftpLogin);
    text.replace(QStringLiteral("$tmsrl.LANG"), language);
    text.replace(QStringLiteral("$pv_var.LANG"), language);
}
