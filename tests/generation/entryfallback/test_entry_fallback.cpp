// A site in English and French whose French texts are written for some
// entries only (a menu with one label typed, an album with one caption),
// built as a publication builds it: the French visitor meets every entry,
// the ones French lacks in English, and the build log names each of those
// and only those. A protected page is titled as public pages are, and the
// French search index holds the words the French pages show.
#include "FileFixture.h"
#include "SiteFixture.h"
#include "TestTools.h"

#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "generation/sitefiles/SearchIndexWriter.h"
#include "model/language/LanguageDependantDataProject.h"
#include "model/link/HyperLink.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {

// The two language codes do several jobs: keys for the language data, part of the published file
// names, and the prefix checked in search results. English is the source language in these tests,
// and French is the one with gaps.
const QString english = QStringLiteral("en");
const QString french = QStringLiteral("fr");

// A file that cannot be opened gives the same empty string as an empty file. Callers rely on that:
// a page or definition that was not published shows up as a failed comparison or a failed
// emptiness check.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The menu as the canvas leaves it in a language: its labels stored, and
// the bar laid out for them.
void layOut(TmsrlDataDynMenu &menu, const QString &code, const QStringList *labels)
{
    TmsrlLanguageDataDynMenu *entries = menu.languageData(code);
    // A null pointer keeps the labels already stored and only redoes the layout. A list of empty
    // strings is different: it overwrites the labels with empty ones.
    if (labels) {
        QList<DynMenuItem> items;
        for (const QString &label : *labels)
            items.append(DynMenuItem(label));
        entries->setItems(items);
    }
    // The tree belongs to the menu and is used for each language in turn, so it has to load this
    // language's entries before the layout is computed and store them back afterwards. The labels
    // are set before this point because loading reads the same entries object.
    DynMenuTree &tree = menu.menuData();
    tree.loadItems(entries);
    tree.computeLayout(menu.menuGraphics(), menu.geometry().size.width(), menu.geometry().size.height(), entries);
    tree.storeItems(entries);
}

// The labels of the bar's entries on a published page.
QStringList barLabels(const QString &page)
{
    // Matches the end of a style attribute that contains "cursor:pointer;", then plain text up to
    // the closing tag. For example, a link styled "cursor:pointer;color:red" around Home yields
    // Home. Links whose text contains nested tags do not match, nor do links without that style.
    static const QRegularExpression anchor(QStringLiteral("cursor:pointer;[^\"]*\">([^<]*)</a>"));
    QStringList labels;
    // Matches come in page order, so callers can compare the list by position. Passing the text
    // through an HTML fragment turns entities back into characters, so an accented letter compares
    // equal however the page writes it.
    for (const QRegularExpressionMatch &match : anchor.globalMatch(page))
        labels << QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().trimmed();
    return labels;
}

QString fileBelow(const QString &folder, const QString &name)
{
    // The search is recursive and stops at the first hit, in no guaranteed order, so the name
    // should be unique below the folder. With no hit the result is an empty path, which readText
    // turns into an empty text.
    QDirIterator it(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// A menu of three entries leading to page 1, laid out in English and, with
// the labels given, in French.
std::unique_ptr<TmsrlDataDynMenu> breadMenu(SiteFixture &site, const QStringList *frenchLabels)
{
    auto menu = std::make_unique<TmsrlDataDynMenu>();
    // The size must be set before layOut runs, which hands the width and height to the layout
    // computation.
    menu->geometry().pos = QPoint(20, 300);
    menu->geometry().size = QSize(600, 30);
    const QStringList labels{QStringLiteral("Home"), QStringLiteral("Our bread"), QStringLiteral("Contact")};
    // Each node is added to the shared tree before any language is laid out. Its own item carries
    // the English label, while the texts of each language are stored separately by layOut.
    for (const QString &label : labels) {
        DynMenuNode node;
        node.setItem(DynMenuItem(label));
        HyperLink link;
        link.setType(HyperLink::PageLink);
        link.setUrl(site.pageId(1));
        node.linkData().setLink(link);
        menu->menuData().addNode(node);
    }
    layOut(*menu, english, &labels);
    // A null pointer means that layOut is never called for French. That is a separate case from
    // three empty labels, where French is laid out with nothing typed, and the menu test covers
    // both.
    if (frenchLabels)
        layOut(*menu, french, frenchLabels);
    return menu;
}

// An album of the fixture's two pictures on page 0, captioned in English
// and, where given, in French; saved.
TmsrlDataPhotoAlbum *harbourAlbum(SiteFixture &site, const QStringList &frenchCaptions)
{
    WebPageData *home = site.page(0);
    auto owned = std::make_unique<TmsrlDataPhotoAlbum>();
    // The page takes over ownership below, so the plain pointer is kept to go on filling the album
    // and to return it. Callers must not delete it or use it after the fixture is gone.
    TmsrlDataPhotoAlbum *album = owned.get();
    album->geometry().pos = QPoint(20, 300);
    album->geometry().size = QSize(400, 300);
    home->addComponent(std::move(owned));
    album->setPage(home);
    album->img_collection.addImage(QStringLiteral("pic0_0.png"));
    album->img_collection.addImage(QStringLiteral("pic1_0.png"));
    // Captions belong to pictures by position: the first text goes with the first image added
    // above, the second with the second.
    album->languageData(english)->setImageTexts({PhotoAlbumImageTexts(QStringLiteral("Harbour at dawn"), QString()),
                                                 PhotoAlbumImageTexts(QStringLiteral("Market day"), QString())});
    // An empty list leaves the French data untouched. To have French data with a missing caption,
    // pass an empty string in its place, as in a list of an empty string and "Jour de marché".
    if (!frenchCaptions.isEmpty()) {
        QList<PhotoAlbumImageTexts> texts;
        for (const QString &caption : frenchCaptions)
            texts.append(PhotoAlbumImageTexts(caption, QString()));
        album->languageData(french)->setImageTexts(texts);
    }
    // These calls come after the images and captions are in place, so that they work on the
    // finished album.
    album->updateImageFormats(site.project.context().imagesFolder());
    album->refreshDefinition();
    site.touchPage(0);
    return album;
}

// The captions of the album's published definition file of a language.
QStringList publishedCaptions(SiteFixture &site, const QString &language)
{
    // The language code completes the file name, as in photo-album-definition_fr.js. If no such
    // file was published, the text is empty and so is the returned list.
    const QString definition =
        readText(fileBelow(site.output(), QStringLiteral("photo-album-definition_%1.js").arg(language)));
    static const QRegularExpression comment(QStringLiteral("comment:\"([^\"]*)\""));
    QStringList captions;
    for (const QRegularExpressionMatch &match : comment.globalMatch(definition))
        captions << QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText();
    return captions;
}

// The pages of the search index of a language (by the node tool) on which
// the word is found: "page:count" each.
QString pagesOfWord(SiteFixture &site, const QString &language, const QString &word)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("index.js"));
    // The index script is generated from the project as it stands now, not read from the published
    // output, so callers need no build first.
    FileFixture::writeFile(path, SearchIndexWriter::scriptText(site.project, language).toUtf8());
    // The script runs in a fresh context whose globals land in the object c. The index is a flat
    // array in which each word is followed by its pages, so the element after the word is printed.
    // The word must match exactly, including case. A word that is absent prints an empty line,
    // which becomes an empty string once trimmed.
    const TestTools::RunResult found = TestTools::run(
        QStringLiteral("node"),
        {QStringLiteral("-e"),
         QStringLiteral("const c={};require('vm').runInNewContext(require('fs').readFileSync(process.argv[1],'utf8'),c);"
                        "const i=c.CONST_PV_SEARCH_INDEX.index;const w=i.indexOf(process.argv[2]);"
                        "console.log(w>=0?i[w+1]:'')"),
         path, word});
    return QString::fromUtf8(found.out).trimmed();
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus "_data". Every test creates its own SiteFixture, so no project or output carries over
// between tests or rows.
class TestEntryFallback : public QObject
{
    Q_OBJECT
private slots:
    void menuEntriesFallBackOneByOne_data();
    void menuEntriesFallBackOneByOne();
    void albumCaptionsFallBackOneByOne_data();
    void albumCaptionsFallBackOneByOne();
    void protectedPageIsTitledAsPublicPages_data();
    void protectedPageIsTitledAsPublicPages();
    void searchFindsWhatALanguageShows();
    void copiedTextsAreSentAgain();
};

void TestEntryFallback::menuEntriesFallBackOneByOne_data()
{
    // The column names and types must match the QFETCH calls in the test. When frenchEntry is
    // false the labels are not passed on at all. The shown column is the French bar in order, and
    // named lists the labels the build log has to report.
    QTest::addColumn<bool>("frenchEntry");
    QTest::addColumn<QStringList>("frenchLabels");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("named");
    const QStringList all{QStringLiteral("Home"), QStringLiteral("Our bread"), QStringLiteral("Contact")};
    QTest::newRow("one label typed") << true << QStringList{QStringLiteral("Accueil"), QString(), QString()}
                                     << QStringList{QStringLiteral("Accueil"), QStringLiteral("Our bread"),
                                                    QStringLiteral("Contact")}
                                     << QStringList{QStringLiteral("Our bread"), QStringLiteral("Contact")};
    // The gaps come before the typed label here, which shows that each entry falls back on its own
    // and not just from the first gap onwards.
    QTest::newRow("the last label typed") << true << QStringList{QString(), QString(), QStringLiteral("Écrire")}
                                          << QStringList{QStringLiteral("Home"), QStringLiteral("Our bread"),
                                                         QStringLiteral("Écrire")}
                                          << QStringList{QStringLiteral("Home"), QStringLiteral("Our bread")};
    // Three stored but empty labels must give the same page and log as French data that was never
    // laid out, which is the next row.
    QTest::newRow("shown in French, nothing typed") << true << QStringList{QString(), QString(), QString()} << all
                                                    << all;
    QTest::newRow("never shown in French") << false << QStringList() << all << all;
    // "Contact" is typed in French and happens to equal the English label. It must not be
    // reported: what counts is whether a text is missing, not whether it differs from English.
    QTest::newRow("all typed") << true
                               << QStringList{QStringLiteral("Accueil"), QStringLiteral("Notre pain"),
                                              QStringLiteral("Contact")}
                               << QStringList{QStringLiteral("Accueil"), QStringLiteral("Notre pain"),
                                              QStringLiteral("Contact")}
                               << QStringList();
}

void TestEntryFallback::menuEntriesFallBackOneByOne()
{
    QFETCH(bool, frenchEntry);
    QFETCH(QStringList, frenchLabels);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, named);
    // Two pages are needed because the menu entries link to page 1, while the menu itself sits on
    // page 0.
    SiteFixture site({.multilingual = true, .pages = 2});
    const QStringList labels{QStringLiteral("Home"), QStringLiteral("Our bread"), QStringLiteral("Contact")};
    std::unique_ptr<TmsrlDataDynMenu> menu = breadMenu(site, frenchEntry ? &frenchLabels : nullptr);
    site.page(0)->addComponent(std::move(menu));
    site.touchPage(0);

    const BuildRun run = site.build();
    QVERIFY(run.built);
    const QString englishPage = readText(site.output() + site.page(0)->htmlFileName(english));
    QCOMPARE(barLabels(englishPage), labels);
    const QString frenchPage = readText(site.output() + site.page(0)->htmlFileName(french));
    QVERIFY2(!frenchPage.isEmpty(), qPrintable(site.page(0)->htmlFileName(french)));
    QCOMPARE(barLabels(frenchPage), shown);

    const QStringList told = run.console.filter(QStringLiteral("not translated into French"));
    // The total and the loop below work together. With two distinct labels expected, two lines in
    // all and exactly one line for each label leave no room for a report about any other entry.
    QCOMPARE(told.size(), named.size());
    for (const QString &label : named)
        QVERIFY2(told.filter(QStringLiteral("menu entry \"%1\"").arg(label)).size() == 1, qPrintable(told.join('\n')));
    // English has every label, so the fallback must not be reported in that direction.
    QCOMPARE(run.console.filter(QStringLiteral("not translated into English")), QStringList());
}

void TestEntryFallback::albumCaptionsFallBackOneByOne_data()
{
    QTest::addColumn<QStringList>("frenchCaptions");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("named");
    // The first caption is an empty string, so the first picture shows "Harbour at dawn" and one
    // missing caption is logged. The second keeps its French text.
    QTest::newRow("the second caption typed")
        << QStringList{QString(), QStringLiteral("Jour de marché")}
        << QStringList{QStringLiteral("Harbour at dawn"), QStringLiteral("Jour de marché")} << 1;
    QTest::newRow("no French captions") << QStringList()
                                        << QStringList{QStringLiteral("Harbour at dawn"), QStringLiteral("Market day")}
                                        << 2;
    QTest::newRow("both typed") << QStringList{QStringLiteral("Port au matin"), QStringLiteral("Jour de marché")}
                                << QStringList{QStringLiteral("Port au matin"), QStringLiteral("Jour de marché")}
                                << 0;
}

void TestEntryFallback::albumCaptionsFallBackOneByOne()
{
    QFETCH(QStringList, frenchCaptions);
    QFETCH(QStringList, shown);
    QFETCH(int, named);
    SiteFixture site({.multilingual = true, .pages = 2});
    harbourAlbum(site, frenchCaptions);

    const BuildRun run = site.build();
    QVERIFY(run.built);
    QCOMPARE(publishedCaptions(site, french), shown);
    const QStringList told = run.console.filter(QStringLiteral("not translated into French"));
    // Only lines about picture captions are counted, so other untranslated texts in the log do not
    // affect the number.
    QVERIFY2(told.filter(QStringLiteral("caption of picture")).size() == named, qPrintable(told.join('\n')));
    // Pictures are numbered from 1 in the log. In both rows with gaps the first picture lacks its
    // French caption, so "picture 1" must be named exactly once.
    QVERIFY2(named == 0 || told.filter(QStringLiteral("caption of picture 1")).size() == 1, qPrintable(told.join('\n')));
}

void TestEntryFallback::protectedPageIsTitledAsPublicPages_data()
{
    QTest::addColumn<QString>("englishTitle");
    QTest::addColumn<QString>("frenchTitle");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no French title") << QStringLiteral("Bakery") << QString() << QStringLiteral("Bakery");
    QTest::newRow("French title") << QStringLiteral("Bakery") << QStringLiteral("Boulangerie") << QStringLiteral("Boulangerie");
    // A newcomer's first site: no title anywhere. Empty: the site's name.
    QTest::newRow("no title in any language") << QString() << QString() << QString();
}

void TestEntryFallback::protectedPageIsTitledAsPublicPages()
{
    QFETCH(QString, englishTitle);
    QFETCH(QString, frenchTitle);
    QFETCH(QString, shown);
    SiteFixture site({.multilingual = true, .withProtectedPage = true, .pages = 2});
    auto &settings = site.project.generalSettings();
    // The settings return a general language data type, so the cast is needed to reach setTitle.
    // It is unchecked and relies on project settings holding project language data.
    static_cast<LanguageDependantDataProject *>(settings.languageData(english, true))->setTitle(englishTitle);
    static_cast<LanguageDependantDataProject *>(settings.languageData(french, true))->setTitle(frenchTitle);
    site.touchPage(0);
    site.touchPage(1);
    // The site's name is known only once the fixture exists, so the row leaves the value empty and
    // it is filled in here. The check that follows keeps the title comparison from passing on an
    // empty title.
    if (shown.isEmpty())
        shown = site.project.siteName();
    QVERIFY(!shown.isEmpty());

    const BuildRun run = site.build();
    QVERIFY(run.built);
    for (const QString &language : {english, french}) {
        for (int index : {0, 1}) {
            const QString page = readText(site.output() + site.page(index)->htmlFileName(language));
            QVERIFY2(!page.isEmpty(), qPrintable(site.page(index)->htmlFileName(language)));
            // The shown column describes the French pages; English pages expect their own title if
            // there is one. With Bakery and Boulangerie, both English pages must say Bakery and
            // both French pages Boulangerie. With no titles, all four carry the site's name.
            QVERIFY2(page.contains(QStringLiteral("<title>%1</title>").arg(language == english && !englishTitle.isEmpty() ? englishTitle : shown)),
                     qPrintable(QString::number(index) + ": " + page.left(800)));
        }
    }
    // Confirms that page 1 really is the protected one, since otherwise the loop above would have
    // compared public pages only.
    QVERIFY(site.page(1)->isPasswordProtected());
    // The build log says where the pages get a title, once.
    const QStringList told = run.console.filter(QStringLiteral("no default page title"));
    // One line is expected for the whole site, although four published pages lack a title in that
    // row.
    QCOMPARE(told.size(), englishTitle.isEmpty() ? 1 : 0);
}

// English texts and labels the French page shows in English are found by a
// French search; words French has of its own, and no others of the entries
// it replaced.
void TestEntryFallback::searchFindsWhatALanguageShows()
{
    // Has to come first, because pagesOfWord starts node for each lookup.
    REQUIRE_TOOL("node");
    SiteFixture site({.multilingual = true, .pages = 2});
    const QStringList frenchLabels{QStringLiteral("Accueil"), QString(), QString()};
    site.page(0)->addComponent(breadMenu(site, &frenchLabels));
    // This text exists in English only, so its words must turn up in the French index. The second
    // text below has both languages, so its English words must not.
    auto text = std::make_unique<TmsrlDataText>();
    text->geometry().pos = QPoint(20, 200);
    text->geometry().size = QSize(300, 60);
    text->languageData(english, true)->setText(QStringLiteral("<tmsrl_text_02><s=12 >Sourdough loaves"));
    site.page(0)->addComponent(std::move(text));
    auto translated = std::make_unique<TmsrlDataText>();
    translated->geometry().pos = QPoint(20, 400);
    translated->geometry().size = QSize(300, 60);
    translated->languageData(english, true)->setText(QStringLiteral("<tmsrl_text_02><s=12 >Opening hours"));
    translated->languageData(french, true)->setText(QStringLiteral("<tmsrl_text_02><s=12 >Horaires"));
    site.page(0)->addComponent(std::move(translated));
    site.touchPage(0);

    // Index entries start with the page id up to its first dot, then a bar, the language and a
    // colon. The lambda tests for that prefix, so page 0 has to be the first page listed for the
    // word.
    const QString home = site.pageId(0).section(QLatin1Char('.'), 0, 0);
    const auto onHome = [&](const QString &language, const QString &word) {
        const QString pages = pagesOfWord(site, language, word);
        return pages.startsWith(home + QLatin1Char('|') + language + QLatin1Char(':'));
    };
    // Words are looked up in lower case although the texts have capitals, because the lookup is
    // exact. The first three reach French by fallback, from the text and the two empty labels; the
    // last two are French's own.
    for (const QString &word : {QStringLiteral("sourdough"), QStringLiteral("bread"), QStringLiteral("contact"),
                                QStringLiteral("accueil"), QStringLiteral("horaires")})
        QVERIFY2(onHome(french, word), qPrintable(word + ": " + pagesOfWord(site, french, word)));
    // "Home" and "Opening hours" have French replacements, so a French visitor never sees these
    // words and the search must not offer them.
    for (const QString &word : {QStringLiteral("home"), QStringLiteral("opening")})
        QVERIFY2(pagesOfWord(site, french, word).isEmpty(), qPrintable(word + ": " + pagesOfWord(site, french, word)));
    for (const QString &word : {QStringLiteral("sourdough"), QStringLiteral("home"), QStringLiteral("opening")})
        QVERIFY2(onHome(english, word), qPrintable(word + ": " + pagesOfWord(site, english, word)));
    // Fallback works one way here: a French label must not leak into the English index.
    QVERIFY(pagesOfWord(site, english, QStringLiteral("accueil")).isEmpty());
}

// French captions replaced by a copy of the English ones (as a language
// started as a copy, or Copy the texts of another language, replaces them):
// the next publication sends the French album file again.
void TestEntryFallback::copiedTextsAreSentAgain()
{
    SiteFixture site({.multilingual = true, .pages = 2});
    TmsrlDataPhotoAlbum *album =
        harbourAlbum(site, {QStringLiteral("Port au matin"), QStringLiteral("Jour de marché")});
    // The first publication puts the typed French captions in the output. Without it, the second
    // build would have no earlier file to replace and the test would prove nothing about sending
    // it again.
    QVERIFY(site.build().built);
    QCOMPARE(publishedCaptions(site, french), QStringList({QStringLiteral("Port au matin"), QStringLiteral("Jour de marché")}));

    ProjectVisitor copy(ProjectVisitor::TransferLanguageData);
    // Source comes first, then target, and both must be set before the visit. Only the album is
    // visited, so nothing else on the page is copied.
    copy.setupTransferLanguageData(english, french);
    album->visit(&copy);
    site.touchPage(0);
    QVERIFY(site.build().built);
    // If the second build had kept the earlier file, this would still read "Port au matin" and
    // "Jour de marché".
    QCOMPARE(publishedCaptions(site, french), QStringList({QStringLiteral("Harbour at dawn"), QStringLiteral("Market day")}));
}

// Supplies the main function that runs the class. The moc file is included after it because a
// class with Q_OBJECT defined in a source file needs its generated code in the same unit.
QTEST_MAIN(TestEntryFallback)
#include "test_entry_fallback.moc"
