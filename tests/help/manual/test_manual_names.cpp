// The manual names the buttons, menus and fields the reader sees: every name
// it sets in bold is a text the program shows in English (a menu path "Web
// site, Publish the web site" names each step). The texts are read where the
// user meets them: the real main window is started in English, every menu,
// tool bar and command run, every window and dialog they open read, a
// component of every kind inserted; a hidden widget's text does not count. A
// command the program holds but no one sees (hidden, or in no menu, tool bar
// or context menu) is not on screen, and the manual may not send the reader
// to it. The names the walk does not meet (an inspector's sheets, the
// publishing account's pages, a check box shown only in some states) are
// judged by the catalogues' texts. Terms the
// manual explains (the canvas, a component) are not interface names and are
// set in italics.
#include "InterfaceWalk.h"

#include "app/mainwindow/MainWindow.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "core/locale/Translators.h"
#include "project/core/WebProject.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString sourceRoot = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../..");

// A text as the reader finds it on screen: without its mnemonic marks, and
// without the colon, full stop or ellipsis a label or a command ends with.
QString asNamed(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    static const QRegularExpression ending(QStringLiteral("[\\s:.…]+$"));
    text.remove(mnemonic);
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    text.remove(ending);
    return text.trimmed();
}

// Every English text of the program's catalogues, each line on its own:
// what a name is checked against when it belongs to a window the walk
// does not open.
QSet<QString> englishTexts()
{
    QStringList files{sourceRoot + "/data/languages/app_en.ts"};
    const QDir parts(sourceRoot + "/data/languages/app_en.d");
    for (const QString &name : parts.entryList({"*.ts"}, QDir::Files, QDir::Name))
        files << parts.filePath(name);
    QSet<QString> texts;
    for (const QString &path : std::as_const(files)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("translation"))
                continue;
            const QString english = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            texts.insert(asNamed(english));
            for (const QString &line : english.split('\n'))
                texts.insert(asNamed(line));
        }
    }
    // Qt's own words, which the program shows on its buttons and menus.
    for (const char *qt : {"OK", "Cancel", "Yes", "No", "Close", "Apply", "Save", "Help", "Open", "Delete", "Reset"})
        texts.insert(QString::fromLatin1(qt));
    return texts;
}

// The manual's pages hold their markup as text: "&lt;b&gt;Name&lt;/b&gt;".
QString unescaped(QString text)
{
    for (int pass = 0; pass < 2; ++pass) {
        text.replace(QLatin1String("&lt;"), QLatin1String("<"));
        text.replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\""));
        text.replace(QLatin1String("&#39;"), QLatin1String("'"));
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    return text;
}

} // namespace

class TestManualNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void boldNamesAreShownTexts_data();
    void boldNamesAreShownTexts();

private:
    // A name is on screen when the walk saw it; a command's name the walk
    // met only hidden is not; the name of a window the walk does not open (an
    // inspector's sheets, the publishing account's pages...) is checked
    // against the catalogues.
    bool onScreen(const QString &name) const
    {
        return m_shown.contains(name) || (!m_hidden.contains(name) && m_catalogue.contains(name));
    }

    QTemporaryDir m_home;
    QSet<QString> m_shown;
    QSet<QString> m_hidden;
    QSet<QString> m_catalogue;
};

void TestManualNames::initTestCase()
{
    QVERIFY(m_home.isValid());
    InterfaceWalk::prepareProgram(m_home.path(), QStringLiteral("reader"));
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    ShownTexts texts;
    texts.setReachableOnly(true);
    {
        ReadingAnswerer answers(&texts);
        MainWindow window;
        window.resize(1280, 800);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(),
                                 30000);
        InterfaceWalk::walk(window, texts);
        if (QTest::currentTestFailed())
            return;
    }
    for (auto it = texts.texts().cbegin(); it != texts.texts().cend(); ++it) {
        m_shown.insert(asNamed(it.key()));
        for (const QString &line : it.key().split('\n'))
            m_shown.insert(asNamed(line));
    }
    for (const QString &text : texts.hiddenTexts()) {
        m_hidden.insert(asNamed(text));
        for (const QString &line : text.split('\n'))
            m_hidden.insert(asNamed(line));
    }
    m_hidden.subtract(m_shown);
    m_catalogue = englishTexts();
    QVERIFY2(m_shown.size() > 500, qPrintable(QString::number(m_shown.size())));
}

void TestManualNames::cleanupTestCase()
{
    ShellDialogs::install(nullptr);
}

void TestManualNames::boldNamesAreShownTexts_data()
{
    QTest::addColumn<QString>("page");
    const QDir manual(sourceRoot + "/data/manual/en");
    const QStringList pages = manual.entryList({"*.html"}, QDir::Files, QDir::Name);
    QVERIFY(pages.size() > 30);
    for (const QString &name : pages)
        QTest::newRow(qPrintable(name)) << manual.filePath(name);
}

void TestManualNames::boldNamesAreShownTexts()
{
    QFETCH(QString, page);
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = unescaped(QString::fromUtf8(file.readAll()));
    static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList unknown;
    for (const QRegularExpressionMatch &m : bold.globalMatch(text)) {
        const QString name = asNamed(m.captured(1));
        if (onScreen(name))
            continue;
        const QStringList path = name.split(QLatin1String(", "));
        const bool pathShown = path.size() > 1 && std::all_of(path.cbegin(), path.cend(), [this](const QString &step) {
            return onScreen(asNamed(step));
        });
        if (!pathShown)
            unknown << '"' + name + '"';
    }
    QVERIFY2(unknown.isEmpty(), qPrintable("not on screen: " + unknown.join(", ")));
}

QTEST_MAIN(TestManualNames)
#include "test_manual_names.moc"
