/*
 * Decides in each build whether a site-wide file is stale and has it written again. The stamp
 * carries that decision: touch() renews it, checkVersion() renews it when the content version
 * moved, and map() keeps it in the project. update() hands it to the generation and calls the
 * subclass's build() only when the file is not reported unchanged.
 */
#include "model/sitedata/SiteDataFile.h"

#include <QDebug>

#include "core/web/HtmlText.h"
#include "model/generation/ProjectGeneration.h"
#include "model/color/TmsrlColor.h"

SiteDataFile::SiteDataFile() = default;

SiteDataFile::~SiteDataFile() = default;

void SiteDataFile::setFileName(const QString &relativeName)
{
    m_synchronized = true;
    m_synchro.setName(relativeName);
}

void SiteDataFile::touch()
{
    m_synchro.touch();
}

bool SiteDataFile::checkVersion()
{
    const int current = contentVersion();
    if (current == m_version)
        return false;
    m_version = current;
    touch();
    return true;
}

QString SiteDataFile::xmlValue(const QString &name, const QString &value)
{
    // Both arguments are filled in one pass, so a "%1" inside the value stays as text.
    return QStringLiteral("<%1 v=\"%2\"/>\n").arg(name, htmlEntities(value));
}

QString SiteDataFile::xmlIntValue(const QString &name, int value)
{
    return xmlValue(name, QString::number(value));
}

QString SiteDataFile::xmlBoolValue(const QString &name, bool value)
{
    return xmlValue(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString SiteDataFile::xmlColorValue(const QString &name, const TmsrlColor &color)
{
    return QStringLiteral("<%1 v=\"%2\"/>").arg(name, color.isValid() ? color.toString() : QString());
}

void SiteDataFile::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("version"), m_version, 0, 1000000);
    if (!m_synchronized)
        return;
    // The fresh stamp is set before the stored one is mapped; the other way round it would replace
    // what was just read.
    if (ctx.isReading())
        m_synchro.touch();
    mapObject(ctx, QStringLiteral("synchro"), m_synchro);
}

bool SiteDataFile::update(const PublicationRequest &request, ProjectGeneration *generation)
{
    if (!isNeeded() || !generation)
        return true;
    if (generation->isFileUnchanged(m_synchro))
        return true;
    const QString name = m_synchro.name();
    const QString path = generation->outputPath(name);
    if (path.isEmpty() || !build(request, path)) {
        // Not recorded: the next build tries again; an earlier copy stays.
        generation->reportFailed(name, true);
        qWarning().noquote() << "generated file not written:" << name;
        generation->consoleNotWritten(name);
        return false;
    }
    // Reached only after build() returned true, so a failed file is not confirmed under its new
    // stamp.
    generation->confirmWritten(name);
    generation->consoleUpdated(name);
    return true;
}
