// Undo in a site of two languages, through the main window with the canvas:
// the "Shop" model (English and French) chosen in the new-site chooser, a
// text inserted from the insertion menu and typed in by double-clicking it,
// the language changed with the pages panel's flags, the page saved with the
// Save command and the edit undone with the canvas's Undo (Ctrl+Z). One undo takes
// back the last edit only: never the text of a language the canvas no longer
// shows, nor an edit the save already wrote.
#include "ModelChoice.h"
#include "NewcomerDialogs.h"
#include "NewcomerWindow.h"
#include "ScriptedAnswerer.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/MultilanguageToolBar.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ShellDialogs.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "components/text/TmsrlModuleText.h"
#include "core/modal/ModalSeam.h"
#include "dialogs/sitechooser/WebSiteChooserDlg.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebProject.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

class ModelChooserDialogs : public NewcomerDialogs
{
public:
    QString chooseModelSite(QWidget *parent, const QString &title, WebProject *, int) override
    {
        WebSiteChooserDlg dialog(parent, title);
        return ModalSeam::exec(&dialog) == QDialog::Accepted ? dialog.selectedPath() : QString();
    }
};

} // namespace

class TestUndoLanguages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void oneUndoTakesBackOneEdit_data();
    void oneUndoTakesBackOneEdit();

private:
    void chooseShopModel();
    WysiwygTamsorelView *canvas() const;
    QString insertText();
    void showLanguage(const QString &code);
    void typeInto(const QString &key, const QString &text);
    QString textOf(const QString &key, const QString &code) const;

    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;
    // The text every case edits: each case's edits are new steps.
    QString m_text;
};

void TestUndoLanguages::initTestCase()
{
    QVERIFY(m_home.isValid());
    NewcomerWindow::installProgram(m_home.path(), std::make_unique<ModelChooserDialogs>());
    m_window = NewcomerWindow::start(QSize(1400, 900));
    QVERIFY(m_window);
    chooseShopModel();
}

void TestUndoLanguages::cleanupTestCase()
{
    m_window.reset();
    ShellDialogs::install(nullptr);
}

void TestUndoLanguages::chooseShopModel()
{
    ScriptedAnswerer answers;
    answers.push([](const ModalQuestion &question) { return chooseModel(question, QStringLiteral("shop")); });
    // Enter at the question: the site chosen replaces the current one.
    answers.push([](const ModalQuestion &question) { return ModalAnswer{question.defaultButton, {}, {}}; });
    m_window->newProject();
    QCOMPARE(answers.unanswered(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->project()->currentPageId().isEmpty(),
                             30000);
    QCOMPARE(m_window->project()->languages().languageCodes(), QStringList({"en", "fr"}));
    showLanguage(QStringLiteral("en"));
    m_text = insertText();
    QVERIFY2(!m_text.isEmpty(), "no text was inserted");
}

WysiwygTamsorelView *TestUndoLanguages::canvas() const
{
    auto *area = qobject_cast<CanvasPageViewArea *>(m_window->form().graphicsView);
    return area ? area->canvas() : nullptr;
}

// Insertion menu, Text; the key of the text that came.
QString TestUndoLanguages::insertText()
{
    WysiwygTmsrlScene *scene = canvas()->pageScene();
    QSet<QString> before;
    for (WysiwygComponent *item : scene->componentItems())
        before.insert(item->uid());
    QAction *insert = nullptr;
    for (QAction *action : m_window->form().menuInsertion->actions())
        if (action->data().toString() == QLatin1String("TmsrlDataText"))
            insert = action;
    if (!insert)
        return QString();
    ScriptedAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push([](const ModalQuestion &question) { return ModalAnswer{question.defaultButton, {}, {}}; });
    insert->trigger();
    QString key;
    const auto inserted = [&] {
        for (WysiwygComponent *item : scene->componentItems())
            if (!before.contains(item->uid()) && dynamic_cast<TmsrlDataText *>(item->componentData()))
                key = item->uid();
        return !key.isEmpty();
    };
    // The canvas refuses editing until what it adds is in place.
    (void)QTest::qWaitFor([&] { return inserted() && !scene->isAddingComponents(); }, 10000);
    return key;
}

// The language's flag in the pages panel.
void TestUndoLanguages::showLanguage(const QString &code)
{
    MultilanguageToolBar *flags = m_window->form().page_panel->languageToolBar();
    QVERIFY(flags);
    QAction *flag = nullptr;
    for (StylizedButton *button : flags->languageButtons())
        if (button->defaultAction() && button->defaultAction()->data().toString() == code)
            flag = button->defaultAction();
    QVERIFY2(flag, qPrintable(code));
    flag->trigger();
    QCOMPARE(canvas()->currentLanguage(), code);
}

// A double-click on the text, everything in it replaced by what is typed.
void TestUndoLanguages::typeInto(const QString &key, const QString &text)
{
    WysiwygTamsorelView *view = canvas();
    WysiwygComponent *item = view->pageScene()->componentItem(key);
    QVERIFY(item);
    const QPoint centre = view->mapFromScene(item->sceneBoundingRect().center());
    if (!item->isSelected())
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(item->isInEditMode());
    auto *module = qobject_cast<TmsrlModuleText *>(item->module());
    QVERIFY(module && module->editor());
    QTest::keyClick(module->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(module->editor(), text);
}

QString TestUndoLanguages::textOf(const QString &key, const QString &code) const
{
    WysiwygComponent *item = canvas()->pageScene()->componentItem(key);
    const auto *data = item ? dynamic_cast<const TmsrlDataText *>(item->componentData()) : nullptr;
    const TmsrlLanguageDataText *texts = data ? data->existingLanguageData(code) : nullptr;
    return texts ? texts->plainText().trimmed() : QString();
}

void TestUndoLanguages::oneUndoTakesBackOneEdit_data()
{
    QTest::addColumn<QString>("secondLanguage");
    QTest::addColumn<bool>("saveBetween");
    // The English edit, then (after the flag, or the save) the second edit;
    // a save before the undo in each.
    QTest::newRow("French after English") << QStringLiteral("fr") << false;
    QTest::newRow("English after a save") << QStringLiteral("en") << true;
    QTest::newRow("French after English and a save") << QStringLiteral("fr") << true;
}

void TestUndoLanguages::oneUndoTakesBackOneEdit()
{
    QFETCH(QString, secondLanguage);
    QFETCH(bool, saveBetween);
    showLanguage(QStringLiteral("en"));
    const QString key = m_text;
    const QString frenchBefore = textOf(key, QStringLiteral("fr"));

    typeInto(key, QStringLiteral("Fresh bread"));
    if (saveBetween)
        m_window->form().actionSave_page->trigger();
    if (secondLanguage != QLatin1String("en"))
        showLanguage(secondLanguage);
    typeInto(key, QStringLiteral("Pain frais"));
    m_window->form().actionSave_page->trigger();
    QCOMPARE(textOf(key, secondLanguage), QStringLiteral("Pain frais"));
    if (secondLanguage != QLatin1String("en"))
        QCOMPARE(textOf(key, QStringLiteral("en")), QStringLiteral("Fresh bread"));

    // Edit, Undo (Ctrl+Z).
    QAction *undo = canvas()->pageScene()->editAction(QStringLiteral("undo"));
    QVERIFY(undo);
    undo->trigger();
    QCOMPARE(textOf(key, QStringLiteral("en")), QStringLiteral("Fresh bread"));
    if (secondLanguage != QLatin1String("en"))
        QCOMPARE(textOf(key, secondLanguage), frenchBefore);
    // The next undo takes back the English edit.
    const QString englishBefore = textOf(key, QStringLiteral("en"));
    undo->trigger();
    QVERIFY2(textOf(key, QStringLiteral("en")) != englishBefore, qPrintable(textOf(key, "en")));
}

QTEST_MAIN(TestUndoLanguages)
#include "test_undo_languages.moc"
