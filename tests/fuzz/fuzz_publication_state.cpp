// A publication state from elsewhere (a restored or imported site, a damaged
// disk, an older version) read as a publication and a build read it: the
// output folder's state file with its journal of later changes, and the
// project modification id the publisher reads from a target's record. The
// input is the state file, then, after a line "--journal--", its journal.
#include "FuzzTarget.h"

#include "model/sync/StateJournal.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "publishing/publisher/PublisherStateFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

constexpr char journalLine[] = "\n--journal--\n";

QString statePath()
{
    const QString folder = QFile::decodeName(FuzzSupport::scratchFolder()) + QStringLiteral("/output/");
    QDir().mkpath(folder);
    return folder + QString(WebSiteSynchronizationStatus::fileName);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf(journalLine);
    const QByteArray state = split < 0 ? input : input.left(split);
    const QString path = statePath();
    const QString journal = StateJournal::pathFor(path);
    QFile::remove(journal);
    if (FuzzSupport::writeInput(path, reinterpret_cast<const uint8_t *>(state.constData()), size_t(state.size()))
            .isEmpty())
        return 0;
    if (split >= 0) {
        const QByteArray changes = input.mid(split + qsizetype(sizeof(journalLine)) - 1);
        FuzzSupport::writeInput(journal, reinterpret_cast<const uint8_t *>(changes.constData()),
                                size_t(changes.size()));
    }
    WebSiteSynchronizationStatus read;
    read.loadFromFile(path);
    PublisherStateFile::projectModificationId(state);
    return 0;
}

// A state as a build writes it, and the same with a journal of changes.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
    const QString path = statePath();
    QFile::remove(StateJournal::pathFor(path));
    WebSiteSynchronizationStatus state;
    state.setProjectModificationId(QStringLiteral("p1k2j3"));
    int id = 0;
    for (const char *name : {"index.html", "index_fr.html", "img/harbour.jpg", "tamsorel_files/doc.pdf",
                             "common/js/quorvel.js", "sub/deep/page.php"})
        state.addElement(QLatin1String(name), QStringLiteral("fr#b1k2#1#%1").arg(++id), true);
    if (!state.saveToFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const QByteArray journal = StateJournal::batch({{QStringLiteral("index.html"), QStringLiteral("id-changed"), false},
                                                    {QStringLiteral("img/harbour.jpg"), QString(), true},
                                                    {QStringLiteral("new page.html"), QStringLiteral("id-new"), false}},
                                                   StateJournal::digestOf(bytes), true)
                               + StateJournal::batch({{QStringLiteral("sub/deep/page.php"), QString(), true}},
                                                     StateJournal::digestOf(bytes), false);
    return FuzzSupport::writeSeed(folder, QStringLiteral("seed-state.xml"), bytes)
           && FuzzSupport::writeSeed(folder, QStringLiteral("seed-state-journal"), bytes + journalLine + journal);
}
