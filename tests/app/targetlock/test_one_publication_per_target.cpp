// One publication at a time runs on a target, whichever process runs it. Two
// programs, each with a profile and a site of its own, publish to one place
// (a folder; one account of an FTP server on 127.0.0.1): the second profile's
// site is published there first; then the first profile publishes its own
// site there and, as Pavoline asks before replacing files it did not publish,
// is held at that question while the second profile, in its own process,
// makes a page and publishes again. That publication is refused at its start,
// names the one running (its site, its profile, its process), and changes
// neither the target nor its record. Once the first publication ends (Enter
// at the question keeps the files), the second profile's next publication
// sends its new page.
//
// The programs are this executable started again (--publishing-child), each
// with its own data folder and settings, and one run-time folder for both,
// as two programs of one user have; every question is answered as Enter
// would.

#include "FolderAccount.h"
#include "NewcomerDialogs.h"
#include "ScriptedAnswerer.h"
#include "../../publishing/support/FtpTestServer.h"

#include "app/mainwindow/MainWindow.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "core/locale/Translators.h"
#include "generation/build/SiteBuild.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

namespace {

constexpr const char *ChildArgument = "--publishing-child";
// Long enough for a loaded machine: every wait ends with the event it waits for.
constexpr int Bound = 600000;

// What Enter does in a message box: its default button, else Ok.
ModalAnswer pressEnter(const ModalQuestion &question)
{
    ModalAnswer answer;
    answer.code = question.defaultButton ? question.defaultButton : int(QDialogButtonBox::Ok);
    if (question.kind != ModalQuestion::Message)
        answer.code = 0;
    return answer;
}

// The file whose coming lets a held child answer its question.
QString goFile(const QString &data)
{
    return data + QStringLiteral("/go");
}

// The child: the program on its own data folder, with the profile login,
// publishing to target ("folder:<path>" or "ftp:<port>:<user>:<password>").
// action: "publish"; "page" (a new page made and saved first); "held" (a
// question met during the publication waits for goFile). Prints what the
// user was shown, one fact a line.
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    const QString action = QString::fromLocal8Bit(argv[2]);
    const QString data = QString::fromLocal8Bit(argv[3]);
    const QString login = QString::fromLocal8Bit(argv[4]);
    const QStringList target = QString::fromLocal8Bit(argv[5]).split(QLatin1Char(':'));
    ApplicationSettings::setCustomDataFolder(data);
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    installSiteBuild();
    ProgramServices::install();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(login));
    QTextStream out(stdout);

    bool accountSet = false;
    if (target.value(0) == QLatin1String("folder")) {
        accountSet = FolderAccount::publishInto(login, target.mid(1).join(QLatin1Char(':')), nullptr);
    } else {
        PublicationSettings account;
        account.setHostCode(QStringLiteral("custom"));
        account.ftpSettings().setHost(QStringLiteral("127.0.0.1"));
        account.ftpSettings().setPort(quint16(target.value(1).toUInt()));
        account.ftpSettings().setLogin(target.value(2));
        account.ftpSettings().setPassword(target.mid(3).join(QLatin1Char(':')));
        accountSet = FolderAccount::publishWith(login, account, nullptr);
    }
    if (!accountSet)
        return 2;

    ScriptedAnswerer answers;
    bool publishing = false;
    bool ended = false;
    const auto answerAll = [&](const ModalQuestion &question) {
        if (auto *publisher = qobject_cast<UIPublisher *>(question.dialog)) {
            publishing = true;
            if (!QTest::qWaitFor([publisher] { return publisher->isFinished(); }, Bound))
                out << "unfinished" << Qt::endl;
            out << "status " << int(publisher->publisherThread()->status()) << Qt::endl;
            if (auto *words = publisher->findChild<QLabel *>(QStringLiteral("lInformations")))
                out << "told " << words->text().simplified() << Qt::endl;
            ended = true;
            return ModalAnswer{QDialog::Accepted, {}, {}};
        }
        if (publishing) {
            out << "asked " << (question.text + QStringLiteral(" | ") + question.informativeText).simplified()
                << Qt::endl;
            if (action == QLatin1String("held") && !QTest::qWaitFor([&data] { return QFile::exists(goFile(data)); }, Bound))
                out << "never let go" << Qt::endl;
        }
        return pressEnter(question);
    };
    for (int i = 0; i < 20; ++i)
        answers.push(ScriptedAnswerer::Handler(answerAll));

    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitFor([&] { return window->project() && window->project()->hasOpenSite()
                                      && !window->project()->currentPageId().isEmpty(); }, Bound))
        return 3;
    WebProject *project = window->project();
    out << "pid " << QCoreApplication::applicationPid() << Qt::endl;
    if (action == QLatin1String("page")) {
        const QString home = project->currentPageId();
        auto *panel = window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
        if (!panel)
            return 4;
        panel->newPage();
        if (!QTest::qWaitFor([&] { return !project->currentPageId().isEmpty() && project->currentPageId() != home; },
                             Bound))
            return 5;
        WebPageData *page = project->page(project->currentPageId(), true);
        if (!page)
            return 6;
        out << "made " << project->pageHtmlFileName(*page, QString()) << Qt::endl;
        window->save();
        project->waitForPageWrites();
    }
    window->webSynchronization();
    if (!QTest::qWaitFor([&ended] { return ended; }, Bound))
        return 7;
    out << "closed " << int(window->close()) << Qt::endl;
    std::_Exit(0);
}

// What a child printed, by the first word of each line.
struct ChildSaid
{
    QMultiHash<QString, QString> facts;
    QString value(const QString &key) const { return facts.value(key); }
    static ChildSaid of(const QByteArray &output)
    {
        ChildSaid said;
        for (const QByteArray &line : output.split('\n')) {
            const QString text = QString::fromUtf8(line);
            said.facts.insert(text.section(QLatin1Char(' '), 0, 0), text.section(QLatin1Char(' '), 1));
        }
        return said;
    }
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below a folder, hidden ones too, with the digest of its bytes.
QMap<QString, QByteArray> hashTree(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(folder).relativeFilePath(path),
                    QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex());
    }
    return tree;
}

// The records a profile's sites keep of their targets.
QMap<QString, QByteArray> recordsOf(const QString &data)
{
    QMap<QString, QByteArray> records;
    QDirIterator it(data, {QStringLiteral("$synchro")}, QDir::Dirs | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString folder = it.next();
        const QMap<QString, QByteArray> held = hashTree(folder);
        for (auto record = held.cbegin(); record != held.cend(); ++record)
            records.insert(QDir(data).relativeFilePath(folder) + QLatin1Char('/') + record.key(), record.value());
    }
    return records;
}

} // namespace

class TestOnePublicationPerTarget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondPublicationToATargetIsRefused_data();
    void secondPublicationToATargetIsRefused();

private:
    QProcessEnvironment environmentFor(const QString &data) const;
    void start(QProcess &child, const QString &action, const QString &data, const QString &login,
               const QString &target) const;
    ChildSaid run(const QString &action, const QString &data, const QString &login, const QString &target) const;

    QTemporaryDir m_work;
    QTemporaryDir m_runtime; // the user's run-time folder, the same for both programs
};

void TestOnePublicationPerTarget::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY(m_runtime.isValid());
}

QProcessEnvironment TestOnePublicationPerTarget::environmentFor(const QString &data) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", data + QStringLiteral("-config"));
    environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
    environment.insert("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    return environment;
}

void TestOnePublicationPerTarget::start(QProcess &child, const QString &action, const QString &data,
                                        const QString &login, const QString &target) const
{
    child.setProcessEnvironment(environmentFor(data));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(ChildArgument), action, data, login, target});
}

ChildSaid TestOnePublicationPerTarget::run(const QString &action, const QString &data, const QString &login,
                                           const QString &target) const
{
    QProcess child;
    start(child, action, data, login, target);
    if (!child.waitForFinished(Bound))
        child.kill();
    child.waitForFinished();
    ChildSaid said = ChildSaid::of(child.readAllStandardOutput());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        said.facts.insert(QStringLiteral("failed"), QString::number(child.exitCode()));
    return said;
}

void TestOnePublicationPerTarget::secondPublicationToATargetIsRefused_data()
{
    QTest::addColumn<bool>("ftp");
    QTest::newRow("folder") << false;
    QTest::newRow("FTP account") << true;
}

void TestOnePublicationPerTarget::secondPublicationToATargetIsRefused()
{
    QFETCH(bool, ftp);
    const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    FtpTestServer server;
    QString target;
    QString place;
    if (ftp) {
        QVERIFY(server.start());
        target = QStringLiteral("ftp:%1:%2:%3").arg(server.port).arg(server.user, server.password);
        place = server.root();
    } else {
        place = m_work.path() + QStringLiteral("/") + row + QStringLiteral("-target");
        target = QStringLiteral("folder:") + place;
    }
    const QString first = m_work.path() + QStringLiteral("/") + row + QStringLiteral("-first");
    const QString second = m_work.path() + QStringLiteral("/") + row + QStringLiteral("-second");

    // The second profile's site, published there first.
    const ChildSaid published = run(QStringLiteral("publish"), second, QStringLiteral("second"), target);
    QVERIFY2(!published.facts.contains(QStringLiteral("failed")) && published.value("status") == "3",
             qPrintable(published.value("told")));
    const QMap<QString, QByteArray> placeBefore = hashTree(place);
    const QMap<QString, QByteArray> recordsBefore = recordsOf(second);
    QVERIFY(placeBefore.contains(QStringLiteral("index.html")));
    QVERIFY(!recordsBefore.isEmpty());

    // The first profile publishes its own site there, and is asked about the
    // files it did not publish: its publication runs while the question
    // waits.
    QProcess held;
    start(held, QStringLiteral("held"), first, QStringLiteral("first"), target);
    QByteArray heldOutput;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     held.waitForReadyRead(200);
                     heldOutput += held.readAllStandardOutput();
                     return heldOutput.contains("\nasked ") || held.state() != QProcess::Running;
                 },
                 Bound),
             heldOutput.constData());
    QVERIFY2(heldOutput.contains("\nasked "), heldOutput.constData());
    const QString heldPid = ChildSaid::of(heldOutput).value(QStringLiteral("pid"));
    QVERIFY(!heldPid.isEmpty());

    // Meanwhile the second profile makes a page and publishes: refused at
    // its start, the one running named; nothing changed on the target nor
    // in the record.
    const ChildSaid refused = run(QStringLiteral("page"), second, QStringLiteral("second"), target);
    QVERIFY2(!refused.facts.contains(QStringLiteral("failed")), qPrintable(refused.value("told")));
    const QString newPage = refused.value(QStringLiteral("made"));
    QVERIFY(!newPage.isEmpty());
    const QString told = refused.value(QStringLiteral("told"));
    QCOMPARE(refused.value(QStringLiteral("status")), QString::number(int(Publisher::Error)));
    QVERIFY2(told.contains(QLatin1String("Another publication")) && told.contains(QLatin1String("Site 1"))
                 && told.contains(QLatin1String("first")) && told.contains(heldPid),
             qPrintable(told));
    QVERIFY2(!refused.facts.contains(QStringLiteral("asked")), qPrintable(refused.value("asked")));
    QCOMPARE(hashTree(place), placeBefore);
    QCOMPARE(recordsOf(second), recordsBefore);

    // Enter at the first profile's question keeps the files; its
    // publication ends.
    QVERIFY(QFile(goFile(first)).open(QIODevice::WriteOnly));
    QVERIFY(held.waitForFinished(Bound));
    heldOutput += held.readAllStandardOutput();
    QCOMPARE(held.exitCode(), 0);
    QCOMPARE(hashTree(place), placeBefore);

    // Then the second profile's publication runs, and sends the new page.
    const ChildSaid after = run(QStringLiteral("publish"), second, QStringLiteral("second"), target);
    QVERIFY2(!after.facts.contains(QStringLiteral("failed")) && after.value("status") == "3",
             qPrintable(after.value("told")));
    QVERIFY2(QFileInfo::exists(place + QLatin1Char('/') + newPage), qPrintable(newPage));
}

int main(int argc, char *argv[])
{
    if (argc == 6 && qstrcmp(argv[1], ChildArgument) == 0)
        return runChild(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    TestOnePublicationPerTarget test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_one_publication_per_target.moc"
