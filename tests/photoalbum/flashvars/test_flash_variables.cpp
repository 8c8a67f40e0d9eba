// Flash variables: the stored list (order, duplicates, any child tag) and
// the editor in both uses (embedded: every change rebuilds its list and
// signals it in the stored form; dialog: the caller's list is untouched until
// it takes the edited list back).

#include "components/flashvars/UIFlashVariablesEditor.h"
#include "widgets/styled/StylizedButton.h"

#include <QDialogButtonBox>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

struct Holder : XmlMapping
{
    FlashVariableList vars;
    void map(XmlMappingContext &ctx) override { mapObject(ctx, QStringLiteral("flash_vars"), vars); }
};

QStringList names(const FlashVariableList &list)
{
    QStringList out;
    for (const FlashVariable &v : list)
        out << v.name + QLatin1Char('=') + v.value;
    return out;
}

} // namespace

class TestFlashVariables : public QObject
{
    Q_OBJECT
private slots:
    void storedList();
    void nameCleaning_data();
    void nameCleaning();
    void embeddedEditing();
    void storedFormBinding();
    void dialogCancelLeavesTheCallersList();
};

void TestFlashVariables::storedList()
{
    Holder holder;
    holder.vars.append(FlashVariable(QStringLiteral("b"), QStringLiteral("2 & <3>")));
    holder.vars.append(FlashVariable(QStringLiteral("a"), QStringLiteral("line\nfeed")));
    holder.vars.append(FlashVariable(QStringLiteral("b"), QString()));
    const QString xml = holder.toXml(QStringLiteral("h"));
    Holder back;
    QVERIFY(back.fromXml(xml, QStringLiteral("h")));
    QCOMPARE(names(back.vars), QStringList({ "b=2 & <3>", "a=line\nfeed", "b=" }));

    // Every child is a variable, whatever its tag.
    QVERIFY(back.fromXml(QStringLiteral("<h><flash_vars><x><name val=\"p\"/><value val=\"1\"/></x>"
                                        "<OBJECT><name val=\"q\"/></OBJECT></flash_vars></h>"),
                         QStringLiteral("h")));
    QCOMPARE(names(back.vars), QStringList({ "p=1", "q=" }));
}

void TestFlashVariables::nameCleaning_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("blanks and ampersand") << "  one  &two  " << "one__two";
    QTest::newRow("angle brackets") << "<a>" << "_a_";
    QTest::newRow("blanks only") << "   " << "";
    QTest::newRow("line break and tab") << "a\n\tb" << "a_b";
    QTest::newRow("other characters stay") << "é-x.y_z" << "é-x.y_z";
}

void TestFlashVariables::nameCleaning()
{
    QFETCH(QString, typed);
    QTEST(FlashVariable::cleanName(typed), "cleaned");

    UIFlashVariablesEditor editor(nullptr, false);
    editor.addVariable();
    editor.tree()->topLevelItem(0)->setText(0, typed);
    QTEST(editor.tree()->topLevelItem(0)->text(0), "cleaned");
    QTEST(editor.variables().at(0).name, "cleaned");
    // Values stay as typed.
    editor.tree()->topLevelItem(0)->setText(1, typed);
    QCOMPARE(editor.variables().at(0).value, typed);
}

void TestFlashVariables::embeddedEditing()
{
    FlashVariableList list;
    list.append(FlashVariable(QStringLiteral("x"), QStringLiteral("1")));
    UIFlashVariablesEditor editor(nullptr, false);
    QVERIFY(editor.buttonBox()->parentWidget()->isHidden());
    QSignalSpy changed(&editor, &UIFlashVariablesEditor::notifyPropertyChanged);
    editor.setVariables(list);
    QCOMPARE(editor.tree()->topLevelItemCount(), 1);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!editor.removeButton()->isEnabled());

    editor.addVariable();
    editor.addVariable();
    QCOMPARE(names(editor.variables()), QStringList({ "x=1", "my_name=my value", "my_name=my value" }));
    QCOMPARE(changed.count(), 2);
    // The list handed in is the caller's: the editor works on its own.
    QCOMPARE(names(list), QStringList({ "x=1" }));

    // Nothing current: nothing removed, the list rebuilt and signalled anyway.
    editor.removeVariable();
    QCOMPARE(editor.variables().count(), 3);
    QCOMPARE(changed.count(), 3);

    editor.tree()->setCurrentItem(editor.tree()->topLevelItem(0));
    QVERIFY(editor.removeButton()->isEnabled());
    QTest::mouseClick(editor.removeButton(), Qt::LeftButton);
    QCOMPARE(names(editor.variables()), QStringList({ "my_name=my value", "my_name=my value" }));
    QCOMPARE(changed.count(), 4);

    // Another list replaces the rows.
    editor.setVariables(FlashVariableList());
    QCOMPARE(editor.tree()->topLevelItemCount(), 0);
    QCOMPARE(editor.variables().count(), 0);
}

// Bound through a sheet's properties manager the editor speaks the stored
// form: what it reports loads back into an equal list, names and values
// with markup, line ends and duplicates included.
void TestFlashVariables::storedFormBinding()
{
    Holder holder;
    holder.vars.append(FlashVariable(QStringLiteral("b"), QStringLiteral("2 & <3>")));
    holder.vars.append(FlashVariable(QStringLiteral("b"), QStringLiteral("line\nfeed \"q\"")));
    UIFlashVariablesEditor editor(nullptr, false);
    editor.setXmlValue(holder.vars.toXml(QStringLiteral("dump"), true));
    QCOMPARE(editor.tree()->topLevelItemCount(), 2);
    QCOMPARE(editor.tree()->topLevelItem(1)->text(1), QStringLiteral("line\nfeed \"q\""));

    QSignalSpy reported(&editor, &UIFlashVariablesEditor::valueXmlChanged);
    editor.addVariable();
    QCOMPARE(reported.count(), 1);
    FlashVariableList back;
    QVERIFY(back.fromXml(reported.at(0).at(0).toString(), QStringLiteral("dump")));
    QCOMPARE(names(back), QStringList({ "b=2 & <3>", "b=line\nfeed \"q\"", "my_name=my value" }));

    // An empty value (components that differ, or none) shows no rows.
    editor.setXmlValue(QString());
    QCOMPARE(editor.tree()->topLevelItemCount(), 0);
    QCOMPARE(reported.count(), 1);
}

void TestFlashVariables::dialogCancelLeavesTheCallersList()
{
    FlashVariableList data;
    data.append(FlashVariable(QStringLiteral("keep"), QStringLiteral("me")));
    UIFlashVariablesEditor editor(nullptr, true);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit variables..."));
    QCOMPARE(editor.tree()->columnWidth(0), 150);
    editor.setLabelText(QStringLiteral("Optional xml variables"));
    editor.setVariables(data);
    editor.addVariable();
    editor.tree()->topLevelItem(0)->setText(1, QStringLiteral("changed"));
    editor.reject();
    QCOMPARE(names(data), QStringList({ "keep=me" }));
    QCOMPARE(names(editor.variables()), QStringList({ "keep=changed", "my_name=my value" }));
}

QTEST_MAIN(TestFlashVariables)
#include "test_flash_variables.moc"
