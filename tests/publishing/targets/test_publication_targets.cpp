// A publication target is its protocol, its host as the protocol compares
// it, its port, its login and its folder. Through the main window, a site
// published to one account of an FTP server and then to a second account of
// the same server is sent whole to the second, which the first publication
// never touched; the same account with its host typed in another case is
// the same target, to which an unchanged site has nothing to send. Every
// question is answered with Enter.
#include "FolderAccount.h"
#include "../support/FtpTestServer.h"
#include "NewcomerDialogs.h"
#include "NewcomerWindow.h"
#include "PublisherAnswers.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/services/ShellDialogs.h"
#include "project/account/PublicationSettings.h"
#include "publishing/publisher/Publisher.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString login = QStringLiteral("newcomer");

// The files below a folder, as paths relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// How a publication through the window ended, and what it asked.
struct Ended
{
    Publisher::Status status = Publisher::NoStatus;
    int unanswered = -1;
};

Ended publish(MainWindow &window)
{
    Ended ended;
    ScriptedAnswerer answers;
    answers.push([&ended](const ModalQuestion &question) {
        const ModalAnswer answer = waitForPublisher(question);
        if (auto *dialog = qobject_cast<UIPublisher *>(question.dialog))
            ended.status = dialog->publisherThread()->publisher()->status();
        return answer;
    });
    window.webSynchronization();
    if (QTest::qWaitFor([&answers] { return answers.pending() == 0; }, 120000))
        ended.unanswered = answers.unanswered();
    return ended;
}

} // namespace

class TestPublicationTargets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void targetIsWhatItIs_data();
    void targetIsWhatItIs();

private:
    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;
};

void TestPublicationTargets::initTestCase()
{
    QVERIFY(m_home.isValid());
    NewcomerWindow::installProgram(m_home.path(), std::make_unique<NewcomerDialogs>(login));
    m_window = NewcomerWindow::start(QSize(1200, 800));
    QVERIFY(m_window);
}

void TestPublicationTargets::cleanupTestCase()
{
    m_window.reset();
    ShellDialogs::install(nullptr);
}

void TestPublicationTargets::targetIsWhatItIs_data()
{
    QTest::addColumn<QString>("firstHost");
    QTest::addColumn<QString>("secondHost");
    QTest::addColumn<bool>("secondAccount");
    QTest::addColumn<int>("secondStatus");
    QTest::newRow("second account") << "127.0.0.1" << "127.0.0.1" << true << int(Publisher::Success);
    QTest::newRow("host in capitals") << "localhost" << "LocalHost" << false << int(Publisher::NothingToUpdate);
}

void TestPublicationTargets::targetIsWhatItIs()
{
    QFETCH(QString, firstHost);
    QFETCH(QString, secondHost);
    QFETCH(bool, secondAccount);
    QFETCH(int, secondStatus);
    QTemporaryDir secondFolder;
    QVERIFY(secondFolder.isValid());
    FtpTestServer server;
    const QString secondLogin = QStringLiteral("user2");
    const QString secondPassword = QStringLiteral("second-Secret-7");
    QVERIFY(server.start({QStringLiteral("--extra-user"),
                          secondLogin + QLatin1Char(':') + secondPassword + QLatin1Char(':') + secondFolder.path()}));

    PublicationSettings first = server.account();
    first.ftpSettings().setHost(firstHost);
    QVERIFY(FolderAccount::publishWith(login, first, m_window.get()));
    const Ended once = publish(*m_window);
    QCOMPARE(once.unanswered, 0);
    QCOMPARE(int(once.status), int(Publisher::Success));
    const QStringList published = filesBelow(server.root());
    QVERIFY(published.contains(QStringLiteral("index.html")));

    PublicationSettings second = first;
    second.ftpSettings().setHost(secondHost);
    if (secondAccount) {
        second.ftpSettings().setLogin(secondLogin);
        second.ftpSettings().setPassword(secondPassword);
    }
    QVERIFY(FolderAccount::publishWith(login, second, m_window.get()));
    const Ended again = publish(*m_window);
    QCOMPARE(again.unanswered, 0);
    QCOMPARE(int(again.status), secondStatus);
    // The second account holds the site as the first does; the first's
    // files are as they were.
    QCOMPARE(filesBelow(server.root()), published);
    QCOMPARE(filesBelow(secondFolder.path()), secondAccount ? published : QStringList());
}

QTEST_MAIN(TestPublicationTargets)
#include "test_publication_targets.moc"
