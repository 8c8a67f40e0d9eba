/*
 * Names, stamps and writes the file generated for one component. visit() makes sure the reference
 * has a name and a stamp, then build() derives the output name, asks the generation whether the
 * element changed, and writes and if need be seals the file. The reference is shared state:
 * build() changes its stamp and publication name for the comparison and puts them back afterwards.
 * An emptied reference name is the signal, left by map() or copyFrom() when versions differ, that
 * the next visit() must renew the stamp.
 */
#include "model/sitedata/DefinitionFile.h"

#include <QDebug>
#include <QFile>

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"
#include "model/paths/ProjectRelativePath.h"
#include "model/reference/StoredReading.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/site/OpenSite.h"


DefinitionFile::DefinitionFile() = default;

DefinitionFile::~DefinitionFile() = default;

void DefinitionFile::refreshPublication()
{
    m_definition.setRef(m_fileName);
    // setRef() raises the flag only for a different name. Raised here as well, so that the same
    // name still counts as modified when applyModification() runs.
    m_definition.setModified(true);
    m_definition.applyModification();
    m_definition.setSynchroPublication(m_folder + m_definition.ref());
}

void DefinitionFile::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    // Done before the visitor sees the element, so that it does not meet a reference without a
    // name.
    if (m_definition.ref().isEmpty())
        refreshPublication();
    visitor->visitElement(&m_definition, visitor->pageId());
    if (visitor->kind() == ProjectVisitor::ForceRepublish)
        refreshPublication();
}

QString DefinitionFile::outputFileName(const GenerationStream *stream) const
{
    QString suffix;
    if (isPerLanguage() && stream) {
        const OpenSite *project = stream->project();
        // Without a project the language code itself becomes the suffix. An empty suffix gets no
        // underscore, so that file keeps its plain name.
        suffix = project ? project->fileLanguageSuffix(stream->fileLanguage()) : stream->fileLanguage();
        if (!suffix.isEmpty())
            suffix.prepend(QLatin1Char('_'));
    }
    const QString publication = m_definition.synchroPublication();
    const qsizetype slash = publication.lastIndexOf(QLatin1Char('/'));
    QString folder = slash < 0 ? QString() : publication.left(slash + 1);
    const QString name = publication.mid(slash + 1);
    // A folder that only means the root is dropped: "./mail.js" comes out as "mail.js".
    if (folder == QLatin1String("/") || folder == QLatin1String("./") || folder == QLatin1String("."))
        folder.clear();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The first dot counts, not the last: with the suffix "_fr", "data/shop.min.js" becomes
    // "data/shop_fr.min.js".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return folder + name + suffix;
    return folder + name.left(dot) + suffix + name.mid(dot);
}

bool DefinitionFile::writeFile(const GenerationStream *stream, const QString &path, XmlMapping *owner)
{
    QString folderError;
    if (!FileSystemUtil::createPathFolders(path, &folderError)) {
        qWarning().noquote() << "definition file cannot be written:" << path << folderError;
        return false;
    }
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning().noquote() << "definition file cannot be written:" << path;
        return false;
    }
    writeContent(stream, file, owner);
    // writeContent() returns nothing, so after opening this is where a failed write can show.
    if (!CheckedSave::commit(file)) {
        qWarning().noquote() << "definition file cannot be written:" << path;
        return false;
    }
    return true;
}

bool DefinitionFile::build(const GenerationStream *stream, XmlMapping *owner)
{
    ProjectGeneration *generation = stream ? stream->generation() : nullptr;
    if (!generation)
        return false;
    m_definition.setMultilang(isPerLanguage());
    m_definition.setSynchroPublication(m_folder + m_definition.ref());
    const QString publication = m_definition.synchroPublication();
    // Kept for the end of the method. With the stamp "abc", the comparison below sees "abc2", or
    // "abc2p" on a password-protected page.
    const QString stamp = m_definition.synchroModification();
    const QString output = outputFileName(stream);
    // Tested with folder and language suffix already in place, so the check covers the whole
    // relative name.
    if (!ProjectRelativePath::isSafe(output) || output.isEmpty()) {
        qWarning().noquote() << "definition file outside the output folder refused:" << output;
        return false;
    }

    // On a protected page the data goes sealed with the page (a server
    // script stays a script: what it must keep from visitors is in the
    // private folder).
    GenerationContext *context = stream->context();
    PageSealing *sealing = context && context->pageSealing && !output.endsWith(QLatin1String(".php"))
                               ? &*context->pageSealing
                               : nullptr;
    const QString listed = sealing ? sealing->sealedName(output) : output;
    // A page protected or unprotected since the last build changes what the
    // file holds (a server script's texts move to the private folder and
    // back) though the component did not change: written again.
    m_definition.setSynchroModification(stamp + QLatin1Char('2')
                                        + (stream->isPasswordProtected() ? QStringLiteral("p") : QString()));
    m_definition.setSynchroPublication(listed);
    // Comes before the check for changes, so a file that is not written again is listed too.
    generation->addGeneratedFile(listed);
    // Stays true when the element is unchanged: having nothing to write counts as success.
    bool written = true;
    if (!generation->isElementUnchanged(stream, m_definition)) {
        generation->reportResource(listed, false);
        const QString path = generation->outputPath(listed);
        written = writeFile(stream, path, owner);
        // Never left in clear under its sealed name.
        if (written && sealing && !PageSealing::sealInPlace(sealing->key(), path)) {
            QFile::remove(path);
            written = false;
        }
        if (written)
            generation->confirmWritten(listed);
        else
            generation->reportFailed(listed, true);
    }
    // A return added above, after the stamp was lengthened, would skip this and leave the
    // component with the longer stamp and perhaps the sealed name.
    m_definition.setSynchroModification(stamp);
    m_definition.setSynchroPublication(publication);
    return written;
}

XmlMapping *DefinitionFile::copyFrom(const XmlMapping *other)
{
    const auto *source = dynamic_cast<const DefinitionFile *>(other);
    // The types must match exactly, because a derived kind may hold fields this copy does not
    // know.
    if (!source || source == this || typeid(*source) != typeid(*this))
        return XmlMapping::copyFrom(other);
    // Checked before anything is assigned, so copyFromXml() starts from an untouched target.
    if (!StoredReading::canTakeReference(m_definition, source->m_definition)
        || !StoredReading::readsBackAsItStands(source->m_folder, true))
        return copyFromXml(other);
    // As map() reads: the reference, then the version check, then the
    // folder.
    StoredReading::takeReference(m_definition, source->m_definition);
    // Version 2 copied into an object of version 3 loses its name, and the next visit() renews the
    // stamp. m_version itself is not copied.
    if (source->m_version != m_version)
        m_definition.setRef(QString());
    m_folder = source->m_folder;
    return this;
}

void DefinitionFile::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("definition_file"), m_definition);
    if (ctx.isWriting()) {
        mapInt(ctx, QStringLiteral("version"), m_version, 0, 1000000);
    } else {
        int stored = 0;
        // Read into a local variable, so that m_version keeps the number set by the code and can
        // be compared with the stored one.
        mapInt(ctx, QStringLiteral("version"), stored, 0, 1000000);
        if (stored != m_version)
            m_definition.setRef(QString());
    }
    mapString(ctx, QStringLiteral("folder"), m_folder);
    if (ctx.isReading() && !ProjectRelativePath::isSafe(m_folder)) {
        qWarning().noquote() << "definition file folder outside the output folder dropped:" << m_folder;
        m_folder.clear();
    }
}
