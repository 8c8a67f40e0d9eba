#include "TroubledPublication.h"

#include "../../publishing/support/FtpTestServer.h"
#include "FileFixture.h"
#include "FolderAccount.h"
#include "InterfaceWalk.h"
#include "ScriptedAnswerer.h"

#include "app/mainwindow/MainWindow.h"
#include "publishing/publisher/Publisher.h"
#include "publishing/publisher/UIPublisher.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include <algorithm>

namespace {

// What a publication told: its questions' texts and its log, as lines.
struct Told
{
    QStringList lines;
    // The log whole: a message there may take several lines.
    QString log;
};

// Publishes through the window's command, every question answered as Enter
// answers it; the publisher's window and the questions are read into texts,
// the log is given back.
Told publishReading(MainWindow &window, ShownTexts &texts)
{
    ScriptedAnswerer answers;
    Told told;
    bool ended = false;
    for (int i = 0; i < 6; ++i)
        answers.push([&](const ModalQuestion &question) {
            auto *publisher = qobject_cast<UIPublisher *>(question.dialog);
            if (!publisher) {
                texts.addQuestion(question);
                told.lines << question.text << question.informativeText;
                return ModalAnswer{question.defaultButton, {}, {}};
            }
            if (!QTest::qWaitFor([publisher] { return publisher->isFinished(); }, 120000))
                return ModalAnswer{QDialog::Rejected, {}, {}};
            texts.addWidget(publisher);
            told.log = publisher->console()->toPlainText();
            told.lines << told.log.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                       << publisher->informationLabel()->text();
            ended = true;
            return ModalAnswer{QDialog::Accepted, {}, {}};
        });
    window.webSynchronization();
    if (!QTest::qWaitFor([&ended] { return ended; }, 180000))
        QTest::qFail("the publication did not end", __FILE__, __LINE__);
    return told;
}

// The log read into texts, but for the names of the files it tells of: the
// site's data, not words of the interface.
void addLog(ShownTexts &texts, QString log, QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : std::as_const(names))
        log.remove(name);
    texts.add(log, QStringLiteral("UIPublisher"));
}

// Whether a line told holds the words of a plural message around its "%1",
// for some count.
bool toldPlural(const QStringList &told, const char *source)
{
    for (int count = 1; count <= 1000; ++count) {
        const QString text = Publisher::tr(source, nullptr, count);
        const QString before = text.section(QStringLiteral("%1"), 0, 0);
        const QString after = text.section(QStringLiteral("%1"), 1);
        for (const QString &line : told)
            if (line.contains(before) && line.contains(after))
                return true;
    }
    return false;
}

// The files under folder, by their path below it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

} // namespace

namespace TroubledPublication {

void publishAndRead(MainWindow &window, const QString &login, const QString &work, ShownTexts &texts)
{
    // Where the site's files go, files of someone else's: learnt from a
    // first publication, then put in another folder with other bytes.
    const QString first = work + QStringLiteral("/published");
    QVERIFY(FolderAccount::publishInto(login, first, &window));
    const Told sent = publishReading(window, texts);
    const QStringList published = filesBelow(first);
    QVERIFY2(published.size() > 6, qPrintable(published.join(QLatin1Char(' '))));
    QStringList names = published;
    for (const QString &path : published)
        names << QFileInfo(path).fileName();
    addLog(texts, sent.log, names);
    const QString taken = work + QStringLiteral("/taken");
    for (const QString &name : published)
        FileFixture::writeFile(taken + QLatin1Char('/') + name, "someone else's");
    QVERIFY(FolderAccount::publishInto(login, taken, &window));
    const Told asked = publishReading(window, texts);
    addLog(texts, asked.log, names);
    // More files than a line names.
    QVERIFY2(toldPlural(asked.lines, "%1 and %n more"), qPrintable(asked.lines.join(QLatin1Char('\n'))));

    REQUIRE_TOOL(TestTools::python3());
    FtpTestServer server;
    QVERIFY(server.start({QStringLiteral("--reset-at-check")}));
    QVERIFY(FolderAccount::publishWith(login, server.account(), &window));
    const Told cut = publishReading(window, texts);
    addLog(texts, cut.log, names);
    QVERIFY2(toldPlural(cut.lines, "%n files sent could not be checked on the server and will be sent again: %1"),
             qPrintable(cut.lines.join(QLatin1Char('\n'))));
}

} // namespace TroubledPublication
