/*
 * Keeps a name-ordered map of the files a built site holds, with their ids and flags, beside a
 * count per folder. Loading reads XML into a record list, passes each record through the name
 * check into the map, then applies a journal; saving fills the list from the map's present
 * elements. During a build, marking compares ids and sets the flags that changeLists reads
 * afterwards. beginMarks has to come before the marks a build wants noted, since the noted names
 * decide what resetUntouchedMarks spares and what adoptMarks carries over. Loading or copying a
 * state ends the noting.
 */
#include "model/sync/WebSiteSynchronizationStatus.h"

#include "core/xml/XmlDocumentReading.h"
#include "model/language/ProjectLanguages.h"
#include "model/site/OpenSite.h"
#include "model/sync/SynchronizedElement.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <utility>

WebSiteSynchronizationStatus::WebSiteSynchronizationStatus(QObject *parent)
    : QObject(parent)
{
}

WebSiteSynchronizationStatus::~WebSiteSynchronizationStatus() = default;

// The element map itself is not mapped: m_records stands in for it, filled from the map before a
// save and emptied into it after a read.
void WebSiteSynchronizationStatus::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("id_modification_project"), m_projectModificationId);
    mapObject(ctx, QStringLiteral("synchro_elements"), m_records);
}

bool WebSiteSynchronizationStatus::loadFromData(const QByteArray &data)
{
    QDomDocument document;
    QString message;
    int line = 0;
    // loadFromFile passes empty bytes for a file it cannot open, so a failure is logged only when
    // there was text to parse. Loading goes on either way, which drops the previous elements even
    // then.
    if (!XmlDocumentReading::parse(data, document, &message, &line) && !data.isEmpty())
        qWarning().noquote() << "publication state not read, line" << line << ":" << message;
    return loadFromDocument(document);
}

bool WebSiteSynchronizationStatus::loadFromDocument(const QDomDocument &document)
{
    // Everything tied to the previous elements goes first, so a failed read leaves an empty state,
    // not the old one. Noting is turned off before the records are inserted; otherwise
    // insertElement would note each loaded name as touched by a build.
    m_elements.clear();
    m_folderCounts.clear();
    m_records.clear();
    m_touched.clear();
    m_notingMarks = false;
    m_keptCopy = false;
    m_marksAdopted = false;
    m_unmarked.clear();
    // Reading the file's id into the field would replace the one the owner
    // set: keep it across the read.
    const QString keptId = m_projectModificationId;
    const bool read = readDocument(document);
    m_projectModificationId = keptId;
    if (read) {
        // insertElement refuses (and says) the names that could lead out.
        for (const SynchroElement &record : std::as_const(m_records))
            insertElement(record.name(), record);
    }
    m_records.clear();
    return true;
}

bool WebSiteSynchronizationStatus::loadFromFile(const QString &path, QByteArray *stateDigest)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (stateDigest)
            stateDigest->clear();
        return loadFromData(QByteArray());
    }
    const QByteArray bytes = file.readAll();
    loadFromData(bytes);
    // The journal comes after the file because its changes build on the elements just loaded.
    const QString journalPath = StateJournal::pathFor(path);
    QFile journal(journalPath);
    const bool journaled = !journalPath.isEmpty() && journal.exists();
    if (!journaled && !stateDigest)
        return true;
    // Worked out only when the caller or a journal needs it. It covers the bytes of the file
    // alone, before any journal change, and is what ties a journal to this file.
    const QByteArray digest = StateJournal::digestOf(bytes);
    if (stateDigest)
        *stateDigest = digest;
    if (journaled && journal.open(QIODevice::ReadOnly))
        applyJournal(StateJournal::read(journal.readAll(), digest));
    return true;
}

// Changes apply in list order, so the last one for a name wins: in an empty state, adding
// "a/x.html" and then removing it leaves neither the element nor a count for "a/". A new id for a
// recorded name replaces the element and leaves the count alone, as no file was added to the
// folder.
void WebSiteSynchronizationStatus::applyJournal(const QList<StateJournal::Change> &changes)
{
    for (const StateJournal::Change &change : changes) {
        if (!SynchroElement::isAcceptableName(change.name)) {
            qDebug() << "publication state: element name refused:" << change.name;
            continue;
        }
        const auto found = m_elements.find(change.name);
        if (change.removed) {
            if (found == m_elements.end())
                continue;
            m_elements.erase(found);
            // The folder comes from change.name, since the iterator is no longer valid after the
            // erase. A count going from 1 to 0 takes its entry with it.
            const QString folder = folderKey(change.name);
            const auto counted = folder.isEmpty() ? m_folderCounts.end() : m_folderCounts.find(folder);
            if (counted != m_folderCounts.end() && --*counted <= 0)
                m_folderCounts.erase(counted);
        } else if (found != m_elements.end()) {
            *found = SynchroElement(change.name, change.id);
        } else {
            insertElement(change.name, SynchroElement(change.name, change.id));
        }
    }
}

bool WebSiteSynchronizationStatus::saveToFile(const QString &path, QString *error, Durability durability)
{
    // The list is rebuilt from the map and emptied again whether or not the write succeeds, so it
    // holds elements only while saving.
    m_records.clear();
    for (const SynchroElement &element : std::as_const(m_elements)) {
        if (element.isPresent())
            m_records.append(element);
    }
    const bool saved = durability == Synced ? saveFile(path, QString(), error)
                                            : saveFileUnsynced(path, QString(), error);
    m_records.clear();
    if (!saved) {
        qDebug() << "publication state not written:" << path;
        return false;
    }
    // Reached only after a successful write: after a failed one the old file is still in place and
    // its journal still extends it. A journal that cannot be removed is logged, and the save still
    // counts as done.
    const QString journal = StateJournal::pathFor(path);
    if (!journal.isEmpty() && QFile::exists(journal) && !QFile::remove(journal))
        qDebug() << "publication state journal not removed (it names the file replaced):" << journal;
    return true;
}

// With "a.html" recorded under id "7", marking it with "7" updates the flags in place and returns
// true. Marking it with "8", or marking a name not yet recorded, goes through addElement and
// returns false.
bool WebSiteSynchronizationStatus::markElement(const QString &name, const QString &id,
                                               bool present)
{
    const auto found = m_elements.find(name);
    if (found != m_elements.end()) {
        // Leaves the element as it was: nothing to note.
        if (id.isEmpty())
            return false;
        if (found->id() == id) {
            // This path changes the element in place and so notes the name itself; on the other
            // path insertElement does it.
            if (m_notingMarks)
                m_touched.insert(name);
            found->setPresent(present);
            found->setUnchanged(true);
            return true;
        }
    }
    addElement(name, id, present);
    return false;
}

QString WebSiteSynchronizationStatus::elementKey(const SynchronizedElement &element,
                                                 const QString &name)
{
    return name.isEmpty() ? element.synchroPublication() : name;
}

// Language "fr", build id "b1", a multilingual site and stamp "s9" give "fr#b1#1#s9" for an
// element reference, so a change in any of the four makes the file count as changed. Other
// elements give "s9" alone; with an empty stamp their id is empty, which markElement never accepts
// as unchanged.
QString WebSiteSynchronizationStatus::elementId(const SynchronizedElement &element,
                                                bool multilingual, const QString &buildId,
                                                const QString &dataLanguage)
{
    const QString stamp = element.synchroModification();
    if (!element.isElementReference())
        return stamp;
    return dataLanguage + QLatin1Char('#') + buildId + QLatin1Char('#')
           + (multilingual ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('#') + stamp;
}

bool WebSiteSynchronizationStatus::checkElement(const SynchronizedElement *element,
                                                const OpenSite *project, const QString &buildId,
                                                bool, const QString &dataLanguage,
                                                const QString &name)
{
    if (!element)
        return false;
    // Without a project the site counts as single-language, so an element reference gets "0" in
    // its id.
    const bool multilingual = project && project->languages().isMultilanguage();
    return markElement(elementKey(*element, name),
                       elementId(*element, multilingual, buildId, dataLanguage), true);
}

// "a/b/c.html" gives "a/b/". A name at the root, such as "index.html", has the path "." and gives
// an empty key, which callers take as "not counted".
QString WebSiteSynchronizationStatus::folderKey(const QString &name)
{
    const QString path = QFileInfo(name).path();
    if (path.isEmpty() || path == QLatin1String(".") || path == QLatin1String("/"))
        return QString();
    return path + QLatin1Char('/');
}

void WebSiteSynchronizationStatus::insertElement(const QString &name, const SynchroElement &element)
{
    // Checked before anything else, so a refused name is neither noted nor counted.
    if (!SynchroElement::isAcceptableName(name)) {
        qDebug() << "publication state: element name refused:" << name;
        return;
    }
    if (m_notingMarks)
        m_touched.insert(name);
    // A state file lists its names in order: each one read goes after the
    // last, placed there without a search down the tree (the names of a
    // large site share long prefixes, and every comparison walks them).
    if (m_elements.isEmpty() || m_elements.lastKey() < name) {
        m_elements.detach(); // a shared map would find the end by counting
        m_elements.insert(m_elements.cend(), name, element);
    } else {
        m_elements.insert(name, element);
    }
    const QString folder = folderKey(name);
    if (!folder.isEmpty())
        m_folderCounts[folder] += 1;
}

void WebSiteSynchronizationStatus::addElement(const QString &name, const QString &id, bool present)
{
    SynchroElement element(name, id);
    element.setPresent(present);
    insertElement(name, element);
}

void WebSiteSynchronizationStatus::removeElement(const QString &name)
{
    // Noted even though the element goes away: adoptMarks finds the name noted but missing and
    // drops it from the adopted copy too.
    if (m_notingMarks)
        m_touched.insert(name);
    const QString folder = folderKey(name);
    if (!folder.isEmpty()) {
        const auto counted = m_folderCounts.find(folder);
        // A folder without a count is entered at 0, so that it is listed as empty; applyJournal
        // drops the entry instead.
        if (counted == m_folderCounts.end())
            m_folderCounts.insert(folder, 0);
        else
            *counted -= 1;
    }
    m_elements.remove(name);
}

void WebSiteSynchronizationStatus::setAllPresent(bool present)
{
    // The loop changes flags without noting names, so the noted names no longer tell how the state
    // differs from the adopted copy, and namesChangedSinceAdopted gives nothing from here on.
    m_marksAdopted = false;
    for (SynchroElement &element : m_elements)
        element.setPresent(present);
}

bool WebSiteSynchronizationStatus::element(const QString &name, SynchroElement &out) const
{
    const auto found = m_elements.constFind(name);
    if (found == m_elements.constEnd())
        return false;
    out = *found;
    return true;
}

// An element that is not present is obsolete whatever its unchanged flag says, so a name is never
// in both lists.
bool WebSiteSynchronizationStatus::changeLists(QStringList &obsolete, QStringList &changed) const
{
    obsolete.clear();
    changed.clear();
    for (auto it = m_elements.cbegin(); it != m_elements.cend(); ++it) {
        if (!it->isPresent())
            obsolete.append(it.key());
        else if (!it->isUnchanged())
            changed.append(it.key());
    }
    return !obsolete.isEmpty() || !changed.isEmpty();
}

// If this state holds a (id 1) and b (id 2) as present and c as not present, and the target holds
// b (id 1) and c, then a and b are sent and c is removed. The target's own flags are not looked
// at, only its names and ids.
SynchroDifference WebSiteSynchronizationStatus::difference(
    const WebSiteSynchronizationStatus &target) const
{
    SynchroDifference result;
    const bool projectChanged = m_projectModificationId != target.m_projectModificationId;
    for (auto it = m_elements.cbegin(); it != m_elements.cend(); ++it) {
        if (it.key().isEmpty() || !it->isPresent())
            continue;
        const auto there = target.m_elements.constFind(it.key());
        if (projectChanged || there == target.m_elements.cend() || there->id() != it->id())
            result.elementsToSend.append(*it);
    }
    for (auto it = target.m_elements.cbegin(); it != target.m_elements.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        const auto here = m_elements.constFind(it.key());
        if (here == m_elements.cend() || !here->isPresent())
            result.namesToRemove.append(it.key());
    }
    return result;
}

QString WebSiteSynchronizationStatus::changesReport() const
{
    QString report;
    for (auto it = m_elements.cbegin(); it != m_elements.cend(); ++it) {
        if (it->isPresent())
            report += QStringLiteral(" *");
        report += it.key();
        if (!it->isUnchanged())
            report += QStringLiteral(" +");
        report += QStringLiteral("<br>");
    }
    return report;
}

bool WebSiteSynchronizationStatus::keepElement(const QString &name)
{
    // Noting the name keeps resetUntouchedMarks and unmarkUntouched from clearing the present flag
    // set below. The unchanged flag stays as it was.
    if (m_notingMarks)
        m_touched.insert(name);
    const auto it = m_elements.find(name);
    if (it == m_elements.end())
        return false;
    it->setPresent(true);
    return true;
}

void WebSiteSynchronizationStatus::beginMarks()
{
    m_touched.clear();
    m_notingMarks = true;
    m_marksAdopted = false;
    m_unmarked.clear();
}

void WebSiteSynchronizationStatus::resetUntouchedMarks()
{
    m_marksAdopted = false;
    for (auto it = m_elements.begin(); it != m_elements.end(); ++it) {
        if (m_touched.contains(it.key()))
            continue;
        it->setPresent(false);
        it->setUnchanged(false);
    }
}

void WebSiteSynchronizationStatus::adoptMarks(QMap<QString, SynchroElement> marked)
{
    // The map swapped out still holds what the build did to each noted name: an element found
    // there replaces the adopted one. m_touched is not cleared, because namesChangedSinceAdopted
    // still needs it.
    const QMap<QString, SynchroElement> since = std::exchange(m_elements, std::move(marked));
    // The folder counts are the state's own: the copy counted as the file
    // does, and every change since was counted as it was made.
    for (const QString &name : std::as_const(m_touched)) {
        const auto now = since.constFind(name);
        if (now == since.cend())
            m_elements.remove(name);
        else
            m_elements.insert(name, *now);
    }
    m_keptCopy = true;
    m_marksAdopted = true;
    m_unmarked.clear();
}

// Only the names given are visited, so a changed name left out would keep its old flags in the map
// handed to the next build. Names without an element are passed over.
QMap<QString, SynchroElement> WebSiteSynchronizationStatus::settleMarks(const QSet<QString> &names)
{
    for (const QString &name : names) {
        const auto it = m_elements.find(name);
        if (it == m_elements.end())
            continue;
        if (!it->isPresent()) {
            m_elements.erase(it);
            continue;
        }
        SynchroElement marked(it->name(), it->id());
        marked.setPresent(true);
        marked.setUnchanged(true);
        *it = std::move(marked);
    }
    return m_elements;
}

std::optional<QSet<QString>> WebSiteSynchronizationStatus::namesChangedSinceAdopted() const
{
    // Both flags are needed: without an adopted copy there is nothing to compare with, and without
    // noting the set of names would be incomplete.
    if (!m_marksAdopted || !m_notingMarks)
        return std::nullopt;
    QSet<QString> names = m_touched;
    names.unite(m_unmarked);
    return names;
}

void WebSiteSynchronizationStatus::unmarkUntouched(const QString &name)
{
    if (m_touched.contains(name))
        return;
    const auto it = m_elements.find(name);
    if (it == m_elements.end())
        return;
    // Kept apart from m_touched, as the build did not mark this name, yet its presence now differs
    // from the adopted copy.
    m_unmarked.insert(name);
    it->setPresent(false);
    it->setUnchanged(false);
}

// The marks noted so far belong to the elements being replaced, so they are dropped and noting
// stops until the next beginMarks.
void WebSiteSynchronizationStatus::copyElementsFrom(const QMap<QString, SynchroElement> &elements,
                                                    const QMap<QString, int> &folderCounts)
{
    m_elements = elements;
    m_folderCounts = folderCounts;
    m_records.clear();
    m_touched.clear();
    m_notingMarks = false;
    m_keptCopy = true;
    m_marksAdopted = false;
    m_unmarked.clear();
}

#include "moc_WebSiteSynchronizationStatus.cpp"
