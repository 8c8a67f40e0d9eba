/*
 * Builds the group of widgets that edits a player bar's look and ties them to a
 * PlayerNavbarSettings. The constructor creates the whole tree under one parent, using small
 * helpers so that labels, colour buttons and boxes look alike and carry fixed object names. Qt's
 * parent ownership deletes the widgets, so the struct holds plain pointers that are valid only as
 * long as the parent lives. bind comes afterwards and connects the widgets kept as members to the
 * bar's fields; the optional one stays null when the form leaves it out. bindVolumeCombo stands
 * apart and serves a volume list outside the group.
 */
#include "components/playernavbar/NavbarDesignWidgets.h"

#include "components/playernavbar/PlayerNavbarSettings.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerColorWidget.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The group's texts, one catalogue context for the sheets that share it.
struct NavbarDesignTexts
{
    // The context named here is the one translations are looked up under, and it differs from the
    // struct's own name. Renaming it would lose the translations of the group's texts.
    Q_DECLARE_TR_FUNCTIONS(NavbarDesignWidgets)
};

// The weight is stated along with the size, so a widget using this does not inherit the weight of
// the group around it. followSystemFont is applied at each use, because this constant is built
// before main runs.
const QString navbarNormalStyle = QStringLiteral("*{font-size:11px;font-weight:normal}");

QLabel *navbarLabel(QWidget *parent, const QString &text, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(followSystemFont(navbarNormalStyle));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

PickerColorWidget *navbarColor(QWidget *parent, const char *name)
{
    auto *picker = new PickerColorWidget(parent);
    picker->setObjectName(QLatin1String(name));
    // A fixed size keeps the grid from stretching the button when the group grows.
    picker->setFixedSize(25, 24);
    return picker;
}

QGroupBox *navbarGroup(QWidget *parent, const QString &title, const char *name)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setFlat(true);
    setWidgetFont(group, 11, true);
    return group;
}

// A row of a group: its label, and its colour button at the right.
void addColourRow(QGridLayout *grid, QLabel *label, PickerColorWidget *picker)
{
    // Read once, before anything is added: the label extends the grid by a row, so asking again
    // would put the button one row lower. An empty QGridLayout already counts one row, so the
    // first pair lands in row 1.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(picker, row, 1, Qt::AlignRight);
}

} // namespace

NavbarDesignWidgets::NavbarDesignWidgets(QWidget *parent, const Form &form)
{
    display_navbar = new PickerBoolGroupWidget(parent);
    display_navbar->setObjectName(QStringLiteral("display_navbar"));
    display_navbar->setTitle(NavbarDesignTexts::tr("Navigation bar apparence"));
    display_navbar->setFlat(true);
    display_navbar->setCheckable(true);
    display_navbar->setChecked(true);
    setWidgetFont(display_navbar, 11, true);
    // Laid out rather than placed: the texts follow the user's font and take
    // the room they need, and the group asks for the room of what it holds.
    auto *column = new QVBoxLayout(display_navbar);
    column->setContentsMargins(10, 6, 4, 4);

    // The title reaches tr as a variable, which Qt's text extraction cannot read. The literal
    // therefore has to be marked for the NavbarDesignWidgets context where the form is written.
    QGroupBox *buttons = navbarGroup(display_navbar, NavbarDesignTexts::tr(form.buttonsTitle), "groupBox_buttons");
    auto *buttonRows = new QGridLayout(buttons);
    // The label column takes all spare width, which pushes the colour buttons to the right edge.
    buttonRows->setColumnStretch(0, 1);
    bt_button_text_color1 = navbarColor(buttons, "bt_button_text_color1");
    bt_button_text_color2 = navbarColor(buttons, "bt_button_text_color2");
    addColourRow(buttonRows, navbarLabel(buttons, NavbarDesignTexts::tr("Normal"), "label_but_normal"), bt_button_text_color1);
    addColourRow(buttonRows, navbarLabel(buttons, NavbarDesignTexts::tr("Overed"), "label_but_normal_overed"),
                 bt_button_text_color2);
    column->addWidget(buttons);

    QGroupBox *toolbar = navbarGroup(display_navbar, NavbarDesignTexts::tr("Toolbar"), "groupBox_2");
    // The star selector also reaches the widgets inside the group; labels and check boxes override
    // it with a sheet of their own.
    toolbar->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    auto *toolbarRows = new QGridLayout(toolbar);
    toolbarRows->setColumnStretch(0, 1);
    // Created in the order of the rows below, since Qt's default tab order follows creation.
    nav_bg_color1 = navbarColor(toolbar, "nav_bg_color1");
    nav_bg_color2 = navbarColor(toolbar, "nav_bg_color2");
    bt_nav_border_color = navbarColor(toolbar, "bt_nav_border_color");
    bt_color_progress_bar_cursor = navbarColor(toolbar, "bt_color_progress_bar_cursor");
    bt_color_separator = navbarColor(toolbar, "bt_color_separator");
    // The five names are taken by position, so the order of labelNames in a form has to follow the
    // order of these rows.
    addColourRow(toolbarRows, navbarLabel(toolbar, NavbarDesignTexts::tr("Start gradient"), form.labelNames[0]), nav_bg_color1);
    addColourRow(toolbarRows, navbarLabel(toolbar, NavbarDesignTexts::tr("End gradient"), form.labelNames[1]), nav_bg_color2);
    addColourRow(toolbarRows, navbarLabel(toolbar, NavbarDesignTexts::tr("Borders"), form.labelNames[2]), bt_nav_border_color);
    addColourRow(toolbarRows, navbarLabel(toolbar, NavbarDesignTexts::tr("Progress Bar"), form.labelNames[3]),
                 bt_color_progress_bar_cursor);
    addColourRow(toolbarRows, navbarLabel(toolbar, NavbarDesignTexts::tr("Separator"), form.labelNames[4]), bt_color_separator);
    // Appends a box across both columns at the current end of the grid, so the order of the calls
    // is the order on screen. The texts arrive as variables, hence the QT_TRANSLATE_NOOP marks at
    // the calls.
    const auto check = [&](const char *name, const char *text) {
        auto *box = new QCheckBox(NavbarDesignTexts::tr(text), toolbar);
        box->setObjectName(QLatin1String(name));
        box->setStyleSheet(followSystemFont(navbarNormalStyle));
        toolbarRows->addWidget(box, toolbarRows->rowCount(), 0, 1, 2);
        return box;
    };
    cb_display_volume_control = check("cb_display_volume_control", QT_TRANSLATE_NOOP("NavbarDesignWidgets", "Display volume control"));
    cb_display_button_gradient = check("cb_display_button_gradient", QT_TRANSLATE_NOOP("NavbarDesignWidgets", "Display button gradient"));
    column->addWidget(toolbar);

    // Without this part show_navbar_automatically keeps its null default, which bind tests.
    if (form.withAutomaticDisplay) {
        QGroupBox *visibility = navbarGroup(display_navbar, NavbarDesignTexts::tr("Toolbar visibility"), "groupBox");
        auto *visibilityRows = new QVBoxLayout(visibility);
        show_navbar_automatically = new PickerBoolCheckWidget(visibility);
        show_navbar_automatically->setObjectName(QStringLiteral("show_navbar_automatically"));
        show_navbar_automatically->setText(NavbarDesignTexts::tr("Show automaticaly"));
        show_navbar_automatically->setStyleSheet(followSystemFont(navbarNormalStyle));
        visibilityRows->addWidget(show_navbar_automatically);
        column->addWidget(visibility);
    }
    // Takes the spare height, so the groups stay together at the top.
    column->addStretch(1);
}

void NavbarDesignWidgets::bind(WysiwygPropertiesManager *manager, PlayerNavbarSettings &bar) const
{
    // The manager receives the addresses of the bar's own fields. The bar passed in must therefore
    // be the component's settings themselves, not a temporary copy, and must stay in place while
    // the manager uses them.
    manager->bindGroupBox(display_navbar, &bar.is_visible);
    manager->bindColor(bt_button_text_color1, &bar.main_col_icon);
    manager->bindColor(bt_button_text_color2, &bar.main_col_icon_over);
    manager->bindColor(nav_bg_color1, &bar.nav_bg_col_1);
    manager->bindColor(nav_bg_color2, &bar.nav_bg_col_2);
    manager->bindColor(bt_color_progress_bar_cursor, &bar.color_progress_cursor);
    manager->bindColor(bt_nav_border_color, &bar.nav_border_col);
    manager->bindColor(bt_color_separator, &bar.nav_col_separator);
    manager->bindCheckBox(cb_display_button_gradient, &bar.nav_display_button_gradient);
    manager->bindCheckBox(cb_display_volume_control, &bar.nav_display_vol_control);
    if (show_navbar_automatically)
        manager->bindCheckBox(show_navbar_automatically, &bar.show_navbar_automatically);
}

void bindVolumeCombo(WysiwygPropertiesManager *manager, QComboBox *combo, int *volume)
{
    manager->bindComboInt(combo, volume);
    // Has to follow bindComboInt, as it corrects what the list shows after binding. findData
    // answers -1 for a value without an entry: 37 in a list of 35, 40 and so on clears the
    // selection.
    if (combo->findData(*volume) < 0) {
        // Without the blocker, clearing the selection would emit a change signal, and a handler
        // bound just above could write it back over the stored volume.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
    }
}
