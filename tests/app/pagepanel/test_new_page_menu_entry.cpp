// A new page made from the pages panel gets an entry in its master page's
// menu: only the master page's file is written for it, not the pages built
// on the master page (a new page costs the same on a site of any size); the
// name the user then gives the page reaches those pages' files, whose
// search words hold what their master page shows. Deleted from the panel,
// the page takes its entry with it, and its name out of those pages' words;
// a page never named leaves them as they are. The canvas's menu shows the
// name the page is given.

#include "EveryKindSite.h"
#include "NewcomerDialogs.h"
#include "ScriptedAnswerer.h"
#include "WindowOpening.h"

#include "app/mainwindow/MainWindow.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The labels of the master page's menus as the canvas draws them on the
// page shown, in every language.
QStringList canvasMenuLabels(MainWindow &window)
{
    QStringList labels;
    auto *area = window.findChild<CanvasPageViewArea *>();
    WysiwygTmsrlScene *scene = area ? area->canvas()->pageScene() : nullptr;
    if (!scene)
        return labels;
    for (WysiwygComponent *item : scene->componentItems()) {
        auto *menu = item->isEditable() || !item->module()
                         ? nullptr
                         : dynamic_cast<TmsrlDataDynMenu *>(item->module()->componentData());
        if (!menu)
            continue;
        for (const WysiwygLanguageData *entry : menu->languageDataList().list())
            if (const auto *items = dynamic_cast<const TmsrlLanguageDataDynMenu *>(entry))
                for (const DynMenuItem &label : items->items())
                    labels << label.label();
    }
    return labels;
}

} // namespace

class TestNewPageMenuEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newPageWritesItsMasterPageAlone_data();
    void newPageWritesItsMasterPageAlone();

private:
    QTemporaryDir m_data;
};

void TestNewPageMenuEntry::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    CanvasPageViewArea::install();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>());
}

void TestNewPageMenuEntry::cleanupTestCase()
{
    ShellDialogs::install(nullptr);
}

void TestNewPageMenuEntry::newPageWritesItsMasterPageAlone_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("left as New page") << false;
    QTest::newRow("named by the user") << true;
}

void TestNewPageMenuEntry::newPageWritesItsMasterPageAlone()
{
    QFETCH(bool, named);
    EveryKindSite site;
    QString error;
    QVERIFY2(site.makePages(&error), qPrintable(error));
    site.project.context().setHomePage(QString::fromLatin1(EveryKindSite::homePage));
    QVERIFY(site.project.save());
    site.project.closeProject(0);

    // Enter to every question, OK to a deletion.
    ScriptedAnswerer answers;
    for (int i = 0; i < 20; ++i)
        answers.push([](const ModalQuestion &question) {
            const bool deletion = (question.buttons & QDialogButtonBox::Ok)
                                  && (question.text + question.informativeText).contains(QStringLiteral("delet"),
                                                                                        Qt::CaseInsensitive);
            return ModalAnswer{deletion ? int(QDialogButtonBox::Ok) : question.defaultButton, {}, {}};
        });
    MainWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.isOpeningSite(), 60000);
    QVERIFY(WindowOpening::openAndWait(window, site.folder(), false, false));
    WebProject *project = window.project();
    QTRY_COMPARE(project->currentPageId(), QString::fromLatin1(EveryKindSite::homePage));
    auto *panel = window.findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    QVERIFY(panel);
    ResourcesPagesTreeView *tree = panel->pagesTree();
    QTRY_VERIFY(!tree->isFilling());

    const QString pages = project->context().pagesFolder();
    const QString master = pages + QString::fromLatin1(EveryKindSite::templatePage);
    const QStringList builtOn{pages + QString::fromLatin1(EveryKindSite::newsPage),
                              pages + QString::fromLatin1(EveryKindSite::membersPage)};
    QHash<QString, QByteArray> before;
    for (const QString &path : builtOn)
        before.insert(path, readAll(path));
    const QByteArray masterBefore = readAll(master);

    // The home page clicked in the tree, then "Add new page".
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    VirtualTreeViewItem *home = tree->findItem(QString::fromLatin1(EveryKindSite::homePage));
    QVERIFY(home);
    tree->scrollToItem(home);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(home).center());
    panel->newPageAction()->trigger();
    QString added;
    QTRY_VERIFY((added = project->currentPageId()) != QLatin1String(EveryKindSite::homePage) && !added.isEmpty()
                && tree->findItem(added));

    // The page is drawn with its master page's menu, which leads to it.
    QTRY_VERIFY(canvasMenuLabels(window).contains(QStringLiteral("New page")));

    // The master page leads to it, once its file is written (by the page
    // writer, as the window goes on); the pages built on it stay as written.
    QTRY_VERIFY(readAll(master) != masterBefore);
    const QByteArray masterAfter = readAll(master);
    QVERIFY2(masterAfter.contains(added.toUtf8()), "the master page's menu has no entry for the new page");
    for (const QString &path : builtOn)
        QVERIFY2(readAll(path) == before.value(path), qPrintable(path + " was written for a new page"));

    if (named) {
        // The user names the page: the entry takes the name, the canvas's
        // menu shows it, and the pages built on the master page find it
        // among their words.
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!line || !tree->isAncestorOf(line)) {
            // The name's editor closed as the page was drawn: F2 opens it.
            tree->setFocus();
            QTRY_VERIFY(tree->hasFocus());
            tree->setCurrentItem(tree->findItem(added));
            QTest::keyClick(tree, Qt::Key_F2);
            QTRY_VERIFY((line = qobject_cast<QLineEdit *>(QApplication::focusWidget())) && tree->isAncestorOf(line));
        }
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Timetables"));
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(tree->findItem(added)->displayName(), QStringLiteral("Timetables"));
        QTRY_VERIFY(readAll(master).contains("Timetables"));
        QTRY_VERIFY2(canvasMenuLabels(window).contains(QStringLiteral("Timetables")),
                     qPrintable(canvasMenuLabels(window).join(QStringLiteral(", "))));
        for (const QString &path : builtOn)
            QTRY_VERIFY2(readAll(path).toLower().contains("timetables"), qPrintable(path));
    }

    // Deleted from the panel: the entry goes, and with it the name from the
    // words of the pages that hold it.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    tree->setCurrentItem(tree->findItem(added));
    panel->removeElement();
    QTRY_VERIFY(!tree->findItem(added) && project->currentPageId() != added);
    QVERIFY(!QFile::exists(pages + added));
    QTRY_VERIFY(!readAll(master).contains(added.toUtf8()));
    for (const QString &path : builtOn) {
        if (named)
            QTRY_VERIFY2(!readAll(path).toLower().contains("timetables"), qPrintable(path));
        else
            QVERIFY2(readAll(path) == before.value(path), qPrintable(path + " was written for an unnamed page"));
    }
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    TestNewPageMenuEntry test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_new_page_menu_entry.moc"
