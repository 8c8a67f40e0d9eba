// A translated interface is translated everywhere. The program's catalogue is
// released as a language whose every text is its English wrapped as
// "⟦English⟧"; a text shown without the marks was never asked of a
// catalogue, or was asked once and kept after the language changed. The
// program is started in that language, and, apart, started in English with a
// component of every kind and undo steps made, then switched to it while it
// runs. Each time every window, menu, sheet and message box is walked, and
// each plural message is asked in every form; the site is published into a
// folder whose places someone else's files hold, and to a server that drops
// the connection when the files sent are checked; a site is opened slowly
// enough for the progress box to tell the time left, as it is and as a new
// site's refresh; after the switch each step of the undo history is read from the
// Edit menu too. Only user data (the
// site's and its pages' names, the texts of the model's site), names and
// measures may show unwrapped.
#include "CatalogueMaker.h"
#include "HeldOpening.h"
#include "InterfaceWalk.h"
#include "NewcomerDialogs.h"
#include "TroubledPublication.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/virtualdir/VirtualDir.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString pseudo = QStringLiteral("fr");

// Texts the program shows that are no words of its interface: numbers and
// measures (not a file's size: its unit is the catalogue's), codes and
// acronyms ("PNG", "CZK"), identifiers ("#frm-1x2y"), names of files,
// addresses, fonts (the web's "Arial" too) and widget styles, each
// language's own name for itself ("English" in any language), the album
// viewers' product names, and the program's name.
bool isNameOrMeasure(const QString &text)
{
    static const QRegularExpression measure(QStringLiteral("^[\\d\\s.,x%]*(px|pt)?$"));
    static const QRegularExpression code(QStringLiteral("^([A-Z0-9]{2,5}|#[\\w-]+)$"));
    static const QRegularExpression fileOrAddress(
        QStringLiteral("^\\S*([/\\\\]|\\.[A-Za-z0-9]{2,4}$|://|@)\\S*$"));
    if (measure.match(text).hasMatch() || code.match(text).hasMatch() || fileOrAddress.match(text).hasMatch())
        return true;
    static const QStringList fonts = [] {
        QStringList families = QFontDatabase::families();
        families << QStringLiteral("Monospace") << QStringLiteral("Sans Serif") << QStringLiteral("Serif")
                 << QStringLiteral("Arial");
        return families;
    }();
    for (const QString &family : fonts)
        if (text == family || text.startsWith(family + QLatin1Char(' ')))
            return true;
    static const QStringList others = [] {
        QStringList names = QStyleFactory::keys();
        for (const QString &code : {QStringLiteral("en"), pseudo})
            names << languageDisplayName(code, code);
        names << QStringLiteral("Simple Viewer") << QStringLiteral("Tilt Viewer")
              << QCoreApplication::applicationName();
        return names;
    }();
    return others.contains(text, Qt::CaseInsensitive);
}

// What the site holds as the user (here the model) made it, in the site's
// language: the site's and its pages' names, its palettes' names and the
// visitor texts a new component gets (an article's "Nouvel article 1").
QStringList siteTexts(WebProject &project)
{
    QStringList texts{project.siteName()};
    const std::function<void(const VirtualDir *)> pages = [&](const VirtualDir *dir) {
        for (int i = 0; dir && i < dir->childCount(); ++i) {
            texts << dir->child(i)->name();
            pages(dir->child(i));
        }
    };
    pages(project.pagesVirtualDir());
    const QString languages = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../data/");
    for (const QString &file : {languages + "languages/web_" + pseudo + ".ts"}) {
        QFile ts(file);
        if (!ts.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&ts);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("translation"))
                texts << xml.readElementText();
    }
    const QDir palettes(languages + "resources_project/color_palette");
    for (const QString &name : palettes.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile file(palettes.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("name"))
                texts << xml.attributes().value(QLatin1String("val")).toString();
    }
    return texts;
}

// A site text with its "%1" arguments filled with anything.
bool isSiteText(const QString &text, const QStringList &site)
{
    static const QRegularExpression argument(QStringLiteral("%\\d+"));
    for (const QString &known : site) {
        if (known == text)
            return true;
        if (!known.contains(argument))
            continue;
        QStringList parts;
        for (const QString &part : known.split(argument))
            parts << QRegularExpression::escape(part);
        if (QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))))
                .match(text)
                .hasMatch())
            return true;
    }
    return false;
}

} // namespace

class TestPseudoLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startedInThePseudoLanguage();
    void switchedToThePseudoLanguage();

private:
    // The texts of the walk that hold words outside the marks.
    QStringList walkUnwrapped(MainWindow &window);
    // The plural messages, each in every form, as the installed catalogues
    // give them, that hold words outside the marks.
    QStringList pluralsUnwrapped() const;
    // Each step of the undo history as the Edit menu names it, undone and
    // redone back to where it was; the names holding words outside the marks.
    QStringList historyUnwrapped(MainWindow &window);
    // Makes the program start as the returning user (the first start made
    // the profile and its site).
    void startAsTheUser();
    // The site opened slowly, as it is or as a new site's refresh.
    QString heldSite(bool refresh) const { return m_home.path() + (refresh ? "/held-refresh" : "/held"); }
    QTemporaryDir m_home;
    QSet<QString> m_contexts;
    QList<CatalogueEntry> m_plurals;
};

void TestPseudoLanguage::initTestCase()
{
    QVERIFY(m_home.isValid());
    InterfaceWalk::prepareProgram(m_home.path(), QStringLiteral("reader"));
    // Released as the translation editor releases it: into the user's own
    // catalogues.
    const QString released = ApplicationSettings::releasedLanguagesFolder();
    QVERIFY(QDir().mkpath(released));
    const QList<CatalogueEntry> entries =
        wrappedCatalogue(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../data/languages"));
    QVERIFY(entries.size() > 1000);
    for (const CatalogueEntry &entry : entries) {
        m_contexts.insert(entry.context);
        if (!entry.forms.isEmpty())
            m_plurals << entry;
    }
    QVERIFY(!m_plurals.isEmpty());
    QVERIFY(makeCatalogue(released + "app_" + pseudo + ".qm", pseudo, entries));
    for (const bool refresh : {false, true})
        QVERIFY(HeldOpening::makeSite(heldSite(refresh)));
}

void TestPseudoLanguage::cleanupTestCase()
{
    ShellDialogs::install(nullptr);
}

QStringList TestPseudoLanguage::walkUnwrapped(MainWindow &window)
{
    ShownTexts texts;
    QStringList site;
    {
        ReadingAnswerer answers(&texts);
        InterfaceWalk::walk(window, texts);
        if (QTest::currentTestFailed())
            return {};
        site = siteTexts(*window.project());
        QTemporaryDir publications;
        TroubledPublication::publishAndRead(window, QStringLiteral("reader"), publications.path(), texts);
        if (QTest::currentTestFailed())
            return {};
        for (const bool refresh : {false, true}) {
            HeldOpening::openAndRead(window, heldSite(refresh), refresh, texts);
            if (QTest::currentTestFailed())
                return {};
        }
    }
    // The profile, and the example variable a Flash component starts with.
    site << QStringLiteral("reader") << QStringLiteral("my_name");
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    QStringList found;
    for (auto it = texts.texts().cbegin(); it != texts.texts().cend(); ++it) {
        QString text = it.key();
        text.remove(markup);
        text = text.simplified();
        if (!holdsUnwrappedWords(text) || isNameOrMeasure(text) || isSiteText(text, site))
            continue;
        // The translation editor lists the catalogues' contexts: what is
        // translated, not words of its own.
        if (it.value() == QLatin1String("UITraductor") && m_contexts.contains(text))
            continue;
        found << it.value() + ": " + it.key();
    }
    found.sort();
    if (texts.texts().size() < 500)
        found << "only " + QString::number(texts.texts().size()) + " texts read";
    return found;
}

QStringList TestPseudoLanguage::pluralsUnwrapped() const
{
    // Shown where a count is told (the time an opening has left, the files
    // a lost connection left unchecked): 0, 1 and 7 reach each form of a
    // language of two.
    QStringList found;
    for (const CatalogueEntry &plural : m_plurals) {
        for (const int count : {0, 1, 7}) {
            const QString text = QCoreApplication::translate(plural.context.toUtf8().constData(),
                                                             plural.source.toUtf8().constData(), nullptr, count);
            if (holdsUnwrappedWords(text) || !text.contains(QString::number(count)))
                found << plural.context + " (" + QString::number(count) + "): " + text;
        }
    }
    return found;
}

QStringList TestPseudoLanguage::historyUnwrapped(MainWindow &window)
{
    QMenu *edit = window.form().menuEdition;
    const auto command = [edit](const QString &name) -> QAction * {
        emit edit->aboutToShow();
        for (QAction *action : edit->actions())
            if (action->objectName() == name && action->isEnabled())
                return action;
        return nullptr;
    };
    QStringList found;
    int steps = 0;
    for (QAction *undo = command(QStringLiteral("undo")); undo && steps < 100; undo = command(QStringLiteral("undo"))) {
        if (holdsUnwrappedWords(undo->text()))
            found << undo->text();
        undo->trigger();
        QTest::qWait(20);
        ++steps;
    }
    if (steps < 2)
        found << "only " + QString::number(steps) + " steps undone";
    for (QAction *redo = command(QStringLiteral("redo")); redo && steps > 0; redo = command(QStringLiteral("redo"))) {
        if (holdsUnwrappedWords(redo->text()))
            found << redo->text();
        redo->trigger();
        QTest::qWait(20);
        --steps;
    }
    return found;
}

void TestPseudoLanguage::startAsTheUser()
{
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(QStringLiteral("reader")));
}

void TestPseudoLanguage::startedInThePseudoLanguage()
{
    startAsTheUser();
    ApplicationSettings::instance().setApplicationLanguage(pseudo);
    QCOMPARE(InterfaceLanguage::initialize(), pseudo);
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 30000);
    QStringList english = walkUnwrapped(window);
    english << pluralsUnwrapped();
    for (const QString &text : english)
        qWarning().noquote() << "unwrapped:" << text;
    QVERIFY2(english.isEmpty(), qPrintable(QString::number(english.size()) + " texts unwrapped"));
}

void TestPseudoLanguage::switchedToThePseudoLanguage()
{
    startAsTheUser();
    ApplicationSettings::instance().setApplicationLanguage(QStringLiteral("en"));
    QCOMPARE(InterfaceLanguage::initialize(), QStringLiteral("en"));
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 30000);
    // Every kind's sheets made, and steps in the undo history, in English.
    for (QAction *action : window.form().menuInsertion->actions()) {
        if (action->data().toString().isEmpty())
            continue;
        action->trigger();
        QTest::qWait(20);
    }
    window.retranslateApplication(pseudo);
    QCOMPARE(currentLanguage(), pseudo);
    // Every step's name on the Edit menu, in the new language.
    QStringList english = historyUnwrapped(window);
    english << walkUnwrapped(window) << pluralsUnwrapped();
    for (const QString &text : english)
        qWarning().noquote() << "unwrapped:" << text;
    QVERIFY2(english.isEmpty(), qPrintable(QString::number(english.size()) + " texts unwrapped"));
}

QTEST_MAIN(TestPseudoLanguage)
#include "test_pseudo_language.moc"
