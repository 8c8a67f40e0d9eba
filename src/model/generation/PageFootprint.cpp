#include "model/generation/PageFootprint.h"
#include "core/general/ReleasedElsewhere.h"

#include "model/link/HyperLink.h"
#include "model/sync/StateJournal.h"
#include "model/sync/WebSiteSynchronizationStatus.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>

namespace {

// What tells the file written by the site from one written since by anyone
// else.
QString fileIdentity(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink())
        return QString();
    return QStringLiteral("%1 %2 %3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

// The state file and its journal as they stand; empty without the file.
QString stateIdentity(const QString &path)
{
    const QString file = fileIdentity(path);
    if (file.isEmpty())
        return QString();
    const QString journal = StateJournal::pathFor(path);
    return journal.isEmpty() ? file : file + QLatin1Char('|') + fileIdentity(journal);
}

// What the state would write (the elements present, by name and id) that
// the kept copy does not hold as it is, in name order; nothing when an
// element stands under a key other than its name (the file holds names:
// only a whole write says that).
std::optional<QList<StateJournal::Change>> changesFrom(const QMap<QString, SynchroElement> &elements,
                                                       const QMap<QString, SynchroElement> &kept)
{
    QList<StateJournal::Change> changes;
    auto other = kept.cbegin();
    for (auto it = elements.cbegin(); it != elements.cend(); ++it) {
        if (!it->isPresent())
            continue;
        if (it->name() != it.key())
            return std::nullopt;
        for (; other != kept.cend() && other.key() < it.key(); ++other)
            changes.append({other.key(), QString(), true});
        if (other != kept.cend() && other.key() == it.key()) {
            if (other->id() != it->id())
                changes.append({it.key(), it->id(), false});
            ++other;
        } else {
            changes.append({it.key(), it->id(), false});
        }
    }
    for (; other != kept.cend(); ++other)
        changes.append({other.key(), QString(), true});
    return changes;
}

// The same for the names given only (the others known to stand as the
// kept copy holds them), in name order.
std::optional<QList<StateJournal::Change>> changesOf(const QSet<QString> &names,
                                                     const QMap<QString, SynchroElement> &elements,
                                                     const QMap<QString, SynchroElement> &kept)
{
    QStringList sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end());
    QList<StateJournal::Change> changes;
    for (const QString &name : std::as_const(sorted)) {
        const auto it = elements.constFind(name);
        const auto other = kept.constFind(name);
        if (it != elements.cend() && it->isPresent()) {
            if (it->name() != it.key())
                return std::nullopt;
            if (other == kept.cend() || other->id() != it->id())
                changes.append({name, it->id(), false});
        } else if (other != kept.cend()) {
            changes.append({name, QString(), true});
        }
    }
    return changes;
}

// The changes of a state since the elements of the copy kept of its file;
// names receives those it changed since adopting the copy's marks, when
// known. Nothing when the changes cannot be told.
std::optional<QList<StateJournal::Change>> changesSinceKept(const QMap<QString, SynchroElement> &keptElements,
                                                           const WebSiteSynchronizationStatus &state,
                                                           std::optional<QSet<QString>> &names)
{
    names = state.namesChangedSinceAdopted();
    return names ? changesOf(*names, state.elements(), keptElements) : changesFrom(state.elements(), keptElements);
}

// Whether the copy kept is of the file (its identity now) as this site
// wrote it for the state's project.
template <typename Kept>
bool isKeptCopyOf(const Kept &kept, const WebSiteSynchronizationStatus &state, const QString &file)
{
    return kept.modificationId == state.projectModificationId() && !file.isEmpty() && file == kept.file;
}

// The folder a state counts a name in, as reading the file counts it: the
// path before the last slash, with one after it; none at the root.
QString countedFolder(const QString &name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || (slash == 1 && name.at(0) == QLatin1Char('.')))
        return QString();
    return name.left(slash + 1);
}

// An element as the build that wrote the file left it: present and
// unchanged (the kept copy's marked form).
SynchroElement markedElement(const QString &name, const QString &id)
{
    SynchroElement element(name, id);
    element.setPresent(true);
    element.setUnchanged(true);
    return element;
}

// What reading the file written from elements gives: the elements marked
// present, by their own names, with nothing but name and id, each counted
// in its folder; marked receives the same elements flagged as
// markedElement says. Made without parsing or checking the names again:
// they were checked when the state took them.
void readBack(const QMap<QString, SynchroElement> &elements, QMap<QString, SynchroElement> &read,
              QMap<QString, SynchroElement> &marked, QMap<QString, int> &folderCounts)
{
    read.clear();
    marked.clear();
    folderCounts.clear();
    QString lastFolder;
    int *lastCount = nullptr;
    for (const SynchroElement &element : elements) {
        if (!element.isPresent())
            continue;
        read.insert(element.name(), SynchroElement(element.name(), element.id()));
        marked.insert(element.name(), markedElement(element.name(), element.id()));
        const QString folder = countedFolder(element.name());
        if (folder.isEmpty())
            continue;
        // Names come in order: a folder's names mostly follow one another.
        if (!lastCount || folder != lastFolder) {
            lastCount = &folderCounts[folder];
            lastFolder = folder;
        }
        *lastCount += 1;
    }
}

// The marked form of elements as reading the file gives them.
QMap<QString, SynchroElement> markedForm(const QMap<QString, SynchroElement> &elements)
{
    QMap<QString, SynchroElement> marked;
    for (auto it = elements.cbegin(); it != elements.cend(); ++it)
        marked.insert(marked.cend(), it.key(), markedElement(it->name(), it->id()));
    return marked;
}

// The kept copy brought to what reading the file and its journal gives
// after the changes, counted as readBack counts; marked, when given, in
// step.
void applyChanges(const QList<StateJournal::Change> &changes, QMap<QString, SynchroElement> &elements,
                  QMap<QString, SynchroElement> *marked, QMap<QString, int> &folderCounts)
{
    for (const StateJournal::Change &change : changes) {
        const QString folder = countedFolder(change.name);
        const auto found = elements.find(change.name);
        if (change.removed) {
            if (found == elements.end())
                continue;
            elements.erase(found);
            if (marked)
                marked->remove(change.name);
            const auto counted = folder.isEmpty() ? folderCounts.end() : folderCounts.find(folder);
            if (counted != folderCounts.end() && --*counted <= 0)
                folderCounts.erase(counted);
        } else if (found != elements.end()) {
            *found = SynchroElement(change.name, change.id);
            if (marked)
                marked->insert(change.name, markedElement(change.name, change.id));
        } else {
            elements.insert(change.name, SynchroElement(change.name, change.id));
            if (marked)
                marked->insert(change.name, markedElement(change.name, change.id));
            if (!folder.isEmpty())
                folderCounts[folder] += 1;
        }
    }
}

} // namespace

void BuildBaseline::count(const PageFootprint &footprint, int sign)
{
    for (const auto &[key, id] : footprint.elements) {
        auto entry = elements.find(key);
        if (entry == elements.end()) {
            if (sign > 0)
                elements.insert(key, {id, 1});
            continue;
        }
        if (sign > 0 && entry->first != id)
            consistent = false;
        entry->second += sign;
        if (entry->second <= 0)
            elements.erase(entry);
    }
    for (const QString &name : footprint.files) {
        int &uses = files[name];
        uses += sign;
        if (uses <= 0)
            files.remove(name);
    }
    for (const auto &[key, text] : footprint.warnings) {
        auto entry = warnings.find(key);
        if (entry == warnings.end()) {
            if (sign > 0)
                warnings.insert(key, {text, 1});
            continue;
        }
        entry->second += sign;
        if (entry->second <= 0)
            warnings.erase(entry);
    }
    if (footprint.kinds.contains(QLatin1String("TmsrlDataMarketPlace")))
        shopRecords += sign;
    for (const QString &kind : footprint.kinds) {
        if (!kind.startsWith(HyperLink::languageLinkPrefix()))
            continue;
        int &links = languageLinks[kind.mid(HyperLink::languageLinkPrefix().size())];
        links += sign;
        if (links <= 0)
            languageLinks.remove(kind.mid(HyperLink::languageLinkPrefix().size()));
    }
    if (footprint.searchBox)
        searchBoxRecords += sign;
}

std::optional<PageFootprint> PageFootprints::find(const QString &outputFolder, const QString &pageKey) const
{
    QMutexLocker locker(&m_mutex);
    const auto folder = m_byFolder.constFind(outputFolder);
    if (folder == m_byFolder.constEnd())
        return std::nullopt;
    const auto page = folder->constFind(pageKey);
    if (page == folder->constEnd())
        return std::nullopt;
    return *page;
}

void PageFootprints::store(const QString &outputFolder, const QString &pageKey, PageFootprint footprint)
{
    QMutexLocker locker(&m_mutex);
    m_byFolder[outputFolder].insert(pageKey, std::move(footprint));
}

void PageFootprints::forget(const QString &outputFolder, const QString &pageKey)
{
    QMutexLocker locker(&m_mutex);
    const auto folder = m_byFolder.find(outputFolder);
    if (folder != m_byFolder.end())
        folder->remove(pageKey);
}

void PageFootprints::clear()
{
    // Emptied as a site closes, on the interface thread: what a build kept
    // of every page (its footprints, search words, state) goes whole to a
    // worker, since destroying it here held the window in proportion to
    // the site. It is plain data no one else reaches once taken.
    struct Kept
    {
        QHash<QString, QHash<QString, PageFootprint>> byFolder;
        QHash<QString, QHash<QString, SearchIndexRecord>> searchIndexes;
        QHash<QString, SitemapRecord> sitemaps;
        QHash<QString, QSet<QString>> siteFiles;
        QHash<QString, QHash<QString, qint64>> fileSizes;
        QHash<QString, QHash<QString, std::pair<QString, QString>>> drawn;
        QHash<QString, KeptState> states;
        QHash<QString, BuildBaseline> baselines;
    };
    auto kept = std::make_unique<Kept>();
    {
        QMutexLocker locker(&m_mutex);
        kept->byFolder.swap(m_byFolder);
        kept->searchIndexes.swap(m_searchIndexes);
        kept->sitemaps.swap(m_sitemaps);
        kept->siteFiles.swap(m_siteFiles);
        kept->fileSizes.swap(m_fileSizes);
        kept->drawn.swap(m_drawn);
        kept->states.swap(m_states);
        kept->baselines.swap(m_baselines);
    }
    releaseElsewhere(std::move(kept));
}

SearchIndexRecord PageFootprints::takeSearchIndex(const QString &outputFolder, const QString &form)
{
    QMutexLocker locker(&m_mutex);
    const auto folder = m_searchIndexes.find(outputFolder);
    if (folder == m_searchIndexes.end())
        return SearchIndexRecord();
    return folder->take(form);
}

void PageFootprints::keepSearchIndex(const QString &outputFolder, const QString &form, SearchIndexRecord record)
{
    QMutexLocker locker(&m_mutex);
    m_searchIndexes[outputFolder].insert(form, std::move(record));
}

SitemapRecord PageFootprints::takeSitemap(const QString &outputFolder)
{
    QMutexLocker locker(&m_mutex);
    return m_sitemaps.take(outputFolder);
}

void PageFootprints::keepSitemap(const QString &outputFolder, SitemapRecord record)
{
    QMutexLocker locker(&m_mutex);
    m_sitemaps.insert(outputFolder, std::move(record));
}

void PageFootprints::forgetSearchIndexParts(const QString &outputFolder, const QSet<QString> &pageIds)
{
    if (pageIds.isEmpty())
        return;
    QMutexLocker locker(&m_mutex);
    const auto folder = m_searchIndexes.find(outputFolder);
    if (folder == m_searchIndexes.end())
        return;
    for (SearchIndexRecord &record : *folder) {
        for (const QString &id : pageIds) {
            const auto part = record.parts.find(id);
            // Left in the merge, to be taken out when the page is merged
            // again; only its key goes, so that it is made again.
            if (part != record.parts.end()) {
                part->key.clear();
                record.partsWithoutKey.insert(id);
            }
        }
    }
}

std::optional<QSet<QString>> PageFootprints::siteFiles(const QString &outputFolder) const
{
    QMutexLocker locker(&m_mutex);
    const auto found = m_siteFiles.constFind(outputFolder);
    if (found == m_siteFiles.constEnd())
        return std::nullopt;
    return *found;
}

void PageFootprints::setSiteFiles(const QString &outputFolder, const QSet<QString> &files)
{
    QMutexLocker locker(&m_mutex);
    m_siteFiles.insert(outputFolder, files);
}

void PageFootprints::forgetSiteFiles(const QString &outputFolder)
{
    QMutexLocker locker(&m_mutex);
    m_siteFiles.remove(outputFolder);
}

std::optional<QString> PageFootprints::drawn(const QString &outputFolder, const QString &name,
                                             const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    const auto folder = m_drawn.constFind(outputFolder);
    if (folder == m_drawn.constEnd())
        return std::nullopt;
    const auto found = folder->constFind(name);
    if (found == folder->constEnd() || found->first != key)
        return std::nullopt;
    return found->second;
}

void PageFootprints::keepDrawn(const QString &outputFolder, const QString &name, const QString &key,
                               const QString &value)
{
    QMutexLocker locker(&m_mutex);
    m_drawn[outputFolder].insert(name, {key, value});
}

QHash<QString, qint64> PageFootprints::fileSizes(const QString &outputFolder) const
{
    QMutexLocker locker(&m_mutex);
    return m_fileSizes.value(outputFolder);
}

QHash<QString, qint64> PageFootprints::takeFileSizes(const QString &outputFolder)
{
    QMutexLocker locker(&m_mutex);
    return m_fileSizes.take(outputFolder);
}

void PageFootprints::setFileSizes(const QString &outputFolder, QHash<QString, qint64> sizes)
{
    QMutexLocker locker(&m_mutex);
    m_fileSizes.insert(outputFolder, std::move(sizes));
}

std::optional<BuildBaseline> PageFootprints::takeBaseline(const QString &outputFolder)
{
    QMutexLocker locker(&m_mutex);
    const auto found = m_baselines.find(outputFolder);
    if (found == m_baselines.end())
        return std::nullopt;
    BuildBaseline baseline = std::move(*found);
    m_baselines.erase(found);
    return baseline;
}

void PageFootprints::keepBaseline(const QString &outputFolder, BuildBaseline baseline)
{
    QMutexLocker locker(&m_mutex);
    m_baselines.insert(outputFolder, std::move(baseline));
}

void PageFootprints::loadState(const QString &outputFolder, const QString &path, WebSiteSynchronizationStatus &state)
{
    const QString file = stateIdentity(path);
    {
        QMutexLocker locker(&m_mutex);
        const auto kept = m_states.constFind(outputFolder);
        if (kept != m_states.constEnd() && !file.isEmpty() && kept->file == file) {
            state.copyElementsFrom(kept->elements, kept->folderCounts);
            return;
        }
        m_states.remove(outputFolder);
        // What was drawn against the state this site wrote no longer holds
        // against one written or removed by anyone else.
        m_drawn.remove(outputFolder);
    }
    state.loadFromFile(path);
}

bool PageFootprints::takeKeptMarks(const QString &outputFolder, const QString &path,
                                   WebSiteSynchronizationStatus &state)
{
    if (!state.isKeptCopy())
        return false;
    const QString file = stateIdentity(path);
    QMutexLocker locker(&m_mutex);
    const auto kept = m_states.find(outputFolder);
    if (kept == m_states.end() || file.isEmpty() || kept->file != file || kept->markedLent)
        return false;
    // Shared with the state, the map would be copied whole at the build's
    // first mark, and freed whole with the state: every element, for a
    // build that changes a few.
    state.adoptMarks(std::exchange(kept->marked, {}));
    kept->markedLent = true;
    return true;
}

void PageFootprints::takeBackMarks(KeptState &kept, WebSiteSynchronizationStatus &state,
                                   const std::optional<QSet<QString>> &names)
{
    if (!kept.markedLent)
        return;
    // The state adopted the marked form and changed only the names it
    // noted: those settled, it is the form of what was written. After a
    // reset of every mark it may differ anywhere: made again from what
    // the file holds.
    kept.marked = names ? state.settleMarks(*names) : markedForm(kept.elements);
    kept.markedLent = false;
}

void PageFootprints::keepUnchangedState(const QString &outputFolder, const QString &path,
                                        WebSiteSynchronizationStatus &state)
{
    const QString file = stateIdentity(path);
    QMutexLocker locker(&m_mutex);
    const auto kept = m_states.find(outputFolder);
    if (kept == m_states.end() || !isKeptCopyOf(*kept, state, file))
        return;
    std::optional<QSet<QString>> names;
    const std::optional<QList<StateJournal::Change>> found = changesSinceKept(kept->elements, state, names);
    if (found && found->isEmpty())
        takeBackMarks(*kept, state, names);
}

bool PageFootprints::saveState(const QString &outputFolder, const QString &path, WebSiteSynchronizationStatus &state,
                               QString *error)
{
    const QString journal = StateJournal::pathFor(path);
    QByteArray batch;
    bool start = false;
    QList<StateJournal::Change> changes;
    std::optional<QSet<QString>> names;
    {
        QMutexLocker locker(&m_mutex);
        const auto kept = m_states.find(outputFolder);
        const QString file = stateIdentity(path);
        if (kept != m_states.end() && isKeptCopyOf(*kept, state, file)) {
            if (std::optional<QList<StateJournal::Change>> found = changesSinceKept(kept->elements, state, names)) {
                if (found->isEmpty()) {
                    takeBackMarks(*kept, state, names);
                    return true;
                }
                // Past a quarter of the file's size, the journal is folded
                // into the file: reading the two stays proportional to the
                // state, and each element was appended at most once for
                // each four it holds when the file is written whole again.
                start = kept->journalSize == 0;
                if (!journal.isEmpty() && !kept->digest.isEmpty()) {
                    batch = StateJournal::batch(*found, kept->digest, start);
                    if (kept->journalSize + batch.size() > std::max<qint64>(kept->fileSize / 4, 64 * 1024))
                        batch.clear();
                }
                changes = std::move(*found);
            }
        }
        if (batch.isEmpty())
            m_states.remove(outputFolder);
    }
    if (!batch.isEmpty()) {
        QString appendError;
        if (StateJournal::append(journal, batch, start, &appendError)) {
            QMutexLocker locker(&m_mutex);
            const auto kept = m_states.find(outputFolder);
            if (kept != m_states.end()) {
                applyChanges(changes, kept->elements, kept->markedLent ? nullptr : &kept->marked,
                             kept->folderCounts);
                takeBackMarks(*kept, state, names);
                kept->journalSize += batch.size();
                kept->file = stateIdentity(path);
                return true;
            }
        } else {
            qDebug() << "publication state journal not written, the state is written whole:" << appendError;
        }
        QMutexLocker locker(&m_mutex);
        m_states.remove(outputFolder);
    }
    if (!state.saveToFile(path, error))
        return false;
    KeptState kept;
    // The journal started after this file names it by its bytes as written.
    QFile written(path);
    if (written.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = written.readAll();
        kept.digest = StateJournal::digestOf(bytes);
        kept.fileSize = bytes.size();
    }
    kept.file = stateIdentity(path);
    kept.modificationId = state.projectModificationId();
    readBack(state.elements(), kept.elements, kept.marked, kept.folderCounts);
    QMutexLocker locker(&m_mutex);
    m_states.insert(outputFolder, std::move(kept));
    return true;
}
