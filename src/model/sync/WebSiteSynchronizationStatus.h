#pragma once

// The publication state of one place where a built site lives (the output
// folder of a build, or a publication target): which files it holds and with
// which id. The build asks it whether a file is unchanged since the last build;
// the publisher asks it what became obsolete, what to send to a target and what
// to remove there, and which remote folders became empty.
//
// Stored as "quorvel_synchronization.xml" at the root of the output folder and
// as one file per target; the output folder's file may have a journal of the
// changes since it was last written whole beside it (StateJournal), which
// reading the file applies. Only elements marked present are stored; the present
// and unchanged flags and the folder counts live only while the state is used.
// Names read from a file are untrusted: those that could lead out of the
// output folder are dropped on loading.

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"
#include "model/sync/StateJournal.h"
#include "model/sync/SynchroElement.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class OpenSite;
class SynchronizedElement;

// What a publication must do on its target.
struct SynchroDifference
{
    QStringList namesToRemove;
    QList<SynchroElement> elementsToSend;
};

class WebSiteSynchronizationStatus : public QObject, public XmlMapping
{
    Q_OBJECT
public:
    static constexpr QLatin1String fileName{"quorvel_synchronization.xml"};

    explicit WebSiteSynchronizationStatus(QObject *parent = nullptr);
    ~WebSiteSynchronizationStatus() override;

    QString rootTag() const override { return QStringLiteral("synchro_status"); }
    void map(XmlMappingContext &ctx) override;

    void setProjectModificationId(const QString &id) { m_projectModificationId = id; }
    const QString &projectModificationId() const { return m_projectModificationId; }

    // Replaces the elements and folder counts by those of the bytes (an
    // unparsable text or another root gives none); keeps the project
    // modification id. Always true.
    bool loadFromData(const QByteArray &data);
    bool loadFromDocument(const QDomDocument &document);
    // Reads the file when there is one (an absent file gives an empty state),
    // then the complete batches of its journal when it has one that extends
    // it. stateDigest, when given, receives the digest of the file's bytes.
    bool loadFromFile(const QString &path, QByteArray *stateDigest = nullptr);
    // Writes the present elements atomically, then removes the file's
    // journal (it extended the file replaced); false when the file could not
    // be written (the previous file is then left as it was). Unsynced:
    // without waiting for the disk, for the rewrites after each file of a
    // publication.
    enum Durability { Synced, Unsynced };
    bool saveToFile(const QString &path, QString *error = nullptr, Durability durability = Synced);

    // True when an element of that name is recorded with exactly this
    // non-empty id (it is then flagged present as given, and unchanged).
    // Otherwise records (name, id) with the present flag, not unchanged, and
    // returns false; an empty id never counts as unchanged and leaves a
    // recorded element as it was.
    bool markElement(const QString &name, const QString &id, bool present);
    // The id under which the build records a project element: its stamp,
    // for element references prefixed by "language#buildId#M#" (M is 1 for a
    // multilingual site). The key is name, or the element's publication name.
    static QString elementId(const SynchronizedElement &element, bool multilingual,
                             const QString &buildId, const QString &dataLanguage);
    static QString elementKey(const SynchronizedElement &element, const QString &name);
    // markElement() of the element's key and id; false without an element.
    bool checkElement(const SynchronizedElement *element, const OpenSite *project,
                      const QString &buildId, bool preview, const QString &dataLanguage,
                      const QString &name = QString());

    // Stores a copy under name (counted once more in its folder). A name that
    // could lead out of the output folder is refused.
    void insertElement(const QString &name, const SynchroElement &element);
    void addElement(const QString &name, const QString &id, bool present);
    // Counts one removal in the name's folder and drops the element, if any.
    void removeElement(const QString &name);
    void setAllPresent(bool present);
    // Flags a recorded element present without changing its id (a file that
    // could not be rebuilt keeps its earlier copy); false when there is none.
    bool keepElement(const QString &name);
    bool element(const QString &name, SynchroElement &out) const;
    bool contains(const QString &name) const { return m_elements.contains(name); }
    const QMap<QString, SynchroElement> &elements() const { return m_elements; }
    // Per folder ("a/b/"), insertions minus removals; a folder at 0 is empty on
    // the target.
    const QMap<QString, int> &folderCounts() const { return m_folderCounts; }
    // Replaces the elements and folder counts by another state's (a copy
    // kept of this one: no name is checked again); keeps the project
    // modification id.
    void copyElementsFrom(const QMap<QString, SynchroElement> &elements, const QMap<QString, int> &folderCounts);
    // Whether the elements are such a copy (not read from a file since).
    bool isKeptCopy() const { return m_keptCopy; }

    // What a build changed: from beginMarks on, every name whose element is
    // marked, added, kept or removed is noted, so that a build that knows
    // which pages changed can tell what it did not touch without walking
    // every element. resetUntouchedMarks gives every element not noted
    // the flags of a state just read from its file (neither present nor
    // unchanged), for a build that walks every page; unmarkUntouched does
    // it for one name.
    void beginMarks();
    bool isNotingMarks() const { return m_notingMarks; }
    const QSet<QString> &touchedNames() const { return m_touched; }
    void resetUntouchedMarks();
    void unmarkUntouched(const QString &name);
    // Replaces the elements by a kept copy's marked form (the same names
    // and ids, other flags), then applies again to them what was noted
    // since beginMarks; the folder counts stay. Given whole, so that the
    // build's marks change the state's own map instead of a copy of every
    // element.
    void adoptMarks(QMap<QString, SynchroElement> marked);
    // After adoptMarks and once the state is written, as long as no reset
    // of every mark followed: the marked form of what was written, for the
    // next build to adopt. Each of the names given (those changed since
    // adopted) is made present and unchanged with its name and id, or
    // dropped when not present; the other elements are in that form
    // already. The state's elements become that form too (what the
    // publication compares with its target, present elements and their
    // ids, stays as it was); the map given shares them, not copied.
    QMap<QString, SynchroElement> settleMarks(const QSet<QString> &names);
    // After adoptMarks, and as long as no reset of every mark followed,
    // the names whose element may differ (in presence or id) from the
    // kept copy adopted: those marked since, and those unmarked. Nothing
    // otherwise (any element may differ).
    std::optional<QSet<QString>> namesChangedSinceAdopted() const;
    // Applies changes read from a journal, as reading a file that holds them
    // would give them: present with their ids, each counted once in its
    // folder; a folder left without element is no longer counted.
    void applyJournal(const QList<StateJournal::Change> &changes);

    // In name order: names not present (obsolete) and present names that are
    // not unchanged (changed). True when either list is not empty.
    bool changeLists(QStringList &obsolete, QStringList &changed) const;
    // This state after a build against a target's state: what to send (present
    // elements the target lacks or holds with another id, or all of them when
    // the project modification ids differ) and what to remove there (target
    // elements this state does not hold as present).
    SynchroDifference difference(const WebSiteSynchronizationStatus &target) const;
    // Diagnostic text: " *" for present, the name, " +" for changed, "<br>".
    QString changesReport() const;

signals:
    void message(const QString &text);

private:
    static QString folderKey(const QString &name);

    QMap<QString, SynchroElement> m_elements;
    QMap<QString, int> m_folderCounts;
    QSet<QString> m_touched;
    bool m_notingMarks = false;
    bool m_keptCopy = false;
    bool m_marksAdopted = false;
    QSet<QString> m_unmarked;
    QString m_projectModificationId;
    XmlRecordList<SynchroElement> m_records;
};
