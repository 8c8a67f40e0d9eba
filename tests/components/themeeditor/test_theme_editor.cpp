// The theme editor: the rule controls, the swatches and the wheel's black,
// the favourites file (changed at once, whatever the dialog's outcome), the
// reset of the interface colours, and the main window's command storing what
// was accepted into the site.
#include "components/themeeditor/WebThemeEditor.h"

#include "app/services/ProgramThemeEditor.h"
#include "app/services/ShellSiteTools.h"
#include "core/files/FileSystemUtil.h"
#include "core/installation/InstallationData.h"
#include "model/sitedata/SiteGlobalSettings.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/colors/HarmonyCircleWidget.h"
#include "widgets/pickers/PickerColorWidget.h"
#include "widgets/styled/StylizedButton.h"

#include "ScriptedAnswerer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Searches the whole tree below the parent by object name and type and gives null if nothing
// matches. The callers use the result at once, so the object names of the editor's controls must
// stay as these tests spell them.
template<typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

void chooseRule(WebThemeEditor &editor, int rule)
{
    // Finds the entry by its stored rule number, not its position. The combo box signals a change
    // only if the index really changes.
    auto *box = child<QComboBox>(&editor, "cb_rule_harmony");
    box->setCurrentIndex(box->findData(rule));
}

// A user's choice in a swatch picker: the colour goes through the binding.
void pickSwatch(WebThemeEditor &editor, int index, const QColor &color)
{
    auto *picker = child<PickerColorWidget>(&editor, qPrintable(QStringLiteral("bt_color%1").arg(index)));
    // The slot is called by name through the meta-object system, so renaming it would still
    // compile and show up only when the tests run.
    QMetaObject::invokeMethod(picker, "onPickerColorChanged", Q_ARG(QColor, color));
}

// The third colour doubles as the main colour. With fewer than three colours value() gives an
// invalid colour instead of failing.
ColorHarmony harmonyOf(const QList<QColor> &colors, int rule = 0)
{
    ColorHarmony harmony;
    harmony.mainColor = colors.value(2);
    harmony.palette.setColors(colors);
    harmony.rule = rule;
    return harmony;
}

} // namespace

// The slots share one thing, the favourites file, which lives in a temporary data folder and is
// removed before each test so that none sees another's palettes. Most tests create an editor
// without showing it, drive its controls by object name and read the outcome back through
// harmony() or globalUISettings(). The last one goes through the main window's command instead and
// checks the site.
class TestThemeEditor : public QObject
{
    Q_OBJECT
    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        // Must come before anything asks for the favourites path, so that the tests work in the
        // temporary folder and not on the user's own favourites.
        ApplicationSettings::setCustomDataFolder(m_data.path());
    }
    // Qt Test calls this before every test and every data row. Removing a file that does not exist
    // merely returns false.
    void init()
    {
        QFile::remove(WebThemeEditor::favouritesPath());
    }

    void ruleControls_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("coefShown");
        QTest::addColumn<int>("coefValue");
        QTest::addColumn<bool>("blackShown");
        QTest::addColumn<bool>("wheelEnabled");
        // Without a rule there is nothing to derive colours from, so both sliders are hidden and
        // the wheel is disabled. Only the analogous rule shows the coefficient slider, at 25; with
        // the other rules it is hidden and reads 100.
        QTest::newRow("no rule") << 0 << false << 100 << false << false;
        QTest::newRow("analogous") << 1 << true << 25 << true << true;
        QTest::newRow("monochromatic") << 2 << false << 100 << true << true;
        QTest::newRow("triad") << 3 << false << 100 << true << true;
        QTest::newRow("shades") << 7 << false << 100 << true << true;
    }
    void ruleControls()
    {
        QFETCH(int, rule);
        QFETCH(bool, coefShown);
        QFETCH(int, coefValue);
        QFETCH(bool, blackShown);
        QFETCH(bool, wheelEnabled);
        WebThemeEditor editor;
        // Starting from rule 1 shows that the controls are also put back: the "no rule" row has to
        // hide the sliders that the analogous rule had just shown.
        chooseRule(editor, 1);
        chooseRule(editor, rule);
        // The dialog is never shown, so isVisible() would be false for every control. isHidden()
        // tells whether the control itself was hidden.
        QCOMPARE(!child<QSlider>(&editor, "slider_coef")->isHidden(), coefShown);
        QCOMPARE(child<QSlider>(&editor, "slider_coef")->value(), coefValue);
        QCOMPARE(!child<QSlider>(&editor, "slider_black")->isHidden(), blackShown);
        QCOMPARE(child<HarmonyCircleWidget>(&editor, "widget_circle_harmony")->isEnabled(),
                 wheelEnabled);
        QCOMPARE(editor.harmony().rule, rule);
        // A rule makes a palette of five colours around the main colour.
        if (rule != 0)
            QCOMPARE(editor.harmony().palette.colors().size(), 5);
    }

    void swatches()
    {
        const QList<QColor> colors{ "#102030", "#405060", "#708090", "#a0b0c0", "#d0e0f0" };
        WebThemeEditor editor;
        editor.setHarmony(harmonyOf(colors, 3));
        QCOMPARE(editor.harmony().rule, 3);

        // Swatch 2 under a rule regenerates the four others from it.
        pickSwatch(editor, 2, QColor("#3366cc"));
        ColorHarmony h = editor.harmony();
        QCOMPARE(h.rule, 3);
        // The reference keeps its hue; its black goes through the slider's
        // whole percent, which may shift it by a step.
        const QColor reference = h.palette.color(2);
        QVERIFY2(qAbs(reference.red() - 0x33) <= 3 && qAbs(reference.green() - 0x66) <= 3
                     && qAbs(reference.blue() - 0xcc) <= 3,
                 qPrintable(reference.name()));
        // A changed first colour shows that the palette was generated anew and not only edited in
        // its third place.
        QVERIFY(h.palette.color(0) != colors[0]);

        // Any other swatch turns the rule off and keeps the five as edited.
        const QList<QColor> before = h.palette.colors();
        pickSwatch(editor, 4, QColor("#00ff00"));
        h = editor.harmony();
        QCOMPARE(h.rule, 0);
        QCOMPARE(h.palette.color(4).name(), QStringLiteral("#00ff00"));
        // Compares the RGB values, because two QColor objects holding the same colour in different
        // colour models do not count as equal.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(h.palette.color(i).rgb(), before[i].rgb());

        // Without a rule, swatch 2 changes only the palette's third colour.
        const QColor main = h.mainColor;
        pickSwatch(editor, 2, QColor("#ff00ff"));
        h = editor.harmony();
        QCOMPARE(h.palette.color(2).name(), QStringLiteral("#ff00ff"));
        QCOMPARE(h.palette.color(4).name(), QStringLiteral("#00ff00"));
        QCOMPARE(h.mainColor, main);
    }

    void blackSlider()
    {
        WebThemeEditor editor;
        chooseRule(editor, 1);
        // The slider runs against the black share: position 5 is expected to give 100 - 5 = 95
        // percent black.
        child<QSlider>(&editor, "slider_black")->setValue(5);
        const ColorHarmony h = editor.harmony();
        QCOMPARE(qRound(h.mainColor.toCmyk().blackF() * 100), 95);
        // Index 2 is the main colour's place, already covered by the check above; here the four
        // derived colours must have the same black.
        for (int i : { 0, 1, 3, 4 })
            QCOMPARE(qRound(h.palette.color(i).toCmyk().blackF() * 100), 95);
    }

    void favourites()
    {
        WebThemeEditor editor;
        auto *list = child<QComboBox>(&editor, "cb_predefined_palettes");
        // The remove button is recognised as the styled button whose tooltip is not the one for
        // adding. This holds only as long as the editor has just these two; with more, the last
        // one found would be taken.
        StylizedButton *remove = nullptr;
        for (StylizedButton *b : editor.findChildren<StylizedButton *>())
            if (b->toolTip() != QStringLiteral("Add harmony"))
                remove = b;
        QVERIFY(remove);
        // None yet: the list is hidden and nothing can be removed.
        QVERIFY(list->isHidden());
        QVERIFY(!remove->isEnabled());

        // An empty palette is not kept.
        editor.setHarmony(ColorHarmony());
        QMetaObject::invokeMethod(&editor, "addCustomHarmony");
        // The single entry is the "Choose Harmony..." line, so the count is one more than the
        // number of favourites: two favourites give 3 below.
        QCOMPARE(list->count(), 1);

        editor.setHarmony(harmonyOf({ "#111111", "#222222", "#333333", "#444444", "#555555" }));
        QMetaObject::invokeMethod(&editor, "addCustomHarmony");
        editor.setHarmony(harmonyOf({ "#aa0000", "#00aa00", "#0000aa" }));
        QMetaObject::invokeMethod(&editor, "addCustomHarmony");
        QCOMPARE(list->count(), 3);
        QVERIFY(!list->isHidden());
        QVERIFY(remove->isEnabled());
        // Adding does not select the new favourite; the list stays on its first line.
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->iconSize(), QSize(20 * 3 + 4, 20));

        // "Choose Harmony..." current: remove does nothing.
        QMetaObject::invokeMethod(&editor, "onRemoveHarmony");
        QCOMPARE(list->count(), 3);

        // Choosing a favourite loads it.
        list->setCurrentIndex(1);
        QCOMPARE(editor.harmony().palette.color(3).name(), QStringLiteral("#444444"));
        QMetaObject::invokeMethod(&editor, "onRemoveHarmony");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentIndex(), 0);

        // The file changed at once: a cancelled dialog keeps the favourite.
        editor.reject();
        // Read into a new bundle, so the check sees the file itself and not what the editor holds
        // in memory. The favourite removed above must be gone, and the second must now be the
        // first.
        HarmonyBundle stored;
        stored.load(WebThemeEditor::favouritesPath());
        QCOMPARE(stored.harmonies().size(), 1);
        QCOMPARE(stored.harmonies().first().palette.color(0).name(), QStringLiteral("#aa0000"));
    }

    void resetInterfaceColours()
    {
        GlobalUISettings changed;
        // One of the numbered colours and one tooltip colour are changed, so the reset is checked
        // on two different groups.
        changed.color_0 = TmsrlColor(QColor("#123456"));
        changed.tooltip_color_text = TmsrlColor(QColor("#654321"));
        WebThemeEditor editor;
        editor.setGlobalUISettings(changed);
        QCOMPARE(editor.globalUISettings().color_0.toQColor().name(), QStringLiteral("#123456"));
        QVERIFY(!child<QLabel>(&editor, "label_ui_settings_preview")->pixmap().isNull());
        // The names count from 0 and the shown texts from 1.
        QCOMPARE(child<QLabel>(&editor, "label_color1")->text(), QStringLiteral("Color 2"));

        child<QPushButton>(&editor, "bt_reset_ui_settings")->click();
        const GlobalUISettings defaults;
        QCOMPARE(editor.globalUISettings().siteColors().size(), defaults.siteColors().size());
        QCOMPARE(editor.globalUISettings().color_0.toQColor(), defaults.color_0.toQColor());
        QCOMPARE(editor.globalUISettings().tooltip_color_text.toQColor(), defaults.tooltip_color_text.toQColor());
        // The picker has to follow the reset as well, not only the stored settings.
        QCOMPARE(child<PickerColorWidget>(&editor, "ccpColor0")->color().toQColor(), defaults.color_0.toQColor());
    }

    // The command of the main window, through the installed editor: accepted,
    // the site's palette and interface colours change and the palette edited
    // is the current one; cancelled, nothing changes.
    void storedIntoTheSite_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << int(QDialog::Accepted);
        QTest::newRow("cancelled") << int(QDialog::Rejected);
    }
    void storedIntoTheSite()
    {
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString site = dir.path() + "/site/";
        // Works on a copy of the empty sample site, so the installed sample stays as it is. The
        // target ends with a slash because the project file's name is appended to it directly.
        QVERIFY(FileSystemUtil::copyFolder(
            InstallationData::path(ApplicationSettings::sampleSitesFolder()) + QStringLiteral("empty/"), site,
            QString()));
        WebProject project;
        QVERIFY(project.open(site + "web_project.xml", false));
        SiteGlobalSettingsFile *global = project.siteGlobalSettings();
        QVERIFY(global);
        // Both values are copied before the command runs; the cancelled row compares the site with
        // them afterwards.
        const ColorPalette before = global->harmony().palette;
        const QString stamp = global->synchroModification();

        // The editor has to be installed first, because the command below reaches it through
        // installed().
        ProgramThemeEditor::install();
        ScriptedAnswerer answers;
        // Runs in place of the user while the dialog is being asked for: it edits the palette and
        // one interface colour, then closes with the row's result. The edits are made in the
        // cancelled row too, so that row shows that they are dropped.
        answers.push([&](const ModalQuestion &question) {
            auto *editor = qobject_cast<WebThemeEditor *>(question.dialog);
            if (editor) {
                editor->setHarmony(harmonyOf({ "#010203", "#040506", "#070809", "#0a0b0c", "#0d0e0f" }));
                GlobalUISettings colours;
                colours.color_text = TmsrlColor(QColor("#abcdef"));
                editor->setGlobalUISettings(colours);
            }
            ModalAnswer answer;
            answer.code = result;
            return answer;
        });
        const bool stored = ShellThemeEditor::installed()->editTheme(nullptr, &project);
        // Exactly one question may come up, and it must be the editor itself. If another dialog
        // appeared, the cast above would give null and the id check below would name it.
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().first().id, QStringLiteral("WebThemeEditor"));
        QCOMPARE(stored, result == QDialog::Accepted);
        if (stored) {
            QCOMPARE(global->harmony().palette.color(1).name(), QStringLiteral("#040506"));
            QCOMPARE(global->uiSettings().color_text.toQColor().name(), QStringLiteral("#abcdef"));
            // The project's current palette must follow along, not only the one stored in the
            // site's settings.
            QCOMPARE(project.palette().color(4).name(), QStringLiteral("#0d0e0f"));
            // The synchronisation stamp marks the settings as changed, so it has to move when the
            // edit is accepted and stay the same when it is cancelled.
            QVERIFY(global->synchroModification() != stamp);
        } else {
            QVERIFY(global->harmony().palette == before);
            QCOMPARE(global->synchroModification(), stamp);
        }
    }
};

QTEST_MAIN(TestThemeEditor)
#include "test_theme_editor.moc"
