/*
 * Holds the look of an old player's navigation bar and reduces it to the plain colours of the
 * current one. The constructor sets the starting style, map reads the stored values over it, and
 * applyTo picks the few colours the current bar needs from the normal and mouse-over button
 * states.
 */
#include "legacy/media/FlashNavBarProperties.h"

#include "components/playernavbar/PlayerNavbarSettings.h"

FlashNavBarProperties::FlashNavBarProperties()
    : colorProgressbar(0xbe, 0x32, 0x0c)
    , colorProgressCursor(0x00, 0xff, 0x00)
{
    buttonProps.setShape(ButtonProperties::Rectangle);
    ButtonStateStyle &normal = buttonProps.state(ButtonProperties::NormalState);
    normal.background().color().setColor(QColor(0xbe, 0x32, 0x0c));
    normal.glowColor().setColor(QColor(0xe3, 0x88, 0x6d));
    ButtonStateStyle &over = buttonProps.state(ButtonProperties::OverState);
    over.background().color().setColor(QColor(0xff, 0x66, 0x00));
    over.glowColor().setColor(QColor(0xff, 0xcc, 0x00));
}

void FlashNavBarProperties::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("button_props"), buttonProps);
    mapColor(ctx, QStringLiteral("color_progressbar"), colorProgressbar);
    mapColor(ctx, QStringLiteral("color_progress_cursor"), colorProgressCursor);
    mapBool(ctx, QStringLiteral("is_visible"), isVisible);
    mapBool(ctx, QStringLiteral("show_navbar_automatically"), showNavbarAutomatically);
    mapBool(ctx, QStringLiteral("has_shadow"), hasShadow);
    // This switch and the shadow switch are mapped with the record, but applyTo does not pass them
    // on.
    mapBool(ctx, QStringLiteral("has_3d_effect"), has3dEffect);
}

void FlashNavBarProperties::applyTo(PlayerNavbarSettings &bar) const
{
    bar.color_progressbar.setColor(colorProgressbar);
    bar.color_progress_cursor.setColor(colorProgressCursor);
    bar.is_visible = isVisible;
    bar.show_navbar_automatically = showNavbarAutomatically;

    const ButtonStateStyle &normal = buttonProps.state(ButtonProperties::NormalState);
    const ButtonStateStyle &over = buttonProps.state(ButtonProperties::OverState);
    // Palette references stay references: the bar follows the theme as the
    // old buttons did.
    bar.nav_bg_col_1 = normal.background().color();
    // White whatever the old style was: with the starting style, the first background colour is
    // the buttons' red and the second is white.
    bar.nav_bg_col_2.setColor(QColor(255, 255, 255));
    // The border repeats the normal background colour, so changing the source of one without the
    // other makes them differ.
    bar.nav_border_col = normal.background().color();
    bar.main_col_icon = normal.fontColor();
    // The font colour is what the mouse-over state contributes; its background and glow are not
    // used.
    bar.main_col_icon_over = over.fontColor();
}
