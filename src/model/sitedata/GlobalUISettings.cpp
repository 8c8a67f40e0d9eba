/*
 * Supplies the default colours of the generated site's controls, derives two lighter button
 * shades, and maps the stored colours to XML. The constructor runs setDefaults(), so an object has
 * a full set before anything is read. A further stored colour needs its place in setDefaults(),
 * siteColors() and map().
 */
#include "model/sitedata/GlobalUISettings.h"

GlobalUISettings::GlobalUISettings()
{
    setDefaults();
}

GlobalUISettings::~GlobalUISettings() = default;

void GlobalUISettings::setDefaults()
{
    color_0.setColor(QColor(QStringLiteral("#888ea1")));
    color_1.setColor(QColor(QStringLiteral("#ced0d9")));
    color_2.setColor(QColor(QStringLiteral("#ffffff")));
    color_text.setColor(QColor(QStringLiteral("#000000")));
    color_button_text.setColor(QColor(QStringLiteral("#ffffff")));
    color_button_background_1.setColor(QColor(QStringLiteral("#575f7d")));
    color_close_button_text.setColor(QColor(QStringLiteral("#ffffff")));
    color_close_button_background_1.setColor(QColor(QStringLiteral("#eb8015")));
    color_close_button_gloss.setColor(QColor(QStringLiteral("#ffbc4f")));
    tooltip_color_border.setColor(QColor(QStringLiteral("#777777")));
    tooltip_color_bg1.setColor(QColor(QStringLiteral("#ffffff")));
    // A "#rrggbb" text carries no alpha, so the 0.7 needs a call of its own.
    tooltip_color_bg1.setAlphaF(0.7);
    tooltip_color_bg2.setColor(QColor(QStringLiteral("#bbbbbb")));
    tooltip_color_bg2.setAlphaF(0.7);
    tooltip_color_text.setColor(QColor(QStringLiteral("#000000")));
    // Must follow the setting of color_0, whose colour it takes as its default.
    color_button_gloss = color_0;
}

TmsrlColor GlobalUISettings::buttonBackground2() const
{
    // lighter(150) multiplies the HSV value by 1.5: the default #575f7d goes from 125 to about
    // 188.
    return TmsrlColor(color_button_background_1.toQColor().lighter(150));
}

TmsrlColor GlobalUISettings::closeButtonBackground2() const
{
    // The default #eb8015 has the value 235, and 1.5 times that passes 255. Qt then caps the value
    // and lowers the saturation, so the shade turns paler.
    return TmsrlColor(color_close_button_background_1.toQColor().lighter(150));
}

QList<TmsrlColor> GlobalUISettings::siteColors() const
{
    // The fourteen stored colours and the two derived shades, which are worked out anew on each
    // call.
    return {color_0, color_1, color_2, color_text, color_button_text, color_button_background_1,
            buttonBackground2(), color_button_gloss, color_close_button_background_1,
            closeButtonBackground2(), color_close_button_text, color_close_button_gloss,
            tooltip_color_border, tooltip_color_bg1, tooltip_color_bg2, tooltip_color_text};
}

void GlobalUISettings::map(XmlMappingContext &ctx)
{
    // The derived shades are not stored; they follow from the two background colours mapped here
    // and so cannot disagree with them.
    mapObject(ctx, QStringLiteral("color_0"), color_0);
    mapObject(ctx, QStringLiteral("color_1"), color_1);
    mapObject(ctx, QStringLiteral("color_2"), color_2);
    mapObject(ctx, QStringLiteral("color_text"), color_text);
    mapObject(ctx, QStringLiteral("color_button_text"), color_button_text);
    mapObject(ctx, QStringLiteral("color_button_background_1"), color_button_background_1);
    mapObject(ctx, QStringLiteral("color_button_gloss"), color_button_gloss);
    mapObject(ctx, QStringLiteral("color_close_button_text"), color_close_button_text);
    mapObject(ctx, QStringLiteral("color_close_button_background_1"), color_close_button_background_1);
    mapObject(ctx, QStringLiteral("color_close_button_gloss"), color_close_button_gloss);
    mapObject(ctx, QStringLiteral("tooltip_color_border"), tooltip_color_border);
    mapObject(ctx, QStringLiteral("tooltip_color_bg1"), tooltip_color_bg1);
    mapObject(ctx, QStringLiteral("tooltip_color_bg2"), tooltip_color_bg2);
    mapObject(ctx, QStringLiteral("tooltip_color_text"), tooltip_color_text);
}
