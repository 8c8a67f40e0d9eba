// No text key reaches the screen without its English. The program is started
// in English on a site made from the model; every menu is opened, every
// command of the menus run (each window, dialog and message box it shows is
// read, its own buttons pressed once, then closed or cancelled), a component
// of every kind inserted (its inspector sheets, their buttons and its context
// menu read), the pages panel's context menu and its refusals shown. A shown
// text that is a catalogue key ("title", "tab:Images",
// "page_referenced_in_site"…) without English, a text asked for that the
// English catalogue does not hold, or a misspelt word, fails.
#include "NewcomerDialogs.h"
#include "ProofreadWords.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "LookupSpy.h"
#include "TextKeys.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "app/view/CanvasPageViewArea.h"
#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "dialogs/profiles/UsersChoiceDlg.h"
#include "generation/build/SiteBuild.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

namespace {

using TextKeys::looksLikeKey;
using TextKeys::plain;
using TextKeys::shownForm;

// Every text a widget and its children can show, with the window it is in.
class ShownTexts
{
public:
    void add(const QString &text, const QString &where)
    {
        const QString t = plain(text);
        if (!t.isEmpty() && !m_texts.contains(t))
            m_texts.insert(t, where);
    }

    void addMenu(QMenu *menu, const QString &where, int depth = 0)
    {
        if (!menu || depth > 4)
            return;
        emit menu->aboutToShow();
        add(menu->title(), where);
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            addAction(action, where);
            addMenu(action->menu(), where, depth + 1);
        }
    }

    void addAction(QAction *action, const QString &where)
    {
        add(action->text(), where);
        add(action->toolTip(), where);
        add(action->iconText(), where);
    }

    void addWidget(QWidget *root)
    {
        const QString where = root->window()->objectName().isEmpty()
                                  ? QString::fromLatin1(root->window()->metaObject()->className())
                                  : root->window()->objectName();
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *w : std::as_const(widgets)) {
            if (w->isWindow())
                add(w->windowTitle(), where);
            add(w->toolTip(), where);
            for (QAction *action : w->actions())
                addAction(action, where);
            if (auto *label = qobject_cast<QLabel *>(w))
                add(label->text(), where);
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                add(button->text(), where);
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                add(group->title(), where);
            else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
                for (int i = 0; i < tabs->count(); ++i)
                    add(tabs->tabText(i), where);
            } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                for (int i = 0; i < combo->count(); ++i)
                    add(combo->itemText(i), where);
            } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
                add(line->placeholderText(), where);
            } else if (auto *menu = qobject_cast<QMenu *>(w)) {
                addMenu(menu, where);
            } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
                if (QAbstractItemModel *model = header->model()) {
                    const int count = header->orientation() == Qt::Horizontal ? model->columnCount()
                                                                               : model->rowCount();
                    for (int i = 0; i < qMin(count, 20); ++i)
                        add(model->headerData(i, header->orientation()).toString(), where);
                }
            } else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
                for (int i = 0; i < qMin(tree->topLevelItemCount(), 50); ++i)
                    add(tree->topLevelItem(i)->text(0), where);
            } else if (auto *list = qobject_cast<QListWidget *>(w)) {
                for (int i = 0; i < qMin(list->count(), 50); ++i)
                    add(list->item(i)->text(), where);
            }
        }
    }

    void addQuestion(const ModalQuestion &question)
    {
        const QString where = question.id.isEmpty() ? QStringLiteral("message") : question.id;
        add(question.title, where);
        add(question.text, where);
        add(question.informativeText, where);
        if (question.dialog)
            addWidget(question.dialog);
    }

    const QHash<QString, QString> &texts() const { return m_texts; }

private:
    QHash<QString, QString> m_texts; // text -> where it was shown
};

// Answers every question after reading it: cancel, no, nothing chosen.
class ReadingAnswerer : public ModalAnswerer
{
public:
    explicit ReadingAnswerer(ShownTexts *texts)
        : m_texts(texts)
    {
        m_previous = ModalSeam::answerer();
        ModalSeam::setAnswerer(this);
    }
    ~ReadingAnswerer() override { ModalSeam::setAnswerer(m_previous); }
    ModalAnswer answer(const ModalQuestion &question) override
    {
        m_texts->addQuestion(question);
        ++asked;
        if (question.dialog && m_depth == 0)
            pressButtonsOf(question.dialog);
        ModalAnswer answer;
        answer.code = question.kind == ModalQuestion::Message ? int(ModalQuestion::Cancel) : QDialog::Rejected;
        if (question.kind == ModalQuestion::Message && !(question.buttons & ModalQuestion::Cancel))
            answer.code = question.buttons & ModalQuestion::No ? int(ModalQuestion::No) : int(ModalQuestion::Ok);
        return answer;
    }
    int asked = 0;

private:
    // The dialogs a dialog opens from its own buttons (a chooser, a sub-dialog)
    // are read too, one level down; its OK, Cancel and Close are left alone.
    void pressButtonsOf(QDialog *dialog)
    {
        ++m_depth;
        const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
        for (const QPointer<QAbstractButton> button : buttons) {
            if (!button || button->isCheckable() || !button->isEnabled() || !button->isVisibleTo(dialog)
                || qobject_cast<QDialogButtonBox *>(button->parentWidget()))
                continue;
            button->click();
            QCoreApplication::processEvents();
        }
        --m_depth;
    }

    ShownTexts *m_texts;
    ModalAnswerer *m_previous = nullptr;
    int m_depth = 0;
};

// Reads every menu and dialog that shows itself without the seam (a context
// menu, a window opened with exec()) and closes it, so nothing blocks.
class ShownWindowReader : public QObject
{
public:
    explicit ShownWindowReader(ShownTexts *texts)
        : m_texts(texts)
    {
        qApp->installEventFilter(this);
    }
    ~ShownWindowReader() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *menu = qobject_cast<QMenu *>(watched)) {
                m_texts->addMenu(menu, QStringLiteral("context menu"));
                QTimer::singleShot(0, menu, &QMenu::close);
            } else if (auto *dialog = qobject_cast<QDialog *>(watched)) {
                if (dialog->isModal()) {
                    m_texts->addWidget(dialog);
                    QTimer::singleShot(0, dialog, &QDialog::reject);
                }
            }
        }
        return false;
    }

private:
    ShownTexts *m_texts;
};

// Commands left out: they end the program, change the profile, or go on the internet.
const QStringList skipped{"actionQuit",         "actionUsers_management", "actionApplication_update",
                          "actionVisit_portal", "actionVisit_website",    "actionRefresh_all_website"};

} // namespace

class TestShownKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyShownTextHasEnglish();

private:
    void readOtherWindows(MainWindow &window, ShownTexts &texts);
    QTemporaryDir m_home;
    LookupSpy m_spy;
};

void TestShownKeys::initTestCase()
{
    QVERIFY(m_home.isValid());
    ApplicationSettings::setCustomDataFolder(m_home.path() + "/data");
    TestTools::useQuietBrowser(m_home.path());
    installSiteBuild();
    ProgramServices::install();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(QStringLiteral("reader")));
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    // In front of the catalogues: it hears every text asked for.
    QCoreApplication::installTranslator(&m_spy);
}

void TestShownKeys::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_spy);
    ShellDialogs::install(nullptr);
}

void TestShownKeys::readOtherWindows(MainWindow &window, ShownTexts &texts)
{
    QCoreApplication::processEvents();
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w == &window || !w->isVisible() || qobject_cast<QMenu *>(w))
            continue;
        texts.addWidget(w);
        if (w->objectName() != QLatin1String("inspector") && !w->inherits("WysiwygInspector"))
            w->close();
    }
}

void TestShownKeys::everyShownTextHasEnglish()
{
    ShownTexts texts;
    ReadingAnswerer answers(&texts);
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 30000);
    // From here on the program's real dialogs answer the menus.
    ProgramServices::install();
    ShownWindowReader reader(&texts);

    // Every menu, then every command of the menus.
    texts.addWidget(&window);
    QList<QAction *> commands;
    const std::function<void(QMenu *)> collect = [&](QMenu *menu) {
        emit menu->aboutToShow();
        for (QAction *action : menu->actions()) {
            if (action->menu())
                collect(action->menu());
            else if (!action->isSeparator() && !commands.contains(action))
                commands << action;
        }
    };
    for (QAction *top : window.menuBar()->actions())
        if (top->menu())
            collect(top->menu());
    texts.addWidget(&window);
    for (QAction *action : std::as_const(commands)) {
        if (skipped.contains(action->objectName()) || !action->isEnabled())
            continue;
        action->trigger();
        QTest::qWait(50);
        readOtherWindows(window, texts);
        // A command may open a site again, in a project of its own.
        QVERIFY2(window.project()->hasOpenSite(), qPrintable(action->objectName()));
    }
    QTest::qWait(300); // commands run a moment later (publication, preview)
    readOtherWindows(window, texts);

    // A component of every kind, its sheets and its context menu.
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    QVERIFY(area);
    WysiwygTamsorelView *view = area->canvas();
    WysiwygTmsrlScene *scene = view->pageScene();
    for (QAction *action : window.form().menuInsertion->actions()) {
        if (action->data().toString().isEmpty())
            continue;
        action->trigger();
        QTest::qWait(50);
        readOtherWindows(window, texts);
        // Every button of the component's sheets: the dialogs they open
        // (links, pictures, the album's and the shop's settings) are read.
        for (WysiwygInspector *inspector : window.findChildren<WysiwygInspector *>()) {
            for (WysiwygInspectorSheet *sheet : inspector->sheets()) {
                if (!sheet->isActive())
                    continue; // not offered for this component
                const QList<QAbstractButton *> buttons = sheet->findChildren<QAbstractButton *>();
                for (QAbstractButton *button : buttons) {
                    if (!button->isCheckable() && button->isEnabled() && button->isVisibleTo(sheet)) {
                        button->click();
                        QCoreApplication::processEvents();
                        readOtherWindows(window, texts);
                    }
                }
            }
        }
        if (WysiwygComponent *item = scene->selectedComponents().value(0)) {
            const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(view->viewport(), &menuEvent);
            QCoreApplication::processEvents();
        }
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window)
            texts.addWidget(w);

    // The profile chooser, which the commands above leave alone.
    {
        bool keepRunning = true;
        UsersChoiceDlg chooser(&window, &keepRunning);
        texts.addWidget(&chooser);
    }

    // The pages panel: its context menu and its refusals.
    auto *panel = window.findChild<WebPageSelectorControl *>();
    QVERIFY(panel);
    for (ResourcesPagesTreeView *tree : {panel->pagesTree(), panel->templatesTree()}) {
        QMenu menu;
        tree->fillContextMenu(&menu);
        texts.addMenu(&menu, QStringLiteral("pages panel"));
    }
    ResourcesPagesTreeView *pages = panel->pagesTree();
    pages->createNewFolder();
    QCoreApplication::processEvents();
    pages->createNewFolder(); // a folder inside the new one
    QCoreApplication::processEvents();
    for (int i = 0; i < pages->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = pages->topLevelItem(i);
        if (item->childCount() > 0) {
            pages->setCurrentItem(item);
            pages->removeElements();
        }
    }
    // Two elements at once.
    pages->clearSelection();
    for (int i = 0; i < qMin(2, pages->topLevelItemCount()); ++i)
        pages->topLevelItem(i)->setSelected(true);
    pages->removeElements();
    // A master page in use cannot be deleted.
    window.save();
    // Save writes the page's file in the background; what follows reads it.
    window.project()->waitForPageWrites();
    WebProject *project = window.project();
    const QString master = project->createPage(true, false);
    QVERIFY(!master.isEmpty());
    WebPageData *home = project->page(project->context().homePageId(), true);
    QVERIFY(home);
    home->pageProperties().setTemplateName(master);
    QVERIFY(project->savePage(home->id()));
    project->deletePage(master, false);
    QCoreApplication::processEvents();

    // The keys the program asked for, without English, that reached the screen.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(PAVOLINE_BIN_DIR "/datas/languages/app_en.qm")));
    QStringList shownKeys;
    const auto lookups = m_spy.lookups();
    for (const auto &lookup : lookups) {
        const QString &key = lookup.second;
        if (!looksLikeKey(key))
            continue;
        const QString translated = english.translate(lookup.first.toUtf8().constData(), key.toUtf8().constData());
        if (!translated.isEmpty())
            continue;
        const QRegularExpression form = shownForm(key);
        for (auto it = texts.texts().cbegin(); it != texts.texts().cend(); ++it) {
            if (form.match(it.key()).hasMatch()) {
                shownKeys << lookup.first + ": \"" + key + "\" (in " + it.value() + ")";
                break;
            }
        }
    }
    shownKeys.sort();
    // The reading reached the windows it should: the site properties, the
    // image library and the pages panel's refusal.
    QVERIFY2(texts.texts().size() > 500, qPrintable(QString::number(texts.texts().size())));
    QVERIFY(answers.asked > 10);
    for (const QString &key : std::as_const(shownKeys))
        qWarning().noquote() << "shown key:" << key;
    QVERIFY2(shownKeys.isEmpty(), qPrintable(QString::number(shownKeys.size()) + " keys shown"));

    // Nor did the program ask for a text the English catalogue does not hold:
    // a translator never sees it, and no one proofread it. (Qt's own classes
    // are Qt's catalogues' business; a kind's name is only probed for.)
    static const QRegularExpression qtOwnClass(QStringLiteral("^Q[A-Z]"));
    QStringList unlisted;
    for (const auto &lookup : lookups) {
        if (qtOwnClass.match(lookup.first).hasMatch() || lookup.second == QLatin1String("Component Name"))
            continue;
        if (english.translate(lookup.first.toUtf8().constData(), lookup.second.toUtf8().constData()).isEmpty())
            unlisted << lookup.first + ": \"" + lookup.second + '"';
    }
    unlisted.sort();
    for (const QString &text : std::as_const(unlisted))
        qWarning().noquote() << "not in the catalogue:" << text;
    QVERIFY2(unlisted.isEmpty(), qPrintable(QString::number(unlisted.size()) + " texts asked for are in no catalogue"));

    // Nor is any shown text misspelt, French, or named after another product.
    QStringList misspelt;
    for (auto it = texts.texts().cbegin(); it != texts.texts().cend(); ++it) {
        const QStringList words = ProofreadWords::wrongWordsIn(it.key());
        if (!words.isEmpty())
            misspelt << "\"" + it.key() + "\" (in " + it.value() + "): " + words.join(", ");
    }
    misspelt.sort();
    for (const QString &text : std::as_const(misspelt))
        qWarning().noquote() << "misspelt:" << text;
    QVERIFY2(misspelt.isEmpty(), qPrintable(QString::number(misspelt.size()) + " texts misspelt"));
}

QTEST_MAIN(TestShownKeys)
#include "test_shown_keys.moc"
