// Every model site the installation ships starts a site that works: chosen
// in the new-site chooser of the main window (listed with its name and its
// home page's picture), it replaces the current site, is published into a
// folder through the main window, and its pages, served by PHP on 127.0.0.1
// and visited in headless Chromium in both its languages, show their texts
// and pictures, open their links, and raise no script error; every page of
// both languages is reached from the home page through links; the
// published files pass the checks every generated site must pass. Screenshots of the
// chooser (with PAVOLINE_SCREENSHOTS) and of the pages are left in the
// build's tests/bin/model-site-shots/.
#include "AxeCheck.h"
#include "BrowserRun.h"
#include "FolderAccount.h"
#include "GeneratedSiteChecks.h"
#include "NewcomerDialogs.h"
#include "NewcomerWindow.h"
#include "PublisherAnswers.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/services/ProgramServices.h"
#include "app/start/InterfaceLanguage.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/button/TmsrlDataButton.h"
#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "dialogs/sitechooser/PreviewSitesWidget.h"
#include "dialogs/sitechooser/WebSiteChooserDlg.h"
#include "generation/build/SiteBuild.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "resources/tree/VirtualTreeViewItem.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using BrowserRun::Run;

namespace {

const QString login = QStringLiteral("modeller");

// The newcomer's answers, but the model is chosen in the program's own
// chooser, as "New site" shows it.
class ChooserDialogs : public NewcomerDialogs
{
public:
    ChooserDialogs()
        : NewcomerDialogs(login)
    {
    }
    QString chooseModelSite(QWidget *parent, const QString &title, WebProject *, int) override
    {
        WebSiteChooserDlg dialog(parent, title);
        return ModalSeam::exec(&dialog) == QDialog::Accepted ? dialog.selectedPath() : QString();
    }
};

// What the chooser showed of a model before it was chosen.
struct ChooserView
{
    QString name;
    QImage thumbnail;
    QString chosen;
    // The thumbnails selected once the model was chosen.
    QStringList thumbnailsSelected;
};

QString shotsFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/model-site-shots/");
    QDir().mkpath(folder);
    return folder;
}

// The contrast ratio of two colours, as accessibility guidelines measure it
// (1:1 to 21:1).
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The buttons of the site's pages and master pages whose label, in a state
// the visitor sees (normal, under the mouse), is less readable on its
// background or glow than a visitor needs: 4.5:1, 3:1 for large text
// (24 px, or 19 px in bold). One line each.
QStringList unreadableButtons(WebProject &project)
{
    QStringList found;
    for (const QString &id : project.pageIds(WebProject::Pages | WebProject::Templates)) {
        const WebPageData *page = project.page(id, true);
        for (TmsrlDataGeneric *component : page ? page->components() : QList<TmsrlDataGeneric *>()) {
            const auto *button = dynamic_cast<const TmsrlDataButton *>(component);
            if (!button)
                continue;
            const ButtonProperties &style = button->style();
            const TextStyle &text = style.textStyle();
            const double needed = text.size() >= 24 || (text.bold() && text.size() >= 19) ? 3.0 : 4.5;
            for (int state : {int(ButtonProperties::NormalState), int(ButtonProperties::OverState)}) {
                if (state == ButtonProperties::OverState && !style.enabledOver())
                    continue;
                const ButtonStateStyle &look = style.state(state);
                const QColor label = look.fontColor().toQColor();
                for (const QColor &behind : {look.background().color().toQColor(), look.glowColor().toQColor()}) {
                    if (contrast(label, behind) < needed)
                        found << QStringLiteral("%1, state %2: %3 on %4, %5:1")
                                     .arg(id)
                                     .arg(state)
                                     .arg(label.name(), behind.name())
                                     .arg(contrast(label, behind), 0, 'f', 2);
                }
            }
        }
    }
    return found;
}

} // namespace

class TestModelSites : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void modelMakesAWorkingSite_data();
    void modelMakesAWorkingSite();

private:
    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;
};

void TestModelSites::initTestCase()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    QVERIFY(m_home.isValid());
    // The program's publisher and windows; the profile is a newcomer's, whose
    // first start makes the first site from the empty model.
    NewcomerWindow::installProgram(m_home.path(), std::make_unique<ChooserDialogs>());
    m_window = NewcomerWindow::start(QSize(1200, 800));
    QVERIFY(m_window);
}

void TestModelSites::cleanupTestCase()
{
    m_window.reset();
    ShellDialogs::install(nullptr);
}

void TestModelSites::modelMakesAWorkingSite_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    // Words of the home page and its title, in English then in French.
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("french");
    QTest::addColumn<int>("pages");
    QTest::newRow("photographer") << "photographer" << "Photographer's portfolio"
                                  << QStringList{"Welcome", "See the gallery", "Gallery", "Home"}
                                  << QStringList{"Bienvenue", "Voir la galerie", "Galerie", "Accueil"} << 3;
    QTest::newRow("association") << "association" << "Association or club"
                                 << QStringList{"Welcome to the club", "Join us", "Search", "Home"}
                                 << QStringList{"Bienvenue au club", "Adhérer", "Chercher", "Accueil"} << 3;
    QTest::newRow("shop") << "shop" << "Shop" << QStringList{"From our wheel to your table", "My cart (0)", "Shop"}
                          << QStringList{"De notre tour à votre table", "Mon panier (0)", "Boutique"} << 2;
}

void TestModelSites::modelMakesAWorkingSite()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QStringList, english);
    QFETCH(QStringList, french);
    QFETCH(int, pages);

    // "New site": the model is chosen in the chooser, then the current site
    // is replaced.
    ChooserView seen;
    {
        ScriptedAnswerer answers;
        answers.push([&seen, &key](const ModalQuestion &question) {
            auto *chooser = qobject_cast<WebSiteChooserDlg *>(question.dialog);
            if (!chooser)
                return ModalAnswer{};
            chooser->resize(780, 520);
            chooser->show();
            (void)QTest::qWaitForWindowExposed(chooser); // offscreen, the list is used all the same
            ResourcesPagesTreeView *tree = chooser->treeView();
            VirtualTreeViewItem *item = tree->findItem(key);
            if (item) {
                PreviewEntry entry;
                chooser->preview()->describeItem(item, entry);
                seen.name = entry.text;
                seen.thumbnail = QImage(entry.path);
                // The user clicks the model's name in the list.
                tree->scrollToItem(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            }
            seen.chosen = chooser->selectedKey();
            for (QListWidgetItem *shown : chooser->preview()->selectedItems())
                seen.thumbnailsSelected << static_cast<PreviewImageItem *>(shown)->key();
            const QString pictures = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
            if (!pictures.isEmpty()) {
                QTest::qWait(1500);
                chooser->grab().save(pictures + QStringLiteral("/model-chooser-") + key + QStringLiteral(".png"));
            }
            chooser->okButton()->click();
            return ModalAnswer{chooser->result(), {}, {}};
        });
        // Enter at the question: the site chosen replaces the current one.
        answers.push([](const ModalQuestion &question) { return ModalAnswer{question.defaultButton, {}, {}}; });
        m_window->newProject();
        QCOMPARE(answers.unanswered(), 0);
        QCOMPARE(answers.pending(), 0);
    }
    QCOMPARE(seen.name, name);
    QVERIFY2(!seen.thumbnail.isNull(), "the chooser shows no picture of the model");
    QCOMPARE(seen.chosen, key);
    QCOMPARE(seen.thumbnailsSelected, QStringList{key});

    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->project()->currentPageId().isEmpty(),
                             30000);
    WebProject *project = m_window->project();
    QCOMPARE(project->languages().languageCodes(), QStringList({"en", "fr"}));
    const QStringList pageIds = project->pageIds(WebProject::Pages);
    QCOMPARE(pageIds.size(), pages);
    QVERIFY(pageIds.contains(project->context().homePageId()));
    QCOMPARE(unreadableButtons(*project), QStringList());

    // Published into a folder of its own through the main window.
    const QString target = m_home.path() + QStringLiteral("/published-") + key;
    QVERIFY(FolderAccount::publishInto(login, target, m_window.get()));
    {
        ScriptedAnswerer answers;
        answers.push(waitForPublisher);
        m_window->webSynchronization();
        QTRY_VERIFY_WITH_TIMEOUT(answers.pending() == 0, 60000);
        QCOMPARE(answers.unanswered(), 0);
    }
    const QFileInfo homeFile(m_window->selection().profile().localRootFilePath(m_window->selection().site()));
    const QString root = homeFile.absolutePath() + QLatin1Char('/');
    QVERIFY2(QFileInfo::exists(root + QStringLiteral("index.html")), qPrintable(root));

    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(root.size());
    QCOMPARE(GeneratedSiteChecks::controlCharacters(root, files), QStringList());
    // A visitor of the home page reaches every page of every language by
    // its links: the menu within a language, the switch between them.
    QStringList published;
    for (const QString &id : pageIds)
        for (const QString &language : project->languages().languageCodes())
            published << project->page(id, true)->htmlFileName(language);
    QCOMPARE(GeneratedSiteChecks::unreachablePages(root, QStringLiteral("index.html"), published), QStringList());

    // Every page in both languages: texts shown, pictures loaded, the site's
    // own links answered, no address of another scheme, no script error.
    RuntimeSite::PhpServer server(root);
    QVERIFY(server.isRunning());
    // Per visit, the step of its page's words, then those of its broken
    // pictures, broken links and foreign addresses.
    struct Visit
    {
        QString page;
        bool home;
        bool french;
        int step;
    };
    QList<Visit> visits;
    QJsonArray steps;
    for (const QString &id : pageIds) {
        const WebPageData *page = project->page(id, true);
        QVERIFY(page);
        const bool home = id == project->context().homePageId();
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            steps.append(QJsonObject{{"goto", server.url(page->htmlFileName(language))}});
            steps.append(QJsonObject{{"sleep", 400}});
            if (home)
                steps.append(QJsonObject{{"screenshot", shotsFolder() + key + QLatin1Char('-') + language + ".png"}});
            visits.append(Visit{id + QLatin1Char('/') + language, home, language == QLatin1String("fr"), int(steps.size())});
            steps.append(QJsonObject{{"eval", "(document.title+'\\n'+document.body.innerText).replace(/\\u00a0/g,' ')"}});
            // Pictures a page's script adds after the load event (the album's
            // thumbnails) are waited for, as long as any is still coming.
            steps.append(QJsonObject{{"eval", "new Promise(function(done){var start=Date.now();(function look(){"
                                              "var all=Array.from(document.images);"
                                              "if(all.some(function(i){return !i.complete})&&Date.now()-start<60000)"
                                              "return setTimeout(look,100);"
                                              "done(all.filter(function(i){return !i.complete||i.naturalWidth==0})"
                                              ".map(function(i){return i.src}).join(' '))})()})"}});
            steps.append(QJsonObject{{"eval", "Array.from(document.querySelectorAll('a[href]')).map(function(a){return a.href})"
                                              ".filter(function(u){return u.indexOf(location.origin)==0}).filter(function(u){"
                                              "var r=new XMLHttpRequest();r.open('GET',u,false);r.send();return r.status!=200}).join(' ')"}});
            steps.append(QJsonObject{{"eval", GeneratedSiteChecks::foreignAddressesExpression()}});
        }
    }
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (const Visit &visit : std::as_const(visits)) {
        QVERIFY2(run.ok(visit.step - (visit.home ? 3 : 2)), qPrintable(visit.page + ": " + run.error(visit.step - (visit.home ? 3 : 2))));
        const QString shown = run.value(visit.step).toString();
        QVERIFY2(!shown.section(QLatin1Char('\n'), 0, 0).trimmed().isEmpty(), qPrintable(visit.page + ": no title"));
        if (visit.home) {
            // The visitor reads the page in the language asked for, and only in it.
            for (const QString &word : visit.french ? french : english)
                QVERIFY2(shown.contains(word), qPrintable(visit.page + ": no \"" + word + "\" in " + shown));
            for (const QString &word : (visit.french ? english : french).mid(0, 2))
                QVERIFY2(!shown.contains(word), qPrintable(visit.page + ": \"" + word + "\" in " + shown));
        }
        QVERIFY2(run.value(visit.step + 1).toString().isEmpty(), qPrintable(visit.page + ": pictures not shown: " + run.value(visit.step + 1).toString()));
        QVERIFY2(run.value(visit.step + 2).toString().isEmpty(), qPrintable(visit.page + ": links not answered: " + run.value(visit.step + 2).toString()));
        QVERIFY2(run.value(visit.step + 3).toString().isEmpty(), qPrintable(visit.page + ": foreign addresses: " + run.value(visit.step + 3).toString()));
    }
    QCOMPARE(run.errors(), QStringList());
    // Every page declares its icon, or that it has none: no request of the
    // visit ends in a missing "favicon.ico".
    for (const QJsonValue &line : std::as_const(run.console))
        QVERIFY2(!line.toObject().value("text").toString().contains("favicon.ico"),
                 qPrintable(line.toObject().value("text").toString()));

    // What assistive technology meets: axe-core's serious and critical
    // findings, page by page (one run each, as axe takes seconds on a busy
    // machine).
    const QString axe = AxeCheck::script();
    REQUIRE_AXE(axe);
    for (const QString &id : pageIds) {
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            const QString where = id + QLatin1Char('/') + language;
            QJsonArray check{QJsonObject{{"goto", server.url(project->page(id, true)->htmlFileName(language))}}};
            for (const QJsonValue &step : AxeCheck::steps(axe))
                check.append(step);
            const Run found = BrowserRun::drive(check);
            QVERIFY2(found.fatal.isEmpty(), qPrintable(where + ": " + found.fatal));
            const int last = int(check.size()) - 1;
            QVERIFY2(found.ok(last), qPrintable(where + ": " + found.error(last)));
            QVERIFY2(found.value(last).toString().isEmpty(), qPrintable(where + ": " + found.value(last).toString()));
        }
    }
}

QTEST_MAIN(TestModelSites)
#include "test_model_sites.moc"
