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
#include <QGroupBox>
#include <QLabel>

namespace {

// The group's texts, one catalogue context for the sheets that share it.
struct NavbarDesignTexts
{
    Q_DECLARE_TR_FUNCTIONS(NavbarDesignWidgets)
};

const QString navbarNormalStyle = QStringLiteral("*{font-size:11px;font-weight:normal}");

QLabel *navbarLabel(QWidget *parent, const QString &text, const char *name, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setStyleSheet(followSystemFont(navbarNormalStyle));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

PickerColorWidget *navbarColor(QWidget *parent, const char *name, int x, int y)
{
    auto *picker = new PickerColorWidget(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setGeometry(x, y, 25, 24);
    return picker;
}

QGroupBox *navbarGroup(QWidget *parent, const QString &title, const char *name, const QRect &place)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(place);
    group->setFlat(true);
    setWidgetFont(group, 11, true);
    return group;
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

    QGroupBox *buttons = navbarGroup(display_navbar, NavbarDesignTexts::tr(form.buttonsTitle), "groupBox_buttons",
                                     QRect(10, 20, 191, 86));
    bt_button_text_color1 = navbarColor(buttons, "bt_button_text_color1", 150, 28);
    bt_button_text_color2 = navbarColor(buttons, "bt_button_text_color2", 150, 53);
    navbarLabel(buttons, NavbarDesignTexts::tr("Normal"), "label_but_normal", QRect(10, 28, 136, 24));
    navbarLabel(buttons, NavbarDesignTexts::tr("Overed"), "label_but_normal_overed", QRect(10, 53, 131, 24));

    QGroupBox *toolbar = navbarGroup(display_navbar, NavbarDesignTexts::tr("Toolbar"), "groupBox_2", QRect(10, 105, 191, 221));
    toolbar->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    nav_bg_color1 = navbarColor(toolbar, "nav_bg_color1", 150, 28);
    nav_bg_color2 = navbarColor(toolbar, "nav_bg_color2", 150, 53);
    navbarLabel(toolbar, NavbarDesignTexts::tr("Start gradient"), form.labelNames[0], QRect(10, 28, 136, 24));
    navbarLabel(toolbar, NavbarDesignTexts::tr("End gradient"), form.labelNames[1], QRect(10, 53, 136, 24));
    navbarLabel(toolbar, NavbarDesignTexts::tr("Borders"), form.labelNames[2], QRect(10, 85, 136, 24));
    bt_nav_border_color = navbarColor(toolbar, "bt_nav_border_color", 150, 85);
    navbarLabel(toolbar, NavbarDesignTexts::tr("Progress Bar"), form.labelNames[3], QRect(10, 110, 136, 24));
    bt_color_progress_bar_cursor = navbarColor(toolbar, "bt_color_progress_bar_cursor", 150, 110);
    bt_color_separator = navbarColor(toolbar, "bt_color_separator", 150, 140);
    navbarLabel(toolbar, NavbarDesignTexts::tr("Separator"), form.labelNames[4], QRect(10, 140, 136, 24));
    const auto check = [&](const char *name, const char *text, int y) {
        auto *box = new QCheckBox(text, toolbar);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(5, y, 191, 16);
        box->setStyleSheet(followSystemFont(navbarNormalStyle));
        return box;
    };
    cb_display_volume_control = check("cb_display_volume_control", QT_TRANSLATE_NOOP("NavbarDesignWidgets", "Display volume control"), 175);
    cb_display_button_gradient = check("cb_display_button_gradient", QT_TRANSLATE_NOOP("NavbarDesignWidgets", "Display button gradient"), 195);

    if (form.withAutomaticDisplay) {
        QGroupBox *visibility = navbarGroup(display_navbar, NavbarDesignTexts::tr("Toolbar visibility"), "groupBox",
                                            QRect(10, 325, 191, 51));
        show_navbar_automatically = new PickerBoolCheckWidget(visibility);
        show_navbar_automatically->setObjectName(QStringLiteral("show_navbar_automatically"));
        show_navbar_automatically->setText(NavbarDesignTexts::tr("Show automaticaly"));
        show_navbar_automatically->setGeometry(10, 26, 176, 25);
        show_navbar_automatically->setStyleSheet(followSystemFont(navbarNormalStyle));
    }
}

void NavbarDesignWidgets::bind(WysiwygPropertiesManager *manager, PlayerNavbarSettings &bar) const
{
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
    if (combo->findData(*volume) < 0) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
    }
}
