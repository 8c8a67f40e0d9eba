// What the user reads while a site is published and restored is words, in
// English or in the chosen language, never a catalogue key. The program runs
// in English on a site from the model with a component of every kind; the
// site is published into a folder through the main window, then a zip that
// is not a site is restored. Every line of the publication's details, the
// texts of its labels as they changed, and every heading, message and log
// line of the failed restore are read. Then a French catalogue that
// translates one text is installed, as the translation editor releases it,
// and the interface switched to French: that text is French, every other
// text of the menus and toolbars is the English shown before, and the
// publication and the restore still show no key.
#include "FolderAccount.h"
#include "LookupSpy.h"
#include "NewcomerDialogs.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "TextKeys.h"

#include "CatalogueMaker.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/view/PageViewArea.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "core/locale/Translators.h"
#include "generation/build/SiteBuild.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QSet>
#include <QtTest>

namespace {

const QString login = QStringLiteral("writer");

// Every text the user read, with where it was read.
struct ReadTexts
{
    QList<QPair<QString, QString>> lines;
    // Whether the publication and the restore were seen to their end.
    bool publicationEnded = false;
    bool restoreEnded = false;
    void add(const QString &text, const QString &where)
    {
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString t = TextKeys::plain(line);
            if (!t.isEmpty())
                lines.append({t, where});
        }
    }
};

// The publication's window, run to its end as the user waits for it, read
// as it goes (its labels) and at the end (its details).
ScriptedAnswerer::Handler readPublication(ReadTexts &read)
{
    return [&read](const ModalQuestion &question) -> ModalAnswer {
        auto *publisher = qobject_cast<UIPublisher *>(question.dialog);
        if (!publisher)
            return {};
        QObject context;
        if (PublisherThread *thread = publisher->publisherThread()) {
            QObject::connect(thread, &PublisherThread::generationProgress, &context,
                             [&read](const QString &text, int, int) { read.add(text, "publication label"); });
            QObject::connect(thread, &PublisherThread::informations, &context,
                             [&read](const QString &text) { read.add(text, "publication label"); });
            QObject::connect(thread, &PublisherThread::generalInformations, &context,
                             [&read](const QString &text) { read.add(text, "publication heading"); });
        }
        read.publicationEnded = QTest::qWaitFor([publisher] { return publisher->isFinished(); }, 120000);
        read.add(publisher->console()->toPlainText(), "publication details");
        read.add(publisher->informationLabel()->text(), "publication result");
        read.add(publisher->currentFileLabel()->text(), "publication label");
        read.add(publisher->windowTitle(), "publication title");
        return {QDialog::Accepted, {}, {}};
    };
}

// Every message box the program shows during a run, read and answered with
// its default.
class QuestionReader : public ModalAnswerer
{
public:
    explicit QuestionReader(ReadTexts &read, ModalAnswerer *next)
        : m_read(read)
        , m_next(next)
    {
    }
    ModalAnswer answer(const ModalQuestion &question) override
    {
        if (question.kind == ModalQuestion::Message) {
            m_read.add(question.title, "message heading");
            m_read.add(question.text, "message");
            m_read.add(question.informativeText, "message");
        }
        return m_next->answer(question);
    }

private:
    ReadTexts &m_read;
    ModalAnswerer *m_next;
};

// The restore window run to its end on an archive that holds no site.
ScriptedAnswerer::Handler readRestore(ReadTexts &read)
{
    return [&read](const ModalQuestion &question) -> ModalAnswer {
        QDialog *dialog = question.dialog;
        if (!dialog)
            return {};
        // The run has ended when the state's picture is the result's (a
        // moving one while it runs), whatever words the catalogue gives it.
        auto *state = dialog->findChild<QLabel *>("lState");
        auto *stateLogo = dialog->findChild<QLabel *>("lStateLogo");
        if (stateLogo)
            read.restoreEnded = QTest::qWaitFor([stateLogo] { return !stateLogo->pixmap().isNull(); }, 60000);
        if (state)
            read.add(state->text(), "restore state");
        if (auto *log = dialog->findChild<QTextEdit *>("teLog"))
            read.add(log->toPlainText(), "restore log");
        read.add(dialog->windowTitle(), "restore title");
        return {QDialog::Rejected, {}, {}};
    };
}

// The keys the program asked for that the user read as such. A key whose
// English is the key itself ("price") is English already.
QStringList keysRead(const LookupSpy &spy, const ReadTexts &read, const QTranslator &english)
{
    QStringList found;
    const auto lookups = spy.lookups();
    for (const auto &lookup : lookups) {
        const QString &key = lookup.second;
        if (!TextKeys::looksLikeKey(key))
            continue;
        if (english.translate(lookup.first.toUtf8().constData(), key.toUtf8().constData()) == key)
            continue;
        const QRegularExpression form = TextKeys::shownForm(key);
        for (const auto &line : read.lines) {
            if (form.match(line.first).hasMatch()) {
                found << lookup.first + ": \"" + key + "\" read as \"" + line.first + "\" (" + line.second + ")";
                break;
            }
        }
    }
    found.sort();
    return found;
}

// The texts of the menus and the main toolbar, by action name.
QMap<QString, QString> commandTexts(MainWindow &window)
{
    QMap<QString, QString> texts;
    const std::function<void(QMenu *)> collect = [&](QMenu *menu) {
        emit menu->aboutToShow();
        texts.insert(menu->objectName() + "#title", TextKeys::plain(menu->title()));
        for (QAction *action : menu->actions()) {
            if (action->menu())
                collect(action->menu());
            else if (!action->isSeparator() && !action->objectName().isEmpty())
                texts.insert(action->objectName(), TextKeys::plain(action->text()));
        }
    };
    for (QAction *top : window.menuBar()->actions())
        if (top->menu())
            collect(top->menu());
    for (QToolBar *bar : window.findChildren<QToolBar *>())
        for (QAction *action : bar->actions())
            if (!action->isSeparator() && !action->objectName().isEmpty())
                texts.insert(action->objectName() + "#tool", TextKeys::plain(action->toolTip()));
    return texts;
}

// A menu's text as the manual names it: without its mnemonic mark and the
// ellipsis of a command that opens a window.
QString menuName(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    text.remove(mnemonic);
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    text.remove(QRegularExpression(QStringLiteral("[\\s.…]+$")));
    return text.trimmed();
}

// The manual's pages hold their markup as text: "&lt;b&gt;Name&lt;/b&gt;".
QString manualText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    for (int pass = 0; pass < 2; ++pass) {
        text.replace(QLatin1String("&lt;"), QLatin1String("<"));
        text.replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\""));
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    return text;
}

} // namespace

class TestShownWords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void publicationAndRestoreShowWords();
    void menusHaveTheirOwnMnemonic();
    void manualMenuPathsAreOnTheMenuBar();
    void oneTranslatedTextAmongEnglish();
    void pseudoLanguageReachesEveryCommand();

private:
    // Publishes the open site, then restores a zip that holds no site,
    // reading what the user reads.
    void publishAndRestore(ReadTexts &read);

    QTemporaryDir m_home;
    LookupSpy m_spy;
    QTranslator m_english;
    std::unique_ptr<MainWindow> m_window;
    QMap<QString, QString> m_englishCommands;
};

void TestShownWords::initTestCase()
{
    QVERIFY(m_home.isValid());
    ApplicationSettings::setCustomDataFolder(m_home.path() + "/data");
    TestTools::useQuietBrowser(m_home.path());
    installSiteBuild();
    ProgramServices::install();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(login));
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    QVERIFY(m_english.load(QStringLiteral(PAVOLINE_BIN_DIR "/datas/languages/app_en.qm")));
    QCoreApplication::installTranslator(&m_spy);

    ScriptedAnswerer answers;
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1280, 800);
    m_window->show();
    // The tests check what was opened; the questions asked are listed either way.
    (void)QTest::qWaitFor([this] { return m_window->project()->hasOpenSite()
                                    && !m_window->project()->currentPageId().isEmpty(); }, 60000);
    for (const ModalQuestion &question : answers.asked())
        qWarning().noquote() << "asked at start:" << question.id << question.title << question.text;
    QVERIFY(m_window->project()->hasOpenSite() && !m_window->project()->currentPageId().isEmpty());
    ProgramServices::install();

    // A component of every kind on the home page, saved.
    for (QAction *action : m_window->form().menuInsertion->actions()) {
        if (action->data().toString().isEmpty())
            continue;
        action->trigger();
        QTest::qWait(20);
    }
    QVERIFY(m_window->project()->save());
    QVERIFY(FolderAccount::publishInto(login, m_home.path() + "/published", m_window.get()));
}

void TestShownWords::cleanupTestCase()
{
    m_window.reset();
    QCoreApplication::removeTranslator(&m_spy);
    ShellDialogs::install(nullptr);
}

void TestShownWords::publishAndRestore(ReadTexts &read)
{
    {
        ScriptedAnswerer answers;
        QuestionReader reader(read, &answers);
        ModalSeam::setAnswerer(&reader);
        answers.push(readPublication(read));
        m_window->webSynchronization();
        QTRY_VERIFY_WITH_TIMEOUT(answers.pending() == 0, 120000);
        ModalSeam::setAnswerer(&answers);
    }
    QVERIFY(read.publicationEnded);
    QVERIFY2(read.lines.size() > 10, qPrintable(QString::number(read.lines.size())));

    const QString archive = m_home.path() + "/notasite.zip";
    const QString script = "import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                           "z.writestr('holiday/readme.txt','not a site')\nz.close()";
    QVERIFY(TestTools::run(TestTools::python3(), {"-c", script, archive}).exitCode == 0);
    {
        ScriptedAnswerer answers;
        QuestionReader reader(read, &answers);
        ModalSeam::setAnswerer(&reader);
        answers.pushFiles({archive});
        answers.pushCode(QDialogButtonBox::Yes); // the current site is replaced
        answers.push(readRestore(read));
        m_window->on_aRestoreWebSite_triggered();
        ModalSeam::setAnswerer(&answers);
    }
    QVERIFY(read.restoreEnded);
    QVERIFY(m_window->project()->hasOpenSite());
}

void TestShownWords::publicationAndRestoreShowWords()
{
    m_englishCommands = commandTexts(*m_window);
    ReadTexts read;
    publishAndRestore(read);
    const QStringList keys = keysRead(m_spy, read, m_english);
    for (const QString &key : keys)
        qWarning().noquote() << "key read:" << key;
    QVERIFY2(keys.isEmpty(), qPrintable(QString::number(keys.size()) + " keys read"));
    // The restore said why it failed, in words.
    bool refused = false;
    for (const auto &line : read.lines)
        refused = refused || line.first.contains(QLatin1String("does not hold a site"));
    QVERIFY(refused);
}

void TestShownWords::oneTranslatedTextAmongEnglish()
{
    QVERIFY(!m_englishCommands.isEmpty());
    // Released as the translation editor releases it: into the user's own
    // catalogues, with one text translated.
    const QString released = ApplicationSettings::releasedLanguagesFolder();
    QVERIFY(QDir().mkpath(released));
    QVERIFY(makeCatalogue(released + "app_fr.qm", "fr",
                          {{"MainWindowClass", "menu_Save page", "Enregistrer la page"}}));
    m_window->retranslateApplication(QStringLiteral("fr"));
    QCOMPARE(currentLanguage(), QStringLiteral("fr"));
    QCOMPARE(ApplicationSettings::instance().applicationLanguage(), QStringLiteral("fr"));
    // The spy goes back in front of the catalogues just installed.
    QCoreApplication::removeTranslator(&m_spy);
    QCoreApplication::installTranslator(&m_spy);

    const QMap<QString, QString> french = commandTexts(*m_window);
    QCOMPARE(french.value("actionSave_page"), QStringLiteral("Enregistrer la page"));
    QStringList changed;
    for (auto it = m_englishCommands.cbegin(); it != m_englishCommands.cend(); ++it)
        if (it.key() != QLatin1String("actionSave_page") && french.value(it.key()) != it.value())
            changed << it.key() + ": \"" + it.value() + "\" became \"" + french.value(it.key()) + "\"";
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));

    ReadTexts read;
    publishAndRestore(read);
    const QStringList keys = keysRead(m_spy, read, m_english);
    for (const QString &key : keys)
        qWarning().noquote() << "key read:" << key;
    QVERIFY2(keys.isEmpty(), qPrintable(QString::number(keys.size()) + " keys read"));
}

// The program switched at run time to a language whose catalogue wraps
// every English text: every menu, command and tool tip of the main window
// is renamed (none keeps the English it was made with), the undo history's
// steps included.
void TestShownWords::pseudoLanguageReachesEveryCommand()
{
    const QString released = ApplicationSettings::releasedLanguagesFolder();
    QVERIFY(QDir().mkpath(released));
    const QList<CatalogueEntry> entries =
        wrappedCatalogue(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../data/languages"));
    QVERIFY(entries.size() > 1000);
    QVERIFY(makeCatalogue(released + "app_fr.qm", "fr", entries));
    m_window->retranslateApplication(QStringLiteral("fr"));
    QCoreApplication::removeTranslator(&m_spy);
    QCoreApplication::installTranslator(&m_spy);
    QStringList english;
    const QMap<QString, QString> shown = commandTexts(*m_window);
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        // Undo and redo name the last step of the history made before the
        // change, in the new language too.
        if (holdsUnwrappedWords(it.value()))
            english << it.key() + ": " + it.value();
    }
    // Qt's standard buttons, as the program's dialogs show them.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close
                             | QDialogButtonBox::Help | QDialogButtonBox::Yes | QDialogButtonBox::No);
    for (QAbstractButton *button : buttons.buttons())
        if (holdsUnwrappedWords(button->text()))
            english << "button: " + button->text();
    QVERIFY2(english.isEmpty(), qPrintable(english.join('\n')));
}

QTEST_MAIN(TestShownWords)
// The manual's menu paths ("File, New site") and its list of the menus name
// menus and commands of the menu bar as it is on screen: the first step of a
// path that names a menu, and every later step, is there.
void TestShownWords::manualMenuPathsAreOnTheMenuBar()
{
    // Each menu of the bar (and sub-menu), by its name, with its commands.
    QMap<QString, QSet<QString>> items;
    const std::function<void(QMenu *)> collect = [&](QMenu *menu) {
        emit menu->aboutToShow();
        QSet<QString> &names = items[menuName(menu->title())];
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            names.insert(menuName(action->text()));
            if (action->menu())
                collect(action->menu());
        }
    };
    QStringList titles;
    for (QAction *top : m_window->menuBar()->actions()) {
        if (top->menu() && top->isVisible()) {
            titles << menuName(top->menu()->title());
            collect(top->menu());
        }
    }
    QVERIFY(titles.size() >= 8);
    // The Edit menu of a site with several languages also holds the copy of
    // another language's texts (this site has one language).
    if (QAction *transfer = m_window->form().graphicsView->languageTransferAction())
        items[menuName(m_window->form().menuEdition->title())].insert(menuName(transfer->text()));

    const QDir manual(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../data/manual/en"));
    const QStringList pages = manual.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QVERIFY(pages.size() > 30);
    static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
    // An item of the list of the menus: "<li><b>Menu</b>: ... <b>Command</b> ...".
    static const QRegularExpression menuItem(QStringLiteral("<li><b>([^<]*)</b>:(.*?)</li>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression menusHeading(QStringLiteral("<h3>The menus</h3>\\s*<ul>(.*?)</ul>"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    QStringList wrong;
    for (const QString &page : pages) {
        const QString text = manualText(manual.filePath(page));
        for (const QRegularExpressionMatch &m : bold.globalMatch(text)) {
            const QStringList steps = menuName(m.captured(1)).split(QLatin1String(", "));
            if (steps.size() < 2 || !titles.contains(steps.first()))
                continue;
            for (qsizetype i = 1; i < steps.size(); ++i) {
                if (!items.value(steps.at(i - 1)).contains(steps.at(i))) {
                    wrong << page + ": " + m.captured(1);
                    break;
                }
            }
        }
        const QRegularExpressionMatch list = menusHeading.match(text);
        if (!list.hasMatch())
            continue;
        for (const QRegularExpressionMatch &item : menuItem.globalMatch(list.captured(1))) {
            const QString menu = menuName(item.captured(1));
            if (!titles.contains(menu)) {
                wrong << page + ": menu " + menu;
                continue;
            }
            for (const QRegularExpressionMatch &command : bold.globalMatch(item.captured(2)))
                if (!items.value(menu).contains(menuName(command.captured(1))))
                    wrong << page + ": " + menu + ", " + command.captured(1);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable("not on the menu bar: " + wrong.join(" | ")));
}

// Each menu of the menu bar opens from the keyboard with a letter of its own.
void TestShownWords::menusHaveTheirOwnMnemonic()
{
    QSet<QChar> taken;
    for (QAction *top : m_window->menuBar()->actions()) {
        if (!top->menu() || !top->isVisible())
            continue;
        const QString title = top->menu()->title();
        const qsizetype mark = title.indexOf(QLatin1Char('&'));
        QVERIFY2(mark >= 0 && mark + 1 < title.size() && title.at(mark + 1).isLetter(), qPrintable(title));
        const QChar letter = title.at(mark + 1).toLower();
        QVERIFY2(!taken.contains(letter), qPrintable(title));
        taken.insert(letter);
    }
    QVERIFY(taken.size() >= 8);
}

#include "test_shown_words.moc"
