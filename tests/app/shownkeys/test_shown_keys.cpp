// No text key reaches the screen without its English. The program is started
// in English on a site made from the model; every menu is opened, every
// command of the menus run (each window, dialog and message box it shows is
// read, its own buttons pressed once, then closed or cancelled), a component
// of every kind inserted (its inspector sheets, their buttons and its context
// menu read), the pages panel's context menu and its refusals shown. A shown
// text that is a catalogue key ("title", "tab:Images",
// "page_referenced_in_site"…) without English, a text asked for that the
// English catalogue does not hold, or a misspelt word, fails.
#include "InterfaceWalk.h"
#include "ProofreadWords.h"
#include "LookupSpy.h"
#include "TextKeys.h"

#include "app/mainwindow/MainWindow.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "core/locale/Translators.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using TextKeys::looksLikeKey;
using TextKeys::shownForm;

class TestShownKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyShownTextHasEnglish();

private:
    QTemporaryDir m_home;
    LookupSpy m_spy;
};

void TestShownKeys::initTestCase()
{
    QVERIFY(m_home.isValid());
    InterfaceWalk::prepareProgram(m_home.path(), QStringLiteral("reader"));
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    // In front of the catalogues: it hears every text asked for.
    QCoreApplication::installTranslator(&m_spy);
}

void TestShownKeys::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_spy);
    ShellDialogs::install(nullptr);
}

void TestShownKeys::everyShownTextHasEnglish()
{
    ShownTexts texts;
    ReadingAnswerer answers(&texts);
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 30000);
    InterfaceWalk::walk(window, texts);
    if (QTest::currentTestFailed())
        return;

    // The keys the program asked for, without English, that reached the screen.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(PAVOLINE_BIN_DIR "/datas/languages/app_en.qm")));
    QStringList shownKeys;
    const auto lookups = m_spy.lookups();
    for (const auto &lookup : lookups) {
        const QString &key = lookup.second;
        if (!looksLikeKey(key))
            continue;
        const QString translated = english.translate(lookup.first.toUtf8().constData(), key.toUtf8().constData());
        if (!translated.isEmpty())
            continue;
        const QRegularExpression form = shownForm(key);
        for (auto it = texts.texts().cbegin(); it != texts.texts().cend(); ++it) {
            if (form.match(it.key()).hasMatch()) {
                shownKeys << lookup.first + ": \"" + key + "\" (in " + it.value() + ")";
                break;
            }
        }
    }
    shownKeys.sort();
    // The reading reached the windows it should: the site properties, the
    // image library and the pages panel's refusal.
    QVERIFY2(texts.texts().size() > 500, qPrintable(QString::number(texts.texts().size())));
    QVERIFY(answers.asked > 10);
    for (const QString &key : std::as_const(shownKeys))
        qWarning().noquote() << "shown key:" << key;
    QVERIFY2(shownKeys.isEmpty(), qPrintable(QString::number(shownKeys.size()) + " keys shown"));

    // Nor did the program ask for a text the English catalogue does not hold:
    // a translator never sees it, and no one proofread it. (Qt's own classes
    // are Qt's catalogues' business; a kind's name is only probed for.)
    static const QRegularExpression qtOwnClass(QStringLiteral("^Q[A-Z]"));
    QStringList unlisted;
    for (const auto &lookup : lookups) {
        if (qtOwnClass.match(lookup.first).hasMatch() || lookup.second == QLatin1String("Component Name"))
            continue;
        if (english.translate(lookup.first.toUtf8().constData(), lookup.second.toUtf8().constData()).isEmpty())
            unlisted << lookup.first + ": \"" + lookup.second + '"';
    }
    unlisted.sort();
    for (const QString &text : std::as_const(unlisted))
        qWarning().noquote() << "not in the catalogue:" << text;
    QVERIFY2(unlisted.isEmpty(), qPrintable(QString::number(unlisted.size()) + " texts asked for are in no catalogue"));

    // Nor is any shown text misspelt, French, or named after another product.
    QStringList misspelt;
    for (auto it = texts.texts().cbegin(); it != texts.texts().cend(); ++it) {
        const QStringList words = ProofreadWords::wrongWordsIn(it.key());
        if (!words.isEmpty())
            misspelt << "\"" + it.key() + "\" (in " + it.value() + "): " + words.join(", ");
    }
    misspelt.sort();
    for (const QString &text : std::as_const(misspelt))
        qWarning().noquote() << "misspelt:" << text;
    QVERIFY2(misspelt.isEmpty(), qPrintable(QString::number(misspelt.size()) + " texts misspelt"));
}

QTEST_MAIN(TestShownKeys)
#include "test_shown_keys.moc"
