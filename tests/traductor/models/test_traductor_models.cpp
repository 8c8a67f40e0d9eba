// The message, phrase and filter models and the guesses over small catalogues.
#include "traductor/model/MessageModel.h"
#include "traductor/model/MessageModelProxy.h"
#include "traductor/model/PhraseModel.h"
#include "traductor/model/SimilarityMatcher.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// A failed open marks the test as failed and returns to the caller, which goes on. The file is
// closed on return, so a model can load it at once.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Contexts: A (5 messages: 3 finished, 1 unfinished, 1 obsolete), B (all
// obsolete), C (comment only), D (1 unfinished, empty), Dev (hidden marker).
const char modelFixture[] =
    "<TS version=\"1.1\">\n"
    "<context><name>A</name>\n"
    "<message><source>One</source><translation>Un</translation></message>\n"
    "<message><source>Two</source><translation>Deux</translation></message>\n"
    "<message><source>Three</source><comment>c</comment><translation>Trois</translation></message>\n"
    "<message><source>Four</source><translation type=\"unfinished\">Quatre?</translation></message>\n"
    "<message><source>Old</source><translation type=\"obsolete\">Vieux</translation></message>\n"
    "</context>\n"
    "<context><name>B</name><message><source>Gone</source><translation type=\"obsolete\">x</translation></message></context>\n"
    "<context><name>C</name><comment>first</comment><comment>second</comment></context>\n"
    "<context><name>D</name><message><source>hello_world 42</source><translation type=\"unfinished\"></translation></message></context>\n"
    "<context><name>Dev</name><message><source>TRANSLATOR_HIDE_IN_STANDARD</source><translation>x</translation></message>"
    "<message><source>Secret</source><translation type=\"unfinished\">s</translation></message></context>\n"
    "</TS>\n";

// The name matters as much as the content: the default fixture has no language attribute, so load
// derives the language from a name such as app_fr.ts.
QString fixtureFile(QTemporaryDir &dir, const QString &name, const QByteArray &content = modelFixture)
{
    const QString path = dir.filePath(name);
    writeFile(path, content);
    return path;
}

} // namespace

// Each slot builds its own models and files, so no test depends on an earlier one. Slots ending in
// _data supply the rows for the slot of the same name.
class TestTraductorModels : public QObject
{
    Q_OBJECT
private slots:
    void loadCountsAndShows();
    void contextIconsAndTexts_data();
    void contextIconsAndTexts();
    void messageEditsAndModifiedFlag();
    void sortIsStrictAndStable();
    void walkSkipsEmptyContexts();
    void findMessageComparesDecodedTexts();
    void saveLoadKeepsMessagesAndContextComments();
    void languageOfFileWithoutAttribute_data();
    void languageOfFileWithoutAttribute();
    void savedAndReleasedLanguageCodes();
    void languageCodeKeptWithItsPluralForms_data();
    void languageCodeKeptWithItsPluralForms();
    void phraseModel();
    void proxyFilters();
    void proxyMarksWithinOneLanguage();
    void similarityScores_data();
    void similarityScores();
    void guessesRankAndDedup();
};

// Follows one model from empty to loaded, and checks its figures in both states.
void TestTraductorModels::loadCountsAndShows()
{
    QTemporaryDir dir;
    MessageModel model;
    // Attached before the load, so the tester also checks the signals and indexes while the
    // contexts come in, and reports a broken rule as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy stats(&model, &MessageModel::statsChanged);
    model.updateStatistics();
    // takeFirst also removes the emission from the spy, so the later takeFirst cannot return these
    // zeros again.
    QCOMPARE(stats.takeFirst(), (QVariantList{0, 0, 0, 0, 0, 0}));
    model.sort(0);
    // Sorting an empty model is ignored: the column stays at -1, which means unsorted.
    QCOMPARE(model.sortColumn(), -1);

    QVERIFY(model.load(fixtureFile(dir, "app_fr.ts")));
    // Five contexts, as C has a row although it holds no message.
    QCOMPARE(model.rowCount(), 5);
    // Five messages in A, one each in B and D, two in Dev.
    QCOMPARE(model.messageCount(), 9);
    // One, Two and Three, and the marker message in Dev, which counts like any other.
    QCOMPARE(model.finishedCount(), 4);
    // The nine messages without Old and Gone.
    QCOMPARE(model.nonObsoleteCount(), 7);
    QVERIFY(!model.isModified());
    // The two comment elements of C are joined with a blank line between them.
    QCOMPARE(model.findContext("C")->comment(), QStringLiteral("first\n\nsecond"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Error"));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Done"));
    // An unfinished message with an empty translation holds one empty translation.
    const MessageNode *empty = model.findMessage("D", "hello_world 42");
    QCOMPARE(empty->entry().translations(), QStringList{""});
    model.updateStatistics();
    // Source words of the non-obsolete messages; translated words of finished ones.
    const QVariantList figures = stats.takeFirst();
    // The x is the translation of Dev's marker. The x in B is obsolete, and Quatre? and s are
    // unfinished, so they add nothing.
    QCOMPARE(figures.at(3).toInt(), 4); // Un Deux Trois x
    int words = 0, characters = 0, cs = 0;
    MessageModel::countWords(QStringLiteral("hello_world 42"), words, characters, cs);
    // The underscore does not split a word, so there are two. The third figure counts the space,
    // 14 characters, and the second leaves it out, 13.
    QCOMPARE(QList<int>({words, characters, cs}), QList<int>({2, 13, 14}));
}

// The items text is finished over non-obsolete messages: A has three finished and one unfinished,
// and Old is in neither number. With 0/0 nothing is left to translate, and the icon is the
// obsolete one, whether the messages are obsolete as in B or absent as in C.
void TestTraductorModels::contextIconsAndTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("icon");
    QTest::newRow("partly done") << "A" << "3/4" << "off";
    QTest::newRow("all obsolete") << "B" << "0/0" << "obsolete";
    QTest::newRow("comment only") << "C" << "0/0" << "obsolete";
    QTest::newRow("nothing done") << "D" << "0/1" << "off";
}

void TestTraductorModels::contextIconsAndTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, items);
    QFETCH(QString, icon);
    QTemporaryDir dir;
    MessageModel model;
    QVERIFY(model.load(fixtureFile(dir, "app_fr.ts")));
    int row = 0;
    // The search has no end condition, so each context named in the table must exist in the
    // fixture.
    while (model.context(row)->name() != context)
        ++row;
    QCOMPARE(model.index(row, 2).data().toString(), items);
    const QPixmap expected(QStringLiteral(":/icons/s_check_%1.png").arg(icon));
    // Two null images compare equal, so a missing resource could otherwise pass the comparison
    // below.
    QVERIFY(!expected.isNull());
    // QPixmap has no comparison by content, hence the way through QImage.
    QCOMPARE(model.index(row, 0).data(Qt::DecorationRole).value<QPixmap>().toImage(), expected.toImage());
}

// Goes from edits that change nothing to edits that do. The signal must come when the flag
// changes, not at each edit.
void TestTraductorModels::messageEditsAndModifiedFlag()
{
    QTemporaryDir dir;
    MessageModel model;
    QVERIFY(model.load(fixtureFile(dir, "app_fr.ts")));
    QSignalSpy modified(&model, &MessageModel::modifiedChanged);
    MessageNode *one = model.findMessage("A", "One");
    // One is finished already, so nothing changes.
    one->setFinished(true);
    QCOMPARE(modified.count(), 0);
    // An obsolete message cannot be set finished or unfinished; the call is ignored.
    model.findMessage("A", "Old")->setFinished(false);
    QCOMPARE(modified.count(), 0);
    // The same text again is no edit.
    one->setTranslation(QStringLiteral("Un"));
    QCOMPARE(modified.count(), 0);
    // The first real change: the flag goes from false to true and is announced once. A now has
    // 4/4, and its icon turns to on.
    model.findMessage("A", "Four")->setFinished(true);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("4/4"));
    const QPixmap on(QStringLiteral(":/icons/s_check_on.png"));
    QCOMPARE(model.index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage(), on.toImage());
    one->setTranslation(QStringLiteral("Une"));
    // The text did change, but the flag was set before, so there is no second signal.
    QCOMPARE(modified.count(), 1);
    QCOMPARE(one->entry().translations(), QStringList{"Une"});
    MessageNode *empty = model.findMessage("D", "hello_world 42");
    empty->setDanger(true);
    const QPixmap emptyIcon(QStringLiteral(":/icons/s_check_empty.png"));
    // D is the fourth context, row 3, and its single message is row 0 below it.
    const QModelIndex emptyRow = model.index(0, 0, model.index(3, 0));
    // A missing translation decides the icon even with the danger mark set; the mark still counts
    // in the context's dangerCount.
    QCOMPARE(emptyRow.data(Qt::DecorationRole).value<QPixmap>().toImage(), emptyIcon.toImage());
    QCOMPARE(model.findContext("D")->dangerCount(), 1);
}

void TestTraductorModels::sortIsStrictAndStable()
{
    MessageModel model;
    // Builds a context of the wanted size with the finished messages first. The running number
    // serves as source text, so the messages of one context differ.
    auto context = [&model](const QString &name, int finished, int unfinished) {
        ContextNode *c = model.createContext(name, QString());
        for (int i = 0; i < finished + unfinished; ++i)
            model.createMessage(CatalogEntry(name.toLatin1(), QByteArray::number(i), "", QString(), -1, {"t"}, false,
                                             i < finished ? CatalogEntry::Finished : CatalogEntry::Unfinished),
                                QString::number(i), QString(), c);
    };
    context("half", 1, 1);
    context("zeroSmall", 0, 1);
    context("full", 2, 0);
    context("zeroBig", 0, 3);
    context("alsoHalf", 2, 2);
    auto names = [&model] {
        QStringList out;
        for (int i = 0; i < model.contextCount(); ++i)
            out << model.context(i)->name();
        return out;
    };
    model.sort(0, Qt::AscendingOrder);
    // From least done to most done. The contexts were created with zeroSmall before zeroBig and
    // half before alsoHalf, so it is the sort that puts them in this order.
    QCOMPARE(names(), (QStringList{"zeroBig", "zeroSmall", "alsoHalf", "half", "full"}));
    model.sort(0, Qt::DescendingOrder);
    // Not the ascending list reversed: contexts with the same share done keep their order in both
    // directions, zeroBig before zeroSmall and alsoHalf before half.
    QCOMPARE(names(), (QStringList{"full", "alsoHalf", "half", "zeroBig", "zeroSmall"}));
    model.sort(1, Qt::DescendingOrder);
    // Column 1 sorts by name, and zeroSmall is the last name of the five.
    QCOMPARE(names().first(), QStringLiteral("zeroSmall"));
    // Many equal keys: the comparison stays a strict weak ordering.
    MessageModel big;
    // A comparison that calls equal keys less breaks the precondition of the standard sorts, and
    // with a handful of elements this can go unnoticed; hence 200 equal ones.
    for (int i = 0; i < 200; ++i)
        big.createContext(QStringLiteral("same"), QString());
    big.sort(0, Qt::DescendingOrder);
    QCOMPARE(big.contextCount(), 200);
}

// C has no messages and lies between B and D. An iterator that stopped at the first empty context
// would give 6 and not 9.
void TestTraductorModels::walkSkipsEmptyContexts()
{
    QTemporaryDir dir;
    MessageModel model;
    QVERIFY(model.load(fixtureFile(dir, "app_fr.ts")));
    int seen = 0;
    for (MessageIterator it(&model); it.current(); it.next())
        ++seen;
    QCOMPARE(seen, 9);
}

// Context and source are looked up as QString, so texts that the file declares as UTF-8 must be
// decoded before they are compared.
void TestTraductorModels::findMessageComparesDecodedTexts()
{
    QTemporaryDir dir;
    MessageModel model;
    QVERIFY(model.load(fixtureFile(dir, "app_de.ts",
                                   QString::fromUtf8("<TS><context encoding=\"UTF-8\"><name>Réglages</name>"
                                                     "<message encoding=\"UTF-8\"><source>Größe</source><translation>x</translation></message>"
                                                     "<message><source>Same</source><comment>b</comment><translation>1</translation></message>"
                                                     "<message><source>Same</source><comment>a</comment><translation>2</translation></message>"
                                                     "</context></TS>")
                                       .toUtf8())));
    QVERIFY(model.findMessage(QString::fromUtf8("Réglages"), QString::fromUtf8("Größe")));
    // Without a comment the first message with this source is returned, here the one with comment
    // b.
    QCOMPARE(model.findMessage(QString::fromUtf8("Réglages"), "Same")->translation(), QStringLiteral("1"));
    // The comment goes in by pointer, so that leaving it out differs from asking for a particular
    // one.
    const QString a = QStringLiteral("a");
    QCOMPARE(model.findMessage(QString::fromUtf8("Réglages"), "Same", &a)->translation(), QStringLiteral("2"));
    QVERIFY(!model.findMessage("Other", "Same"));
}

// Saves an edited model under a new name, reads that file into a second model and compares the
// two; then a save that fails must leave the first model's state as it was.
void TestTraductorModels::saveLoadKeepsMessagesAndContextComments()
{
    QTemporaryDir dir;
    MessageModel model;
    QVERIFY(model.load(fixtureFile(dir, "app_fr.ts")));
    model.findMessage("A", "Four")->setTranslation(QStringLiteral("Quatre"));
    const QString copy = dir.filePath("copy.ts");
    // Created after the edit to Four, so the one signal counted below is the save clearing the
    // flag.
    QSignalSpy modified(&model, &MessageModel::modifiedChanged);
    QVERIFY(model.save(copy));
    QCOMPARE(modified.count(), 1);
    // A successful save takes over the new file name.
    QCOMPARE(model.fileName(), copy);
    MessageModel back;
    QVERIFY(back.load(copy));
    QCOMPARE(back.messageCount(), model.messageCount());
    QCOMPARE(back.findContext("C")->comment(), QStringLiteral("first\n\nsecond"));
    QCOMPARE(back.findMessage("A", "Four")->translation(), QStringLiteral("Quatre"));
    for (MessageIterator it(&model); it.current(); it.next()) {
        const MessageNode *m = it.current();
        // The comment is passed along, so a message that shares its source with another is paired
        // with its exact counterpart.
        const QString comment = m->comment();
        const MessageNode *b = back.findMessage(m->context()->name(), m->sourceText(), &comment);
        QVERIFY(b);
        QCOMPARE(b->entry().type(), m->entry().type());
    }
    // A failed save keeps the flag and the file name.
    model.findMessage("A", "One")->setTranslation(QStringLiteral("Uno"));
    QVERIFY(!model.save(dir.filePath("missing-folder/\0bad")));
    // The edit to Uno set the flag again after the first save had cleared it, so there is
    // something for the failed save to keep.
    QVERIFY(model.isModified());
    QCOMPARE(model.fileName(), copy);
}

// An empty pattern makes load guess the language from the file name; otherwise the part that
// stands for the * is the code.
void TestTraductorModels::languageOfFileWithoutAttribute_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("language");
    QTest::newRow("app_fr") << "" << "app_fr.ts" << "app_*.ts" << "fr";
    // The underscore in the folder name must not be taken for the start of a language code.
    QTest::newRow("folder with underscore") << "j_doe" << "app_fr.ts" << "" << "fr";
    QTest::newRow("pt_BR by pattern") << "" << "app_pt_BR.ts" << "app_*.ts" << "pt_BR";
    // BR must be read together with pt before it, not alone as a language.
    QTest::newRow("pt_BR guessed") << "" << "app_pt_BR.ts" << "" << "pt_BR";
    // The part help is no language code, so just de remains.
    QTest::newRow("qt_help guessed") << "" << "qt_help_de.ts" << "" << "de";
}

void TestTraductorModels::languageOfFileWithoutAttribute()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, pattern);
    QFETCH(QString, language);
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(folder));
    const QString path = dir.filePath(folder.isEmpty() ? file : folder + "/" + file);
    writeFile(path, "<TS><context><name>c</name><message><source>s</source><translation>t</translation></message></context></TS>");
    MessageModel model;
    QVERIFY(model.load(path, pattern));
    const QLocale expected(language);
    QCOMPARE(model.language(), expected.language());
    // QLocale fills in a territory for a bare language, France for fr. The model must not do so,
    // hence the separate expectation for codes without an underscore.
    if (language.contains('_'))
        QCOMPARE(model.country(), expected.territory());
    else
        QCOMPARE(model.country(), QLocale::AnyTerritory);
}

// With AnyTerritory the code is the language alone, de and not de_DE, both in the model's answer
// and in the file.
void TestTraductorModels::savedAndReleasedLanguageCodes()
{
    QTemporaryDir dir;
    MessageModel model;
    model.setLanguage(QLocale::German);
    model.setCountry(QLocale::AnyTerritory);
    ContextNode *c = model.createContext("c", QString());
    model.createMessage(CatalogEntry("c", "s", "", QString(), -1, {"t"}, false, CatalogEntry::Finished), "s", "", c);
    QCOMPARE(model.savedLanguageCode(), QStringLiteral("de"));
    QVERIFY(model.save(dir.filePath("x.ts")));
    QFile f(dir.filePath("x.ts"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("language=\"de\""));
    QVERIFY(model.release(dir.filePath("x.qm"), false, false, ReleaseMode::Stripped));
    QVERIFY(QFileInfo(dir.filePath("x.qm")).size() > 16);
    QVERIFY(!model.release(dir.filePath("no/such/\0folder/x.qm"), false, false, ReleaseMode::Stripped));
}

// Languages without locale data in Qt (Samoan, Inupiak, Aymara, Interlingue)
// keep their code through a load and a save, and their plural forms: the
// release answers each count with its form.
void TestTraductorModels::languageCodeKeptWithItsPluralForms_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("forms"); // for 1, 2 and 5
    QTest::newRow("Samoan") << "sm" << QStringList{"one", "two", "many"};
    QTest::newRow("Inupiak") << "ik" << QStringList{"one", "two", "many"};
    QTest::newRow("Aymara") << "ay" << QStringList{"one", "more", "more"};
    QTest::newRow("Interlingue") << "ie" << QStringList{"one", "more", "more"};
    QTest::newRow("Portuguese of Brazil") << "pt_BR" << QStringList{"one", "more", "more"};
    QTest::newRow("German") << "de" << QStringList{"one", "more", "more"};
}

// The file is loaded, saved, loaded by a second model and released, and QTranslator then reads the
// release. The code and the number of forms must survive each step for the last loop to get the
// right answers.
void TestTraductorModels::languageCodeKeptWithItsPluralForms()
{
    QFETCH(QString, code);
    QFETCH(QStringList, forms);
    // The TS file lists each form once, in order: one, more, more gives two numerusform elements,
    // and one, two, many gives three. removeDuplicates keeps the first of equal forms.
    QStringList distinct = forms;
    distinct.removeDuplicates();
    QByteArray numerus;
    for (const QString &form : std::as_const(distinct))
        numerus += "<numerusform>" + form.toUtf8() + "</numerusform>";
    QTemporaryDir dir;
    const QString path = fixtureFile(dir, "app_" + code + ".ts",
                                     "<TS version=\"2.1\" language=\"" + code.toUtf8()
                                         + "\"><context><name>c</name><message numerus=\"yes\"><source>%n file(s)"
                                           "</source><translation>" + numerus
                                         + "</translation></message></context></TS>\n");
    MessageModel model;
    QVERIFY(model.load(path));
    QCOMPARE(model.savedLanguageCode(), code);
    const QString saved = dir.filePath("saved.ts");
    QVERIFY(model.save(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("language=\"" + code.toUtf8() + "\""), text.constData());
    // A save that fell back to the plural rules of another language could write more or fewer
    // forms than were read.
    QCOMPARE(text.count("<numerusform>"), distinct.size());

    // Released from a fresh model, so the release shows what the saved file holds and not what the
    // first model remembers.
    MessageModel again;
    QVERIFY(again.load(saved));
    const QString released = dir.filePath("released.qm");
    QVERIFY(again.release(released, false, false, ReleaseMode::Stripped));
    QTranslator translator;
    QVERIFY(translator.load(released));
    // In the order of the forms column: one, two, and a larger count, which tells languages with a
    // form for two from those without.
    const int counts[] = {1, 2, 5};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(translator.translate("c", "%n file(s)", nullptr, counts[i]), forms.at(i));
}

void TestTraductorModels::phraseModel()
{
    PhraseModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.removePhrases();
    // Clearing an empty model sends no reset.
    QCOMPARE(reset.count(), 0);
    const QModelIndex first = model.addPhrase(Phrase("b&eta", "B&", "def\nline", -1));
    QCOMPARE(first, model.index(0, 0));
    model.addPhrase(Phrase("alpha", "&C", "zz", 0));
    model.addPhrase(Phrase("gamma", "A", "aa", -1));
    model.resort();
    // No sort was asked for yet, so resort keeps the order in which the phrases were added.
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("b&eta"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("def\nline"));
    model.sort(1, Qt::AscendingOrder);
    // The order is A, B&, &C: the ampersand is passed over in the comparison. Counted as a
    // character, it would put &C first.
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("A"));
    QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("&C"));
    model.sort(2, Qt::AscendingOrder);
    // The phrase with shortcut 0 comes before those with -1, although its definition zz would be
    // the last by text. Descending puts it at the end.
    QCOMPARE(model.phrase(model.index(0, 0)).shortcut(), 0);
    model.sort(2, Qt::DescendingOrder);
    QCOMPARE(model.phrase(model.index(2, 0)).shortcut(), 0);
    model.removePhrases();
    // The count covers the whole test, so neither adding nor sorting resets the model.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
}

void TestTraductorModels::proxyFilters()
{
    QTemporaryDir dir;
    MessageModel source;
    MessageModel target;
    QVERIFY(source.load(fixtureFile(dir, "app_en.ts")));
    QVERIFY(target.load(fixtureFile(dir, "app_fr.ts")));
    MessageModelProxy proxy(&source, &target);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto contexts = [&proxy] {
        QStringList out;
        for (int i = 0; i < proxy.rowCount(); ++i)
            out << proxy.index(i, 1).data().toString();
        return out;
    };
    // C is hidden because it has no messages, and Dev because of its marker message. The developer
    // interface brings back Dev but not C.
    QCOMPARE(contexts(), (QStringList{"A", "B", "D"}));
    proxy.setDeveloperInterface(true);
    QCOMPARE(contexts(), (QStringList{"A", "B", "D", "Dev"}));
    proxy.setShowFinished(false);
    // An obsolete message does not count as finished here, so Old stays beside Four.
    QCOMPARE(proxy.rowCount(proxy.index(0, 0)), 2); // Four and Old
    // The search ignores case and finds parts of words, so ONE is also found in Gone. Finished
    // messages are still switched off, yet A stays for One: a search hit is shown even if
    // finished.
    proxy.setSearchText(QStringLiteral("ONE"));
    // The new search text takes effect in the rows once the filter is run again.
    proxy.invalidate();
    QCOMPARE(contexts(), (QStringList{"A", "B"})); // One, and Gone (obsolete)
    // As a regular expression this would match One; the empty result shows that the dot is taken
    // literally.
    proxy.setSearchText(QStringLiteral("o.e"));
    proxy.invalidate();
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.searchText(), QStringLiteral("o.e"));
}

// Both file names end in _fr, so source and target have the same language, and the marks point out
// translations that differ between them.
void TestTraductorModels::proxyMarksWithinOneLanguage()
{
    QTemporaryDir dir;
    MessageModel source;
    MessageModel target;
    QVERIFY(source.load(fixtureFile(dir, "app_fr.ts")));
    QVERIFY(target.load(fixtureFile(dir, "copy_fr.ts")));
    target.findMessage("A", "One")->setTranslation(QStringLiteral("Premier"));
    // An empty translation in the target is not taken as a difference, so Two stays unmarked.
    target.findMessage("A", "Two")->setTranslation(QString());
    MessageModelProxy proxy(&source, &target);
    proxy.invalidate();
    // Asking for the rows of each context makes the proxy filter its messages. The marks lie on
    // the nodes of the source model and are read after that.
    for (int i = 0; i < proxy.rowCount(); ++i)
        proxy.rowCount(proxy.index(i, 0));
    QVERIFY(source.findMessage("A", "One")->marked());
    QVERIFY(!source.findMessage("A", "Two")->marked());
    // One marked message is enough to mark its context.
    QVERIFY(source.findContext("A")->marked());
}

void TestTraductorModels::similarityScores_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("score");
    QTest::newRow("equal") << "Open file" << "Open file" << 1024;
    QTest::newRow("case folded") << "abc" << "ABC" << 1024;
    // Integer division gives 204. Texts with nothing in common thus do not score zero, and short
    // ones can even pass the limit of 190 used for guesses.
    QTest::newRow("nothing shared") << "aaaa" << "zzzz" << 1024 / (4 + 1);
}

void TestTraductorModels::similarityScores()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, score);
    QCOMPARE(SimilarityMatcher(a).score(b), score);
}

// A translation that starts with ! makes the message unfinished, and the sign stays in the text,
// so the test can look for it. An empty translation counts as finished, so nothing but its
// emptiness can exclude it. The parent owns the model.
static MessageModel *guessModel(const QList<QPair<QString, QString>> &messages, QObject *parent)
{
    auto *model = new MessageModel(parent);
    ContextNode *c = model->createContext("c", QString());
    for (const auto &[source, translation] : messages)
        model->createMessage(CatalogEntry("c", source.toLatin1(), "", QString(), -1, {translation}, false,
                                          translation.startsWith('!') ? CatalogEntry::Unfinished : CatalogEntry::Finished),
                             source, QString(), c);
    return model;
}

void TestTraductorModels::guessesRankAndDedup()
{
    // Parent of all the models made below, which are deleted with it at the end of the test.
    QObject owner;
    // Find pairs scoring 189 and 190 against the search text.
    const QString text = QStringLiteral("Open the file");
    const SimilarityMatcher matcher(text);
    QString at189, at190;
    const QStringList pool{"Open", "Opened", "the", "file", "Close the window", "pen", "Open it", "he fi",
                           "Open the door now", "file the open", "Zoom", "the file", "e fil", "Print the file",
                           "Op", "Ope", "Open t", "Open th", "Open the", "Open the f"};
    // A score that no text in the pool reaches leaves its string empty, and the matching check at
    // the end is then not run.
    for (const QString &p : pool) {
        const int s = matcher.score(p);
        if (s == 189)
            at189 = p;
        if (s == 190)
            at190 = p;
    }
    // Leaves six different usable pairs once the repeated, the unfinished and the empty one are
    // out, one more than the five guesses allowed.
    MessageModel *model = guessModel({{"Open the file", "Ouvrir le fichier"},
                                      {"Open the file", "Ouvrir le fichier"},
                                      {"Open the file", "!unfinished"},
                                      {"Open the files", ""},
                                      {"Open the files", "Ouvrir les fichiers"},
                                      {"Open the fil", "A"},
                                      {"Open the fi", "B"},
                                      {"Open the f", "C"},
                                      {"Open the", "D"}},
                                     &owner);
    const QList<TranslationGuess> guesses = findTranslationGuesses(*model, text);
    QVERIFY(guesses.size() <= 5);
    // The source equal to the search text has the full score and must come first.
    QCOMPARE(guesses.first().score, 1024);
    QCOMPARE(guesses.first().translation, QStringLiteral("Ouvrir le fichier"));
    // The repeated pair is listed once; unfinished and empty ones never.
    int copies = 0;
    for (const TranslationGuess &g : guesses) {
        // Adds one for each hit, as a bool converts to 0 or 1.
        copies += g.translation == QLatin1String("Ouvrir le fichier");
        QVERIFY(g.translation != QLatin1String("!unfinished"));
        QVERIFY(!g.translation.isEmpty());
        QVERIFY(g.score >= 190);
    }
    QCOMPARE(copies, 1);
    for (int i = 1; i < guesses.size(); ++i)
        QVERIFY(guesses.at(i - 1).score >= guesses.at(i).score);
    QVERIFY(findTranslationGuesses(*model, QString()).isEmpty());
    // The limit is inclusive: a score of 189 gives no guess, 190 gives one.
    if (!at189.isEmpty()) {
        MessageModel *m = guessModel({{at189, "x"}}, &owner);
        QVERIFY(findTranslationGuesses(*m, text).isEmpty());
    }
    if (!at190.isEmpty()) {
        MessageModel *m = guessModel({{at190, "x"}}, &owner);
        QCOMPARE(findTranslationGuesses(*m, text).size(), 1);
    }
}

// QPixmap needs a GUI application object. QTEST_MAIN creates one when the test is built with Qt
// Gui or Widgets; a main without it would not do for the icon tests.
QTEST_MAIN(TestTraductorModels)
#include "test_traductor_models.moc"
