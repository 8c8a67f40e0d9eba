/*
 * Checks how catalogues are loaded, installed, replaced and consulted, both for the current
 * language and for a language named in the call. Catalogues are compiled once into a temporary
 * folder, and before each test the supported languages, the fallback, the loaded files and the
 * current language are set back to the same state. Tests may therefore change that shared state
 * freely, but one that rewrites a catalogue file has to write it back. The last two tests
 * translate from inside a language change and from a second thread during reloads. One result is
 * taken in main() before the application exists and handed to the test object.
 */
#include "core/locale/Translators.h"

#include "CatalogueMaker.h"

#include <QCoreApplication>
#include <QThread>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

class TestTranslators : public QObject
{
    Q_OBJECT
public:
    explicit TestTranslators(bool loadedWithoutApplication)
        : m_loadedWithoutApplication(loadedWithoutApplication)
    {
    }

private slots:
    void initTestCase();
    void init();
    void nothingLoadsBeforeTheApplication();
    void translationIntoAnyLoadedLanguage_data();
    void translationIntoAnyLoadedLanguage();
    void fallbackLanguageServesLanguagesWithoutCatalogue();
    void currentLanguageInstallsItsTranslators();
    void languagesOfCatalogueFiles();
    void unreadableCatalogueIsSkipped();
    void reloadReplacesTheCatalogues();
    void windowsTranslateWhileTheLanguageChanges();
    void workerTranslatesWhileTheCataloguesReload();

private:
    // Builds full file names as well as the unfinished prefixes, such as "app_", to which the
    // loader adds language and suffix.
    QString prefix(const QString &name) const { return m_dir.path() + "/" + name; }

    // Recorded in main(), because by the time a test slot runs the application already exists.
    bool m_loadedWithoutApplication;
    QTemporaryDir m_dir;
};

// Each entry has a part to play: "Close" exists only in French, "Save" only in English, and "Home"
// in two French files with different texts. The German file lies on disk but German is not among
// the supported languages.
void TestTranslators::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(makeCatalogue(prefix("app_fr.qm"), "fr",
                          {{"Menu", "Open", "Ouvrir"},
                           {"Menu", "Close", "Fermer"},
                           {"Site", "Home", "Accueil (app)"}}));
    QVERIFY(makeCatalogue(prefix("web_fr.qm"), "fr", {{"Site", "Home", "Accueil"}}));
    QVERIFY(makeCatalogue(prefix("app_en.qm"), "en",
                          {{"Menu", "Open", "Open…"}, {"Menu", "Save", "Save…"}}));
    QVERIFY(makeCatalogue(prefix("app_de.qm"), "de", {{"Menu", "Open", "Öffnen"}}));
}

// Runs before each test function and each data row, which undoes any change of fallback, languages
// or loaded files made by the one before.
void TestTranslators::init()
{
    setSupportedLanguages({"fr", "en"});
    setFallbackLanguage("en");
    // The order of the prefixes matters: "web_" is loaded after "app_", so its text for "Home" is
    // the one found first.
    QVERIFY(reloadTranslations({prefix("app_"), prefix("web_")}));
    QVERIFY(setCurrentLanguage("en"));
}

void TestTranslators::nothingLoadsBeforeTheApplication()
{
    QVERIFY(!m_loadedWithoutApplication);
}

void TestTranslators::translationIntoAnyLoadedLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("own catalogue") << "fr" << QByteArray("Menu") << QByteArray("Open") << "Ouvrir";
    QTest::newRow("last loaded catalogue asked first")
        << "fr" << QByteArray("Site") << QByteArray("Home") << "Accueil";
    QTest::newRow("miss ends in English") << "fr" << QByteArray("Menu") << QByteArray("Save") << "Save…";
    QTest::newRow("English") << "en" << QByteArray("Menu") << QByteArray("Open") << "Open…";
    // The byte 0xE9 alone is not valid UTF-8; getting "é" back shows that an untranslated source
    // is read as Latin-1.
    QTest::newRow("nowhere: source as it is")
        << "fr" << QByteArray("Menu") << QByteArray("Caf\xe9") << QString::fromUtf8("Café");
    // Languages need not be current: de is not installed and not supported.
    QTest::newRow("not supported, not loaded") << "de" << QByteArray("Menu") << QByteArray("Open")
                                               << "Open…";
}

void TestTranslators::translationIntoAnyLoadedLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, expected);
    QCOMPARE(translateForLanguage(context.constData(), source.constData(), language), expected);
}

void TestTranslators::fallbackLanguageServesLanguagesWithoutCatalogue()
{
    // No need to set English back here, as init() does so before the next test.
    setFallbackLanguage("fr");
    QCOMPARE(translateForLanguage("Menu", "Close", "it"), QString("Fermer"));
    // Not in the fallback's catalogues either: English.
    QCOMPARE(translateForLanguage("Menu", "Save", "it"), QString("Save…"));
    // A language with catalogues is never sent to the fallback.
    QCOMPARE(translateForLanguage("Menu", "Close", "en"), QString("Close"));
}

void TestTranslators::currentLanguageInstallsItsTranslators()
{
    QCOMPARE(currentLanguage(), QString("en"));
    QCOMPARE(translateText("Menu", "Open"), QString("Open…"));
    QVERIFY(setCurrentLanguage("fr"));
    QCOMPARE(currentLanguage(), QString("fr"));
    QCOMPARE(translateText("Menu", "Open"), QString("Ouvrir"));
    QCOMPARE(translateText("Site", "Home"), QString("Accueil"));
    // A text the French catalogue lacks shows its English, not its key.
    QCOMPARE(translateText("Menu", "Save"), QString("Save…"));
    // A language without catalogue shows English throughout.
    QVERIFY(setCurrentLanguage("it"));
    QCOMPARE(translateText("Menu", "Open"), QString("Open…"));
    // Back to English: nothing of French is left installed.
    QVERIFY(setCurrentLanguage("en"));
    // "Home" is only in the French catalogues, so a French translator left installed would answer
    // "Accueil" here.
    QCOMPARE(translateText("Site", "Home"), QString("Home"));
}

void TestTranslators::languagesOfCatalogueFiles()
{
    QTemporaryDir dir;
    // The files are empty, since languages are found by file name alone. "app_pt.BR.qm" counts as
    // "pt", while the ".ts" file and the name that merely contains "app_" are passed over.
    for (const char *name : {"app_fr.qm", "app_de.qm", "app_pt.BR.qm", "app_en.qm", "web_it.qm",
                             "app_es.ts", "xapp_nl.qm"}) {
        QFile f(dir.path() + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The result is sorted, unlike the order in which the files were made.
    QCOMPARE(availableLanguages(dir.path(), "app_"), QStringList({"de", "en", "fr", "pt"}));
    QCOMPARE(availableLanguages(dir.path(), "web_"), QStringList({"it"}));
    // A folder that does not exist gives an empty list, not an error.
    QCOMPARE(availableLanguages(dir.path() + "/missing", "app_"), QStringList());
}

void TestTranslators::unreadableCatalogueIsSkipped()
{
    QFile broken(prefix("bad_fr.qm"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a catalogue");
    broken.close();
    // Loading succeeds although the French file is garbage and the Dutch one does not exist. It
    // also adds to what is loaded: the French catalogues from init() still answer below.
    QVERIFY(loadTranslations(prefix("bad_"), {"fr", "nl"}));
    QCOMPARE(translateForLanguage("Menu", "Open", "fr"), QString("Ouvrir"));
    // Nothing registered for nl: the fallback answers.
    QCOMPARE(translateForLanguage("Menu", "Open", "nl"), QString("Open…"));
}

void TestTranslators::reloadReplacesTheCatalogues()
{
    QVERIFY(setCurrentLanguage("fr"));
    QCOMPARE(translateText("Menu", "Open"), QString("Ouvrir"));
    // Replaced by rename while the old one is loaded (and mapped).
    QVERIFY(makeCatalogue(prefix("app_fr.qm"), "fr", {{"Menu", "Open", "Ouvrir…"}}));
    // A new file on disk changes nothing by itself; the loaded catalogue goes on answering until a
    // reload.
    QCOMPARE(translateText("Menu", "Open"), QString("Ouvrir"));
    setSupportedLanguages({"fr"});
    QVERIFY(reloadTranslations({prefix("app_")}));
    // Reloading installs nothing until the language is set again.
    QCOMPARE(translateText("Menu", "Open"), QString("Open"));
    QVERIFY(setCurrentLanguage("fr"));
    QCOMPARE(translateText("Menu", "Open"), QString("Ouvrir…"));
    // The new French file lacks "Home", and "web_" was left out of this reload, so its earlier
    // text must not survive.
    QCOMPARE(translateForLanguage("Site", "Home", "fr"), QString("Home"));
    // en is no longer supported, so it was not loaded.
    QCOMPARE(translateForLanguage("Menu", "Save", "en"), QString("Save"));
    // initTestCase() runs only once, so the first version of the file has to be written back for
    // the tests that follow.
    QVERIFY(makeCatalogue(prefix("app_fr.qm"), "fr",
                          {{"Menu", "Open", "Ouvrir"},
                           {"Menu", "Close", "Fermer"},
                           {"Site", "Home", "Accueil (app)"}}));
}

namespace {

// Translates into French each time the application tells of a new language,
// as a window retranslating its labels does.
class LanguageChangeListener : public QObject
{
public:
    // One entry for each language change event, as text and current language, for instance
    // "Ouvrir/fr".
    QStringList seen;

protected:
    // Calls back into the translation code while the language change is still under way, so a lock
    // held there during installation would block this thread on itself. Passing on the base result
    // lets the event reach its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            seen << translateForLanguage("Menu", "Open", "fr") + QLatin1Char('/') + currentLanguage();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TestTranslators::windowsTranslateWhileTheLanguageChanges()
{
    LanguageChangeListener listener;
    QCoreApplication::instance()->installEventFilter(&listener);
    // The change is told while the translators are being installed: it must
    // not wait for itself.
    QVERIFY(setCurrentLanguage("fr"));
    QCoreApplication::instance()->removeEventFilter(&listener);
    QVERIFY(!listener.seen.isEmpty());
    // Installing several translators can send several events, so only the last entry is checked:
    // by then the current language must already read "fr".
    QCOMPARE(listener.seen.last(), QString("Ouvrir/fr"));
    QCOMPARE(translateText("Menu", "Open"), QString("Ouvrir"));
}

void TestTranslators::workerTranslatesWhileTheCataloguesReload()
{
    // A build in a worker goes on translating while the user changes the
    // interface language: every answer is one catalogue's or the source.
    std::atomic<bool> stop{false};
    // Counted in the worker and checked after it ends, because Qt Test's checks leave only the
    // function they stand in, here the lambda.
    std::atomic<int> wrong{0};
    std::atomic<int> asked{0};
    QThread *worker = QThread::create([&] {
        while (!stop) {
            const QString text = translateForLanguage("Menu", "Open", "fr");
            // These are the valid answers: French loaded, only English loaded, or nothing loaded
            // at that moment of a reload.
            if (text != QLatin1String("Ouvrir") && text != QLatin1String("Open…") && text != QLatin1String("Open"))
                ++wrong;
            ++asked;
        }
    });
    worker->start();
    // Runs at least 200 rounds and goes on until the worker has asked 1000 times, so a slow thread
    // start can't leave the overlap untested. The limit in the body ends the loop if the worker
    // makes no progress.
    for (int round = 0; round < 200 || asked < 1000; ++round) {
        QVERIFY(reloadTranslations({prefix("app_"), prefix("web_")}));
        // Even rounds install English and odd ones French, so translators are swapped while the
        // worker reads.
        QVERIFY(setCurrentLanguage(round % 2 ? "fr" : "en"));
        if (round > 100000)
            break;
    }
    // The order counts: the flag ends the worker's loop, wait() returns once the thread has
    // finished, and only then may its object be deleted.
    stop = true;
    worker->wait();
    delete worker;
    QCOMPARE(wrong.load(), 0);
    // French is asked for by name, so the answer does not depend on which language the last round
    // left current.
    QCOMPARE(translateForLanguage("Menu", "Open", "fr"), QString("Ouvrir"));
}

int main(int argc, char **argv)
{
    // Must stay above the application's construction, as the test is about a load attempted
    // without one.
    const bool loadedWithoutApplication = loadTranslations("/nonexistent/app_", {"fr"});
    QCoreApplication app(argc, argv);
    TestTranslators test(loadedWithoutApplication);
    return QTest::qExec(&test, argc, argv);
}

#include "test_translators.moc"
