// The English of the catalogues is read by every user: each key has an
// English text, free of the misspellings and French words once found on
// screen, of French spacing before punctuation, and of the program's former
// name. The keys themselves stay as they are: catalogues and files use them.
#include "ProofreadWords.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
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
    void oneNameForEachThingInSentenceCase_data();
    void oneNameForEachThingInSentenceCase();
    void everyTextAskedForIsInTheCatalogue();
};

namespace {

// One entry of a catalogue: its context, its key and its English.
struct CatalogueEntry
{
    QString context;
    QString source;
    QString english;
    QString where() const { return context + ": \"" + source + "\" -> \"" + english + "\""; }
};

// The entries of a TS file in their order; an empty list and the reader's
// error when the file cannot be read whole.
QList<CatalogueEntry> catalogueEntries(const QString &file, QString *error)
{
    QList<CatalogueEntry> entries;
    QFile ts(file);
    if (!ts.open(QIODevice::ReadOnly)) {
        *error = file + ": " + ts.errorString();
        return entries;
    }
    QXmlStreamReader xml(&ts);
    CatalogueEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            entry.context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.english = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries.append(entry);
        }
    }
    if (xml.hasError()) {
        *error = file + ": " + xml.errorString();
        entries.clear();
    }
    return entries;
}

} // namespace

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
    // French typography: a blank before ":", "!" or "?".
    static const QRegularExpression frenchSpacing(QStringLiteral("\\s[:!?](\\s|$)"));
    QString error;
    const QList<CatalogueEntry> entries = catalogueEntries(file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList wrong;
    for (const CatalogueEntry &entry : entries) {
        if (entry.english.trimmed().isEmpty())
            wrong << entry.where() + " (no English)";
        const QStringList words = ProofreadWords::wrongWordsIn(entry.english);
        if (!words.isEmpty())
            wrong << entry.where() + " (" + words.join(", ") + ")";
        if (frenchSpacing.match(entry.english).hasMatch())
            wrong << entry.where() + " (blank before punctuation)";
    }
    QVERIFY(!entries.isEmpty());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

namespace {

// One name for each thing, one spelling for each word. A rule names the
// words that must not be used (in every context, or only in those given)
// and the one to use instead.
struct GlossaryRule
{
    const char *avoid;
    const char *use;
    const char *contexts = nullptr;
};

const GlossaryRule glossary[] = {
    {"\\bcolor", "colour"},
    {"\\bemails?\\b", "e-mail"},
    {"(?-i)\\b(Paypal|paypal|PAYPAL)\\b", "PayPal"},
    {"\\bwebspace", "web space"},
    // What visitors buy from is the site's shop.
    {"\\b(e-?)?market\\b|\\be-?commerce", "shop"},
    // What the user places on a page is a component (a Flash movie's
    // parameters keep their name, "object variables").
    {"\\bobjects?\\b(?! variables)", "component"},
    {"\\belements?\\b", "component", "^(WysiwygScene|WysiwygTmsrlScene|WysiwygInspector|MainWindowClass)$"},
    // A web space is the user's own set of sites on this computer; the
    // account a site is published with and the files on the server have
    // names of their own.
    {"\\bweb space", "publishing account", "^(UIWebSiteProperties|VirtualFileSystem|VFS\\w*)$"},
    {"\\bweb space", "server files", "^WebSpaceManagementDialog$"},
};

// Words a short label may capitalise after its first: names, acronyms and
// the program's own names.
const QSet<QString> properNames{
    "Pavoline", "PayPal", "Flash", "Google", "Windows", "Linux", "Mac", "MobileMe", "Internet", "English", "French",
    "Chromium", "Firefox", "Safari", "Excel", "JavaScript", "YouTube", "Dailymotion", "Vimeo", "Facebook", "Twitter",
    "Ctrl", "Shift", "Alt", "I", "OK", "Lorem", "Ipsum", "Apply", "Target", "Source"};

// Labels are in sentence case: only the first word, names and acronyms
// capitalised; no word in capitals but an acronym (a label of more than
// seven words, or one holding a sentence, is a sentence).
QStringList capitalisationFaults(const QString &english)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]+>|&|\"[^\"]*\"|'[^']*'"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9'\\-]*"));
    static const QRegularExpression sentence(QStringLiteral("[.!?:]\\s+[A-Z]"));
    QString text = english;
    text.remove(tags);
    if (text.trimmed().contains('\n') || sentence.match(text).hasMatch())
        return {};
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    if (words.isEmpty() || words.size() > 7)
        return {};
    QStringList faults;
    static const QRegularExpression digit(QStringLiteral("\\d"));
    for (int i = 0; i < words.size(); ++i) {
        QString w = words.at(i);
        if (w.endsWith(QLatin1String("'s")))
            w.chop(2);
        if (w.size() == 1 || w.contains(digit))
            continue; // a key on the keyboard, a code or a number
        const bool capitals = w == w.toUpper() && w.size() > 1;
        if (properNames.contains(w) || (capitals && w.size() <= 5))
            continue; // a name or an acronym
        if (capitals || (i > 0 && w.at(0).isUpper()))
            faults << w;
    }
    return faults;
}

// The messages of a TS file, as "context\nsource", with their translation.
QHash<QString, QString> messagesOf(const QString &file)
{
    QHash<QString, QString> messages;
    QString error;
    for (const CatalogueEntry &entry : catalogueEntries(file, &error))
        messages.insert(entry.context + '\n' + entry.source, entry.english);
    return messages;
}

} // namespace

void TestEnglishTexts::oneNameForEachThingInSentenceCase_data()
{
    everyKeyHasCorrectEnglish_data();
}

void TestEnglishTexts::oneNameForEachThingInSentenceCase()
{
    QFETCH(QString, file);
    QString error;
    const QList<CatalogueEntry> entries = catalogueEntries(file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList wrong;
    for (const CatalogueEntry &entry : entries) {
        for (const GlossaryRule &rule : glossary) {
            if (rule.contexts
                && !QRegularExpression(QString::fromLatin1(rule.contexts)).match(entry.context).hasMatch())
                continue;
            const QRegularExpression avoid(QString::fromLatin1(rule.avoid), QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch found = avoid.match(entry.english);
            if (found.hasMatch())
                wrong << entry.where() + " (\"" + found.captured() + "\": say \"" + rule.use + "\")";
        }
        // Language and country names are names, every word of them.
        const bool names = entry.context == QLatin1String("CountryMessages")
                           || entry.context == QLatin1String("WebCountryNames");
        const QStringList capitals = names ? QStringList() : capitalisationFaults(entry.english);
        if (!capitals.isEmpty())
            wrong << entry.where() + " (sentence case: " + capitals.join(", ") + ")";
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + " texts:\n" + wrong.join('\n')));
}

// Every text the program's code asks the catalogues for (as Qt's lupdate
// finds them: tr(), translate(), translateText()) has its entry in the English
// catalogue under the context it is asked in, so a translator sees it and a
// key never reaches the screen. Texts asked under Qt's own classes' contexts
// are Qt's catalogues' business.
void TestEnglishTexts::everyTextAskedForIsInTheCatalogue()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString asked = dir.filePath("asked.ts");
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUPDATE_PROGRAM),
                  {"-silent", "-no-obsolete", "-locations", "none", "-tr-function-alias", "translate+=translateText",
                   QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../src"), "-ts", asked});
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QCOMPARE(lupdate.exitCode(), 0);
    const QHash<QString, QString> found = messagesOf(asked);
    QVERIFY2(found.size() > 1000, qPrintable(QString::number(found.size())));

    const QDir languages(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../data/languages"));
    QHash<QString, QString> english = messagesOf(languages.filePath("app_en.ts"));
    const QDir parts(languages.filePath("app_en.d"));
    for (const QString &name : parts.entryList({"*.ts"}, QDir::Files, QDir::Name))
        english.insert(messagesOf(parts.filePath(name)));
    static const QSet<QString> qtContexts{"QColorDialog", "QDialogButtonBox", "QFileDialog", "QFileSystemModel",
                                          "QLineEdit",    "QShortcut",        "QUndoStack"};
    QStringList missing;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        const QString context = it.key().section('\n', 0, 0);
        if (qtContexts.contains(context))
            continue;
        if (english.value(it.key()).trimmed().isEmpty())
        {
            QString shown = it.key();
            missing << shown.replace('\n', QLatin1String(": \"")) + '"';
        }
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QString::number(missing.size()) + " texts without English:\n"
                                           + missing.mid(0, 40).join('\n')));
}

QTEST_GUILESS_MAIN(TestEnglishTexts)
#include "test_english_texts.moc"
