// The menu tree editor: from the stored value to the items and back, across
// languages; adding, removing with its confirmation, drag and drop (with
// synthetic drop events, as no real drag runs offscreen), and values that do
// not read.

#include "../dynmenu_support/DynMenuFixtures.h"

#include "ScriptedAnswerer.h"
#include "components/dynmenu/DynMenuTreeItem.h"
#include "components/dynmenu/DynMenuTreeView.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace DynMenuFixtures;

namespace {

const QStringList twoLanguages = { QStringLiteral("en"), QStringLiteral("fr") };

// The menu is declared before the view, so it outlives the view, which is given a pointer to it.
// The value comes from that same menu's tree, so tree, language lists and items start out in
// agreement.
struct Editor {
    TmsrlDataDynMenu menu;
    DynMenuTreeView view;

    Editor()
    {
        fillABExample(menu, twoLanguages);
        view.resize(300, 300);
        view.setContext(&menu, QStringLiteral("en"), twoLanguages);
        view.setXmlValue(menu.menuData().toXml(QStringLiteral("dump"), true));
        view.show();
        // QVERIFY returns from the constructor only. The test function that builds the editor
        // still runs on, with the failure recorded.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    DynMenuTreeItem *item(const QString &text) const
    {
        // Matches the displayed text, which is the English label, at any depth. With equal texts,
        // such as two entries named "new folder", the first match is returned; no match gives
        // null.
        const QList<QTreeWidgetItem *> found = view.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : dynamic_cast<DynMenuTreeItem *>(found.first());
    }

    // Outline of the items below ROOT, as "A(A1,A2),B".
    QString outline(const QTreeWidgetItem *parent = nullptr) const
    {
        // Recursive calls pass a real child, so null occurs only in the outermost call and stands
        // for ROOT, whose own text stays out of the outline.
        if (!parent)
            parent = view.rootItem();
        QStringList parts;
        for (int i = 0; i < parent->childCount(); ++i) {
            const QTreeWidgetItem *child = parent->child(i);
            QString text = child->text(0);
            if (child->childCount() > 0)
                text += QLatin1Char('(') + outline(child) + QLatin1Char(')');
            parts << text;
        }
        return parts.join(QLatin1Char(','));
    }

    // Reads the menu's list rather than the items, so after a commit or a drop it shows whether
    // the stored labels followed the tree. The order is each entry before its sub-entries: A, A1,
    // A2, B.
    QStringList stored(const QString &code) { return labels(menu.languageData(code)); }

    // The value the view emits, read into a tree.
    static int entryCount(const QString &xml)
    {
        DynMenuTree tree;
        tree.fromXml(xml, QStringLiteral("dump"));
        return tree.entryCount();
    }
};

// Plays a whole drag in the order Qt delivers it: enter, move, drop. The events go to the
// viewport, where item views receive them and whose coordinates visualItemRect() uses.
void drop(DynMenuTreeView &view, QTreeWidgetItem *dragged, QTreeWidgetItem *target, bool *accepted)
{
    // Makes the dragged entry current, as a mouse press on it would, because no real drag start
    // happens here.
    view.setCurrentItem(dragged);
    QMimeData mime;
    mime.setText(dragged->text(0));
    // The centre of the row keeps the point away from the upper and lower edges, where item views
    // tell a drop between rows from a drop onto one.
    const QPoint at = view.visualItemRect(target).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QDropEvent dropped(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &dropped);
    *accepted = dropped.isAccepted() && move.isAccepted();
}

} // namespace

// Each test function builds its own Editor, so the slots share no state and may run in any order.
// canDropOn() runs once for each row of canDropOn_data().
class TestDynMenuTreeView : public QObject
{
    Q_OBJECT
private slots:
    void valueToView();
    void viewToValue();
    void dragOntoAnEntry();
    void dropOnRootMakesFirst();
    void canDropOn_data();
    void canDropOn();
    void addUnderRootTwice();
    void addBuildsNoDeeperThanTheBound();
    void removeChoosesTheNewCurrent();
    void removeAsksForEntriesWithChildren();
    void unreadableValueChangesNothing();
    void keysReachTheSheet();
    void lineFeedsNeverReachTheLabel();
};

void TestDynMenuTreeView::valueToView()
{
    Editor e;
    QCOMPARE(e.view.topLevelItemCount(), 1);
    QCOMPARE(e.view.rootItem()->text(0), QStringLiteral("ROOT"));
    QVERIFY(e.view.rootItem()->icon(0).isNull());
    QCOMPARE(e.outline(), QStringLiteral("A-en(A1-en,A2-en),B-en"));
    // An item displays one language but carries the labels of the others: the item found as
    // "A2-en" answers "A2-fr" when asked for French.
    QCOMPARE(e.item(QStringLiteral("A2-en"))->label(QStringLiteral("fr")).label(), QStringLiteral("A2-fr"));
    QVERIFY(!e.item(QStringLiteral("A1-en"))->icon(0).isNull());
    QVERIFY(e.item(QStringLiteral("A-en"))->isExpanded());
    QCOMPARE(e.view.otherLanguages(), QStringList{ QStringLiteral("fr") });
}

// A commit without an edit must be neutral: it emits once, with the very text that was loaded, and
// leaves both language lists as they were.
void TestDynMenuTreeView::viewToValue()
{
    Editor e;
    const QString before = e.menu.menuData().toXml(QStringLiteral("dump"), true);
    QSignalSpy spy(&e.view, &DynMenuTreeView::valueXmlChanged);
    e.view.commitValue();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), before);
    QVERIFY(before.startsWith(QStringLiteral("<?xml")));
    QCOMPARE(e.stored(QStringLiteral("en")), (QStringList{ "A-en", "A1-en", "A2-en", "B-en" }));
    QCOMPARE(e.stored(QStringLiteral("fr")), (QStringList{ "A-fr", "A1-fr", "A2-fr", "B-fr" }));
}

void TestDynMenuTreeView::dragOntoAnEntry()
{
    Editor e;
    QSignalSpy spy(&e.view, &DynMenuTreeView::valueXmlChanged);
    bool accepted = false;
    drop(e.view, e.item(QStringLiteral("B-en")), e.item(QStringLiteral("A-en")), &accepted);
    QVERIFY(accepted);
    // The dropped entry becomes the first sub-entry of its target, ahead of A1 and A2, not the
    // last.
    QCOMPARE(e.outline(), QStringLiteral("A-en(B-en,A1-en,A2-en)"));
    QCOMPARE(spy.count(), 1);
    DynMenuTree tree;
    QVERIFY(tree.fromXml(spy.at(0).at(0).toString(), QStringLiteral("dump")));
    // B has left the top level, so A is the only root node, now with three children.
    QCOMPARE(tree.nodes().size(), 1);
    QCOMPARE(tree.nodes().at(0).children().size(), 3);
    // Each language's list follows, B's labels moving with it.
    QCOMPARE(e.stored(QStringLiteral("en")), (QStringList{ "A-en", "B-en", "A1-en", "A2-en" }));
    QCOMPARE(e.stored(QStringLiteral("fr")), (QStringList{ "A-fr", "B-fr", "A1-fr", "A2-fr" }));
}

void TestDynMenuTreeView::dropOnRootMakesFirst()
{
    Editor e;
    bool accepted = false;
    drop(e.view, e.item(QStringLiteral("B-en")), e.view.rootItem(), &accepted);
    QVERIFY(accepted);
    QCOMPARE(e.outline(), QStringLiteral("B-en,A-en(A1-en,A2-en)"));
    // A sub-entry dropped on ROOT leaves its folder.
    drop(e.view, e.item(QStringLiteral("A2-en")), e.view.rootItem(), &accepted);
    QVERIFY(accepted);
    QCOMPARE(e.outline(), QStringLiteral("A2-en,B-en,A-en(A1-en)"));
    // The French list follows two moves made in the English view: B to the front, then A2 out of A
    // and ahead of B.
    QCOMPARE(e.stored(QStringLiteral("fr")), (QStringList{ "A2-fr", "B-fr", "A-fr", "A1-fr" }));
    // A refused drop changes nothing.
    drop(e.view, e.item(QStringLiteral("A1-en")), e.item(QStringLiteral("A-en")), &accepted);
    // A1 already lies directly in A, and dropping an entry on its own parent is refused.
    QVERIFY(!accepted);
    QCOMPARE(e.outline(), QStringLiteral("A2-en,B-en,A-en(A1-en)"));
}

// An empty name stands for a null item and "ROOT" for the root item.
void TestDynMenuTreeView::canDropOn_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("sibling entry") << "B-en" << "A-en" << true;
    QTest::newRow("other folder's child") << "B-en" << "A1-en" << true;
    // ROOT is the exception to the rule that an entry can't be dropped on its own parent: B is
    // already below ROOT, but the drop is useful because it moves B to the front.
    QTest::newRow("root entry on ROOT") << "B-en" << "ROOT" << true;
    QTest::newRow("sub-entry on ROOT") << "A1-en" << "ROOT" << true;
    QTest::newRow("on itself") << "A-en" << "A-en" << false;
    QTest::newRow("on its own parent") << "A1-en" << "A-en" << false;
    // A move below its own descendant would make A its own ancestor and cut the branch off from
    // ROOT.
    QTest::newRow("on its descendant") << "A-en" << "A2-en" << false;
    QTest::newRow("ROOT dragged") << "ROOT" << "B-en" << false;
    QTest::newRow("nothing dragged") << "" << "B-en" << false;
    QTest::newRow("no target") << "B-en" << "" << false;
}

void TestDynMenuTreeView::canDropOn()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    Editor e;
    const auto find = [&](const QString &text) -> QTreeWidgetItem * {
        if (text == QLatin1String("ROOT"))
            return e.view.rootItem();
        return text.isEmpty() ? nullptr : e.item(text);
    };
    // Sets the dragged items directly, so the rule is tested without events. "Nothing dragged" is
    // an empty list, not a list holding a null pointer.
    e.view.setDraggedItems(dragged.isEmpty() ? QList<QTreeWidgetItem *>() : QList<QTreeWidgetItem *>{ find(dragged) });
    QCOMPARE(e.view.canDropOn(find(target)), accepted);
}

void TestDynMenuTreeView::addUnderRootTwice()
{
    Editor e;
    e.view.setCurrentItem(e.view.rootItem());
    // addFolder() returns the parent that received the new entry, not the entry itself, and leaves
    // the current item alone. The second call therefore adds a sibling rather than a nested entry.
    QCOMPARE(e.view.addFolder(), e.view.rootItem());
    QCOMPARE(e.view.addFolder(), e.view.rootItem());
    QCOMPARE(e.view.currentItem(), e.view.rootItem());
    QCOMPARE(e.outline(), QStringLiteral("A-en(A1-en,A2-en),B-en,new folder,new folder"));
    e.view.commitValue();
    QCOMPARE(e.stored(QStringLiteral("en")),
             (QStringList{ "A-en", "A1-en", "A2-en", "B-en", "new folder", "new folder" }));
    // A new entry gets its label in the current language only. The French list still gains an
    // empty label for each, so both lists keep one position per entry.
    QCOMPARE(e.stored(QStringLiteral("fr")), (QStringList{ "A-fr", "A1-fr", "A2-fr", "B-fr", "", "" }));
    // Under an entry: its last sub-entry.
    e.view.setCurrentItem(e.item(QStringLiteral("A-en")));
    e.view.addFolder();
    QCOMPARE(e.outline(), QStringLiteral("A-en(A1-en,A2-en,new folder),B-en,new folder,new folder"));
    // Without a current item there is no parent to add to, and the result is null.
    e.view.setCurrentItem(nullptr);
    QCOMPARE(e.view.addFolder(), nullptr);
}

// Builds a chain by making every added entry current before the next call. The loop ends when
// addFolder() returns null, which must happen once the chain is maxDepth levels deep.
void TestDynMenuTreeView::addBuildsNoDeeperThanTheBound()
{
    Editor e;
    e.view.setCurrentItem(e.view.rootItem());
    int levels = 0;
    while (DynMenuTreeItem *parent = e.view.addFolder()) {
        // The returned item is the parent and new entries go to its end, so the added entry is its
        // last child.
        QTreeWidgetItem *added = parent->child(parent->childCount() - 1);
        e.view.setCurrentItem(added);
        // Stops the loop a few levels past the limit, so that a missing bound shows up as a failed
        // comparison below instead of an endless loop.
        if (++levels > DynMenuTree::maxDepth + 5)
            break;
    }
    QCOMPARE(levels, DynMenuTree::maxDepth);
    QSignalSpy spy(&e.view, &DynMenuTreeView::valueXmlChanged);
    e.view.commitValue();
    // What the editor builds reads back whole.
    QCOMPARE(Editor::entryCount(spy.at(0).at(0).toString()), 4 + DynMenuTree::maxDepth);
}

void TestDynMenuTreeView::removeChoosesTheNewCurrent()
{
    Editor e;
    e.view.setCurrentItem(e.item(QStringLiteral("A2-en")));
    QVERIFY(e.view.removeCurrentItem());
    // The entry before the removed one becomes current: A1 after A2 is removed.
    QCOMPARE(e.view.currentItem(), e.item(QStringLiteral("A1-en")));
    QCOMPARE(e.outline(), QStringLiteral("A-en(A1-en),B-en"));
    // A first entry: the tree widget picks the next current item.
    QVERIFY(e.view.removeCurrentItem());
    QCOMPARE(e.outline(), QStringLiteral("A-en,B-en"));
    QVERIFY(e.view.currentItem() != nullptr);
    e.view.commitValue();
    QCOMPARE(e.stored(QStringLiteral("fr")), (QStringList{ "A-fr", "B-fr" }));
    e.view.setCurrentItem(e.view.rootItem());
    // ROOT can't be removed, and with no current item there is nothing to remove; both return
    // false.
    QVERIFY(!e.view.removeCurrentItem());
    e.view.setCurrentItem(nullptr);
    QVERIFY(!e.view.removeCurrentItem());
}

void TestDynMenuTreeView::removeAsksForEntriesWithChildren()
{
    Editor e;
    ScriptedAnswerer answers;
    // The answer is queued before the call because the question is asked, and answered, inside
    // removeCurrentItem().
    answers.pushCode(QDialogButtonBox::Cancel);
    e.view.setCurrentItem(e.item(QStringLiteral("A-en")));
    QVERIFY(!e.view.removeCurrentItem());
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().text, QStringLiteral("Do you want to remove no empty element"));
    QCOMPARE(e.outline(), QStringLiteral("A-en(A1-en,A2-en),B-en"));
    // Yes removes the entry together with its sub-entries: A1 and A2 disappear with A.
    answers.pushCode(QDialogButtonBox::Yes);
    QVERIFY(e.view.removeCurrentItem());
    QCOMPARE(e.outline(), QStringLiteral("B-en"));
    // A leaf goes without a question.
    e.view.setCurrentItem(e.item(QStringLiteral("B-en")));
    QVERIFY(e.view.removeCurrentItem());
    // asked() accumulates over the whole test, so a count still at two proves that removing B
    // raised no question.
    QCOMPARE(answers.asked().size(), 2);
}

void TestDynMenuTreeView::unreadableValueChangesNothing()
{
    Editor e;
    const QString before = e.menu.menuData().toXml(QStringLiteral("dump"));
    // Each ignoreMessage() covers a single warning and fails the test if that warning never comes,
    // so it is repeated before each unreadable value: first broken XML, then a wrong root element.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not read")));
    e.view.setXmlValue(QStringLiteral("<dump><childs><OBJECT>"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not read")));
    e.view.setXmlValue(QStringLiteral("<other/>"));
    e.view.setXmlValue(QString());
    QCOMPARE(e.menu.menuData().toXml(QStringLiteral("dump")), before);
    QCOMPARE(e.outline(), QStringLiteral("A-en(A1-en,A2-en),B-en"));

    // A value that reads replaces both, open site or not, so the next edit
    // never writes the old entries back.
    TmsrlDataDynMenu other;
    fill(other, { node(QStringLiteral("X")) });
    e.view.setXmlValue(other.menuData().toXml(QStringLiteral("dump"), true));
    // The menu's own tree goes from four entries to one as soon as the value is set, without a
    // commitValue().
    QCOMPARE(e.menu.menuData().entryCount(), 1);
    QCOMPARE(e.view.rootItem()->childCount(), 1);
}

void TestDynMenuTreeView::keysReachTheSheet()
{
    Editor e;
    QSignalSpy deleted(&e.view, &DynMenuTreeView::sig_keyDelete);
    QSignalSpy returned(&e.view, &DynMenuTreeView::sig_keyReturn);
    QTest::keyClick(&e.view, Qt::Key_Delete);
    QTest::keyClick(&e.view, Qt::Key_Return);
    QTest::keyClick(&e.view, Qt::Key_Enter);
    QCOMPARE(deleted.count(), 1);
    // Two keys were pressed but one signal is expected: Return emits sig_keyReturn, the keypad's
    // Enter doesn't.
    QCOMPARE(returned.count(), 1);
}

void TestDynMenuTreeView::lineFeedsNeverReachTheLabel()
{
    Editor e;
    DynMenuTreeItem *b = e.item(QStringLiteral("B-en"));
    DynMenuItem record = b->label(QStringLiteral("en"));
    record.setLabel(QStringLiteral("two\nlines"));
    b->setLabel(QStringLiteral("en"), record);
    b->refreshDisplay();
    // The line feed is dropped, not replaced by a space, so the two words run together.
    QCOMPARE(b->text(0), QStringLiteral("twolines"));
    // Asking for a language the item has no label for gives an empty label.
    QCOMPARE(b->label(QStringLiteral("de")).label(), QString());
}

QTEST_MAIN(TestDynMenuTreeView)
#include "test_dynmenu_treeview.moc"
