#pragma once

#include <array>

class PickerBoolCheckWidget;
class PickerBoolGroupWidget;
class PickerColorWidget;
class PlayerNavbarSettings;
class QCheckBox;
class QWidget;
class WysiwygPropertiesManager;

// The checkable "Navigation bar apparence" group that the video's and the
// sound's sheets share: button colours, bar colours, the two display
// switches and, for the video, the automatic display. Its widgets are laid
// out, so that the group takes the room its texts need in the user's font;
// the forms differ only in the buttons group's title and in the names of five
// labels.
struct NavbarDesignWidgets
{
    struct Form
    {
        const char *buttonsTitle;   // "Buttons Color" or "Buttons design", in the group's context
        // Object names of the labels "Start gradient", "End gradient",
        // "Borders", "Progress Bar", "Separator".
        std::array<const char *, 5> labelNames;
        bool withAutomaticDisplay;  // the "Toolbar visibility" group
    };

    // Creates the group as a child of parent; the caller places it.
    NavbarDesignWidgets(QWidget *parent, const Form &form);

    // Binds every widget to the bar's fields (the progress bar's own colour
    // has no widget). The automatic display is bound only when shown.
    void bind(WysiwygPropertiesManager *manager, PlayerNavbarSettings &bar) const;

    PickerBoolGroupWidget *display_navbar;
    PickerColorWidget *bt_button_text_color1;
    PickerColorWidget *bt_button_text_color2;
    PickerColorWidget *nav_bg_color1;
    PickerColorWidget *nav_bg_color2;
    PickerColorWidget *bt_nav_border_color;
    PickerColorWidget *bt_color_progress_bar_cursor;
    PickerColorWidget *bt_color_separator;
    QCheckBox *cb_display_volume_control;
    QCheckBox *cb_display_button_gradient;
    PickerBoolCheckWidget *show_navbar_automatically = nullptr;
};

class QComboBox;

// Binds a volume list to a volume. A stored volume the list does not hold
// (not a multiple of 5) shows no entry, rather than the one the list showed
// for the component selected before.
void bindVolumeCombo(WysiwygPropertiesManager *manager, QComboBox *combo, int *volume);
