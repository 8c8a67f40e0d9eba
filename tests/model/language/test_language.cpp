/*
 * Checks the per-language entries attached to pages and to the project: how a list creates, finds,
 * copies, compares, transfers and stores them. Entries are created by class name and looked up by
 * language code, and a holder supplies the class name for its own list. Whether a list owns its
 * entries runs through several tests, as it decides if copying and removing touch the entries or
 * just the pointers. Visitors carry out the transfer between languages and the collecting of
 * search words. The remaining tests cover the stored XML, keyword clean-up and the multilanguage
 * flag.
 */
#include "model/collect/SearchWords.h"
#include "model/language/LanguageDependantDataHolder.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/language/LanguageDependantDataProject.h"
#include "model/language/MultilanguageSupport.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebProject.h"
#include "project/settings/ProjectGeneralSettings.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include <QTemporaryDir>
#include <QDialogButtonBox>
#include <QThread>
#include <QtTest>

namespace {

// Fills a list with project entries whose title tells the language.
void addEntries(LanguageDependantDataList &list, const QStringList &codes)
{
    // The casts to the project class hold because the entry is created under that class name. If
    // the list already has the code, its entry is found and only gets a new title, so lists passed
    // here must hold project entries.
    for (const QString &code : codes) {
        auto *entry = static_cast<LanguageDependantDataProject *>(
            list.languageData(code, true, "LanguageDependantDataProject"));
        entry->setTitle(QStringLiteral("title ") + code);
    }
}

QStringList codesOf(const LanguageDependantDataList &list)
{
    // The codes come in list order, which the transfer tests rely on.
    QStringList codes;
    for (const LanguageDependantData *entry : list.list())
        codes.append(entry->language());
    return codes;
}

QString titleOf(const LanguageDependantDataList &list, const QString &code)
{
    const auto *entry = static_cast<const LanguageDependantDataProject *>(list.find(code));
    return entry ? entry->title() : QStringLiteral("<none>");
}

// Creates page entries on demand, so what languageData() returns can be cast to
// LanguageDependantDataPage.
class PageHolder : public LanguageDependantDataHolder
{
public:
    const char *perLanguageClassName() const override { return "LanguageDependantDataPage"; }
};

// Has no class name to offer, so a missing entry cannot be created; used to provoke the notice.
class NamelessHolder : public LanguageDependantDataHolder
{
public:
    const char *perLanguageClassName() const override { return nullptr; }
};

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void createOnDemand();
    void missingClassNameNotice();
    void missingClassNameLoggedOffUiThread();
    void ownedAndSharedCopies();
    void differsByCode();
    void transfer_data();
    void transfer();
    void transferInSharedList();
    void searchWordsByLanguage();
    void storedForm();
    void unregisteredEntriesDropped();
    void keywords_data();
    void keywords();
    void entriesCompare();
    void copyFromNull();
    void multilanguageFlag();
};

void TestLanguage::createOnDemand()
{
    LanguageDependantDataList list;
    // With false nothing is created, even though the class name is valid.
    QVERIFY(!list.languageData(QStringLiteral("en"), false, "LanguageDependantDataPage"));
    LanguageDependantData *en = list.languageData(QStringLiteral("en"), true, "LanguageDependantDataPage");
    QVERIFY(en);
    QCOMPARE(en->language(), QStringLiteral("en"));
    QCOMPARE(en->className(), QStringLiteral("LanguageDependantDataPage"));
    // Found again, even with no class name to create one.
    QCOMPARE(list.languageData(QStringLiteral("en"), true, nullptr), en);
    QCOMPARE(list.count(), 1);
    // An unknown class creates nothing and says nothing.
    QVERIFY(!list.languageData(QStringLiteral("fr"), true, "NoSuchClass"));
    QCOMPARE(list.count(), 1);

    // An empty code is kept null and matches the empty code.
    LanguageDependantData *blank = list.languageData(QString(""), true, "LanguageDependantDataPage");
    QVERIFY(blank->language().isNull());
    QCOMPARE(list.find(QString()), blank);

    // "en" exists already and is left alone; only "de" is added, at the end, behind the blank
    // entry.
    list.ensureLanguages({QStringLiteral("en"), QStringLiteral("de")},
                         QStringLiteral("LanguageDependantDataPage"));
    QCOMPARE(codesOf(list), (QStringList{QStringLiteral("en"), QString(), QStringLiteral("de")}));
    QVERIFY(list.allOfClass("LanguageDependantDataPage"));
    QVERIFY(!list.allOfClass("LanguageDependantDataProject"));
    // An empty list holds no entry of another class, so the answer is true whatever name is asked.
    QVERIFY(LanguageDependantDataList().allOfClass("Anything"));
}

void TestLanguage::missingClassNameNotice()
{
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    NamelessHolder holder;
    // Creation is asked for but there is no class name, so the caller gets null, the list stays
    // empty and one box tells the user.
    QVERIFY(!holder.languageData(QStringLiteral("en"), true));
    QCOMPARE(holder.languageDataList().count(), 0);
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().text, QStringLiteral("technical problem (LanguageDependantDataList)"));
}

void TestLanguage::missingClassNameLoggedOffUiThread()
{
    // Pages are loaded and generated in worker threads: no box there, a log line.
    ScriptedAnswerer answers;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("technical problem \\(LanguageDependantDataList\\)")));
    // Starts as true so that a thread which never ran the lambda would make the test fail.
    bool created = true;
    QThread *worker = QThread::create([&created]() {
        NamelessHolder holder;
        created = holder.languageData(QStringLiteral("en"), true) != nullptr;
    });
    worker->start();
    // The result may be read only after the thread has ended; waiting also comes before deleting
    // it.
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(!created);
    QVERIFY(answers.asked().isEmpty());
}

void TestLanguage::ownedAndSharedCopies()
{
    LanguageDependantDataList owning;
    addEntries(owning, {QStringLiteral("en"), QStringLiteral("fr")});
    // Copying an owning list clones the entries. The pointers differ, and changing the copy's
    // title leaves the original alone.
    LanguageDependantDataList copy(owning);
    QVERIFY(copy.ownsEntries());
    QCOMPARE(codesOf(copy), codesOf(owning));
    QVERIFY(copy.list().first() != owning.list().first());
    static_cast<LanguageDependantDataProject *>(copy.find(QStringLiteral("en")))->setTitle(QStringLiteral("changed"));
    QCOMPARE(titleOf(owning, QStringLiteral("en")), QStringLiteral("title en"));

    LanguageDependantDataList shared;
    // Set before any entry is appended: these entries belong to the first list, and two owners
    // would delete them twice.
    shared.setNotOwning();
    shared.append(owning.list().at(0));
    shared.append(owning.list().at(1));
    LanguageDependantDataList sharedCopy;
    // The mode is copied along with the content: the target starts as an owning list and then
    // shares the same pointers.
    sharedCopy = shared;
    QVERIFY(!sharedCopy.ownsEntries());
    QCOMPARE(sharedCopy.list(), owning.list());

    // Assigning an owning list over a shared one leaves the shared entries alive.
    sharedCopy = copy;
    QVERIFY(sharedCopy.ownsEntries());
    QCOMPARE(titleOf(owning, QStringLiteral("fr")), QStringLiteral("title fr"));
    // Self-assignment must not drop the entries before they are copied.
    sharedCopy = sharedCopy;
    QCOMPARE(sharedCopy.count(), 2);
}

void TestLanguage::differsByCode()
{
    LanguageDependantDataList a;
    LanguageDependantDataList b;
    QVERIFY(!a.differsFrom(b));
    addEntries(a, {QStringLiteral("en"), QStringLiteral("fr")});
    addEntries(b, {QStringLiteral("fr"), QStringLiteral("en")});
    // The lists hold the same entries in opposite order: they are matched by code, not by
    // position.
    QVERIFY(!a.differsFrom(b));
    static_cast<LanguageDependantDataProject *>(b.find(QStringLiteral("fr")))->setDescription(QStringLiteral("x"));
    QVERIFY(a.differsFrom(b));
    LanguageDependantDataList c;
    // Same number of entries but another code, so counting alone would not notice the difference.
    addEntries(c, {QStringLiteral("en"), QStringLiteral("de")});
    QVERIFY(a.differsFrom(c));
    LanguageDependantDataList d;
    addEntries(d, {QStringLiteral("en")});
    QVERIFY(a.differsFrom(d));
}

void TestLanguage::transfer_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("targetTitle");

    // The list starts as en, fr, de. The old fr entry is removed and the copy of en goes to the
    // end: en, de, fr.
    QTest::newRow("en over fr") << "en" << "fr" << QStringList{"en", "de", "fr"} << "title en";
    QTest::newRow("en to new it") << "en" << "it" << QStringList{"en", "fr", "de", "it"} << "title en";
    // Source and target are one entry: it moves to the end but keeps its title, so it must not be
    // lost when the target is removed.
    QTest::newRow("same code") << "fr" << "fr" << QStringList{"en", "de", "fr"} << "title fr";
    // The target is removed even when there is nothing to put in its place.
    QTest::newRow("missing source drops target") << "it" << "fr" << QStringList{"en", "de"} << "<none>";
}

void TestLanguage::transfer()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QStringList, codes);
    QFETCH(QString, targetTitle);

    LanguageDependantDataList list;
    addEntries(list, {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de")});
    ProjectVisitor visitor;
    visitor.setupTransferLanguageData(source, target);
    list.visit(&visitor);
    QCOMPARE(codesOf(list), codes);
    QCOMPARE(titleOf(list, target), targetTitle);
    // The target has to be an entry of its own. Were it the source's pointer, editing one language
    // would change the other and both would be deleted.
    if (source != target && list.find(source))
        QVERIFY(list.find(source) != list.find(target));
}

void TestLanguage::transferInSharedList()
{
    // A list that only shares entries neither deletes them nor takes copies it
    // could not release.
    LanguageDependantDataList owner;
    addEntries(owner, {QStringLiteral("en"), QStringLiteral("fr")});
    LanguageDependantDataList shared;
    shared.setNotOwning();
    for (LanguageDependantData *entry : owner.list())
        shared.append(entry);
    ProjectVisitor visitor;
    visitor.setupTransferLanguageData(QStringLiteral("en"), QStringLiteral("fr"));
    shared.visit(&visitor);
    // The target leaves the shared list and no copy of en replaces it, while the owner's fr entry
    // is still there.
    QCOMPARE(codesOf(shared), QStringList{QStringLiteral("en")});
    QCOMPARE(titleOf(owner, QStringLiteral("fr")), QStringLiteral("title fr"));
}

void TestLanguage::searchWordsByLanguage()
{
    // The project only supplies the indexing settings; the page holder is not part of it.
    WebProject project;
    PageHolder page;
    auto *en = static_cast<LanguageDependantDataPage *>(page.languageData(QStringLiteral("en"), true));
    en->setWebTitle(QStringLiteral("Garden tools"));
    en->setWebKeywords(QStringLiteral("rake, ox"));
    en->setWebDescription(QStringLiteral("An old shed by the sea"));
    auto *fr = static_cast<LanguageDependantDataPage *>(page.languageData(QStringLiteral("fr"), true));
    fr->setWebTitle(QStringLiteral("Outils de jardin"));

    // The expected words are grouped by language, each with its number of occurrences.
    struct Case { bool title, keywords, description; QString language; QMap<QString, QMap<QString, int>> words; };
    // The length of a word counts in titles and descriptions but not in keywords: "An", "by" and
    // "de" are left out, while the keyword "ox" stays although it has two letters as well. Words
    // are compared in lower case.
    const QList<Case> cases = {
        {true, true, true, QStringLiteral("en"),
         {{QStringLiteral("en"), {{QStringLiteral("garden"), 1}, {QStringLiteral("tools"), 1},
                                  {QStringLiteral("rake"), 1}, {QStringLiteral("ox"), 1},
                                  {QStringLiteral("old"), 1}, {QStringLiteral("shed"), 1},
                                  {QStringLiteral("the"), 1}, {QStringLiteral("sea"), 1}}}}},
        {true, false, false, QString(),
         {{QStringLiteral("en"), {{QStringLiteral("garden"), 1}, {QStringLiteral("tools"), 1}}},
          {QStringLiteral("fr"), {{QStringLiteral("outils"), 1}, {QStringLiteral("jardin"), 1}}}}},
        {false, false, false, QString(), {}},
    };
    for (const Case &c : cases) {
        // A reference into the project's settings, so the visitor below sees the three switches
        // set here.
        SearchIndexationSettings &settings = project.generalSettings().searchIndexation();
        settings.setIndexTitle(c.title);
        settings.setIndexKeywords(c.keywords);
        settings.setIndexDescription(c.description);
        ProjectVisitor filtered;
        filtered.setupCollectSearchIndex();
        filtered.setText1(c.language); // only this language; empty: every entry
        filtered.setProject(&project);
        page.languageDataList().visit(&filtered);
        QCOMPARE(filtered.searchWords()->words(), c.words);
    }

    // Without a project, and for other kinds, nothing is added.
    ProjectVisitor orphan;
    orphan.setupCollectSearchIndex();
    page.languageDataList().visit(&orphan);
    QVERIFY(orphan.searchWords()->words().isEmpty());
}

void TestLanguage::storedForm()
{
    PageHolder holder;
    auto *en = static_cast<LanguageDependantDataPage *>(holder.languageData(QStringLiteral("en"), true));
    en->setWebTitle(QStringLiteral("Home & garden"));
    en->setWebKeywords(QStringLiteral("a;b"));
    const QString xml = holder.toXml(QStringLiteral("page"));
    // Empty fields are written too, the ampersand is escaped, and the keywords typed as "a;b" are
    // stored in their cleaned form "a, b".
    const QString expected = QStringLiteral(
        "<page>\n"
        "  <lang_dependant_data>\n"
        "    <OBJECT type=\"LanguageDependantDataPage\">\n"
        "      <lang val=\"en\"/>\n"
        "      <web_title val=\"Home &amp; garden\"/>\n"
        "      <web_description val=\"\"/>\n"
        "      <web_keywords val=\"a, b\"/>\n"
        "    </OBJECT>\n"
        "  </lang_dependant_data>\n"
        "</page>\n");
    QCOMPARE(xml, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.xml"));
    ProjectGeneralSettings settings;
    auto *site = static_cast<LanguageDependantDataProject *>(settings.languageData(QStringLiteral("de"), true));
    // An umlaut and a line break have to survive being written to the file and read back.
    site->setTitle(QStringLiteral("Übersicht\nzwei Zeilen"));
    settings.searchIndexation().setIndexKeywords(false);
    QVERIFY(settings.saveFile(path, QStringLiteral("general_settings")));
    // xmllint must be installed: it checks, independently of the program's own reader, that the
    // file is well-formed.
    QCOMPARE(TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).exitCode, 0);
    ProjectGeneralSettings loaded;
    QVERIFY(loaded.loadFile(path, QStringLiteral("general_settings")));
    QVERIFY(!loaded.differsFrom(settings));
    QVERIFY(!loaded.searchIndexation().indexKeywords());
    QCOMPARE(titleOf(loaded.languageDataList(), QStringLiteral("de")), site->title());
}

void TestLanguage::unregisteredEntriesDropped()
{
    PageHolder holder;
    // Loading succeeds in spite of the unknown type. Only that entry is skipped, and the French
    // one after it is still read.
    QVERIFY(holder.fromXml(QStringLiteral(
        "<page><lang_dependant_data>"
        "<OBJECT type=\"LanguageDependantDataPage\"><lang val=\"en\"/><web_title val=\"t\"/></OBJECT>"
        "<OBJECT type=\"Unknown\"><lang val=\"xx\"/></OBJECT>"
        "<OBJECT type=\"LanguageDependantDataPage\"><lang val=\"fr\"/></OBJECT>"
        "</lang_dependant_data></page>"), QStringLiteral("page")));
    QCOMPARE(codesOf(holder.languageDataList()), (QStringList{QStringLiteral("en"), QStringLiteral("fr")}));
    const auto *fr = static_cast<const LanguageDependantDataPage *>(holder.findLanguageData(QStringLiteral("fr")));
    // The French entry has no keywords element, so the field stays null.
    QVERIFY(fr->webKeywords().isNull());
    const auto *en = static_cast<const LanguageDependantDataPage *>(holder.findLanguageData(QStringLiteral("en")));
    QCOMPARE(en->webTitle(), QStringLiteral("t"));
}

void TestLanguage::keywords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Commas and semicolons both separate, blanks around an item go, and the doubled comma leaves
    // no empty item.
    QTest::newRow("mixed separators") << "  cats;dogs , birds,,fish  " << "cats, dogs, birds, fish";
    // Unlike ",,", a blank between two separators counts as an item and is kept as an empty one.
    QTest::newRow("blank item stays") << "a; ;b" << "a, , b";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only separators") << ";,;" << "";
    // A run of blanks inside an item shrinks to one, and the tab after the separator is trimmed.
    QTest::newRow("inner blanks") << "red   fox;\tblue" << "red fox, blue";
}

void TestLanguage::keywords()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    LanguageDependantDataPage page;
    page.setWebKeywords(typed);
    QCOMPARE(page.webKeywords(), stored);
    // Both classes must clean keywords the same way.
    LanguageDependantDataProject site;
    site.setWebKeywords(typed);
    QCOMPARE(site.webKeywords(), stored);
}

void TestLanguage::entriesCompare()
{
    LanguageDependantDataPage a;
    LanguageDependantDataPage b;
    // An empty page entry reports a difference even from itself, so a nonzero result for pages
    // does not prove a change. Project entries do compare by content.
    QVERIFY(a.differsFrom(&b) != 0);
    QVERIFY(a.differsFrom(&a) != 0);
    LanguageDependantDataProject x;
    LanguageDependantDataProject y;
    y.setTitle(QStringLiteral(""));
    // A null title and an empty one count as equal.
    QCOMPARE(x.differsFrom(&y), 0);
    y.setDescription(QStringLiteral("d"));
    QVERIFY(x.differsFrom(&y) != 0);
    // Each field is put back before the next one is changed, so that every check rests on a single
    // difference.
    y.setDescription(QString());
    y.setWebKeywords(QStringLiteral("k"));
    QVERIFY(x.differsFrom(&y) != 0);
    y.setWebKeywords(QString());
    y.setTitle(QStringLiteral("T"));
    x.setTitle(QStringLiteral("t"));
    // The titles "t" and "T" differ: case counts.
    QVERIFY(x.differsFrom(&y) != 0);
}

void TestLanguage::copyFromNull()
{
    LanguageDependantDataPage page;
    page.setWebTitle(QStringLiteral("kept"));
    // Copying from null changes nothing and still returns the entry itself.
    QCOMPARE(page.copyFrom(nullptr), &page);
    QCOMPARE(page.webTitle(), QStringLiteral("kept"));
    LanguageDependantDataProject site;
    site.setTitle(QStringLiteral("kept"));
    QCOMPARE(site.copyFrom(nullptr), &site);
    QCOMPARE(site.title(), QStringLiteral("kept"));
}

void TestLanguage::multilanguageFlag()
{
    MultilanguageSupport support;
    // Off until it is switched on; the steps after this check the exact stored form and that it
    // reads back as on.
    QVERIFY(!support.isEnabled());
    support.setEnabled(true);
    QCOMPARE(support.toXml(QStringLiteral("multilanguage")),
             QStringLiteral("<multilanguage>\n  <multilanguage_support val=\"true\"/>\n</multilanguage>\n"));
    MultilanguageSupport read;
    QVERIFY(read.fromXml(support.toXml(QStringLiteral("multilanguage")), QStringLiteral("multilanguage")));
    QVERIFY(read.isEnabled());
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
