// A site made of every component kind, built by the program's own site
// build with the installation's runtime, served by PHP on 127.0.0.1 and
// visited in headless Chromium: what a visitor of a published site meets.
// Screenshots are left in the build's tests/bin/built-site-shots/.
#include "AxeCheck.h"
#include "BrowserRun.h"
#include "EveryKindSite.h"
#include "RuntimeSite.h"
#include "TestTools.h"

#include "core/web/PhpMailFunction.h"
#include "project/core/ProjectPageView.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/core/WebProjectSignals.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using BrowserRun::Run;

namespace {

// Which of these canvases hold a drawing ("id:true"), or are missing ("id:none").
QString canvasesDrawn(const QStringList &ids)
{
    // The ids go in as a compact JSON array, which is also a valid JavaScript literal, so their
    // quoting needs no care here. The loop starts at byte 3 and steps by 4 to read the alpha of
    // each pixel; one pixel that is not fully transparent makes the canvas count as drawn. The
    // answer is one string such as "canvas-a:true button-b:false", which callers split at the
    // spaces.
    return QStringLiteral("(function(ids){return ids.map(function(id){var c=document.getElementById(id);"
                          "if(!c||!c.getContext)return id+':none';"
                          "var d=c.getContext('2d').getImageData(0,0,c.width,c.height).data,n=0;"
                          "for(var i=3;i<d.length;i+=4)if(d[i]>0)n++;return id+':'+(n>0);}).join(' ');})(")
           + QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact))
           + QLatin1Char(')');
}

// The project's signals need a main window to report to. Both callbacks do nothing, so page saves
// and warnings pass without a dialog that would hold up the run.
class QuietMainWindow : public QObject, public ProjectMainWindow
{
public:
    void onPageSaved(const QString &) override {}
    void displayWarning(const QString &, const QString &) override {}
};

} // namespace

// Qt Test runs initTestCase first and then the slots in the order declared, all on one built site
// and one PHP server. What a test leaves on the server is therefore met by the tests after it. The
// browser tests share one pattern: a list of steps goes to BrowserRun::drive, and results are read
// back by the step's position in that list, counted from 0. Inserting or removing a step shifts
// the numbers given to ok(), value() and error() below it.
class TestBuiltSite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesLoadWithoutErrors();
    void everyKindIsDrawn();
    void menuOpensOnHover();
    void searchFindsWordsWithAndWithoutAccents();
    void protectedPageOpensOnlyWithItsPassword();
    void formPostsAndTheMailArrives();
    void blogCommentIsPostedListedAndDeleted();
    // Qt Test calls this before the slot of the same name without "_data" and runs that slot once
    // for every row.
    void assistiveTechnologyMeetsNoSeriousFault_data();
    void assistiveTechnologyMeetsNoSeriousFault();
    void runtimeScriptsStaySmall();
    void crowdedPageLoads();
    void canvasShowsTheSamePages();

private:
    // Address of a page's generated file in one language, or an empty string when the project has
    // no such page.
    QString url(const char *pageId, const QString &language = QStringLiteral("en"));
    // The name comes without its extension; ".png" is added here.
    QString shot(const QString &name) const { return m_shots + QLatin1Char('/') + name + QStringLiteral(".png"); }

    // Members are destroyed in reverse order, so the server declared last goes first, while the
    // site's output and the work directory it uses still exist.
    std::unique_ptr<EveryKindSite> m_site;
    // Holds the captured mail and is removed together with the test object.
    QTemporaryDir m_work;
    QString m_shots;
    QString m_mailFile;
    QStringList m_generated;
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
};

QString TestBuiltSite::url(const char *pageId, const QString &language)
{
    // File names differ by language, so the server address is made from the page's own name for
    // that language.
    const WebPageData *page = m_site->project.page(QString::fromLatin1(pageId), true);
    return page ? m_server->url(page->htmlFileName(language)) : QString();
}

void TestBuiltSite::initTestCase()
{
    // Checked before anything is built, since building pages and starting a server are of no use
    // without the tools to visit them.
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    m_site = std::make_unique<EveryKindSite>();
    QString error;
    // The order matters: both calls add pages to the project, and build() can write out just what
    // the project holds by then.
    QVERIFY2(m_site->makePages(&error), qPrintable(error));
    // The 300 here is the figure crowdedPageLoads expects to find again among the page's declared
    // boxes.
    QVERIFY2(m_site->addCrowdedPage(QStringLiteral("crowded.wpml"), 300, &error), qPrintable(error));
    RuntimeSite::PrivateSettings settings;
    // Must be set before build(), which takes these settings to write the site.
    settings.mailFunction = phpMailFunctionText(QString(), false);
    QVERIFY2(m_site->build(settings, &m_generated, &error), qPrintable(error));
    // The blog test deletes a comment by sending this identifier; with an empty one its accepted
    // and refused requests could not be told apart properly.
    QVERIFY(!m_site->identifier().isEmpty());

    // A stand-in sendmail keeps what the site mails.
    m_mailFile = m_work.filePath(QStringLiteral("mail.txt"));
    const QStringList mailOptions = RuntimeSite::mailToFileOptions(m_work.path(), m_mailFile);
    QVERIFY(!mailOptions.isEmpty());

    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/built-site-shots");
    // mkpath also succeeds when the directory is left over from an earlier run.
    QDir().mkpath(m_shots);
    // Comes last because it serves the finished output directory and takes the mail options when
    // it starts.
    m_server = std::make_unique<RuntimeSite::PhpServer>(m_site->output(), mailOptions);
    QVERIFY(m_server->isRunning());
}

// Every page in both languages, one after the other in one browser: loaded,
// each declared component box there, the template's banner drawn, and not
// one console error or warning on any of them.
void TestBuiltSite::pagesLoadWithoutErrors()
{
    // The visitor types the password on the protected page.
    QJsonArray steps;
    QStringList addresses;
    // Index of the first step after a page is open, one entry per address. A plain page takes five
    // steps and a protected one eight, so the positions cannot be computed from the page number:
    // they run 1, 6, 11, 16 for the first two pages, then 24 and 32 for the protected one.
    QList<int> starts;
    for (const char *page : {EveryKindSite::homePage, EveryKindSite::newsPage, EveryKindSite::membersPage}) {
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            const QString address = url(page, language);
            addresses << address;
            steps.append(QJsonObject{{"goto", address}});
            // Wrapped in QLatin1String so that the texts are compared and not the two pointers.
            // The password is typed again for the second language, as that is another address.
            if (QLatin1String(page) == QLatin1String(EveryKindSite::membersPage)) {
                steps.append(QJsonObject{{"focus", "input[name=qv_page_password]"}});
                steps.append(QJsonObject{{"type", QString::fromLatin1(EveryKindSite::password)}});
                steps.append(QJsonObject{{"key", "Enter"}});
            }
            // The step just before this index is the goto on a plain page and the Enter key on the
            // protected one; the check at "at - 1" below covers both.
            starts << int(steps.size());
            // The canvases are painted by script after loading, so the evaluations that follow
            // would be premature without this wait.
            steps.append(QJsonObject{{"waitFor", "document.documentElement.getAttribute('data-pv-drawn')==='1'"},
                                     {"timeout", 30000}});
            // Gives the missing ids, a bar, and the number declared: "|12" means twelve boxes
            // declared and none missing.
            steps.append(QJsonObject{
                {"eval", "PV_runtime.declared.filter(function(id){return !document.getElementById(id)}).join(' ')+'|'+"
                         "PV_runtime.declared.length"}});
            // The banner comes from the template, so it is expected on every page, not just the
            // home page.
            steps.append(QJsonObject{{"eval", canvasesDrawn({"canvas-" + m_site->bannerId})}});
            // Named after the generated file, which keeps the pictures of different pages and
            // languages apart and lets them be matched with those of canvasShowsTheSamePages.
            steps.append(QJsonObject{{"screenshot", shot(QFileInfo(QUrl(address).path()).baseName())}});
        }
    }
    const Run run = BrowserRun::drive(steps);
    // Looked at before the single steps, because after a failure of the whole run their results
    // mean nothing.
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int p = 0; p < addresses.size(); ++p) {
        const int at = starts.at(p);
        const QString where = addresses.at(p);
        QVERIFY2(run.ok(at - 1), qPrintable(where + ": " + run.error(at - 1)));
        QVERIFY2(run.ok(at), qPrintable(where + ": " + run.error(at)));
        // An evaluation that gave nothing splits into one empty part: the list of missing ids then
        // looks fine, but the count reads as 0 and fails the minimum of 3. That minimum also stops
        // a page that declares no boxes from passing.
        const QStringList boxes = run.value(at + 1).toString().split('|');
        QVERIFY2(boxes.value(0).isEmpty() && boxes.value(1).toInt() >= 3, qPrintable(where + ": " + boxes.join('|')));
        QVERIFY2(run.value(at + 2).toString() == "canvas-" + m_site->bannerId + ":true", qPrintable(where));
    }
    // Stricter than the run.errors() check of the other tests, since warnings are asked for by
    // name here.
    const QStringList problems = run.lines({"error", "exception", "warning"});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // Every page declares its icon, or that it has none: no request of the
    // visit ends in a missing "favicon.ico".
    for (const QJsonValue &line : std::as_const(run.console))
        QVERIFY2(!line.toObject().value("text").toString().contains("favicon.ico"),
                 qPrintable(line.toObject().value("text").toString()));
}

void TestBuiltSite::everyKindIsDrawn()
{
    const EveryKindSite &s = *m_site;
    // The element's id depends on the kind: images draw in a canvas within their box, others in
    // "canvas-" or "button-" elements. The reflected image is listed twice, as its mirror picture
    // has a canvas of its own.
    const QStringList canvases{"pv-id-" + s.imageId + "-canvas",
                               "pv-id-" + s.reflectedImageId + "-canvas",
                               "pv-id-" + s.reflectedImageId + "-canvas-reflex",
                               "button-" + s.buttonId,
                               "canvas-" + s.zoneId,
                               "canvas-" + s.bannerId,
                               "canvas-" + s.menuId,
                               "button-" + s.textId,
                               "button-" + s.searchId,
                               "canvas-" + s.formId};
    const auto text = [](const QString &unid) {
        return QStringLiteral("(document.getElementById('pv-id-%1')||{textContent:'<none>'}).textContent"
                              ".replace(/\\u00a0/g,' ')")
            .arg(unid);
    };
    // Steps 0 to 7 look at the English home page and steps 8 and 9 at the French one. The three
    // French texts are joined by bars into a single result.
    const Run run = BrowserRun::drive(
        {QJsonObject{{"goto", url(EveryKindSite::homePage)}},
         QJsonObject{{"eval", canvasesDrawn(canvases)}},
         QJsonObject{{"eval", text(s.textId)}},
         QJsonObject{{"eval", text(s.footerTextId)}},
         QJsonObject{{"eval", text(s.menuId)}},
         QJsonObject{{"eval", text(s.buttonId)}},
         QJsonObject{{"eval", "document.querySelectorAll('#pv-id-" + s.formId + " input,#pv-id-" + s.formId
                                  + " textarea').length"}},
         QJsonObject{{"eval", "!!document.getElementById('pv-id-" + s.searchId + "-search-input')"}},
         QJsonObject{{"goto", url(EveryKindSite::homePage, QStringLiteral("fr"))}},
         QJsonObject{{"eval", text(s.textId) + "+'|'+" + text(s.menuId) + "+'|'+" + text(s.buttonId)}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // Whole entries are compared after the split, so an id that is merely the end of a longer one
    // cannot match by accident.
    for (const QString &id : canvases)
        QVERIFY2(run.value(1).toString().split(' ').contains(id + ":true"), qPrintable(id + " in " + run.value(1).toString()));
    QVERIFY2(run.value(2).toString().contains(QString::fromUtf8("Welcome to the Café Lumière")), qPrintable(run.value(2).toString()));
    QVERIFY(run.value(3).toString().contains("Harbour bakery"));
    QVERIFY2(run.value(4).toString().contains("Home") && run.value(4).toString().contains("Members"),
             qPrintable(run.value(4).toString()));
    QVERIFY(run.value(5).toString().contains("Latest news"));
    // One text input for the name and one textarea for the message, the two fields that
    // formPostsAndTheMailArrives fills in.
    QCOMPARE(run.value(6).toInt(), 2);
    QVERIFY(run.value(7).toBool());
    const QString french = run.value(9).toString();
    // One text, one menu entry and one button label are asked for together, so a kind that kept
    // its English text in the French page is noticed.
    QVERIFY2(french.contains(QString::fromUtf8("Bienvenue au café de l'été")) && french.contains("Accueil")
                 && french.contains(QString::fromUtf8("Nouveautés")),
             qPrintable(french));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestBuiltSite::menuOpensOnHover()
{
    const QString menu = "#pv-id-" + m_site->menuId;
    // Lists the links of every submenu present at that moment as "label>target", joined by
    // semicolons. It is evaluated twice, after the first hover and after the second.
    const QString shown = "Array.from(document.querySelectorAll('.pv-submenu a')).map(function(a){return a.textContent"
                          ".trim()+'>'+a.getAttribute('href')}).join(';')";
    // Submenus are not in the page until they are needed, hence the count of 0 before the first
    // hover. Hovering the second cell of the menu opens one, and hovering the second link in it
    // opens the next level. The short sleep leaves time for that level before the links are read
    // again.
    const Run run = BrowserRun::drive({QJsonObject{{"goto", url(EveryKindSite::homePage)}},
                                       QJsonObject{{"eval", "document.querySelectorAll('.pv-submenu').length"}},
                                       QJsonObject{{"hover", menu + " td:nth-child(2)"}},
                                       QJsonObject{{"eval", shown}},
                                       QJsonObject{{"hover", ".pv-submenu a:nth-of-type(2)"}},
                                       QJsonObject{{"sleep", 100}},
                                       QJsonObject{{"eval", shown}},
                                       QJsonObject{{"screenshot", shot("menu-open")}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QCOMPARE(run.value(1).toInt(), 0);
    const QString first = run.value(3).toString();
    // The expected target is taken from the project, so a change in how files are named does not
    // break this test.
    const QString newsPage = m_site->project.page(QString::fromLatin1(EveryKindSite::newsPage), true)->htmlFileName("en");
    QVERIFY2(first.contains("News>" + newsPage) && first.contains("Breads"), qPrintable(first));
    // "Rye" belongs to the nested level, so finding it proves the second hover opened something
    // and not merely that the first submenu is still there.
    QVERIFY2(run.value(6).toString().contains("Rye>index.html"), qPrintable(run.value(6).toString()));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// The queries and the page each must find ("" for none), in one browser.
void TestBuiltSite::searchFindsWordsWithAndWithoutAccents()
{
    // "found" holds a page id, not a file name; the file is looked up later for the query's own
    // language. "name" serves both the failure messages and the screenshot's file name.
    struct Query
    {
        const char *name;
        QString language;
        QString text;
        QString found;
    };
    // The same word is tried with accents, without them and in capitals, and each form has to lead
    // to the same page. The last query has no match and checks that the results window still
    // opens, with no links in it.
    const QList<Query> queries{
        {"accented", "en", QString::fromUtf8("Crème"), EveryKindSite::newsPage},
        {"without accents", "en", "creme", EveryKindSite::newsPage},
        {"capitals without accents", "en", "BRULEE", EveryKindSite::newsPage},
        {"home page word", "en", "bread", EveryKindSite::homePage},
        {"second language accented", "fr", QString::fromUtf8("été"), EveryKindSite::homePage},
        {"second language plain", "fr", "ete", EveryKindSite::homePage},
        {"nowhere", "en", "zebra", ""},
    };
    const QString input = "#pv-id-" + m_site->searchId + "-search-input";
    QJsonArray steps;
    // Must equal the number of steps appended per query in the loop below. The third query, k = 2,
    // starts at step 14, so its wait is step 18 and its list of links step 19.
    const int perQuery = 7;
    for (const Query &q : queries) {
        steps.append(QJsonObject{{"goto", url(EveryKindSite::homePage, q.language)}});
        steps.append(QJsonObject{{"focus", input}});
        steps.append(QJsonObject{{"type", q.text}});
        steps.append(QJsonObject{{"key", "Enter"}});
        // Waits for the window and not for a link in it, because the query for "zebra" never gets
        // a link and would run into the timeout.
        steps.append(QJsonObject{{"waitFor", "document.getElementById('pv-search-results')"}});
        steps.append(QJsonObject{{"eval", "Array.from(document.querySelectorAll('#pv-search-results a'))"
                                          ".map(function(a){return a.getAttribute('href')}).join(' ')"}});
        // Spaces become hyphens, so "home page word" is saved as "search-home-page-word.png".
        steps.append(QJsonObject{{"screenshot", shot("search-" + QString::fromLatin1(q.name).replace(' ', '-'))}});
    }
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int k = 0; k < queries.size(); ++k) {
        const Query &q = queries.at(k);
        const int at = k * perQuery;
        QVERIFY2(run.ok(at + 4), qPrintable(QString::fromLatin1(q.name) + ": " + run.error(at + 4)));
        // Splitting an empty string would otherwise give a list with one empty entry, and the
        // query that must find nothing would fail.
        const QStringList links = run.value(at + 5).toString().split(' ', Qt::SkipEmptyParts);
        if (q.found.isEmpty()) {
            QVERIFY2(links.isEmpty(), qPrintable(QString::fromLatin1(q.name) + ": " + links.join(' ')));
        } else {
            // The file must be among the links but need not be the only one, since other pages may
            // hold the word too.
            const QString file = m_site->project.page(q.found, true)->htmlFileName(q.language);
            QVERIFY2(links.contains(file), qPrintable(QString::fromLatin1(q.name) + ": " + file + " in " + links.join(' ')));
        }
    }
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestBuiltSite::protectedPageOpensOnlyWithItsPassword()
{
    // This layer carries the page's content. It is absent from the document while the page is
    // locked, which is a stronger condition than being hidden.
    const QString content = "!!document.getElementById('qv-global-layer')";
    // innerText gives the text as rendered. The phrase stands in double quotes because it contains
    // an apostrophe.
    const QString secretText = "(document.body.innerText.indexOf(\"bakers' recipes\")>=0)";
    const QString message = "document.getElementById('qv-password-form-message').textContent";
    // Ends the wait when the attempt is over or when the protected text shows. If the wrong
    // password were accepted, the test would go on at once and fail at the comparison, not after a
    // 30 second timeout.
    const QString settled = "!PV_pageSeal.busy||" + secretText;
    // Two attempts on one visit: step 3 types a wrong password and step 9 the right one. The focus
    // is set again before the second, so the page must still accept input after a refusal.
    const Run run = BrowserRun::drive({QJsonObject{{"goto", url(EveryKindSite::membersPage)}},
                                       QJsonObject{{"eval", content + "+' '+" + secretText}},
                                       QJsonObject{{"focus", "input[name=qv_page_password]"}},
                                       QJsonObject{{"type", "OpenSesame"}},
                                       QJsonObject{{"key", "Enter"}},
                                       QJsonObject{{"waitFor", settled}, {"timeout", 30000}},
                                       QJsonObject{{"eval", message + "+'|'+" + content + "+' '+" + secretText}},
                                       QJsonObject{{"screenshot", shot("members-wrong-password")}},
                                       QJsonObject{{"focus", "input[name=qv_page_password]"}},
                                       QJsonObject{{"type", EveryKindSite::password}},
                                       QJsonObject{{"key", "Enter"}},
                                       QJsonObject{{"waitFor", secretText + "&&document.readyState==='complete'"}, {"timeout", 30000}},
                                       QJsonObject{{"eval", "getComputedStyle(document.getElementById('qv-global-layer')).visibility+' '+"
                                                                + secretText}},
                                       QJsonObject{{"screenshot", shot("members-open")}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // Before any password, neither the content layer nor the protected text may be in the page.
    QCOMPARE(run.value(1).toString(), QStringLiteral("false false"));
    QVERIFY2(run.ok(5), qPrintable(run.error(5)));
    // After the refusal the message is shown and both conditions are still false, so the attempt
    // revealed nothing.
    QCOMPARE(run.value(6).toString(), QStringLiteral("The password is wrong, please try again|false false"));
    QVERIFY2(run.ok(11), qPrintable(run.error(11)));
    // The layer's computed visibility is checked as well as the text, since content that was
    // opened but left hidden would be of no use to the visitor.
    QCOMPARE(run.value(12).toString(), QStringLiteral("visible true"));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestBuiltSite::formPostsAndTheMailArrives()
{
    // Whatever is read at the end must come from this post and not from an earlier one.
    QFile::remove(m_mailFile);
    const QString form = "#pv-id-" + m_site->formId;
    const QString message = "(document.getElementById('pv-message-box')||{}).textContent";
    // The form is sent twice. The first time the name is empty and the click at step 3 has to
    // bring up the message about mandatory fields. Then the name is typed and Enter in the text
    // field sends it. The message typed at step 2 is not typed again, so the later check of the
    // mail also shows that the refused attempt kept it.
    const Run run = BrowserRun::drive({QJsonObject{{"goto", url(EveryKindSite::homePage)}},
                                       QJsonObject{{"focus", form + " textarea"}},
                                       QJsonObject{{"type", QString::fromUtf8("Two loaves, s'il vous plaît")}},
                                       QJsonObject{{"click", "#button2-" + m_site->formId + "-div0"}},
                                       QJsonObject{{"waitFor", message + ".indexOf('Please fill in every mandatory field')==0"}},
                                       QJsonObject{{"focus", form + " input[type=text]"}},
                                       QJsonObject{{"type", "Ada"}},
                                       QJsonObject{{"key", "Enter"}},
                                       QJsonObject{{"waitFor", message + ".indexOf('Your message has been sent')==0"}, {"timeout", 10000}},
                                       QJsonObject{{"screenshot", shot("form-sent")}},
                                       QJsonObject{{"eval", message}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    // A failure here can lie in the page or in PHP, so the text of the message box and the
    // server's log are both printed.
    QVERIFY2(run.ok(8), qPrintable(run.value(10).toString() + '\n' + m_server->log()));
    QFile mail(m_mailFile);
    QVERIFY2(mail.open(QIODevice::ReadOnly), qPrintable(m_server->log()));
    const QString text = QString::fromUtf8(mail.readAll());
    QVERIFY2(text.contains("To: owner@example.com"), qPrintable(text));
    // The mail puts a field's label on one line and its value on the next.
    QVERIFY2(text.contains("Name\nAda\n"), qPrintable(text));
    // The accented letter checks that the text is still UTF-8 after passing through browser, PHP
    // and mail.
    QVERIFY2(text.contains(QString::fromUtf8("Two loaves, s'il vous plaît")), qPrintable(text));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestBuiltSite::blogCommentIsPostedListedAndDeleted()
{
    // The blog button's label carries the number of comments in brackets, with "(*)" standing
    // there until the number is known.
    const QString count = "document.getElementById('button-" + m_site->textId + "-div0').textContent";
    // Step 1 waits for the real count before the panel is opened. The final wait for "(1)" needs a
    // blog with no comments at the start, which is why no earlier test may leave one behind.
    const Run run = BrowserRun::drive({QJsonObject{{"goto", url(EveryKindSite::homePage)}},
                                       QJsonObject{{"waitFor", count + ".indexOf('(*)')<0"}},
                                       QJsonObject{{"click", "#button-" + m_site->textId + "-div0"}},
                                       QJsonObject{{"waitFor", "document.getElementById('pv-blog-panel')"}},
                                       QJsonObject{{"focus", "#pv-blog-panel input[name=author]"}},
                                       QJsonObject{{"type", "Zoe"}},
                                       QJsonObject{{"focus", "#pv-blog-panel textarea"}},
                                       QJsonObject{{"type", "Best <b>croissants</b> in town"}},
                                       QJsonObject{{"click", "#pv-blog-panel button[type=submit]"}},
                                       QJsonObject{{"waitFor", "document.querySelector('#pv-blog-panel .pv-blog-text')"}},
                                       QJsonObject{{"eval", "document.querySelector('#pv-blog-panel .pv-blog-text').textContent"}},
                                       QJsonObject{{"waitFor", count + ".indexOf('(1)')==0"}},
                                       QJsonObject{{"screenshot", shot("blog")}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    QVERIFY2(run.ok(9), qPrintable(run.error(9)));
    // The tags have to appear as typed. Had the browser taken them as markup, textContent would
    // read "Best croissants in town".
    QCOMPARE(run.value(10).toString(), QStringLiteral("Best <b>croissants</b> in town"));
    QVERIFY2(run.ok(11), qPrintable(run.error(11)));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));

    // The comments manager's requests list the comment and delete it; a
    // deletion without the site's identifier is refused.
    const QString list = m_server->url("pv_dyn_blog.php?action=get_comments&list_id=" + QString::fromLatin1(EveryKindSite::blogId));
    QByteArray body = RuntimeSite::httpGet(list).body;
    // The comment's number is given by the server, so it is read from the listing for use in the
    // deletion.
    const QRegularExpressionMatch m = QRegularExpression("<id_comment val=\"([0-9]+)\"/>").match(QString::fromUtf8(body));
    QVERIFY2(m.hasMatch(), body.constData());
    // The listing is XML, so the tags of the comment must arrive escaped in it.
    QVERIFY(body.contains("&lt;b&gt;croissants"));
    const QString remove = m_server->url("pv_dyn_blog.php?action=delete_comment");
    // Ends with an open "id=" so that the two deletions below differ in nothing but the
    // identifier.
    const QByteArray comment = "id_comment=" + m.captured(1).toUtf8() + "&id=";
    // Tried before the valid request, while the comment still exists; a refusal afterwards could
    // simply mean there was nothing left to delete.
    QVERIFY(!RuntimeSite::httpPost(remove, comment + "wrong").body.contains("<result_operation val=\"1\"/>"));
    body = RuntimeSite::httpPost(remove, comment + m_site->identifier().toLower().toUtf8()).body;
    QVERIFY2(body.contains("<result_operation val=\"1\"/>"), body.constData());
    // Asks the server again, and so does not rely on the reported result alone. It also leaves the
    // blog empty, as it was before this test.
    QVERIFY(!RuntimeSite::httpGet(list).body.contains("<id_comment"));
}

// What axe-core finds serious or critical on every page in both languages,
// and with each of the site's windows open: search results, the blog, the
// form's message box, the protected page before and after its password.
void TestBuiltSite::assistiveTechnologyMeetsNoSeriousFault_data()
{
    QTest::addColumn<QString>("page");
    // A small command of up to three parts separated by spaces: what to open, the selector to act
    // on, and the text to type. "search #pv-id-x-search-input bread" focuses that input and
    // searches for bread. The selectors must contain no space. An empty string means the page is
    // checked as it loads.
    QTest::addColumn<QString>("opened");
    const QString search = "#pv-id-" + m_site->searchId + "-search-input";
    const QString blog = "#button-" + m_site->textId + "-div0";
    const QString send = "#button2-" + m_site->formId + "-div0";
    // Seven situations in two languages give fourteen rows. The addresses can be made here because
    // initTestCase has started the server by the time Qt Test asks for the rows.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        const auto row = [&language](const char *name) { return qPrintable(QLatin1String(name) + QLatin1Char(' ') + language); };
        QTest::newRow(row("home")) << url(EveryKindSite::homePage, language) << QString();
        QTest::newRow(row("news")) << url(EveryKindSite::newsPage, language) << QString();
        QTest::newRow(row("protected, locked")) << url(EveryKindSite::membersPage, language) << QString();
        QTest::newRow(row("protected, open")) << url(EveryKindSite::membersPage, language) << "password";
        // A word each language's pages hold: the window lists pages.
        QTest::newRow(row("search results")) << url(EveryKindSite::homePage, language)
                                             << "search " + search + (language == QLatin1String("en") ? " bread" : " ete");
        QTest::newRow(row("blog")) << url(EveryKindSite::homePage, language) << "blog " + blog;
        QTest::newRow(row("message box")) << url(EveryKindSite::homePage, language) << "message " + send;
    }
}

void TestBuiltSite::assistiveTechnologyMeetsNoSeriousFault()
{
    QFETCH(QString, page);
    QFETCH(QString, opened);
    const QString axe = AxeCheck::script();
    REQUIRE_AXE(axe);
    // For an empty command this is empty too, so none of the branches below applies and the steps
    // hold nothing but the goto.
    const QString what = opened.section(QLatin1Char(' '), 0, 0);
    const QString where = opened.section(QLatin1Char(' '), 1, 1);
    QJsonArray steps{QJsonObject{{"goto", page}}};
    if (what == QLatin1String("password")) {
        steps.append(QJsonObject{{"focus", "input[name=qv_page_password]"}});
        steps.append(QJsonObject{{"type", QString::fromLatin1(EveryKindSite::password)}});
        steps.append(QJsonObject{{"key", "Enter"}});
        steps.append(QJsonObject{{"waitFor", "document.getElementById('qv-global-layer')&&document.readyState==='complete'"},
                                 {"timeout", 30000}});
    } else if (what == QLatin1String("search")) {
        steps.append(QJsonObject{{"focus", where}});
        steps.append(QJsonObject{{"type", opened.section(QLatin1Char(' '), 2)}});
        steps.append(QJsonObject{{"key", "Enter"}});
        // Waits for a link and not just for the window, unlike the search test, so that the check
        // covers a filled list.
        steps.append(QJsonObject{{"waitFor", "document.querySelector('#pv-search-results a')"}});
    } else if (what == QLatin1String("blog")) {
        steps.append(QJsonObject{{"click", where}});
        steps.append(QJsonObject{{"waitFor", "document.querySelector('#pv-blog-panel textarea')"}});
    } else if (what == QLatin1String("message")) {
        // The form is sent with its fields empty, which is enough to bring up the message box and
        // posts no mail.
        steps.append(QJsonObject{{"click", where}});
        steps.append(QJsonObject{{"waitFor", "document.getElementById('pv-message-box')"}});
    }
    // Index of the last step that brings the page into the wanted state: 0 when nothing is opened,
    // 2 for the blog and the message box, 4 for the password and the search. Must be taken before
    // the axe steps are appended.
    const int opening = int(steps.size()) - 1;
    for (const QJsonValue &step : AxeCheck::steps(axe))
        steps.append(step);
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // Checked apart from the axe result, since otherwise a window that failed to open would pass
    // as a page without faults.
    QVERIFY2(run.ok(opening), qPrintable(run.error(opening)));
    // The last step's value lists the faults and is empty when there are none. A step that failed
    // may leave an empty value as well, so its success is established first.
    QVERIFY2(run.ok(int(steps.size()) - 1), qPrintable(run.error(int(steps.size()) - 1)));
    QVERIFY2(run.value(int(steps.size()) - 1).toString().isEmpty(), qPrintable(run.value(int(steps.size()) - 1).toString()));
}

// The runtime scripts a visitor's browser downloads for the home page (every
// kind, the search started so that its script loads too), without the
// site's own data files: figures, and the budget of the page runtime.
void TestBuiltSite::runtimeScriptsStaySmall()
{
    // Reads the browser's own list of downloads. Names ending in ".js", with or without a query,
    // are kept and cut down to the bare file name, so a path ending in "/pv_search.js?1" becomes
    // "pv_search.js". decodedBodySize is the size after any compression is undone, so the figure
    // does not depend on how the server sends the files.
    const QString scripts =
        "JSON.stringify(performance.getEntriesByType('resource').filter(function(e){"
        "return /\\.js(\\?|$)/.test(e.name) && !/pv_common_messages|pv_search_index|pv_site_global_settings/.test(e.name)})"
        ".map(function(e){return [e.name.replace(/^.*\\//,'').replace(/\\?.*/,''),e.decodedBodySize]}))";
    const Run run = BrowserRun::drive({QJsonObject{{"goto", url(EveryKindSite::homePage)}},
                                       QJsonObject{{"focus", "#pv-id-" + m_site->searchId + "-search-input"}},
                                       QJsonObject{{"type", "bread"}},
                                       QJsonObject{{"key", "Enter"}},
                                       QJsonObject{{"waitFor", "document.getElementById('pv-search-results')"}},
                                       QJsonObject{{"eval", scripts}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    qint64 total = 0;
    QStringList sizes;
    // Text that is not valid JSON gives an empty array and a total of 0, which would fit the
    // budget; the check of the names below catches that.
    for (const QJsonValue &entry : QJsonDocument::fromJson(run.value(5).toString().toUtf8()).array()) {
        const QJsonArray pair = entry.toArray();
        total += pair.at(1).toInteger();
        sizes << QStringLiteral("%1 %2").arg(pair.at(0).toString()).arg(pair.at(1).toInteger());
    }
    qInfo("runtime scripts loaded by the home page: %lld bytes (%s)", total, qPrintable(sizes.join(", ")));
    // A script that was not loaded would make the total smaller, so these four have to be present
    // before the total is judged.
    for (const char *name : {"quorvel_m.js", "pv_dynmenu.js", "pv_search.js", "pv_blog.js"})
        QVERIFY2(!sizes.filter(QLatin1String(name)).isEmpty(), qPrintable(sizes.join(' ')));
    // The limit is 102400 bytes, for the sum of the scripts listed and not for each one.
    QVERIFY(total < 100 * 1024);
}

// The page's own timing of a visitor's load of 300 components (the first
// load warms the browser's caches): figures to read; the machine's load
// moves them.
void TestBuiltSite::crowdedPageLoads()
{
    // Times are in milliseconds from the start of the navigation. "drawn" is -1 when the page has
    // not set its "pv-drawn" mark, which fails the check for a value above 0.
    const QString timing = "(function(){var n=performance.getEntriesByType('navigation')[0],"
                           "d=performance.getEntriesByName('pv-drawn')[0];"
                           "return JSON.stringify({load:n.loadEventEnd,drawn:d?d.startTime:-1,parsed:n.domInteractive,"
                           "boxes:PV_runtime.declared.length,canvases:document.querySelectorAll('canvas').length});})()";
    const WebPageData *page = m_site->project.page(QStringLiteral("crowded.wpml"), true);
    QVERIFY(page);
    // Kept as a string of its own because the second visit adds a query to it.
    const QString address = m_server->url(page->htmlFileName("en"));
    // The query makes the second visit a new address and so a full navigation, while the scripts
    // and pictures it shares with the first can come from the cache. All figures are read from
    // this second visit.
    const Run run = BrowserRun::drive({QJsonObject{{"goto", address}},
                                       QJsonObject{{"goto", address + "?again"}},
                                       QJsonObject{{"waitFor", "performance.getEntriesByName('pv-drawn').length>0"},
                                                   {"timeout", 120000}},
                                       QJsonObject{{"eval", timing}},
                                       QJsonObject{{"screenshot", shot("crowded")}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1) && run.ok(2), qPrintable(run.error(1) + run.error(2)));
    const QJsonObject t = QJsonDocument::fromJson(run.value(3).toString().toUtf8()).object();
    // Printed and not compared with a limit, so a slow machine does not fail the test; just the
    // wait of 120 seconds bounds it.
    qInfo("300 components: parsed %.0f ms, all drawn %.0f ms, load event end %.0f ms, %d boxes, %d canvases",
          t.value("parsed").toDouble(), t.value("drawn").toDouble(), t.value("load").toDouble(),
          t.value("boxes").toInt(), t.value("canvases").toInt());
    // At least 300 and not exactly, as the page may declare boxes besides the ones added in
    // initTestCase.
    QVERIFY(t.value("boxes").toInt() >= 300);
    QVERIFY(t.value("drawn").toDouble() > 0);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// The same pages on the editor's canvas, for looking at beside the
// browser's pictures ("canvas-<page>.png" beside "<page>.png").
void TestBuiltSite::canvasShowsTheSamePages()
{
    QuietMainWindow mainWindow;
    QWidget window;
    // Window and view get the same size, so the view fills the grabbed picture.
    window.resize(1040, 800);
    // Owned by the window as its parent, so it is not deleted here.
    auto *view = new WysiwygTamsorelView(&window);
    view->resize(1040, 800);
    QString language = QStringLiteral("en");
    view->init(&window);
    // The view is given the address of this variable, so assigning to it below changes the
    // language the view works with. The variable must stay alive as long as the view is used.
    view->setCurrentLanguageSource(&language);
    // Connected before the first openPage, so that the view hears about the pages opened in the
    // loop.
    connectWebProjectSignals(&m_site->project, &mainWindow, view);
    window.show();
    for (const char *page : {EveryKindSite::homePage, EveryKindSite::newsPage, EveryKindSite::membersPage}) {
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")}) {
            // Set before the reload below, which is what makes the view show the page in the new
            // language.
            language = code;
            // A page is opened once and then shown in both languages; for the second one it is
            // already current and the reload is enough.
            if (m_site->project.currentPageId() != QLatin1String(page))
                QVERIFY(m_site->project.openPage(QString::fromLatin1(page), false));
            view->reloadCurrentPage();
            QVERIFY(view->currentPage());
            // Pictures arrive from the loader's thread.
            QTest::qWait(1500);
            // Built from the same file name as the browser's screenshot, which is what makes the
            // two names match.
            const QString name = QFileInfo(m_site->project.page(QString::fromLatin1(page), true)->htmlFileName(code)).baseName();
            QVERIFY(window.grab().save(shot("canvas-" + name)));
        }
    }
}

// Supplies main() with the application object that the widgets of the canvas test and
// applicationDirPath() need. The moc file is included after it because the Q_OBJECT class is
// defined in this source and not in a header.
QTEST_MAIN(TestBuiltSite)
#include "test_built_site.moc"
