#pragma once

#include "core/xml/XmlMapping.h"
#include "model/color/TmsrlColor.h"

#include <QRect>
#include <QString>

class GenerationStream;
class QPainter;

// The look of the navigation bar the site's player draws over a video or
// under a sound: colours and display switches, held by value in the video's
// and the sound's settings under "navbar_graphic". It hands that look to the
// player as one option string and paints a preview of the bar on the canvas.
class PlayerNavbarSettings : public XmlMapping
{
public:
    PlayerNavbarSettings();

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

    // The bar is never higher than this, in pixels.
    static int maximumHeight() { return 30; }
    // The player options for a component of this rectangle.
    QString optionString(const QRect &rect) const;
    // The "tmsrl_graphic_options" page-data line.
    void writeDataXml(const QRect &rect, GenerationStream *stream) const;
    // Paints the bar into the band (item coordinates).
    void paintPreview(QPainter *painter, const QRect &band) const;

    void setIconBrush(QPainter *painter, int top, int height) const;
    void paintRewindButton(QPainter *painter, int x, int y, int w, int h) const;
    void paintPlayButton(QPainter *painter, int x, int y, int w, int h) const;
    void paintSpeaker(QPainter *painter, int x, int y, int w, int h) const;
    void paintVolumeLevel(QPainter *painter, int x, int y, int w, int h) const;

    TmsrlColor color_progressbar;
    TmsrlColor color_progress_cursor;
    TmsrlColor nav_col_separator;
    TmsrlColor nav_bg_col_1;
    TmsrlColor nav_bg_col_2;
    TmsrlColor nav_border_col;
    bool is_visible = true;
    bool show_navbar_automatically = false;
    bool nav_display_button_gradient = true;
    bool nav_display_vol_control = true;
    TmsrlColor main_col_icon;
    TmsrlColor main_col_icon_over;
};
