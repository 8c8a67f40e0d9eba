// The move of the site's private folder on its target, when the site got a
// new private identifier: the folder is renamed where it stands, so that what
// only the server wrote there (a blog's comments database, the limits the
// scripts count) stays the site's, and nothing is left under the old name,
// which anyone holding the old identifier could compute.
#include "publishing/publisher/Publisher.h"

#include "generation/build/PublicationRequest.h"
#include "publishing/publisher/PublisherStateFile.h"
#include "publishing/vfs/VirtualFileSystem.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// The private folder a published name lies in ("tamsorel_private" or
// "tamsorel_private_<digest>"), or empty.
QString privateFolderOfName(const QString &name)
{
    static const QRegularExpression folder(
        QRegularExpression::anchoredPattern(QStringLiteral("tamsorel_private(_[0-9a-f]{32})?")));
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (slash <= 0)
        return QString();
    const QString first = name.left(slash);
    return folder.match(first).hasMatch() ? first : QString();
}

} // namespace

void Publisher::movePrivateFolder()
{
    if (isPreview() || !m_backEnd || m_aborted)
        return;
    QString current;
    for (auto it = m_localState.elements().cbegin(); it != m_localState.elements().cend() && current.isEmpty(); ++it) {
        if (it->isPresent())
            current = privateFolderOfName(it.key());
    }
    if (current.isEmpty())
        return;
    // The folders the record shows the program published there.
    QSet<QString> recorded;
    const auto note = [&recorded, &current](const QString &name) {
        const QString folder = privateFolderOfName(name);
        if (!folder.isEmpty() && folder != current)
            recorded.insert(folder);
    };
    for (auto it = m_targetState.elements().cbegin(); it != m_targetState.elements().cend(); ++it)
        note(it.key());
    for (const QString &name : std::as_const(m_knownNames))
        note(name);
    if (recorded.isEmpty())
        return;
    // The last named one holds what the server keeps: a folder with a
    // digest came after the plain one, whose data its scripts took over.
    QStringList candidates(recorded.cbegin(), recorded.cend());
    std::sort(candidates.begin(), candidates.end());
    const QString old = candidates.constLast();
    const QString oldPrefix = old + QLatin1Char('/');

    QStringList oldNames;
    for (auto it = m_newState.elements().cbegin(); it != m_newState.elements().cend(); ++it) {
        if (it.key().startsWith(oldPrefix) && PublisherStateFile::isSafeName(it.key()))
            oldNames << it.key();
    }
    const auto movedName = [&oldPrefix, &current](const QString &name) {
        return current + QLatin1Char('/') + name.mid(oldPrefix.size());
    };

    // Before the target is touched, the record knows every name that will
    // stand in the new folder as the program's own (not yet published), so
    // that a run cut after the rename takes none of them for the user's.
    QStringList added;
    for (const QString &name : std::as_const(oldNames)) {
        const QString moved = movedName(name);
        if (!m_newState.contains(moved)) {
            m_newState.addElement(moved, QString(), true);
            added << moved;
        }
    }
    if (!added.isEmpty() && !saveTargetState()) {
        for (const QString &name : std::as_const(added))
            m_newState.removeElement(name);
        return;
    }

    const QString root = m_request->remoteRoot;
    if (!m_backEnd->renameFolder(root + remoteFileName(old), root + remoteFileName(current))) {
        const QString reason = m_backEnd->errorString();
        m_backEnd->clearError();
        for (const QString &name : std::as_const(added))
            m_newState.removeElement(name);
        emit consoleInformations(
            tr("The site's private folder could not be renamed on the server (%1): its files are sent to the new "
               "folder, and what the server's scripts keep in the old one is moved by them.")
                .arg(reason));
        return;
    }

    // The old names are gone from the target; what the queue would have
    // removed there now stands under the new name: replaced by the file
    // sent there, or removed there.
    for (const QString &name : std::as_const(oldNames))
        m_newState.removeElement(name);
    QSet<QString> sent;
    for (const PublishedElementInfo &e : std::as_const(m_queue)) {
        if (e.kind == PublishedElementInfo::Transfer)
            sent.insert(e.name);
    }
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->kind != PublishedElementInfo::Removal || !it->name.startsWith(oldPrefix)) {
            ++it;
            continue;
        }
        const QString moved = movedName(it->name);
        if (sent.contains(moved)) {
            m_byteTotal -= 1000;
            it = m_queue.erase(it);
            continue;
        }
        it->name = moved;
        it->remotePath = root + remoteFileName(moved);
        it->localPath = it->remotePath;
        ++it;
    }
    saveTargetState();
    emit consoleInformations(tr("The site's private folder was renamed on the server, with what the server keeps "
                                "in it."));
}
