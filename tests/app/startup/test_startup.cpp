/*
 * Checks how the program starts: the interface language it picks, the addresses of its named
 * links, the answers of its action registry, how a second launch finds the first, and whether a
 * start lacking a service is stopped. The single-instance cases need real processes, so the
 * executable launches itself with "--instance", an id and a role; main() then runs a helper that
 * reports line by line on standard output and ends once its standard input has something to read.
 * Cases that load catalogues, fill links or empty services touch process-wide state, so they
 * refill it or put it back themselves.
 */
#include "CatalogueMaker.h"
#include "ScriptedAnswerer.h"

#include "app/actions/NamedActionRegistry.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/services/ShellPublishing.h"
#include "app/services/ShellSiteTools.h"
#include "app/start/InterfaceLanguage.h"
#include "app/start/MakerSite.h"
#include "app/start/SingleInstance.h"
#include "core/locale/Translators.h"
#include "project/settings/ApplicationSettings.h"
#include "components/blog/BlogServices.h"
#include "components/market/MarketSettingsOpener.h"
#include "components/text/RichTextWidget.h"
#include "generation/build/SiteBuild.h"
#include "model/component/TmsrlDataGeneric.h"
#include "project/account/AccountDialogs.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "widgets/imagepicker/ImagePickerServices.h"
#include "widgets/links/NamedUrls.h"
#include "wysiwyg/links/TmsrlLinkServices.h"
#include "wysiwyg/pageview/PastedComponents.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocalServer>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSocketNotifier>
#include <QtTest>

#include <unistd.h>

// Start-up of the program: the interface language, the named links, the
// registry of named actions and the single instance (two real processes).
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared; one ending in "_data" fills the table for
    // the slot of the same name, which then runs once per row.
    void languageChoice_data();
    void languageChoice();
    void emptyOneShotFileKeepsLanguage();
    void namedLinks_data();
    void namedLinks();
    void registryLookups();
    void secondInstanceIsTold();
    void secondStartSpeaksTheUsersLanguage_data();
    void secondStartSpeaksTheUsersLanguage();
    void qtOwnTextsSpeakTheInterfaceLanguage_data();
    void qtOwnTextsSpeakTheInterfaceLanguage();
    void staleSocketIsReplaced();
    void simultaneousStartsMakeOneEditor();
    void lockOfAnEndedInstanceIsTakenOver();
    void missingServiceStopsTheStart_data();
    void missingServiceStopsTheStart();
};

void TestStartup::languageChoice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QByteArray>("oneShot"); // "-" for no file
    QTest::addColumn<QString>("expected");
    // The expected list has the chosen language first and the others in the order the catalogues
    // were given (fr, de, en, it): choosing "it" gives it, fr, de, en.
    QTest::addColumn<QStringList>("supported");

    const QStringList fr = {"fr", "de", "en", "it"};
    QTest::newRow("stored") << "de" << "fr" << QByteArray("-") << "de" << QStringList{"de", "fr", "en", "it"};
    QTest::newRow("system when nothing stored") << "" << "fr" << QByteArray("-") << "fr" << fr;
    // Neither a stored language nor a catalogue for "us": the choice is English, not "fr", the
    // first catalogue of the list.
    QTest::newRow("system without catalogue") << "" << "us" << QByteArray("-") << "en"
                                              << QStringList{"en", "fr", "de", "it"};
    QTest::newRow("one-shot file wins") << "de" << "fr" << QByteArray("it") << "it"
                                        << QStringList{"it", "fr", "de", "en"};
    QTest::newRow("one-shot with line end") << "de" << "fr" << QByteArray("it\n") << "it"
                                            << QStringList{"it", "fr", "de", "en"};
    QTest::newRow("one-shot with CRLF and blanks") << "de" << "fr" << QByteArray(" it\r\n") << "it"
                                                   << QStringList{"it", "fr", "de", "en"};
    // An unknown code in the file still overrides the stored "de": the result is English, not the
    // stored language.
    QTest::newRow("one-shot without catalogue") << "de" << "fr" << QByteArray("xx") << "en"
                                                << QStringList{"en", "fr", "de", "it"};
    // The length 5 is needed: without it the array would end at the NUL, and the row would only
    // repeat the plain "it" case.
    QTest::newRow("one-shot stops at NUL") << "de" << "fr" << QByteArray("it\0de", 5) << "it"
                                           << QStringList{"it", "fr", "de", "en"};
    // The second line names a language that has a catalogue, so reading past the first line end
    // could change the result.
    QTest::newRow("only the first line, ten bytes") << "de" << "fr" << QByteArray("fr\nit\n") << "fr" << fr;
    QTest::newRow("stored without catalogue") << "pt" << "fr" << QByteArray("-") << "en"
                                              << QStringList{"en", "fr", "de", "it"};
}

void TestStartup::languageChoice()
{
    QFETCH(QString, stored);
    QFETCH(QString, system);
    QFETCH(QByteArray, oneShot);
    QFETCH(QString, expected);
    QFETCH(QStringList, supported);
    QTemporaryDir folder;
    const QString path = folder.filePath("initial_language");
    // The "-" rows leave the file out altogether; a file that exists but is empty is a case of its
    // own, in emptyOneShotFileKeepsLanguage().
    if (oneShot != "-") {
        // The file object lives only in this block: leaving it closes the file and flushes the
        // bytes before choose() reads the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(oneShot);
    }
    const InterfaceLanguage::Choice choice =
        InterfaceLanguage::choose({"fr", "de", "en", "it"}, stored, system, path);
    QCOMPARE(choice.language, expected);
    QCOMPARE(choice.supported, supported);
    // For the rows without a file this only shows that choose() did not create one.
    QVERIFY2(!QFile::exists(path), "the one-shot file is used once");
}

void TestStartup::emptyOneShotFileKeepsLanguage()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("initial_language");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty file is not taken for an unknown code, which would give English: the stored "fr"
    // stays. The system language is "en" here, so the answer can only come from the stored one.
    QCOMPARE(InterfaceLanguage::choose({"fr", "en"}, "fr", "en", path).language, QStringLiteral("fr"));
    QVERIFY(!QFile::exists(path));
}

void TestStartup::namedLinks_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    // The base ends in a slash while the test passes the site without one, so the slash has to be
    // added as the links are filled.
    const QString base = "http://127.0.0.1:9/";
    QTest::newRow("fr faq") << "fr" << "faq" << base + "tmsrl_12.html";
    QTest::newRow("en faq") << "en" << "faq" << base + "tmsrl_12_en.html";
    // Only French pages go without a suffix; German has no page of its own here and gets the "_en"
    // one, as Italian does below.
    QTest::newRow("de terms") << "de" << "terme_of_use" << base + "tmsrl_11_en.html";
    QTest::newRow("fr referencing") << "fr" << "how_referencing" << base + "tmsrl_16.html";
    QTest::newRow("en changes") << "en" << "version_changes" << base + "tmsrl_27_en.html";
    QTest::newRow("fr update changes") << "fr" << "version_changes_update"
                                       << base + "resources/tamsorel3-changes.html";
    QTest::newRow("corporate has no suffix") << "fr" << "corporate_site" << base;
    QTest::newRow("download page") << "it" << "download_page" << base + "tmsrl_1_en.html";
    QTest::newRow("download url equals page") << "fr" << "download_url" << base + "tmsrl_1.html";
}

void TestStartup::namedLinks()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QString, address);
    // namedUrl() reads what this call filled. Each row fills the links again for its own language,
    // so the rows do not depend on their order. Only texts are compared; nothing is fetched.
    MakerSite::fillNamedLinks("http://127.0.0.1:9", language);
    QCOMPARE(namedUrl(name), address);
}

void TestStartup::registryLookups()
{
    // The owner is declared first and so destroyed last: its actions outlive the registry and the
    // menu that point to them.
    QWidget owner;
    NamedActionRegistry registry;
    QVERIFY(!registry.action("page_properties"));
    // Asked twice on purpose: looking up an unknown name must not leave an entry behind, which the
    // count of 0 then confirms.
    QVERIFY(!registry.action("page_properties"));
    QCOMPARE(registry.nameCount(), 0);

    auto *first = new QAction("first", &owner);
    auto *second = new QAction("second", &owner);
    registry.registerAction("page_properties", first);
    // The same name again replaces the earlier action. Without a group given, no group comes into
    // being either.
    registry.registerAction("page_properties", second);
    QCOMPARE(registry.action("page_properties"), second);
    QCOMPARE(registry.groupCount(), 0);

    registry.registerAction("TmsrlDataImage", first, "components_class_v3");
    registry.registerAction("TmsrlDataText", second, "components_class_v3");
    // A group lists registrations, not distinct actions: the same action under another name
    // appears a second time, in the order of registering.
    registry.registerAction("again", first, "components_class_v3");
    QCOMPARE(registry.actionsOfGroup("components_class_v3"), (QList<QAction *>{first, second, first}));
    QVERIFY(registry.actionsOfGroup("none").isEmpty());
    // A null action is accepted without harm, and its name then answers like an unknown one.
    registry.registerAction("nothing", nullptr, "components_class_v3");
    QVERIFY(!registry.action("nothing"));

    QMenu menu;
    registry.addActionTo(&menu, "TmsrlDataText");
    // An unknown name adds nothing to the menu, so only the known action is found in it.
    registry.addActionTo(&menu, "unknown");
    QCOMPARE(menu.actions(), QList<QAction *>{second});
}

void TestStartup::secondInstanceIsTold()
{
    // The process number in the id keeps test runs going on side by side from talking to each
    // other's instances.
    const QString id = QStringLiteral("/application.PavolineTest%1").arg(QCoreApplication::applicationPid());
    QProcess first;
    // The helper's error output goes to the test's own, where it can be seen; its standard output
    // stays for the lines read below.
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QCoreApplication::applicationFilePath(), {"--instance", id, "serve"});
    QVERIFY(first.waitForStarted());
    // The second process may start only once the first one listens; sooner, it could find nobody
    // and answer "first".
    QVERIFY(first.waitForReadyRead(PAVOLINE_TEST_WAIT_MS));
    QCOMPARE(first.readLine().trimmed(), QByteArray("listening"));

    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {"--instance", id, "send"});
    QVERIFY(second.waitForFinished(PAVOLINE_TEST_WAIT_MS));
    // The "send" helper ends with 0 whether or not it reached anyone, so the words it prints are
    // what tells the two apart.
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("already started"));

    // The first instance received the message and kept running.
    QVERIFY(first.waitForReadyRead(PAVOLINE_TEST_WAIT_MS));
    QCOMPARE(first.readLine().trimmed(), QByteArray("received launch_web_editor"));
    QCOMPARE(first.state(), QProcess::Running);
    // The helper does not read the word: any input makes it quit.
    first.write("quit\n");
    QVERIFY(first.waitForFinished(PAVOLINE_TEST_WAIT_MS));

    // Nobody listens any more: a start goes on as the first instance.
    SingleInstance alone(id);
    QVERIFY(!alone.sendMessage("launch_web_editor", 500));
}

namespace {

// A data folder of its own for one case, with the stored interface language
// and the loaded catalogues put back as they were after it.
struct LanguageOfAUser
{
    QTemporaryDir data;
    // Members are initialised before the constructor's body runs, so this is read before the data
    // folder is changed.
    const QString before = ApplicationSettings::instance().applicationLanguage();
    LanguageOfAUser() { ApplicationSettings::setCustomDataFolder(data.path() + "/"); }
    ~LanguageOfAUser()
    {
        // The body runs before the members are destroyed, so the temporary folder still exists
        // while the language is put back.
        ApplicationSettings::instance().setApplicationLanguage(before);
        ApplicationSettings::setCustomDataFolder(QString());
        reloadTranslations({});
        // A fixed value, not a remembered one: "en" is what the cases after this one start from.
        setCurrentLanguage("en");
    }
};

} // namespace

void TestStartup::secondStartSpeaksTheUsersLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // The test writes no English catalogue, yet a whole sentence is expected and not the key
    // "application already started".
    QTest::newRow("English") << "en" << "Pavoline is already running. Switch to its window to go on working.";
    QTest::newRow("released catalogue") << "fr" << "Pavoline est déjà lancé.";
}

// A second start tells the user in words, not by the catalogue's key, and in
// the language the running program speaks; it leaves that program's settings
// as they were.
void TestStartup::secondStartSpeaksTheUsersLanguage()
{
    QFETCH(QString, stored);
    LanguageOfAUser user;
    ApplicationSettings &settings = ApplicationSettings::instance();
    QVERIFY(QDir().mkpath(ApplicationSettings::releasedLanguagesFolder()));
    // Written for the English row too: a French catalogue being there must not matter unless
    // French is the stored language.
    QVERIFY(makeCatalogue(ApplicationSettings::releasedLanguagesFolder() + "app_fr.qm", "fr",
                          {{"MainWindow", "application already started", "Pavoline est déjà lancé."}}));
    settings.setApplicationLanguage(stored);
    // QTEST compares with the row's column of that name, so "expected" is not fetched above.
    QTEST(InterfaceLanguage::alreadyRunningMessage(), "expected");
    QCOMPARE(settings.applicationLanguage(), stored);
}

void TestStartup::qtOwnTextsSpeakTheInterfaceLanguage_data()
{
    // What a translator wrote for "Paste" in the program's own "qt_"
    // catalogue, if anything.
    QTest::addColumn<QString>("translatorsPaste");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Qt's catalogue") << QString() << QStringList{"Copier", "Coller", "Tout sélectionner"};
    // The translator's catalogue holds "Paste" alone; the two other texts must still come from
    // Qt's own, so the lookup falls through text by text.
    QTest::newRow("translator's catalogue asked first")
        << QString("&Coller ici") << QStringList{"Copier", "Coller ici", "Tout sélectionner"};
}

// With the interface in French, Qt's own texts are French too: a text
// field's menu is Qt's, not the program's.
void TestStartup::qtOwnTextsSpeakTheInterfaceLanguage()
{
    QFETCH(QString, translatorsPaste);
    QFETCH(QStringList, expected);
    // Checked first, so that a machine without these files fails with the reason and not with a
    // puzzling menu comparison.
    QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm"),
             "Qt's translations (qt6-translations-l10n) are not installed");
    LanguageOfAUser user;
    ApplicationSettings &settings = ApplicationSettings::instance();
    const QString released = ApplicationSettings::releasedLanguagesFolder();
    QVERIFY(QDir().mkpath(released));
    // One entry is enough to give French a catalogue; by the rules languageChoice() checks, a
    // stored language without one gives way to English.
    QVERIFY(makeCatalogue(released + "app_fr.qm", "fr", {{"MainWindow", "Open", "Ouvrir"}}));
    if (!translatorsPaste.isEmpty())
        QVERIFY(makeCatalogue(released + "qt_fr.qm", "fr", {{"QLineEdit", "&Paste", translatorsPaste}}));
    settings.setApplicationLanguage("fr");
    // Must come before the menu is made: Qt translates the texts as it creates the actions.
    QCOMPARE(InterfaceLanguage::initialize(), QStringLiteral("fr"));

    QLineEdit field;
    // The caller owns this menu. Declared after the field, it is destroyed before it.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList shown;
    // The texts are reduced to their words: the mnemonic mark and the shortcut after the tab go,
    // so "&Coller\tCtrl+V" becomes "Coller".
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            shown << action->text().remove('&').section('\t', 0, 0);
    for (const QString &text : expected)
        QVERIFY2(shown.contains(text), qPrintable(shown.join(", ")));
}

void TestStartup::staleSocketIsReplaced()
{
    const QString id = QStringLiteral("/application.PavolineStale%1").arg(QCoreApplication::applicationPid());
    const QString name = SingleInstance::serverName(id);
    // A socket file left by a crashed instance.
    QProcess crashed;
    crashed.start(QCoreApplication::applicationFilePath(), {"--instance", id, "serve"});
    // The helper's first output is "listening", so any output means that its socket exists.
    QVERIFY(crashed.waitForReadyRead(PAVOLINE_TEST_WAIT_MS));
    // Killed, not asked to quit: no destructor runs in it, so nothing removes its socket file.
    crashed.kill();
    QVERIFY(crashed.waitForFinished(PAVOLINE_TEST_WAIT_MS));

    SingleInstance instance(id);
    // The file is there but nobody answers: the message must fail, and listen() must then get past
    // the old file, which would otherwise keep the address taken.
    QVERIFY(!instance.sendMessage("launch_web_editor", 500));
    QVERIFY(instance.listen());
    QVERIFY(instance.isListening());
    // The name ends in the user's number, so two users starting the program with the same id get
    // different sockets.
    QVERIFY(name.endsWith(QString::number(::getuid())));
}

// The next whole line a helper process writes; empty after the time-out.
static QByteArray nextLine(QProcess &process)
{
    // One deadline for the whole line: output arriving in pieces does not start the time again.
    QDeadlineTimer deadline(PAVOLINE_TEST_WAIT_MS);
    // Looked at before waiting, since two lines may have arrived together: the second is then
    // buffered already, and waiting for new output would only run into the time-out.
    while (!process.canReadLine() && !deadline.hasExpired()) {
        if (!process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
    }
    return process.readLine().trimmed();
}

void TestStartup::simultaneousStartsMakeOneEditor()
{
    // Two starts at the same moment, as the program makes them: exactly one
    // goes on as the editor, and the other one tells it and ends.
    for (int round = 0; round < 50; ++round) {
        // A new id each round, so that nothing an earlier round left behind can decide this one.
        const QString id = QStringLiteral("/application.PavolineTwin%1-%2").arg(QCoreApplication::applicationPid()).arg(round);
        QProcess starts[2];
        // Both are started before either is read, so that they really compete.
        for (QProcess &start : starts)
            start.start(QCoreApplication::applicationFilePath(), {"--instance", id, "start"});
        QByteArray roles[2];
        for (int i = 0; i < 2; ++i)
            roles[i] = nextLine(starts[i]);
        // True when exactly one is the editor: two editors fail here, and so does none at all.
        QVERIFY2((roles[0] == "editor") != (roles[1] == "editor"),
                 qPrintable(QStringLiteral("round %1: %2 / %3").arg(round).arg(roles[0], roles[1])));
        // With the roles "told" and "editor" this is 1, and 1 - editor gives 0, the process that
        // was told.
        const int editor = roles[0] == "editor" ? 0 : 1;
        QCOMPARE(roles[1 - editor], QByteArray("told"));
        QVERIFY(starts[1 - editor].waitForFinished(PAVOLINE_TEST_WAIT_MS));
        // The editor heard the second start.
        QCOMPARE(nextLine(starts[editor]), QByteArray("received launch_web_editor"));
        starts[editor].write("quit\n");
        QVERIFY(starts[editor].waitForFinished(PAVOLINE_TEST_WAIT_MS));
    }
}

void TestStartup::lockOfAnEndedInstanceIsTakenOver()
{
    const QString id = QStringLiteral("/application.PavolineEnded%1").arg(QCoreApplication::applicationPid());
    QProcess crashed;
    crashed.start(QCoreApplication::applicationFilePath(), {"--instance", id, "start"});
    QCOMPARE(nextLine(crashed), QByteArray("editor"));
    // Without this check the rest could pass with no lock left to take over.
    QVERIFY(QFileInfo::exists(SingleInstance(id).lockFilePath()));
    crashed.kill();
    QVERIFY(crashed.waitForFinished(PAVOLINE_TEST_WAIT_MS));

    // Its lock and socket are left behind; the next start is the editor.
    SingleInstance next(id);
    // The lock file still exists but its holder is dead: it must not count as a running editor,
    // nor may the start wait for an answer from it.
    QVERIFY(next.startOrTell("launch_web_editor", 500));
    QVERIFY(next.isListening());
}

// The helper processes of the single-instance tests.
static int runInstance(int argc, char **argv)
{
    // The roles: "start" does what the program does and goes on only as the editor, "send" tries
    // to deliver one message and ends, and any other ("serve") listens without asking first.
    QApplication app(argc, argv);
    const QString id = QString::fromLocal8Bit(argv[2]);
    const QByteArray role = argv[3];
    SingleInstance instance(id);
    // Lines end with Qt::endl, which also flushes: a line left in the buffer would keep the
    // waiting test from seeing it while the helper runs on.
    QTextStream out(stdout);
    if (role == "start") {
        if (!instance.startOrTell("launch_web_editor", 10000)) {
            out << "told" << Qt::endl;
            return 0;
        }
        out << "editor" << Qt::endl;
    } else if (role == "send") {
        out << (instance.sendMessage("launch_web_editor", 5000) ? "already started" : "first") << Qt::endl;
        return 0;
    }
    // A "start" that got this far is listening already. A failure here ends the helper without a
    // line, so the test's wait for "listening" fails.
    if (role != "start" && !instance.listen())
        return 2;
    QObject::connect(&instance, &SingleInstance::messageReceived, [&out](const QString &message) {
        out << "received " << message << Qt::endl;
    });
    // Descriptor 0 is standard input. It also becomes readable when the other end closes, so a
    // helper does not outlive a test that stopped early.
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    if (role != "start")
        out << "listening" << Qt::endl;
    return app.exec();
}

namespace {

// A service slot the start fills, and how a wrong start leaves it empty.
struct ServiceSlot
{
    // Compared with what ProgramServices::missing() returns and searched for in the message, so it
    // must match the program's own name for the service exactly.
    const char *name;
    void (*empty)();
};

// Each entry becomes a test row. The lambdas capture nothing, which lets them convert to the plain
// function pointer.
const ServiceSlot serviceSlots[] = {
    {"ShellTranslator", [] { ShellTranslator::install(nullptr); }},
    {"ShellDialogs", [] { ShellDialogs::install(nullptr); }},
    {"ShellPublishing", [] { ShellPublishing::install(nullptr); }},
    {"TmsrlLinkServices", [] { TmsrlLinkServices::setFileChooser({}); }},
    {"ImagePickerServices", [] { ImagePickerServices::setImageChooser({}); }},
    {"RichTextLinkDialog", [] { RichTextWidget::setLinkChooser({}); }},
    {"PastedComponents", [] { PastedComponents::setImageMaker({}); }},
    {"BlogServices", [] { BlogServices::setAuthenticator({}); }},
    {"MarketSettingsOpener", [] { MarketSettingsOpener::setRunner({}); }},
    {"AccountDialogs", [] { AccountDialogs::setInstance(nullptr); }},
};

// Everything the program's start installs. The link dialog and the image
// paste are installed as their libraries load, once: a row that emptied
// them gets a stand-in back.
void installAllServices()
{
    // Runs before and after each row, so these installers must bear being called repeatedly in one
    // process.
    ResourcesManagerDialog::registerServices();
    ProgramServices::install();
    installSiteBuild();
    // Only an empty slot is filled, so a chooser installed by its library stays in place.
    if (!RichTextWidget::hasLinkChooser())
        RichTextWidget::setLinkChooser([](QWidget *, HyperLink &, int, const QString &) { return false; });
    if (!PastedComponents::hasImageMaker())
        PastedComponents::setImageMaker(
            [](const InfoInsertion &, const QSize &) { return std::unique_ptr<TmsrlDataGeneric>(); });
}

} // namespace

void TestStartup::missingServiceStopsTheStart_data()
{
    QTest::addColumn<int>("slot");
    // The row carries the index, since the test needs both the name and the function that empties
    // the slot.
    for (int i = 0; i < int(std::size(serviceSlots)); ++i)
        QTest::newRow(serviceSlots[i].name) << i;
}

// The services the program installs at start-up: all there, the start goes
// on without a word; one left out, the user is told which and the start
// stops, rather than its commands doing nothing later.
void TestStartup::missingServiceStopsTheStart()
{
    QFETCH(int, slot);
    installAllServices();
    {
        // Each phase has its own answerer, so the count of questions starts at 0.
        ScriptedAnswerer answers;
        QCOMPARE(ProgramServices::missing(), QStringList());
        QVERIFY(ProgramServices::checkInstalled());
        QCOMPARE(answers.asked().size(), 0);
    }
    const QString name = QLatin1String(serviceSlots[slot].name);
    serviceSlots[slot].empty();
    {
        ScriptedAnswerer answers;
        // Exactly this one name: emptying a slot must not make another service count as missing.
        QCOMPARE(ProgramServices::missing(), QStringList{name});
        QVERIFY(!ProgramServices::checkInstalled());
        // The row that empties ShellDialogs expects the message too, so telling the user must not
        // depend on that slot.
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().at(0).icon, ModalQuestion::Critical);
        QVERIFY2(answers.asked().at(0).text.contains(name), qPrintable(answers.asked().at(0).text));
    }
    // The slots belong to the whole process: the next row counts on finding them filled.
    installAllServices();
    QCOMPARE(ProgramServices::missing(), QStringList());
}

int main(int argc, char **argv)
{
    // Decided before any application object is made: the helper creates its own, and a process may
    // have only one at a time.
    if (argc == 4 && QByteArray(argv[1]) == "--instance")
        return runInstance(argc, argv);
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
