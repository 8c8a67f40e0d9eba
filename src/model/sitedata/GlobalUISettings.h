#pragma once

// The fourteen colours of the generated site's own user interface (dialog
// frames and backgrounds, text, buttons, close buttons, tooltips), each a
// plain colour or a reference into the site's theme palette, plus the two
// derived button backgrounds (never stored). Stored as a named element of the
// site global settings ("global_ui_settings").

#include "model/color/TmsrlColor.h"

#include <QList>

class GlobalUISettings : public XmlMapping
{
public:
    GlobalUISettings();
    GlobalUISettings(const GlobalUISettings &) = default;
    GlobalUISettings &operator=(const GlobalUISettings &) = default;
    ~GlobalUISettings() override;

    void setDefaults();

    TmsrlColor color_0;
    TmsrlColor color_1;
    TmsrlColor color_2;
    TmsrlColor color_text;
    TmsrlColor color_button_text;
    TmsrlColor color_button_background_1;
    TmsrlColor color_close_button_text;
    TmsrlColor color_button_gloss;
    TmsrlColor color_close_button_background_1;
    TmsrlColor color_close_button_gloss;
    TmsrlColor tooltip_color_border;
    TmsrlColor tooltip_color_bg1;
    TmsrlColor tooltip_color_bg2;
    TmsrlColor tooltip_color_text;

    // Member 5 / member 8 resolved now and made lighter (factor 150).
    TmsrlColor buttonBackground2() const;
    TmsrlColor closeButtonBackground2() const;

    // The sixteen colours the site global settings list, in their order.
    QList<TmsrlColor> siteColors() const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
