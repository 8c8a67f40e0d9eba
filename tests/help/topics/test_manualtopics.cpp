// The manual the build compiled, held against the program that opens it: the
// page each dialog's Help button asks for is a page of the manual, the
// contents reach every page and lead to no missing one, and the links and
// pictures of the pages resolve.
#include "ScriptedAnswerer.h"
#include "TopicRecorder.h"

#include "dialogs/preferences/AppPreferencesDialog.h"
#include "help/ManualCompiler.h"
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "publishing/account/UIChooseHost.h"
#include "publishing/account/UIWebSiteProperties.h"
#include "publishing/account/UIWebSitePropertiesForm.h"
#include "widgets/help/HelpTopics.h"

#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Serves both to list the manual's files and to build page addresses, so it must equal the
// namespace the manual was compiled with.
const QString manualNamespace = QStringLiteral("com.quorvel.pavoline.en");

QString installedCollection()
{
    return QStringLiteral(PAVOLINE_BIN_DIR) + QStringLiteral("/datas/doc/manual.qhc");
}

// One host in a catalogue, so that the account dialog knows a predefined host.
const char *hostCatalogue =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<host_config><host_items>\n"
    "  <p><enabled val=\"true\"/><code val=\"zeta\"/><code_category val=\"all\"/><display_name val=\"Zeta\"/>\n"
    "    <url_root_publication_server val=\"ftp://ftp.zeta.test\"/>\n"
    "    <url_root_internet_adress val=\"http://zeta.test/($login)\"/></p>\n"
    "</host_items></host_config>\n";

// Clicks the first Help button found in any button box of the dialog. QFAIL leaves only this
// helper, so the calling test goes on and then fails on its empty list of topics too.
void clickHelp(QWidget *dialog)
{
    const QList<QDialogButtonBox *> boxes = dialog->findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox *box : boxes) {
        // button() gives null for a box without a Help button, and the search then goes on to the
        // next box.
        if (QPushButton *help = box->button(QDialogButtonBox::Help)) {
            help->click();
            return;
        }
    }
    QFAIL("no Help button");
}

// Turns a bare file name into its address inside the compiled manual: "mail.html" becomes
// "en/mail.html" under the manual's namespace.
QUrl pageUrl(const QString &reference)
{
    return QUrl(QStringLiteral("qthelp://%1/en/%2").arg(manualNamespace, reference));
}

} // namespace

class TestManualTopics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Checked before the engine is made, so that a manual that was not built is reported by
        // its path.
        QVERIFY2(QFile::exists(installedCollection()), qPrintable(installedCollection()));
        m_engine = std::make_unique<QHelpEngine>(installedCollection());
        // Set before setupData(), which opens the collection, because the test is only meant to
        // read the installed manual.
        m_engine->setReadOnly(true);
        QVERIFY(m_engine->setupData());
        QVERIFY(m_engine->registeredDocumentations().contains(manualNamespace));
        // Pages are kept as bare file names, the form pageReference() and the contents test
        // compare with; pageUrl() rebuilds the full address.
        for (const QUrl &url : m_engine->files(manualNamespace, QString(), QStringLiteral("html")))
            m_pages.insert(url.fileName());
        // Guards the loops over m_pages: with an empty set they would check nothing and still
        // pass.
        QVERIFY(m_pages.size() > 30);

        QVERIFY(m_catalogueDir.isValid());
        QFile file(m_catalogueDir.filePath("host_config.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(hostCatalogue);
        // Closing flushes the text to disk before the catalogue is read back by its path.
        file.close();
        QVERIFY(m_catalogue.readFile(m_catalogueDir.filePath("host_config.xml")));
    }

    // Each Help button, clicked as the user clicks it, asks for a page that
    // the manual has, with a title.
    void helpButtonsOpenPagesOfTheManual_data()
    {
        // "tab" is the object name of a page of the account dialog and stays empty for the other
        // two. On the same tab wGeneral the host decides the topic: "custom" and no host lead to
        // general_manuelle, while "zeta", which the test catalogue knows, leads to generalauto.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("topic");
        QTest::newRow("preferences") << "preferences" << "" << "" << "tamsorel_settings";
        QTest::newRow("account, own FTP settings") << "account" << "custom" << "wGeneral" << "general_manuelle";
        QTest::newRow("account, no host yet") << "account" << "" << "wGeneral" << "general_manuelle";
        QTest::newRow("account, predefined host") << "account" << "zeta" << "wGeneral" << "generalauto";
        QTest::newRow("account, several sites") << "account" << "custom" << "wMultisite" << "multisite";
        QTest::newRow("account, database") << "account" << "custom" << "wDB" << "database";
        QTest::newRow("account, mail") << "account" << "custom" << "wMail" << "mail";
        QTest::newRow("host chooser") << "hosts" << "" << "" << "generalauto";
    }
    void helpButtonsOpenPagesOfTheManual()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, host);
        QFETCH(QString, tab);
        QFETCH(QString, topic);
        ScriptedAnswerer answers;
        // The recorder takes the place of the help service, so a click notes a topic instead of
        // opening a window. It is a local object, so the service is reset below before it goes out
        // of scope.
        TopicRecorder help;
        Help::setService(&help);
        if (dialog == QLatin1String("preferences")) {
            AppPreferencesDialog preferences(nullptr);
            clickHelp(&preferences);
        } else if (dialog == QLatin1String("account")) {
            PublicationSettings settings;
            settings.setHostCode(host);
            UIWebSiteProperties account(nullptr, QStringLiteral("account"), settings, &m_catalogue);
            QWidget *page = account.findChild<QWidget *>(tab);
            QVERIFY2(page, qPrintable(tab));
            // The topic follows the tab in front, so the tab is raised before Help is clicked:
            // with host "custom", wDB gives "database" and wMail gives "mail".
            account.form().twProperties->setCurrentWidget(page);
            clickHelp(&account);
        } else {
            UIChooseHost chooser(nullptr, QString(), &m_catalogue);
            clickHelp(&chooser);
        }
        Help::setService(nullptr);
        // Comparing the whole list also fails when a click asks for no topic or asks twice.
        QCOMPARE(help.topics, QStringList{topic});
        // The topic is turned into a file name by the compiler's own rule, so the test and the
        // build cannot disagree about it.
        const QString reference = ManualCompiler::pageReference(topic);
        QVERIFY2(m_pages.contains(reference), qPrintable(reference));
        QVERIFY2(!pageTitle(reference).isEmpty(), qPrintable(reference));
    }

    // Every topic the program names is a page; the program names topics only
    // through that list (or a host's own code, whose page comes with the host
    // catalogue), so a new literal topic cannot escape this test.
    void everyTopicOfTheProgramIsAPage()
    {
        for (const QString &topic : HelpTopics::all()) {
            const QString reference = ManualCompiler::pageReference(topic);
            QVERIFY2(m_pages.contains(reference), qPrintable(reference));
        }
        // Captures the argument up to the closing bracket before the semicolon. As the class
        // excludes only the semicolon, a call broken over several lines is matched too.
        static const QRegularExpression call(QStringLiteral("showTopic\\(([^;]*)\\);"));
        QStringList stray;
        QDirIterator it(QStringLiteral(PAVOLINE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The help service itself passes its caller's topic on.
            if (path.contains(QLatin1String("/src/help/")) || path.contains(QLatin1String("/src/widgets/help/")))
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = call.globalMatch(text); match.hasNext();) {
                const QString argument = match.next().captured(1).trimmed();
                // Three forms pass: a HelpTopics name, a variable called exactly "topic", and the
                // host's code. A literal such as showTopic("mail"); is captured with its quotes,
                // fits none of them and is listed as stray.
                if (!argument.startsWith(QLatin1String("HelpTopics::")) && argument != QLatin1String("topic")
                    && argument != QLatin1String("m_settings.hostCode()"))
                    stray << QStringLiteral("%1: %2").arg(path, argument);
            }
        }
        // Checked after the loop so that one run names every stray call with its file.
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
    }

    // The contents lead to every page of the manual and to nothing else; every
    // entry has a title; the first entry, the window's home page, is the index.
    void contentsListEveryPage()
    {
        QHelpContentModel *model = m_engine->contentModel();
        // The model builds its contents in the background; the spy is set up before the request so
        // that the signal cannot be missed.
        QSignalSpy created(model, &QHelpContentModel::contentsCreated);
        model->createContents(QStringLiteral("pavoline en"));
        QVERIFY(created.wait(20000));
        QSet<QString> listed;
        QStringList untitled;
        QStringList missing;
        // Walks the tree level by level. The invalid index stands for the root, and each entry
        // found is queued so that its own children are read later.
        QList<QModelIndex> pending{QModelIndex()};
        while (!pending.isEmpty()) {
            const QModelIndex parent = pending.takeFirst();
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                pending << index;
                QHelpContentItem *item = model->contentItemAt(index);
                QVERIFY(item);
                if (item->title().trimmed().isEmpty())
                    untitled << item->url().toString();
                // fileName() drops folder and fragment, so an entry pointing into the middle of a
                // page counts for that page, and several entries for one page count once.
                const QString reference = item->url().fileName();
                listed.insert(reference);
                // fileData() is empty for an address the manual does not hold.
                if (m_engine->fileData(item->url()).isEmpty())
                    missing << item->url().toString();
            }
        }
        QVERIFY2(untitled.isEmpty(), qPrintable(untitled.join(QLatin1Char(' '))));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
        // The difference names the pages no entry leads to. The equality further down adds the
        // other direction: an entry whose target is not one of the HTML pages.
        const QSet<QString> orphans = m_pages - listed;
        QVERIFY2(orphans.isEmpty(), qPrintable(QStringList(orphans.begin(), orphans.end()).join(QLatin1Char(' '))));
        QVERIFY(listed == m_pages);
        QCOMPARE(model->contentItemAt(model->index(0, 0))->url().fileName(), QStringLiteral("index.html"));
    }

    // Links between pages and pictures in pages all reach a file of the
    // manual, and every picture of the sources is shown by a page.
    void linksAndPicturesResolve()
    {
        // Names of the pictures met in pages, without their folder, to be compared with the
        // picture files of the sources.
        QSet<QString> shown;
        static const QRegularExpression target(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
        QStringList broken;
        for (const QString &page : std::as_const(m_pages)) {
            const QString html = QString::fromUtf8(m_engine->fileData(pageUrl(page)));
            for (auto match = target.globalMatch(html); match.hasNext();) {
                const QString value = match.next().captured(1);
                // Web and mail addresses lie outside the manual and cannot be looked up in it.
                if (value.startsWith(QLatin1String("http:")) || value.startsWith(QLatin1String("https:"))
                    || value.startsWith(QLatin1String("mailto:")))
                    continue;
                // Links are relative to the page that holds them: "images/a.png" on a page under
                // "en" becomes "en/images/a.png".
                const QUrl resolved = pageUrl(page).resolved(QUrl(value));
                QUrl file = resolved;
                // The lookup is for a file, so "faq.html#top" is checked as "faq.html"; whether
                // the anchor itself exists is not tested. A link made of a fragment alone resolves
                // to its own page.
                file.setFragment(QString());
                if (m_engine->fileData(file).isEmpty())
                    broken << QStringLiteral("%1 -> %2").arg(page, value);
                // "images/a.png" is stored as "a.png", the form entryList() returns below.
                if (value.endsWith(QLatin1String(".png")) && value.startsWith(QLatin1String("images/")))
                    shown.insert(value.mid(int(qstrlen("images/"))));
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
        const QStringList taken = QDir(QStringLiteral(PAVOLINE_SOURCE_DIR "/data/manual/en/images"))
                                      .entryList({QStringLiteral("*.png")}, QDir::Files);
        // An empty or wrong folder would make the check for unshown pictures pass without looking
        // at any.
        QVERIFY(taken.size() > 5);
        const QSet<QString> unshown = QSet<QString>(taken.begin(), taken.end()) - shown;
        QVERIFY2(unshown.isEmpty(), qPrintable(QStringList(unshown.begin(), unshown.end()).join(QLatin1Char(' '))));
    }

private:
    // Empty when the page is missing, has no title element or has only blanks in it, so one check
    // by the caller covers all three.
    QString pageTitle(const QString &reference) const
    {
        const QString html = QString::fromUtf8(m_engine->fileData(pageUrl(reference)));
        static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
        return title.match(html).captured(1).trimmed();
    }

    std::unique_ptr<QHelpEngine> m_engine;
    // File names of the HTML pages, filled once in initTestCase() and only read afterwards.
    QSet<QString> m_pages;
    QTemporaryDir m_catalogueDir;
    // The dialogs receive a pointer to this catalogue, so it lives as long as the test object and
    // outlasts them.
    HostConfig m_catalogue;
};

QTEST_MAIN(TestManualTopics)
#include "test_manualtopics.moc"
