/*
 * Keeps the books of one site build while the installed driver runs its phases and calls back into
 * these methods. A writer asks whether an element or file is unchanged; a changed one waits in the
 * pending table until it is confirmed, reported failed, or swept up by confirmPending. Beside
 * that, names of files are gathered in a list for order and a set for quick lookup, and changed
 * pictures are queued as jobs. While a footprint is being recorded, the same calls also note what
 * a page left, so that replayFootprint can later repeat it without walking the page. The picture
 * size and header caches are the part guarded by a mutex.
 */
#include "model/generation/ProjectGeneration.h"

#include "core/image/ImageLoadRequest.h"
#include "core/locale/Translators.h"
#include "model/generation/BuildId.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/SiteBuildDriver.h"
#include "model/language/ProjectLanguages.h"
#include "model/site/OpenSite.h"
#include "model/sync/ModificationStamp.h"
#include "model/sync/SynchroElement.h"
#include "model/sync/SynchronizedElement.h"
#include "model/sync/WebSiteSynchronizationStatus.h"

#include <QDebug>

#include <tuple>

namespace {

GenerationTarget normalised(GenerationTarget target)
{
    // Names are later appended directly, so "out" becomes "out/". An empty folder stays empty:
    // with a slash added, "a.html" would land at the root as "/a.html".
    if (!target.outputFolder.isEmpty() && !target.outputFolder.endsWith(QLatin1Char('/')))
        target.outputFolder += QLatin1Char('/');
    return target;
}

// Runs before the object exists, as the argument of the delegated constructor, so it falls back to
// a default target instead of failing.
GenerationTarget targetOf(const PublicationRequest *request)
{
    SiteBuildDriver *driver = SiteBuildDriver::installed();
    if (!request || !driver) {
        qWarning() << "site build: no build driver installed to read the publication request";
        return GenerationTarget();
    }
    return driver->target(*request);
}

} // namespace

ProjectGeneration::ProjectGeneration(QObject *parent, PublicationRequest *request,
                                     WebSiteSynchronizationStatus *state)
    : ProjectGeneration(targetOf(request), state, parent)
{
    // Set in the body because a delegating constructor cannot initialise members itself; until
    // here the pointer holds its null default.
    m_request = request;
}

ProjectGeneration::ProjectGeneration(const GenerationTarget &target,
                                     WebSiteSynchronizationStatus *state, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_target(normalised(target))
    , m_buildId(siteBuildId(target.internetAddress))
{
}

ProjectGeneration::ProjectGeneration(OpenSite *project, const QString &outputFolder, bool preview,
                                     QObject *parent)
    : ProjectGeneration(GenerationTarget{project, outputFolder, preview, QString(), QString()},
                        nullptr, parent)
{
}

ProjectGeneration::~ProjectGeneration() = default;

bool ProjectGeneration::buildModifiedElements()
{
    SiteBuildDriver *driver = SiteBuildDriver::installed();
    if (!driver) {
        qWarning() << "site build: no build driver installed";
        // Without a driver the lists are still emptied here, so nothing from an earlier build is
        // taken for this one's.
        resetBuild();
        return true;
    }
    return driver->buildModifiedElements(*this);
}

bool ProjectGeneration::buildSite()
{
    SiteBuildDriver *driver = SiteBuildDriver::installed();
    if (!driver) {
        qWarning() << "site build: no build driver installed";
        return false;
    }
    const bool built = driver->buildSite(*this);
    // Done whatever the driver returned, so entries whose writers never confirm them do not stay
    // pending after the build.
    confirmPending();
    // What the pages' files took while made stays with the process for the
    // next build: handing it back to the system would hold the window's
    // heap while it is walked (see ClosedSite.h).
    return built;
}

void ProjectGeneration::releaseWork()
{
    // Moved out, then dropped here: what a reader copied (the publisher's
    // own list of the files recorded) goes with its last holder.
    {
        // The tuple takes the containers over and frees them at the end of this block. The
        // accessors that return references to these lists, filesToRecord() among them, have
        // nothing useful to give afterwards, so read or copy them first.
        const auto gone = std::make_tuple(std::move(m_generatedFiles), std::move(m_generatedSet),
                                          std::move(m_listedFiles), std::move(m_listedSet), std::move(m_imageJobs),
                                          std::move(m_pending), std::move(m_recentPending), std::move(m_jobNames),
                                          std::move(m_warned));
    }
    // Declared outside the locked block on purpose: the swap under the lock is quick, and the old
    // contents are freed after the mutex is released.
    QHash<QString, QSize> sizes;
    QHash<QString, ImageFileHeader> headers;
    {
        const QMutexLocker lock(&m_imageSizesMutex);
        sizes.swap(m_imageSizes);
        headers.swap(m_imageHeaders);
    }
}

void ProjectGeneration::stopTask()
{
    // Only raises the flag; the running phase has to poll isStopped(). resetBuild leaves the flag
    // alone, so a stop asked for before the first phase still counts.
    m_stopRequested.store(true);
}

void ProjectGeneration::resetBuild()
{
    m_resourceCount = 0;
    m_imageJobs.clear();
    m_generatedFiles.clear();
    m_generatedSet.clear();
    // Goes with the emptying of both pairs of lists: left true, filesToRecord() would keep
    // answering with the listed files instead of the generated ones.
    m_takenOver = false;
    m_listedFiles.clear();
    m_listedSet.clear();
    m_pending.clear();
    m_recentPending.clear();
    m_jobNames.clear();
    m_failedFiles.clear();
    m_failure.clear();
    m_imageIndex = 0;
    // What this build marks is told from what it leaves as the last one did.
    if (m_state)
        m_state->beginMarks();
    // A picture replaced between two builds is measured again.
    QMutexLocker locker(&m_imageSizesMutex);
    m_imageSizes.clear();
    m_imageHeaders.clear();
}

ImageFileHeader ProjectGeneration::imageFileHeader(const QString &path)
{
    {
        // The lock covers the lookup and the copy of the result, not the file read below. Two
        // threads may therefore read the same header at once; the second insert simply replaces
        // the first.
        QMutexLocker locker(&m_imageSizesMutex);
        const auto known = m_imageHeaders.constFind(path);
        if (known != m_imageHeaders.constEnd())
            return *known;
    }
    const ImageFileHeader header = readImageFileHeader(path);
    QMutexLocker locker(&m_imageSizesMutex);
    m_imageHeaders.insert(path, header);
    return header;
}

QSize ProjectGeneration::imageFileSize(const QString &path)
{
    {
        QMutexLocker locker(&m_imageSizesMutex);
        const auto known = m_imageSizes.constFind(path);
        if (known != m_imageSizes.constEnd())
            return *known;
    }
    // The header usually says; a picture whose header does not is decoded.
    const QSize told = imageFileHeader(path).size;
    // A header saying 800x600 is taken as it is; a default QSize, -1x-1, leads to decoding. The
    // "::" picks the free function, as the bare name would mean this class's own methods. Whatever
    // comes back is cached, so a picture that yields no size is not decoded again in this build.
    const QSize size = told.width() >= 0 && told.height() >= 0 ? told : ::imageFileSize(path);
    QMutexLocker locker(&m_imageSizesMutex);
    m_imageSizes.insert(path, size);
    return size;
}

QSize ProjectGeneration::imageFileSize(const GenerationStream *stream, const QString &path)
{
    return imageFileSize(stream ? stream->generation() : nullptr, path);
}

QSize ProjectGeneration::imageFileSize(ProjectGeneration *generation, const QString &path)
{
    return generation ? generation->imageFileSize(path) : ::imageFileSize(path);
}

QString ProjectGeneration::outputPath(const QString &relativeName) const
{
    // An empty name is let through and gives the output folder itself. A refused name gives an
    // empty string, which callers must check before opening a file.
    if (!relativeName.isEmpty() && !SynchroElement::isAcceptableName(relativeName)) {
        qWarning().noquote() << "output name leaving the build folder refused:" << relativeName;
        return QString();
    }
    return m_target.outputFolder + relativeName;
}

void ProjectGeneration::expandVariables(const GenerationStream *stream, QString &text) const
{
    // Without a stream the language is empty, so the language markers are removed from the text
    // rather than left in it.
    expandVariables(stream ? stream->fileLanguage() : QString(), text);
}

void ProjectGeneration::expandVariables(const QString &language, QString &text) const
{
    text.replace(QStringLiteral("$tmsrl.FTP_LOGIN"), m_target.login);
    text.replace(QStringLiteral("$tmsrl.LANG"), language);
    text.replace(QStringLiteral("$pv_var.LANG"), language);
}

// Answers true when the writer may skip the element. Needs a state: both callers return before
// this when there is none. A false answer for an acceptable name leaves the key pending with its
// new id.
bool ProjectGeneration::pendingOrUnchanged(const QString &key, const QString &id)
{
    // Noted before any test, so the footprint holds the unchanged elements as well as the changed
    // ones; a replay has to check them all.
    if (m_recording) {
        // An entry without id is written at every build: never replayed.
        if (id.isEmpty() || !SynchroElement::isAcceptableName(key))
            m_recording->replayable = false;
        else
            m_recording->elements.append({key, id});
    }
    // Such a name is not put pending, so it never reaches the state through confirmPending and is
    // reported as changed each time.
    if (!SynchroElement::isAcceptableName(key))
        return false;
    if (!id.isEmpty()) {
        const auto recorded = m_state->elements().constFind(key);
        // Same id as the last build: the entry is marked as still in use and does not go through
        // the pending table.
        if (recorded != m_state->elements().constEnd() && recorded->id() == id)
            return m_state->markElement(key, id, true);
    }
    // Asked again in this build with the same id, it was already handed to a writer. A picture
    // shown on two pages is thus queued by the first and skipped by the second.
    const auto pending = m_pending.constFind(key);
    if (pending != m_pending.constEnd() && !id.isEmpty() && pending.value() == id)
        return true;
    // A second id for the same key replaces the first, so the state ends up with the latest one
    // asked about.
    m_pending.insert(key, id);
    m_recentPending.append(key);
    return false;
}

bool ProjectGeneration::isElementUnchanged(const GenerationStream *stream,
                                           const SynchronizedElement &element,
                                           const QString &name)
{
    if (!m_state)
        return false;
    // The build id and data language enter the element's id only for a multilingual element asked
    // through a stream, so the same element can count as changed from one language to another.
    const bool multilingual = element.isMultilang() && stream;
    const bool multilingualSite = project() && project()->languages().isMultilanguage();
    const QString key = WebSiteSynchronizationStatus::elementKey(element, name);
    const QString id = WebSiteSynchronizationStatus::elementId(
        element, multilingualSite, multilingual ? m_buildId : QString(),
        multilingual ? stream->dataLanguage() : QString());
    return pendingOrUnchanged(key, id);
}

bool ProjectGeneration::isFileUnchanged(const ModificationStamp &stamp)
{
    if (!m_state)
        return false;
    // Listed before the test, so that an unchanged file still counts among the site's files.
    addGeneratedFile(stamp.name());
    return pendingOrUnchanged(stamp.name(), stamp.stamp());
}

void ProjectGeneration::confirmWritten(const QString &name)
{
    // Does nothing for a name that is not pending, so confirming twice, or after a reported
    // failure, is harmless to the state.
    const auto pending = m_pending.find(name);
    if (pending == m_pending.end() || !m_state)
        return;
    if (!m_state->markElement(name, pending.value(), true) && pending.value().isEmpty()) {
        // A file without a stamp is rewritten at every build: it is there all
        // the same, and must not be taken for one the site no longer has.
        m_state->removeElement(name);
        m_state->addElement(name, QString(), true);
    }
    // Erased last because the id is read through this iterator above.
    m_pending.erase(pending);
}

void ProjectGeneration::reportFailed(const QString &name, bool keepOld)
{
    if (m_recording)
        m_recording->replayable = false;
    // Taken out at once: left pending, the next confirmPending would record the file as written
    // and the next build would skip it.
    m_pending.remove(name);
    if (!m_failedFiles.contains(name))
        m_failedFiles.append(name);
    if (m_state && keepOld)
        m_state->keepElement(name);
}

void ProjectGeneration::consoleUpdated(const QString &name)
{
    emit consoleInformations(updatedLine(name));
}

void ProjectGeneration::consoleNotWritten(const QString &name)
{
    emit consoleInformations(tr("%1 could not be written. Check that the output folder can be written and that the "
                                "disk has room, then publish again.")
                                 .arg(name));
}

QString ProjectGeneration::updatedLine(const QString &name)
{
    return tr("%1 updated").arg(name);
}

void ProjectGeneration::confirmPending()
{
    if (!m_state) {
        m_pending.clear();
        m_recentPending.clear();
        return;
    }
    // What stays pending after this is queued images only, until they are
    // made: only the names asked about since the last time are looked at,
    // so that a site's pages do not each walk every picture queued before.
    for (const QString &key : std::as_const(m_recentPending)) {
        // A name already confirmed, failed or repeated in the list is no longer found and is
        // passed over. If a page asked about "a.js" and queued "b.png", the first is recorded here
        // and the second stays pending until confirmWritten.
        const auto pending = m_pending.find(key);
        if (pending == m_pending.end() || m_jobNames.contains(key))
            continue;
        m_state->markElement(key, pending.value(), true);
        m_pending.erase(pending);
    }
    m_recentPending.clear();
}

void ProjectGeneration::warnOnce(const QString &key, const QString &text)
{
    // Recorded even when the text was already given for another page: in a later build that other
    // page may not give it, and the replay must.
    if (m_recording)
        m_recording->warnings.append({key, text});
    if (m_warned.contains(key))
        return;
    m_warned.insert(key);
    emit consoleInformations(text);
}

void ProjectGeneration::notice(const QString &key, const QString &text)
{
    // Tested before warnOnce, which inserts the key; the other way round no notice would be
    // listed.
    if (!m_warned.contains(key))
        m_notices.append(text);
    warnOnce(key, text);
}

bool ProjectGeneration::addGeneratedFile(const QString &relativeName)
{
    if (m_recording)
        m_recording->files.append(relativeName);
    // Tested apart from the generated set, because a name taken over from the last build is
    // already in that set yet must still be noted as listed by this one.
    if (m_takenOver && !m_listedSet.contains(relativeName)) {
        m_listedSet.insert(relativeName);
        m_listedFiles.append(relativeName);
    }
    if (!m_generatedSet.contains(relativeName)) {
        m_generatedSet.insert(relativeName);
        m_generatedFiles.append(relativeName);
    }
    return true;
}

void ProjectGeneration::removeGeneratedFile(const QString &relativeName)
{
    // A footprint holds only files to add, so a removal cannot be replayed and the page has to be
    // walked next time.
    if (m_recording)
        m_recording->replayable = false;
    if (m_listedSet.remove(relativeName))
        m_listedFiles.removeOne(relativeName);
    if (m_generatedSet.remove(relativeName))
        m_generatedFiles.removeOne(relativeName);
}

void ProjectGeneration::takeOverFiles(QStringList files, QSet<QString> set)
{
    // What was listed before (the font library) is listed again on top.
    const QStringList before = std::exchange(m_generatedFiles, std::move(files));
    // Must hold the same names as the list, since later additions and removals trust the set
    // alone.
    m_generatedSet = std::move(set);
    // Raised before the loop, or addGeneratedFile would not note the earlier names as listed. With
    // "font.css" listed before and "a", "b" taken over, the generated files become a, b, font.css
    // and the listed ones font.css.
    m_takenOver = true;
    m_listedFiles.clear();
    m_listedSet.clear();
    for (const QString &name : before)
        addGeneratedFile(name);
}

void ProjectGeneration::dropTakenOver()
{
    if (!m_takenOver)
        return;
    m_takenOver = false;
    // Nothing listed since the takeover is lost, as addGeneratedFile kept both lists. The exchange
    // also leaves the listed pair empty for a later takeover.
    m_generatedFiles = std::exchange(m_listedFiles, {});
    m_generatedSet = std::exchange(m_listedSet, {});
}

void ProjectGeneration::reportResource(const QString &relativeName, bool unchanged)
{
    if (!unchanged) {
        ++m_resourceCount;
        const QString text =
            translateText("ProjectGeneration", "generation_resource %1").arg(relativeName);
        emit consoleInformations(text);
        emit progressMessageChanged(text);
    }
    addGeneratedFile(relativeName);
}

bool ProjectGeneration::queueImage(const GenerationStream *stream, const ImageReference &image,
                                   const HtmlWriteOptions &)
{
    if (!image.hasRef())
        return false;
    // A protected page's picture is made under its sealed name and sealed
    // there once made; the clear copy exists only for the public pages that
    // show it.
    GenerationContext *context = stream ? stream->context() : nullptr;
    // In this branch the clear name is neither listed nor queued; the state entry, the file list
    // and the job all go by the sealed name.
    if (context && context->pageSealing && !image.synchroPublication().isEmpty()) {
        ImageReference sealed = image;
        sealed.setSynchroPublication(context->pageSealing->sealedName(image.synchroPublication()));
        addGeneratedFile(sealed.synchroPublication());
        if (!isElementUnchanged(stream, sealed)) {
            // The key is noted by sealed name, and only for a picture that will be made; an
            // unchanged one keeps its sealed file from before.
            context->imagesToSeal.insert(sealed.synchroPublication(), context->pageSealing->key());
            m_imageJobs.append(sealed);
            // Built with an empty name, as isElementUnchanged was just called with its default, so
            // that confirmPending finds the same key and leaves the picture pending.
            m_jobNames.insert(WebSiteSynchronizationStatus::elementKey(sealed, QString()));
        }
        ++m_imageIndex;
        return true;
    }
    if (!image.synchroPublication().isEmpty())
        addGeneratedFile(image.synchroPublication());
    if (!isElementUnchanged(stream, image)) {
        m_imageJobs.append(image);
        m_jobNames.insert(WebSiteSynchronizationStatus::elementKey(image, QString()));
    }
    // Counted whether or not a job was queued, so the index follows the pictures on the page and
    // not what changed.
    ++m_imageIndex;
    return true;
}

bool ProjectGeneration::generatePage(GenerationStream *stream, SitePage *page)
{
    SiteBuildDriver *driver = SiteBuildDriver::installed();
    if (driver && stream && page)
        driver->generatePage(*this, *stream, *page);
    // True even when the driver, stream or page is missing and nothing was generated.
    return true;
}

void ProjectGeneration::startFootprint(const QString &key)
{
    // Replaces a record left unfinished, so two pages' entries do not mix.
    m_recording.emplace();
    m_recording->key = key;
}

PageFootprint ProjectGeneration::finishFootprint()
{
    PageFootprint footprint = m_recording ? std::move(*m_recording) : PageFootprint{};
    if (!m_recording)
        footprint.replayable = false;
    // Moving the content out leaves the optional engaged; without the reset, later calls would go
    // on recording into it.
    m_recording.reset();
    return footprint;
}

bool ProjectGeneration::replayFootprint(const PageFootprint &footprint)
{
    if (!m_state || !footprint.replayable)
        return false;
    const QMap<QString, SynchroElement> &recorded = m_state->elements();
    // Every element is checked before anything is given, so a refusal leaves the build untouched
    // and the page can be generated normally. One entry recorded as "5" that the state now holds
    // as "6" is enough to refuse.
    for (const auto &[key, id] : footprint.elements) {
        // Queued in this build with another id (a picture another page
        // shows, changed): the walk decides.
        if (m_pending.contains(key))
            return false;
        const auto element = recorded.constFind(key);
        if (element == recorded.constEnd() || element->id() != id)
            return false;
    }
    // Goes through the same methods the writers use, so files and warnings shared with other pages
    // are still listed and announced once.
    for (const QString &name : footprint.files)
        addGeneratedFile(name);
    for (const auto &[key, id] : footprint.elements)
        m_state->markElement(key, id, true);
    for (const auto &[key, text] : footprint.warnings)
        warnOnce(key, text);
    return true;
}

#include "moc_ProjectGeneration.cpp"
