#pragma once

#include "components/buttonstyle/ButtonProperties.h"
#include "core/xml/XmlMapping.h"

#include <QColor>

class PlayerNavbarSettings;

// The navigation bar of a previous-format Flash sound or video player: a full
// button style for its buttons, the progress bar's colours and display
// switches. The current bar is a set of plain colours; the conversion
// derives them from the button style.
class FlashNavBarProperties : public XmlMapping
{
public:
    // A new bar: a rectangular red button style, green progress cursor.
    FlashNavBarProperties();

    ButtonProperties buttonProps;
    QColor colorProgressbar;
    QColor colorProgressCursor;
    bool isVisible = true;
    bool showNavbarAutomatically = true;
    bool hasShadow = true;
    bool has3dEffect = true;

    // "button_props", "color_progressbar", "color_progress_cursor",
    // "is_visible", "show_navbar_automatically", "has_shadow", "has_3d_effect".
    void map(XmlMappingContext &ctx) override;

    // The current bar's colours and switches from this one; what the old bar
    // has no counterpart for keeps the current bar's defaults.
    void applyTo(PlayerNavbarSettings &bar) const;
};
