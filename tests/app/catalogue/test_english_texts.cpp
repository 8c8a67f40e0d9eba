// The English of the catalogues is read by every user: each key has an
// English text, free of the misspellings and French words once found on
// screen, of French spacing before punctuation, and of the program's former
// name. The keys themselves stay as they are: catalogues and files use them.
#include "ProofreadWords.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

class TestEnglishTexts : public QObject
{
    Q_OBJECT
private slots:
    void everyKeyHasCorrectEnglish_data();
    void everyKeyHasCorrectEnglish();
};

void TestEnglishTexts::everyKeyHasCorrectEnglish_data()
{
    QTest::addColumn<QString>("file");
    const QDir languages(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../data/languages"));
    QTest::newRow("app_en.ts") << languages.filePath("app_en.ts");
    QTest::newRow("web_en.ts") << languages.filePath("web_en.ts");
    const QDir parts(languages.filePath("app_en.d"));
    for (const QString &name : parts.entryList({"*.ts"}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable("app_en.d/" + name)) << parts.filePath(name);
}

void TestEnglishTexts::everyKeyHasCorrectEnglish()
{
    QFETCH(QString, file);
    QFile ts(file);
    QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(file));
    // French typography: a blank before ":", "!" or "?".
    static const QRegularExpression frenchSpacing(QStringLiteral("\\s[:!?](\\s|$)"));
    QXmlStreamReader xml(&ts);
    QString context;
    QString source;
    QStringList wrong;
    int messages = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            const QString english = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const QString where = context + ": \"" + source + "\" -> \"" + english + "\"";
            if (english.trimmed().isEmpty())
                wrong << where + " (no English)";
            const QStringList words = ProofreadWords::wrongWordsIn(english);
            if (!words.isEmpty())
                wrong << where + " (" + words.join(", ") + ")";
            if (frenchSpacing.match(english).hasMatch())
                wrong << where + " (blank before punctuation)";
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

QTEST_GUILESS_MAIN(TestEnglishTexts)
#include "test_english_texts.moc"
