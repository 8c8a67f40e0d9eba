/*
 * Tests the record of what a site build produced: names with ids and flags, saved to a state file
 * and compared with a target to decide what to send or remove. A build loads the earlier state,
 * marks the names it produces again, and saves; names left unmarked are not present and drop out
 * of the file. PageFootprints keeps a copy of the state between builds and appends small changes
 * to a journal, so many tests compare its answer with a plain read of the file. The remaining
 * tests cover name rules, folder counts, the send order and passing results through a queued
 * signal.
 */
#include "model/generation/PageFootprint.h"
#include "model/sync/PublishedElementInfo.h"
#include "model/sync/StateJournal.h"
#include "model/sync/SynchroElement.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "model/index/ElementReference.h"
#include "model/reference/ImageReference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <algorithm>

// Emits a PublishedElementInfo so that a queued connection has to copy it.
class PublishedInfoEmitter : public QObject
{
    Q_OBJECT
signals:
    void published(const PublishedElementInfo &info);
};

class TestGenerationSyncState : public QObject
{
    Q_OBJECT
private slots:
    void stateFileText();
    void keptStateIsWhatTheFileGives_data();
    void keptStateIsWhatTheFileGives();
    void journaledStateIsWhatTheFileGives_data();
    void journaledStateIsWhatTheFileGives();
    void keptMarksKeepWhatTheBuildMarked_data();
    void keptMarksKeepWhatTheBuildMarked();
    void keptMarksServeTheNextBuild_data();
    void keptMarksServeTheNextBuild();
    void loadKeepsProjectIdAndDropsFlags();
    void unreadableFilesGiveEmptyState_data();
    void unreadableFilesGiveEmptyState();
    void refusedNames_data();
    void refusedNames();
    void failedSaveKeepsOldFile();
    void markElement();
    void checkElementIds();
    void changeListsAndSave();
    void difference();
    void folderCounts();
    void sendOrderExample();
    void sendOrderIsStrict();
    void publishedInfoThroughQueuedSignal();
};

namespace {

// The "<missing>" marker keeps an unreadable file from comparing equal to an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QSKIP and QVERIFY return from the function they stand in, so here they leave this helper and not
// the test that called it. The caller carries on with its next statement.
void checkWithXmllint(const QString &path)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed");
    QProcess process;
    process.start(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY(process.waitForFinished(PAVOLINE_TEST_WAIT_MS));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
}

// Builds an entry with a fixed id, so two entries can differ in name, remote path and size alone.
// The name may contain folders, which then become part of the remote path.
SynchroElement sendEntry(const QString &name, int size)
{
    SynchroElement element(name, QStringLiteral("id"));
    element.setRemotePath(QStringLiteral("/www/") + name);
    element.setSize(size);
    return element;
}

} // namespace

void TestGenerationSyncState::stateFileText()
{
    QTemporaryDir dir;
    WebSiteSynchronizationStatus state;
    // The ampersand here and the quote in the first id below check escaping on writing, and again
    // on reading the file back.
    state.setProjectModificationId(QStringLiteral("p&1"));
    state.addElement(QStringLiteral("index.html"), QStringLiteral("fr#906e#1#s\"1"), true);
    state.addElement(QStringLiteral("img/a b.png"), QStringLiteral("42"), true);
    // Added as not present, so it must be missing from the saved text. The other two appear sorted
    // by name, "img/" before "index", and not in the order they were added.
    state.addElement(QStringLiteral("old.html"), QStringLiteral("7"), false);
    const QString path = dir.filePath(QString(WebSiteSynchronizationStatus::fileName));
    QVERIFY(state.saveToFile(path));

    QCOMPARE(QString::fromUtf8(readAll(path)),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                            "<synchro_status>\n"
                            "  <id_modification_project val=\"p&amp;1\"/>\n"
                            "  <synchro_elements>\n"
                            "    <OBJECT>\n"
                            "      <name val=\"img/a b.png\"/>\n"
                            "      <id val=\"42\"/>\n"
                            "    </OBJECT>\n"
                            "    <OBJECT>\n"
                            "      <name val=\"index.html\"/>\n"
                            "      <id val=\"fr#906e#1#s&quot;1\"/>\n"
                            "    </OBJECT>\n"
                            "  </synchro_elements>\n"
                            "</synchro_status>\n"));
    checkWithXmllint(path);

    // Read back: same elements, not present until marked; the owner's project
    // id is kept.
    WebSiteSynchronizationStatus loaded;
    // Set before loading, so that a load which took over the file's "p&1" would be noticed: the
    // value must still be "mine" afterwards.
    loaded.setProjectModificationId(QStringLiteral("mine"));
    QVERIFY(loaded.loadFromFile(path));
    QCOMPARE(loaded.projectModificationId(), QStringLiteral("mine"));
    QCOMPARE(loaded.elements().keys(),
             QStringList({QStringLiteral("img/a b.png"), QStringLiteral("index.html")}));
    SynchroElement page;
    QVERIFY(loaded.element(QStringLiteral("index.html"), page));
    QCOMPARE(page.id(), QStringLiteral("fr#906e#1#s\"1"));
    QVERIFY(!page.isPresent());
    QVERIFY(!page.isUnchanged());
}

namespace {

// Every element as a line (key, name, id, flags), then the folder counts.
QStringList described(const WebSiteSynchronizationStatus &state)
{
    // Both the map key and the element's own name are printed, so a mismatch between them shows.
    // The two flags stand side by side: "index.html index.html a 11" is present and unchanged,
    // "10" is present but changed. The maps iterate in key order, which makes two lists directly
    // comparable.
    QStringList lines;
    for (auto it = state.elements().cbegin(); it != state.elements().cend(); ++it)
        lines << QStringLiteral("%1 %2 %3 %4%5")
                     .arg(it.key(), it->name(), it->id())
                     .arg(int(it->isPresent()))
                     .arg(int(it->isUnchanged()));
    for (auto it = state.folderCounts().cbegin(); it != state.folderCounts().cend(); ++it)
        lines << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return lines;
}

} // namespace

void TestGenerationSyncState::keptStateIsWhatTheFileGives_data()
{
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("file as the site wrote it") << QString();
    QTest::newRow("file written since by another") << QStringLiteral("rewrite");
    QTest::newRow("file removed") << QStringLiteral("remove");
}

// saveState writes the file and keeps a copy; loadState may answer from that copy but must give
// what loadFromFile gives. The rows change the file behind the copy's back, so a stale copy would
// show up as a difference.
void TestGenerationSyncState::keptStateIsWhatTheFileGives()
{
    QFETCH(QString, afterwards);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/$distant/");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QString(WebSiteSynchronizationStatus::fileName);

    // A build's state: unchanged, changed, obsolete and nested elements.
    WebSiteSynchronizationStatus built;
    built.addElement(QStringLiteral("index.html"), QStringLiteral("a"), true);
    built.addElement(QStringLiteral("img/x.png"), QStringLiteral("b"), true);
    built.addElement(QStringLiteral("img/gone.png"), QStringLiteral("c"), false);
    built.addElement(QStringLiteral("old/page.html"), QStringLiteral("d"), false);
    // The id equals the one just added, so the element becomes unchanged. This gives the build's
    // state flags that a reading of the file does not carry, and the kept copy must not leak them
    // into a later load.
    QVERIFY(built.markElement(QStringLiteral("index.html"), QStringLiteral("a"), true));
    built.removeElement(QStringLiteral("old/page.html"));
    PageFootprints kept;
    QVERIFY(kept.saveState(folder, path, built));

    if (afterwards == QLatin1String("rewrite")) {
        // Saved directly and not through the kept copy, which therefore has to notice for itself
        // that the file is no longer the one it wrote.
        WebSiteSynchronizationStatus other;
        other.addElement(QStringLiteral("elsewhere/other.html"), QStringLiteral("z"), true);
        QVERIFY(other.saveToFile(path));
    } else if (afterwards == QLatin1String("remove")) {
        QVERIFY(QFile::remove(path));
    }

    WebSiteSynchronizationStatus read;
    read.setProjectModificationId(QStringLiteral("owner's"));
    // Loading succeeds in the "remove" row as well: a missing file counts as an empty state, not
    // as an error.
    QVERIFY(read.loadFromFile(path));
    WebSiteSynchronizationStatus loaded;
    loaded.setProjectModificationId(QStringLiteral("owner's"));
    kept.loadState(folder, path, loaded);
    QCOMPARE(described(loaded), described(read));
    QCOMPARE(loaded.projectModificationId(), QStringLiteral("owner's"));
    // A second load gives the same again.
    WebSiteSynchronizationStatus again;
    kept.loadState(folder, path, again);
    QCOMPARE(described(again), described(read));
}

// A build that changes a few elements appends them to the state file's
// journal; whoever reads the file then (the site's kept copy, or a reader
// with no copy) gets the state a whole write would have given, and a
// journal that no longer extends the file, or whose last batch was cut,
// gives no more than what it holds whole.
void TestGenerationSyncState::journaledStateIsWhatTheFileGives_data()
{
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("as the site wrote them") << QString();
    QTest::newRow("last batch cut") << QStringLiteral("cut");
    QTest::newRow("journal removed") << QStringLiteral("no journal");
    QTest::newRow("file rewritten by a version without journal") << QStringLiteral("older");
    QTest::newRow("file removed") << QStringLiteral("remove");
    QTest::newRow("most elements changed: written whole") << QStringLiteral("fold");
}

void TestGenerationSyncState::journaledStateIsWhatTheFileGives()
{
    QFETCH(QString, afterwards);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/$distant/");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QString(WebSiteSynchronizationStatus::fileName);
    // The journal lies in the same folder as the state file, and its path follows from the state
    // file's path.
    const QString journal = StateJournal::pathFor(path);
    QCOMPARE(journal, folder + QStringLiteral("quorvel_synchronization.journal"));

    // The states of four builds in turn, as the site's names and ids: a
    // site of many files, then an edit (an id changed, a file added in a
    // new folder, one gone), names a line could not hold as they are, and
    // a build that changes most files.
    QList<QMap<QString, QString>> builds;
    // The list stores a copy of the map at each step, so later edits to "site" leave the earlier
    // builds as they were. The first three builds hold 4001 names each; between them a handful of
    // entries change.
    QMap<QString, QString> site;
    for (int i = 0; i < 4000; ++i)
        site.insert(QStringLiteral("pages/page%1.html").arg(i), QStringLiteral("stamp %1").arg(i));
    // An empty id is a case of its own, because marking with one does not refresh an element that
    // is already known.
    site.insert(QStringLiteral("index.html"), QString());
    builds << site;
    site[QStringLiteral("pages/page7.html")] = QStringLiteral("stamp 7 edited");
    site.insert(QStringLiteral("album/new one.jpg"), QStringLiteral("fr#1#0#x"));
    site.remove(QStringLiteral("pages/page8.html"));
    builds << site;
    // The percent sign, blank, tab and non-Latin letters in the name, and the line break in the
    // id, would break a line-based journal that stored them raw.
    site.insert(QStringLiteral("odd/100% b\tc\u00e9\u4e2d.html"), QStringLiteral("id with blank\nand line"));
    site.remove(QStringLiteral("album/new one.jpg"));
    builds << site;
    // Gives 3000 names a new id and brings back page8, which was removed earlier, so the build
    // ends with 4002 names. That is most of the site, enough for the state to be written whole
    // again.
    for (int i = 0; i < 3000; ++i)
        site[QStringLiteral("pages/page%1.html").arg(i)] = QStringLiteral("again %1").arg(i);
    builds << site;

    PageFootprints kept;
    // Plays one build: load the previous state, mark the names this build has, save. A name from
    // the previous state that is not in the map stays unmarked, hence not present, and so
    // disappears from what is saved.
    const auto save = [&](const QMap<QString, QString> &names) {
        WebSiteSynchronizationStatus state;
        kept.loadState(folder, path, state);
        state.setProjectModificationId(QStringLiteral("site"));
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            // As a build records a file without a stamp once written.
            if (it.value().isEmpty())
                state.removeElement(it.key());
            // An empty id leaves a known element as it is, and a loaded one is not present.
            // Without the removal just before, index.html would stay that way in the second build
            // and drop out of the saved state.
            state.markElement(it.key(), it.value(), true);
        }
        return kept.saveState(folder, path, state);
    };
    // The state a whole write of a build's names gives when read.
    const auto wholeRead = [&dir](const QMap<QString, QString> &names) {
        // The reference file goes to a folder of its own, so writing it cannot disturb the state
        // file and journal under test.
        const QString other = dir.path() + QStringLiteral("/whole/") + QString(WebSiteSynchronizationStatus::fileName);
        QDir().mkpath(QFileInfo(other).path());
        WebSiteSynchronizationStatus state;
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            state.addElement(it.key(), it.value(), true);
        state.saveToFile(other);
        WebSiteSynchronizationStatus read;
        read.loadFromFile(other);
        return described(read);
    };

    QVERIFY(save(builds.at(0)));
    const QByteArray firstFile = readAll(path);
    // The first save has no earlier file to extend, so it writes the state whole and leaves no
    // journal.
    QVERIFY(!QFile::exists(journal));
    QVERIFY(save(builds.at(1)));
    QVERIFY(save(builds.at(2)));
    // The file stays as the first build wrote it; the edits are appended.
    QCOMPARE(readAll(path), firstFile);
    QVERIFY(QFile::exists(journal));
    // The second build changes one id, adds a name and removes one; the third adds one and removes
    // one. Appending those five edits must cost far less than writing some 4000 elements again.
    QVERIFY(QFileInfo(journal).size() < firstFile.size() / 4);

    QStringList expectedState;
    if (afterwards.isEmpty()) {
        expectedState = wholeRead(builds.at(2));
        QVERIFY(save(builds.at(2))); // nothing changed: nothing appended
    } else if (afterwards == QLatin1String("cut")) {
        QFile file(journal);
        // Cutting three bytes damages the end of the third build's batch. The whole batch must
        // then be ignored, not just its last entry, which leaves the second build's state.
        QVERIFY(file.resize(file.size() - 3));
        expectedState = wholeRead(builds.at(1));
    } else if (afterwards == QLatin1String("no journal")) {
        // Without the journal the file alone counts, and that still holds the first build.
        QVERIFY(QFile::remove(journal));
        expectedState = wholeRead(builds.at(0));
    } else if (afterwards == QLatin1String("older")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The journal of the earlier builds is still there but belongs to other file contents. It
        // must not be applied, so the single element written here is all a reader gets.
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<synchro_status>\n"
                   "  <id_modification_project val=\"\"/>\n  <synchro_elements>\n"
                   "    <OBJECT>\n      <name val=\"other.html\"/>\n      <id val=\"o\"/>\n    </OBJECT>\n"
                   "  </synchro_elements>\n</synchro_status>\n");
        file.close();
        expectedState = wholeRead({{QStringLiteral("other.html"), QStringLiteral("o")}});
    } else if (afterwards == QLatin1String("remove")) {
        // The expected list stays empty: a journal whose state file is gone gives nothing by
        // itself.
        QVERIFY(QFile::remove(path));
    } else if (afterwards == QLatin1String("fold")) {
        // With most ids changed the state is written whole, and the journal has to go, since its
        // batches extended the file that was just replaced.
        QVERIFY(save(builds.at(3)));
        QVERIFY(!QFile::exists(journal));
        expectedState = wholeRead(builds.at(3));
    }

    // Reads with a state that knows nothing of the kept copy, so file and journal alone must lead
    // to the expected result. The kept copy is then held to the same answer.
    WebSiteSynchronizationStatus read;
    QVERIFY(read.loadFromFile(path));
    QCOMPARE(described(read), expectedState);
    WebSiteSynchronizationStatus loaded;
    kept.loadState(folder, path, loaded);
    QCOMPARE(described(loaded), expectedState);

    // The next build starts from what was read, and what it writes reads
    // back as its own state.
    QVERIFY(save(builds.at(2)));
    // Checked through the files again and not through the kept copy, so the save is proved on disk
    // in each row, including those that began from a cut or removed file.
    WebSiteSynchronizationStatus next;
    QVERIFY(next.loadFromFile(path));
    QCOMPARE(described(next), wholeRead(builds.at(2)));
}

// A build that knows which pages changed takes the kept copy's elements as
// the build that wrote the file left them: every element present and
// unchanged, save those it marked, added or removed since it loaded the
// state, which stay as it made them (folders counted as they were). A
// state read from the file, or a kept copy of a file written since by
// another, is left as it is.
void TestGenerationSyncState::keptMarksKeepWhatTheBuildMarked_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("taken");
    QTest::newRow("kept copy of the file as the site wrote it") << QStringLiteral("kept") << true;
    QTest::newRow("state read from the file") << QStringLiteral("file") << false;
    QTest::newRow("kept copy of a file written since by another") << QStringLiteral("rewritten") << false;
}

void TestGenerationSyncState::keptMarksKeepWhatTheBuildMarked()
{
    QFETCH(QString, source);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/$distant/");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QString(WebSiteSynchronizationStatus::fileName);
    WebSiteSynchronizationStatus built;
    // The id is the first letter of the name, so "index.html" and both images get "i" and the news
    // page gets "n".
    for (const QString &name : {QStringLiteral("index.html"), QStringLiteral("img/x.png"), QStringLiteral("img/y.png"),
                                QStringLiteral("news/a.html")})
        built.addElement(name, name.left(1), true);
    PageFootprints kept;
    QVERIFY(kept.saveState(folder, path, built));

    // Makes one change of each kind after recording has started: img/x.png gets a new id,
    // img/y.png is marked with the id it already has, one name is added and one removed.
    const auto build = [](WebSiteSynchronizationStatus &state) {
        state.beginMarks();
        QVERIFY(!state.markElement(QStringLiteral("img/x.png"), QStringLiteral("x2"), true));
        QVERIFY(state.markElement(QStringLiteral("img/y.png"), QStringLiteral("i"), true));
        state.addElement(QStringLiteral("shop/new.html"), QStringLiteral("n"), true);
        state.removeElement(QStringLiteral("news/a.html"));
    };
    WebSiteSynchronizationStatus state;
    if (source == QLatin1String("file")) {
        QVERIFY(state.loadFromFile(path));
    } else {
        kept.loadState(folder, path, state);
        if (source == QLatin1String("rewritten")) {
            // The file is replaced after the state was loaded but before the marks are asked for.
            // The copy was right at loading time, so takeKeptMarks has to check the file again by
            // itself.
            WebSiteSynchronizationStatus other;
            other.addElement(QStringLiteral("other.html"), QStringLiteral("z"), true);
            QVERIFY(other.saveToFile(path));
        }
    }
    build(state);
    // A failed QVERIFY inside the lambda returns from the lambda alone, so the test has to ask
    // here whether it should go on.
    QVERIFY(!QTest::currentTestFailed());
    const QStringList before = described(state);
    QCOMPARE(kept.takeKeptMarks(folder, path, state), taken);
    if (!taken) {
        // A refusal must change nothing, because the caller then goes on with the state as it
        // stands.
        QCOMPARE(described(state), before);
        return;
    }
    // What a build that marked every element of the file again, then made
    // the same changes, leaves.
    WebSiteSynchronizationStatus expected;
    // Builds the reference the long way: read the file, mark each saved name with its own id so
    // that it is present and unchanged, then repeat the same build steps.
    QVERIFY(expected.loadFromFile(path));
    for (auto it = built.elements().cbegin(); it != built.elements().cend(); ++it)
        QVERIFY(expected.markElement(it.key(), it->id(), true));
    build(expected);
    QCOMPARE(described(state), described(expected));
    // Only what the build marked counts as marked: the others are its to
    // leave or to mark obsolete.
    QStringList touched(state.touchedNames().cbegin(), state.touchedNames().cend());
    // Sorted first, so the test does not depend on the order in which touched names are returned.
    // The removed news/a.html counts as touched too, which keeps its old mark from coming back.
    touched.sort();
    QCOMPARE(touched, (QStringList{QStringLiteral("img/x.png"), QStringLiteral("img/y.png"),
                                   QStringLiteral("news/a.html"), QStringLiteral("shop/new.html")}));
    // index.html was not touched by the build, so unmarking makes it obsolete. img/x.png was
    // touched, so the same call leaves it present, and it is listed as changed. img/y.png is
    // unchanged and appears in neither list.
    state.unmarkUntouched(QStringLiteral("index.html"));
    state.unmarkUntouched(QStringLiteral("img/x.png"));
    QStringList obsolete;
    QStringList changed;
    QVERIFY(state.changeLists(obsolete, changed));
    QCOMPARE(obsolete, QStringList{QStringLiteral("index.html")});
    QCOMPARE(changed, (QStringList{QStringLiteral("img/x.png"), QStringLiteral("shop/new.html")}));
}

// The build after one that took the kept marks: once that build's state
// is written, it takes them as the file now gives them (every element
// present and unchanged), whatever that build marked, added, removed or
// reset; before, it takes none and is left as it loaded (it walks every
// page), for the marks still lie with the first build's state.
void TestGenerationSyncState::keptMarksServeTheNextBuild_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("taken");
    QTest::newRow("first build's state written") << QStringLiteral("saved") << true;
    QTest::newRow("first build's state written after every mark was reset") << QStringLiteral("reset") << true;
    QTest::newRow("first build's state written, nothing changed") << QStringLiteral("same") << true;
    QTest::newRow("first build stopped before writing its state") << QStringLiteral("stopped") << false;
}

void TestGenerationSyncState::keptMarksServeTheNextBuild()
{
    QFETCH(QString, first);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/$distant/");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QString(WebSiteSynchronizationStatus::fileName);
    // Declared outside the blocks below because it has to outlive the states of the first build;
    // they are destroyed at the end of their blocks, before the next build loads.
    PageFootprints kept;
    {
        WebSiteSynchronizationStatus built;
        for (const QString &name : {QStringLiteral("index.html"), QStringLiteral("img/x.png"),
                                    QStringLiteral("img/y.png"), QStringLiteral("news/a.html")})
            built.addElement(name, name.left(1), true);
        QVERIFY(kept.saveState(folder, path, built));
    }
    {
        WebSiteSynchronizationStatus state;
        kept.loadState(folder, path, state);
        state.beginMarks();
        // Here the marks are taken before the build makes its changes, while the previous test
        // takes them afterwards. Both orders have to work.
        QVERIFY(kept.takeKeptMarks(folder, path, state));
        if (first != QLatin1String("same")) {
            QVERIFY(!state.markElement(QStringLiteral("img/x.png"), QStringLiteral("x2"), true));
            state.addElement(QStringLiteral("shop/new.html"), QStringLiteral("n"), true);
            state.removeElement(QStringLiteral("news/a.html"));
            state.unmarkUntouched(QStringLiteral("index.html"));
        }
        if (first == QLatin1String("reset"))
            state.resetUntouchedMarks();
        // What a publication compares with its target is what it was.
        const SynchroDifference before = state.difference(WebSiteSynchronizationStatus());
        if (first != QLatin1String("stopped")) {
            QVERIFY(kept.saveState(folder, path, state));
            const SynchroDifference after = state.difference(WebSiteSynchronizationStatus());
            QCOMPARE(after.namesToRemove, before.namesToRemove);
            // Comparing the sizes first keeps the loop within both lists, since a mismatch ends
            // the test here.
            QCOMPARE(after.elementsToSend.size(), before.elementsToSend.size());
            for (qsizetype i = 0; i < after.elementsToSend.size(); ++i) {
                QCOMPARE(after.elementsToSend.at(i).name(), before.elementsToSend.at(i).name());
                QCOMPARE(after.elementsToSend.at(i).id(), before.elementsToSend.at(i).id());
            }
        }
    }
    WebSiteSynchronizationStatus next;
    kept.loadState(folder, path, next);
    next.beginMarks();
    // Described before asking for the marks, so the row with the stopped build can show that the
    // refusal left the state as loaded.
    const QStringList loaded = described(next);
    QCOMPARE(kept.takeKeptMarks(folder, path, next), taken);
    if (!taken) {
        QCOMPARE(described(next), loaded);
        return;
    }
    WebSiteSynchronizationStatus expected;
    QVERIFY(expected.loadFromFile(path));
    // A copy of the map, because markElement changes the elements of "expected" while the loop
    // runs over them.
    const QMap<QString, SynchroElement> read = expected.elements();
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        QVERIFY(expected.markElement(it.key(), it->id(), true));
    QCOMPARE(described(next), described(expected));
}

void TestGenerationSyncState::loadKeepsProjectIdAndDropsFlags()
{
    // Loaded but never marked: nothing is present, so the saved state holds an
    // empty element list.
    QTemporaryDir dir;
    WebSiteSynchronizationStatus state;
    // The tag around an element does not matter: "any" is read like "OBJECT". An element without
    // an id is kept with an empty one, and the project id "x" is not taken over.
    QVERIFY(state.loadFromData("<synchro_status><id_modification_project val='x'/>"
                               "<synchro_elements><any><name val='a.html'/><id val='1'/></any>"
                               "<OBJECT><name val='b.html'/></OBJECT></synchro_elements>"
                               "</synchro_status>"));
    QCOMPARE(state.projectModificationId(), QString());
    QCOMPARE(state.elements().size(), 2);
    SynchroElement b;
    QVERIFY(state.element(QStringLiteral("b.html"), b));
    QCOMPARE(b.id(), QString());

    const QString path = dir.filePath(QStringLiteral("s.xml"));
    QVERIFY(state.saveToFile(path));
    QCOMPARE(QString::fromUtf8(readAll(path)),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                            "<synchro_status>\n"
                            "  <id_modification_project val=\"\"/>\n"
                            "  <synchro_elements>\n"
                            "  </synchro_elements>\n"
                            "</synchro_status>\n"));
    checkWithXmllint(path);
}

void TestGenerationSyncState::unreadableFilesGiveEmptyState_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not xml") << QByteArray("\x01\x02garbage<<");
    QTest::newRow("truncated") << QByteArray("<synchro_status><synchro_elements><OBJECT>");
    // Well-formed and with a valid element inside, but under another root name, so nothing of it
    // may be loaded.
    QTest::newRow("other root")
        << QByteArray("<status><synchro_elements><OBJECT><name val='a'/><id val='1'/></OBJECT>"
                      "</synchro_elements></status>");
}

void TestGenerationSyncState::unreadableFilesGiveEmptyState()
{
    QFETCH(QByteArray, data);
    WebSiteSynchronizationStatus state;
    // Present before loading, so the test also shows that unreadable data clears the old elements
    // and folder counts. The load still returns true: bad content means an empty state, not a
    // failure.
    state.addElement(QStringLiteral("kept/before.html"), QStringLiteral("1"), true);
    QVERIFY(state.loadFromData(data));
    QVERIFY(state.elements().isEmpty());
    QVERIFY(state.folderCounts().isEmpty());
}

void TestGenerationSyncState::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << QStringLiteral("index.html") << true;
    QTest::newRow("folder") << QStringLiteral("tamsorel_files/doc.pdf") << true;
    // Two dots are refused when they form a whole path segment, as in the rows that follow, but
    // not as part of a longer name.
    QTest::newRow("dots inside a name") << QStringLiteral("a..b.html") << true;
    QTest::newRow("parent") << QStringLiteral("../x.html") << false;
    QTest::newRow("parent inside") << QStringLiteral("a/../../x.html") << false;
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b.html") << false;
    QTest::newRow("drive") << QStringLiteral("C:x.html") << false;
    QTest::newRow("nul") << (QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
    QTest::newRow("empty") << QString() << false;
    // The limit counts folders and not the file name: 32 times "f/" before the file is accepted,
    // 33 times is refused.
    QTest::newRow("32 folders deep") << QString(QStringLiteral("f/").repeated(32) + "x.html") << true;
    QTest::newRow("33 folders deep") << QString(QStringLiteral("f/").repeated(33) + "x.html") << false;
}

void TestGenerationSyncState::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(SynchroElement::isAcceptableName(name), accepted);

    // A state file is untrusted: a refused name is dropped on loading, the
    // other elements stay. (XML cannot carry a NUL at all.)
    if (!name.contains(QChar(0))) {
        QString text = QStringLiteral("<synchro_status><synchro_elements>"
                                      "<OBJECT><name val='ok.html'/><id val='1'/></OBJECT>"
                                      "<OBJECT><name val='%1'/><id val='2'/></OBJECT>"
                                      "</synchro_elements></synchro_status>")
                           .arg(name.toHtmlEscaped());
        WebSiteSynchronizationStatus state;
        // One refused name does not make the load fail. The neighbouring ok.html proves that the
        // rest of the file is still read.
        QVERIFY(state.loadFromData(text.toUtf8()));
        QVERIFY(state.contains(QStringLiteral("ok.html")));
        QCOMPARE(state.contains(name), accepted);
    }

    // Nor can a build record one.
    WebSiteSynchronizationStatus built;
    // The result is false in both cases, for an accepted name because its id is new and for a
    // refused one because nothing is recorded. Whether the name was taken therefore shows in
    // contains.
    QVERIFY(!built.markElement(name, QStringLiteral("3"), true));
    QCOMPARE(built.contains(name), accepted);
}

void TestGenerationSyncState::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.xml"));
    WebSiteSynchronizationStatus state;
    state.addElement(QStringLiteral("a.html"), QStringLiteral("1"), true);
    QVERIFY(state.saveToFile(path));
    const QByteArray before = readAll(path);
    // Changes the state, so that a save which did reach the old file would alter its bytes and
    // fail the final comparison.
    state.addElement(QStringLiteral("b.html"), QStringLiteral("2"), true);

    // A path below a file cannot be written: reported as a failure.
    QVERIFY(!state.saveToFile(path + QStringLiteral("/inside")));

    // A folder that takes no new file: the save fails and the old file stays
    // (permissions do not stop the super-user, so only checked for others).
    if (geteuid() != 0) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        // The result is stored and the permissions are put back before it is checked. A failing
        // QVERIFY returns at once and would otherwise leave a folder that cannot be cleaned up.
        const bool saved = state.saveToFile(path);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!saved);
    }
    QCOMPARE(readAll(path), before);
}

// Pins down the return value, which tells a build whether it can leave a file alone: true for a
// known name marked with its same, non-empty id, false for a new name, another id or an empty id.
void TestGenerationSyncState::markElement()
{
    WebSiteSynchronizationStatus state;
    const QString name = QStringLiteral("p/a.html");
    // New id: recorded, not unchanged. Same id again: unchanged.
    QVERIFY(!state.markElement(name, QStringLiteral("1"), true));
    SynchroElement element;
    QVERIFY(state.element(name, element));
    QVERIFY(element.isPresent());
    QVERIFY(!element.isUnchanged());
    QVERIFY(state.markElement(name, QStringLiteral("1"), true));
    QVERIFY(state.element(name, element));
    QVERIFY(element.isUnchanged());

    // An empty id never counts as unchanged and leaves a known element alone.
    QVERIFY(!state.markElement(name, QString(), false));
    QVERIFY(state.element(name, element));
    QCOMPARE(element.id(), QStringLiteral("1"));
    QVERIFY(element.isPresent());
    QVERIFY(element.isUnchanged());

    // An unknown name with an empty id is recorded with the given flag.
    QVERIFY(!state.markElement(QStringLiteral("b.html"), QString(), false));
    QVERIFY(state.element(QStringLiteral("b.html"), element));
    QVERIFY(!element.isPresent());

    // Another id replaces the element.
    QVERIFY(!state.markElement(name, QStringLiteral("2"), true));
    QVERIFY(state.element(name, element));
    QCOMPARE(element.id(), QStringLiteral("2"));
    QVERIFY(!element.isUnchanged());

    // Ids compare exactly.
    QVERIFY(!state.markElement(name, QStringLiteral("2 "), true));
}

void TestGenerationSyncState::checkElementIds()
{
    ElementReference page(QStringLiteral("page1"));
    page.setSynchroModification(QStringLiteral("S1"));
    page.setSynchroPublication(QStringLiteral("page1_fr.html"));
    // For a page the id joins language, build id, flag and modification stamp with "#", so a
    // change in one of them makes the page count as changed. The flag is written as 1 or 0, and
    // empty parts keep their separators, as in "##0#S1".
    QCOMPARE(WebSiteSynchronizationStatus::elementId(page, true, QStringLiteral("906e"),
                                                     QStringLiteral("fr")),
             QStringLiteral("fr#906e#1#S1"));
    QCOMPARE(WebSiteSynchronizationStatus::elementId(page, false, QString(), QString()),
             QStringLiteral("##0#S1"));

    ImageReference image;
    image.setSynchroModification(QStringLiteral("S2"));
    image.setSynchroPublication(QStringLiteral("img/x.jpg"));
    // An image's id is its stamp alone: language, build id and flag do not enter it, so a change
    // in those leaves images unchanged.
    QCOMPARE(WebSiteSynchronizationStatus::elementId(image, true, QStringLiteral("906e"),
                                                     QStringLiteral("fr")),
             QStringLiteral("S2"));

    WebSiteSynchronizationStatus state;
    // Without a reference there is nothing to compare, and the call reports false.
    QVERIFY(!state.checkElement(nullptr, nullptr, QString(), false, QString()));
    // The first check records the page under its publication name and reports false; the identical
    // second check finds the same id and reports true.
    QVERIFY(!state.checkElement(&page, nullptr, QStringLiteral("906e"), false, QStringLiteral("fr")));
    QVERIFY(state.checkElement(&page, nullptr, QStringLiteral("906e"), false, QStringLiteral("fr")));
    QVERIFY(state.contains(QStringLiteral("page1_fr.html")));
    // Another data language or build id is another id.
    QVERIFY(!state.checkElement(&page, nullptr, QStringLiteral("906e"), false, QStringLiteral("en")));
    // An explicit name is the key.
    QVERIFY(!state.checkElement(&image, nullptr, QString(), false, QString(),
                                QStringLiteral("img/y.jpg")));
    QVERIFY(state.contains(QStringLiteral("img/y.jpg")));
    // The explicit name replaces the image's own publication name; it is not recorded in addition
    // to it.
    QVERIFY(!state.contains(QStringLiteral("img/x.jpg")));
}

void TestGenerationSyncState::changeListsAndSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.xml"));
    WebSiteSynchronizationStatus previous;
    previous.addElement(QStringLiteral("a.html"), QStringLiteral("1"), true);
    previous.addElement(QStringLiteral("b.html"), QStringLiteral("1"), true);
    previous.addElement(QStringLiteral("c.html"), QStringLiteral("1"), true);
    QVERIFY(previous.saveToFile(path));

    WebSiteSynchronizationStatus state;
    QVERIFY(state.loadFromFile(path));
    QStringList obsolete, changed;
    QVERIFY(state.changeLists(obsolete, changed));
    // Loaded elements are not present until marked, so before the build has done anything all
    // three count as obsolete.
    QCOMPARE(obsolete.size(), 3); // nothing marked yet

    // Covers the four cases: a.html has the same id, b.html another one, d.html is new, and c.html
    // is left unmarked.
    QVERIFY(state.markElement(QStringLiteral("a.html"), QStringLiteral("1"), true));
    QVERIFY(!state.markElement(QStringLiteral("b.html"), QStringLiteral("2"), true));
    QVERIFY(!state.markElement(QStringLiteral("d.html"), QStringLiteral("1"), true));
    QVERIFY(state.changeLists(obsolete, changed));
    QCOMPARE(obsolete, QStringList({QStringLiteral("c.html")}));
    QCOMPARE(changed, QStringList({QStringLiteral("b.html"), QStringLiteral("d.html")}));
    // In the report a leading " *" stands for present and a trailing " +" for not unchanged. The
    // obsolete c.html therefore has the plus without the star.
    QCOMPARE(state.changesReport(),
             QStringLiteral(" *a.html<br> *b.html +<br>c.html +<br> *d.html +<br>"));

    QVERIFY(state.saveToFile(path));
    WebSiteSynchronizationStatus reloaded;
    QVERIFY(reloaded.loadFromFile(path));
    QCOMPARE(reloaded.elements().keys(),
             QStringList({QStringLiteral("a.html"), QStringLiteral("b.html"),
                          QStringLiteral("d.html")}));

    // Everything unchanged: no lists.
    reloaded.setAllPresent(true);
    // keys() returns a list of its own, so marking elements inside the loop does not disturb the
    // iteration.
    for (const QString &name : reloaded.elements().keys())
        QVERIFY(reloaded.markElement(name, reloaded.elements().value(name).id(), true));
    // The result tells whether there is anything to list; false means that no element is obsolete
    // or changed.
    QVERIFY(!reloaded.changeLists(obsolete, changed));
}

void TestGenerationSyncState::difference()
{
    WebSiteSynchronizationStatus built;
    built.setProjectModificationId(QStringLiteral("P"));
    // One name for each case: same id on both sides, different id, missing on the target, and no
    // longer present in the build. The target adds stray.html, which the build does not know and
    // which must therefore be removed.
    built.addElement(QStringLiteral("same.html"), QStringLiteral("1"), true);
    built.addElement(QStringLiteral("newer.html"), QStringLiteral("2"), true);
    built.addElement(QStringLiteral("new.html"), QStringLiteral("1"), true);
    built.addElement(QStringLiteral("gone.html"), QStringLiteral("1"), false);

    WebSiteSynchronizationStatus target;
    // Equal project ids make the comparison go by element id, so same.html is not sent. The second
    // half of the test changes this one value.
    target.setProjectModificationId(QStringLiteral("P"));
    target.addElement(QStringLiteral("same.html"), QStringLiteral("1"), true);
    target.addElement(QStringLiteral("newer.html"), QStringLiteral("1"), true);
    target.addElement(QStringLiteral("gone.html"), QStringLiteral("1"), true);
    target.addElement(QStringLiteral("stray.html"), QStringLiteral("1"), true);

    auto names = [](const QList<SynchroElement> &list) {
        QStringList result;
        for (const SynchroElement &element : list)
            result.append(element.name());
        return result;
    };
    SynchroDifference diff = built.difference(target);
    QCOMPARE(names(diff.elementsToSend),
             QStringList({QStringLiteral("new.html"), QStringLiteral("newer.html")}));
    QCOMPARE(diff.namesToRemove,
             QStringList({QStringLiteral("gone.html"), QStringLiteral("stray.html")}));

    // A refreshed project sends every present element and removes only what
    // is no longer present.
    target.setProjectModificationId(QStringLiteral("Q"));
    diff = built.difference(target);
    QCOMPARE(names(diff.elementsToSend),
             QStringList({QStringLiteral("new.html"), QStringLiteral("newer.html"),
                          QStringLiteral("same.html")}));
    QCOMPARE(diff.namesToRemove,
             QStringList({QStringLiteral("gone.html"), QStringLiteral("stray.html")}));
}

void TestGenerationSyncState::folderCounts()
{
    WebSiteSynchronizationStatus state;
    state.addElement(QStringLiteral("index.html"), QStringLiteral("1"), true);
    // A file at the top level belongs to no folder and adds no count.
    QVERIFY(state.folderCounts().isEmpty());
    state.addElement(QStringLiteral("a/b/c.html"), QStringLiteral("1"), true);
    state.addElement(QStringLiteral("a/b/d.html"), QStringLiteral("1"), true);
    state.addElement(QStringLiteral("a/b/d.html"), QStringLiteral("2"), true); // replaced: counted again
    // The count goes up with each addition and not with each distinct name: c.html once and d.html
    // twice make 3, though two elements exist. Only the direct folder is counted, so "a/" has no
    // entry.
    QCOMPARE(state.folderCounts().value(QStringLiteral("a/b/")), 3);
    QVERIFY(!state.folderCounts().contains(QStringLiteral("a/")));
    state.removeElement(QStringLiteral("a/b/c.html"));
    // Removing takes off one, so 3 becomes 2 although a single element is left in the folder. Code
    // that reads the counts cannot treat them as numbers of files.
    QCOMPARE(state.folderCounts().value(QStringLiteral("a/b/")), 2);
    // A folder never counted is set to 0: the publisher will try to remove it.
    state.removeElement(QStringLiteral("z/never.html"));
    QVERIFY(state.folderCounts().contains(QStringLiteral("z/")));
    QCOMPARE(state.folderCounts().value(QStringLiteral("z/")), 0);
    // Counts are rebuilt at every load.
    QVERIFY(state.loadFromData(QByteArray("<synchro_status><synchro_elements>"
                                          "<OBJECT><name val='x/y.html'/><id val='1'/></OBJECT>"
                                          "</synchro_elements></synchro_status>")));
    QCOMPARE(state.folderCounts(), (QMap<QString, int>{{QStringLiteral("x/"), 1}}));
}

void TestGenerationSyncState::sendOrderExample()
{
    QList<SynchroElement> list{sendEntry(QStringLiteral("c.js"), 20),
                               sendEntry(QStringLiteral("b.swf"), 900),
                               sendEntry(QStringLiteral("a.html"), 10)};
    // The .swf entry comes first although it is the largest; the others follow by size, 10 before
    // 20.
    std::sort(list.begin(), list.end());
    QCOMPARE(list.at(0).name(), QStringLiteral("b.swf"));
    QCOMPARE(list.at(1).name(), QStringLiteral("a.html"));
    QCOMPARE(list.at(2).name(), QStringLiteral("c.js"));

    // The complete suffix counts: "x.tar.swf" is no movie.
    QVERIFY(sendEntry(QStringLiteral("m.swf"), 5000) < sendEntry(QStringLiteral("a.html"), 1));
    // "swf" in the middle of the name does not make a movie, so both entries are ordinary and the
    // smaller size decides.
    QVERIFY(sendEntry(QStringLiteral("x.swf.html"), 1) < sendEntry(QStringLiteral("y.html"), 2));
    QVERIFY(!(sendEntry(QStringLiteral("v.tar.swf"), 1) < sendEntry(QStringLiteral("m.swf"), 9)));
    // Only the file's own name counts, not its folders'.
    QVERIFY(sendEntry(QStringLiteral("v1.2/m.swf"), 9) < sendEntry(QStringLiteral("a.html"), 1));
    // The folder is called movies.swf but the file is a page, so it must not come before a real
    // movie, even with the smaller size.
    QVERIFY(!(sendEntry(QStringLiteral("movies.swf/a.html"), 1) < sendEntry(QStringLiteral("m.swf"), 9)));
}

void TestGenerationSyncState::sendOrderIsStrict()
{
    // Irreflexive, asymmetric and transitive over random sets with many ties,
    // so that sorting is defined.
    QRandomGenerator random(2026);
    const QStringList suffixes{QStringLiteral("swf"), QStringLiteral("html"), QStringLiteral("js"),
                               QStringLiteral("tar.swf")};
    QList<SynchroElement> list;
    // Five stems, four suffixes and four sizes for 60 entries give many equal or partly equal
    // ones, which is where a faulty ordering would show.
    for (int i = 0; i < 60; ++i)
        list.append(sendEntry(QStringLiteral("f%1.%2").arg(random.bounded(5)).arg(
                                  suffixes.at(random.bounded(suffixes.size()))),
                              random.bounded(4)));
    for (const SynchroElement &a : list) {
        QVERIFY(!(a < a));
        for (const SynchroElement &b : list) {
            if (a < b)
                QVERIFY(!(b < a));
            // Goes through all 60 * 60 * 60 triples, including those that use the same entry
            // twice.
            for (const SynchroElement &c : list) {
                if (a < b && b < c)
                    QVERIFY(a < c);
            }
        }
    }
    std::sort(list.begin(), list.end());
    QVERIFY(std::is_sorted(list.begin(), list.end()));
    // Movies form one block at the start.
    const auto firstOther = std::find_if(list.begin(), list.end(), [](const SynchroElement &e) {
        // Finds the first entry that is not a movie. "f0.tar.swf" also ends in ".swf" but its
        // complete suffix is "tar.swf", so it has to be excluded separately.
        return !e.remotePath().endsWith(QLatin1String(".swf")) || e.remotePath().endsWith(QLatin1String(".tar.swf"));
    });
    QVERIFY(std::none_of(firstOther, list.end(), [](const SynchroElement &e) {
        return QFileInfo(e.remotePath()).completeSuffix() == QLatin1String("swf");
    }));
}

void TestGenerationSyncState::publishedInfoThroughQueuedSignal()
{
    SynchroElement element(QStringLiteral("img/a.png"), QStringLiteral("7"));
    element.setLocalPath(QStringLiteral("/tmp/out/img/a.png"));
    element.setRemotePath(QStringLiteral("/www/img/a.png"));
    // The length is given because the content starts with a zero byte; taken as a C string it
    // would be empty.
    element.setContent(QByteArray("\x00\x01png", 5));
    PublishedElementInfo info(element, PublishedElementInfo::Transfer);
    info.succeeded = true;
    QVERIFY(info.isTransfer());
    QVERIFY(!info.isRemoval());
    QVERIFY(!PublishedElementInfo().isTransfer());

    PublishedInfoEmitter emitter;
    PublishedElementInfo received;
    // Declared after "received" and so destroyed before it. That ends the connection while the
    // variable captured by the lambda still exists.
    QObject receiver;
    // A queued connection copies the argument into an event, so the value must survive a copy by
    // Qt's meta-type system. Delivery waits for the event loop.
    connect(&emitter, &PublishedInfoEmitter::published, &receiver,
            [&received](const PublishedElementInfo &value) { received = value; },
            Qt::QueuedConnection);
    emit emitter.published(info);
    // Runs the event loop until the copy arrives. A default-made info is no transfer, as checked
    // above, so this kind can only come from the signal.
    QTRY_COMPARE(received.kind, int(PublishedElementInfo::Transfer));
    QCOMPARE(received.localPath, info.localPath);
    QCOMPARE(received.remotePath, info.remotePath);
    QCOMPARE(received.name, QStringLiteral("img/a.png"));
    QCOMPARE(received.id, QStringLiteral("7"));
    QVERIFY(received.succeeded);
    QCOMPARE(received.content, QByteArray("\x00\x01png", 5));
    QVERIFY(QMetaType::fromName("PublishedElementInfo").isValid());
}

// The moc output is included after this line because both classes with Q_OBJECT are declared in
// this source file and not in a header.
QTEST_MAIN(TestGenerationSyncState)
#include "test_generation_syncstate.moc"
