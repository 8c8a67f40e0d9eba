/*
 * Drives the main window through its menus, the insertion of components and the pages panel, and
 * gathers the texts met on the way in one ShownTexts. The program must be prepared before the
 * walk. Dialogs are met by two routes: questions put through ModalSeam go to a ReadingAnswerer
 * while one is alive, and menus and modal dialogs that Qt really shows are caught by the event
 * filter. Both read what they meet and then refuse or close it, so the walk does not wait for a
 * user.
 */
#include "InterfaceWalk.h"

#include "NewcomerDialogs.h"
#include "TestTools.h"
#include "TextKeys.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/view/CanvasPageViewArea.h"
#include "dialogs/profiles/UsersChoiceDlg.h"
#include "generation/build/SiteBuild.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Texts are compared in their plain form, and the first place a text was found in is the one kept.
// Texts met while m_intoHidden is set go to a separate set without a place, so the same text can
// be in both.
void ShownTexts::add(const QString &text, const QString &where)
{
    const QString t = TextKeys::plain(text);
    if (t.isEmpty())
        return;
    if (m_intoHidden)
        m_hidden.insert(t);
    else if (!m_texts.contains(t))
        m_texts.insert(t, where);
}

void ShownTexts::addMenu(QMenu *menu, const QString &where, int depth)
{
    // The depth limit reads five levels, 0 to 4, and also ends the walk of a menu that leads back
    // to itself.
    if (!menu || depth > 4)
        return;
    // Menus that fill themselves when about to open get the signal without being opened, so their
    // actions exist before they are listed.
    emit menu->aboutToShow();
    add(menu->title(), where);
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (m_reachableOnly && !action->isVisible()) {
            // The rollback lasts for this iteration only, so the next action is filed normally
            // again. The submenu of an invisible action is not entered here.
            const QScopedValueRollback<bool> hidden(m_intoHidden, true);
            addAction(action, where);
            continue;
        }
        addAction(action, where);
        addMenu(action->menu(), where, depth + 1);
    }
}

void ShownTexts::addAction(QAction *action, const QString &where)
{
    add(action->text(), where);
    add(action->toolTip(), where);
    add(action->iconText(), where);
}

// A widget hidden by the program is not seen, whatever its text; a page of a
// stack (a tab, a page of the preferences) is reached by choosing it.
bool ShownTexts::reachable(QWidget *widget, QWidget *root) const
{
    // The walk reads a root it has shown (a window, a component's sheet).
    for (QWidget *w = widget; w && w != root && !w->isWindow(); w = w->parentWidget()) {
        // A child that was simply not shown yet is hidden too, but without the explicit flag;
        // testing both keeps such children, which isVisible() would refuse. A stack hides its
        // other pages explicitly, hence the exception below, and the climb goes on from there, so
        // a page inside a hidden stack is still refused.
        const bool hidden = w->testAttribute(Qt::WA_WState_Hidden) && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (hidden && !qobject_cast<QStackedWidget *>(w->parentWidget()))
            return false;
    }
    return true;
}

void ShownTexts::addWidget(QWidget *root)
{
    // The place recorded is the window's object name or, when it has none, its class name, so
    // texts of all its children are filed under the same place.
    const QString where = root->window()->objectName().isEmpty()
                              ? QString::fromLatin1(root->window()->metaObject()->className())
                              : root->window()->objectName();
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : std::as_const(widgets)) {
        // A hidden widget is not seen; whether it is ever shown depends on
        // what is selected, so it is left out rather than called hidden.
        if (m_reachableOnly && !reachable(w, root))
            continue;
        if (m_reachableOnly) {
            // A menu is reached from its bar, its button or its context; a
            // command only from where it is shown.
            if (qobject_cast<QMenu *>(w))
                continue;
            if (w->isWindow())
                add(w->windowTitle(), where);
            add(w->toolTip(), where);
            // Only these widgets display the actions added to them. An action on another widget
            // merely lends it a shortcut, so its name is filed as hidden.
            const bool showsActions = qobject_cast<QMenuBar *>(w) || qobject_cast<QToolBar *>(w)
                                      || w->contextMenuPolicy() == Qt::ActionsContextMenu;
            for (QAction *action : w->actions()) {
                // An outer hidden state is kept by the first operand. The rollback covers the
                // addMenu call as well, so the whole submenu of an unseen action is filed as
                // hidden.
                const QScopedValueRollback<bool> unseen(m_intoHidden, m_intoHidden || !showsActions
                                                                          || !action->isVisible());
                addAction(action, where);
                addMenu(action->menu(), where);
            }
            if (auto *tool = qobject_cast<QToolButton *>(w))
                addMenu(tool->menu(), where);
            // A command that no menu, tool bar or button shows, whatever its
            // shortcut: no one reads its name.
            for (QAction *action : w->findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
                // An action with no associated object has been added to no widget or menu, so
                // nothing can display it.
                if (action->associatedObjects().isEmpty()) {
                    const QScopedValueRollback<bool> unseen(m_intoHidden, true);
                    addAction(action, where);
                }
            }
        } else {
            if (w->isWindow())
                add(w->windowTitle(), where);
            add(w->toolTip(), where);
            for (QAction *action : w->actions())
                addAction(action, where);
        }
        // One branch at most runs per widget. A menu reaches its branch only when everything is
        // read, since reachable-only mode has already left it above.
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
        } else if (auto *menu = qobject_cast<QMenu *>(w); menu && !m_reachableOnly) {
            addMenu(menu, where);
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            if (QAbstractItemModel *model = header->model()) {
                const int count = header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
                // Long contents are sampled: a header of 100 sections gives its first 20, and the
                // trees and lists below give at most 50 rows.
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

void ShownTexts::addQuestion(const ModalQuestion &question)
{
    // A question without an id is filed under "message"; the dialog's own widgets are filed under
    // its window's name instead.
    const QString where = question.id.isEmpty() ? QStringLiteral("message") : question.id;
    add(question.title, where);
    add(question.text, where);
    add(question.informativeText, where);
    if (question.dialog)
        addWidget(question.dialog);
}

ReadingAnswerer::ReadingAnswerer(ShownTexts *texts)
    : m_texts(texts)
{
    // The answerer in place before is remembered and put back by the destructor, so nested
    // instances must end in the reverse order of their creation. The texts are borrowed and must
    // outlive this object.
    m_previous = ModalSeam::answerer();
    ModalSeam::setAnswerer(this);
}

ReadingAnswerer::~ReadingAnswerer()
{
    ModalSeam::setAnswerer(m_previous);
}

ModalAnswer ReadingAnswerer::answer(const ModalQuestion &question)
{
    m_texts->addQuestion(question);
    ++asked;
    // Buttons are pressed only for a question asked at depth 0. A dialog opened by one of those
    // presses arrives at depth 1: it is read and refused, but its own buttons are left alone,
    // which ends the recursion.
    if (question.dialog && m_depth == 0)
        pressButtonsOf(question.dialog);
    ModalAnswer answer;
    // The answer is the mildest one offered: Cancel, else No, else Ok. A message with Yes and No
    // gets No, one with Ok alone gets Ok, and a question that is not a message is rejected.
    answer.code = question.kind == ModalQuestion::Message ? int(ModalQuestion::Cancel) : QDialog::Rejected;
    if (question.kind == ModalQuestion::Message && !(question.buttons & ModalQuestion::Cancel))
        answer.code = question.buttons & ModalQuestion::No ? int(ModalQuestion::No) : int(ModalQuestion::Ok);
    return answer;
}

// The dialogs a dialog opens from its own buttons (a chooser, a sub-dialog)
// are read too, one level down; its OK, Cancel and Close are left alone.
void ReadingAnswerer::pressButtonsOf(QDialog *dialog)
{
    ++m_depth;
    const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
    // A click may destroy buttons further down the list; the guarded pointers then read as null
    // and are skipped.
    for (const QPointer<QAbstractButton> button : buttons) {
        // Visibility is asked relative to the dialog, because the dialog itself need not be on the
        // screen when the question is answered.
        if (!button || button->isCheckable() || !button->isEnabled() || !button->isVisibleTo(dialog)
            || qobject_cast<QDialogButtonBox *>(button->parentWidget()))
            continue;
        button->click();
        // Whatever the click has queued runs now, while the depth is still raised, so that a
        // dialog opened late is also treated as one level down.
        QCoreApplication::processEvents();
    }
    --m_depth;
}

ShownWindowReader::ShownWindowReader(ShownTexts *texts)
    : m_texts(texts)
{
    // A filter on the application sees the events of its objects before they do, which catches
    // windows opened anywhere in the program.
    qApp->installEventFilter(this);
}

ShownWindowReader::~ShownWindowReader()
{
    qApp->removeEventFilter(this);
}

bool ShownWindowReader::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            m_texts->addMenu(menu, QStringLiteral("context menu"));
            // Closing waits for the next turn of the event loop, because the window is still being
            // shown at this point. The menu is the timer's context, so nothing is called if it is
            // deleted first.
            QTimer::singleShot(0, menu, &QMenu::close);
        } else if (auto *dialog = qobject_cast<QDialog *>(watched)) {
            // Dialogs that do not block are left open here; readOtherWindows reads and closes them
            // after the command returns.
            if (dialog->isModal()) {
                m_texts->addWidget(dialog);
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        }
    }
    // Nothing is swallowed: the window receives its show event as usual.
    return false;
}

namespace {

// Commands left out: they end the program, change the profile, or go on the internet.
const QStringList skipped{"actionQuit",         "actionUsers_management", "actionApplication_update",
                          "actionVisit_portal", "actionVisit_website",    "actionRefresh_all_website"};

// The windows besides the main one that are up: read, and closed but for the
// inspector.
void readOtherWindows(MainWindow &window, ShownTexts &texts)
{
    // Windows that a command opens through a queued call appear only after this turn of the event
    // loop.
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

void runEveryCommand(MainWindow &window, ShownTexts &texts)
{
    QList<QAction *> commands;
    // The commands are collected before any of them runs, since running one may change the menus.
    // A command found in two menus is kept once. The function object lets the lambda call itself
    // for submenus.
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
        // Whether a command is enabled is asked just before its turn, as the commands run earlier
        // can change it.
        if (skipped.contains(action->objectName()) || !action->isEnabled())
            continue;
        // A command that opens a modal dialog returns from here because the window reader queued
        // that dialog's rejection when it was shown.
        action->trigger();
        QTest::qWait(50);
        readOtherWindows(window, texts);
        // A command may open a site again, in a project of its own.
        QVERIFY2(window.project()->hasOpenSite(), qPrintable(action->objectName()));
    }
    QTest::qWait(300); // commands run a moment later (publication, preview)
    readOtherWindows(window, texts);
}

// A component of every kind: its sheets, what their buttons open, its
// context menu.
void insertEveryKind(MainWindow &window, ShownTexts &texts)
{
    // Every entry of the insertion menu that carries data is triggered in turn; entries without
    // data are passed over. The component just inserted is expected to be the selected one, which
    // the inspector sheets and the context menu below then work on.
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
        for (WysiwygInspector *inspector : window.findChildren<WysiwygInspector *>()) {
            for (WysiwygInspectorSheet *sheet : inspector->sheets()) {
                if (!sheet->isActive())
                    continue; // not offered for this component
                texts.addWidget(sheet);
                const QList<QAbstractButton *> buttons = sheet->findChildren<QAbstractButton *>();
                for (QAbstractButton *button : buttons) {
                    // Checkable buttons are left alone, and the state is asked at each turn
                    // because an earlier click can disable or hide the buttons that follow.
                    if (!button->isCheckable() && button->isEnabled() && button->isVisibleTo(sheet)) {
                        button->click();
                        QCoreApplication::processEvents();
                        readOtherWindows(window, texts);
                    }
                }
            }
        }
        // With nothing selected, value(0) gives null and the context menu is left out.
        if (WysiwygComponent *item = scene->selectedComponents().value(0)) {
            // The centre of the component is turned from scene to viewport coordinates, then to
            // the screen position the event also carries. The event goes straight to the viewport
            // as a right click there would, and the window reader closes the menu that opens.
            const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(view->viewport(), &menuEvent);
            QCoreApplication::processEvents();
        }
    }
    // The last pass takes every other top-level widget, visible or not, so windows that were
    // closed but still exist are read again.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window)
            texts.addWidget(w);
}

// The pages panel: its context menu and its refusals.
void usePagesPanel(MainWindow &window, ShownTexts &texts)
{
    auto *panel = window.findChild<WebPageSelectorControl *>();
    QVERIFY(panel);
    for (ResourcesPagesTreeView *tree : {panel->pagesTree(), panel->templatesTree()}) {
        // This menu is filled and read but never shown, so the window reader does not meet it.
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
        // Only folders that hold something are chosen, which after the two creations above
        // includes the new folder with another inside it.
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
    // The home page is given the new master and saved before the deletion is requested; this is
    // what makes it a master in use.
    home->pageProperties().setTemplateName(master);
    QVERIFY(project->savePage(home->id()));
    project->deletePage(master, false);
    QCoreApplication::processEvents();
    texts.addWidget(panel);
}

} // namespace

void InterfaceWalk::prepareProgram(const QString &home, const QString &login)
{
    // The data folder is set before the services are installed, so that what they read or write
    // through the settings lands in the test's own folder.
    ApplicationSettings::setCustomDataFolder(home + "/data");
    TestTools::useQuietBrowser(home);
    installSiteBuild();
    ProgramServices::install();
    // These dialogs serve while the test opens its window and site; walk installs the program's
    // services again before it touches the menus.
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(login));
}

void InterfaceWalk::walk(MainWindow &window, ShownTexts &texts)
{
    // From here on the program's real dialogs answer the menus.
    ProgramServices::install();
    // As a local object the reader covers the whole walk and is removed on each early return too.
    ShownWindowReader reader(&texts);
    texts.addWidget(&window);
    runEveryCommand(window, texts);
    // A failed QVERIFY returns only from the helper it stands in, so the failure has to be looked
    // for here before going on.
    if (QTest::currentTestFailed())
        return;
    insertEveryKind(window, texts);
    if (QTest::currentTestFailed())
        return;
    // The profile chooser, which the commands above leave alone.
    {
        // The chooser is given the address of this flag, which is declared first so that it
        // outlives the dialog. The dialog is read without being run.
        bool keepRunning = true;
        UsersChoiceDlg chooser(&window, &keepRunning);
        texts.addWidget(&chooser);
    }
    usePagesPanel(window, texts);
    // The second reading adds only what the walk has brought up since the first, because texts
    // already known keep their place.
    texts.addWidget(&window);
}
