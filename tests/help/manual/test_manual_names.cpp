// The manual names the buttons, menus and fields the reader sees: every name
// it sets in bold is an English text of the program (a menu path "Web site,
// Publish the web site" names each step), as the English catalogue gives it.
// Terms the manual explains (the canvas, a component) are not interface names
// and are set in italics.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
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

// Every English text of the program's catalogues, each line on its own.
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
    void boldNamesAreShownTexts_data();
    void boldNamesAreShownTexts();

private:
    QSet<QString> m_shown;
};

void TestManualNames::initTestCase()
{
    m_shown = englishTexts();
    QVERIFY2(m_shown.size() > 1000, qPrintable(QString::number(m_shown.size())));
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
        if (m_shown.contains(name))
            continue;
        const QStringList path = name.split(QLatin1String(", "));
        const bool pathShown = path.size() > 1 && std::all_of(path.cbegin(), path.cend(), [this](const QString &step) {
            return m_shown.contains(asNamed(step));
        });
        if (!pathShown)
            unknown << '"' + name + '"';
    }
    QVERIFY2(unknown.isEmpty(), qPrintable("not on screen: " + unknown.join(", ")));
}

QTEST_GUILESS_MAIN(TestManualNames)
#include "test_manual_names.moc"
