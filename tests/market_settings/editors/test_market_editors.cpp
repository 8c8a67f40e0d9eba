// The small shop editors: the tax dialog, the shipping step editor with its
// step dialog, the extra-shipping dialog and the promotional codes dialog,
// driven offscreen with every question answered by script.

#include "ScriptedAnswerer.h"
#include "market_settings/ProgressiveValuesEditor.h"
#include "market_settings/UIExtraShippingEdit.h"
#include "market_settings/UIProgressiveValueEditor.h"
#include "market_settings/UIPromotionalCodesOptions.h"
#include "market_settings/UITVAOptions.h"
#include "widgets/styled/StylizedButton.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

// Answers the next step dialog with these numbers.
ScriptedAnswerer::Handler typeStep(double threshold, double amount)
{
    return [threshold, amount](const ModalQuestion &question) {
        auto *dialog = qobject_cast<UIProgressiveValueEditor *>(question.dialog);
        ModalAnswer answer;
        if (!dialog)
            return answer;
        dialog->thresholdBox()->setValue(threshold);
        dialog->amountBox()->setValue(amount);
        answer.code = QDialog::Accepted;
        return answer;
    };
}

QStringList texts(QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

QList<double> thresholds(const ProgressiveValuePairList &values)
{
    QList<double> result;
    for (const ProgressiveValuePair &pair : values)
        result.append(pair.threshold);
    return result;
}

ProgressiveValuesOptions dollarOptions()
{
    ProgressiveValuesOptions options;
    options.thresholdUnit = QStringLiteral("$");
    options.amountUnit = QStringLiteral("$");
    options.thresholdLabel = QStringLiteral("price");
    return options;
}

} // namespace

class TestMarketEditors : public QObject
{
    Q_OBJECT

private slots:
    void taxDialogOpensOnTheOption_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("rateEnabled");
        QTest::addColumn<int>("returnedType");
        QTest::newRow("no tax") << 0 << 0.0 << 0 << false << 0;
        QTest::newRow("own rate") << 1 << 19.6 << 1 << true << 1;
        QTest::newRow("default tax: no row") << 2 << -1.0 << -1 << false << 2;
    }
    void taxDialogOpensOnTheOption()
    {
        QFETCH(int, type);
        QFETCH(double, rate);
        QFETCH(int, row);
        QFETCH(bool, rateEnabled);
        QFETCH(int, returnedType);
        UITVAOptions dialog(TaxOption{type, rate}, nullptr);
        QCOMPARE(dialog.typesList()->currentRow(), row);
        QCOMPARE(dialog.rateBox()->parentWidget()->isEnabled(), rateEnabled);
        QCOMPARE(dialog.taxType(), returnedType);
    }

    void taxRateStaysWithinAPercentage()
    {
        UITVAOptions dialog(TaxOption{1, 19.6}, nullptr);
        QCOMPARE(dialog.taxRate(), 19.6);
        dialog.rateBox()->setValue(250);
        QCOMPARE(dialog.taxRate(), 100.0);
        dialog.rateBox()->setValue(-3);
        QCOMPARE(dialog.taxRate(), 0.0);
        dialog.rateBox()->setValue(5.555);
        QCOMPARE(dialog.rateBox()->decimals(), 2);
        dialog.typesList()->setCurrentRow(0);
        QVERIFY(!dialog.rateBox()->parentWidget()->isEnabled());
        QCOMPARE(dialog.taxType(), 0);
    }

    void setValuesSortsWithoutSignals()
    {
        ProgressiveValuesEditor editor;
        QSignalSpy plain(&editor, qOverload<>(&ProgressiveValuesEditor::valuesChanged));
        editor.setOptions(dollarOptions());
        editor.setValues({{100, 2}, {50, 4.5}, {50, 3}});
        QCOMPARE(thresholds(editor.values()), (QList<double>{50, 50, 100}));
        QCOMPARE(editor.values().first().amount, 3.0);
        QCOMPARE(texts(editor.list()).at(1), QStringLiteral("> 50 $ (4.5 $)"));
        QCOMPARE(plain.count(), 0);
    }

    void stepTextsKeepEveryDigit()
    {
        ProgressiveValuesOptions options = dollarOptions();
        QCOMPARE(ProgressiveValuesEditor::stepText({1234567, 12345.67}, options),
                 QStringLiteral("> 1234567 $ (12345.67 $)"));
        QCOMPARE(ProgressiveValuesEditor::stepText({0.5, 19.6}, options), QStringLiteral("> 0.5 $ (19.6 $)"));
    }

    void userChangesEmitBothSignalsInOrder()
    {
        ScriptedAnswerer answers;
        ProgressiveValuesEditor editor;
        editor.setOptions(dollarOptions());
        QStringList order;
        connect(&editor, qOverload<>(&ProgressiveValuesEditor::valuesChanged), &editor,
                [&order] { order << QStringLiteral("plain"); });
        connect(&editor, qOverload<const ProgressiveValuePairList &>(&ProgressiveValuesEditor::valuesChanged),
                &editor, [&order](const ProgressiveValuePairList &values) {
                    order << QStringLiteral("values:%1").arg(values.size());
                });
        answers.push(typeStep(50, 4.5));
        editor.addButton()->click();
        QCOMPARE(order, (QStringList{QStringLiteral("plain"), QStringLiteral("values:1")}));
        QCOMPARE(answers.pending(), 0);
    }

    void duplicateThresholdsAreRefused_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<bool>("refused");
        QTest::newRow("add an existing threshold, another amount") << false << 50.0 << true;
        QTest::newRow("add a new threshold") << false << 75.0 << false;
        QTest::newRow("edit keeping its threshold") << true << 50.0 << false;
        QTest::newRow("edit onto another step's threshold") << true << 100.0 << true;
    }
    void duplicateThresholdsAreRefused()
    {
        QFETCH(bool, editing);
        QFETCH(double, threshold);
        QFETCH(bool, refused);
        ScriptedAnswerer answers;
        ProgressiveValuesEditor editor;
        editor.setOptions(dollarOptions());
        editor.setValues({{50, 4.5}, {100, 2}});
        QSignalSpy changed(&editor, qOverload<>(&ProgressiveValuesEditor::valuesChanged));
        answers.push(typeStep(threshold, 9));
        if (refused)
            answers.pushCode(QDialogButtonBox::Ok);
        if (editing) {
            editor.list()->setCurrentRow(0);
            editor.editButton()->click();
        } else {
            editor.addButton()->click();
        }
        const QList<ModalQuestion> &asked = answers.asked();
        QCOMPARE(asked.size(), refused ? 2 : 1);
        if (refused) {
            QCOMPARE(asked.at(1).title, QStringLiteral("Information..."));
            QCOMPARE(asked.at(1).text, QStringLiteral("An entry with the same value already exists."));
            QCOMPARE(asked.at(1).informativeText, QStringLiteral("Please use another value entry."));
            QCOMPARE(thresholds(editor.values()), (QList<double>{50, 100}));
            QCOMPARE(changed.count(), 0);
        } else {
            QVERIFY(editor.values().contains(ProgressiveValuePair(threshold, 9)));
            QCOMPARE(editor.values().size(), editing ? 2 : 3);
            QCOMPARE(changed.count(), 1);
        }
    }

    void removalKeepsTheRow()
    {
        ProgressiveValuesEditor editor;
        editor.setOptions(dollarOptions());
        editor.setValues({{10, 1}, {20, 2}, {30, 3}});
        editor.list()->setCurrentRow(1);
        editor.removeButton()->click();
        QCOMPARE(thresholds(editor.values()), (QList<double>{10, 30}));
        QCOMPARE(editor.list()->currentRow(), 1);
        editor.removeButton()->click();
        QCOMPARE(thresholds(editor.values()), (QList<double>{10}));
        // The row is gone: nothing is current, and the buttons follow.
        QCOMPARE(editor.list()->currentRow(), -1);
        QVERIFY(!editor.removeButton()->isEnabled());
        QVERIFY(!editor.editButton()->isEnabled());
    }

    void deleteKeysOnAnUnselectedListDoNothing()
    {
        ProgressiveValuesEditor editor;
        editor.setValues({{10, 1}});
        editor.show();
        editor.list()->setFocus();
        QSignalSpy changed(&editor, qOverload<>(&ProgressiveValuesEditor::valuesChanged));
        QTest::keyClick(editor.list(), Qt::Key_Delete);
        QTest::keyClick(editor.list(), Qt::Key_Backspace);
        QCOMPARE(editor.values().size(), 1);
        QCOMPARE(changed.count(), 0);
    }

    void toolTipsFollowTheOptions()
    {
        ProgressiveValuesEditor editor;
        QVERIFY(editor.addButton()->toolTip().isEmpty());
        editor.setOptions(ProgressiveValuesOptions());
        QCOMPARE(editor.addButton()->toolTip(), QStringLiteral("Add a new value..."));
        ProgressiveValuesOptions custom;
        custom.defaultToolTips = false;
        custom.addToolTip = QStringLiteral("Add a new shipping price");
        editor.setOptions(custom);
        QCOMPARE(editor.addButton()->toolTip(), custom.addToolTip);
        QVERIFY(editor.editButton()->toolTip().isEmpty());
    }

    void stepDialogTakesTheOptions()
    {
        ProgressiveValuesOptions options = dollarOptions();
        options.thresholdDecimals = 3;
        UIProgressiveValueEditor fresh({-1, -1}, options, nullptr);
        QCOMPARE(fresh.threshold(), 0.0);
        QCOMPARE(fresh.thresholdBox()->decimals(), 3);
        QCOMPARE(fresh.thresholdBox()->suffix(), QStringLiteral(" $"));
        QVERIFY(fresh.thresholdLabel()->text().contains(QStringLiteral("<b>total price</b>")));
        UIProgressiveValueEditor existing({50, 4.5}, options, nullptr);
        QCOMPARE(existing.threshold(), 50.0);
        QCOMPARE(existing.amount(), 4.5);
    }

    void extraShippingByWeightHasThreeDecimals()
    {
        ScriptedAnswerer answers;
        UIExtraShippingEdit dialog(2, {QStringLiteral("Kg"), QStringLiteral("$")}, {{1.5, 4}}, nullptr);
        int decimals = -1;
        answers.push([&decimals](const ModalQuestion &question) {
            auto *step = qobject_cast<UIProgressiveValueEditor *>(question.dialog);
            decimals = step ? step->thresholdBox()->decimals() : -2;
            return ModalAnswer();
        });
        dialog.editor()->addButton()->click();
        QCOMPARE(decimals, 3);
        QCOMPARE(texts(dialog.editor()->list()), QStringList{QStringLiteral("> 1.5 Kg (4 $)")});
        QCOMPARE(dialog.values(), (ProgressiveValuePairList{{1.5, 4}}));
    }

    // ---- Promotional codes ----------------------------------------------------

    void storedCodesShowAndComeBack_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::newRow("amount") << "A=10" << "A (10.00)" << "A=10";
        QTest::newRow("percentage") << "B=12.5%" << "B (12.50%)" << "B=12.5%";
        QTest::newRow("legacy percentage over 100") << "C=150%" << "C (100.00%)" << "C=150%";
        QTest::newRow("no value") << "D" << "D (0.00)" << "D=0.00";
    }
    void storedCodesShowAndComeBack()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        UIPromotionalCodesOptions dialog({entry}, nullptr);
        QCOMPARE(dialog.list()->item(0)->text(), shown);
        QCOMPARE(dialog.codes(), QStringList{written});
        // Showing the code does not rewrite it.
        dialog.list()->setCurrentRow(0);
        QCOMPARE(dialog.codes(), QStringList{written});
    }

    void emptyListDisablesEditing()
    {
        UIPromotionalCodesOptions dialog({}, nullptr);
        QCOMPARE(dialog.list()->count(), 0);
        QVERIFY(!dialog.removeButton()->isEnabled());
        QVERIFY(!dialog.codeEdit()->isEnabled());
        QVERIFY(!dialog.valueBox()->isEnabled());
    }

    void newCodesCountOnAcrossOpeningsAndSkipListedNames()
    {
        QStringList names;
        {
            UIPromotionalCodesOptions first({QStringLiteral("PROMO_1=5")}, nullptr);
            first.addButton()->click();
            first.addButton()->click();
            names = first.codes();
        }
        UIPromotionalCodesOptions second({}, nullptr);
        second.addButton()->click();
        QCOMPARE(names, (QStringList{QStringLiteral("PROMO_1=5"), QStringLiteral("PROMO_0=0.00"),
                                     QStringLiteral("PROMO_2=0.00")}));
        QCOMPARE(second.codes(), QStringList{QStringLiteral("PROMO_3=0.00")});
        QCOMPARE(second.list()->item(0)->text(), QStringLiteral("PROMO_3 (0.00)"));
        QCOMPARE(second.list()->currentRow(), 0);
    }

    void valuesAreWrittenExactly_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("written");
        QTest::newRow("two and a half million") << 2500000.0 << false << "X=2.5e+06";
        QTest::newRow("seven digits") << 1234567.0 << false << "X=1234567";
        QTest::newRow("cents") << 12345.67 << false << "X=12345.67";
        QTest::newRow("percentage stops at 100") << 150.0 << true << "X=100%";
    }
    void valuesAreWrittenExactly()
    {
        QFETCH(double, typed);
        QFETCH(bool, percent);
        QFETCH(QString, written);
        UIPromotionalCodesOptions dialog({QStringLiteral("X=0")}, nullptr);
        dialog.list()->setCurrentRow(0);
        dialog.percentBox()->setChecked(percent);
        dialog.valueBox()->setValue(typed);
        QCOMPARE(dialog.codes(), QStringList{written});
    }

    void tickingPercentageTurnsTheValue()
    {
        UIPromotionalCodesOptions dialog({QStringLiteral("X=0.00"), QStringLiteral("Y=500")}, nullptr);
        dialog.list()->setCurrentRow(0);
        dialog.percentBox()->setChecked(true);
        QCOMPARE(dialog.codes().at(0), QStringLiteral("X=0%"));
        QCOMPARE(dialog.list()->item(0)->text(), QStringLiteral("X (0.00%)"));
        QCOMPARE(dialog.valueBox()->suffix(), QStringLiteral("%"));
        dialog.percentBox()->setChecked(false);
        QCOMPARE(dialog.codes().at(0), QStringLiteral("X=0"));
        // An amount of 500 ticked as a percentage becomes the whole price.
        dialog.list()->setCurrentRow(1);
        dialog.percentBox()->setChecked(true);
        QCOMPARE(dialog.codes().at(1), QStringLiteral("Y=100%"));
    }

    void badNamesAreRefusedAtOk_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("offending");
        QTest::addColumn<QString>("message");
        QTest::newRow("same name in another case")
            << QStringList{"SUMMER=5", "winter=10%", "Summer=3"} << 2 << "The codes can't have the same name.";
        QTest::newRow("empty name") << QStringList{"A=5", "B=1"} << 1 << "A code can't have an empty name.";
    }
    void badNamesAreRefusedAtOk()
    {
        QFETCH(QStringList, codes);
        QFETCH(int, offending);
        QFETCH(QString, message);
        ScriptedAnswerer answers;
        UIPromotionalCodesOptions dialog(codes, nullptr);
        if (message.contains(QLatin1String("empty"))) {
            dialog.list()->setCurrentRow(offending);
            dialog.codeEdit()->clear();
            dialog.list()->setCurrentRow(0);
        }
        answers.pushCode(QDialogButtonBox::Ok);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().first().title, QStringLiteral("Informations..."));
        QCOMPARE(answers.asked().first().text, message);
        QCOMPARE(dialog.list()->currentRow(), offending);
    }

    void namesTakeOnlyTheAllowedCharacters()
    {
        UIPromotionalCodesOptions dialog({QStringLiteral("A=1")}, nullptr);
        dialog.list()->setCurrentRow(0);
        dialog.codeEdit()->clear();
        QTest::keyClicks(dialog.codeEdit(), QStringLiteral("Ab-1_ $%.;"));
        QCOMPARE(dialog.codeEdit()->text(), QStringLiteral("Ab-1_"));
        QCOMPARE(dialog.codes(), QStringList{QStringLiteral("Ab-1_=1")});
    }
};

QTEST_MAIN(TestMarketEditors)
#include "test_market_editors.moc"
